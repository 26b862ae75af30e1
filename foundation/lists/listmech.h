#pragma once
// What the statistics and list windows share: the period pair with its eight presets,
// the date conditions of their searches, the export of a grid and the print of a list.
#include "foundation/period.h"
#include "platform/db/database.h"
#include "platform/report/listlayout.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
namespace db { class DataSet; }
namespace report { class Report; }
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; struct ColumnSpec; }

class QLineEdit;
namespace ui { class DataGrid; }

namespace lists {

// The codes a key typed or scanned into a list's key box may name whole: a document's
// number, a goods' barcode or code, a member's card, a customer's, supplier's, staff
// member's or warehouse's code. A list holds some of them; the others are passed over.
extern const QStringList kKeyCodes;
// The lists searched by the key box: after each search the row whose code is the key
// becomes the current one, else the first row shown (ui::DataGrid::setKeyBox).
void searchLandsOnCode(QLineEdit* box, std::initializer_list<ui::DataGrid*> grids);

using Preset = PeriodPreset;
using ::Period;
using ::allTimeBegin;
using ::presetPeriod;
using ::endOfDay;

// The begin and end pickers of one page, with the small button that opens the
// period menu (今天 … 所有时间). A preset sets both dates and runs the page's search.
class PeriodBar : public QWidget {
    Q_OBJECT
public:
    // beginName/endName/buttonName are the pickers' and the button's object names
    // (tdate1/tdate2/btnMenu, tdate11/tdate12/btnMenu1 ...).
    PeriodBar(const QString& beginName, const QString& endName, const QString& buttonName, QWidget* parent = nullptr);

    void setSearch(std::function<void()> search) { m_search = std::move(search); }
    // The caption in front of the pickers ("日期：" unless set: "查询日期：", "采购时间：" ...).
    void setCaption(const QString& caption);
    void setLastMonthEndsYesterday(bool on) { m_lastMonthEndsYesterday = on; }

    // Sets the pair as the preset says for today and runs the search.
    void applyPreset(Preset preset);
    // Opens the period menu 26 pixels below the button's top edge.
    void btnMenuClick();

    void setPeriod(const QDate& begin, const QDate& end);
    // From the first of this month to today, the period a statistics window opens with.
    void setThisMonth();
    QString beginText() const;
    QString endText() const;
    // The end text for a search over a date with a time of day.
    QString endTextWithTime() const { return endOfDay(endText()); }

