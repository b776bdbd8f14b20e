// The script bridge and the open command: the AppleScript and JavaScript
// generated, the result protocol, the process path through osacompile and
// osascript, and what the user is told.
#include "App.h"
#include "OsaScriptComponent.h"
#include "ScriptBuilder.h"
#include "ScriptedPrompts.h"
#include "Window1.h"
#include "Windows.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace pagelore;

namespace {

// What AppleScript makes of the generated lines: the text JSScript holds
// when InDesign is asked to run it (string literals unescaped, joined).
QString jsScriptOf(const QStringList& lines)
{
    // Example: the line set JSScript to JSScript & "say(\"hi\")" plus a newline yields say("hi")
    // plus that newline.
    QString script;
    const QString append = QStringLiteral("set JSScript to JSScript & \"");
    for (const QString& line : lines) {
        // The first assignment, set JSScript to "", and every line of the tell and error blocks
        // fail this test and add nothing.
        if (!line.startsWith(append))
            continue;
        // The last quote, not the first, closes the literal, since escaped quotes sit inside it
        // and the final append line carries a newline after its closing quote.
        const qsizetype close = line.lastIndexOf(u'"');
        const QString literal = line.mid(append.size(), close - append.size());
        for (qsizetype i = 0; i < literal.size(); ++i) {
            // A backslash is dropped and the character after it kept as is; a lone backslash at
            // the very end is kept.
            if (literal[i] == u'\\' && i + 1 < literal.size())
                ++i;
            script += literal[i];
        }
    }
    return script;
}

// Runs the JavaScript under Node.js with stand-ins for InDesign's File, app
// and scriptArgs; returns what File() received and the stored myResult.
QJsonObject runInNode(const QString& js)
{
    // Evaluating the script through vm.runInThisContext in the global context makes its top-level
    // assignments globals, as InDesign's globals would be; every setValue key lands in seen beside
    // path and opened.
    const QString stub
        = QStringLiteral("const seen = {};"
                         "globalThis.File = function (p) { seen.path = p; return { p }; };"
                         "globalThis.app = { activate() {}, open(f) { seen.opened = f.p; },"
                         "  scriptArgs: { setValue(k, v) { seen[k] = v; } } };"
                         "const vm = require('vm');"
                         "vm.runInThisContext(require('fs').readFileSync(0, 'utf8'));"
                         "process.stdout.write(JSON.stringify(seen));");
    QProcess node;
    node.start(QStringLiteral("node"), {QStringLiteral("-e"), stub});
    if (!node.waitForStarted())
        qFatal("node cannot be started");
    // The script reaches Node on standard input, which the stub reads as file descriptor 0.
    node.write(js.toUtf8());
    node.closeWriteChannel();
    // The timeout's outcome is not checked; an unfinished or failed run leaves output that is not
    // JSON, so the returned object is empty and the caller's comparisons fail.
    node.waitForFinished(20000);
    const QByteArray err = node.readAllStandardError();
    if (!err.isEmpty())
        qWarning("node: %s", err.constData());
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

// An in-memory component that plays back a scripted outcome.
struct FakeComponent : ScriptComponent {
    // The error values scripted for each step; error holds whichever step ran last, so a failed
    // Compile is what Lasterror reports.
    int compileError = 0;
    int executeError = 0;
    QString brief;
    QString result;
    int error = 0;
    // Optional outlets through which a test sees whether Execute ran and what source Compile got;
    // each is written only when set.
    bool* executed = nullptr;
    QString* compiledSource = nullptr;

    void setUnicodeText(bool) override { }
    void Compile(const QString& source) override
    {
        if (compiledSource)
            *compiledSource = source;
        error = compileError;
    }
    int Lasterror() const override { return error; }
    void Execute() override
    {
        if (executed)
            *executed = true;
        error = executeError;
    }
    QString BriefMessage() const override { return brief; }
    QString Result() const override { return result; }
};

// Fake osacompile / osascript, first on PATH for one test.
void writeTool(const QString& dir, const QString& name, const QString& body)
{
    QFile f(dir + "/" + name);
    // A failing QVERIFY returns from this helper only, not from the calling test.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body.toUtf8() + "\n");
    f.close();
    // The owner execute bit is needed for the shell to run the file when the tool is looked up by
    // PATH.
    QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
}

} // namespace

class TestAutomation : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exampleLine();
    void threeLineScript();
    void appleScriptEscaping_data();
    void appleScriptEscaping();
    void emptyApplicationName();
    void pathReachesFileExactly_data();
    void pathReachesFileExactly();
    void resultProtocol_data();
    void resultProtocol();
    void processPath();
    void openInddTellsTheUserOnFailureOnly_data();
    void openInddTellsTheUserOnFailureOnly();

private:
    Window1* window();
    // Points into the ScriptedPrompts that App owns after init hands it over, and holds the
    // messages shown during one test.
    ScriptedPrompts* prompts = nullptr;
    QByteArray m_path;
};

