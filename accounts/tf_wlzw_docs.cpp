// The statement windows' documents tab: the document list and the freight and
// packing summary, the goods lines, the list filters, taking money against a
// document, the printed statement and the exports.
#include "accounts/tf_wlzw.h"

#include "foundation/balances.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

bool WlzwForm::feeMode() const { return rFyhz->isChecked(); }

// The radio buttons hold the mode that feeMode reads, so they are set before the search, which
// picks its query and grid by it.
void WlzwForm::setFeeMode(bool fee)
{
    rFyhz->setChecked(fee);
    rDjb->setChecked(!fee);
    RzPanel_Dj->setVisible(!fee);
    RzPanel_Fy->setVisible(fee);
    btnSearchClick();
}

void WlzwForm::btnSearchClick()
{
    // The name only decides whether the search is narrowed to one party; the value compared is the
    // key in partySn(), not this text. A word that means every party is treated like an empty box.
    QString name = replaceSqlChars(tName->text().trimmed());
    if (meansAll(name))
        name.clear();
    const QString key = replaceSqlChars(tKey->text().trimmed());
    // The end date gets the last second of its day, or documents of that day stored with a time
    // would compare as later than the bare date and drop out. All four values are offered here,
    // though :p and :k appear in the statement only when the name or key is given.
    const QList<QPair<QString, QVariant>> values{{QStringLiteral(":d1"), tdate1->text()},
                                                 {QStringLiteral(":d2"), tdate2->text() + QStringLiteral(" 23:59:59")},
                                                 {QStringLiteral(":p"), partySn()},
                                                 {QStringLiteral(":k"), key}};
    hidePicker();
    // A new search starts unfiltered. The old row filter also holds column positions of the
    // previous result, so it goes before the query is replaced.
    m_filter.clear();
    cxGridDj->setRowFilter({});
    if (!feeMode()) {
        // The grid is refreshed before the lines are loaded, because loadLines takes the document
        // from the row the grid then shows as current.
        const QString sql = docsSql(!name.isEmpty(), !key.isEmpty());
        openQuerySql(q(m_kind.docsQuery), sql, bindNamed(sql, values));
        cxGridDj->refresh();
        loadLines();
    } else {
        const QString sql = feeSql(!name.isEmpty(), !key.isEmpty());
        openQuerySql(q(QStringLiteral("Q_KhQk")), sql, bindNamed(sql, values));
        cxGridFy->refresh();
    }
}

// Returns a row of the data set, not of the view; the two differ once a row filter hides rows. It
// is -1 in fee mode, with a closed query or with nothing visible. When rows are visible but none
// is current, the first visible one counts as current.
int WlzwForm::currentDocRow() const
{
    db::DataSet* ds = cxGridDj->dataSet();
    if (feeMode() || !ds || !ds->active() || cxGridDj->visibleRowCount() == 0)
        return -1;
    int viewRow = cxGridDj->view()->currentIndex().row();
    if (viewRow < 0 || viewRow >= cxGridDj->visibleRowCount())
        viewRow = 0;
    return cxGridDj->sourceRow(viewRow);
}

// An empty result covers every case in which currentDocRow finds no row, so the callers need to
// test only the text.
QString WlzwForm::currentDjh() const
{
    const int row = currentDocRow();
    if (row < 0)
        return {};
    db::DataSet* ds = cxGridDj->dataSet();
    return ds->cellText(row, ds->fieldIndex(QStringLiteral("djh")));
}

