/*
 * Renames the current customer type and carries the new name to the customers that hold a copy of
 * it. formActivate remembers the old name in m_old, which btnSaveClick later uses to find those
 * customers. Type row and customers change in one transaction; then the type query is run again
 * and, after a real rename, the customer list is reopened too.
 */
#include "masterdata/tf_khgl_type_sele.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/textutil.h"
#include "masterdata/master_queries.h"
#include "masterdata/tf_khgl_add.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Khgl_Type_Sele* F_Khgl_Type_Sele = nullptr;

namespace {
using masterdata::khType;
}

TF_Khgl_Type_Sele::TF_Khgl_Type_Sele(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Khgl_Type_Sele"));
    setWindowTitle(QStringLiteral("客户类型修改"));
    tname = new QLineEdit(this);
    tname->setMaxLength(16);
    ui::installCharFilter(tname);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("类型名称："), tname);
    auto* btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    resize(300, 110);
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void TF_Khgl_Type_Sele::formActivate()
{
    // Without a current type the field starts empty, and saving later returns without writing.
    m_old = khType().active() && khType().currentRow() >= 0 ? khType().fieldByName(QStringLiteral("kt_name")).asString()
                                                            : QString();
    tname->setText(m_old);
    tname->setFocus();
}

void TF_Khgl_Type_Sele::btnSaveClick()
{
    const QString raw = tname->text().trimmed();
    if (raw.isEmpty()) {
        ui::showMsg(QStringLiteral("级别名称必须填写！"));
        return;
    }
    auto& q = khType();
    // Checked again at saving, since the id of the row to update is taken from the query now.
    if (!q.active() || q.currentRow() < 0)
        return;
    // Customers get the text the type row keeps, so that the next rename still finds them.
    const QString name = replaceSqlChars(raw);
    // Taken before the requery, which is followed by a move back to this id so that the type
    // window keeps its row.
    const qint64 id = q.fieldByName(QStringLiteral("id")).asInteger();
    bool renamed = false;
    {
        db::Transaction t(ADOConn());
        execSql(QStringLiteral("update jxc_khtype set kt_name=? where id=?"), {{QString(), name}, {QString(), id}});
        // Customers are matched by name alone, so m_old must equal the kt_name they store.
        // Renaming A to B turns each customer with kt_name A into B; saving A unchanged leaves
        // jxc_khxx untouched.
        if (name != m_old) {
            execSql(QStringLiteral("update jxc_khxx set kt_name=? where kt_name=?"), {{QString(), name}, {QString(), m_old}});
            renamed = true;
        }
        t.commit();
    }
    // The open result still holds the old name until it is read again.
    q.requery();
    q.locate(QStringLiteral("id"), id);
    // No code is passed, so the customer list stays on its current customer while picking up the
    // new type name.
    if (renamed)
        reopenKhxx();
    accept();
}
