// Tables of the goods ledger and stock, the money ledger and its registrations,
// the invoice register, the cash and bank journal with its accounts, expenses
// and income, and the fixed assets.
#include "foundation/dbo/tabledef.h"

#include <QDate>

namespace {

// One audited opening row of 0 per default account, dated the day of the build,
// so that every account starts with a balance of 0.
void defaultsXjyh()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const char* accounts[][2] = {{"现金", "现金期初数"}, {"工行帐号", "工行期初数"}, {"建行帐号", "建行期初数"}};
    for (const auto& a : accounts)
        insertRow("jxc_xjyh", {{"gl_djh", QString()},
                               {"xj_rq", today},
                               {"xj_dlx", QStringLiteral("期初金额")},
                               {"u_name", QString()},
                               {"ghs_sn", QString()},
                               {"ghs_name", QString()},
                               {"ck_name", QString()},
                               {"xj_je", 0.0},
                               {"a_name", QStringLiteral("admin")},
                               {"xj_ljje", 0.0},
                               {"xj_chk", QStringLiteral("1")},
                               {"xj_kmmc", QString::fromUtf8(a[0])},
                               {"xj_note", QString::fromUtf8(a[1])}});
}

// The type texts end in one blank, as the accounts windows stored them.
void defaultsYhzh()
{
    const char* rows[][3] = {{"100001", "现金 ", "现金"}, {"100002", "工行合计 ", "工行帐号"}, {"100003", "建行合计 ", "建行帐号"}};
    for (const auto& r : rows)
        insertRow("jxc_yhzh", {{"yh_sn", QString::fromUtf8(r[0])},
                               {"yh_type", QString::fromUtf8(r[1])},
                               {"yh_name", QString::fromUtf8(r[2])},
                               {"yh_zje", 0.0},
                               {"yh_note", QString()}});
}

void defaultsFkfs()
{
    insertRow("jxc_fkfs", {{"fk_sn", QStringLiteral("100001")}, {"fk_name", QStringLiteral("现金")}});
    insertRow("jxc_fkfs", {{"fk_sn", QStringLiteral("100002")}, {"fk_name", QStringLiteral("银行转帐")}});
}

void defaultsFylx()
{
    const struct { const char* lx; int fx; const char* note; } rows[] = {
        {"费用", 0, "费用支出"}, {"运费", 0, "运费支出"}, {"包装费", 0, "包装费支出"}, {"收入", 1, "收入类型"}};
    for (const auto& r : rows)
        insertRow("jxc_fylx", {{"fy_lx", QString::fromUtf8(r.lx)}, {"fy_fx", r.fx}, {"fy_note", QString::fromUtf8(r.note)}});
}

void defaultsGdzc() { insertRow("jxc_gdzc", {{"zc_qcje", 0.0}, {"zc_ljje", 0.0}}); }

} // namespace

