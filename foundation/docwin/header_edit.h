#pragma once
#include <QString>

namespace docwin {

// A pending document's header as the operator left it in its header dialog.
struct HeaderEdit {
    QString oldNumber;   // the number at opening
    QString number;      // the number shown (new when the date changed)
    QString partySn;     // supplier or customer
    QString ckSn;
    QString date;        // yyyy-MM-dd
    QString fpno;
    double fpje = 0;
    double yf = 0;       // freight
    double bzf = 0;      // packing fee
    bool wePay = false;  // 我方付费

    // Who pays freight and packing: empty when there is neither, else "对方付运费"
    // or, when we pay, "我方付运费".
    QString yffs() const
    {
        if (yf <= 0 && bzf <= 0)
            return QString();
        return wePay ? QStringLiteral("我方付运费") : QStringLiteral("对方付运费");
    }
};

} // namespace docwin
