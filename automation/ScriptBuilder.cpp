/*
 * Builds the AppleScript that has an InDesign application run a JavaScript and return its
 * myResult, and also builds the JavaScript that opens a document. The JavaScript is split on the
 * native line end and appended to an AppleScript variable piece by piece, with each piece escaped
 * as an AppleScript string; the script then reads myResult back through the application's script
 * args. Any AppleScript error is turned into returned text instead of being raised.
 */
#include "ScriptBuilder.h"

#include "LineEnd.h"

namespace pagelore {

namespace {
const QChar kQuote(u'"');
} // namespace

QStringList appleScriptLines(const QString& js, const QString& application)
{
    QStringList lines;
    lines << QStringLiteral("try") << QStringLiteral("set JSScript to \"\"");
    // Each piece gets its line end back, so the assembled JavaScript keeps its line breaks; the
    // last piece gains one even when js did not end with one.
    const QStringList pieces = js.split(kNativeLineEnd);
    for (QString piece : pieces) {
        piece += kNativeLineEnd;
        // Backslashes first, so that the ones escaping quotes stay single.
        piece.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
        piece.replace(QStringLiteral("\""), QStringLiteral("\\\""));
        lines << QStringLiteral("set JSScript to JSScript & ") + kQuote + piece + kQuote;
    }
    // The appended statement stores myResult in the script args under the same name, so the tell
    // block below can read it once do script returns.
    lines << QStringLiteral("set JSScript to JSScript & "
                            "\"app.scriptArgs.setValue(\\\"myResult\\\", myResult);\"")
            + kNativeLineEnd;
    lines << QStringLiteral("tell application ") + kQuote + application + kQuote;
    lines << QStringLiteral("activate") << QStringLiteral("do script JSScript language javascript")
          << QStringLiteral("tell script args")
          << QStringLiteral("set myResult to get value name \"myResult\"")
          << QStringLiteral("end tell") << QStringLiteral("return myResult")
          << QStringLiteral("end tell") << QStringLiteral("on error errormsg number n");
    // On error the script returns text of the form error "MESSAGE" number N; the quotes come from
    // ASCII character 34, so the message itself needs no escaping.
    lines << QStringLiteral("return ") + kQuote + QStringLiteral("error ") + kQuote
            + QStringLiteral(" & (ASCII character (34)) & errormsg & (ASCII character (34)) & ")
            + kQuote + QStringLiteral(" number ") + kQuote + QStringLiteral(" & n");
    lines << QStringLiteral("end try");
    return lines;
}

QString appleScriptSource(const QString& js, const QString& application)
{
    // The lines are always separated by carriage returns, whatever the native line end is.
    return appleScriptLines(js, application).join(QChar(u'\r'));
}

QString javaScriptStringLiteral(const QString& text)
{
    QString out = kQuote;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case 0x2028:
            out += QStringLiteral("\\u2028");
            break;
        case 0x2029:
            out += QStringLiteral("\\u2029");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    return out + kQuote;
}

QString openDocumentJavaScript(const QString& path)
{
    // A thrown error reports its number when it has a nonzero one and its text otherwise; success
    // sets the text true, which OpenIndd compares against.
    const QStringList lines = {
        QStringLiteral("try {"),
        QStringLiteral("app.activate();"),
        QStringLiteral("var file = File(") + javaScriptStringLiteral(path) + QStringLiteral(");"),
        QStringLiteral("app.open(file);"),
        QStringLiteral("myResult = \"true\";"),
        QStringLiteral("} catch (err) {"),
        QStringLiteral("myResult = err.number ? String(err.number) : String(err);"),
        QStringLiteral("}"),
    };
    return lines.join(QChar(u'\n'));
}

} // namespace pagelore
