#pragma once

#include "LineEnd.h"

#include <QList>
#include <QString>

class QWidget;

namespace pagelore {

class Window1;

// The single-window line: file name, release, edition and version,
// separated by tabs; no quotes, no line end.
QString singleWindowLine(const Window1& window);

// One row per result window, in the given order (frontmost first): title
// and the three labels, each in double quotes, tab-separated, every row
// ended by the native line end. Other windows add no row.
QString allWindowsRows(const QList<QWidget*>& windows);

// Puts the text on the clipboard as plain UTF-8 text.
void setClipboardText(const QString& text);

} // namespace pagelore
