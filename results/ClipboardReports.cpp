/*
 * Builds the two clipboard reports from result windows and puts text on the clipboard.
 * singleWindowLine reads labels through Window1's named accessors, while allWindowsRows reads them
 * through the creation-order indices of Window1::control, so both depend on Window1's layout.
 */
#include "ClipboardReports.h"

#include "Window1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

namespace pagelore {

QString singleWindowLine(const Window1& window)
{
    const QChar tab(u'\t');
    // Label5 comes first even though Window1 keeps it hidden; its text is still set and read.
    return window.Label5()->text() + tab + window.Label2()->text() + tab + window.Label3()->text()
        + tab + window.Label4()->text();
}

QString allWindowsRows(const QList<QWidget*>& windows)
{
    auto quoted = [](const QString& field) { return u'"' + field + u'"'; };
    auto labelText = [](const Window1& w, int index) {
        // Indices 2 to 4 are Label2 to Label4 in Window1's creation order; an index that yields no
        // label gives an empty field, still quoted.
        const auto* label = qobject_cast<const QLabel*>(w.control(index));
        return label ? label->text() : QString();
    };
    QString text;
    for (QWidget* widget : windows) {
        // Any widget that is not a Window1 is skipped, so the list may mix window types freely.
        const auto* window = qobject_cast<const Window1*>(widget);
        if (!window)
            continue;
        // Fields go in as they are: nothing inside them is escaped or doubled.
        text += quoted(window->windowTitle()) + u'\t' + quoted(labelText(*window, 2)) + u'\t'
            + quoted(labelText(*window, 3)) + u'\t' + quoted(labelText(*window, 4))
            + kNativeLineEnd;
    }
    return text;
}

void setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace pagelore
