// The About window: its texts, the link's inclusive hit test and colours,
// what a click does where, and that there is only ever one.
#include "App.h"
#include "MainMenuBar.h"
#include "ScriptedPrompts.h"
#include "Window2.h"
#include "WindowStack.h"
#include "Windows.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QTest>

using namespace pagelore;

// Stands in for the browser.
class Browser : public QObject {
    Q_OBJECT
public:
    // Every URL handed to the https handler, in order; cleared after each test.
    QList<QUrl> opened;
public slots:
    // Registered as the https handler by its name, so it must stay a slot.
    void open(const QUrl& url) { opened << url; }
};

// Each test gets its window through about(), and cleanup discards every window, so no window
// carries over from one test to the next.
class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void texts();
    void versionText_data();
    void versionText();
    void hitTest_data();
    void hitTest();
    void colours();
    void clickOnLinkOpensHomePage();
    void pressOnLinkReleaseElsewhereOpensNothing();
    void clickOffLinkCloses();
    void konoTwiceGivesOneWindow();

private:
    Window2* about();
    Browser m_browser;
};

void TestAbout::initTestCase()
{
    // Routes https URLs to the recorder for the whole run instead of a real browser;
    // cleanupTestCase removes the handler.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
    // Scripted prompts, so no real dialog can block a test.
    App::instance()->setPrompts(std::make_unique<ScriptedPrompts>());
    // A fixed site URL makes both the link text and the opened URL predictable.
    App::instance()->setSiteUrl(QUrl(QStringLiteral("https://pagelore.example")));
}

void TestAbout::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TestAbout::cleanup()
{
    // The browser record is reset too, so each test sees only its own opens.
    discardWindows();
    m_browser.opened.clear();
}

Window2* TestAbout::about()
{
    // kono is the command that shows the About window; the shared instance is then awaited until
    // exposed, and a failure there only warns.
    App::instance()->kono();
    Window2* w = Window2::shared();
    if (!QTest::qWaitForWindowExposed(w))
        qWarning("About window not exposed");
    return w;
}

void TestAbout::texts()
{
    Window2* w = about();
    // Fixed at 300 by 200 and frameless; equal minimum and maximum sizes stop any resizing.
    QCOMPARE(w->size(), QSize(300, 200));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w->Label2()->text(), QString("Ver.3.0.0"));
    QCOMPARE(w->Label1()->text(), QString("https://pagelore.example"));
    QCOMPARE(w->Label1()->geometry(), QRect(159, 160, 118, 20));
    QCOMPARE(w->Label2()->geometry(), QRect(159, 134, 118, 20));
    QVERIFY(w->Label1()->alignment() & Qt::AlignRight);
    QCOMPARE(w->linkColour(), QColor(255, 255, 255));
    QCOMPARE(w->Label2()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

void TestAbout::versionText_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("bug");
    QTest::addColumn<QString>("text");
    // Parts are joined by dots after the prefix with no padding, two-digit parts included.
    QTest::newRow("3.0.0") << 3 << 0 << 0 << "Ver.3.0.0";
    QTest::newRow("two digits") << 10 << 2 << 13 << "Ver.10.2.13";
}

void TestAbout::versionText()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, bug);
    QFETCH(QString, text);
    QCOMPARE(Window2::versionText(major, minor, bug), text);
}

void TestAbout::hitTest_data()
{
    // The link lies at left 159, top 160, 118 wide, 20 high.
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("on");
    // The link rectangle counts both far edges: 159+118=277 and 160+20=180 are inside, so the hit
    // test is inclusive on all four sides.
    QTest::newRow("inside") << QPointF(200, 170) << true;
    QTest::newRow("top left corner") << QPointF(159, 160) << true;
    QTest::newRow("right edge") << QPointF(277, 170) << true;
    QTest::newRow("bottom edge") << QPointF(200, 180) << true;
    QTest::newRow("bottom right corner") << QPointF(277, 180) << true;
    // Fractional points matter: 277.5 lies just past the inclusive right edge.
    QTest::newRow("just right") << QPointF(277.5, 170) << false;
    QTest::newRow("just below") << QPointF(200, 181) << false;
    QTest::newRow("just left") << QPointF(158, 170) << false;
    QTest::newRow("just above") << QPointF(200, 159) << false;
    // The version label sits above the link and is off it.
    QTest::newRow("on the version") << QPointF(200, 140) << false;
}

