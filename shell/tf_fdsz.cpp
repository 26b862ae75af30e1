/*
 * Edits the branch code and name kept in jxc_fd. formActivate() loads the row with the lowest id
 * into the two boxes; btnOkClick(), reached by the button or F5, checks them and writes them back.
 * A refused entry leaves the dialog open, and accept() runs only after the save has gone through.
 */
#include "shell/tf_fdsz.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/textutil.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Fdsz* F_Fdsz = nullptr;

TF_Fdsz::TF_Fdsz(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Fdsz"));
    setWindowTitle(QStringLiteral("分店名设置"));
    tsn = new QLineEdit(this);
    tsn->setObjectName(QStringLiteral("tsn"));
    tsn->setMaxLength(8);
    ui::installCharFilter(tsn);
    tname = new QLineEdit(this);
    tname->setObjectName(QStringLiteral("tname"));
    tname->setMaxLength(64);
    ui::installCharFilter(tname);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("分店编号："), tsn);
    form->addRow(QStringLiteral("分店名称："), tname);
    auto* note = new QLabel(QStringLiteral("提示：分店编号不能与其他分店编号重复"), this);
    note->setStyleSheet(QStringLiteral("color: #c00000;"));
    auto* btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(note);
    lay->addLayout(buttons);
    resize(360, 160);
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { btnOkClick(); }); });
}

void TF_Fdsz::formActivate()
{
    // Both boxes are emptied first, so a table without rows shows blank fields instead of what was
    // typed at an earlier opening.
    tsn->clear();
    tname->clear();
    openSelectSql(QStringLiteral("select * from jxc_fd order by id limit 1"));
    auto& q = DM().QuerySelect;
    if (!q.eof()) {
        tsn->setText(q.fieldByName(QStringLiteral("fd_sn")).asString());
        tname->setText(q.fieldByName(QStringLiteral("fd_name")).asString());
    }
    q.close();
    tsn->setFocus();
}

void TF_Fdsz::btnOkClick()
{
    // Trimming comes before the checks, so a code of three spaces counts as empty and is refused.
    const QString sn = replaceSqlChars(tsn->text().trimmed());
    const QString name = replaceSqlChars(tname->text().trimmed());
    if (sn.isEmpty()) {
        ui::showMsg(QStringLiteral("分店编号不能为空，请重新输入！"));
        return;
    }
    if (name.isEmpty()) {
        ui::showMsg(QStringLiteral("分店名称不能为空，请重新输入！"));
        return;
    }
    // A stored, non-empty code selects the update; otherwise a row is inserted, with fd_dcrq
    // starting as an empty string. The placeholders are positional, hence the empty parameter
    // names: the values must stand in the order of the question marks, code first and then name.
    if (!getSqlValue(QStringLiteral("select fd_sn from jxc_fd ")).isEmpty())
        execSql(QStringLiteral("update jxc_fd set fd_sn=?,fd_name=?"), {{QString(), sn}, {QString(), name}});
    else
        execSql(QStringLiteral("insert into jxc_fd (fd_sn,fd_name,fd_dcrq) values (?,?,'')"), {{QString(), sn}, {QString(), name}});
    ui::showMsg(QStringLiteral("保存成功！"));
    accept();
}
