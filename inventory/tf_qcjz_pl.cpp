/*
 * Opens many goods at once in the warehouse chosen in F_Qcjz. Activation derives the class from
 * the goods selGSn and resets the entry; confirming passes the quantity, the class code and the
 * chosen range to qcjz::batchOpening, which reports back through the progress bar. The result
 * decides whether the lists of F_Qcjz are loaded again. selGSn and F_Qcjz must therefore be set
 * before the dialog is used.
 */
#include "inventory/tf_qcjz_pl.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "inventory/qcjz_post.h"
#include "inventory/stockwin_common.h"
#include "inventory/tf_qcjz.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TF_Qcjz_Pl* F_Qcjz_Pl = nullptr;

TF_Qcjz_Pl::TF_Qcjz_Pl(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Qcjz_Pl"));
    setWindowTitle(QStringLiteral("批量建账"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lClass = new QLabel(this);
    lCk = new QLabel(this);
    eSl = new QLineEdit(this);
    eSl->setObjectName(QStringLiteral("eSl"));
    eSl->setMaxLength(16);   // room for every figure the validator takes
    auto* v = new QDoubleValidator(0, stockwin::kMaxAmount, 2, eSl);
    v->setNotation(QDoubleValidator::StandardNotation);
    eSl->setValidator(v);
    comRange = new QComboBox(this);
    comRange->setObjectName(QStringLiteral("comRange"));
    // The order matters: btnOkClick takes index 1 as all goods and any other index as the current
    // class.
    comRange->addItems({QStringLiteral("当前类别"), QStringLiteral("全部商品")});
    form->addRow(QStringLiteral("当前类别："), lClass);
    form->addRow(QStringLiteral("存入仓库："), lCk);
    form->addRow(QStringLiteral("建账范围："), comRange);
    form->addRow(QStringLiteral("期初数量："), eSl);
    form->addRow(QStringLiteral("成本价："), new QLabel(QStringLiteral("成本价=预设进价"), this));
    root->addLayout(form);
    auto* note = new QLabel(QStringLiteral("说明：成本价格在计算利润时会用到，建议您正确填写！"), this);
    note->setStyleSheet(QStringLiteral("color:blue"));
    root->addWidget(note);
    auto* wait = new QLabel(QStringLiteral("批量建账时间较长，请耐心等待！"), this);
    wait->setStyleSheet(QStringLiteral("color:red"));
    root->addWidget(wait);
    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    progress->setValue(0);
    root->addWidget(progress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { btnOkClick(); });
}

// Two lookups in sequence: goods code to class code, then class code to class name. classCode is
// kept for btnOkClick, while the name is for display. The quantity goes back to 1 and the bar to 0
// at each activation; the range in comRange is not touched.
void TF_Qcjz_Pl::formActivate()
{
    classCode = getSqlValue(QStringLiteral("select gc_sn from jxc_goods where g_sn=?1"), {{QString(), selGSn}});
    lClass->setText(getSqlValue(QStringLiteral("select gc_name from jxc_goodsclass where gc_sn=?1 order by id limit 1"),
                                {{QString(), classCode}}));
    lCk->setText(F_Qcjz ? F_Qcjz->ckName() : QString());
    eSl->setText(QStringLiteral("1"));
    progress->setValue(0);
}

void TF_Qcjz_Pl::btnOkClick()
{
    double sl = 0;
    if (!stockwin::acceptNumber(eSl->text(), QStringLiteral("期初数量"), sl)) {
        eSl->setFocus();
        return;
    }
    // The warehouse is known through F_Qcjz alone, so without that window nothing can be posted
    // and the dialog stays open.
    if (!F_Qcjz)
        return;
    // Warehouse code and name are asked from the window at this moment; the lCk label is not read
    // back.
    const int opened = qcjz::batchOpening(F_Qcjz->ckSn(), F_Qcjz->ckName(), sl, classCode,
                                          comRange->currentIndex() == 1, stockwin::progressOn(progress));
    // With a result of 0 the lists have nothing new to show, so both reloads are skipped, but the
    // dialog closes all the same.
    if (opened > 0) {
        F_Qcjz->openGoodsList();
        F_Qcjz->seleGoods();
    }
    accept();
}
