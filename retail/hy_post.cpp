/*
 * Posts everything that changes a member outside of sales: opening, editing, deleting, topping up
 * one card or many, and clearing points, and builds the list queries those screens show. A top-up
 * runs in a fixed path: a card-journal row in jxc_hyxf, a cash row in jxc_xjyh, then balance and
 * points on jxc_hyxx, all in one transaction held by the public function. The helpers open none
 * themselves. Points rules come from the global settings jfJfgz, jfMfje and jfJsrjl, and the lists
 * share one join and one filter, so an action on a list reaches the rows that list shows.
 */
#include "retail/hy_post.h"
#include "foundation/balances.h"
#include "foundation/dbo/tabledef.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/members.h"
#include "foundation/oplog.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "retail/hy_sms.h"
#include "retail/retail_parts.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace {

const QString kCash = QStringLiteral("现金");
const QString kCzkXf = QStringLiteral("储值卡续费");

using retailparts::today;
QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }
using retailparts::r6;

// Reads with a decimal point whatever the system's locale. Blank or unreadable text gives 0, which
// both callers treat as the rule being switched off.
double settingNumber(const QString& text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? v : 0;
}

// Tender columns of a card-journal row: a single tender carries the amount
// tendered, a combined payment its three parts.
struct TenderCols {
    // A null marks a tender that was not used, as distinct from a combined payment's part of 0.
    QVariant xj, xyk, djq;
};
TenderCols tenderCols(const HyPayment& p)
{
    // A single tender of 100 by credit card gives null, 100, null. A combined payment leaves the
    // switch and takes its three parts as entered; nothing here checks that they add up to the
    // amount paid.
    switch (p.tender) {
    case HyTender::Cash: return {r6(p.fkje), QVariant(), QVariant()};
    case HyTender::CreditCard: return {QVariant(), r6(p.fkje), QVariant()};
    case HyTender::Voucher: return {QVariant(), QVariant(), r6(p.fkje)};
    case HyTender::Combined: break;
    }
    return {r6(p.xj), r6(p.yhk), r6(p.djq)};
}

void insertHyxf(const QString& hySn, const QString& rq, double je, double yhje, const TenderCols& t,
                const QString& note)
{
    // xf_je holds the money paid and xf_yhje the extra value granted on top; hyxfListSql adds the
    // two to show what the card received.
    insertRow("jxc_hyxf", {{"hy_sn", hySn},
                           {"xf_rq", rq},
                           {"xf_je", r6(je)},
                           {"xf_yhje", r6(yhje)},
                           {"xf_xj", t.xj},
                           {"xf_xyk", t.xyk},
                           {"xf_djq", t.djq},
                           {"xf_czk", 0.0},
                           {"a_name", loginAName},
                           {"xf_note", note},
                           {"xf_zt", kCzkXf}});
}

// The whole amount paid goes to the cash account, audited, whatever the tender.
void insertCashRow(const QString& dlx, double je, const QString& hyName, const QString& hySn, const QString& note)
{
    // One date serves the row and the recalculation below, so they cannot fall on different days
    // around midnight.
    const QString rq = today();
    insertRow("jxc_xjyh", {{"xj_rq", rq},
                           {"gl_djh", QString()},
                           {"xj_dlx", dlx},
                           {"xj_je", r6(je)},
                           {"u_name", QString()},
                           {"ghs_name", hyName},
                           {"ghs_sn", hySn},
                           {"ck_name", QString()},
                           {"a_name", loginAName},
                           {"xj_note", note},
                           {"xj_kmmc", kCash},
                           {"xj_chk", QStringLiteral("1")},
                           {"xj_ljje", 0.0}});
    // The row goes in with a running total of 0, so this has to follow the insert.
    resetXjyhLjje(kCash, rq);
}

