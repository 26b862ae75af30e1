/*
 * Configures the picker that collects open slip lines of one customer and warehouse for the issue
 * window. pickerSpec() supplies the query, columns and callbacks, openClassTree() builds the goods
 * class tree, and the shared picker runs them. What is picked goes into the issue through
 * moveBasketToSpck or takeWholeSlip.
 */
#include "sales/tf_spck_add.h"
#include "sales/spck_post.h"
#include "sales/tf_spck.h"
#include "sales/tf_spck_sele.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"

#include <QHash>
#include <QTreeWidget>

TF_Spck_Add* F_Spck_Add = nullptr;

namespace {
// Builds the tree in two passes, items first and links second, because a child may have a lower id
// than its parent.
void openClassTree(QTreeWidget& tree)
{
    tree.clear();
    db::DataSet& q = DM().ADOQueryGoodsClass2;
    // Rows with gc_pid 0 are left out, so their direct children find no parent below and become
    // the top level.
    openQuerySql(q, QStringLiteral("select * from jxc_goodsclass where gc_pid<>0 order by id"));
    QHash<QString, QTreeWidgetItem*> byCid;
    QList<std::pair<QString, QTreeWidgetItem*>> items;
    for (q.first(); !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem({q.fieldByName(QStringLiteral("gc_name")).asString()});
        item->setData(0, Qt::UserRole, q.fieldByName(QStringLiteral("gc_sn")).asString());
        byCid.insert(q.fieldByName(QStringLiteral("gc_cid")).asString(), item);
        items.append({q.fieldByName(QStringLiteral("gc_pid")).asString(), item});
    }
    for (const auto& [pid, item] : items) {
        QTreeWidgetItem* parent = byCid.value(pid);
        // A class whose parent was not read, or that names itself as parent, goes to the top
        // level; otherwise its item would never enter the tree.
        if (parent && parent != item)
            parent->addChild(item);
        else
            tree.addTopLevelItem(item);
    }
    tree.expandAll();
    // Selects the first class without children, in the order shown from top to bottom. An empty
    // tree gets no selection.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->childCount() == 0) {
            tree.setCurrentItem(*it);
            break;
        }
}

docwin::StockDocPickerSpec pickerSpec()
{
    const QString qty = QStringLiteral("0.##");
    docwin::StockDocPickerSpec s;
    s.objectName = QStringLiteral("TF_Spck_Add");
    s.word = QStringLiteral("出库");
    s.doc = QStringLiteral("ck");
    s.party = QStringLiteral("kh");
    s.kind = QStringLiteral("spck");
    s.listQuery = QStringLiteral("Q_Thsp2");
    s.classQuery = QStringLiteral("Q_GoodsListTh");
    s.classCountLabel = QStringLiteral("合计：");
    s.lineColumns = {{QStringLiteral("ls_sl"), QStringLiteral("销售数量"), qty, true, 0, ui::Summary::None, true},
                     {QStringLiteral("ls_cksl"), QStringLiteral("出库数量"), qty, true, 0, ui::Summary::None, true},
                     {QStringLiteral("gl_djh"), QStringLiteral("销售单号")}};
    s.basketColumns = {{QStringLiteral("ts_sl"), QStringLiteral("出库数量"), qty, true, 0, ui::Summary::Sum, true},
                       {QStringLiteral("t_zp"), QStringLiteral("销售单号")}};
    s.boldClassTree = true;
    s.openClassTree = openClassTree;
    // Uses the same open-line rule as TF_Spck::findScanned(), but for one customer (?2) in one
    // warehouse (?1), and leaves out goods whose g_jy is not zero; a null g_jy counts as 0.
    s.linesSql = QStringLiteral("select a.g_name,a.g_jm,a.g_sptm,a.gg_name,a.dw_name,b.* from jxc_lsxssp b join jxc_goods a on "
                                "a.g_sn=b.g_sn where coalesce(a.g_jy,0)=0 and b.g_sn<>'00000000' and "
                                "round(coalesce(b.ls_sl,0),6)>round(coalesce(b.ls_cksl,0)+coalesce(b.ls_qxsl,0),6) and "
                                "b.gl_djh in (select gl_djh from jxc_lsxsd where ls_status=1 and ck_sn=?1 and kh_sn=?2)");
    s.linesOrder = QStringLiteral("b.gl_djh,b.g_sn");
    s.sourceField = QStringLiteral("gl_djh");
    s.soldField = QStringLiteral("ls_sl");
    s.doneField = QStringLiteral("ls_cksl");
    s.cancelledField = QStringLiteral("ls_qxsl");
    s.stockRefusal = QStringLiteral("出库数量不能大于库存数量，请使用\r\n\r\n“加入所选商品”按钮，调整出库数量！");
    // F_Spck is read when the picker asks for its window, not while this description is built, so
    // the picker gets the window that exists at that moment.
    s.window = []() -> docwin::StockDocWindow* { return F_Spck; };
    s.openLineDialog = [](QWidget* parent) { ui::keptForm(F_Spck_Sele, parent)->showModal(); };
    s.moveBasket = moveBasketToSpck;
    s.takeWhole = takeWholeSlip;
    return s;
}
} // namespace

TF_Spck_Add::TF_Spck_Add(QWidget* parent) : docwin::StockDocPicker(pickerSpec(), parent) {}
