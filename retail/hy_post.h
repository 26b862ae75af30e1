#pragma once
#include "platform/db/database.h"

#include <QString>

// Postings of the member cards: opening deposits, top-ups and batch top-ups, the
// member search and the list operations of the member manager. Each posting writes
// all of its rows in one transaction, or none.

// How a member paid: one tender, or cash, credit card and voucher combined.
enum class HyTender { Cash, CreditCard, Voucher, Combined };

struct HyPayment {
    HyTender tender = HyTender::Cash;
    double fkje = 0;    // amount tendered with a single tender
    double xj = 0;      // combined: cash part
    double yhk = 0;     // combined: credit card part
    double djq = 0;     // combined: voucher part
};

// The built-in walk-in member, never listed, changed, topped up or deleted here.
inline QString defaultHySn() { return QStringLiteral("100001"); }

// Grade found by points: the grade whose band holds the points; else the grade with
// the lowest band; "0" when there are no grades.
QString hyflByPoints(double points);
// Some grade has a band of points above zero: the grades move cards by points. The new
// file's one grade (0 to 0) sets none.
bool hyGradeBandsSet();

// Points earned by crediting an amount: with the rule jfJfgz "0" the whole number of
// jfMfje in the amount (0 when jfMfje is 0 or less); with any other rule none.
double hyTopUpPoints(double credited);

// The opening deposit of a new card: a card-journal row "会员开户时充值" and an audited
// cash row on "现金" for the amount due (whatever the tender), re-threaded.
void saveHyKhcz(const QString& hySn, const QString& hyName, double amountDue, const HyPayment& pay);

// What a top-up did to the card.
struct HyTopUpResult {
    double points = 0;     // earned by this top-up
    double balance = 0;    // card balance after it
    double totalPoints = 0;
};

// One top-up: paid `paid`, credited `credited` (the bonus is the difference), in one
// transaction: the card-journal row, the audited cash row on "现金" for the amount paid,
// the card balance and the points.
HyTopUpResult hyTopUp(const QString& hySn, double paid, double credited, const HyPayment& pay, const QString& note);

// The same amount to every ticked member (hy_chk) of the batch list, paid in cash, in
// list order, then the top-up notices; returns how many members were credited.
int hyBatchTopUp(double paid, double credited, const QString& note);

// The batch top-up list: members with their grade and scheme, the walk-in member left
// out, newest first.
QString hyplxfSql();

// The member search of the manager.
struct HySearch {
    QString key;         // as typed; trimmed and passed through replaceSqlChars here
    QString gradeSn;     // "" for every grade
    int status = 0;      // 0 every card, 1 usable, 2 not usable
    QString extraWhere;  // further conditions ("and ..."), from the advanced search
    db::Params extraParams;
};
// SQL and parameters of the member list.
QString hyxxSearchSql(const HySearch& s, db::Params& params);
// SQL of the card movements page: ?1 from, ?2 to (with its time), ?3 the member LIKE pattern.
QString hyxfListSql();

// Deletes a member and takes the introducer's reward back (jfJsrjl points from the
// member named in hy_fsn). The card journal stays. No question, no message.
void deleteHy(const QString& hySn);
// True when a sales slip carries the member.
bool hyHasBusiness(const QString& hySn);

// Sets the points of every member the search lists to 0 (never the walk-in member).
void clearListedHyJf(const HySearch& s);

// A member as the add and modify dialogs give it, texts already in their stored form.
struct HyRecord {
    QString hySn, bh, name, jm, hlSn, hhSn, mm;   // mm "" keeps the stored password on modify
    double jf = 0, zhje = 0;
    bool status = true, sj = true, qx = false;
    QString dqrq, sr, jrrq, sex, tele, mobile, email, zjlx, zjhm, dwzy, address, qtxx, note;
};

// True when another member (any, when exceptHySn is empty) has the card number.
bool isHyBhUsed(const QString& bh, const QString& exceptHySn = {});

// Adds the member and, when `deposit` is above 0, its opening deposit paid as `pay`,
// with the log line "新添加会员：" + card number, all in one transaction.
void addHy(const HyRecord& r, double deposit, const HyPayment& pay);
// Rewrites the member's record (not its card number or balance), with the log line
// "更新会员信息：" + card number, in one transaction.
void modifyHy(const HyRecord& r);
