#include "inventory/kcdb_common.h"
#include "foundation/combos.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

namespace kcdbui {

bool negativeStockRefused() { return csKc == QLatin1String("0") || csKc == QLatin1String("False"); }

bool valuedAtSalePrice() { return csDbdj == QLatin1String("1"); }

bool boundToWarehouses() { return csCgyh == QLatin1String("1") && loginRSn != adminRoleSn(); }

QString bindingCondition(const QString& asnColumn, int n)
{
    if (!boundToWarehouses())
        return QString();
    return QStringLiteral(" and %1 like '%'||?%2||'%'").arg(asnColumn).arg(n);
}

void fillWarehouses(ui::ComboBoxSn& box, const QString& allItem)
{
    if (boundToWarehouses())
        fillCxComboBoxSnAll(box, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                            QStringLiteral("where ck_asn like ") + quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')), QStringLiteral("id"),
                            QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSn(box, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), allItem, QStringLiteral("id"),
                         QStringLiteral("ck_sn"));
}

void setPriceColumns(ui::DataGrid& grid, const QString& djField, const QString& sjField, const QString& zjeField)
{
    if (!valuedAtSalePrice()) {
        grid.setColumnVisible(djField, qxShowCbj);
        if (!zjeField.isEmpty())
            grid.setColumnVisible(zjeField, qxShowCbj);
        grid.setColumnVisible(sjField, false);
    } else {
        grid.setColumnVisible(sjField, true);
        grid.setColumnVisible(djField, false);
        if (!zjeField.isEmpty())
            grid.setColumnVisible(zjeField, true);
    }
}

void periodPresetDates(int preset, QDate& from, QDate& to)
{
    const QDate t = QDate::currentDate();
    const QDate monthStart(t.year(), t.month(), 1);
    const QDate prevStart = monthStart.addMonths(-1);
    from = to = t;
    switch (preset) {
    case 1: from = to = t.addDays(-1); break;
    case 2: from = to = t.addDays(-2); break;
    case 3: from = t.addDays(-7); break;
    case 4: from = prevStart; break;
    case 5: from = monthStart; break;
    case 6: from = prevStart; to = monthStart.addDays(-1); break;
    case 7: from = QDate(2010, 1, 1); break;
    default: break;
    }
}

} // namespace kcdbui
