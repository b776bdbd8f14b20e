/*
 * Builds the update check's form body, reads its "flag:name" answer and posts the body
 * synchronously. postAndWait() runs the whole exchange in a lambda on a dedicated QThread, where
 * the network manager, reply, timer and event loop all live. It joins that thread before returning
 * the collected bytes or the failure text.
 */
#include "UpdateCheck.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>

namespace pagelore {

QByteArray updateRequestBody(const QString& appId, const QString& ver, const QString& regi)
{
    auto field = [](const char* name, const QString& value) {
        // Each value is percent-encoded, e.g. ver "1.2 beta" becomes "ver=1.2%20beta".
        return QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
    };
    return field("app_id", appId) + '&' + field("ver", ver) + '&' + field("regi", regi);
}

UpdateAnswer parseUpdateReply(const QByteArray& body)
{
    const QString text = QString::fromUtf8(body);
    const QStringList fields = text.split(u':');
    UpdateAnswer answer;
    // Only the exact text "true" counts as newer; "true:Setup.dmg" gives newer and "Setup.dmg",
    // while "false" alone gives an empty file name.
    answer.newer = fields.value(0) == QLatin1String("true");
    answer.file = fields.value(1);
    return answer;
}

std::optional<QByteArray> postAndWait(const SiteConnection& site, const QString& path,
    const QByteArray& body, int timeoutMs, QString* error)
{
    // The request runs on a worker thread with its own event loop while this
    // thread waits: nothing of the caller's runs until the answer is in.
    auto exchange
        = [site, path, body, timeoutMs]() -> std::pair<std::optional<QByteArray>, QString> {
        // Created inside the worker, so it and its reply belong to that thread's event loop.
        QNetworkAccessManager network;
        QNetworkRequest request = site.request(site.address(path));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
            QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* reply = network.post(request, body);
        QByteArray received;
        QString failure;
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
            failure = QStringLiteral("no answer within %1 ms").arg(timeoutMs);
            reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
            received += reply->readAll();
            if (received.size() > kUpdateReplyLimit) {
                failure = QStringLiteral("reply longer than %1 bytes").arg(kUpdateReplyLimit);
                reply->abort();
            }
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        deadline.start(timeoutMs);
        // A reply that has already finished would not emit finished again, and the loop would
        // never return.
        if (!reply->isFinished())
            loop.exec();
        received += reply->readAll();
        if (failure.isEmpty() && received.size() > kUpdateReplyLimit)
            failure = QStringLiteral("reply longer than %1 bytes").arg(kUpdateReplyLimit);
        // Only errors without an HTTP status count, so an error status such as 404 still returns
        // its body to the caller.
        if (failure.isEmpty() && reply->error() != QNetworkReply::NoError
            && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isNull())
            failure = reply->errorString();
        // Deleted before the network manager goes out of scope at the end of the lambda.
        delete reply;
        if (!failure.isEmpty())
            return {std::nullopt, failure};
        return {received, QString()};
    };
    // A thread of its own: a pool's task could be run by this very thread
    // while it waits, and its event loop would then handle our events.
    std::pair<std::optional<QByteArray>, QString> outcome;
    // The lambda has its own copies of site, path and body; only outcome is shared, and wait()
    // ensures it is written before it is read.
    std::unique_ptr<QThread> worker(QThread::create([&] { outcome = exchange(); }));
    worker->start();
    worker->wait();
    if (error)
        *error = outcome.second;
    return outcome.first;
}

} // namespace pagelore
