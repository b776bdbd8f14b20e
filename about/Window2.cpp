/*
 * Runs the About window as one shared frameless dialog, made on demand by shared() and deleted
 * when it closes, which empties s_shared so the next call makes a fresh window. The constructor
 * lays out two white labels over the splash picture, turns the site label into a LinkArea, and
 * fills the version through Open. It then centres the window and hands it to the app's
 * WindowStack. The LinkArea filter takes presses on the link; any other press is accepted here, so
 * its release reaches mouseReleaseEvent and closes the window.
 */
#include "Window2.h"

#include "App.h"
#include "LinkArea.h"
#include "Pictures.h"
#include "WindowStack.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace pagelore {

// A QPointer turns null once the window is deleted on close, so shared() then builds a new one.
QPointer<Window2> Window2::s_shared;

namespace {

// Right-aligned 14-pixel white text with no background fill, so the splash picture painted behind
// it shows through.
QLabel* whiteLabel(QWidget* parent, const char* name, QRect geometry, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    QFont font = QApplication::font();
    font.setPixelSize(14);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAutoFillBackground(false);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    return label;
}

} // namespace

Window2* Window2::shared()
{
    if (!s_shared)
        s_shared = new Window2;
    return s_shared;
}

void Window2::showShared()
{
    Window2* w = shared();
    w->show();
    w->raise();
    w->activateWindow();
}

Window2::Window2()
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    // Closing deletes the window, which is what clears s_shared.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(300, 200);

    const QUrl home = App::instance()->siteUrl();
    // The site address is shown with any trailing slash dropped.
    m_label1
        = whiteLabel(this, "Label1", {159, 160, 118, 20}, home.toString(QUrl::StripTrailingSlash));
    // The LinkArea is parented to the label and opens homePage(), not the address as shown.
    m_link = new LinkArea(m_label1, homePage(), Qt::white);
    // Open, called below, replaces this text with the app's own version data.
    m_label2 = whiteLabel(this, "Label2", {159, 134, 118, 20}, QStringLiteral("Ver.2.0.0"));

    Open();
    // The window is centred on the primary screen's available area; without a screen it keeps its
    // default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    App::instance()->windowStack().track(this);
}

void Window2::Open()
{
    const App::VersionData& v = App::instance()->versionData();
    m_label2->setText(versionText(v.major, v.minor, v.bug));
}

// For example, 3, 0 and 0 give "Ver.3.0.0".
QString Window2::versionText(int major, int minor, int bug)
{
    return QStringLiteral("Ver.%1.%2.%3").arg(major).arg(minor).arg(bug);
}

bool Window2::onLink(QPointF p) const
{
    return m_link->contains(p);
}

QColor Window2::linkColour() const
{
    return m_link->colour();
}

QUrl Window2::homePage()
{
    // The scheme and host of the site are kept and only the path becomes "/", so a base path such
    // as "/app/x" is replaced.
    QUrl page = App::instance()->siteUrl();
    page.setPath(QStringLiteral("/"));
    return page;
}

void Window2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture is rendered once per size and cached; picture() throws if there is no "splash"
    // picture.
    painter.drawPixmap(rect(), picture(QStringLiteral("splash"), size()));
}

void Window2::mousePressEvent(QMouseEvent* event)
{
    // Always taken, so that the matching release comes here too; presses on
    // the link never get here.
    event->accept();
}

void Window2::mouseReleaseEvent(QMouseEvent*)
{
    // Any release that reaches the window closes it, because the LinkArea swallows the release of
    // a press that began on the link.
    close();
}

} // namespace pagelore
