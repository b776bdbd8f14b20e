#pragma once

#include <QString>

#include <functional>

namespace pagelore {

// Runs a command line through the shell and returns its standard output;
// a command that cannot start or runs past the time-out gives what it
// printed so far (it is killed), never an error.
using CommandRunner = std::function<QString(const QString& commandLine, int timeoutMs)>;
QString runShellCommand(const QString& commandLine, int timeoutMs);

// The hardware line of the machine's hardware overview: the text after the
// first ": " up to the next one, with line ends removed.
QString serialFromOutput(const QString& output);

// The machine identifier sent with the update check: from system_profiler
// where it exists (macOS), else the system's machine id on one line, else
// empty.
QString machineIdentifier(const CommandRunner& run);

inline const QString kHardwareCommand
    = QStringLiteral("system_profiler SPHardwareDataType | grep Hardware");
inline constexpr int kHardwareTimeoutMs = 20000;

} // namespace pagelore
