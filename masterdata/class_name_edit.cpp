#include "masterdata/class_name_edit.h"

#include <QAbstractItemDelegate>
#include <QMetaObject>
#include <QPointer>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>
#include <optional>

namespace {

void setNodeEditable(QTreeWidget* tree, QTreeWidgetItem* item, bool on)
{
    const QSignalBlocker block(tree);
    item->setFlags(on ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
}

// The node is still one of the tree's (compared by address, never read otherwise).
bool treeHolds(QTreeWidget* tree, const QTreeWidgetItem* item)
{
    for (QTreeWidgetItemIterator i(tree); *i; ++i)
        if (*i == item)
            return true;
    return false;
}

} // namespace

void editClassName(QTreeWidget* tree, QTreeWidgetItem* item, std::function<void(int cid, const QString& name)> renamed)
{
    if (!tree || !item)
        return;
    const int cid = item->data(0, Qt::UserRole).toInt();
    setNodeEditable(tree, item, true);
    struct Edit {
        std::optional<QString> name;   // the text the editor committed
        QMetaObject::Connection changed, closed;
    };
    auto edit = std::make_shared<Edit>();
    edit->changed = QObject::connect(tree, &QTreeWidget::itemChanged, tree, [item, edit](QTreeWidgetItem* it, int column) {
        if (it == item && column == 0)
            edit->name = it->text(0);
    });
    QPointer<QTreeWidget> guard(tree);
    auto finish = [guard, item, edit, cid, renamed] {
        QObject::disconnect(edit->changed);
        QObject::disconnect(edit->closed);
        if (!guard || !treeHolds(guard, item))
            return;   // the tree was built again meanwhile
        setNodeEditable(guard, item, false);
        if (!edit->name)
            return;
        // The tree is built again by the rename: not while the editor's own commit is
        // still on the stack.
        const QString name = *edit->name;
        QMetaObject::invokeMethod(guard, [cid, name, renamed] { renamed(cid, name); }, Qt::QueuedConnection);
    };
    edit->closed = QObject::connect(tree->itemDelegate(), &QAbstractItemDelegate::closeEditor, tree, finish);
    tree->editItem(item);
    if (!tree->itemWidget(item, 0))   // the open editor, as the view keeps it
        finish();   // no editor opened (a hidden node): nothing to wait for
}
