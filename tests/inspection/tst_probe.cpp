/*
 * Checks the streaming probe of InDesign documents against fixed expectations and against
 * referenceProbe, which reads the same bytes whole. Each document is built in memory with
 * InddBuilder, written to one shared file by probeBytes and probed from disk, so every row also
 * goes through real file reads. Table rows cover the header, the version records and the fallback
 * cut of a bare prefix. Random rounds and boundary sweeps then compare the two probes, and the
 * last tests cover the byte search, missing and non-regular paths, and the file staying untouched.
 */
#include "ByteSearch.h"
#include "InddBuilder.h"
#include "NameTest.h"
#include "Probe.h"
#include "ReferenceProbe.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace pagelore;
using pagelore::fixtures::InddBuilder;
using pagelore::fixtures::kTypicalRecordAt;

Q_DECLARE_METATYPE(pagelore::ScanState)
Q_DECLARE_METATYPE(pagelore::Edition)

namespace {

// Copies the builder's bytes into a QByteArray, so later changes to the builder do not alter a row
// already added.
QByteArray bytesOf(const InddBuilder& b)
{
    return QByteArray(b.bytes().data(), qsizetype(b.bytes().size()));
}

// Platform bytes passed to recordAt. The rows show 0 read as Macintosh and 1 and 3 read as
// Windows, while 2 stays Undetermined.
constexpr std::uint8_t kMac = 0;
constexpr std::uint8_t kWin = 1;
// Rows plant text just before this offset to see what a window's end cuts off. A file of exactly
// this size (47104 bytes) is the "one window file" row.
constexpr std::size_t kWindow0End = 40960 + 6144;

} // namespace

class TestProbe : public QObject {
    Q_OBJECT

private slots:
    void nameTest_data();
    void nameTest();
    void probe_data();
    void probe();
    void agreesWithReferenceOnRandomDocuments();
    void recordsAcrossReadBoundaries();
    void searchFindsEveryPlantedPattern();
    void missingFileFails();
    void nonRegularFilesAreNotProbeable();
    void neverWrites();

private:
    // Every call truncates and rewrites the same doc.indd, so each probe sees only the latest
    // bytes. A failed write aborts the whole run through qFatal instead of failing one row.
    // encodeName turns the path into the local file-name encoding before the probe gets it.
    InddFacts probeBytes(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("doc.indd"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write fixture");
        f.close();
        return pagelore::probe(QFile::encodeName(path).toStdString());
    }

    // One temporary directory lives as long as the test object and is shared by all slots.
    // folder.indd and pipe.indd made by one slot therefore stay there for the slots after it.
    QTemporaryDir m_dir;
};

void TestProbe::nameTest_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    // Matching ignores case and needs the dot. ".indd" alone passes, while "indd" and anything
    // after the suffix fail.
    QTest::newRow("plain") << "job.indd" << true;
    QTest::newRow("upper case") << "JOB.INDD" << true;
    QTest::newRow("mixed case") << "Job.InDd" << true;
    QTest::newRow("japanese") << "チラシ.indd" << true;
    QTest::newRow("only the suffix") << ".indd" << true;
    QTest::newRow("backup") << "job.indd.bak" << false;
    QTest::newRow("template") << "job.indt" << false;
    QTest::newRow("no dot") << "jobindd" << false;
    QTest::newRow("short") << "indd" << false;
    QTest::newRow("empty") << "" << false;
}

void TestProbe::nameTest()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(isInddName(name.toStdString()), accepted);
}

