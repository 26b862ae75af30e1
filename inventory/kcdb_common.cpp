/*
 * Holds the rules and widget set-up that the inventory document windows have in common. Settings
 * and rights come from session globals that are read at each call, so a changed flag counts from
 * the next call on. Boxes and the class tree are filled from the database, while the goods picker
 * is only wired here: the dialog brings its own widgets and handlers. askNewDate likewise talks to
 * its dialog through globals, which it sets before and clears after.
 */
#include "inventory/kcdb_common.h"
#include "foundation/docwin/window_parts.h"
#include "foundation/combos.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/goods_picker.h"
#include "foundation/settings.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace kcdbui {

bool negativeStockRefused() { return csKc == QLatin1String("0") || csKc == QLatin1String("False"); }

bool valuedAtSalePrice() { return csDbdj == QLatin1String("1"); }

bool boundToWarehouses() { return csCgyh == QLatin1String("1") && loginRSn != adminRoleSn(); }

// The text starts with " and", so it belongs behind an existing where. Column "c.ck_asn" with n=3
// gives " and c.ck_asn like '%'||?3||'%'". When it is empty there is no ?n either, so the caller
// binds the operator code just when boundToWarehouses() holds.
QString bindingCondition(const QString& asnColumn, int n)
{
    if (!boundToWarehouses())
        return QString();
    return QStringLiteral(" and %1 like '%'||?%2||'%'").arg(asnColumn).arg(n);
}

void fillWarehouses(ui::ComboBoxSn& box, const QString& allItem)
{
    // The condition is handed over as finished text without parameters, hence quotedStr around the
    // operator code.
    if (boundToWarehouses())
        fillCxComboBoxSnAll(box, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                            QStringLiteral("where ck_asn like ") + quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')), QStringLiteral("id"),
                            QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSn(box, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), allItem, QStringLiteral("id"),
                         QStringLiteral("ck_sn"));
}

// Cost price and sale price are never shown together. The total follows the cost right only while
// valuation is at cost; an empty zjeField means the grid has no total column.
void setPriceColumns(ui::DataGrid& grid, const QString& djField, const QString& sjField, const QString& zjeField)
{
    if (!valuedAtSalePrice()) {
        grid.setColumnVisible(djField, qxShowCbj);
        if (!zjeField.isEmpty())
            grid.setColumnVisible(zjeField, qxShowCbj);
        grid.setColumnVisible(sjField, false);
    } else {
        grid.setColumnVisible(sjField, true);
        grid.setColumnVisible(djField, false);
        if (!zjeField.isEmpty())
            grid.setColumnVisible(zjeField, true);
    }
}

// With today 2024-03-31, preset 3 gives 03-24 to 03-31, preset 4 gives 02-01 to 03-31 and preset 6
// gives 02-01 to 02-29. Preset 0 and unknown numbers give today alone.
void periodPresetDates(int preset, QDate& from, QDate& to)
{
    const QDate t = QDate::currentDate();
    const QDate monthStart(t.year(), t.month(), 1);
    // Counted from the first of the month, so no day has to be shortened, and January leads to
    // December of the year before.
    const QDate prevStart = monthStart.addMonths(-1);
    from = to = t;
    switch (preset) {
    case 1: from = to = t.addDays(-1); break;
    case 2: from = to = t.addDays(-2); break;
    case 3: from = t.addDays(-7); break;
    case 4: from = prevStart; break;
    case 5: from = monthStart; break;
    case 6: from = prevStart; to = monthStart.addDays(-1); break;
    case 7: from = QDate(2010, 1, 1); break;
    default: break;
    }
}

QToolButton* periodMenuButton(ui::BaseForm* form, QWidget* parent, std::function<void(int preset)> chosen)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("btnMenu1"));
    button->setText(QStringLiteral("▼"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    // An item's position is the preset number passed on, so this order must match the cases of
    // periodPresetDates.
    const QStringList items = {QStringLiteral("今天(&T)"), QStringLiteral("昨天(&U)"), QStringLiteral("前天(&V)"),
                               QStringLiteral("最近七天(&W)"), QStringLiteral("最近一月(&X)"), QStringLiteral("本月(&Y)"),
                               QStringLiteral("上月(&Z)"), QStringLiteral("所有时间(&A)")};
    for (int i = 0; i < items.size(); ++i)
        menu->addAction(items[i], form, [form, chosen, i] { form->run([chosen, i] { chosen(i); }); });
    button->setMenu(menu);
    return button;
}

QPushButton* addButton(QWidget* parent, QBoxLayout* row, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
}

void fillStockUsers(ui::ComboBoxSn& box)
{
    // Taken before the refill, which replaces the items.
    const QString shown = box.currentText();
    fillCxComboBoxSnWhere(box, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                          QStringLiteral("where u_kc<>0"), QStringLiteral("id"), QStringLiteral("u_sn"));
    if (!shown.isEmpty()) {
        // An operator who is no longer in the list leaves the box without a choice, rather than
        // silently putting someone else's name on the document.
        if (!box.selectText(shown))
            box.setCurrentIndex(-1);
    } else if (box.count() > 0) {
        box.setCurrentIndex(0);
    }
}

ui::DataGrid* makeGrid(QWidget* parent, const QString& name, const QList<ui::ColumnSpec>& cols)
{
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(name);
    g->setColumns(cols);
    // Section -1 means that no heading is the sort column.
    g->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    return g;
}

void fillClassTree(QTreeWidget* tree)
{
    // Keeps currentItemChanged from firing during clearing and selecting, so the caller has to
    // load the goods of the selected class itself.
    const QSignalBlocker block(tree);
    tree->clear();
    db::DataSet cls(&ADOConn());
    cls.setSql(QStringLiteral("select * from jxc_goodsclass where gc_pid<>0 order by id"));
    cls.open();
    QHash<QString, QTreeWidgetItem*> byCid;
    QList<QPair<QString, QTreeWidgetItem*>> parentOf;
    for (cls.first(); !cls.eof(); cls.next()) {
        auto* item = new QTreeWidgetItem({cls.fieldByName(QStringLiteral("gc_name")).asString()});
        item->setData(0, Qt::UserRole, cls.fieldByName(QStringLiteral("gc_sn")).asString());
        byCid.insert(cls.fieldByName(QStringLiteral("gc_cid")).asString(), item);
        parentOf.append({cls.fieldByName(QStringLiteral("gc_pid")).asString(), item});
    }
    // Linking waits until all items exist, because a parent may have a higher id than its child.
    // The query leaves out rows with gc_pid 0, so classes directly below such a row find no parent
    // here and become top-level items.
    for (const auto& [pid, item] : parentOf) {
        if (auto* parentItem = byCid.value(pid))
            parentItem->addChild(item);
        else
            tree->addTopLevelItem(item);
    }
    tree->expandAll();
    // The iterator goes from top to bottom and into children first, so the first childless item it
    // meets is the uppermost leaf. An empty tree stays without a current item.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->childCount() == 0) {
            tree->setCurrentItem(*it);
            break;
        }
}

