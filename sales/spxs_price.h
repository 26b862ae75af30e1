#pragma once
#include <QString>

// The sale price proposed for a goods on a new line of a sales slip: the preset price
// g_sj, the price level of the customer's type ("1001" to "1005" read g_sj1 to g_sj5),
// or with csXsdj "1" the customer's last audited price (else that level price).
double proposedSalePrice(const QString& khSn, const QString& gSn);
