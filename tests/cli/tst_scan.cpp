/*
 * Runs the built pagelore-scan executable as a child process against generated InDesign-like
 * documents in a temporary folder, and checks what it writes to standard output and standard error
 * and its exit code. initTestCase builds one shared tree that most tests read; the link, FIFO and
 * tiny-header cases add their own files beside it. Exit code 0 means every document was read, 1
 * that some path failed, and 2 a usage error, as these tests expect.
 */
#include "InddBuilder.h"
#include "PageloreVersion.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using pagelore::fixtures::InddBuilder;

namespace {

struct Run {
    // Stays -1 when the process crashed or did not exit normally.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run scan(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(PAGELORE_SCAN_EXE), args);
    // A run longer than 60 seconds ends the whole test binary through qFatal, not just the current
    // test.
    if (!p.waitForFinished(60000))
        qFatal("pagelore-scan did not finish");
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
        p.readAllStandardError()};
}

// Platform 1 comes out as Windows Edition with little byte order, and platform 0 as Macintosh
// Edition, as tsvInWalkOrder and json show.
void document(const QString& path, int code, const char* version, std::uint8_t platform)
{
    QDir().mkpath(QFileInfo(path).path());
    InddBuilder(code)
        .anchorAt(50000)
        .recordAt(53900, version, platform)
        .size(60000)
        .writeTo(path.toStdString());
}

} // namespace

class TestScan : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void tsvInWalkOrder();
    void csvQuotes();
    void json();
    void unreadableDocument();
    void linkCycleAndFifo();
    void usageErrors_data();
    void usageErrors();
    void version();

private:
    QTemporaryDir m_dir;
    QString m_root;
};

void TestScan::initTestCase()
{
    m_root = m_dir.filePath("jobs");
    document(m_root + "/b.indd", 8, "8.0.0.370", 1);
    // The upper-case extension still counts as a document, while notes.txt is left out of every
    // listing.
    document(m_root + "/a/z.INDD", 16, "16.4.3.166", 0);
    // A comma and quotes in the name test CSV quoting.
    document(m_root + "/c, \"quoted\".indd", 12, "12.1.0.56", 0);
    QFile notes(m_root + "/notes.txt");
    QVERIFY(notes.open(QIODevice::WriteOnly));
}

