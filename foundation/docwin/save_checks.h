#pragma once
// The checks an entry tab makes before it saves.
#include "foundation/doc_limits.h"

#include <QString>
#include <initializer_list>
#include <utility>

class QComboBox;
class QLineEdit;

namespace docwin {

// A check and what it says when it fails.
using SaveCheck = std::pair<bool, QString>;

// The first check that fails says its refusal; true when all pass.
bool checkInOrder(std::initializer_list<SaveCheck> checks);

// The checks the entry tabs share, for checkInOrder.
SaveCheck hasLinesCheck(bool hasLines);                           // "单据中没有业务发生，不能保存！"
// The party box names the party chosen (`sn` of side "kh" or "ghs").
SaveCheck partyCheck(const QLineEdit* party, const QString& side, const QString& sn, const QString& refusal);
SaveCheck staffCheck(const QComboBox* staff);                      // "请选择经办人！"
SaveCheck warehouseCheck(const QComboBox* warehouse);              // "请选择仓库！"
// The lines under the number and the header's total as shown keep the documents'
// bounds (doclimits::refusal).
SaveCheck boundsCheck(doclimits::Doc doc, const QString& number, const doclimits::Header& header = {});

} // namespace docwin
