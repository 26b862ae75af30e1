// What the sales document query does with the current row: view a document, print the
// views, print a waybill and return a slip whole through the customer return window.
#include "sales/tf_xsdjcx.h"
#include "sales/sales_parts.h"
#include "sales/xsth_handover.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/return_rest.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/para.h"
#include "foundation/printing.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QMenu>
#include <QPushButton>

namespace {

using dmq::q;

using salesparts::kReturnWindow;
using salesparts::kWaybillWindow;
// Acts on the current document or the current view: previews a document, prints a list, opens the
// waybill window, or passes a slip to the return window. Other windows receive their input through
// globals such as passValue, editMode, selKhSn and selDjh, which therefore have to be set before
// the window opens. The whole return runs in two steps, first the refusals in zdthSlip and then
// the handover in btn_ZdthClick. The constant is the name under which list layouts and the report
// file find their rows.
const QString kListSet = QStringLiteral("frxDBDataset1");

} // namespace

// ---------------------------------------------------------------- view, print, export

void TF_Xsdjcx::btn_ChaKanClick()
{
    const QString djh = currentDjh();
    if (djh.isEmpty())
        return;
    // The number's prefix chooses the statement, the form and the parameters together, and the
    // three must agree. Anything that does not begin with XS is printed as a return.
    const bool slip = djh.startsWith(QLatin1String("XS"));
    report::Report rep;
    db::DataSet& prin = q("Q_GoodsPrin");
    openQuerySql(prin, getDjPrinSql(djh, slip ? QStringLiteral("XS") : QStringLiteral("XT")));
    loadDjReport(rep, slip ? fr3Spxs : fr3Xsth);
    setDjPrinPara(rep, djh, slip ? QStringLiteral("spxs") : QStringLiteral("xsth"));
    rep.showPreview(this);
    // Closed after showPreview has returned, so the rows stay open while the preview is up.
    prin.close();
}

void TF_Xsdjcx::btn_PrinClick()
{
    // Repeats the button's state, so a call that does not come from a click obeys the rights set
    // in applyColumns too. The chart has no rows to list.
    if (!btn_Prin->isEnabled() || m_view == Chart)
        return;
    report::Report rep;
    const QString right = QStringLiteral("right"), money = QStringLiteral("0.00");
    // The bracketed names are filled from the date1 and date2 variables set just before the
    // preview.
    const QString subtitle = QStringLiteral("统计日期：[date1] 至 [date2]");
    db::DataSet* rows = nullptr;
    if (m_view == Djb) {
        rows = &q("Q_Lsxsd");
        rep.setTemplate(report::makeListLayout(QStringLiteral("商品销售单据表"),
                                               {{QStringLiteral("日期"), QStringLiteral("rq"), 12},
                                                {QStringLiteral("客户名称"), QStringLiteral("kh_name"), 22},
                                                {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 16},
                                                {QStringLiteral("单据类型"), QStringLiteral("gtype"), 10},
                                                {QStringLiteral("应付金额"), QStringLiteral("yfje"), 12, right, money, true},
                                                {QStringLiteral("实付金额"), QStringLiteral("sfje"), 12, right, money, true},
                                                {QStringLiteral("经办人"), QStringLiteral("u_name"), 10},
                                                {QStringLiteral("操作员"), QStringLiteral("a_name"), 10},
                                                {QStringLiteral("备注"), QStringLiteral("dnote"), 20}},
                                               kListSet, true, subtitle));
        rep.setDataSet(kListSet, rows);
    } else if (m_view == Hzb) {
        rows = &q("Q_GXsHZ");
        rep.setTemplate(report::makeListLayout(
            QStringLiteral("商品销售总表"),
            {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14},
             {QStringLiteral("商品名称"), QStringLiteral("g_name"), 26},
             {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
             {QStringLiteral("数量"), QStringLiteral("sl"), 10, right, QStringLiteral("0.##"), true},
             {QStringLiteral("总金额"), QStringLiteral("zje"), 12, right, money, true},
             {QStringLiteral("库存数量"), QStringLiteral("g_kc"), 10, right, QStringLiteral("0.##")},
             {QStringLiteral("作者"), QStringLiteral("gg_name"), 14},
             {QStringLiteral("出版商"), QStringLiteral("color_name"), 18}},
            kListSet, true, subtitle));
        rep.setDataSet(kListSet, rows);
    } else {
        // The line view prints from a report file instead of a layout built here. detailSql
        // supplies the aliases gl_rq and gl_dwmc for it.
        rows = &q("Q_GList2");
        rep.loadFromFile(appDir() + QStringLiteral("report/xsthmxb.fr3"));
        rep.setDataSet(kListSet, rows);
        rep.setVariable(QStringLiteral("comName"), companyName);
    }
    // A view whose query was never opened prints nothing, while an open query without rows still
    // gets its preview.
    if (!rows->active())
        return;
    rep.setVariable(QStringLiteral("date1"), tdate1->text());
    rep.setVariable(QStringLiteral("date2"), tdate2->text());
    rep.showPreview(this);
}

