// The purchase and return query window: its words, columns, rights and menus.
// Searching is in tf_jthcx_search.cpp, the actions in tf_jthcx_actions.cpp; what it
// shares with the sales query is docwin::DocQueryWindow.
#include "purchasing/tf_jthcx.h"

#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "purchasing/purch_unaudit.h"

#include <QMenu>
#include <QPushButton>

TF_Jthcx* F_Jthcx = nullptr;

namespace {

using namespace docwin::cols;

// Used both as the spec's payment window and in the registration check of enableActions, so the
// button and the window it depends on cannot drift apart.
const QString kPayWindow = QStringLiteral("TF_Yfkgl_Fk");

// The ledger rows of the summary's goods and of the detail table.
QList<ui::ColumnSpec> ledgerColumns()
{
    using ui::Summary;
    // Quantities and amounts are summed in the footer, while unit prices and rates are not, as
    // their sum would mean nothing. gg_name and color_name appear under the captions for author
    // and publisher. applyColumns hides columns by these field names, so a rename has to be made
    // there too.
    return {text("gl_kdrq", QStringLiteral("开单日期"), Summary::Count),
            wide(text("gl_djh", QStringLiteral("单据号")), 130),
            text("g_sn", QStringLiteral("商品编号")),
            text("g_name", QStringLiteral("商品名称")),
            text("dw_name", QStringLiteral("单位")),
            number("gl_dj", QStringLiteral("单价"), kMoney),
            number("gl_sl", QStringLiteral("数量"), kQty, Summary::Sum),
            number("gl_je", QStringLiteral("金额"), kMoney, Summary::Sum),
            number("gl_tax", QStringLiteral("税率"), "0.0000"),
            number("gl_taxdj", QStringLiteral("含税单价"), kMoney),
            number("gl_taxje", QStringLiteral("税额"), kMoney, Summary::Sum),
            number("gl_zje", QStringLiteral("总金额"), kMoney, Summary::Sum),
            text("gg_name", QStringLiteral("作者")),
            text("color_name", QStringLiteral("出版商")),
            text("gc_name", QStringLiteral("商品类别")),
            text("ck_name", QStringLiteral("仓库")),
            text("gl_checker", QStringLiteral("审核人")),
            text("gl_chkrq", QStringLiteral("审核日期")),
            text("u_name", QStringLiteral("经办人")),
            text("gl_djh2", QStringLiteral("原始单号")),
            wide(text("ghs_name", QStringLiteral("供货商名称")), 150)};
}

docwin::DocQueryWindowSpec jthcxSpec()
{
    using ui::Summary;
    docwin::DocQueryWindowSpec s;
    s.objectName = QStringLiteral("TF_Jthcx");
    s.caption = QStringLiteral("进退货查询");
    s.keyCaption = QStringLiteral("按供货商/单据号/单据备注查询：");
    s.keyHint = QStringLiteral("回车键开始查询");
    // Each entry pairs a caption with a document kind. The first has no kind of its own, and the
    // condition below then limits the rows to purchases (cj) and returns (ct).
    s.filters = {{QStringLiteral("所有单据(&W)"), QString()},
                 {QStringLiteral("进货单(&X)"), QStringLiteral("cj")},
                 {QStringLiteral("退货单(&Y)"), QStringLiteral("ct")},
                 {QStringLiteral("欠款单据查询(&Z)"), QStringLiteral("qk")}};
    s.allKindsCondition = QStringLiteral(" and (%1='cj' or %1='ct') ");
    // The constructor binds btn_Fukuan to sideButtons[0], so the payment button has to stay first
    // in this list.
    s.sideButtons = {{QStringLiteral("btn_Fukuan"), QStringLiteral("采购付款")}};
    // hkje follows the payment setting in enableActions; the other optional columns of this grid
    // are switched in applyColumns.
    s.docColumns = {wide(text("djh", QStringLiteral("单据号"), Summary::Count), 130),
                    text("rq", QStringLiteral("开单日期")),
                    wide(text("ghs_name", QStringLiteral("供货商名称")), 150),
                    text("ck_name", QStringLiteral("仓库名称")),
                    number("yfje", QStringLiteral("应付金额"), kMoney),
                    number("sfje", QStringLiteral("实付金额"), kMoney),
                    number("wfje", QStringLiteral("欠款金额"), kMoney),
                    number("hkje", QStringLiteral("付款金额"), kMoney),
                    number("yhje", QStringLiteral("优惠金额"), kMoney),
                    text("gtype", QStringLiteral("单据类型")),
                    number("j_yf", QStringLiteral("运费"), kMoney),
                    number("j_bzf", QStringLiteral("包装费"), kMoney),
                    text("j_yffs", QStringLiteral("付费方式")),
                    text("ht_sn", QStringLiteral("合同编号")),
                    text("checker", QStringLiteral("审核人")),
                    text("chkrq", QStringLiteral("审核日期")),
                    text("u_name", QStringLiteral("经办人")),
                    text("a_name", QStringLiteral("操作员")),
                    text("j_sn2", QStringLiteral("原始单号")),
                    text("dnote", QStringLiteral("备注"))};
    // Unlike the ledger columns, these include the discount gl_dzl and leave out the original
    // number gl_djh2, which is why applyColumns treats cxGrid3View separately for both.
    s.lineColumns = {text("g_sn", QStringLiteral("商品编号"), Summary::Count),
                     text("g_name", QStringLiteral("商品名称")),
                     text("dw_name", QStringLiteral("单位")),
                     number("gl_dj", QStringLiteral("单价"), kMoney),
                     number("gl_dzl", QStringLiteral("打折率"), "0.00"),
                     number("gl_sl", QStringLiteral("数量"), kQty, Summary::Sum),
                     number("gl_je", QStringLiteral("金额"), kMoney, Summary::Sum),
                     number("gl_tax", QStringLiteral("税率"), "0.0000"),
                     number("gl_taxdj", QStringLiteral("含税单价"), kMoney),
                     number("gl_taxje", QStringLiteral("税额"), kMoney, Summary::Sum),
                     number("gl_zje", QStringLiteral("总金额"), kMoney, Summary::Sum),
                     text("gg_name", QStringLiteral("作者")),
                     text("color_name", QStringLiteral("出版商"))};
    s.summaryColumns = goodsSummary();
    s.goodsRowColumns = ledgerColumns();
    s.detailColumns = ledgerColumns();
    s.docQuery = QStringLiteral("Q_Jhd");
    s.lineQuery = QStringLiteral("Q_Jhsp2");
    s.summaryQuery = QStringLiteral("Q_GoodsHZ");
    // Both ledger grids show Q_GoodsList: each reopening refreshes both.
    s.goodsRowQuery = QStringLiteral("Q_GoodsList");
    s.detailQuery = QStringLiteral("Q_GoodsList");
    s.docHint = QStringLiteral("已做过“整单退货”的采购单，“类型”字段显示为红色文字。");
    s.goodsRowsCaption = QStringLiteral("单据详细信息：");
    s.lineRowOpensDocument = true;
    // ?1 takes the document number, the field named by numberField below. Ordering by id keeps the
    // lines in a fixed order from one opening to the next.
    s.linesSql = QStringLiteral("select * from jxc_goodslist where gl_djh=?1 order by id ");
    s.numberField = QStringLiteral("djh");
    s.partyNameField = QStringLiteral("ghs_name");
    s.returnedField = QStringLiteral("j_th");
    s.payWindow = kPayWindow;
    // The address is stored, not the value, so a later change of the setting is seen through the
    // spec. enableActions reads the same setting.
    s.paySetting = &csBarunique;
    s.payMenuCaption = QStringLiteral("单据付款(&Y)");
    s.payOnlyInDocuments = QStringLiteral("付款只能在“单据表”进行！");
    s.unAudit = &unAuditCgDj;
    s.exportDocsCaption = QStringLiteral("采购单据表(&Y)");
    s.exportGoodsRowsCaption = QStringLiteral("商品采购明细表(&Z)");
    s.typeFilterPerShowing = true;
    s.advancedPerShowing = false;
    s.openFrom = QStringLiteral("cgth_zdth");
    // Names each of the document, line, ledger and summary queries set above once; Q_GoodsList
    // serves two grids. A query added to the window belongs here as well. Q_Thsp is not listed;
    // TF_Cgth_Sele also reads and requeries it.
    s.closedQueries = {QStringLiteral("Q_Jhd"), QStringLiteral("Q_Jhsp2"), QStringLiteral("Q_GoodsList"),
                       QStringLiteral("Q_GoodsHZ")};
    s.returnLineQuery = QStringLiteral("Q_Thsp");
    return s;
}

} // namespace