void TestAutomation::init()
{
    // A fresh prompt recorder for each test, so messages never carry over between tests.
    auto scripted = std::make_unique<ScriptedPrompts>();
    prompts = scripted.get();
    App::instance()->setPrompts(std::move(scripted));
    m_path = qgetenv("PATH");
}

void TestAutomation::cleanup()
{
    qputenv("PATH", m_path);
    // Tests that install a fake factory rely on this reset so that later tests get the
    // process-based component again.
    App::instance()->setScriptComponents([] { return std::make_unique<OsaScriptComponent>(); });
    discardWindows();
}

// Each call makes a new window with a fixed application name and document path; cleanup calls
// discardWindows after every test.
Window1* TestAutomation::window()
{
    auto* w = new Window1;
    w->InDVer = QStringLiteral("Adobe InDesign 2024");
    w->inddDoc = QStringLiteral("/Users/a/b.indd");
    return w;
}

void TestAutomation::exampleLine()
{
    const QStringList lines = appleScriptLines(
        QStringLiteral("var file = File(\"/Users/a/b.indd\");"), QStringLiteral("X"));
    // Index 2 is the first piece, after try and the empty assignment; inner quotes come out as
    // backslash-quote and the newline stays inside the literal.
    QCOMPARE(lines.at(2),
        QStringLiteral(
            "set JSScript to JSScript & \"var file = File(\\\"/Users/a/b.indd\\\");\n\""));
}

void TestAutomation::threeLineScript()
{
    const QString source = appleScriptSource(
        QStringLiteral("a();\nb();\nc();"), QStringLiteral("Adobe InDesign CS6"));
    // Lines are joined by carriage returns with none at the end: 17 lines and 16 separators for
    // three pieces.
    const QStringList lines = source.split(u'\r');
    QCOMPARE(lines.size(), 17);
    QCOMPARE(source.count(u'\r'), 16);
    const QStringList expected = {
        "try",
        "set JSScript to \"\"",
        "set JSScript to JSScript & \"a();\n\"",
        "set JSScript to JSScript & \"b();\n\"",
        "set JSScript to JSScript & \"c();\n\"",
        "set JSScript to JSScript & \"app.scriptArgs.setValue(\\\"myResult\\\", myResult);\"\n",
        "tell application \"Adobe InDesign CS6\"",
        "activate",
        "do script JSScript language javascript",
        "tell script args",
        "set myResult to get value name \"myResult\"",
        "end tell",
        "return myResult",
        "end tell",
        "on error errormsg number n",
        "return \"error \" & (ASCII character (34)) & errormsg & (ASCII character (34)) & \" "
        "number \" & n",
        "end try",
    };
    QCOMPARE(lines, expected);
}

void TestAutomation::appleScriptEscaping_data()
{
    QTest::addColumn<QString>("js");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("backslash") << "a\\b" << QStringList {"a\\\\b\n"};
    QTest::newRow("quote") << "say(\"hi\")" << QStringList {"say(\\\"hi\\\")\n"};
    QTest::newRow("escaped quote") << "\\\"" << QStringList {"\\\\\\\"\n"};
    // A trailing newline gives a trailing empty piece: a, empty, b, empty become four pieces, each
    // ending in a newline.
    QTest::newRow("empty pieces") << "a\n\nb\n" << QStringList {"a\n", "\n", "b\n", "\n"};
    // Even an empty script yields one piece holding only a newline.
    QTest::newRow("empty script") << "" << QStringList {"\n"};
}

