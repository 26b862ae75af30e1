/*
 * Hands one table description of pending sales slips to the shared document routines, which do the
 * work of all three functions.
 */
#include "sales/spxs_pending.h"

#include "foundation/docwin/pending_posts.h"
#include "foundation/settings.h"

namespace {
// Built on the first call and reused. Its status condition starts with " and ", so it can only
// follow another condition in a statement.
const docwin::PendingDocTables& tables()
{
    static const docwin::PendingDocTables t{QStringLiteral("jxc_lsxsd"), QStringLiteral("jxc_lsxssp"),
                                            QStringLiteral("gl_djh"), QStringLiteral(" and ls_status=0"),
                                            QStringLiteral("ls_zje"), QStringLiteral("ls_yfje"), QStringLiteral("ls_sfje"),
                                            QStringLiteral("ls_jsfs"), &csXsje};
    return t;
}
} // namespace

void deletePendingSpxs(const QString& number) { docwin::deletePendingDoc(tables(), number); }

bool deletePendingSpxsLine(qint64 lineId, const QString& number)
{
    return docwin::deletePendingDocLine(tables(), lineId, number);
}

void updateSpxsShdjYfje(const QString& number) { docwin::updatePendingAmounts(tables(), number); }
