#pragma once
#include "accounts/party_cols.h"

// The four registration windows (receivables, payables, collections, payments) are
// one family over jxc_ysyfk_dj; a RegKind holds everything that differs between them.
struct RegKind : PartyCols {
    QString djlx;            // YS, YF, SK, FK: k_djlx and the number prefix
    bool cash = false;       // collections and payments name an account and reach the cash journal

    QString pickerQuery;     // the party picker's list
    QString partyCaption;    // grid and print column of the party name
    QString partyBox, keyBox;   // object names of the party box and the keyword box
    bool keepKeyword = false;   // the keyword survives a new showing of the window

    QString windowName, caption, dialogName, dlgAdd, dlgModi, group, partyLabel, balanceName;
    QString amountField, amountCaption, amountLabel, methodCaption, accountLabel;
    QString fkfs;            // stored k_fkfs of receivables and payables
    QString djtxt;
    int auditRight = 0;      // wlzk position enabling the audit button

    QString noParty, zeroAmount, askAudit, askUnaudit, askDelete;
    QString logAdd, logModi, logDelete;   // logDelete empty: deleting writes no line
    bool askBeforeStateCheck = false;     // un-audit asks before it re-reads the state
    QString printTitle;

    bool (*check)(const QString&) = nullptr;
    bool (*uncheck)(const QString&) = nullptr;

    static const RegKind& ys();
    static const RegKind& yf();
    static const RegKind& sk();
    static const RegKind& fk();
};

namespace regs {
// The one list query the four registration windows show and edit.
inline const QString kList = QStringLiteral("Q_Yskdj");
} // namespace regs
