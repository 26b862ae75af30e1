#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The workbook imports of goods, suppliers and customers, apart from their wizards:
// the sheet kept between the wizard's pages, the field table (jxc_importchk, one row
// per workbook column), the preview table (jxc_importdata, one row per workbook row
// taking part) and the import itself.

enum class ImportTarget { Goods, Suppliers, Customers };

// The catalogue table of jxc_import the headings are looked up in.
QString importTableName(ImportTarget target);

// A workbook's first sheet: the headings, then every row as text.
struct ImportSheet {
    QStringList headings;
    QList<QStringList> rows;
    QStringList unresolved;   // formula cells saved without a result ("B3"), read as empty
    QString cell(int row, int col) const
    {
        return col >= 0 && row >= 0 && row < rows.size() && col < rows[row].size() ? rows[row][col] : QString();
    }
};

// Reads the workbook; false after the program's message when it is none.
bool readImportSheet(const QString& file, ImportSheet& out);

// Empties the field table and writes one row per column: the catalogue field its
// heading names (ticked), or none (unticked).
void fillImportFields(const ImportSheet& sheet, ImportTarget target);

// Field -> column, as the field table maps them now (ticked or not); when several
// columns carry one field the last one counts.
QHash<QString, int> importFieldColumns();

struct GoodsImportOptions {
    bool autoNumber = true;     // codes from the class instead of the workbook
    bool uniqueNames = false;   // a name already in the goods list is refused
    QString gcCid, gcSn;        // the class the goods go into
};

// Empties the preview table and writes one row per workbook row that takes part
// (goods: a code, or automatic numbering, and a name; parties: a name), ticked or
// not. Returns the workbook row of each preview row, in order.
QList<int> fillImportPreview(ImportTarget target, const ImportSheet& sheet, const QHash<QString, int>& columns,
                             bool ticked, const GoodsImportOptions& goods = {});

struct ImportCounts {
    int total = 0;       // rows with a preview row
    int imported = 0;
    int cancelled = 0;   // not ticked
    int failed() const { return total - imported - cancelled; }
};

// Imports the ticked preview rows in one transaction: each row is checked (empty
// or duplicate names and codes, numbers that are no numbers or below zero) and
// refused with its status text, or written with its side rows (goods: units,
// publishers as suppliers, stock and opening-stock ledger rows in the default
// warehouse; suppliers: types and regions; customers: regions). The statuses are
// written into the preview table with the rows. An error leaves nothing written.
ImportCounts runImport(ImportTarget target, const ImportSheet& sheet, const QHash<QString, int>& columns,
                       const QList<int>& previewRows, const GoodsImportOptions& goods = {});

// "导入完毕 ... 共n条记录 ... 成功导入 ... 失败 ... 取消导入 ..."
QString importCountsText(const ImportCounts& counts);
