/*
 * Lists the courier firms of jxc_kdgs and lets the user add, rename, delete or choose one, or
 * design its print template. The kdgs() query is shared: formActivate opens it for the grid, the
 * edit dialog reads and requeries it, and done closes it. The global editMode tells that dialog
 * whether to add or rename. Confirming refills the firm combo of the waybill dialog if that is the
 * opener.
 */
#include "masterdata/tf_kdgs.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "masterdata/master_queries.h"
#include "masterdata/opener.h"
#include "masterdata/tf_kdgs_add.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TF_Kdgs* F_Kdgs = nullptr;

namespace {
using masterdata::kdgs;
}

TF_Kdgs::TF_Kdgs(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Kdgs"));
    setWindowTitle(QStringLiteral("快递公司管理"));
    grid = new ui::DataGrid(this);
    grid->setColumns({{QStringLiteral("kg_sn"), QStringLiteral("编号"), {}, true, 80},
                      {QStringLiteral("kg_name"), QStringLiteral("快递公司名称"), {}, true, 220}});
    showInQueryOrder(grid);
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnOkClick(); }); });

    auto* tools = new QHBoxLayout;
    auto button = [this, tools](const QString& text, void (TF_Kdgs::*slot)()) {
        auto* b = new QPushButton(text, this);
        tools->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
    };
    button(QStringLiteral("增加"), &TF_Kdgs::btnAddClick);
    button(QStringLiteral("修改"), &TF_Kdgs::btnModiClick);
    button(QStringLiteral("删除"), &TF_Kdgs::btnDeleClick);
    button(QStringLiteral("表单设计"), &TF_Kdgs::btnDesignClick);
    button(QStringLiteral("确定"), &TF_Kdgs::btnOkClick);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    tools->addWidget(btnExit);
    tools->addStretch(1);
    // Leaves through reject, so the opener's combo is not refilled; done still closes the query.
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addWidget(grid, 1);
    resize(520, 440);
}

bool TF_Kdgs::hasRows() const
{
    // Guards the handlers that read the current row; an open but empty table counts as having
    // none.
    return kdgs().active() && !kdgs().isEmpty() && kdgs().currentRow() >= 0;
}

void TF_Kdgs::formActivate()
{
    openQuerySql(kdgs(), QStringLiteral("select * from jxc_kdgs order by id"));
    grid->setDataSet(&kdgs());
    grid->refresh();
}

void TF_Kdgs::done(int r)
{
    // Both accept and reject end here, so whatever needs the current firm must read it before
    // calling either.
    kdgs().close();
    grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

void TF_Kdgs::btnAddClick()
{
    // Set before showModal because the dialog reads it in formActivate to choose between adding
    // and renaming; cleared afterwards so that the mode does not outlive the dialog.
    editMode = QStringLiteral("add");
    ui::keptForm(F_Kdgs_Add)->showModal();
    editMode.clear();
    refreshKeepingRow(grid);
}

void TF_Kdgs::btnModiClick()
{
    if (!hasRows())
        return;
    editMode = QStringLiteral("modi");
    ui::keptForm(F_Kdgs_Add)->showModal();
    editMode.clear();
    refreshKeepingRow(grid);
}

void TF_Kdgs::btnDeleClick()
{
    if (!hasRows())
        return;
    if (!ui::askDestroying(QStringLiteral("您确定要删除该公司信息吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_kdgs where id=?"), {{QString(), kdgs().fieldByName(QStringLiteral("id")).asInteger()}});
    // The deleted row stays in the open result until the query is run again.
    kdgs().requery();
    refreshKeepingRow(grid);
}

void TF_Kdgs::btnDesignClick()
{
    if (!hasRows())
        return;
    report::Report rep;
    // The firm's code names the template: kg_sn "1003" gives report/kd1003.fr3 under appDir().
    // Renaming a firm therefore keeps its template, while changing the code would detach it.
    rep.loadOrNew(appDir() + QStringLiteral("report/kd") + kdgs().fieldByName(QStringLiteral("kg_sn")).asString() +
                  QStringLiteral(".fr3"));
    rep.design(this);
}

void TF_Kdgs::btnOkClick()
{
    // A null box means there is no such combo to fill, and the window just closes.
    if (auto* box = qobject_cast<ui::ComboBoxSn*>(openerCombo(QStringLiteral("F_Kdddy_Sele"), QStringLiteral("comKdgs")))) {
        // Refilled before selecting, since firms may have been added or renamed here and the
        // combo's old entries would not show it. The condition 1=1 lets every firm through.
        fillCxComboBoxSnWhere(*box, QStringLiteral("jxc_kdgs"), QStringLiteral("kg_name"), QStringLiteral("增加新公司....."),
                              QStringLiteral("where 1=1"), QStringLiteral("id"), QStringLiteral("kg_sn"));
        if (hasRows())
            box->selectText(kdgs().fieldByName(QStringLiteral("kg_name")).asString());
    }
    accept();
}