// Credits the card and adds the points the credit earns.
HyTopUpResult creditCard(const QString& hySn, double credited)
{
    HyTopUpResult r;
    // Points are earned on the value credited, bonus included, not on the money paid.
    r.points = hyTopUpPoints(credited);
    execSql(QStringLiteral("update jxc_hyxx set hy_zhje=round(coalesce(hy_zhje,0)+:c,6),"
                           "hy_jf=coalesce(hy_jf,0)+:p where hy_sn=:hy"),
            {{QStringLiteral(":c"), credited}, {QStringLiteral(":p"), r.points}, {QStringLiteral(":hy"), hySn}});
    // Read back after the update, so the result holds the figures as rounded and stored and not
    // sums made here.
    r.balance = getSqlValue(QStringLiteral("select hy_zhje from jxc_hyxx where hy_sn=:hy"), {{QStringLiteral(":hy"), hySn}})
                    .toDouble();
    r.totalPoints = getSqlValue(QStringLiteral("select hy_jf from jxc_hyxx where hy_sn=:hy"), {{QStringLiteral(":hy"), hySn}})
                        .toDouble();
    return r;
}

// Inner joins: a member whose grade or scheme has no row of its own is missing from the lists, and
// so also from the batch top-up and the clearing of points.
const char* kListFrom = " from jxc_hyxx a inner join jxc_hyfl b on a.hl_sn=b.hl_sn"
                        " inner join jxc_hyyh c on a.hh_sn=c.hh_sn";

// Builds the filter on the aliases of kListFrom and appends its parameters to the caller's list.
// The walk-in member 100001 is always left out.
QString searchWhere(const HySearch& s, db::Params& params)
{
    const QString key = replaceSqlChars(s.key.trimmed());
    QString w = QStringLiteral(" where a.hy_sn<>'100001' and a.hl_sn like :grade");
    // An empty grade becomes %%, which matches every member that has a grade text.
    params.append({QStringLiteral(":grade"), QStringLiteral("%") + s.gradeSn + QStringLiteral("%")});
    if (!key.isEmpty()) {
        w += QStringLiteral(" and (a.hy_bh like :key escape '\\' or a.hy_jm like :key escape '\\' or a.hy_name like :key escape '\\'"
                            " or a.hy_tele like :key escape '\\' or a.hy_mobile like :key escape '\\')");
        // likeKey goes with the escape clauses above: a typed % or _ has to be searched for as
        // itself. The one parameter serves all five comparisons.
        params.append({QStringLiteral(":key"), QStringLiteral("%") + likeKey(key) + QStringLiteral("%")});
    }
    // 1 keeps enabled members, 2 disabled ones; any other value leaves the status unfiltered.
    if (s.status == 1)
        w += QStringLiteral(" and a.hy_status<>0");
    else if (s.status == 2)
        w += QStringLiteral(" and a.hy_status=0");
    if (!s.extraWhere.isEmpty()) {
        // The extra text is appended as it stands, so it must bring its own leading "and", use the
        // aliases a, b or c, and avoid the parameter names :grade and :key.
        w += QLatin1Char(' ') + s.extraWhere;
        params.append(s.extraParams);
    }
    return w;
}

} // namespace

QString hyflByPoints(double points)
{
    // Three steps: the grade whose band holds the points, else the grade with the lowest band
    // start (the lowest id among equals), else "0" when there are no grades at all. The result is
    // therefore never empty.
    QString sn = getHyflByJf(db::numberToText(points));
    if (sn.isEmpty())
        sn = getSqlValue(QStringLiteral("select hl_sn from jxc_hyfl order by hl_jfxx, id limit 1"));
    return sn.isEmpty() ? QStringLiteral("0") : sn;
}

bool hyGradeBandsSet()
{
    // One grade with an upper limit above 0 is enough to count the bands as set.
    return !getSqlValue(QStringLiteral("select 1 from jxc_hyfl where hl_jfsx>0 limit 1")).isEmpty();
}

double hyTopUpPoints(double credited)
{
    // Points are given on top-ups only under rule "0"; any other setting earns none.
    if (jfJfgz.trimmed() != QLatin1String("0"))
        return 0;
    // A zero or negative step means no points, and the test also keeps the division below from a
    // zero divisor.
    const double per = settingNumber(jfMfje);
    if (per <= 0)
        return 0;
    // Only full steps count: 250 credited at a step of 100 earns 2 points.
    return std::trunc(credited / per);
}

