/*
 * Puts a pending tab on its page, searches the pending headers and runs the date change window.
 * The search leaves its rows in the shared dataset Q_Shdj, whose current row HeaderDateDialog
 * later loads. The date change reports back through the shared modiDateOk and selGSn.
 */
#include "foundation/docwin/entry_pending.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/ui/baseform.h"

#include <QVBoxLayout>

namespace docwin {

PendingTab* addPendingTab(ui::BaseForm* owner, PendingTabSpec spec, QWidget* page)
{
    // Without margins the tab fills the page to its edges.
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* tab = new PendingTab(owner, std::move(spec), page);
    lay->addWidget(tab);
    return tab;
}

void searchPending(const PendingSearch& s, const QString& party, const QString& key)
{
    // The conditions below are appended with "and", so s.from must already end in a where clause.
    QString sql = QStringLiteral("select ") + s.select + QStringLiteral(" from ") + s.from + QLatin1Char(' ');
    // The typed texts are bound as parameters and never become part of the SQL; only the field
    // names from the spec are concatenated.
    Params params{{QStringLiteral(":p"), likeKey(party)}, {QStringLiteral(":k"), likeKey(key)}};
    if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn()) {
        sql += QStringLiteral(" and coalesce(c.ck_asn,'') like '%'||:asn||'%' ");
        params.append({QStringLiteral(":asn"), loginASn});
    }
    // Builds one contains-test: for b.ghs_name and "p" the database sees b.ghs_name like
    // '%'||:p||'%' escape '\', the C++ double backslash being a single one in SQL.
    auto like = [](const QString& field, const char* arg) {
        return field + QStringLiteral(" like '%'||:") + QLatin1String(arg) + QStringLiteral("||'%' escape '\\'");
    };
    // The party, warehouse or staff row a pending header names may have gone since it
    // was saved (the lists join them on the left): it is matched on its own codes then.
    auto named = [](const QString& field) { return QStringLiteral("coalesce(") + field + QStringLiteral(",'')"); };
    const QString b = QStringLiteral("b.") + s.party;
    sql += QStringLiteral("and (") + like(named(b + QStringLiteral("_name")), "p") + QStringLiteral(" or ") +
           like(named(b + QStringLiteral("_jm")), "p") + QStringLiteral(" or ") +
           like(QStringLiteral("a.") + s.party + QStringLiteral("_sn"), "p") + QStringLiteral(") and (") +
           like(QStringLiteral("a.") + s.numberField, "k") + QStringLiteral(" or ") +
           like(named(QStringLiteral("c.ck_name")), "k") + QStringLiteral(" or ") + like(QStringLiteral("a.ck_sn"), "k") +
           QStringLiteral(" or ") + like(QStringLiteral("a.") + s.noteField, "k") + QStringLiteral(") order by a.id desc");
    openQuerySql(DM().Q(QStringLiteral("Q_Shdj")), sql, params);
}

bool changeDateThrough(const QString& window, QString& number)
{
    // Cleared before opening so that leftovers of another window are not taken for this one's
    // answer, and again at the end so none remain. The result is read right after openWindow,
    // which must therefore return only when the window is done.
    modiDateOk.clear();
    selGSn.clear();
    ui::openWindow(window);
    const bool changed = modiDateOk == QLatin1String("1");
    // An unchanged number leaves selGSn empty, and the caller's number then stays as it was.
    if (changed && !selGSn.isEmpty())
        number = selGSn;
    modiDateOk.clear();
    selGSn.clear();
    return changed;
}

} // namespace docwin
