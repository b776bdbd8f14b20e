// The two clipboard reports: exact texts, window order, odd file names,
// empty labels, other windows, and the confirmation messages.
#include "App.h"
#include "ClipboardReports.h"
#include "InddBuilder.h"
#include "MainMenuBar.h"
#include "ScriptedPrompts.h"
#include "Window1.h"
#include "Window2.h"
#include "WindowStack.h"
#include "Windows.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace pagelore;
using pagelore::fixtures::InddBuilder;

namespace {

// The message expected after each copy of all windows.
const QString kAllCopied = QStringLiteral("全てのウィンドウの情報をコピーしました。\n表計算アプリや"
                                          "テキストエディタにペーストしてご利用ください。");

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace

class TestClipboard : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneWindow();
    void threeWindowsFrontmostFirst();
    void oddFileNamesAndEmptyLabels();
    void otherWindowsAddNoRow();
    void rowsParseAsTsv();

private:
    Window1* open(const QString& name, int code, const char* version, std::uint8_t platform);
    void toFront(Window1* w);
    ScriptedPrompts* prompts = nullptr;
    QTemporaryDir* dir = nullptr;
};

void TestClipboard::init()
{
    // Each test gets fresh prompts owned by App. The raw pointer only reads the messages recorded
    // during that test.
    auto scripted = std::make_unique<ScriptedPrompts>();
    prompts = scripted.get();
    App::instance()->setPrompts(std::move(scripted));
    dir = new QTemporaryDir;
    // Clearing first keeps text left by an earlier test from satisfying a comparison.
    QGuiApplication::clipboard()->clear();
}

void TestClipboard::cleanup()
{
    // Windows are discarded before the directory holding their files is deleted.
    discardWindows();
    delete dir;
}

Window1* TestClipboard::open(
    const QString& name, int code, const char* version, std::uint8_t platform)
{
    const QString path = dir->filePath(name);
    InddBuilder(code)
        .anchorAt(50000)
        .recordAt(53900, version, platform)
        .size(60000)
        .writeTo(QFile::encodeName(path).toStdString());
    // Opening a document puts its window at the front of the stack, so index 0 is the new window.
    // qobject_cast gives null if that window is not a Window1.
    App::instance()->VersionCheck(path);
    return qobject_cast<Window1*>(App::instance()->windowStack().at(0));
}

void TestClipboard::toFront(Window1* w)
{
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The stack's order may change after activation, so the check waits until w is really at the
    // front.
    QTRY_COMPARE(App::instance()->windowStack().at(0), w);
}

void TestClipboard::oneWindow()
{
    Window1* w = open("x.indd", 8, "8.0.0.370", 1);
    toFront(w);
    QTRY_VERIFY(App::instance()->mainMenuBar().clcopy->isEnabled());

    App::instance()->mainMenuBar().clcopy->trigger();
    // A single-window copy is tab-joined without quotes or a trailing newline, and its message
    // carries the file name.
    QCOMPARE(clipboardText(), QString("x.indd\tAdobe InDesign CS6\tWindows Edition\t8.0.0.370"));
    QCOMPARE(prompts->messages, QStringList {"x.inddの情報をコピーしました"});

    App::instance()->mainMenuBar().EditAllCopy->trigger();
    // Copying all windows quotes every field and ends each row with a newline.
    QCOMPARE(clipboardText(),
        QString("\"x.indd\"\t\"Adobe InDesign CS6\"\t\"Windows Edition\"\t\"8.0.0.370\"\n"));
    QCOMPARE(prompts->messages.last(), kAllCopied);
    // Plain text, UTF-8.
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->data("text/plain"),
        QByteArray("\"x.indd\"\t\"Adobe InDesign CS6\"\t\"Windows Edition\"\t\"8.0.0.370\"\n"));
}

void TestClipboard::threeWindowsFrontmostFirst()
{
    Window1* a = open("a.indd", 16, "16.4.3.166", 0);
    Window1* b = open("b.indd", 12, "12.1.0.56", 1);
    Window1* c = open("c.indd", 5, "5.0.4.682", 0);
    // Bring them forward in an order unlike their opening: b, then c, then a.
    toFront(b);
    toFront(c);
    toFront(a);
    QVERIFY(!App::instance()->EditAllCopy());
    // Rows follow the stack from the front, a, c, b, not the order the windows were opened.
    QCOMPARE(clipboardText(),
        QString("\"a.indd\"\t\"Adobe InDesign 2021\"\t\"Macintosh Edition\"\t\"16.4.3.166\"\n"
                "\"c.indd\"\t\"Adobe InDesign CS3\"\t\"Macintosh Edition\"\t\"5.0.4.682\"\n"
                "\"b.indd\"\t\"Adobe InDesign CC 2017\"\t\"Windows Edition\"\t\"12.1.0.56\"\n"));
    QCOMPARE(prompts->messages, QStringList {kAllCopied});
}

