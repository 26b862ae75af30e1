/*
 * Shows operator rights as a two-level tree of check boxes and converts the ticks to and from
 * strings, one string per group and one character per item. Position alone links a character to
 * its item, so reordering or inserting items changes what existing strings mean. The tree has to
 * be filled by build before load, save or setAll can act on it, since they walk the items it finds
 * there.
 */
#include "shell/rights_tree.h"

#include <QTreeWidget>

namespace rights_tree {

namespace {

// Empty parts are kept, so a doubled "|" would add a blank item and shift the ones after it.
QStringList split(const char* items) { return QString::fromUtf8(items).split(QLatin1Char('|')); }

QList<Group> makeGroups(bool modifyCaptions)
{
    QList<Group> g = {
        {QStringLiteral("cggl"), QStringLiteral("采购管理"),
         split("采购进货|采购退货|往来账务|进退货查询|当前库存查询|采购进货审核|采购退货审核|商品入库|商品入库审核|"
               "允许他人取消审核")},
        {QStringLiteral("xsgl"), QStringLiteral("销售管理"),
         split("商品销售|顾客退货|往来账务|销售退货查询|当前库存查询|商品出库|商品销售审核|顾客退货审核|商品出库审核|"
               "快递打印|允许他人取消审核")},
        {QStringLiteral("kcgl"), QStringLiteral("库存管理"),
         split("库存调拨|库存盘点|库存报损报溢|库存报警查询|库存变动情况|库存成本统计|库存调拨审核|库存盘点审核|"
               "报损报溢审核")},
        {QStringLiteral("wlzk"), QStringLiteral("往来帐款"),
         split("应收登记|收款登记|应收帐表|应付登记|付款登记|应付帐表|应收登记审核|收款登记审核|应付登记审核|"
               "付款登记审核|修改收付款日期|进货发票管理|销售发票管理|进货发票审核|销售发票审核")},
        {QStringLiteral("tjgl"), QStringLiteral("统计报表"),
         split("进货月报|商品采购统计|业务员采购统计|出库月报|商品销售统计|业务员销售统计|库存变动查询|库存成本统计|"
               "营业分析|商品销售排行|单据查询|图书查询|进销存统计|POS销售流水账|POS商品销售统计|POS销售排行|"
               "会员消费统计|收银员收银统计|收银员出入款管理")},
        {QStringLiteral("rcgl"), QStringLiteral("日常管理"),
         split("供货商管理|客户综合管理|合同管理|客户借货管理|业务员管理|商品调价|报价管理|赠品管理|费用及收入|"
               "现金银行|固定资产|财务报表|库存变动查询|费用及收入审核|现金银行审核")},
        {QStringLiteral("qtcz"), QStringLiteral("其它操作"),
         split("商品管理|供货商设置|客户设置|员工设置|仓库设置|操作员设置|显示商品成本价|允许更改单据日期|"
               "显示商品销售价|会员管理|系统设置|备份/恢复数据库|查看日志|清除日志|商品期初建账|条码打印|报表设计")},
    };
    // Only the captions at positions 0 and 3 change, not the number or order of items, so one
    // saved string fits both variants.
    if (modifyCaptions) {
        g[4].items[0] = QStringLiteral("供货商供货统计");
        g[4].items[3] = QStringLiteral("客户销售统计");
    }
    return g;
}

} // namespace

const QList<Group>& groups(bool modifyCaptions)
{
    // Both lists are built once, on the first call, and live until the program ends, so the
    // returned reference stays valid.
    static const QList<Group> add = makeGroups(false);
    static const QList<Group> modi = makeGroups(true);
    return modifyCaptions ? modi : add;
}

QStringList columns()
{
    QStringList out;
    for (const Group& g : groups())
        out << g.column;
    return out;
}

void build(QTreeWidget* tree, bool modifyCaptions)
{
    // Setting check states would otherwise emit itemChanged for box after box; the blocker
    // restores the earlier signal state on return.
    const QSignalBlocker block(tree);
    tree->clear();
    for (const Group& g : groups(modifyCaptions)) {
        auto* top = new QTreeWidgetItem(tree, {g.caption});
        // With ItemIsAutoTristate the group box takes its state from its children, partly checked
        // when they differ, and ticking it passes the tick down to them.
        top->setFlags(top->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        for (const QString& item : g.items) {
            auto* child = new QTreeWidgetItem(top, {item});
            child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
            child->setCheckState(0, Qt::Unchecked);
        }
        top->setCheckState(0, Qt::Unchecked);
    }
    tree->expandAll();
}

void load(QTreeWidget* tree, const QStringList& strings)
{
    const QSignalBlocker block(tree);
    for (int gi = 0; gi < tree->topLevelItemCount(); ++gi) {
        QTreeWidgetItem* top = tree->topLevelItem(gi);
        const QString s = strings.value(gi);
        // A missing string or one that is too short leaves the remaining items unchecked: "101"
        // ticks the first and third items and clears the rest. The group box needs no setting, as
        // it follows its children.
        for (int i = 0; i < top->childCount(); ++i)
            top->child(i)->setCheckState(0, s.mid(i, 1) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList save(const QTreeWidget* tree)
{
    QStringList out;
    for (int gi = 0; gi < tree->topLevelItemCount(); ++gi) {
        const QTreeWidgetItem* top = tree->topLevelItem(gi);
        QString s;
        // Group boxes are not saved. With only 采购进货 and 采购进货审核 ticked, the first group gives
        // "1000010000".
        for (int i = 0; i < top->childCount(); ++i)
            s += top->child(i)->checkState(0) == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
        out << s;
    }
    return out;
}

void setAll(QTreeWidget* tree, bool checked)
{
    const QSignalBlocker block(tree);
    const Qt::CheckState st = checked ? Qt::Checked : Qt::Unchecked;
    for (int gi = 0; gi < tree->topLevelItemCount(); ++gi) {
        QTreeWidgetItem* top = tree->topLevelItem(gi);
        for (int i = 0; i < top->childCount(); ++i)
            top->child(i)->setCheckState(0, st);
        top->setCheckState(0, st);
    }
}

} // namespace rights_tree
