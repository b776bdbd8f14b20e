#pragma once

#include <QColor>
#include <QObject>
#include <QUrl>

class QLabel;

namespace pagelore {

// Makes a label on a window act as a link to a web page. The window sees
// every mouse event first, so that the label's edges count as on the link:
// a point is on it when left <= x <= left + width and top <= y <= top + height.
// The text turns red while the pointer is on the link. A press on the link
// is taken by the link, and its release opens the page only when it is on
// the link too; presses elsewhere are left to the window.
class LinkArea : public QObject {
    Q_OBJECT
public:
    LinkArea(QLabel* label, const QUrl& page, const QColor& restColour);

    bool contains(QPointF windowPoint) const;
    QColor colour() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHovered(bool hovered);

    QLabel* m_label;
    QUrl m_page;
    QColor m_rest;
    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace pagelore
