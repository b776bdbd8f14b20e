#pragma once

#include <QString>
#include <QStringList>

namespace pagelore {

// The AppleScript that has the InDesign application `application` run the
// JavaScript `js` and hand back its `myResult`, one element per line.
QStringList appleScriptLines(const QString& js, const QString& application);
// The same lines joined by carriage returns, as compiled.
QString appleScriptSource(const QString& js, const QString& application);

// The JavaScript that opens the document at `path` in InDesign; the path is
// written as a JavaScript string literal, so that it reaches File() exactly.
QString openDocumentJavaScript(const QString& path);
QString javaScriptStringLiteral(const QString& text);

} // namespace pagelore
