#pragma once
#include <QString>

// Goods lent to customers: loans (JH), their returns (HH) and their sale (an HH sale
// line plus an audited sales slip). Header jxc_khjh, lines jxc_khjhsp.
//
// A loan moves only the warehouse's current stock kc_sl and the goods total g_kc; the
// book stock kc_zsl, the goods ledger and the money tables are left alone. Each
// routine here writes all of its rows in one transaction or none.
namespace khjh {

// The pending header the entry tab appends for its draft lines, with the log line.
struct LoanHeader {
    QString djh, khSn, ckSn, rq, uSn, note;
};
void saveLoan(const LoanHeader& h, int lineCount);

// Audits the pending loan: asks or refuses on a stock shortage first; nothing happens
// when its header already reads audited. True when the loan was audited.
bool checkDj(const QString& djh);

// Reverses an audited loan that has no return or sale yet: stock back, header pending.
// Logs "取消审核客户借货单". Asks nothing; false (nothing written) when the loan is not
// audited or something has come back from it.
bool unCheck(const QString& djh);
// Something has been returned or sold from a line of the loan.
bool hasReturns(const QString& djh);

// Pending loans: deletion of the whole loan, of one line (the header goes with the last
// line; true then), and a move to a new number and date.
void deletePending(const QString& djh);
bool deletePendingLine(qint64 lineId, const QString& djh);
void renamePending(const QString& oldDjh, const QString& newDjh, const QString& newDate);

// A loan line is still open: lent more than has come back or been sold.
bool lineOpen(qint64 lineId);

// A return of part of a loan line as its own audited HH document.
struct ReturnInput {
    qint64 lineId = 0;
    QString date;        // yyyy-MM-dd
    QString uSn;
    QString note;        // as typed
    double sl = 0;
};
// Refuses (db::Refusal) a quantity the line no longer has open. Returns the HH number.
QString returnGoods(const ReturnInput& in);

// The whole open rest of a loan line sold: an HH sale line and an audited sales slip
// posted like any other.
struct SaleInput {
    qint64 lineId = 0;
    QString date;        // sale date, yyyy-MM-dd
    QString uSn;
    QString note;        // as typed
    double sl = 0;       // the open rest the dialog showed (and priced)
    double dj = 0;       // sale price
    double lsj = 0;      // retail price shown
    double yfje = 0;     // amount due
    double sfje = 0;     // amount paid
    int jsfs = 0;        // 0 按实付款结算, 1 余款记入应收帐
    QString kmmc;        // account the payment goes to
};
struct SaleResult {
    QString hhDjh, xsDjh;
};
// Refuses (db::Refusal) a line that is no longer open, or whose rest changed since the
// dialog read it.
SaleResult loanToSale(const SaleInput& in);

} // namespace khjh
