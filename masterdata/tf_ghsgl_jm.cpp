/*
 * Lets the operator edit a short code but writes nothing to the database. Saving sets the global
 * selGSn to "1" and closes, and the entered code stays in tjm for the opener to read.
 */
#include "masterdata/tf_ghsgl_jm.h"
#include "foundation/globals.h"
#include "platform/ui/widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Ghsgl_Jm* F_Ghsgl_Jm = nullptr;

TF_Ghsgl_Jm::TF_Ghsgl_Jm(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Ghsgl_Jm"));
    setWindowTitle(QStringLiteral("修改简码"));
    lName = new QLabel(this);
    tjm = new QLineEdit(this);
    tjm->setMaxLength(20);
    ui::installCharFilter(tjm);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("名称："), lName);
    form->addRow(QStringLiteral("简码："), tjm);
    auto* btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    resize(320, 120);
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { btnSaveClick(); });
}

// The text is not examined, so an empty code is accepted like any other.
void TF_Ghsgl_Jm::btnSaveClick()
{
    // Set before accept, which ends the modal call. Leaving by 退出 does not touch selGSn, so an
    // opener that relies on it must clear it before showing the dialog.
    selGSn = QStringLiteral("1");
    accept();
}
