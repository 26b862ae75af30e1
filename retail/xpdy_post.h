#pragma once
#include <QString>

// The receipt printer settings, the one row of jxc_posprint.
struct PosPrintRow {
    bool zjdy = false, dkqx = false, zdqz = false;   // print after checkout, open drawer, cut paper
    int dyfs = 0;   // 0 ordinary printer, 1 receipt printer
    int dyj = 0;    // index of the printer in the installed printers
    int kd = 0;     // paper width: 0 58 mm, 1 80 mm
    QString bt1, bt2, jz1, jz2;   // titles and footers
    QString khs, fs;              // blank lines after a receipt, copies ("5" and "1" when empty)
    bool xfjf = false, fkfs = false, jedx = false, bzxx = false;
};

// Replaces whatever the table held by the one row.
void savePosPrint(const PosPrintRow& r);
// The stored row; false (and defaults) when the table is empty.
bool loadPosPrint(PosPrintRow& r);
