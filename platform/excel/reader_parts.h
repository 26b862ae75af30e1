#pragma once
// Pieces shared by the two workbook readers; not for use outside platform/excel.
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace excel::detail {

struct RawCell {
    int row;   // 0-based
    int col;   // 0-based
    QString text;
    // A formula cell the workbook saved without its result: it reads as empty, and
    // the reader names it so that an import can say so.
    bool unresolved = false;
};
using RawCells = std::vector<RawCell>;

// Largest sheet the formats allow; anything beyond is a damaged or crafted file.
constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;

// What a sheet may cost in memory. The import windows read goods lists, members and
// counts: a few hundred thousand cells at most. Past these bounds the file is
// refused as too large before it can take the memory.
constexpr qint64 kMaxGridCells = 2'000'000;    // used range (rows x columns), found or declared
constexpr qint64 kMaxCells = 1'000'000;        // cells holding a value, and shared strings
constexpr qint64 kMaxTextChars = 32'000'000;   // characters of the shared strings and kept texts
// A used range beyond this must be filled in proportion: mostly empty rows and
// columns would cost memory for nothing.
constexpr qint64 kSparseGridCells = 500'000;
constexpr qint64 kGridCellsPerValue = 64;

// Cells of the first worksheet. Both throw db::DbError with the reader's messages.
void readXls(const QString& file, RawCells& out);
void readXlsx(const QString& file, RawCells& out);

// A date serial as text: "yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss" or "hh:mm:ss".
// Empty when the serial is outside the dates a workbook can hold.
QString serialToText(double serial, bool date1904, bool withDate, bool withTime);

// What a number format shows: nothing special, a date, a time or both.
struct DateKind {
    bool date = false;
    bool time = false;
    bool any() const { return date || time; }
};
DateKind builtinFormatKind(int numFmtId);
DateKind formatCodeKind(const QString& code);

// A number cell's text that numberToText would print unchanged from its value (no
// exponent, sign only when negative, no leading or trailing zeros, at most 15
// significant digits): such a text can be kept as it is.
bool numberPrintsAsWritten(QByteArrayView text);

} // namespace excel::detail
