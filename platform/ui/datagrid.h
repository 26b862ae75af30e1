#pragma once
#include <QAbstractTableModel>
#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <QHash>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <limits>
#include <memory>

class QFontMetrics;
namespace db { class DataSet; }
class QLabel;

namespace ui {

// Footer items: the count with its label ("记录数：12"), a sum, the label alone, or the
// count alone (a label in one column, the number under the next).
enum class Summary { None, Count, Sum, Label, Number };

// One column of a grid: the data set's field, its caption and how it shows.
struct ColumnSpec {
    QString field;
    QString caption;
    QString format;               // "" text as stored; "0.00", "#,##0.00", "0.####", "￥#,##0.00" numbers
    bool visible = true;
    int width = 0;                // 0: fit
    Summary summary = Summary::None;
    bool numeric = false;         // right aligned, sorted and exported as a number
    QString label;                // caption of a count item; "" gives "记录数："
    QStringList boolTexts;        // a yes/no column shown in words {yes, no}; else a check box
    QString band;                 // caption of the band over it; neighbours with the same band share it
    bool wrap = false;            // a long text (a message) goes on over more lines of its row, never cut
};

// Formats a number with a grid format ("0.00", "#,##0.00", "0.####", "0"), a currency
// sign in front kept ("￥#,##0.00" gives "-￥1,234.50").
QString formatNumber(double v, const QString& format);
// A unit price as the books keep it (to six places), never fewer than two: 27.345
// reads 27.345, not 27.35, so a price times its quantity reads as the amount charged.
inline const QString kPriceFormat = QStringLiteral("0.00####");

// Yes/no (bit) columns show a check box, or the column's own words, never the
// "True"/"False" the data set reads them as.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    ~GridModel() override;
    void setDataSet(db::DataSet* ds);
    // The data set shown; nullptr when none, or when it no longer exists.
    db::DataSet* dataSet() const { return m_life.expired() ? nullptr : m_ds; }
    void setColumns(const QList<ColumnSpec>& cols);
    const QList<ColumnSpec>& columns() const { return m_cols; }
    void setColumnVisible(int col, bool visible) { m_cols[col].visible = visible; }
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // Rows first..last were read since they were last filtered (see GridFilterModel).
    void rowsRead(int first, int last);

    // Value of a spec column at a data-set row (raw, for sums and exports).
    QVariant rawValue(int row, int col) const;
    QString displayText(int row, int col) const;
    int fieldColumn(int col) const { return m_fieldCols.value(col, -1); }
    // A yes/no column: a bit field of the data set, or a column given words for yes and no.
    bool isYesNo(int col) const;

signals:
    // The data set was reopened, closed or changed a row.
    void dataSetChanged();

private:
    void unwatch();
    db::DataSet* m_ds = nullptr;
    std::weak_ptr<void> m_life;
    int m_listener = 0;
    QList<ColumnSpec> m_cols;
    QList<int> m_fieldCols;
    int m_rows = 0;
};

// A filter over a data set still reading its rows (on demand) takes the rows read so
// far and holds back the rest, rather than reading them all first; releaseReadRows()
// filters the rows read since, so the rows shown end as a filter over every row shows
// them, in the same order.
class GridFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setRowFilter(std::function<bool(int)> f);
    void setFilterText(const QString& text);
    void releaseReadRows();
    // Rows are numbered by their place among the rows shown, not in the whole list.
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override;

private:
    bool filtering() const { return m_filter || !m_text.isEmpty(); }
    std::function<bool(int)> m_filter;
    QString m_text;
    mutable int m_heldFrom = std::numeric_limits<int>::max();   // first row held back
};

// What an export writes: visible columns in view order, rows as the grid shows them.
struct GridExport {
    QStringList headings;
    QList<bool> numeric;
    QStringList formats;           // the columns' display formats ("0.00", ... or "")
    // Numbers as double; a column whose every entry is a date ("yyyy-MM-dd") as QDate,
    // one of dates and date-times ("yyyy-MM-dd hh:mm:ss") as QDateTime; else text.
    QList<QList<QVariant>> rows;
};
using GridExporter = std::function<void(const GridExport& data, const QString& fileName)>;
// The workbook writer registers itself here.
void setGridExporter(GridExporter exporter);