void filterGoods(ui::DataGrid* grid, const QString& key)
{
    grid->setRowFilter(goodsSearchFilter(grid->dataSet(), key,
                                         {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn"),
                                          QStringLiteral("gg_name")}));
}

// The handlers are copied out of the picker because the connections outlive this call, and the
// struct may be gone when a signal arrives. Lambdas given to form->run capture by reference and
// rely on run calling them before it returns.
void wireGoodsPicker(ui::BaseForm* form, const GoodsPicker& picker)
{
    const auto addSelected = picker.addSelected;
    const auto autoSelect = picker.autoSelect;
    const auto filter = picker.filter;
    const auto open1 = picker.openGoods1;
    const auto open2 = picker.openGoods2;
    const auto pickRow = [form, addSelected, autoSelect] {
        form->run([&] { isParaTrue(csTmzdsc) ? autoSelect() : addSelected(); });
    };
    for (auto* g : picker.goods) {
        QObject::connect(g, &ui::DataGrid::rowDoubleClicked, form, pickRow);
        QObject::connect(g, &ui::DataGrid::rowActivated, form, pickRow);
    }
    // The flag is tested at each keystroke, not once at wiring.
    QObject::connect(picker.search, &QLineEdit::textChanged, form, [filter] {
        if (!isParaTrue(csHcj))
            filter();
    });
    // A scan takes the goods that carry its code, or one it leaves, as Return on its
    // row would.
    const QList<ui::DataGrid*> goods = picker.goods;
    QTabWidget* tabs = picker.tabs;
    QLineEdit* search = picker.search;
    ui::setScanBox(search, [filter, goods, tabs, search] {
        filter();
        // Runs after the filter, on the grid of the visible tab. A tab index without a grid falls
        // back to the first one, so the picker needs at least one grid.
        goods.value(tabs->currentIndex(), goods.value(0))->activateScannedRow(search->text(), docwin::kGoodsCodeFields);
    });
    // The showing test keeps tab changes made while the dialog is being set up from loading lists.
    QObject::connect(picker.tabs, &QTabWidget::currentChanged, form, [form, open1, open2](int i) {
        if (form->isShowing())
            form->run([&] { i == 0 ? open1() : open2(); });
    });
    QObject::connect(picker.tree, &QTreeWidget::currentItemChanged, form, [form, open2] {
        if (form->isShowing())
            form->run([&] { open2(); });
    });
    QObject::connect(picker.addSelectedButton, &QPushButton::clicked, form,
                     [form, addSelected] { form->run([&] { addSelected(); }); });
}

void resetGoodsSearch(QLineEdit* search, QLabel* label)
{
    {
        // Without the blocker, clearing would fire textChanged and run the filter at once. The
        // grids therefore keep their last filter until they are filtered again.
        const QSignalBlocker b(search);
        search->clear();
    }
    search->setFocus();
    label->setText(isParaTrue(csHcj) ? QStringLiteral("输入商品编号或名称,回车查询：")
                                     : QStringLiteral("输入商品编号或名称查询商品："));
}

// Reads the code that fillClassTree stored under Qt::UserRole in column 0.
QString chosenClass(const QTreeWidget* tree)
{
    return tree->currentItem() ? tree->currentItem()->data(0, Qt::UserRole).toString() : QString();
}

// The outputs are filled even when the operator cancels, so callers may use them only after true.
// An empty number coming back counts as not saved.
bool askNewDate(const QString& djh, const QString& date, QString& newDjh, QString& newDate)
{
    // The change-date dialog lives with the sales windows: it takes the number and the
    // date in selGSn and passValue and hands the new ones back there with modiDateOk set.
    modiDateOk.clear();
    selGSn = djh;
    passValue = date;
    ui::openWindow(QStringLiteral("TF_ModiDate"));
    // Read before the globals are cleared below, which keeps the next window that uses them from
    // finding leftovers.
    const bool saved = !modiDateOk.isEmpty();
    newDjh = selGSn;
    newDate = passValue;
    modiDateOk.clear();
    selGSn.clear();
    passValue.clear();
    return saved && !newDjh.isEmpty();
}

} // namespace kcdbui
