#include "customerdocs/tf_sms_send.h"

#include "foundation/settings.h"
#include "platform/net/net.h"

TF_Sms_Send* F_Sms_Send = nullptr;

namespace {
// The SMS provider's gateway (plain HTTP on the default port).
QString s_base = QStringLiteral("http://sms.gateway.invalid");
int s_timeout = 30;
} // namespace

QString TF_Sms_Send::gatewayBase() { return s_base; }
void TF_Sms_Send::setGatewayBase(const QString& base) { s_base = base; }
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
    const net::FormFields fields = {{QStringLiteral("account"), smsUser}, {QStringLiteral("pswd"), smsPwd},
                                    {QStringLiteral("mobile"), mobile},   {QStringLiteral("msg"), msg},
                                    {QStringLiteral("needstatus"), QStringLiteral("true")},
                                    {QStringLiteral("product"), QString()}};
    net::Options opt;
    opt.connectSeconds = qMin(10, s_timeout);
    opt.stallSeconds = s_timeout;
    opt.totalSeconds = s_timeout;
    opt.progressText = QStringLiteral("正在发送短信：") + mobile;
    const net::Result r = net::httpPostForm(s_base + QStringLiteral("/msg/HttpSendSM"), fields, opt);
    if (!r.ok)
        return {false, r.error};
    return readGatewayReply(r.body);
}
