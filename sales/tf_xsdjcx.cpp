// The sales document query window: its words, columns, rights and activation.
// Searching is in tf_xsdjcx_search.cpp, the chart in tf_xsdjcx_chart.cpp and the
// actions in tf_xsdjcx_actions.cpp; what it shares with the purchase query is
// docwin::DocQueryWindow.
#include "sales/tf_xsdjcx.h"
#include "sales/sales_parts.h"
#include "sales/sales_unaudit.h"

#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

// Describes the sales and returns query to the shared base window in one spec, then fits what the
// base built to the operator's rights and the program's settings. The constructor passes the spec
// up first, and after that adds the chart page, the two side buttons and the keys, all of which
// rest on widgets the base has made. The hooks overridden here put the chart controls back to
// their defaults, enable actions and show or hide columns. The field names in the spec have to
// match the aliases in the statements the class builds, because the two are tied by name alone.
TF_Xsdjcx* F_Xsdjcx = nullptr;

namespace {

using namespace docwin::cols;

using salesparts::kReturnWindow;
using salesparts::kWaybillWindow;

// Ledger rows: the summary's lower list and the line view (which adds the profit).
QList<ui::ColumnSpec> ledgerColumns(bool profit)
{
    using ui::Summary;
    // Quantities and amounts carry a sum, while prices and rates carry none, since adding those up
    // would mean nothing. The date column counts the rows instead.
    QList<ui::ColumnSpec> cols{text("gl_kdrq", QStringLiteral("开单日期"), Summary::Count),
                               wide(text("gl_djh", QStringLiteral("单据号")), 130),
                               text("g_sn", QStringLiteral("商品编号")),
                               wide(text("g_name", QStringLiteral("商品名称")), 160),
                               text("dw_name", QStringLiteral("单位")),
                               number("gl_lsj", QStringLiteral("零售价"), kMoney),
                               number("gl_dj", QStringLiteral("单价"), kMoney),
                               number("gl_sl", QStringLiteral("数量"), kQty, Summary::Sum),
                               number("gl_je", QStringLiteral("金额"), kMoney, Summary::Sum),
                               number("gl_tax", QStringLiteral("税率"), "0.00"),
                               number("gl_taxdj", QStringLiteral("含税单价"), kMoney),
                               number("gl_taxje", QStringLiteral("税额"), kMoney, Summary::Sum),
                               number("gl_zje", QStringLiteral("总金额"), kMoney, Summary::Sum),
                               number("gl_cbj", QStringLiteral("成本价"), kMoney),
                               number("gl_zcb", QStringLiteral("总成本"), kMoney, Summary::Sum)};
    // The rate lrl is an alias that detailSql computes and goodsRowsSql does not, so the lower
    // list is built without this pair. A profit of 20 on a gl_je of 80 gives 25, and a gl_je of 0
    // gives 0 instead of a division by zero.
    if (profit)
        cols << number("gl_lr", QStringLiteral("利润"), kMoney, Summary::Sum)
             << number("lrl", QStringLiteral("利润率"), "0.00");
    cols << text("gg_name", QStringLiteral("作者")) << text("color_name", QStringLiteral("出版商"))
         << text("gc_name", QStringLiteral("商品类别")) << text("ck_name", QStringLiteral("仓库"))
         << text("gl_checker", QStringLiteral("审核人")) << text("u_name", QStringLiteral("经办人"))
         << text("gl_djh2", QStringLiteral("原始单号")) << wide(text("ghs_name", QStringLiteral("客户名称")), 150);
    return cols;
}

// Gathers the fixed wording, columns, dataset names and callbacks in one value, so the base class
// needs no knowledge of sales. Nothing here reads rights or settings; that is left to applyColumns
// and enableActions.
docwin::DocQueryWindowSpec xsdjcxSpec()
{
    using ui::Summary;
    docwin::DocQueryWindowSpec s;
    s.objectName = QStringLiteral("TF_Xsdjcx");
    s.caption = QStringLiteral("销售退货查询");
    s.keyCaption = QStringLiteral("按客户/单据号/单据备注查询：");
    // The second text is the code documentsSql compares m_type with. An empty code and qk both
    // read slips and returns, and qk then keeps the rows with wfje above 0; xs and xt read one of
    // the two tables.
    s.filters = {{QStringLiteral("所有单据(&W)"), QString()},
                 {QStringLiteral("销售单(&X)"), QStringLiteral("xs")},
                 {QStringLiteral("退货单(&Y)"), QStringLiteral("xt")},
                 {QStringLiteral("欠款单据查询(&Z)"), QStringLiteral("qk")}};
    // A pattern with %1 in the column's place: for c.gl_flag it reads "and c.gl_flag in
    // ('xs','xt')". The blanks at both ends let it be appended to a where clause.
    s.allKindsCondition = QStringLiteral(" and %1 in ('xs','xt') ");
    s.extraViewName = QStringLiteral("rChart");
    s.extraViewCaption = QStringLiteral("日销售统计图");
    // The order matters, because the constructor takes btn_Sk from position 0 and btn_Kd from
    // position 1.
    s.sideButtons = {{QStringLiteral("btn_Sk"), QStringLiteral("销售收款")},
                     {QStringLiteral("btn_Kd"), QStringLiteral("打快递单")}};
    // Both halves of the union in documentsSql must deliver these fields. The returns half fills
    // those it has no value for, such as ls_yf or ht_sn, with 0 or an empty text.
    s.docColumns = {wide(text("gl_djh", QStringLiteral("单据号"), Summary::Count), 130),
                    text("rq", QStringLiteral("开单日期")),
                    wide(text("kh_name", QStringLiteral("客户名称")), 150),
                    text("ck_name", QStringLiteral("仓库名称")),
                    number("yfje", QStringLiteral("应收金额"), kMoney, Summary::Sum),
                    number("sfje", QStringLiteral("实收金额"), kMoney, Summary::Sum),
                    number("wfje", QStringLiteral("欠款金额"), kMoney, Summary::Sum),
                    number("hkje", QStringLiteral("回款金额"), kMoney, Summary::Sum),
                    number("yhje", QStringLiteral("优惠金额"), kMoney, Summary::Sum),
                    text("gtype", QStringLiteral("单据类型")),
                    number("ls_yf", QStringLiteral("运费"), kMoney),
                    number("ls_bzf", QStringLiteral("包装费"), kMoney),
                    text("ls_yffs", QStringLiteral("付费方式")),
                    text("ht_sn", QStringLiteral("合同编号")),
                    text("checker", QStringLiteral("审核人")),
                    text("chkrq", QStringLiteral("审核日期")),
                    text("u_name", QStringLiteral("经办人")),
                    text("a_name", QStringLiteral("操作员")),
                    text("gl_djh2", QStringLiteral("原始单号")),
                    wide(text("dnote", QStringLiteral("备注")), 160)};
    s.lineColumns = {text("g_sn", QStringLiteral("商品编号"), Summary::Count),
                     wide(text("g_name", QStringLiteral("商品名称")), 160),
                     text("dw_name", QStringLiteral("单位")),
                     number("gl_lsj", QStringLiteral("零售价"), kMoney),
                     number("gl_dj", QStringLiteral("单价"), kMoney),
                     number("gl_dzl", QStringLiteral("打折率"), "0.00"),
                     number("sj", QStringLiteral("折后价"), kMoney),
                     number("gl_sl", QStringLiteral("数量"), kQty, Summary::Sum),
                     number("gl_je", QStringLiteral("金额"), kMoney, Summary::Sum),
                     number("gl_tax", QStringLiteral("税率"), "0.00"),
                     number("gl_taxdj", QStringLiteral("含税单价"), kMoney),
                     number("gl_taxje", QStringLiteral("税额"), kMoney, Summary::Sum),
                     number("gl_zje", QStringLiteral("总金额"), kMoney, Summary::Sum),
                     number("gl_cbj", QStringLiteral("成本价"), kMoney),
                     number("gl_zcb", QStringLiteral("总成本"), kMoney, Summary::Sum),
                     text("gg_name", QStringLiteral("作者")),
                     text("color_name", QStringLiteral("出版商"))};
    s.summaryColumns = goodsSummary(160);
    s.goodsRowColumns = ledgerColumns(false);
    s.detailColumns = ledgerColumns(true);
    // The dataset names are repeated as literals in the chart and print code, so a name changed
    // here has to be changed there and in closedQueries too.
    s.docQuery = QStringLiteral("Q_Lsxsd");
    s.lineQuery = QStringLiteral("Q_Lsxssp2");
    s.summaryQuery = QStringLiteral("Q_GXsHZ");
    s.goodsRowQuery = QStringLiteral("Q_GList");
    s.detailQuery = QStringLiteral("Q_GList2");
    s.docHint = QStringLiteral("已做过“整单退货”的销售单，“单据类型”字段显示为红色文字。");
    s.goodsRowsCaption = QStringLiteral("商品销售明细：");
    // The discounted price sj exists only in this statement: gl_dj 50 with gl_dzl 0.8 shows 40. A
    // null in either factor leaves sj null.
    s.linesSql = QStringLiteral("select *,gl_dj*gl_dzl as sj from jxc_goodslist where gl_djh=?1 order by id");
    s.numberField = QStringLiteral("gl_djh");
    s.partyNameField = QStringLiteral("kh_name");
    // A value of 1 marks a slip that was returned whole, and zdthSlip refuses such a slip. Return
    // documents carry an empty text here.
    s.returnedField = QStringLiteral("ls_th");
    s.payWindow = QStringLiteral("TF_Yskgl_Sk");
    // The same setting decides in applyColumns whether the collect buttons and the hkje column are
    // shown.
    s.paySetting = &csZerocost;
    s.payMenuCaption = QStringLiteral("单据收款(&Y)");
    s.payOnlyInDocuments = QStringLiteral("收款只能在“单据表”进行！");
    s.unAudit = &unCheckXsdj;
    s.exportDocsCaption = QStringLiteral("单据表(&Y)");
    s.exportGoodsRowsCaption = QStringLiteral("单据明细表(&Z)");
    // The kind filter is kept for the life of the window; the advanced conditions are
    // cleared at every showing.
    s.typeFilterPerShowing = false;
    s.advancedPerShowing = true;
    s.openFrom = QStringLiteral("xsdjcx");
    // Besides the datasets of the table views this names the two the chart page opens for itself,
    // the goods list and the day figures.
    s.closedQueries = {QStringLiteral("Q_Lsxsd"), QStringLiteral("Q_Lsxssp2"), QStringLiteral("Q_GXsHZ"),
                       QStringLiteral("Q_GList"),  QStringLiteral("Q_GList2"),  QStringLiteral("Q_GoodsCX"),
                       QStringLiteral("Q_ChartXsdjcs")};
    s.returnLineQuery = QStringLiteral("Q_Xsth");
    return s;
}

} // namespace