// The base constructor runs first and has to have created the side buttons by the time
// sideButtons[0] is read.
TF_Jthcx::TF_Jthcx(QWidget* parent) : docwin::DocQueryWindow(jthcxSpec(), parent), btn_Fukuan(sideButtons[0])
{
    // Turns a member function into a slot that goes through run(), so the button and the menu
    // entry start their actions the same way. The method pointer is captured by value because the
    // slot outlives this constructor.
    auto wrap = [this](void (TF_Jthcx::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(btn_Fukuan, &QPushButton::clicked, this, wrap(&TF_Jthcx::btn_FukuanClick));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    btnRTh = PopupMenu2->addAction(QStringLiteral("退货(&Z)"), this, wrap(&TF_Jthcx::btn_ZdthClick));
    // The view emits customContextMenuRequested only under this policy; with the default one the
    // connection below would never fire.
    cxGrid3View->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid3View->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The entry's state is refreshed before the menu opens, since the rows may have changed
        // since the last time.
        updatePopupMenus();
        // For a scroll area Qt reports the position in viewport coordinates, so it is mapped
        // through the viewport. Mapping through the view itself would shift the menu by the size
        // of the headers.
        PopupMenu2->popup(cxGrid3View->view()->viewport()->mapToGlobal(pos));
    });
}

