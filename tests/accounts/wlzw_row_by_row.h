#pragma once
// The statement windows' goods and party totals as they were first written: the period's
// ledger rows walked one by one, each joined to its goods and party. The tests compare the
// pages with them row by row, and the statements benchmark times them beside the pages.
// They name the same values as the pages (":d1", ":d2", ":s", ":n", ":g", ":t", ":grp",
// ":asn"), so a page's values open them as they are.
#include <QString>

namespace wlzw_rows {

inline QString has(const QString& column, const QString& param)
{
    return QStringLiteral("instr(upper(coalesce(%1,'')),upper(%2))>0").arg(column, param);
}

inline QString bound(bool binding)
{
    return binding ? QStringLiteral(" and instr(coalesce(d.ck_asn,''),:asn)>0") : QString();
}

// The goods key of the advanced search, over the goods row `g`.
inline QString goodsKey(bool key)
{
    return key ? QStringLiteral(" and (%1 or %2 or %3)")
                     .arg(has(QStringLiteral("g.g_name"), QStringLiteral(":g")),
                          has(QStringLiteral("g.g_jm"), QStringLiteral(":g")),
                          has(QStringLiteral("g.g_sn"), QStringLiteral(":g")))
               : QString();
}

inline QString supplierKey(bool withCode)
{
    return QStringLiteral(" and (%1 or %2").arg(has(QStringLiteral("s.ghs_name"), QStringLiteral(":s")),
                                                has(QStringLiteral("s.ghs_jm"), QStringLiteral(":s"))) +
           (withCode ? QStringLiteral(" or ") + has(QStringLiteral("s.ghs_sn"), QStringLiteral(":s")) : QString()) +
           QLatin1Char(')');
}

// 供货商供货情况, per goods: receipts and returns, of the suppliers named (all for `supplier` false).
inline QString supplyPerGoods(bool supplier, bool key, bool binding)
{
    return QStringLiteral("select g.g_sn,g.g_name,g.g_jm,g.dw_name,g.gg_name,g.color_name,g.g_sccs,g.g_bz,g.g_kc,"
                          "max(l.gl_kdrq) as rq,sum(l.gl_sl) as sl,sum(l.gl_zje) as zje,sum(l.gl_je) as je,"
                          "sum(l.gl_taxje) as taxje from jxc_goodslist l inner join jxc_goods g on g.g_sn=l.g_sn "
                          "left join jxc_ghsxx s on s.ghs_sn=l.ghs_sn left join jxc_ckxx d on d.ck_sn=l.ck_sn "
                          "where l.gl_flag in ('cj','ct') and l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2 "
                          "and g.g_sn<>'00000000' and coalesce(g.g_jy,0)=0") +
           bound(binding) + (supplier ? supplierKey(true) : QString()) + goodsKey(key) +
           QStringLiteral(" group by g.g_sn order by g.g_sn");
}

// 供货商商品销售情况, per goods: sales and customer returns of the goods of the suppliers named.
inline QString supplierGoodsSold(bool key, bool binding)
{
    return QStringLiteral("select l.g_sn,max(l.g_name) as gname,max(l.dw_name) as dwname,max(l.gg_name) as ggname,"
                          "max(l.color_name) as colorname,sum(l.gl_sl) as xssl,sum(l.gl_zje) as xsje,"
                          "sum(l.gl_lr) as xslr,case when coalesce(sum(l.gl_je),0)=0 then 0 else "
                          "round(sum(l.gl_lr)/sum(l.gl_je)*100.00,2) end as lrl,s.ghs_name as ghsname,"
                          "s.ghs_jm as ghsjm,g.g_sccs as gsccs,g.g_bz as gbz,g.g_kc as gkc,sum(l.gl_je) as je,"
                          "sum(l.gl_taxje) as taxje from jxc_goodslist l inner join jxc_goods g on g.g_sn=l.g_sn "
                          "inner join jxc_ghsxx s on s.ghs_sn=g.ghs_sn left join jxc_ckxx d on d.ck_sn=l.ck_sn "
                          "where l.gl_flag in ('xs','xt') and l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2") +
           bound(binding) + supplierKey(true) + goodsKey(key) + QStringLiteral(" group by l.g_sn order by l.g_sn");
}

// 客户消费情况表, per goods row: sales and customer returns of the customers named.
inline QString customerGoods(bool key, bool binding)
{
    return QStringLiteral("select g.id,g.g_sn,g.g_name,g.dw_name,g.g_kc,g.gg_name,g.color_name,g.g_bz,"
                          "sum(l.gl_sl) as sl,sum(l.gl_je) as je,sum(l.gl_taxje) as taxje,sum(l.gl_zje) as zje "
                          "from jxc_goodslist l inner join jxc_goods g on g.g_sn=l.g_sn "
                          "inner join jxc_khxx k on k.kh_sn=l.ghs_sn left join jxc_ckxx d on d.ck_sn=l.ck_sn "
                          "where l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2") +
           bound(binding) + goodsKey(key) + QStringLiteral(" and l.gl_flag in ('xs','xt') and (%1 or %2 or %3)")
                                                .arg(has(QStringLiteral("k.kh_sn"), QStringLiteral(":n")),
                                                     has(QStringLiteral("k.kh_name"), QStringLiteral(":n")),
                                                     has(QStringLiteral("k.kh_jm"), QStringLiteral(":n"))) +
           QStringLiteral(" group by g.id order by g.id");
}

// 客户消费分析 by customer type (`zone` false) or region, and the customers of one group.
inline QString groupName(bool zone)
{
    return zone ? QStringLiteral("coalesce(k.z_name,'')") : QStringLiteral("coalesce(t.kt_name,k.kt_name,'')");
}
inline const char* kGroupRows = " from jxc_goodslist l inner join jxc_khxx k on k.kh_sn=l.ghs_sn "
                                "left join jxc_khtype t on t.kt_sn=k.kt_sn left join jxc_ckxx d on d.ck_sn=l.ck_sn "
                                "where l.gl_flag in ('xs','xt') and l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2";

inline QString customerGroups(bool zone, bool chosen, bool binding)
{
    return QStringLiteral("select case when %1='' then '%2' else %1 end as %3,sum(l.gl_sl) as xssl,sum(l.gl_je) as je,"
                          "sum(l.gl_taxje) as taxje,sum(l.gl_zje) as xsje,sum(l.gl_lr) as xslr")
               .arg(groupName(zone), zone ? QStringLiteral("无地区") : QStringLiteral("无类型"),
                    zone ? QStringLiteral("z_name") : QStringLiteral("khtype")) +
           QLatin1String(kGroupRows) + bound(binding) +
           (chosen ? QStringLiteral(" and ") + has(groupName(zone), QStringLiteral(":t")) : QString()) +
           QStringLiteral(" group by 1 order by 1");
}

inline QString groupCustomers(bool zone, bool binding)
{
    return QStringLiteral("select k.kh_sn,k.kh_name,sum(l.gl_sl) as xssl,sum(l.gl_je) as je,sum(l.gl_taxje) as taxje,"
                          "sum(l.gl_zje) as xsje,sum(l.gl_lr) as xslr") +
           QLatin1String(kGroupRows) + QStringLiteral(" and %1=:grp").arg(groupName(zone)) + bound(binding) +
           QStringLiteral(" group by k.kh_sn,k.kh_name order by k.kh_sn");
}

// 客户流失分析: the customers whose latest sale or return is more than :days before :today.
inline QString churn(bool binding)
{
    return QStringLiteral("select k.kh_sn,k.kh_name,k.kh_lxr,k.kh_tele,coalesce(t.kt_name,k.kt_name) as kt_name,k.z_name,"
                          "sum(l.gl_sl) as xssl,sum(l.gl_zje) as xsje,sum(l.gl_lr) as xslr from jxc_goodslist l "
                          "inner join jxc_khxx k on k.kh_sn=l.ghs_sn left join jxc_khtype t on t.kt_sn=k.kt_sn "
                          "left join jxc_ckxx d on d.ck_sn=l.ck_sn where l.gl_flag in ('xs','xt')") +
           bound(binding) +
           QStringLiteral(" group by k.kh_sn having min(julianday(:today)-julianday(substr(l.gl_kdrq,1,10)))>:days "
                          "order by k.kh_sn");
}

}   // namespace wlzw_rows