void TestAutomation::appleScriptEscaping()
{
    QFETCH(QString, js);
    QFETCH(QStringList, pieces);
    const QStringList lines = appleScriptLines(js, QStringLiteral("X"));
    QStringList got;
    // Only the piece lines are taken, skipping try and the empty assignment; chopped(1) drops the
    // closing quote.
    for (const QString& line : lines.mid(2, pieces.size()))
        got << line.mid(QStringLiteral("set JSScript to JSScript & \"").size()).chopped(1);
    QCOMPARE(got, pieces);
    // Fourteen lines besides the pieces: 3 pieces give 17, as in threeLineScript.
    QCOMPARE(lines.size(), 14 + pieces.size());
    // What InDesign gets back is the script itself, one line end per piece.
    QCOMPARE(jsScriptOf(lines), js + "\napp.scriptArgs.setValue(\"myResult\", myResult);");
}

void TestAutomation::emptyApplicationName()
{
    const QStringList lines = appleScriptLines(QStringLiteral("x();"), QString());
    QCOMPARE(lines.at(4), QStringLiteral("tell application \"\""));
}

void TestAutomation::pathReachesFileExactly_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "/Users/a/b.indd";
    QTest::newRow("japanese and spaces") << "/Users/山田/入稿 データ/チラシ 表.indd";
    QTest::newRow("double quote") << "/Users/a/say \"cheese\".indd";
    QTest::newRow("backslash") << "/Users/a/back\\slash\\n.indd";
    QTest::newRow("line break") << "/Users/a/two\nlines\r.indd";
    QTest::newRow("separators") << QString("/Users/a/p\u2028q\u2029r\t.indd");
    // Quote and parenthesis text in the path must arrive in File as part of the name.
    QTest::newRow("injection") << "/Users/a/\"); app.quit(); (\".indd";
}

void TestAutomation::pathReachesFileExactly()
{
    QFETCH(QString, path);
    const QString js = openDocumentJavaScript(path);
    // The count holds for every row, so none of the path's own line feeds reach the JavaScript
    // unescaped.
    QCOMPARE(js.count(u'\n'), 7); // eight lines
    // Through the AppleScript wrapper and back, then run as InDesign would.
    const QString delivered = jsScriptOf(appleScriptLines(js, QStringLiteral("X")));
    const QJsonObject seen = runInNode(delivered);
    QCOMPARE(seen.value("path").toString(), path);
    QCOMPARE(seen.value("opened").toString(), path);
    // The stored result is the string true, read from the seen object built by the Node stub.
    QCOMPARE(seen.value("myResult").toString(), QString("true"));
}

void TestAutomation::resultProtocol_data()
{
    QTest::addColumn<int>("compileError");
    QTest::addColumn<int>("executeError");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("executed");
    // Every double quote in the result is removed, wherever it sits: "tr"ue" becomes true.
    QTest::newRow("success, quotes removed") << 0 << 0 << "\"tr\"ue\""
                                             << "true" << true;
    QTest::newRow("error return") << 0 << 0 << "error \"Can't get file.\" number -43"
                                  << "error Can't get file. number -43" << true;
    // A failed compile skips Execute, and the message takes the compile error number and the brief
    // message.
    QTest::newRow("compile error") << -2741 << 0 << ""
                                   << "Compile error: -2741\nDetails: brief" << false;
    QTest::newRow("execute error") << 0 << 600 << ""
                                   << "Execute error: 600\nDetails: brief" << true;
}

void TestAutomation::resultProtocol()
{
    QFETCH(int, compileError);
    QFETCH(int, executeError);
    QFETCH(QString, result);
    QFETCH(QString, expected);
    QFETCH(bool, executed);
    bool ran = false;
    QString source;
    // The factory captures ran and source by reference; this holds only while the test runs, and
    // cleanup replaces the factory.
    App::instance()->setScriptComponents([&]() -> std::unique_ptr<ScriptComponent> {
        auto fake = std::make_unique<FakeComponent>();
        fake->compileError = compileError;
        fake->executeError = executeError;
        fake->result = result;
        fake->brief = QStringLiteral("brief");
        fake->compiledSource = &source;
        fake->executed = &ran;
        return fake;
    });
    Window1* w = window();
    QCOMPARE(w->RunJS(QStringLiteral("myResult = 1;")), expected);
    QCOMPARE(ran, executed);
    // The window's application name goes into the compiled source.
    QVERIFY(source.contains("tell application \"Adobe InDesign 2024\""));
}

