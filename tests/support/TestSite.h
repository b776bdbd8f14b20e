/*
 * Owns a temporary folder holding two openssl-made CAs, each with a localhost server certificate,
 * plus a home page, a downloads subfolder, and the pagelore-site process started against them. The
 * constructor runs openssl, starts the server on port 0, and reads its standard error until the
 * port is reported. connection() then gives clients a SiteConnection to that port, or another,
 * that trusts one chosen CA. Tests place files under downloads() or path() before requesting them.
 */
#pragma once

#include "SiteConnection.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>

// A test CA made at test time with openssl, and pagelore-site started with a
// certificate it signed, on a free port of 127.0.0.1.
class TestSite {
public:
    static bool makeCa(const QString& dir, const QString& name)
    {
        return openssl(dir,
                   {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key",
                       "-out", name + ".pem", "-days", "2", "-subj", "/CN=" + name})
            && openssl(dir,
                {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", name + "-server.key", "-out",
                    name + "-server.csr", "-subj", "/CN=localhost"})
            && writeFile(dir + "/san.ext", "subjectAltName=DNS:localhost,IP:127.0.0.1\n")
            && openssl(dir,
                {"x509", "-req", "-in", name + "-server.csr", "-CA", name + ".pem", "-CAkey",
                    name + ".key", "-CAcreateserial", "-out", name + "-server.pem", "-days", "2",
                    "-extfile", "san.ext"});
    }

    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // True only when every byte was written; an existing file is truncated.
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    explicit TestSite(
        const QString& latestVer = "310", const QString& latestFile = "Pagelore 3.1.dmg")
    {
        const QString d = m_dir.path();
        QDir().mkpath(downloads());
        // otherca is made only so clients can be given a trust root that does not match the
        // server.
        if (!makeCa(d, "testca") || !makeCa(d, "otherca"))
            qFatal("openssl could not make the test certificates");
        writeFile(d + "/home.html", "<html><body>Pagelore</body></html>\n");
        // Separate channels let standard error be read alone, for the port line and for log().
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.start(QStringLiteral(PAGELORE_SITE_EXE),
            {"--port", "0", "--listen", "127.0.0.1", "--cert", d + "/testca-server.pem", "--key",
                d + "/testca-server.key", "--latest-ver", latestVer, "--latest-file", latestFile,
                "--downloads", downloads(), "--home", d + "/home.html"});
        static const QRegularExpression listening("listening on port (\\d+)");
        QByteArray err;
        // Up to 100 waits of 100 ms, about 10 seconds. Output is accumulated because the port line
        // can arrive split across reads.
        for (int i = 0; i < 100 && m_port == 0; ++i) {
            m_server.waitForReadyRead(100);
            err += m_server.readAllStandardError();
            const auto match = listening.match(QString::fromLatin1(err));
            if (match.hasMatch())
                m_port = match.captured(1).toUShort();
        }
        if (m_port == 0)
            qFatal("pagelore-site did not start: %s", err.constData());
    }

    ~TestSite()
    {
        // Stops the process and waits up to 3 seconds for it to end.
        m_server.terminate();
        m_server.waitForFinished(3000);
    }

    quint16 port() const { return m_port; }
    QString downloads() const { return m_dir.filePath("downloads"); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Returns only the standard error not yet read; the startup text was already consumed by the
    // constructor.
    QByteArray log() { return m_server.readAllStandardError(); }

    // Trusting the test CA (or another one).
    pagelore::SiteConnection connection(const QString& ca = "testca", quint16 port = 0) const
    {
        pagelore::SiteConnection site;
        // A port of 0 means the site's own port. Any other port aims the same trust settings at a
        // different server.
        site.base = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port ? port : m_port));
        // Trusts only that CA's certificate file.
        site.tls.setCaCertificates(QSslCertificate::fromPath(m_dir.filePath(ca + ".pem")));
        return site;
    }

private:
    static bool openssl(const QString& dir, const QStringList& args)
    {
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start("openssl", args);
        // Success needs a normal exit with code 0 within 30 seconds.
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit
            && p.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    quint16 m_port = 0;
};
