/*
 * Builds a query form from a Spec and hands the answer back through its controls, dlgResult and a
 * party code kept outside the dialog. Each opening resets the form in formActivate, typing in the
 * party box filters the picker, and taking a row writes the name into the box and the code into
 * the shared variable. Confirming only sets dlgResult and closes; the caller then reads the
 * controls. The picker is a panel inside the form, so F5 and Esc act on it first while it is
 * visible.
 */
#include "statistics/party_query_dialog.h"
#include "platform/ui/datagrid.h"

#include "foundation/combos.h"
#include "foundation/globals.h"
#include "foundation/party_picker.h"
#include "platform/ui/widgets.h"
#include "foundation/lists/listmech.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stats {
using namespace lists;

PartyQueryDialog::PartyQueryDialog(const Spec& spec, QWidget* parent) : ui::BaseForm(parent), m_spec(spec)
{
    setObjectName(spec.objectName);
    setWindowTitle(spec.title);
    resize(560, 260);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The rows must include Party and Warehouse, since formActivate uses both controls without
    // testing them, and Kind as long as resetKind is true. User may be left out; comUser then
    // stays null.
    for (const auto& [row, caption] : spec.rows) {
        switch (row) {
        case Row::Party: {
            partyBox = new QLineEdit(this);
            partyBox->setObjectName(spec.partyBoxName);
            ui::installCharFilter(partyBox);
            // Without the button the box itself is the form row, and btnSearch stays null, which
            // the connection further down tests.
            if (!spec.pickButton) {
                form->addRow(caption, partyBox);
                break;
            }
            auto* line = new QHBoxLayout;
            line->addWidget(partyBox, 1);
            btnSearch = addButton(this, line, QStringLiteral("btnSearch"), QStringLiteral("..."));
            btnSearch->setFixedWidth(32);
            form->addRow(caption, line);
            break;
        }
        case Row::Warehouse:
            comCk = new ui::ComboBoxSn(this);
            comCk->setObjectName(QStringLiteral("comCk"));
            form->addRow(caption, comCk);
            break;
        case Row::User:
            comUser = new ui::ComboBoxSn(this);
            comUser->setObjectName(QStringLiteral("comUser"));
            form->addRow(caption, comUser);
            break;
        case Row::Kind:
            comDj = new QComboBox(this);
            comDj->setObjectName(QStringLiteral("comDj"));
            comDj->addItems(spec.kinds);
            form->addRow(caption, comDj);
            break;
        }
    }
    root->addLayout(form);
    picker = new PartyPicker(spec.customer, this);
    if (!spec.pickerName.isEmpty())
        picker->setObjectName(spec.pickerName);
    picker->setMatchCode(true);
    if (partyBox)
        picker->grid()->steerFrom(partyBox);
    root->addWidget(picker);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = addButton(this, buttons, QStringLiteral("btnOk"), QStringLiteral("确定(F5)"));
    btnExit = addButton(this, buttons, QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
    root->addLayout(buttons);

    // Connected after all the controls exist, because the picker and the two buttons are created
    // below the form rows.
    onKeyUp(partyBox, [this] { partyKeyUp(); });
    if (btnSearch)
        connect(btnSearch, &QPushButton::clicked, this, [this] { showPicker(); });
    connect(picker->okButton(), &QPushButton::clicked, this, [this] { partyPicked(); });
    connect(picker, &PartyPicker::rowDoubleClicked, this, [this] { partyPicked(); });
    // Hides the panel only: the text in the box and the code picked earlier stay as they are.
    connect(picker->exitButton(), &QPushButton::clicked, picker, &QWidget::hide);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    // While the picker is shown its own 确定(F5) and 退出(Esc) answer the keys: F5 takes
    // the customer shown (the dialog is confirmed with the next F5), Esc hides the picker.
    bindKey(Qt::Key_F5, [this] {
        if (picker->isVisible()) {
            partyPicked();
            // Hiding the panel here is what lets the next F5 reach btnOkClick.
            picker->hide();
            partyBox->setFocus();
        } else {
            btnOkClick();
        }
    });
    bindKey(Qt::Key_Escape, [this] {
        if (picker->isVisible()) {
            picker->hide();
            partyBox->setFocus();
        } else {
            close();
        }
    });
}

// The customer flag of the Spec decides which of the two codes this dialog clears and writes, so a
// customer dialog leaves the supplier's code alone and the reverse.
QString& PartyQueryDialog::selected() const { return m_spec.customer ? selKhSn : selGhsSn; }

void PartyQueryDialog::formActivate()
{
    // The code is emptied with the box, so a party from an earlier opening cannot carry over. If
    // the user only types and never picks, the code stays empty and just the text is available.
    selected().clear();
    partyBox->clear();
    partyBox->setFocus();
    picker->hide();
    // The lists are filled again at each opening, so warehouses and users added meanwhile appear.
    fillWarehouseCombo(*comCk);
    if (comUser) {
        fillCxComboBoxSnAll(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), m_spec.allUsers,
                            QStringLiteral("where u_name<>''"), QStringLiteral("id"), QStringLiteral("u_sn"));
        // Index 0 is the entry for all users, named by allUsers.
        comUser->setCurrentIndex(0);
    }
    // With resetKind off, the kind chosen last time is still selected at the next opening.
    if (m_spec.resetKind)
        comDj->setCurrentIndex(0);
    picker->openPartiesByCk();
}

bool PartyQueryDialog::formCloseQuery()
{
    // The picker is closed along with the dialog, and the closing itself is never refused.
    picker->close();
    return true;
}

void PartyQueryDialog::btnOkClick()
{
    // Set before close(), so the result is in place when the caller regains control.
    dlgResult = QStringLiteral("1");
    close();
}

void PartyQueryDialog::showPicker() { picker->showPanel(); }

void PartyQueryDialog::partyKeyUp() { picker->filter(partyBox->text()); }

void PartyQueryDialog::partyPicked()
{
    QString sn, name;
    picker->pick(sn, name);
    partyBox->setText(name);
    // The code goes to the shared variable while the box shows the name; callers filtering by code
    // must read the variable, not the box.
    selected() = sn;
}

} // namespace stats
