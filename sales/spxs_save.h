#pragma once
#include <QString>

// What the sales slip window hands to its save: the header of one slip whose
// draft lines are already in jxc_lsxssp under the number.
struct SpxsHeader {
    QString djh, khSn, ckSn, rq, uSn, note, djh2, fpno, kmmc, htSn;
    double yfje = 0;    // receivable box
    double sfje = 0;    // received box
    double fpje = 0, yf = 0, bzf = 0;
    int jsfs = 0;       // settlement item: 0 settled by the amount received, 1 rest on the balance
    bool zj = false;    // "本单商品直接出库" shown and checked
    bool shopPays = false;   // "我方付费"
    int lineCount = 0;  // lines shown in the grid, for the log line
};

// Writes the pending header (status 0), marks the lines issued when asked, binds a
// chosen contract and settles a difference between receivable and received; without
// audit on save it logs the pending slip. All in one transaction.
void saveSpxs(const SpxsHeader& h, bool auditOnSave);

namespace spxs {
// The audit of one pending slip without dialog: separates clashing numbers, refuses
// or asks on a stock shortage, marks the header audited and posts it. The mark, the
// removal of pending duplicates and the posting are written together or not at all.
// True when the slip was posted.
bool checkDj(const QString& djh);
} // namespace spxs
