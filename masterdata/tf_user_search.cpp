/*
 * Collects up to four search criteria and passes them to the staff list window. Confirming writes
 * the trimmed texts into the list's public fields, calls its filterData and closes; cancelling
 * closes without touching the list. The boxes start empty at each activation, so earlier criteria
 * are not shown again.
 */
#include "masterdata/tf_user_search.h"
#include "masterdata/tf_user.h"
#include "platform/ui/widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_User_Search* F_User_Search = nullptr;

TF_User_Search::TF_User_Search(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_User_Search"));
    setWindowTitle(QStringLiteral("员工查询"));
    auto line = [this] {
        auto* e = new QLineEdit(this);
        ui::installCharFilter(e);
        return e;
    };
    tname = line();
    tduty = line();
    ttele = line();
    taddress = line();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("员工姓名："), tname);
    form->addRow(QStringLiteral("所任职务："), tduty);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("联系地址："), taddress);
    auto* btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("取消(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    // F5 takes the same path as the button, including the run wrapper, so both behave alike.
    bindKey(Qt::Key_F5, [this] { run([this] { btnOkClick(); }); });
}

void TF_User_Search::formActivate()
{
    for (QLineEdit* e : {tname, tduty, ttele, taddress})
        e->clear();
    tname->setFocus();
}

void TF_User_Search::btnOkClick()
{
    TF_User* list = ui::keptForm(F_User);
    // All four fields are overwritten, blank boxes included, so no criterion of an earlier search
    // survives. They must be set before filterData is called. The duty text travels in strlxr.
    list->strname = tname->text().trimmed();
    list->strlxr = tduty->text().trimmed();
    list->strtele = ttele->text().trimmed();
    list->straddress = taddress->text().trimmed();
    list->filterData();
    accept();
}
