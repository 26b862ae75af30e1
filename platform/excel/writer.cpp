/*
 * Builds an .xlsx workbook with libxlsxwriter in a file beside the target and puts it in the
 * target's place only on close(). The constructor opens that file and the library's workbook,
 * sheets are then added one after another, and close() finishes and commits. The sheet-adding
 * methods share Impl's helpers, which turn a variant into a number, date or text cell and cache
 * the cell formats. A failed write becomes a db::DbError through fail(), and a writer dropped
 * before close() leaves the target alone.
 */
#include "platform/excel/writer.h"

#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/file_errors.h"
#include "platform/db/file_replace.h"
#include "platform/ui/datagrid.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <xlsxwriter.h>

namespace excel {

namespace {

constexpr int kMaxText = 32767;   // longest text a cell holds
// A heading row counts too, so such a sheet takes at most 1048575 data rows.
constexpr int kMaxSheetRows = 1048576;
// Matches text that already looks like the library's own escape. "_x0041_" is written as
// "_x005F_x0041_", which a reader decodes back to "_x0041_".
const QRegularExpression kEscapeLike(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
const QString kDateFormat = QStringLiteral("yyyy-mm-dd");
const QString kDateTimeFormat = QStringLiteral("yyyy-mm-dd hh:mm:ss");

QString msgCannotWrite(const QString& file)
{
    return QStringLiteral("不能写入Excel文件：") + file;
}

// The workbook library's errors in the operator's words.
QString libraryErrorText(lxw_error e)
{
    switch (e) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("内存不足");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE: return QStringLiteral("无法创建文件");
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE: return QStringLiteral("读写磁盘出错");
    // Other codes keep their number, so that the failure can still be told from the message.
    default: return QStringLiteral("Excel文件写入出错（代码 %1）").arg(int(e));
    }
}

} // namespace

QString gridNumberFormat(const QString& gridFormat)
{
    // Accepts "0" or "#,##0", alone or with fixed decimals: "#,##0.00" passes unchanged, while
    // "0.####" and "0." give an empty string.
    static const QRegularExpression plain(QStringLiteral("^(#,##)?0(\\.0+)?$"));
    return plain.match(gridFormat).hasMatch() ? gridFormat : QString();
}

// The order matters: leading apostrophes go before the cut to 31 UTF-16 units, trailing ones after
// it, because the cut can leave one at the end. The cut takes 30 units where the 31st is the first
// half of a surrogate pair. "'a/b'" becomes "a_b"; a name with nothing left but blanks becomes
// "Sheet1".
QString safeSheetName(const QString& name)
{
    QString s = name;
    for (QChar& c : s)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    while (s.startsWith(QLatin1Char('\'')))
        s.remove(0, 1);
    if (s.size() > 31)
        s.truncate(s.at(30).isHighSurrogate() ? 30 : 31);
    while (s.endsWith(QLatin1Char('\'')))
        s.chop(1);
    if (s.trimmed().isEmpty())
        s = QStringLiteral("Sheet1");
    return s;
}

struct WorkbookWriter::Impl {
    QString target;
    std::unique_ptr<db::ReplacingFile> out;   // the workbook beside the target until it is whole
    lxw_workbook* wb = nullptr;
    QList<QByteArray> names;   // libxlsxwriter keeps pointers to sheet names
    QHash<QString, lxw_format*> formats;   // by number format; the workbook owns them

    // Gives one shared format for each number format, made on first use, so that a long column
    // does not add a format for every cell. An empty number format gives null, which the library
    // takes as no format.
    lxw_format* format(const QString& numFormat)
    {
        if (numFormat.isEmpty())
            return nullptr;
        lxw_format*& f = formats[numFormat];
        if (!f) {
            f = workbook_add_format(wb);
            if (!f)
                fail();
            format_set_num_format(f, numFormat.toUtf8().constData());
        }
        return f;
    }

    // Throws the refusal with its reason: the system's error where a file operation
    // failed (`sysErr`), else the library's.
    [[noreturn]] void fail(lxw_error e = LXW_NO_ERROR, int sysErr = 0)
    {
        // The reasons are tried from the most telling down: the system's text, the library's
        // error, then the bare system code. With none of them the message names only the file.
        QString why = db::systemErrorText(sysErr);
        if (why.isEmpty() && e != LXW_NO_ERROR)
            why = libraryErrorText(e);
        if (why.isEmpty() && sysErr != 0)
            why = QStringLiteral("系统错误（代码 %1）").arg(sysErr);
        throw db::DbError(msgCannotWrite(target) + (why.isEmpty() ? QString() : QStringLiteral("（") + why + QStringLiteral("）")));
    }

