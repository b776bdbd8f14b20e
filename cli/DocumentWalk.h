#pragma once

#include <QString>
#include <QStringList>

// The documents named by the command line: files as given, folders walked
// depth first with entries sorted by name. Links are followed, but never into
// a folder that is already on the walk's path. Names failing the name test and
// files that are not regular files are passed over silently.
struct DocumentWalk {
    QStringList documents;
    // "PATH: reason" for arguments and folders that could not be read.
    QStringList problems;

    static DocumentWalk of(const QStringList& paths);
};