void WlzwForm::loadLines()
{
    db::DataSet& lines = q(m_kind.linesQuery);
    const QString djh = currentDjh();
    // Closing the query and clearing the caption keeps the lines of an earlier document from
    // staying under a list that shows none.
    if (djh.isEmpty()) {
        lines.close();
        cxGridDjList->setDataSet(&lines);
        labDjxx->clear();
        return;
    }
    openQuerySql(lines, linesSql(), {{QStringLiteral(":djh"), djh}});
    // The columns are set up only while the grid has none, so moving from document to document
    // does not rebuild them.
    if (cxGridDjList->model()->columns().isEmpty())
        cxGridDjList->setColumns(lineColumns());
    cxGridDjList->setDataSet(&lines);
    db::DataSet& docs = q(m_kind.docsQuery);
    const int row = currentDocRow();
    auto cell = [&docs, row](const QString& f) { return docs.cellText(row, docs.fieldIndex(f)); };
    // The caption joins the number, the party name, one of two warehouse words and the warehouse
    // name. A dsort of 1 takes the first word, any other value the second.
    const bool first = cell(QStringLiteral("dsort")) == QLatin1String("1");
    labDjxx->setText(djh + QLatin1Char(' ') + cell(m_kind.partyName) +
                     (first ? m_kind.firstWarehouse : m_kind.secondWarehouse) + cell(QStringLiteral("ck_name")));
}

// Filters the rows already fetched, without a new query. An empty filter, or a query that is not
// open, shows the list unfiltered.
void WlzwForm::dataFilter(const QString& filter)
{
    if (feeMode())
        return;
    m_filter = filter;
    db::DataSet* ds = &q(m_kind.docsQuery);
    if (filter.isEmpty() || !ds->active()) {
        cxGridDj->setRowFilter({});
    } else {
        const int djh = ds->fieldIndex(QStringLiteral("djh"));
        const int wfje = ds->fieldIndex(QStringLiteral("wfje"));
        const int yhje = ds->fieldIndex(QStringLiteral("yhje"));
        // The grid keeps this function after the call returns, so it captures by value. The two
        // amount filters test for non-zero, which lets a negative debt or discount through as
        // well.
        cxGridDj->setRowFilter([ds, filter, djh, wfje, yhje](int row) {
            if (filter == QLatin1String("qk"))
                return ds->cellText(row, wfje).toDouble() != 0;
            if (filter == QLatin1String("yh"))
                return ds->cellText(row, yhje).toDouble() != 0;
            return ds->cellText(row, djh).contains(filter);
        });
    }
    // The row that was current may now be hidden, so the first visible one is selected before its
    // lines are loaded. With no row left, loadLines closes the lines instead.
    if (cxGridDj->visibleRowCount() > 0)
        cxGridDj->setCurrentViewRow(0);
    loadLines();
}

// Does nothing in fee mode or on an empty list, since currentDjh is then empty.
void WlzwForm::btn_ChaKanClick()
{
    const QString djh = currentDjh();
    if (!djh.isEmpty())
        viewDocument(djh);
}

void WlzwForm::btn_SkClick()
{
    // A direct call does not pass through the button, so its enabled state has to be checked here
    // too.
    if (!btn_Sk->isEnabled())
        return;
    if (feeMode()) {
        ui::showMsg(m_kind.skRefuse);
        return;
    }
    const QString djh = currentDjh();
    if (djh.isEmpty())
        return;
    // The dialog is reached through globals: selGSn carries the document number in, and passValue2
    // brings the answer back. passValue2 is emptied first, or a value left from earlier use would
    // look like an answer and cause a reload.
    selGSn = djh;
    passValue2.clear();
    ui::openWindow(m_kind.skDialog);
    if (!passValue2.isEmpty()) {
        db::DataSet& docs = q(m_kind.docsQuery);
        // The list is queried again rather than searched anew, because btnSearchClick would drop
        // the row filter and take up whatever now stands in the search boxes.
        docs.requery();
        cxGridDj->refresh();
        loadLines();
    }
}

