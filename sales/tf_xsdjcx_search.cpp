// The statements of the sales document query's views (the document table, the goods
// summary with its lower list, the line view and the day chart) and its advanced search.
#include "sales/tf_xsdjcx.h"
#include "sales/tf_xsth_search.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using dmq::q;

// A condition on any of the columns containing the key (bound as :k, a LIKE pattern
// whose % and _ are taken literally).
QString keyCondition(const QStringList& columns)
{
    QStringList parts;
    for (const QString& c : columns)
        parts << c + QStringLiteral(" like :k escape '\\'");
    return QStringLiteral(" and (") + parts.join(QStringLiteral(" or ")) + QStringLiteral(")");
}

} // namespace

// Stored names and notes keep ( ) + - / as typed; the key and the class are LIKE
// patterns whose % and _ are taken literally.
db::Params TF_Xsdjcx::bound(const QString& sql) const
{
    return bindValues(sql, QLatin1Char('%') + likeKey(searchKey()) + QLatin1Char('%'), endOfDay(tdate2->text()),
                      likeKey(m_class) + QLatin1Char('%'));
}

docwin::DocSearchDialog* TF_Xsdjcx::searchDialog() { return ui::keptForm(F_Xsth_Search, this); }

// The picker of the dialog closes the shared customer list, which the return window
// beneath lists its customers from.
void TF_Xsdjcx::afterSearchDialog()
{
    if (editMode == QLatin1String("xsth"))
        openKhxxByCk();
}

QString TF_Xsdjcx::documentsSql(db::Params& ps) const
{
    // Customer, handler and warehouse are looked up, not required: a document whose
    // handler row is gone still shows, and can still be un-audited.
    const QString slips =
        QStringLiteral("select a.gl_djh,a.kh_sn,a.ck_sn,a.u_sn,a.a_name,a.ls_xsrq as rq,a.ls_yfje as yfje,"
                       "a.ls_sfje as sfje,round(coalesce(a.ls_yfje,0)-coalesce(a.ls_sfje,0)-coalesce(a.ls_yhje,0)"
                       "-coalesce(a.ls_hkje,0),6) as wfje,a.ls_yhje as yhje,a.ls_hkje as hkje,'商品销售' as gtype,"
                       "a.ls_note as dnote,a.gl_djh2,a.ls_th,a.ht_sn,a.ls_checker as checker,a.ls_chkrq as chkrq,"
                       "a.ls_yf,a.ls_bzf,a.ls_yffs,'1' as dsort,b.kh_name,b.kh_jm,c.u_name,d.ck_name "
                       "from jxc_lsxsd a left join jxc_khxx b on a.kh_sn=b.kh_sn left join jxc_user c on a.u_sn=c.u_sn "
                       "left join jxc_ckxx d on a.ck_sn=d.ck_sn where a.ls_status=1 and a.ls_xsrq>=:d1 and a.ls_xsrq<=:d2 ") +
        bindingCondition(QStringLiteral("d"));
    const QString returns =
        QStringLiteral("select a.gl_djh,a.kh_sn,a.ck_sn,a.u_sn,a.a_name,a.th_xsrq as rq,a.th_yfje as yfje,"
                       "a.th_sfje as sfje,round(coalesce(a.th_yfje,0)-coalesce(a.th_sfje,0)-coalesce(a.th_hkje,0),6) "
                       "as wfje,0 as yhje,a.th_hkje as hkje,'顾客退货' as gtype,a.th_note as dnote,'' as gl_djh2,"
                       "'' as ls_th,'' as ht_sn,a.th_checker as checker,a.th_chkrq as chkrq,0 as ls_yf,0 as ls_bzf,"
                       "'' as ls_yffs,'2' as dsort,b.kh_name,b.kh_jm,c.u_name,d.ck_name "
                       "from jxc_xsthd a left join jxc_khxx b on a.kh_sn=b.kh_sn left join jxc_user c on a.u_sn=c.u_sn "
                       "left join jxc_ckxx d on a.ck_sn=d.ck_sn where a.th_status=1 and a.th_xsrq>=:d1 and a.th_xsrq<=:d2 ") +
        bindingCondition(QStringLiteral("d"));
    // Each kind is read by its date index for the period; the union's own filter below
    // is left as it was, so the rows are the same.
    QString inner;
    if (m_type != QLatin1String("xt"))
        inner = slips;
    if (m_type.isEmpty() || m_type == QLatin1String("qk"))
        inner += QStringLiteral(" union ");
    if (m_type != QLatin1String("xs"))
        inner += returns;

    QString sql = QStringLiteral("select * from (") + inner + QStringLiteral(") t where rq>=:d1 and rq<=:d2");
    if (!searchKey().isEmpty())
        sql += keyCondition({QStringLiteral("kh_sn"), QStringLiteral("kh_name"), QStringLiteral("kh_jm"),
                             QStringLiteral("gl_djh"), QStringLiteral("dnote")});
    if (m_type == QLatin1String("qk"))
        sql += QStringLiteral(" and wfje>0");
    if (!m_ck.isEmpty())
        sql += QStringLiteral(" and ck_sn=:ck");
    if (!m_operator.isEmpty())
        sql += QStringLiteral(" and a_name=:an");
    sql += QStringLiteral(" order by rq desc,dsort,gl_djh desc");
    ps = bound(sql);
    return sql;
}

