#include "FileTypes.h"

namespace pagelore {

QString FileType::dialogFilter() const
{
    if (extensions == QLatin1String("*"))
        return {};
    // Both cases, since documents from Windows machines often end in .INDD.
    const QString ext = extensions.mid(1);
    return QStringLiteral("%1 (*.%2 *.%3)").arg(name, ext, ext.toUpper());
}

} // namespace pagelore
