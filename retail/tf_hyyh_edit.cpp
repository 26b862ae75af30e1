/*
 * Edits a stored-value scheme in one shared dialog with two variants. The base class builds the
 * fields, shows the panel of the chosen kind and validates; saving then goes through the virtual
 * save, where the add variant calls addHyyh and the modify variant calls modifyHyyh with the code
 * it remembered. Each variant fills the fields in its own formActivate. The modify variant reads
 * the current record of Q_Hyyh, so that data set must be open and on the wanted scheme when the
 * dialog is shown.
 */
#include "retail/tf_hyyh_edit.h"
#include "foundation/datamodule.h"
#include "foundation/textutil.h"
#include "platform/ui/hooks.h"
#include "retail/hyksz_post.h"
#include "platform/ui/figure_limits.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Hyyh_Add* F_Hyyh_Add = nullptr;
TF_Hyyh_Modi* F_Hyyh_Modi = nullptr;

namespace {
QDoubleSpinBox* valueBox(QWidget* parent, const char* name)
{
    auto* b = new QDoubleSpinBox(parent);
    b->setObjectName(QLatin1String(name));
    ui::takeAmounts(b, -ui::kMaxAmount);
    return b;
}
} // namespace

HyyhDialog::HyyhDialog(QWidget* parent) : ui::BaseForm(parent)
{
    setWindowTitle(QStringLiteral("优惠方式设置"));
    tname = new QLineEdit(this);
    tname->setObjectName(QStringLiteral("tname"));
    tname->setMaxLength(32);
    comZl = new QComboBox(this);
    comZl->setObjectName(QStringLiteral("comZl"));
    // The index is stored as the kind: 0 for the deposit factor, 1 for consumption turned into
    // cash. Reordering the entries would change the meaning of saved schemes.
    comZl->addItems({QStringLiteral("存款优惠"), QStringLiteral("消费金额转现金")});

    panelYh1 = new QWidget(this);
    tyh1 = valueBox(panelYh1, "tyh1");
    auto* l1 = new QHBoxLayout(panelYh1);
    l1->setContentsMargins(0, 0, 0, 0);
    l1->addWidget(new QLabel(QStringLiteral("实际存款=所存金额 X "), panelYh1));
    l1->addWidget(tyh1);
    panelYh2 = new QWidget(this);
    tyh2 = valueBox(panelYh2, "tyh2");
    tyh3 = valueBox(panelYh2, "tyh3");
    auto* l2 = new QFormLayout(panelYh2);
    l2->setContentsMargins(0, 0, 0, 0);
    l2->addRow(QStringLiteral("累计消费："), tyh2);
    l2->addRow(QStringLiteral("转换现金："), tyh3);

    btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("会员卡名称："), tname);
    form->addRow(QStringLiteral("优惠种类："), comZl);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(panelYh1);
    lay->addWidget(panelYh2);
    lay->addLayout(buttons);
    // Connected after the combo is filled and both panels exist. Filling it moves the index from
    // -1 to 0, and an earlier connection would run comZlChange on panel pointers not yet set.
    connect(comZl, &QComboBox::currentIndexChanged, this, [this] { comZlChange(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void HyyhDialog::comZlChange()
{
    // Anything but index 1 counts as the deposit kind, the same rule btnSaveClick uses for zl, so
    // the panel shown is the one validated.
    panelYh1->setVisible(comZl->currentIndex() != 1);
    panelYh2->setVisible(comZl->currentIndex() == 1);
}

void HyyhDialog::btnSaveClick()
{
    if (tname->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("会员卡名称必须填写！"));
        return;
    }
    const int zl = comZl->currentIndex() == 1 ? 1 : 0;
    // Checks only the values of the chosen kind; a deposit scheme with factor 0 is refused, while
    // its hidden consumption values are not looked at.
    if (zl == 0 && !(tyh1->value() > 0)) {
        ui::showMsg(QStringLiteral("实际存款=所存金额的系数必须大于0！"));
        return;
    }
    if (zl == 1 && (tyh2->value() < 0 || tyh3->value() < 0)) {
        ui::showMsg(QStringLiteral("累计消费 和 转换现金不能为负数！"));
        return;
    }
    // All three values are passed whatever the kind, including those in the hidden panel. The
    // dialog is accepted after save returns, so it closes only once the scheme has been handed
    // over.
    save(replaceSqlChars2(tname->text().trimmed()), zl, tyh1->value(), tyh2->value(), tyh3->value());
    accept();
}

TF_Hyyh_Add::TF_Hyyh_Add(QWidget* parent) : HyyhDialog(parent) { setObjectName(QStringLiteral("F_Hyyh_Add")); }

void TF_Hyyh_Add::formActivate()
{
    tname->clear();
    comZl->setCurrentIndex(0);
    // A factor of 1 is the neutral start: a deposit of 100 counts as 100.
    tyh1->setValue(1);
    tyh2->setValue(0);
    tyh3->setValue(0);
    // Called directly because setCurrentIndex emits nothing when the index is unchanged, which
    // would leave both panels visible on the first showing.
    comZlChange();
    tname->setFocus();
}

void TF_Hyyh_Add::save(const QString& name, int zl, double yh1, double yh2, double yh3)
{
    addHyyh({name, zl, yh1, yh2, yh3});
}

TF_Hyyh_Modi::TF_Hyyh_Modi(QWidget* parent) : HyyhDialog(parent) { setObjectName(QStringLiteral("F_Hyyh_Modi")); }

void TF_Hyyh_Modi::formActivate()
{
    db::DataSet& q = DM().Q(QStringLiteral("Q_Hyyh"));
    // Remembered for save, so the update goes to the scheme that was loaded and does not depend on
    // where Q_Hyyh stands by then.
    m_sn = q.fieldByName(QStringLiteral("hh_sn")).asString();
    tname->setText(q.fieldByName(QStringLiteral("hh_name")).asString());
    // A stored kind other than 1 is shown as the deposit kind.
    comZl->setCurrentIndex(q.fieldByName(QStringLiteral("hh_zl")).asInteger() == 1 ? 1 : 0);
    tyh1->setValue(q.fieldByName(QStringLiteral("hh_yh1")).asFloat());
    tyh2->setValue(q.fieldByName(QStringLiteral("hh_yh2")).asFloat());
    tyh3->setValue(q.fieldByName(QStringLiteral("hh_yh3")).asFloat());
    comZlChange();
    tname->setFocus();
}

void TF_Hyyh_Modi::save(const QString& name, int zl, double yh1, double yh2, double yh3)
{
    modifyHyyh(m_sn, {name, zl, yh1, yh2, yh3});
}
