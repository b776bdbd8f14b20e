#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace pagelore {

// The app's windows, frontmost first. Qt keeps no stacking order, so every
// window of ours is tracked here from its creation: activation moves it to
// the front, hiding or destroying it drops it. Every "number of windows" and
// "window at index" of the app comes from here.
class WindowStack : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void track(QWidget* window);
    int count() const;
    // The window at `index` (0 = frontmost), or nullptr.
    QWidget* at(int index) const;
    QList<QWidget*> windows() const;

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toFront(QWidget* window);
    void drop(QObject* window);

    QList<QPointer<QWidget>> m_order;
};

} // namespace pagelore
