/*
 * Collects documents from the command-line paths. Each path is visited, folders recurse through
 * their entries sorted by name, and files that pass both the name test and the probe check are
 * appended in visit order. A set holding the canonical paths of the folders currently being walked
 * stops link cycles. A folder leaves that set when its walk ends, so the same folder reached again
 * by another route is walked again.
 */
#include "DocumentWalk.h"

#include "NameTest.h"
#include "Probe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

class Walker {
public:
    explicit Walker(DocumentWalk& out)
        : m_out(out)
    {
    }

    void visit(const QString& path, bool named)
    {
        const QFileInfo info(path);
        if (info.isDir()) {
            walkFolder(path, info);
        } else if (pagelore::isInddName(info.fileName().toStdString())) {
            if (pagelore::isProbeable(QFile::encodeName(info.filePath()).toStdString()))
                m_out.documents << path;
        } else if (named && !info.exists() && !info.isSymLink()) {
            m_out.problems << path + QStringLiteral(": no such file or folder");
        }
    }

private:
    void walkFolder(const QString& path, const QFileInfo& info)
    {
        const QString canonical = info.canonicalFilePath();
        if (m_onPath.contains(canonical))
            return; // a link back into a folder being walked
        const QDir dir(path);
        if (!dir.isReadable()) {
            m_out.problems << path + QStringLiteral(": cannot list the folder");
            return;
        }
        m_onPath.insert(canonical);
        const QStringList names = dir.entryList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& name : names)
            visit(dir.filePath(name), false);
        m_onPath.remove(canonical);
    }

    DocumentWalk& m_out;
    QSet<QString> m_onPath;
};

} // namespace

DocumentWalk DocumentWalk::of(const QStringList& paths)
{
    DocumentWalk walk;
    Walker walker(walk);
    for (const QString& path : paths)
        walker.visit(path, true);
    return walk;
}
