#pragma once
#include "accounts/ledger_kind.h"
#include "platform/db/database.h"

#include <QString>

// What the account lists over jxc_ysyfk are asked for: the period (to carries its
// time of day), the chosen party (partyChosen with an empty party matches nothing),
// the handler ("-1" for all), the keyword, and whether the summary lists parties with
// a balance and no movement in the period too.
struct LedgerFilter {
    QString from, to;
    bool partyChosen = false;
    QString party;
    QString handler = QStringLiteral("-1");
    QString key;
    bool withIdle = false;
};

// The detail table (an opening line per party in front of the period's rows, only when
// every handler is listed) and the summary table (a line per party), with their values.
QString ledgerDetailSql(const LedgerKind& kind, const LedgerFilter& f, db::Params& ps);
QString ledgerSummarySql(const LedgerKind& kind, const LedgerFilter& f, db::Params& ps);
