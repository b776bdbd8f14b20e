#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QLabel;

namespace pagelore {

class LinkArea;

// The About window: the splash picture with the version and a link to the
// maker's home page. A click on the link opens the page; a click anywhere
// else closes the window. At most one exists at a time.
class Window2 : public QWidget {
    Q_OBJECT
public:
    // The open About window, created (and filled) when there is none.
    static Window2* shared();
    // Shows the shared window, bringing it to the front.
    static void showShared();

    QLabel* Label1() const { return m_label1; }
    QLabel* Label2() const { return m_label2; }

    // Whether a point in the window's coordinates lies on the link, edges
    // included.
    bool onLink(QPointF point) const;
    // The link's text colour: white at rest, red while the pointer is on it.
    QColor linkColour() const;
    // The home page the link opens.
    static QUrl homePage();

    static QString versionText(int major, int minor, int bug);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Window2();
    void Open();

    static QPointer<Window2> s_shared;
    QLabel* m_label1;
    QLabel* m_label2;
    LinkArea* m_link;
};

} // namespace pagelore
