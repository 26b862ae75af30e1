#pragma once
// A file holding costs in every kind of document, for the walks that look for a cost
// shown to an operator without the right to see costs.
#include "window_walk.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "foundation/settings.h"

#include <QDate>
#include <QStringList>

namespace shell_test {

// The goods' cost and purchase price, and what seven of them cost: no figure of these
// may be printed or drawn. The sale price, 39.80, may.
inline const QStringList kCostFigures = {QStringLiteral("23.17"), QStringLiteral("162.19"), QStringLiteral("116.41")};

// A book at cost 23.17 (purchase, average and last purchase price) selling at 39.80, in
// stock, with a document of every kind the windows list at their opening: receipts,
// returns, sales, transfers, losses and stock-takes, pending and audited, and their
// ledger rows.
inline void seedCosts()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString day = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    const QString ghs = getSqlValue(QStringLiteral("select min(ghs_sn) from jxc_ghsxx"));
    const QString kh = getSqlValue(QStringLiteral("select min(kh_sn) from jxc_khxx"));
    const QString user = getSqlValue(QStringLiteral("select min(u_sn) from jxc_user"));
    const QString g = QStringLiteral("9787300000017");
    seedSql("insert into jxc_ckxx (ck_sn,ck_name) values ('100002','分店仓库')");
    seedSql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_pjjj,g_jj,g_scjj,g_cbj,g_sj,g_kc,g_iszp,"
        "g_sy,g_zpjf,g_jy,g_sptm,gc_sn,gc_cid) values (?1,'围城','WC','本','钱锺书','人民文学出版社',23.17,23.17,23.17,23.17,"
        "39.8,7,0,1,0,0,?1,'1000',2)",
        {g});
    seedSql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) values (?1,'100001',7,7,23.17,0)", {g});
    for (const QString& status : {QStringLiteral("0"), QStringLiteral("1")}) {
        const QString n = day + (status == QLatin1String("0") ? QStringLiteral("10001") : QStringLiteral("10002"));
        seedSql("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,j_yhje,j_hkje,j_fpno,j_fpje,"
            "j_yf,j_bzf,j_yffs,j_status,j_jsfs,j_kmmc) values (?1,?2,'100001',?3,162.19,0,?4,'','admin',0,0,'',0,0,0,'',"
            "?5,1,'')",
            {QStringLiteral("CJ") + n, ghs, today, user, status});
        seedSql("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_dzl,jh_tax,jh_taxdj,jh_je,jh_taxje,jh_zje,jh_rksl,jh_qxsl,"
            "a_name) values (?1,?2,23.17,7,1,0,23.17,162.19,0,162.19,7,0,'admin')",
            {QStringLiteral("CJ") + n, g});
        seedSql("insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,th_hkje,u_sn,th_note,a_name,th_status) "
            "values (?1,?2,'100001',?3,-162.19,0,0,?4,'','admin',?5)",
            {QStringLiteral("CT") + n, ghs, today, user, status});
        seedSql("insert into jxc_thsp (gl_djh,g_sn,th_dj,th_sl,th_dzl,th_tax,th_taxdj,th_je,th_taxje,th_zje,a_name) "
            "values (?1,?2,23.17,7,1,0,23.17,162.19,0,162.19,'admin')",
            {QStringLiteral("CT") + n, g});
        seedSql("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,ls_hkje,ls_fpje,ls_fpno,ls_yf,"
            "ls_bzf,ls_yffs,ls_note,ls_jsfs,ls_kmmc,ls_status,ls_checker,ls_chkrq,ls_dhbz,ls_th,ls_qk,a_name,gl_djh2) "
            "values (?1,?2,'100001',?3,?4,278.6,0,0,0,0,'',0,0,'','',1,'',?5,'','',0,0,0,'admin','')",
            {QStringLiteral("XS") + n, kh, user, today, status});
        seedSql("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dj,ls_sl,ls_je,ls_zje,ls_cbj,ls_zcb,ls_tax,ls_taxdj,ls_taxje,"
            "ls_lsj,ls_dzl,ls_zhje,ls_cksl,ls_qxsl,t_zp,id2) values (?1,?2,'admin',39.8,7,278.6,278.6,23.17,162.19,0,"
            "39.8,0,39.8,1,0,7,0,'',0)",
            {QStringLiteral("XS") + n, g});
        seedSql("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,db_note,a_name) "
            "values (?1,'100001','100002',?2,?3,?4,'','admin')",
            {QStringLiteral("DB") + n, today, status, user});
        seedSql("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_sj,db_zje,a_name) values (?1,?2,7,23.17,39.8,162.19,'admin')",
            {QStringLiteral("DB") + n, g});
        seedSql("insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,u_sn,bs_note,bs_status,a_name) values (?1,'100001',?2,?3,'',?4,"
            "'admin')",
            {QStringLiteral("BS") + n, today, user, status});
        seedSql("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,a_name) values (?1,?2,7,23.17,162.19,'admin')",
            {QStringLiteral("BS") + n, g});
        seedSql("insert into jxc_kcpd (gl_djh,pd_rq,pd_note,pd_status,ck_sn,u_sn,a_name,pd_sl,kc_sl) "
            "values (?1,?2,'',?3,'100001',?4,'admin',6,13)",
            {QStringLiteral("PD") + n, today, status, user});
        seedSql("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,pd_dj,pd_zje,kc_sl,kc_zsl,a_name) "
            "values (?1,?2,0,23.17,-162.19,7,7,'admin')",
            {QStringLiteral("PD") + n, g});
    }
    // the audited documents' ledger rows: the receipt in, the sale out at its cost and profit
    const QString audited = day + QStringLiteral("10002");
    for (const char* row : {"'cj',7,23.17,162.19,162.19,23.17,162.19,0,7,162.19",
                            "'xs',7,39.8,278.6,278.6,23.17,162.19,116.41,0,0"})
        seedSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_sl,gl_dj,gl_je,gl_zje,gl_cbj,gl_zcb,gl_lr,gl_kc,gl_kczje,"
                           "gl_djh,gl_kdrq,g_sn,g_name,ck_sn,ck_name,gl_pjjj,ghs_name,u_name,a_name) values (%1,?1,?2,?3,"
                           "'围城','100001','主仓库',23.17,'','','admin')")
                .arg(QString::fromLatin1(row))
                .toUtf8()
                .constData(),
            {(row[1] == 'c' ? QStringLiteral("CJ") : QStringLiteral("XS")) + audited, today, g});
}

// The administrator's role loses 显示商品成本价 (and keeps 显示商品销售价).
inline void dropCostRight()
{
    QString rights = getSqlValue(QStringLiteral("select %1 from jxc_role where r_sn=?1").arg(qx::qtcz),
                                 {{QString(), loginRSn}});
    ASSERT_GE(rights.size(), qx::qtczShowCbj);
    rights[qx::qtczShowCbj - 1] = QLatin1Char('0');
    execSql(QStringLiteral("update jxc_role set %1=?1 where r_sn=?2").arg(qx::qtcz),
            {{QString(), rights}, {QString(), loginRSn}});
    loadSysPara();
}

} // namespace shell_test
