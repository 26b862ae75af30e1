/*
 * Edits the label count of one row of the print list. formActivate copies the row where Q_Tm
 * stands into the widgets and keeps its id; btnSaveClick writes the count back by that id. The
 * dialog does not refresh Q_Tm itself: an accepted result tells the opener to do so.
 */
#include "masterdata/tf_tmdy_modi.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/ui/hooks.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TF_Tmdy_Modi* F_Tmdy_Modi = nullptr;

TF_Tmdy_Modi::TF_Tmdy_Modi(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Tmdy_Modi"));
    setWindowTitle(QStringLiteral("条码数量"));
    lsn = new QLabel(this);
    lsn->setObjectName(QStringLiteral("lsn"));
    tsl = new QSpinBox(this);
    tsl->setObjectName(QStringLiteral("tsl"));
    // Wider than what may be saved, because the list can hold zero or negative counts and these
    // must be shown as they are.
    tsl->setRange(-999, 9999);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("商品编号："), lsn);
    form->addRow(QStringLiteral("条码数量："), tsl);
    auto* btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("请输入所选商品要打印条码的数量"), this));
    lay->addLayout(form);
    lay->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void TF_Tmdy_Modi::formActivate()
{
    auto& q = DM().Q(QStringLiteral("Q_Tm"));
    const bool row = q.active() && q.currentRow() >= 0;
    // Without a current row the id becomes 0, so the id of an earlier row is not carried over into
    // a later save.
    id = row ? q.fieldByName(QStringLiteral("id")).asInteger() : 0;
    lsn->setText(row ? q.fieldByName(QStringLiteral("g_sn")).asString() : QString());
    tsl->setValue(row ? int(q.fieldByName(QStringLiteral("tm_sl")).asInteger()) : 0);
    tsl->setFocus();
    tsl->selectAll();
}

void TF_Tmdy_Modi::btnSaveClick()
{
    // A refused count keeps the dialog open and leaves the table untouched.
    if (tsl->value() <= 0) {
        ui::showMsg(QStringLiteral("数量必须大于0！"));
        return;
    }
    execSql(QStringLiteral("update jxc_tm set tm_sl=? where id=?"), {{QString(), tsl->value()}, {QString(), id}});
    // Accepts only after the update has run, because the opener rereads the list on this result.
    accept();
}