    ui::DateEdit* tdateBegin() const { return m_begin; }
    ui::DateEdit* tdateEnd() const { return m_end; }
    QMenu* popupMenuDate() const { return m_menu; }

private:
    QLabel* m_caption;
    ui::DateEdit* m_begin;
    ui::DateEdit* m_end;
    QToolButton* m_button;
    QMenu* m_menu;
    std::function<void()> m_search;
    bool m_lastMonthEndsYesterday = false;
};

// The conditions of a search, joined with "and", with their values bound in order.
struct Where {
    QStringList conds;
    db::Params params;
    // A condition with "?" for each value.
    Where& add(const QString& cond, const QList<QVariant>& values = {});
    // column >= begin and column <= end (end as given: append the time where the column has one).
    Where& period(const QString& column, const QString& begin, const QString& end);
    // "where a and b ..." or "" when there is none.
    QString text() const;
    // " and a and b ..." for appending to a statement that has its own where.
    QString andText() const;
};

// A long period over a big dated table is read faster in one pass over the table than
// through the date index with a row look-up for every row: true when the days from
// begin to end ("yyyy-MM-dd…") cover at least kWholeTableShare of the days between the
// column's first and last date (read through the column's index). False for an empty
// table, so a short period or a new file keeps to the index.
inline constexpr double kWholeTableShare = 0.4;
bool periodCoversMostOf(const QString& table, const QString& column, const QString& begin, const QString& end);
// The share (0 to 1) of the days between the column's first and last date that the
// period covers, read the same way; 0 for an empty table or a period outside the dates.
double periodShareOfDates(const QString& table, const QString& column, const QString& begin, const QString& end);

// Exports the grid to a workbook. The save dialog opens with an empty name; whatever
// extension was typed is replaced by the workbook's own, and a file of that name is
// replaced only when the operator says so. With `guarded` an empty grid exports
// nothing and opens no dialog. False when nothing was written.
bool exportGrid(ui::DataGrid& grid, bool guarded, QWidget* parent = nullptr);

// A list print laid out in the window: the title, "统计日期：" with the period, any
// further line of the window, the rows of the data set and the totals; previewed.
struct ListPrint {
    QString title;
    QList<report::ListColumn> columns;
    bool landscape = false;
    QString date1;
    QString date2;
    QString extraLine;                    // appended to the period line ("统计仓库：[ckName]")
    QString dateCaption;                  // the period line's caption; "统计日期：" when empty
    QString headLine;                     // a line under the period line ("商品编号：[gSn] …")
    // A line under the totals: "共[rows]条记录  总数量：[SUM(<frxDBDataset1."sl">)] …";
    // [rows] is the number of rows printed; sums take footerFormat.
    QString footer;
    QString footerFormat = QStringLiteral("0.00");
    QList<QPair<QString, QString>> vars;  // further report variables
};
// Columns of a list print: text, a number "0.00" (summed in the totals row when asked),
// the line number "序号".
report::ListColumn printText(const QString& caption, const QString& field, double width);
report::ListColumn printNumber(const QString& caption, const QString& field, double width, bool summed = false);
report::ListColumn printLineNo();
// "[SUM(<frxDBDataset1."field">)]", the total of a field in a footer line.
QString sumOf(const QString& field);
// Sets the layout, the variables date1, date2 (and the window's) and binds the rows.
void makeListReport(report::Report& rep, const ListPrint& print, db::DataSet& rows);
bool printList(const ListPrint& print, db::DataSet& rows, QWidget* parent = nullptr);

// --- warehouses, binding and rights of the statistics windows ---

// Operators see only their own warehouses: binding on (csCgyh "1") and not the administrator role.
bool warehouseBound();
// The warehouse combo: unbound "所有仓库" (code "-1") and every warehouse by id; bound only
// the operator's warehouses, without "所有仓库". Selects the first item.
void fillWarehouseCombo(ui::ComboBoxSn& box);
// Adds "<alias>.ck_asn like '%<operator code>%'" (the code bound) when binding applies.
void addBinding(Where& w, const QString& alias);
// The same for a row that names its warehouse by code only: "<column> in (the operator's
// warehouses)", so that no warehouse needs joining and rows of unknown warehouses stay
// in when binding does not apply.
void addBindingByCode(Where& w, const QString& column);
// A LIKE pattern that finds the text anywhere, the pattern characters taken literally
// (likeKey: use with "like ? escape '\'"; an over-long text is refused).
QString containsPattern(const QString& text);
// The same for a text at the start.
QString startsPattern(const QString& text);
// The end of a range over texts that begin with the key (dates "yyyy", "yyyy-MM" ...):
// column >= key and column < keyRangeEnd(key) selects them and can use the column's index.
QString keyRangeEnd(const QString& key);
// "yyyy-MM" of a year and month (a one-digit month gets its leading "0").
QString monthText(int year, int month);
// "2016年 03月": a year and month as the monthly reports print them.
QString monthCaption(int year, int month);

// Grid columns of the statistics lists: text, quantity "0.00", money "￥#,##0.00", tax rate "0.0000".
ui::ColumnSpec textCol(const QString& field, const QString& caption, int width = 0);
ui::ColumnSpec qtyCol(const QString& field, const QString& caption, bool summed = true);
ui::ColumnSpec moneyCol(const QString& field, const QString& caption, bool summed = true);
ui::ColumnSpec rateCol(const QString& field, const QString& caption);
// A column whose footer counts the rows with its label ("记录数：12").
ui::ColumnSpec countCol(const QString& field, const QString& caption, const QString& label, int width = 0);
// A column whose footer shows the label alone, and one whose footer shows the count alone.
ui::ColumnSpec labelCol(const QString& field, const QString& caption, const QString& label, int width = 0);
ui::ColumnSpec numberCol(const QString& field, const QString& caption, int width = 0);

// The rows the grid shows: its data set's current row set to the focused row (the first
// shown when none is focused). -1 when the grid shows nothing.
int focusedRow(ui::DataGrid& grid);
// A field of the focused row; "" when the grid shows nothing.
QString focusedText(ui::DataGrid& grid, const QString& field);

// --- small pieces of the windows' layouts ---

// A push button with its object name and caption, added to the row (no default button).
QPushButton* addButton(QWidget* parent, QBoxLayout* row, const QString& name, const QString& text);
// Runs f at every key released in the box (the picker panels filter so), but Esc and
// the function keys, which are the window's commands.
void onKeyUp(QLineEdit* box, std::function<void()> f);
// Runs f when the (read-only) box is clicked.
void onClick(QLineEdit* box, std::function<void()> f);

// Previews a sales slip ("XS") or customer return ("XT") with its own template; any
// other number does nothing. False when nothing was shown.
bool previewSalesDocument(const QString& djh, QWidget* parent = nullptr);
// The same for purchase receipts ("CJ") and returns ("CT"), the templates chosen by
// the right to see cost prices.
bool previewPurchaseDocument(const QString& djh, QWidget* parent = nullptr);
// Any document that posts to the goods ledger by its number's prefix: sales and purchases
// as above, transfers ("DB"), loss and overflow reports ("BS", "BY"), splits ("CF"),
// bundles ("KB") and stock-takes ("PD"), the templates chosen by the right to see cost
// prices. Other numbers (opening stock, gift exchanges) do nothing.
bool previewLedgerDocument(const QString& djh, QWidget* parent = nullptr);

} // namespace lists
