/*
 * Collects a member grade's name, discount and points range and writes them as a new grade or over
 * an existing one. HyflDialog builds the entries and checks them in btnSaveClick, which then calls
 * the virtual save; the subclass decides whether the values reach addHyfl or modifyHyfl. Each
 * subclass fills the entries in formActivate, so that has to run before a save. For the modifying
 * dialog this matters most, because its formActivate also takes the key of the grade to rewrite
 * from the current row of Q_Hyfl.
 */
#include "retail/tf_hyfl_edit.h"
#include "foundation/datamodule.h"
#include "foundation/textutil.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"
#include "retail/hyksz_post.h"
#include "retail/retail_parts.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TF_Hyfl_Add* F_Hyfl_Add = nullptr;
TF_Hyfl_Modi* F_Hyfl_Modi = nullptr;

namespace {
using retailparts::num;
}

HyflDialog::HyflDialog(QWidget* parent) : ui::BaseForm(parent)
{
    tname = new QLineEdit(this);
    tname->setObjectName(QStringLiteral("tname"));
    tname->setMaxLength(32);
    tzk = new QLineEdit(this);
    tzk->setObjectName(QStringLiteral("tzk"));
    // Typed discounts stay within 0 to 99 with at most two decimals: 0.85 can be entered, 0.855
    // cannot. The C locale keeps the dot as decimal separator whatever the system's regional
    // settings, and standard notation rules out exponents.
    auto* zk = new QDoubleValidator(0, 99, 2, tzk);
    zk->setLocale(QLocale::c());
    zk->setNotation(QDoubleValidator::StandardNotation);
    tzk->setValidator(zk);
    tjfxx = new QLineEdit(this);
    tjfxx->setObjectName(QStringLiteral("tjfxx"));
    tjfsx = new QLineEdit(this);
    tjfsx->setObjectName(QStringLiteral("tjfsx"));
    // Nine digits either way fit the 32-bit int that QIntValidator works with. Each validator is
    // owned by its entry and goes with it.
    for (auto* e : {tjfxx, tjfsx})
        e->setValidator(new QIntValidator(-999999999, 999999999, e));
    btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);

    auto* zkRow = new QHBoxLayout;
    zkRow->addWidget(tzk);
    zkRow->addWidget(new QLabel(QStringLiteral("1表示无折扣，"), this));
    zkRow->addWidget(new QLabel(QStringLiteral("0.8表示八折"), this));
    auto* band = new QHBoxLayout;
    band->addWidget(tjfxx);
    band->addWidget(new QLabel(QStringLiteral("至"), this));
    band->addWidget(tjfsx);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("级别名称："), tname);
    form->addRow(QStringLiteral("级别折扣："), zkRow);
    form->addRow(QStringLiteral("积分区间："), band);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

// Reached from the button and from F5. Only the name and the discount must be filled in, and
// blanks alone count as empty; a refusal returns before save, leaving the dialog open with its
// entries intact.
void HyflDialog::btnSaveClick()
{
    if (tname->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("分类名称必须填写！"));
        return;
    }
    if (tzk->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("折扣必须填写！"));
        return;
    }
    // The name goes through replaceSqlChars2 here, so both subclasses receive it already
    // converted. accept comes last: if save throws, the dialog is not closed as accepted.
    save(replaceSqlChars2(tname->text().trimmed()), num(tzk), num(tjfxx), num(tjfsx));
    accept();
}

TF_Hyfl_Add::TF_Hyfl_Add(QWidget* parent) : HyflDialog(parent)
{
    setObjectName(QStringLiteral("F_Hyfl_Add"));
    setWindowTitle(QStringLiteral("增加会员等级"));
}

// Starts each new grade from a blank name, discount 1 (no discount) and the range 1 to 1, so
// nothing typed for an earlier grade is carried over.
void TF_Hyfl_Add::formActivate()
{
    tname->clear();
    tzk->setText(QStringLiteral("1"));
    tjfxx->setText(QStringLiteral("1"));
    tjfsx->setText(QStringLiteral("1"));
    tname->setFocus();
}

void TF_Hyfl_Add::save(const QString& name, double zk, double jfxx, double jfsx) { addHyfl({name, zk, jfxx, jfsx}); }

TF_Hyfl_Modi::TF_Hyfl_Modi(QWidget* parent) : HyflDialog(parent)
{
    setObjectName(QStringLiteral("F_Hyfl_Modi"));
    setWindowTitle(QStringLiteral("修改会员等级"));
}

void TF_Hyfl_Modi::formActivate()
{
    db::DataSet& q = DM().Q(QStringLiteral("Q_Hyfl"));
    // The key is kept at activation, so the later save rewrites the grade whose values were loaded
    // even if the current row of Q_Hyfl has moved since.
    m_sn = q.fieldByName(QStringLiteral("hl_sn")).asString();
    tname->setText(q.fieldByName(QStringLiteral("hl_name")).asString());
    tzk->setText(q.fieldByName(QStringLiteral("hl_zk")).asString());
    tjfxx->setText(db::numberToText(q.fieldByName(QStringLiteral("hl_jfxx")).asFloat()));
    tjfsx->setText(db::numberToText(q.fieldByName(QStringLiteral("hl_jfsx")).asFloat()));
    tname->setFocus();
}

void TF_Hyfl_Modi::save(const QString& name, double zk, double jfxx, double jfsx)
{
    modifyHyfl(m_sn, {name, zk, jfxx, jfsx});
}