void saveHyKhcz(const QString& hySn, const QString& hyName, double amountDue, const HyPayment& pay)
{
    // Journals the opening deposit but leaves the balance alone, since addHy writes it with the
    // new member row. Called from addHy, this transaction opens inside the one already running
    // there.
    db::Transaction tr(ADOConn());
    const QString note = QStringLiteral("会员开户时充值");
    insertHyxf(hySn, today(), amountDue, 0, tenderCols(pay), note);
    insertCashRow(note, amountDue, hyName, hySn, QString());
    tr.commit();
}

HyTopUpResult hyTopUp(const QString& hySn, double paid, double credited, const HyPayment& pay, const QString& note)
{
    const QString name = getSqlValue(QStringLiteral("select hy_name from jxc_hyxx where hy_sn=:hy"),
                                     {{QStringLiteral(":hy"), hySn}});
    db::Transaction tr(ADOConn());
    // With 100 paid and 120 credited, the journal gets 100 and a bonus of 20, the cash account 100
    // and the card 120. The time of day is stored too, unlike in the opening deposit.
    insertHyxf(hySn, now(), paid, credited - paid, tenderCols(pay), note.trimmed());
    insertCashRow(kCzkXf, paid, name, hySn, note.trimmed());
    const HyTopUpResult r = creditCard(hySn, credited);
    tr.commit();
    return r;
}

QString hyplxfSql()
{
    return QStringLiteral("select a.id,a.hy_sn,a.hy_bh,a.hy_name,a.hy_jf,a.hy_zje,a.hy_zhje,a.hy_chk,b.hl_name,"
                          "c.hh_name,a.hy_mobile,a.hy_sr,iif(a.hy_chk<>0,'√','') as chk_text") +
           QLatin1String(kListFrom) + QStringLiteral(" where a.hy_sn<>'100001' order by a.id desc");
}

int hyBatchTopUp(double paid, double credited, const QString& note)
{
    // The list is opened before any posting, so the loop walks the members as they stood at the
    // start.
    db::DataSet list(&ADOConn());
    list.setSql(hyplxfSql());
    list.open();
    const QString text = note.trimmed();
    db::Transaction tr(ADOConn());
    int count = 0;
    QList<HySmsNotice> notices;
    QList<double> points;
    for (list.first(); !list.eof(); list.next()) {
        const QString hySn = list.fieldByName(QStringLiteral("hy_sn")).asString();
        // The tick as the grid left it in the table.
        const QString ticked = getSqlValue(QStringLiteral("select count(*) from jxc_hyxx where id=:id and hy_chk<>0"),
                                           {{QStringLiteral(":id"), list.fieldByName(QStringLiteral("id")).asInteger()}});
        if (ticked == QLatin1String("0"))
            continue;
        // A batch has no tender choice: the whole sum is entered in the first tender column, as
        // for HyTender::Cash.
        insertHyxf(hySn, now(), paid, credited - paid, {r6(paid), QVariant(), QVariant()}, text);
        insertCashRow(kCzkXf, paid, list.fieldByName(QStringLiteral("hy_name")).asString(), hySn, text);
        const HyTopUpResult r = creditCard(hySn, credited);
        // Only the member is noted for now; the notice itself is built after the commit from this
        // entry and the points at the same index.
        notices.append({hySn, QString(), QString()});
        points.append(r.points);
        ++count;
    }
    // Committed before the notices are built, so a posting that throws sends no message, and
    // trouble while sending cannot undo the top-ups.
    tr.commit();
    // One notice a member, all under one SMS number.
    for (int i = 0; i < notices.size(); ++i)
        notices[i] = hyTopUpNotice(notices[i].hySn, paid, points[i]);
    sendHyNotices(notices);
    return count;
}

QString hyxxSearchSql(const HySearch& s, db::Params& params)
{
    return QStringLiteral("select a.*,iif(a.hy_status=0,'不可用','可用') as status,"
                          "iif(a.hy_qx=0,'无期限','有期限') as qx,iif(a.hy_sj=0,'否','是') as jfsj,"
                          "b.hl_zk,b.hl_name,c.hh_name") +
           QLatin1String(kListFrom) + searchWhere(s, params) + QStringLiteral(" order by a.id desc");
}

