#include "masterdata/tf_spxxgl_zk.h"

#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "masterdata/tf_spxxgl_tj_post.h"
#include "platform/ui/hooks.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Spxxgl_Zk* F_Spxxgl_Zk = nullptr;

TF_Spxxgl_Zk::TF_Spxxgl_Zk(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Spxxgl_Zk"));
    setWindowTitle(QStringLiteral("所选商品折扣"));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("所选品种："), this), 0, 0);
    lCount = new QLabel(this);
    lCount->setObjectName(QStringLiteral("lCount"));
    g->addWidget(lCount, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("销售折扣："), this), 1, 0);
    tZk = new QDoubleSpinBox(this);
    tZk->setObjectName(QStringLiteral("tZk"));
    tZk->setDecimals(2);
    tZk->setRange(0, 9.99);
    tZk->setButtonSymbols(QAbstractSpinBox::NoButtons);
    g->addWidget(tZk, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("0.9为9折,1为不打折"), this), 1, 2);
    auto* note = new QLabel(QStringLiteral("此操作将修改所选商品的折扣比率"), this);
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
    resize(320, 150);

    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
    bindKey(Qt::Key_Escape, [this] { btnExitClick(); });
}

void TF_Spxxgl_Zk::formActivate()
{
    lCount->setText(selGSn);
    double zk = 1;
    if (selGSn == QLatin1String("1")) {
        // one goods item: its own discount to start from
        auto& goods = DM().Q(QStringLiteral("Q_Goods"));
        if (goods.active() && !goods.isEmpty())
            zk = goods.fieldByName(QStringLiteral("g_dzll")).asFloat();
    }
    tZk->setValue(zk);
    selGSn.clear();
}

void TF_Spxxgl_Zk::btnSaveClick()
{
    if (tZk->value() <= 0) {
        ui::showMsg(QStringLiteral("商品折扣必须大于0！"));
        return;
    }
    selGSn = plainNumber(tZk->value());
    accept();
}

void TF_Spxxgl_Zk::btnExitClick()
{
    selGSn.clear();
    reject();
}
