/*
 * Fills the test database with two stocked goods and writes sales slips and returns straight into
 * their tables, so that a posting runs on known figures. Set-up inserts the goods and then
 * receives stock for them, which reaches the ledger, the stock table and the goods' own count.
 * Slips and returns touch just their document tables; a test posts them itself and compares text
 * snapshots of the books.
 */
#include "sales_fixture.h"

#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"

namespace sales_test {

// The goods must exist before receive() runs, because its update of g_kc changes nothing for a
// missing code. Stock ends at 20 pieces costing 10 (200 / 20) and 10 pieces costing 4 (40 / 10),
// matching the average costs inserted with the goods.
void SalesTest::SetUp()
{
    DbTest::SetUp();
    loginAName = QStringLiteral("admin");
    loginASn = QStringLiteral("100001");
    loginRSn = QStringLiteral("100001");
    csKc = QStringLiteral("0");
    csKp = QStringLiteral("0");
    csCgyh = QStringLiteral("0");
    execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_pjjj,g_kc,g_xspl,g_jj) values "
                           "('10010001','书甲','SJ','本',10,0,0,10),('10010002','书乙','SY','本',4,0,0,4)"));
    receive("10010001", "2016-01-01", 20, 200);
    receive("10010002", "2016-01-01", 10, 40);
}

// sl must not be 0, since the unit cost is je / sl. Receipts of one date share a number, 'CJ' plus
// the date.
void SalesTest::receive(const char* g, const char* date, double sl, double je)
{
    execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,gl_cbj,"
                           "gl_sqsl,gl_sqje,gl_kc,gl_kczje,gl_pjjj) values ('cj','CJ'||?2,?2,?1,'100001',?3,?4,?4,?4/?3,"
                           "0,0,0,0,0)"),
            {{QString(), g}, {QString(), date}, {QString(), sl}, {QString(), je}});
    // The running figures went in as 0 and are left to this call. The id must be read before
    // another insert replaces it.
    resetGoodsListCost(QString::number(ADOConn().lastInsertId()), QStringLiteral("0"));
    const double cbj = je / sl;
    // A new stock row starts at 0 and gets its quantity from the update below, so first and later
    // receipts take one path. A later receipt leaves kc_cbj as it was.
    if (val(QStringLiteral("select 1 from jxc_kcsp where g_sn=?1 and ck_sn='100001'"), {{QString(), g}}).isEmpty())
        execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) values (?1,'100001',0,0,?2,0)"),
                {{QString(), g}, {QString(), cbj}});
    execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl+?2,kc_zsl=kc_zsl+?2 where g_sn=?1 and ck_sn='100001'"),
            {{QString(), g}, {QString(), sl}});
    execSql(QStringLiteral("update jxc_goods set g_kc=g_kc+?2 where g_sn=?1"), {{QString(), g}, {QString(), sl}});
}

namespace {
// The header total a window saves: the sum of the lines, unless the test gives one.
double headerTotal(const Slip& s)
{
    // 0 means "not given", so a total of 0 cannot be forced on lines that sum to something else.
    if (s.yfje != 0)
        return s.yfje;
    double total = 0;
    for (const Line& l : s.lines)
        total += l.dj * l.sl;
    return total;
}
} // namespace

