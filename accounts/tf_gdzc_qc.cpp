/*
 * Asks for the opening value of the fixed assets and stores it through gdzc::setOpening. That call
 * decides whether an opening is still allowed, and on refusal the dialog stays open with the
 * amount kept.
 */
#include "accounts/tf_gdzc_qc.h"
#include "accounts/dialog_buttons.h"
#include "accounts/gdzc_post.h"
#include "accounts/xjyh_entry.h"

#include "platform/ui/hooks.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TF_Gdzc_Qc* F_Gdzc_Qc = nullptr;

namespace {
// The assets window shows the same sentence when it refuses to open this dialog, so a change of
// wording belongs in both places.
const QString kClosed = QStringLiteral("固定资产已经存在资产增加或减少或期初资产，不能再期初建账！");
}

TF_Gdzc_Qc::TF_Gdzc_Qc(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Gdzc_Qc"));
    setWindowTitle(QStringLiteral("固定资产期初建账"));
    setMinimumWidth(320);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_amount = makeXjyhAmountBox(this, QStringLiteral("tfyje"));
    m_amount->setPrefix(QStringLiteral("￥"));
    m_amount->setGroupSeparatorShown(true);
    form->addRow(QStringLiteral("期初金额："), m_amount);
    root->addLayout(form);
    addDialogButtons(this, root, [this] { btnOKClick(); }, {}, QStringLiteral("增加(F5)"));
}

// The form object is reused between openings, so the last amount is cleared here.
void TF_Gdzc_Qc::formActivate() { m_amount->setValue(0); }

bool TF_Gdzc_Qc::btnOKClick()
{
    // The window checks before it opens this dialog; a movement written meanwhile
    // (another operator) still closes the opening.
    if (!gdzc::setOpening(m_amount->value())) {
        ui::showMsg(kClosed);
        return false;
    }
    ui::showMsg(QStringLiteral("保存成功！"));
    close();
    return true;
}
