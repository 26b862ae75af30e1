/*
 * Writes goods master data to the books: one path inserts a new goods row with its opening stock,
 * the other rewrites an existing row by id. Both run their writes inside one transaction on
 * ADOConn(), with commit as the last step. A new row with a positive opening quantity also reaches
 * the month totals, the warehouse stock and the ledger, so quantity and cost must agree in those
 * places. The lookups only read, and neither posting function calls goodsCodeInUse, so a caller
 * that changes a code has to ask it first.
 */
#include "masterdata/goods_post.h"
#include "foundation/books_stmt.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/widgets.h"

namespace {

// Builds unnamed parameters, so values bind by position and their order must match the question
// marks in the statement.
Params p(std::initializer_list<QVariant> values)
{
    Params out;
    for (const QVariant& v : values)
        out.append({QString(), v});
    return out;
}

// Keeps six decimals, halves going away from zero: 1.23456789 becomes 1.234568.
double roundedAmount(double v) { return db::roundHalfAway(v, 6); }

} // namespace

// Names may repeat in jxc_color; the lowest id wins, which keeps the answer the same from call to
// call.
QString publisherJm(const QString& colorName)
{
    return getSqlValue(QStringLiteral("select color_jm from jxc_color where color_name=? order by id limit 1"),
                       p({colorName}));
}

// Stops at the first table holding the code. The test is whether the g_sn read back is non-empty,
// so an empty gSn gives false whatever the tables hold.
bool goodsCodeInUse(const QString& gSn)
{
    // purchase lines fix the code for good; stock rows, ledger rows and sales lines
    // would be cut off from the goods if the code moved away from them
    for (const char* table : {"jxc_jhsp", "jxc_kcsp", "jxc_goodslist", "jxc_lsxssp"})
        if (!getSqlValue(QStringLiteral("select g_sn from %1 where g_sn=? limit 1").arg(QLatin1String(table)), p({gSn}))
                 .isEmpty())
            return true;
    return false;
}

// Reads date and user at the moment of the call; a caller holding on to one stamp gives several
// rows the same date and user.
OpeningLedgerStamp OpeningLedgerStamp::now()
{
    return {ui::todayText(), getDefaultUserName()};
}

void insertOpeningLedgerRow(const OpeningGoods& g, const QString& ckSn, const QString& ckName)
{
    insertOpeningLedgerRow(g, ckSn, ckName, OpeningLedgerStamp::now());
}

void insertOpeningLedgerRow(const OpeningGoods& g, const QString& ckSn, const QString& ckName,
                            const OpeningLedgerStamp& stamp)
{
    // Numbered parameters let one value fill several columns: with price 2.5 and quantity 4,
    // ?11*?12 puts 10 into gl_zje, gl_kczje and gl_je alike. The a_name and gl_checker columns
    // take loginAName, which is read here and not from the stamp.
    books::Stmt ins(ADOConn(),
                    "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,gl_sl,gl_zje,gl_lr,"
                    "gl_dzl,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,color_name,gl_sysl,gl_fdmc,gl_dqkc,gl_kc,"
                    "gl_pjjj,gl_kczje,gl_checker,gl_chkrq,gl_sqsl,gl_sqje,gl_note,gl_tax,gl_taxdj,gl_taxje,gl_je,gl_lsj) "
                    "values ('qc','',?1,?6,?8,?9,?10,?11,?12,round3(?11*?12,6),0,1,?2,?3,?4,?5,'',"
                    "?7,?13,?14,?12,'',0,?12,?11,round3(?11*?12,6),?3,?1,0,0,?15,0,?11,0,"
                    "round3(?11*?12,6),0)");
    // the statement text is Latin-1: Chinese words go in as parameters
    ins.text(1, stamp.today)
        .text(2, stamp.userName)
        .text(3, loginAName)
        .text(4, ckSn)
        .text(5, ckName)
        .text(6, g.sn)
        .text(7, QStringLiteral("期初建账"))
        .text(8, g.name)
        .text(9, g.jm)
        .text(10, g.dwName)
        .num(11, g.jj)
        .num(12, g.qty)
        .text(13, g.ggName)
        .text(14, g.colorName)
        .text(15, g.bz)
        .run();
}

