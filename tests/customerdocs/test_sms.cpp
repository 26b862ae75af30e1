// SMS batches through their window against a gateway on 127.0.0.1 that answers as
// each test scripts it: accepted, refused with a code, an HTTP error, an unreadable
// reply, or no reply at all.
#include "cdocs_fixture.h"
#include "../support/window_look.h"
#include "../support/local_servers.h"
#include "../support/key_entry.h"
#include "customerdocs/sms_windows.h"
#include "customerdocs/tf_sms.h"
#include "customerdocs/tf_sms_cs.h"
#include "customerdocs/tf_sms_send.h"
#include "foundation/para.h"
#include "foundation/local_settings.h"
#include "platform/db/busy.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QSettings>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QHeaderView>

using cdocs_test::CdocsTest;
using testing_support::HttpTestServer;

namespace {

const QByteArray kAccepted = "20240101120000,0\n1234567";

// The fields of a posted form, decoded.
QMap<QString, QString> form(const QByteArray& body)
{
    QMap<QString, QString> out;
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        QByteArray k = pair.left(eq), v = pair.mid(eq + 1);
        out.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(k.replace('+', ' '))),
                   QString::fromUtf8(QByteArray::fromPercentEncoding(v.replace('+', ' '))));
    }
    return out;
}

class Sms : public CdocsTest {
protected:
    void SetUp() override
    {
        CdocsTest::SetUp();
        saveSmsGateway(http.url());   // read back by loadSmsPara below
        TF_Sms_Send::setTimeoutSeconds(2);
        http.setDefault({200, kAccepted});
        for (const char* sql :
             {"insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_jm,hy_status,hy_mobile,hy_sr,hy_zhje,hy_jf,hy_address) values "
              "('100002','HY100002','张三','ZS',1,'13900000001','1990-05-01',120.5,300,'北京')",
              "insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_jm,hy_status,hy_mobile,hy_sr,hy_zhje,hy_jf,hy_address) values "
              "('100003','HY100003','Li Si','LS',1,'13900000002','1988-12-31',0,0,'上海')",
              "insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_jm,hy_status,hy_mobile,hy_sr,hy_zhje,hy_jf,hy_address) values "
              "('100004','HY100004','王五','WW',1,'13900000003','',8,2.5,'')",
              "insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_jm,hy_status,hy_mobile) values "
              "('100005','HY100005','无手机','WSJ',1,'')",
              "insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_jm,hy_status,hy_mobile) values "
              "('100006','HY100006','停用','TY',0,'13900000009')",
              "insert into jxc_smscs (sms_sign,sms_user,sms_pwd,sms_cznote,sms_xfnote) values "
              "('书店','shop01','p@ss word','','')"})
            execSql(QString::fromUtf8(sql));
        loadSmsPara();
    }
    void TearDown() override
    {
        TF_Sms_Send::setTimeoutSeconds(30);
        CdocsTest::TearDown();
        for (QString* g : {&smsSign, &smsUser, &smsPwd, &smsGateway})
            g->clear();
    }

