#pragma once
#include "accounts/party_cols.h"

// The two account lists over the money ledger jxc_ysyfk (customers' receivables and
// suppliers' payables) differ only in these values.
struct LedgerKind : PartyCols {
    QString balanceCol;
    QString partyBox, keyBox, partyLabel;
    QString windowName, caption, openText;
    QString codeCaption, nameCaption, methodCaption, qcCaption, yfCaption, sfCaption, ljCaption;
    QString allParties;          // check box and the recompute's "all" text
    QString docButton, docPopup, docPrefix, refuseSummary, refuseKind, docDialog;
    QString jsName, jsCaption, jsGroup, jsQuestion;
    QString detailTemplate, summaryTitle;

    static const LedgerKind& kh();
    static const LedgerKind& ghs();
};
