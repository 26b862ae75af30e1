/*
 * Fills the warehouse and account boxes of a document header and opens picker windows on behalf of
 * a named window. The operator's login and the csCgyh setting decide which warehouses are listed.
 */
#include "foundation/docwin/entry_combos.h"

#include "foundation/combos.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/settings.h"
#include "platform/ui/baseform.h"
#include "platform/ui/widgets.h"

namespace docwin {

void fillEntryWarehouses(ui::ComboBoxSn& box)
{
    // Both conditions must hold for the restricted list: the binding setting is on and the
    // operator's role is not the administrators'.
    if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn())
        fillCxComboBoxSnWhere(box, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                              QStringLiteral("where ck_asn like ") + quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')),
                              QStringLiteral("id"), QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSn(box, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(), QStringLiteral("id"),
                         QStringLiteral("ck_sn"));
    // selectText reports whether the default was found; a default outside the operator's list
    // falls back to the first entry.
    if (!box.selectText(getDefaultCkName()) && box.count() > 0)
        box.setCurrentIndex(0);
}

void fillAccounts(ui::ComboBoxSn& box)
{
    fillCxComboBoxSn(box, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), QString(), QStringLiteral("id"),
                     QStringLiteral("yh_sn"));
    box.setCurrentIndex(box.count() > 0 ? 0 : -1);
}

void openPickerFrom(const QString& from, const QString& window)
{
    // The picker learns its caller through the shared openFrom, so it must be set before opening
    // and cleared afterwards, or a later opening would see a stale caller.
    openFrom = from;
    ui::openWindow(window);
    openFrom.clear();
}

} // namespace docwin
