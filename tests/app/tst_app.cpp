// The desktop app driven in-process: every road a document takes, the result
// window as it is filled, the menus' enabling and routing, and the failure path.
#include "App.h"
#include "InddBuilder.h"
#include "MainMenuBar.h"
#include "ScriptedPrompts.h"
#include "Window1.h"
#include "WindowStack.h"
#include "Windows.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace pagelore;
using pagelore::fixtures::InddBuilder;

namespace {

// Shorthand for the single App made in main.
App* app()
{
    return App::instance();
}

// Writes a document built by InddBuilder with the given code and minor, an anchor at 50000 and a
// version record at 53900, padded to 60000 bytes. Parent folders are made first, so nested fixture
// paths work.
void writeDocument(const QString& path, int code = 16, const char* version = "16.4.3.166",
    std::uint8_t platform = 0, int minor = 0)
{
    QDir().mkpath(QFileInfo(path).path());
    InddBuilder(code, minor)
        .anchorAt(50000)
        .recordAt(53900, version, platform)
        .size(60000)
        .writeTo(path.toStdString());
}

// Titles in window-stack order, which the tests show runs front to back with the newest first;
// reversed() turns it into opening order.
QStringList titles()
{
    QStringList list;
    for (QWidget* w : app()->windowStack().windows())
        list << w->windowTitle();
    return list;
}

// Only result windows, skipping other tracked widgets, in the same order.
QList<Window1*> resultWindows()
{
    QList<Window1*> list;
    for (QWidget* w : app()->windowStack().windows())
        if (auto* r = qobject_cast<Window1*>(w))
            list << r;
    return list;
}

// The order in which the platform lists a folder, depth first.
QStringList listingOrder(const QString& folder)
{
    QStringList names;
    // Unsorted, with hidden and system entries, so the expectation follows the file system's own
    // order rather than a name sort.
    const auto entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& e : entries) {
        // Folders are expanded where they appear, which gives depth first; only names ending
        // exactly in ".indd" are kept.
        if (e.isDir())
            names << listingOrder(e.filePath());
        else if (e.fileName().endsWith(".indd"))
            names << e.fileName();
    }
    return names;
}

// Takes its argument by value, so the caller's list is left unchanged.
QStringList reversed(QStringList list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

} // namespace

// init gives each test fresh scripted prompts and a fresh temporary folder; cleanup discards the
// windows, runs pending events and deletes the folder.
class TestApp : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void argumentsOpenDocumentsAndFolders();
    void newDocumentOffersTheDialogOnlyWithoutWindows();
    void newDocumentOnCancelOpensNothing();
    void openAndFolderCommands();
    void folderWalkIsDepthFirstInListingOrder();
    void folderOfOtherFilesOpensNothing();
    void linkCycleIsNotFollowed();
    void droppedItemsAreTakenIn();
    void windowAsDesigned();
    void windowTexts_data();
    void windowTexts();
    void menuItemsAndShortcuts();
    void enablingFollowsTheFrontWindow();
    void closewinClosesOnlyTheFrontWindow();
    void allCloseClosesEveryWindow();
    void escapedErrorsAreShownAndSurvived();
    void unreadableDocumentEndsTheAppWithStatus1();
    void realMessageBoxAndFileDialog();

private:
    // A non-owning pointer to the prompts now owned by the app, kept to script answers and to read
    // what was asked.
    ScriptedPrompts* prompts = nullptr;
    QTemporaryDir* dir = nullptr;
};

void TestApp::init()
{
    // The raw pointer is taken before the move, so the test can still reach the object.
    auto scripted = std::make_unique<ScriptedPrompts>();
    prompts = scripted.get();
    app()->setPrompts(std::move(scripted));
    dir = new QTemporaryDir;
}

void TestApp::cleanup()
{
    discardWindows();
    // Pending events run before the temporary folder goes away.
    QCoreApplication::processEvents();
    delete dir;
}

