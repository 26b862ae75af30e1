/*
 * Sends one text message by an HTTP form POST and turns the outcome into an SmsResult. sendSms
 * takes the address from gatewayBase, stops if there is none, and hands a completed reply to
 * readGatewayReply. The address and the timeout are shared by all instances, so changing either
 * affects the next send.
 */
#include "customerdocs/tf_sms_send.h"

#include "foundation/local_settings.h"
#include "foundation/settings.h"
#include "platform/net/net.h"

TF_Sms_Send* F_Sms_Send = nullptr;

namespace {
int s_timeout = 30;
} // namespace

QString TF_Sms_Send::gatewayBase()
{
    // Cleans the address on reading, not in the setter: "host:8080//" loses both slashes and then
    // gets the http scheme. sendSms can thus append its path with exactly one slash.
    QString base = smsGateway.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (!base.isEmpty() && !base.contains(QLatin1String("://")))
        base.prepend(QStringLiteral("http://"));
    return base;
}
void TF_Sms_Send::setGatewayBase(const QString& base) { smsGateway = base; }

QString smsNoGatewayText()
{
    return QStringLiteral("还没有设置短信网关地址，短信没有发送！\r\n\r\n请在“短信参数”中填写短信网关地址。");
}
int TF_Sms_Send::timeoutSeconds() { return s_timeout; }
void TF_Sms_Send::setTimeoutSeconds(int seconds) { s_timeout = seconds; }

TF_Sms_Send::TF_Sms_Send(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Sms_Send"));
}

SmsResult readGatewayReply(const QByteArray& body)
{
    const QString first = QString::fromUtf8(body).section(QLatin1Char('\n'), 0, 0).trimmed();
    const QStringList parts = first.split(QLatin1Char(','));
    // "t,0" gives "0" and counts as sent; a line without a comma is taken as the status itself. An
    // empty body still yields one empty part, so parts[0] exists.
    const QString status = (parts.size() >= 2 ? parts[1] : parts[0]).trimmed();
    if (status == QLatin1String("0"))
        return {true, {}};
    bool numeric = false;
    status.toInt(&numeric);
    if (numeric)
        return {false, QStringLiteral("短信平台拒绝发送（返回码：") + status + QStringLiteral("）")};
    return {false, QStringLiteral("短信平台的应答无法识别：") + (first.isEmpty() ? QStringLiteral("（空）") : first.left(80))};
}

SmsResult TF_Sms_Send::sendSms(const QString& msg, const QString& mobile)
{
    const QString base = gatewayBase();
    if (base.isEmpty())
        return {false, smsNoGatewayText()};
    const net::FormFields fields = {{QStringLiteral("account"), smsUser}, {QStringLiteral("pswd"), smsPwd},
                                    {QStringLiteral("mobile"), mobile},   {QStringLiteral("msg"), msg},
                                    {QStringLiteral("needstatus"), QStringLiteral("true")},
                                    {QStringLiteral("product"), QString()}};
    net::Options opt;
    // A timeout of 30 gives 10 seconds to connect; a timeout of 5 gives 5.
    opt.connectSeconds = qMin(10, s_timeout);
    opt.stallSeconds = s_timeout;
    opt.totalSeconds = s_timeout;
    opt.progressText = QStringLiteral("正在发送短信：") + mobile;
    const net::Result r = net::httpPostForm(base + QStringLiteral("/msg/HttpSendSM"), fields, opt);
    // Tested before r.ok, so that this case keeps its unknown flag and is not reported as a plain
    // failure.
    if (r.unanswered)
        return {false, QStringLiteral("短信平台没有应答，短信可能已经发出"), true};
    if (!r.ok)
        return {false, r.error};
    return readGatewayReply(r.body);
}
