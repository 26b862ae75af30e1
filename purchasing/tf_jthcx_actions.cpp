// What the purchase and return query does with the current row: view a document,
// print the views and return a purchase receipt in full through the purchase return
// window.
#include "purchasing/tf_jthcx.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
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
#include "purchasing/cgth_doc.h"
#include "purchasing/tf_cgth.h"

#include <QDateTime>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

using dmq::q;

// One name for the list data set: makeListLayout, setDataSet and the SUM expressions must agree on
// it, or the bands and totals would refer to a set the report does not have.
const QString kListSet = QStringLiteral("frxDBDataset1");

QString rowText(db::DataSet& ds, const char* field)
{
    return ds.fieldByName(QLatin1String(field)).asString();
}

} // namespace

// ---------------------------------------------------------------- view, print, export

void TF_Jthcx::btn_ChaKanClick()
{
    // The document number decides everything here: its prefix picks the layout, the statement and
    // the variables, so an empty number ends the call before a report is built.
    const QString djh = currentDjh();
    if (djh.isEmpty())
        return;
    // Anything that does not begin with CJ is handled as a return, with the cgth layouts and the
    // CT statement.
    const bool receipt = djh.startsWith(QLatin1String("CJ"));
    report::Report rep;
    // qxShowCbj chooses between two layouts of the same document; the rows and the variables
    // loaded below are the same for both.
    if (qxShowCbj)
        loadDjReport(rep, receipt ? QStringLiteral("cgjh.fr3") : QStringLiteral("cgth.fr3"));
    else
        loadDjReport(rep, receipt ? QStringLiteral("cgjh2.fr3") : QStringLiteral("cgth2.fr3"));
    // Q_GoodsPrin is a shared data set, so it has to stay open until showPreview returns and is
    // closed after that.
    db::DataSet& prin = q("Q_GoodsPrin");
    openQuerySql(prin, getDjPrinSql(djh, receipt ? QStringLiteral("CJ") : QStringLiteral("CT")));
    setDjPrinPara(rep, djh, receipt ? QStringLiteral("cgjh") : QStringLiteral("cgth"));
    rep.showPreview(this);
    prin.close();
}

