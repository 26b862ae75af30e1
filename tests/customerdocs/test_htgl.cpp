// Contracts through their windows: the manager, the editor, the viewer and the FTP
// settings, with attachments kept beside the program or on a real FTP server.
#include "cdocs_fixture.h"
#include "../support/window_look.h"
#include "../support/local_servers.h"
#include "customerdocs/htgl_post.h"
#include "customerdocs/htgl_windows.h"
#include "customerdocs/tf_htgl.h"
#include "customerdocs/tf_htgl_chakan.h"
#include "customerdocs/tf_htgl_ftp.h"
#include "customerdocs/tf_htgl_sele.h"
#include "foundation/members.h"
#include "foundation/para.h"
#include "platform/net/net.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shell/tf_mainform.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <sys/mount.h>

using cdocs_test::CdocsTest;
using testing_support::FtpTestServer;

namespace {

QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

class Htgl : public CdocsTest {
protected:
    TF_Htgl* manager()
    {
        TF_Htgl* w = ui::keptForm(F_Htgl);
        w->formActivate();
        return w;
    }
    // The editor as the manager opens it, filled in by `fill`, then saved.
    void expectEditor(std::function<void(TF_Htgl_Sele*)> fill)
    {
        hooks->expectDialog(QStringLiteral("TF_Htgl_Sele"), [fill](QDialog* d) {
            auto* e = static_cast<TF_Htgl_Sele*>(d);
            fill(e);
            return int(QDialog::Accepted);
        });
    }
    // Picks a party in the editor's panel by typing part of its name.
    static void pickParty(TF_Htgl_Sele* e, const QString& typed)
    {
        e->btnSeleGhsClick();
        e->tkey->setText(typed);
        ASSERT_EQ(e->gridGhs->visibleRowCount(), 1);
        e->gridGhs->setCurrentViewRow(0);
        e->btnGhsOkClick();
    }
    // Adds a contract through the manager; file "" for none. Returns its code.
    // `notice` is a message the save is expected to show (or to start with, unless exact).
    QString addThroughManager(TF_Htgl* w, const QString& party, const QString& name, const QString& file,
                              const QString& notice = {}, bool exact = true)
    {
        expectEditor([&](TF_Htgl_Sele* e) {
            pickParty(e, party);
            e->comUser->selectText(QStringLiteral("李四"));
            e->tname->setText(name);
            e->tnote->setPlainText(QStringLiteral("第一条：按时供货。"));
            if (!file.isEmpty()) {
                hooks->expectFile(file);
                e->btnPathClick();
            }
            if (!notice.isEmpty())
                hooks->expectMessage(notice, ui::Ok, exact);
            e->btnSaveClick();
        });
        w->btnAddClick();
        return val(QStringLiteral("select max(ht_sn) from jxc_htgl"));
    }
    // The viewer on a contract, with its attachment clicked.
    QString viewAndOpen(const QString& htSn, const QString& notice = {}, bool exact = true)
    {
        QString shownName;
        hooks->expectDialog(QStringLiteral("TF_Htgl_Chakan"), [&](QDialog* d) {
            auto* v = static_cast<TF_Htgl_Chakan*>(d);
            shownName = v->lfujian->text();
            if (!notice.isEmpty())
                hooks->expectMessage(notice, ui::Ok, exact);
            v->lfujianClick();
            return int(QDialog::Rejected);
        });
        seleFlag = htSn;
        ui::keptForm(F_Htgl_Chakan)->showModal();
        return shownName;
    }
    bool startFtp(FtpTestServer& server, const QString& root, int rate = 0)
    {
        QDir(root).mkpath(QStringLiteral("htfiles"));
        QString why;
        if (!server.start(root, QStringLiteral("shop"), QStringLiteral("secret"), rate, &why)) {
            if (FtpTestServer::python().isEmpty())
                return false;
            ADD_FAILURE() << why.toStdString();
            return false;
        }
        saveFtpSettings({QStringLiteral("127.0.0.1"), QStringLiteral("shop"), QStringLiteral("secret"), server.port(),
                         QStringLiteral("htfiles")});
        return true;
    }
    QTemporaryDir files;   // where the operator's files come from
};

} // namespace

