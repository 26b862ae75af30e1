/*
 * Adapts the shared header dialog to pending sales slips. spec() names the slip's fields and its
 * line table for numbering; when the base calls saveHeader(), the checks run first and the edit is
 * written last.
 */
#include "sales/tf_modidatexs.h"

#include "foundation/ledger.h"
#include "platform/ui/hooks.h"
#include "sales/spxs_redate.h"

TF_ModiDateXs* F_ModiDateXs = nullptr;

namespace {
docwin::HeaderDialogSpec spec()
{
    docwin::HeaderDialogSpec s;
    s.objectName = QStringLiteral("TF_ModiDateXs");
    s.customer = true;
    s.partyObjectName = QStringLiteral("comKh");
    s.warehouseCaption = QStringLiteral("出货仓库：");
    s.numberField = QStringLiteral("gl_djh");
    s.dateField = QStringLiteral("ls_xsrq");
    s.fpnoField = QStringLiteral("ls_fpno");
    s.fpjeField = QStringLiteral("ls_fpje");
    s.yfField = QStringLiteral("ls_yf");
    s.bzfField = QStringLiteral("ls_bzf");
    s.yffsField = QStringLiteral("ls_yffs");
    s.prefix = QStringLiteral("XS");
    s.lineTable = QStringLiteral("jxc_lsxssp");
    s.lineNumber = QStringLiteral("gl_djh");
    return s;
}
} // namespace

// comKh is another name for the base's party box, which therefore has to exist before it is copied
// here.
TF_ModiDateXs::TF_ModiDateXs(QWidget* parent) : docwin::HeaderDateDialog(spec(), parent), comKh(comParty) {}

// Returning false means nothing was written: both refusals come before saveSpxsHeaderEdit(). The
// checks use the old number, as the slip is still stored under it.
bool TF_ModiDateXs::saveHeader(const docwin::HeaderEdit& e)
{
    // Both checks run on the warehouse chosen, changed or not.
    const QString missing = spxsGoodsMissingIn(e.oldNumber, e.ckSn);
    if (!missing.isEmpty()) {
        ui::showMsg(QStringLiteral("当前仓库中不存在商品：“") + missing + QStringLiteral("”，不能更换仓库！"));
        return false;
    }
    if (!confirmFkc(checkFkc(e.oldNumber, e.ckSn, QStringLiteral("XS"))))
        return false;
    saveSpxsHeaderEdit(e);
    return true;
}
