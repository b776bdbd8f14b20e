/*
 * Shows the real Qt dialogs behind the Prompts interface. Each dialog is parented to the active
 * window, and it returns an empty string when the user cancels.
 */
#include "Prompts.h"

#include "FileTypes.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace pagelore {

void QtPrompts::message(const QString& text)
{
    QMessageBox box(
        QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, QApplication::activeWindow());
    // Application-wide modality blocks every window, not just the parent, until OK is pressed.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

QString QtPrompts::openFile(const FileType& type)
{
    // A type whose extensions are "*" gives an empty filter, so every file is offered.
    return QFileDialog::getOpenFileName(
        QApplication::activeWindow(), QString(), QString(), type.dialogFilter());
}

QString QtPrompts::selectFolder()
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow());
}

QString QtPrompts::chooseFolder(const FolderRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.initialFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, request.actionCaption);
    dialog.setLabelText(QFileDialog::FileName, request.prompt);
    // A cancelled dialog and an accepted one with nothing selected both give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace pagelore
