#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QNetworkAccessManager;
class QProgressBar;
class QPushButton;

namespace pagelore {

class FileDownload;
class LinkArea;

// Tells the user that a newer version is out and downloads it into a folder
// of their choice. Shown only by the start-up check; at most one exists.
class UpdateWin : public QDialog {
    Q_OBJECT
public:
    static UpdateWin* shared();
    static void showShared();

    QLabel* Label1() const { return m_label1; }
    QPushButton* PushButton1() const { return m_button1; }
    QPushButton* PushButton2() const { return m_button2; }
    QLabel* Label2() const { return m_label2; }
    QLabel* Canvas1() const { return m_canvas; }
    QProgressBar* DownloadProgress() const { return m_progress; }
    LinkArea* link() const { return m_link; }
    // The bar's value as computed, before the bar rounds it.
    double progressValue() const { return m_value; }

    // Asks for a folder and starts downloading `address` into it.
    void Download(const QString& address);
    // A progress report of the download: the bar shows received / total.
    void showProgress(qint64 received, qint64 total);

    // Whether a name from the site may be used as a file name as it stands.
    static bool isPlainFileName(const QString& name);

private:
    UpdateWin();
    void Open();
    void downloadPressed();
    void received();

    static QPointer<UpdateWin> s_shared;
    QLabel* m_label1;
    QPushButton* m_button1;
    QPushButton* m_button2;
    QLabel* m_label2;
    QLabel* m_canvas;
    QProgressBar* m_progress;
    LinkArea* m_link;
    QNetworkAccessManager* m_network;
    FileDownload* m_download;
    double m_value = 50;
};

} // namespace pagelore
