// pagelore-site: the maker's web site that Pagelore talks to.
#include "SiteServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpServer>

#include <cstdio>

namespace {

// Prints the message with the program prefix and exits with status 2, the same status as a parse
// error; it never returns, so callers need no else branch.
[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "pagelore-site: %s\n", qPrintable(message));
    std::exit(2);
}

// Reads a whole file named by an option. A missing option and an unreadable file both end the
// program through fail, so any return holds the file's contents.
QByteArray readOption(const QCommandLineParser& parser, const QString& option)
{
    const QString path = parser.value(option);
    if (path.isEmpty())
        fail(QStringLiteral("--%1 is required").arg(option));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("--%1: cannot read %2: %3").arg(option, path, file.errorString()));
    return file.readAll();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pagelore-site"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.0"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The maker's site for Pagelore: update endpoint (POST /ssl/lastversion.php), "
        "download page (GET /download/NAME) and home page (GET /), over HTTPS."));
    parser.addHelpOption();
    parser.addVersionOption();
    // Only port has a default; the other value options are empty unless given.
    parser.addOptions({
        {QStringLiteral("port"), QStringLiteral("Port to listen on (default 8443)."),
            QStringLiteral("N"), QStringLiteral("8443")},
        {QStringLiteral("listen"), QStringLiteral("Address to listen on (default: all)."),
            QStringLiteral("ADDRESS")},
        {QStringLiteral("cert"), QStringLiteral("Server certificate (PEM)."),
            QStringLiteral("FILE")},
        {QStringLiteral("key"), QStringLiteral("Server private key (PEM)."),
            QStringLiteral("FILE")},
        {QStringLiteral("latest-ver"), QStringLiteral("Latest version as digits, e.g. 310."),
            QStringLiteral("DIGITS")},
        {QStringLiteral("latest-file"), QStringLiteral("File name of the latest version."),
            QStringLiteral("NAME")},
        {QStringLiteral("downloads"), QStringLiteral("Folder served by the download page."),
            QStringLiteral("DIR")},
        {QStringLiteral("home"), QStringLiteral("HTML file served as the home page."),
            QStringLiteral("FILE")},
    });
    // A parse error prints the error and the help text to stderr and exits with status 2.
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "pagelore-site: %s\n\n%s", qPrintable(parser.errorText()),
            qPrintable(parser.helpText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::puts("pagelore-site 3.0.0");
        return 0;
    }

    bool portOk = false;
    // toUInt fails on non-numbers and negatives, and the range check rejects values such as 70000
    // that fit a uint but not a port. Port 0 passes, and the system then picks the port.
    const uint port = parser.value(QStringLiteral("port")).toUInt(&portOk);
    if (!portOk || port > 65535)
        fail(QStringLiteral("--port needs a number from 0 to 65535"));
    SiteServer::Settings settings;
    settings.latestVersion = parser.value(QStringLiteral("latest-ver")).toLatin1();
    // Checked at start because answer() never reports a newer version when the latest is not
    // digits, so a bad setting would otherwise fail without notice.
    if (!SiteServer::isDigits(settings.latestVersion))
        fail(QStringLiteral("--latest-ver needs digits, e.g. 310"));
    settings.latestFile = parser.value(QStringLiteral("latest-file"));
    settings.downloads = parser.value(QStringLiteral("downloads"));
    // The folder must exist and be readable at start; downloadPath still checks each file on every
    // request.
    if (!QFileInfo(settings.downloads).isDir() || !QFileInfo(settings.downloads).isReadable())
        fail(QStringLiteral("--downloads: not a readable folder: %1").arg(settings.downloads));
    settings.homePage = readOption(parser, QStringLiteral("home"));
    // All three files are read before any is parsed-checked, so an unreadable key file is reported
    // before a bad certificate.
    const QSslCertificate certificate(readOption(parser, QStringLiteral("cert")), QSsl::Pem);
    // The key is parsed as RSA only; a key of another kind is null and ends the program below.
    const QSslKey key(readOption(parser, QStringLiteral("key")), QSsl::Rsa, QSsl::Pem);
    if (certificate.isNull())
        fail(QStringLiteral("--cert: no PEM certificate in the file"));
    if (key.isNull())
        fail(QStringLiteral("--key: no PEM RSA key in the file"));

    SiteServer server(settings);
    // TLS is set before listening, so connections are only taken once it is in place.
    server.sslSetup(certificate, key);
    // Without --listen the server binds every interface.
    const QHostAddress address = parser.isSet(QStringLiteral("listen"))
        ? QHostAddress(parser.value(QStringLiteral("listen")))
        : QHostAddress(QHostAddress::Any);
    // listen returns the bound port, or 0 on failure, so with --port 0 the printed port is the one
    // the system chose.
    const quint16 bound = server.listen(address, quint16(port));
    if (bound == 0)
        fail(QStringLiteral("cannot listen on port %1").arg(port));
    // Flushed so the line is out before the event loop takes over.
    std::fprintf(stderr, "pagelore-site: listening on port %u\n", bound);
    std::fflush(stderr);
    return app.exec();
}
