#include "masterdata/tf_spxxgl_zk_zlzk.h"

#include "foundation/globals.h"
#include "masterdata/tf_spxxgl_tj_post.h"
#include "platform/ui/hooks.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Spxxgl_Zlzk* F_Spxxgl_Zlzk = nullptr;

TF_Spxxgl_Zlzk::TF_Spxxgl_Zlzk(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Spxxgl_Zlzk"));
    setWindowTitle(QStringLiteral("类别折扣"));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("所选类别："), this), 0, 0);
    lClass = new QLabel(this);
    lClass->setObjectName(QStringLiteral("lClass"));
    g->addWidget(lClass, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("销售折扣："), this), 1, 0);
    tZk = new QDoubleSpinBox(this);
    tZk->setObjectName(QStringLiteral("tZk"));
    tZk->setDecimals(2);
    tZk->setRange(0, 9.99);
    tZk->setButtonSymbols(QAbstractSpinBox::NoButtons);
    g->addWidget(tZk, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("0.9为9折,1为不打折"), this), 1, 2);
    // the note's line break is the label's own
    auto* note = new QLabel(QStringLiteral("修改类别折扣后,该类别下的所有商品销售折扣也将被修改;\r"
                                           "不同商品的折扣可以在商品的调价中单独修改。")
                                .replace(QLatin1Char('\r'), QLatin1Char('\n')),
                            this);
    note->setStyleSheet(QStringLiteral("color:#c00000;"));
    g->addWidget(note, 2, 0, 1, 3);
    auto* btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    btnSave->setAutoDefault(false);
    btnExit->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addLayout(buttons);
    resize(420, 170);

    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
    bindKey(Qt::Key_Escape, [this] { btnExitClick(); });
}

void TF_Spxxgl_Zlzk::formActivate()
{
    lClass->setText(selGSn);
    tZk->setValue(1);
    selGSn.clear();
}

void TF_Spxxgl_Zlzk::btnSaveClick()
{
    if (tZk->value() <= 0) {
        ui::showMsg(QStringLiteral("商品折扣必须大于0！"));
        return;
    }
    selGSn = plainNumber(tZk->value());
    accept();
}

void TF_Spxxgl_Zlzk::btnExitClick()
{
    selGSn.clear();
    reject();
}
