#pragma once

#include <QMainWindow>

class QLabel;
class QPushButton;

namespace pagelore {

struct WindowTexts;

// The result window: one per accepted document, showing its release badge,
// release, edition and version, with a button that opens the document in the
// InDesign release that saved it.
class Window1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Window1(QWidget* parent = nullptr);

    // The inspected document's path, and the InDesign application to address
    // (empty for a release outside the table).
    QString inddDoc;
    QString InDVer;

    QLabel* Canvas1() const { return m_canvas; }
    QLabel* Label1() const { return m_label1; }
    QLabel* Label2() const { return m_label2; }
    QLabel* Label3() const { return m_label3; }
    QLabel* Label4() const { return m_label4; }
    QPushButton* PushButton1() const { return m_button1; }
    QPushButton* PushButton2() const { return m_button2; }
    QLabel* Label5() const { return m_label5; }
    // The control at `index` in creation order (0 to 7), or nullptr.
    QWidget* control(int index) const;

    // Sets the badge shown in Canvas1.
    void setBadge(const QString& pictureName);
    // Enables the Edit items a result window handles.
    void EnableMenuItems();

    // Menu handlers.
    bool clcopy();
    bool closewin();

    void OpenIndd();
    QString RunJS(const QString& js);

    // The content area as designed, in device-independent pixels.
    static constexpr QSize kContentSize {280, 150};

signals:
    // Files or folders dropped on the window, for the app to take in.
    void itemsDropped(const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QLabel* m_canvas;
    QLabel* m_label1;
    QLabel* m_label2;
    QLabel* m_label3;
    QLabel* m_label4;
    QPushButton* m_button1;
    QPushButton* m_button2;
    QLabel* m_label5;
};

} // namespace pagelore
