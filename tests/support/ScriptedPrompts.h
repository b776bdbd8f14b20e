#pragma once

#include "FileTypes.h"
#include "Prompts.h"

#include <QStringList>

// Answers every dialog from a script and records every message, so that
// tests run without anyone at the screen.
class ScriptedPrompts : public pagelore::Prompts {
public:
    QStringList messages;
    QStringList fileAnswers; // taken one per open-file dialog; "" cancels
    QStringList folderAnswers; // taken one per folder dialog; "" cancels
    QStringList asked; // "openFile:indd", "selectFolder", "chooseFolder:<title>"
    QList<pagelore::FolderRequest> folderRequests;

    void message(const QString& text) override { messages << text; }
    QString openFile(const pagelore::FileType& type) override
    {
        asked << QStringLiteral("openFile:") + type.name;
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
    QString selectFolder() override
    {
        asked << QStringLiteral("selectFolder");
        return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    }
    QString chooseFolder(const pagelore::FolderRequest& request) override
    {
        asked << QStringLiteral("chooseFolder:") + request.title;
        folderRequests << request;
        return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    }
};