void TestApp::argumentsOpenDocumentsAndFolders()
{
    const QString one = dir->filePath("one.indd");
    writeDocument(one);
    writeDocument(dir->filePath("folder/two.indd"));
    // The .txt file holds valid document bytes yet is skipped, so documents are chosen by name.
    writeDocument(dir->filePath("skipped.txt"));
    app()->start({one, dir->filePath("folder"), dir->filePath("skipped.txt")});
    // start finishes asynchronously, so the test waits for started().
    QTRY_VERIFY(app()->started());
    // Reversed from front-first into opening order: arguments in the order given, with the folder
    // walked in place.
    QCOMPARE(reversed(titles()), QStringList({"one.indd", "two.indd"}));
    QVERIFY(prompts->asked.isEmpty()); // documents given: no open dialog
    QVERIFY(prompts->messages.isEmpty());
}

void TestApp::newDocumentOffersTheDialogOnlyWithoutWindows()
{
    const QString doc = dir->filePath("chosen.indd");
    writeDocument(doc);
    prompts->fileAnswers << doc;
    // With no window open, NewDocument asks once through the open dialog with the indd filter.
    app()->NewDocument();
    QCOMPARE(prompts->asked, QStringList {"openFile:indd"});
    QCOMPARE(titles(), QStringList {"chosen.indd"});

    // With any window open, nothing is offered.
    app()->NewDocument();
    QCOMPARE(prompts->asked.size(), 1);
    QWidget other;
    app()->windowStack().track(&other);
    other.show();
    // Deleting the result window leaves only the untitled tracked widget, so one window is still
    // open and NewDocument asks nothing.
    delete resultWindows().first();
    QCOMPARE(titles(), QStringList {QString()});
    app()->NewDocument();
    QCOMPARE(prompts->asked.size(), 1);
}

void TestApp::newDocumentOnCancelOpensNothing()
{
    // No file answer is queued, which acts as a cancel: nothing opens and no message appears.
    app()->NewDocument();
    QCOMPARE(prompts->asked, QStringList {"openFile:indd"});
    QCOMPARE(app()->windowStack().count(), 0);
    QVERIFY(prompts->messages.isEmpty());
}

void TestApp::openAndFolderCommands()
{
    const QString doc = dir->filePath("open.indd");
    writeDocument(doc);
    writeDocument(dir->filePath("walk/inside.indd"));

    // Answers are used in order: the first Open gets the document, the second an empty string,
    // which acts as a cancel.
    prompts->fileAnswers << doc << QString();
    app()->mainMenuBar().hiraku->trigger();
    QCOMPARE(titles(), QStringList {"open.indd"});
    // The Open command asks whatever windows are open; cancel opens nothing.
    app()->mainMenuBar().hiraku->trigger();
    QCOMPARE(prompts->asked, QStringList({"openFile:indd", "openFile:indd"}));
    QCOMPARE(app()->windowStack().count(), 1);

    prompts->folderAnswers << dir->filePath("walk") << QString();
    // The same pattern for the folder command: one folder walked, then a cancel.
    app()->mainMenuBar().folderselect->trigger();
    app()->mainMenuBar().folderselect->trigger();
    QCOMPARE(reversed(titles()), QStringList({"open.indd", "inside.indd"}));
    QCOMPARE(prompts->asked.mid(2), QStringList({"selectFolder", "selectFolder"}));
    // With the queued answers used up, direct calls act as cancels and both return false.
    QVERIFY(!app()->hiraku() && !app()->folderselect());
}

void TestApp::folderWalkIsDepthFirstInListingOrder()
{
    const QString root = dir->filePath("jobs");
    writeDocument(root + "/a.indd");
    writeDocument(root + "/sub/b.indd");
    writeDocument(root + "/sub/deeper/d.indd");
    writeDocument(root + "/c.indd");
    // A folder given to OpenDocument is walked; the comparison with listingOrder checks depth
    // first in the file system's order.
    app()->OpenDocument(root);
    QCOMPARE(reversed(titles()), listingOrder(root));
    QCOMPARE(titles().size(), 4);

    // A plain file handed to the walk is inspected.
    app()->FolderIN(root + "/a.indd");
    // The already open a.indd opens again: a fifth window, since nothing checks for duplicates.
    QCOMPARE(titles().size(), 5);
}