    TF_Sms* open()
    {
        TF_Sms* w = ui::keptForm(F_Sms);
        w->formActivate();
        return w;
    }
    // Adds members through the panel, selected by card number.
    static void addMembers(TF_Sms* w, const QStringList& bhs)
    {
        w->btnAddHyClick();
        ui::DataGrid* g = w->gridHy;
        g->view()->clearSelection();
        const int col = w->members().fieldIndex(QStringLiteral("hy_bh"));
        for (int r = 0; r < g->visibleRowCount(); ++r)
            if (bhs.contains(w->members().cellText(g->sourceRow(r), col)))
                g->view()->selectionModel()->select(g->view()->model()->index(r, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        w->btnHyOkClick();
    }
    static QString number(const QDate& d, int serial = 10001)
    {
        return QStringLiteral("SM") + d.toString(QStringLiteral("yyMMdd")) + QString::number(serial);
    }
    static int count(const char* table) { return val(QStringLiteral("select count(*) from ") + QLatin1String(table)).toInt(); }
    // Types into a box key by key, or presses one key on a widget.
    static void key(QWidget* w, int k, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }
    static void type(QWidget* w, const QString& text)
    {
        for (QChar c : text)
            key(w, 0, QString(c));
    }

    HttpTestServer http;
};

} // namespace

// Three members: three posts in the grid's order, each with its own text, each row
// recorded with its time and text under the batch's number.
TEST_F(Sms, BatchSendsOneRequestPerMemberInOrder)
{
    TF_Sms* w = open();
    const QString sm = number(QDate::currentDate());
    EXPECT_EQ(w->jsn->text(), sm);
    EXPECT_EQ(w->tnote->toPlainText(), "尊敬的{hyname}您好：");
    EXPECT_EQ(w->gridHy->visibleRowCount(), 3);   // active members with a mobile number
    w->tkey->setText(QStringLiteral("ls"));
    EXPECT_EQ(w->gridHy->visibleRowCount(), 1);
    w->tkey->clear();
    addMembers(w, {QStringLiteral("HY100004"), QStringLiteral("HY100002"), QStringLiteral("HY100003")});
    EXPECT_TRUE(w->RzPanelHy->isHidden());
    EXPECT_EQ(w->cxGrid1->footerText(QStringLiteral("hy_bh")), "记录数：3");

    w->tnote->setPlainText(QStringLiteral(" {HYNAME}您好，{hyname}！卡{hybh}余额{czkje}积分{zjf}生日{hysr}，{czje}，O'Neil & 100% "));
    hooks->expectMessage(QStringLiteral("短信发送成功，共3个会员"), ui::Ok, true);
    w->btnSendClick();

    ASSERT_EQ(http.requests().size(), 3);
    // one body byte for byte: the fields in order, form-encoded from UTF-8
    EXPECT_EQ(http.requests()[0].path, "/msg/HttpSendSM");
    EXPECT_EQ(http.requests()[0].headers.value("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(http.requests()[0].body,
              "account=shop01&pswd=p%40ss+word&mobile=13900000001&msg=%E5%BC%A0%E4%B8%89%E6%82%A8%E5%A5%BD%EF%BC%8C%E5%BC%A0"
              "%E4%B8%89%EF%BC%81%E5%8D%A1HY100002%E4%BD%99%E9%A2%9D120.5%E7%A7%AF%E5%88%86300%E7%94%9F%E6%97%A51990-05-01"
              "%EF%BC%8C%7Bczje%7D%EF%BC%8CO%27Neil+%26+100%25%E3%80%90%E4%B9%A6%E5%BA%97%E3%80%91&needstatus=true&product=");
    const QStringList texts = {
        QStringLiteral("张三您好，张三！卡HY100002余额120.5积分300生日1990-05-01，{czje}，O'Neil & 100%【书店】"),
        QStringLiteral("Li Si您好，Li Si！卡HY100003余额0积分0生日1988-12-31，{czje}，O'Neil & 100%【书店】"),
        QStringLiteral("王五您好，王五！卡HY100004余额8积分2.5生日，{czje}，O'Neil & 100%【书店】")};
    const QStringList mobiles = {"13900000001", "13900000002", "13900000003"};
    for (int i = 0; i < 3; ++i) {
        const auto f = form(http.requests()[i].body);
        EXPECT_EQ(f.value("mobile"), mobiles[i]);
        EXPECT_EQ(f.value("msg"), texts[i]);
        EXPECT_EQ(row("select gl_djh,hy_mobile,sms_note,a_name,length(sms_rq) from jxc_smshy where hy_mobile=?1",
                      {{QString(), mobiles[i]}}),
                  sm + "|" + mobiles[i] + "|" + texts[i] + "|admin|19");
    }
    EXPECT_EQ(row("select gl_djh,sms_rq,sms_note,a_name from jxc_sms"),
              sm + "|" + QDate::currentDate().toString("yyyy-MM-dd") +
                  "|{HYNAME}您好，{hyname}！卡{hybh}余额{czkje}积分{zjf}生日{hysr}，{czje}，O'Neil & 100%|admin");
    EXPECT_EQ(val("select count(*) from jxc_log where log_note=?1", {{QString(), "增加短信单" + sm + "，共3个会员"}}), "1");
    // a fresh batch
    EXPECT_EQ(w->jsn->text(), number(QDate::currentDate(), 10002));
    EXPECT_EQ(w->batch().recordCount(), 0);
}

// A message the gateway refuses, answers with an error, answers with something else
// or does not answer in time is not sent: the operator is told which and why, the
// row stays unsent, and the next 发送 sends only what did not go out.
TEST_F(Sms, RefusedOrUnansweredMessagesAreNotRecordedAsSent)
{
    struct Case {
        const char* what;
        HttpTestServer::Reply reply;
        const char* reason;
        const char* head = "短信发送失败：会员“Li Si”（13900000002）\r\n";
        const char* counts = "已发送1个会员，未发送2个会员。";
    } cases[] = {{"refused", {200, "20240101120000,107\n"}, "短信平台拒绝发送（返回码：107）"},
                 {"wrong password", {200, "20240101120000,102"}, "返回码：102"},
                 {"http error", {500, "Internal Server Error"}, "HTTP 500"},
                 {"unreadable", {200, "<html>busy</html>"}, "短信平台的应答无法识别：<html>busy</html>"},
                 {"empty", {200, ""}, "无法识别"},
                 // the gateway took the whole request and froze: the message may have gone out
                 {"no answer", {200, {}, true},
                  "短信平台没有应答，短信可能已经发出，请先向会员确认，再次发送可能使会员收到两条。",
                  "短信发送结果不明：会员“Li Si”（13900000002）\r\n", "已发送1个会员，结果不明1个会员，未发送1个会员。"}};
    TF_Sms* w = open();
    int before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sm = w->number();
        addMembers(w, {QStringLiteral("HY100002"), QStringLiteral("HY100003"), QStringLiteral("HY100004")});
        w->tnote->setPlainText(QStringLiteral("{hyname}，新书到了"));
        http.enqueue({200, kAccepted});
        http.enqueue(c.reply);
        hooks->expectMessage(QString::fromUtf8(c.head));
        w->btnSendClick();
        const ui::MessageRequest shown = hooks->messages().last();
        EXPECT_EQ(shown.icon, ui::Icon::Error);
        EXPECT_TRUE(shown.text.startsWith(QString::fromUtf8(c.head))) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(QString::fromUtf8(c.reason))) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.endsWith(QString::fromUtf8(c.counts))) << shown.text.toStdString();
        EXPECT_EQ(http.requests().size(), before + 2);
        EXPECT_EQ(row("select count(*),sum(sms_rq<>''),sum(ifnull(sms_note,'')<>'') from jxc_smshy where gl_djh=?1",
                      {{QString(), sm}}),
                  "3|1|1");
        EXPECT_EQ(w->number(), sm) << "the batch stays on screen";
        EXPECT_EQ(w->batch().recordCount(), 3);
        // the sent page lists what went out, not what did not
        w->cxPage->setCurrentIndex(1);
        w->btnSearch1Click();
        EXPECT_EQ(w->sentList().recordCount(), before / 4 * 3 + 1);
        w->cxPage->setCurrentIndex(0);

