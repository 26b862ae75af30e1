#pragma once
#include <QString>

// Audit and un-audit of stock-takes (jxc_kcpd / jxc_kcpdsp, kind "PD").
namespace kcpd {

// "" or the refusal of the audit: goods of the sheet already moved on a day after
// the count date (any document, any warehouse).
QString getPdMsg(const QString& djh, const QString& pdRq);
// "" or the refusal of the un-audit: goods of the sheet moved on a later day by a
// row written after the sheet's own.
QString getPdMsg2(const QString& djh, const QString& pdRq);

// Audits the pending sheet: one "pd" ledger row per line carrying counted − recorded
// stock, and the stock row, goods and month totals moved by that difference (so
// business posted after the line was made is kept), and the net value booked as
// one audited expense or income. Shows nothing; runs no gate. All or nothing.
void checkDj(const QString& djh);

// Reverses the audited sheet: stock rows and totals move back by the sheet's
// differences (later business stays), its ledger rows and the expense or income
// row go. Does nothing while a pending
// header of the number exists. Shows nothing; runs no gate. All or nothing.
void unCheck(const QString& djh);

} // namespace kcpd