// The end's day taken whole (its rows with a time included): substr(k_rq,1,10)<=end. For a
// day of ten characters the same rows are k_rq<prefixBound(end), since k_rq holds text (a
// varchar column) compared byte by byte. The bare column lets the index's date part filter
// the rows. A day of another length keeps the substr form.
QString WlzwForm::statementBalanceSql(const QString& end)
{
    const QString cond = end.size() == 10 ? QStringLiteral("k_rq<?2") : QStringLiteral("substr(k_rq,1,10)<=?2");
    // Ranks each party's ledger rows from the latest back, with id deciding between rows of equal
    // date, and adds up the running balance of the first of each. If one party's balance goes from
    // 100 to 80 and another's stands at 50, the result is 130, not 230. No matching row gives 0.
    return QStringLiteral("select coalesce(round(sum(k_ljje),6),0) from (select k_ljje,row_number() over "
                          "(partition by k_ghskh order by k_rq desc,id desc) as rn from jxc_ysyfk "
                          "where k_type=?1 and ") +
           cond + QStringLiteral(") where rn=1");
}

QString WlzwForm::statementBalanceBound(const QString& end)
{
    // The length test must match the one in statementBalanceSql. The ten-character form compares
    // with < and needs a bound past the end day; given the plain date, it would lose that day.
    return end.size() == 10 ? prefixBound(end) : end;
}

QString WlzwForm::statementBalance() const
{
    const QString end = tdate2->text();
    const QString name = tName->text().trimmed();
    if (name.isEmpty() || meansAll(name)) {
        // Each party's latest ledger row on or before the end's day, summed.
        return getSqlValue(statementBalanceSql(end), {{QString(), m_kind.side}, {QString(), statementBalanceBound(end)}});
    }
    // For a single party the balance is looked up by the key in partySn(), not by the name typed.
    return getYsyfLjjeAt(partySn(), m_kind.side, QStringLiteral("0"), end);
}

namespace {

// Takes out of a list template the columns of the fields named (each column: the data
// band's object of the field and whatever header or total stands at the same place),
// closing the gaps, and every text that names one of the variables given.
void leaveOutColumns(report::Template& t, const QString& set, const QStringList& fields, const QStringList& variables)
{
    // Positions and widths are floating-point numbers, so they are compared with a small
    // tolerance.
    constexpr double eps = 0.01;
    for (report::PageDef& page : t.pages) {
        // The spans are collected before anything is erased, because the data band objects that
        // identify the columns are themselves removed below.
        QList<QPair<double, double>> spans;   // x and width of each column left out
        for (const report::Band& b : page.bands) {
            if (b.type != report::Band::MasterData || b.dataSet != set)
                continue;
            // The quotes around the field name make the match exact: a search for "yf" does not
            // hit "yfje".
            for (const report::ReportObject& o : b.objects)
                for (const QString& f : fields)
                    if (o.text.contains(QStringLiteral("%1.\"%2\"").arg(set, f)))
                        spans.append({o.x, o.w});
        }
        // Columns are taken out from right to left so that the spans still to come keep their
        // recorded places. With columns at 10 (width 20), 30 (width 15) and 45, removing the
        // second moves the third to 30, and removing the first then moves it to 10. From left to
        // right, the second column would already have left 30 when its turn came.
        std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (report::Band& b : page.bands) {
            const bool table = b.type == report::Band::PageHeader || b.type == report::Band::MasterData ||
                               b.type == report::Band::Summary || b.type == report::Band::GroupHeader ||
                               b.type == report::Band::GroupFooter;
            // This runs on every band, including those outside the table, since a text naming a
            // variable can stand anywhere on the page.
            b.objects.erase(std::remove_if(b.objects.begin(), b.objects.end(),
                                           [&](const report::ReportObject& o) {
                                               for (const QString& v : variables)
                                                   if (o.text.contains(QLatin1Char('[') + v + QLatin1Char(']')))
                                                       return true;
                                               return false;
                                           }),
                            b.objects.end());
            if (!table)
                continue;
            for (const auto& [x, w] : spans) {
                // Both place and width must agree, so a wider text that merely starts at the same
                // x stays.
                b.objects.erase(std::remove_if(b.objects.begin(), b.objects.end(),
                                               [&](const report::ReportObject& o) {
                                                   return std::abs(o.x - x) < eps && std::abs(o.w - w) < eps;
                                               }),
                                b.objects.end());
                // Only objects that start at or beyond the column's right edge move; those further
                // left keep their place.
                for (report::ReportObject& o : b.objects)
                    if (o.x >= x + w - eps)
                        o.x -= w;
            }
        }
    }
}

} // namespace

