/*
 * Lets the user gather goods for a stock document into a basket, with one dialog shaped by a
 * GoodsPickerSpec. The constructor builds the grids and wires them; formActivate() then starts
 * each showing with an unfiltered list and an emptied basket. The basket lives in jxc_tempspxf
 * under the login name, so the delete actions change the table and then call openBasket() to read
 * it again. Both goods lists are queried for the warehouse held in m_ck, which must be set before
 * they are opened. On closing, the basket is settled first and the grids and data sets are
 * released after.
 */
#include "inventory/stock_doc_add.h"
#include "inventory/kcdb_common.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "inventory/stockwin_common.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stockdoc {

namespace {
using dmq::p;
using dmq::q;
using stockwin::hasRows;
} // namespace

// Builds one of two layouts from the spec: goods and basket next to each other in group boxes, or
// stacked with the basket's buttons in a bar between them. Buttons, menus and double clicks pass
// through run(), while the shortcut keys are bound with bindKey().
GoodsPickerDialog::GoodsPickerDialog(const GoodsPickerSpec& spec, QWidget* parent) : ui::BaseForm(parent), m_spec(spec)
{
    setObjectName(spec.objectName);
    setWindowTitle(spec.title);
    // side by side, the basket's half holds its headings, codes and counts in the
    // program's font beside a long title wrapped in its column
    resize(spec.sideBySide ? 1320 : 980, 620);
    // Grids 1 and 2 are the goods lists and 3 is the basket; they get the names cxGrid1 to cxGrid3
    // only if the spec asks for named grids, otherwise an empty name.
    auto grid = [&spec](QWidget* parent, int i, const QList<ui::ColumnSpec>& cols) {
        return kcdbui::makeGrid(parent, spec.namedGrids ? QStringLiteral("cxGrid%1").arg(i) : QString(), cols);
    };

    // The goods side: the search row, then the whole list and the list of a class.
    QBoxLayout* root = spec.sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    // In the stacked layout these stay the dialog and its root layout, so the code below can fill
    // the goods side the same way in both cases.
    QWidget* goodsSide = this;
    QBoxLayout* goodsLay = root;
    if (spec.sideBySide) {
        goodsSide = new QGroupBox(QStringLiteral("查询商品列表"), this);
        goodsLay = new QVBoxLayout(goodsSide);
    }
    auto* top = new QHBoxLayout;
    m_searchLabel = new QLabel(goodsSide);
    top->addWidget(m_searchLabel);
    m_search = new QLineEdit(goodsSide);
    m_search->setObjectName(spec.searchName);
    if (spec.sideBySide) {
        m_search->setPlaceholderText(QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询"));
        // the hint whole while the box is empty
        m_search->setMinimumWidth(m_search->fontMetrics().horizontalAdvance(m_search->placeholderText()) + 16);
    }
    ui::installCharFilter(m_search);
    top->addWidget(m_search, 1);
    auto* btnAddSel = new QPushButton(spec.sideBySide ? QStringLiteral("加入所选商品(F8)") : QStringLiteral("加入所选商品"),
                                      goodsSide);
    // Push buttons in a QDialog are auto-default, so Enter in the search box could press one of
    // them; the side-by-side layout turns that off here and for the basket's buttons.
    if (spec.sideBySide)
        btnAddSel->setAutoDefault(false);
    top->addWidget(btnAddSel);
    goodsLay->addLayout(top);
    if (spec.sideBySide) {
        goodsLay->addWidget(new QLabel(QStringLiteral("请输入商品编号或名称查询商品,双击列表可以直接选择商品"), goodsSide));
        goodsLay->addWidget(new QLabel(QStringLiteral("可以按住[CTRL]或[Shift]键,用鼠标点击列表中的商品实现多选"), goodsSide));
    }
    m_tabs = new QTabWidget(goodsSide);
    m_goods1 = grid(m_tabs, 1, spec.goodsColumns);
    m_tabs->addTab(m_goods1, QStringLiteral("商品清单"));
    auto* split = new QSplitter(m_tabs);
    m_tree = new QTreeWidget(split);
    m_tree->setHeaderHidden(true);
    m_goods2 = grid(split, 2, spec.goodsColumns);
    split->setStretchFactor(1, 3);
    m_tabs->addTab(split, QStringLiteral("商品列表"));
    if (spec.sideBySide) {
        goodsLay->addWidget(m_tabs, 1);
        // the two lists share the width: the basket's figures and sums beside its names
        // need about the room of the goods found
        root->addWidget(goodsSide, 1);
    } else {
        // Spare height is shared 3 to 2 with the basket added further down: of 500 pixels the
        // goods get 300 and the basket 200.
        root->addWidget(m_tabs, 3);
    }
    for (auto* g : {m_goods1, m_goods2})
        g->setMultiSelect(spec.multiSelect);

    // The basket side: the chosen goods and the buttons.
    QPushButton* btnModi;
    QPushButton* btnDele;
    QPushButton* btnOK;
    QPushButton* btnExit;
    // Sets the four pointers declared above. Each layout branch must call it once, since the
    // connections further down use them without a test.
    auto buttons = [&](QWidget* parent, QBoxLayout* bar) {
        btnModi = new QPushButton(QStringLiteral("修改(F9)"), parent);
        btnDele = new QPushButton(QStringLiteral("删除(Del)"), parent);
        btnOK = new QPushButton(QStringLiteral("确定(F5)"), parent);
        btnExit = new QPushButton(QStringLiteral("取消(Esc)"), parent);
        for (auto* b : {btnModi, btnDele, btnOK, btnExit}) {
            if (spec.sideBySide)
                b->setAutoDefault(false);
            bar->addWidget(b);
        }
    };
    if (spec.sideBySide) {
        auto* right = new QGroupBox(spec.basketCaption, this);
        auto* rl = new QVBoxLayout(right);
        m_basket = grid(right, 3, spec.basketColumns);
        rl->addWidget(m_basket, 1);
        auto* bar = new QHBoxLayout;
        buttons(right, bar);
        rl->addLayout(bar);
        root->addWidget(right, 1);
    } else {
        auto* basketBar = new QHBoxLayout;
        basketBar->addWidget(new QLabel(spec.basketCaption, this));
        basketBar->addStretch();
        buttons(this, basketBar);
        root->addLayout(basketBar);
        m_basket = grid(this, 3, spec.basketColumns);
        root->addWidget(m_basket, 2);
    }

    if (spec.menus) {
        for (auto* g : {m_goods1, m_goods2}) {
            g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
            // The grid is captured by value, so each menu opens over the list that was clicked and
            // not over the last one of the loop.
            connect(g->view(), &QWidget::customContextMenuRequested, this, [this, g](const QPoint& pos) {
                QMenu menu;
                menu.addAction(QStringLiteral("加入选中商品(&Z)"), this, [this] { run([this] { btnAddSelectedClick(); }); });
                // A scroll area reports the click in its viewport's coordinates, so the viewport
                // has to do the mapping; the view itself would be off by its headers.
                menu.exec(g->view()->viewport()->mapToGlobal(pos));
            });
        }
        m_basket->view()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_basket->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
            QMenu menu;
            menu.addAction(QStringLiteral("修改(&X)"), this, [this] { run([this] { btnModiClick(); }); });
            menu.addAction(QStringLiteral("删除(&Y)"), this, [this] { run([this] { btnDeleClick(); }); });
            menu.addAction(QStringLiteral("删除全部(&Z)"), this, [this] { run([this] { btnDeleAllClick(); }); });
            menu.exec(m_basket->view()->viewport()->mapToGlobal(pos));
        });
    }
    connect(m_basket, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    // The search box, tabs, class tree and both lists are handed over together with the callbacks
    // for filtering, loading either list, adding the selection and selecting automatically.
    kcdbui::wireGoodsPicker(this, {m_search, m_tabs, m_tree, {m_goods1, m_goods2}, btnAddSel, [this] { hcjSx(); },
                                    [this] { openGoods1(); }, [this] { openGoods2(); },
                                    [this] { btnAddSelectedClick(); }, [this] { autoSelect(); }});
    connect(btnModi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(btnDele, &QPushButton::clicked, this, [this] { run([this] { btnDeleClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    // Bound only in the layout whose button shows F8 in its caption.
    if (spec.sideBySide)
        bindKey(Qt::Key_F8, [this] { btnAddSelectedClick(); });
    bindKey(Qt::Key_F9, [this] { btnModiClick(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_Delete, [this] { btnDeleClick(); });
}

db::DataSet& GoodsPickerDialog::basketData() const { return q(m_spec.basketQuery); }

// Tab 0 is the whole list and the other tab the list of a class, so this depends on the order of
// the addTab() calls in the constructor.
ui::DataGrid* GoodsPickerDialog::goodsGrid() const { return m_tabs->currentIndex() == 0 ? m_goods1 : m_goods2; }

void GoodsPickerDialog::formActivate()
{
    // Filters from an earlier showing are dropped before the search box is reset, so that no goods
    // stay hidden behind a text no longer there.
    m_goods1->setRowFilter(nullptr);
    m_goods2->setRowFilter(nullptr);
    kcdbui::resetGoodsSearch(m_search, m_searchLabel);
    // Read again at each showing, and before the lists are opened, because both queries bind it as
    // ?1.
    m_ck = warehouse();
    kcdbui::fillClassTree(m_tree);
    {
        // Blocked so that returning to the first tab does not set off whatever listens for a tab
        // change; openGoods1() below does the loading. The tab must be switched first, as the
        // filter is applied to the list in front.
        const QSignalBlocker b(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    openGoods1();
    // Cleared before the basket is read, so lines left from an earlier picking do not show up.
    clearTempSpxf();
    openBasket();
}

void GoodsPickerDialog::openGoods1()
{
    auto& d = q(m_spec.goodsQueries[0]);
    // The order is appended to the spec's text, so goodsSql must not bring its own "order by".
    openQuerySql(d, m_spec.goodsSql + QStringLiteral(" order by ") + m_spec.goodsOrder[0], {p(m_ck)});
    m_goods1->setDataSet(&d);
    hcjSx();
}

void GoodsPickerDialog::openGoods2()
{
    const QString gc = kcdbui::chosenClass(m_tree);
    auto& d = q(m_spec.goodsQueries[1]);
    // The class is added with "and", so goodsSql must already end inside a where clause, name the
    // goods table a, and leave ?2 free.
    openQuerySql(d, m_spec.goodsSql + QStringLiteral(" and a.gc_sn=?2 order by ") + m_spec.goodsOrder[1], {p(m_ck), p(gc)});
    m_goods2->setDataSet(&d);
    hcjSx();
}

void GoodsPickerDialog::openBasket()
{
    // The left join keeps a basket line whose goods has been deleted; it shows with empty names
    // instead of vanishing from the list.
    openQuerySql(basketData(),
                 QStringLiteral("select a.*,b.g_name,b.gg_name,b.dw_name,b.color_name from jxc_tempspxf a "
                                "left join jxc_goods b on a.g_sn=b.g_sn where a.a_name=?1 order by ") +
                     m_spec.basketOrder,
                 {p(loginAName)});
    m_basket->setDataSet(&basketData());
}

// Filters only the list in front, by the text now in the search box, which is why both loads end
// with it.
void GoodsPickerDialog::hcjSx() { kcdbui::filterGoods(goodsGrid(), m_search->text()); }

void GoodsPickerDialog::btnModiClick()
{
    auto& b = basketData();
    if (!hasRows(b))
        return;
    // The mode and goods number tell showLineDialog() which line to edit. Both are cleared
    // afterwards, so a later call does not take up the old choice.
    editMode = m_spec.modiMode;
    selGSn = b.fieldByName(QStringLiteral("g_sn")).asString();
    showLineDialog();
    editMode.clear();
    selGSn.clear();
}

void GoodsPickerDialog::btnDeleClick()
{
    auto& b = basketData();
    if (!hasRows(b))
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    // Deletes by the line's id and not by goods number, so another line of the same goods would
    // stay.
    execSql(QStringLiteral("delete from jxc_tempspxf where id=?1"), {p(b.fieldByName(QStringLiteral("id")).asInteger())});
    openBasket();
}

void GoodsPickerDialog::btnDeleAllClick()
{
    if (!hasRows(basketData()))
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前全部商品吗！")))
        return;
    clearTempSpxf();
    openBasket();
}

bool GoodsPickerDialog::formCloseQuery()
{
    // The two calls differ only in the last argument: with an empty closeQuestion it is left out
    // and settleUnsaved() uses its default question.
    const bool saved = m_spec.closeQuestion.isEmpty()
        ? docwin::settleUnsaved(this, basketData(), [this] { btnOKClick(); }, [] { clearTempSpxf(); }, m_spec.onCloseFailure)
        : docwin::settleUnsaved(this, basketData(), [this] { btnOKClick(); }, [] { clearTempSpxf(); }, m_spec.onCloseFailure,
                                m_spec.closeQuestion);
    // Returning here keeps the grids and their data attached, so the window can go on being used.
    if (!saved)
        return false;
    // Comes last because settling still reads the basket's data set.
    docwin::releaseData({m_goods1, m_goods2, m_basket},
                        {m_spec.goodsQueries[0], m_spec.goodsQueries[1], m_spec.basketQuery});
    return true;
}

} // namespace stockdoc
