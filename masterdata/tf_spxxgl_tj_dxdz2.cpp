/*
 * Takes a price or a discount for one customer category and keeps the two fields in step. The
 * opener must fill lPrice before showing the dialog, since preset() parses that label whenever a
 * price or discount is worked out. Editing either field recalculates the other, and m_syncing
 * stops the recalculated field from answering back. Saving returns only the discount, as text in
 * the global editMode; the price is just another way to enter it.
 */
#include "masterdata/tf_spxxgl_tj_dxdz2.h"

#include "foundation/globals.h"
#include "masterdata/tf_spxxgl_tj_post.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"
#include "platform/ui/figure_limits.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Spxxgl_Dxdz2* F_Spxxgl_Dxdz2 = nullptr;

TF_Spxxgl_Dxdz2::TF_Spxxgl_Dxdz2(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Spxxgl_Dxdz2"));
    setWindowTitle(QStringLiteral("单项打折"));
    chkDxdz = new QCheckBox(this);
    chkDxdz->setObjectName(QStringLiteral("chkDxdz"));
    auto* g = new QGridLayout;
    g->addWidget(chkDxdz, 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("售价："), this), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("￥"), this), 1, 1);
    lPrice = new QLabel(this);
    lPrice->setObjectName(QStringLiteral("lPrice"));
    g->addWidget(lPrice, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("单项售价："), this), 2, 0, 1, 2);
    tPrice = new QDoubleSpinBox(this);
    tPrice->setObjectName(QStringLiteral("tPrice"));
    ui::takeAmounts(tPrice, 0);
    tPrice->setButtonSymbols(QAbstractSpinBox::NoButtons);
    g->addWidget(tPrice, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("单项折扣："), this), 3, 0, 1, 2);
    tZk = new QDoubleSpinBox(this);
    tZk->setObjectName(QStringLiteral("tZk"));
    // Four decimals limit what a typed price can express: 10 against a preset price of 30 is
    // returned as 0.3333. Values above 1 are allowed and raise the price.
    tZk->setDecimals(4);
    tZk->setRange(0, 9.9999);
    tZk->setButtonSymbols(QAbstractSpinBox::NoButtons);
    g->addWidget(tZk, 3, 2);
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
    resize(300, 170);

    connect(chkDxdz, &QCheckBox::clicked, this, [this] { chkDxdzClick(); });
    connect(tZk, &QDoubleSpinBox::valueChanged, this, [this] { zkEdited(); });
    connect(tPrice, &QDoubleSpinBox::valueChanged, this, [this] { priceEdited(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

// Empty or unreadable text gives 0, which priceEdited treats as no preset price.
double TF_Spxxgl_Dxdz2::preset() const { return lPrice->text().toDouble(); }

void TF_Spxxgl_Dxdz2::formActivate()
{
    // Both start values are set as a pair, with the edit handlers held back.
    m_syncing = true;
    tPrice->setValue(preset());
    tZk->setValue(1);
    m_syncing = false;
    chkDxdz->setChecked(false);
    // setChecked does not emit clicked, so the fields' enabled state has to be set by hand.
    chkDxdzClick();
}

void TF_Spxxgl_Dxdz2::chkDxdzClick()
{
    tPrice->setEnabled(chkDxdz->isChecked());
    tZk->setEnabled(chkDxdz->isChecked());
}

void TF_Spxxgl_Dxdz2::zkEdited()
{
    if (m_syncing)
        return;
    // With a preset price of 20, a discount of 0.85 gives 17. Without the flag, setting 17 would
    // trigger priceEdited, and rounding there could change the discount just typed.
    m_syncing = true;
    tPrice->setValue(preset() * tZk->value());
    m_syncing = false;
}

void TF_Spxxgl_Dxdz2::priceEdited()
{
    if (m_syncing)
        return;
    // without a preset price there is nothing to take a discount from
    if (preset() <= 0)
        return;
    // The reverse way: 15 against a preset price of 20 gives 0.75.
    m_syncing = true;
    tZk->setValue(tPrice->value() / preset());
    m_syncing = false;
}

void TF_Spxxgl_Dxdz2::btnSaveClick()
{
    // Cleared first, so a refused or unticked save hands back nothing.
    editMode.clear();
    if (chkDxdz->isChecked()) {
        // The field's range starts at 0, so zero has to be refused here; the dialog stays open.
        if (tZk->value() <= 0) {
            ui::showMsg(QStringLiteral("商品折扣必须大于0！"));
            return;
        }
        editMode = plainNumber(tZk->value());
    }
    accept();
}
