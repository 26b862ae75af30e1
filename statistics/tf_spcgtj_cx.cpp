#include "statistics/tf_spcgtj_cx.h"

#include "foundation/combos.h"
#include "foundation/globals.h"
#include "foundation/party_picker.h"
#include "platform/ui/widgets.h"
#include "statistics/listmech.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Spcgtj_Cx* F_Spcgtj_Cx = nullptr;

TF_Spcgtj_Cx::TF_Spcgtj_Cx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Spcgtj_Cx"));
    setWindowTitle(QStringLiteral("查找"));
    resize(560, 260);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    tGhs = new QLineEdit(this);
    tGhs->setObjectName(QStringLiteral("tGhs"));
    ui::installCharFilter(tGhs);
    form->addRow(QStringLiteral("供 货 商："), tGhs);
    comCk = new ui::ComboBoxSn(this);
    comCk->setObjectName(QStringLiteral("comCk"));
    form->addRow(QStringLiteral("仓        库："), comCk);
    comUser = new ui::ComboBoxSn(this);
    comUser->setObjectName(QStringLiteral("comUser"));
    form->addRow(QStringLiteral("经 办 人："), comUser);
    comDj = new QComboBox(this);
    comDj->setObjectName(QStringLiteral("comDj"));
    comDj->addItems({QStringLiteral("所有单据"), QStringLiteral("进货单"), QStringLiteral("退货单")});
    form->addRow(QStringLiteral("单      据："), comDj);
    root->addLayout(form);
    ghsPicker = new PartyPicker(false, this);
    ghsPicker->setMatchCode(true);
    root->addWidget(ghsPicker);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = stats::addButton(this, buttons, QStringLiteral("btnOk"), QStringLiteral("确定(F5)"));
    btnExit = stats::addButton(this, buttons, QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
    root->addLayout(buttons);

    stats::onKeyUp(tGhs, [this] { tGhsKeyUp(); });
    connect(ghsPicker->okButton(), &QPushButton::clicked, this, [this] { btnGhsOkClick(); });
    connect(ghsPicker, &PartyPicker::rowDoubleClicked, this, [this] { btnGhsOkClick(); });
    connect(ghsPicker->exitButton(), &QPushButton::clicked, ghsPicker, &QWidget::hide);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { btnOkClick(); });
}

void TF_Spcgtj_Cx::formActivate()
{
    selGhsSn.clear();
    tGhs->clear();
    tGhs->setFocus();
    ghsPicker->hide();
    stats::fillWarehouseCombo(*comCk);
    fillCxComboBoxSnAll(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("所有业务员"),
                        QStringLiteral("where u_name<>''"), QStringLiteral("id"), QStringLiteral("u_sn"));
    comUser->setCurrentIndex(0);
    comDj->setCurrentIndex(0);
    ghsPicker->openPartiesByCk();
}

bool TF_Spcgtj_Cx::formCloseQuery()
{
    ghsPicker->close();
    return true;
}

void TF_Spcgtj_Cx::btnOkClick()
{
    dlgResult = QStringLiteral("1");
    close();
}

void TF_Spcgtj_Cx::tGhsKeyUp() { ghsPicker->filter(tGhs->text()); }

void TF_Spcgtj_Cx::btnGhsOkClick()
{
    QString sn, name;
    ghsPicker->pick(sn, name);
    tGhs->setText(name);
    selGhsSn = sn;
}