void SalesTest::writeSlip(const Slip& s)
{
    // The parameter names are empty, so the values must stand in the order ?1 to ?12. The slip's
    // date doubles as its audit date.
    execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,ls_hkje,"
                           "ls_fpje,ls_fpno,ls_yf,ls_bzf,ls_yffs,ls_note,ls_jsfs,ls_kmmc,ls_status,ls_checker,ls_chkrq,"
                           "ls_dhbz,a_name,gl_djh2) values (?1,'100001','100001','100001',?2,?3,?4,0,0,?5,'FP1',?6,?7,"
                           "?8,?9,?10,?11,1,?12,?2,0,'admin','')"),
            {{QString(), s.djh}, {QString(), s.rq}, {QString(), headerTotal(s)}, {QString(), s.sfje}, {QString(), s.fpje},
             {QString(), s.yf}, {QString(), s.bzf}, {QString(), s.yffs}, {QString(), s.note}, {QString(), s.jsfs},
             {QString(), s.kmmc}, {QString(), s.checker}});
    for (const Line& l : s.lines) {
        // A negative cksl becomes the line's full quantity; 0 is stored as 0.
        execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dj,ls_sl,ls_je,ls_zje,ls_cbj,ls_zcb,"
                               "ls_tax,ls_taxdj,ls_taxje,ls_lsj,ls_dzl,ls_zhje,ls_cksl,ls_qxsl,t_zp,id2) values "
                               "(?1,?2,'admin',?3,?4,?3*?4,?3*?4,?5,?5*?4,0,?3,0,0,1,0,?6,5,?7,0)"),
                {{QString(), s.djh}, {QString(), l.g}, {QString(), l.dj}, {QString(), l.sl}, {QString(), l.cbj},
                 {QString(), l.cksl < 0 ? l.sl : l.cksl}, {QString(), l.zp}});
    }
}

void SalesTest::writeReturn(const Slip& s)
{
    // Header amounts are negated while the lines below stay positive: 2 pieces at 30 give th_yfje
    // -60 and a line amount of 60.
    execSql(QStringLiteral("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,u_sn,th_xsrq,th_yfje,th_sfje,th_hkje,th_fpje,"
                           "th_fpno,th_note,th_jsfs,th_kmmc,th_status,th_checker,th_chkrq,th_qk,a_name) values "
                           "(?1,'100001','100001','100001',?2,?3,?4,0,?5,'FP2',?6,1,?7,1,?8,?2,0,'admin')"),
            {{QString(), s.djh}, {QString(), s.rq}, {QString(), -headerTotal(s)}, {QString(), -s.sfje}, {QString(), -s.fpje},
             {QString(), s.note}, {QString(), s.kmmc}, {QString(), s.checker}});
    for (const Line& l : s.lines) {
        execSql(QStringLiteral("insert into jxc_xsthsp (gl_djh,g_sn,a_name,th_dj,th_sl,th_je,th_zje,th_cbj,th_zcb,"
                               "th_tax,th_taxdj,th_taxje,th_lsj,th_dzl,th_zhje) values "
                               "(?1,?2,'admin',?3,?4,?3*?4,?3*?4,?5,?5*?4,0,?3,0,0,1,0)"),
                {{QString(), s.djh}, {QString(), l.g}, {QString(), l.dj}, {QString(), l.sl}, {QString(), l.cbj}});
    }
}

QStringList SalesTest::rows(const QString& sql, const Params& p)
{
    db::DataSet q(&ADOConn());
    q.setSql(sql);
    for (const auto& x : p)
        q.addParam(x.second);
    q.open();
    QStringList out;
    for (int r = 0; r < q.rowCount(); ++r) {
        QStringList f;
        for (int c = 0; c < q.fieldCount(); ++c)
            f << q.cellText(r, c);
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

// No row at all and a single empty field both give an empty text.
QString SalesTest::row(const QString& sql, const Params& p)
{
    const QStringList r = rows(sql, p);
    return r.isEmpty() ? QString() : r.first();
}

// The slip and return tables are left out, so writing a document leaves the result alone and
// posting it shows. Ordering by id keeps two snapshots comparable line by line.
QString SalesTest::books()
{
    QStringList all;
    // Goods by their stock only: a return keeps its sales counts when it is un-audited.
    all << QStringLiteral("jxc_goods") << rows(QStringLiteral("select g_sn,g_kc from jxc_goods order by id"));
    for (const char* t : {"jxc_goodslist", "jxc_kcsp", "jxc_xjyh", "jxc_ysyfk", "jxc_ysyfk_dj",
                          "jxc_fpdjb", "jxc_yyfy", "jxc_khxx", "jxc_kcjs", "jxc_posxsd", "jxc_posxssp"})
        all << QString::fromLatin1(t) << rows(QStringLiteral("select * from %1 order by id").arg(QLatin1String(t)));
    return all.join(QLatin1Char('\n'));
}

} // namespace sales_test