    // The check runs on the converted name, so names that differ only in replaced characters
    // collide: after "a/b", a sheet "a:b" also becomes "a_b" and is refused.
    lxw_worksheet* sheet(const QString& name)
    {
        names << safeSheetName(name).toUtf8();
        lxw_worksheet* ws = nullptr;
        if (workbook_validate_sheet_name(wb, names.last().constData()) == LXW_NO_ERROR)
            ws = workbook_add_worksheet(wb, names.last().constData());
        if (!ws)
            throw db::DbError(QStringLiteral("工作表名称重复或无效：") + name);
        return ws;
    }

    // Writes no cell for an empty string and cuts a long one to kMaxText UTF-16 units.
    void text(lxw_worksheet* ws, int r, int c, const QString& s, lxw_format* fmt = nullptr)
    {
        if (s.isEmpty())
            return;
        QString t = s.size() > kMaxText ? s.left(kMaxText) : s;
        // The library escapes control characters as "_xHHHH_" but leaves such text as
        // typed, which readers would decode: escape its underscore so it reads back.
        if (t.contains(QLatin1String("_x")))
            t.replace(kEscapeLike, QStringLiteral("_x005F_x\\1_"));
        const QByteArray u = t.toUtf8();
        lxw_error e = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), u.constData(), fmt);
        if (e != LXW_NO_ERROR)
            fail(e);
    }

    void dateTime(lxw_worksheet* ws, int r, int c, const QDate& d, const QTime& t, bool withTime)
    {
        // Outside the dates a workbook holds, the date stays readable as text.
        if (!d.isValid() || d.year() < 1900 || d.year() > 9999) {
            text(ws, r, c, withTime ? QDateTime(d, t).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                    : d.toString(QStringLiteral("yyyy-MM-dd")));
            return;
        }
        // The time stays at midnight unless one is asked for and valid. Milliseconds become a
        // fraction of the second: 5 s and 250 ms give 5.25.
        lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0.0};
        if (withTime && t.isValid()) {
            dt.hour = t.hour();
            dt.min = t.minute();
            dt.sec = t.second() + t.msec() / 1000.0;
        }
        lxw_error e = worksheet_write_datetime(ws, lxw_row_t(r), lxw_col_t(c), &dt,
                                               format(withTime ? kDateTimeFormat : kDateFormat));
        if (e != LXW_NO_ERROR)
            fail(e);
    }

    // Chooses the kind of cell by the variant's type. Dates ignore fmt, because dateTime() sets
    // its own format; types not listed, such as bool, are written as their toString() text.
    void value(lxw_worksheet* ws, int r, int c, const QVariant& v, lxw_format* fmt = nullptr)
    {
        if (!v.isValid() || v.isNull())
            return;
        switch (v.typeId()) {
        case QMetaType::QDate:
            dateTime(ws, r, c, v.toDate(), QTime(), false);
            return;
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            dateTime(ws, r, c, dt.date(), dt.time(), true);
            return;
        }
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            lxw_error e = worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), v.toDouble(), fmt);
            if (e != LXW_NO_ERROR)
                fail(e);
            return;
        }
        default:
            text(ws, r, c, v.toString(), fmt);
        }
    }
};

WorkbookWriter::WorkbookWriter(const QString& file) : d(std::make_unique<Impl>())
{
    d->target = QFileInfo(file).absoluteFilePath();
    d->out = std::make_unique<db::ReplacingFile>(d->target);
    if (!d->out->open())
        d->fail(LXW_ERROR_CREATING_XLSX_FILE, d->out->error());
    lxw_workbook_options opt{};
    // In this mode the library keeps only the current row in memory, so cells must be written in
    // rising row order; a cell of an earlier row can no longer be added.
    opt.constant_memory = LXW_TRUE;   // rows go straight to disk: large exports stay fast
    opt.use_zip64 = LXW_TRUE;
    // Cleared so that a code left by some earlier call is not reported as the cause.
    errno = 0;
    d->wb = workbook_new_opt(QFile::encodeName(d->out->newFileName()).constData(), &opt);
    // A throwing constructor skips the destructor, which loses nothing here: wb is still null, and
    // d releases the rest.
    if (!d->wb)
        d->fail(LXW_ERROR_CREATING_TMPFILE, errno);
}