        // sent again once the gateway is back: only the two that did not go out
        hooks->expectMessage(QStringLiteral("短信发送成功，共3个会员"), ui::Ok, true);
        w->btnSendClick();
        EXPECT_EQ(http.requests().size(), before + 4);
        EXPECT_EQ(form(http.requests()[before + 2].body).value("mobile"), "13900000002");
        EXPECT_EQ(form(http.requests()[before + 3].body).value("mobile"), "13900000003");
        EXPECT_EQ(val("select count(*) from jxc_sms where gl_djh=?1", {{QString(), sm}}), "1");
        EXPECT_EQ(val("select count(*) from jxc_smshy where gl_djh=?1 and sms_rq<>''", {{QString(), sm}}), "3");
        before += 4;
    }
}

TEST_F(Sms, ChecksBeforeSendingAndSettingsMissing)
{
    TF_Sms* w = open();
    hooks->expectMessage(QStringLiteral("单据中会员信息，不能保存！"), ui::Ok, true);
    w->btnSendClick();
    addMembers(w, {QStringLiteral("HY100002")});
    for (const char* text : {"  ", "尊敬的{hyname}您好：", " 尊敬的{hyname}您好： "}) {
        w->tnote->setPlainText(QString::fromUtf8(text));
        hooks->expectMessage(QStringLiteral("请输入短信内容！"), ui::Ok, true);
        w->btnSendClick();
    }
    w->tnote->setPlainText(QStringLiteral("你好"));
    smsPwd.clear();
    hooks->expectMessage(QStringLiteral("您还没有定义短信参数，\r\n\r\n请在“已发短信”界面定义短信参数！"), ui::Ok, true);
    w->btnSendClick();
    EXPECT_EQ(http.requests().size(), 0);
    EXPECT_EQ(count("jxc_sms"), 0);

    // no usable settings row: the window says so and opens the settings dialog
    execSql("update jxc_smscs set sms_pwd=''");
    hooks->answerNo(QStringLiteral("当前单据还未保存，是否保存？"));
    ASSERT_TRUE(w->formCloseQuery());
    EXPECT_EQ(count("jxc_smshy"), 0);
    hooks->expectMessage(QStringLiteral("您还没有定义短信参数，\r\n\r\n要在发送短信之前定义短信参数！"), ui::Ok, true);
    hooks->expectDialog(QStringLiteral("TF_Sms_Cs"), [](QDialog* d) {
        auto* cs = static_cast<TF_Sms_Cs*>(d);
        EXPECT_EQ(cs->tuser->text(), "shop01");
        return int(QDialog::Rejected);
    });
    open();
}

