// The customer statement window: its documents tab's statements and rules, and the
// switching between its tabs. The purchases tab is in tf_wlzwkh_xf.cpp, the analysis
// tab in tf_wlzwkh_fx.cpp.
#include "accounts/tf_wlzwkh.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/printing.h"
#include "foundation/settings.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

TF_WlzwKh* F_WlzwKh = nullptr;

using wlzw::col;

TF_WlzwKh::TF_WlzwKh(QWidget* parent) : WlzwForm(WlzwKind::kh(), parent)
{
    // Set here because the base constructor cannot reach this class's lineColumns(): virtual calls
    // made there stop at the base version.
    cxGridDjList->setColumns(lineColumns());
    buildXfTab();
    buildFxTab();
    // Connected after both tabs are built, so tab changes signalled during construction do not
    // reach the handler.
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int tab) {
        // While formActivate() runs, a tab change made by the base class must not start a tab's
        // queries.
        if (m_entering)
            return;
        hidePicker();
        if (tab == TabXf)
            run([this] { enterXfTab(); });
        else if (tab == TabFx)
            run([this] { enterFxTab(); });
    });
}

void TF_WlzwKh::formActivate()
{
    // The flag has to be up before the base activation and stay up until the columns are set; the
    // tab handler ignores changes in between. Clearing m_goods drops the advanced search key of
    // the previous showing.
    m_entering = true;
    m_goods.clear();
    WlzwForm::formActivate();
    applyXfColumns();
    m_entering = false;
}

bool TF_WlzwKh::formCloseQuery()
{
    // Closes the data sets of the purchases and analysis tabs before their grids refresh. This
    // happens ahead of the base class's answer, so the results are gone even if the close is then
    // refused. Q_ChartXS2 and Q_ChartKh have no grid in the second list.
    for (const char* name : {"Q_GXsHZ3", "Q_GList3", "Q_Glist4", "Q_ChartXS2", "Q_Khlxtj", "Q_Khlxtj2", "Q_KhZone",
                             "Q_KhZone2", "Q_ChartKh", "Q_Khlsfx", "Q_Khlsfx1"})
        q(QLatin1String(name)).close();
    for (ui::DataGrid* g : {cxGridHz, cxGridHzList, cxGridLs, cxGridType, cxGridType2, cxGridZone, cxGridZone2,
                            cxGridLs1, cxGridLs2})
        g->refresh();
    return WlzwForm::formCloseQuery();
}

// Exact comparison: both "all customers" and "current customer" stand for no particular customer,
// while an empty text gives false.
bool TF_WlzwKh::meansAll(const QString& name) const
{
    return name == QStringLiteral("全部客户") || name == QStringLiteral("当前客户");
}

// Null on the analysis tab, which has no customer name box, so callers must check the result.
QLineEdit* TF_WlzwKh::activeNameBox() const
{
    switch (pcMain->currentIndex()) {
    case TabDocs:
        return tName;
    case TabXf:
        return tName2;
    default:
        return nullptr;
    }
}

void TF_WlzwKh::searchTab(int tab)
{
    if (tab == TabXf)
        btnSearchXfClick();
}

void TF_WlzwKh::partyPicked(int tab)
{
    if (tab == TabXf)
        btnSearchXfClick();
}

