/*
 * Supplies the stock list windows with their filter row, warehouse box, goods-class tree and grid
 * column settings. addClassPanel builds the class tree in a hidden frame, reloadClassTree fills it
 * from the database, and showClassPanel places it under the read-only class box, where a
 * ClickFilter can call it. The chosen class is then read with currentClassCode, which returns the
 * code loadClassTree stored on the node.
 */
#include "inventory/stockquery_common.h"

#include "inventory/kcdb_common.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/ui/baseform.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stockquery {

bool warehouseBound() { return kcdbui::boundToWarehouses(); }

QString boundCondition(const QString& column)
{
    // The percent signs are joined to the code before quoting, so the whole pattern is one
    // literal: code 01 on column a_sn gives a_sn like '%01%'.
    return column + QStringLiteral(" like ") + quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%'));
}

void fillWarehouses(ui::ComboBoxSn& box, const QString& allItem)
{
    kcdbui::fillWarehouses(box, allItem);
    // A box can stay empty, for instance for a bound operator without warehouses; it then keeps no
    // selection.
    if (box.count() > 0)
        box.setCurrentIndex(0);
}

void loadClassTree(QTreeWidget* tree, db::DataSet& q)
{
    tree->clear();
    // Two passes are needed because a class may be read before its parent. The first makes every
    // node and indexes it by gc_cid, the second links them.
    QHash<qint64, QTreeWidgetItem*> byId;
    QList<QPair<qint64, QTreeWidgetItem*>> pending;
    for (q.first(); !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(QStringList{q.fieldByName(QStringLiteral("gc_name")).asString()});
        item->setData(0, kClassCodeRole, q.fieldByName(QStringLiteral("gc_sn")).asString());
        // If two rows share a gc_cid, the later node replaces the earlier one in the index and
        // gets the children; both still take their own place in the second pass.
        byId.insert(q.fieldByName(QStringLiteral("gc_cid")).asInteger(), item);
        pending.append({q.fieldByName(QStringLiteral("gc_pid")).asInteger(), item});
    }
    for (const auto& [pid, item] : pending) {
        // A class whose parent is not among the rows, or which names itself as parent, goes to the
        // top level. Adding a node to itself would leave it outside the tree.
        if (QTreeWidgetItem* parent = byId.value(pid, nullptr); parent && parent != item)
            parent->addChild(item);
        else
            tree->addTopLevelItem(item);
    }
    // Possible only after linking, when the top level is known. The first top-level node follows
    // the order of the query's rows.
    if (tree->topLevelItemCount() > 0) {
        tree->topLevelItem(0)->setExpanded(true);
        tree->setCurrentItem(tree->topLevelItem(0));
    }
}

QString currentClassCode(const QTreeWidget* tree)
{
    const QTreeWidgetItem* item = tree->currentItem();
    return item ? item->data(0, kClassCodeRole).toString() : QString();
}

ui::ColumnSpec textColumn(const QString& field, const QString& caption, int width)
{
    ui::ColumnSpec c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    return c;
}

ui::ColumnSpec numColumn(const QString& field, const QString& caption, const QString& format, ui::Summary summary)
{
    ui::ColumnSpec c = textColumn(field, caption);
    c.format = format;
    c.numeric = true;
    c.summary = summary;
    return c;
}

// The box is the filter's parent and deletes it, so a caller can create the filter with new and
// keep no pointer.
ClickFilter::ClickFilter(QLineEdit* edit, std::function<void()> onClick) : QObject(edit), m_onClick(std::move(onClick))
{
    edit->installEventFilter(this);
}

bool ClickFilter::eventFilter(QObject* obj, QEvent* ev)
{
    // The handler runs before the box sees the press. The base call returns false, so the box
    // still handles the click itself. An empty handler is skipped because calling it would throw.
    if (ev->type() == QEvent::MouseButtonPress && m_onClick)
        m_onClick();
    return QObject::eventFilter(obj, ev);
}

