/*
 * Settles money against a single goods document. djMoneyColumns turns side and number prefix into
 * table and column names, which readDjMoneyDoc and saveDjMoney splice into their SQL, while values
 * travel as parameters. A save records the amount twice, in a jxc_ysyfk_dj registration and in the
 * document's own paid-afterwards column. takeBackDjMoney and giveDjMoney keep that column in step
 * when registrations are removed or changed later.
 */
#include "accounts/dj_skfk.h"
#include "accounts/skfk_post.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/oplog.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"

// On the Collect side "XT" gives jxc_xsthd and "XS" gives jxc_lsxsd, both known; "AB" also gives
// jxc_lsxsd, but with known false. Only jxc_jhd is keyed by j_sn, the other three by gl_djh.
DjMoneyColumns djMoneyColumns(DjMoneySide side, const QString& djh)
{
    const QString prefix = djh.left(2);
    DjMoneyColumns c;
    if (side == DjMoneySide::Collect) {
        if (prefix == QLatin1String("XT"))
            c = {"jxc_xsthd", "gl_djh", "kh_sn", "th_kmmc", "th_yfje", "th_sfje", "th_hkje", "th_note", "th_xsrq", true};
        else
            c = {"jxc_lsxsd", "gl_djh", "kh_sn", "ls_kmmc", "ls_yfje", "ls_sfje", "ls_hkje", "ls_note", "ls_xsrq",
                 prefix == QLatin1String("XS")};
    } else {
        if (prefix == QLatin1String("CT"))
            c = {"jxc_thd", "gl_djh", "ghs_sn", "th_kmmc", "th_yfje", "th_sfje", "th_hkje", "th_note", "th_thrq", true};
        else
            c = {"jxc_jhd", "j_sn", "ghs_sn", "j_kmmc", "j_yfje", "j_sfje", "j_hkje", "j_note", "j_jhrq",
                 prefix == QLatin1String("CJ")};
    }
    return c;
}

DjMoneyDoc readDjMoneyDoc(DjMoneySide side, const QString& djh)
{
    const DjMoneyColumns c = djMoneyColumns(side, djh);
    const bool collect = side == DjMoneySide::Collect;
    const QString partyTable = collect ? QStringLiteral("jxc_khxx") : QStringLiteral("jxc_ghsxx");
    const QString partyName = collect ? QStringLiteral("kh_name") : QStringLiteral("ghs_name");
    // The handler is joined loosely: a document whose salesperson was removed can
    // still be settled (the operator picks a handler anyway).
    db::DataSet& q = DM().QueryTmp;
    // The nine-argument arg fills %1 to %9 in one pass, and the second call fills %10, the one
    // marker left. %2 serves both sides of the party join because the key column has the same name
    // in both tables. That join is strict: a document whose party row is gone comes back with
    // found false.
    openQuerySql(q,
                 QStringLiteral("select d.%2 as party_sn,p.%3 as party_name,u.u_name,d.%4 as account,d.%5 as yfje,"
                                "d.%6 as sfje,d.%7 as hkje,d.%10 as doc_date from %1 d inner join %8 p on p.%2=d.%2 "
                                "left join jxc_user u on u.u_sn=d.u_sn where d.%9=?1 limit 1")
                     .arg(c.table, c.partyKey, partyName, c.account, c.yfje, c.sfje, c.hkje, partyTable, c.key)
                     .arg(c.date),
                 {{QString(), djh}});
    DjMoneyDoc d;
    if (!q.isEmpty()) {
        d.found = true;
        d.partySn = q.fieldByName(QStringLiteral("party_sn")).asString();
        d.partyName = q.fieldByName(QStringLiteral("party_name")).asString();
        d.uName = q.fieldByName(QStringLiteral("u_name")).asString();
        // The first ten characters drop a time part. Text that does not parse gives an invalid
        // date, which the form tests before comparing.
        d.date = QDate::fromString(q.fieldByName(QStringLiteral("doc_date")).asString().left(10), QStringLiteral("yyyy-MM-dd"));
        // For an unknown prefix the account stays empty and the figures stay 0, though party,
        // handler and date are filled.
        if (c.known) {
            d.account = q.fieldByName(QStringLiteral("account")).asString();
            d.yfje = q.fieldByName(QStringLiteral("yfje")).asFloat();
            d.sfje = q.fieldByName(QStringLiteral("sfje")).asFloat();
            d.hkje = q.fieldByName(QStringLiteral("hkje")).asFloat();
        }
    }
    // QueryTmp belongs to the data module rather than to this call, so the values are copied out
    // first and the query is closed before returning.
    q.close();
    return d;
}

bool djMoneyAcceptable(const DjMoneyEntry& e)
{
    // The test is made on the rounded amount: 0.004 counts as 0 and is refused. A negative amount
    // passes, as returns need it.
    if (db::roundHalfAway(e.amount, 2) == 0) {
        ui::showMsg(e.side == DjMoneySide::Collect ? QStringLiteral("收款不能为0！") : QStringLiteral("付款不能为0！"));
        return false;
    }
    if (e.uSn.isEmpty()) {
        ui::showMsg(QStringLiteral("经办人不能为空！"));
        return false;
    }
    return true;
}

