#pragma once

#include <QList>
#include <QString>

namespace pagelore {

// A file type the app declares to the platform and restricts dialogs to.
struct FileType {
    QString name;
    QString extensions; // ".indd", or "*" for any
    QString macType;
    QString macCreator;
    QString mimeType;
    bool imported = true;
    QString conformsTo;

    // The open dialog's name filter for this type.
    QString dialogFilter() const;
};

// The two types: InDesign documents, and folders (so that a folder handed to
// the app counts as a document and is walked).
struct FileTypes1 {
    FileType Indd {
        QStringLiteral("indd"), QStringLiteral(".indd"), QStringLiteral("????"), {}, {}, true, {}};
    FileType SpecialFolder {QStringLiteral("special/folder"), QStringLiteral("*"),
        QStringLiteral("fold"), {}, {}, true, {}};

    QList<FileType> all() const { return {Indd, SpecialFolder}; }
};

} // namespace pagelore
