/*
 * Builds the texts of member notices and sends them through a gateway that is installed from
 * outside as a callable. Callers first write the card movement, then make the notices and hand
 * them over as one list; each notice sent is recorded under a number shared by that list. Sending
 * stops at the first gateway failure, and what was sent before it stays recorded.
 */
#include "retail/hy_sms.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"

#include <QDateTime>
#include <exception>

namespace {
HySmsGateway& gateway()
{
    // Created on the first call, so the gateway can be installed at any point of start-up. It
    // begins empty, which is what hySmsGatewayInstalled tests.
    static HySmsGateway g;
    return g;
}
} // namespace

void setHySmsGateway(HySmsGateway g) { gateway() = std::move(g); }

bool hySmsGatewayInstalled() { return bool(gateway()); }

void sendHyNotices(const QList<HySmsNotice>& notices)
{
    // Calling an empty std::function would throw, so the check comes before the loop.
    if (!isParaTrue(csSms) || !gateway())
        return;
    QString number;
    for (const HySmsNotice& n : notices) {
        if (n.mobile.trimmed().isEmpty())
            continue;
        // The signed text is both sent and recorded: "A" with the signature "B" becomes "A【B】".
        const QString text = n.text + QStringLiteral("【") + smsSign + QStringLiteral("】");
        // The card movement is written by now: a gateway that cannot be reached stops
        // the notices, shown in the error box, and undoes nothing.
        try {
            gateway()(n.mobile, text);
        } catch (const std::exception& e) {
            ui::showError(QString::fromUtf8(e.what()));
            return;
        }
        // Asked for only after the first notice has gone out, so a list with no mobile numbers, or
        // one whose first send fails, takes no number. Later notices of the list reuse it.
        if (number.isEmpty())
            number = getNewDjh(QStringLiteral("jxc_smshy"), QStringLiteral("gl_djh"), QStringLiteral("SM"));
        execSql(QStringLiteral("insert into jxc_smshy (gl_djh,hy_sn,hy_mobile,sms_rq,sms_note,a_name) "
                               "values (?1,?2,?3,?4,?5,?6)"),
                {{QString(), number},
                 {QString(), n.hySn},
                 {QString(), n.mobile},
                 {QString(), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
                 {QString(), text},
                 {QString(), loginAName}});
    }
}

QString hyTopUpNoticeText(const QString& name, const QString& bh, const QString& sr, double paid, double points,
                          double balance, double totalPoints)
{
    // A copy is filled, so the template itself keeps its fields for the next member.
    QString t = smsCzNote;
    const std::pair<const char*, QString> fields[] = {
        {"{hyname}", name},
        {"{hybh}", bh},
        {"{hysr}", sr},
        {"{czje}", db::numberToText(paid)},
        {"{bcjf}", db::numberToText(points)},
        {"{czkje}", db::numberToText(balance)},
        {"{zjf}", db::numberToText(totalPoints)},
    };
    for (const auto& [key, value] : fields)
        t.replace(QLatin1String(key), value, Qt::CaseInsensitive);
    return t;
}

QString hyTransferOutText(const QString& name, const QString& bh, const QString& amountText)
{
    return name + QStringLiteral(" 您好：您的会员卡：") + bh + QStringLiteral(" 转出金额：") + amountText +
           QStringLiteral("元到其他会员卡。特此提醒！");
}

QString hyTransferInText(const QString& name, const QString& bh, const QString& amountText)
{
    return name + QStringLiteral(" 您好：您的会员卡：") + bh + QStringLiteral(" 收到从其他会员卡转入的金额：") + amountText +
           QStringLiteral("元。特此提醒！");
}

// Balance and total points come from the stored card while paid and points come from the caller,
// so this must run after the top-up is written; otherwise the text would show the old balance. The
// fields are read by position, so the select list and the indexes below must change together.
HySmsNotice hyTopUpNotice(const QString& hySn, double paid, double points)
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select hy_name,hy_bh,hy_sr,hy_mobile,hy_zhje,hy_jf from jxc_hyxx where hy_sn=?1"));
    q.addParam(hySn);
    q.open();
    // A member that is not found gets an empty mobile number, which sendHyNotices skips.
    if (q.eof())
        return {hySn, QString(), QString()};
    return {hySn, q.fields(3).asString(),
            hyTopUpNoticeText(q.fields(0).asString(), q.fields(1).asString(), q.fields(2).asString(), paid, points,
                              q.fields(4).asFloat(), q.fields(5).asFloat())};
}
