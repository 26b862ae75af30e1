#pragma once
#include <QString>

namespace docwin {

// The header of a new return as its window shows it (amounts positive; a return
// stores them negative).
struct ReturnEntry {
    QString number;
    QString partySn;   // the supplier or customer
    QString ckSn;
    QString date;      // yyyy-MM-dd
    double yf = 0;     // owed back
    double sf = 0;     // paid back
    QString uSn;
    QString note;
    QString fpno;
    double fpje = 0;
    QString account;   // the cash or bank account's name, "" when none
};

} // namespace docwin
