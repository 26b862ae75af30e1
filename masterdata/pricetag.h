#pragma once
#include <QString>

class QWidget;
class TF_Spxxgl;

// Price tags ("标价签") of goods through report/goodsprice.fr3. Q_GoodsPrin holds the
// rows: every column of jxc_goods, the class name gc_name and the company short name
// as company.

// The goods of one jxc_goods id.
void openPriceTagRows(qint64 goodsId);
// All goods but the discount goods, disabled ones included: those whose name, code,
// short code or author holds the key when a key is given (every class), else those
// of exactly the class code (its sub-classes not), else all.
void openPriceTagRows(const QString& key, const QString& classSn);
// Previews the tags of the rows opened, then closes them.
void showPriceTags(QWidget* parent);

// The goods list's two menu items: the focused goods, or all goods of its search or class.
void printPriceTags(TF_Spxxgl* list, bool all);
