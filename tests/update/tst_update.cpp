// The update service from the app's side, against the real site server:
// the check and its failures, the machine identifier, the update window and
// its download.
#include "App.h"
#include "CannedTlsServer.h"
#include "FileDownload.h"
#include "LinkArea.h"
#include "MachineId.h"
#include "ScriptedPrompts.h"
#include "TestSite.h"
#include "UpdateCheck.h"
#include "UpdateWin.h"
#include "WindowStack.h"
#include "Windows.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QSysInfo>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using namespace pagelore;

namespace {

// The message every failed check must show, compared exactly.
const QString kCheckFailed = QStringLiteral(
    "バージョンアップ情報を確認できませんでした。\n定期的にホームページを確認してください。");

// The App created in main, reached through its instance.
App* app()
{
    return App::instance();
}

} // namespace

// The site server is shared by all tests. Each test gets new scripted prompts, the default site, a
// cleared file name and a new temporary folder.
class TestUpdate : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void requestBody();
    void replyForms_data();
    void replyForms();
    void checkAgainstTheSite_data();
    void checkAgainstTheSite();
    void checkBlocksEverythingElse();
    void checkFailures_data();
    void checkFailures();
    void checkTimesOut();
    void overlongReplyIsNoAnswer();
    void openShowsTheUpdateWindowInsteadOfTheDialog();
    void serialFromOutput_data();
    void serialFromOutput();
    void serialThroughTheCommand();
    void serialOnThisSystem();

    void windowTexts();
    void unsafeNamesNeverReachTheFileSystem_data();
    void unsafeNamesNeverReachTheFileSystem();
    void cancelClosesTheWindow();
    void progress();
    void downloadSavesTheServedBytes();
    void downloadNeverOverwrites();
    void failedDownloadsLeaveNothing_data();
    void failedDownloadsLeaveNothing();
    void secondPressCancelsTheRunningDownload();

private:
    UpdateWin* openWindow(const QString& file);
    std::unique_ptr<TestSite> m_site;
    // Not owned: App owns the prompts after setPrompts, and this pointer is used only to script
    // and read them.
    ScriptedPrompts* prompts = nullptr;
    // Created in init and deleted in cleanup, so each test starts with an empty folder.
    QTemporaryDir* m_folder = nullptr;
};

void TestUpdate::initTestCase()
{
    // Defaults: latest version 310, file "Pagelore 3.1.dmg".
    m_site = std::make_unique<TestSite>();
    // The distinct "end" tail shows whether a download arrived complete.
    QVERIFY(TestSite::writeFile(
        m_site->downloads() + "/Pagelore 3.1.dmg", QByteArray(300000, 'p') + "end"));
}

void TestUpdate::init()
{
    // New prompts for each test, so no answers or records carry over from the previous one. The
    // site is reset because some tests point it at other ports.
    auto scripted = std::make_unique<ScriptedPrompts>();
    prompts = scripted.get();
    app()->setPrompts(std::move(scripted));
    app()->setSite(m_site->connection());
    // Cleared so each test sees only what its own check writes.
    app()->newversionFile.clear();
    m_folder = new QTemporaryDir;
}

void TestUpdate::cleanup()
{
    // Windows go before the folder, since a download window may still refer to it.
    discardWindows();
    delete m_folder;
}

void TestUpdate::requestBody()
{
    // Letters, digits and "-._" pass unchanged. In the last case "&", "=" and space become %26,
    // %3D and %20, so regi cannot add a field to the body.
    QCOMPARE(updateRequestBody("5", "300", "C02XK0ABJGH5"),
        QByteArray("app_id=5&ver=300&regi=C02XK0ABJGH5"));
    QCOMPARE(updateRequestBody("5", "300", "a-b.c_d"), QByteArray("app_id=5&ver=300&regi=a-b.c_d"));
    QCOMPARE(updateRequestBody("5", "300", ""), QByteArray("app_id=5&ver=300&regi="));
    QCOMPARE(updateRequestBody("5", "300", "x&ver=999 y"),
        QByteArray("app_id=5&ver=300&regi=x%26ver%3D999%20y"));
}

