// The supplier statement window: its documents tab's statements and rules, and the
// switching between its tabs. The supply and goods-sales tabs are in tf_wlzwghs_gh.cpp.
#include "accounts/tf_wlzwghs.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/printing.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

TF_WlzwGhs* F_WlzwGhs = nullptr;

using wlzw::col;

TF_WlzwGhs::TF_WlzwGhs(QWidget* parent) : WlzwForm(WlzwKind::ghs(), parent)
{
    // A virtual call made in the base constructor cannot reach this class's lineColumns, so the
    // line grid gets its columns here.
    cxGridDjList->setColumns(lineColumns());
    // Each call appends its page to pcMain, so this order has to agree with TabGh = 1 and TabXs =
    // 2.
    tabGh = buildAnalysisTab(false);
    tabXs = buildAnalysisTab(true);
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int tab) {
        // A tab change during formActivate must not run a tab's entry code, which sets the default
        // supplier and searches.
        if (m_entering)
            return;
        hidePicker();
        if (tab == TabGh)
            run([this] { enterGhTab(); });
        else if (tab == TabXs)
            run([this] { enterXsTab(); });
    });
}

void TF_WlzwGhs::formActivate()
{
    // Held until the base activation is done, so that the currentChanged handler ignores tab
    // changes made meanwhile.
    m_entering = true;
    m_goods.clear();
    const QDate today = QDate::currentDate();
    // Both analysis tabs start with the month so far: opened on 17 June, they show 1 June to 17
    // June.
    const QDate first(today.year(), today.month(), 1);
    for (ui::DateEdit* d : {tdate3, tdate5})
        d->setDate(first);
    for (ui::DateEdit* d : {tdate4, tdate6})
        d->setDate(today);
    WlzwForm::formActivate();
    m_entering = false;
}

bool TF_WlzwGhs::formCloseQuery()
{
    // The queries are closed before the grids refresh, so the grids redraw from closed datasets
    // and not from old rows.
    for (const char* name : {"Q_GHsGh", "Q_GhsGhList", "Q_GhsXs", "Q_Glist7"})
        q(QLatin1String(name)).close();
    for (ui::DataGrid* g : {cxGridGh, cxGridGhLs, cxGridXs, cxGridXsLs})
        g->refresh();
    return WlzwForm::formCloseQuery();
}

QLineEdit* TF_WlzwGhs::activeNameBox() const
{
    // Any other index, including the -1 Qt gives when no page is current, falls to the documents
    // tab's box.
    switch (pcMain->currentIndex()) {
    case TabGh:
        return tName2;
    case TabXs:
        return tName3;
    default:
        return tName;
    }
}

void TF_WlzwGhs::searchTab(int tab)
{
    if (tab == TabGh)
        btnSearchGhClick();
    else if (tab == TabXs)
        btnSearchXsClick();
}

void TF_WlzwGhs::partyPicked(int tab) { searchTab(tab); }

bool TF_WlzwGhs::setTabPeriod(int tab, const QDate& from, const QDate& to)
{
    // Both ends of the period are set before searchTab runs, because the search reads them back
    // from the date boxes. False means the tab is neither analysis tab: no date was changed and no
    // search started.
    if (tab == TabGh) {
        tdate3->setDate(from);
        tdate4->setDate(to);
    } else if (tab == TabXs) {
        tdate5->setDate(from);
        tdate6->setDate(to);
    } else {
        return false;
    }
    searchTab(tab);
    return true;
}

// ---------------------------------------------------------------- documents tab

