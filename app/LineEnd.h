#pragma once

#include <QString>

namespace pagelore {

// The platform's line end, used in messages and clipboard rows ("\n" on
// macOS and Linux alike).
inline const QString kNativeLineEnd = QStringLiteral("\n");

} // namespace pagelore