void WlzwForm::btn_PrinClick()
{
    if (!btn_Prin->isEnabled())
        return;
    const QString printed = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    report::Report rep;
    if (!feeMode()) {
        if (cxGridDj->visibleRowCount() == 0)
            return;
        // The statement holds the rows the list shows under its filter.
        db::DataSet rows;
        copyShownRows(cxGridDj, rows);
        const QString name = tName->text().trimmed();
        // The title opens with the party name as typed, or with the word for all when the
        // statement is not for one party.
        const QString word = name.isEmpty() || meansAll(name) ? QStringLiteral("所有") : tName->text();
        // Columns can be cut only after the template is loaded, and the cut affects just this
        // report's own layout.
        rep.loadFromFile(appDir() + QStringLiteral("report/") + m_kind.statementTemplate);
        // The paper shows what the list shows this operator.
        if (!m_withheld.isEmpty())
            leaveOutColumns(rep.layout(), m_kind.statementSet, m_withheld, {QStringLiteral("sLjjeAll")});
        rep.setDataSet(m_kind.statementSet, &rows);
        rep.setVariable(QStringLiteral("comName"), companyName);
        rep.setVariable(QStringLiteral("bTitle"), word + m_kind.statementTitle);
        rep.setVariable(QStringLiteral("sLjjeAll"), statementBalance());
        rep.setVariable(QStringLiteral("date1"), tdate1->text());
        rep.setVariable(QStringLiteral("date2"), tdate2->text());
        rep.showPreview(this);
        return;
    }
    db::DataSet& fee = q(QStringLiteral("Q_KhQk"));
    if (!fee.active() || fee.isEmpty())
        return;
    const QString right = QStringLiteral("right"), money = QStringLiteral("0.00");
    // The bracketed names in the subtitle are filled from the variables of the same names in the
    // list below it. The two closing flags ask for portrait and no record count.
    printList(m_kind.feeTitle,
              {{m_kind.partyCaption, m_kind.partyName, 30},
               {QStringLiteral("消费金额"), QStringLiteral("yfje"), 14, right, money, true},
               {QStringLiteral("消费数量"), QStringLiteral("sl"), 12, right, QStringLiteral("0.##"), true},
               {QStringLiteral("运费"), QStringLiteral("yf"), 12, right, money, true},
               {QStringLiteral("包装费"), QStringLiteral("bzf"), 12, right, money, true},
               {QStringLiteral("付费方式"), m_kind.yffsField, 12}},
              fee, QStringLiteral("统计日期：[date1]至[date2]        打印日期：[prinDate]"),
              {{QStringLiteral("date1"), tdate1->text()}, {QStringLiteral("date2"), tdate2->text()},
               {QStringLiteral("prinDate"), printed}},
              false, false);
}

void WlzwForm::printList(const QString& title, const QList<report::ListColumn>& columns, db::DataSet& rows,
                         const QString& subtitle, const QList<QPair<QString, QString>>& variables, bool landscape,
                         bool recordCount)
{
    // The layout and the report must use the same data set name, as the columns refer to their
    // rows through it.
    const QString set = QStringLiteral("frxDBDataset1");
    report::Template t = report::makeListLayout(title, columns, set, landscape, subtitle);
    if (recordCount) {
        for (report::Band& b : t.pages.first().bands) {
            if (b.type != report::Band::Summary)
                continue;
            // The count goes below the existing totals: in a summary band 8 high it is placed at 8
            // with a height of 5, and the band grows to 14. Its width is the page less both side
            // margins.
            report::ReportObject count;
            count.y = b.height;
            count.w = t.pages.first().width - t.pages.first().left - t.pages.first().right;
            count.h = 5;
            count.fontSize = 9;
            count.text = QStringLiteral("记录数：") + QString::number(rows.active() ? rows.recordCount() : 0);
            b.objects.append(count);
            b.height += 6;
        }
    }
    report::Report rep;
    rep.setTemplate(t);
    rep.setDataSet(set, &rows);
    rep.setVariable(QStringLiteral("comName"), companyName);
    for (const auto& [name, value] : variables)
        rep.setVariable(name, value);
    rep.showPreview(this);
}

