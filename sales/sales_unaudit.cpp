#include "sales/sales_unaudit.h"
#include "sales/sales_books.h"

#include "foundation/balances.h"
#include "foundation/books_stmt.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/members.h"
#include "foundation/oplog.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"

#include <QMap>
#include <QPair>
#include <vector>

using books::Stmt;
using sales_books::Query;

namespace {

bool isSlip(const QString& djh) { return djh.left(2) == QLatin1String("XS"); }

QString earlier(const QString& a, const QString& b) { return (b.isEmpty() || a < b) ? a : b; }

// The journal rows of the document: its own, and the cash rows of the collections
// registered against it, whose note begins "单据【number】收款" (the collect dialog's
// note, in files of every version), found through the note's index rather than by a
// pass over the whole journal. A row entered by hand that merely names the number stays.
const char* const journalWhere = "gl_djh=?1 or (xj_note>=?2 and xj_note<?3)";

// The values journalWhere names: the number, the collect dialog's note and its prefix bound.
struct JournalValues {
    QString djh, note, noteEnd;
    explicit JournalValues(const QString& number)
        : djh(number), note(QStringLiteral("单据【") + number + QStringLiteral("】收款")), noteEnd(prefixBound(note))
    {
    }
    void bind(Stmt& st) const { st.text(1, djh).text(2, note).text(3, noteEnd); }
};

// The rows an un-audit removes reach beyond the document's own: collections
// registered against it may sit on another account or carry an earlier date. Every
// balance those rows touched is re-threaded from the earliest of them.
struct Rethread {
    QMap<QPair<QString, QString>, QString> parties;   // (party, side) -> from date
    QMap<QString, QString> accounts;                  // account -> from date

