#include "statistics/tf_ywyxstj_cx.h"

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

TF_Ywyxstj_Cx* F_Ywyxstj_Cx = nullptr;

TF_Ywyxstj_Cx::TF_Ywyxstj_Cx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Ywyxstj_Cx"));
    setWindowTitle(QStringLiteral("查询"));
    resize(560, 260);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    comCk = new ui::ComboBoxSn(this);
    comCk->setObjectName(QStringLiteral("comCk"));
    form->addRow(QStringLiteral("仓库名称："), comCk);
    comDj = new QComboBox(this);
    comDj->setObjectName(QStringLiteral("comDj"));
    comDj->addItems({QStringLiteral("所有单据"), QStringLiteral("销售单"), QStringLiteral("退货单"), QStringLiteral("付款单")});
    form->addRow(QStringLiteral("单据类型："), comDj);
    auto* kh = new QHBoxLayout;
    tKh = new QLineEdit(this);
    tKh->setObjectName(QStringLiteral("tKh"));
    ui::installCharFilter(tKh);
    kh->addWidget(tKh, 1);
    btnSearch = stats::addButton(this, kh, QStringLiteral("btnSearch"), QStringLiteral("..."));
    btnSearch->setFixedWidth(32);
    form->addRow(QStringLiteral("客户名称："), kh);
    root->addLayout(form);
    khPicker = new PartyPicker(true, this);
    khPicker->setObjectName(QStringLiteral("RzPanel_Kh"));
    khPicker->setMatchCode(true);
    root->addWidget(khPicker);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = stats::addButton(this, buttons, QStringLiteral("btnOk"), QStringLiteral("确定(F5)"));
    btnExit = stats::addButton(this, buttons, QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
    root->addLayout(buttons);

    stats::onKeyUp(tKh, [this] { tKhKeyUp(); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(khPicker->okButton(), &QPushButton::clicked, this, [this] { btnOk2Click(); });
    connect(khPicker, &PartyPicker::rowDoubleClicked, this, [this] { btnOk2Click(); });
    connect(khPicker->exitButton(), &QPushButton::clicked, this, [this] { btnExit2Click(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    // F5 and Esc act on the dialog itself, also while the picker is shown.
    bindKey(Qt::Key_F5, [this] { btnOkClick(); });
}

void TF_Ywyxstj_Cx::formActivate()
{
    selKhSn.clear();
    tKh->clear();
    tKh->setFocus();
    khPicker->hide();
    stats::fillWarehouseCombo(*comCk);
    khPicker->openPartiesByCk();
}

bool TF_Ywyxstj_Cx::formCloseQuery()
{
    khPicker->close();
    return true;
}

void TF_Ywyxstj_Cx::btnOkClick()
{
    dlgResult = QStringLiteral("1");
    close();
}

void TF_Ywyxstj_Cx::btnSearchClick() { khPicker->showPanel(); }

void TF_Ywyxstj_Cx::tKhKeyUp() { khPicker->filter(tKh->text()); }

void TF_Ywyxstj_Cx::btnOk2Click()
{
    QString sn, name;
    khPicker->pick(sn, name);
    tKh->setText(name);
    selKhSn = sn;
    khPicker->hide();
}

void TF_Ywyxstj_Cx::btnExit2Click() { khPicker->hide(); }
