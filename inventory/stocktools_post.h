#pragma once
// The stock tools: the check of stock rows against the goods ledger, the recompute
// of the ledger's running balances, the synchronisation of the two and the change
// of a goods' average cost. Each tool writes all of its rows or none.
#include "inventory/stockwin_common.h"
#include "platform/db/database.h"

#include <QString>
#include <vector>

namespace stocktools {

// The goods-issue or goods-receipt step is on: the book stock kc_zsl is the one the
// ledger balance stands for, and the synchronisation offers four ways.
bool bookStockMode();

// The stock rows whose quantity (kc_zsl in book-stock mode, else kc_sl) differs
// from the balance gl_kc of the goods' last ledger row in that warehouse (latest
// date, then the largest id). ck "" for all warehouses; key as typed, already
// trimmed and sanitised (found literally).
QString checkSql(const QString& ck, const QString& key, db::Params& ps);

// Re-threads the running balances of one goods' ledger in one warehouse from the
// start date on, from the balance of that warehouse's last row before that date
// (nothing: 0). Rows that re-average do; every other row keeps the average stored in
// it (an opening row its opening cost) and is valued at it.
void updateglist(const QString& gSn, const QString& ckSn, const QString& start);

// The recompute: removes the carry-forward rows, the duplicate stock rows (of the
// warehouse, or all for ""), re-threads every stock row's ledger from the start date,
// then sets every goods' total stock and every stock row's sold quantity from the books.
void recompute(const QString& start, const QString& ck, const stockwin::ProgressFn& progress = {});

// A goods in a warehouse listed by the check.
struct Listed {
    QString gSn, ckSn;
};
// The synchronisation ways, as the choice box offers them.
enum class SyncWay {
    LedgerToStock,      // 用结存数量替换当前库存数量 / 帐面库存数量
    StockToLedger,      // 用当前库存数量 / 帐面库存数量替换结存数量
    CurrentToBook,      // 用当前库存数量替换帐面库存数量 (book-stock mode)
    BookToCurrent,      // 用帐面库存数量替换当前库存数量 (book-stock mode)
};
// Synchronises every listed goods and warehouse the chosen way, as they stand now.
void synchronise(const std::vector<Listed>& rows, SyncWay way, const stockwin::ProgressFn& progress = {});

// Sets the average cost of a goods in one warehouse (ck "-1": in every warehouse and
// as the goods' own average), with the balance of its last ledger row there.
void setAverageCost(const QString& gSn, const QString& ck, double price);

} // namespace stocktools