    void collect(const QString& djh, const QString& khSn, const QString& rq)
    {
        parties[{khSn, QStringLiteral("kh")}] = rq;
        Stmt k(ADOConn(), "select k_ghskh,k_type,min(k_rq) from jxc_ysyfk where gl_djh=?1 or gl_djh2=?1 "
                          "group by +k_ghskh,+k_type");
        k.text(1, djh);
        while (k.row()) {
            QString& from = parties[{k.s(0), k.s(1)}];
            from = from.isEmpty() ? k.s(2) : earlier(k.s(2), from);
        }
        const QByteArray sql = QByteArrayLiteral("select xj_kmmc,min(xj_rq) from jxc_xjyh where ") + journalWhere +
                               QByteArrayLiteral(" group by +xj_kmmc");
        Stmt x(ADOConn(), sql.constData());
        JournalValues(djh).bind(x);
        while (x.row())
            accounts[x.s(0)] = earlier(x.s(1), rq);
    }
    void run(const QString& khSn, const QString& rq)
    {
        for (auto it = parties.cbegin(); it != parties.cend(); ++it)
            resetYsyfLjje(it.key().first, it.key().second, it.value());
        resetFpLjje(khSn, QStringLiteral("kh"), rq);
    }
    void runAccounts()
    {
        for (auto it = accounts.cbegin(); it != accounts.cend(); ++it)
            resetXjyhLjje(it.key(), it.value());
    }
};

// Ledger, cash, money-ledger, registration and invoice rows of the number, then the
// month's stock rows; shared by both kinds.
void removeBooks(const SalesDocRef& doc, Rethread& re)
{
    const Params p{{QStringLiteral(":djh"), doc.djh}};
    // The rows left are the last of their warehouses: the stock rows follow the rows
    // before them.
    std::vector<std::pair<QString, QString>> stock;
    {
        Stmt q(ADOConn(), "select distinct g_sn,ck_sn from jxc_goodslist where gl_djh=?1 and g_sn<>'00000000'");
        q.text(1, doc.djh);
        while (q.row())
            stock.emplace_back(q.s(0), q.s(1));
    }
    execSql(QStringLiteral("delete from jxc_goodslist where gl_djh=:djh"), p);
    for (const auto& [g, w] : stock)
        books::followLastRow(g, w);
    {
        Stmt del(ADOConn(), (QByteArrayLiteral("delete from jxc_xjyh where ") + journalWhere).constData());
        JournalValues(doc.djh).bind(del);
        del.run();
    }
    execSql(QStringLiteral("delete from jxc_ysyfk where gl_djh=:djh or gl_djh2=:djh"), p);
    execSql(QStringLiteral("delete from jxc_ysyfk_dj where gl_djh=:djh or gl_djh2=:djh"), p);
    execSql(QStringLiteral("delete from jxc_fpdjb where gl_djh=:djh"), p);
    re.run(doc.khSn, doc.rq);
    const QString month = doc.rq.left(7);
    updateKcjs(month);
    updateCkKcjs(doc.ckSn, month);
}

// Takes out of the running balances, one by one, the document's ledger rows of goods
// (l, those of them `taken` holds for) that another document's row of the same goods
// and warehouse follows, or a cost set by hand after them, each removed as soon as it
// is out, so that the next row (or the row before, which takes over the revaluation) is
// re-threaded without it. The rest have nothing after them to re-thread: they stay for
// removeBooks, which deletes the document's rows together.
void dropFollowedLedgerRows(const QString& djh, const char* taken)
{
    std::vector<qint64> ids;
    {
        // A cost set by hand after the row is in its figures: it follows the row as
        // another document's row does, and the row before takes it over.
        const QByteArray sql = QByteArrayLiteral("select l.id from jxc_goodslist l where l.gl_djh=?1 and "
                                                 "l.g_sn<>'00000000' and ") + taken +
                               QByteArrayLiteral(" and (exists (select 1 from jxc_goodslist r where r.g_sn=l.g_sn and "
                                                 "r.ck_sn=l.ck_sn and r.gl_kdrq>=l.gl_kdrq and (r.gl_kdrq>l.gl_kdrq or "
                                                 "r.id>l.id) and r.gl_djh is not ?1)") +
                               books::handCostFollowsSql(QStringLiteral("l")).toUtf8() + QByteArrayLiteral(") order by l.id");
        Stmt q(ADOConn(), sql.constData());
        q.text(1, djh);
        while (q.row())
            ids.push_back(q.i64(0));
    }
    for (const qint64 id : ids)
        takeOutLedgerRow(id);
}

// Runs a statement of `head`, the document's lines summed per goods (`sums`, reading
// `lines`), and `tail`, binding ?1 the number and ?2 the warehouse when it names one.
void runOnSums(const QString& djh, const QString& ckSn, const char* head, const char* sums, const char* lines,
               const char* tail)
{
    const QByteArray sql = QByteArray(head) + " from (" + sums + " from (" + lines + ") group by g_sn) m " + tail;
    Stmt st(ADOConn(), sql.constData());
    st.text(1, djh);
    if (sql.contains("?2"))
        st.text(2, ckSn);
    st.run();
}

// A slip's ledger rows of goods with their lines, as the audit wrote them.
const char* const slipLines = "select distinct a.id,a.gl_sl,a.g_sn,b.ls_cksl from jxc_goodslist a join jxc_lsxssp b "
                              "on a.gl_djh=b.gl_djh and a.id2=b.id2 where a.gl_djh=?1 and a.g_sn<>'00000000'";
// A return's ledger rows of goods; link names the slip line whose cancelled rest it returns.
const char* const returnLines = "select id,gl_sl,g_sn,coalesce(id2,0) as link from jxc_goodslist where gl_djh=?1 "
                                "and g_sn<>'00000000'";

} // namespace

