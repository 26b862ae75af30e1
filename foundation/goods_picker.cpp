/*
 * Lets an operator narrow a goods list by typing and hands back the chosen goods. The rows live in
 * a data set that the data module keeps under the query name, so filtering only hides grid rows
 * and never queries again. openGoods has to run before filter or pick can find rows. The free
 * function goodsSearchFilter builds a similar row test over a caller's own data set, adding a
 * whole-barcode match.
 */
#include "foundation/goods_picker.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

std::function<bool(int)> goodsSearchFilter(const db::DataSet* ds, const QString& key, const QStringList& fields)
{
    const QString k = key.trimmed();
    if (k.isEmpty() || !ds)
        return {};
    QList<int> cols;
    for (const QString& f : fields)
        cols << ds->fieldIndex(f);
    const int barcode = ds->fieldIndex(QStringLiteral("g_sptm"));
    // The test holds the bare data set pointer and column positions, so the data set must outlive
    // it, and reopening with other columns calls for a new test.
    return [ds, cols, barcode, k](int row) {
        for (int c : cols)
            if (c >= 0 && ds->cellText(row, c).contains(k, Qt::CaseInsensitive))
                return true;
        // Reached when no listed field contains the key. If g_sptm is not among the fields,
        // barcode 9787 fails for key 978 and passes only for 9787.
        return barcode >= 0 && ds->cellText(row, barcode).trimmed().compare(k, Qt::CaseInsensitive) == 0;
    };
}

GoodsPicker::GoodsPicker(const QString& queryName, QWidget* parent) : QFrame(parent), m_query(queryName)
{
    setObjectName(QStringLiteral("RzPanel_Goods"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("cxGridGoods"));
    const auto col = [](const char* field, const QString& caption, int width, bool visible = true) {
        ui::ColumnSpec c;
        c.field = QLatin1String(field);
        c.caption = caption;
        c.width = width;
        c.visible = visible;
        return c;
    };
    m_grid->setColumns({col("g_sn", QStringLiteral("商品编号"), 90), col("g_name", QStringLiteral("商品名称"), 200),
                        col("gc_name", QStringLiteral("商品类别"), 90), col("dw_name", QStringLiteral("单位"), 50),
                        col("gg_name", QStringLiteral("作者"), 110), col("color_name", QStringLiteral("出版商"), 130),
                        col("g_bz", QStringLiteral("备注"), 120), col("g_jm", QStringLiteral("简码"), 0, false)});
    m_grid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    layout->addWidget(m_grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    m_exit->setObjectName(QStringLiteral("btnExit"));
    for (QPushButton* b : {m_ok, m_exit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    setMinimumHeight(200);
    hide();
    // A double click is only passed on, and OK is not connected here, so the owner must call pick
    // for both. Exit merely hides the panel and leaves the list open.
    connect(m_grid, &ui::DataGrid::rowDoubleClicked, this, &GoodsPicker::rowDoubleClicked);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::hide);
}

db::DataSet& GoodsPicker::goods() const { return DM().Q(m_query); }

void GoodsPicker::openGoods()
{
    // The left join keeps goods without a class, and coalesce counts a null g_jy as not disabled.
    openQuerySql(goods(), QStringLiteral("select a.g_sn,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,a.g_bz,"
                                         "b.gc_name from jxc_goods a left join jxc_goodsclass b on a.gc_sn=b.gc_sn "
                                         "where coalesce(a.g_jy,0)=0 and a.g_sn<>'00000000' order by a.g_sn"));
    m_grid->setDataSet(&goods());
    // Drops the filter of an earlier search, which would otherwise hide rows of the fresh list.
    m_grid->setRowFilter({});
}

void GoodsPicker::filter(const QString& typed)
{
    show();
    const QString text = typed.trimmed();
    db::DataSet* ds = &goods();
    if (text.isEmpty() || !ds->active()) {
        m_grid->setRowFilter({});
    } else {
        QList<int> cols;
        for (const char* f : {"g_name", "g_jm", "g_sn", "gg_name"})
            cols << ds->fieldIndex(QLatin1String(f));
        m_grid->setRowFilter([ds, cols, text](int row) {
            for (int c : cols)
                if (c >= 0 && ds->cellText(row, c).contains(text, Qt::CaseInsensitive))
                    return true;
            return false;
        });
    }
    // Puts the cursor on the first match, so pick returns it without a click in the grid.
    if (m_grid->visibleRowCount() > 0)
        m_grid->setCurrentViewRow(0);
}

GoodsPicker::Goods GoodsPicker::pick()
{
    Goods g;
    db::DataSet& ds = goods();
    int viewRow = m_grid->view()->currentIndex().row();
    if (viewRow < 0 && m_grid->visibleRowCount() > 0)
        viewRow = 0;
    if (ds.active() && viewRow >= 0 && viewRow < m_grid->visibleRowCount()) {
        // The view row counts shown rows only. If the first shown row is source row 4, setRecNo
        // gets 5, because records count from one.
        ds.setRecNo(m_grid->sourceRow(viewRow) + 1);
        g.sn = ds.fieldByName(QStringLiteral("g_sn")).asString();
        g.name = ds.fieldByName(QStringLiteral("g_name")).asString();
        g.unit = ds.fieldByName(QStringLiteral("dw_name")).asString();
        g.author = ds.fieldByName(QStringLiteral("gg_name")).asString();
    }
    hide();
    return g;
}

void GoodsPicker::close()
{
    // The grid lets go of the data set before it closes. Anything else using the same query name
    // loses its rows too.
    m_grid->setDataSet(nullptr);
    goods().close();
}