void TestScan::tsvInWalkOrder()
{
    // Even with two jobs the rows come out in walk order, with a/z.INDD before b.indd.
    const Run r = scan({m_root, "--jobs", "2"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    const QString expected
        = QString("path\trelease\tedition\tversion\n"
                  "%1/a/z.INDD\tAdobe InDesign 2021\tMacintosh Edition\t16.4.3.166\n"
                  "%1/b.indd\tAdobe InDesign CS6\tWindows Edition\t8.0.0.370\n"
                  "%1/c, \"quoted\".indd\tAdobe InDesign CC 2017\tMacintosh Edition\t12.1.0.56\n")
              .arg(m_root);
    QCOMPARE(QString::fromUtf8(r.out), expected);
}

void TestScan::csvQuotes()
{
    // CSV uses CRLF line ends; only the field that holds a comma or quote is quoted, with its
    // inner quotes doubled.
    const Run r = scan({"--format", "csv", m_root + "/c, \"quoted\".indd"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QString::fromUtf8(r.out),
        QString(
            "path,release,edition,version\r\n"
            "\"%1/c, \"\"quoted\"\".indd\",Adobe InDesign CC 2017,Macintosh Edition,12.1.0.56\r\n")
            .arg(m_root));
}

void TestScan::json()
{
    // --quiet still writes the JSON array to standard output.
    const Run r = scan({"--format", "json", "--quiet", m_root + "/b.indd"});
    QCOMPARE(r.exitCode, 0);
    QJsonParseError error;
    const QJsonArray rows = QJsonDocument::fromJson(r.out, &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(rows.size(), 1);
    const QJsonObject o = rows.first().toObject();
    QCOMPARE(o["path"].toString(), m_root + "/b.indd");
    QCOMPARE(o["name"].toString(), QString("b.indd"));
    QCOMPARE(o["release"].toString(), QString("Adobe InDesign CS6"));
    QCOMPARE(o["edition"].toString(), QString("Windows Edition"));
    QCOMPARE(o["version"].toString(), QString("8.0.0.370"));
    QCOMPARE(o["badge"].toString(), QString("cs6"));
    QCOMPARE(o["application"].toString(), QString("Adobe InDesign CS6"));
    QCOMPARE(o["byteOrder"].toString(), QString("little"));
    QCOMPARE(o["releaseCode"].toInt(), 8);
    QCOMPARE(o["minorCode"].toInt(), 0);
    QCOMPARE(o["scan"].toString(), QString("found"));

    // A header too short for any code gives nulls.
    const QString tiny = m_dir.filePath("tiny/t.indd");
    QDir().mkpath(m_dir.filePath("tiny"));
    // Three bytes leave no release code: both codes are null, the scan is notScanned and the
    // release text is the fallback for releases below CS.
    InddBuilder::raw("abc").writeTo(tiny.toStdString());
    const QJsonObject t
        = QJsonDocument::fromJson(scan({"--format", "json", tiny}).out).array().first().toObject();
    QVERIFY(t["releaseCode"].isNull());
    QVERIFY(t["minorCode"].isNull());
    QCOMPARE(t["scan"].toString(), QString("notScanned"));
    QCOMPARE(t["release"].toString(), QString("InDesign CSより下位"));
}

void TestScan::unreadableDocument()
{
    const QString broken = m_dir.filePath("broken.indd");
    // A dangling link makes a file that is listed but cannot be read.
    QVERIFY(QFile::link(m_dir.filePath("nowhere"), broken));
    const QString good = m_root + "/b.indd";

    Run r = scan({broken, good});
    QCOMPARE(r.exitCode, 1);
    // The error line starts with the tool name and the failing path, and the readable document is
    // still reported.
    QVERIFY(r.err.startsWith("pagelore-scan: " + broken.toUtf8() + ": "));
    QCOMPARE(r.out.count('\n'), 2); // header and the readable document

    r = scan({"--format", "json", broken, good});
    QCOMPARE(r.exitCode, 1);
    const QJsonArray rows = QJsonDocument::fromJson(r.out).array();
    QCOMPARE(rows.size(), 2);
    // In JSON the unreadable path gets a row of its own with an error, kept in argument order.
    QCOMPARE(rows[0].toObject()["name"].toString(), QString("broken.indd"));
    QVERIFY(!rows[0].toObject()["error"].toString().isEmpty());
    QCOMPARE(rows[1].toObject()["version"].toString(), QString("8.0.0.370"));

    // A missing folder also gives exit code 1 and is named on standard error.
    r = scan({m_dir.filePath("no-such-folder")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains("no-such-folder"));
}

void TestScan::linkCycleAndFifo()
{
    const QString root = m_dir.filePath("cycle");
    document(root + "/inner/d.indd", 9, "9.2.2.123", 0);
    QVERIFY(QFile::link(root, root + "/inner/back"));
    QVERIFY(QFile::link(root + "/inner", root + "/sideways"));
    // A FIFO with a document extension; the scan ending in time and the FIFO missing from the rows
    // show it is neither read nor listed.
    QCOMPARE(::mkfifo(QFile::encodeName(root + "/pipe.indd").constData(), 0600), 0);

    const Run r = scan({root});
    QCOMPARE(r.exitCode, 0);
    // d.indd once through inner/, once more through the link beside it; never
    // again through the link back to the top.
    QCOMPARE(QString::fromUtf8(r.out),
        QString("path\trelease\tedition\tversion\n"
                "%1/inner/d.indd\tAdobe InDesign CC\tMacintosh Edition\t9.2.2.123\n"
                "%1/sideways/d.indd\tAdobe InDesign CC\tMacintosh Edition\t9.2.2.123\n")
            .arg(root));
}

void TestScan::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no path") << QStringList {};
    QTest::newRow("bad format") << QStringList {"--format", "xml", "."};
    QTest::newRow("bad jobs") << QStringList {"--jobs", "0", "."};
    QTest::newRow("unknown option") << QStringList {"--frobnicate", "."};
}

void TestScan::usageErrors()
{
    QFETCH(QStringList, args);
    const Run r = scan(args);
    // Each bad invocation gives exit code 2, usage text on standard error and nothing on standard
    // output.
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.err.contains("Usage:"));
    QVERIFY(r.out.isEmpty());
}

void TestScan::version()
{
    const Run r = scan({"--version"});
    QCOMPARE(r.exitCode, 0);
    // The version line is the tool name, the version macro and a newline; the next compare ties
    // the macro to a literal, so changing it means changing this test.
    QCOMPARE(r.out, QByteArray("pagelore-scan " PAGELORE_VERSION_TEXT "\n"));
    QCOMPARE(QByteArray(PAGELORE_VERSION_TEXT), QByteArray("3.0.0"));
}

QTEST_GUILESS_MAIN(TestScan)
#include "tst_scan.moc"
