#pragma once
#include <QString>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// Opens the in-place editor on a class node of a goods-class tree. When the operator
// ends the edit with a changed text (Return, or the focus leaving the editor), renamed
// runs with the node's class id and the text, once the editor is gone, so it may build
// the tree again. Esc renames nothing. The node is editable only while its editor is
// open; the flag is changed with the tree's signals blocked, since a flag change is
// reported as a change of the item and is no rename.
void editClassName(QTreeWidget* tree, QTreeWidgetItem* item, std::function<void(int cid, const QString& name)> renamed);