// Exports the grid of the current mode, so the other one's rows are never written from here.
void WlzwForm::btn_ExportClick() { exportGrid(feeMode() ? cxGridFy : cxGridDj); }

QString WlzwForm::feeSql(bool party, bool key) const
{
    // Only documents with status 1 that carry freight or packing are summed, so the amounts and
    // quantities leave out a party's other documents. A party with two values of the payer column
    // gets two rows. The quantity is worked out per document instead of by joining the goods
    // lines, which would count the document's amounts once per line.
    const WlzwKind& k = m_kind;
    // Under warehouse binding the documents are limited by their own warehouse.
    QString sql = QStringLiteral("select a.%1,b.%2,a.%3_yffs,sum(a.%3_yfje) as yfje,sum(a.%3_sfje) as sfje,"
                                 "sum(a.%3_yhje) as yhje,sum(a.%3_yf) as yf,sum(a.%3_bzf) as bzf,sum((%4)) as sl "
                                 "from %5 a inner join %6 b on a.%1=b.%1%8 "
                                 "where a.%3_status=1 and a.%7>=:d1 and a.%7<=:d2 and (a.%3_yf>0 or a.%3_bzf>0)")
                      .arg(k.partyKey, k.partyName, k.feePrefix, k.feeLineQty, k.feeDocs, k.partyTable, k.feeDate,
                           bindingJoin(QStringLiteral("a")));
    // The alias d exists only through the bindingJoin in the statement above, so the two must be
    // kept together.
    sql += binding(QStringLiteral("d"));
    if (party)
        sql += QStringLiteral(" and a.%1=:p").arg(k.partyKey);
    // The key may match the party's key, its name or the side's _jm column. The parentheses hold
    // the alternatives together; without them, the or would bypass the date and status conditions.
    if (key)
        sql += QStringLiteral(" and (%1 or %2 or %3)")
                   .arg(contains(QStringLiteral("b.") + k.partyKey, QStringLiteral(":k")),
                        contains(QStringLiteral("b.") + k.side + QStringLiteral("_jm"), QStringLiteral(":k")),
                        contains(QStringLiteral("b.") + k.partyName, QStringLiteral(":k")));
    // +a.<party>: the same groups, but the period's documents are read by their date rather
    // than every document walked in party order.
    return sql + QStringLiteral(" group by +a.%1,b.%2,a.%3_yffs order by a.%1").arg(k.partyKey, k.partyName, k.feePrefix);
}

void WlzwForm::printGoodsSummary(const QString& title, db::DataSet& rows, const QString& from, const QString& to)
{
    // Without rows there is no preview at all, rather than an empty page.
    if (!rows.active() || rows.isEmpty())
        return;
    const QString printed = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString right = QStringLiteral("right"), money = QStringLiteral("0.00"), number = QStringLiteral("0.##");
    // The period printed is the one the caller passes in, not the dates of the documents tab. The
    // last flag adds the record count under the totals.
    printList(title,
              {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 16},
               {QStringLiteral("商品名称"), QStringLiteral("g_name"), 34},
               {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
               {QStringLiteral("数量"), QStringLiteral("sl"), 10, right, number, true},
               {QStringLiteral("总金额"), QStringLiteral("zje"), 14, right, money, true},
               {QStringLiteral("库存数量"), QStringLiteral("g_kc"), 10, right, number},
               {QStringLiteral("作者"), QStringLiteral("gg_name"), 14},
               {QStringLiteral("出版商"), QStringLiteral("color_name"), 18}},
              rows, QStringLiteral("查询日期：[date1]至[date2]        打印日期：[prinDate]"),
              {{QStringLiteral("date1"), from}, {QStringLiteral("date2"), to}, {QStringLiteral("prinDate"), printed}},
              false, true);
}
