#include "masterdata/tf_ghsgl.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "masterdata/opener.h"
#include "masterdata/party_common.h"
#include "masterdata/tf_ghsgl_add.h"
#include "masterdata/tf_ghsgl_copy.h"
#include "masterdata/tf_ghsgl_jm.h"
#include "masterdata/tf_ghsgl_modi.h"
#include "masterdata/tf_ghsgl_search.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TF_Ghsgl* F_Ghsgl = nullptr;

namespace {
db::DataSet& ghsxx() { return DM().Q(QStringLiteral("Q_Ghsxx")); }
}

TF_Ghsgl::TF_Ghsgl(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Ghsgl"));
    setWindowTitle(QStringLiteral("供货商信息"));

    auto* tools = new QHBoxLayout;
    auto button = [this, tools](const QString& text, void (TF_Ghsgl::*slot)()) {
        auto* b = new QPushButton(text, this);
        tools->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
        return b;
    };
    button(QStringLiteral("增加"), &TF_Ghsgl::btnAddClick);
    button(QStringLiteral("修改"), &TF_Ghsgl::btnModiClick);
    button(QStringLiteral("删除"), &TF_Ghsgl::btnDelClick);
    button(QStringLiteral("复制"), &TF_Ghsgl::btnCopyClick);
    button(QStringLiteral("查找"), &TF_Ghsgl::btnSearchClick);
    button(QStringLiteral("打印"), &TF_Ghsgl::btnPrintClick);
    button(QStringLiteral("导出"), &TF_Ghsgl::btnExportClick);
    button(QStringLiteral("导入"), &TF_Ghsgl::btnImportClick);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    tools->addWidget(btnExit);
    tools->addStretch(1);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("输入供货商信息查询："), this));
    tkey = new QLineEdit(this);
    ui::installCharFilter(tkey);
    search->addWidget(tkey, 1);
    auto* btnFind = new QPushButton(QStringLiteral("查询(F2)"), this);
    auto* btnAll = new QPushButton(QStringLiteral("全部(&Y)"), this);
    search->addWidget(btnFind);
    search->addWidget(btnAll);
    search->addStretch(1);
    connect(btnFind, &QPushButton::clicked, this, [this] { searchKeys(); });
    connect(btnAll, &QPushButton::clicked, this, [this] { btnAllClick(); });

    grid = new ui::DataGrid(this);
    grid->setColumns({{QStringLiteral("ghs_name"), QStringLiteral("供货商名称"), {}, true, 180},
                      {QStringLiteral("ghs_lxr"), QStringLiteral("联系人")},
                      {QStringLiteral("ghs_tele"), QStringLiteral("联系电话")},
                      {QStringLiteral("gt_name"), QStringLiteral("供货商类型")},
                      {QStringLiteral("z_name"), QStringLiteral("所属地区")},
                      {QStringLiteral("ghs_lwje"), QStringLiteral("我方应付金额"), QStringLiteral("0.00"), true, 0,
                       ui::Summary::None, true},
                      {QStringLiteral("ghs_address"), QStringLiteral("联系地址"), {}, true, 180},
                      {QStringLiteral("ghs_default"), QStringLiteral("默认供货商")},
                      {QStringLiteral("ghs_forbid"), QStringLiteral("禁用")},
                      {QStringLiteral("ghs_jm"), QStringLiteral("简码")},
                      {QStringLiteral("ghs_note"), QStringLiteral("备注"), {}, true, 160},
                      {QStringLiteral("ck_name"), QStringLiteral("所属仓库")}});
    showInQueryOrder(grid);
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lFooter = new QLabel(this);

    popup = new QMenu(this);
    auto item = [this](const QString& text, void (TF_Ghsgl::*slot)()) {
        popup->addAction(text, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
    };
    item(QStringLiteral("增加(&S)"), &TF_Ghsgl::btnAddClick);
    item(QStringLiteral("修改(&T)"), &TF_Ghsgl::btnModiClick);
    item(QStringLiteral("删除(&U)"), &TF_Ghsgl::btnDelClick);
    actForbid = popup->addAction(QStringLiteral("禁用(&V)"));
    actForbid->setCheckable(true);
    connect(actForbid, &QAction::triggered, this, [this](bool on) { run([this, on] { forbidClick(on); }); });
    item(QStringLiteral("查找(&X)"), &TF_Ghsgl::btnSearchClick);
    item(QStringLiteral("全部(&Y)"), &TF_Ghsgl::btnAllClick);
    item(QStringLiteral("打印(&Z)"), &TF_Ghsgl::btnPrintClick);
    item(QStringLiteral("修改简码(&W)"), &TF_Ghsgl::jmClick);
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        popupPrepare();
        popup->exec(grid->view()->viewport()->mapToGlobal(p));
    });
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnModiClick(); }); });

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addLayout(search);
    lay->addWidget(grid, 1);
    lay->addWidget(lFooter);
    resize(960, 560);

    bindKey(Qt::Key_F2, [this] { searchKeys(); });
}