// Prints the view on screen from the data set already behind it, without running a query. The two
// list views build their layout in code, the ledger view loads one from a file, and all three
// share the variables set at the end.
void TF_Jthcx::btn_PrinClick()
{
    if (!btn_Prin->isEnabled())
        return;
    report::Report rep;
    const QString printed = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString subtitle = QStringLiteral("查询日期：[date1] 至 [date2]        打印日期：[prinDate]");
    const QString right = QStringLiteral("right"), money = QStringLiteral("0.00");
    db::DataSet* rows = nullptr;
    if (m_view == Djb) {
        rows = &q("Q_Jhd");
        // The number after each field is its column width; right and money align the amounts and
        // show them with two decimals. The subtitle's bracketed names are filled by the
        // setVariable calls further down.
        report::Template t = report::makeListLayout(
            QStringLiteral("采购进货单据表"),
            {{QStringLiteral("日期"), QStringLiteral("rq"), 12},
             {QStringLiteral("供货商名称"), QStringLiteral("ghs_name"), 22},
             {QStringLiteral("单据号"), QStringLiteral("djh"), 16},
             {QStringLiteral("内容摘要"), QStringLiteral("gtype"), 10},
             {QStringLiteral("应付金额"), QStringLiteral("yfje"), 12, right, money},
             {QStringLiteral("实付金额"), QStringLiteral("sfje"), 12, right, money},
             {QStringLiteral("经办人"), QStringLiteral("u_name"), 10},
             {QStringLiteral("操作员"), QStringLiteral("a_name"), 10},
             {QStringLiteral("备注"), QStringLiteral("dnote"), 20}},
            kListSet, true, subtitle);
        // The totals line of this list names its two sums.
        for (report::Band& b : t.pages.first().bands) {
            // The loop works on references into the template, so the summary band must be changed
            // before setTemplate hands the template to the report.
            if (b.type != report::Band::Summary)
                continue;
            report::ReportObject total;
            // The single total spans the page width between its margins, because it replaces all
            // the objects of the band rather than sitting in one column.
            total.w = t.pages.first().width - t.pages.first().left - t.pages.first().right;
            total.h = 6;
            total.bold = true;
            total.format = money;
            // %1 becomes the data set name, so the first sum reads SUM(<frxDBDataset1."yfje">)
            // when the report evaluates it.
            total.text = QStringLiteral("应付金额合计：[SUM(<%1.\"yfje\">)]元        实付金额合计：[SUM(<%1.\"sfje\">)]元")
                             .arg(kListSet);
            b.objects = {total};
        }
        rep.setTemplate(t);
        rep.setDataSet(kListSet, rows);
    } else if (m_view == Hzb) {
        rows = &q("Q_GoodsHZ");
        report::Template t = report::makeListLayout(
            QStringLiteral("商品采购进货汇总表"),
            {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14},
             {QStringLiteral("商品名称"), QStringLiteral("g_name"), 26},
             {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
             {QStringLiteral("数量"), QStringLiteral("sl"), 10, right, QStringLiteral("0.##"), true},
             {QStringLiteral("总金额"), QStringLiteral("zje"), 12, right, money, true},
             {QStringLiteral("库存数量"), QStringLiteral("g_kc"), 10, right, QStringLiteral("0.##")},
             {QStringLiteral("作者"), QStringLiteral("gg_name"), 14},
             {QStringLiteral("出版商"), QStringLiteral("color_name"), 18}},
            kListSet, true, subtitle);
        // Only the second object of the summary band is rewritten, so the column sums keep their
        // places. The size test guards the index when the band has fewer than two objects.
        for (report::Band& b : t.pages.first().bands)
            if (b.type == report::Band::Summary && b.objects.size() > 1)
                b.objects[1].text = QStringLiteral("记录数：[recCount]");
        rep.setTemplate(t);
        rep.setDataSet(kListSet, rows);
        // The count is taken only from an open data set; a closed one gives 0, and the test below
        // then ends the call without a preview.
        rep.setVariable(QStringLiteral("recCount"), QString::number(rows->active() ? rows->recordCount() : 0));
    } else {
        rows = &q("Q_GoodsList");
        rep.loadFromFile(appDir() + QStringLiteral("report/jthmxb.fr3"));
        rep.setDataSet(QStringLiteral("jthmxb"), rows);
        rep.setVariable(QStringLiteral("comName"), companyName);
    }
    // A view that has not been queried yet has a closed data set, and nothing is shown for it.
    if (!rows->active())
        return;
    rep.setVariable(QStringLiteral("date1"), tdate1->text());
    rep.setVariable(QStringLiteral("date2"), tdate2->text());
    rep.setVariable(QStringLiteral("prinDate"), printed);
    rep.showPreview(this);
}

// ---------------------------------------------------------------- whole return

void TF_Jthcx::btn_ZdthClick()
{
    // Returns everything still returnable on a receipt. The checks run from cheap to costly,
    // prefix, full-return flag, remaining lines, and nothing is copied until showReturnWindow is
    // reached.
    if (!btn_Zdth->isEnabled())
        return;
    const QString djh = currentDjh();
    if (djh.isEmpty())
        return;
    if (!djh.startsWith(QLatin1String("CJ"))) {
        ui::showMsg(QStringLiteral("单据") + djh + QStringLiteral("不能退货，只有“CJ”开头的单据才能退货！"));
        return;
    }
    // The statement yields the number only when the receipt carries j_th=1, so a non-empty answer
    // means it was already returned in full.
    if (!getSqlValue(QStringLiteral("select j_sn from jxc_jhd where j_sn=?1 and j_th=1"), {{QString(), djh}}).isEmpty()) {
        ui::showMsg(QStringLiteral("该单据已经进行过整单退货，不能重复退货！"));
        return;
    }
    const ReturnRest rest = returnableLines(ReturnSide::Purchase, djh);
    if (rest.empty()) {
        ui::showMsg(QStringLiteral("该单据的商品已经全部退货，不能再退货！"));
        return;
    }
    // The names come through inner joins, so a receipt whose supplier, warehouse or user row is
    // gone gives no row and the call ends without opening the return window.
    db::DataSet receipt(&ADOConn());
    receipt.setSql(QStringLiteral("select a.*,b.ghs_name,c.ck_name,d.u_name from jxc_jhd a,jxc_ghsxx b,jxc_ckxx c,"
                                  "jxc_user d where a.ghs_sn=b.ghs_sn and a.ck_sn=c.ck_sn and a.u_sn=d.u_sn "
                                  "and a.j_sn=?1"));
    receipt.addParam(djh);
    receipt.open();
    if (receipt.isEmpty())
        return;
    // Goods already given back (or standing on a pending return) are left out: say which.
    const QString leftOut = returnLeftOutNote(ReturnSide::Purchase, djh, rest);
    if (!leftOut.isEmpty())
        ui::showMsg(leftOut);
    showReturnWindow(receipt, rest);
}

