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
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* tab = new PendingTab(owner, std::move(spec), page);
    lay->addWidget(tab);
    return tab;
}

void searchPending(const PendingSearch& s, const QString& party, const QString& key)
{
    QString sql = QStringLiteral("select ") + s.select + QStringLiteral(" from ") + s.from + QLatin1Char(' ');
    Params params{{QStringLiteral(":p"), likeKey(party)}, {QStringLiteral(":k"), likeKey(key)}};
    if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn()) {
        sql += QStringLiteral(" and c.ck_asn like '%'||:asn||'%' ");
        params.append({QStringLiteral(":asn"), loginASn});
    }
    auto like = [](const QString& field, const char* arg) {
        return field + QStringLiteral(" like '%'||:") + QLatin1String(arg) + QStringLiteral("||'%' escape '\\'");
    };
    const QString b = QStringLiteral("b.") + s.party;
    sql += QStringLiteral("and (") + like(b + QStringLiteral("_name"), "p") + QStringLiteral(" or ") +
           like(b + QStringLiteral("_jm"), "p") + QStringLiteral(" or ") + like(b + QStringLiteral("_sn"), "p") +
           QStringLiteral(") and (") + like(QStringLiteral("a.") + s.numberField, "k") + QStringLiteral(" or ") +
           like(QStringLiteral("c.ck_name"), "k") + QStringLiteral(" or ") + like(QStringLiteral("c.ck_sn"), "k") +
           QStringLiteral(" or ") + like(QStringLiteral("a.") + s.noteField, "k") + QStringLiteral(") order by a.id desc");
    openQuerySql(DM().Q(QStringLiteral("Q_Shdj")), sql, params);
}

bool changeDateThrough(const QString& window, QString& number)
{
    modiDateOk.clear();
    selGSn.clear();
    ui::openWindow(window);
    const bool changed = modiDateOk == QLatin1String("1");
    if (changed && !selGSn.isEmpty())
        number = selGSn;
    modiDateOk.clear();
    selGSn.clear();
    return changed;
}

} // namespace docwin
