/*
 * Provides the sales side of the general docwin::ReturnWindow: a spec of tables, texts and
 * callbacks, plus overrides for rights, dialogs and printing. For a whole return, btnZdthClick
 * leaves this return's number in the shared xsthHandover record, opens the sales query and reads
 * the result back through takeHandover. The chosen customer travels in the global selKhSn, which
 * the spec, the hand-over and the report share. Printing, preview and viewing prepare the report
 * in setPrinPara and close its data set when done.
 */
#include "sales/tf_xsth.h"
#include "sales/tf_xsth_add.h"
#include "sales/tf_xsth_check.h"
#include "sales/tf_xsth_sele.h"
#include "sales/xsth_doc.h"
#include "sales/xsth_handover.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/entry_combos.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/printing.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/text_from_start.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

TF_Xsth* F_Xsth = nullptr;

docwin::PendingTabSpec xsthPendingSpec();
void setXsthPendingRules(docwin::PendingTab::Rules& r);

namespace {

const QString kQuery = QStringLiteral("TF_Xsdjcx");

// The sales query is showing (this window was opened from it).
bool queryShowing()
{
    // Either the object name or the class name may match, but the widget must also be a BaseForm
    // that reports itself as showing, so a query window kept hidden does not count.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == kQuery || QLatin1String(w->metaObject()->className()) == kQuery)
            if (auto* f = qobject_cast<ui::BaseForm*>(w); f && f->isShowing())
                return true;
    return false;
}

} // namespace

