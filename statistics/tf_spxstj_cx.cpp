#include "statistics/tf_spxstj_cx.h"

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

TF_Spxstj_Cx* F_Spxstj_Cx = nullptr;

TF_Spxstj_Cx::TF_Spxstj_Cx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxstj_Cx"));
    setWindowTitle(QStringLiteral("过滤"));
    resize(560, 260);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    tKh = new QLineEdit(this);
    tKh->setObjectName(QStringLiteral("tKh"));
    ui::installCharFilter(tKh);
    form->addRow(QStringLiteral("客户名称："), tKh);
    comCk = new ui::ComboBoxSn(this);
    comCk->setObjectName(QStringLiteral("comCk"));
    form->addRow(QStringLiteral("仓库："), comCk);
    comUser = new ui::ComboBoxSn(this);
    comUser->setObjectName(QStringLiteral("comUser"));
    form->addRow(QStringLiteral("经办人："), comUser);
    comDj = new QComboBox(this);
    comDj->setObjectName(QStringLiteral("comDj"));
    comDj->addItems({QStringLiteral("所有单据"), QStringLiteral("销售单"), QStringLiteral("退货单")});
    form->addRow(QStringLiteral("单据："), comDj);
    root->addLayout(form);
    khPicker = new PartyPicker(true, this);
    khPicker->setMatchCode(true);
    root->addWidget(khPicker);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = stats::addButton(this, buttons, QStringLiteral("btnOk"), QStringLiteral("确定(F5)"));
    btnExit = stats::addButton(this, buttons, QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
    root->addLayout(buttons);

    stats::onKeyUp(tKh, [this] { tKhKeyUp(); });
    connect(khPicker->okButton(), &QPushButton::clicked, this, [this] { btnKhOkClick(); });
    connect(khPicker, &PartyPicker::rowDoubleClicked, this, [this] { btnKhOkClick(); });
    connect(khPicker->exitButton(), &QPushButton::clicked, khPicker, &QWidget::hide);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { btnOkClick(); });
}

void TF_Spxstj_Cx::formActivate()
{
    selKhSn.clear();
    tKh->clear();
    tKh->setFocus();
    khPicker->hide();
    stats::fillWarehouseCombo(*comCk);
    fillCxComboBoxSnAll(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("所有员工"),
                        QStringLiteral("where u_name<>''"), QStringLiteral("id"), QStringLiteral("u_sn"));
    comUser->setCurrentIndex(0);
    comDj->setCurrentIndex(0);
    khPicker->openPartiesByCk();
}

bool TF_Spxstj_Cx::formCloseQuery()
{
    khPicker->close();
    return true;
}

void TF_Spxstj_Cx::btnOkClick()
{
    dlgResult = QStringLiteral("1");
    close();
}

void TF_Spxstj_Cx::tKhKeyUp() { khPicker->filter(tKh->text()); }

void TF_Spxstj_Cx::btnKhOkClick()
{
    QString sn, name;
    khPicker->pick(sn, name);
    tKh->setText(name);
    selKhSn = sn;
}