QString TF_Xsdjcx::summarySql(db::Params& ps) const
{
        QString sql =
        QStringLiteral("select a.g_sn,a.g_name,a.dw_name,a.g_kc,a.gg_name,a.color_name,a.g_sccs,a.g_bz,s.sl,s.zje,s.je,"
                       "s.taxje,g.gc_name from jxc_goods a join (select c.g_sn,sum(c.gl_sl) as sl,sum(c.gl_zje) as zje,"
                       "sum(c.gl_je) as je,sum(c.gl_taxje) as taxje from jxc_goodslist c "
                       "left join jxc_khxx d on c.ghs_sn=d.kh_sn left join jxc_ckxx e on c.ck_sn=e.ck_sn "
                       "where c.gl_kdrq>=:d1 and c.gl_kdrq<=:d2") +
        bindingCondition(QStringLiteral("e")) + typeCondition(QStringLiteral("c.gl_flag"));
    if (!searchKey().isEmpty())
        sql += keyCondition({QStringLiteral("c.gl_djh"), QStringLiteral("d.kh_name"), QStringLiteral("d.kh_jm"),
                             QStringLiteral("d.kh_sn"), QStringLiteral("c.gl_note")});
    if (!m_ck.isEmpty())
        sql += QStringLiteral(" and c.ck_sn=:ck");
    if (!m_operator.isEmpty())
        sql += QStringLiteral(" and c.a_name=:an");
    // +c.g_sn: the same groups, but not by walking the whole ledger in goods order; the
    // period is read by the date index and grouped apart.
    sql += QStringLiteral(" group by +c.g_sn) s on a.g_sn=s.g_sn left join jxc_goodsclass g on a.gc_sn=g.gc_sn");
    if (!m_class.isEmpty())
        sql += QStringLiteral(" where a.gc_sn like :gc escape '\\'");
    sql += QStringLiteral(" order by a.id");
    ps = bound(sql);
    return sql;
}

QString TF_Xsdjcx::goodsRowsSql(const QString& gSn, db::Params& ps) const
{
        QString sql = QStringLiteral("select a.*,g.gc_name from jxc_goodslist a left join jxc_khxx d on a.ghs_sn=d.kh_sn "
                                 "left join jxc_goods c on a.g_sn=c.g_sn left join jxc_goodsclass g on c.gc_sn=g.gc_sn "
                                 "left join jxc_ckxx e on a.ck_sn=e.ck_sn where a.g_sn=:g "
                                 "and a.gl_kdrq>=:d1 and a.gl_kdrq<=:d2") +
                  bindingCondition(QStringLiteral("e")) + typeCondition(QStringLiteral("a.gl_flag"));
    if (!searchKey().isEmpty())
        sql += keyCondition({QStringLiteral("a.gl_djh"), QStringLiteral("d.kh_name"), QStringLiteral("d.kh_jm"),
                             QStringLiteral("a.gl_note")});
    if (!m_ck.isEmpty())
        sql += QStringLiteral(" and a.ck_sn=:ck");
    if (!m_operator.isEmpty())
        sql += QStringLiteral(" and a.a_name=:an");
    // +a.id: the same order, but not one the planner gets by walking the whole ledger in
    // id order; it reads the goods' rows by the goods index and sorts them.
    sql += QStringLiteral(" order by +a.id");
    ps = bound(sql);
    ps.append({QStringLiteral(":g"), gSn});
    return sql;
}