// Rows fix the parse rule. The text before the first colon must be exactly "true". The file is the
// second field, kept untrimmed. A leading space makes the answer false while the file is still
// taken.
void TestUpdate::replyForms_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<QString>("file");
    QTest::newRow("true with file") << QByteArray("true:Pagelore.dmg") << true << "Pagelore.dmg";
    QTest::newRow("true alone") << QByteArray("true") << true << "";
    QTest::newRow("false keeps the file") << QByteArray("false:Old.dmg") << false << "Old.dmg";
    QTest::newRow("more fields") << QByteArray("true:New.dmg:extra:more") << true << "New.dmg";
    // The line end stays in the name; such a name is refused later by the update window.
    QTest::newRow("line end kept") << QByteArray("true:New.dmg\n") << true << "New.dmg\n";
    QTest::newRow("leading space") << QByteArray(" true:New.dmg") << false << "New.dmg";
    QTest::newRow("error page") << QByteArray("<html>500</html>") << false << "";
    QTest::newRow("empty") << QByteArray() << false << "";
}

void TestUpdate::replyForms()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, newer);
    QFETCH(QString, file);
    const UpdateAnswer answer = parseUpdateReply(body);
    QCOMPARE(answer.newer, newer);
    QCOMPARE(answer.file, file);
}

void TestUpdate::checkAgainstTheSite_data()
{
    QTest::addColumn<QString>("appId");
    QTest::addColumn<QString>("ver");
    QTest::addColumn<bool>("newer");
    // Same rule as the site test: 1000 against 310 is false because versions compare as numbers.
    QTest::newRow("older version") << "5"
                                   << "300" << true;
    QTest::newRow("same version") << "5"
                                  << "310" << false;
    QTest::newRow("newer version") << "5"
                                   << "1000" << false;
    QTest::newRow("other product") << "6"
                                   << "300" << false;
    QTest::newRow("not digits") << "5"
                                << "3.0.0" << false;
}

void TestUpdate::checkAgainstTheSite()
{
    QFETCH(QString, appId);
    QFETCH(QString, ver);
    QFETCH(bool, newer);
    // The result is whether a newer version exists; "serial" goes out as regi.
    QCOMPARE(app()->UpdateCheck(appId, ver, "serial"), newer);
    // The file name is taken even when no newer version exists.
    QCOMPARE(app()->newversionFile, QString("Pagelore 3.1.dmg"));
    // A successful check shows no message.
    QVERIFY(prompts->messages.isEmpty());
}

void TestUpdate::checkBlocksEverythingElse()
{
    bool ran = false;
    // A zero-time timer fires on the event loop's next pass; if the check ran the loop while
    // waiting, ran would already be true.
    QTimer::singleShot(0, [&] { ran = true; });
    QVERIFY(app()->UpdateCheck("5", "300", "serial"));
    QVERIFY(!ran); // nothing of this thread ran while the check waited
    // QTRY_VERIFY runs the event loop, so the queued timer fires now.
    QTRY_VERIFY(ran);
}

void TestUpdate::checkFailures_data()
{
    QTest::addColumn<QString>("ca");
    QTest::addColumn<bool>("refused");
    QTest::newRow("certificate of another CA") << "otherca" << false;
    QTest::newRow("connection refused") << "testca" << true;
}

