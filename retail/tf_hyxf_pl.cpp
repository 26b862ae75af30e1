/*
 * Credits one amount to many members at once, with the selection held in the database and not in
 * the grid. Activation clears the hy_chk flags and opens the list; each tick, by mouse, Space or
 * the select-all box, updates jxc_hyxx and reopens the list so the grid shows what is stored.
 * Confirming checks the two amounts and calls hyBatchTopUp, which is given no member list because
 * the flags carry the choice. The list data set stays open while the dialog is shown and is closed
 * in done.
 */
#include "retail/tf_hyxf_pl.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "retail/hy_post.h"
#include "platform/ui/figure_limits.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TF_Hyxf_pl* F_Hyxf_pl = nullptr;

namespace {
db::DataSet& list() { return DM().Q(QStringLiteral("Q_hyplxf")); }
// Must match the position of chk_text in the setColumns call, since the mouse handlers compare
// column numbers.
constexpr int kTickColumn = 0;   // "选择"
}

TF_Hyxf_pl::TF_Hyxf_pl(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Hyxf_pl"));
    setWindowTitle(QStringLiteral("批量续费"));
    resize(760, 480);
    cxGrid1 = new ui::DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumns({
        {QStringLiteral("chk_text"), QStringLiteral("选择"), {}, true, 40},
        {QStringLiteral("hy_bh"), QStringLiteral("会员卡号"), {}, true, 0, ui::Summary::Count},
        {QStringLiteral("hy_name"), QStringLiteral("会员姓名")},
        {QStringLiteral("hh_name"), QStringLiteral("优惠方式")},
        {QStringLiteral("hl_name"), QStringLiteral("会员等级")},
        {QStringLiteral("hy_jf"), QStringLiteral("会员积分"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
        {QStringLiteral("hy_zje"), QStringLiteral("累计消费"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
        {QStringLiteral("hy_zhje"), QStringLiteral("卡内余额"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
    });
    chkAll = new QCheckBox(QStringLiteral("全选"), this);
    tje = new QDoubleSpinBox(this);
    tsjje = new QDoubleSpinBox(this);
    tje->setObjectName(QStringLiteral("tje"));
    tsjje->setObjectName(QStringLiteral("tsjje"));
    for (auto* b : {tje, tsjje})
        ui::takeAmounts(b, -ui::kMaxAmount);
    tnote = new QLineEdit(this);
    tnote->setMaxLength(64);
    ui::installCharFilter(tnote);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnExit = new QPushButton(QStringLiteral("退出"), this);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkAll);
    bottom->addWidget(new QLabel(QStringLiteral("续费金额："), this));
    bottom->addWidget(tje);
    bottom->addWidget(new QLabel(QStringLiteral("实际金额："), this));
    bottom->addWidget(tsjje);
    bottom->addWidget(new QLabel(QStringLiteral("备注："), this));
    bottom->addWidget(tnote, 1);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(cxGrid1, 1);
    lay->addLayout(bottom);

    // No scheme factor applies here: the credited amount starts equal to the paid one. The
    // operator can overwrite it, but the next change of tje replaces it again.
    connect(tje, &QDoubleSpinBox::valueChanged, this, [this](double v) { tsjje->setValue(v); });
    // Uses clicked, which Qt emits for the operator's clicks but not for setChecked, so the reset
    // in formActivate does not rewrite the flags and reopen the list.
    connect(chkAll, &QCheckBox::clicked, this, [this] { run([this] { chkAllClick(); }); });
    // The tick column toggles at a single click, as a check box does; a double click on
    // another column of the row toggles it too (its first click only selects the row
    // there). Space toggles the current row.
    connect(cxGrid1->view(), &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == kTickColumn)
            run([this, i] { toggleTick(cxGrid1->sourceRow(i.row())); });
    });
    connect(cxGrid1->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() != kTickColumn)
            run([this, i] { toggleTick(cxGrid1->sourceRow(i.row())); });
    });
    cxGrid1->view()->installEventFilter(this);
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
}

void TF_Hyxf_pl::openList()
{
    openQuerySql(list(), hyplxfSql());
    cxGrid1->setDataSet(&list());
    cxGrid1->refresh();
}

void TF_Hyxf_pl::formActivate()
{
    // Flags left from an earlier use would be credited again, so they are cleared for the whole
    // table, and before openList so that the list opens without ticks.
    execSql(QStringLiteral("update jxc_hyxx set hy_chk=0"));
    openList();
    tje->setValue(0);
    tsjje->setValue(0);
    tnote->clear();
    chkAll->setChecked(false);
}

void TF_Hyxf_pl::chkAllClick()
{
    // There is no where clause, so the flag changes for all rows of jxc_hyxx, whichever rows the
    // grid has in view.
    execSql(QStringLiteral("update jxc_hyxx set hy_chk=:c"), {{QStringLiteral(":c"), chkAll->isChecked() ? 1 : 0}});
    openList();
}

// Flips the flag in the database, reopens the list and puts the cursor back. The row counts in
// data-set order, so callers convert a grid row with sourceRow first; a row outside the list is
// ignored.
void TF_Hyxf_pl::toggleTick(int row)
{
    if (row < 0 || row >= list().recordCount())
        return;
    // Read before openList, because reopening the data set can move the grid's current row.
    const int viewRow = cxGrid1->view()->currentIndex().row();
    // Record numbers start at 1 and rows at 0, so row 0 is record 1.
    list().setRecNo(row + 1);
    const qint64 id = list().fieldByName(QStringLiteral("id")).asInteger();
    // The new value comes from the stored one, not from the displayed tick. A null counts as
    // clear: null or 0 becomes 1, and 1 becomes 0.
    execSql(QStringLiteral("update jxc_hyxx set hy_chk=iif(coalesce(hy_chk,0)<>0,0,1) where id=:id"),
            {{QStringLiteral(":id"), id}});
    openList();
    // Under a sorted grid the two numberings differ. If data row 5 was shown at view row 2 and
    // still is, the cursor returns to 2; if that no longer matches, view row 5 is used.
    cxGrid1->setCurrentViewRow(viewRow >= 0 && cxGrid1->sourceRow(viewRow) == row ? viewRow : row);
}

bool TF_Hyxf_pl::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == cxGrid1->view() && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            const int viewRow = cxGrid1->view()->currentIndex().row();
            if (viewRow >= 0)
                run([this, viewRow] { toggleTick(cxGrid1->sourceRow(viewRow)); });
            // The key is consumed even without a current row, so the table view does not also act
            // on it. Space with a modifier goes on to the base class.
            return true;
        }
    }
    return ui::BaseForm::eventFilter(watched, e);
}

void TF_Hyxf_pl::btnOKClick()
{
    if (tje->value() < 0) {
        ui::showMsg(QStringLiteral("储值金额不能为负数！"));
        return;
    }
    if (tsjje->value() < 0) {
        ui::showMsg(QStringLiteral("实际金额不能为负数！"));
        return;
    }
    const int count = hyBatchTopUp(tje->value(), tsjje->value(), tnote->text());
    ui::showMsg(QStringLiteral("共有") + QString::number(count) + QStringLiteral("个会员卡续费成功！"));
    accept();
}

void TF_Hyxf_pl::done(int r)
{
    // accept and reject both end in done, so the list is closed whichever way the dialog ends.
    list().close();
    ui::BaseForm::done(r);
}
