#pragma once
#include <QString>

class QWidget;

// The reprint of a point-of-sale document by its number, shared by every window that
// offers "查看单据" on receipts: a receipt "XS" previews report/posxsd.fr3 with its
// lines, a return "XT" report/posthd.fr3; with `giftExchange` (the member manager) a
// gift exchange "DH" previews report/posdhd.fr3. The variables are kdrq (the date),
// yf and sf (amount due and paid in capital money text; not for DH). Any other
// number shows nothing. False when nothing was shown.
bool printPos(const QString& djh, bool giftExchange = false, QWidget* parent = nullptr);