bool TF_Ghsgl::hasRows() const
{
    return ghsxx().active() && grid->visibleRowCount() > 0 && ghsxx().currentRow() >= 0;
}

void TF_Ghsgl::formActivate()
{
    QString sql = QStringLiteral("select * from jxc_ghsxx order by id");
    if (partyBindingOn())
        sql = QStringLiteral("select * from jxc_ghsxx where ck_sn='-1' or ") + boundWarehouseCondition(QStringLiteral("ck_sn")) +
              QStringLiteral(" order by id");
    setSql(ghsxx(), sql);
    ghsxx().open();
    tkey->clear();
    grid->setRowFilter({});
    grid->setDataSet(&ghsxx());
    grid->refresh();
    grid->setColumnVisible(QStringLiteral("ck_name"), isParaTrue(csShtc));
    updateFooter();
}

void TF_Ghsgl::done(int r)
{
    ghsxx().close();
    grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

void TF_Ghsgl::updateFooter()
{
    lFooter->setText(QStringLiteral("合计：  ") + QString::number(grid->visibleRowCount()));
}

void TF_Ghsgl::reopenKeepingRow()
{
    auto& q = ghsxx();
    const QString sn = q.active() && q.currentRow() >= 0 ? q.fieldByName(QStringLiteral("ghs_sn")).asString() : QString();
    q.close();
    q.open();
    if (!sn.isEmpty())
        q.locate(QStringLiteral("ghs_sn"), sn);
    refreshKeepingRow(grid);
    updateFooter();
}

void TF_Ghsgl::searchKeys()
{
    filterAnyLike(grid,
                  {QStringLiteral("ghs_sn"), QStringLiteral("ghs_name"), QStringLiteral("ghs_jm"), QStringLiteral("ghs_lxr"),
                   QStringLiteral("ghs_tele"), QStringLiteral("ghs_address")},
                  replaceSqlChars(tkey->text().trimmed()));
    updateFooter();
}

void TF_Ghsgl::btnAllClick()
{
    tkey->clear();
    searchKeys();
}

void TF_Ghsgl::filterData()
{
    if (ghsname.isEmpty() && ghslxr.isEmpty() && ghstele.isEmpty() && ghsaddress.isEmpty() && ghstype.isEmpty() &&
        ghszone.isEmpty()) {
        btnAllClick();
        return;
    }
    filterAllLike(grid, {{QStringLiteral("ghs_name"), ghsname},
                         {QStringLiteral("ghs_lxr"), ghslxr},
                         {QStringLiteral("ghs_tele"), ghstele},
                         {QStringLiteral("ghs_address"), ghsaddress},
                         {QStringLiteral("gt_name"), ghstype},
                         {QStringLiteral("z_name"), ghszone}});
    updateFooter();
}

void TF_Ghsgl::btnAddClick()
{
    ui::keptForm(F_Ghsgl_Add)->showModal();
    refreshKeepingRow(grid);
    updateFooter();
}

void TF_Ghsgl::btnModiClick()
{
    if (!hasRows())
        return;
    ui::keptForm(F_Ghsgl_Modi)->showModal();
    reopenKeepingRow();
}

void TF_Ghsgl::btnDelClick()
{
    if (!hasRows())
        return;
    auto& q = ghsxx();
    const QString sn = q.fieldByName(QStringLiteral("ghs_sn")).asString();
    // A supplier still owed money is business too: deleting it would drop the debt
    // from every statement.
    if (!getSqlValue(QStringLiteral("select ghs_sn from jxc_jhd where ghs_sn=?"), {{QString(), sn}}).isEmpty() ||
        !getSqlValue(QStringLiteral("select ghs_sn from jxc_ghsxx where ghs_sn=? and ifnull(ghs_lwje,0)<>0"), {{QString(), sn}})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("该供货商已发生过业务，不能删除！"));
        return;
    }
    if (sn == QLatin1String("100001")) {
        ui::showMsg(QStringLiteral("该供货商为系统内置供货商，不能删除！"));
        return;
    }
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前供货商吗！")))
        return;
    q.deleteRecord();
    grid->refresh();
    updateFooter();
}

