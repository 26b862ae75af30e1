// The network layer against real servers on 127.0.0.1: an FTP server and an HTTP server.
#include "../support/local_servers.h"
#include "../support/program_folder.h"
#include "platform/net/net.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::FtpTestServer;
using testing_support::HttpTestServer;

namespace {

QByteArray randomBytes(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gen(4711);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(gen.generate() & 0xff);
    return b;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class FtpTest : public ::testing::Test {
protected:
    void SetUp() override { startServer(0); }
    void startServer(int rate)
    {
        QDir(root.path()).mkpath(QStringLiteral("docs"));
        QString why;
        if (!server.start(root.path(), QStringLiteral("shop"), QStringLiteral("pa ss'\"词"), rate, &why)) {
            if (FtpTestServer::python().isEmpty())
                GTEST_SKIP() << why.toStdString();
            FAIL() << why.toStdString();
        }
        site = {QStringLiteral("127.0.0.1"), QStringLiteral("shop"), QStringLiteral("pa ss'\"词"), server.port(),
                QStringLiteral("docs")};
    }
    QString remoteDir() const { return root.path() + QStringLiteral("/docs"); }

    QTemporaryDir root;
    QTemporaryDir local;
    FtpTestServer server;
    net::FtpSite site;
};

} // namespace

// Upload, list, download byte for byte and delete, for an empty file, a binary file
// and names with quotes, blanks and Chinese characters.
TEST_F(FtpTest, RoundTripKeepsEveryByte)
{
    struct Case {
        QString name;
        qsizetype size;
    };
    const QList<Case> cases = {{QStringLiteral("empty.txt"), 0},
                               {QStringLiteral("合同 \"甲\" 'b'.doc"), 3 * 1024 * 1024 + 17},
                               {QStringLiteral("100%#?&;.bin"), 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QByteArray data = randomBytes(c.size);
        const QString src = local.path() + QStringLiteral("/src-") + c.name;
        ASSERT_TRUE(writeFile(src, data));

        net::Result r = net::ftpUpload(site, src, c.name);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(readFile(remoteDir() + QLatin1Char('/') + c.name), data);

        QStringList names;
        r = net::ftpList(site, names);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_TRUE(names.contains(c.name)) << names.join(QLatin1Char('|')).toStdString();

        const QString dst = local.path() + QStringLiteral("/got-") + c.name;
        r = net::ftpDownload(site, c.name, dst);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(readFile(dst), data);

        r = net::ftpDelete(site, c.name);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_FALSE(QFile::exists(remoteDir() + QLatin1Char('/') + c.name));
        net::ftpList(site, names);
        EXPECT_FALSE(names.contains(c.name));
    }
}

// Every refusal is a failure with a reason, and a failed download writes nothing.
TEST_F(FtpTest, RefusalsSayWhy)
{
    const QString src = local.path() + QStringLiteral("/a.txt");
    ASSERT_TRUE(writeFile(src, "abc"));
    ASSERT_TRUE(writeFile(remoteDir() + QStringLiteral("/there.txt"), "xyz"));

    struct Case {
        const char* what;
        net::FtpSite site;
        const char* reason;
    };
    net::FtpSite wrongPwd = site, badPort = site, noFolder = site, badHost = site, down = site;
    wrongPwd.password = QStringLiteral("wrong");
    badPort.port = QStringLiteral("21a");
    noFolder.folder = QStringLiteral("nowhere");
    badHost.host = QStringLiteral("127.0.0.1/x@y");
    FtpTestServer other;   // a port where nothing listens any more
    QTemporaryDir otherRoot;
    ASSERT_TRUE(other.start(otherRoot.path(), QStringLiteral("u"), QStringLiteral("p")));
    down.port = other.port();
    other.stop();
    const QList<Case> cases = {{"wrong password", wrongPwd, "用户名或密码错误"},
                               {"port not a number", badPort, "端口号不正确"},
                               {"missing folder", noFolder, "服务器拒绝访问"},
                               {"host with address syntax", badHost, "地址不正确"},
                               {"server down", down, "无法连接服务器"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        net::Result up = net::ftpUpload(c.site, src, QStringLiteral("b.txt"));
        EXPECT_FALSE(up.ok);
        EXPECT_TRUE(up.error.contains(QString::fromUtf8(c.reason))) << up.error.toStdString();
        const QString dst = local.path() + QStringLiteral("/there.txt");
        net::Result down2 = net::ftpDownload(c.site, QStringLiteral("there.txt"), dst);
        EXPECT_FALSE(down2.ok);
        EXPECT_FALSE(QFile::exists(dst));
    }
    EXPECT_EQ(entries(local.path()), QStringList{QStringLiteral("a.txt")});
    EXPECT_EQ(entries(remoteDir()), QStringList{QStringLiteral("there.txt")});

    net::Result missing = net::ftpDownload(site, QStringLiteral("gone.txt"), local.path() + QStringLiteral("/g.txt"));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("没有这个文件"))) << missing.error.toStdString();
    EXPECT_FALSE(QFile::exists(local.path() + QStringLiteral("/g.txt")));
}

// A transfer cut off half way (here by the time limit on a slow server) leaves no
// piece behind: not on the server after an upload, not locally after a download,
// where an older file of the same name stays as it was.
TEST_F(FtpTest, TransferCutHalfWayLeavesNothing)
{
    server.stop();
    startServer(256 * 1024);
    if (IsSkipped())
        return;
    const QByteArray big = randomBytes(2 * 1024 * 1024);
    const QString src = local.path() + QStringLiteral("/big.bin");
    ASSERT_TRUE(writeFile(src, big));
    net::Options opt;
    opt.totalSeconds = 2;
    opt.progressText = QStringLiteral("正在传输");

    QElapsedTimer t;
    t.start();
    net::Result up = net::ftpUpload(site, src, QStringLiteral("big.bin"), opt);
    EXPECT_FALSE(up.ok);
    EXPECT_TRUE(up.error.contains(QStringLiteral("超时"))) << up.error.toStdString();
    EXPECT_LT(t.elapsed(), 15000);
    EXPECT_TRUE(entries(remoteDir()).isEmpty()) << entries(remoteDir()).join(QLatin1Char('|')).toStdString();

    ASSERT_TRUE(writeFile(remoteDir() + QStringLiteral("/big.bin"), big));
    const QString dst = local.path() + QStringLiteral("/合同.bin");
    ASSERT_TRUE(writeFile(dst, "older copy"));
    // While the transfer runs, a progress window shows how far it is.
    bool progressShown = false;
    QTimer::singleShot(1000, [&progressShown] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("netProgress") && w->isVisible()) {
                progressShown = true;
                EXPECT_GT(static_cast<QProgressDialog*>(w)->value(), 0);
                testing_support::saveScreenshot(w, QStringLiteral("net_progress"));
            }
    });
    net::Result down = net::ftpDownload(site, QStringLiteral("big.bin"), dst, opt);
    EXPECT_TRUE(progressShown);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String("netProgress") && w->isVisible());
    EXPECT_FALSE(down.ok);
    EXPECT_EQ(readFile(dst), QByteArray("older copy"));
    EXPECT_EQ(entries(local.path()), (QStringList{QStringLiteral("big.bin"), QStringLiteral("合同.bin")}));
}

