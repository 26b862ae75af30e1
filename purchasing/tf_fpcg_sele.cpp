/*
 * Gives the shared invoice dialog its supplier side, separate captions for adding and modifying,
 * and the message for a missing supplier.
 */
#include "purchasing/tf_fpcg_sele.h"

TF_Fpcg_Sele* F_Fpcg_Sele = nullptr;

namespace {
docwin::InvoiceDialogSpec fpcgSeleSpec()
{
    docwin::InvoiceDialogSpec s;
    s.objectName = QStringLiteral("TF_Fpcg_Sele");
    s.side = kFpSupplier;
    s.addCaption = QStringLiteral("增加进货发票");
    s.modiCaption = QStringLiteral("修改进货发票");
    s.noParty = QStringLiteral("请选择供货商！");
    return s;
}
} // namespace

TF_Fpcg_Sele::TF_Fpcg_Sele(QWidget* parent) : docwin::InvoiceDialog(fpcgSeleSpec(), parent) {}
