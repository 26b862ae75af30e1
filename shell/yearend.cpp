/*
 * Closes a year by walking two tables: kSummaryItems says what to count and sum, kPurge what to
 * delete afterwards. closeYear writes one jxc_nj row per summary item, with sumOf giving quantity
 * and amount, then has pending payments taken back and runs the purge. The order matters, since
 * the sums read tables that the purge empties. Rows are picked by upTo, so documents left from an
 * earlier year that was not closed fall into the year being closed.
 */
#include "shell/yearend.h"
#include "accounts/dj_skfk.h"
#include "foundation/dcomm.h"
#include "platform/db/transaction.h"

namespace {

// One summary item: count of audited headers, quantity and amount, each summed
// over the headers or over their lines.
struct SummaryItem {
    const char* xm;
    const char* header;
    const char* lines;     // line table, "" when the sums come from the header
    const char* number;    // document number column, the same in header and lines
    const char* status;    // "" counts every row
    const char* date;
    const char* qty;
    // May be true only where lines names a table, because sumOf then selects from it; the same
    // holds for amountOnLines.
    bool qtyOnLines;
    // An SQL expression, not just a column: "-1*th_yfje" turns a return of 200 into -200.
    const char* amount;    // "" writes 0
    bool amountOnLines;
};

// jxc_cfd and jxc_kbd each appear twice, once for the goods on the header and once for those on
// the lines, so both rows of such a pair carry the same document count.
const SummaryItem kSummaryItems[] = {
    {"采购进货单", "jxc_jhd", "jxc_jhsp", "j_sn", "j_status", "j_jhrq", "jh_sl", true, "j_yfje", false},
    {"采购退货单", "jxc_thd", "jxc_thsp", "gl_djh", "th_status", "th_thrq", "th_sl", true, "-1*th_yfje", false},
    {"商品销售单", "jxc_lsxsd", "jxc_lsxssp", "gl_djh", "ls_status", "ls_xsrq", "ls_sl", true, "ls_yfje", false},
    {"顾客退货单", "jxc_xsthd", "jxc_xsthsp", "gl_djh", "th_status", "th_xsrq", "th_sl", true, "-1*th_yfje", false},
    {"商品入库单", "jxc_rkd", "jxc_rksp", "gl_djh", "rk_status", "rk_rq", "rk_sl", true, "", false},
    {"商品出库单", "jxc_ckd", "jxc_cksp", "gl_djh", "ck_status", "ck_rq", "ck_sl", true, "", false},
    {"库存调拨单", "jxc_kcdbd", "jxc_dbsp", "gl_djh", "db_status", "db_dbrq", "db_sl", true, "", false},
    {"商品报损单", "jxc_bsd", "jxc_bssp", "gl_djh", "bs_status", "bs_bsrq", "bs_sl", true, "bs_zje", true},
    {"商品报溢单", "jxc_byd", "jxc_bysp", "gl_djh", "by_status", "by_byrq", "by_sl", true, "by_zje", true},
    {"被拆分商品", "jxc_cfd", "", "gl_djh", "cf_status", "cf_cfrq", "cf_sl", false, "cf_sl*cf_cbj", false},
    {"拆分成的商品", "jxc_cfd", "jxc_cfsp", "gl_djh", "cf_status", "cf_cfrq", "cf_sl", true, "cf_zje", true},
    {"捆绑成的商品", "jxc_kbd", "", "gl_djh", "kb_status", "kb_kbrq", "kb_sl", false, "kb_sl*kb_cbj", false},
    {"被捆绑的商品", "jxc_kbd", "jxc_kbsp", "gl_djh", "kb_status", "kb_kbrq", "kb_sl", true, "kb_zje", true},
    // the stock-take's amount is the book quantity
    {"库存盘点单", "jxc_kcpd", "", "gl_djh", "pd_status", "pd_rq", "pd_sl", false, "kc_sl", false},
    {"赠品兑换单", "jxc_dhd", "", "gl_djh", "", "dh_dhrq", "dh_sl", false, "", false},
};

// Documents (lines first, then the header) and dated rows deleted up to the year, in order.
struct Purge {
    const char* table;
    const char* date;
    const char* lines;     // "" for a plain dated table
    const char* number;
};

const Purge kPurge[] = {
    {"jxc_log", "log_time", "", ""},
    {"jxc_jhd", "j_jhrq", "jxc_jhsp", "j_sn"},
    {"jxc_thd", "th_thrq", "jxc_thsp", "gl_djh"},
    {"jxc_lsxsd", "ls_xsrq", "jxc_lsxssp", "gl_djh"},
    {"jxc_xsthd", "th_xsrq", "jxc_xsthsp", "gl_djh"},
    {"jxc_rkd", "rk_rq", "jxc_rksp", "gl_djh"},
    {"jxc_ckd", "ck_rq", "jxc_cksp", "gl_djh"},
    {"jxc_kcdbd", "db_dbrq", "jxc_dbsp", "gl_djh"},
    {"jxc_bsd", "bs_bsrq", "jxc_bssp", "gl_djh"},
    {"jxc_byd", "by_byrq", "jxc_bysp", "gl_djh"},
    {"jxc_cfd", "cf_cfrq", "jxc_cfsp", "gl_djh"},
    {"jxc_kbd", "kb_kbrq", "jxc_kbsp", "gl_djh"},
    {"jxc_jhgl", "jh_rq", "", ""},
    {"jxc_kcpd", "pd_rq", "jxc_kcpdsp", "gl_djh"},
    {"jxc_kcjs", "js_rq", "", ""},
    {"jxc_posxsd", "pos_xsrq", "jxc_posxssp", "gl_djh"},
    {"jxc_tempspbd", "t_rq", "", ""},
    {"jxc_xjyh", "xj_rq", "", ""},
    {"jxc_yyfy", "fy_rq", "", ""},
    {"jxc_goodslist", "gl_kdrq", "", ""},
    {"jxc_ysyfk", "k_rq", "", ""},
    {"jxc_ysyfk_dj", "k_rq", "", ""},
    {"jxc_dhd", "dh_dhrq", "jxc_dhzp", "gl_djh"},
    {"jxc_crk", "crk_rq", "", ""},
    {"jxc_fpdjb", "fp_rq", "", ""},
    {"jxc_kdd", "kd_rq", "", ""},
};

// Compares the first four characters of the date as text: with :y = 2023, a date beginning 2022 or
// 2023 passes and one beginning 2024 does not. A null date fails, so its row is neither summed nor
// deleted.
QString upTo(const char* date) { return QStringLiteral("substr(") + QLatin1String(date) + QStringLiteral(",1,4)<=:y"); }

// Sums expr over the headers themselves or over the lines whose document number is among those
// headers. A header amount is never joined to lines: a document of 100 with three lines counts as
// 100, not 300.
double sumOf(const SummaryItem& it, const char* expr, bool onLines, const QString& year)
{
    // Same status and date conditions as the header branch below, so quantity and amount cover the
    // same documents even when one comes from the lines and the other from the header.
    const QString headers = QStringLiteral("select ") + QLatin1String(it.number) + QStringLiteral(" from ") +
                            QLatin1String(it.header) + QStringLiteral(" where ") +
                            (*it.status ? QLatin1String(it.status) + QStringLiteral("=1 and ") : QString()) +
                            upTo(it.date);
    QString sql;
    if (onLines)
        sql = QStringLiteral("select total(") + QLatin1String(expr) + QStringLiteral(") from ") + QLatin1String(it.lines) +
              QStringLiteral(" where ") + QLatin1String(it.number) + QStringLiteral(" in (") + headers + QStringLiteral(")");
    else
        sql = QStringLiteral("select total(") + QLatin1String(expr) + QStringLiteral(") from ") +
              QLatin1String(it.header) + QStringLiteral(" where ") +
              (*it.status ? QLatin1String(it.status) + QStringLiteral("=1 and ") : QString()) + upTo(it.date);
    // total() yields 0 where no row matches, while sum() would yield null.
    return getSqlValue(sql, {{QStringLiteral(":y"), year}}).toDouble();
}

} // namespace

