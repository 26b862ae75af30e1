/*
 * Reads a workbook's first sheet through the shared query Q_Excel and hands its rows one at a time
 * to a callback. readImportSheet opens the sheet, checks its width, skips blank rows and closes
 * the connection before it returns. The other functions check a number or a goods line and word
 * the result message. The list of unresolved formula cells outlives the reading, so it can still
 * be shown afterwards, until the next openImportSheet clears it.
 */
#include "foundation/sheet_import.h"

#include "foundation/books_stmt.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/ui/hooks.h"

#include <cmath>

QString askImportFile(QWidget* parent)
{
    // Both kinds show at first: a workbook saved as .xlsx is not hidden until the clerk
    // thinks of switching the type.
    return ui::hooks().openFileName(parent, QStringLiteral("打开"), QString(),
                                    QStringLiteral("Excel 文件 (*.xls *.xlsx);;(*.xls);;(*.xlsx)"));
}

namespace {
QStringList s_unresolved;
}

QStringList importUnresolvedCells() { return s_unresolved; }
void setImportUnresolvedCells(const QStringList& cells) { s_unresolved = cells; }

bool openImportSheet(const QString& file)
{
    // Cleared before the workbook is opened, so that a file that fails to open does not show the
    // cells of the one before.
    s_unresolved.clear();
    setExcelConnection(file);
    try {
        openExcelQuery();
    } catch (const db::DbError&) {
        closeExcelConnection();
        ui::showMsg(QStringLiteral("您没有安装Excel或导入文件不是Excel，不能进行导入操作！"));
        return false;
    }
    // On success the connection stays open, and closing it is up to the caller.
    return true;
}

bool importNumber(const QString& text, double* value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

bool readImportSheet(const QString& file, int columns, const QString& missingColumns,
                     const std::function<QString(int line, const ImportCell& cell)>& readRow)
{
    if (!openImportSheet(file))
        return false;
    db::DataSet& x = DM().Q_Excel;
    if (x.fieldCount() < columns) {
        closeExcelConnection();
        ui::showMsg(missingColumns);
        return false;
    }
    for (int r = 0; r < x.recordCount(); ++r) {
        // a column the sheet lacks reads as empty
        const ImportCell cell = [&x, r](int c) {
            return c < x.fieldCount() ? x.cellText(r, c).trimmed() : QString();
        };
        bool blank = true;
        // Looks at every column of the sheet, also those beyond the required ones, so a row with
        // text only in an extra column still reaches readRow.
        for (int c = 0; c < x.fieldCount() && blank; ++c)
            blank = cell(c).isEmpty();
        if (blank)
            continue;
        const QString refusal = readRow(r + 2, cell);
        // A refusal stops the reading, but nothing here undoes what readRow did with earlier rows.
        if (!refusal.isEmpty()) {
            closeExcelConnection();
            ui::showMsg(refusal);
            return false;
        }
    }
    closeExcelConnection();
    return true;
}

QString readImportNumber(int line, const QString& caption, const QString& text, double* value, bool* empty)
{
    if (empty)
        *empty = text.isEmpty();
    if (text.isEmpty() || importNumber(text, value))
        return QString();
    return QStringLiteral("第") + QString::number(line) + QStringLiteral("行的") + caption + QStringLiteral("“") + text +
           QStringLiteral("”不是有效的数值，不能进行导入操作！");
}

QString importDoneText(int total, int failed)
{
    return QStringLiteral("导入完毕\r\n\r\n共") + QString::number(total) + QStringLiteral("条记录") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("成功导入") + QString::number(total - failed) +
           QStringLiteral("条") + QStringLiteral("\r\n\r\n") + QStringLiteral("失败") + QString::number(failed) +
           QStringLiteral("条");
}

QString unresolvedCellsNote(const QStringList& cells)
{
    if (cells.isEmpty())
        return QString();
    // a long list is cut: the first cells show where to look
    constexpr int kShown = 20;
    QString names = cells.mid(0, kShown).join(QStringLiteral("、"));
    // The number added is that of the whole list, not of the rest: 25 cells give 20 names followed
    // by 25.
    if (cells.size() > kShown)
        names += QStringLiteral("等") + QString::number(cells.size()) + QStringLiteral("个单元格");
    return QStringLiteral("\r\n\r\n以下单元格的公式没有保存计算结果，已按空白读取：") + names;
}

int importGoodsVerdict(db::Database& conn, const QString& sn, const QString& name, bool qtyEmpty, double qty,
                       QString* note)
{
    int status = 0;
    *note = QStringLiteral("可顺利导入");
    {
        books::Stmt goods(conn, "select g_name from jxc_goods where g_sn=?1");
        goods.text(1, sn);
        if (!goods.row())
            status = 2, *note = QStringLiteral("商品不存在");
        else if (goods.s(0) != name)
            status = 1, *note = QStringLiteral("商品名称和编号不一致");
    }
    // Runs last and overwrites both status and note, so an unknown goods number with quantity 0
    // returns 2 with the note about the quantity.
    if (qtyEmpty)
        status = 2, *note = QStringLiteral("数量不能为空");
    else if (qty <= 0)
        status = 2, *note = QStringLiteral("数量不能为零或负数");
    return status;
}
