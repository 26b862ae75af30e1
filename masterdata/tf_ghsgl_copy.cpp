/*
 * Turns a chosen customer from jxc_khxx into a new supplier in jxc_ghsxx. formActivate opens the
 * customers, restricted by warehouse when party binding is on, and tkeyChange narrows the grid as
 * the operator types. saveValue works on the current row of that dataset, refuses a supplier name
 * that already exists, inserts the copy and moves an open supplier list to it. done closes the
 * customer dataset, so every field must be read before accept.
 */
#include "masterdata/tf_ghsgl_copy.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "masterdata/opener.h"
#include "masterdata/party_common.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Ghsgl_Copy* F_Ghsgl_Copy = nullptr;

namespace {
db::DataSet& khxx() { return DM().Q(QStringLiteral("Q_Khxx")); }
}

TF_Ghsgl_Copy::TF_Ghsgl_Copy(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Ghsgl_Copy"));
    setWindowTitle(QStringLiteral("复制客户资料到供货商信息"));
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("输入客户信息查找："), this));
    tkey = new QLineEdit(this);
    ui::installCharFilter(tkey);
    search->addWidget(tkey, 1);
    grid = new ui::DataGrid(this);
    grid->setColumns({{QStringLiteral("kh_name"), QStringLiteral("客户名称"), {}, true, 160},
                      {QStringLiteral("kh_lxr"), QStringLiteral("联系人")},
                      {QStringLiteral("kh_tele"), QStringLiteral("联系电话")},
                      {QStringLiteral("kh_address"), QStringLiteral("联系地址"), {}, true, 160},
                      {QStringLiteral("kt_name"), QStringLiteral("客户类型")},
                      {QStringLiteral("z_name"), QStringLiteral("所属地区")}});
    showInQueryOrder(grid);
    auto* btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(search);
    lay->addWidget(grid, 1);
    lay->addLayout(buttons);
    resize(680, 420);
    connect(tkey, &QLineEdit::textChanged, this, [this] { tkeyChange(); });
    ui::setSearchBox(tkey, [this] { tkeyChange(); });
    grid->setKeyBox(tkey, {QStringLiteral("kh_sn"), QStringLiteral("kh_name")});
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { saveValue(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    // Double-click, F5 and 确定 all end in saveValue.
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { saveValue(); }); });
    bindKey(Qt::Key_F5, [this] { run([this] { saveValue(); }); });
}

void TF_Ghsgl_Copy::formActivate()
{
    QString sql = QStringLiteral("select * from jxc_khxx where kh_forbid=0 order by id");
    // With binding on, the list holds customers whose ck_sn is '-1' and those that meet the bound
    // warehouse condition.
    if (partyBindingOn())
        sql = QStringLiteral("select * from jxc_khxx where ck_sn='-1' or ") + boundWarehouseCondition(QStringLiteral("ck_sn")) +
              QStringLiteral(" order by id");
    setSql(khxx(), sql);
    khxx().open();
    // Signals are held back so that clearing the box does not run tkeyChange while the grid has no
    // dataset attached yet. The old row filter is therefore removed by hand below.
    tkey->blockSignals(true);
    tkey->clear();
    tkey->blockSignals(false);
    grid->setRowFilter({});
    grid->setDataSet(&khxx());
    grid->refresh();
}

// Runs on accept as well as on reject, so the customer dataset does not stay open after the
// dialog.
void TF_Ghsgl_Copy::done(int r)
{
    khxx().close();
    grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

// Searches four fields, among them kh_jm, which has no column in the grid: a customer can be found
// by a short code that is not displayed. Trimming makes a key of blanks the same as an empty one.
void TF_Ghsgl_Copy::tkeyChange()
{
    filterAnyLike(grid, {QStringLiteral("kh_jm"), QStringLiteral("kh_name"), QStringLiteral("kh_lxr"), QStringLiteral("kh_tele")},
                  tkey->text().trimmed());
}

void TF_Ghsgl_Copy::saveValue()
{
    auto& k = khxx();
    // The visible rows are counted separately because a filter can hide every row while the
    // dataset still has a current one; without that test a customer not on screen would be copied.
    // With nothing to copy the dialog simply closes.
    if (!k.active() || grid->visibleRowCount() == 0 || k.currentRow() < 0) {
        accept();
        return;
    }
    auto f = [&k](const char* name) { return k.fieldByName(QLatin1String(name)).asString(); };
    const QString name = f("kh_name");
    // One comparison is enough here, as the customer's name is inserted exactly as it was read.
    if (!getSqlValue(QStringLiteral("select ghs_name from jxc_ghsxx where ghs_name=?"), {{QString(), name}}).isEmpty()) {
        ui::showMsg(QStringLiteral("供货商已经存在！"));
        return;
    }
    QString sn;
    {
        db::Transaction t(ADOConn());
        sn = getNewSn(QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs_sn"));
        // Eleven parameters and four literal zeros fill the fifteen columns. The zeros make the
        // new supplier neither default nor disabled and start ghs_lwje and ghs_pl at 0, so no
        // customer balance is carried over. The customer's type kt_name becomes the supplier's
        // gt_name.
        execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lxr,ghs_tele,ghs_address,ghs_note,"
                               "gt_name,z_name,ghs_default,ghs_forbid,ghs_lwje,ghs_pl,ck_sn,ck_name) "
                               "values (?,?,?,?,?,?,?,?,?,0,0,0,0,?,?)"),
                {{QString(), sn},
                 {QString(), name},
                 {QString(), getPyJm(name)},
                 {QString(), f("kh_lxr")},
                 {QString(), f("kh_tele")},
                 {QString(), f("kh_address")},
                 {QString(), f("kh_note")},
                 {QString(), f("kt_name")},
                 {QString(), f("z_name")},
                 {QString(), f("ck_sn")},
                 {QString(), f("ck_name")}});
        t.commit();
    }
    auto& g = DM().Q(QStringLiteral("Q_Ghsxx"));
    // Only an open supplier list is refreshed; it is then placed on the copied supplier.
    if (g.active()) {
        g.requery();
        g.locate(QStringLiteral("ghs_sn"), sn);
    }
    accept();
}