// After close(), even a failed one, wb is null and nothing is closed twice.
WorkbookWriter::~WorkbookWriter()
{
    if (d->wb) {
        // Abandoned: let the library free itself; what it wrote goes with d->out.
        workbook_close(d->wb);
        d->wb = nullptr;
    }
}

void WorkbookWriter::addSheet(const QString& name, const QStringList& headings, const QList<QList<QVariant>>& rows,
                              const QStringList& numberFormats)
{
    // Checked before the sheet is made, so a refusal adds no empty sheet to the workbook.
    if (rows.size() + 1 > kMaxSheetRows)
        throw db::DbError(QStringLiteral("数据超过Excel工作表的最大行数，不能导出"));
    lxw_worksheet* ws = d->sheet(name);
    // Runs parallel to numberFormats, with null where a column has none. It may be shorter than
    // the rows: value(c) below gives null past its end.
    QList<lxw_format*> colFormat;
    for (int c = 0; c < numberFormats.size(); ++c) {
        colFormat << d->format(numberFormats[c]);
        if (colFormat.last()) {
            lxw_error e = worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), LXW_DEF_COL_WIDTH, colFormat.last());
            if (e != LXW_NO_ERROR)
                d->fail(e);
        }
    }
    for (int c = 0; c < headings.size(); ++c)
        d->text(ws, 0, c, headings[c]);
    for (int r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        for (int c = 0; c < row.size(); ++c)
            d->value(ws, r + 1, c, row[c], colFormat.value(c));
    }
}

void WorkbookWriter::addSheet(const QString& name, const db::DataSet& ds)
{
    const int nrows = ds.rowCount();
    if (nrows + 1 > kMaxSheetRows)
        throw db::DbError(QStringLiteral("数据超过Excel工作表的最大行数，不能导出"));
    lxw_worksheet* ws = d->sheet(name);
    const int ncols = ds.fieldCount();
    for (int c = 0; c < ncols; ++c)
        d->text(ws, 0, c, ds.fieldNameAt(c));
    for (int r = 0; r < nrows; ++r)
        for (int c = 0; c < ncols; ++c) {
            const QVariant v = ds.cell(r, c);
            // Text goes out as the data set's own cellText(); other types keep their variant, so
            // that numbers and dates become real number and date cells.
            if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
                d->text(ws, r + 1, c, ds.cellText(r, c));
            else
                d->value(ws, r + 1, c, v);
        }
}

void WorkbookWriter::addCellSheet(const QString& name, const QList<QList<Cell>>& rows, const QList<double>& columnWidths)
{
    // No heading row is added here, so the rows alone may fill the sheet.
    if (rows.size() > kMaxSheetRows)
        throw db::DbError(QStringLiteral("数据超过Excel工作表的最大行数，不能导出"));
    lxw_worksheet* ws = d->sheet(name);
    for (int c = 0; c < columnWidths.size(); ++c)
        if (columnWidths[c] > 0) {
            lxw_error e = worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), columnWidths[c], nullptr);
            if (e != LXW_NO_ERROR)
                d->fail(e);
        }
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            d->value(ws, r, c, rows[r][c].value, d->format(rows[r][c].numberFormat));
}

void WorkbookWriter::close()
{
    // A second call does nothing.
    if (!d->wb)
        return;
    errno = 0;
    lxw_error e = workbook_close(d->wb);
    // The library frees the workbook even when closing fails. The pointer is dropped before fail()
    // can throw, or the destructor would close it again.
    d->wb = nullptr;
    if (e != LXW_NO_ERROR)
        d->fail(e, errno);
    // Flushed to the disk, then in the target's place by one rename.
    if (!d->out->commit())
        d->fail(LXW_NO_ERROR, d->out->error());
}

void writeGridExport(const ui::GridExport& data, const QString& file)
{
    WorkbookWriter w(file);
    QStringList formats;
    // One entry for each grid format, empty ones included, so that positions still match the
    // columns.
    for (const QString& f : data.formats)
        formats << gridNumberFormat(f);
    w.addSheet(QFileInfo(file).completeBaseName(), data.headings, data.rows, formats);
    w.close();
}

} // namespace excel