QString TF_Xsdjcx::detailSql(db::Params& ps) const
{
        // gl_rq and gl_dwmc are the names the detail template prints the date and the customer by.
    QString sql = QStringLiteral("select a.*,a.gl_kdrq as gl_rq,a.ghs_name as gl_dwmc,"
                                 "iif(a.gl_je<>0,a.gl_lr*100.00/a.gl_je,0) as lrl,c.gc_name from jxc_goodslist a "
                                 "left join jxc_goods b on a.g_sn=b.g_sn left join jxc_goodsclass c on b.gc_sn=c.gc_sn "
                                 "left join jxc_ckxx d on a.ck_sn=d.ck_sn where a.gl_kdrq>=:d1 and a.gl_kdrq<=:d2") +
                  bindingCondition(QStringLiteral("d")) + typeCondition(QStringLiteral("a.gl_flag"));
    if (!searchKey().isEmpty())
        sql += keyCondition({QStringLiteral("a.gl_djh"), QStringLiteral("a.ghs_name"), QStringLiteral("a.gl_note")});
    if (!m_ck.isEmpty())
        sql += QStringLiteral(" and a.ck_sn=:ck");
    if (!m_operator.isEmpty())
        sql += QStringLiteral(" and a.a_name=:an");
    if (!m_class.isEmpty())
        sql += QStringLiteral(" and b.gc_sn like :gc escape '\\'");
    // +a.id: the same order, but not one the planner gets by walking the whole ledger
    // in id order; it reads the period by the date index and sorts its rows.
    sql += QStringLiteral(" order by +a.id");
    ps = bound(sql);
    return sql;
}

QString TF_Xsdjcx::chartSql(db::Params& ps) const
{
        // Every sale and return of the period by day; the kind filter and the advanced
    // conditions do not narrow the chart.
    QString sql = QStringLiteral("select substr(a.gl_kdrq,1,10) as ls_xsrq,sum(a.gl_sl) as xssl,sum(a.gl_zje) as xsje,"
                                 "sum(a.gl_lr) as xslr from jxc_goodslist a left join jxc_khxx b on a.ghs_sn=b.kh_sn "
                                 "left join jxc_ckxx e on a.ck_sn=e.ck_sn where a.gl_flag in ('xs','xt') "
                                 "and a.gl_kdrq>=:d1 and a.gl_kdrq<=:d2") +
                  bindingCondition(QStringLiteral("e"));
    if (!searchKey().isEmpty())
        sql += keyCondition({QStringLiteral("a.gl_djh"), QStringLiteral("b.kh_sn"), QStringLiteral("b.kh_jm"),
                             QStringLiteral("b.kh_name")});
    sql += QStringLiteral(" group by substr(a.gl_kdrq,1,10) order by 1");
    ps = bound(sql);
    return sql;
}

void TF_Xsdjcx::openExtraView()
{
    db::Params ps;
    const QString sql = chartSql(ps);
    openQuerySql(q("Q_ChartXsdjcs"), sql, ps);
    tgoods->clear();
    setChartValue();
    openQuerySql(q("Q_GoodsCX"), QStringLiteral("select a.*,b.gc_name from jxc_goods a left join jxc_goodsclass b "
                                                "on a.gc_sn=b.gc_sn where coalesce(a.g_jy,0)=0 order by a.id"));
    cxGridGoods->refresh();
}