void TestApp::folderOfOtherFilesOpensNothing()
{
    const QString root = dir->filePath("other");
    QDir().mkpath(root + "/empty");
    // raw writes the bytes as given; neither name ends in ".indd", so both are skipped.
    InddBuilder::raw("text").writeTo((root + "/notes.txt").toStdString());
    InddBuilder::raw("text").writeTo((root + "/job.indd.bak").toStdString());
    // A pipe named like a document would block the app if it were opened.
    QCOMPARE(::mkfifo(QFile::encodeName(root + "/pipe.indd").constData(), 0600), 0);
    // The walk skips the pipe, the other names and the empty subfolder, with no message shown.
    app()->OpenDocument(root);
    QCOMPARE(app()->windowStack().count(), 0);
    QVERIFY(prompts->messages.isEmpty());
}

void TestApp::linkCycleIsNotFollowed()
{
    const QString root = dir->filePath("cycle");
    writeDocument(root + "/inner/d.indd");
    // inner/back points at the root, forming a loop; d.indd must open once and the walk must end.
    QVERIFY(QFile::link(root, root + "/inner/back"));
    app()->OpenDocument(root);
    QCOMPARE(titles(), QStringList {"d.indd"});
}

void TestApp::droppedItemsAreTakenIn()
{
    const QString first = dir->filePath("first.indd");
    writeDocument(first);
    writeDocument(dir->filePath("dropped/second.indd"));
    // VersionCheck inspects one document and opens its result window straight away.
    app()->VersionCheck(first);
    Window1* window = resultWindows().first();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir->filePath("dropped"))});
    // The enter event must be accepted for a drop to follow; both events are sent straight to the
    // window rather than through a real drag.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    // The dropped folder is walked like an argument; QTRY lets the new window arrive after the
    // drop returns.
    QTRY_COMPARE(reversed(titles()), QStringList({"first.indd", "second.indd"}));
}

void TestApp::windowAsDesigned()
{
    const QString doc = dir->filePath("design.indd");
    writeDocument(doc);
    app()->VersionCheck(doc);
    Window1* w = resultWindows().first();
    // The content area matches kContentSize, with a fixed size and only the close button.
    QCOMPARE(w->centralWidget()->size(), QSize(280, 150));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);

    struct Designed {
        const char* name;
        QRect geometry;
        QString text;
    };
    // Listed in the order control(index) returns them; the loop checks the name and geometry of
    // all eight, and the text and non-default state only for buttons.
    const Designed designed[] = {
        {"Canvas1", {34, 38, 48, 48}, {}},
        {"Label1", {20, 10, 240, 20}, "Pagelore"},
        {"Label2", {100, 35, 160, 20}, {}},
        {"Label3", {100, 55, 173, 18}, {}},
        {"Label4", {100, 75, 160, 25}, {}},
        {"PushButton1", {20, 106, 150, 24}, "該当バージョンで開く"},
        {"PushButton2", {185, 106, 70, 24}, "閉じる"},
        {"Label5", {20, 127, 235, 20}, {}},
    };
    for (int i = 0; i < 8; ++i) {
        QWidget* control = w->control(i);
        QCOMPARE(control->objectName(), QString(designed[i].name));
        QCOMPARE(control->geometry(), designed[i].geometry);
        if (auto* b = qobject_cast<QPushButton*>(control)) {
            QCOMPARE(b->text(), designed[i].text);
            // Neither button is default or auto-default, so Return presses neither.
            QVERIFY(!b->isDefault() && !b->autoDefault());
        }
    }
    QCOMPARE(w->Label1()->text(), QString("Pagelore"));
    QCOMPARE(w->Label1()->font().pixelSize(), 12);
    QCOMPARE(w->Label3()->font().pixelSize(), 10);
    QCOMPARE(w->Label4()->font().pixelSize(), 14);
    QVERIFY(w->Label4()->alignment() & Qt::AlignHCenter);
    // Hidden here, although windowTexts shows it holds the file name.
    QVERIFY(!w->Label5()->isVisible());
    QCOMPARE(w->Canvas1()->focusPolicy(), Qt::NoFocus);
    // Canvas1 holds a pixmap after VersionCheck, so a badge was set.
    QVERIFY(!w->Canvas1()->pixmap().isNull());

    // The second button closes the window.
    QPointer<Window1> guard(w);
    // The window is deleted some time after the click, so the guard is polled.
    w->PushButton2()->click();
    QTRY_VERIFY(guard.isNull());
}

