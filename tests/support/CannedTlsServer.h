/*
 * Runs a QSslServer owned by an object that lives on a private thread. The constructor builds the
 * server on that thread through a blocking queued call and reads back the chosen port. Each
 * readyRead on an accepted socket drains the input and writes the canned response. The destructor
 * deletes the server and its sockets on their own thread before stopping it.
 */
#pragma once

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>

#include <atomic>

// A TLS server on its own thread that answers every request with the same
// canned bytes, then closes the connection, or keeps it open without another
// word (`stall`). Its own thread lets it answer while the test's thread is
// blocked in a synchronous request.
class CannedTlsServer {
public:
    CannedTlsServer(
        const QString& certFile, const QString& keyFile, QByteArray response, bool stall = false)
    {
        m_thread.start();
        // Written on the server thread and read here once the blocking call has returned.
        std::atomic<quint16> port {0};
        // BlockingQueuedConnection runs the lambda on m_thread and makes the constructor wait for
        // it, so the locals captured by reference live through the whole call.
        QMetaObject::invokeMethod(
            &m_owner,
            [&] {
                // Parented to m_owner, so the server belongs to the server thread and the
                // destructor finds it among m_owner's children.
                auto* server = new QSslServer(&m_owner);
                QSslConfiguration config = QSslConfiguration::defaultConfiguration();
                QFile cert(certFile);
                QFile key(keyFile);
                cert.open(QIODevice::ReadOnly);
                key.open(QIODevice::ReadOnly);
                config.setLocalCertificate(QSslCertificate(cert.readAll()));
                // The key is read as RSA; TestSite makes its keys with rsa:2048.
                config.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
                server->setSslConfiguration(config);
                // With the server as context object, connections are handled on the server thread.
                QObject::connect(server, &QTcpServer::pendingConnectionAvailable, server,
                    [server, response, stall] {
                        auto* socket = static_cast<QSslSocket*>(server->nextPendingConnection());
                        QObject::connect(
                            socket, &QSslSocket::readyRead, socket, [socket, response, stall] {
                                // The request itself is discarded; any incoming data triggers the
                                // same reply.
                                socket->readAll();
                                socket->write(response);
                                socket->flush();
                                if (!stall)
                                    socket->disconnectFromHost();
                            });
                    });
                // No port is given, so the system picks a free one on the loopback address.
                server->listen(QHostAddress::LocalHost);
                port = server->serverPort();
            },
            Qt::BlockingQueuedConnection);
        m_port = port;
    }

    ~CannedTlsServer()
    {
        // Children are deleted on their own thread while its event loop still runs, and only then
        // is the thread stopped.
        QMetaObject::invokeMethod(
            &m_owner, [this] { qDeleteAll(m_owner.children()); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    quint16 port() const { return m_port; }

private:
    struct Owner : QObject {
        explicit Owner(QThread* thread) { moveToThread(thread); }
    };
    QThread m_thread;
    // Declared after m_thread, so the thread object exists when the owner moves to it, and the
    // owner is destroyed before the thread.
    Owner m_owner {&m_thread};
    quint16 m_port = 0;
};