TEST_F(Htgl, FtpSettingsDialogChecksInOrderAndKeepsOneRow)
{
    TF_Htgl_Ftp* d = ui::keptForm(F_Htgl_Ftp);
    d->formActivate();
    EXPECT_EQ(d->tport->text(), "21");   // no row yet
    EXPECT_EQ(d->tip->text(), "");
    struct Case {
        const char *ip, *user, *pwd, *port, *message;
    } cases[] = {{" ", "u", "p", "21", "IP地址必须填写！"},
                 {"1.2.3.4", " ", "p", "21", "用户名必须填写！"},
                 {"1.2.3.4", "u", "", "21", "密码、端口号必须填写！"},
                 {"1.2.3.4", "u", "p", "", "密码、端口号必须填写！"}};
    for (const Case& c : cases) {
        d->tip->setText(QString::fromUtf8(c.ip));
        d->tuser->setText(QString::fromUtf8(c.user));
        d->tpwd->setText(QString::fromUtf8(c.pwd));
        d->tport->setText(QString::fromUtf8(c.port));
        hooks->expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        d->btnSaveClick();
    }
    EXPECT_EQ(val("select count(*) from jxc_ftpcs"), "0");
    for (int i = 0; i < 2; ++i) {
        d->formActivate();
        d->tip->setText(QStringLiteral(" 192.168.1.9 "));
        d->tuser->setText(QStringLiteral(" ftpuser "));
        d->tpwd->setText(QStringLiteral("p w"));
        d->tport->setText(QStringLiteral("2121"));
        d->tfolder->setText(QStringLiteral(" 合同 "));
        d->btnSaveClick();
    }
    EXPECT_EQ(row("select count(*),ftp_ip,ftp_user,ftp_pwd,ftp_port,ftp_folder from jxc_ftpcs"),
              "1|192.168.1.9|ftpuser|p w|2121|合同");
    d->formActivate();
    EXPECT_EQ(d->tport->text(), "2121");
    testing_support::saveScreenshot(d, QStringLiteral("htgl_ftp"));
}

TEST_F(Htgl, EditorRefusesWithoutPartyNameOrHandler)
{
    editMode = QStringLiteral("add");
    seleFlag = QStringLiteral("0");
    TF_Htgl_Sele* e = ui::keptForm(F_Htgl_Sele);
    e->formActivate();
    EXPECT_EQ(e->comUser->currentText(), "默认员工");   // the first handler
    hooks->expectMessage(QStringLiteral("必须选择合同单位！"), ui::Ok, true);
    e->tname->setText(QStringLiteral("合同"));
    e->btnSaveClick();
    pickParty(e, QStringLiteral("xhsd"));   // by short code, any letter case
    EXPECT_EQ(e->tghs->text(), "新华书店");
    e->tname->setText(QStringLiteral("  "));
    hooks->expectMessage(QStringLiteral("合同名称必须填写！"), ui::Ok, true);
    e->btnSaveClick();
    e->tname->setText(QStringLiteral("合同"));
    e->comUser->setCurrentIndex(-1);
    hooks->expectMessage(QStringLiteral("请选择经办人！"), ui::Ok, true);
    e->btnSaveClick();
    EXPECT_EQ(val("select count(*) from jxc_htgl"), "0");
    EXPECT_TRUE(e->btnSave->isEnabled());
}

