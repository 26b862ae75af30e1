#pragma once
// Pieces shared by the two workbook readers; not for use outside platform/excel.
#include <QString>
#include <vector>

namespace excel::detail {

struct RawCell {
    int row;   // 0-based
    int col;   // 0-based
    QString text;
};
using RawCells = std::vector<RawCell>;

// Largest sheet the formats allow; anything beyond is a damaged or crafted file.
constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;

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

} // namespace excel::detail
