// Searching the purchase and return query: the three views, the lines of the current
// document, the ledger rows of the current goods, quick periods, the data filter and
// the advanced search.
#include "purchasing/tf_jthcx.h"
#include "purchasing/tf_cgth_zdth_search.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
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

db::DataSet& q(const char* name) { return DM().Q(QLatin1String(name)); }

// A condition on any of the columns containing the key (bound as :k).
QString keyCondition(const QStringList& columns)
{
    QStringList parts;
    for (const QString& c : columns)
        parts << c + likeContains(QStringLiteral(":k"));
    return QStringLiteral("(") + parts.join(QStringLiteral(" or ")) + QStringLiteral(")");
}

} // namespace

QString TF_Jthcx::bindingCondition(const QString& alias) const
{
    if (csCgyh != QLatin1String("1") || loginRSn == adminRoleSn())
        return {};
    return QStringLiteral(" and ") + alias + QStringLiteral(".ck_asn like '%'||:asn||'%' ");
}

QString TF_Jthcx::typeCondition(const QString& column) const
{
    if (!m_type.isEmpty())
        return QStringLiteral(" and ") + column + QStringLiteral("=:t ");
    return QStringLiteral(" and (") + column + QStringLiteral("='cj' or ") + column + QStringLiteral("='ct') ");
}

void TF_Jthcx::btnSearch2Click()
{
    switch (m_view) {
    case Djb: openDocuments(); break;
    case Hzb: openSummary(); break;
    default: openDetail(); break;
    }
}

namespace {

// The values the searches bind: key, period, filters.
struct Bound {
    QString key, d1, d2, type, ck, op, cls;
    db::Params params(const QString& sql) const
    {
        db::Params ps;
        auto add = [&](const char* name, const QString& v) {
            if (sql.contains(QLatin1String(name)))
                ps.append({QLatin1String(name), v});
        };
        add(":k", likeKey(key));
        add(":d1", d1);
        add(":d2", d2);
        add(":t", type);
        add(":ck", ck);
        add(":an", op);
        add(":gc", cls);
        add(":asn", loginASn);
        return ps;
    }
};

} // namespace

// Stored names and notes keep ( ) + - / as typed, so the key is sanitised the way
// they were: a supplier picked in the advanced search is found by its own name.
static Bound bound(const TF_Jthcx& w)
{
    Bound b;
    b.key = replaceSqlChars2(w.tchkKey->text().trimmed());
    b.d1 = w.tdate1->text();
    b.d2 = w.tdate2->text();
    b.type = w.typeFilter();
    b.ck = w.ckFilter();
    b.op = w.operatorFilter();
    b.cls = w.classFilter();
    return b;
}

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
    ps = bound(*this).params(sql);
    return sql;
}

void TF_Jthcx::openDocuments()
{
    db::Params ps;
    const QString sql = documentsSql(ps);
    openQuerySql(q("Q_Jhd"), sql, ps);
    cxGrid2View->refresh();
    setJhspList();
}

void TF_Jthcx::setJhspList()
{
    db::DataSet& docs = q("Q_Jhd");
    db::DataSet& lines = q("Q_Jhsp2");
    if (!docs.active() || docs.isEmpty() || docs.currentRow() < 0) {
        labDjxx->clear();
        lines.close();
    } else {
        const QString djh = docs.fieldByName(QStringLiteral("djh")).asString();
        labDjxx->setText(djh + QStringLiteral("  ") + docs.fieldByName(QStringLiteral("ghs_name")).asString());
        openQuerySql(lines, QStringLiteral("select * from jxc_goodslist where gl_djh=?1 order by id "),
                     {{QString(), djh}});
    }
    cxGrid3View->refresh();
    updatePopupMenus();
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
    ps = bound(*this).params(sql);
    return sql;
}

void TF_Jthcx::openSummary()
{
    db::Params ps;
    const QString sql = summarySql(ps);
    openQuerySql(q("Q_GoodsHZ"), sql, ps);
    cxGrid4View->refresh();
    setGoodsList();
}

void TF_Jthcx::setGoodsList()
{
    db::DataSet& goods = q("Q_GoodsHZ");
    db::DataSet& rows = q("Q_GoodsList");
    if (!goods.active() || goods.isEmpty() || goods.currentRow() < 0) {
        labSpxx->clear();
        rows.close();
        refreshLedgerGrids();
        return;
    }
    labSpxx->setText(goods.fieldByName(QStringLiteral("g_name")).asString());
    // The same key as the summary: the goods listed there show the rows that listed it.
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
    db::Params ps = bound(*this).params(sql);
    ps.append({QStringLiteral(":g"), goods.fieldByName(QStringLiteral("g_sn")).asString()});
    openQuerySql(rows, sql, ps);
    refreshLedgerGrids();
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
    ps = bound(*this).params(sql);
    return sql;
}

void TF_Jthcx::openDetail()
{
    db::Params ps;
    const QString sql = detailSql(ps);
    openQuerySql(q("Q_GoodsList"), sql, ps);
    refreshLedgerGrids();
}

// Both ledger grids show Q_GoodsList: each reopening refreshes both.
void TF_Jthcx::refreshLedgerGrids()
{
    cxGrid1View->refresh();
    cxGrid5View->refresh();
}

void TF_Jthcx::setView(int view)
{
    m_view = qBound(int(Djb), view, int(Mxb));
    QRadioButton* radios[] = {rDjb, rHzb, rMxb};
    radios[m_view]->setChecked(true);
    RzPanel_Djb->setVisible(m_view == Djb);
    RzPanel_Hzb->setVisible(m_view == Hzb);
    RzPanel_Mxb->setVisible(m_view == Mxb);
    btnSearch2Click();
}

void TF_Jthcx::dataFilter(const QString& type)
{
    m_type = type;
    btnSearch2Click();
}

void TF_Jthcx::periodPreset(PeriodPreset preset)
{
    const Period p = presetPeriod(preset, QDate::currentDate());
    tdate1->setDate(p.begin);
    tdate2->setDate(p.end);
    btnSearch2Click();
}

void TF_Jthcx::btn_ChaZhaoClick()
{
    openFrom = QStringLiteral("cgth_zdth");
    selGSn.clear();
    seleFlag.clear();
    TF_Cgth_Zdth_Search* s = ui::keptForm(F_Cgth_Zdth_Search, this);
    s->showModal();
    if (seleFlag == QLatin1String("1")) {
        tdate1->setDate(s->tdate1->date());
        tdate2->setDate(s->tdate2->date());
        tchkKey->setText(s->tghs->text().trimmed());
        m_ck = s->comCk->currentIndex() < 0 ? QString() : s->comCk->currentSn();
        if (m_ck == QLatin1String("-1"))
            m_ck.clear();
        m_operator = s->comAdmin->currentText();
        if (m_operator == QStringLiteral("所有操作员"))
            m_operator.clear();
        m_class = selGSn;
        seleFlag.clear();
        btnSearch2Click();
    }
    selGSn.clear();
}
