#pragma once
#include <QString>

// Card operations on one member: transfer of stored value between two cards,
// change of card number and password. Each writes its rows in one transaction.

// A password as typed compared with the stored one: both trimmed, the typed one in
// the form passwords are stored in.
bool hyPasswordMatches(const QString& hySn, const QString& typed);

// The form a typed password or card number is stored in.
QString hyStoredText(const QString& typed);

// Longest password the card column holds.
constexpr int kHyPasswordMax = 16;

// Moves `amount` from one card to another: a "会员转帐" journal row for each side
// (negative on the giving side), both balances. No cash row, no log line.
void hyTransfer(const QString& fromSn, const QString& fromBh, const QString& toSn, const QString& toBh, double amount);

// The amount as the transfer texts write it.
QString hyAmountText(double amount);

// Gives the member a new card number and password (both in their stored form).
void hyChangeCard(const QString& hySn, const QString& bh, const QString& mm);
// Sets the member's password (in its stored form).
void hySetPassword(const QString& hySn, const QString& mm);
