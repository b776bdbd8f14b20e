/*
 * Makes a label act as a link by filtering its parent window's mouse events. The label itself is
 * transparent to the mouse, so the filter sees every move, press and release in window
 * coordinates. These are tested against the label's geometry. Hovering recolours the text, and a
 * press that starts on the link is consumed along with its release.
 */
#include "LinkArea.h"

#include "LabelFit.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>

namespace pagelore {

namespace {

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

LinkArea::LinkArea(QLabel* label, const QUrl& page, const QColor& restColour)
    : QObject(label)
    , m_label(label)
    , m_page(page)
    , m_rest(restColour)
{
    setTextColour(label, restColour);
    fitTextToWidth(label);
    // The label must pass mouse events through, or the window and this filter would miss those
    // over the label.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QWidget* window = label->parentWidget();
    window->setMouseTracking(true);
    window->installEventFilter(this);
}

bool LinkArea::contains(QPointF p) const
{
    const QRect r = m_label->geometry();
    // Both edges are inclusive: for a label at x 159 and width 118, x 277 is still on the link.
    return r.left() <= p.x() && p.x() <= r.left() + r.width() && r.top() <= p.y()
        && p.y() <= r.top() + r.height();
}

QColor LinkArea::colour() const
{
    return m_label->palette().color(QPalette::WindowText);
}

void LinkArea::setHovered(bool hovered)
{
    // The palette is touched only when the hover state actually changes.
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    setTextColour(m_label, hovered ? QColor(255, 0, 0) : m_rest);
}

bool LinkArea::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        setHovered(contains(static_cast<QMouseEvent*>(event)->position()));
        break;
    case QEvent::Leave:
        setHovered(false);
        break;
    case QEvent::MouseButtonPress:
        if (contains(static_cast<QMouseEvent*>(event)->position())) {
            m_pressed = true;
            // Consuming the press keeps it from the window, so the window's own press handling
            // never runs for it.
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_pressed) {
            m_pressed = false;
            if (contains(static_cast<QMouseEvent*>(event)->position()))
                QDesktopServices::openUrl(m_page);
            // The release is consumed even when it lands off the link, so a press that started on
            // the link never closes the window.
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pagelore