void TestProbe::probe_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("bigEndian");
    // A missing code or version is given as -1 or as a null QByteArray. A null array is not the
    // same as an empty one, and probe() tells the two apart with isNull.
    QTest::addColumn<int>("releaseCode"); // -1: absent
    QTest::addColumn<ScanState>("state");
    QTest::addColumn<QByteArray>("version"); // null: absent
    QTest::addColumn<Edition>("edition");

    const QByteArray none;
    const auto U = Edition::Undetermined;

    // Header: byte order and release code.
    QTest::newRow("empty file") << QByteArray() << false << -1 << ScanState::NotScanned << none
                                << U;
    // A little-endian code is byte 29, so 29 bytes give no code and 30 bytes give one. The 30-byte
    // file is scanned but holds nothing, hence NoTail.
    QTest::newRow("29-byte header: no code")
        << bytesOf(InddBuilder(8).size(29)) << false << -1 << ScanState::NotScanned << none << U;
    QTest::newRow("30-byte header: code 8")
        << bytesOf(InddBuilder(8).size(30)) << false << 8 << ScanState::NoTail << none << U;
    // A big-endian header of 32 bytes still yields no code, though a little-endian one needs only
    // 30.
    QTest::newRow("big-endian 32 bytes: no code")
        << bytesOf(InddBuilder(5, 0, true).size(32)) << true << -1 << ScanState::NotScanned << none
        << U;
    {
        // Byte 24 other than 02 means little-endian: the code is byte 29.
        auto doc = InddBuilder(8).bytesAt(32, "\x05").size(100);
        // The same doc is changed in place each pass and copied by bytesOf at each row. Byte 32
        // holds 5, yet every row expects 8, so byte 32 is not read as the code for these orders.
        for (char order : {'\x00', '\x01', '\x03', '\xFF'}) {
            doc.bytesAt(24, std::string(1, order));
            QTest::addRow("byte 24 = %d", int(std::uint8_t(order)))
                << bytesOf(doc) << false << 8 << ScanState::NoTail << none << U;
        }
    }
    // Codes 0, 2, 22 and 255 fall outside the table, which the window-text test shows runs from 3
    // to 21. With such a code the anchor and record are ignored and the state stays NotScanned.
    for (int code : {0, 2, 22, 255}) {
        // Outside the table nothing is scanned, whatever the file holds.
        const auto doc = InddBuilder(code).anchorAt(50000).recordAt(53900, "8.0.0.370", kWin);
        QTest::addRow("code %d not scanned", code)
            << bytesOf(doc) << false << code << ScanState::NotScanned << none << U;
    }
    // A code inside the table but a file ending at 40960 gives NoTail, not NotScanned.
    QTest::newRow("40960 bytes: no tail")
        << bytesOf(InddBuilder(8).size(40960)) << false << 8 << ScanState::NoTail << none << U;

    // Version records as InDesign stores them.
    QTest::newRow("cs6 windows, no anchor (second scan)")
        << bytesOf(InddBuilder(8)
                       .recordAt(53899, "8.0.0.370", kWin)
                       .recordAt(53935, "8.0.0.370", kWin)
                       .size(880640))
        << false << 8 << ScanState::Rescanned << QByteArray("8.0.0.370") << Edition::Windows;
    QTest::newRow("2021 mac with anchor")
        << bytesOf(
               InddBuilder(16, 4).anchorAt(52000).recordAt(53900, "16.4.3.166", kMac).size(70000))
        << false << 16 << ScanState::Found << QByteArray("16.4.3.166") << Edition::Macintosh;
    // The digits planted ten bytes after the record's start do not lengthen the reported text.
    QTest::newRow("build number as stored, digits after it")
        << bytesOf(InddBuilder(12, 1)
                       .anchorAt(52000)
                       .recordAt(53900, "12.1.0.56", kWin)
                       .bytesAt(53900 + 10, "8123")
                       .size(70000))
        << false << 12 << ScanState::Found << QByteArray("12.1.0.56") << Edition::Windows;
    // The header's minor code 1 matches the earlier record 15.1, so it wins over the later 15.0
    // record. The next row uses minor 2, which matches neither record, so the last record is
    // taken.
    QTest::newRow("own release wins over a later other minor")
        << bytesOf(InddBuilder(15, 1)
                       .anchorAt(52500)
                       .recordAt(51000, "15.1.2.226", kWin)
                       .recordAt(52000, "15.0.0.155", kMac)
                       .size(70000))
        << false << 15 << ScanState::Found << QByteArray("15.1.2.226") << Edition::Windows;
    QTest::newRow("no own release: the last record")
        << bytesOf(InddBuilder(15, 2)
                       .anchorAt(52500)
                       .recordAt(51000, "15.1.2.226", kWin)
                       .recordAt(52000, "15.0.0.155", kMac)
                       .size(70000))
        << false << 15 << ScanState::Found << QByteArray("15.0.0.155") << Edition::Macintosh;
    // The look-alike of the prefix at 45100 is followed by text that is not a version and is
    // skipped. The record at 60000 near the second anchor is reported.
    QTest::newRow("font version decoy passed over")
        << bytesOf(InddBuilder(16, 0)
                       .anchorAt(45000)
                       .bytesAt(45100, "\x09@16.0d4e3")
                       .recordAt(60000, "16.0.1.109", kWin)
                       .anchorAt(59000)
                       .size(70000))
        << false << 16 << ScanState::Found << QByteArray("16.0.1.109") << Edition::Windows;
    QTest::newRow("three-number record")
        << bytesOf(InddBuilder(13).anchorAt(50000).recordAt(51000, "13.1.0", kMac).size(60000))
        << false << 13 << ScanState::Found << QByteArray("13.1.0") << Edition::Macintosh;
    QTest::newRow("big-endian cs2") << bytesOf(
        InddBuilder(4, 0, true).anchorAt(50000).recordAt(51000, "4.0.2.123", kMac).size(60000))
                                    << true << 4 << ScanState::Found << QByteArray("4.0.2.123")
                                    << Edition::Macintosh;
    // Only records whose major number is the header's 17 are candidates. The 16.x records on
    // either side are ignored.
    QTest::newRow("records of other releases only count for theirs")
        << bytesOf(InddBuilder(17, 4)
                       .anchorAt(50000)
                       .recordAt(50500, "16.4.3.166", kMac)
                       .recordAt(51000, "17.4.0.51", kWin)
                       .recordAt(51500, "16.2.0.30", kMac)
                       .size(60000))
        << false << 17 << ScanState::Found << QByteArray("17.4.0.51") << Edition::Windows;
    // The record at 41500 comes first in the file, but the one near the anchor at 70000 is
    // reported.
    QTest::newRow("anchor window preferred to an earlier record")
        << bytesOf(InddBuilder(9)
                       .recordAt(41500, "9.0.0.100", kMac)
                       .anchorAt(70000)
                       .recordAt(71000, "9.2.2.123", kWin)
                       .size(90000))
        << false << 9 << ScanState::Found << QByteArray("9.2.2.123") << Edition::Windows;
    // The record begins only 5 bytes past 40960. The row name places its platform byte before the
    // window, so kWin is not seen and the edition is Undetermined.
    QTest::newRow("platform byte before the window: undetermined")
        << bytesOf(InddBuilder(8).anchorAt(42000).recordAt(40965, "8.0.0.370", kWin).size(46000))
        << false << 8 << ScanState::Found << QByteArray("8.0.0.370") << U;
    QTest::newRow("platform byte 03 is windows")
        << bytesOf(InddBuilder(8).anchorAt(42000).recordAt(43000, "8.0.0.370", 3).size(46000))
        << false << 8 << ScanState::Found << QByteArray("8.0.0.370") << Edition::Windows;
    QTest::newRow("platform byte 02 is undetermined")
        << bytesOf(InddBuilder(8).anchorAt(42000).recordAt(43000, "8.0.0.370", 2).size(46000))
        << false << 8 << ScanState::Found << QByteArray("8.0.0.370") << U;
    // The expected text is only "16.4.", so whatever the record holds past kWindow0End is not
    // read. The platform byte still gives Windows.
    QTest::newRow("record cut short by the window is no record")
        << bytesOf(InddBuilder(16)
                       .anchorAt(41000)
                       .recordAt(kWindow0End - 6, "16.4.3.166", kWin)
                       .size(kWindow0End))
        << false << 16 << ScanState::Found << QByteArray("16.4.") << Edition::Windows;

    // No record anywhere: the prefix is cut as found.
    // Little-endian code 10: the byte before "@10." is no sensible length.
    QTest::newRow("first scan, 6 bytes when byte 6 is no digit")
        << bytesOf(InddBuilder(10)
                       .anchorAt(50000)
                       .bytesAt(50986, "\x01")
                       .bytesAt(50999, "x@10.2.0.69x")
                       .size(60000))
        << false << 10 << ScanState::Found << QByteArray("10.2.0.69") << Edition::Windows;
    QTest::newRow("first scan, 7 bytes when byte 6 is a digit")
        << bytesOf(InddBuilder(10).anchorAt(50000).bytesAt(50999, "x@10.2.0.690y").size(60000))
        << false << 10 << ScanState::Found << QByteArray("10.2.0.690") << Edition::Macintosh;
    // A second "@10." begins 8 bytes after the first, whose text "zzz" is no version. The version
    // comes from the second one, and the edition is Undetermined.
    QTest::newRow("first scan, field too short for the platform byte")
        << bytesOf(
               InddBuilder(10).anchorAt(50000).bytesAt(50990, "x@10.zzz@10.2.0.69x").size(60000))
        << false << 10 << ScanState::Found << QByteArray("10.2.0.69") << U;
    // The '@' sits 5 bytes before the window end, so only "10.2" is left before the cut.
    QTest::newRow("first scan, tail cut by the end of the window")
        << bytesOf(InddBuilder(10)
                       .anchorAt(41000)
                       .bytesAt(kWindow0End - 6, "x@10.2.0.69")
                       .size(kWindow0End + 10))
        << false << 10 << ScanState::Found << QByteArray("10.2") << Edition::Macintosh;
    // There is no anchor and the prefix lies near the end of a 56000-byte file, and the row
    // expects Found, not Rescanned.
    QTest::newRow("first scan, last window holds the prefix")
        << bytesOf(InddBuilder(11).bytesAt(55000, "x@11.4.1.10x").size(56000)) << false << 11
        << ScanState::Found << QByteArray("11.4.1.10") << Edition::Macintosh;
    // Cut by the same 6-byte rule, "0.0.1x" keeps its trailing x. The edition comes from the byte
    // at 40960 + 18, and the second scan sets Rescanned.
    QTest::newRow("second scan, platform byte at 18 of the field") << bytesOf(
        InddBuilder(11).bytesAt(40960 + 18, "\x01").bytesAt(45100, "x@11.0.0.1x").size(90000))
                                                                   << false << 11
                                                                   << ScanState::Rescanned
                                                                   << QByteArray("11.0.0.1x")
                                                                   << Edition::Windows;
    QTest::newRow("big-endian 10+: no records, literal cut")
        << bytesOf(
               InddBuilder(10, 0, true).anchorAt(50000).bytesAt(51000, "@10.2.0.69x").size(60000))
        << true << 10 << ScanState::Found << QByteArray("10.2.0.69") << Edition::Macintosh;
    // An anchor alone, with no prefix anywhere in 200000 bytes, still gives NoTail.
    QTest::newRow("no prefix anywhere: no tail")
        << bytesOf(InddBuilder(16).anchorAt(50000).size(200000)) << false << 16 << ScanState::NoTail
        << none << U;
    QTest::newRow("one window file")
        << bytesOf(InddBuilder(8).anchorAt(41000).recordAt(46000, "8.0.0.370", kWin).size(47104))
        << false << 8 << ScanState::Found << QByteArray("8.0.0.370") << Edition::Windows;
}

