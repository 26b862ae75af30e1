// .xls (BIFF) workbooks through libfreexl.
#include "platform/db/dberror.h"
#include "platform/db/value.h"
#include "platform/excel/reader_parts.h"
#include "platform/excel/workbook.h"

#include <QFile>
#include <freexl.h>

namespace excel::detail {

namespace {

struct Handle {
    const void* h = nullptr;
    ~Handle()
    {
        if (h)
            freexl_close(h);
    }
};

// A BIFF workbook encrypted with a password has its FILEPASS record right after
// the BOF record of the workbook globals; the library does not always say so.
bool hasFilePass(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray b = f.read(4 << 20);
    for (const char* bof : {"\x09\x08\x10\x00\x00\x06\x05\x00", "\x09\x08\x08\x00\x00\x05\x05\x00"}) {
        const QByteArray sig(bof, 8);
        const int at = b.indexOf(sig);
        if (at < 0)
            continue;
        const int next = at + 4 + (uchar(b[at + 2]) | uchar(b[at + 3]) << 8);
        if (next + 1 < b.size() && b[next] == '\x2f' && b[next + 1] == '\0')
            return true;
    }
    return false;
}

} // namespace

void readXls(const QString& file, RawCells& out)
{
    if (hasFilePass(file))
        throw db::DbError(msgEncrypted(file));
    auto bad = [&file] { return db::DbError(msgNotWorkbook(file)); };
    Handle x;
    const QByteArray path = QFile::encodeName(file);
    int rc = freexl_open(path.constData(), &x.h);
    if (rc != FREEXL_OK)
        throw bad();

    unsigned int info = 0;
    if (freexl_get_info(x.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        throw db::DbError(msgEncrypted(file));
    if (freexl_get_info(x.h, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
        throw bad();
    if (freexl_select_active_worksheet(x.h, 0) != FREEXL_OK)
        throw bad();

    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(x.h, &rows, &cols) != FREEXL_OK)
        throw bad();
    if (rows > unsigned(kMaxRows) || cols > unsigned(kMaxCols))
        throw db::DbError(msgTooLarge(file));

    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(x.h, r, c, &v) != FREEXL_OK)
                continue;
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT:
                text = QString::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = db::numberToText(v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (v.value.text_value)
                    text = QString::fromUtf8(v.value.text_value);
                break;
            default:
                break;
            }
            if (v.type == FREEXL_CELL_DATETIME && text.endsWith(QLatin1String(" 00:00:00")))
                text.chop(9);
            if (!text.isEmpty())
                out.push_back({int(r), int(c), text});
        }
    }
}

} // namespace excel::detail
