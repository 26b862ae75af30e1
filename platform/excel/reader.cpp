/*
 * Reads the first sheet of an Excel file into headings and rows of text. The leading bytes, not
 * the file extension, choose the reader, which fills a flat list of cells; their bounding box is
 * then checked for size and laid out as a grid. Problems found here are thrown as db::DbError with
 * one of the messages below, each ending in the file name.
 */
#include "platform/db/dberror.h"
#include "platform/excel/reader_parts.h"
#include "platform/excel/workbook.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace excel {

QString msgMissing(const QString& file)
{
    return QStringLiteral("找不到Excel文件：") + file;
}
QString msgNotWorkbook(const QString& file)
{
    return QStringLiteral("文件不是Excel工作簿或已经损坏，不能读取：") + file;
}
QString msgEncrypted(const QString& file)
{
    return QStringLiteral("Excel文件设有密码保护，请先取消密码再导入：") + file;
}
QString msgEmptySheet(const QString& file)
{
    return QStringLiteral("Excel文件的第一个工作表是空的，没有可导入的数据：") + file;
}
QString msgTooLarge(const QString& file)
{
    return QStringLiteral("Excel工作表太大，不能读取：") + file;
}

QString cellName(int row, int col)
{
    QString letters;
    // Letters count from 1 with no zero digit, hence the c - 1 at each step. Column 27 starts as
    // 28, gives B, then 1 gives A: with row 4 the name is "AB5".
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

namespace {

enum class Kind { Zip, Ole, Other };

Kind sniff(const QString& file, bool& encrypted)
{
    encrypted = false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(msgMissing(file));
    const QByteArray head = f.read(8);
    if (head.startsWith("PK\x03\x04"))
        return Kind::Zip;
    if (head == QByteArray::fromHex("d0cf11e0a1b11ae1")) {
        // An encrypted .xlsx is a compound file holding the encrypted package;
        // its directory names it in UTF-16.
        static const QByteArray name = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
        // Back to the start, since reading the signature moved the position.
        f.seek(0);
        while (!f.atEnd()) {
            const QByteArray chunk = f.read(1 << 20);
            if (chunk.contains(name)) {
                encrypted = true;
                break;
            }
            // Steps back by the length of the name, so one split across two chunks is found whole
            // in the next.
            if (!f.atEnd())
                f.seek(f.pos() - name.size());
        }
        return Kind::Ole;
    }
    return Kind::Other;
}

} // namespace

Sheet readFirstSheet(const QString& file)
{
    const QFileInfo fi(file);
    if (file.isEmpty() || !fi.exists() || !fi.isFile())
        throw db::DbError(msgMissing(file));

    bool encrypted = false;
    const Kind kind = sniff(file, encrypted);
    // Must come before the choice of reader: an encrypted .xlsx is reported as Ole and would
    // otherwise go to readXls.
    if (encrypted)
        throw db::DbError(msgEncrypted(file));

    detail::RawCells cells;
    if (kind == Kind::Zip)
        detail::readXlsx(file, cells);
    else if (kind == Kind::Ole)
        detail::readXls(file, cells);
    else
        throw db::DbError(msgNotWorkbook(file));

    if (cells.empty())
        throw db::DbError(msgEmptySheet(file));

    // Cells in B3:D10 give r0 = 2, r1 = 9, c0 = 1 and c1 = 3: three columns, a heading row and
    // seven rows below it. Unresolved cells widen the box too.
    int r0 = INT_MAX, r1 = -1, c0 = INT_MAX, c1 = -1;
    for (const auto& c : cells) {
        r0 = std::min(r0, c.row);
        r1 = std::max(r1, c.row);
        c0 = std::min(c0, c.col);
        c1 = std::max(c1, c.col);
    }
    const int ncols = c1 - c0 + 1;
    const int nrows = r1 - r0;   // rows below the headings
    // The sheet is handed on as a full grid of rows and columns: its size is bounded,
    // and beyond a modest size it must be filled in proportion to it.
    const qint64 grid = qint64(ncols) * qint64(nrows + 1);
    const qint64 kept = qint64(cells.size());
    // Checked before the grid is allocated, since two cells in far corners are enough to span a
    // huge one.
    if (kept > detail::kMaxCells || grid > detail::kMaxGridCells ||
        (grid > detail::kSparseGridCells && grid > detail::kGridCellsPerValue * kept))
        throw db::DbError(msgTooLarge(file));

    Sheet s;
    std::vector<std::pair<int, int>> unresolved;
    for (const auto& c : cells)
        if (c.unresolved)
            unresolved.emplace_back(c.row, c.col);
    // Sorted by row, then column, so the names do not depend on the order the reader delivered the
    // cells.
    std::sort(unresolved.begin(), unresolved.end());
    for (const auto& [row, col] : unresolved)
        s.unresolved << cellName(row, col);
    s.headings.resize(ncols);
    s.rows.resize(nrows);
    for (auto& row : s.rows)
        row.resize(ncols);
    // The texts are moved out, so cells must not be read after this loop. Positions without a
    // cell, or with an unresolved one, stay empty.
    for (auto& c : cells) {
        if (c.unresolved)
            continue;
        if (c.row == r0)
            s.headings[c.col - c0] = std::move(c.text);
        else
            s.rows[c.row - r0 - 1][c.col - c0] = std::move(c.text);
    }
    // Numbered from the left edge of the box, not of the sheet: with data starting in column B, an
    // empty heading there becomes "F1".
    for (int i = 0; i < ncols; ++i)
        if (s.headings[i].isEmpty())
            s.headings[i] = QStringLiteral("F") + QString::number(i + 1);
    return s;
}

} // namespace excel