// A list grid over a data set: column specs, a footer of counts and sums
// ("记录数：" / "合计："), in-memory sort and filter, multi-select and export.
// Moving the grid's current row moves the data set's current row.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataSet(db::DataSet* ds);
    db::DataSet* dataSet() const { return m_model->dataSet(); }
    void setColumns(const QList<ColumnSpec>& cols);
    // Shows or hides a column by field name (rights hide prices).
    void setColumnVisible(const QString& field, bool visible);
    bool isColumnVisible(const QString& field) const;
    // Re-reads the data set after it was reopened.
    void refresh();

    void setMultiSelect(bool on);
    // Data-set rows (0-based) selected, in view order.
    QList<int> selectedRows() const;
    // Data-set row of the view row, and the number of rows shown.
    int sourceRow(int viewRow) const;
    int visibleRowCount() const;
    void setCurrentViewRow(int viewRow);
    // Puts the data set on the row the grid shows as current, whatever moved the data
    // set since (another grid over it, a walk through its rows); false when the grid
    // shows no current row. Handlers that act on "the selected row" call this first.
    bool toCurrentRow();
    // After a search: when it leaves exactly one row, that row becomes the current one
    // and is activated as Return on it does (rowActivated). True when it was.
    bool activateOnlyRow();
    // After a scanned code's search: the rows whose `fields` equal the code (a barcode,
    // a code) are the list, and one such row is taken as Return on it does; only when
    // none equals it does a search that leaves one row take that row. True when a row
    // was taken.
    bool activateScannedRow(const QString& code, const QStringList& fields);
    // A list searched by the key box `box`: after each search (its filter changed, or its
    // data set read afresh) the row whose `fields` equal the box's key (a code, a card
    // number, a barcode; any case) becomes the current row, else the first row shown, so
    // what the window's buttons act on next is the row found and always a row shown. A
    // re-read that kept the data set's row (a requery after an edit) stays there.
    void setKeyBox(QLineEdit* box, const QStringList& fields);
    // That rule for one key: the first row shown whose `fields` equal `key` becomes the
    // current row, else the first row shown. False when no row is shown or the key is empty.
    bool currentToKey(const QString& key, const QStringList& fields);
    // A picker's list typed at from a box outside it (a party box, the picker's find
    // box): while the list is shown, Down and Up in `box` move its highlight a row, the
    // cursor staying in the box, so the key that takes the highlighted row (F5, 确定)
    // takes a row the typed text only narrows to. Hidden, the keys are the box's own.
    void steerFrom(QLineEdit* box);

    void setRowFilter(std::function<bool(int)> f);
    void setFilterText(const QString& text);
    // A filtered list of a data set still reading its rows shows the rows read so far
    // that pass, and takes in the others as they are read (while idle). This reads the
    // rest now, for what needs the whole list (an export, a print, selecting all).
    void finishReading();
    void sortByField(const QString& field, Qt::SortOrder order = Qt::AscendingOrder);

    // Footer text of a column ("记录数：3", "合计：12.50"), empty without a summary.
    QString footerText(const QString& field) const;
    double sum(const QString& field) const;
    // What the footer sums: the column's figures as they are shown.
    double shownSum(int column) const;

    GridExport exportData() const;
    // Asks for a file name through the hooks (ui::askSaveFileName: written as .xlsx, an
    // existing file replaced only after a Yes) and writes the workbook. False when
    // cancelled.
    bool exportToExcel(const QString& caption = QStringLiteral("导出到Excel"));
    // Writes the workbook under the given name as it stands (no dialog). False on failure,
    // shown in a message box.
    bool writeExcel(const QString& file);

    QTableView* view() const { return m_view; }
    GridModel* model() const { return m_model; }
    // The band captions over the shown columns, left to right (one per band); empty
    // without bands.
    QStringList bandTexts() const;

    // Widens each column of numbers, dates, document numbers or codes to its widest
    // value (and its sum), as the rows are read and when the look changes. A cut
    // value reads as another value; names and notes keep their widths.
    void fitValueColumns();

