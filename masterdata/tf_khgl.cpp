#include "masterdata/tf_khgl.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "masterdata/opener.h"
#include "masterdata/party_common.h"
#include "masterdata/tf_ghsgl_jm.h"
#include "masterdata/tf_khgl_add.h"
#include "masterdata/tf_khgl_modi.h"
#include "masterdata/tf_khgl_search.h"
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

TF_Khgl* F_Khgl = nullptr;

namespace {
db::DataSet& khxx() { return DM().Q(QStringLiteral("Q_Khxx")); }
}

TF_Khgl::TF_Khgl(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Khgl"));
    setWindowTitle(QStringLiteral("客户信息"));

    auto* tools = new QHBoxLayout;
    auto button = [this, tools](const QString& text, void (TF_Khgl::*slot)()) {
        auto* b = new QPushButton(text, this);
        tools->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
        return b;
    };
    button(QStringLiteral("增加"), &TF_Khgl::btnAddClick);
    button(QStringLiteral("修改"), &TF_Khgl::btnModiClick);
    button(QStringLiteral("删除"), &TF_Khgl::btnDelClick);
    button(QStringLiteral("查找"), &TF_Khgl::btnSearchClick);
    button(QStringLiteral("打印"), &TF_Khgl::btnPrintClick);
    button(QStringLiteral("导出"), &TF_Khgl::btnExportClick);
    button(QStringLiteral("导入"), &TF_Khgl::btnImportClick);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    tools->addWidget(btnExit);
    tools->addStretch(1);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("输入客户信息查询："), this));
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
    grid->setColumns({{QStringLiteral("kh_name"), QStringLiteral("客户名称"), {}, true, 180},
                      {QStringLiteral("kh_lxr"), QStringLiteral("联系人")},
                      {QStringLiteral("kh_tele"), QStringLiteral("联系电话")},
                      {QStringLiteral("ktname"), QStringLiteral("客户类型")},
                      {QStringLiteral("z_name"), QStringLiteral("所属地区")},
                      {QStringLiteral("kh_lwje"), QStringLiteral("我方应收金额"), QStringLiteral("0.00"), true, 0,
                       ui::Summary::None, true},
                      {QStringLiteral("kh_address"), QStringLiteral("联系地址"), {}, true, 180},
                      {QStringLiteral("kh_default"), QStringLiteral("默认客户")},
                      {QStringLiteral("kh_forbid"), QStringLiteral("禁用")},
                      {QStringLiteral("kh_jm"), QStringLiteral("简码")},
                      {QStringLiteral("kh_note"), QStringLiteral("备注"), {}, true, 160},
                      {QStringLiteral("kh_uname"), QStringLiteral("业务员")},
                      {QStringLiteral("ck_name"), QStringLiteral("所属仓库")}});
    showInQueryOrder(grid);
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lFooter = new QLabel(this);

    popup = new QMenu(this);
    auto item = [this](const QString& text, void (TF_Khgl::*slot)()) {
        popup->addAction(text, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
    };
    item(QStringLiteral("增加(&S)"), &TF_Khgl::btnAddClick);
    item(QStringLiteral("修改(&T)"), &TF_Khgl::btnModiClick);
    item(QStringLiteral("删除(&U)"), &TF_Khgl::btnDelClick);
    actForbid = popup->addAction(QStringLiteral("禁用(&V)"));
    actForbid->setCheckable(true);
    connect(actForbid, &QAction::triggered, this, [this](bool on) { run([this, on] { forbidClick(on); }); });
    item(QStringLiteral("查找(&X)"), &TF_Khgl::btnSearchClick);
    item(QStringLiteral("全部(&Y)"), &TF_Khgl::btnAllClick);
    item(QStringLiteral("打印(&Z)"), &TF_Khgl::btnPrintClick);
    item(QStringLiteral("修改简码(&W)"), &TF_Khgl::jmClick);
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
    resize(1000, 560);

    bindKey(Qt::Key_F2, [this] { searchKeys(); });
}

bool TF_Khgl::hasRows() const
{
    return khxx().active() && grid->visibleRowCount() > 0 && khxx().currentRow() >= 0;
}

void TF_Khgl::formActivate()
{
    // a customer whose type code has no type row is not listed
    QString sql = QStringLiteral("select a.*,b.kt_name as ktname from jxc_khxx a,jxc_khtype b where a.kt_sn=b.kt_sn order by a.id");
    if (partyBindingOn())
        sql = QStringLiteral("select a.*,b.kt_name as ktname from jxc_khxx a,jxc_khtype b where a.kt_sn=b.kt_sn and "
                             "(a.ck_sn='-1' or ") +
              boundWarehouseCondition(QStringLiteral("a.ck_sn")) + QStringLiteral(") order by a.id");
    setSql(khxx(), sql);
    khxx().open();
    tkey->clear();
    grid->setRowFilter({});
    grid->setDataSet(&khxx());
    grid->refresh();
    grid->setColumnVisible(QStringLiteral("ck_name"), isParaTrue(csShtc));
    updateFooter();
}

