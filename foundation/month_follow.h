#pragma once
// The month rows (jxc_kcjs) follow the stock's value. A posting writes its warehouse's row
// of its month whole (updateCkKcjs) or moves it by the document's own goods
// (addToMonthRow); the walks it sets off may give stock rows of other warehouses another
// cost (a transfer's receiving side following its leaving cost) or its own warehouse's
// after its row was moved, and 修改均价 moves a value without a document. At the end of
// the posting's transaction each warehouse whose stock value moved and whose row was not
// written whole since has its row of the posting's month (of this month where the work
// names none) written whole as well, so the windows reading the month rows show the
// stock rows' value.
#include <QString>

namespace books {

// The stock rows of the warehouse took another cost in the transaction under way.
void noteStockValueMoved(const QString& ckSn);
// The posting under way wrote the warehouse's row of the month: whole (it holds the stock
// now), or moved by the document's own goods (it is written whole at the end).
void noteMonthRowWritten(const QString& month, const QString& ckSn, bool whole);

// 重新计算: each month row of the warehouse (every warehouse when empty) from the month on
// holds what the ledger holds at that month's end: the quantities and values of the last
// rows of its goods up to then. Then each warehouse's last month row holds its stock
// rows' quantity and value, as a posting writes it. Inside the caller's transaction.
void rebuildMonthRows(const QString& fromMonth, const QString& ckSn);

} // namespace books
