#pragma once
#include <QString>

// Settles the difference between what a document asks and what was actually paid
// (settlement "按实付款结算"), by the setting csXsjgts: "1" books the difference on
// the document's line of the discount goods "00000000"; "0" spreads it over the
// goods lines and re-prices them. Any other setting does nothing. Runs inside the
// caller's transaction.

// Purchase receipt jxc_jhd / jxc_jhsp by j_sn.
void balanceJhYhje(const QString& jSn, double payable, double paid);
// Sales slip jxc_lsxsd / jxc_lsxssp by gl_djh; gift lines are never spread over.
void balanceXsYhje(const QString& djh, double receivable, double received);
