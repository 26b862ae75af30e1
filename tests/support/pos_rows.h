#pragma once
// Point-of-sale rows as the selling screen leaves them in the data file, made from a
// seed: receipts "XS" (jxc_posxsd / jxc_posxssp) and returns "XT" (jxc_posthd /
// jxc_posthsp) with their goods-ledger rows marked "99", plus the cashiers,
// salespersons, goods and members they name. The same seed and options give the same
// rows, so a test can sum what it expects from the returned documents without SQL.
//
// Shapes and signs:
//  - receipt and return lines keep positive quantities and amounts; a return line
//    also carries the quantity of the sale it returns (pos_xssl);
//  - headers: pos_yfje = the lines' total, pos_mlje = the odd fen rounded off,
//    pos_sfje = pos_yfje - pos_mlje, the tenders (pos_xj, pos_czk, pos_yhk, pos_djq)
//    add up to pos_sfje, pos_yhzkje = rounding-off plus the lines' discounts;
//  - ledger rows: xs rows positive, profit = amount - total cost; xt rows with negated
//    quantity, amounts and cost, profit = cost - amount; gl_kdrq is the sale's date
//    and time, a_name the cashier, u_name the salesperson, gl_fdmc "99".
// Stock rows are not moved: the windows that read these rows do not look at stock.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace pos_rows {

struct Line {
    QString gSn;
    double dj = 0;     // unit price (定价)
    double dzl = 1;    // discount rate
    double sl = 0;     // quantity, positive also on returns
    double zje = 0;    // line amount, positive also on returns
    double cbj = 0;    // unit cost
    double xssl = 0;   // returns: quantity of the sale returned
};

struct Doc {
    QString djh;          // "XS…" receipt, "XT…" return
    QString xsrq;         // "yyyy-MM-dd hh:mm:ss"
    QString hySn;         // member code, "" without a member
    QString cashier;      // a_name of the header and its lines
    QString uSn = QStringLiteral("100001");   // salesperson
    QString khSn = QStringLiteral("100001");
    QString ckSn = QStringLiteral("100001");
    int zffs = 1;
    double yfje = 0, sfje = 0, mlje = 0, yhzkje = 0;
    double xj = 0, czk = 0, yhk = 0, djq = 0;
    double bcjf = 0;
    QString note;
    std::vector<Line> lines;

    bool isReturn() const { return djh.startsWith(QLatin1String("XT")); }
    QString day() const { return xsrq.left(10); }
    double qty() const;      // sum of the lines' quantities as stored
    double amount() const;   // sum of the lines' amounts as stored
};

struct Options {
    unsigned seed = 1;
    QDate from;            // default: the first day of the current month
    QDate to;              // default: today
    int receipts = 20;
    int returns = 4;       // each returns part of a line of an earlier receipt
    int maxLines = 3;      // lines per receipt, 1 to maxLines
    bool ledger = true;    // write the "99" goods-ledger rows
    bool slips = false;    // write a jxc_lsxsd / jxc_xsthd header under each number, as the screen does (a slip marked ls_dhbz 1)
};

// The master rows the documents name; addMasters writes whichever is missing.
// Cashiers (jxc_admin, role 100001): "王丽", "王丽华" (contains the first), "赵强".
// Salespersons (jxc_user, u_xs 1): 100001 默认员工 and 100002 "导购小刘".
// Goods 10000001 … 10000006 in class 1000; members 100002 (8001 李明, 普通会员),
// 100003 (8002 王芳, 金卡会员 100002) and 100004 (8003 张伟, 普通会员).
QStringList cashiers();
QStringList goods();
QStringList members();
void addMasters();

// Writes the documents of the options (masters first) and returns them in the order written.
std::vector<Doc> generate(const Options& options = {});
// Writes one document as it stands (masters are not added): header, lines, and with
// `ledger` its ledger rows, with `slip` the header of a sales slip or customer return.
void write(const Doc& doc, bool ledger = true, bool slip = false);
// As `write` with its ledger rows, and moves the stock rows as the till does: a sale takes
// its lines out of the warehouse's stock row, a return puts them back; the goods total stays.
void writeAsTill(const Doc& doc, bool slip = false);

// A goods' name and price as addMasters writes them.
QString goodsName(const QString& gSn);
QString userName(const QString& uSn);

} // namespace pos_rows
