// The statements of the purchase and return query's three views and of the ledger
// rows of the current goods, and its advanced search dialog.
#include "purchasing/tf_jthcx.h"
#include "purchasing/tf_cgth_zdth_search.h"

#include "foundation/textutil.h"
#include "platform/ui/widgets.h"

namespace {

// A condition on any of the columns containing the key (bound as :k).
QString keyCondition(const QStringList& columns)
{
    QStringList parts;
    for (const QString& c : columns)
        parts << c + likeContains(QStringLiteral(":k"));
    return QStringLiteral("(") + parts.join(QStringLiteral(" or ")) + QStringLiteral(")");
}

} // namespace

db::Params TF_Jthcx::bound(const QString& sql) const
{
    return bindValues(sql, likeKey(searchKey()), tdate2->text(), m_class);
}

docwin::DocSearchDialog* TF_Jthcx::searchDialog() { return ui::keptForm(F_Cgth_Zdth_Search, this); }

QString TF_Jthcx::documentsSql(db::Params& ps) const
{
    const QString receipts =
        QStringLiteral("select a.j_sn as djh,a.ghs_sn,a.ck_sn,a.j_jhrq as rq,a.j_yfje as yfje,a.j_sfje as sfje,"
                       "(a.j_yfje-a.j_sfje-a.j_yhje-a.j_hkje) as wfje,a.j_yhje as yhje,'采购进货' as gtype,a.u_sn,"
                       "a.j_note as dnote,a.a_name,a.j_sn2,a.j_th,b.ghs_name,b.ghs_jm,c.u_name,d.ck_name,'1' as dsort,"
                       "a.ht_sn,a.j_checker as checker,a.j_chkrq as chkrq,a.j_hkje as hkje,a.j_yf,a.j_bzf,a.j_yffs "
                       "from jxc_jhd a,jxc_ghsxx b,jxc_user c,jxc_ckxx d where a.ghs_sn=b.ghs_sn and a.u_sn=c.u_sn "
                       "and a.ck_sn=d.ck_sn and a.j_status=1 and a.j_jhrq>=:d1 and a.j_jhrq<=:d2 ") +
        bindingCondition(QStringLiteral("d"));
    const QString returns =
        QStringLiteral("select a.gl_djh as djh,a.ghs_sn,a.ck_sn,a.th_thrq as rq,a.th_yfje as yfje,a.th_sfje as sfje,"
                       "(a.th_yfje-a.th_sfje-a.th_hkje) as wfje,0 as yhje,'采购退货' as gtype,a.u_sn,"
                       "a.th_note as dnote,a.a_name,'' as j_sn2,'' as j_th,b.ghs_name,b.ghs_jm,c.u_name,d.ck_name,"
                       "'2' as dsort,'' as ht_sn,a.th_checker as checker,a.th_chkrq as chkrq,a.th_hkje as hkje,"
                       "0 as j_yf,0 as j_bzf,'' as j_yffs from jxc_thd a,jxc_ghsxx b,jxc_user c,jxc_ckxx d "
                       "where a.ghs_sn=b.ghs_sn and a.u_sn=c.u_sn and a.ck_sn=d.ck_sn and a.th_status=1 "
                       "and a.th_thrq>=:d1 and a.th_thrq<=:d2 ") +
        bindingCondition(QStringLiteral("d"));
    // Each kind is read by its date index for the period; the union's own filter below
    // is left as it was, so the rows are the same.
    QString inner;
    if (m_type != QLatin1String("ct"))
        inner = receipts;
    if (m_type.isEmpty() || m_type == QLatin1String("qk"))
        inner += QStringLiteral(" union ");
    if (m_type != QLatin1String("cj"))
        inner += returns;

    QString sql = QStringLiteral("select * from (") + inner + QStringLiteral(" ) DERIVEDTBL where rq>=:d1 and rq<=:d2 and ") +
                  keyCondition({QStringLiteral("ghs_sn"), QStringLiteral("ghs_name"), QStringLiteral("ghs_jm"),
                                QStringLiteral("djh"), QStringLiteral("j_sn2"), QStringLiteral("dnote")});
    if (m_type == QLatin1String("qk"))
        sql += QStringLiteral(" and wfje>0 ");
    if (!m_ck.isEmpty())
        sql += QStringLiteral(" and ck_sn=:ck");
    if (!m_operator.isEmpty())
        sql += QStringLiteral(" and a_name=:an");
    sql += QStringLiteral(" order by rq desc,dsort,djh desc");
    ps = bound(sql);
    return sql;
}

