// The goods page of the goods sales statistics: its query by sub-page, the class chart,
// the document preview, the print, the single-goods analysis and the filter dialog.
#include "statistics/tf_spxstj.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "statistics/class_chart.h"
#include "statistics/tf_spxstj_cx.h"
#include "statistics/tf_spxstj_fx.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {
using dmq::q;
} // namespace

// Collects the head's boxes and the kept dialog conditions into one filter, then queries for the
// visible sub-page alone; the other lists keep their earlier rows until they are shown or
// searched. The class list and the chart share Q_Sptj3.
void TF_Spxstj::btnSearch1Click()
{
    stats::SptjFilter f;
    f.begin = m_period[GoodsPage]->beginText();
    f.end = m_period[GoodsPage]->endText();
    f.classCode = m_classCode[GoodsPage];
    f.text = tName->text();
    // The "all" entry is a label and not a warehouse name, so it must not reach the filter;
    // f.warehouse then keeps its default.
    if (comCk->currentText() != QStringLiteral("所有仓库"))
        f.warehouse = comCk->currentText();
    f.customer = m_cxCustomer;
    f.salesperson = m_cxSalesperson;
    f.kind = m_cxKind;
    db::Params ps;
    switch (subPage()) {
    case DetailTab:
        openQuerySql(q("Q_Sptj1"), stats::spxstjSql(stats::SptjPage::Detail, f, ps), ps);
        cxGrid1->refresh();
        break;
    case GoodsTab:
        openQuerySql(q("Q_Sptj2"), stats::spxstjSql(stats::SptjPage::Goods, f, ps), ps);
        cxGrid2->refresh();
        break;
    case ClassTab:
    case ChartTab:
        openQuerySql(q("Q_Sptj3"), stats::spxstjSql(stats::SptjPage::Class, f, ps), ps);
        cxGrid3->refresh();
        // Drawing has to follow the query, as the chart takes its rows from Q_Sptj3.
        if (subPage() == ChartTab)
            setChartValue();
        break;
    }
}

// Draws the rows Q_Sptj3 already holds and runs no query. The period and warehouse in the title
// are read from the controls. Whether the zje column is visible in the class list is passed on
// too, so the chart can follow the column's visibility.
void TF_Spxstj::setChartValue()
{
    stats::showClassChart(*DBChart_Tjh, q("Q_Sptj3"),
                          QStringLiteral("分类销售额(") + m_period[GoodsPage]->beginText() + QStringLiteral("至") +
                              m_period[GoodsPage]->endText() + QStringLiteral(") 统计仓库：") + comCk->currentText(),
                          QStringLiteral("销售额(元)"), rBzt->isChecked(),
                          cxGrid3->isColumnVisible(QStringLiteral("zje")));
}

void TF_Spxstj::prinDj(const QString& djh) { lists::previewSalesDocument(djh, this); }

void TF_Spxstj::btn_ChaKanClick()
{
    // Only a detail row belongs to a single document; the goods and class lists are totals and
    // have no gl_djh to preview.
    if (page() != GoodsPage || subPage() != DetailTab)
        return;
    prinDj(lists::focusedText(*cxGrid1, QStringLiteral("gl_djh")));
}

// Prints the rows that the active sub-page's last search loaded. Each list supplies its title,
// columns, footer and dataset, and the shared head carries the period and warehouse.
void TF_Spxstj::btn_PrinClick()
{
    lists::ListPrint p;
    p.date1 = m_period[GoodsPage]->beginText();
    p.date2 = m_period[GoodsPage]->endText();
    p.extraLine = QStringLiteral("统计仓库：[ckName]");
    // Supplies the value for the [ckName] placeholder in the extra line; the two names must match.
    p.vars = {{QStringLiteral("ckName"), comCk->currentText().trimmed()}};
    db::DataSet* rows = nullptr;
    switch (subPage()) {
    case DetailTab:
        p.title = QStringLiteral("销售统计报表");
        // The thirteen columns after the line number add up to a width of 184, against 99 on the
        // goods list, so this one is printed across the page.
        p.landscape = true;
        p.columns = {lists::printLineNo(),
                     lists::printText(QStringLiteral("单据号"), QStringLiteral("gl_djh"), 22),
                     lists::printText(QStringLiteral("开单日期"), QStringLiteral("gl_kdrq"), 16),
                     lists::printText(QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14),
                     lists::printText(QStringLiteral("商品名称"), QStringLiteral("g_name"), 30),
                     lists::printText(QStringLiteral("单位"), QStringLiteral("dw_name"), 7),
                     lists::printNumber(QStringLiteral("单价"), QStringLiteral("gl_dj"), 11),
                     lists::printNumber(QStringLiteral("数量"), QStringLiteral("gl_sl"), 10),
                     lists::printNumber(QStringLiteral("总金额"), QStringLiteral("gl_zje"), 12),
                     lists::printNumber(QStringLiteral("利润"), QStringLiteral("gl_lr"), 11),
                     lists::printNumber(QStringLiteral("毛利率"), QStringLiteral("lrl"), 9),
                     lists::printText(QStringLiteral("经办人"), QStringLiteral("u_name"), 10),
                     lists::printText(QStringLiteral("仓库名称"), QStringLiteral("ck_name"), 12),
                     lists::printText(QStringLiteral("客户名称"), QStringLiteral("ghs_name"), 20)};
        // The sums use the same field names as the columns above, so a renamed query field has to
        // be changed in both places.
        p.footer = QStringLiteral("共[rows]条记录    总数量：") + lists::sumOf(QStringLiteral("gl_sl")) +
                   QStringLiteral("    总销售额：") + lists::sumOf(QStringLiteral("gl_zje")) +
                   QStringLiteral("    总利润：") + lists::sumOf(QStringLiteral("gl_lr"));
        rows = &q("Q_Sptj1");
        break;
    case GoodsTab:
        p.title = QStringLiteral("销售商品汇总表");
        p.columns = {lists::printLineNo(),
                     lists::printText(QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14),
                     lists::printText(QStringLiteral("商品名称"), QStringLiteral("gname"), 30),
                     lists::printNumber(QStringLiteral("数量"), QStringLiteral("sl"), 10),
                     lists::printNumber(QStringLiteral("总金额"), QStringLiteral("zje"), 12),
                     lists::printNumber(QStringLiteral("利润"), QStringLiteral("lr"), 11),
                     lists::printText(QStringLiteral("供货商"), QStringLiteral("ghsname"), 22)};
        p.footer = QStringLiteral("共[rows]条记录    总数量：") + lists::sumOf(QStringLiteral("sl")) +
                   QStringLiteral("    总销售额：") + lists::sumOf(QStringLiteral("zje")) + QStringLiteral("    利润：") +
                   lists::sumOf(QStringLiteral("lr"));
        p.footerFormat.clear();   // the general number format
        rows = &q("Q_Sptj2");
        break;
    case ClassTab:
        p.title = QStringLiteral("销售商品分类统计表");
        p.columns = {lists::printLineNo(),
                     lists::printText(QStringLiteral("类别名称"), QStringLiteral("gcname"), 24),
                     lists::printNumber(QStringLiteral("销售数量"), QStringLiteral("sl"), 12),
                     lists::printNumber(QStringLiteral("总销售额"), QStringLiteral("zje"), 14),
                     lists::printNumber(QStringLiteral("利润"), QStringLiteral("lr"), 12),
                     lists::printNumber(QStringLiteral("利润率"), QStringLiteral("lrl"), 10)};
        p.footer = QStringLiteral("总数量：") + lists::sumOf(QStringLiteral("sl")) + QStringLiteral("    总销售额：") +
                   lists::sumOf(QStringLiteral("zje")) + QStringLiteral("    总利润：") + lists::sumOf(QStringLiteral("lr"));
        rows = &q("Q_Sptj3");
        break;
    // The chart has no list to print. Leaving here also ensures that rows is set whenever
    // printList dereferences it.
    case ChartTab:
        return;
    }
    lists::printList(p, *rows, this);
}