bool TF_WlzwKh::setTabPeriod(int tab, const QDate& from, const QDate& to)
{
    // The window's menu serves the type and region statistics; the purchases tab has its own.
    if (tab != TabFx)
        return false;
    // The dates are set before the click handler runs the statistics at once. The third page
    // counts back a number of days instead of using a period, so it returns false.
    if (pcFx->currentIndex() == FxType) {
        tdate5->setDate(from);
        tdate6->setDate(to);
        btnTypeTjClick();
    } else if (pcFx->currentIndex() == FxZone) {
        tdate7->setDate(from);
        tdate8->setDate(to);
        btnZoneTjClick();
    } else {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- documents tab

QString TF_WlzwKh::docsSql(bool party, bool key) const
{
    // The key condition goes into each half of the union, where the number is still a.gl_djh. It
    // begins with " and ", so it relies on the where clause before it.
    const QString slipKey = key ? QStringLiteral(" and ") + contains(QStringLiteral("a.gl_djh"), QStringLiteral(":k")) : QString();
    const QString slips =
        QStringLiteral("select a.gl_djh as djh,a.ls_xsrq as rq,a.ls_yfje as yfje,a.ls_sfje as sfje,"
                       "round(coalesce(a.ls_yfje,0)-coalesce(a.ls_sfje,0)-coalesce(a.ls_yhje,0)-coalesce(a.ls_hkje,0),6) "
                       "as wfje,a.ls_yhje as yhje,a.ls_hkje as hkje,'商品销售付款' as fktype,a.ls_yf,a.ls_bzf,a.ls_yffs,"
                       "a.ls_checker as checker,a.ls_chkrq as chkrq,a.ls_note as dnote,'1' as dsort,a.kh_sn,a.ck_sn,"
                       "a.u_sn,a.a_name,b.kh_name,b.kh_jm,c.u_name,d.ck_name from jxc_lsxsd a "
                       "inner join jxc_khxx b on a.kh_sn=b.kh_sn left join jxc_user c on a.u_sn=c.u_sn "
                       "left join jxc_ckxx d on a.ck_sn=d.ck_sn where a.ls_status=1") +
        binding(QStringLiteral("d")) + slipKey;
    // A union matches columns by position and takes names from the first select, so both lists
    // need the same order and count; zeros and '' fill what returns lack. Null amounts count as
    // zero in wfje: a sale of 100 with 60 paid, 5 yhje and 10 hkje leaves 25.
    const QString returns =
        QStringLiteral("select a.gl_djh,a.th_xsrq,a.th_yfje,a.th_sfje,"
                       "round(coalesce(a.th_yfje,0)-coalesce(a.th_sfje,0)-coalesce(a.th_hkje,0),6),0,a.th_hkje,"
                       "'销售退货支出',0,0,'',a.th_checker,a.th_chkrq,a.th_note,'2',a.kh_sn,a.ck_sn,a.u_sn,a.a_name,"
                       "b.kh_name,b.kh_jm,c.u_name,d.ck_name from jxc_xsthd a "
                       "inner join jxc_khxx b on a.kh_sn=b.kh_sn left join jxc_user c on a.u_sn=c.u_sn "
                       "left join jxc_ckxx d on a.ck_sn=d.ck_sn where a.th_status=1") +
        binding(QStringLiteral("d")) + slipKey;
    // Both ends of the period are included. Within one rq value sales ('1') precede returns ('2'),
    // then higher numbers come first. :p exists only when party is true and :k only when key is,
    // so the caller binds values to match.
    return QStringLiteral("select * from (%1 union all %2) t where t.rq>=:d1 and t.rq<=:d2%3 "
                          "order by t.rq desc,t.dsort,t.djh desc")
        .arg(slips, returns, party ? QStringLiteral(" and t.kh_sn=:p") : QString());
}

// Names come from the goods table, falling back to those stored on the line when the goods row is
// missing or its field is null. Only sl and zje change sign for 'xt' lines: a stored gl_sl of -3
// shows as 3, while gl_zcb, gl_je and gl_taxje stay as stored.
QString TF_WlzwKh::linesSql() const
{
    // Returned goods show what went back to the shop as positive amounts.
    return QStringLiteral(
        "select l.id,l.gl_djh,l.gl_flag,l.g_sn,coalesce(g.g_name,l.g_name) as g_name,"
        "coalesce(g.dw_name,l.dw_name) as dw_name,coalesce(g.gg_name,l.gg_name) as gg_name,"
        "coalesce(g.color_name,l.color_name) as color_name,l.gl_cbj,l.gl_lsj,l.gl_dj,l.gl_zcb,l.gl_je,l.gl_tax,"
        "l.gl_taxdj,l.gl_taxje,case when l.gl_flag='xt' then -l.gl_sl else l.gl_sl end as sl,"
        "case when l.gl_flag='xt' then -l.gl_zje else l.gl_zje end as zje "
        "from jxc_goodslist l left join jxc_goods g on g.g_sn=l.g_sn where l.gl_djh=:djh order by l.id");
}

QList<ui::ColumnSpec> TF_WlzwKh::lineColumns() const
{
    using ui::Summary;
    // Field names must match the result columns of linesSql(), hence sl and zje without the gl_
    // prefix. Unit prices and the tax rate carry no total, since adding them up means nothing.
    return {col("g_sn", "商品编号", "", Summary::Count),
            col("g_name", "商品名称"),
            col("dw_name", "单位"),
            col("gl_cbj", "成本价", "0.00"),
            col("gl_lsj", "零售价", "0.00"),
            col("gl_dj", "单价", "0.00"),
            col("sl", "数量", "0.##", Summary::Sum),
            col("gl_zcb", "总成本", "0.00", Summary::Sum),
            col("gl_je", "金额", "0.00", Summary::Sum),
            col("gl_tax", "税率", "0.0000"),
            col("gl_taxdj", "含税单价", "0.00"),
            col("gl_taxje", "税额", "0.00", Summary::Sum),
            col("zje", "总金额", "0.00", Summary::Sum),
            col("gg_name", "作者"),
            col("color_name", "出版商")};
}

void TF_WlzwKh::applyDocColumns()
{
    // Rebuilt from scratch on each call; otherwise names would pile up, or stay listed after the
    // right is granted.
    m_withheld.clear();
    for (const char* f : {"yfje", "sfje", "wfje", "yhje"}) {
        cxGridDj->setColumnVisible(QLatin1String(f), qxShowSj);
        if (!qxShowSj)
            m_withheld << QLatin1String(f);
    }
    for (const char* f : {"gl_dj", "zje"})
        cxGridDjList->setColumnVisible(QLatin1String(f), qxShowSj);
    for (const char* f : {"gl_cbj", "gl_zcb"})
        cxGridDjList->setColumnVisible(QLatin1String(f), qxShowCbj);
    const bool hs = isParaTrue(csHs);
    for (const char* f : {"gl_je", "gl_tax", "gl_taxdj", "gl_taxje"})
        cxGridDjList->setColumnVisible(QLatin1String(f), hs);
    cxGridDjList->setColumnVisible(QStringLiteral("gl_lsj"), isParaTrue(csLsj));
    const bool kddy = isParaTrue(csKddy);
    for (const char* f : {"ls_yf", "ls_bzf", "ls_yffs"})
        cxGridDj->setColumnVisible(QLatin1String(f), kddy);
    gbMode->setVisible(kddy);
    // Printing needs both the cost and the sales price right. Two of these buttons sit on the
    // other tabs, so buildXfTab() and buildFxTab() must have run first.
    const bool prices = qxShowCbj && qxShowSj;
    for (QPushButton* b : {btn_Prin, btn_Prin2, btn_Prin3})
        b->setEnabled(prices);
}

void TF_WlzwKh::viewDocument(const QString& djh)
{
    // The number's prefix alone decides: XS is a sale, and anything else, lower-case xs included,
    // is handled as a return. The same choice selects the report file, the query and the
    // parameters, so they stay in step.
    const bool slip = djh.startsWith(QLatin1String("XS"));
    report::Report rep;
    const QString file = slip ? fr3Spxs : fr3Xsth;
    // A configured report file wins; an empty setting falls back to the standard file for that
    // kind of document.
    loadDjReport(rep, !file.isEmpty() ? file : slip ? QStringLiteral("spxs.fr3") : QStringLiteral("xsth.fr3"));
    db::DataSet& prin = q(QStringLiteral("Q_GoodsPrin"));
    openQuerySql(prin, getDjPrinSql(djh, slip ? QStringLiteral("XS") : QStringLiteral("XT")));
    setDjPrinPara(rep, djh, slip ? QStringLiteral("spxs") : QStringLiteral("xsth"));
    rep.showPreview(this);
    // Closed only after showPreview() returns, so the rows stay open for the length of that call.
    prin.close();
}
