/*
 * Keeps a list of goods with label counts in jxc_tm and prints that many barcode labels for each.
 * A code is typed or taken from the picker, btnAddClick writes it to jxc_tm, and reopenList reads
 * the table back into Q_Tm for the grid. The edit dialog works on the row where Q_Tm stands, so
 * the query's current row is shared state between the two windows. Printing expands the counts
 * into single label rows in prepareLabels and hands them to the report through Q_GoodsPrin.
 */
#include "masterdata/tf_tmdy.h"
#include "foundation/docwin/window_parts.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/para.h"
#include "foundation/printing.h"
#include "foundation/textutil.h"
#include "masterdata/opener.h"
#include "masterdata/party_common.h"
#include "masterdata/tf_tmdy_modi.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QTableView>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TF_Tmdy* F_Tmdy = nullptr;

namespace {
db::DataSet& tmList() { return DM().Q(QStringLiteral("Q_Tm")); }
db::DataSet& goods8() { return DM().Q(QStringLiteral("Q_Goods8")); }

// Ordering by id keeps the rows in a fixed order that prepareLabels repeats for the labels. The
// inner join leaves out a list row whose goods no longer exist.
const QString kListSql = QStringLiteral(
    "select a.*,b.g_name,g_sptm,g_sj from jxc_tm a,jxc_goods b where a.g_sn=b.g_sn order by a.id");
// The picker offers only goods with g_jy=0 and a barcode; a null g_sptm fails the <>'' test as
// well. btnAddClick does not apply these limits to a typed code.
const QString kGoodsSql = QStringLiteral(
    "select g_sn,g_name,g_jm,g_sptm,g_sj from jxc_goods where g_sn<>'00000000' and g_jy=0 and g_sptm<>'' order by g_sn");
} // namespace

