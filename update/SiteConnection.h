#pragma once

#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrl>

namespace pagelore {

// Where the maker's site is and whom to trust for it: the one place the
// update check, the download and the home-page links take it from.
// Certificates are always validated.
struct SiteConnection {
    QUrl base;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();

    // The address of a path on the site.
    QUrl address(const QString& path) const;
    // A request for that address with the site's TLS settings; redirects
    // are not followed.
    QNetworkRequest request(const QUrl& address) const;
};

} // namespace pagelore