QString TF_WlzwGhs::docsSql(bool party, bool key) const
{
    // Receipts give the union its column names, so the returns below must supply as many values in
    // the same order. The open amount counts nulls as 0: 100 due, 60 paid, yhje 5 and hkje 10
    // leave wfje 25. The inner join drops documents whose supplier code is not in jxc_ghsxx, while
    // a missing user or ck_sn only leaves its name empty.
    const QString receipts =
        QStringLiteral("select a.j_sn as djh,a.j_jhrq as rq,a.j_yfje as yfje,a.j_sfje as sfje,"
                       "round(coalesce(a.j_yfje,0)-coalesce(a.j_sfje,0)-coalesce(a.j_yhje,0)-coalesce(a.j_hkje,0),6) "
                       "as wfje,a.j_yhje as yhje,a.j_hkje as hkje,'进货支付' as zflx,a.j_yf,a.j_bzf,a.j_yffs,"
                       "a.j_checker as checker,a.j_chkrq as chkrq,a.j_note as dnote,'1' as dsort,a.ghs_sn,a.ck_sn,"
                       "a.u_sn,a.a_name,b.ghs_name,b.ghs_jm,c.u_name,d.ck_name from jxc_jhd a "
                       "inner join jxc_ghsxx b on a.ghs_sn=b.ghs_sn left join jxc_user c on a.u_sn=c.u_sn "
                       "left join jxc_ckxx d on a.ck_sn=d.ck_sn where a.j_status=1 and a.j_jhrq>=:d1 and a.j_jhrq<=:d2") +
        binding(QStringLiteral("d")) +
        (key ? QStringLiteral(" and ") + contains(QStringLiteral("a.j_sn"), QStringLiteral(":k")) : QString());
    // Returns have no yhje, j_yf, j_bzf or j_yffs, so constants hold those places: 0 after the
    // open amount, then 0,0,'' after the type text.
    const QString returns =
        QStringLiteral("select a.gl_djh,a.th_thrq,a.th_yfje,a.th_sfje,"
                       "round(coalesce(a.th_yfje,0)-coalesce(a.th_sfje,0)-coalesce(a.th_hkje,0),6),0,a.th_hkje,"
                       "'退货还款',0,0,'',a.th_checker,a.th_chkrq,a.th_note,'2',a.ghs_sn,a.ck_sn,a.u_sn,a.a_name,"
                       "b.ghs_name,b.ghs_jm,c.u_name,d.ck_name from jxc_thd a "
                       "inner join jxc_ghsxx b on a.ghs_sn=b.ghs_sn left join jxc_user c on a.u_sn=c.u_sn "
                       "left join jxc_ckxx d on a.ck_sn=d.ck_sn where a.th_status=1 and a.th_thrq>=:d1 "
                       "and a.th_thrq<=:d2") +
        binding(QStringLiteral("d")) +
        (key ? QStringLiteral(" and ") + contains(QStringLiteral("a.gl_djh"), QStringLiteral(":k")) : QString());
    // The supplier filter sits outside the union, so one :p covers both halves; it is in the text
    // only when party is set. For equal rq values, receipts (dsort 1) come before returns (2). The
    // three strings go through a single arg call, which does not search inserted text for further
    // place markers.
    return QStringLiteral("select * from (%1 union all %2) t%3 order by t.rq desc,t.dsort,t.djh desc")
        .arg(receipts, returns, party ? QStringLiteral(" where t.ghs_sn=:p") : QString());
}

QString TF_WlzwGhs::linesSql() const
{
    // Names come from the goods table first, so a renamed goods shows its new name on old
    // documents; the text stored on the line is used when the goods is gone or its field is null.
    return QStringLiteral(
        "select l.id,l.gl_djh,l.gl_flag,l.g_sn,coalesce(g.g_name,l.g_name) as g_name,"
        "coalesce(g.dw_name,l.dw_name) as dw_name,coalesce(g.gg_name,l.gg_name) as gg_name,"
        "coalesce(g.color_name,l.color_name) as color_name,l.gl_dj,l.gl_dzl,l.gl_sl,l.gl_je,l.gl_tax,l.gl_taxdj,"
        "l.gl_taxje,l.gl_zje from jxc_goodslist l left join jxc_goods g on g.g_sn=l.g_sn where l.gl_djh=:djh "
        "order by l.id");
}

QList<ui::ColumnSpec> TF_WlzwGhs::lineColumns() const
{
    using ui::Summary;
    // The field names must match the columns of linesSql, and applyDocColumns hides some of them
    // by the same names. Quantities and amounts are totalled, prices and rates are not, as their
    // sum would mean nothing.
    return {col("g_sn", "商品编号", "", Summary::Count),
            col("g_name", "商品名称"),
            col("dw_name", "单位"),
            col("gl_dj", "单价", "0.00"),
            col("gl_dzl", "打折率", "0.0000"),
            col("gl_sl", "数量", "0.##", Summary::Sum),
            col("gl_je", "金额", "0.00", Summary::Sum),
            col("gl_tax", "税率", "0.0000"),
            col("gl_taxdj", "含税单价", "0.00"),
            col("gl_taxje", "税额", "0.00", Summary::Sum),
            col("gl_zje", "总金额", "0.00", Summary::Sum),
            col("gg_name", "作者"),
            col("color_name", "出版商")};
}

