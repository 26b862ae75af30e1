#pragma once
#include <QString>

// The header of a pending purchase receipt (jxc_jhd) as the change-date dialog
// leaves it. The document's amounts, lines and salesperson stay as they are.
struct CgjhHeaderEdit {
    QString oldNumber;   // the number the document has now
    QString number;      // the number it gets (the same when the date kept its day)
    QString ghsSn;
    QString ckSn;
    QString date;        // yyyy-MM-dd
    QString fpno;
    double fpje = 0;
    double yf = 0;       // freight
    double bzf = 0;      // packing fee
    bool wePay = false;  // 我方付费
};

// Who pays freight and packing: empty when there is neither, else "对方付运费"
// or, when we pay, "我方付运费".
QString cgjhYffs(double yf, double bzf, bool wePay);

// Rewrites the header, moves the lines of every operator to the new number and
// points the document's contract at the new number and supplier: all or nothing.
void saveCgjhHeaderEdit(const CgjhHeaderEdit& e);
