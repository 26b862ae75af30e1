/*
 * Shows the warehouses of the shared query Q_Ckxx and runs the actions on them. The add, modify
 * and search dialogs work on that same query rather than returning data, so after each of them the
 * list only has to bind and redraw through reshow(). formActivate() opens the query and done()
 * closes it, and the current row of the query, not a parameter, tells the modify dialog and the
 * deletion which warehouse is meant.
 */
#include "masterdata/tf_ckgl.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/textutil.h"
#include "masterdata/ckgl_common.h"
#include "masterdata/opener.h"
#include "masterdata/tf_ckgl_add.h"
#include "masterdata/tf_ckgl_modi.h"
#include "masterdata/tf_ckgl_search.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TF_Ckgl* F_Ckgl = nullptr;

namespace {
// The add, modify and search dialogs look up the same name, so renaming it here alone would cut
// the list off from their results.
db::DataSet& ckxx() { return DM().Q(QStringLiteral("Q_Ckxx")); }
}

TF_Ckgl::TF_Ckgl(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Ckgl"));
    setWindowTitle(QStringLiteral("仓库管理"));

    auto* tools = new QHBoxLayout;
    // Takes the handler as a member pointer, so each tool button is wired through run() in the
    // same way.
    auto button = [this, tools](const QString& text, void (TF_Ckgl::*slot)()) {
        auto* b = new QPushButton(text, this);
        tools->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
    };
    button(QStringLiteral("增加"), &TF_Ckgl::btnAddClick);
    button(QStringLiteral("修改"), &TF_Ckgl::btnModiClick);
    button(QStringLiteral("删除"), &TF_Ckgl::btnDeleClick);
    button(QStringLiteral("查找"), &TF_Ckgl::btnSearchClick);
    button(QStringLiteral("打印"), &TF_Ckgl::btnPrinClick);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    tools->addWidget(btnExit);
    tools->addStretch(1);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("输入仓库信息查询："), this));
    tkey = new QLineEdit(this);
    ui::installCharFilter(tkey);
    search->addWidget(tkey, 1);
    auto* btnFind = new QPushButton(QStringLiteral("查询(F2)"), this);
    auto* btnAll = new QPushButton(QStringLiteral("全部(&Y)"), this);
    search->addWidget(btnFind);
    search->addWidget(btnAll);
    search->addStretch(1);
    connect(btnFind, &QPushButton::clicked, this, [this] { run([this] { search2Value(); }); });
    ui::setSearchBox(tkey, [this] { run([this] { search2Value(); }); });
    connect(btnAll, &QPushButton::clicked, this, [this] { run([this] { btnAllClick(); }); });

    grid = new ui::DataGrid(this);
    grid->setKeyBox(tkey, {QStringLiteral("ck_sn")});
    grid->setColumns({{QStringLiteral("ck_name"), QStringLiteral("仓库名称"), {}, true, 160, ui::Summary::Count, false,
                       QStringLiteral("合计:")},
                      {QStringLiteral("ck_fzr"), QStringLiteral("负责人")},
                      {QStringLiteral("ck_aname"), QStringLiteral("操作员"), {}, true, 140},
                      {QStringLiteral("ck_tele"), QStringLiteral("联系电话")},
                      {QStringLiteral("ck_address"), QStringLiteral("仓库地址"), {}, true, 160},
                      {QStringLiteral("ck_default"), QStringLiteral("默认仓库")},
                      {QStringLiteral("ck_pos"), QStringLiteral("默认POS仓库")},
                      {QStringLiteral("ck_note"), QStringLiteral("备注"), {}, true, 160}});
    showInQueryOrder(grid);
    // Cells can't be edited in place; changes go through the modify dialog, which checks them
    // before saving.
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);

    popup = new QMenu(this);
    // The menu calls the same handlers as the buttons, so their checks for an empty list hold here
    // too.
    auto item = [this](const QString& text, void (TF_Ckgl::*slot)()) {
        popup->addAction(text, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
    };
    item(QStringLiteral("增加(&T)"), &TF_Ckgl::btnAddClick);
    item(QStringLiteral("修改(&V)"), &TF_Ckgl::btnModiClick);
    item(QStringLiteral("删除(&W)"), &TF_Ckgl::btnDeleClick);
    item(QStringLiteral("查找(&X)"), &TF_Ckgl::btnSearchClick);
    item(QStringLiteral("全部(&Y)"), &TF_Ckgl::btnAllClick);
    item(QStringLiteral("打印(&Z)"), &TF_Ckgl::btnPrinClick);
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popup->exec(grid->view()->viewport()->mapToGlobal(p)); });
    // The row number is ignored: btnModiClick() works on the current row of Q_Ckxx.
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnModiClick(); }); });

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addLayout(search);
    lay->addWidget(grid, 1);
    resize(960, 520);
    bindKey(Qt::Key_F2, [this] { run([this] { search2Value(); }); });
}

