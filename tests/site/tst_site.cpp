// pagelore-site as a client sees it: every route, traversal attempts, wrong
// methods, oversized bodies, and its command line.
#include "TestSite.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTest>

namespace {

// Result of one request: the HTTP status, the body, and the raw Content-Length header. The status
// is 0 when no status came back, and sendRaw leaves the length empty.
struct Answer {
    int status = 0;
    QByteArray body;
    QByteArray length;
};

} // namespace

class TestSiteServer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void updateEndpoint_data();
    void updateEndpoint();
    void otherMethodsOnTheEndpoint();
    void oversizedBody();
    void download();
    void traversal_data();
    void traversal();
    void homePage();
    void commandLine_data();
    void commandLine();

private:
    // Sends any verb with an optional body and waits up to 10 seconds for the reply. The request
    // comes from the site's connection(), so the client trusts the test CA that signed the
    // server's certificate.
    Answer send(const QByteArray& verb, const QString& path, const QByteArray& body = {});
    // The request line exactly as written, no client tidying the path.
    Answer sendRaw(const QByteArray& path);
    // One server for the whole test case. Its temporary folder holds the downloads folder, the
    // home page and the secret file the traversal rows aim at.
    std::unique_ptr<TestSite> m_site;
    QNetworkAccessManager m_network;
};

void TestSiteServer::initTestCase()
{
    // The latest version "310" and its file name are what every updateEndpoint row compares
    // against.
    m_site = std::make_unique<TestSite>("310", "Pagelore 3.1.dmg");
    // Two million bytes, so the download is delivered in many pieces. download() then checks both
    // the announced Content-Length "2000000" and every byte.
    QVERIFY(
        TestSite::writeFile(m_site->downloads() + "/Pagelore 3.1.dmg", QByteArray(2'000'000, 'z')));
    // secret.txt sits one level above downloads. Its content "secret" is the text that traversal()
    // requires never to appear in a body.
    QVERIFY(TestSite::writeFile(m_site->path("secret.txt"), "secret"));
    // A symbolic link inside downloads that points out of it; the "link out of the folder" row
    // expects 404 for it.
    QVERIFY(QFile::link(m_site->path("secret.txt"), m_site->downloads() + "/link.txt"));
}