StockFilters addStockFilters(QWidget* parent, QBoxLayout* lay, const std::function<QWidget*()>& makeExtra)
{
    StockFilters f;
    auto* row = new QHBoxLayout;
    f.ck = new ui::ComboBoxSn(parent);
    f.ck->setObjectName(QStringLiteral("comCk"));
    f.ck->setMinimumWidth(120);
    f.classBox = new QLineEdit(parent);
    f.classBox->setObjectName(QStringLiteral("tsplb"));
    f.classBox->setReadOnly(true);
    ui::installCharFilter(f.classBox);
    f.key = new QLineEdit(parent);
    f.key->setObjectName(QStringLiteral("tkey"));
    ui::installCharFilter(f.key);
    f.hideZero = new QCheckBox(QStringLiteral("不显示库存为零的商品"), parent);
    f.hideZero->setObjectName(QStringLiteral("chkZero"));
    f.showDisabled = new QCheckBox(QStringLiteral("显示禁用商品"), parent);
    f.showDisabled->setObjectName(QStringLiteral("chkJy"));
    // Called after the boxes exist, since Qt's default tab order follows creation: the extra
    // widget comes last there as well as in the row. Both an empty function and a null result
    // leave the row without it.
    QWidget* extra = makeExtra ? makeExtra() : nullptr;
    row->addWidget(new QLabel(QStringLiteral("仓库"), parent));
    row->addWidget(f.ck);
    row->addWidget(new QLabel(QStringLiteral("商品类别"), parent));
    row->addWidget(f.classBox);
    row->addWidget(new QLabel(QStringLiteral("商品编号或名称"), parent));
    row->addWidget(f.key);
    row->addWidget(f.hideZero);
    row->addWidget(f.showDisabled);
    if (extra)
        row->addWidget(extra);
    row->addStretch();
    lay->addLayout(row);
    return f;
}

ClassPanel addClassPanel(ui::BaseForm* form, bool namedButtons, bool markSelection, std::function<void()> ok,
                         std::function<void()> exit)
{
    ClassPanel panel;
    panel.frame = new QFrame(form);
    panel.frame->setObjectName(QStringLiteral("classPanel"));
    panel.frame->setFrameShape(QFrame::Box);
    // The frame lies over other widgets in no layout of the form; without a filled background they
    // would show through.
    panel.frame->setAutoFillBackground(true);
    auto* cl = new QVBoxLayout(panel.frame);
    panel.tree = new QTreeWidget(panel.frame);
    panel.tree->setObjectName(QStringLiteral("classTree"));
    panel.tree->setHeaderHidden(true);
    if (markSelection)
        panel.tree->setStyleSheet(QStringLiteral("QTreeWidget::item:selected { color: red; font-weight: bold; }"));
    cl->addWidget(panel.tree);
    auto* cb = new QHBoxLayout;
    auto* btnOk = new QPushButton(QStringLiteral("确定"), panel.frame);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), panel.frame);
    if (namedButtons) {
        btnOk->setObjectName(QStringLiteral("btnClassOk"));
        btnExit->setObjectName(QStringLiteral("btnClassExit"));
    }
    cb->addStretch();
    cb->addWidget(btnOk);
    cb->addWidget(btnExit);
    cl->addLayout(cb);
    panel.frame->resize(260, 320);
    panel.frame->hide();
    // Using the form as context ends these connections when it is destroyed. The lambdas hold
    // their own copies of ok, so the caller's function may go out of scope.
    QObject::connect(btnOk, &QPushButton::clicked, form, [form, ok] { form->run(ok); });
    QObject::connect(btnExit, &QPushButton::clicked, form, exit);
    QObject::connect(panel.tree, &QTreeWidget::itemDoubleClicked, form, [form, ok] { form->run(ok); });
    return panel;
}

void showClassPanel(QFrame* panel, QWidget* window, QLineEdit* box)
{
    // window has to be an ancestor of the box for mapTo, and the panel's parent for the position
    // to fit. A box 24 high at (300, 8) puts the panel at (300, 32).
    panel->move(box->mapTo(window, QPoint(0, box->height())));
    // Siblings created after the panel would otherwise cover it.
    panel->raise();
    panel->show();
}

void reloadClassTree(QTreeWidget* tree)
{
    db::DataSet& cls = DM().Q(QStringLiteral("Q_GClass5"));
    // The order by id decides which top-level class comes first and is therefore selected.
    // Reloading deletes the old nodes, so item pointers kept from before are invalid.
    openQuerySql(cls, QStringLiteral("select * from jxc_goodsclass order by id"));
    loadClassTree(tree, cls);
}

} // namespace stockquery
