#pragma once

// Small pieces the document windows and their dialogs build from.

#include "platform/db/dataset.h"
#include "platform/db/value.h"

#include <QPushButton>
#include <QString>
#include <QStringList>

namespace docwin {

// The picked-documents list the pickers fill and read back.
inline const QString kShdj = QStringLiteral("Q_Shdj");

// A button that never takes Return as the dialog's default, so a scan or an
// entry ending in Return does not press it.
inline QPushButton* plainButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The columns a scanned code is compared with in the goods pickers: the barcode, then
// the goods code.
inline const QStringList kGoodsCodeFields{QStringLiteral("g_sptm"), QStringLiteral("g_sn")};

// An open data set with a current row.
inline bool hasRows(db::DataSet& d) { return d.active() && !d.isEmpty() && !d.eof(); }

inline double r6(double v) { return db::roundHalfAway(v, 6); }

} // namespace docwin
