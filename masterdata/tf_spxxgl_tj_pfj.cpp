/*
 * Sets one price level of many goods to another price multiplied by a factor. Activation resets
 * the choices and takes the class from the focused row of Q_Goods, so that data set should be open
 * and positioned beforehand. Saving passes the combo box positions unchanged to postPriceLevel,
 * which does the whole update in SQL. The order of the combo entries is therefore part of the
 * interface between the two.
 */
#include "masterdata/tf_spxxgl_tj_pfj.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "masterdata/tf_spxxgl_tj_post.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Spxxgl_Pfj* F_Spxxgl_Pfj = nullptr;

TF_Spxxgl_Pfj::TF_Spxxgl_Pfj(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Spxxgl_Pfj"));
    setWindowTitle(QStringLiteral("批量定义批发价"));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("批发价定义范围："), this), 0, 0);
    comRange = new QComboBox(this);
    comRange->setObjectName(QStringLiteral("comRange"));
    // btnSaveClick reads position 1 as every goods item, so the order matters.
    comRange->addItems({QStringLiteral("当前类别"), QStringLiteral("全部商品")});
    g->addWidget(comRange, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("当前类别："), this), 0, 2);
    lClass = new QLabel(this);
    lClass->setObjectName(QStringLiteral("lClass"));
    g->addWidget(lClass, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("批发价级别："), this), 1, 0);
    comTarget = new QComboBox(this);
    comTarget->setObjectName(QStringLiteral("comTarget"));
    // The positions index the target columns in postPriceLevel: 0 to 4 are g_sj1 to g_sj5, and 5
    // is g_lsj. Reordering the entries would write to another column.
    comTarget->addItems({QStringLiteral("一级批发价"), QStringLiteral("二级批发价"), QStringLiteral("三级批发价"),
                         QStringLiteral("四级批发价"), QStringLiteral("五级批发价"), QStringLiteral("零售价")});
    g->addWidget(comTarget, 1, 1);
    auto* formula = new QHBoxLayout;
    formula->addWidget(new QLabel(QStringLiteral("="), this));
    comBase = new QComboBox(this);
    comBase->setObjectName(QStringLiteral("comBase"));
    // This list has g_sj in front, so the same level sits one position higher than in comTarget:
    // "二级批发价" is target 1 but base 2.
    comBase->addItems({QStringLiteral("预设售价"), QStringLiteral("一级批发价"), QStringLiteral("二级批发价"),
                       QStringLiteral("三级批发价"), QStringLiteral("四级批发价"), QStringLiteral("五级批发价"),
                       QStringLiteral("零售价")});
    formula->addWidget(comBase);
    formula->addWidget(new QLabel(QStringLiteral("X"), this));
    tFactor = new QDoubleSpinBox(this);
    tFactor->setObjectName(QStringLiteral("tFactor"));
    tFactor->setDecimals(4);
    // Zero is accepted and sets the target price to 0.
    tFactor->setRange(0, 999.9999);
    tFactor->setButtonSymbols(QAbstractSpinBox::NoButtons);
    formula->addWidget(tFactor);
    formula->addStretch(1);
    g->addLayout(formula, 1, 2, 1, 2);
    auto* note = new QLabel(QStringLiteral("批发价=预设售价 X 0.xxxx 的格式"), this);
    note->setStyleSheet(QStringLiteral("color:#0050a0;"));
    g->addWidget(note, 2, 0, 1, 4);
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
    resize(560, 160);

    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void TF_Spxxgl_Pfj::formActivate()
{
    // Earlier choices do not carry over. Saved as they stand, these defaults copy g_sj into g_sj1
    // for the current class.
    comRange->setCurrentIndex(0);
    comTarget->setCurrentIndex(0);
    comBase->setCurrentIndex(0);
    tFactor->setValue(1);
    // the class of the goods list's focused goods item
    auto& goods = DM().Q(QStringLiteral("Q_Goods"));
    // Fields are read only when the list is open and has a row; otherwise the class stays empty.
    // The code is kept from here on, so the save uses the class shown in lClass.
    const bool any = goods.active() && !goods.isEmpty();
    m_gcSn = any ? goods.fieldByName(QStringLiteral("gc_sn")).asString() : QString();
    lClass->setText(any ? goods.fieldByName(QStringLiteral("gc_name")).asString() : QString());
}

void TF_Spxxgl_Pfj::btnSaveClick()
{
    const bool all = comRange->currentIndex() == 1;
    // An empty class must not reach the update, where it would match goods whose gc_sn is empty.
    // The whole range needs no class and passes.
    if (!all && m_gcSn.isEmpty()) {
        accept();   // no focused goods item: no class to change
        return;
    }
    // For example, target 0, base 0 and factor 0.85 turn a g_sj of 20 into a g_sj1 of 17.
    postPriceLevel(comTarget->currentIndex(), comBase->currentIndex(), tFactor->value(), all, m_gcSn);
    accept();   // the goods list reopens its goods
}