void TestClipboard::oddFileNamesAndEmptyLabels()
{
    Window1* w = open("say \"hi\"\tthere.indd", 8, "8.0.0.370", 0);
    QVERIFY(!w->clcopy());
    QCOMPARE(clipboardText(),
        QString("say \"hi\"\tthere.indd\tAdobe InDesign CS6\tMacintosh Edition\t8.0.0.370"));
    QCOMPARE(prompts->messages.last(), QString("say \"hi\"\tthere.inddの情報をコピーしました"));
    QCOMPARE(allWindowsRows({w}),
        QString("\"say \"hi\"\tthere.indd\"\t\"Adobe InDesign CS6\"\t\"Macintosh "
                "Edition\"\t\"8.0.0.370\"\n"));

    for (QLabel* l : {w->Label2(), w->Label3(), w->Label4(), w->Label5()})
        l->clear();
    w->clcopy();
    // With all four labels cleared the single copy has four empty fields and the message has an
    // empty name. The all-windows row still shows the file name.
    QCOMPARE(clipboardText(), QString("\t\t\t"));
    QCOMPARE(prompts->messages.last(), QString("の情報をコピーしました"));
    QCOMPARE(allWindowsRows({w}), QString("\"say \"hi\"\tthere.indd\"\t\"\"\t\"\"\t\"\"\n"));
}

void TestClipboard::otherWindowsAddNoRow()
{
    Window1* w = open("doc.indd", 21, "21.0.0.209", 0);
    // Adds a window of another kind in front of w. The count of 2 and w at index 1 confirm this,
    // and only w gives a row.
    App::instance()->kono();
    QCOMPARE(App::instance()->windowStack().count(), 2);
    QVERIFY(!App::instance()->EditAllCopy());
    QCOMPARE(clipboardText(),
        QString("\"doc.indd\"\t\"Adobe InDesign 2026\"\t\"Macintosh Edition\"\t\"21.0.0.209\"\n"));
    QCOMPARE(prompts->messages, QStringList {kAllCopied});
    QCOMPARE(App::instance()->windowStack().at(1), w);

    // No window at all: nothing is touched and nothing said.
    discardWindows();
    QGuiApplication::clipboard()->setText("untouched");
    App::instance()->EditAllCopy();
    QCOMPARE(clipboardText(), QString("untouched"));
    // With no windows the clipboard keeps its text and no message is added to the one already
    // recorded.
    QCOMPARE(prompts->messages.size(), 1);
}

// What a spreadsheet makes of the rows: a real TSV reader sees three rows of
// four fields each, quotes gone.
void TestClipboard::rowsParseAsTsv()
{
    open("一.indd", 16, "16.4.3.166", 0);
    open("two words.indd", 8, "8.0.0.370", 1);
    // Code 30 is outside the table, so its row has the "newer" release text and an empty edition.
    // Opened last, it is the first row.
    open("3.indd", 30, "30.0.0.1", 0);
    App::instance()->EditAllCopy();
    QProcess python;
    // Needs python3 on the PATH. Its csv reader strips the quotes, so the JSON output shows each
    // field as a spreadsheet would.
    python.start("python3",
        {"-c",
            "import csv, sys, json; "
            "rows = list(csv.reader(sys.stdin, delimiter='\\t')); "
            "print(json.dumps(rows, ensure_ascii=False))"});
    QVERIFY(python.waitForStarted());
    python.write(clipboardText().toUtf8());
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished());
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
        QString("[[\"3.indd\", \"Ver.30 InDesign 2026より新しい\", \"\", \"サブバージョン不明\"], "
                "[\"two words.indd\", \"Adobe InDesign CS6\", \"Windows Edition\", \"8.0.0.370\"], "
                "[\"一.indd\", \"Adobe InDesign 2021\", \"Macintosh Edition\", \"16.4.3.166\"]]"));
}

int main(int argc, char** argv)
{
    // App must exist before the test runs, because the test reaches it through App::instance(), so
    // this uses its own main instead of a QTest main macro.
    App application(argc, argv);
    TestClipboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clipboard.moc"