SalesDocRef findAuditedSalesDoc(const QString& djh)
{
    const bool slip = isSlip(djh);
    Query q(slip ? QStringLiteral("select gl_djh,ls_xsrq as rq,ck_sn,kh_sn,ls_checker as checker from jxc_lsxsd "
                                  "where gl_djh=:djh and ls_status=1 order by id limit 1")
                 : QStringLiteral("select gl_djh,th_xsrq as rq,ck_sn,kh_sn,th_checker as checker from jxc_xsthd "
                                  "where gl_djh=:djh and th_status=1 order by id limit 1"),
            {{QStringLiteral(":djh"), djh}});
    SalesDocRef d;
    if (q.isEmpty())
        return d;
    d.djh = q.s("gl_djh");
    d.rq = q.s("rq");
    d.ckSn = q.s("ck_sn");
    d.khSn = q.s("kh_sn");
    d.checker = q.s("checker");
    return d;
}

bool unCheckXsdj(const QString& djh)
{
    const SalesDocRef doc = findAuditedSalesDoc(djh);
    if (doc.djh.isEmpty())
        return false;
    const bool slip = isSlip(doc.djh);
    if (!getSqlValue(QStringLiteral("select gl_djh from jxc_cksp where gl_djh2=:djh limit 1"),
                     {{QStringLiteral(":djh"), doc.djh}})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("该单据已有出库信息，不能取消审核！请在商品出库单\r\n\r\n中删除该单据的所有信息，然后再取消审核！"));
        return false;
    }
    // A cancellation of the rest points at the slip's lines: without it the lines
    // would read open again and the cancelled quantity would come back twice.
    if (slip) {
        const QString xt = getSqlValue(QStringLiteral("select b.gl_djh from jxc_lsxssp a join jxc_xsthsp b on b.id2=a.id2 "
                                                      "join jxc_xsthd c on c.gl_djh=b.gl_djh and c.th_status=1 "
                                                      "where a.gl_djh=:djh and coalesce(a.id2,0)<>0 order by b.id limit 1"),
                                       {{QStringLiteral(":djh"), doc.djh}});
        if (!xt.isEmpty()) {
            ui::showMsg(QStringLiteral("该单据已有取消出库的顾客退货单：") + xt + QStringLiteral("，不能取消审核！") +
                        QStringLiteral("\r\n\r\n") + QStringLiteral("请先取消审核该退货单，然后再取消审核！"));
            return false;
        }
        // The daily close counted the till's receipt of this slip for good.
        const QString rj = getSqlValue(QStringLiteral("select pos_rjid from jxc_posxsd where gl_djh=:djh and "
                                                      "coalesce(pos_rjid,'')<>'' union all select pos_rjid from jxc_lsxsd "
                                                      "where gl_djh=:djh and coalesce(pos_rjid,'')<>'' limit 1"),
                                       {{QStringLiteral(":djh"), doc.djh}});
        if (!rj.isEmpty()) {
            ui::showMsg(QStringLiteral("该单据的POS销售已经日结，日结单：") + rj + QStringLiteral("，不能取消审核！"));
            return false;
        }
    }
    if (slip && !checkQx(qx::xsgl, 7)) {
        ui::showMsg(QStringLiteral("您没有取消审核商品销售单的权限！"));
        return false;
    }
    if (!slip && !checkQx(qx::xsgl, 8)) {
        ui::showMsg(QStringLiteral("您没有取消审核顾客退货单的权限！"));
        return false;
    }
    if (loginRSn != adminRoleSn() && doc.checker != loginAName &&
        !checkAdminQx(qx::xsgl, qx::xsglOthersUnAudit, doc.checker)) {
        ui::showMsg(QStringLiteral("单据：") + doc.djh + QStringLiteral("，的审核人：") + doc.checker +
                    QStringLiteral("\r\n\r\n") + QStringLiteral("不允许其他人取消审核！"));
        return false;
    }
    if (!passPdGate(checkPdBeforeUnAudit(doc.djh)))
        return false;
    if (!ui::askYesNo(QStringLiteral("您的操作将取消当前选中的已审核单据：") + doc.djh + QStringLiteral("，确认吗？")))
        return false;
    // The returned goods leave the warehouse again: checked before anything is written.
    if (!slip && !confirmFkc(checkFkc(doc.djh, doc.ckSn, QStringLiteral("XT"))))
        return false;
    if (slip)
        unCheckLsxsd(doc);
    else
        unCheckXsthd(doc);
    return true;
}

