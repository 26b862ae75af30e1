/*
 * Runs a private cupsd for a test and points libcups at it. The constructor checks that the
 * service can run, writes its configuration into a temporary folder, starts it and waits for an
 * answer; only then does it change CUPS_SERVER and the libcups server. A failure on the way leaves
 * its reason in m_skip, which is also what running() reads. Queues are managed by running lpadmin
 * against the private port, and the destructor puts the old server setting back before it stops
 * the process.
 */
#include "print_service.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

namespace {

// Full paths, since the sbin folders are often not in an ordinary user's PATH.
const char* const kCupsd = "/usr/sbin/cupsd";
const char* const kLpadmin = "/usr/sbin/lpadmin";

// A loopback port nobody listens on now.
int freeLoopbackPort()
{
    // The address is zeroed, so bind asks for port 0 and the kernel picks a free one, which
    // getsockname then reads back. The socket is closed again so that cupsd can bind the port
    // itself. The result is 0 if bind fails.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        socklen_t len = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ::close(s);
    return port;
}

// Replaces an existing file. An empty text counts as a failure, because zero bytes are written.
bool writeText(const QString& file, const QString& text)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) > 0;
}

} // namespace

// The PPD alone is not enough: a queue using it also needs the cups-pdf backend, so both must be
// present. The noopt variant is preferred.
QString cupsPdfPpd()
{
    for (const char* p : {"/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd", "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"})
        if (QFileInfo::exists(QString::fromLatin1(p)) && QFileInfo::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")))
            return QString::fromLatin1(p);
    return QString();
}

// Each early return sets m_skip first; otherwise running() would report a service that is not
// there.
LocalPrintService::LocalPrintService()
{
    if (!QFileInfo(QString::fromLatin1(kCupsd)).isExecutable() || !QFileInfo(QString::fromLatin1(kLpadmin)).isExecutable()) {
        m_skip = QStringLiteral("the print service is not installed (cups, cups-client: scripts/install-deps.sh)");
        return;
    }
    if (::geteuid() != 0) {
        // The service runs its backends as root or as "lp": a user cannot start one
        // that prints.
        m_skip = QStringLiteral("starting the print service needs root");
        return;
    }
    // QTemporaryDir creates its folder for the owner alone, which is why the permissions are
    // widened next.
    const QString d = m_dir.path();
    // The service's helpers run as "lp" and must reach its folders.
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                 QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                 QFileDevice::ExeOther);
    // It makes none of its folders itself.
    for (const char* sub : {"spool/tmp", "cache", "state"})
        QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub));
    m_port = freeLoopbackPort();
    // Each path lies inside the temporary folder, so the system's own queues, spool and logs are
    // left alone. arg replaces every %1 at once.
    const QString files = QStringLiteral("SystemGroup root\n"
                                         "ServerRoot %1\n"
                                         "RequestRoot %1/spool\n"
                                         "TempDir %1/spool/tmp\n"
                                         "CacheDir %1/cache\n"
                                         "StateDir %1/state\n"
                                         "AccessLog %1/access_log\n"
                                         "ErrorLog %1/error_log\n"
                                         "PageLog %1/page_log\n"
                                         "Sandboxing relaxed\n")
                              .arg(d);
    // Listens on the loopback address only. The open policy lets lpadmin manage queues without
    // asking for a password.
    const QString conf = QStringLiteral("Listen 127.0.0.1:%1\n"
                                        "LogLevel info\n"
                                        "Browsing No\n"
                                        "WebInterface No\n"
                                        "DefaultAuthType None\n"
                                        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                             .arg(m_port);
    if (!writeText(d + QStringLiteral("/cups-files.conf"), files) || !writeText(d + QStringLiteral("/cupsd.conf"), conf)) {
        m_skip = QStringLiteral("cannot write the print service's configuration");
        return;
    }
    // Error output is merged in, so that readAll below can include it in the skip reason.
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground. If it went into the background, m_cupsd would lose track
    // of it, and stop and freeze would have no process to signal.
    m_cupsd.start(QString::fromLatin1(kCupsd), {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                                                 QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
    const QByteArray server = "127.0.0.1:" + QByteArray::number(m_port);
    // Up once it answers on its port.
    QElapsedTimer t;
    t.start();
    bool up = false;
    while (!up && t.elapsed() < 15000 && m_cupsd.state() != QProcess::NotRunning) {
        // Each try may take up to 500 ms, with 50 ms between failed tries. The connection only
        // proves that the service answers and is closed at once.
        if (http_t* h = httpConnect2("127.0.0.1", m_port, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 500, nullptr)) {
            httpClose(h);
            up = true;
        } else {
            QThread::msleep(50);
        }
    }
    if (!up) {
        // Read before the kill, together with the log, so that the reason shows what the service
        // itself reported.
        m_skip = QStringLiteral("the print service did not start: ") + QString::fromLocal8Bit(m_cupsd.readAll()) + errorLog();
        m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
        return;
    }
    // Qt's printing and the program ask libcups, which asks the server named here.
    m_oldServer = qgetenv("CUPS_SERVER");
    // The environment variable reaches child processes and later lookups; cupsSetServer sets the
    // server for libcups directly.
    qputenv("CUPS_SERVER", server);
    cupsSetServer(server.constData());
}

LocalPrintService::~LocalPrintService()
{
    // When the start failed, the server settings were never changed and there is nothing to put
    // back.
    if (!running())
        return;
    cupsSetServer(nullptr);
    // qgetenv gives an empty value for an unset variable as well, so an empty old value leads to
    // removal.
    if (m_oldServer.isEmpty())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", m_oldServer);
    stop();
}

// Can be called by the test and again by the destructor; the second call returns at once. m_skip
// is not touched, so running() stays true and the destructor still restores the server setting.
void LocalPrintService::stop()
{
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    // A process halted by SIGSTOP does not act on SIGTERM until it continues, so a frozen service
    // would use up the whole ten seconds and then be killed.
    freeze(false);
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(10000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
    }
}

// The kernel still completes connections to the listening socket of a halted process, hence the
// hung behaviour. The state check matters: without a process the id is 0, and kill with 0 would
// signal the test's own process group.
void LocalPrintService::freeze(bool frozen)
{
    if (m_cupsd.state() != QProcess::NotRunning)
        ::kill(pid_t(m_cupsd.processId()), frozen ? SIGSTOP : SIGCONT);
}

bool LocalPrintService::removeQueue(const QString& name, QString* why)
{
    QProcess lpadmin;
    lpadmin.setProcessChannelMode(QProcess::MergedChannels);
    lpadmin.start(QString::fromLatin1(kLpadmin), {QStringLiteral("-h"), QStringLiteral("127.0.0.1:%1").arg(m_port),
                                                  QStringLiteral("-x"), name});
    // All three checks are needed: a timeout, a crash and a refusal by lpadmin each count as
    // failure. `why` is written only then and may be null.
    const bool ok = lpadmin.waitForFinished(15000) && lpadmin.exitStatus() == QProcess::NormalExit && lpadmin.exitCode() == 0;
    if (!ok && why)
        *why = QString::fromLocal8Bit(lpadmin.readAll());
    return ok;
}

bool LocalPrintService::addQueue(const QString& name, const QString& device, const QString& ppd, QString* why)
{
    // -E must come after -p, where it enables the queue and makes it accept jobs; before -p it
    // would ask for encryption instead.
    QStringList args = {QStringLiteral("-h"), QStringLiteral("127.0.0.1:%1").arg(m_port), QStringLiteral("-p"), name,
                        QStringLiteral("-v"), device, QStringLiteral("-E")};
    // Models known to the service go in with -m, a PPD file with -P; an empty ppd adds neither
    // option, which leaves the queue raw.
    if (ppd.startsWith(QLatin1String("drv:")) || ppd == QLatin1String("everywhere"))
        args << QStringLiteral("-m") << ppd;
    else if (!ppd.isEmpty())
        args << QStringLiteral("-P") << ppd;
    QProcess lpadmin;
    lpadmin.setProcessChannelMode(QProcess::MergedChannels);
    lpadmin.start(QString::fromLatin1(kLpadmin), args);
    const bool ok = lpadmin.waitForFinished(15000) && lpadmin.exitStatus() == QProcess::NormalExit && lpadmin.exitCode() == 0;
    if (!ok && why)
        *why = QString::fromLocal8Bit(lpadmin.readAll());
    return ok;
}

// Empty when the log cannot be opened. The folder lives as long as this object, so the log can
// still be read after stop.
QString LocalPrintService::errorLog() const
{
    QFile f(m_dir.path() + QStringLiteral("/error_log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

} // namespace testing_support