void TestUpdate::checkFailures()
{
    QFETCH(QString, ca);
    QFETCH(bool, refused);
    quint16 port = 0;
    if (refused) {
        // The listener is destroyed at the end of this block, leaving a port on which nothing
        // listens.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        port = closed.serverPort();
    }
    // Set beforehand to show that a failed check leaves the name unchanged.
    app()->newversionFile = "kept";
    // With "otherca" the site's certificate, signed by testca, is not trusted.
    app()->setSite(m_site->connection(ca, port));
    QVERIFY(!app()->UpdateCheck("5", "300", "serial"));
    QCOMPARE(prompts->messages, QStringList {kCheckFailed});
    QCOMPARE(app()->newversionFile, QString("kept"));
}

void TestUpdate::checkTimesOut()
{
    // Accepts connections (the system does) and never says a word.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    app()->setSite(m_site->connection("testca", silent.serverPort()));
    QElapsedTimer clock;
    clock.start();
    // The check must give up after at least 4.5 seconds and within 15.
    QVERIFY(!app()->UpdateCheck("5", "300", "serial"));
    QVERIFY2(clock.elapsed() >= 4500 && clock.elapsed() < 15000,
        qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(prompts->messages, QStringList {kCheckFailed});
}

void TestUpdate::overlongReplyIsNoAnswer()
{
    // A 70 KiB answer that starts with "true:" must still count as a failed check, because of its
    // size.
    const QByteArray body = "true:" + QByteArray(70 * 1024, 'x');
    // The certificate is the site's own, so TLS succeeds and only the reply's size is wrong.
    CannedTlsServer server(m_site->path("testca-server.pem"), m_site->path("testca-server.key"),
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
            + body);
    app()->setSite(m_site->connection("testca", server.port()));
    QVERIFY(!app()->UpdateCheck("5", "300", "serial"));
    QCOMPARE(prompts->messages, QStringList {kCheckFailed});
}

void TestUpdate::openShowsTheUpdateWindowInsteadOfTheDialog()
{
    // The stubbed runner returns no output, so no system command runs during start.
    app()->setCommandRunner([](const QString&, int) { return QString(); });
    // Started with no files: the update window opens instead of an open-file dialog, and the
    // check's file name and serial are stored.
    app()->start({});
    QTRY_VERIFY(app()->started());
    QVERIFY(UpdateWin::shared()->isVisible());
    // Only the update window is on the stack.
    QCOMPARE(app()->windowStack().count(), 1);
    QVERIFY(prompts->asked.isEmpty()); // no open dialog: a window is already open
    QCOMPARE(app()->newversionFile, QString("Pagelore 3.1.dmg"));
    QCOMPARE(app()->serialNumber, app()->getSerial());
}

// Rows fix how the identifier is cut out. It starts after the first colon-space and runs to the
// next colon or the end. Line ends are dropped and other spaces kept, so two value lines give "AAA
// Hardware Serial".
void TestUpdate::serialFromOutput_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("serial");
    QTest::newRow("one line") << "      Hardware UUID: 1234-ABCD\n"
                              << "1234-ABCD";
    QTest::newRow("header and value") << "Hardware:\n\n    Hardware UUID: XYZ\n"
                                      << "XYZ";
    QTest::newRow("two values") << "    Hardware UUID: AAA\n    Hardware Serial: BBB\n"
                                << "AAA    Hardware Serial";
    QTest::newRow("none") << "Hardware:\n"
                          << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("spaces kept") << "x:  padded  \n"
                                 << " padded  ";
}

void TestUpdate::serialFromOutput()
{
    QFETCH(QString, output);
    QFETCH(QString, serial);
    QCOMPARE(pagelore::serialFromOutput(output), serial);
}

