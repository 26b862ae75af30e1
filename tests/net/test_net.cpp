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

// The fixed seed gives the same bytes on every run, so a failure can be repeated. A size of 0
// yields an empty array.
QByteArray randomBytes(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gen(4711);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(gen.generate() & 0xff);
    return b;
}

// Replaces an existing file. Comparing the count with the size catches a short write and still
// accepts empty data, where both are 0.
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

// Hidden files are included so that a leftover piece under a dot name would be noticed too. QDir
// sorts by name by default, which lets callers compare against a fixed list.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Runs an FTP server on a temporary folder and keeps a site description that matches it. Tests
// reach the same files through the net functions and directly on disk, so one view checks the
// other.
class FtpTest : public ::testing::Test {
protected:
    void SetUp() override { startServer(0); }
    // Can be called again after server.stop() to change the rate; site is then refilled, since the
    // port may differ. GTEST_SKIP and FAIL return from this function only, so a test calling it
    // directly must check for the skip itself.
    void startServer(int rate)
    {
        QDir(root.path()).mkpath(QStringLiteral("docs"));
        QString why;
        if (!server.start(root.path(), QStringLiteral("shop"), QStringLiteral("pa ss'\"词"), rate, &why)) {
            // Without Python the server cannot run and the test is skipped; if Python is there and
            // the start fails, that is a real failure.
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
    // Declared after the two folders and therefore destroyed before them, so the server is gone
    // before its root folder is removed.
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
    // The sizes cover nothing at all, 3145745 bytes, which is no round multiple of a block, and a
    // short file. The last name is made of characters with a meaning in URLs, which would cut or
    // change the path if sent unescaped.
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
        // Read from the server's disk rather than downloaded, so an upload error cannot be hidden
        // by a matching download error.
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

// Every refusal is a failure of its own kind with a reason in Chinese (never curl's or
// the server's English), and a failed download writes nothing.
TEST_F(FtpTest, RefusalsSayWhyInChinese)
{
    const QString src = local.path() + QStringLiteral("/a.txt");
    ASSERT_TRUE(writeFile(src, "abc"));
    ASSERT_TRUE(writeFile(remoteDir() + QStringLiteral("/there.txt"), "xyz"));

    // Each copy differs from the working site in one field, so the failure it gets can be put down
    // to that field.
    net::FtpSite wrongPwd = site, badPort = site, noFolder = site, badHost = site, down = site, unknownHost = site,
                 readOnly = site, noRead = site;
    wrongPwd.password = QStringLiteral("wrong");
    badPort.port = QStringLiteral("21a");
    noFolder.folder = QStringLiteral("nowhere");
    badHost.host = QStringLiteral("127.0.0.1/x@y");
    unknownHost.host = QStringLiteral("no-such-host.invalid");
    readOnly.user = site.user + QStringLiteral("_ro");
    noRead.user = site.user + QStringLiteral("_noread");
    // Starting and stopping a second server yields a port number that was just valid and now
    // refuses connections.
    FtpTestServer other;   // a port where nothing listens any more
    QTemporaryDir otherRoot;
    ASSERT_TRUE(other.start(otherRoot.path(), QStringLiteral("u"), QStringLiteral("p")));
    down.port = other.port();
    other.stop();

    using F = net::Failure;
    // Each row holds the expected outcome for both directions; an empty text with F::None means
    // success. Settings errors read the same both ways, without the upload or download prefix.
    const struct {
        const char* what;
        net::FtpSite site;
        const char* upload;   // "" where the upload goes through
        F upKind;
        const char* download;  // of there.txt; "" where it goes through
        F downKind;
    } cases[] = {
        {"wrong password", wrongPwd, "上传文件失败：用户名或密码错误", F::Login, "下载文件失败：用户名或密码错误", F::Login},
        {"port not a number", badPort, "FTP端口号不正确：21a", F::Settings, "FTP端口号不正确：21a", F::Settings},
        {"host with address syntax", badHost, "FTP服务器地址不正确：127.0.0.1/x@y", F::Settings,
         "FTP服务器地址不正确：127.0.0.1/x@y", F::Settings},
        {"server down", down, "上传文件失败：无法连接服务器（服务器没有开启或拒绝连接）", F::Connect,
         "下载文件失败：无法连接服务器（服务器没有开启或拒绝连接）", F::Connect},
        {"host not found", unknownHost, "上传文件失败：找不到服务器（服务器地址不正确或网络不通）", F::Connect,
         "下载文件失败：找不到服务器（服务器地址不正确或网络不通）", F::Connect},
        {"missing folder", noFolder, "上传文件失败：服务器上没有文件夹“nowhere”", F::Folder,
         "下载文件失败：服务器上没有文件夹“nowhere”", F::Folder},
        {"no right to write", readOnly, "上传文件失败：没有在服务器上写入文件的权限", F::Denied, "", F::None},
        {"no right to read", noRead, "上传文件失败：没有在服务器上写入文件的权限", F::Denied,
         "下载文件失败：没有读取这个文件的权限", F::Denied},
    };
    net::Options quick;
    quick.connectSeconds = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const net::Result up = net::ftpUpload(c.site, src, QStringLiteral("b.txt"), quick);
        EXPECT_FALSE(up.ok);
        EXPECT_EQ(up.failure, c.upKind);
        EXPECT_EQ(up.error, QString::fromUtf8(c.upload));
        const QString dst = local.path() + QStringLiteral("/there.txt");
        const net::Result down2 = net::ftpDownload(c.site, QStringLiteral("there.txt"), dst, quick);
        // The expression is true when the expected text is empty, so only the read-only user,
        // whose download goes through, must get ok.
        EXPECT_EQ(down2.ok, !*c.download);
        EXPECT_EQ(down2.failure, c.downKind);
        EXPECT_EQ(down2.error, QString::fromUtf8(c.download));
        EXPECT_EQ(QFile::exists(dst), down2.ok);
        // Removed so that the next case cannot mistake this copy for its own download.
        QFile::remove(dst);
    }
    // After all the cases only the two files written by the test remain, so no refusal left a
    // piece on either side.
    EXPECT_EQ(entries(local.path()), QStringList{QStringLiteral("a.txt")});
    EXPECT_EQ(entries(remoteDir()), QStringList{QStringLiteral("there.txt")});

    // a file the server does not have, to fetch or to delete; and one it may not delete
    net::Result missing = net::ftpDownload(site, QStringLiteral("gone.txt"), local.path() + QStringLiteral("/g.txt"));
    EXPECT_EQ(missing.failure, F::NoFile);
    EXPECT_EQ(missing.error, QStringLiteral("下载文件失败：服务器上没有这个文件"));
    EXPECT_FALSE(QFile::exists(local.path() + QStringLiteral("/g.txt")));
    missing = net::ftpDelete(site, QStringLiteral("gone.txt"));
    EXPECT_EQ(missing.failure, F::NoFile);
    EXPECT_EQ(missing.error, QStringLiteral("删除文件失败：服务器上没有这个文件"));
    // The read-only user can see the file, so this must be reported as a denied deletion and not
    // as a missing file.
    const net::Result kept = net::ftpDelete(readOnly, QStringLiteral("there.txt"));
    EXPECT_EQ(kept.failure, F::Denied);
    EXPECT_EQ(kept.error, QStringLiteral("删除文件失败：没有删除这个文件的权限"));
    EXPECT_TRUE(QFile::exists(remoteDir() + QStringLiteral("/there.txt")));
}

// A transfer cut off half way (here by the time limit on a slow server) leaves no
// piece behind: not on the server after an upload, not locally after a download,
// where an older file of the same name stays as it was.
TEST_F(FtpTest, TransferCutHalfWayLeavesNothing)
{
    server.stop();
    // The data below is 8 times this rate while the limit is 2 seconds, so the time runs out with
    // the transfer under way.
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
    // Far above the 2 second limit, to allow for a slow machine while still catching a transfer
    // that ignores the limit.
    EXPECT_LT(t.elapsed(), 15000);
    EXPECT_TRUE(entries(remoteDir()).isEmpty()) << entries(remoteDir()).join(QLatin1Char('|')).toStdString();

    // Put on the server's disk directly, because the upload above was meant to fail.
    ASSERT_TRUE(writeFile(remoteDir() + QStringLiteral("/big.bin"), big));
    const QString dst = local.path() + QStringLiteral("/合同.bin");
    ASSERT_TRUE(writeFile(dst, "older copy"));
    // While the transfer runs, a progress window shows how far it is.
    bool progressShown = false;
    // Set before the download because that call does not return until the transfer ends. The check
    // fires after 1 second, inside the 2 second limit, and only runs if the download keeps the
    // event loop going.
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
    // The window must be gone after a failed transfer as well.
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
    // A blank becomes "+", while "*-._" stay as they are and "~" turns into %7E. Other characters
    // are escaped byte by byte in UTF-8, so the first Chinese one gives %E6%82%A8. A null value
    // still sends its name with "=".
    EXPECT_EQ(net::formEncode(fields),
              QByteArray("account=a+b&msg=%E6%82%A8%E5%A5%BD%E3%80%90%E4%B9%A6%E5%BA%97%E3%80%91*-._%7E%2B%26%3D%25%27"
                         "&product="));
}

TEST(HttpPost, RepliesStatusesAndSilence)
{
    HttpTestServer http;
    // Replies are used in the order queued: a normal one, a server error, and one where the server
    // takes the request but stays silent.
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
    // The status is kept although the call failed, so a caller can tell an error reply from no
    // reply.
    EXPECT_EQ(r.status, 500);
    EXPECT_TRUE(r.error.contains(QStringLiteral("HTTP 500"))) << r.error.toStdString();

    net::Options opt;
    opt.totalSeconds = 1;
    QElapsedTimer t;
    t.start();
    r = net::httpPostForm(http.url(), fields, opt);
    EXPECT_FALSE(r.ok);
    // the request went out whole: no answer is not a failure the program can vouch for
    EXPECT_TRUE(r.error.contains(QStringLiteral("没有应答"))) << r.error.toStdString();
    EXPECT_LT(t.elapsed(), 5000);
    // Three calls made three requests: neither the error nor the silence led to a repeat, which
    // could have posted the same form twice.
    EXPECT_EQ(http.requests().size(), 3);
}