void TF_WlzwGhs::applyDocColumns()
{
    const bool cbj = qxShowCbj, sj = qxShowSj;
    // Rebuilt on each call, so that it names just the cost columns of the documents grid hidden
    // this time.
    m_withheld.clear();
    for (const char* f : {"yfje", "sfje", "wfje", "yhje"}) {
        cxGridDj->setColumnVisible(QLatin1String(f), cbj);
        if (!cbj)
            m_withheld << QLatin1String(f);
    }
    for (const char* f : {"gl_dj", "gl_zje"})
        cxGridDjList->setColumnVisible(QLatin1String(f), cbj);
    const bool hs = checkParaQx(csHs, QStringLiteral("cj"));
    for (const char* f : {"gl_je", "gl_tax", "gl_taxdj", "gl_taxje"})
        cxGridDjList->setColumnVisible(QLatin1String(f), hs);
    cxGridDjList->setColumnVisible(QStringLiteral("gl_dzl"), isParaTrue(csJhzk));
    const bool kddy = isParaTrue(csKddy);
    for (const char* f : {"j_yf", "j_bzf", "j_yffs"})
        cxGridDj->setColumnVisible(QLatin1String(f), kddy);
    gbMode->setVisible(kddy);
    btn_Prin->setEnabled(true);

    cxGridGh->setColumnVisible(QStringLiteral("zje"), cbj);
    for (const char* f : {"gl_dj", "gl_zje"})
        cxGridGhLs->setColumnVisible(QLatin1String(f), cbj);
    // Profit needs both rights, because beside the sales amount it gives the cost away: 120 sold
    // with a profit of 20 means a cost of 100.
    for (const char* f : {"xslr", "lrl"})
        cxGridXs->setColumnVisible(QLatin1String(f), cbj && sj);
    for (const char* f : {"gl_lr", "lrl"})
        cxGridXsLs->setColumnVisible(QLatin1String(f), cbj && sj);
    cxGridXs->setColumnVisible(QStringLiteral("xsje"), sj);
    // The same field names hold purchase figures in cxGridGhLs and sales figures here, hence the
    // sales right and not the cost right.
    for (const char* f : {"gl_dj", "gl_zje"})
        cxGridXsLs->setColumnVisible(QLatin1String(f), sj);
    for (ui::DataGrid* g : {cxGridGh, cxGridXs})
        for (const char* f : {"je", "taxje"})
            g->setColumnVisible(QLatin1String(f), hs);
    for (ui::DataGrid* g : {cxGridGhLs, cxGridXsLs})
        for (const char* f : {"gl_je", "gl_tax", "gl_taxdj", "gl_taxje"})
            g->setColumnVisible(QLatin1String(f), hs);
    // The print handlers of both tabs test isEnabled() themselves, so these two lines also decide
    // whether a direct call prints.
    btn_Prin2->setEnabled(cbj);
    btn_Prin3->setEnabled(cbj && sj);
}

void TF_WlzwGhs::viewDocument(const QString& djh)
{
    // A number that does not start with CJ is treated as a return. The prefix picks the layout,
    // the statement and the parameters together, and the layouts ending in 2 are used when costs
    // may not be shown.
    const bool receipt = djh.startsWith(QLatin1String("CJ"));
    report::Report rep;
    if (receipt)
        loadDjReport(rep, qxShowCbj ? QStringLiteral("cgjh.fr3") : QStringLiteral("cgjh2.fr3"));
    else
        loadDjReport(rep, qxShowCbj ? QStringLiteral("cgth.fr3") : QStringLiteral("cgth2.fr3"));
    db::DataSet& prin = q(QStringLiteral("Q_GoodsPrin"));
    openQuerySql(prin, getDjPrinSql(djh, receipt ? QStringLiteral("CJ") : QStringLiteral("CT")));
    setDjPrinPara(rep, djh, receipt ? QStringLiteral("cgjh") : QStringLiteral("cgth"));
    rep.showPreview(this);
    // Closed only after showPreview returns, so the rows stay available for as long as that call
    // runs.
    prin.close();
}
