#pragma once

#include "ScriptComponent.h"

#include <QTemporaryDir>

namespace pagelore {

// Compiles with macOS's osacompile and runs with osascript. Where the tools
// cannot be started (any system but macOS) compiling fails with a message
// saying so. The source and the compiled script live in a private temporary
// folder that goes with the component.
class OsaScriptComponent : public ScriptComponent {
public:
    void setUnicodeText(bool unicode) override { m_unicode = unicode; }
    void Compile(const QString& source) override;
    int Lasterror() const override { return m_error; }
    void Execute() override;
    QString BriefMessage() const override { return m_brief; }
    QString Result() const override { return m_result; }

    // Our own codes, for failures that bring no AppleScript error number.
    static constexpr int kToolMissing = -10001;
    static constexpr int kToolFailed = -10002;

private:
    bool run(const QString& tool, const QStringList& arguments, QByteArray* out);

    bool m_unicode = false;
    QTemporaryDir m_dir;
    QString m_compiled;
    int m_error = 0;
    QString m_brief;
    QString m_result;
};

} // namespace pagelore
