#pragma once
#include <QString>

// The price of the customer's type: the preset price g_sj, or the price level of the
// type ("1001" to "1005" read g_sj1 to g_sj5).
double levelSalePrice(const QString& khSn, const QString& gSn);

// The sale price proposed for a goods on a new line of a sales slip: the price of the
// customer's type, or with csXsdj "1" the customer's last audited price (else that
// level price).
double proposedSalePrice(const QString& khSn, const QString& gSn);