void TestProbe::probe()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, bigEndian);
    QFETCH(int, releaseCode);
    QFETCH(ScanState, state);
    QFETCH(QByteArray, version);
    QFETCH(Edition, edition);

    const InddFacts facts = probeBytes(document);
    QCOMPARE(facts.bigEndian, bigEndian);
    // An empty optional becomes -1 so it can be compared with the column's sentinel.
    QCOMPARE(facts.releaseCode ? int(*facts.releaseCode) : -1, releaseCode);
    QCOMPARE(facts.scanState, state);
    QCOMPARE(facts.versionText.has_value(), !version.isNull());
    if (facts.versionText)
        QCOMPARE(QByteArray::fromStdString(*facts.versionText), version);
    // When nothing is scanned only the absence of an edition is checked, because the column's
    // Undetermined does not apply then.
    if (state == ScanState::NotScanned)
        QVERIFY(!facts.edition);
    else
        QCOMPARE(facts.edition, edition);

    // Every fixed row is also run through the reference, so the expectations and the slow probe
    // cannot drift apart.
    const InddFacts reference = referenceProbe(document.toStdString());
    QCOMPARE(facts.scanState, reference.scanState);
    QCOMPARE(facts.versionText, reference.versionText);
    QCOMPARE(facts.edition, reference.edition);
}