void TestUpdate::serialThroughTheCommand()
{
    // Where system_profiler exists, its hardware line is the identifier.
    QTemporaryDir bin;
    // A do-nothing executable named system_profiler put first on PATH, so the command is found on
    // any system. The stubbed runner then supplies its output.
    QVERIFY(TestSite::writeFile(bin.filePath("system_profiler"), "#!/bin/sh\n"));
    QFile::setPermissions(
        bin.filePath("system_profiler"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Colon-separated PATH, as on Unix-like systems.
    qputenv("PATH", bin.path().toUtf8() + ":" + path);
    QString asked;
    int timeout = 0;
    app()->setCommandRunner([&](const QString& command, int ms) {
        asked = command;
        timeout = ms;
        return QStringLiteral("Hardware:\n    Hardware UUID: 5E3F-77\n");
    });
    const QString serial = app()->getSerial();
    // PATH is restored before the comparisons, because a failing QCOMPARE returns at once and
    // would leave it changed.
    qputenv("PATH", path);
    QCOMPARE(serial, QString("5E3F-77"));
    QCOMPARE(asked, QString("system_profiler SPHardwareDataType | grep Hardware"));
    QCOMPARE(timeout, 20000);

    // The real runner stops a command at its time-out.
    QElapsedTimer clock;
    clock.start();
    // The echo output is kept although the command is stopped after 300 ms; less than 5 seconds
    // elapsed shows the 30-second sleep was cut short.
    QCOMPARE(runShellCommand("echo started; sleep 30", 300), QString("started\n"));
    QVERIFY(clock.elapsed() < 5000);
}

void TestUpdate::serialOnThisSystem()
{
    // With the real runner the result must equal Qt's machine identifier, trimmed and without line
    // ends.
    app()->setCommandRunner(runShellCommand);
    const QString serial = app()->getSerial();
    QVERIFY(!serial.contains('\n') && !serial.contains('\r'));
    QCOMPARE(serial, QString::fromLatin1(QSysInfo::machineUniqueId()).trimmed());
}

UpdateWin* TestUpdate::openWindow(const QString& file)
{
    // Set before the window is shown, since the window reads it for its texts.
    app()->newversionFile = file;
    UpdateWin::showShared();
    return UpdateWin::shared();
}

void TestUpdate::windowTexts()
{
    UpdateWin* w = openWindow("Pagelore 3.1.dmg");
    QCOMPARE(w->windowTitle(), QString("Pagelore Ver.3.0.0"));
    QCOMPARE(w->size(), QSize(340, 130));
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w->PushButton2()->text(), QString("Pagelore 3.1.dmgをダウンロード"));
    QVERIFY(w->PushButton2()->isDefault());
    QCOMPARE(w->PushButton1()->text(), QString("閉じる"));
    QCOMPARE(w->Label1()->text(), QString("新しいバージョンが公開されています。"));
    QCOMPARE(
        w->Label2()->text(), QString("サイトを見に行く https://127.0.0.1:%1/").arg(m_site->port()));
    QVERIFY(!w->DownloadProgress()->isVisible());
    // Hidden before any download, with 50 as its starting value.
    QCOMPARE(w->DownloadProgress()->value(), 50);
    // The link: black at rest, red under the pointer, black again after.
    QCOMPARE(w->link()->colour(), QColor(0, 0, 0));
    // Moving the pointer over Label2 turns the link red; moving to (5, 5), outside it, turns it
    // black again.
    QTest::mouseMove(w, w->Label2()->geometry().center());
    QTRY_COMPARE(w->link()->colour(), QColor(255, 0, 0));
    QTest::mouseMove(w, QPoint(5, 5));
    QTRY_COMPARE(w->link()->colour(), QColor(0, 0, 0));

    prompts->folderAnswers << QString(); // cancelled
    w->PushButton2()->click();
    // Exactly one folder request, whose texts are checked below.
    QCOMPARE(prompts->folderRequests.size(), 1);
    const FolderRequest& r = prompts->folderRequests.first();
    QCOMPARE(r.title, QString("最新版ダウンロード"));
    QCOMPARE(r.prompt, QString("Pagelore 3.1.dmgの保存先を選択してください。"));
    QCOMPARE(r.actionCaption, QString("保存"));
}

void TestUpdate::unsafeNamesNeverReachTheFileSystem_data()
{
    // Each name must be refused before any dialog: empty, dot names, relative or absolute paths, a
    // backslash path, and a trailing line end.
    QTest::addColumn<QString>("file");
    QTest::newRow("empty") << "";
    QTest::newRow("parent") << "..";
    QTest::newRow("hidden") << ".profile";
    QTest::newRow("path") << "../../evil.dmg";
    QTest::newRow("absolute") << "/tmp/evil.dmg";
    QTest::newRow("backslash") << "..\\evil.dmg";
    QTest::newRow("line end") << "Pagelore 3.1.dmg\n";
}

void TestUpdate::unsafeNamesNeverReachTheFileSystem()
{
    QFETCH(QString, file);
    UpdateWin* w = openWindow(file);
    // For a refused name the button shows a general label without the name.
    QCOMPARE(w->PushButton2()->text(), QString("最新版をダウンロード"));
    w->PushButton2()->click();
    QVERIFY(prompts->asked.isEmpty()); // no dialog
    QCOMPARE(prompts->messages, QStringList {"ダウンロードできませんでした。"});
    // The window stays open and nothing is created in the folder.
    QVERIFY(w->isVisible());
    QCOMPARE(QDir(m_folder->path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                 .size(),
        0);
}

void TestUpdate::cancelClosesTheWindow()
{
    // QPointer becomes null once the window is deleted. A cancelled folder dialog closes the
    // window without a message.
    QPointer<UpdateWin> w = openWindow("Pagelore 3.1.dmg");
    prompts->folderAnswers << QString();
    w->PushButton2()->click();
    QTRY_VERIFY(w.isNull());
    QVERIFY(prompts->messages.isEmpty());
}

void TestUpdate::progress()
{
    UpdateWin* w = openWindow("Pagelore 3.1.dmg");
    // 250 of 1000 gives 25.0, shown as 25 on the bar. 1 of 3 gives exactly 100.0 / 3.0. A total of
    // 0 sets maximum 0, Qt's busy indicator.
    w->showProgress(250, 1000);
    QCOMPARE(w->progressValue(), 25.0);
    QCOMPARE(w->DownloadProgress()->value(), 25);
    w->showProgress(1, 3);
    QCOMPARE(w->progressValue(), 100.0 / 3.0);
    w->showProgress(500, 0); // no length sent: busy, no division
    QCOMPARE(w->DownloadProgress()->maximum(), 0);
}

void TestUpdate::downloadSavesTheServedBytes()
{
    UpdateWin* w = openWindow("Pagelore 3.1.dmg");
    // The folder answer for the single click; the file comes from the real site.
    prompts->folderAnswers << m_folder->path();
    w->PushButton2()->click();
    // The bar appears as soon as the download starts.
    QVERIFY(w->DownloadProgress()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(
        prompts->messages, QStringList {"Pagelore 3.1.dmgをダウンロードしました。"}, 20000);
    QCOMPARE(w->DownloadProgress()->value(), 100);
    QFile saved(m_folder->filePath("Pagelore 3.1.dmg"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray(300000, 'p') + "end");
    // Only the finished file remains, with no leftover partial file.
    QCOMPARE(
        QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList {"Pagelore 3.1.dmg"});
    QVERIFY(w->isVisible());
}

void TestUpdate::downloadNeverOverwrites()
{
    // A file of the same name is already there.
    QVERIFY(TestSite::writeFile(m_folder->filePath("Pagelore 3.1.dmg"), "mine"));
    UpdateWin* w = openWindow("Pagelore 3.1.dmg");
    // One folder answer per click.
    prompts->folderAnswers << m_folder->path() << m_folder->path();
    w->PushButton2()->click();
    // Waits for the first download to end before pressing again, because a press during a running
    // download cancels it.
    QTRY_COMPARE_WITH_TIMEOUT(prompts->messages.size(), 1, 20000);
    w->PushButton2()->click();
    QTRY_COMPARE_WITH_TIMEOUT(prompts->messages.size(), 2, 20000);
    // Sorted by name, " (2)" and " (3)" come before ".dmg" because a space sorts before a dot.
    // Each later download takes the next free number.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        QStringList({"Pagelore 3.1 (2).dmg", "Pagelore 3.1 (3).dmg", "Pagelore 3.1.dmg"}));
    QFile mine(m_folder->filePath("Pagelore 3.1.dmg"));
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), QByteArray("mine"));
}

void TestUpdate::failedDownloadsLeaveNothing_data()
{
    // A canned reply from a server of our own, or none: the real site.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("canned");
    // An empty canned reply means the real site, which has no Missing.dmg.
    QTest::newRow("not found") << "Missing.dmg" << QByteArray();
    // 100000 bytes are announced, 7 are sent, and then the connection closes.
    QTest::newRow("connection dropped")
        << "Pagelore 3.1.dmg"
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\npartial");
    // The redirect is not followed; a 302 counts as a failed download.
    QTest::newRow("redirect")
        << "Pagelore 3.1.dmg"
        << QByteArray("HTTP/1.1 302 Found\r\nLocation: "
                      "https://elsewhere.example/x\r\nContent-Length: 5\r\n\r\nmoved");
    QTest::newRow("server error") << "Pagelore 3.1.dmg"
                                  << QByteArray(
                                         "HTTP/1.1 500 Oops\r\nContent-Length: 5\r\n\r\nerror");
}

void TestUpdate::failedDownloadsLeaveNothing()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, canned);
    std::unique_ptr<CannedTlsServer> server;
    // Only canned rows start a server of their own; init resets the site for the next test.
    if (!canned.isEmpty()) {
        server = std::make_unique<CannedTlsServer>(
            m_site->path("testca-server.pem"), m_site->path("testca-server.key"), canned);
        app()->setSite(m_site->connection("testca", server->port()));
    }
    UpdateWin* w = openWindow(file);
    prompts->folderAnswers << m_folder->path();
    w->PushButton2()->click();
    QTRY_COMPARE_WITH_TIMEOUT(
        prompts->messages, QStringList {"ダウンロードできませんでした。"}, 20000);
    // Nothing is left in the folder, not even a partial file.
    QCOMPARE(
        QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList {});
    // The window stays usable.
    QVERIFY(w->isVisible());
    // The button is enabled again, so another try is possible.
    QVERIFY(w->PushButton2()->isEnabled());
}