// The columns of a return's lines, in the entry grid and under the pending list.
QList<ui::ColumnSpec> xsthLineColumns(bool pendingList)
{
    using ui::ColumnSpec;
    using ui::Summary;
    const QString m = QStringLiteral("0.00");
    QList<ColumnSpec> cols{ColumnSpec{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, Summary::Count},
                           ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称")}};
    // The pending list puts author and publisher before the unit and adds the cost price here and
    // the total cost further down. Both cost columns exist in that list alone, so applyRights
    // applies the cost right there and not to the entry grid.
    if (pendingList)
        cols << ColumnSpec{QStringLiteral("gg_name"), QStringLiteral("作者")}
             << ColumnSpec{QStringLiteral("color_name"), QStringLiteral("出版商")}
             << ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")}
             << ColumnSpec{QStringLiteral("th_cbj"), QStringLiteral("成本价"), m, true, 0, Summary::None, true};
    else
        cols << ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")}
             << ColumnSpec{QStringLiteral("gg_name"), QStringLiteral("作者")}
             << ColumnSpec{QStringLiteral("color_name"), QStringLiteral("出版商")};
    cols << ColumnSpec{QStringLiteral("th_lsj"), QStringLiteral("零售价"), m, true, 0, Summary::None, true}
         << ColumnSpec{QStringLiteral("th_dj"), QStringLiteral("单价"), ui::kPriceFormat, true, 0, Summary::None, true}
         // a whole slip given back keeps its discount: the price times it and the quantity is the amount
         << ColumnSpec{QStringLiteral("th_dzl"), QStringLiteral("折扣"), QStringLiteral("0.####"), true, 0, Summary::None, true}
         << ColumnSpec{QStringLiteral("th_sl"), QStringLiteral("数量"), QStringLiteral("0.####"), true, 0, Summary::Sum, true};
    if (pendingList)
        cols << ColumnSpec{QStringLiteral("th_zcb"), QStringLiteral("总成本"), m, true, 0, Summary::Sum, true};
    cols << ColumnSpec{QStringLiteral("th_je"), QStringLiteral("金额"), m, true, 0, Summary::Sum, true}
         << ColumnSpec{QStringLiteral("th_tax"), QStringLiteral("税率"), QStringLiteral("0.##"), true, 0, Summary::None, true}
         << ColumnSpec{QStringLiteral("th_taxdj"), QStringLiteral("含税单价"), ui::kPriceFormat, true, 0, Summary::None, true}
         << ColumnSpec{QStringLiteral("th_taxje"), QStringLiteral("税额"), m, true, 0, Summary::Sum, true}
         << ColumnSpec{QStringLiteral("th_zje"), QStringLiteral("总金额"), m, true, 0, Summary::Sum, true};
    return cols;
}

namespace {
docwin::ReturnWindowSpec xsthSpec()
{
    docwin::ReturnWindowSpec s;
    s.objectName = QStringLiteral("TF_Xsth");
    s.caption = QStringLiteral("顾客退货");
    s.entryTab = QStringLiteral("销售退货");
    s.kind = QStringLiteral("xsth");
    s.prefix = QStringLiteral("XT");
    s.headTable = QStringLiteral("jxc_xsthd");
    s.lineTable = QStringLiteral("jxc_xsthsp");
    s.linesQuery = QStringLiteral("Q_Xsth");
    s.partyQuery = QStringLiteral("Q_Khxx");
    s.numberName = QStringLiteral("gldjh");
    s.partyBoxName = QStringLiteral("tkh");
    s.paidName = QStringLiteral("tssje");
    s.partyTag = QStringLiteral("Kh");
    s.amountsBelow = true;
    s.zdthCaption = QStringLiteral("整单退货(F7)");
    s.zdthKey = true;
    s.partyCaption = QStringLiteral("客户名称：");
    s.ckCaption = QStringLiteral("收货仓库：");
    s.dateCaption = QStringLiteral("收货日期：");
    s.restText = QStringLiteral("余款记入应收帐款");
    s.accountCaption = QStringLiteral("同时选择付款账户：");
    s.findCaption = QStringLiteral("查找客户(F2)：");
    s.partyColumns = {{QStringLiteral("kh_name"), QStringLiteral("客户名称")},
                      {QStringLiteral("kh_lxr"), QStringLiteral("联系人")},
                      {QStringLiteral("kh_tele"), QStringLiteral("联系电话")},
                      {QStringLiteral("kh_address"), QStringLiteral("联系地址")},
                      {QStringLiteral("ktname"), QStringLiteral("客户类型")},
                      {QStringLiteral("z_name"), QStringLiteral("所属地区")}};
    s.partyFilterFields = {QStringLiteral("kh_name"), QStringLiteral("kh_jm"),  QStringLiteral("kh_sn"),
                           QStringLiteral("kh_tele"), QStringLiteral("kh_lxr"), QStringLiteral("kh_address")};
    s.lineColumns = xsthLineColumns(false);
    s.partyModiWindow = QStringLiteral("TF_Khgl_Modi");
    s.openPartyList = s.reopenPartyList = openKhxxByCk;
    // The address of the global is stored, not its present value, so the base reads whichever
    // customer takeHandover or a later choice has put there. The paidFollows setting below is
    // passed the same way.
    s.partySn = &selKhSn;
    s.defaultPartyName = getDefaultKhName;
    s.defaultPartySn = getDefaultKhSn;
    s.paidFollows = &csXsje;
    s.sumSkipsDiscount = true;
    s.noWarehouseMsg = QStringLiteral("请添加仓库信息！");
    s.noPartyMsg = QStringLiteral("请选择客户！");
    s.savePendingQuestion = QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的退货单，可以在“待审核\r\n\r\n"
                                           "退货单”面板中，进行修改及审核操作！");
    s.saveAuditQuestion =
        QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“销售退货查询”功能中取消审核！");
    s.openFrom = QStringLiteral("xsth");
    s.searchOnActivate = true;
    s.saveHeader = saveXsthHeader;
    s.checkDj = xsth::checkDj;
    s.deletePending = deletePendingXsth;
    s.deletePendingLine = deletePendingXsthLine;
    s.afterLinesChanged = updateXsthShdjYfje;
    s.pending = xsthPendingSpec();
    return s;
}
} // namespace

// The rules can be set only in the body, because pending belongs to the base and has to exist
// first.
TF_Xsth::TF_Xsth(QWidget* parent) : docwin::ReturnWindow(xsthSpec(), parent) { setXsthPendingRules(pending->rules); }

bool TF_Xsth::takeOver() { return takeHandover(); }

void TF_Xsth::fillHeaderCombos()
{
    // With setting 1 the staff list depends on the customer, which is why afterPartyChosen repeats
    // this call. Otherwise it holds the staff with u_xs<>0, whoever the customer is, and
    // afterPartyChosen leaves it alone.
    if (csXsyh == QLatin1String("1")) {
        fillYwyComboBox(*comUser, QStringLiteral("u_name"), QStringLiteral("u_sn"), QString());
    } else {
        refillStaffBox(*comUser, QStringLiteral("where u_xs<>0"), true);
    }
    docwin::fillEntryWarehouses(*comCk);
    docwin::fillAccounts(*comYhzh);
}