// Random documents with the patterns planted at random places, including
// window and read boundaries: the streaming probe must match the obvious one.
void TestProbe::agreesWithReferenceOnRandomDocuments()
{
    // A fixed seed makes each run plant the same documents, so a failing round number can be
    // replayed.
    QRandomGenerator rng(20261212);
    for (int round = 0; round < 300; ++round) {
        // bounded's upper limit is exclusive, so codes run from 3 to 21, all in the table. One
        // round in four is big-endian.
        const int code = int(rng.bounded(3, 22));
        const bool bigEndian = rng.bounded(4) == 0;
        InddBuilder doc(code, int(rng.bounded(0, 6)), bigEndian);
        const std::size_t size = 40960 + rng.bounded(0, 800000);
        doc.size(size);
        const int plants = int(rng.bounded(0, 6));
        for (int i = 0; i < plants; ++i) {
            // Positions can reach up to 19 bytes past the set size.
            const std::size_t at = 40960 + rng.bounded(0, int(size - 40960 + 20));
            const std::string major = std::to_string(code) + ".";
            switch (rng.bounded(4)) {
            case 0:
                doc.anchorAt(at);
                break;
            case 1:
                // Versions are "N.0.1.234" up to code 9 and "N.1.0.<0..999>" above it. The
                // platform byte is 0, 1 or 2.
                doc.recordAt(at,
                    code <= 9 ? major + "0.1.234"
                              : major + "1.0." + std::to_string(rng.bounded(1000)),
                    std::uint8_t(rng.bounded(3)));
                break;
            case 2:
                // Plants a bare prefix whose text is not a version, like the font-version decoy
                // row.
                doc.prefixAt(at, "0.d4e3" + std::to_string(rng.bounded(10)));
                break;
            default:
                // A single byte from 0 to 3, the range that platform bytes take in the rows above.
                doc.bytesAt(at, std::string(1, char(rng.bounded(4))));
                break;
            }
        }
        const QByteArray bytes = bytesOf(doc);
        const InddFacts facts = probeBytes(bytes);
        const InddFacts reference = referenceProbe(doc.bytes());
        const QByteArray where = "round " + QByteArray::number(round);
        QVERIFY2(facts.scanState == reference.scanState, where);
        QVERIFY2(facts.versionText == reference.versionText, where);
        QVERIFY2(facts.edition == reference.edition, where);
    }
}

