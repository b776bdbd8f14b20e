/*
 * Shows the single "new version available" window and drives its download. shared() keeps at most
 * one window alive through a guarded pointer. The constructor lays out the fixed-size form and
 * wires the FileDownload signals to the progress bar and to messages. Pressing the download button
 * checks the file name the site sent, asks for a folder and starts the download into it.
 */
#include "UpdateWin.h"

#include "App.h"
#include "FileDownload.h"
#include "LinkArea.h"
#include "Pictures.h"
#include "Prompts.h"
#include "WindowStack.h"

#include <QDir>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>

namespace pagelore {

// The QPointer becomes null when the window is deleted on close, so shared() then builds a new
// one.
QPointer<UpdateWin> UpdateWin::s_shared;

namespace {

constexpr int kDownloadTimeoutMs = 60000;
const QString kCannotDownload = QStringLiteral("ダウンロードできませんでした。");

QFont fontOfSize(int pixelSize)
{
    QFont font = QApplication::font();
    // Zero or a negative size keeps the application font's own size.
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

} // namespace

UpdateWin* UpdateWin::shared()
{
    if (!s_shared)
        s_shared = new UpdateWin;
    return s_shared;
}

void UpdateWin::showShared()
{
    UpdateWin* w = shared();
    w->show();
    w->raise();
    w->activateWindow();
}

UpdateWin::UpdateWin()
    : QDialog(nullptr,
        Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    // Closing deletes the window and with it the child FileDownload, whose destructor cancels a
    // running download.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(340, 130);

    // In keyboard-focus order.
    m_label1 = new QLabel(QStringLiteral("新しいバージョンが公開されています。"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(87, 14, 230, 20);
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_button1 = new QPushButton(QStringLiteral("閉じる"), this);
    m_button1->setObjectName(QStringLiteral("PushButton1"));
    m_button1->setGeometry(251, 90, 66, 22);
    m_button1->setFont(fontOfSize(12));
    m_button1->setAutoDefault(false);
    m_button2 = new QPushButton(QStringLiteral("最新版をダウンロード"), this);
    m_button2->setObjectName(QStringLiteral("PushButton2"));
    m_button2->setGeometry(20, 90, 224, 22);
    m_button2->setFont(fontOfSize(12));
    m_button2->setDefault(true);
    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(97, 42, 210, 20);
    m_label2->setFont(fontOfSize(12));
    m_label2->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QUrl home = App::instance()->siteUrl();
    home.setPath(QStringLiteral("/"));
    m_label2->setText(QStringLiteral("サイトを見に行く ") + home.toString());
    m_link = new LinkArea(m_label2, home, QColor(0, 0, 0));
    m_canvas = new QLabel(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setGeometry(20, 14, 48, 48);
    m_canvas->setFocusPolicy(Qt::NoFocus);
    m_canvas->setPixmap(picture(QStringLiteral("icon48"), QSize(48, 48)));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("DownloadProgress"));
    m_progress->setGeometry(92, 65, 200, 20);
    m_progress->setRange(0, 100);
    // Hidden until a download is requested; the first progress report replaces this value.
    m_progress->setValue(50);
    m_progress->setTextVisible(false);
    m_progress->setVisible(false);

    // The connection that fetches the new version.
    m_network = new QNetworkAccessManager(this);
    m_network->setObjectName(QStringLiteral("FileDownloader"));
    m_download = new FileDownload(m_network, App::instance()->site(), this);
    connect(m_download, &FileDownload::progressed, this, &UpdateWin::showProgress);
    connect(m_download, &FileDownload::succeeded, this, &UpdateWin::received);
    connect(m_download, &FileDownload::failed, this,
        [] { App::instance()->prompts().message(kCannotDownload); });

    connect(m_button1, &QPushButton::clicked, this, &QWidget::close);
    connect(m_button2, &QPushButton::clicked, this, &UpdateWin::downloadPressed);

    Open();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    App::instance()->windowStack().track(this);
}

void UpdateWin::Open()
{
    const App* app = App::instance();
    setWindowTitle(QStringLiteral("Pagelore Ver.") + app->versionData().text);
    // A name the site sent that is no plain file name is never shown or used.
    if (isPlainFileName(app->newversionFile))
        m_button2->setText(app->newversionFile + QStringLiteral("をダウンロード"));
}

bool UpdateWin::isPlainFileName(const QString& name)
{
    // Rejects an empty name, a leading dot (so also "." and ".."), either slash, NUL and line
    // breaks; "../x" and "a/b" both fail.
    return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'/')
        && !name.contains(u'\\') && !name.contains(QChar(u'\0')) && !name.contains(u'\n')
        && !name.contains(u'\r');
}

void UpdateWin::downloadPressed()
{
    // A second press replaces a running download.
    m_download->cancel();
    // The bar is shown even when the name is rejected below.
    m_progress->setVisible(true);
    const QString file = App::instance()->newversionFile;
    if (!isPlainFileName(file)) {
        App::instance()->prompts().message(kCannotDownload);
        return;
    }
    // SiteConnection::address sets the path in decoded form, so reserved characters in the name
    // get encoded instead of changing the path.
    Download(App::instance()->site().address(QStringLiteral("/download/") + file).toString());
}

void UpdateWin::Download(const QString& address)
{
    App* app = App::instance();
    const QString file = app->newversionFile;
    FolderRequest request;
    request.title = QStringLiteral("最新版ダウンロード");
    request.prompt = file + QStringLiteral("の保存先を選択してください。");
    request.actionCaption = QStringLiteral("保存");
    const QString downloads = QDir::home().filePath(QStringLiteral("Downloads"));
    // The chooser starts in ~/Downloads when it exists, else with an empty initial folder.
    request.initialFolder = QDir(downloads).exists() ? downloads : QString();
    const QString folder = app->prompts().chooseFolder(request);
    // An empty result means no folder was chosen; closing then also deletes the window.
    if (folder.isEmpty()) {
        close();
        return;
    }
    m_download->start(QUrl(address), folder, file, kDownloadTimeoutMs);
}

void UpdateWin::showProgress(qint64 received, qint64 total)
{
    if (total <= 0) {
        // Unknown length: the bar shows that something is happening.
        m_progress->setRange(0, 0);
        return;
    }
    m_progress->setRange(0, 100);
    // Kept as a fraction, e.g. 512 of 2048 bytes gives 25.0, shown as 25.
    m_value = double(received) / double(total) * 100.0;
    m_progress->setValue(int(m_value));
}

void UpdateWin::received()
{
    // The range is reset because an unknown length may have left the bar in busy mode.
    m_progress->setRange(0, 100);
    m_value = 100;
    m_progress->setValue(m_progress->maximum());
    // Names the file as the site sent it, not the saved path, which may carry a " (n)" number.
    App::instance()->prompts().message(
        App::instance()->newversionFile + QStringLiteral("をダウンロードしました。"));
}

} // namespace pagelore