bool isYearClosed(const QString& year)
{
    // One row is enough, and only this exact year is looked for: closing 2023 does not make 2022
    // count as closed.
    return !getSqlValue(QStringLiteral("select nj_year from jxc_nj where nj_year=?"), {{QString(), year}}).isEmpty();
}

// The year must not be closed yet, which is not tested here: a second call would insert its
// summary items again.
void closeYear(const QString& year, const QString& today)
{
    db::Transaction tr(ADOConn());
    const db::Params y{{QStringLiteral(":y"), year}};
    for (const SummaryItem& it : kSummaryItems) {
        const QString count = getSqlValue(QStringLiteral("select count(*) from ") + QLatin1String(it.header) +
                                              QStringLiteral(" where ") +
                                              (*it.status ? QLatin1String(it.status) + QStringLiteral("=1 and ") : QString()) +
                                              upTo(it.date),
                                          y);
        const double qty = sumOf(it, it.qty, it.qtyOnLines, year);
        // An item without an amount expression skips the query, which would otherwise contain an
        // empty total().
        const double amount = *it.amount ? sumOf(it, it.amount, it.amountOnLines, year) : 0.0;
        // Inserted even when count and sums are 0, so a year without documents is also found by
        // isYearClosed.
        execSql(QStringLiteral("insert into jxc_nj (nj_jsrq,nj_year,nj_xm,nj_ds,nj_sl,nj_je) values (?,?,?,?,?,?)"),
                {{QString(), today},
                 {QString(), year},
                 {QString(), QString::fromUtf8(it.xm)},
                 {QString(), count.toInt()},
                 {QString(), qty},
                 {QString(), amount}});
    }
    // A pending payment or collection made against a document the year keeps never
    // reached the books: the document owes it again. An audited one did, and the
    // balances carried forward still hold it.
    takeBackDjMoney(QStringLiteral("substr(r.k_rq,1,4)<=:y and coalesce(r.k_check,0)=0"), y);
    // Comes after the sums and the payment step: the sums read these tables, and k_rq, by which
    // payments are picked, is the date column of two tables emptied here.
    for (const Purge& p : kPurge) {
        // Only the date decides. Status plays no part, so a document that was not audited is
        // deleted although the summary did not count it.
        const QString where = QStringLiteral(" where ") + upTo(p.date);
        // The lines are found through their headers, so they must go first; with the headers gone
        // the subselect would be empty and the lines would remain.
        if (*p.lines)
            execSql(QStringLiteral("delete from ") + QLatin1String(p.lines) + QStringLiteral(" where ") +
                        QLatin1String(p.number) + QStringLiteral(" in (select ") + QLatin1String(p.number) +
                        QStringLiteral(" from ") + QLatin1String(p.table) + where + QStringLiteral(")"),
                    y);
        execSql(QStringLiteral("delete from ") + QLatin1String(p.table) + where, y);
    }
    // Reached only after the last delete, so the summary rows and the deletions take effect
    // together.
    tr.commit();
}
