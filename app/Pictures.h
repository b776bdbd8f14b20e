#pragma once

#include <QPixmap>
#include <QString>

namespace pagelore {

// The app's named pictures (resources/*.svg), rendered on first use at the
// given size for the screen's pixel ratio and kept for the rest of the run.
// Throws std::runtime_error for a name that has no picture.
QPixmap picture(const QString& name, QSize size);

} // namespace pagelore
