/*
 * Shows the discount of one goods item for each customer category and collects changes before
 * anything is stored. Activation loads the goods item and has the operator's rows of jxc_sptjtmp
 * rebuilt, which the grid shows through the Q_Sptjtmp data set. A discount picked in
 * F_Spxxgl_Dxdz2 goes into a pending map, and the rows are rebuilt with that map laid over the
 * stored discounts. Saving hands the map to postSingleDiscounts; closing drops it and releases the
 * data set.
 */
#include "masterdata/tf_spxxgl_tj_dxdz.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "masterdata/tf_spxxgl_tj_dxdz2.h"
#include "masterdata/tf_spxxgl_tj_post.h"
#include "platform/ui/datagrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Spxxgl_Dxdz* F_Spxxgl_Dxdz = nullptr;

namespace {
db::DataSet& tmp() { return DM().Q(QStringLiteral("Q_Sptjtmp")); }

ui::ColumnSpec discountColumn(const QString& field, const QString& caption, const QString& format, int width)
{
    ui::ColumnSpec c;
    c.field = field;
    c.caption = caption;
    c.format = format;
    c.width = width;
    // A column counts as numeric when it has a format. sp_dxdz has none because its cells can hold
    // the text "无" instead of a discount.
    c.numeric = !format.isEmpty();
    return c;
}
} // namespace

TF_Spxxgl_Dxdz::TF_Spxxgl_Dxdz(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Spxxgl_Dxdz"));
    setWindowTitle(QStringLiteral("单项打折"));
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("商品名称："), this));
    lName = new QLabel(this);
    lName->setObjectName(QStringLiteral("lName"));
    head->addWidget(lName, 1);
    head->addWidget(new QLabel(QStringLiteral("售价："), this));
    head->addWidget(new QLabel(QStringLiteral("￥"), this));
    lPrice = new QLabel(this);
    lPrice->setObjectName(QStringLiteral("lPrice"));
    head->addWidget(lPrice);
    auto* note = new QLabel(QStringLiteral("设置单项打折后，商品的销售折扣将取这里所设置的折扣。"), this);
    note->setStyleSheet(QStringLiteral("color:#0050a0;"));

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumns({
        discountColumn(QStringLiteral("hl_name"), QStringLiteral("顾客分类"), QString(), 120),
        discountColumn(QStringLiteral("sp_zk"), QStringLiteral("顾客折扣"), QStringLiteral("0.####"), 80),
        discountColumn(QStringLiteral("sp_dxdz"), QStringLiteral("单项折扣"), QString(), 80),
        discountColumn(QStringLiteral("sp_zzzk"), QStringLiteral("最终折扣"), QStringLiteral("0.####"), 80),
        discountColumn(QStringLiteral("sp_zzdj"), QStringLiteral("最终单价"), QStringLiteral("0.00"), 90),
    });
    // Header sorting is off so that the rows keep the query's id order.
    grid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid->view()->setSortingEnabled(false);

    auto* btnModi = new QPushButton(QStringLiteral("修改折扣(F3)"), this);
    auto* btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnModi);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    // Push buttons in a QDialog are auto-default, so Enter would otherwise press one of them.
    for (QPushButton* b : {btnModi, btnSave, btnExit})
        b->setAutoDefault(false);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(head);
    lay->addWidget(note);
    lay->addWidget(grid, 1);
    lay->addLayout(buttons);
    resize(520, 340);

    connect(btnModi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnModiClick(); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F3, [this] { run([this] { btnModiClick(); }); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void TF_Spxxgl_Dxdz::formActivate()
{
    // Copied once, so refills and the save stay with this goods item even if the global selection
    // changes meanwhile.
    m_sn = selGhsSn;
    m_pending.clear();
    PriceValues g;
    const bool found = loadPriceValues(m_sn, g);
    lName->setText(found ? getSqlValue(QStringLiteral("select g_name from jxc_goods where g_sn=?"), {{QString(), m_sn}})
                         : QString());
    // Kept as text because F_Spxxgl_Dxdz2 takes it through a label and parses it back; an unknown
    // goods item gives empty text, which counts as 0 there.
    m_price = found ? plainNumber(g.sj) : QString();
    lPrice->setText(m_price);
    setGridValue();
}

void TF_Spxxgl_Dxdz::setGridValue()
{
    // Must be read before the refill, which deletes and reinserts the rows. The focus is restored
    // by position: currentRow counts from 0 and setRecNo from 1, so row 2 comes back as
    // setRecNo(3).
    const int keep = tmp().active() ? tmp().currentRow() : -1;
    fillCategoryPrices(m_sn, false, m_pending);
    openQuerySql(tmp(), QStringLiteral("select * from jxc_sptjtmp where a_name=? order by id"), {{QString(), loginAName}});
    if (keep >= 0 && keep < tmp().recordCount())
        tmp().setRecNo(keep + 1);
    grid->setDataSet(&tmp());
}

void TF_Spxxgl_Dxdz::btnModiClick()
{
    auto& q = tmp();
    if (!q.active() || q.isEmpty())
        return;
    // An empty code is valid here: it stands for ordinary customers.
    const QString grade = q.fieldByName(QStringLiteral("hl_sn")).asString();
    TF_Spxxgl_Dxdz2* d = ui::keptForm(F_Spxxgl_Dxdz2, this);
    d->chkDxdz->setText(QStringLiteral("对") + q.fieldByName(QStringLiteral("hl_name")).asString() +
                        QStringLiteral("单项打折"));
    d->lPrice->setText(m_price);
    // editMode carries the result back. It is emptied before the dialog so that leaving with Esc
    // yields nothing, and again afterwards so that no later reader finds this discount.
    editMode.clear();
    d->showModal();
    const QString zk = editMode;
    editMode.clear();
    bool ok = false;
    const double v = zk.toDouble(&ok);
    // Empty text means cancelled or unticked; the category then keeps the discount it had.
    if (zk.isEmpty() || !ok || v <= 0)
        return;
    // A second choice for the same category replaces the first.
    m_pending.insert(grade, v);
    setGridValue();
}

void TF_Spxxgl_Dxdz::btnSaveClick()
{
    postSingleDiscounts(m_sn, m_pending);
    m_pending.clear();
    accept();
}

bool TF_Spxxgl_Dxdz::formCloseQuery()
{
    // unsaved choices are dropped: nothing of them was written
    m_pending.clear();
    // The grid lets go of the data set before it is closed.
    grid->setDataSet(nullptr);
    tmp().close();
    return true;
}