void TF_Khgl::done(int r)
{
    khxx().close();
    grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

void TF_Khgl::updateFooter()
{
    lFooter->setText(QStringLiteral("合计：") + QString::number(grid->visibleRowCount()));
}

void TF_Khgl::reopenKeepingRow()
{
    reopenKhxx();
    refreshKeepingRow(grid);
    updateFooter();
}

void TF_Khgl::searchKeys()
{
    filterAnyLike(grid,
                  {QStringLiteral("kh_sn"), QStringLiteral("kh_name"), QStringLiteral("kh_jm"), QStringLiteral("kh_lxr"),
                   QStringLiteral("kh_tele"), QStringLiteral("kh_address")},
                  replaceSqlChars(tkey->text().trimmed()));
    updateFooter();
}

void TF_Khgl::btnAllClick()
{
    tkey->clear();
    searchKeys();
}

void TF_Khgl::filterData()
{
    if (strname.isEmpty() && strlxr.isEmpty() && strtele.isEmpty() && straddress.isEmpty() && khtype.isEmpty() &&
        khzone.isEmpty()) {
        btnAllClick();
        return;
    }
    filterAllLike(grid, {{QStringLiteral("kh_name"), strname},
                         {QStringLiteral("kh_lxr"), strlxr},
                         {QStringLiteral("kh_tele"), strtele},
                         {QStringLiteral("kh_address"), straddress},
                         {QStringLiteral("kt_name"), khtype},
                         {QStringLiteral("z_name"), khzone}});
    updateFooter();
}

void TF_Khgl::btnAddClick()
{
    openFrom = QStringLiteral("khgl_add");
    ui::keptForm(F_Khgl_Add)->showModal();
    refreshKeepingRow(grid);
    updateFooter();
}

void TF_Khgl::btnModiClick()
{
    if (!hasRows())
        return;
    openFrom = QStringLiteral("khgl_modi");
    ui::keptForm(F_Khgl_Modi)->showModal();
    reopenKeepingRow();
}

void TF_Khgl::btnDelClick()
{
    if (!hasRows())
        return;
    const QString sn = khxx().fieldByName(QStringLiteral("kh_sn")).asString();
    // A customer who still owes money is business too: deleting it would drop the
    // debt from every statement.
    if (!getSqlValue(QStringLiteral("select kh_sn from jxc_lsxsd where kh_sn=:sn union select kh_sn from jxc_posxsd where kh_sn=:sn "
                                    "union select kh_sn from jxc_khxx where kh_sn=:sn and ifnull(kh_lwje,0)<>0"),
                     {{QStringLiteral(":sn"), sn}})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("该客户已发生过业务，不能删除！"));
        return;
    }
    if (sn == QLatin1String("100001")) {
        ui::showMsg(QStringLiteral("该客户为系统内置客户，不能删除！"));
        return;
    }
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前客户吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_khxx where kh_sn=?"), {{QString(), sn}});
    reopenKhxx();
    refreshKeepingRow(grid);
    updateFooter();
}

void TF_Khgl::btnSearchClick()
{
    ui::keptForm(F_Khgl_Search)->showModal();
}

void TF_Khgl::btnPrintClick()
{
    if (!hasRows())
        return;
    printGridList(grid, QStringLiteral("客户信息"),
                  {{QStringLiteral("客户名称"), QStringLiteral("kh_name")},
                   {QStringLiteral("联系人"), QStringLiteral("kh_lxr")},
                   {QStringLiteral("联系电话"), QStringLiteral("kh_tele")},
                   {QStringLiteral("联系地址"), QStringLiteral("kh_address")},
                   {QStringLiteral("备注"), QStringLiteral("kh_note")}},
                  this);
}

void TF_Khgl::btnExportClick()
{
    if (!hasRows())
        return;
    grid->exportToExcel();
}

void TF_Khgl::btnImportClick()
{
    ui::openWindow(QStringLiteral("TF_Khgl_Import"));
    reopenKeepingRow();
}

void TF_Khgl::popupPrepare()
{
    actForbid->setChecked(hasRows() && khxx().fieldByName(QStringLiteral("kh_forbid")).asBoolean());
}

void TF_Khgl::forbidClick(bool down)
{
    if (!hasRows())
        return;
    execSql(QStringLiteral("update jxc_khxx set kh_forbid=? where id=?"),
            {{QString(), down ? 1 : 0}, {QString(), khxx().fieldByName(QStringLiteral("id")).asInteger()}});
    reopenKeepingRow();
}

void TF_Khgl::jmClick()
{
    if (!hasRows())
        return;
    auto& q = khxx();
    selGSn.clear();
    TF_Ghsgl_Jm* jm = ui::keptForm(F_Ghsgl_Jm);
    jm->lName->setText(q.fieldByName(QStringLiteral("kh_name")).asString());
    jm->tjm->setText(q.fieldByName(QStringLiteral("kh_jm")).asString());
    jm->showModal();
    if (selGSn == QLatin1String("1")) {
        execSql(QStringLiteral("update jxc_khxx set kh_jm=? where id=?"),
                {{QString(), replaceSqlChars2(jm->tjm->text().trimmed().toUpper())},
                 {QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
        reopenKeepingRow();
    }
    selGSn.clear();
}
