/*
 * Describes the sales invoice dialog to the shared one: fpxsSeleSpec() fills in side, captions,
 * missing-customer message and note limit, and the base class does the rest.
 */
#include "sales/tf_fpxs_sele.h"

TF_Fpxs_Sele* F_Fpxs_Sele = nullptr;

namespace {
docwin::InvoiceDialogSpec fpxsSeleSpec()
{
    docwin::InvoiceDialogSpec s;
    s.objectName = QStringLiteral("TF_Fpxs_Sele");
    s.side = kFpCustomer;
    s.addCaption = QStringLiteral("增加销售发票");
    s.modiCaption = QStringLiteral("修改销售发票");
    s.groupTitle = QStringLiteral("客户信息");
    s.noParty = QStringLiteral("请选择客户！");
    s.noteMaxLength = 64;
    return s;
}
} // namespace

TF_Fpxs_Sele::TF_Fpxs_Sele(QWidget* parent) : docwin::InvoiceDialog(fpxsSeleSpec(), parent) {}