// Fills the kept return window from the receipt and copies the lines in rest. When editMode is
// "cgth" it keeps the number already in that window and closes this one at the end; otherwise it
// takes a new CT number and shows the window modally.
void TF_Jthcx::showReturnWindow(db::DataSet& receipt, const ReturnRest& rest)
{
    const QString djh = rowText(receipt, "j_sn");
    const bool fromReturnWindow = editMode == QLatin1String("cgth");
    TF_Cgth* t = ui::keptForm(F_Cgth);
    if (!fromReturnWindow) {
        // The combos have to be filled before the findText calls below can select the warehouse
        // and the user.
        t->jsn->setText(getNewDjh(QStringLiteral("jxc_thsp"), QStringLiteral("gl_djh"), QStringLiteral("CT")));
        t->fillHeaderCombos();
    }
    t->tyfje->setValue(receipt.fieldByName(QStringLiteral("j_yfje")).asFloat());
    t->tsfje->setValue(receipt.fieldByName(QStringLiteral("j_sfje")).asFloat());
    t->tnote->setText(rowText(receipt, "j_note"));
    t->tghs->setText(rowText(receipt, "ghs_name"));
    selGhsSn = rowText(receipt, "ghs_sn");
    t->tfpno->setText(rowText(receipt, "j_fpno"));
    t->tfpje->setValue(receipt.fieldByName(QStringLiteral("j_fpje")).asFloat());
    // findText gives -1 for a name that is not in the list, which leaves the combo without a
    // selection.
    t->comCk->setCurrentIndex(t->comCk->findText(rowText(receipt, "ck_name")));
    t->comUser->setCurrentIndex(t->comUser->findText(rowText(receipt, "u_name")));
    t->comYhzh->setCurrentIndex(t->comYhzh->count() > 0 ? 0 : -1);
    // Both amounts are kept in locals because the receipt is closed before the partial case needs
    // their ratio.
    const double yf = receipt.fieldByName(QStringLiteral("j_yfje")).asFloat();
    const double sf = receipt.fieldByName(QStringLiteral("j_sfje")).asFloat();
    receipt.close();

    // The lines must be copied under the return's number before openGridViewData reads that
    // number.
    copyReceiptToCgth(djh, t->jsn->text(), rest);
    // With lines the return window shows 修改, 删除 and 打印 and locks supplier and warehouse.
    t->openGridViewData(t->jsn->text());
    t->setButtons();
    if (rest.partial) {
        // Only part is left to give back: the payable is what the copied lines come to,
        // and the paid amount keeps the receipt's share of its payable.
        t->updateBottomJe();
        // updateBottomJe has to run first, since this uses the new payable. A receipt with 1000
        // payable and 600 paid, of which lines worth 250 are left, gives 600 * 250 / 1000 = 150
        // paid. A payable of zero gives 0 instead of a division by zero.
        t->tsfje->setValue(yf != 0 ? sf * t->tyfje->value() / yf : 0);
    }
    selDjh = djh;
    if (fromReturnWindow)
        close();
    else
        t->showModal();
    openGhsxx();
}