void TF_Jthcx::enableActions()
{
    // Either of rights 6 and 7 opens the reversal of an audit, while the whole return needs 7. A
    // user holding only 6 gets the first button enabled and the second disabled.
    btn_UnChk->setEnabled(checkQx(qx::cggl, 6) || checkQx(qx::cggl, 7));
    btn_Zdth->setEnabled(checkQx(qx::cggl, 7));
    const bool pay = isParaTrue(csBarunique);
    // The payment setting decides whether the button is seen, and also whether the documents show
    // their paid amount in hkje.
    btn_Fukuan->setVisible(pay);
    // The payment dialog belongs to the accounts; until it is built the button stays disabled.
    btn_Fukuan->setEnabled(ui::isWindowRegistered(kPayWindow));
    cxGrid2View->setColumnVisible(QStringLiteral("hkje"), pay);
}

// Shows or hides the optional columns by settings and rights. Each call sets one group of fields
// on the grids that have them, and no field is named in two groups for the same grid, so the order
// of the calls does not matter.
void TF_Jthcx::applyColumns()
{
    showColumns({cxGrid2View}, {"j_yf", "j_bzf", "j_yffs"}, isParaTrue(csKddy));
    showColumns({cxGrid3View, cxGrid1View, cxGrid5View}, {"gl_dj", "gl_zje"}, qxShowCbj);
    // The summary grid names its total zje, without the gl_ prefix of the line and ledger grids,
    // so it needs a call of its own.
    showColumns({cxGrid4View}, {"zje"}, qxShowCbj);
    // hkje is left out on purpose here: enableActions controls it, and naming it in both places
    // would let the later call win.
    showColumns({cxGrid2View}, {"yfje", "sfje", "wfje", "yhje"}, qxShowCbj);
    btn_Prin->setVisible(qxShowCbj);
    btn_Prin->setEnabled(qxShowCbj);

    // One switch covers the rate, the price with tax, the amount before tax and the tax itself.
    // The total gl_zje is not among them and stays under the cost price right.
    const bool hs = checkParaQx(csHs, QStringLiteral("cj"));
    showColumns({cxGrid3View, cxGrid1View, cxGrid5View}, {"gl_tax", "gl_taxdj", "gl_je", "gl_taxje"}, hs);
    showColumns({cxGrid4View}, {"je", "taxje"}, hs);

    const bool ysdh = isParaTrue(csYsdh);
    showColumns({cxGrid2View}, {"j_sn2"}, ysdh);
    // Only the two ledger grids have gl_djh2; the line grid was given no such column.
    showColumns({cxGrid1View, cxGrid5View}, {"gl_djh2"}, ysdh);
    showColumns({cxGrid3View}, {"gl_dzl"}, isParaTrue(csJhzk));
    showColumns({cxGrid2View}, {"ht_sn"}, isParaTrue(csHt));
}

void TF_Jthcx::updatePopupMenus()
{
    // The base updates its own menus first, then the entry added by this class is set. It reads
    // the state of btn_Zdth, so enableActions must have applied the rights before.
    docwin::DocQueryWindow::updatePopupMenus();
    // The line grid's return starts the same whole return: it needs the same right.
    btnRTh->setEnabled(cxGrid3View->visibleRowCount() > 0 && btn_Zdth->isEnabled());
}
