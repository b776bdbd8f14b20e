/*
 * Renders named SVG resources into pixmaps and caches them for the rest of the run, keyed by name
 * and size.
 */
#include "Pictures.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <stdexcept>

namespace pagelore {

QPixmap picture(const QString& name, QSize size)
{
    static QHash<QString, QPixmap> loaded;
    // For example, "splash" at 300 by 200 gives the key "splash@300x200".
    const QString key = QStringLiteral("%1@%2x%3").arg(name).arg(size.width()).arg(size.height());
    if (const auto it = loaded.constFind(key); it != loaded.constEnd())
        return *it;

    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    if (!renderer.isValid())
        throw std::runtime_error("no picture named " + name.toStdString());
    // At ratio 2, a 300 by 200 request renders 600 by 400 device pixels. Setting the ratio
    // afterwards makes it draw at 300 by 200 logical pixels.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    // The entry is never removed, so later calls with the same name and size get this pixmap, even
    // if the screen's ratio changes.
    loaded.insert(key, pixmap);
    return pixmap;
}

} // namespace pagelore
