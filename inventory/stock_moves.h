#pragma once
// Steps the inventory postings share: reading a document's ledger rows back,
// moving a warehouse's stock row and its month totals. Each runs inside the
// posting's transaction.
#include "foundation/leaving_follow.h"

#include <QString>
#include <vector>

namespace inventory {

struct LedgerMove {
    qint64 id = 0;
    qint64 id2 = 0;
    QString gSn, ckSn, kdrq;
    double sl = 0;    // gl_sl
    double je = 0;    // gl_je, 0 when empty
    double zje = 0;   // gl_zje, 0 when empty
    double dj = 0;    // gl_dj
};

// The ledger rows of a document, in id order.
std::vector<LedgerMove> ledgerMoves(const QString& djh);

// Today as "yyyy-MM-dd".
QString today();
// The month "yyyy-MM" of a document date.
QString monthOf(const QString& date);

bool stockRowExists(const QString& gSn, const QString& ckSn);
// A new stock row holding the quantity at the given cost.
void insertStockRow(const QString& gSn, const QString& ckSn, double sl, double cbj);
// kc_sl and kc_zsl both move by sl.
void addStock(const QString& gSn, const QString& ckSn, double sl);
void addGoodsKc(const QString& gSn, double sl);
// The warehouse's month row moves by the quantity and value.
void addMonth(const QString& month, const QString& ckSn, double sl, double value);

// Whether a stock difference is booked as an expense or an income: by the sign of
// its value (a stock-take nets gains and losses), or by the kind of document.
using CostKind = books::DifferenceKind;

// The already-audited expense or income row that books the value S of a document's
// stock difference, S as it is (an expense of a loss is negative) to the cent; nothing
// when S is 0 (books::bookStockDifference: a row already booked takes S).
void addCostDifference(const QString& djh, const QString& date, double s, const QString& uSn, const QString& note,
                       CostKind kind = CostKind::BySign);
// Removes the row addCostDifference wrote for the document.
void removeCostDifference(const QString& djh, const QString& note);

} // namespace inventory
