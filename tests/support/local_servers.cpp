/*
 * Runs two servers that tests can talk to on the local machine. The FTP one is a Python script
 * written to a temporary folder and run as a child process, which reports its port on standard
 * output. The HTTP one lives in the test process and works through Qt signals, so it answers only
 * while the test's event loop runs. It gathers bytes per socket until a request is whole, records
 * it and sends the next scripted reply.
 */
#include "local_servers.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

namespace testing_support {

namespace {
// Port 0 lets the system pick a free port, and the script prints the one it got. The flush
// matters: standard output is a pipe here, so Python would otherwise hold the line back and
// start() would wait in vain. A rate of 0 keeps pyftpdlib's normal transfer handler.
const char kScript[] = R"(import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
import logging
logging.basicConfig(level=logging.WARNING)
root, user, pwd, rate = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
auth = DummyAuthorizer()
auth.add_user(user, pwd, root, perm="elradfmwMT")
# the same login with fewer rights: may read but not write, may list but not read
auth.add_user(user + "_ro", pwd, root, perm="elr")
auth.add_user(user + "_noread", pwd, root, perm="el")
class Handler(FTPHandler):
    pass
Handler.authorizer = auth
Handler.auth_failed_timeout = 0.1
if rate > 0:
    class Slow(ThrottledDTPHandler):
        pass
    Slow.read_limit = rate
    Slow.write_limit = rate
    Handler.dtp_handler = Slow
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)";
} // namespace

QString FtpTestServer::python(QString* why)
{
    QStringList candidates{QStringLiteral("/usr/bin/python3")};
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!onPath.isEmpty())
        candidates.append(onPath);
    for (const QString& py : candidates) {
        if (!QFileInfo(py).isExecutable())
            continue;
        QProcess p;
        // Importing the module is the test itself: exit code 0 shows that this interpreter has it,
        // which the presence of python3 alone does not.
        p.start(py, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
        if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return py;
    }
    if (why)
        *why = QStringLiteral("python3-pyftpdlib is not installed (apt-get install python3-pyftpdlib); "
                              "the FTP tests need a real FTP server");
    return {};
}

bool FtpTestServer::start(const QString& root, const QString& user, const QString& password, int bytesPerSecond,
                          QString* why)
{
    // A QProcess cannot be started while it runs, so a second start() first ends the server of the
    // first.
    stop();
    const QString py = python(why);
    if (py.isEmpty())
        return false;
    const QString script = m_scriptDir.path() + QStringLiteral("/ftpd.py");
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly) || f.write(kScript) < 0) {
        if (why)
            *why = QStringLiteral("cannot write ") + script;
        return false;
    }
    // Closing flushes the script to disk before the child reads it.
    f.close();
    // Warnings the server logs go to standard error, so they must stay apart from the port line.
    m_proc.setProcessChannelMode(QProcess::SeparateChannels);
    m_proc.start(py, {script, root, user, password, QString::number(bytesPerSecond)});
    QByteArray line;
    // The line may come in pieces, so reading goes on to the newline; the loop also ends when 15
    // seconds bring nothing or the child exits.
    while (m_proc.waitForReadyRead(15000)) {
        line += m_proc.readAllStandardOutput();
        if (line.contains('\n'))
            break;
    }
    // "40213\n" gives 40213, while empty or other text gives 0 and counts as a failed start.
    m_port = line.trimmed().toInt();
    if (m_port <= 0) {
        if (why)
            *why = QStringLiteral("the FTP server did not start: ") + QString::fromUtf8(m_proc.readAllStandardError());
        stop();
        return false;
    }
    return true;
}

void FtpTestServer::stop()
{
    if (m_proc.state() != QProcess::NotRunning) {
        m_proc.kill();
        m_proc.waitForFinished(5000);
    }
    m_port = 0;
}

HttpTestServer::HttpTestServer() : m_server(new QTcpServer(this))
{
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* s = m_server->nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                m_buffers.remove(s);
                // The socket is still emitting its signal here, so it is deleted later, from the
                // event loop.
                s->deleteLater();
            });
        }
    });
}

HttpTestServer::~HttpTestServer() = default;

QString HttpTestServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(m_server->serverPort()) + path;
}

void HttpTestServer::onData(QTcpSocket* s)
{
    QByteArray& buf = m_buffers[s];
    buf += s->readAll();
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    Request req;
    const QList<QByteArray> lines = buf.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    req.method = first.value(0);
    req.path = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Only the first colon splits, so "Host: a:80" is stored as "host" with the value "a:80".
        if (colon > 0)
            req.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = req.headers.value("content-length").toLongLong();
    // With the blank line found at 50 and a Content-Length of 10, the request is whole at 64
    // bytes. Without that header the length is 0.
    if (buf.size() < end + 4 + length)
        return;   // the body is still coming
    req.body = buf.mid(end + 4, length);
    buf.clear();
    m_requests.append(req);
    const Reply r = m_replies.isEmpty() ? m_default : m_replies.takeFirst();
    // The request is already recorded and its reply used up; the connection stays open, so the
    // client waits.
    if (r.silent)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + (r.status < 400 ? " OK" : " Error") +
                     "\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\nContent-Length: " +
                     QByteArray::number(r.body.size()) + "\r\n\r\n" + r.body;
    s->write(out);
    // Qt sends the bytes still waiting to be written before it closes the connection.
    s->disconnectFromHost();
}

} // namespace testing_support
