#pragma once

#include "SiteConnection.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace pagelore {

inline const QString kUpdatePath = QStringLiteral("/ssl/lastversion.php");
inline constexpr int kUpdateTimeoutMs = 5000;
// A longer reply is no answer of the update endpoint.
inline constexpr qint64 kUpdateReplyLimit = 64 * 1024;

// The form body: app_id, ver and regi, each value percent-encoded (letters,
// digits, "-", "." and "_" go as they are).
QByteArray updateRequestBody(const QString& appId, const QString& ver, const QString& regi);

// The endpoint's answer, "flag:file name": whether a newer version exists
// and the file name (the text between the first and the second ":").
struct UpdateAnswer {
    bool newer = false;
    QString file;
};
UpdateAnswer parseUpdateReply(const QByteArray& body);

// Posts the body and waits for the whole reply, blocking the calling thread
// (no event of it is handled meanwhile). Empty with `error` set on a network
// or TLS failure, the time-out, or a reply over the limit.
std::optional<QByteArray> postAndWait(const SiteConnection& site, const QString& path,
    const QByteArray& body, int timeoutMs, QString* error);

} // namespace pagelore