void unCheckLsxsd(const SalesDocRef& doc)
{
    db::Transaction tr(ADOConn());
    const Params p{{QStringLiteral(":djh"), doc.djh}};
    writeLog(QStringLiteral("取消审核商品销售单") + doc.djh);
    books::rememberPlaces(doc.djh);
    Rethread re;
    re.collect(doc.djh, doc.khSn, doc.rq);

    execSql(QStringLiteral("delete from jxc_lsxsd where ls_status=0 and gl_djh=:djh"), p);

    // Each goods of the slip back into stock by its lines together (its goods issued
    // back into the current stock, its sold quantity back into the book stock), one
    // sale fewer counted per line.
    runOnSums(doc.djh, doc.ckSn, "update jxc_goods set g_kc=round3(coalesce(g_kc,0)+m.c,6),g_xspl=coalesce(g_xspl,0)-m.n",
              "select g_sn,total(ls_cksl) as c,count(*) as n", slipLines, "where jxc_goods.g_sn=m.g_sn");
    runOnSums(doc.djh, doc.ckSn,
              "update jxc_kcsp set kc_sl=round3(coalesce(kc_sl,0)+m.c,6),kc_zsl=round3(coalesce(kc_zsl,0)+m.q,6),"
              "kc_xssl=round3(coalesce(kc_xssl,0)-m.q,6)",
              "select g_sn,total(ls_cksl) as c,total(gl_sl) as q", slipLines,
              "where +jxc_kcsp.ck_sn=?2 and jxc_kcsp.g_sn=m.g_sn");
    dropFollowedLedgerRows(doc.djh, "exists (select 1 from jxc_lsxssp b where b.gl_djh=l.gl_djh and b.id2=l.id2)");

    // A slip of the point-of-sale program: its receipt rows and the member's points go.
    Query h(QStringLiteral("select ls_dhbz,hy_sn from jxc_lsxsd where gl_djh=:djh order by id limit 1"), p);
    if (!h.isEmpty() && h.i("ls_dhbz") == 1) {
        // The till took the goods of its own "99" rows out of the stock rows itself (its
        // slip has no lines here to put them back by): they go back with the rows, and the
        // rows after them are threaded again without them.
        Stmt back(ADOConn(), "update jxc_kcsp set kc_sl=round3(coalesce(kc_sl,0)+m.q,6),"
                             "kc_zsl=round3(coalesce(kc_zsl,0)+m.q,6) from (select g_sn,ck_sn,total(gl_sl) as q "
                             "from jxc_goodslist l where l.gl_djh=?1 and l.gl_fdmc='99' and l.g_sn<>'00000000' and "
                             "not exists (select 1 from jxc_lsxssp b where b.gl_djh=l.gl_djh and b.id2=l.id2) "
                             "group by g_sn,ck_sn) m where jxc_kcsp.g_sn=m.g_sn and +jxc_kcsp.ck_sn=m.ck_sn");
        back.text(1, doc.djh);
        back.run();
        dropFollowedLedgerRows(doc.djh, "l.gl_fdmc='99' and not exists (select 1 from jxc_lsxssp b where "
                                        "b.gl_djh=l.gl_djh and b.id2=l.id2)");
        if (!h.s("hy_sn").isEmpty())
            updateHyByPosDj(doc.djh, h.s("hy_sn"), QStringLiteral("unXS"));
        execSql(QStringLiteral("delete from jxc_posxsd where gl_djh=:djh"), p);
        execSql(QStringLiteral("delete from jxc_posxssp where gl_djh=:djh"), p);
    }

    execSql(QStringLiteral("update jxc_lsxsd set ls_dhbz=0,ls_status=0,ls_chkrq='',ls_checker='',ls_hkje=0 "
                           "where gl_djh=:djh"),
            p);
    // The freight and packing expenses the audit wrote ("销售单<number>产生的运费/包装费"),
    // under the slip's number; rows from files older than the expenses' number column
    // have none, and are found among those without one.
    execSql(QStringLiteral("delete from jxc_yyfy where (gl_djh=:djh or gl_djh is null or gl_djh='') "
                           "and fy_note like '%销售单'||:djh||'产生的%'"),
            p);
    removeBooks(doc, re);
    re.runAccounts();
    tr.commit();
}

