#pragma once

#include <QObject>

class QAction;
class QMenuBar;
class QWidget;

namespace pagelore {

// The File and Edit menus. The items are made once and shared: on macOS one
// parentless menu bar shows them for the whole app; elsewhere every result
// window gets a menu bar of its own holding the same items, so that a
// shortcut means the same in every window.
class MainMenuBar : public QObject {
    Q_OBJECT
public:
    explicit MainMenuBar(QObject* parent = nullptr);
    ~MainMenuBar() override;

    // File
    QAction* hiraku;
    QAction* folderselect;
    QAction* FileQuit;
    // Edit
    QAction* clcopy;
    QAction* EditAllCopy;
    QAction* closewin;
    QAction* AllClose;
    QAction* kono;

    // A menu bar showing the shared items, File menu first, then Edit.
    QMenuBar* buildBar(QWidget* parent);
    // Disables the items that only a result window in front enables, then
    // lets the active window enable what it handles.
    void refreshEnabling(QWidget* activeWindow);

private:
    QAction* item(const char* name, const QString& caption, const char* shortcut, bool autoEnabled);
#ifdef Q_OS_MACOS
    QMenuBar* m_appBar = nullptr;
#endif
};

} // namespace pagelore