// ---------------------------------------------------------------- waybill

void TF_Xsdjcx::btn_KdClick()
{
    if (!isParaTrue(csKddy) || !ui::isWindowRegistered(kWaybillWindow))
        return;
    const QString djh = currentDjh();
    if (djh.isEmpty())
        return;
    // The waybill window is given no arguments, so the number and the mode must stand in these
    // globals before it opens.
    passValue = djh;
    editMode = QStringLiteral("kdddy_add");
    ui::openWindow(kWaybillWindow);
    editMode.clear();
    passValue.clear();
}

// ---------------------------------------------------------------- whole return

QString TF_Xsdjcx::zdthSlip()
{
    // The refusals run from the cheapest to the dearest: the view, the current row and the prefix
    // need no query, while the last two read the database. An empty result tells the caller to
    // stop, and the operator has seen the reason except where no document was current.
    if (m_view == Chart) {
        ui::showMsg(QStringLiteral("整单退货不能在统计图界面完成！"));
        return {};
    }
    const QString djh = currentDjh();
    if (djh.isEmpty())
        return {};
    if (djh.startsWith(QLatin1String("XT"))) {
        ui::showMsg(QStringLiteral("单据") + djh + QStringLiteral("不能退货，只有“XS”开头的单据才能退货！"));
        return {};
    }
    // Only the existence of a flagged row counts, so one is enough and its number serves as the
    // sign.
    if (!getSqlValue(QStringLiteral("select gl_djh from jxc_lsxsd where gl_djh=?1 and ls_th=1 limit 1"), {{QString(), djh}})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("该单据已经进行过整单退货，不能重复退货！"));
        return {};
    }
    // One returnable line is enough to go on, so a slip returned in part passes and continues with
    // what remains.
    if (returnableLines(ReturnSide::Sale, djh).empty()) {
        ui::showMsg(QStringLiteral("该单据的商品已经全部退货，不能再退货！"));
        return {};
    }
    return djh;
}

void TF_Xsdjcx::btn_ZdthClick()
{
    if (!btn_Zdth->isEnabled() || !ui::isWindowRegistered(kReturnWindow))
        return;
    const QString djh = zdthSlip();
    if (djh.isEmpty())
        return;
    // Goods already given back (or standing on a pending return) are left out: say which.
    const QString leftOut = returnLeftOutNote(ReturnSide::Sale, djh, returnableLines(ReturnSide::Sale, djh));
    // Opened from the return window, the lines go under that window's number.
    const bool fromReturnWindow = editMode == QLatin1String("xsth");
    // A return already begun keeps its number, so the lines join it. Opened on its own, or with no
    // number in the handover, the window draws a new one with the prefix XT.
    QString number = fromReturnWindow ? xsthHandover().thDjh : QString();
    if (number.isEmpty())
        number = getNewDjh(QStringLiteral("jxc_xsthsp"), QStringLiteral("gl_djh"), QStringLiteral("XT"));
    // On failure nothing has been shown and neither selKhSn nor selDjh has changed. The customer
    // number is read from the handover below, so it must be prepared first.
    if (!prepareXsthHandover(djh, number, !fromReturnWindow))
        return;
    if (!leftOut.isEmpty())
        ui::showMsg(leftOut);
    selKhSn = xsthHandover().khSn;
    selDjh = djh;
    // When the return window started this query, closing leads back to it; opening it again would
    // be wrong.
    if (fromReturnWindow)
        close();
    else
        ui::openWindow(kReturnWindow);
    openKhxx();
}