QString TF_Jthcx::summarySql(db::Params& ps) const
{
    QString sql =
        QStringLiteral("select a.g_sn,a.g_name,a.dw_name,a.g_kc,a.gg_name,a.color_name,a.g_sccs,a.g_bz,b.sl,b.zje,b.je,"
                       "b.taxje,g.gc_name from jxc_goods a,jxc_goodsclass g,(select c.g_sn,sum(c.gl_sl) as sl,"
                       "sum(c.gl_zje) as zje,sum(c.gl_je) as je,sum(c.gl_taxje) as taxje from jxc_goodslist c,"
                       "jxc_ghsxx d,jxc_ckxx e where c.ghs_sn=d.ghs_sn and c.ck_sn=e.ck_sn ") +
        bindingCondition(QStringLiteral("e")) + typeCondition(QStringLiteral("c.gl_flag")) +
        QStringLiteral("and c.gl_kdrq>=:d1 and c.gl_kdrq<=:d2 and ") +
        keyCondition({QStringLiteral("c.gl_djh"), QStringLiteral("d.ghs_name"), QStringLiteral("d.ghs_jm"),
                      QStringLiteral("d.ghs_sn"), QStringLiteral("c.gl_note")});
    if (!m_ck.isEmpty())
        sql += QStringLiteral(" and c.ck_sn=:ck");
    if (!m_operator.isEmpty())
        sql += QStringLiteral(" and c.a_name=:an");
    // +c.g_sn: the same groups, but not by walking the whole ledger in goods order; the
    // period is read by the date index and grouped apart.
    sql += QStringLiteral(" group by +c.g_sn) b where a.g_sn=b.g_sn and a.gc_sn=g.gc_sn ");
    if (!m_class.isEmpty())
        sql += QStringLiteral(" and g.gc_sn like :gc||'%' ");
    sql += QStringLiteral(" order by a.id");
    ps = bound(sql);
    return sql;
}

// The same key as the summary: the goods listed there show the rows that listed it.
QString TF_Jthcx::goodsRowsSql(const QString& gSn, db::Params& ps) const
{
    QString sql =
        QStringLiteral("select a.*,d.gc_name from jxc_goodslist a,jxc_ghsxx b,jxc_goods c,jxc_goodsclass d,jxc_ckxx e "
                       "where a.ghs_sn=b.ghs_sn and a.g_sn=c.g_sn and c.gc_sn=d.gc_sn and a.ck_sn=e.ck_sn ") +
        bindingCondition(QStringLiteral("e")) + typeCondition(QStringLiteral("a.gl_flag")) +
        QStringLiteral(" and a.g_sn=:g and ") +
        keyCondition({QStringLiteral("b.ghs_sn"), QStringLiteral("b.ghs_name"), QStringLiteral("b.ghs_jm"),
                      QStringLiteral("a.gl_djh"), QStringLiteral("a.gl_note")}) +
        QStringLiteral(" and a.gl_kdrq>=:d1 and a.gl_kdrq<=:d2 ");
    if (!m_ck.isEmpty())
        sql += QStringLiteral(" and a.ck_sn=:ck");
    if (!m_operator.isEmpty())
        sql += QStringLiteral(" and a.a_name=:an");
    if (!m_class.isEmpty())
        sql += QStringLiteral(" and c.gc_sn like :gc||'%'");
    sql += QStringLiteral(" order by a.id");
    ps = bound(sql);
    ps.append({QStringLiteral(":g"), gSn});
    return sql;
}

QString TF_Jthcx::detailSql(db::Params& ps) const
{
    QString sql = QStringLiteral("select a.*,c.gc_name from jxc_goodslist a,jxc_goods b,jxc_goodsclass c,jxc_ckxx d "
                                 "where a.g_sn=b.g_sn and b.gc_sn=c.gc_sn and a.ck_sn=d.ck_sn ") +
                  bindingCondition(QStringLiteral("d")) + typeCondition(QStringLiteral("a.gl_flag")) +
                  QStringLiteral(" and a.gl_djh<>'' and ") +
                  keyCondition({QStringLiteral("a.gl_djh"), QStringLiteral("a.ghs_name"), QStringLiteral("a.gl_note")}) +
                  QStringLiteral(" and a.gl_kdrq>=:d1 and a.gl_kdrq<=:d2");
    if (!m_ck.isEmpty())
        sql += QStringLiteral(" and a.ck_sn=:ck");
    if (!m_operator.isEmpty())
        sql += QStringLiteral(" and a.a_name=:an");
    if (!m_class.isEmpty())
        sql += QStringLiteral(" and b.gc_sn like :gc||'%'");
    // +a.id: the same order, but not one the planner gets by walking the whole ledger
    // in id order; it reads the period by the date index and sorts its rows.
    sql += QStringLiteral(" order by +a.id");
    ps = bound(sql);
    return sql;
}
