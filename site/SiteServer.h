#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHttpServerResponder>
#include <QString>

// The maker's web site: the update endpoint, the download page and the home
// page, over HTTPS.
class SiteServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    struct Settings {
        QByteArray latestVersion; // digits, e.g. "310"
        QString latestFile; // the file name announced and served
        QString downloads; // folder the download page serves from
        QByteArray homePage; // the home page's HTML
    };

    explicit SiteServer(Settings settings, QObject* parent = nullptr);

    // Whether the text is one or more decimal digits and nothing else.
    static bool isDigits(const QByteArray& text);
    // The update endpoint's answer to one form body.
    QByteArray answer(const QByteArray& formBody) const;
    // The file a download name stands for, or empty when the name is unsafe
    // or names nothing there.
    QString downloadPath(const QString& rawName) const;

    static constexpr qsizetype kBodyLimit = 4 * 1024;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    static void reply(const QHttpServerRequest& request, QTcpSocket* socket, const QByteArray& body,
        const QByteArray& type, QHttpServerResponder::StatusCode status);

    Settings m_settings;
};
