/*
 * Lets the user give the goods of the stock query a new average cost. formActivate asks F_Kccx for
 * the goods, warehouse and present cost and puts them into labels, and btnOkClick reads the codes
 * back from those labels, so the labels are the dialog's only state. The price passes
 * stockwin::acceptNumber before stocktools::setAverageCost gets it, and the dialog closes only
 * after that call.
 */
#include "inventory/tf_kccx_jj.h"

#include "inventory/stocktools_post.h"
#include "inventory/stockwin_common.h"
#include "inventory/tf_kccx.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Kccx_Jj* F_Kccx_Jj = nullptr;

TF_Kccx_Jj::TF_Kccx_Jj(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Kccx_Jj"));
    setWindowTitle(QStringLiteral("修改当前库存均价"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lSn = new QLabel(this);
    lName = new QLabel(this);
    lCk = new QLabel(this);
    lJj = new QLabel(this);
    // Carries the warehouse code from formActivate to btnOkClick. It stays hidden because the user
    // sees the warehouse name in lCk instead.
    lCkSn = new QLabel(this);
    lCkSn->setObjectName(QStringLiteral("lCkSn"));
    lCkSn->hide();
    eJj = new QLineEdit(this);
    eJj->setObjectName(QStringLiteral("eJj"));
    eJj->setMaxLength(16);   // room for every figure the validator takes
    auto* v = new QDoubleValidator(0, stockwin::kMaxAmount, 2, eJj);
    v->setNotation(QDoubleValidator::StandardNotation);
    eJj->setValidator(v);
    form->addRow(QStringLiteral("商品编号："), lSn);
    form->addRow(QStringLiteral("商品名称："), lName);
    form->addRow(QStringLiteral("仓库名称："), lCk);
    form->addRow(QStringLiteral("当前均价："), lJj);
    form->addRow(QStringLiteral("新均价："), eJj);
    root->addLayout(form);
    auto* warn = new QLabel(QStringLiteral("注意：修改后的均价将作为该商品在仓库中的成本价，影响库存总值和以后销售的利润。"
                                           "选择“所有仓库”时，所有仓库的成本价都改为新均价。"),
                            this);
    warn->setWordWrap(true);
    warn->setStyleSheet(QStringLiteral("color:red"));
    root->addWidget(warn);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { btnOkClick(); });
    resize(380, 260);
}

void TF_Kccx_Jj::formActivate()
{
    // Without a stock query window the request is empty, so lSn stays blank and btnOkClick stops
    // before changing a cost.
    const TF_Kccx::JjRequest r = F_Kccx ? F_Kccx->jjRequest() : TF_Kccx::JjRequest{};
    lSn->setText(r.gSn);
    lName->setText(r.gName);
    lCk->setText(r.ckName);
    const QString avg = QString::number(r.cbjj.toDouble(), 'f', 3);
    lJj->setText(avg);
    lCkSn->setText(r.ckSn);
    // Two decimals, because the validator takes no more. A cost of 12.346 shows as 12.346 in the
    // label but is offered as 12.35 here.
    eJj->setText(QString::number(r.cbjj.toDouble(), 'f', 2));
    eJj->setFocus();
    eJj->selectAll();
}

void TF_Kccx_Jj::btnOkClick()
{
    double price = 0;
    // A refused number keeps the dialog open with the focus back in the box.
    if (!stockwin::acceptNumber(eJj->text(), QStringLiteral("商品均价"), price)) {
        eJj->setFocus();
        return;
    }
    if (lSn->text().isEmpty())
        return;
    stocktools::setAverageCost(lSn->text(), lCkSn->text(), price);
    accept();
}
