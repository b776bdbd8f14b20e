#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace pagelore {

// What the script bridge needs of a component that compiles and runs
// AppleScript source: the Unicode flag, compile, the last error's code,
// execute, the error's brief message and the result text.
class ScriptComponent {
public:
    virtual ~ScriptComponent() = default;
    virtual void setUnicodeText(bool unicode) = 0;
    virtual void Compile(const QString& source) = 0;
    // 0 when the last operation succeeded.
    virtual int Lasterror() const = 0;
    virtual void Execute() = 0;
    virtual QString BriefMessage() const = 0;
    virtual QString Result() const = 0;
};

// Creates a new component for each script run.
using ScriptComponentFactory = std::function<std::unique_ptr<ScriptComponent>()>;

} // namespace pagelore
