/*
 * Serves three routes over a QAbstractHttpServer: a POST update endpoint that compares a submitted
 * version with the configured latest one, a GET download route that streams a file from the
 * configured folder, and a GET home page. handleRequest checks the body size first, then
 * dispatches on the encoded path and the method. Every branch answers and returns true, so
 * unmatched requests get their 404 there. Each answer goes through reply, or through a responder
 * fed from a QFile for downloads, and is logged to stderr as one line. The Settings given at
 * construction are only read afterwards.
 */
#include "SiteServer.h"

#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QUrlQuery>
#include <algorithm>

#include <cstdio>

namespace {

using Status = QHttpServerResponder::StatusCode;

// Matched exactly against the percent-encoded path, so a trailing slash or a different case falls
// through to the final 404.
const QByteArray kUpdatePath = "/ssl/lastversion.php";
// Whatever follows this prefix is taken as the file name; the bare prefix gives an empty name,
// which downloadPath refuses.
const QByteArray kDownloadPrefix = "/download/";

// Compares two digit strings as numbers, whatever their length.
bool numericallyBelow(QByteArray a, QByteArray b)
{
    // Drops leading zeros but keeps the last character, so "000" becomes "0" rather than empty and
    // the length comparison below still works.
    auto trim = [](QByteArray& s) {
        qsizetype i = 0;
        while (i + 1 < s.size() && s[i] == '0')
            ++i;
        s = s.mid(i);
    };
    trim(a);
    trim(b);
    // With leading zeros gone, the longer digit string is the larger number: "0310" trims to "310"
    // and beats "99" by length. At equal lengths bytewise order equals numeric order, because both
    // inputs hold only digits.
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

void logLine(const QHttpServerRequest& request, int status, qint64 bytes)
{
    // The method enum is turned into its name through QVariant and upper-cased for the log line.
    const QByteArray method = QVariant::fromValue(request.method()).toString().toUpper().toLatin1();
    // The logged byte count is the body size, or the file size for downloads, measured before
    // sending.
    std::fprintf(stderr, "%s %s %s %d %lld\n", qPrintable(request.remoteAddress().toString()),
        method.constData(), request.url().path(QUrl::FullyEncoded).toLatin1().constData(), status,
        static_cast<long long>(bytes));
}

} // namespace

void SiteServer::reply(const QHttpServerRequest& request, QTcpSocket* socket,
    const QByteArray& body, const QByteArray& type, Status status)
{
    // A responder is made per request from the socket, and it sends the status, type and body in
    // one write.
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.write(body, type, status);
    logLine(request, int(status), body.size());
}

bool SiteServer::isDigits(const QByteArray& text)
{
    // An empty text is not digits, so a missing form field or an empty setting fails this.
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

SiteServer::SiteServer(Settings settings, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_settings(std::move(settings))
{
}

QByteArray SiteServer::answer(const QByteArray& formBody) const
{
    // The body is parsed as URL-encoded form fields; a missing field reads as empty and then fails
    // isDigits.
    const QUrlQuery form(QString::fromUtf8(formBody));
    const QByteArray appId = form.queryItemValue("app_id", QUrl::FullyDecoded).toUtf8();
    const QByteArray ver = form.queryItemValue("ver", QUrl::FullyDecoded).toUtf8();
    // Only app id 5 with a digit-only version strictly below the latest gets true. For example,
    // ver "300" against "310" gives "true:" plus the file name, while "310", "0310", "3.1" or a
    // missing field give "false:". The file name is appended either way.
    const bool newer = appId == "5" && isDigits(ver) && isDigits(m_settings.latestVersion)
        && numericallyBelow(ver, m_settings.latestVersion);
    return (newer ? "true:" : "false:") + m_settings.latestFile.toUtf8();
}

QString SiteServer::downloadPath(const QString& rawName) const
{
    // Decoded once here because the path was taken fully encoded; a name that still holds a
    // percent sign after this decode is refused below.
    const QString name = QUrl::fromPercentEncoding(rawName.toUtf8());
    // Separators, NUL, any "..", leading dots and leftover percent signs are all refused before
    // the name touches the file system.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(u'\0'))
        || name.contains(QStringLiteral("..")) || name.startsWith(u'.') || name.contains(u'%'))
        return {};
    const QDir folder(m_settings.downloads);
    // canonicalPath resolves links on both sides, so the parent check below compares real folders
    // even when the downloads folder is itself reached through a link.
    const QFileInfo file(folder.filePath(name));
    // Only plain files that really lie in the downloads folder.
    if (!file.isFile() || file.isSymLink()
        || QFileInfo(file.canonicalPath()) != QFileInfo(folder.canonicalPath()))
        return {};
    // Returns the joined path, not the canonical one.
    return file.filePath();
}

bool SiteServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    using Method = QHttpServerRequest::Method;
    const QByteArray path = request.url().path(QUrl::FullyEncoded).toLatin1();

    // Checked before any routing, so an oversized body gets 413 on every route.
    if (request.body().size() > kBodyLimit) {
        reply(request, socket, "request body too large\n", "text/plain", Status::PayloadTooLarge);
        return true;
    }
    // Any method other than POST on the update path gets 405 rather than 404.
    if (path == kUpdatePath) {
        if (request.method() != Method::Post) {
            reply(request, socket, "method not allowed\n", "text/plain", Status::MethodNotAllowed);
            return true;
        }
        reply(request, socket, answer(request.body()), "text/plain", Status::Ok);
        return true;
    }
    // A non-GET request on a download path falls through to the final 404.
    if (path.startsWith(kDownloadPrefix) && request.method() == Method::Get) {
        const QString file = downloadPath(QString::fromLatin1(path.mid(kDownloadPrefix.size())));
        // The QFile is made even for an empty path, so one delete covers both a refused name and a
        // failed open.
        auto* device = new QFile(file);
        if (file.isEmpty() || !device->open(QIODevice::ReadOnly)) {
            delete device;
            reply(request, socket, "not found\n", "text/plain", Status::NotFound);
            return true;
        }
        const qint64 size = device->size();
        // On success the device is not deleted here; it is passed to the responder to stream from,
        // and the log uses the size taken before streaming.
        QHttpServerResponder responder = makeResponder(request, socket);
        // Streamed from the file in pieces, with its Content-Length.
        responder.write(device, {{"Content-Type", "application/octet-stream"}}, Status::Ok);
        logLine(request, 200, size);
        return true;
    }
    // Only the bare root path serves the home page.
    if (path == "/" && request.method() == Method::Get) {
        reply(request, socket, m_settings.homePage, "text/html; charset=utf-8", Status::Ok);
        return true;
    }
    reply(request, socket, "not found\n", "text/plain", Status::NotFound);
    return true;
}

void SiteServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // handleRequest returns true on every path, so this fallback only repeats the same 404 form.
    reply(request, socket, "not found\n", "text/plain", Status::NotFound);
}
