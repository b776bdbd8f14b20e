/*
 * Shrinks a label's font one pixel at a time until its text fits.
 */
#include "LabelFit.h"

#include <QFontMetrics>
#include <QLabel>

namespace pagelore {

void fitTextToWidth(QLabel* label, int minimumPixelSize)
{
    QFont font = label->font();
    // Both margins and two more pixels come off the width: width 118 with margin 0 leaves 116.
    const int room = label->width() - 2 * label->margin() - 2;
    while (QFontMetrics(font).horizontalAdvance(label->text()) > room
        && font.pixelSize() > minimumPixelSize)
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
}

} // namespace pagelore
