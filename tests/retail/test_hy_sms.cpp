// Member notices by SMS through the program's gateway client, against a gateway on
// 127.0.0.1: a top-up with SMS on sends its notice and records it; a notice the
// gateway does not take, or that has no gateway to go to, is reported and not recorded.
#include "../support/local_servers.h"
#include "retail_fixture.h"
#include "customerdocs/tf_sms_send.h"
#include "foundation/local_settings.h"
#include "retail/hy_sms.h"
#include "retail/tf_hygl_sf.h"
#include "retail/tf_hyxf.h"
#include "shell/allwindows.h"

#include <QDoubleSpinBox>
#include <QUrlQuery>

using namespace retail_test;
using testing_support::HttpTestServer;
using testing_support::ScriptedHooks;

namespace {

class HySms : public RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        installServices();
        saveSmsGateway(http.url());
        TF_Sms_Send::setTimeoutSeconds(2);
        csSms = "1";
        smsSign = "书店";
        smsUser = "shop01";
        smsPwd = "secret";
        smsCzNote = "尊敬的{HYNAME} 您好：您已成功充值{czje}，余额{czkje}。";
        addMember({"100002", "8001", "李四", "100001", "100001", 5, 0, "13900000001"});
    }
    void TearDown() override
    {
        setHySmsGateway({});
        TF_Sms_Send::setTimeoutSeconds(30);
        for (QString* g : {&csSms, &smsSign, &smsUser, &smsPwd, &smsCzNote, &smsGateway})
            g->clear();
        RetailTest::TearDown();
    }
    // Tops the member's card up by the amount, paid in cash; `shown` is the message
    // expected after the payment.
    void topUp(double amount, ScriptedHooks& hooks, const QString& shown = {})
    {
        hooks.expectDialog("F_Hygl_Sf", [](QDialog* d) {
            auto* sf = static_cast<TF_Hygl_Sf*>(d);
            sf->btnSaveClick();
            return sf->result();
        });
        if (!shown.isEmpty())
            hooks.expectMessage(shown);
        editMode = "100002";
        auto* w = ui::keptForm(F_Hyxf);
        w->formActivate();
        editMode.clear();
        w->tje->setValue(amount);
        w->btnSaveClick();
    }
    static QString field(const QByteArray& body, const char* name)
    {
        QByteArray b = body;
        return QUrlQuery(QString::fromUtf8(b.replace('+', "%20"))).queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
    }
    HttpTestServer http;
};

TEST_F(HySms, TopUpSendsItsNoticeAndRecordsIt)
{
    http.setDefault({200, "20240101120000,0\n1234567"});
    {
        ScriptedHooks hooks;
        topUp(100, hooks);
        EXPECT_TRUE(hooks.allDone());
    }
    ASSERT_EQ(http.requests().size(), 1);
    const HttpTestServer::Request& req = http.requests().first();
    EXPECT_EQ(req.path, "/msg/HttpSendSM");
    const QString text = "尊敬的李四 您好：您已成功充值100，余额105。【书店】";
    EXPECT_EQ(field(req.body, "mobile"), "13900000001");
    EXPECT_EQ(field(req.body, "msg"), text);
    EXPECT_EQ(field(req.body, "account"), "shop01");
    EXPECT_EQ(row("select substr(gl_djh,1,2),hy_sn,hy_mobile,sms_note,a_name,length(sms_rq) from jxc_smshy"),
              "SM|100002|13900000001|" + text + "|张三|19");
    EXPECT_EQ(count("jxc_sms"), 0);   // a single notice, not a batch
}

TEST_F(HySms, ANoticeTheGatewayDoesNotTakeIsReportedNotRecorded)
{
    const struct {
        HttpTestServer::Reply reply;
        const char* gateway;   // "" for none set
        const char* shown;
    } cases[] = {
        {{200, "20240101120000,103"}, "http", "短信平台拒绝发送（返回码：103）"},
        {{500, "down"}, "http", "会员短信发送失败（13900000001）"},
        // a frozen gateway took the whole request: the notice may have gone out
        {{200, {}, true}, "http", "会员短信发送结果不明（13900000001）：短信平台没有应答，短信可能已经发出"},
        {{200, "20240101120000,0"}, "", "还没有设置短信网关地址，短信没有发送！"},
    };
    double balance = 5;
    for (const auto& c : cases) {
        http.setDefault(c.reply);
        saveSmsGateway(*c.gateway ? http.url() : QString());
        ScriptedHooks hooks;
        topUp(10, hooks, QString::fromUtf8(c.shown));
        EXPECT_TRUE(hooks.allDone()) << c.shown;
        EXPECT_EQ(hooks.messages().last().icon, ui::Icon::Error);
        // the card movement stands; the notice is not recorded as sent
        balance += 10;
        EXPECT_EQ(hy("100002", "hy_zhje"), QString::number(balance));
        EXPECT_EQ(count("jxc_smshy"), 0);
    }
    EXPECT_EQ(http.requests().size(), 3);   // none without a gateway
}

} // namespace