void postNewGoods(const GoodsValues& g, double openingQty, const QString& ckSn, const QString& ckName)
{
    // With no supplier flagged as default, the goods row takes whatever getSqlValue returns for no
    // row, which goodsCodeInUse treats as empty.
    const QString ghsSn = getSqlValue(QStringLiteral("select ghs_sn from jxc_ghsxx where ghs_default<>0 limit 1"));
    db::Transaction t(ADOConn());
    // The purchase price g.jj starts all four cost columns: g_jj, g_scjj, g_cbj and g_pjjj.
    // Commission kind 0 stores a rate of 0, whatever g.tc holds.
    execSql(QStringLiteral(
                "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_zdkc,g_tjsp,g_sccs,g_bz,g_kc,g_scjj,g_cbj,g_pjjj,"
                "g_cgpl,g_xspl,g_jy,g_sptm,ghs_sn,gc_cid,gc_sn,dw_name,gg_name,color_name,gg_jm,color_jm,g_dzll,g_hyj,"
                "g_tj,g_tjqx,g_ks,g_js,g_dxdz,g_updatepos,g_iszp,g_zpjf,g_sj1,g_sj2,g_sj3,g_sj4,g_sj5,g_lsj,g_tclb,g_tc,g_sy) "
                "values (?,?,?,?,?,?,?,'',?,?,?,?,?,0,0,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,'',?,?,?,?,?,?,?,?,?,?,0)"),
            p({g.sn, g.name, g.jm, g.jj, g.sj, g.zdkc, g.tjsp ? 1 : 0, g.bz, openingQty, g.jj, g.jj, g.jj,
               g.jy ? 1 : 0, g.sptm, ghsSn, g.gcCid, g.gcSn, g.dwName, g.ggName, g.colorName, g.ggJm, g.colorJm,
               g.dzll, g.hyj, g.tj, g.tjqx ? 1 : 0, g.ks, g.js, g.iszp ? 1 : 0, g.zpjf, g.sjLevels[0], g.sjLevels[1],
               g.sjLevels[2], g.sjLevels[3], g.sjLevels[4], g.lsj, g.tclb, g.tclb == 0 ? 0.0 : g.tc}));

    // A zero or negative quantity still goes into g_kc above, but makes no month, stock or ledger
    // entry.
    if (openingQty > 0) {
        const QString today = ui::todayText();
        // The first seven characters are the month key: 2024-05-17 gives 2024-05.
        const QString month = today.left(7);
        updateKcjs(month);
        addToMonthRow(month, ckSn, openingQty, roundedAmount(g.jj * openingQty));
        execSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn,kc_zsl) values (?,?,0,?,?,?)"),
                p({openingQty, g.jj, g.sn, ckSn, openingQty}));
        insertOpeningLedgerRow({g.sn, g.name, g.jm, g.dwName, g.ggName, g.colorName, g.bz, g.jj, openingQty}, ckSn,
                               ckName);
    }
    t.commit();
}

void postGoodsChange(qint64 id, const GoodsValues& g)
{
    db::Transaction t(ADOConn());
    // The row is found by id, so g_sn itself may change; no other table is updated to follow it.
    // The quantity g_kc and the cost g_cbj are left alone, while g_scjj and g_pjjj are reset to
    // the new purchase price. Without the special-price flag, g_hyj and g_tj are stored as 0.
    execSql(QStringLiteral(
                "update jxc_goods set gc_cid=?,gc_sn=?,g_name=?,g_sn=?,g_jm=?,g_sptm=?,dw_name=?,g_zdkc=?,g_jj=?,"
                "g_scjj=?,g_pjjj=?,g_sj=?,gg_name=?,color_name=?,g_sccs='',g_bz=?,gg_jm=?,color_jm=?,g_dzll=?,g_hyj=?,"
                "g_tj=?,g_tjqx=?,g_ks=?,g_js=?,g_dxdz=0,g_updatepos='',g_sj1=?,g_sj2=?,g_sj3=?,g_sj4=?,g_sj5=?,g_lsj=?,"
                "g_tclb=?,g_tc=?,g_iszp=?,g_zpjf=?,g_tjsp=? where id=?"),
            p({g.gcCid, g.gcSn, g.name, g.sn, g.jm, g.sptm, g.dwName, g.zdkc, g.jj, g.jj, g.jj, g.sj, g.ggName,
               g.colorName, g.bz, g.ggJm, g.colorJm, g.dzll, g.tjsp ? g.hyj : 0.0, g.tjsp ? g.tj : 0.0,
               g.tjqx ? 1 : 0, g.ks, g.js, g.sjLevels[0], g.sjLevels[1], g.sjLevels[2], g.sjLevels[3],
               g.sjLevels[4], g.lsj, g.tclb, g.tclb == 0 ? 0.0 : g.tc, g.iszp ? 1 : 0, g.zpjf, g.tjsp ? 1 : 0, id}));
    t.commit();
}