void TestUpdate::secondPressCancelsTheRunningDownload()
{
    // A download that never ends: headers and a first piece, then silence.
    CannedTlsServer server(m_site->path("testca-server.pem"), m_site->path("testca-server.key"),
        "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + QByteArray(1000, 'a'), true);
    app()->setSite(m_site->connection("testca", server.port()));
    QPointer<UpdateWin> w = openWindow("Pagelore 3.1.dmg");
    // The second folder answer is empty, cancelling the second dialog.
    prompts->folderAnswers << m_folder->path() << QString();
    w->PushButton2()->click();
    auto inFolder = [this] {
        return QDir(m_folder->path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    // The Hidden filter counts the dot-named partial file.
    QTRY_COMPARE(inFolder().size(), 1); // the hidden part file of the running download
    QVERIFY(inFolder().first().endsWith(".part"));
    w->PushButton2()->click(); // the second dialog is cancelled: the window goes
    QTRY_VERIFY(w.isNull());
    // Cancelling removes the partial file.
    QCOMPARE(inFolder(), QStringList {});
    // A cancelled download shows no message.
    QVERIFY(prompts->messages.isEmpty());
    // The second press asked for a folder again before the window closed.
    QCOMPARE(prompts->folderRequests.size(), 2);
}

int main(int argc, char** argv)
{
    // The App must exist before the tests run, since app() returns App::instance().
    App application(argc, argv);
    TestUpdate test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_update.moc"
