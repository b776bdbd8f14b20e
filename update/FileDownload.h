#pragma once

#include "SiteConnection.h"

#include <QFile>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

namespace pagelore {

// Downloads one address into a folder under a file name. The bytes go to a
// hidden temporary file in that folder, which becomes the file only when the
// whole download succeeded (status 200, no redirect); an existing file is
// never overwritten: the download is saved as "NAME (2)", "NAME (3)", ...
// Whatever fails, the temporary file is removed.
class FileDownload : public QObject {
    Q_OBJECT
public:
    FileDownload(QNetworkAccessManager* network, const SiteConnection& site, QObject* parent);
    ~FileDownload() override;

    void start(const QUrl& address, const QString& folder, const QString& fileName, int timeoutMs);
    // Stops a running download and removes what it wrote.
    void cancel();
    bool running() const { return m_reply; }

    // The free name in `folder` for `fileName`: itself, else "base (n).ext".
    static QString freeName(const QString& folder, const QString& fileName, int attempt);

signals:
    void progressed(qint64 received, qint64 total);
    void succeeded(const QString& savedPath);
    void failed(const QString& reason);

private:
    void finish();
    void discard();

    QNetworkAccessManager* m_network;
    SiteConnection m_site;
    QPointer<QNetworkReply> m_reply;
    QFile m_part;
    QString m_folder;
    QString m_fileName;
    QString m_failure;
};

} // namespace pagelore
