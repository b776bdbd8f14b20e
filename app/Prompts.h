#pragma once

#include <QString>

class QWidget;

namespace pagelore {

struct FileType;

// What the folder-choosing dialog of the download shows.
struct FolderRequest {
    QString title;
    QString prompt;
    QString actionCaption;
    QString initialFolder;
};

// Every message box and file dialog of the app goes through here, so that
// tests can answer them without a screen.
class Prompts {
public:
    virtual ~Prompts() = default;
    // A modal message box with an OK button; returns once it is dismissed.
    virtual void message(const QString& text) = 0;
    // The open-file dialog restricted to one file type; empty when cancelled.
    virtual QString openFile(const FileType& type) = 0;
    // The select-folder dialog, no prompt and no preset folder; empty when cancelled.
    virtual QString selectFolder() = 0;
    // The folder-choosing dialog with its texts; empty when cancelled.
    virtual QString chooseFolder(const FolderRequest& request) = 0;
};

// The real dialogs.
class QtPrompts : public Prompts {
public:
    void message(const QString& text) override;
    QString openFile(const FileType& type) override;
    QString selectFolder() override;
    QString chooseFolder(const FolderRequest& request) override;
};

} // namespace pagelore
