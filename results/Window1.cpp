/*
 * A fixed-size result window showing a badge picture, four visible labels, one hidden label and
 * two buttons. It deletes itself when closed and accepts dropped local files, passing their paths
 * on through itemsDropped. It registers itself with the application's window stack, and outside
 * macOS it carries its own menu bar. control() exposes the children by creation index for the
 * copy-all report. clcopy places the single-window line on the clipboard and confirms it with a
 * message naming the hidden label's text.
 */
#include "Window1.h"

#include "App.h"
#include "ClipboardReports.h"
#include "MainMenuBar.h"
#include "Pictures.h"
#include "Prompts.h"
#include "WindowStack.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>

namespace pagelore {

namespace {

// Sizes are in device-independent pixels, the design's points.
QFont systemFont(int pixelSize)
{
    // Starting from the application font keeps the platform's family; a pixelSize of 0, as Label5
    // uses, keeps the application's size too.
    QFont font = QApplication::font();
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

QLabel* makeLabel(QWidget* parent, const char* name, QRect geometry, const QString& text,
    int pixelSize, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(systemFont(pixelSize));
    // Vertical centering is always added to whatever horizontal alignment the caller passes.
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAutoFillBackground(true);
    label->setWordWrap(false);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, QRect geometry, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // Both flags are cleared, so neither button is marked as a default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

Window1::Window1(QWidget* parent)
    : QMainWindow(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // Closing destroys the object, which is why closewin touches no member after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    setWindowTitle(QString());

    auto* content = new QWidget(this);
    // The fixed content size, together with the SetFixedSize constraint set below, keeps the
    // window from being resized.
    content->setFixedSize(kContentSize);
    setCentralWidget(content);

    // Created in the designed order: it is also the tab order and the index
    // the copy-all report reads the labels by.
    m_canvas = new QLabel(content);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setGeometry(34, 38, 48, 48);
    m_canvas->setFocusPolicy(Qt::NoFocus);
    m_canvas->setAttribute(Qt::WA_TranslucentBackground);
    m_label1 = makeLabel(
        content, "Label1", {20, 10, 240, 20}, QStringLiteral("Pagelore"), 12, Qt::AlignLeading);
    m_label2 = makeLabel(content, "Label2", {100, 35, 160, 20},
        QStringLiteral("Adobe InDesign CS3"), 12, Qt::AlignLeading);
    m_label3 = makeLabel(content, "Label3", {100, 55, 173, 18}, QStringLiteral("Macintosh Edition"),
        10, Qt::AlignLeading);
    m_label4 = makeLabel(content, "Label4", {100, 75, 160, 25},
        QStringLiteral("サブバージョン不明"), 14, Qt::AlignHCenter);
    m_button1 = makeButton(
        content, "PushButton1", {20, 106, 150, 24}, QStringLiteral("該当バージョンで開く"));
    m_button2 = makeButton(content, "PushButton2", {185, 106, 70, 24}, QStringLiteral("閉じる"));
    m_label5 = makeLabel(
        content, "Label5", {20, 127, 235, 20}, QStringLiteral("File Name"), 0, Qt::AlignLeading);
    // Hidden, yet its text still feeds singleWindowLine and clcopy's confirmation message.
    m_label5->setVisible(false);

    connect(m_button1, &QPushButton::clicked, this, [this] { OpenIndd(); });
    connect(m_button2, &QPushButton::clicked, this, [this] { close(); });

#ifndef Q_OS_MACOS
    // Only non-macOS builds give each window its own bar, built by the shared main menu bar.
    setMenuBar(App::instance()->mainMenuBar().buildBar(this));
#endif
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    App::instance()->windowStack().track(this);
}

QWidget* Window1::control(int index) const
{
    // The order matches creation: 0 is the canvas, 2 to 4 are Label2 to Label4, and 7 is Label5.
    // Any index outside 0 to 7 yields nullptr.
    const QWidget* controls[]
        = {m_canvas, m_label1, m_label2, m_label3, m_label4, m_button1, m_button2, m_label5};
    if (index < 0 || index >= int(std::size(controls)))
        return nullptr;
    // In a const method the members read as const pointers here; the cast only restores the
    // mutable pointer the caller expects.
    return const_cast<QWidget*>(controls[index]);
}

void Window1::setBadge(const QString& pictureName)
{
    // The picture is requested at the canvas's own size, which is fixed at 48 by 48.
    m_canvas->setPixmap(picture(pictureName, m_canvas->size()));
}

void Window1::EnableMenuItems()
{
    MainMenuBar& menu = App::instance()->mainMenuBar();
    // This enables the copy and close items on the shared menu; nothing in this class disables
    // them again.
    for (QAction* item : {menu.clcopy, menu.closewin, menu.EditAllCopy, menu.AllClose})
        item->setEnabled(true);
}

bool Window1::closewin()
{
    close();
    // Always reports false after closing.
    return false;
}

void Window1::dragEnterEvent(QDragEnterEvent* event)
{
    const auto urls = event->mimeData()->urls();
    // One local file is enough to accept the drag, even if other dropped items are not files.
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& u) { return u.isLocalFile(); }))
        event->acceptProposedAction();
}

void Window1::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    // The drop is accepted even when it held no local path; in that case nothing is emitted.
    event->acceptProposedAction();
    if (!paths.isEmpty())
        emit itemsDropped(paths);
}

bool Window1::clcopy()
{
    setClipboardText(singleWindowLine(*this));
    // The confirmation names the hidden label's text followed by a fixed suffix.
    App::instance()->prompts().message(m_label5->text() + QStringLiteral("の情報をコピーしました"));
    return false;
}

} // namespace pagelore