// Without FTP settings the attachment is a copy beside the program, under a stored
// name of its own; modifying without a new file keeps it; the viewer opens the copy;
// deleting the contract takes the copy and frees the receipt it was attached to.
TEST_F(Htgl, LocalAttachmentFromAddToDelete)
{
    const QString chosen = files.path() + QStringLiteral("/供货 \"合同\" 'A'.pdf");
    const QByteArray data = randomBytes(4096);
    ASSERT_TRUE(writeFile(chosen, data));
    TF_Htgl* w = manager();
    const QString sn = addThroughManager(w, QStringLiteral("新华"), QStringLiteral(" 教材供货合同 "), chosen);
    EXPECT_EQ(sn, "100001");
    EXPECT_EQ(row("select ht_sn,ht_rq,ht_name,ht_jm,ht_note,ht_path,ht_fjname,ht_type,u_sn,ghs_sn,gl_djh from jxc_htgl"),
              "100001|" + today() + "|教材供货合同|JCGHHT|第一条：按时供货。|" + appDir() + "ghsht/|供货 \"合同\" 'A'.pdf|ghs|100002|100002|");
    const QString fujian = val("select ht_fujian from jxc_htgl");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{17}\\.pdf$")).match(fujian).hasMatch()) << fujian.toStdString();
    EXPECT_EQ(readFile(appDir() + "ghsht/" + fujian), data);
    EXPECT_EQ(w->cxGridView->footerText(QStringLiteral("ht_sn")), "记录数：1");
    EXPECT_EQ(w->list().fieldByName(QStringLiteral("ghs_name")).asString(), "新华书店");

    // modified without choosing a file: the attachment stays
    expectEditor([](TF_Htgl_Sele* e) {
        EXPECT_EQ(e->tghs->text(), "新华书店");
        EXPECT_EQ(e->comUser->currentText(), "李四");
        EXPECT_TRUE(e->lfujian->text().endsWith(QStringLiteral("ghsht/供货 \"合同\" 'A'.pdf")));
        e->tname->setText(QStringLiteral("教材供货合同（修订）"));
        e->btnSaveClick();
    });
    w->btnModiClick();
    EXPECT_EQ(row("select ht_name,ht_fjname,ht_fujian from jxc_htgl"),
              "教材供货合同（修订）|供货 \"合同\" 'A'.pdf|" + fujian);
    EXPECT_TRUE(passValue.isEmpty());

    EXPECT_EQ(viewAndOpen(sn), "供货 \"合同\" 'A'.pdf");
    EXPECT_EQ(opened, QStringList{appDir() + "ghsht/" + fujian});

    // attached to a receipt, then deleted: the receipt forgets it, the copy goes
    execSql("insert into jxc_jhd (j_sn,ghs_sn,ht_sn) values ('CJ16030110001','100002','100001')");
    updateHtDj(sn, QStringLiteral("100002"), QStringLiteral("CJ16030110001"));
    hooks->answerNo(QStringLiteral("您确定要删除该合同信息吗！"));
    w->btnDeleClick();
    EXPECT_EQ(val("select count(*) from jxc_htgl"), "1");
    hooks->answerYes(QStringLiteral("您确定要删除该合同信息吗！"));
    w->btnDeleClick();
    EXPECT_EQ(val("select count(*) from jxc_htgl"), "0");
    EXPECT_EQ(val("select ht_sn from jxc_jhd"), "");
    EXPECT_FALSE(QFile::exists(appDir() + "ghsht/" + fujian));
    EXPECT_EQ(w->cxGridView->visibleRowCount(), 0);
}