TEST_F(Sms, SettingsDialogDefaultsChecksAndReload)
{
    execSql("delete from jxc_smscs");
    companyJc = QStringLiteral("新华");
    TF_Sms_Cs* d = ui::keptForm(F_Sms_Cs);
    d->formActivate();
    EXPECT_EQ(d->tsign->text(), "新华");
    EXPECT_EQ(d->tcznote->text(), "尊敬的{hyname} 您好：您已成功充值{czje}，您的储值卡当前余额为{czkje}。感谢您的支持，祝您生活愉快！");
    EXPECT_TRUE(d->txfnote->text().startsWith(QStringLiteral("尊敬的{hyname} 您好：您的会员卡{hybh}，消费{xfje}元")));
    hooks->expectMessage(QStringLiteral("用户名必须填写！"), ui::Ok, true);
    d->btnSaveClick();
    d->tuser->setText(QStringLiteral(" acc "));
    hooks->expectMessage(QStringLiteral("密码必须填写！"), ui::Ok, true);
    d->btnSaveClick();
    d->tpwd->setText(QStringLiteral("pw"));
    d->tsign->setText(QStringLiteral(" 新华书店 "));
    d->btnSaveClick();
    EXPECT_EQ(row("select count(*),sms_sign,sms_user,sms_pwd from jxc_smscs"), "1|新华书店|acc|pw");
    EXPECT_EQ(smsUser, "acc");
    EXPECT_EQ(smsSign, "新华书店");
    d->formActivate();
    testing_support::saveScreenshot(d, QStringLiteral("sms_cs"));
    companyJc.clear();
}