// The file is read in pieces; a record must be found wherever a piece ends.
void TestProbe::recordsAcrossReadBoundaries()
{
    // Sweeps record starts from 14 bytes before each offset to 2 bytes after it. Each start gets
    // its own file, with the anchor 20 bytes after the record.
    for (std::size_t boundary :
        {std::size_t(40960 + 64 * 1024), std::size_t(40960 + 64 * 1024 + 512 * 1024)}) {
        for (std::size_t at = boundary - 14; at <= boundary + 2; ++at) {
            InddBuilder doc(16, 4);
            doc.recordAt(at, "16.4.3.166", kWin).anchorAt(at + 20).size(boundary + 300000);
            const InddFacts facts = probeBytes(bytesOf(doc));
            const QByteArray where = "record at " + QByteArray::number(qulonglong(at));
            QVERIFY2(facts.versionText == std::optional<std::string>("16.4.3.166"), where);
            QVERIFY2(facts.scanState == ScanState::Found, where);
        }
    }
}

void TestProbe::searchFindsEveryPlantedPattern()
{
    QRandomGenerator rng(7);
    const std::string prefix = "\x09@8.";
    const std::string anchor("\x4E\x0E\x66\x6A\x30\xE6\x30", 7);
    for (int round = 0; round < 200; ++round) {
        // Data runs from 0 to 2999 bytes, so empty input is covered.
        std::string data(std::size_t(rng.bounded(0, 3000)), '\0');
        for (char& c : data)
            c = char(rng.bounded(256));
        const std::string& pattern = round % 2 ? prefix : anchor;
        // A copy planted near the end is cut by substr, so partial matches at the tail are tested
        // too. Odd rounds search for the prefix and even rounds for the anchor.
        for (int i = 0; i < 8 && !data.empty(); ++i) {
            const std::size_t at = rng.bounded(int(data.size()));
            data.replace(at, std::min(pattern.size(), data.size() - at),
                pattern.substr(0, data.size() - at));
        }
        // bounded needs a non-zero limit, so empty data starts at 0.
        const std::size_t from = data.empty() ? 0 : rng.bounded(int(data.size()));
        std::vector<std::size_t> fast, slow;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
        findPattern(bytes, data.size(), from, pattern, fast);
        findPatternNaive(bytes, data.size(), from, pattern, slow);
        // The fast search must give exactly the naive positions, in the same order, from the same
        // start.
        QCOMPARE(fast, slow);
    }
}

