#pragma once
#include <QString>
#include <array>

// One goods item as the add and modify dialogs hand it over: the texts already
// trimmed, the short codes already made.
struct GoodsValues {
    QString sn, name, jm;
    QString ggName, ggJm;              // author
    QString colorName, colorJm;        // publisher
    QString dwName, sptm, bz;
    QString gcSn;
    int gcCid = 0;
    double jj = 0, sj = 0, lsj = 0;
    std::array<double, 5> sjLevels{};  // g_sj1 .. g_sj5
    int zdkc = 0;
    double dzll = 1;
    bool tjsp = false, tjqx = false;
    double tj = 0, hyj = 0;
    QString ks, js;                    // "yyyy-MM-dd HH:mm:ss"
    bool iszp = false;
    double zpjf = 0;
    int tclb = 0;
    double tc = 0;
    bool jy = false;
};

// A new goods item, and with an opening quantity above 0 its opening stock in the
// warehouse: the month's stock row, the stock row and one "qc" ledger row valued at
// the purchase price. All of it in one transaction.
void postNewGoods(const GoodsValues& g, double openingQty, const QString& ckSn, const QString& ckName);

// The day and the default operator an opening-stock ledger row is written with; an
// import of many goods takes them once.
struct OpeningLedgerStamp {
    QString today;
    QString userName;
    static OpeningLedgerStamp now();
};

// What the opening-stock ledger row copies from the goods row just written.
struct OpeningGoods {
    QString sn, name, jm, dwName, ggName, colorName, bz;
    double jj = 0;    // purchase price
    double qty = 0;   // opening stock
};

// The opening-stock ledger row (kind "qc", "期初建账") of a goods item just written,
// in that warehouse: its opening stock at its purchase price. It is written from the
// values the caller holds, not read back from the goods row: an insert from a select
// may write many rows, so SQLite keeps a statement journal for it, and an import of
// thousands of goods spent more on those journals than on the rows themselves.
void insertOpeningLedgerRow(const OpeningGoods& g, const QString& ckSn, const QString& ckName);
void insertOpeningLedgerRow(const OpeningGoods& g, const QString& ckSn, const QString& ckName,
                            const OpeningLedgerStamp& stamp);

// Rewrites the goods row with that id. Stock columns, the cost price, the disabled
// flag, the supplier and the counters stay as they are; no other table changes.
void postGoodsChange(qint64 id, const GoodsValues& g);

// The short code of the publisher of that name, "" when the publisher list has none.
QString publisherJm(const QString& colorName);

// The goods code already stands in documents or stock, so it may no longer change.
bool goodsCodeInUse(const QString& gSn);
