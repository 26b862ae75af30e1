/*
 * Asks for one discount factor and passes it back through the global selGSn, with texts and size
 * taken from a spec. formActivate must read the opener's subject before anything else changes that
 * global; from then on it is empty until btnSaveClick puts the number there.
 */
#include "masterdata/discount_dialog.h"

#include "foundation/globals.h"
#include "masterdata/tf_spxxgl_tj_post.h"
#include "platform/ui/hooks.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DiscountDialog::DiscountDialog(const DiscountDialogSpec& spec, QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(spec.objectName);
    setWindowTitle(spec.caption);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(spec.subjectCaption, this), 0, 0);
    m_subject = new QLabel(this);
    m_subject->setObjectName(spec.subjectName);
    g->addWidget(m_subject, 0, 1, 1, spec.subjectSpan);
    g->addWidget(new QLabel(QStringLiteral("销售折扣："), this), 1, 0);
    tZk = new QDoubleSpinBox(this);
    tZk->setObjectName(QStringLiteral("tZk"));
    tZk->setDecimals(2);
    // With two decimals the smallest value that can be saved is 0.01, because btnSaveClick refuses
    // the 0 this range allows.
    tZk->setRange(0, 9.99);
    tZk->setButtonSymbols(QAbstractSpinBox::NoButtons);
    g->addWidget(tZk, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("0.9为9折,1为不打折"), this), 1, 2);
    auto* note = new QLabel(spec.note, this);
    note->setStyleSheet(QStringLiteral("color:#c00000;"));
    g->addWidget(note, 2, 0, 1, 3);
    auto* btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    // Push buttons in a QDialog are auto-default; without this, Enter in the discount field could
    // press one of them.
    btnSave->setAutoDefault(false);
    btnExit->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addLayout(buttons);
    resize(spec.size);

    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
    bindKey(Qt::Key_Escape, [this] { btnExitClick(); });
}

void DiscountDialog::formActivate()
{
    m_subject->setText(selGSn);
    tZk->setValue(startValue(selGSn));
    // Cleared only after the label and startValue have used it. Closing the dialog without saving
    // then leaves it empty, whichever way it closes.
    selGSn.clear();
}

void DiscountDialog::btnSaveClick()
{
    // A refused value leaves the dialog open and selGSn still empty.
    if (tZk->value() <= 0) {
        ui::showMsg(QStringLiteral("商品折扣必须大于0！"));
        return;
    }
    selGSn = plainNumber(tZk->value());
    accept();
}

void DiscountDialog::btnExitClick()
{
    selGSn.clear();
    reject();
}