void TestAutomation::processPath()
{
    // Uses the OsaScriptComponent factory that cleanup restores, with PATH changed so the fake
    // tools are found first.
    QTemporaryDir tools;
    const QString log = tools.filePath("log");
    // osacompile copies the source so the test can read what it was given.
    writeTool(tools.path(), "osacompile", QString("cp \"$3\" \"%1\"; cp \"$3\" \"$2\"").arg(log));
    writeTool(tools.path(), "osascript", "echo '\"true\"'");
    qputenv("PATH", tools.path().toUtf8() + ":" + m_path);
    Window1* w = window();
    QCOMPARE(w->RunJS(QStringLiteral("myResult = \"true\";")), QString("true"));
    QFile compiled(log);
    QVERIFY(compiled.open(QIODevice::ReadOnly));
    const QByteArray bytes = compiled.readAll();
    // The source is handed to osacompile as little-endian UTF-16 behind its byte-order mark, with
    // carriage returns between lines.
    QVERIFY(bytes.startsWith("\xFF\xFE")); // UTF-16 with its byte-order mark
    QVERIFY(QString::fromUtf16(
        reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
                .startsWith("try\rset JSScript to \"\"\r"));

    // A failing osascript gives the number in the trailing parentheses of its error text as the
    // error code, and that text, without its line end, as the details.
    writeTool(tools.path(), "osascript",
        "echo 'script.scpt: execution error: Can’t get application. (-1728)' >&2; exit 1");
    QCOMPARE(w->RunJS(QStringLiteral("x")),
        QString("Execute error: -1728\nDetails: script.scpt: execution error: Can’t get "
                "application. (-1728)"));

    // A failing osacompile reports kToolFailed plus its standard error, and Execute is not
    // reached.
    writeTool(tools.path(), "osacompile", "echo 'syntax error' >&2; exit 1");
    QCOMPARE(w->RunJS(QStringLiteral("x")),
        QString("Compile error: %1\nDetails: syntax error").arg(OsaScriptComponent::kToolFailed));

    // PATH now names a directory that was never created, so neither tool can be found and
    // kToolMissing is reported.
    qputenv("PATH", tools.filePath("empty").toUtf8());
    const QString missing = w->RunJS(QStringLiteral("x"));
    QVERIFY2(missing.startsWith(QString("Compile error: %1\nDetails: AppleScript is not available")
                                    .arg(OsaScriptComponent::kToolMissing)),
        qPrintable(missing));
}

void TestAutomation::openInddTellsTheUserOnFailureOnly_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("told");
    QTest::newRow("opened") << "true" << false;
    // Success is only true after quotes are removed, so "true" passes while TRUE, -43, an error
    // return and an empty result each give the one message.
    QTest::newRow("quoted true") << "\"true\"" << false;
    QTest::newRow("error number") << "-43" << true;
    QTest::newRow("upper case") << "TRUE" << true;
    QTest::newRow("error return") << "error \"x\" number -1728" << true;
    QTest::newRow("empty") << "" << true;
}

void TestAutomation::openInddTellsTheUserOnFailureOnly()
{
    QFETCH(QString, result);
    QFETCH(bool, told);
    // The result is captured by value, so each row's factory owns its copy.
    App::instance()->setScriptComponents([result] {
        auto fake = std::make_unique<FakeComponent>();
        fake->result = result;
        return fake;
    });
    Window1* w = window();
    w->PushButton1()->click();
    QCOMPARE(prompts->messages,
        told ? QStringList {"書類を開くことができませんでした。"} : QStringList {});
    // The document path stays the same whether or not the open succeeded.
    QCOMPARE(w->inddDoc, QString("/Users/a/b.indd"));
}

int main(int argc, char** argv)
{
    // App must exist before qExec, since init and cleanup call App::instance().
    App application(argc, argv);
    TestAutomation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_automation.moc"
