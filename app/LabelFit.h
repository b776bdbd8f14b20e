#pragma once

class QLabel;

namespace pagelore {

// Makes the label's font smaller, never below `minimumPixelSize`, until its
// whole text fits its designed width: a long product name or site address
// stays readable instead of being cut off. A text that fits keeps the
// designed size.
void fitTextToWidth(QLabel* label, int minimumPixelSize = 8);

} // namespace pagelore