void TF_Ghsgl::btnCopyClick()
{
    ui::keptForm(F_Ghsgl_Copy)->showModal();
    refreshKeepingRow(grid);
    updateFooter();
}

void TF_Ghsgl::btnSearchClick()
{
    ui::keptForm(F_Ghsgl_Search)->showModal();
}

void TF_Ghsgl::btnPrintClick()
{
    if (!hasRows())
        return;
    printGridList(grid, QStringLiteral("供货商信息"),
                  {{QStringLiteral("供货商名称"), QStringLiteral("ghs_name")},
                   {QStringLiteral("联系人"), QStringLiteral("ghs_lxr")},
                   {QStringLiteral("联系电话"), QStringLiteral("ghs_tele")},
                   {QStringLiteral("联系地址"), QStringLiteral("ghs_address")},
                   {QStringLiteral("备注"), QStringLiteral("ghs_note")}},
                  this);
}

void TF_Ghsgl::btnExportClick()
{
    if (!hasRows())
        return;
    grid->exportToExcel();
}

void TF_Ghsgl::btnImportClick()
{
    ui::openWindow(QStringLiteral("TF_Ghsgl_Import"));
    reopenKeepingRow();
}

void TF_Ghsgl::popupPrepare()
{
    actForbid->setChecked(hasRows() && ghsxx().fieldByName(QStringLiteral("ghs_forbid")).asBoolean());
}

void TF_Ghsgl::forbidClick(bool down)
{
    if (!hasRows())
        return;
    auto& q = ghsxx();
    q.edit();
    q.fieldByName(QStringLiteral("ghs_forbid")).setValue(down ? 1 : 0);
    q.post();
    refreshKeepingRow(grid);
}

void TF_Ghsgl::jmClick()
{
    if (!hasRows())
        return;
    auto& q = ghsxx();
    selGSn.clear();
    TF_Ghsgl_Jm* jm = ui::keptForm(F_Ghsgl_Jm);
    jm->lName->setText(q.fieldByName(QStringLiteral("ghs_name")).asString());
    jm->tjm->setText(q.fieldByName(QStringLiteral("ghs_jm")).asString());
    jm->showModal();
    if (selGSn == QLatin1String("1")) {
        execSql(QStringLiteral("update jxc_ghsxx set ghs_jm=? where id=?"),
                {{QString(), replaceSqlChars2(jm->tjm->text().trimmed().toUpper())},
                 {QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
        reopenKeepingRow();
    }
    selGSn.clear();
}
