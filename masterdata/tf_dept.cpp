#include "masterdata/tf_dept.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "masterdata/opener.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Dept* F_Dept = nullptr;
TF_Dept_Sele* F_Dept_Sele = nullptr;

namespace {
db::DataSet& dept() { return DM().Q(QStringLiteral("Q_Dept")); }
const QString kBuiltIn = QStringLiteral("100001");
}

TF_Dept::TF_Dept(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Dept"));
    setWindowTitle(QStringLiteral("部门管理"));
    grid = new ui::DataGrid(this);
    grid->setColumns({{QStringLiteral("de_sn"), QStringLiteral("部门编号")},
                      {QStringLiteral("de_name"), QStringLiteral("部门名称")}});
    showInQueryOrder(grid);
    auto* buttons = new QHBoxLayout;
    auto add = [&](const QString& text, void (TF_Dept::*h)()) {
        auto* b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, [this, h] { run([this, h] { (this->*h)(); }); });
        buttons->addWidget(b);
    };
    add(QStringLiteral("增加"), &TF_Dept::btnAddClick);
    add(QStringLiteral("修改"), &TF_Dept::btnModiClick);
    add(QStringLiteral("删除"), &TF_Dept::btnDelClick);
    add(QStringLiteral("确定"), &TF_Dept::btnOkClick);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grid, 1);
    lay->addLayout(buttons);
    resize(420, 380);
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnModiClick(); }); });
}

void TF_Dept::formActivate()
{
    setSql(dept(), QStringLiteral("select * from jxc_dept order by id"));
    dept().open();
    grid->setDataSet(&dept());
    grid->refresh();
}

void TF_Dept::done(int r)
{
    dept().close();
    grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

void TF_Dept::btnAddClick()
{
    editMode = QStringLiteral("add");
    ui::keptForm(F_Dept_Sele)->showModal();
    refreshKeepingRow(grid);
}

void TF_Dept::btnModiClick()
{
    if (!dept().active() || dept().isEmpty())
        return;
    editMode = QStringLiteral("modi");
    ui::keptForm(F_Dept_Sele)->showModal();
    refreshKeepingRow(grid);
}

void TF_Dept::btnDelClick()
{
    auto& q = dept();
    if (!q.active() || q.isEmpty())
        return;
    const QString sn = q.fieldByName(QStringLiteral("de_sn")).asString();
    if (sn == kBuiltIn) {
        ui::showMsg(QStringLiteral("该部门是系统内置部门，不能删除！"));
        return;
    }
    if (!getSqlValue(QStringLiteral("select de_sn from jxc_yyfy where de_sn=? limit 1"), {{QString(), sn}}).isEmpty()) {
        ui::showMsg(QStringLiteral("该部门已经在使用，不能删除！"));
        return;
    }
    if (!ui::askYesNo(QStringLiteral("您确定要删除该部门信息吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_dept where id=?"), {{QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    q.requery();
    grid->refresh();
}

void TF_Dept::btnOkClick()
{
    QString form;
    if (openFrom == QLatin1String("fyjsr_add"))
        form = QStringLiteral("F_Fyjsr_Add");
    else if (openFrom == QLatin1String("fyjsr_add1"))
        form = QStringLiteral("F_Fyjsr_Add1");
    if (!form.isEmpty())
        if (auto* box = qobject_cast<ui::ComboBoxSn*>(openerCombo(form, QStringLiteral("comDept")))) {
            fillCxComboBoxSnWhere(*box, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), QStringLiteral("添加新部门..."),
                                  QStringLiteral("where 1=1"), QStringLiteral("id"), QStringLiteral("de_sn"));
            if (dept().active() && !dept().isEmpty())
                box->selectText(dept().fieldByName(QStringLiteral("de_name")).asString());
        }
    accept();
}

TF_Dept_Sele::TF_Dept_Sele(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Dept_Sele"));
    setWindowTitle(QStringLiteral("部门信息"));
    tname = new QLineEdit(this);
    tname->setMaxLength(32);
    ui::installCharFilter(tname);
    auto* btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("部门名称："), this));
    row->addWidget(tname, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(row);
    lay->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void TF_Dept_Sele::formActivate()
{
    tname->clear();
    if (editMode == QLatin1String("modi") && dept().active() && !dept().isEmpty())
        tname->setText(dept().fieldByName(QStringLiteral("de_name")).asString());
}

void TF_Dept_Sele::btnSaveClick()
{
    const QString raw = tname->text().trimmed();
    if (raw.isEmpty()) {
        ui::showMsg(QStringLiteral("部门名称必须填写！"));
        return;
    }
    auto& q = dept();
    const QString name = replaceSqlChars(raw);
    if (editMode == QLatin1String("modi")) {
        const int keep = q.currentRow();
        execSql(QStringLiteral("update jxc_dept set de_name=? where id=?"),
                {{QString(), name}, {QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
        q.requery();
        q.setRecNo(keep + 1);
    } else {
        execSql(QStringLiteral("insert into jxc_dept (de_sn,de_name) values (?,?)"),
                {{QString(), getNewSn(QStringLiteral("jxc_dept"), QStringLiteral("de_sn"))}, {QString(), name}});
        q.requery();
        q.last();
    }
    accept();
}
