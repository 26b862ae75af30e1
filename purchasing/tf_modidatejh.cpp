/*
 * Sets up the shared header date dialog for purchase receipts by naming their fields, line table
 * and CJ prefix, and passes the edited header to saveCgjhHeaderEdit.
 */
#include "purchasing/tf_modidatejh.h"

#include "purchasing/cgjh_redate.h"

TF_ModiDateJh* F_ModiDateJh = nullptr;

namespace {
docwin::HeaderDialogSpec spec()
{
    docwin::HeaderDialogSpec s;
    s.objectName = QStringLiteral("TF_ModiDateJh");
    s.partyObjectName = QStringLiteral("comGhs");
    s.warehouseCaption = QStringLiteral("进货仓库：");
    s.numberField = QStringLiteral("j_sn");
    s.dateField = QStringLiteral("j_jhrq");
    s.fpnoField = QStringLiteral("j_fpno");
    s.fpjeField = QStringLiteral("j_fpje");
    s.yfField = QStringLiteral("j_yf");
    s.bzfField = QStringLiteral("j_bzf");
    s.yffsField = QStringLiteral("j_yffs");
    s.prefix = QStringLiteral("CJ");
    s.lineTable = QStringLiteral("jxc_jhsp");
    s.lineNumber = QStringLiteral("j_sn");
    return s;
}
} // namespace

// The base is constructed first, so comParty can be copied; comGhs is a second pointer to the same
// combo.
TF_ModiDateJh::TF_ModiDateJh(QWidget* parent) : docwin::HeaderDateDialog(spec(), parent), comGhs(comParty) {}

// The result is always true, so only an exception from saveCgjhHeaderEdit can stop the save.
bool TF_ModiDateJh::saveHeader(const docwin::HeaderEdit& e)
{
    saveCgjhHeaderEdit(e);
    return true;
}