void TestApp::windowTexts_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("application");

    // Each row carries the document's bytes, written under one awkward file name in the test
    // below.
    auto doc = [](InddBuilder b) { return QByteArray::fromStdString(b.bytes()); };
    // Code 8 with platform 1 and a full record fills all three labels and names an application to
    // open with.
    QTest::newRow("cs6 windows") << doc(
        InddBuilder(8).anchorAt(50000).recordAt(53900, "8.0.0.370", 1).size(60000))
                                 << "Adobe InDesign CS6"
                                 << "Windows Edition"
                                 << "8.0.0.370"
                                 << "Adobe InDesign CS6";
    // The release label follows the record's 7.5 version, while InDVer keeps the application for
    // code 7.
    QTest::newRow("cs5.5 by its version")
        << doc(InddBuilder(7).anchorAt(50000).recordAt(53900, "7.5.3.301", 0).size(60000))
        << "Adobe InDesign CS5.5"
        << "Macintosh Edition"
        << "7.5.3.301"
        << "Adobe InDesign CS5";
    // Without an anchor and record, edition and version show the unknown text, while release and
    // application still come from code 19.
    QTest::newRow("2024 no tail") << doc(InddBuilder(19).size(30000)) << "Adobe InDesign 2024"
                                  << "不明"
                                  << "不明"
                                  << "Adobe InDesign 2024";
    // A code beyond the table gives a release text with its number, an empty edition and an empty
    // InDVer, so no application is named.
    QTest::newRow("newer than 2026")
        << doc(InddBuilder(23).size(60000)) << "Ver.23 InDesign 2026より新しい"
        << ""
        << "サブバージョン不明"
        << "";
    // A code below the table gets the same empty edition and application.
    QTest::newRow("older than CS") << doc(InddBuilder(1).size(60000)) << "InDesign CSより下位"
                                   << ""
                                   << "サブバージョン不明"
                                   << "";
}

void TestApp::windowTexts()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, release);
    QFETCH(QString, edition);
    QFETCH(QString, version);
    QFETCH(QString, application);
    // A name with a space, non-ASCII characters and an upper-case extension must still be accepted
    // and shown unchanged.
    const QString path = dir->filePath("ジョブ 1.INDD");
    // encodeName gives the file system's byte form of the name for writing.
    InddBuilder::raw(document.toStdString()).writeTo(QFile::encodeName(path).toStdString());
    app()->VersionCheck(path);
    QCOMPARE(resultWindows().size(), 1);
    Window1* w = resultWindows().first();
    QCOMPARE(w->windowTitle(), QString("ジョブ 1.INDD"));
    QCOMPARE(w->Label5()->text(), QString("ジョブ 1.INDD"));
    QCOMPARE(w->inddDoc, path);
    QCOMPARE(w->Label2()->text(), release);
    QCOMPARE(w->Label3()->text(), edition);
    QCOMPARE(w->Label4()->text(), version);
    QCOMPARE(w->InDVer, application);
    // No row shows a message, including releases outside the table.
    QVERIFY(prompts->messages.isEmpty());
}

void TestApp::menuItemsAndShortcuts()
{
    const QString doc = dir->filePath("menus.indd");
    writeDocument(doc);
    app()->VersionCheck(doc);
    Window1* w = resultWindows().first();
    // Only the direct child menus of this window's menu bar are counted.
    const QList<QMenu*> menus
        = w->menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0]->title(), QString("ファイル"));
    QCOMPARE(menus[1]->title(), QString("編集"));
    QStringList file, edit;
    for (QAction* a : menus[0]->actions())
        file << a->objectName() + "|" + a->text() + "|" + a->shortcut().toString();
    for (QAction* a : menus[1]->actions())
        edit << a->objectName() + "|" + a->text() + "|" + a->shortcut().toString();
    // Each action is compared as objectName|text|shortcut, which fixes order, names, texts and
    // keys; the last Edit item has no shortcut.
    QCOMPARE(file,
        QStringList(
            {"hiraku|開く|Ctrl+O", "folderselect|フォルダ選択|Ctrl+F", "FileQuit|終了|Ctrl+Q"}));
    QCOMPARE(edit,
        QStringList({"clcopy|コピー|Ctrl+C", "EditAllCopy|全てコピー|Ctrl+Alt+C",
            "closewin|閉じる|Ctrl+W", "AllClose|全て閉じる|Ctrl+Alt+W", "kono|Pagelore ...|"}));
}