bool saveDjMoney(const DjMoneyEntry& e, QString* number)
{
    const bool collect = e.side == DjMoneySide::Collect;
    // Registration, log line and document all use this rounded figure, so they cannot differ by
    // fractions of a cent.
    const double amount = db::roundHalfAway(e.amount, 2);
    if (!djMoneyAcceptable(e))
        return false;
    const QString amountText = db::numberToText(amount);
    const QString note = replaceSqlChars(e.note.trimmed());
    const QString date = e.date.toString(QStringLiteral("yyyy-MM-dd"));
    const DjMoneyColumns c = djMoneyColumns(e.side, e.djh);

    db::Transaction tr(ADOConn());
    QString djh;
    QString docNote;
    if (!e.settleOnly) {
        djh = getNewDjhByDate(QStringLiteral("jxc_ysyfk"), QStringLiteral("gl_djh"),
                              collect ? QStringLiteral("SK") : QStringLiteral("FK"), date);
        // The amount goes into k_sfje, and gl_djh2 takes the goods document's number. moveDjMoney
        // later finds the registration through these two and k_djlx. k_check 0 marks it pending.
        execSql(QStringLiteral("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_ghskh,a_name,u_sn,k_fkfs,k_yfje,k_yhje,k_qcje,"
                               "k_ljje,k_sfje,k_type,k_djlx,k_djtxt,k_note,k_flag,gl_djh2,k_check,k_checker,k_chkrq) "
                               "values (?1,?2,?3,?4,?5,?6,0,0,0,0,?7,?8,?9,?10,?11,-1,?12,0,'','')"),
                {{QString(), djh},
                 {QString(), date},
                 {QString(), e.partySn},
                 {QString(), loginAName},
                 {QString(), e.uSn},
                 {QString(), e.account},
                 {QString(), amount},
                 {QString(), collect ? QStringLiteral("kh") : QStringLiteral("ghs")},
                 {QString(), collect ? QStringLiteral("SK") : QStringLiteral("FK")},
                 {QString(), collect ? QStringLiteral("单据收款") : QStringLiteral("单据付款")},
                 {QString(), QStringLiteral("单据【") + e.djh + (collect ? QStringLiteral("】收款 ") : QStringLiteral("】付款 ")) + note},
                 {QString(), e.djh}});
        writeLog((collect ? QStringLiteral("增加收款，客户：") : QStringLiteral("增加付款，供货商：")) + e.partyName +
                 QStringLiteral("，金额：") + amountText);
        // The audit needs the row inserted above. It runs before the commit, so a failure in it
        // takes the registration back too.
        if (isParaTrue(csShdj)) {
            if (collect)
                checkSkd(djh);
            else
                checkFkd(djh);
        }
        docNote = (collect ? QStringLiteral(" 收款:") : QStringLiteral(" 付款:")) + djh + QStringLiteral("金额:") + amountText +
                  (collect ? QStringLiteral("，收款日期：") : QStringLiteral("，付款日期：")) + date + QLatin1Char(' ') + note;
    } else {
        // Settling alone draws no number and writes no registration or log line; the note is the
        // text trace of it.
        docNote = QStringLiteral("单据清款:") + amountText + QStringLiteral("，清款日期：") + date + QLatin1Char(' ') + note;
    }
    // A document that has not yet been paid afterwards may hold NULL there; the sum
    // must not turn into NULL and lose the amount.
    execSql(QStringLiteral("update %1 set %2=coalesce(%2,0)+?1,%3=?2 where %4=?3").arg(c.table, c.hkje, c.note, c.key),
            {{QString(), amount}, {QString(), docNote}, {QString(), e.djh}});
    // Money must not be registered against a document that is gone.
    if (ADOConn().changes() == 0)
        throw db::DbError(QStringLiteral("单据【%1】不存在").arg(e.djh));
    // Reached only when the document row was updated; the exception above leaves before the
    // commit, so no registration remains without its document.
    tr.commit();
    // Set after the commit, so a save that fails leaves the earlier value in place.
    passValue2 = amountText;
    if (number)
        *number = djh;
    return true;
}

namespace {

// Moves each document's paid-afterwards amount by the amounts of the registrations made
// against it that `where` selects: `op` "-" takes them back off, "+" adds them.
void moveDjMoney(const QString& where, const db::Params& params, const char* op)
{
    // One statement per document table; a number lives in one table only.
    static const struct {
        // djlx restricts each table to its own side: "FK" registrations for the two purchase
        // tables, "SK" for the two sales tables.
        const char *table, *key, *hkje, *djlx;
    } kDocs[] = {
        {"jxc_jhd", "j_sn", "j_hkje", "FK"},
        {"jxc_thd", "gl_djh", "th_hkje", "FK"},
        {"jxc_lsxsd", "gl_djh", "ls_hkje", "SK"},
        {"jxc_xsthd", "gl_djh", "th_hkje", "SK"},
    };
    for (const auto& d : kDocs) {
        // Both arg calls here fill their markers in a single pass, so a percent sign inside
        // `where` is not taken for a marker.
        const QString regs = QStringLiteral("from jxc_ysyfk_dj r where r.k_djlx='%1' and coalesce(r.gl_djh2,'')<>'' and (%2)")
                                 .arg(QLatin1String(d.djlx), where);
        // With 200 paid afterwards and selected registrations of 100 and 50, "-" leaves 50. The
        // outer condition limits the update to documents that have a selected registration. The
        // clause appears twice in the statement, so `where` should use numbered placeholders such
        // as ?1, letting one parameter list serve both places.
        execSql(QStringLiteral("update %1 set %3=round(coalesce(%3,0)%5(select total(r.k_sfje) %4 and r.gl_djh2=%1.%2),6) "
                               "where %2 in (select r.gl_djh2 %4)")
                    .arg(QLatin1String(d.table), QLatin1String(d.key), QLatin1String(d.hkje), regs, QLatin1String(op)),
                params);
    }
}

} // namespace

void takeBackDjMoney(const QString& where, const db::Params& params) { moveDjMoney(where, params, "-"); }

// For a registration changed from 100 to 80, takeBackDjMoney first removes 100 and this then adds
// 80, moving the document by -20.
void giveDjMoney(const QString& where, const db::Params& params) { moveDjMoney(where, params, "+"); }
