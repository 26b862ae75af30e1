/*
 * Lists the cash put into and taken out of the tills and opens the entry dialog for new records. A
 * search builds its statement from the period and cashier and keeps it in m_sql and m_params;
 * reopen runs that kept pair again after an entry is accepted. The chosen direction travels to the
 * entry dialog in the shared djKind. Opening, printing and closing all work on the one Q_Poscrk
 * data set to which the grid is bound.
 */
#include "retail/tf_posxs_crk.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "retail/pos_list.h"
#include "retail/posxs_crk_post.h"
#include "retail/tf_posxs_crk_add.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Posxs_Crk* F_Posxs_Crk = nullptr;

namespace {
// The grid is given this data set's address once, in the constructor, so later openings have to go
// through the same name to reach it.
db::DataSet& poscrk() { return DM().Q(QStringLiteral("Q_Poscrk")); }
} // namespace

TF_Posxs_Crk::TF_Posxs_Crk(QWidget* parent) : ui::BaseForm(parent)
{
    using namespace lists;
    setObjectName(QStringLiteral("TF_Posxs_Crk"));
    setWindowTitle(QStringLiteral("POS 出入款管理"));
    resize(960, 600);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    period = new PeriodBar(QStringLiteral("tdate1"), QStringLiteral("tdate2"), QStringLiteral("btnMenu"), this);
    period->setCaption(QStringLiteral("查询日期："));
    bar->addWidget(period);
    bar->addWidget(new QLabel(QStringLiteral("收银员名称或编号："), this));
    comAdmin = new ui::ComboBoxSn(this);
    comAdmin->setObjectName(QStringLiteral("comAdmin"));
    comAdmin->setMinimumWidth(120);
    bar->addWidget(comAdmin);
    btnSearch = addButton(this, bar, QStringLiteral("btnSearch"), QStringLiteral("查询(F2)"));
    bar->addStretch();
    root->addLayout(bar);

    auto* tools = new QHBoxLayout;
    btn_Rk = addButton(this, tools, QStringLiteral("btn_Rk"), QStringLiteral("入款"));
    btn_Ck = addButton(this, tools, QStringLiteral("btn_Ck"), QStringLiteral("出款"));
    btn_Prin = addButton(this, tools, QStringLiteral("btn_Prin"), QStringLiteral("打印"));
    btn_Export = addButton(this, tools, QStringLiteral("btn_Export"), QStringLiteral("导出"));
    btn_Exit = addButton(this, tools, QStringLiteral("btn_Exit"), QStringLiteral("退出"));
    tools->addStretch();
    root->addLayout(tools);

    cxGrid1 = new ui::DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumns({countCol(QStringLiteral("gl_djh"), QStringLiteral("单据号"), QStringLiteral("记录数："), 130),
                         textCol(QStringLiteral("crk_rq"), QStringLiteral("开单日期"), 100),
                         moneyCol(QStringLiteral("rkje"), QStringLiteral("入款金额")),
                         moneyCol(QStringLiteral("ckje"), QStringLiteral("出款金额")),
                         textCol(QStringLiteral("dnote"), QStringLiteral("单据类型"), 90),
                         textCol(QStringLiteral("a_name"), QStringLiteral("收银员"), 100),
                         textCol(QStringLiteral("a_name2"), QStringLiteral("操作员"), 100)});
    // Bound once while the set may still be closed; afterwards a refresh is enough to show new
    // contents.
    cxGrid1->setDataSet(&poscrk());
    root->addWidget(cxGrid1, 1);

    period->setSearch([this] { run([this] { btnSearchClick(); }); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { run([this] { btnSearchClick(); }); });
    connect(btn_Rk, &QPushButton::clicked, this, [this] { run([this] { btn_RkClick(); }); });
    connect(btn_Ck, &QPushButton::clicked, this, [this] { run([this] { btn_CkClick(); }); });
    connect(btn_Prin, &QPushButton::clicked, this, [this] { run([this] { btn_PrinClick(); }); });
    connect(btn_Export, &QPushButton::clicked, this, [this] { run([this] { btn_ExportClick(); }); });
    connect(btn_Exit, &QPushButton::clicked, this, [this] { close(); });
    bindKey(Qt::Key_F2, [this] { run([this] { btnSearchClick(); }); });
}

// Each activation starts over with the current month: on the 17th the period runs from the 1st to
// the 17th. The cashiers are refilled before the search, because the search reads the chosen one.
void TF_Posxs_Crk::formActivate()
{
    const QDate today = QDate::currentDate();
    period->setPeriod(QDate(today.year(), today.month(), 1), today);
    pos::fillCashiers(*comAdmin, true);
    run([this] { btnSearchClick(); });
}

// Releases the list and refreshes the grid so it does not go on showing rows of a closed set. It
// returns true in all cases, so it does not hold up closing.
bool TF_Posxs_Crk::formCloseQuery()
{
    poscrk().close();
    cxGrid1->refresh();
    return true;
}

void TF_Posxs_Crk::btnSearchClick()
{
    // The end of the period is taken with its time here, while printing passes the plain end text.
    // m_params belongs to exactly this statement, so the two must be replaced together.
    m_sql = crkListSql(period->beginText(), period->endTextWithTime(), pos::chosenCashier(*comAdmin), m_params);
    reopen();
}

// Ignores what the search bar shows now. If the operator changes the dates without searching and
// then adds an entry, the list still covers the period last searched.
void TF_Posxs_Crk::reopen()
{
    openQuerySql(poscrk(), m_sql, m_params);
    cxGrid1->refresh();
}

void TF_Posxs_Crk::openEntry(const QString& flag)
{
    // Set before the dialog is shown, because its formActivate reads djKind to choose between
    // cash-in and cash-out. It is cleared straight afterwards so that the kind does not linger for
    // other forms.
    djKind = flag;
    const int r = ui::keptForm(F_Posxs_Crk_Add, this)->showModal();
    djKind.clear();
    // A cancelled entry changes nothing, so the list is left alone; without an earlier search
    // there is no statement to run again.
    if (r == QDialog::Accepted && !m_sql.isEmpty())
        reopen();
}

void TF_Posxs_Crk::btn_RkClick() { openEntry(QStringLiteral("r")); }

void TF_Posxs_Crk::btn_CkClick() { openEntry(QStringLiteral("c")); }

void TF_Posxs_Crk::btn_PrinClick()
{
    // Nothing is printed when the grid shows no rows.
    if (cxGrid1->visibleRowCount() == 0)
        return;
    pos::printTemplate(QStringLiteral("poscrk.fr3"), QStringLiteral("frxDBDataset1"), poscrk(), period->beginText(),
                       period->endText(), {}, this);
}

void TF_Posxs_Crk::btn_ExportClick() { lists::exportGrid(*cxGrid1, true, this); }

void TF_Posxs_Crk::btnMenuClick() { period->btnMenuClick(); }

void TF_Posxs_Crk::presetClick(lists::Preset preset) { period->applyPreset(preset); }
