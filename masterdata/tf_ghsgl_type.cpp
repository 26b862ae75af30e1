#include "masterdata/tf_ghsgl_type.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "masterdata/opener.h"
#include "masterdata/tf_ghsgl_add.h"
#include "masterdata/tf_ghsgl_modi.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Ghsgl_Type* F_Ghsgl_Type = nullptr;

namespace {
db::DataSet& ghsType() { return DM().Q(QStringLiteral("Q_GhsType")); }
}

TF_Ghsgl_Type::TF_Ghsgl_Type(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Ghsgl_Type"));
    setWindowTitle(QStringLiteral("基本资料设置"));
    grid = new ui::DataGrid(this);
    grid->setColumns({{QStringLiteral("gt_sn"), QStringLiteral("编号")},
                      {QStringLiteral("gt_name"), QStringLiteral("供货商类型"), {}, true, 180},
                      {QStringLiteral("gt_default"), QStringLiteral("默认选择")}});
    showInQueryOrder(grid);

    RzPanel_Operate = new QFrame(this);
    RzPanel_Operate->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QHBoxLayout(RzPanel_Operate);
    pl->addWidget(new QLabel(QStringLiteral("供货商类型："), RzPanel_Operate));
    tname = new QLineEdit(RzPanel_Operate);
    tname->setMaxLength(32);
    ui::installCharFilter(tname);
    pl->addWidget(tname, 1);
    cbDefault = new QCheckBox(QStringLiteral("默认选择"), RzPanel_Operate);
    pl->addWidget(cbDefault);
    auto* btnOk = new QPushButton(QStringLiteral("确定"), RzPanel_Operate);
    auto* btnCancel = new QPushButton(QStringLiteral("退出"), RzPanel_Operate);
    pl->addWidget(btnOk);
    pl->addWidget(btnCancel);
    RzPanel_Operate->hide();

    auto* buttons = new QHBoxLayout;
    btnAdd = new QPushButton(QStringLiteral("添加"), this);
    btnModi = new QPushButton(QStringLiteral("修改"), this);
    auto* btnDel = new QPushButton(QStringLiteral("删除"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    for (auto* b : {btnAdd, btnModi, btnDel, btnExit})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addWidget(grid, 1);
    lay->addWidget(RzPanel_Operate);
    resize(480, 380);

    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnModi, &QPushButton::clicked, this, [this] { btnModiClick(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { run([this] { btnDelClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { run([this] { btnExitClick(); }); });
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { btnModiClick(); });
}

void TF_Ghsgl_Type::formActivate()
{
    setSql(ghsType(), QStringLiteral("select * from jxc_ghstype order by id"));
    ghsType().open();
    grid->setDataSet(&ghsType());
    grid->refresh();
    setBtnStatus(true);
}

void TF_Ghsgl_Type::done(int r)
{
    ghsType().close();
    grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

void TF_Ghsgl_Type::setBtnStatus(bool enabled)
{
    RzPanel_Operate->setVisible(!enabled);
    btnAdd->setEnabled(enabled);
    btnModi->setEnabled(enabled);
}

void TF_Ghsgl_Type::btnAddClick()
{
    m_mode = QStringLiteral("Add");
    tname->clear();
    cbDefault->setChecked(false);
    setBtnStatus(false);
    tname->setFocus();
}

void TF_Ghsgl_Type::setModiValue()
{
    tname->setText(ghsType().fieldByName(QStringLiteral("gt_name")).asString());
    cbDefault->setChecked(ghsType().fieldByName(QStringLiteral("gt_default")).asBoolean());
}

void TF_Ghsgl_Type::btnModiClick()
{
    if (!ghsType().active() || grid->visibleRowCount() == 0 || ghsType().currentRow() < 0)
        return;
    m_mode = QStringLiteral("Modi");
    setModiValue();
    setBtnStatus(false);
}

void TF_Ghsgl_Type::btnOkClick()
{
    const QString raw = tname->text().trimmed();
    if (raw.isEmpty()) {
        ui::showMsg(QStringLiteral("供货商类型名称必须填写！"));
        return;
    }
    const QString name = replaceSqlChars2(raw);
    const int isDefault = cbDefault->isChecked() ? 1 : 0;
    auto& q = ghsType();
    const bool modi = m_mode == QLatin1String("Modi");
    const qint64 id = modi ? q.fieldByName(QStringLiteral("id")).asInteger() : 0;
    QString sn;
    {
        db::Transaction t(ADOConn());
        if (isDefault)
            execSql(QStringLiteral("update jxc_ghstype set gt_default=0"));
        if (modi) {
            // suppliers keep the type text they were saved with
            execSql(QStringLiteral("update jxc_ghstype set gt_name=?,gt_default=? where id=?"),
                    {{QString(), name}, {QString(), isDefault}, {QString(), id}});
        } else {
            sn = getNewSn(QStringLiteral("jxc_ghstype"), QStringLiteral("gt_sn"));
            execSql(QStringLiteral("insert into jxc_ghstype (gt_sn,gt_name,gt_default) values (?,?,?)"),
                    {{QString(), sn}, {QString(), name}, {QString(), isDefault}});
        }
        t.commit();
    }
    q.close();
    q.open();
    if (modi)
        q.locate(QStringLiteral("id"), id);
    else
        q.locate(QStringLiteral("gt_sn"), sn);
    refreshKeepingRow(grid);
    setBtnStatus(true);
}

void TF_Ghsgl_Type::btnCancelClick() { setBtnStatus(true); }

void TF_Ghsgl_Type::btnDelClick()
{
    auto& q = ghsType();
    if (!q.active() || grid->visibleRowCount() == 0 || q.currentRow() < 0)
        return;
    const QString name = q.fieldByName(QStringLiteral("gt_name")).asString();
    if (!getSqlValue(QStringLiteral("select gt_name from jxc_ghsxx where gt_name=?"), {{QString(), name}}).isEmpty()) {
        ui::showMsg(QStringLiteral("该类型供货商在使用，不能删除！"));
        return;
    }
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前类型吗！")))
        return;
    q.deleteRecord();
    grid->refresh();
}

void TF_Ghsgl_Type::btnExitClick()
{
    PartyDialog* dlg = nullptr;
    if (openFrom == QLatin1String("ghsgl_add"))
        dlg = F_Ghsgl_Add;
    else if (openFrom == QLatin1String("ghsgl_modi"))
        dlg = F_Ghsgl_Modi;
    auto& q = ghsType();
    if (dlg && q.active()) {
        const QString current = q.currentRow() >= 0 ? q.fieldByName(QStringLiteral("gt_name")).asString() : QString();
        dlg->fillTypeCombo();
        dlg->comType->selectText(current);
    }
    accept();
}
