/*
 * Keeps the app's tracked windows in front-to-back order by filtering each one's show, activate
 * and hide events. m_order holds QPointers, front first. windows() leaves out deleted and hidden
 * ones, and every change in the order emits changed.
 */
#include "WindowStack.h"

#include <QEvent>

namespace pagelore {

void WindowStack::track(QWidget* window)
{
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this](QObject* gone) { drop(gone); });
    // A window already visible when tracked goes straight to the front; others join on their first
    // Show.
    if (window->isVisible())
        toFront(window);
}

int WindowStack::count() const
{
    return int(windows().size());
}

QWidget* WindowStack::at(int index) const
{
    const auto list = windows();
    // The index counts visible windows only; out of range gives nullptr.
    return index >= 0 && index < list.size() ? list.at(index) : nullptr;
}

QList<QWidget*> WindowStack::windows() const
{
    QList<QWidget*> list;
    for (const auto& w : m_order)
        if (w && w->isVisible())
            list << w.data();
    return list;
}

bool WindowStack::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        if (window)
            toFront(window);
        break;
    case QEvent::Hide:
        // Hiding removes the window; showing it again puts it back at the front.
        drop(watched);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void WindowStack::toFront(QWidget* window)
{
    // A window that is already in front emits no signal.
    if (!m_order.isEmpty() && m_order.constFirst() == window)
        return;
    m_order.removeAll(window);
    m_order.prepend(window);
    emit changed();
}

void WindowStack::drop(QObject* window)
{
    const auto before = m_order.size();
    // Entries whose windows were deleted are swept out too, and any removal emits changed.
    m_order.removeIf([window](const QPointer<QWidget>& w) { return !w || w.data() == window; });
    if (m_order.size() != before)
        emit changed();
}

} // namespace pagelore