TEST(FormEncode, Utf8BlanksAndReservedCharacters)
{
    const net::FormFields fields = {{QStringLiteral("account"), QStringLiteral("a b")},
                                    {QStringLiteral("msg"), QStringLiteral("您好【书店】*-._~+&=%'")},
                                    {QStringLiteral("product"), QString()}};
    EXPECT_EQ(net::formEncode(fields),
              QByteArray("account=a+b&msg=%E6%82%A8%E5%A5%BD%E3%80%90%E4%B9%A6%E5%BA%97%E3%80%91*-._%7E%2B%26%3D%25%27"
                         "&product="));
}

TEST(HttpPost, RepliesStatusesAndSilence)
{
    HttpTestServer http;
    http.enqueue({200, "20240101120000,0\n123"});
    http.enqueue({500, "oops"});
    http.enqueue({200, {}, true});
    const net::FormFields fields = {{QStringLiteral("k"), QStringLiteral("值")}};

    net::Result r = net::httpPostForm(http.url(QStringLiteral("/msg/HttpSendSM")), fields);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, QByteArray("20240101120000,0\n123"));
    ASSERT_EQ(http.requests().size(), 1);
    EXPECT_EQ(http.requests()[0].method, QByteArray("POST"));
    EXPECT_EQ(http.requests()[0].path, QByteArray("/msg/HttpSendSM"));
    EXPECT_EQ(http.requests()[0].headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(http.requests()[0].body, QByteArray("k=%E5%80%BC"));

    r = net::httpPostForm(http.url(), fields);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 500);
    EXPECT_TRUE(r.error.contains(QStringLiteral("HTTP 500"))) << r.error.toStdString();

    net::Options opt;
    opt.totalSeconds = 1;
    QElapsedTimer t;
    t.start();
    r = net::httpPostForm(http.url(), fields, opt);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("超时"))) << r.error.toStdString();
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(http.requests().size(), 3);
}
