#include "Window2.h"

#include "App.h"
#include "Pictures.h"
#include "WindowStack.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace pagelore {

QPointer<Window2> Window2::s_shared;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);

QLabel* whiteLabel(QWidget* parent, const char* name, QRect geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    QFont font = QApplication::font();
    font.setPixelSize(14);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAutoFillBackground(false);
    // The window itself decides what a click means, edges of the link included.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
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
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(300, 200);
    setMouseTracking(true);

    m_home = App::instance()->siteUrl();
    m_label1 = whiteLabel(this, "Label1", {159, 160, 118, 20});
    m_label1->setText(m_home.toString(QUrl::StripTrailingSlash));
    setTextColour(m_label1, kWhite);
    m_label2 = whiteLabel(this, "Label2", {159, 134, 118, 20});
    m_label2->setText(QStringLiteral("Ver.2.0.0"));
    setTextColour(m_label2, kWhite);

    Open();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    App::instance()->windowStack().track(this);
}

void Window2::Open()
{
    const App::VersionData& v = App::instance()->versionData();
    m_label2->setText(versionText(v.major, v.minor, v.bug));
}

QString Window2::versionText(int major, int minor, int bug)
{
    return QStringLiteral("Ver.%1.%2.%3").arg(major).arg(minor).arg(bug);
}

bool Window2::onLink(QPointF p) const
{
    const QRect r = m_label1->geometry();
    return r.left() <= p.x() && p.x() <= r.left() + r.width() && r.top() <= p.y()
        && p.y() <= r.top() + r.height();
}

QColor Window2::linkColour() const { return m_label1->palette().color(QPalette::WindowText); }

void Window2::setLinkHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    setTextColour(m_label1, hovered ? kRed : kWhite);
}

void Window2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), picture(QStringLiteral("splash"), size()));
}

void Window2::mousePressEvent(QMouseEvent* event)
{
    // Always taken, so that the matching release comes here too.
    m_pressOnLink = onLink(event->position());
    event->accept();
}

void Window2::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressOnLink) {
        m_pressOnLink = false;
        // A click on the link never closes the window.
        if (onLink(event->position())) {
            QUrl page = m_home;
            page.setPath(QStringLiteral("/"));
            QDesktopServices::openUrl(page);
        }
        return;
    }
    close();
}

void Window2::mouseMoveEvent(QMouseEvent* event) { setLinkHovered(onLink(event->position())); }

void Window2::leaveEvent(QEvent*) { setLinkHovered(false); }

} // namespace pagelore