// Takes the first and last moment of the period as ?1 and ?2 and the search text, already escaped
// for like, as ?3. Dates compare as text, and a top-up stamped with a time sorts after its bare
// date, so ?2 has to reach to the end of the last day. Count-card renewals show 0 in sjje because
// their amount is not stored value.
QString hyxfListSql()
{
    // +a.id: the same order, but not one the planner gets by walking every card movement
    // backwards; the period is read by its date index and sorted.
    return QStringLiteral("select a.*,b.hy_bh,b.hy_name,b.hy_jm,iif(a.xf_zt='计次卡续费',0,"
                          "coalesce(a.xf_je,0)+coalesce(a.xf_yhje,0)) as sjje from jxc_hyxf a "
                          "inner join jxc_hyxx b on a.hy_sn=b.hy_sn where a.xf_rq>=?1 and a.xf_rq<=?2 "
                          "and (b.hy_bh like '%'||?3||'%' escape '\\' or b.hy_name like '%'||?3||'%' escape '\\' "
                          "or b.hy_jm like '%'||?3||'%' escape '\\') order by +a.id desc");
}

bool hyHasBusiness(const QString& hySn)
{
    // Only sales in jxc_lsxsd count; a member with nothing but top-ups or transfers is reported as
    // having no business.
    return !getSqlValue(QStringLiteral("select gl_djh from jxc_lsxsd where hy_sn=:hy limit 1"),
                        {{QStringLiteral(":hy"), hySn}})
                .isEmpty();
}

void deleteHy(const QString& hySn)
{
    db::Transaction tr(ADOConn());
    // Has to be read before the row is deleted: it names the member whose points are reduced by
    // the reward below.
    const QString fsn = getSqlValue(QStringLiteral("select hy_fsn from jxc_hyxx where hy_sn=:hy"),
                                    {{QStringLiteral(":hy"), hySn}});
    const double reward = settingNumber(jfJsrjl);
    if (!fsn.isEmpty() && reward != 0)
        execSql(QStringLiteral("update jxc_hyxx set hy_jf=coalesce(hy_jf,0)-:r where hy_sn=:f"),
                {{QStringLiteral(":r"), reward}, {QStringLiteral(":f"), fsn}});
    // Only the member row goes. Its jxc_hyxf rows stay, but hyxfListSql joins on the member and no
    // longer shows them.
    execSql(QStringLiteral("delete from jxc_hyxx where hy_sn=:hy"), {{QStringLiteral(":hy"), hySn}});
    tr.commit();
}

void clearListedHyJf(const HySearch& s)
{
    db::Params params;
    // The inner select is the search list's own join and filter, so exactly the members a search
    // with the same criteria finds are set to 0, whether or not the screen has scrolled to them.
    const QString sql = QStringLiteral("update jxc_hyxx set hy_jf=0 where hy_sn<>'100001' and id in (select a.id") +
                        QLatin1String(kListFrom) + searchWhere(s, params) + QStringLiteral(")");
    db::Transaction tr(ADOConn());
    execSql(sql, params);
    tr.commit();
}

bool isHyBhUsed(const QString& bh, const QString& exceptHySn)
{
    // Without an exception any holder counts, as for a new card. With one, the member being edited
    // may keep its own number.
    if (exceptHySn.isEmpty())
        return !getSqlValue(QStringLiteral("select hy_sn from jxc_hyxx where hy_bh=:bh limit 1"),
                            {{QStringLiteral(":bh"), bh}})
                    .isEmpty();
    return !getSqlValue(QStringLiteral("select hy_sn from jxc_hyxx where hy_bh=:bh and hy_sn<>:hy limit 1"),
                        {{QStringLiteral(":bh"), bh}, {QStringLiteral(":hy"), exceptHySn}})
                .isEmpty();
}

