#pragma once

class QTreeWidget;

// Fills a goods-class tree from jxc_goodsclass (every class under the root, nested by
// parent) and makes the first class without children, in tree order, the current
// one. The current class shows bold and red, the others black.
void openGoodsClassTree(QTreeWidget& tree);