// Guards the actions that need a warehouse. The query must be open, the grid must show at least
// one row and the query must stand on one; active() is tested first so that a closed query isn't
// asked for its row.
bool TF_Ckgl::hasRows() const
{
    return ckxx().active() && grid->visibleRowCount() > 0 && ckxx().currentRow() >= 0;
}

// Binds the grid again before refreshing, because done() detaches it and the dialogs may have
// reopened the query with other SQL.
void TF_Ckgl::reshow()
{
    grid->setDataSet(&ckxx());
    refreshKeepingRow(grid);
}

// Begins with the whole table, highest id first, and an empty key box, whatever was searched
// before.
void TF_Ckgl::formActivate()
{
    openQuerySql(ckxx(), QStringLiteral("select * from jxc_ckxx order by id desc"));
    tkey->clear();
    reshow();
}

// Closes the query and detaches the grid before the base class ends the dialog; formActivate()
// sets up both again.
void TF_Ckgl::done(int r)
{
    ckxx().close();
    grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

// Searches name, short code, person in charge, phone and address for the key. Typing "ab" binds
// "%ab%" once as :k, which serves all five conditions; an empty key adds no condition and lists
// every warehouse. The doubled backslash in the literal reaches the database as one, the escape
// character for the pattern.
void TF_Ckgl::search2Value()
{
    const QString key = replaceSqlChars(tkey->text().trimmed());
    QString sql = QStringLiteral("select * from jxc_ckxx where 1=1 ");
    Params p;
    if (!key.isEmpty()) {
        sql += QStringLiteral("and (ck_name like :k escape '\\' or ck_jm like :k escape '\\' or ck_fzr like :k escape '\\' or ck_tele like :k escape '\\' or ck_address like :k escape '\\')");
        p.append({QStringLiteral(":k"), QStringLiteral("%") + likeKey(key) + QStringLiteral("%")});
    }
    sql += QStringLiteral(" order by id desc");
    openQuerySql(ckxx(), sql, p);
    reshow();
}

void TF_Ckgl::btnAllClick()
{
    tkey->clear();
    search2Value();
}

// A saved warehouse makes the dialog reopen Q_Ckxx without a condition, so a search in force ends.
// The redraw also runs after a cancel.
void TF_Ckgl::btnAddClick()
{
    ui::keptForm(F_Ckgl_Add)->showModal();
    reshow();
}

void TF_Ckgl::btnModiClick()
{
    if (!hasRows())
        return;
    ui::keptForm(F_Ckgl_Modi)->showModal();
    reshow();
}

void TF_Ckgl::btnDeleClick()
{
    if (!hasRows())
        return;
    // The code is read before the messages and the deletion, while the query still stands on the
    // chosen row.
    const QString code = ckxx().fieldByName(QStringLiteral("ck_sn")).asString();
    // An empty text means the warehouse may go; otherwise the text is the reason shown to the
    // user, and the question below is never asked.
    const QString refusal = warehouseDeleteRefusal(code);
    if (!refusal.isEmpty()) {
        ui::showMsg(refusal);
        return;
    }
    if (!ui::askDestroying(QStringLiteral("您确定要删除该仓库信息吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_ckxx where ck_sn=?"), {{QString(), code}});
    // Repeats the current SQL, so a search in force stays in force after the deletion.
    ckxx().requery();
    reshow();
}

void TF_Ckgl::btnSearchClick()
{
    // Accepted means the dialog has already put its own result into Q_Ckxx, so the quick key no
    // longer describes the rows and is cleared. After a cancel the key stays.
    if (ui::keptForm(F_Ckgl_Search)->showModal() == QDialog::Accepted)
        tkey->clear();
    reshow();
}

void TF_Ckgl::btnPrinClick()
{
    if (!hasRows())
        return;
    // the list shows the query as it stands (its searches requery the table)
    report::Report rep;
    // The layout refers to its data by the name Q_Ckxx, which has to match the name given to
    // setDataSet() below.
    rep.setTemplate(report::makeListLayout(QStringLiteral("仓库信息"),
                                           {{QStringLiteral("仓库名称"), QStringLiteral("ck_name"), 25},
                                            {QStringLiteral("负责人"), QStringLiteral("ck_aname"), 20},
                                            {QStringLiteral("联系电话"), QStringLiteral("ck_tele"), 18},
                                            {QStringLiteral("仓库地址"), QStringLiteral("ck_address"), 25},
                                            {QStringLiteral("备注"), QStringLiteral("ck_note"), 30}},
                                           QStringLiteral("Q_Ckxx"), false,
                                           QStringLiteral("报表日期：") + ui::todayText()));
    rep.setDataSet(QStringLiteral("Q_Ckxx"), &ckxx());
    rep.showPreview(this);
}
