#pragma once

#include <QApplication>
#include <QWidget>

// Discards every window a test left open. Only parentless widgets are
// deleted: menus and dialogs go with the window that owns them.
inline void discardWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parent())
            w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