void TestProbe::missingFileFails()
{
    // Both a missing path and a directory with a document name must throw ProbeError, not return
    // empty facts.
    QVERIFY_THROWS_EXCEPTION(
        ProbeError, pagelore::probe(m_dir.filePath("missing.indd").toStdString()));
    // A folder named like a document is no file to read.
    QVERIFY(QDir(m_dir.path()).mkdir("folder.indd"));
    QVERIFY_THROWS_EXCEPTION(
        ProbeError, pagelore::probe(m_dir.filePath("folder.indd").toStdString()));
}

void TestProbe::nonRegularFilesAreNotProbeable()
{
    const QByteArray fifo = QFile::encodeName(m_dir.filePath("pipe.indd"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QVERIFY(!isProbeable(fifo.toStdString()));
    QVERIFY(!isProbeable("/dev/null"));
    // A missing path is still called probeable, while a FIFO and /dev/null are not. So isProbeable
    // only rejects paths that exist and are not regular files.
    QVERIFY(isProbeable(m_dir.filePath("missing.indd").toStdString()));
    // Creates doc.indd through the shared fixture path, so the last check has a regular file to
    // look at.
    probeBytes("x");
    QVERIFY(isProbeable(m_dir.filePath("doc.indd").toStdString()));
}

void TestProbe::neverWrites()
{
    const QString path = m_dir.filePath("readonly.indd");
    InddBuilder(8)
        .anchorAt(50000)
        .recordAt(53900, "8.0.0.370", kWin)
        .size(100000)
        .writeTo(path.toStdString());
    // The file is made read-only, so any attempt to open it for writing would fail inside the
    // probe.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    struct stat before { };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    // Hashes the whole content with SHA-256, so a change in any byte shows.
    const auto hash = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray hashBefore = hash();

    const InddFacts facts = pagelore::probe(path.toStdString());
    QCOMPARE(facts.scanState, ScanState::Found);

    struct stat after { };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    QCOMPARE(hash(), hashBefore);
    // Modification time is compared to the nanosecond, and the mode too, so even a rewrite of
    // identical bytes or a permission change is caught.
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(after.st_mode, before.st_mode);
}

QTEST_GUILESS_MAIN(TestProbe)
#include "tst_probe.moc"
