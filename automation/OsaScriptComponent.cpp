/*
 * Implements the script component by writing the source into the component's temporary folder,
 * compiling it with osacompile and running the compiled file with osascript. Both steps go through
 * run, which launches a tool, waits on it without a time limit and sets the error code and brief
 * message shared by every step; a successful run clears both. Compile must come before Execute,
 * since Execute runs whatever path Compile stored, and Compile empties that path on every attempt
 * and sets it only on success.
 */
#include "OsaScriptComponent.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringEncoder>

namespace pagelore {

namespace {

// osascript reports "...: execution error: Message (-1728)" on stderr.
int errorNumberIn(const QString& text)
{
    // The number must close the text, after optional whitespace; with no such number the result is
    // 0, which the caller reads as no code.
    static const QRegularExpression trailing(QStringLiteral("\\((-?\\d+)\\)\\s*$"));
    const auto match = trailing.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

bool OsaScriptComponent::run(const QString& tool, const QStringList& arguments, QByteArray* out)
{
    QProcess process;
    process.start(tool, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted()) {
        m_error = kToolMissing;
        m_brief
            = QStringLiteral("AppleScript is not available on this system (%1 cannot be started).")
                  .arg(tool);
        return false;
    }
    // Nothing is ever written to the tool, so its standard input is closed at once rather than
    // left open.
    process.closeWriteChannel();
    // A script inside InDesign may run as long as it needs.
    process.waitForFinished(-1);
    const QString err = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (out)
        *out = process.readAllStandardOutput();
    // A crash or a nonzero exit counts as a failure; the AppleScript number found on stderr is
    // preferred, and kToolFailed is used when there is none.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const int number = errorNumberIn(err);
        m_error = number != 0 ? number : kToolFailed;
        m_brief = err.isEmpty() ? QStringLiteral("%1 failed").arg(tool) : err;
        return false;
    }
    m_error = 0;
    m_brief.clear();
    return true;
}

void OsaScriptComponent::Compile(const QString& source)
{
    m_compiled.clear();
    if (!m_dir.isValid()) {
        m_error = kToolFailed;
        m_brief = QStringLiteral("no temporary folder for the script");
        return;
    }
    const QString sourcePath = m_dir.filePath(QStringLiteral("script.applescript"));
    QFile file(sourcePath);
    QByteArray bytes;
    if (m_unicode) {
        // With the Unicode flag the source is written as UTF-16 led by a byte order mark,
        // otherwise as UTF-8.
        QStringEncoder utf16(QStringEncoder::Utf16, QStringEncoder::Flag::WriteBom);
        bytes = utf16.encode(source);
    } else {
        bytes = source.toUtf8();
    }
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        m_error = kToolFailed;
        m_brief = QStringLiteral("cannot write the script");
        return;
    }
    file.close();
    const QString compiled = m_dir.filePath(QStringLiteral("script.scpt"));
    if (run(QStringLiteral("osacompile"), {QStringLiteral("-o"), compiled, sourcePath}, nullptr))
        m_compiled = compiled;
}

void OsaScriptComponent::Execute()
{
    QByteArray out;
    if (!run(QStringLiteral("osascript"), {m_compiled}, &out))
        return;
    // At most one trailing line end (CRLF, LF or CR) is removed from osascript's output; inner
    // line breaks stay.
    if (out.endsWith("\r\n"))
        out.chop(2);
    else if (out.endsWith('\n') || out.endsWith('\r'))
        out.chop(1);
    m_result = QString::fromUtf8(out);
}

} // namespace pagelore
