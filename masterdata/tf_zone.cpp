#include "masterdata/tf_zone.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "masterdata/opener.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Zone* F_Zone = nullptr;

namespace {
db::DataSet& zone() { return DM().Q(QStringLiteral("Q_Zone")); }
}

TF_Zone::TF_Zone(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Zone"));
    setWindowTitle(QStringLiteral("基本资料设置"));
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("所属地区设置"));

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("输入地区信息查询："), page));
    tkey = new QLineEdit(page);
    ui::installCharFilter(tkey);
    search->addWidget(tkey, 1);

    grid = new ui::DataGrid(page);
    grid->setColumns({{QStringLiteral("z_sn"), QStringLiteral("编号")},
                      {QStringLiteral("z_name"), QStringLiteral("所属地区")},
                      {QStringLiteral("z_jm"), QStringLiteral("简码")},
                      {QStringLiteral("z_default"), QStringLiteral("默认选择")}});
    showInQueryOrder(grid);

    RzPanel_Operate = new QFrame(page);
    RzPanel_Operate->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QHBoxLayout(RzPanel_Operate);
    pl->addWidget(new QLabel(QStringLiteral("所属地区："), RzPanel_Operate));
    tname = new QLineEdit(RzPanel_Operate);
    tname->setMaxLength(16);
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
    btnAdd = new QPushButton(QStringLiteral("添加"), page);
    btnModi = new QPushButton(QStringLiteral("修改"), page);
    auto* btnDel = new QPushButton(QStringLiteral("删除"), page);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), page);
    for (auto* b : {btnAdd, btnModi, btnDel, btnExit})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* pv = new QVBoxLayout(page);
    pv->addLayout(buttons);
    pv->addLayout(search);
    pv->addWidget(grid, 1);
    pv->addWidget(RzPanel_Operate);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tabs);
    resize(560, 420);

    connect(tkey, &QLineEdit::textChanged, this, [this] { tkeyChange(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { run([this] { btnAddClick(); }); });
    connect(btnModi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(btnDel, &QPushButton::clicked, this, [this] { run([this] { btnDelClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnModiClick(); }); });
}

void TF_Zone::formActivate()
{
    tkey->blockSignals(true);
    tkey->clear();
    tkey->blockSignals(false);
    grid->setRowFilter({});
    setSql(zone(), QStringLiteral("select * from jxc_zone order by id"));
    zone().open();
    grid->setDataSet(&zone());
    grid->refresh();
    setBtnStatus(false);
}

void TF_Zone::done(int r)
{
    zone().close();
    grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

void TF_Zone::tkeyChange()
{
    const QString key = replaceSqlChars(tkey->text().trimmed()).toUpper();
    if (key.isEmpty()) {
        grid->setRowFilter({});
        return;
    }
    grid->setRowFilter([key](int row) {
        auto& q = zone();
        for (const char* f : {"z_sn", "z_name", "z_jm"})
            if (q.cellText(row, q.fieldIndex(QLatin1String(f))).contains(key, Qt::CaseInsensitive))
                return true;
        return false;
    });
}

void TF_Zone::setBtnStatus(bool panelOpen)
{
    RzPanel_Operate->setVisible(panelOpen);
    btnAdd->setEnabled(!panelOpen);
    btnModi->setEnabled(!panelOpen);
}

void TF_Zone::btnAddClick()
{
    m_mode = QStringLiteral("Add");
    tname->clear();
    cbDefault->setChecked(false);
    setBtnStatus(true);
}

void TF_Zone::setModiValue()
{
    auto& q = zone();
    tname->setText(q.fieldByName(QStringLiteral("z_name")).asString());
    cbDefault->setChecked(q.fieldByName(QStringLiteral("z_default")).asBoolean());
}

void TF_Zone::btnModiClick()
{
    if (!zone().active() || grid->visibleRowCount() == 0)
        return;
    m_mode = QStringLiteral("Modi");
    setModiValue();
    setBtnStatus(true);
}

void TF_Zone::btnOkClick()
{
    const QString raw = tname->text().trimmed();
    if (raw.isEmpty()) {
        ui::showMsg(QStringLiteral("地区名称必须填写！"));
        return;
    }
    const QString name = replaceSqlChars2(raw);
    const QString jm = getPyJm(name);
    const bool isDefault = cbDefault->isChecked();
    auto& q = zone();
    const int keepRow = q.currentRow();
    const qint64 id = m_mode == QLatin1String("Modi") ? q.fieldByName(QStringLiteral("id")).asInteger() : 0;
    {
        db::Transaction t(ADOConn());
        if (isDefault)
            execSql(QStringLiteral("update jxc_zone set z_default=0"));
        if (m_mode == QLatin1String("Modi"))
            execSql(QStringLiteral("update jxc_zone set z_jm=?,z_name=?,z_default=? where id=?"),
                    {{QString(), jm}, {QString(), name}, {QString(), isDefault ? 1 : 0}, {QString(), id}});
        else
            execSql(QStringLiteral("insert into jxc_zone (z_sn,z_name,z_jm,z_default) values (?,?,?,?)"),
                    {{QString(), getNewSn(QStringLiteral("jxc_zone"), QStringLiteral("z_sn"))}, {QString(), name},
                     {QString(), jm}, {QString(), isDefault ? 1 : 0}});
        t.commit();
    }
    q.requery();
    if (m_mode == QLatin1String("Modi"))
        q.setRecNo(keepRow + 1);
    else
        q.last();
    refreshKeepingRow(grid);
    setBtnStatus(false);
}

void TF_Zone::btnCancelClick() { setBtnStatus(false); }

void TF_Zone::btnDelClick()
{
    auto& q = zone();
    if (!q.active() || grid->visibleRowCount() == 0)
        return;
    const QString name = q.fieldByName(QStringLiteral("z_name")).asString();
    if (!getSqlValue(QStringLiteral("select z_name from (select z_name from jxc_ghsxx where z_name=:n limit 1) "
                                    "union select z_name from (select z_name from jxc_khxx where z_name=:n limit 1)"),
                     {{QStringLiteral(":n"), name}})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("该地区供货商在使用，不能删除！"));
        return;
    }
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前地区吗！"), QStringLiteral("系统提示")))
        return;
    execSql(QStringLiteral("delete from jxc_zone where id=?"), {{QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    q.requery();
    grid->refresh();
}