signals:
    void currentRowChanged(int dataSetRow);
    void rowDoubleClicked(int dataSetRow);
    // Return or Enter on the focused row, the keyboard's double-click. Only a grid whose
    // window connects this takes the key; in any other the key goes on to the window.
    void rowActivated(int dataSetRow);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void updateFooter();
    // The data set follows the view row, then rowActivated.
    void activateViewRow(int viewRow);
    // What refresh() does once the model has read the data set's rows.
    void showRows();
    void keepACurrentRow();
    // The first view row whose `fields` equal `key` (trimmed, any case); -1 for none.
    int viewRowHolding(const QString& key, const QStringList& fields) const;
    // setKeyBox's rule, after a search; false without a key box or a key.
    bool landOnKey();
    // fitValueColumns() for one column, or every column (-1).
    void fitColumns(int only);
    // Widens each shown column to its heading: a caption cut at the left or right
    // reads as another word ("车存数量").
    void fitHeadings();
    // Columns sized to their contents: the room a list has to spare at its right, and
    // the room its columns have beyond their heading, widest text and sum, go to the
    // text columns (names, notes) too narrow for their widest text; a list that could
    // hold its figures and headings narrows its names and notes rather than run past
    // its right edge; one wider than that scrolls, its texts whole up to a limit.
    void giveSpareWidth();
    // The width of a text in the grid's font (fm), measured once per list.
    // The row of the column's widest text as shown (-1 without rows).
    int widestRow(int column, int rows, const QFontMetrics& fm);
    int textWidth(const QString& text, const QFontMetrics& fm);
    QHash<QString, int> m_textWidths;
    QFont m_widthsFont;
    bool holdsValues(int col) const;
    int measuredRows() const;
    int specIndex(const QString& field) const;
    // Re-reads the data set once its rows changed, when the event loop next runs.
    void followDataSet();
    bool m_stale = false;
    bool m_following = false;
    QPointer<QLineEdit> m_keyBox;
    QStringList m_keyFields;
    // A key no row read so far holds whole: the data-set row the search landed on
    // instead, and the key, while rows are still being read.
    QString m_awaitedKey;
    int m_landedRow = -1;
    // A row read later that holds m_awaitedKey becomes current, unless the clerk moved on.
    void landOnLateRow(int firstViewRow, int lastViewRow);
    // Reads the rest of a data set that reads its rows on demand while the program is idle.
    class QTimer* m_readAhead;
    // Rows as tall as the lines their wrapping columns need, once the widths settled:
    // the columns that always wrap, and the names and notes narrowed below their text.
    void fitRowHeights();
    void fitRowHeights(int first, int last, bool narrowed);
    // The height a row needs with the given columns wrapping at the given widths.
    int wrappedRowHeight(int row, const QList<std::pair<int, int>>& wrapping, const QStyleOptionViewItem& opt) const;
    // Whether the rows so wrapped would stand taller than the view.
    bool rowsPassHeight(const QList<std::pair<int, int>>& wrapping, const QStyleOptionViewItem& opt) const;
    void fitRowsInView();
    QSet<int> m_narrowed;
    class QTimer* m_rowFit;

    QTableView* m_view;
    GridModel* m_model;
    GridFilterModel* m_proxy;
    class Footer* m_footer;
    class BandRow* m_bands;
};

// The footer text painted under a column of the given width: a caption-and-value text
// ("合计：¥2,872.20") too wide for its column drops the caption, so the value is not
// painted over the next column's.
QString fittedFooterText(const QString& text, const QFontMetrics& fm, int width);

// The width of a list's view with its vertical scroll bar shown, whether it shows now or
// not: where a list's names narrowed to hold its headings and figures would grow its
// rows past its height, they must fit at this width.
int widthWithScrollBar(const QTableView* view);

// How a list's cells are laid out for measuring: the view's own font, metrics and style,
// so a measured width is the width the cell is painted at.
QStyleOptionViewItem cellOption(const QTableView* view);

// The room a cell keeps beside its text, both sides together: a text wraps within its
// column's width less this.
int cellTextMargins(const QTableView* view);

} // namespace ui
