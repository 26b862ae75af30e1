#pragma once

#include <QString>

namespace db { class DataSet; }

// Class-tree edits shared by the goods list and the class panel of the goods form.
// `classes` is the open class query (all of jxc_goodsclass) the tree was built from.

// Adds "新类别" under the parent class and gives it its code; returns its class id.
// Goods codes begin with the class id, so ids 20, 30, ... are skipped: class 2's
// codes would otherwise collide with class 20's.
int addGoodsClass(db::DataSet& classes, int parentCid);

// Deletes the class and its sub-classes after the refusals (built-in class, class
// with goods) and the question; true when deleted, with the parent's id in parentCid.
bool deleteGoodsClass(db::DataSet& classes, int cid, int& parentCid);

// Renames the class and its short code. The name is stored trimmed; an empty name
// keeps the old one (a class without a name could not be told apart in the trees and
// lists), as does the root. Names need not differ between classes: every new class is
// "新类别" until renamed; a name its sibling has is taken only after a Yes. True when
// the name was stored.
bool renameGoodsClass(db::DataSet& classes, int cid, const QString& name);