// The gateway's address is typed into the settings dialog and kept in the program's
// settings file, not in the data file: "http://" is assumed when not typed. With the
// box emptied nothing is sent, the operator is told why and nothing is written.
TEST_F(Sms, GatewayAddressComesFromTheSettingsDialog)
{
    const QStringList smscsColumns = ADOConn().columnNames(QStringLiteral("jxc_smscs"));
    TF_Sms_Cs* d = ui::keptForm(F_Sms_Cs);
    d->formActivate();
    EXPECT_EQ(d->tgateway->text(), http.url());
    d->tgateway->clear();
    d->tgateway->setFocus();
    type(d->tgateway, http.url().mid(QStringLiteral("http://").size()) + QStringLiteral("/"));
    key(d, Qt::Key_F5);
    EXPECT_EQ(QSettings(appDir() + "jxc.ini", QSettings::IniFormat).value("sms/gateway").toString(),
              http.url().mid(7) + "/");
    EXPECT_EQ(row("select count(*),sms_user,sms_pwd from jxc_smscs"), "1|shop01|p@ss word");
    EXPECT_EQ(ADOConn().columnNames(QStringLiteral("jxc_smscs")), smscsColumns);
    smsGateway.clear();
    loadSmsPara();   // as at the next login
    EXPECT_EQ(TF_Sms_Send::gatewayBase(), http.url());

    TF_Sms* w = open();
    addMembers(w, {QStringLiteral("HY100002")});
    w->tnote->setPlainText(QStringLiteral("{hyname}，新书到了"));
    hooks->expectMessage(QStringLiteral("短信发送成功，共1个会员"), ui::Ok, true);
    w->btnSendClick();
    ASSERT_EQ(http.requests().size(), 1);
    EXPECT_EQ(http.requests()[0].path, "/msg/HttpSendSM");

    // the address emptied: nothing goes out and nothing is written, the batch stays a draft
    d->formActivate();
    d->tgateway->clear();
    d->btnSaveClick();
    EXPECT_EQ(smsGateway, "");
    addMembers(w, {QStringLiteral("HY100003")});
    w->tnote->setPlainText(QStringLiteral("{hyname}，新书到了"));
    const QString noGateway = QStringLiteral("还没有设置短信网关地址，短信没有发送！\r\n\r\n请在“短信参数”中填写短信网关地址。");
    hooks->expectMessage(noGateway, ui::Ok, true);
    w->btnSendClick();
    EXPECT_EQ(count("jxc_sms"), 1);
    EXPECT_EQ(row("select count(*),ifnull(max(sms_rq),'') from jxc_smshy where gl_djh=?1", {{QString(), w->number()}}), "1|");
    // nor does a resend
    w->cxPage->setCurrentIndex(1);
    w->btnSearch1Click();
    ASSERT_EQ(w->sentList().recordCount(), 1);
    hooks->answerYes(QStringLiteral("您的操作将重新发送会员：‘张三’短信信息，确认吗？"));
    hooks->expectMessage(noGateway);
    w->btnResendClick();
    EXPECT_EQ(http.requests().size(), 1);
    EXPECT_EQ(count("jxc_smshy"), 2);
    hooks->answerNo(QStringLiteral("当前单据还未保存，是否保存？"));
    ASSERT_TRUE(w->formCloseQuery());
}

// Another program holds the data file past the busy timeout while the settings are
// saved: the operator reads that the file is in use, the old settings stay, and the
// same save goes through once the file is free.
TEST_F(Sms, SaveWhileTheFileIsHeldSaysItIsBusy)
{
    db::setBusyTimeout(ADOConn(), 100);
    db::Database pos;
    pos.open(ADOConn().path());
    pos.exec(QStringLiteral("begin immediate"));
    TF_Sms_Cs* d = ui::keptForm(F_Sms_Cs);
    d->formActivate();
    d->tuser->setText(QStringLiteral("shop02"));
    hooks->expectMessage(QStringLiteral("数据文件正被其他程序使用，请稍后再试！"), ui::Ok, true);
    key(d, Qt::Key_F5);
    EXPECT_TRUE(hooks->allDone());
    EXPECT_FALSE(ADOConn().inTransaction());
    EXPECT_EQ(row("select count(*),sms_user from jxc_smscs"), "1|shop01");
    pos.exec(QStringLiteral("rollback"));
    key(d, Qt::Key_F5);
    EXPECT_EQ(row("select count(*),sms_user from jxc_smscs"), "1|shop02");
    db::setBusyTimeout(ADOConn(), 5000);
}

