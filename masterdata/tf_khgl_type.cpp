/*
 * Shows the customer types, opens the rename dialog for the current one and passes the chosen type
 * to a customer dialog. The khType() query is shared with the rename dialog: formActivate opens
 * it, and done closes it however the window is left. btnOkClick picks its target from the global
 * openFrom, which the customer list sets before showing its add or modify dialog.
 */
#include "masterdata/tf_khgl_type.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "masterdata/master_queries.h"
#include "masterdata/opener.h"
#include "masterdata/tf_khgl_add.h"
#include "masterdata/tf_khgl_modi.h"
#include "masterdata/tf_khgl_type_sele.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TF_Khgl_Type* F_Khgl_Type = nullptr;

namespace {
using masterdata::khType;
}

TF_Khgl_Type::TF_Khgl_Type(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Khgl_Type"));
    setWindowTitle(QStringLiteral("客户类型"));
    grid = new ui::DataGrid(this);
    grid->setColumns({{QStringLiteral("kt_sn"), QStringLiteral("类型编号")},
                      {QStringLiteral("kt_name"), QStringLiteral("类型名称"), {}, true, 200}});
    showInQueryOrder(grid);
    auto* btnModi = new QPushButton(QStringLiteral("修改"), this);
    auto* btnOk = new QPushButton(QStringLiteral("确定"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    auto* buttons = new QHBoxLayout;
    for (auto* b : {btnModi, btnOk, btnExit})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addWidget(grid, 1);
    resize(360, 320);
    connect(btnModi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    // Closes without passing a type on; names already changed through 修改 stay changed.
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    // F5 and Enter take the type chosen, as 确定 and a double-click on its row do.
    const auto take = [this] { run([this] { btnOkClick(); }); };
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, take);
    bindKey(Qt::Key_Return, take);
    bindKey(Qt::Key_F5, take);
}

void TF_Khgl_Type::formActivate()
{
    setSql(khType(), QStringLiteral("select * from jxc_khtype order by id"));
    khType().open();
    grid->setDataSet(&khType());
    grid->refresh();
}

void TF_Khgl_Type::done(int r)
{
    // accept and reject both lead here, so the chosen type has to be read before either is called.
    khType().close();
    grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

void TF_Khgl_Type::btnModiClick()
{
    // The rename dialog works on the current row of this same query, so it is not opened without
    // one.
    if (!khType().active() || khType().currentRow() < 0)
        return;
    ui::keptForm(F_Khgl_Type_Sele)->showModal();
    refreshKeepingRow(grid);
}

void TF_Khgl_Type::btnOkClick()
{
    auto& q = khType();
    // Stays null for any other opener, and the choice then has no effect beyond closing the
    // window.
    PartyDialog* dlg = nullptr;
    if (openFrom == QLatin1String("khgl_add")) {
        dlg = F_Khgl_Add;
    } else if (openFrom == QLatin1String("khgl_modi")) {
        // the choice is not applied to a retail customer
        auto& k = DM().Q(QStringLiteral("Q_Khxx"));
        // The type comes from the customer's row in the list, not from the dialog's combo. With
        // kt_sn "1000", or with no current customer, the dialog is left as it is.
        if (k.active() && k.currentRow() >= 0 && k.fieldByName(QStringLiteral("kt_sn")).asString() != QLatin1String("1000"))
            dlg = F_Khgl_Modi;
    }
    if (dlg && q.active() && q.currentRow() >= 0) {
        const QString name = q.fieldByName(QStringLiteral("kt_name")).asString();
        // The combo is refilled first because a type may have been renamed here; its old entries
        // would lack the new name that is selected next.
        dlg->fillTypeCombo();
        dlg->comType->selectText(name);
    }
    accept();
}