void addHy(const HyRecord& r, double deposit, const HyPayment& pay)
{
    db::Transaction tr(ADOConn());
    // The deposit only produces the journal and cash rows. Balance and points are stored as the
    // record gives them, so r.zhje must already include the deposit, and no points are added for
    // it.
    if (deposit > 0)
        saveHyKhcz(r.hySn, r.name, deposit, pay);
    insertRow("jxc_hyxx", {{"hy_sn", r.hySn},
                           {"hy_fsn", QString()},
                           {"hy_bh", r.bh},
                           {"hy_name", r.name},
                           {"hy_jm", r.jm},
                           {"hy_status", r.status ? 1 : 0},
                           {"hl_sn", r.hlSn},
                           {"hh_sn", r.hhSn},
                           {"hy_mm", r.mm},
                           {"hy_jf", r6(r.jf)},
                           {"hy_zhje", r6(r.zhje)},
                           {"hy_ye", 0.0},
                           {"hy_zje", 0.0},
                           {"hy_jrrq", r.jrrq},
                           {"hy_dqrq", r.qx ? QVariant(r.dqrq) : QVariant()},
                           {"hy_sj", r.sj ? 1 : 0},
                           {"hy_qx", r.qx ? 1 : 0},
                           {"hy_cs", 0},
                           {"hy_syje", 0.0},
                           {"hy_xjsyje", 0.0},
                           {"hy_cg", 0},
                           {"hy_note", r.note},
                           {"hy_sex", r.sex},
                           {"hy_sr", r.sr},
                           {"hy_tele", r.tele},
                           {"hy_mobile", r.mobile},
                           {"hy_email", r.email},
                           {"hy_zjlx", r.zjlx},
                           {"hy_zjhm", r.zjhm},
                           {"hy_dwzy", r.dwzy},
                           {"hy_address", r.address},
                           {"hy_qtxx", r.qtxx}});
    // Written before the commit, so the log line belongs to the same transaction as the member.
    writeLog(QStringLiteral("新添加会员：") + r.bh);
    tr.commit();
}

void modifyHy(const HyRecord& r)
{
    db::Transaction tr(ADOConn());
    // Neither the card number nor the balance is among these columns: hyChangeCard changes the
    // one, top-ups and transfers the other. A differing value in the record is ignored, and its
    // card number is used only for the log.
    db::Params p = {{QStringLiteral(":name"), r.name},      {QStringLiteral(":jm"), r.jm},
                    {QStringLiteral(":hl"), r.hlSn},        {QStringLiteral(":hh"), r.hhSn},
                    {QStringLiteral(":jf"), r6(r.jf)},      {QStringLiteral(":status"), r.status ? 1 : 0},
                    {QStringLiteral(":sj"), r.sj ? 1 : 0},  {QStringLiteral(":qx"), r.qx ? 1 : 0},
                    {QStringLiteral(":dqrq"), r.qx ? QVariant(r.dqrq) : QVariant()},
                    {QStringLiteral(":sr"), r.sr},          {QStringLiteral(":jrrq"), r.jrrq},
                    {QStringLiteral(":sex"), r.sex},        {QStringLiteral(":tele"), r.tele},
                    {QStringLiteral(":mobile"), r.mobile},  {QStringLiteral(":email"), r.email},
                    {QStringLiteral(":zjlx"), r.zjlx},      {QStringLiteral(":zjhm"), r.zjhm},
                    {QStringLiteral(":dwzy"), r.dwzy},      {QStringLiteral(":address"), r.address},
                    {QStringLiteral(":qtxx"), r.qtxx},      {QStringLiteral(":note"), r.note},
                    {QStringLiteral(":hy"), r.hySn}};
    QString sql = QStringLiteral("update jxc_hyxx set hy_name=:name,hy_jm=:jm,hl_sn=:hl,hh_sn=:hh,hy_jf=:jf,"
                                 "hy_status=:status,hy_sj=:sj,hy_qx=:qx,hy_dqrq=:dqrq,hy_sr=:sr,hy_jrrq=:jrrq,"
                                 "hy_sex=:sex,hy_tele=:tele,hy_mobile=:mobile,hy_email=:email,hy_zjlx=:zjlx,"
                                 "hy_zjhm=:zjhm,hy_dwzy=:dwzy,hy_address=:address,hy_qtxx=:qtxx,hy_note=:note");
    // An empty password leaves the stored one untouched. The parameter is added together with its
    // piece of the statement, so that the names bound and the names used stay the same.
    if (!r.mm.isEmpty()) {
        sql += QStringLiteral(",hy_mm=:mm");
        p.append({QStringLiteral(":mm"), r.mm});
    }
    execSql(sql + QStringLiteral(" where hy_sn=:hy"), p);
    writeLog(QStringLiteral("更新会员信息：") + r.bh);
    tr.commit();
}
