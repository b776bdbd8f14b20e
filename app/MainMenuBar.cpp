/*
 * Builds the menu actions once and shares them between menu bars. Each action gets an object name,
 * a caption, an optional shortcut and a starting enabled state. On macOS one parentless bar holds
 * them for the whole app and is deleted here, while buildBar makes further bars on request.
 * refreshEnabling disables the four window items, then lets a frontmost Window1 enable the ones it
 * handles.
 */
#include "MainMenuBar.h"

#include "Window1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace pagelore {

MainMenuBar::MainMenuBar(QObject* parent)
    : QObject(parent)
{
    hiraku = item("hiraku", QStringLiteral("開く"), "Ctrl+O", true);
    folderselect = item("folderselect", QStringLiteral("フォルダ選択"), "Ctrl+F", true);
    FileQuit = item("FileQuit", QStringLiteral("終了"), "Ctrl+Q", true);
    // QuitRole and AboutRole let Qt move these items into the macOS application menu.
    FileQuit->setMenuRole(QAction::QuitRole);
    // These four start disabled and stay so unless refreshEnabling finds a result window in front.
    clcopy = item("clcopy", QStringLiteral("コピー"), "Ctrl+C", false);
    EditAllCopy = item("EditAllCopy", QStringLiteral("全てコピー"), "Ctrl+Alt+C", false);
    closewin = item("closewin", QStringLiteral("閉じる"), "Ctrl+W", false);
    AllClose = item("AllClose", QStringLiteral("全て閉じる"), "Ctrl+Alt+W", false);
    kono = item("kono", QStringLiteral("Pagelore ..."), nullptr, true);
    kono->setMenuRole(QAction::AboutRole);
#ifdef Q_OS_MACOS
    // A menu bar without a parent becomes the app-wide bar on macOS, so the destructor has to free
    // it.
    m_appBar = buildBar(nullptr);
#endif
}

MainMenuBar::~MainMenuBar()
{
#ifdef Q_OS_MACOS
    delete m_appBar;
#endif
}

QAction* MainMenuBar::item(
    const char* name, const QString& caption, const char* shortcut, bool autoEnabled)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    if (shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    action->setEnabled(autoEnabled);
    return action;
}

QMenuBar* MainMenuBar::buildBar(QWidget* parent)
{
    // The same action objects are added to every bar, so enabling one changes it in all of them.
    auto* bar = new QMenuBar(parent);
    QMenu* file = bar->addMenu(QStringLiteral("ファイル"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->addActions({hiraku, folderselect, FileQuit});
    QMenu* edit = bar->addMenu(QStringLiteral("編集"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    edit->addActions({clcopy, EditAllCopy, closewin, AllClose, kono});
    return bar;
}

void MainMenuBar::refreshEnabling(QWidget* activeWindow)
{
    // Clearing first means a non-result window, or none, leaves all four disabled.
    for (QAction* a : {clcopy, EditAllCopy, closewin, AllClose})
        a->setEnabled(false);
    if (auto* result = qobject_cast<Window1*>(activeWindow))
        result->EnableMenuItems();
}

} // namespace pagelore