TF_Tmdy::TF_Tmdy(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Tmdy"));
    setWindowTitle(QStringLiteral("条码打印"));

    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("输入要添加商品的相关信息进行查找(F2)："), this), 0, 0);
    tgsn = new QLineEdit(this);
    tgsn->setObjectName(QStringLiteral("tgsn"));
    tgsn->setPlaceholderText(QStringLiteral("回车键开始查询"));
    tgsn->setToolTip(QStringLiteral("回车键开始查询"));
    ui::installCharFilter(tgsn);
    entry->addWidget(tgsn, 0, 1);
    auto* btnPick = new QPushButton(QStringLiteral("…"), this);
    btnPick->setObjectName(QStringLiteral("btnPick"));
    btnPick->setFixedWidth(28);
    entry->addWidget(btnPick, 0, 2);
    entry->addWidget(new QLabel(QStringLiteral("打印数量(F3)："), this), 0, 3);
    tsl = new QSpinBox(this);
    tsl->setObjectName(QStringLiteral("tsl"));
    // Negative values are allowed so that adding a code already listed can lower its count: 5 in
    // the list and -2 here gives 3.
    tsl->setRange(-99, 999);
    tsl->setValue(1);
    entry->addWidget(tsl, 0, 4);
    entry->setColumnStretch(1, 1);

    auto* tools = new QHBoxLayout;
    // Builds a tool button and routes its click through run(). The slot is captured by value
    // because the click comes long after this helper has returned.
    auto button = [this, tools](const QString& text, const char* name, void (TF_Tmdy::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        tools->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
        return b;
    };
    btnAdd = button(QStringLiteral("增加(F4)"), "btnAdd", &TF_Tmdy::btnAddClick);
    btnModi = button(QStringLiteral("修改"), "btnModi", &TF_Tmdy::btnModiClick);
    btnDel = button(QStringLiteral("删除"), "btnDel", &TF_Tmdy::btnDelClick);
    btnPrin = button(QStringLiteral("打印"), "btnPrin", &TF_Tmdy::btnPrinClick);
    btnSet = button(QStringLiteral("条码设置"), "btnSet", &TF_Tmdy::btnSetClick);
    btnExit = new QPushButton(QStringLiteral("退出"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    tools->addWidget(btnExit);
    tools->addStretch(1);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("cxGridTm"));
    grid->setColumns({{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count, false,
                       QStringLiteral("商品合计：")},
                      {QStringLiteral("g_name"), QStringLiteral("商品名称")},
                      {QStringLiteral("g_sptm"), QStringLiteral("商品条码")},
                      {QStringLiteral("g_sj"), QStringLiteral("零售价"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
                      {QStringLiteral("tm_sl"), QStringLiteral("数量"), QStringLiteral("0"), true, 0, ui::Summary::None, true}});
    showInQueryOrder(grid);

    // The goods picker lies over the list while the operator types a code.
    pickerPanel = new QFrame(this);
    pickerPanel->setObjectName(QStringLiteral("RzPanel_Goods"));
    pickerPanel->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(pickerPanel);
    pickerGrid = new ui::DataGrid(pickerPanel);
    pickerGrid->setObjectName(QStringLiteral("cxGridGoods"));
    pickerGrid->setColumns({{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count, false,
                             QStringLiteral("商品合计:")},
                            {QStringLiteral("g_name"), QStringLiteral("商品名称")},
                            {QStringLiteral("g_sptm"), QStringLiteral("商品条码")},
                            {QStringLiteral("g_sj"), QStringLiteral("零售价"), QStringLiteral("0.00"), true, 0,
                             ui::Summary::None, true}});
    showInQueryOrder(pickerGrid);
    pl->addWidget(pickerGrid);
    pickerPanel->hide();

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(entry);
    lay->addLayout(tools);
    // The picker is what the clerk reads while it is up: room for a screenful of goods
    // (six rows at the least), the list below keeping what is left.
    lay->addWidget(pickerPanel, 3);
    lay->addWidget(grid, 2);
    QTableView* pv = pickerGrid->view();
    // Header, six rows, both frame edges and two text lines with 8 pixels each. With a header of
    // 24, rows of 24, a frame of 1 and a font height of 16 that is 24 + 144 + 2 + 48 = 218 pixels.
    pickerGrid->setMinimumHeight(pv->horizontalHeader()->sizeHint().height() + 6 * pv->verticalHeader()->defaultSectionSize() +
                                 2 * pv->frameWidth() + 2 * (pv->fontMetrics().height() + 8));
    resize(760, 520);

    // textEdited fires for the operator's typing but not for setText() or clear(), so filling the
    // box from the picker or emptying it after an add does not bring the picker up again.
    connect(tgsn, &QLineEdit::textEdited, this, [this] { run([this] { tgsnKeyUp(); }); });
    pickerGrid->steerFrom(tgsn);
    ui::setSearchBox(tgsn, [this] { run([this] { tgsnKeyUp(); }); });
    pickerGrid->setKeyBox(tgsn, docwin::kGoodsCodeFields);
    connect(btnPick, &QPushButton::clicked, this, [this] { run([this] { btnPickClick(); }); });
    connect(pickerGrid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { pickerDblClick(); }); });
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnModiClick(); }); });
    // Both filters feed eventFilter, which closes the picker once the operator moves on to the
    // list or the count.
    grid->view()->installEventFilter(this);
    tsl->installEventFilter(this);

    bindKey(Qt::Key_F2, [this] {
        tgsn->clear();
        tgsn->setFocus();
    });
    bindKey(Qt::Key_F3, [this] {
        tsl->setValue(1);
        tsl->setFocus();
        tsl->selectAll();
    });
    bindKey(Qt::Key_F4, [this] { run([this] { btnAddClick(); }); });
}

bool TF_Tmdy::eventFilter(QObject* obj, QEvent* ev)
{
    // Only watches the focus change; the event still goes on to the base class, so the widget
    // receives it as usual.
    if (ev->type() == QEvent::FocusIn && (obj == grid->view() || obj == tsl))
        hidePicker();
    return ui::BaseForm::eventFilter(obj, ev);
}