// The goods ledger and the money ledgers are re-threaded by date then id per
// goods and warehouse, per party and per account: their first index serves that walk.
// An un-audit finds the money rows and registrations of the documents they were
// collected or paid against by gl_djh2, and the cash rows of those collections by the
// note they begin with ("单据【number】收款"), each through its index. The till's
// goods-ledger rows not threaded yet (figures 0) have an index of their own, so a
// posting's walk finds the first of them before its date without reading the others.
void addLedgerTables(std::vector<TableDef>& out)
{
    const TableDef defs[] = {
    {"jxc_goodslist",
     "gl_flag varchar (8), gl_djh varchar (16), gl_kdrq varchar (32), g_sn varchar (32), "
     "g_name nvarchar (64), g_jm varchar (32), dw_name nvarchar (64), gl_dj numeric(28,6), "
     "gl_cbj numeric(28,6), gl_zcb numeric(28,6), gl_sl numeric(28,6), gl_dzl numeric(28,6), "
     "gl_zje numeric(28,6), gl_je numeric(28,6), gl_tax numeric(28,6), gl_taxdj numeric(28,6), "
     "gl_taxje numeric(28,6), gl_lsj numeric(28,6), gl_lr numeric(28,6), gl_qxsl numeric(28,6), "
     "gl_checker nvarchar (32), gl_chkrq varchar (16), gl_sqsl numeric(28,6), gl_sqje numeric(28,6), "
     "gl_pjjj numeric(28,6), gl_kc numeric(28,6), gl_kczje numeric(28,6), gl_note nvarchar (200), "
     "u_name nvarchar (32), a_name nvarchar (32), ck_sn varchar (8), ck_name nvarchar (64), "
     "ghs_sn varchar (8), ghs_name nvarchar (128), gg_name nvarchar (64), color_name nvarchar (64), "
     "gl_sysl numeric(28,6), id2 int, gl_djh2 varchar (16), gl_fdmc varchar (64), "
     "gl_dqkc numeric(28,6)"
     ,"g_sn,ck_sn,gl_kdrq,id; gl_djh,g_sn; gl_kdrq; g_sn,ck_sn,gl_kdrq,id where [gl_fdmc]='99' and "
     "coalesce([gl_kc],0)=0 and coalesce([gl_kczje],0)=0", nullptr},
    {"jxc_kcsp",
     "kc_sl numeric(28,6), kc_cbj numeric(28,6), kc_zsl numeric(28,6), kc_xssl numeric(28,6), "
     "g_sn varchar (32), ck_sn varchar (8)"
     // The third index holds only the rows with stock, so that a warehouse's stock
     // total (the month rows, after the till wrote) is summed from it alone; a
     // statement uses it only if it says kc_sl<>0 itself, so the lists of a
     // warehouse's stock rows keep the ck_sn index and its id order.
     ,"g_sn,ck_sn; ck_sn; ck_sn,kc_cbj,kc_sl where kc_sl<>0", nullptr},
    {"jxc_kcjs",
     "js_rq varchar (16), js_sl numeric(28,6), js_zje numeric(28,6), js_xssl numeric(28,6), "
     "js_xsje numeric(28,6), js_cgsl numeric(28,6), js_cgje numeric(28,6), js_xslr numeric(28,6), "
     "js_xscb numeric(28,6), ck_sn varchar (8)"
     ,"ck_sn,js_rq; js_rq", nullptr},
    {"jxc_ckjth",
     "g_sn varchar (32), jt_sl numeric(28,6), ghs_name nvarchar (128), jt_flag varchar (1), "
     "jt_rq varchar (32)"
     ,"g_sn", nullptr},
    {"jxc_ysyfk",
     "gl_djh varchar (16), k_rq varchar (32), k_fkfs varchar (32), k_yfje numeric(28,6), "
     "k_sfje numeric(28,6), k_qcje numeric(28,6), k_yhje numeric(28,6), k_ljje numeric(28,6), "
     "k_flag int, k_type varchar (4), k_djlx varchar (4), k_djtxt nvarchar (16), "
     "gl_djh2 varchar (16), k_note nvarchar (200), u_sn varchar (8), a_name nvarchar (32), "
     "k_ghskh varchar (8)"
     ,"k_ghskh,k_type,k_rq,id; gl_djh; k_rq; gl_djh2", nullptr},
    {"jxc_ysyfk_dj",
     "gl_djh varchar (16), k_rq varchar (32), k_fkfs varchar (32), k_yfje numeric(28,6), "
     "k_sfje numeric(28,6), k_qcje numeric(28,6), k_yhje numeric(28,6), k_ljje numeric(28,6), "
     "k_flag int, k_type varchar (4), k_djlx varchar (4), k_djtxt nvarchar (16), "
     "gl_djh2 varchar (16), k_note nvarchar (200), k_check bit, k_checker nvarchar (32), "
     "k_chkrq varchar (16), u_sn varchar (8), a_name nvarchar (32), k_ghskh varchar (8)"
     ,"gl_djh; k_ghskh; k_rq; gl_djh2", nullptr},
    {"jxc_ghsfk",
     "gf_sn varchar (16), gf_fkrq varchar (32), gf_fkfs varchar (32), gf_fkje numeric(28,6), "
     "gf_note nvarchar (200), gl_djh varchar (16), gf_je numeric(28,6), u_sn varchar (8), "
     "a_name nvarchar (32), ghs_sn varchar (8)"
     ,"ghs_sn; gl_djh", nullptr},
    {"jxc_khfk",
     "kf_sn varchar (16), kf_fkrq varchar (32), kf_fkfs varchar (32), kf_fkje numeric(28,6), "
     "kf_note nvarchar (200), gl_djh varchar (16), kf_je numeric(28,6), kf_fdmc varchar (32), "
     "u_sn varchar (8), a_name nvarchar (32), kh_sn varchar (8)"
     ,"kh_sn; gl_djh", nullptr},
    {"jxc_fpdjb",
     "gl_djh varchar (16), fp_rq varchar (32), fp_no varchar (32), fp_yfje numeric(28,6), "
     "fp_sfje numeric(28,6), fp_kpje numeric(28,6), fp_qcje numeric(28,6), fp_ljje numeric(28,6), "
     "fp_flag int, fp_type varchar (4), fp_djlx varchar (4), fp_djtxt nvarchar (16), "
     "fp_note nvarchar (200), fp_ghskh varchar (8), fp_check bit, fp_checker nvarchar (32), "
     "fp_chkrq varchar (16), u_sn varchar (8), a_name nvarchar (32)"
     ,"fp_ghskh,fp_type,fp_rq,id; gl_djh; fp_rq", nullptr},
    {"jxc_xjyh",
     "xj_rq varchar (32), gl_djh varchar (16), xj_dlx nvarchar (32), xj_je numeric(28,6), "
     "xj_ljje numeric(28,6), xj_chk varchar (1), u_name nvarchar (32), ghs_name nvarchar (128), "
     "ghs_sn varchar (8), ck_name nvarchar (64), xj_kmmc nvarchar (32), xj_note nvarchar (200), "
     "a_name nvarchar (32)"
     ,"xj_kmmc,xj_rq,id; gl_djh; xj_rq; xj_note", defaultsXjyh},
    {"jxc_yhzh",
     "yh_sn varchar (8), yh_type varchar (32), yh_name nvarchar (32), yh_zje numeric(28,6), "
     "yh_note nvarchar (200)"
     ,"yh_name", defaultsYhzh},
    {"jxc_fkfs",
     "fk_sn varchar (8), fk_name nvarchar (32)"
     ,nullptr, defaultsFkfs},
    {"jxc_fkmx",
     "fk_sn varchar (16), gl_djh varchar (16), fk_je numeric(28,6), fk_lx bit"
     ,"gl_djh", nullptr},
    {"jxc_yyfy",
     "fy_rq varchar (32), gl_djh varchar (16), fy_lx nvarchar (64), fy_je numeric(28,6), "
     "fy_flag varchar (1), u_sn varchar (8), de_sn varchar (8), fy_kmmc nvarchar (32), "
     "fy_chk varchar (1), fy_note nvarchar (200), a_name nvarchar (32), fy_sc nvarchar (16)"
     ,"gl_djh; fy_rq", nullptr},
    {"jxc_fylx",
     "fy_lx nvarchar (64), fy_fx int, fy_note nvarchar (200)"
     ,nullptr, defaultsFylx},
    {"jxc_gdzc",
     "zc_qcje numeric(28,6), zc_ljje numeric(28,6)"
     ,nullptr, defaultsGdzc},
    {"jxc_zcmx",
     "zc_rq varchar (32), zc_je numeric(28,6), zc_lx nvarchar (32), zc_note nvarchar (200), "
     "u_name nvarchar (32), a_name nvarchar (32)"
     ,"zc_rq", nullptr},
    };
    out.insert(out.end(), std::begin(defs), std::end(defs));
}
