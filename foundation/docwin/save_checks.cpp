/*
 * Works out the conditions a document must meet before it is saved, and shows the message of the
 * first that fails. Each check function gives its answer at once, paired with its refusal. By the
 * time checkInOrder runs, the whole list has been worked out, database lookup included, so its
 * order decides only which message appears.
 */
#include "foundation/docwin/save_checks.h"

#include "foundation/dcomm.h"
#include "platform/ui/hooks.h"

#include <QComboBox>
#include <QLineEdit>

namespace docwin {

bool checkInOrder(std::initializer_list<SaveCheck> checks)
{
    for (const auto& [ok, refusal] : checks)
        if (!ok) {
            ui::showMsg(refusal);
            return false;
        }
    return true;
}

SaveCheck hasLinesCheck(bool hasLines) { return {hasLines, QStringLiteral("单据中没有业务发生，不能保存！")}; }

SaveCheck partyCheck(const QLineEdit* party, const QString& side, const QString& sn, const QString& refusal)
{
    // The box must name the party chosen: a name typed or scanned over it and never
    // taken from the panel is no party, whichever was chosen before.
    const QString typed = party->text().trimmed();
    // Tested before the query, since an empty box would otherwise match a blank name.
    if (typed.isEmpty())
        return {false, refusal};
    // The side also builds the field names: kh reads kh_name by kh_sn.
    const QString table = side == QLatin1String("kh") ? QStringLiteral("jxc_khxx") : QStringLiteral("jxc_ghsxx");
    const QString name =
        getSqlValue(QStringLiteral("select %1_name from %2 where %1_sn=?1").arg(side, table), {{QString(), sn}});
    return {name.trimmed() == typed, refusal};
}

SaveCheck staffCheck(const QComboBox* staff) { return {!staff->currentText().isEmpty(), QStringLiteral("请选择经办人！")}; }

SaveCheck warehouseCheck(const QComboBox* warehouse)
{
    return {!warehouse->currentText().isEmpty(), QStringLiteral("请选择仓库！")};
}

SaveCheck boundsCheck(doclimits::Doc doc, const QString& number, const doclimits::Header& header)
{
    const QString refusal = doclimits::refusal(doc, number, doclimits::Step::Save, header);
    return {refusal.isEmpty(), refusal};
}

} // namespace docwin