// An attachment too large for what is left of the disk: the contract is not saved, no
// part of the copy is left, and the clerk is told why.
TEST_F(Htgl, AnAttachmentOntoAFullDiskSaysWhyAndLeavesNothing)
{
    const QString kept = appDir() + QStringLiteral("ghsht");
    ASSERT_TRUE(QDir().mkpath(kept));
    const QByteArray dir = QFile::encodeName(kept);
    if (::mount("tmpfs", dir.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: run as root";
    struct Unmount {
        QByteArray dir;
        ~Unmount() { ::umount2(dir.constData(), MNT_DETACH); }
    } unmount{dir};
    const QString chosen = files.path() + QStringLiteral("/大合同.pdf");
    ASSERT_TRUE(writeFile(chosen, randomBytes(256 * 1024)));
    TF_Htgl* w = manager();
    addThroughManager(w, QStringLiteral("新华"), QStringLiteral("教材供货合同"), chosen,
                      "合同附件复制失败：" + chosen + "（磁盘空间不足）");
    EXPECT_EQ(val("select count(*) from jxc_htgl"), "0");
    EXPECT_TRUE(QDir(kept).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// An attachment that cannot be opened says why: its copy is gone, or nothing on
// this computer opens its kind (the shell's open fails).
TEST_F(Htgl, AnAttachmentThatCannotBeOpenedSaysWhy)
{
    const QString chosen = files.path() + QStringLiteral("/合同.xyz");
    ASSERT_TRUE(writeFile(chosen, "text"));
    const QString sn = addThroughManager(manager(), QStringLiteral("新华"), QStringLiteral("合同"), chosen);
    const QString copy = appDir() + "ghsht/" + val("select ht_fujian from jxc_htgl");

    sys::setShellOpener([this](const QString& p) {
        opened << p;
        return false;
    });
    viewAndOpen(sn, QStringLiteral("合同附件无法打开：系统中没有能打开这种文件的程序。\r\n附件保存在：") +
                        QDir::toNativeSeparators(copy));
    EXPECT_EQ(opened, QStringList{copy});

    ASSERT_TRUE(QFile::remove(copy));
    opened.clear();
    viewAndOpen(sn, QStringLiteral("合同附件不存在，无法打开：\r\n") + QDir::toNativeSeparators(copy));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(hooks->allDone());
}

TEST_F(Htgl, ManagerSearchesByTypePeriodAndText)
{
    for (const char* sql :
         {"insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_jm,ht_type,u_sn,ghs_sn,gl_djh) values "
          "('100001','2016-03-01','纸张合同','ZZHT','ghs','100001','100002','CJ16030110001')",
          "insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_jm,ht_type,u_sn,ghs_sn) values "
          "('100002','2016-03-31','印刷合同','YSHT','ghs','100002','100001')",
          "insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_jm,ht_type,u_sn,ghs_sn) values "
          "('100003','2016-03-15','教材合同','JCHT','kh','100001','100002')",
          "insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_jm,ht_type,u_sn,ghs_sn) values "
          "('100004','2016-04-01','四月合同','SYHT','ghs','100001','100002')"})
        execSql(QString::fromUtf8(sql));
    csHt = QStringLiteral("1");
    TF_Htgl* w = manager();
    EXPECT_TRUE(w->cxGridView->isColumnVisible(QStringLiteral("gl_djh")));
    auto shown = [w] {
        QStringList out;
        for (int r = 0; r < w->cxGridView->visibleRowCount(); ++r)
            out << w->list().cellText(w->cxGridView->sourceRow(r), w->list().fieldIndex(QStringLiteral("ht_sn")));
        return out.join(QLatin1Char(','));
    };
    w->tdate11->setText(QStringLiteral("2016-03-01"));
    w->tdate12->setText(QStringLiteral("2016-03-31"));
    w->btnSearch1Click();
    EXPECT_EQ(shown(), "100002,100001");   // newest first; the end day counts
    struct Case {
        const char* key;
        const char* expect;
    } cases[] = {{"yS", "100002"}, {"新华", "100001"}, {"纸张", "100001"}, {"100001", "100002"}, {"无此", ""}};
    for (const Case& c : cases) {
        w->tkey->setText(QString::fromUtf8(c.key));
        w->btnSearch1Click();
        EXPECT_EQ(shown(), c.expect) << c.key;
    }
    w->tkey->clear();
    w->comType->setCurrentIndex(1);
    w->btnSearch1Click();
    EXPECT_EQ(shown(), "100003");
    EXPECT_EQ(w->list().fieldByName(QStringLiteral("ghs_name")).asString(), "阳光学校");
    csHt = QStringLiteral("0");
    w->formActivate();
    EXPECT_FALSE(w->cxGridView->isColumnVisible(QStringLiteral("gl_djh")));
    EXPECT_EQ(w->comType->currentIndex(), 0);
}

// With FTP settings the attachment goes to the server under its stored name and the
// viewer fetches it back byte for byte: an empty file and one of 50 MB, named with
// quotes and Chinese characters. Deleting the contract leaves the server's file.
TEST_F(Htgl, FtpAttachmentsGoToTheServerAndComeBack)
{
    QTemporaryDir root;
    FtpTestServer server;
    if (!startFtp(server, root.path()))
        GTEST_SKIP() << "python3-pyftpdlib is not installed: no FTP server to test against";
    struct Case {
        QString name;
        qsizetype size;
    };
    const QList<Case> cases = {{QStringLiteral("空白.txt"), 0},
                               {QStringLiteral("年度\"采购\"合同 'v2'.bin"), 50 * 1024 * 1024}};
    TF_Htgl* w = manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QByteArray data = randomBytes(c.size);
        const QString chosen = files.path() + QLatin1Char('/') + c.name;
        ASSERT_TRUE(writeFile(chosen, data));
        const QString sn = addThroughManager(w, QStringLiteral("新华"), QStringLiteral("采购合同"), chosen);
        const QString fujian = val("select ht_fujian from jxc_htgl where ht_sn=?1", {{QString(), sn}});
        EXPECT_EQ(val("select ht_path from jxc_htgl where ht_sn=?1", {{QString(), sn}}), "远程FTP服务器");
        EXPECT_EQ(readFile(root.path() + "/htfiles/" + fujian), data);
        QStringList names;
        ASSERT_TRUE(net::ftpList(readFtpSettings().site(), names).ok);
        EXPECT_TRUE(names.contains(fujian));

        // the viewer downloads under the operator's own file name, in the contract's
        // own folder, and opens that
        opened.clear();
        EXPECT_EQ(viewAndOpen(sn), c.name);
        const QString local = contractDownloadFile(false, sn, fujian, c.name);
        EXPECT_TRUE(local.startsWith(appDir() + "ghsht/" + sn + "/")) << local.toStdString();
        EXPECT_TRUE(local.endsWith("/" + c.name)) << local.toStdString();
        EXPECT_EQ(opened, QStringList{local});
        EXPECT_EQ(readFile(local), data);

        hooks->answerYes(QStringLiteral("您确定要删除该合同信息吗！"));
        w->btnDeleClick();
        EXPECT_EQ(val("select count(*) from jxc_htgl where ht_sn=?1", {{QString(), sn}}), "0");
        EXPECT_FALSE(QFile::exists(local)) << "the download goes with the contract";
        EXPECT_FALSE(QFile::exists(appDir() + "ghsht/" + fujian)) << "so does the copy kept at the save";
        EXPECT_TRUE(QFile::exists(root.path() + "/htfiles/" + fujian)) << "files on the server are never deleted";
    }
    // a contract saved without a file still says where files live
    addThroughManager(w, QStringLiteral("新华"), QStringLiteral("无附件合同"), QString());
    EXPECT_EQ(row("select ht_path,ht_fujian,ht_fjname from jxc_htgl where ht_name='无附件合同'"), "远程FTP服务器||");
}

// A server that is down, refuses the password or lets the user read but not write:
// the contract is saved and the operator told what went wrong on the first line and
// why on the second, in Chinese; the viewer says so and opens what copy there is.
TEST_F(Htgl, FtpRefusalsAreReportedAndNothingIsLost)
{
    QTemporaryDir root;
    FtpTestServer server;
    if (!startFtp(server, root.path()))
        GTEST_SKIP() << "python3-pyftpdlib is not installed: no FTP server to test against";
    const QString chosen = files.path() + QStringLiteral("/合同.doc");
    ASSERT_TRUE(writeFile(chosen, "contract text"));
    TF_Htgl* w = manager();
    const QString good = addThroughManager(w, QStringLiteral("新华"), QStringLiteral("先传上去"), chosen);
    viewAndOpen(good);
    const QString downloaded = contractDownloadFile(
        false, good, val("select ht_fujian from jxc_htgl where ht_sn=?1", {{QString(), good}}), QStringLiteral("合同.doc"));
    ASSERT_EQ(readFile(downloaded), QByteArray("contract text"));

    const struct {
        const char* what;
        const char* setting;   // the change to the FTP settings; none stops the server
        const char* upload;    // the message before the line naming the kept copy
        const char* download;  // "" where the download goes through
    } cases[] = {
        {"wrong password", "update jxc_ftpcs set ftp_pwd='nope'", "FTP登录失败！\r\n上传文件失败：用户名或密码错误",
         "FTP登录失败！\r\n下载文件失败：用户名或密码错误"},
        {"no right to write", "update jxc_ftpcs set ftp_user='shop_ro',ftp_pwd='secret'",
         "FTP服务器拒绝保存文件！\r\n上传文件失败：没有在服务器上写入文件的权限", ""},
        {"server down", nullptr, "FTP连接失败！\r\n上传文件失败：无法连接服务器（服务器没有开启或拒绝连接）",
         "FTP连接失败！\r\n下载文件失败：无法连接服务器（服务器没有开启或拒绝连接）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.setting)
            execSql(QString::fromUtf8(c.setting));
        else
            server.stop();
        const QString sn = addThroughManager(w, QStringLiteral("新华"), QStringLiteral("传不上去"), chosen,
                                             QString::fromUtf8(c.upload) + "\r\n合同附件已保存在本机：", false);
        // recorded where the file really is: the copy kept on this machine
        EXPECT_EQ(val("select ht_path from jxc_htgl where ht_sn=?1", {{QString(), sn}}), appDir() + "ghsht/");
        const QString fujian = val("select ht_fujian from jxc_htgl where ht_sn=?1", {{QString(), sn}});
        EXPECT_EQ(hooks->lastMessage(), QString::fromUtf8(c.upload) + "\r\n合同附件已保存在本机：" +
                                            QDir::toNativeSeparators(appDir() + "ghsht/" + fujian));
        EXPECT_EQ(readFile(appDir() + "ghsht/" + fujian), QByteArray("contract text")) << "the local copy is kept";
        EXPECT_FALSE(QFile::exists(root.path() + "/htfiles/" + fujian));
        // and the viewer opens that copy without asking the server
        opened.clear();
        viewAndOpen(sn);
        EXPECT_EQ(opened, QStringList{appDir() + "ghsht/" + fujian});

        opened.clear();
        viewAndOpen(good, QString::fromUtf8(c.download));
        EXPECT_EQ(opened, QStringList{downloaded});
        EXPECT_EQ(readFile(downloaded), QByteArray("contract text"));
    }
    // a port that is not a number is a connection failure too
    execSql("update jxc_ftpcs set ftp_port='21x'");
    viewAndOpen(good, QStringLiteral("FTP连接失败！\r\nFTP端口号不正确：21x"), false);
    // with no earlier download the copy kept at the save opens
    QFile::remove(downloaded);
    const QString kept = appDir() + "ghsht/" + val("select ht_fujian from jxc_htgl where ht_sn=?1", {{QString(), good}});
    opened.clear();
    viewAndOpen(good, QStringLiteral("FTP连接失败！\r\nFTP端口号不正确：21x"), false);
    EXPECT_EQ(opened, QStringList{kept});
    // with neither, the message says why nothing opens, and nothing is opened
    QFile::remove(kept);
    opened.clear();
    viewAndOpen(good, QStringLiteral("FTP连接失败！\r\nFTP端口号不正确：21x"), false);
    EXPECT_TRUE(opened.isEmpty());
}

// A contract recorded as on the server whose file never got there (so saved by an
// earlier version after a failed upload): the viewer says so and opens the copy kept
// on this machine under its stored name.
TEST_F(Htgl, AFileMissingOnTheServerOpensTheKeptCopy)
{
    QTemporaryDir root;
    FtpTestServer server;
    if (!startFtp(server, root.path()))
        GTEST_SKIP() << "python3-pyftpdlib is not installed: no FTP server to test against";
    execSql("insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_type,u_sn,ghs_sn,ht_path,ht_fujian,ht_fjname) values "
            "('100001','2016-03-01','没传上去','ghs','100001','100002','远程FTP服务器','20160301120000000.doc','合同.doc')");
    QDir().mkpath(appDir() + "ghsht");
    const QString kept = appDir() + "ghsht/20160301120000000.doc";
    ASSERT_TRUE(writeFile(kept, "kept text"));
    viewAndOpen(QStringLiteral("100001"), QStringLiteral("FTP服务器上没有这个文件！\r\n下载文件失败：服务器上没有这个文件"));
    EXPECT_EQ(opened, QStringList{kept});
    EXPECT_EQ(QDir(appDir() + "ghsht").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("20160301120000000.doc")})
        << "no empty download or folder is left";

    // without FTP settings the kept copy opens as well
    execSql("delete from jxc_ftpcs");
    opened.clear();
    viewAndOpen(QStringLiteral("100001"));
    EXPECT_EQ(opened, QStringList{kept});
}

// Two contracts whose attachments carry the same file name: each opens only its own
// file, whichever of them the server cannot give: its own earlier download, else the
// copy kept at its save, else nothing. Deleting one takes its copies and leaves the
// other's.
TEST_F(Htgl, ContractsWithFilesOfTheSameNameOpenOnlyTheirOwn)
{
    QTemporaryDir root;
    FtpTestServer server;
    if (!startFtp(server, root.path()))
        GTEST_SKIP() << "python3-pyftpdlib is not installed: no FTP server to test against";
    TF_Htgl* w = manager();
    QDir(files.path()).mkpath(QStringLiteral("a"));
    QDir(files.path()).mkpath(QStringLiteral("e"));
    ASSERT_TRUE(writeFile(files.path() + QStringLiteral("/a/合同.doc"), "contract A"));
    ASSERT_TRUE(writeFile(files.path() + QStringLiteral("/e/合同.doc"), "contract E"));
    const QString a = addThroughManager(w, QStringLiteral("新华"), QStringLiteral("A"), files.path() + QStringLiteral("/a/合同.doc"));
    const QString e = addThroughManager(w, QStringLiteral("新华"), QStringLiteral("E"), files.path() + QStringLiteral("/e/合同.doc"));
    ASSERT_NE(a, e);
    auto fujian = [](const QString& sn) { return val("select ht_fujian from jxc_htgl where ht_sn=?1", {{QString(), sn}}); };
    ASSERT_NE(fujian(a), fujian(e));
    const QString keptA = appDir() + "ghsht/" + fujian(a), keptE = appDir() + "ghsht/" + fujian(e);
    const QString onServerA = root.path() + "/htfiles/" + fujian(a), onServerE = root.path() + "/htfiles/" + fujian(e);
    auto openedText = [this] { return opened.size() == 1 ? readFile(opened.first()) : QByteArray("opened: ") + opened.join(',').toUtf8(); };

    opened.clear();
    viewAndOpen(a);
    EXPECT_EQ(openedText(), "contract A");
    // E's file is not on the server: E's kept copy opens, not A's download
    ASSERT_TRUE(QFile::rename(onServerE, onServerE + ".away"));
    opened.clear();
    viewAndOpen(e, QStringLiteral("FTP服务器上没有这个文件！\r\n下载文件失败：服务器上没有这个文件"));
    EXPECT_EQ(opened, QStringList{keptE});
    EXPECT_EQ(openedText(), "contract E");
    // the other way round: E downloaded, then A's file gone from the server and from
    // its kept place: A's own earlier download opens
    ASSERT_TRUE(QFile::rename(onServerE + ".away", onServerE));
    opened.clear();
    viewAndOpen(e);
    EXPECT_EQ(openedText(), "contract E");
    ASSERT_TRUE(QFile::remove(onServerA));
    ASSERT_TRUE(QFile::remove(keptA));
    opened.clear();
    viewAndOpen(a, QStringLiteral("FTP服务器上没有这个文件！\r\n下载文件失败：服务器上没有这个文件"));
    EXPECT_EQ(openedText(), "contract A");
    // with A's download gone as well, nothing of E's is taken for it
    ASSERT_TRUE(QFile::remove(contractDownloadFile(false, a, fujian(a), QStringLiteral("合同.doc"))));
    opened.clear();
    viewAndOpen(a, QStringLiteral("FTP服务器上没有这个文件！\r\n下载文件失败：服务器上没有这个文件"));
    EXPECT_TRUE(opened.isEmpty()) << opened.join(',').toStdString();

    // deleting E takes its kept copy and its download; A's folder stays
    const QString downloadE = contractDownloadFile(false, e, fujian(e), QStringLiteral("合同.doc"));
    ASSERT_TRUE(QFile::exists(downloadE));
    w->btnSearch1Click();
    ASSERT_EQ(w->list().fieldByName(QStringLiteral("ht_sn")).asString(), e);   // newest first
    hooks->answerYes(QStringLiteral("您确定要删除该合同信息吗！"));
    w->btnDeleClick();
    EXPECT_FALSE(QFile::exists(keptE));
    EXPECT_FALSE(QFile::exists(downloadE));
    EXPECT_FALSE(QFileInfo::exists(appDir() + "ghsht/" + e));
    EXPECT_TRUE(QFileInfo::exists(appDir() + "ghsht/" + a));
    EXPECT_TRUE(QFile::exists(onServerE)) << "files on the server are never deleted";
}

// The server goes away in the middle of a download: the older copy stays as it was
// and no piece of the new one is left in the folder.
TEST_F(Htgl, DownloadCutHalfWayLeavesTheOlderCopy)
{
    QTemporaryDir root;
    FtpTestServer server;
    if (!startFtp(server, root.path(), 512 * 1024))
        GTEST_SKIP() << "python3-pyftpdlib is not installed: no FTP server to test against";
    execSql("insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_type,u_sn,ghs_sn,ht_path,ht_fujian,ht_fjname) values "
            "('100001','2016-03-01','大合同','ghs','100001','100002','远程FTP服务器','20160301120000000.bin','大合同.bin')");
    ASSERT_TRUE(writeFile(root.path() + "/htfiles/20160301120000000.bin", randomBytes(8 * 1024 * 1024)));
    const QString older = contractDownloadFile(false, QStringLiteral("100001"), QStringLiteral("20160301120000000.bin"),
                                               QStringLiteral("大合同.bin"));
    QDir().mkpath(QFileInfo(older).path());
    ASSERT_TRUE(writeFile(older, "older copy"));
    QTimer::singleShot(1500, [&server] { server.stop(); });
    viewAndOpen(QStringLiteral("100001"), QStringLiteral("FTP传输失败！\r\n下载文件失败：传输中断（网络或服务器断开了连接）"));
    EXPECT_EQ(readFile(older), QByteArray("older copy"));
    EXPECT_EQ(QDir(QFileInfo(older).path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("大合同.bin")});
}

TEST_F(Htgl, DailyManagementPanelOpensTheManager)
{
    registerHtglWindows();
    F_MainForm = new TF_MainForm();
    F_MainForm->showPanel(5);
    QPushButton* b = F_MainForm->button(QStringLiteral("btn_Menu5_Btn2"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text(), "合同管理");
    EXPECT_TRUE(b->isEnabled());
    hooks->expectDialog(QStringLiteral("TF_Htgl"), [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "合同管理");
        return int(QDialog::Rejected);
    });
    b->click();
    delete F_MainForm;
    F_MainForm = nullptr;
}

TEST_F(Htgl, Screenshots)
{
    execSql("insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_jm,ht_type,u_sn,ghs_sn,ht_path,ht_fujian,ht_fjname,ht_note) "
            "values ('100001',?1,'教材供货合同','JCGHHT','ghs','100002','100002','远程FTP服务器','20240101120000000.pdf',"
            "'教材供货合同.pdf','第一条：甲方按月供货。\n第二条：货到付款。')",
            {{QString(), today()}});
    TF_Htgl* w = manager();
    w->resize(1000, 420);
    EXPECT_LOOK(w, QStringLiteral("htgl"),
        {"合同管理", "增加", "查看", "FTP参数", "签订日期：", "合同类型：", "供货商/客户/合同名称或简码：", "查询(F2)", "合同编号", "合同名称",
         "合同单位", "附件名称"},
        {w->cxGridView});
    editMode = QStringLiteral("modi");
    seleFlag = QStringLiteral("0");
    passValue = QStringLiteral("100001");
    TF_Htgl_Sele* e = ui::keptForm(F_Htgl_Sele);
    e->formActivate();
    EXPECT_LOOK(e, QStringLiteral("htgl_sele"),
        {"合同设置", "合同附件：远程FTP服务器教材供货合同.pdf", "合同单位：", "经办人：", "签订日期：", "合同名称：", "选择附件：", "合同内容：",
         "确定(F5)", "退出(Esc)"});
    e->btnSeleGhsClick();
    EXPECT_LOOK(e, QStringLiteral("htgl_sele_party"),
        {"合同设置", "查找单位(F2)：", "单位名称", "联系人", "联系电话"}, {e->gridGhs});
    seleFlag = QStringLiteral("100001");
    TF_Htgl_Chakan* v = ui::keptForm(F_Htgl_Chakan);
    v->formActivate();
    EXPECT_EQ(v->lghs->text(), "新华书店");
    EXPECT_EQ(v->luser->text(), "李四");
    EXPECT_EQ(v->lfujian->text(), "教材供货合同.pdf");
    EXPECT_LOOK(v, QStringLiteral("htgl_chakan"),
        {"合同查看", "新华书店", "李四", "教材供货合同.pdf", "合同单位：", "经办人：", "合同日期：", "合同名称：", "合同附件：", "合同内容："});
}