// Starts from a clean state: empty code, count 1, picker hidden and its row filter dropped. Both
// queries are run again here, since done() closes them.
void TF_Tmdy::formActivate()
{
    tgsn->clear();
    tsl->setValue(1);
    pickerPanel->hide();
    reopenList();
    openQuerySql(goods8(), kGoodsSql);
    pickerGrid->setDataSet(&goods8());
    pickerGrid->setRowFilter({});
    tgsn->setFocus();
}

// Accepting and rejecting a QDialog both end here. The grids let go of their data sets before the
// queries close, so neither grid is left attached to a closed query.
void TF_Tmdy::done(int r)
{
    grid->setDataSet(nullptr);
    pickerGrid->setDataSet(nullptr);
    tmList().close();
    goods8().close();
    ui::BaseForm::done(r);
}

void TF_Tmdy::reopenList()
{
    openQuerySql(tmList(), kListSql);
    grid->setDataSet(&tmList());
    grid->refresh();
}

// Callers read fields of Q_Tm straight after this check, so it asks for a current row as well as a
// non-empty list.
bool TF_Tmdy::hasRows() const
{
    return tmList().active() && tmList().recordCount() > 0 && tmList().currentRow() >= 0;
}

// Matches the trimmed text against name, g_jm and goods code. The barcode column is shown in the
// picker but is not searched here.
void TF_Tmdy::tgsnKeyUp()
{
    pickerPanel->show();
    filterAnyLike(pickerGrid, {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn")},
                  tgsn->text().trimmed());
}

void TF_Tmdy::btnPickClick()
{
    if (tgsn->text().isEmpty())
        pickerPanel->show();
}

// Checks the visible rows too, because the query can have a current row while the filter shows
// none.
void TF_Tmdy::pickerDblClick()
{
    db::DataSet& q = goods8();
    if (!q.active() || q.currentRow() < 0 || pickerGrid->visibleRowCount() == 0)
        return;
    tgsn->setText(q.fieldByName(QStringLiteral("g_sn")).asString());
    hidePicker();
    tsl->setFocus();
    // With the count selected, the next digit typed replaces it instead of being appended.
    tsl->selectAll();
}

void TF_Tmdy::hidePicker() { pickerPanel->hide(); }

// Checks that the code exists in jxc_goods, then either adds to its row in jxc_tm or inserts a new
// one. Each early return leaves the typed code in the box, so the operator can correct it or try
// again.
void TF_Tmdy::btnAddClick()
{
    hidePicker();
    const QString code = replaceSqlChars(tgsn->text().trimmed());
    if (code.isEmpty()) {
        ui::showMsg(QStringLiteral("请输入商品编号！"));
        return;
    }
    // An exact goods code; disabled goods and goods without a barcode are listed too.
    if (getSqlValue(QStringLiteral("select g_sn from jxc_goods where g_sn=?"), {{QString(), code}}).isEmpty()) {
        ui::showMsg(QStringLiteral("系统中没有所查询的商品，请核对后输入！"));
        return;
    }
    const int qty = tsl->value();
    // Looking for the code first keeps the list at one row per goods, which btnDelClick relies on
    // when it deletes by g_sn. With 3 already listed and 2 entered, a yes stores 5 and a no
    // changes nothing.
    if (!getSqlValue(QStringLiteral("select g_sn from jxc_tm where g_sn=?"), {{QString(), code}}).isEmpty()) {
        if (!ui::askYesNo(QStringLiteral("商品编号已经存在，是否累加条码数量？")))
            return;
        execSql(QStringLiteral("update jxc_tm set tm_sl=tm_sl+? where g_sn=?"), {{QString(), qty}, {QString(), code}});
    } else {
        execSql(QStringLiteral("insert into jxc_tm (g_sn,tm_sl) values (?,?)"), {{QString(), code}, {QString(), qty}});
    }
    reopenList();
    // Reopening loses the position, so the row just added or changed is looked up again before the
    // grid is redrawn.
    tmList().locate(QStringLiteral("g_sn"), code);
    grid->refresh();
    tgsn->clear();
    tgsn->setFocus();
}

void TF_Tmdy::btnModiClick()
{
    if (!hasRows())
        return;
    // The id is taken before the dialog opens because requery() reads the rows anew; it then leads
    // back to the same row. A cancelled dialog skips the reread, as nothing was written.
    const qint64 id = tmList().fieldByName(QStringLiteral("id")).asInteger();
    if (ui::keptForm(F_Tmdy_Modi)->showModal() == QDialog::Accepted) {
        tmList().requery();
        tmList().locate(QStringLiteral("id"), id);
        refreshKeepingRow(grid);
    }
}

void TF_Tmdy::btnDelClick()
{
    if (!hasRows())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除选中的商品条码吗？")))
        return;
    // Deletes by goods code, not by id, so it removes every row of that code.
    execSql(QStringLiteral("delete from jxc_tm where g_sn=?"),
            {{QString(), tmList().fieldByName(QStringLiteral("g_sn")).asString()}});
    reopenList();
    tgsn->clear();
    tgsn->setFocus();
}

int TF_Tmdy::prepareLabels()
{
    // One label per count of each listed row, in list order, each with its own goods'
    // particulars. A listed goods item without a barcode has nothing to print; a
    // barcode that several goods share prints for the goods that was listed.
    {
        // Emptying and refilling jxc_txm are committed together, so the old labels are not given
        // up without the new ones.
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("delete from jxc_txm"));
        // n counts from 1 to the largest tm_sl, and each list row joins the numbers up to its own
        // count. Counts of 2 for A and 3 for B give n = 1..3 and the labels A, A, B, B, B. A count
        // of zero or less joins nothing. On an empty list max() is null, n stops at 1 and no label
        // results.
        execSql(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i+1 from n "
            "where i<(select max(cast(tm_sl as integer)) from jxc_tm)) "
            "insert into jxc_txm (tm_code) "
            "select b.g_sptm from jxc_tm a join n on n.i<=cast(a.tm_sl as integer) "
            "join jxc_goods b on a.g_sn=b.g_sn where b.g_sptm<>'' order by a.id,n.i"));
        tr.commit();
    }
    auto& prin = DM().Q(QStringLiteral("Q_GoodsPrin"));
    // Repeats the expansion from jxc_tm instead of reading jxc_txm, which holds just barcodes:
    // joining goods back on a shared barcode would multiply the labels. The two statements must
    // keep the same conditions and order.
    openQuerySql(prin, QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n "
        "where i<(select max(cast(tm_sl as integer)) from jxc_tm)) "
        "select b.g_sptm as tm_code,b.g_sn,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sj,b.g_lsj "
        "from jxc_tm a join n on n.i<=cast(a.tm_sl as integer) join jxc_goods b on a.g_sn=b.g_sn "
        "where b.g_sptm<>'' order by a.id,n.i"));
    return prin.recordCount();
}

void TF_Tmdy::btnPrinClick()
{
    if (!hasRows())
        return;
    // Rebuilds the labels from the stored list on each print, so changes to counts or goods data
    // since the last one are included.
    prepareLabels();
    report::Report rep;
    loadDjReport(rep, QStringLiteral("txm.fr3"));
    rep.showPreview(this);
    // Closed only after the preview returns, since the report takes its rows from this query.
    DM().Q(QStringLiteral("Q_GoodsPrin")).close();
}

void TF_Tmdy::btnSetClick()
{
    report::Report rep;
    rep.loadOrNew(appDir() + QStringLiteral("report/txm.fr3"));
    rep.setDataSet(QStringLiteral("frxDBDataset1"), &DM().Q(QStringLiteral("Q_GoodsPrin")));
    rep.design(this);
}