Answer TestSiteServer::send(const QByteArray& verb, const QString& path, const QByteArray& body)
{
    // The URL is built from the site's port, not from connection().base. StrictMode makes QUrl
    // refuse malformed input rather than correct it.
    QNetworkRequest request = m_site->connection().request(
        QUrl(QStringLiteral("https://127.0.0.1:%1").arg(m_site->port()) + path, QUrl::StrictMode));
    // Form content type on every request, so the endpoint reads POST bodies as form fields.
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply* reply = m_network.sendCustomRequest(request, verb, body);
    // The wait is skipped for a reply that has already finished, because no finished signal would
    // follow and the spy would sit out the full 10 seconds.
    QSignalSpy done(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        done.wait(10000);
    // toInt() yields 0 when the reply carries no HTTP status, for example after a TLS failure or a
    // time-out.
    Answer a {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
        reply->rawHeader("Content-Length")};
    // Deferred deletion, since the reply may still be referenced from the event loop at this
    // point.
    reply->deleteLater();
    return a;
}

Answer TestSiteServer::sendRaw(const QByteArray& path)
{
    // Uses the same TLS settings as connection(), so the test CA is trusted. The peer name
    // "localhost" matches the name in the server certificate.
    QSslSocket socket;
    socket.setSslConfiguration(m_site->connection().tls);
    socket.connectToHostEncrypted("127.0.0.1", m_site->port(), "localhost");
    if (!socket.waitForEncrypted(10000))
        qFatal("no TLS connection: %s", qPrintable(socket.errorString()));
    // "Connection: close" ends the exchange after one response. The path goes out exactly as
    // given, with no encoding or normalising.
    socket.write("GET " + path + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    // Read the head, then as many body bytes as it announces.
    QByteArray response;
    qsizetype headEnd = -1;
    qsizetype length = 0;
    // Keeps reading while data arrives within 5 seconds or bytes are still buffered, and stops
    // early once the whole announced body is in.
    while (socket.waitForReadyRead(5000) || socket.bytesAvailable()) {
        response += socket.readAll();
        headEnd = response.indexOf("\r\n\r\n");
        if (headEnd < 0)
            continue;
        // The header is found case-insensitively by lowering a copy of the response; 16 is the
        // length of "content-length: ". For example, "Content-Length: 9\r\n" gives the slice "9",
        // which becomes 9.
        const qsizetype at = response.toLower().indexOf("content-length: ");
        length = at < 0
            ? 0
            : response.mid(at + 16, response.indexOf("\r\n", at) - at - 16).toLongLong();
        // The 4 skips the blank CRLF CRLF line. For example, with headEnd 96 and length 9, the
        // loop stops once 109 bytes are in.
        if (response.size() >= headEnd + 4 + length)
            break;
    }
    // "HTTP/1.1 404 Not Found" splits on spaces into fields, and field 1 is "404". With no
    // response at all, value(1) is empty and the status is 0.
    const QList<QByteArray> statusLine = response.left(response.indexOf("\r\n")).split(' ');
    return {statusLine.value(1).toInt(), response.mid(headEnd + 4, length), {}};
}

// Rows pin down the endpoint's rule. "newer" (1000 against 310) gives false, which is only true of
// a numeric comparison: as text, "1000" sorts before "310". Every answer still names the latest
// file.
void TestSiteServer::updateEndpoint_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("older") << QByteArray("app_id=5&ver=300&regi=abc")
                           << QByteArray("true:Pagelore 3.1.dmg");
    QTest::newRow("same") << QByteArray("app_id=5&ver=310&regi=abc")
                          << QByteArray("false:Pagelore 3.1.dmg");
    QTest::newRow("longer digits")
        << QByteArray("app_id=5&ver=0099&regi=") << QByteArray("true:Pagelore 3.1.dmg");
    QTest::newRow("newer") << QByteArray("app_id=5&ver=1000&regi=")
                           << QByteArray("false:Pagelore 3.1.dmg");
    QTest::newRow("other app") << QByteArray("app_id=7&ver=300&regi=")
                               << QByteArray("false:Pagelore 3.1.dmg");
    QTest::newRow("not digits") << QByteArray("app_id=5&ver=3.0&regi=")
                                << QByteArray("false:Pagelore 3.1.dmg");
    // %26 is an encoded "&" inside regi, so the body still has exactly three fields and the
    // version test still applies.
    QTest::newRow("encoded regi") << QByteArray("app_id=5&ver=300&regi=a%26b")
                                  << QByteArray("true:Pagelore 3.1.dmg");
    // An empty body has no fields at all; the answer is false but still names the file.
    QTest::newRow("empty") << QByteArray() << QByteArray("false:Pagelore 3.1.dmg");
}

void TestSiteServer::updateEndpoint()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, answer);
    // Every row expects status 200; only the "true"/"false" part and the file name differ.
    const Answer a = send("POST", "/ssl/lastversion.php", body);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.body, answer);
}

void TestSiteServer::otherMethodsOnTheEndpoint()
{
    // The endpoint accepts only POST; each other verb tried here must give 405.
    for (const QByteArray& verb : {QByteArray("GET"), QByteArray("PUT"), QByteArray("DELETE")})
        QCOMPARE(send(verb, "/ssl/lastversion.php").status, 405);
}

void TestSiteServer::oversizedBody()
{
    // 4096 bytes is the largest body accepted and one byte more gives 413. The accepted body has
    // no valid fields, yet still gets 200.
    QCOMPARE(send("POST", "/ssl/lastversion.php", QByteArray(4096, 'a')).status, 200);
    QCOMPARE(send("POST", "/ssl/lastversion.php", QByteArray(4097, 'a')).status, 413);
}