void unCheckXsthd(const SalesDocRef& doc)
{
    db::Transaction tr(ADOConn());
    const Params p{{QStringLiteral(":djh"), doc.djh}};
    writeLog(QStringLiteral("取消审核顾客退货单") + doc.djh);
    books::rememberPlaces(doc.djh);
    Rethread re;
    re.collect(doc.djh, doc.khSn, doc.rq);

    execSql(QStringLiteral("delete from jxc_xsthd where th_status=0 and gl_djh=:djh"), p);

    // A return's ledger quantities are negative: taking them back lowers the stock. A
    // line made by cancelling the rest of a slip returned goods that never left the
    // warehouse: the slip line is open again and the current stock stays.
    bool lastLinked = false;
    {
        Stmt last(ADOConn(), "select coalesce(id2,0)<>0 from jxc_goodslist where gl_djh=?1 and g_sn<>'00000000' "
                             "order by id desc limit 1");
        last.text(1, doc.djh);
        lastLinked = last.row() && last.i64(0) != 0;
    }
    {
        const QByteArray sql = QByteArrayLiteral("update jxc_lsxssp set ls_qxsl=0 where id2 in (select link from (") +
                               returnLines + QByteArrayLiteral(") where link<>0)");
        Stmt reopen(ADOConn(), sql.constData());
        reopen.text(1, doc.djh).run();
    }
    const char* sums = "select g_sn,total(case when link<>0 then 0 else gl_sl end) as u,total(gl_sl) as q";
    runOnSums(doc.djh, doc.ckSn, "update jxc_goods set g_kc=round3(coalesce(g_kc,0)+m.u,6)", sums, returnLines,
              "where jxc_goods.g_sn=m.g_sn");
    runOnSums(doc.djh, doc.ckSn,
              "update jxc_kcsp set kc_sl=round3(coalesce(kc_sl,0)+m.u,6),kc_zsl=round3(coalesce(kc_zsl,0)+m.q,6),"
              "kc_xssl=round3(coalesce(kc_xssl,0)-(m.q),6)",
              sums, returnLines, "where +jxc_kcsp.ck_sn=?2 and jxc_kcsp.g_sn=m.g_sn");
    dropFollowedLedgerRows(doc.djh, "1");
    if (lastLinked) {
        execSql(QStringLiteral("update jxc_xsthsp set id2=0 where gl_djh=:djh"), p);
        execSql(QStringLiteral("update jxc_xsthd set th_note='' where gl_djh=:djh"), p);
    }

    // A return of the point-of-sale program.
    Query h(QStringLiteral("select th_qk,hy_sn from jxc_xsthd where gl_djh=:djh order by id limit 1"), p);
    const QString qk = h.isEmpty() ? QString() : h.s("th_qk");
    if (!qk.isEmpty() && qk != QLatin1String("0") && qk != QLatin1String("False")) {
        if (!h.s("hy_sn").isEmpty())
            updateHyByPosDj(doc.djh, h.s("hy_sn"), QStringLiteral("unXT"));
        execSql(QStringLiteral("delete from jxc_posxsd where gl_djh=:djh"), p);
        execSql(QStringLiteral("delete from jxc_posxssp where gl_djh=:djh"), p);
    }

    execSql(QStringLiteral("update jxc_xsthd set th_qk=0,th_status=0,th_chkrq='',th_checker='',th_hkje=0 "
                           "where gl_djh=:djh"),
            p);
    removeBooks(doc, re);
    re.runAccounts();
    tr.commit();
}
