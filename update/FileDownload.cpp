/*
 * Saves one HTTP download into a hidden part file in the target folder and moves it to a free name
 * only after the reply ended well. start() creates the part file and sends the request. Each
 * readyRead appends a chunk, and finish() checks the outcome and renames the file. Any step can
 * record the first failure in m_failure and abort the reply, which still ends in finish().
 * cancel() and discard() clear m_reply and m_part, so a replaced download leaves no part file
 * behind.
 */
#include "FileDownload.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>
#include <QTimer>

namespace pagelore {

FileDownload::FileDownload(
    QNetworkAccessManager* network, const SiteConnection& site, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_site(site)
{
}

FileDownload::~FileDownload()
{
    // Aborts a running reply and removes its part file; after success m_part has no name, so the
    // saved file stays.
    cancel();
}

QString FileDownload::freeName(const QString& folder, const QString& fileName, int attempt)
{
    // Attempt 1 is the plain name; later attempts put the number before the last suffix, e.g.
    // "setup.dmg" with 3 gives "setup (3).dmg", "README" gives "README (2)", and ".profile", whose
    // base is empty, gives ".profile (2)".
    if (attempt <= 1)
        return QDir(folder).filePath(fileName);
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    QString name = QStringLiteral("%1 (%2)").arg(base.isEmpty() ? fileName : base).arg(attempt);
    if (!base.isEmpty() && !suffix.isEmpty())
        name += u'.' + suffix;
    return QDir(folder).filePath(name);
}

void FileDownload::start(
    const QUrl& address, const QString& folder, const QString& fileName, int timeoutMs)
{
    // Starting again first drops a running download and its part file.
    cancel();
    m_folder = folder;
    m_fileName = fileName;
    m_failure.clear();

    // The XXXXXX is replaced by a unique part, so two downloads of one name never share a part
    // file; auto-remove is off so the file outlives this object and is reopened through m_part.
    QTemporaryFile part(QDir(folder).filePath(QStringLiteral(".%1.XXXXXX.part").arg(fileName)));
    part.setAutoRemove(false);
    if (!part.open()) {
        const QString reason = part.errorString();
        // Emitted from the event loop, so listeners see it after start() has returned, as they do
        // with network failures.
        QTimer::singleShot(0, this, [this, reason] { emit failed(reason); });
        return;
    }
    part.close();
    m_part.setFileName(part.fileName());
    if (!m_part.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString reason = m_part.errorString();
        discard();
        QTimer::singleShot(0, this, [this, reason] { emit failed(reason); });
        return;
    }

    QNetworkRequest request = m_site.request(address);
    // The transfer time-out aborts a stalled transfer; the deadline timer below also limits the
    // whole download to the same time.
    request.setTransferTimeout(timeoutMs);
    m_reply = m_network->get(request);
    QNetworkReply* reply = m_reply;
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [this, reply] {
        m_failure = QStringLiteral("the download took too long");
        reply->abort();
    });
    deadline->start(timeoutMs);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        const QByteArray bytes = reply->readAll();
        // A short write records the first failure and aborts; the abort still ends in finish(),
        // which discards the part.
        if (m_part.write(bytes) != bytes.size() && m_failure.isEmpty()) {
            m_failure = m_part.errorString();
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this, &FileDownload::progressed);
    connect(reply, &QNetworkReply::finished, this, &FileDownload::finish);
}

void FileDownload::finish()
{
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    if (!reply)
        return;
    // Deletion is deferred, so the reply stays readable for the rest of this call.
    reply->deleteLater();
    const QByteArray rest = reply->readAll();
    if (m_part.isOpen() && m_part.write(rest) != rest.size() && m_failure.isEmpty())
        m_failure = m_part.errorString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_failure.isEmpty() && reply->error() != QNetworkReply::NoError)
        m_failure = reply->errorString();
    // The site's requests do not follow redirects, so a 3xx answer also fails here.
    if (m_failure.isEmpty() && status != 200)
        m_failure = QStringLiteral("the site answered with status %1").arg(status);
    if (m_failure.isEmpty() && !m_part.flush())
        m_failure = m_part.errorString();
    m_part.close();
    if (!m_failure.isEmpty()) {
        discard();
        emit failed(m_failure);
        return;
    }
    // QFile::rename never replaces an existing file: try the next name.
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const QString target = freeName(m_folder, m_fileName, attempt);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        if (QFile::rename(m_part.fileName(), target)) {
            // Clearing the name keeps discard() from removing the saved file later.
            m_part.setFileName(QString());
            emit succeeded(target);
            return;
        }
    }
    discard();
    emit failed(QStringLiteral("no free file name in the folder"));
}

void FileDownload::cancel()
{
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    discard();
}

void FileDownload::discard()
{
    if (m_part.isOpen())
        m_part.close();
    if (!m_part.fileName().isEmpty() && QFileInfo::exists(m_part.fileName()))
        m_part.remove();
    m_part.setFileName(QString());
}

} // namespace pagelore
