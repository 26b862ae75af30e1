/*
 * Adds, deletes and renames the classes of the tree in jxc_goodsclass, working on the caller's
 * open class dataset and finding the row there by gc_cid. Refusals and questions come before the
 * first write, so a false result leaves the classes as they were. Adding and deleting run in a
 * transaction.
 */
#include "masterdata/goodsclass_ops.h"
#include "foundation/dcomm.h"
#include "foundation/numbering.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"

namespace {
const QString kDefaultClassSn = QStringLiteral("1000");
}

int addGoodsClass(db::DataSet& classes, int parentCid)
{
    // A highest id of 18 gives 19; 19 gives 20, a multiple of ten, and so 21. The id 10 itself is
    // kept, because the test asks for more than 10.
    int cid = int(getSqlValue(QStringLiteral("select max(gc_cid) from jxc_goodsclass")).toLongLong()) + 1;
    if (cid > 10 && cid % 10 == 0)
        ++cid;
    db::Transaction t(ADOConn());
    execSql(QStringLiteral("insert into jxc_goodsclass (gc_name,gc_pid,gc_cid) values (?,?,?)"),
            {{QString(), QStringLiteral("新类别")}, {QString(), parentCid}, {QString(), cid}});
    // setGoodsClassSn() is given only the dataset, so the inserted row must be read in and made
    // current first.
    classes.requery();
    classes.locate(QStringLiteral("gc_cid"), cid);
    setGoodsClassSn(classes);
    t.commit();
    return cid;
}

bool deleteGoodsClass(db::DataSet& q, int cid, int& parentCid)
{
    if (!q.active() || !q.locate(QStringLiteral("gc_cid"), cid))
        return false;
    const QString sn = q.fieldByName(QStringLiteral("gc_sn")).asString();
    if (q.fieldByName(QStringLiteral("gc_pid")).asString() == QLatin1String("0") || sn == kDefaultClassSn) {
        ui::showMsg(QStringLiteral("该类别是系统内置类别，不能删除！"));
        return false;
    }
    // The prefix match also finds goods of longer codes: goods in 100201 block the deletion of
    // 1002.
    if (!getSqlValue(QStringLiteral("select g_sn from jxc_goods where gc_sn like ? limit 1"),
                     {{QString(), sn + QLatin1Char('%')}})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("该类别下有商品信息，不能删除！"));
        return false;
    }
    if (!ui::askDestroying(QStringLiteral("您确定要删除当前类别吗?")))
        return false;
    // the node goes with all its sub-classes
    const int pidCol = q.fieldIndex(QStringLiteral("gc_pid"));
    const int cidCol = q.fieldIndex(QStringLiteral("gc_cid"));
    // The list grows while it is walked: class 2 with children 5 and 6, and 7 under 5, gives 2, 5,
    // 6, 7. It is indexed because append() may move the elements.
    QList<int> doomed{cid};
    for (int i = 0; i < doomed.size(); ++i)
        for (int r = 0; r < q.recordCount(); ++r)
            if (q.cellText(r, pidCol).toInt() == doomed[i])
                doomed.append(q.cellText(r, cidCol).toInt());
    parentCid = q.fieldByName(QStringLiteral("gc_pid")).asString().toInt();
    db::Transaction t(ADOConn());
    for (int c : doomed)
        execSql(QStringLiteral("delete from jxc_goodsclass where gc_cid=?"), {{QString(), c}});
    // The dataset is not requeried here and still holds the deleted rows.
    t.commit();
    return true;
}

bool renameGoodsClass(db::DataSet& classes, int cid, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !classes.active() || !classes.locate(QStringLiteral("gc_cid"), cid) ||
        classes.fieldByName(QStringLiteral("gc_pid")).asString() == QLatin1String("0"))
        return false;
    if (trimmed == classes.fieldByName(QStringLiteral("gc_name")).asString().trimmed())
        return false;
    // Two classes of one name side by side cannot be told apart in the trees and lists.
    const int pidCol = classes.fieldIndex(QStringLiteral("gc_pid"));
    const int cidCol = classes.fieldIndex(QStringLiteral("gc_cid"));
    const int nameCol = classes.fieldIndex(QStringLiteral("gc_name"));
    const QString pid = classes.fieldByName(QStringLiteral("gc_pid")).asString();
    for (int r = 0; r < classes.recordCount(); ++r)
        if (classes.cellText(r, pidCol) == pid && classes.cellText(r, cidCol).toInt() != cid &&
            classes.cellText(r, nameCol).trimmed() == trimmed) {
            if (!ui::askYesNo(QStringLiteral("同一级中已有类别“%1”，是否仍然使用这个名称？").arg(trimmed)))
                return false;
            // One Yes covers all siblings of that name.
            break;
        }
    // setGoodsClassName() is given no id, so the cursor must stand on this class.
    classes.locate(QStringLiteral("gc_cid"), cid);
    setGoodsClassName(classes, trimmed);
    return true;
}