// Closing after a partial failure: No forgets what did not go out and keeps the
// record of what did; Cancel keeps the window.
TEST_F(Sms, ClosingKeepsTheRecordOfWhatWasSent)
{
    TF_Sms* w = open();
    const QString sm = w->number();
    addMembers(w, {QStringLiteral("HY100002"), QStringLiteral("HY100003")});
    w->tnote->setPlainText(QStringLiteral("{hyname}，新书到了"));
    http.enqueue({200, kAccepted});
    http.enqueue({200, "20240101120000,109"});
    hooks->expectMessage(QStringLiteral("短信发送失败"));
    w->btnSendClick();
    hooks->expectMessage(QStringLiteral("当前单据还未保存，是否保存？"), ui::Cancel);
    EXPECT_FALSE(w->formCloseQuery());
    hooks->answerNo(QStringLiteral("当前单据还未保存，是否保存？"));
    EXPECT_TRUE(w->formCloseQuery());
    EXPECT_EQ(row("select count(*),hy_mobile from jxc_smshy where gl_djh=?1", {{QString(), sm}}), "1|13900000001");
    EXPECT_EQ(val("select count(*) from jxc_sms where gl_djh=?1", {{QString(), sm}}), "1");

    // a draft that never went out leaves nothing
    w = open();
    const QString sm2 = w->number();
    addMembers(w, {QStringLiteral("HY100004")});
    hooks->answerNo(QStringLiteral("当前单据还未保存，是否保存？"));
    EXPECT_TRUE(w->formCloseQuery());
    EXPECT_EQ(val("select count(*) from jxc_smshy where gl_djh=?1", {{QString(), sm2}}), "0");
}

TEST_F(Sms, BatchDateRenamesTheDrafts)
{
    TF_Sms* w = open();
    addMembers(w, {QStringLiteral("HY100002"), QStringLiteral("HY100003")});
    execSql("insert into jxc_smshy (gl_djh,hy_sn,hy_mobile,sms_rq,sms_note,a_name) values (?1,'100002','1','x','x','admin')",
            {{QString(), number(QDate::currentDate().addDays(-1))}});
    w->dateCg->setDate(QDate::currentDate().addDays(-1));
    const QString renamed = number(QDate::currentDate().addDays(-1), 10002);
    EXPECT_EQ(w->jsn->text(), renamed);
    EXPECT_EQ(val("select count(*) from jxc_smshy where gl_djh=?1", {{QString(), renamed}}), "2");
    EXPECT_EQ(w->batch().recordCount(), 2);
}

