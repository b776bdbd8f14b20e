// The result window's way into InDesign: RunJS wraps a JavaScript in an
// AppleScript addressed to the window's InDesign release; OpenIndd uses it to
// open the window's document there.
#include "App.h"
#include "LineEnd.h"
#include "Prompts.h"
#include "ScriptBuilder.h"
#include "ScriptComponent.h"
#include "Window1.h"

namespace pagelore {

QString Window1::RunJS(const QString& js)
{
    const QString application = InDVer;
    std::unique_ptr<ScriptComponent> script = App::instance()->scriptComponents()();
    script->setUnicodeText(true);
    script->Compile(appleScriptSource(js, application));
    if (script->Lasterror() != 0)
        return QStringLiteral("Compile error: ") + QString::number(script->Lasterror())
            + kNativeLineEnd + QStringLiteral("Details: ") + script->BriefMessage();
    script->Execute();
    if (script->Lasterror() != 0)
        return QStringLiteral("Execute error: ") + QString::number(script->Lasterror())
            + kNativeLineEnd + QStringLiteral("Details: ") + script->BriefMessage();
    return script->Result().remove(QChar(u'"'));
}

void Window1::OpenIndd()
{
    if (RunJS(openDocumentJavaScript(inddDoc)) != QLatin1String("true"))
        App::instance()->prompts().message(QStringLiteral("書類を開くことができませんでした。"));
}

} // namespace pagelore
