#pragma once

// The data module's queries that a list window and its entry dialogs share.

#include "foundation/datamodule.h"
#include "platform/db/dataset.h"

namespace masterdata {

inline db::DataSet& djbz() { return DM().Q(QStringLiteral("Q_Djbz")); }
inline db::DataSet& kdgs() { return DM().Q(QStringLiteral("Q_Kdgs")); }
inline db::DataSet& khType() { return DM().Q(QStringLiteral("Q_Khtype")); }
inline db::DataSet& users() { return DM().Q(QStringLiteral("Q_User")); }

} // namespace masterdata
