/*
 * Runs the app from start-up to quitting. start() waits for the event loop, then runs the update
 * check in Open. It then takes in the command-line documents and those that came by open events,
 * which are queued in m_waiting until then. Each item goes through OpenDocument, either to
 * FolderIN for a recursive walk or to VersionCheck, which opens a Window1 for each document that
 * passes the name and probe tests. Every WindowStack change refreshes menu enabling and, off
 * macOS, quits once no window is left after start-up. A failed inspection sets m_ending, and every
 * later step then does nothing.
 */
#include "App.h"

#include "ClipboardReports.h"
#include "LabelFit.h"
#include "LineEnd.h"
#include "MainMenuBar.h"
#include "NameTest.h"
#include "OsaScriptComponent.h"
#include "PageloreVersion.h"
#include "Probe.h"
#include "Prompts.h"
#include "UpdateCheck.h"
#include "UpdateWin.h"
#include "Window1.h"
#include "Window2.h"
#include "WindowStack.h"
#include "WindowTexts.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLabel>
#include <QTimer>
#include <QWindow>

namespace pagelore {

namespace {

QString fromUtf8(const std::string& s)
{
    // The explicit length keeps the whole byte string, embedded nulls included.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

App::App(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_prompts(std::make_unique<QtPrompts>())
    , m_scripts([] { return std::make_unique<OsaScriptComponent>(); })
{
    m_site.base = QUrl(QStringLiteral(PAGELORE_SITE_URL));
    setApplicationName(QStringLiteral("Pagelore"));
    setApplicationDisplayName(QStringLiteral("Pagelore"));
    setApplicationVersion(m_version.text);
    setOrganizationName(m_version.companyShortName);
    setWindowIcon(QIcon(QStringLiteral(":/pictures/pagelore.svg")));
    // Quitting is decided here, not by Qt: a message box closing at start-up
    // must not end the app before its documents are open.
    setQuitOnLastWindowClosed(false);

    m_windows = new WindowStack(this);
    m_menuBar = new MainMenuBar(this);
    bindHandlers();
    connect(this, &QGuiApplication::focusWindowChanged, this, &App::refreshMenus);
    // Both a refresh and a quit check follow every change in the visible windows, including the
    // last one closing.
    connect(m_windows, &WindowStack::changed, this, [this] {
        refreshMenus();
        quitIfNothingOpen();
    });
}

App::~App() = default;

App* App::instance()
{
    return static_cast<App*>(QCoreApplication::instance());
}

void App::setPrompts(std::unique_ptr<Prompts> prompts)
{
    m_prompts = std::move(prompts);
}

void App::bindHandlers()
{
    MainMenuBar& m = *m_menuBar;
    connect(m.hiraku, &QAction::triggered, this, [this] { hiraku(); });
    connect(m.kono, &QAction::triggered, this, [this] { kono(); });
    connect(m.EditAllCopy, &QAction::triggered, this, [this] { EditAllCopy(); });
    connect(m.AllClose, &QAction::triggered, this, [this] { AllClose(); });
    connect(m.folderselect, &QAction::triggered, this, [this] { folderselect(); });
    connect(m.FileQuit, &QAction::triggered, this, [] {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    // The window items go to the frontmost result window, the only one that
    // enables them.
    connect(m.clcopy, &QAction::triggered, this, [] {
        if (auto* w = qobject_cast<Window1*>(QApplication::activeWindow()))
            w->clcopy();
    });
    connect(m.closewin, &QAction::triggered, this, [] {
        if (auto* w = qobject_cast<Window1*>(QApplication::activeWindow()))
            w->closewin();
    });
}

void App::start(const QStringList& documents)
{
#ifdef Q_OS_MACOS
    // Finder hands documents over as open events just after launch: give
    // them a moment to arrive before deciding there are none.
    constexpr int settle = 300;
#else
    constexpr int settle = 0;
#endif
    QTimer::singleShot(settle, this, [this, documents] {
        Open();
        m_started = true;
        // Command-line documents go ahead of those that arrived by open events during the settle
        // delay.
        m_waiting = documents + m_waiting;
        // Whether anything was handed over is judged before the loop below empties the list.
        const bool none = m_waiting.isEmpty();
        while (!m_waiting.isEmpty() && !m_ending)
            OpenDocument(m_waiting.takeFirst());
        // The open dialog appears only when nothing at all was handed over, not when everything
        // handed over was skipped.
        if (none && !m_ending)
            NewDocument();
        // This covers, for example, every document being skipped or the dialog being cancelled.
        quitIfNothingOpen();
    });
}

QStringList App::documentArguments()
{
    QStringList paths;
    // mid(1) drops the program name, and relative paths are resolved against the current
    // directory.
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (const QString& arg : args)
        paths << QFileInfo(arg).absoluteFilePath();
    return paths;
}

void App::Open()
{
    // With the check off, the serial is not read either.
    if (!m_checkUpdates)
        return;
    const QString appId = QStringLiteral("5");
    serialNumber = getSerial();
    // The digits are joined without separators: 3, 0 and 0 give "300".
    const QString ver = QString::number(m_version.major) + QString::number(m_version.minor)
        + QString::number(m_version.bug);
    if (UpdateCheck(appId, ver, serialNumber))
        UpdateWin::showShared();
}

QString App::getSerial()
{
    return machineIdentifier(m_commands);
}

bool App::UpdateCheck(const QString& appId, const QString& ver, const QString& regi)
{
    QString failure;
    // The request blocks until a reply comes or the timeout passes. No reply shows a message and
    // counts as no newer version.
    const auto reply = postAndWait(
        m_site, kUpdatePath, updateRequestBody(appId, ver, regi), kUpdateTimeoutMs, &failure);
    if (!reply) {
        m_prompts->message(QStringLiteral("バージョンアップ情報を確認できませんでした。")
            + kNativeLineEnd + QStringLiteral("定期的にホームページを確認してください。"));
        return false;
    }
    const UpdateAnswer answer = parseUpdateReply(*reply);
    // The file name is stored whether or not the answer says the version is newer.
    newversionFile = answer.file;
    return answer.newer;
}

void App::OpenDocument(const QString& item)
{
    if (item.isEmpty() || m_ending)
        return;
    if (QFileInfo(item).isDir())
        FolderIN(item);
    else
        VersionCheck(item);
}

void App::NewDocument()
{
    // Only the start-up path comes here, and it asks only while no tracked window is visible.
    if (m_windows->count() >= 1)
        return;
    const QString chosen = m_prompts->openFile(m_fileTypes.Indd);
    if (!chosen.isEmpty())
        VersionCheck(chosen);
}

bool App::hiraku()
{
    // Unlike NewDocument, the menu item asks even when windows are already open.
    const QString chosen = m_prompts->openFile(m_fileTypes.Indd);
    if (!chosen.isEmpty())
        VersionCheck(chosen);
    return false;
}

bool App::folderselect()
{
    const QString chosen = m_prompts->selectFolder();
    if (!chosen.isEmpty())
        FolderIN(chosen);
    return false;
}

bool App::kono()
{
    Window2::showShared();
    return false;
}

bool App::EditAllCopy()
{
    // Only visible tracked windows count, front first; with none, nothing is copied and no message
    // is shown.
    const QList<QWidget*> windows = m_windows->windows();
    if (windows.isEmpty())
        return false;
    setClipboardText(allWindowsRows(windows));
    m_prompts->message(QStringLiteral("全てのウィンドウの情報をコピーしました。") + kNativeLineEnd
        + QStringLiteral("表計算アプリやテキストエディタにペーストしてご利用ください。"));
    return false;
}

bool App::AllClose()
{
    // Backmost first, frontmost last.
    const QList<QWidget*> windows = m_windows->windows();
    // Going backwards over the front-first list closes the backmost window first.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->close();
    return false;
}

void App::FolderIN(const QString& item)
{
    // onPath holds only the folders on the current descent, so a folder reached twice by different
    // branches is walked twice and only cycles are cut.
    QSet<QString> onPath;
    walk(item, onPath);
}

void App::walk(const QString& item, QSet<QString>& onPath)
{
    if (item.isEmpty() || m_ending)
        return;
    const QFileInfo info(item);
    if (!info.isDir()) {
        VersionCheck(item);
        return;
    }
    // A link back into a folder on the current path would never end.
    const QString canonical = info.canonicalFilePath();
    if (onPath.contains(canonical))
        return;
    onPath.insert(canonical);
    // Hidden and system entries are included, and the order is whatever the file system gives.
    const QFileInfoList entries = QDir(item).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (m_ending)
            break;
        // Links are followed to what they point at.
        const QString path = entry.isSymLink() && !entry.symLinkTarget().isEmpty()
            ? entry.symLinkTarget()
            : entry.filePath();
        // isDir follows links, so a link to a folder is walked through its target.
        if (entry.isDir())
            walk(path, onPath);
        else
            VersionCheck(path);
    }
    // The folder leaves the path on the way out.
    onPath.remove(canonical);
}

void App::VersionCheck(const QString& item)
{
    if (m_ending)
        return;
    try {
        const QString name = QFileInfo(item).fileName();
        // The native form is the path in the file-system encoding, as the probe and inspection
        // calls take it.
        const std::string native = QFile::encodeName(item).toStdString();
        if (!isInddName(name.toStdString()) || !isProbeable(native))
            return;

        // A result window is made only for names and files that pass both tests.
        auto* window = new Window1;
        connect(window, &Window1::itemsDropped, this, [this](const QStringList& paths) {
            // Taken in after the drop has finished, one by one.
            for (const QString& path : paths)
                QTimer::singleShot(0, this, [this, path] { OpenDocument(path); });
        });
        // The window is shown before it is filled, so it is already tracked by the stack when the
        // inspection runs.
        window->show();
        window->setWindowTitle(name);
        window->Label5()->setText(name);
        window->inddDoc = item;

        const WindowTexts texts = inspectDocument(native);
        window->setBadge(fromUtf8(texts.badge));
        window->Label2()->setText(fromUtf8(texts.release));
        window->InDVer = fromUtf8(texts.application);
        window->Label4()->setText(fromUtf8(texts.version));
        window->Label3()->setText(fromUtf8(texts.edition));
        // Fitting runs after the texts are set, since it measures the current text.
        fitTextToWidth(window->Label2());
        fitTextToWidth(window->Label4());
    } catch (...) {
        // Any failure in an inspection ends the whole app, not just this document.
        m_prompts->message(QStringLiteral("エラーが起こりましたので") + kNativeLineEnd
            + QStringLiteral("終了します"));
        endAfterFailure();
    }
}

void App::endAfterFailure()
{
    // Non-zero: whoever started the app must not take this for success.
    m_ending = true;
    m_failureStatus = 1;
    // exit(1) makes the event loop return 1; m_ending stops the loops in start and walk in the
    // meantime.
    QCoreApplication::exit(1);
}

void App::refreshMenus()
{
    m_menuBar->refreshEnabling(QApplication::activeWindow());
}

void App::quitIfNothingOpen()
{
#ifndef Q_OS_MACOS
    // Without an application menu nothing could be reached with no window.
    if (m_started && !m_ending && m_windows->count() == 0)
        QCoreApplication::quit();
#endif
}

bool App::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        const QString file = static_cast<QFileOpenEvent*>(event)->file();
        // Open events before start-up are queued and taken in by start().
        if (m_started)
            OpenDocument(file);
        else
            m_waiting << file; // handled after the start-up check
        return true;
    }
    return QApplication::event(event);
}

// An exception from any event handler is reported and the event counts as unhandled, but the app
// keeps running.
bool App::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        m_prompts->message(QStringLiteral("予期しないエラーが起こりました。") + kNativeLineEnd
            + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        m_prompts->message(QStringLiteral("予期しないエラーが起こりました。"));
    }
    return false;
}

} // namespace pagelore