// Finds the goods code and name in whichever list is active, then opens the analysis for them. The
// supplier page, the class list and the charts supply no code, so sn stays empty and nothing
// opens.
void TF_Spxstj::btn_FxClick()
{
    QString sn, name;
    // The name field is a parameter because the detail lists call it g_name and the totals lists
    // gname. Without a focused row both strings stay empty.
    const auto take = [&](ui::DataGrid* grid, const char* nameField) {
        if (lists::focusedRow(*grid) < 0)
            return;
        sn = lists::focusedText(*grid, QStringLiteral("g_sn"));
        name = lists::focusedText(*grid, QLatin1String(nameField));
    };
    if (page() == GoodsPage) {
        if (subPage() == DetailTab)
            take(cxGrid1, "g_name");
        else if (subPage() == GoodsTab)
            take(cxGrid2, "gname");
    } else if (page() == CustomerPage) {
        if (rMxb->isChecked())
            take(cxGrid32, "g_name");
        else if (rHzb->isChecked())
            take(cxGrid33, "gname");
    }
    if (sn.isEmpty())
        return;
    // Has to be set before showModal, because the analysis window reads selGSn for its queries;
    // the name is only displayed.
    selGSn = sn;
    TF_Spxstj_Fx* fx = ui::keptForm(F_Spxstj_Fx);
    fx->spmc->setText(name);
    if (sn != QLatin1String("00000000"))
        fx->showModal();
}

void TF_Spxstj::btn_Search1Click()
{
    m_cxCustomer.clear();
    // dlgResult is shared, so a "1" left by an earlier dialog would otherwise count as a
    // confirmation when this one is merely closed.
    dlgResult.clear();
    TF_Spxstj_Cx* d = ui::keptForm(F_Spxstj_Cx);
    d->showModal();
    if (dlgResult != QLatin1String("1"))
        return;
    {
        // Both combos are filled alike: the dialog's item is the window's.
        const QSignalBlocker block(comCk);
        // With signals blocked, the new warehouse cannot start a search before the salesperson,
        // kind and customer below are taken over; the single search at the end uses them all.
        comCk->setCurrentIndex(d->comCk->currentIndex());
    }
    const QString user = d->comUser->currentText();
    // The salesperson is filtered by the shown name, and the "all" entry becomes an empty string.
    m_cxSalesperson = user == QStringLiteral("所有员工") ? QString() : user;
    const QString kind = d->comDj->currentText();
    // Translates the shown kind into the ledger's flag: "退货单" gives "xt", while "所有单据" matches
    // neither text and gives an empty string.
    m_cxKind = kind == QStringLiteral("销售单")   ? QStringLiteral("xs")
               : kind == QStringLiteral("退货单") ? QStringLiteral("xt")
                                                 : QString();
    // The dialog leaves the picked customer's code in this global, so it is copied into the
    // window's own condition, where later searches find it.
    m_cxCustomer = selKhSn;
    btnSearch1Click();
}

// Searches again at once for the new warehouse, except while m_init is set.
void TF_Spxstj::comCkPropertiesChange()
{
    if (!m_init)
        btnSearch1Click();
}

// A search loads only the visible sub-page, so switching has to search again; this also brings in
// dates or conditions changed meanwhile. While m_init is set, a change of tab queries nothing.
void TF_Spxstj::cxPage2Change()
{
    if (!m_init)
        btnSearch1Click();
}
