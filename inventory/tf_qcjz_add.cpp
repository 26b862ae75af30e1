/*
 * Collects one goods' opening quantity and cost and hands them to the posting functions in qcjz.
 * The opener first sets btnFlag and calls setGoods; the labels then serve as storage, since
 * saveValue reads the goods code and warehouse name back from them. A successful save reloads the
 * lists of F_Qcjz, if that window exists, and closes the dialog.
 */
#include "inventory/tf_qcjz_add.h"

#include "inventory/qcjz_post.h"
#include "inventory/stockwin_common.h"
#include "inventory/tf_qcjz.h"
#include "platform/ui/hooks.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Qcjz_Add* F_Qcjz_Add = nullptr;

namespace {
// The validator is a child of the edit and goes with it. It restrains typing, but text() still
// returns unfinished input such as an empty box, so saveValue tests the text again.
QLineEdit* amountEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(16);   // room for every figure the validator takes
    auto* v = new QDoubleValidator(0, stockwin::kMaxAmount, 2, e);
    v->setNotation(QDoubleValidator::StandardNotation);
    e->setValidator(v);
    e->setAlignment(Qt::AlignRight);
    return e;
}
} // namespace

TF_Qcjz_Add::TF_Qcjz_Add(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Qcjz_Add"));
    setWindowTitle(QStringLiteral("库存商品期初建帐"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lSn = new QLabel(this);
    lName = new QLabel(this);
    lDw = new QLabel(this);
    lCk = new QLabel(this);
    eSl = amountEdit(this, "eSl");
    eCbj = amountEdit(this, "eCbj");
    form->addRow(QStringLiteral("商品编号："), lSn);
    form->addRow(QStringLiteral("商品名称："), lName);
    form->addRow(QStringLiteral("单位："), lDw);
    form->addRow(QStringLiteral("存入仓库："), lCk);
    form->addRow(QStringLiteral("期初数量："), eSl);
    auto* cbjRow = new QHBoxLayout;
    cbjRow->addWidget(new QLabel(QStringLiteral("￥"), this));
    cbjRow->addWidget(eCbj, 1);
    form->addRow(QStringLiteral("成本价："), cbjRow);
    root->addLayout(form);
    auto* note = new QLabel(QStringLiteral("说明：成本价格在计算利润时会用到，建议您正确填写！"), this);
    note->setStyleSheet(QStringLiteral("color:blue"));
    root->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { run([this] { saveValue(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { saveValue(); });
}

// Must run before saveValue, which takes the warehouse code from m_ckSn. The two number boxes and
// btnFlag are left as they were.
void TF_Qcjz_Add::setGoods(const QString& gSn, const QString& gName, const QString& dwName, const QString& ckSn,
                           const QString& ckName)
{
    lSn->setText(gSn);
    lName->setText(gName);
    lDw->setText(dwName);
    lCk->setText(ckName);
    m_ckSn = ckSn;
}

void TF_Qcjz_Add::saveValue()
{
    double sl = 0, cbj = 0;
    // A rejected number puts the focus back in its box and returns before anything is posted.
    if (!stockwin::acceptNumber(eSl->text(), QStringLiteral("期初数量"), sl)) {
        eSl->setFocus();
        return;
    }
    if (!stockwin::acceptNumber(eCbj->text(), QStringLiteral("成本价"), cbj)) {
        eCbj->setFocus();
        return;
    }
    const QString gSn = lSn->text();
    // Any flag other than "1" takes the modify branch below.
    if (btnFlag == QLatin1String("1")) {
        if (!qcjz::addOpening(gSn, m_ckSn, lCk->text(), sl, cbj)) {
            ui::showMsg(QStringLiteral("当前仓库中已存在该商品，不能重复建账！"));
            return;
        }
        // An added goods has to leave the list of goods not yet opened; a changed one was not in
        // it, so the modify branch skips this reload.
        if (F_Qcjz)
            F_Qcjz->openGoodsList();
    } else if (!qcjz::modifyOpening(gSn, m_ckSn, sl, cbj)) {
        ui::showMsg(QStringLiteral("该商品发生过业务，不能修改建账信息！"));
        return;
    }
    // Reached by both branches after success; a refusal has returned earlier, leaving the dialog
    // open with its figures.
    if (F_Qcjz)
        F_Qcjz->seleGoods();
    accept();
}