void TestAbout::hitTest()
{
    QFETCH(QPointF, point);
    QFETCH(bool, on);
    // onLink is asked directly for each row; no mouse event is needed.
    QCOMPARE(about()->onLink(point), on);
}

void TestAbout::colours()
{
    Window2* w = about();
    // Hovering turns the link red and leaving turns it white again; QTRY polls because the colour
    // follows hover events.
    QTest::mouseMove(w, QPoint(200, 170));
    QTRY_COMPARE(w->linkColour(), QColor(255, 0, 0));
    QTest::mouseMove(w, QPoint(50, 50));
    QTRY_COMPARE(w->linkColour(), QColor(255, 255, 255));
    // Also after a click on the link.
    QTest::mouseMove(w, QPoint(200, 170));
    // Right after a click the link is still red, because the pointer has not left it.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(200, 170));
    QCOMPARE(w->linkColour(), QColor(255, 0, 0));
    QTest::mouseMove(w, QPoint(20, 20));
    QTRY_COMPARE(w->linkColour(), QColor(255, 255, 255));
}

void TestAbout::clickOnLinkOpensHomePage()
{
    Window2* w = about();
    // QPointer turns null if the window deletes itself, so the check below shows whether it
    // closed.
    QPointer<Window2> guard(w);
    // The right edge counts as the link.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(277, 180));
    // Exactly one URL is opened, the site with a root path, and the window stays open.
    QCOMPARE(m_browser.opened, QList<QUrl> {QUrl("https://pagelore.example/")});
    QVERIFY(guard && guard->isVisible());
}

void TestAbout::pressOnLinkReleaseElsewhereOpensNothing()
{
    Window2* w = about();
    QPointer<Window2> guard(w);
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(200, 170));
    // Press on the link and release off it: nothing opens and the window stays, so opening needs
    // both the press and the release on the link.
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(40, 40));
    QVERIFY(m_browser.opened.isEmpty());
    QVERIFY(guard && guard->isVisible());
}

void TestAbout::clickOffLinkCloses()
{
    Window2* w = about();
    QPointer<Window2> guard(w);
    // A click off the link closes the window; deletion happens later, hence QTRY, and the window
    // stack ends empty.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(40, 40));
    QTRY_VERIFY(guard.isNull());
    QVERIFY(m_browser.opened.isEmpty());
    QCOMPARE(App::instance()->windowStack().count(), 0);
}

void TestAbout::konoTwiceGivesOneWindow()
{
    // Triggering the menu action twice reuses the shared window, and the stack tracks it once.
    App::instance()->mainMenuBar().kono->trigger();
    Window2* first = Window2::shared();
    App::instance()->mainMenuBar().kono->trigger();
    QCOMPARE(Window2::shared(), first);
    int abouts = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        abouts += qobject_cast<Window2*>(w) != nullptr;
    QCOMPARE(abouts, 1);
    QCOMPARE(App::instance()->windowStack().count(), 1);

    // Once closed, the next request makes a new one, filled again.
    first->close();
    QTRY_VERIFY(App::instance()->windowStack().count() == 0);
    // Runs pending deferred deletions so the closed window is really gone before about() builds
    // the next one, which must show the version text again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Window2* second = about();
    QCOMPARE(second->Label2()->text(), QString("Ver.3.0.0"));
}

int main(int argc, char** argv)
{
    App application(argc, argv);
    TestAbout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about.moc"
