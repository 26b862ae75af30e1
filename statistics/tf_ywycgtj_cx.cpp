#include "statistics/tf_ywycgtj_cx.h"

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

TF_Ywycgtj_Cx* F_Ywycgtj_Cx = nullptr;

TF_Ywycgtj_Cx::TF_Ywycgtj_Cx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Ywycgtj_Cx"));
    setWindowTitle(QStringLiteral("查找"));
    resize(560, 260);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    comCk = new ui::ComboBoxSn(this);
    comCk->setObjectName(QStringLiteral("comCk"));
    form->addRow(QStringLiteral("仓库："), comCk);
    comDj = new QComboBox(this);
    comDj->setObjectName(QStringLiteral("comDj"));
    comDj->addItems({QStringLiteral("所有单据"), QStringLiteral("进货单"), QStringLiteral("退货单"), QStringLiteral("付款单")});
    form->addRow(QStringLiteral("单据："), comDj);
    comUser = new ui::ComboBoxSn(this);
    comUser->setObjectName(QStringLiteral("comUser"));
    form->addRow(QStringLiteral("业务员："), comUser);
    auto* ghs = new QHBoxLayout;
    tGhs = new QLineEdit(this);
    tGhs->setObjectName(QStringLiteral("tGhs"));
    ui::installCharFilter(tGhs);
    ghs->addWidget(tGhs, 1);
    btnSearch = stats::addButton(this, ghs, QStringLiteral("btnSearch"), QStringLiteral("..."));
    btnSearch->setFixedWidth(32);
    form->addRow(QStringLiteral("供货商："), ghs);
    root->addLayout(form);
    ghsPicker = new PartyPicker(false, this);
    ghsPicker->setObjectName(QStringLiteral("RzPanel_Ghs"));
    ghsPicker->setMatchCode(true);
    root->addWidget(ghsPicker);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = stats::addButton(this, buttons, QStringLiteral("btnOk"), QStringLiteral("确定(F5)"));
    btnExit = stats::addButton(this, buttons, QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
    root->addLayout(buttons);

    stats::onKeyUp(tGhs, [this] { tGhsKeyUp(); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(ghsPicker->okButton(), &QPushButton::clicked, this, [this] { btnOk2Click(); });
    connect(ghsPicker, &PartyPicker::rowDoubleClicked, this, [this] { btnOk2Click(); });
    connect(ghsPicker->exitButton(), &QPushButton::clicked, this, [this] { btnExit2Click(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    // F5 and Esc act on the dialog itself, also while the picker is shown.
    bindKey(Qt::Key_F5, [this] { btnOkClick(); });
}

void TF_Ywycgtj_Cx::formActivate()
{
    selGhsSn.clear();
    ghsPicker->hide();
    stats::fillWarehouseCombo(*comCk);
    fillCxComboBoxSnAll(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("所有业务员"),
                        QStringLiteral("where u_name<>''"), QStringLiteral("id"), QStringLiteral("u_sn"));
    comUser->setCurrentIndex(0);
    ghsPicker->openPartiesByCk();
    tGhs->clear();
    tGhs->setFocus();
}

bool TF_Ywycgtj_Cx::formCloseQuery()
{
    ghsPicker->close();
    return true;
}

void TF_Ywycgtj_Cx::btnOkClick()
{
    dlgResult = QStringLiteral("1");
    close();
}

void TF_Ywycgtj_Cx::btnSearchClick() { ghsPicker->showPanel(); }

void TF_Ywycgtj_Cx::tGhsKeyUp() { ghsPicker->filter(tGhs->text()); }

void TF_Ywycgtj_Cx::btnOk2Click()
{
    QString sn, name;
    ghsPicker->pick(sn, name);
    tGhs->setText(name);
    selGhsSn = sn;
    ghsPicker->hide();
}

void TF_Ywycgtj_Cx::btnExit2Click() { ghsPicker->hide(); }
