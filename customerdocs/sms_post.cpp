/*
 * Composes, sends and removes SMS batches, with one jxc_smshy row per member and one jxc_sms row
 * per batch, linked by the number gl_djh. The time sms_rq is the state the routines share:
 * sendSmsBatch skips rows that have it, and discardSmsBatch removes rows that lack it. Work on a
 * batch selects by number and operator together, while a single recorded message is addressed by
 * its id. The gateway is reached only through the SmsSender passed in.
 */
#include "customerdocs/sms_post.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/oplog.h"
#include "foundation/settings.h"
#include "platform/db/transaction.h"

#include <QDateTime>

namespace {
QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }
} // namespace

void addSmsMembers(const QString& number, const QStringList& hySns)
{
    // Without members the statement would end in an empty "in ()".
    if (hySns.isEmpty())
        return;
    QStringList marks;
    // Number and operator take ?1 and ?2, so the first member code becomes ?3: two codes give "in
    // (?3,?4)". The size is read after the append for that reason.
    Params p{{QString(), number}, {QString(), loginAName}};
    for (const QString& sn : hySns) {
        p.append({QString(), sn});
        marks << QStringLiteral("?%1").arg(p.size());
    }
    // A code missing from jxc_hyxx adds no row, and one given twice adds a single row. The mobile
    // number is copied now, so a later change to the member does not reach the draft.
    execSql(QStringLiteral("insert into jxc_smshy (gl_djh,hy_sn,hy_mobile,a_name) select ?1,hy_sn,hy_mobile,?2 from jxc_hyxx "
                           "where hy_sn in (%1) order by hy_sn")
                .arg(marks.join(QLatin1Char(','))),
            p);
}

void renameSmsBatch(const QString& oldNumber, const QString& newNumber)
{
    db::Transaction tx(ADOConn());
    // Both updates share these parameters and one transaction, because the number is the only link
    // between a batch and its messages.
    const Params p{{QString(), newNumber}, {QString(), oldNumber}, {QString(), loginAName}};
    execSql(QStringLiteral("update jxc_smshy set gl_djh=?1 where gl_djh=?2 and a_name=?3"), p);
    execSql(QStringLiteral("update jxc_sms set gl_djh=?1 where gl_djh=?2 and a_name=?3"), p);
    tx.commit();
}

QString smsTextFor(const QString& text, const QString& name, const QString& bh, const QString& sr, const QString& zhje,
                   const QString& jf)
{
    // Example: "{HYNAME}您好" for the name 王 becomes "王您好", followed by smsSign in 【】. The copy
    // leaves the template unchanged for the next member.
    QString t = text;
    t.replace(QStringLiteral("{hyname}"), name, Qt::CaseInsensitive);
    t.replace(QStringLiteral("{hybh}"), bh, Qt::CaseInsensitive);
    t.replace(QStringLiteral("{hysr}"), sr, Qt::CaseInsensitive);
    t.replace(QStringLiteral("{czkje}"), zhje, Qt::CaseInsensitive);
    t.replace(QStringLiteral("{zjf}"), jf, Qt::CaseInsensitive);
    return t + QStringLiteral("【") + smsSign + QStringLiteral("】");
}