void TestApp::enablingFollowsTheFrontWindow()
{
    // The four window items follow whether a result window is active; the other four stay on
    // throughout.
    MainMenuBar& m = app()->mainMenuBar();
    const QList<QAction*> windowItems = {m.clcopy, m.EditAllCopy, m.closewin, m.AllClose};
    const QList<QAction*> alwaysOn = {m.hiraku, m.folderselect, m.FileQuit, m.kono};
    auto enabled = [](const QList<QAction*>& items) {
        return std::all_of(items.begin(), items.end(), [](QAction* a) { return a->isEnabled(); });
    };
    auto disabled = [](const QList<QAction*>& items) {
        return std::none_of(items.begin(), items.end(), [](QAction* a) { return a->isEnabled(); });
    };

    QVERIFY(disabled(windowItems));
    QVERIFY(enabled(alwaysOn));

    const QString doc = dir->filePath("front.indd");
    writeDocument(doc);
    app()->VersionCheck(doc);
    Window1* w = resultWindows().first();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Enabling follows activation events, so it is polled.
    QTRY_VERIFY(enabled(windowItems));

    // An About-like window in front: the four items go off.
    QWidget about;
    app()->windowStack().track(&about);
    about.show();
    about.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    QTRY_VERIFY(disabled(windowItems));
    QVERIFY(enabled(alwaysOn));
    // The newly activated widget moves to the front of the stack.
    QCOMPARE(app()->windowStack().at(0), &about);
}

void TestApp::closewinClosesOnlyTheFrontWindow()
{
    writeDocument(dir->filePath("back.indd"));
    writeDocument(dir->filePath("front.indd"));
    app()->VersionCheck(dir->filePath("back.indd"));
    app()->VersionCheck(dir->filePath("front.indd"));
    Window1* front = resultWindows().first();
    front->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(front));
    // The document opened last is at the front.
    QCOMPARE(titles(), QStringList({"front.indd", "back.indd"}));
    QTRY_VERIFY(app()->mainMenuBar().closewin->isEnabled());

    // Ctrl+W closes only the active window; the other stays and, once active, turns the items back
    // on.
    QTest::keyClick(front, Qt::Key_W, Qt::ControlModifier);
    QTRY_COMPARE(titles(), QStringList {"back.indd"});
    Window1* back = resultWindows().first();
    back->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(back));
    QTRY_VERIFY(app()->mainMenuBar().closewin->isEnabled());
    QVERIFY(app()->mainMenuBar().AllClose->isEnabled());
}

void TestApp::allCloseClosesEveryWindow()
{
    // A plain widget with delete-on-close, tracked before two result windows, makes three entries.
    QWidget* about = new QWidget;
    about->setAttribute(Qt::WA_DeleteOnClose);
    app()->windowStack().track(about);
    about->show();
    for (const char* name : {"x.indd", "y.indd"}) {
        writeDocument(dir->filePath(name));
        app()->VersionCheck(dir->filePath(name));
    }
    QCOMPARE(app()->windowStack().count(), 3);
    QList<QString> closed;
    for (QWidget* w : app()->windowStack().windows())
        connect(w, &QObject::destroyed, this, [&closed, t = w->windowTitle()] { closed << t; });
    // AllClose returns false here and again on the empty stack at the end.
    QVERIFY(!app()->AllClose());
    QTRY_COMPARE(app()->windowStack().count(), 0);
    QTRY_COMPARE(closed.size(), 3);
    // The untitled widget, opened first and so backmost, goes first and the last document goes
    // last, so closing runs back to front.
    QCOMPARE(closed.first(), QString()); // the backmost, the About-like window, first
    QCOMPARE(closed.last(), QString("y.indd"));
    QVERIFY(!app()->AllClose()); // nothing open: harmless
}

