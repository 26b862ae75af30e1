/*
 * Binds the shared pending-document routines of docwin to the purchase receipt's tables and
 * columns; the three public functions pass tables() on with the number.
 */
#include "purchasing/cgjh_pending.h"

#include "foundation/docwin/pending_posts.h"
#include "foundation/settings.h"

namespace {
const docwin::PendingDocTables& tables()
{
    // Built on the first call; csCgje goes in by address, so its current value can be read later.
    static const docwin::PendingDocTables t{QStringLiteral("jxc_jhd"), QStringLiteral("jxc_jhsp"), QStringLiteral("j_sn"),
                                            QString(), QStringLiteral("jh_zje"), QStringLiteral("j_yfje"),
                                            QStringLiteral("j_sfje"), QStringLiteral("j_jsfs"), &csCgje};
    return t;
}
} // namespace

void deletePendingCgjh(const QString& number) { docwin::deletePendingDoc(tables(), number); }

bool deletePendingCgjhLine(qint64 lineId, const QString& number)
{
    return docwin::deletePendingDocLine(tables(), lineId, number);
}

void updateCgjhShdjYfje(const QString& number) { docwin::updatePendingAmounts(tables(), number); }
