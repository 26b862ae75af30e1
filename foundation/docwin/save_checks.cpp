#include "foundation/docwin/save_checks.h"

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

SaveCheck partyCheck(const QLineEdit* party, const QString& refusal)
{
    return {!party->text().trimmed().isEmpty(), refusal};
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
