#pragma once

#include "FileTypes.h"
#include "MachineId.h"
#include "ScriptComponent.h"
#include "SiteConnection.h"

#include <QApplication>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace pagelore {

class MainMenuBar;
class Prompts;
class WindowStack;

// The application object: start-up, the roads by which documents arrive,
// and the commands that belong to no window.
class App : public QApplication {
    Q_OBJECT
public:
    struct VersionData {
        int major = 3;
        int minor = 0;
        int bug = 0;
        QString stage = QStringLiteral("final");
        int build = 4;
        QString text = QStringLiteral("3.0.0");
        QString companyShortName = QStringLiteral("Pagelore");
        QString longVersion;
    };

    App(int& argc, char** argv);
    ~App() override;
    static App* instance();

    // Runs, once the event loop is up: Open, then one OpenDocument per
    // document or folder, or NewDocument when there is none.
    void start(const QStringList& documents);
    // The documents and folders named on the command line, as absolute paths.
    static QStringList documentArguments();

    // Events.
    void Open();
    void OpenDocument(const QString& item);
    void NewDocument();

    // Menu handlers; each returns false.
    bool hiraku();
    bool kono();
    bool EditAllCopy();
    bool AllClose();
    bool folderselect();

    bool UpdateCheck(const QString& appId, const QString& ver, const QString& regi);
    QString getSerial();
    void FolderIN(const QString& item);
    void VersionCheck(const QString& item);

    QString serialNumber;
    QString newversionFile;

    const VersionData& versionData() const { return m_version; }
    // The maker's site: update endpoint, download page and home page.
    const SiteConnection& site() const { return m_site; }
    const QUrl& siteUrl() const { return m_site.base; }
    void setSite(const SiteConnection& site) { m_site = site; }
    void setSiteUrl(const QUrl& url) { m_site.base = url; }
    // How getSerial runs its command; replaceable for tests.
    void setCommandRunner(CommandRunner run) { m_commands = std::move(run); }
    // Whether Open asks the site at all (tests of other parts turn it off).
    void setUpdateCheckEnabled(bool enabled) { m_checkUpdates = enabled; }
    const FileTypes1& fileTypes() const { return m_fileTypes; }
    MainMenuBar& mainMenuBar() { return *m_menuBar; }
    WindowStack& windowStack() { return *m_windows; }
    Prompts& prompts() { return *m_prompts; }
    void setPrompts(std::unique_ptr<Prompts> prompts);
    // Where result windows get the component that runs their AppleScript.
    const ScriptComponentFactory& scriptComponents() const { return m_scripts; }
    void setScriptComponents(ScriptComponentFactory factory) { m_scripts = std::move(factory); }

    // 1 once a failed inspection has ended the app, else 0.
    int failureStatus() const { return m_failureStatus; }
    // Whether the start-up sequence has run (documents are taken in).
    bool started() const { return m_started; }

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    void bindHandlers();
    void walk(const QString& item, QSet<QString>& onPath);
    void endAfterFailure();
    void refreshMenus();
    void quitIfNothingOpen();

    VersionData m_version;
    SiteConnection m_site;
    CommandRunner m_commands = runShellCommand;
    bool m_checkUpdates = true;
    FileTypes1 m_fileTypes;
    std::unique_ptr<Prompts> m_prompts;
    ScriptComponentFactory m_scripts;
    WindowStack* m_windows;
    MainMenuBar* m_menuBar;
    QStringList m_waiting; // documents handed over before start-up ended
    bool m_started = false;
    bool m_ending = false;
    int m_failureStatus = 0;
};

} // namespace pagelore