// The sent page: a resend posts the stored text unchanged and records it under a
// number of its own, a failed resend records nothing; deleting the last message of
// a batch takes the batch row; 删除全部 empties both tables.
TEST_F(Sms, SentPageResendAndDelete)
{
    TF_Sms* w = open();
    const QString sm = w->number();
    addMembers(w, {QStringLiteral("HY100002"), QStringLiteral("HY100003")});
    w->tnote->setPlainText(QStringLiteral("{hyname}，新书到了"));
    hooks->expectMessage(QStringLiteral("短信发送成功，共2个会员"), ui::Ok, true);
    w->btnSendClick();
    w->cxPage->setCurrentIndex(1);
    w->btnSearch1Click();
    ASSERT_EQ(w->sentList().recordCount(), 2);
    EXPECT_EQ(w->cxGrid2->footerText(QStringLiteral("gl_djh")), "记录数：2");
    w->cxGrid2->setCurrentViewRow(0);
    const QString name = w->sentList().fieldByName(QStringLiteral("hy_name")).asString();
    const QString stored = w->sentList().fieldByName(QStringLiteral("sms_note")).asString();
    const QString question = QStringLiteral("您的操作将重新发送会员：‘") + name + QStringLiteral("’短信信息，确认吗？");

    http.enqueue({200, "20240101120000,103"});
    hooks->answerYes(question);
    hooks->expectMessage(QStringLiteral("短信发送失败：会员“") + name + QStringLiteral("”\r\n短信平台拒绝发送（返回码：103）"),
                         ui::Ok, true);
    w->btnResendClick();
    EXPECT_EQ(count("jxc_smshy"), 2);
    // a frozen gateway: told that the message may have gone out, nothing recorded
    http.enqueue({200, {}, true});
    hooks->answerYes(question);
    hooks->expectMessage(QStringLiteral("短信发送结果不明：会员“") + name +
                             QStringLiteral("”\r\n短信平台没有应答，短信可能已经发出，请先向会员确认，再次发送可能使会员收到两条。"),
                         ui::Ok, true);
    w->btnResendClick();
    EXPECT_EQ(count("jxc_smshy"), 2);

    hooks->answerYes(question);
    hooks->expectMessage(QStringLiteral("短信发送成功！"), ui::Ok, true);
    w->btnResendClick();
    EXPECT_EQ(form(http.requests().last().body).value("msg"), stored);   // no second signature
    EXPECT_EQ(count("jxc_smshy"), 3);
    EXPECT_EQ(row("select gl_djh,sms_note,a_name from jxc_smshy order by id desc limit 1"),
              number(QDate::currentDate(), 10002) + "|" + stored + "|admin");
    testing_support::saveScreenshot(w, QStringLiteral("sms_sent"));

    // deleting the batch's messages one by one: the batch row goes with the last
    for (int i = 0; i < 2; ++i) {
        w->tkey1->setText(sm);
        w->btnSearch1Click();
        w->cxGrid2->setCurrentViewRow(0);
        hooks->answerYes(QStringLiteral("您确定要删除选中的信息吗！"));
        w->btnDele2Click();
        EXPECT_EQ(val("select count(*) from jxc_sms where gl_djh=?1", {{QString(), sm}}), i == 0 ? "1" : "0");
    }
    w->tkey1->clear();
    w->btnSearch1Click();
    hooks->answerNo(QStringLiteral("您的操作将删除全部短信信息！确认吗？"));
    w->btnDeleAllClick();
    EXPECT_EQ(count("jxc_smshy"), 1);
    hooks->answerYes(QStringLiteral("您的操作将删除全部短信信息！确认吗？"));
    w->btnDeleAllClick();
    EXPECT_EQ(count("jxc_smshy") + count("jxc_sms"), 0);
    EXPECT_EQ(w->sentList().recordCount(), 0);
}

// 删除全部 while a batch is being written takes its drafts too: the batch shows empty,
// and 发送 refuses rather than report a batch of no members as sent.
TEST_F(Sms, DeleteAllEmptiesTheBatchOnScreenAndNothingEmptyIsSent)
{
    TF_Sms* w = open();
    addMembers(w, {QStringLiteral("HY100002")});
    ASSERT_EQ(w->batch().recordCount(), 1);
    w->tnote->setPlainText(QStringLiteral("{hyname}，新书到了"));
    w->cxPage->setCurrentIndex(1);
    w->btnSearch1Click();
    execSql("insert into jxc_sms (gl_djh,sms_rq,sms_note,a_name) values ('SM00010110001','2000-01-01','x','admin')");
    execSql("insert into jxc_smshy (gl_djh,hy_sn,hy_mobile,a_name,sms_rq) values ('SM00010110001','100002','1','admin','"
            + QDate::currentDate().toString("yyyy-MM-dd") + " 10:00:00')");
    w->btnSearch1Click();
    hooks->answerYes(QStringLiteral("您的操作将删除全部短信信息！确认吗？"));
    w->btnDeleAllClick();
    EXPECT_EQ(w->batch().recordCount(), 0) << "the batch on screen went with the rest";
    // Sent with the list as it was (a second window deleted meanwhile): refused, nothing written.
    addMembers(w, {QStringLiteral("HY100003")});
    execSql("delete from jxc_smshy");
    hooks->expectMessage(QStringLiteral("单据中会员信息，不能保存！"), ui::Ok, true);
    w->btnSendClick();
    EXPECT_EQ(count("jxc_sms"), 0);
    EXPECT_TRUE(http.requests().isEmpty());
}

