/*
 * Takes an amount, a handler and a note and writes them as one asset movement. The direction is
 * fixed at construction and decides the captions and what addMovement is told. Each activation
 * clears the fields and the saved id, and a successful save sets that id, which the assets window
 * reads after the dialog closes.
 */
#include "accounts/tf_gdzc_move.h"
#include "accounts/dialog_buttons.h"
#include "accounts/gdzc_post.h"
#include "accounts/xjyh_entry.h"

#include "foundation/textutil.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GdzcMoveForm::GdzcMoveForm(bool decrease, QWidget* parent) : ui::BaseForm(parent), m_decrease(decrease)
{
    setWindowTitle(decrease ? QStringLiteral("减少资产") : QStringLiteral("资产增加"));
    setMinimumWidth(340);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_amount = makeXjyhAmountBox(this, QStringLiteral("tfyje"));
    m_amount->setPrefix(QStringLiteral("￥"));
    m_amount->setGroupSeparatorShown(true);
    form->addRow(decrease ? QStringLiteral("减少金额：") : QStringLiteral("增加金额："), m_amount);
    m_user = new ui::ComboBoxSn(this);
    m_user->setObjectName(QStringLiteral("comUser"));
    form->addRow(QStringLiteral("经办人："), m_user);
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("tnote"));
    m_note->setMaxLength(100);
    ui::installCharFilter(m_note);
    form->addRow(QStringLiteral("附加说明："), m_note);
    root->addLayout(form);
    addDialogButtons(this, root, [this] { btnOKClick(); }, {}, QStringLiteral("增加(F5)"));
}

void GdzcMoveForm::formActivate()
{
    // Without this reset a cancelled dialog would still report the previous save, and the caller
    // would add that movement again.
    m_savedId = 0;
    fillXjyhStaff(*m_user);
    // With no staff the index is -1 and the text empty, so btnOKClick refuses to save.
    m_user->setCurrentIndex(m_user->count() > 0 ? 0 : -1);
    m_amount->setValue(0);
    m_note->clear();
}

bool GdzcMoveForm::btnOKClick()
{
    if (m_amount->value() == 0) {
        ui::showMsg(QStringLiteral("金额必须填写！"));
        return false;
    }
    if (m_user->currentText().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择经办人！"));
        return false;
    }
    m_savedId = gdzc::addMovement(m_decrease, m_amount->value(), replaceSqlChars(m_note->text().trimmed()),
                                  m_user->currentText());
    close();
    return true;
}