void TestApp::escapedErrorsAreShownAndSurvived()
{
    QObject thrower;
    struct Throws : QObject {
        // Every event sent to this object throws.
        bool event(QEvent*) override { throw std::runtime_error("broken handler"); }
    } throws;
    // The exception escapes during event processing; the app shows one message with its text,
    // keeps running and leaves the failure status at 0.
    QCoreApplication::postEvent(&throws, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(prompts->messages.size(), 1);
    QVERIFY(prompts->messages.first().contains("broken handler"));
    QCOMPARE(app()->failureStatus(), 0);
}

// Last of the in-process tests: ending the app cannot be undone.
void TestApp::unreadableDocumentEndsTheAppWithStatus1()
{
    // A link to a missing target: the name ends in ".indd" but cannot be read.
    const QString broken = dir->filePath("gone.indd");
    QVERIFY(QFile::link(dir->filePath("nowhere"), broken));
    writeDocument(dir->filePath("later.indd"));
    // Queued so that both calls run inside exec().
    QTimer::singleShot(0, app(), [&] {
        app()->VersionCheck(broken);
        app()->VersionCheck(dir->filePath("later.indd")); // nothing more after the failure
    });
    // exec returns the status set by the failure path.
    const int status = app()->exec();
    QCOMPARE(status, 1);
    QCOMPARE(app()->failureStatus(), 1);
    // Exactly one message, the fixed error text, with no detail of the cause.
    QCOMPARE(prompts->messages, QStringList {"エラーが起こりましたので\n終了します"});
    // Only the failed document's window is tracked; the later document opened none.
    QCOMPARE(titles(), QStringList {"gone.indd"});
}

// Answers the next modal dialog of type T once it is up, polling for it.
template <typename T, typename Answer> void whenModal(Answer answer)
{
    // A heap timer polls every 20 ms, because the call that opens the modal dialog does not return
    // until the dialog is answered; it deletes itself once it finds one.
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        // Only an active modal widget of type T counts; others are passed over.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            // Stopped before answering, so the answer runs once even if it closes the dialog.
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start();
}

void TestApp::realMessageBoxAndFileDialog()
{
    // The real widgets, which main's AA_DontUseNativeDialogs makes into Qt dialogs that the test
    // can find.
    QtPrompts real;
    QString seen;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        seen = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    // message blocks in the box's own loop while the poller reads the text and presses Ok.
    real.message("本物のメッセージ");
    QCOMPARE(seen, QString("本物のメッセージ"));

    const QString doc = dir->filePath("picked.indd");
    writeDocument(doc);
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        seen = dialog->nameFilters().join(";");
        // As a user would: type the path, press Return.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->setText(doc);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const QString chosen = real.openFile(app()->fileTypes().Indd);
    // The filter lists both cases of the extension, so upper-case names match.
    QCOMPARE(seen, QString("indd (*.indd *.INDD)"));
    QCOMPARE(chosen, doc);

    // A rejected folder dialog gives an empty path.
    whenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    QCOMPARE(real.selectFolder(), QString());

    // The download's folder dialog, with its own texts.
    QString title, action;
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        action = dialog->labelText(QFileDialog::Accept);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        edit->setText(dir->path());
        QTest::keyClick(edit, Qt::Key_Return);
    });
    // The title, prompt, accept label and start folder are passed in; the result is compared
    // canonically because the temporary path may pass through a link.
    const QString folder = real.chooseFolder(
        {"最新版ダウンロード", "x.dmgの保存先を選択してください。", "保存", QDir::tempPath()});
    QCOMPARE(title, QString("最新版ダウンロード"));
    QCOMPARE(action, QString("保存"));
    QCOMPARE(QFileInfo(folder).canonicalFilePath(), QFileInfo(dir->path()).canonicalFilePath());
}

int main(int argc, char** argv)
{
    // Qt's own file dialog, so that the test can answer it.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // One App for the whole run; every test reaches it through App::instance().
    App application(argc, argv);
    // The update check has tests of its own.
    application.setUpdateCheckEnabled(false);
    TestApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app.moc"