void TF_Xsth::applyRights()
{
    btnKhModi->setVisible(checkQx(qx::qtcz, 3));
    // Whole returns come from the sales query; without it the button has nothing to open.
    btnZdth->setEnabled(ui::isWindowRegistered(kQuery));

    // Prices and amounts follow the sale-price right; the retail price its setting; the
    // tax columns last, by the tax setting with the sale-price right.
    for (const char* f : {"th_lsj", "th_dj", "th_je", "th_taxdj", "th_taxje", "th_zje"})
        cxGridView->setColumnVisible(QLatin1String(f), qxShowSj);
    for (QWidget* w : amountWidgets)
        w->setVisible(qxShowSj);
    for (QWidget* w : invoiceWidgets)
        w->setVisible(isParaTrue(csKp));
    // The last call for a column decides, so the order of these steps matters. With the sale-price
    // right but tax off, the first loop shows th_je, th_taxdj and th_taxje and the tax loop hides
    // them again, leaving th_dj and th_zje visible. This line likewise replaces what the first
    // loop set for th_lsj. The pending lines further down follow the same order.
    cxGridView->setColumnVisible(QStringLiteral("th_lsj"), isParaTrue(csLsj));
    const bool tax = checkParaQx(csHs, QStringLiteral("xs"));
    for (const char* f : {"th_je", "th_tax", "th_taxdj", "th_taxje"})
        cxGridView->setColumnVisible(QLatin1String(f), tax);

    pending->setAuditEnabled(checkQx(qx::xsgl, 8));
    pending->setDateEnabled(qxModiDate);
    pending->btnPrint->setEnabled(qxShowSj);
    ui::DataGrid* list = pending->listGrid;
    for (const char* f : {"th_yfje", "th_sfje", "wfje"})
        list->setColumnVisible(QLatin1String(f), qxShowSj);
    ui::DataGrid* lines = pending->lineGrid;
    for (const char* f : {"th_cbj", "th_zcb"})
        lines->setColumnVisible(QLatin1String(f), qxShowCbj);
    for (const char* f : {"th_lsj", "th_dj", "th_je", "th_taxdj", "th_taxje", "th_zje"})
        lines->setColumnVisible(QLatin1String(f), qxShowSj);
    lines->setColumnVisible(QStringLiteral("th_lsj"), isParaTrue(csLsj));
    for (const char* f : {"th_je", "th_tax", "th_taxdj", "th_taxje"})
        lines->setColumnVisible(QLatin1String(f), tax);
}

// With the staff of the customer's salesmen the staff box follows the customer.
void TF_Xsth::afterPartyChosen()
{
    if (csXsyh == QLatin1String("1"))
        fillYwyComboBox(*comUser, QStringLiteral("u_name"), QStringLiteral("u_sn"), QString());
}

// --- whole return -----------------------------------------------------------------

void TF_Xsth::btnZdthClick()
{
    // The checks return before the shared record or editMode is touched, so a refused call leaves
    // nothing behind. Lines already entered are refused because the slip's lines would join them
    // under the same number.
    if (!ui::isWindowRegistered(kQuery))
        return;
    if (comCk->count() == 0) {
        ui::showMsg(QStringLiteral("请添加仓库信息！"));
        return;
    }
    if (hasLines()) {
        ui::showMsg(QStringLiteral("请先保存本次的退货单据！"));
        return;
    }
    if (tkh->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择客户！"));
        return;
    }
    if (queryShowing()) {
        ui::showMsg(QStringLiteral("“销售单据查询”已经打开，请先关闭“顾客退货”窗口再选择退货单据！"));
        return;
    }
    // The query writes the slip's lines under this return's number.
    xsthHandover() = XsthHandover();
    // The record is emptied first so that values of an earlier hand-over cannot pass for the
    // result of this one. The number has to be in place before the query opens, because the query
    // writes under it.
    xsthHandover().thDjh = djh();
    // While the query is open, editMode carries the same value as openFrom in the spec, and it is
    // cleared straight afterwards. The code below reads the result at once, so it relies on
    // openWindow returning after the user has finished with the query.
    editMode = QStringLiteral("xsth");
    ui::openWindow(kQuery);
    editMode.clear();
    // Without a hand-over the header stays as it was, but grid and buttons are still brought up to
    // date, since lines may have been written under this number in the meantime.
    if (!takeHandover()) {
        openGridViewData(djh());
        setButtons();
    }
    // The query reopens the shared customer list for its own use.
    openKhxxByCk();
    cxGridKhView->refresh();
}

