#include "SiteConnection.h"

namespace pagelore {

QUrl SiteConnection::address(const QString& path) const
{
    // Appended as it stands; a name with reserved characters is encoded by
    // QUrl rather than changing the path.
    QUrl url = base;
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

QNetworkRequest SiteConnection::request(const QUrl& address) const
{
    QNetworkRequest request(address);
    QSslConfiguration config = tls;
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(config);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

} // namespace pagelore