// The member panel finds a member by the card number it shows.
TEST_F(Sms, MemberPanelFindsTheCardNumberShown)
{
    TF_Sms* w = open();
    testing_support::showActive(w);
    w->btnAddHyClick();
    ASSERT_TRUE(w->tkey->hasFocus());
    testing_support::typeAsPerson(QStringLiteral("HY100003"));
    ASSERT_EQ(w->gridHy->visibleRowCount(), 1);
    EXPECT_EQ(w->members().cellText(w->gridHy->sourceRow(0), w->members().fieldIndex(QStringLiteral("hy_name"))), "Li Si");
}

// 已发短信 at the window's opening size: a long message reads whole in its row, over
// as many lines as it takes, while a short one keeps a row of one line.
TEST_F(Sms, SentMessagesReadWholeInTheList)
{
    const QString longText = QStringLiteral("尊敬的会员您好：本店新到一批二〇二六年度教辅图书，凭会员卡可享九折优惠，欢迎光临选购！");
    execSql(QStringLiteral("insert into jxc_smshy (gl_djh,hy_sn,hy_mobile,sms_rq,sms_note,a_name) values "
                           "('SM2612140001','100002','13900000001',?1,?2,'admin'),"
                           "('SM2612140002','100003','13900000002',?1,'新书到了','admin')"),
            {{QString(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))}, {QString(), longText}});
    TF_Sms* w = open();
    w->cxPage->setCurrentIndex(1);
    w->btnSearch1Click();
    testing_support::showActive(w);
    QTest::qWait(20);
    testing_support::saveScreenshot(w, QStringLiteral("sms_sent_whole"));
    QTableView* v = w->cxGrid2->view();
    QAbstractItemModel* m = v->model();
    int noteCol = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("短信内容"))
            noteCol = c;
    ASSERT_GE(noteCol, 0);
    ASSERT_EQ(m->rowCount(), 2);
    const QFontMetrics fm = v->fontMetrics();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QString text = m->index(r, noteCol).data().toString();
        SCOPED_TRACE(text.toStdString());
        const QRect cell = v->visualRect(m->index(r, noteCol)).adjusted(3, 0, -4, 0);
        const QRect need = fm.boundingRect(QRect(0, 0, cell.width(), 1 << 20), Qt::TextWordWrap, text);
        EXPECT_LE(need.height(), cell.height()) << "the message is cut at " << cell.width() << " px";
        if (text != longText) {
            EXPECT_EQ(v->rowHeight(r), v->verticalHeader()->defaultSectionSize());
        }
    }
    w->hide();
}

TEST_F(Sms, Screenshot)
{
    TF_Sms* w = open();
    addMembers(w, {QStringLiteral("HY100002"), QStringLiteral("HY100003")});
    w->tnote->setPlainText(QStringLiteral("尊敬的{hyname}您好：本店新到一批教辅图书，欢迎选购。"));
    w->resize(960, 560);
    EXPECT_LOOK(w, QStringLiteral("sms"),
        {"发送短信", "已发短信", "添加会员(F2)", "删除", "发送(F5)", "退出(Esc)", "短信单号：", "发送日期：", "短信内容：", "会员编号",
         "会员姓名", "会员手机", "会员生日"},
        {w->cxGrid1});
    w->btnAddHyClick();
    EXPECT_LOOK(w, QStringLiteral("sms_members"),
        {"发送短信", "查找会员(F2)：", "按住[Shift]键可以多选", "确定(F5)", "手机", "生日"}, {w->gridHy, w->cxGrid1});
    // at the window's opening size the member list shows a screenful and the message
    // its four lines
    w->resize(960, 620);
    w->show();
    QApplication::processEvents();
    const int rowH = w->gridHy->view()->verticalHeader()->defaultSectionSize();
    EXPECT_GE(w->gridHy->view()->viewport()->height(), 6 * rowH);
    EXPECT_GE(w->tnote->viewport()->height(), 4 * w->tnote->fontMetrics().lineSpacing());
    w->hide();
}