SmsBatchResult sendSmsBatch(const QString& number, const QString& date, const QString& text, const SmsSender& send)
{
    db::DataSet rows(&ADOConn());
    // The inner join leaves out rows whose member no longer exists, so these count neither in
    // members nor in sent.
    rows.setSql(QStringLiteral("select a.id,a.hy_mobile,a.sms_rq,b.hy_name,b.hy_bh,b.hy_sr,b.hy_zhje,b.hy_jf "
                               "from jxc_smshy a,jxc_hyxx b where a.hy_sn=b.hy_sn and a.gl_djh=?1 and a.a_name=?2 order by a.id"));
    rows.addParam(number);
    rows.addParam(loginAName);
    rows.open();
    SmsBatchResult res;
    res.members = rows.recordCount();
    // A batch whose members went meanwhile (删除全部 empties every batch) writes nothing.
    if (res.members == 0)
        return res;
    {
        // Committed before the first message leaves, so a failure while sending does not undo the
        // batch row. On a repeated call the row is found and neither it nor the log line is
        // written again.
        db::Transaction tx(ADOConn());
        const bool known = getSqlValue(QStringLiteral("select count(*) from jxc_sms where gl_djh=?1 and a_name=?2"),
                                       {{QString(), number}, {QString(), loginAName}})
                               .toInt() > 0;
        if (!known) {
            execSql(QStringLiteral("insert into jxc_sms (gl_djh,sms_rq,sms_note,a_name) values (?1,?2,?3,?4)"),
                    {{QString(), number}, {QString(), date}, {QString(), text}, {QString(), loginAName}});
            writeLog(QStringLiteral("增加短信单") + number + QStringLiteral("，共") + QString::number(res.members) +
                     QStringLiteral("个会员"));
        }
        tx.commit();
    }
    for (rows.first(); !rows.eof(); rows.next()) {
        const auto f = [&rows](const char* field) { return rows.fieldByName(QLatin1String(field)).asString(); };
        if (!f("sms_rq").isEmpty()) {
            ++res.sent;   // went out at an earlier try
            continue;
        }
        const QString msg = smsTextFor(text, f("hy_name"), f("hy_bh"), f("hy_sr"), f("hy_zhje"), f("hy_jf"));
        const SmsResult r = send(msg, f("hy_mobile"));
        // Each accepted message was recorded right after it was sent, so stopping here loses none.
        // If the third of five new messages fails, sent is 2 and the next call begins with the
        // third.
        if (!r.sent) {
            res.failedName = f("hy_name");
            res.failedMobile = f("hy_mobile");
            res.reason = r.reason;
            res.unknown = r.unknown;
            return res;
        }
        execSql(QStringLiteral("update jxc_smshy set sms_rq=?1,sms_note=?2 where id=?3"),
                {{QString(), now()}, {QString(), msg}, {QString(), rows.fieldByName(QStringLiteral("id")).asInteger()}});
        ++res.sent;
    }
    return res;
}

void discardSmsBatch(const QString& number)
{
    db::Transaction tx(ADOConn());
    // ifnull treats a null time and an empty one alike as unsent.
    execSql(QStringLiteral("delete from jxc_smshy where gl_djh=?1 and a_name=?2 and ifnull(sms_rq,'')=''"),
            {{QString(), number}, {QString(), loginAName}});
    if (getSqlValue(QStringLiteral("select count(*) from jxc_smshy where gl_djh=?1"), {{QString(), number}}).toInt() == 0)
        execSql(QStringLiteral("delete from jxc_sms where gl_djh=?1 and a_name=?2"), {{QString(), number}, {QString(), loginAName}});
    tx.commit();
}

SmsResult resendSms(int id, const SmsSender& send)
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select sms_note,hy_mobile from jxc_smshy where id=?1"));
    q.addParam(id);
    q.open();
    if (q.eof())
        return {false, QStringLiteral("这条短信已不存在")};
    // The recorded text already has its placeholders filled and its signature added, so it is sent
    // as it stands, without smsTextFor.
    const SmsResult r = send(q.fieldByName(QStringLiteral("sms_note")).asString(),
                             q.fieldByName(QStringLiteral("hy_mobile")).asString());
    if (!r.sent)
        return r;
    // A number is drawn only after the message was accepted, so a failed resend writes nothing.
    // The new row copies member and text from the old one, which stays.
    const QString number = getNewDjh(QStringLiteral("jxc_smshy"), QStringLiteral("gl_djh"), QStringLiteral("SM"));
    execSql(QStringLiteral("insert into jxc_smshy (gl_djh,hy_sn,hy_mobile,sms_rq,sms_note,a_name) "
                           "select ?1,hy_sn,hy_mobile,?2,sms_note,?3 from jxc_smshy where id=?4"),
            {{QString(), number}, {QString(), now()}, {QString(), loginAName}, {QString(), id}});
    return r;
}

void deleteSms(int id)
{
    db::Transaction tx(ADOConn());
    // The number must be fetched before the delete, since the row that holds it is about to go.
    const QString number = getSqlValue(QStringLiteral("select gl_djh from jxc_smshy where id=?1"), {{QString(), id}});
    execSql(QStringLiteral("delete from jxc_smshy where id=?1"), {{QString(), id}});
    if (getSqlValue(QStringLiteral("select count(*) from jxc_smshy where gl_djh=?1"), {{QString(), number}}).toInt() == 0)
        execSql(QStringLiteral("delete from jxc_sms where gl_djh=?1"), {{QString(), number}});
    tx.commit();
}

void deleteAllSms()
{
    db::Transaction tx(ADOConn());
    // No condition on number or operator: the drafts and sent messages of all operators go,
    // together with their batches.
    execSql(QStringLiteral("delete from jxc_smshy"));
    execSql(QStringLiteral("delete from jxc_sms"));
    tx.commit();
}