// The references rChart, btn_Sk and btn_Kd are copies of pointers the base constructor has already
// filled from the spec, which is why they can be set in the initializer list.
TF_Xsdjcx::TF_Xsdjcx(QWidget* parent)
    : docwin::DocQueryWindow(xsdjcxSpec(), parent), rChart(rExtra), btn_Sk(sideButtons[0]), btn_Kd(sideButtons[1])
{
    // Has to come before anything that touches the chart page: the key handlers below and
    // resetSide use the pointers it sets without testing them.
    buildChart();
    // The member pointer f is captured by value, since the parameter is gone by the time a click
    // arrives. The click then goes through run(), as the chart page's handlers do.
    auto wrap = [this](void (TF_Xsdjcx::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(btn_Sk, &QPushButton::clicked, this, wrap(&TF_Xsdjcx::btn_SkClick));
    connect(btn_Kd, &QPushButton::clicked, this, wrap(&TF_Xsdjcx::btn_KdClick));
    // F5 confirms the goods choice and does nothing while the goods panel is hidden, which
    // includes the time another view covers the chart page.
    bindKey(Qt::Key_F5, [this] {
        if (RzPanel_Goods->isVisible())
            btnGoodsOKClick();
    });
    // Esc works in two stages: the first press puts away an open goods panel, and the next one
    // closes the window.
    bindKey(Qt::Key_Escape, [this] {
        if (RzPanel_Goods->isVisible())
            btnGoodsExitClick();
        else
            close();
    });
}

// ---------------------------------------------------------------- activation

void TF_Xsdjcx::resetSide()
{
    // Quantity is the starting choice, and it is the one figure setChartValue draws without asking
    // for a column right. The text must equal an item added in buildChart, or findText gives -1
    // and the box goes blank. Changing the index or the series kind redraws through the connected
    // signals; setting the value already held does not.
    RzPanel_Goods->hide();
    comXsnr->setCurrentIndex(comXsnr->findText(QStringLiteral("销售总数量")));
    rBar->setChecked(true);
}

void TF_Xsdjcx::enableActions()
{
    // Either of the two rights is enough to un-audit, whereas the whole return below asks for
    // right 8.
    btn_UnChk->setEnabled(checkQx(qx::xsgl, 7) || checkQx(qx::xsgl, 8));
    // Without the customer return window in the program the whole return stays off.
    btn_Zdth->setEnabled(checkQx(qx::xsgl, 8) && ui::isWindowRegistered(kReturnWindow));
}

// By their columns, cxGrid2View is the document table, cxGrid3View its lines, cxGrid4View the
// goods summary, cxGrid1View the rows under it and cxGrid5View the line view. The calls work as
// layers, so moving one can change the final result. setChartValue also reads the outcome, from
// cxGrid5View.
void TF_Xsdjcx::applyColumns()
{
    // What a later setting decides for a column overrides an earlier one.
    showColumns({cxGrid3View, cxGrid5View}, {"gl_cbj", "gl_zcb"}, qxShowCbj);
    showColumns({cxGrid1View}, {"gl_cbj", "gl_zcb"}, qxShowCbj);
    showColumns({cxGrid5View}, {"gl_lr", "lrl"}, qxShowCbj);

    const bool kddy = isParaTrue(csKddy);
    btn_Kd->setVisible(kddy);
    // Visibility follows the setting and enabling follows the window, so a button can be seen and
    // still be grey. btn_KdClick tests both again.
    btn_Kd->setEnabled(ui::isWindowRegistered(kWaybillWindow));
    showColumns({cxGrid2View}, {"ls_yf", "ls_bzf", "ls_yffs"}, kddy);

    const bool zerocost = isParaTrue(csZerocost);
    btn_Sk->setVisible(zerocost);
    // The collect dialog belongs to the accounts; until it is built the button stays disabled.
    btn_Sk->setEnabled(ui::isWindowRegistered(spec().payWindow));
    btnRSk->setVisible(zerocost);
    showColumns({cxGrid2View}, {"hkje"}, zerocost);

    showColumns({cxGrid2View}, {"yfje", "sfje", "wfje", "yhje"}, qxShowSj);
    showColumns({cxGrid3View}, {"gl_dj", "gl_dzl", "sj", "gl_je", "gl_tax", "gl_taxdj", "gl_taxje", "gl_zje"}, qxShowSj);
    showColumns({cxGrid4View}, {"je", "taxje", "zje"}, qxShowSj);
    showColumns({cxGrid1View, cxGrid5View}, {"gl_dj", "gl_je", "gl_tax", "gl_taxdj", "gl_taxje", "gl_zje"}, qxShowSj);

    // Profit takes both rights, since it relates cost to sale price; this replaces the cost-only
    // decision made above. Printing needs both as well, because the list layouts in btn_PrinClick
    // carry amounts whatever the grids hide.
    const bool both = qxShowCbj && qxShowSj;
    showColumns({cxGrid5View}, {"gl_lr", "lrl"}, both);
    btn_Prin->setEnabled(both);

    showColumns({cxGrid3View, cxGrid1View, cxGrid5View}, {"gl_lsj"}, isParaTrue(csLsj));
    // Tax-inclusive prices add their columns, but never past the right to see sale prices.
    const bool hs = isParaTrue(csHs) && qxShowSj;
    // With the sale price right but csHs off, gl_je was shown a few lines up and is hidden again
    // here, leaving gl_dj and gl_zje as the price and the total.
    showColumns({cxGrid3View, cxGrid1View, cxGrid5View}, {"gl_tax", "gl_taxdj", "gl_je", "gl_taxje"}, hs);
    showColumns({cxGrid4View}, {"je", "taxje"}, hs);
    showColumns({cxGrid2View, cxGrid1View, cxGrid5View}, {"gl_djh2"}, isParaTrue(csYsdh));
    const bool ht = isParaTrue(csHt);
    showColumns({cxGrid2View}, {"ht_sn"}, ht);
    btnRHt->setVisible(ht);
    showColumns({cxGrid3View}, {"gl_dzl"}, isParaTrue(csJhzk));
}
