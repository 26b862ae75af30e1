#pragma once
// Real servers on 127.0.0.1 for the network tests: an FTP server (Debian's
// python3-pyftpdlib, run as a child process) and a small HTTP server in the test
// process itself, answering as each test scripts it.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class QTcpServer;
class QTcpSocket;

namespace testing_support {

class FtpTestServer {
public:
    ~FtpTestServer() { stop(); }
    // The Python interpreter that has pyftpdlib, or "" (the reason in `why`).
    static QString python(QString* why = nullptr);
    // Serves `root` to one user on a free port of 127.0.0.1; bytesPerSecond > 0 slows
    // every transfer to that rate. False (with the reason) when it does not start.
    // The users `user`_ro (may read, not write) and `user`_noread (may list, not read)
    // log in with the same password.
    bool start(const QString& root, const QString& user, const QString& password, int bytesPerSecond = 0,
               QString* why = nullptr);
    void stop();
    QString port() const { return QString::number(m_port); }

private:
    QProcess m_proc;
    QTemporaryDir m_scriptDir;
    int m_port = 0;
};

class HttpTestServer : public QObject {
    Q_OBJECT
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        bool silent = false;   // read the request, never answer
    };
    struct Request {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers;   // names in lower case
        QByteArray body;
    };

    HttpTestServer();
    ~HttpTestServer() override;
    QString url(const QString& path = QString()) const;
    // Replies in order, one per request; when none is left, the default reply.
    void enqueue(const Reply& r) { m_replies.append(r); }
    void setDefault(const Reply& r) { m_default = r; }
    const QList<Request>& requests() const { return m_requests; }

private:
    void onData(QTcpSocket* s);
    QTcpServer* m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<Reply> m_replies;
    Reply m_default;
    QList<Request> m_requests;
};

} // namespace testing_support