void TestSiteServer::download()
{
    // The file name contains a space, sent as %20.
    const Answer a = send("GET", "/download/Pagelore%203.1.dmg");
    QCOMPARE(a.status, 200);
    QCOMPARE(a.length, QByteArray("2000000"));
    QCOMPARE(a.body, QByteArray(2'000'000, 'z'));
}

// Every row must give 404 without the secret text. The rows cover: encoded dots, slashes in either
// case, a backslash, double encoding (%25 decodes to a literal %), a NUL after a valid name, a
// subfolder climb, the symbolic link, a dot-file, and a path outside every route.
void TestSiteServer::traversal_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << "/download/Nothing.dmg";
    QTest::newRow("no name") << "/download/";
    QTest::newRow("dot dot") << "/download/..";
    QTest::newRow("encoded dot dot") << "/download/%2E%2E";
    QTest::newRow("up and over") << "/download/../home.html";
    QTest::newRow("encoded slash") << "/download/..%2Fsecret.txt";
    QTest::newRow("encoded slash upper") << "/download/..%2fsecret.txt";
    QTest::newRow("encoded backslash") << "/download/..%5Csecret.txt";
    QTest::newRow("double encoded") << "/download/..%252Fsecret.txt";
    QTest::newRow("nul") << "/download/Pagelore%203.1.dmg%00";
    QTest::newRow("subfolder") << "/download/x/../../secret.txt";
    QTest::newRow("link out of the folder") << "/download/link.txt";
    QTest::newRow("hidden") << "/download/.secret";
    QTest::newRow("unknown path") << "/etc/passwd";
}

void TestSiteServer::traversal()
{
    QFETCH(QString, path);
    // sendRaw is used because QUrl and the network manager would resolve ".." and re-encode the
    // path before it reached the server.
    const Answer a = sendRaw(path.toLatin1());
    QCOMPARE(a.status, 404);
    // "secret" is the whole content of secret.txt, written in initTestCase.
    QVERIFY(!a.body.contains("secret"));
}

void TestSiteServer::homePage()
{
    const Answer a = send("GET", "/");
    QCOMPARE(a.status, 200);
    // The exact page TestSite writes to home.html.
    QCOMPARE(a.body, QByteArray("<html><body>Pagelore</body></html>\n"));
    // One log line per request.
    QVERIFY(m_site->log().contains("GET / 200"));
}

// Each row gives the arguments, the expected exit code, and a text that must appear somewhere in
// the program's output.
void TestSiteServer::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    const QString d = QDir::tempPath();
    QTest::newRow("help") << QStringList {"--help"} << 0 << "--latest-ver";
    // No certificate is given, and the home page does not exist: the run must exit with 2 and the
    // output must mention --home.
    QTest::newRow("missing cert") << QStringList {"--latest-ver", "310", "--downloads", d, "--home",
        "/nonexistent/home.html"} << 2
                                  << "--home";
    // "3.1" is not all digits, so the version option is refused with exit code 2.
    QTest::newRow("bad version") << QStringList {"--latest-ver", "3.1"} << 2 << "--latest-ver";
    QTest::newRow("unknown option") << QStringList {"--frob"} << 2 << "frob";
}

void TestSiteServer::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, says);
    // Runs the site binary directly, without TestSite, so no server is left listening.
    QProcess p;
    p.start(QStringLiteral(PAGELORE_SITE_EXE), args);
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), status);
    // Standard output and standard error are joined, so the message may be on either.
    QVERIFY((p.readAllStandardOutput() + p.readAllStandardError()).contains(says.toUtf8()));
}

// No GUI is needed, so the test runs with a QCoreApplication.
QTEST_GUILESS_MAIN(TestSiteServer)
#include "tst_site.moc"