bool TF_Xsth::takeHandover()
{
    const XsthHandover& h = xsthHandover();
    // A hand-over counts only when a slip is selected, the record belongs to that slip and it
    // names a return. If selDjh is A while the record was made for slip B, the result is false and
    // no field is changed, so a stale record is passed over.
    if (selDjh.isEmpty() || h.slipDjh != selDjh || h.thDjh.isEmpty())
        return false;
    // The lists are filled before the selections below, because selectText needs its entries to be
    // there and a later refill could undo the choice.
    if (h.refillLists)
        fillHeaderCombos();
    gldjh->setText(h.thDjh);
    ui::setTextFromStart(tkh, h.khName);
    // The box holds just the name, while the report and the goods picker go by selKhSn, so the two
    // have to change together.
    selKhSn = h.khSn;
    comCk->selectText(h.ckName);
    comUser->selectText(h.uName);
    comYhzh->setCurrentIndex(comYhzh->count() > 0 ? 0 : -1);
    // The amount due goes in before the amount paid, so the payment handed over has the last word
    // even if a change in the first box moves the second.
    tyfje->setValue(h.yfje);
    tssje->setValue(h.sfje);
    tnote->setText(h.note);
    tfpno->setText(h.fpno);
    tfpje->setValue(h.fpje);
    RzPanelKh->hide();
    openGridViewData(djh());
    setButtons();
    btnSeleGhs->hide();
    return true;
}

// --- printing ---------------------------------------------------------------------

void TF_Xsth::setPrinPara(const QString& number, const QString& flag)
{
    // This data set is shared and stays open while the report reads it, so whoever calls
    // setPrinPara closes it after printing or preview.
    db::DataSet& prin = DM().Q(QStringLiteral("Q_GoodsPrin"));
    openQuerySql(prin, getDjPrinSql(number, QStringLiteral("XT")));
    loadDjReport(m_report, fr3Xsth);
    // A flag other than 1 takes the header as stored under the number. Flag 1 goes on with the
    // values on screen, because a return still being entered may have no stored header yet.
    if (flag != QLatin1String("1")) {
        setDjPrinPara(m_report, number, QStringLiteral("xsth"));
        return;
    }
    m_report.clearVariables();
    m_report.setVariable(QStringLiteral("khName"), tkh->text().trimmed());
    db::DataSet kh(&ADOConn());
    kh.setSql(QStringLiteral("select kh_lxr,kh_tele,kh_address from jxc_khxx where kh_sn=?1"));
    kh.addParam(selKhSn);
    kh.open();
    auto field = [&kh](const char* f) { return kh.isEmpty() ? QString() : kh.fieldByName(QLatin1String(f)).asString(); };
    m_report.setVariable(QStringLiteral("khLxr"), field("kh_lxr"));
    m_report.setVariable(QStringLiteral("khTele"), field("kh_tele"));
    m_report.setVariable(QStringLiteral("khAddress"), field("kh_address"));
    setEntryVariables(m_report);
}

void TF_Xsth::btnPrin_WClick()
{
    if (!hasLines())
        return;
    // The document first, so that whatever stops its print names it.
    setPrinPara(djh(), QStringLiteral("1"));
    const QString document = m_report.jobName();
    bool chosen = false;
    // If the print service does not answer or the dialog is cancelled, chosen stays false. Both
    // cases still reach the close below and then return before the edit, delete and print buttons
    // are shown.
    if (report::printServiceResponds(document)) {
        QPrinter printer;
        printer.setDocName(document);
        chosen = ui::hooks().printerDialog(this, &printer);
        // On the printer the operator chose, not on the system's default one.
        if (chosen)
            m_report.print(printer);
    }
    DM().Q(QStringLiteral("Q_GoodsPrin")).close();
    if (!chosen)
        return;
    btnModi->show();
    btnDel->show();
    btnPrin->show();
}

void TF_Xsth::btnPrin_XClick()
{
    if (!hasLines())
        return;
    setPrinPara(djh(), QStringLiteral("1"));
    m_report.showPreview(this);
    DM().Q(QStringLiteral("Q_GoodsPrin")).close();
}

// --- the side's dialogs -------------------------------------------------------------

void TF_Xsth::openPicker() { ui::keptForm(F_Xsth_Add, this)->showModal(); }
void TF_Xsth::openLineDialog() { ui::keptForm(F_Xsth_Sele, this)->showModal(); }

void TF_Xsth::auditDialog()
{
    // Built anew for each audit, unlike the kept dialogs above, so no input from the previous
    // return lingers in it.
    TF_Xsth_Check dlg(this);
    dlg.showModal();
}

void TF_Xsth::viewReturn(const QString& number)
{
    // Flag 2 is needed here because the fields on screen belong to the return being entered, not
    // to this number.
    setPrinPara(number, QStringLiteral("2"));
    m_report.showPreview(this);
    DM().Q(QStringLiteral("Q_GoodsPrin")).close();
}
