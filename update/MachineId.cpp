/*
 * Finds the machine identifier for the update check. Where system_profiler exists, it runs the
 * hardware command through the given runner and cuts the field out of the output. Elsewhere it
 * uses the system's machine id with its line breaks removed.
 */
#include "MachineId.h"

#include "LineEnd.h"

#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

namespace pagelore {

QString runShellCommand(const QString& commandLine, int timeoutMs)
{
    QProcess process;
    process.start(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine}, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        return {};
    process.closeWriteChannel();
    // A command past the time-out is killed and given one more second to exit; what it printed so
    // far is still returned.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString serialFromOutput(const QString& output)
{
    const QString separator = QStringLiteral(": ");
    const qsizetype first = output.indexOf(separator);
    if (first < 0)
        return {};
    const qsizetype start = first + separator.size();
    const qsizetype next = output.indexOf(separator, start);
    // Example: "a: b: c" gives "b"; without a second ": " the field runs to the end of the output.
    QString field = output.mid(start, next < 0 ? -1 : next - start);
    return field.remove(kNativeLineEnd);
}

QString machineIdentifier(const CommandRunner& run)
{
    if (!QStandardPaths::findExecutable(QStringLiteral("system_profiler")).isEmpty())
        return serialFromOutput(run(kHardwareCommand, kHardwareTimeoutMs));
    QString id = QString::fromLatin1(QSysInfo::machineUniqueId());
    id.remove(u'\n');
    id.remove(u'\r');
    return id;
}

} // namespace pagelore
