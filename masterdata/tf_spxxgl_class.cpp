/*
 * Lets the user pick one goods class from a tree and hands its code back through the shared
 * selGSn. Activation reads the number of goods out of selGSn, empties it and fills the tree from
 * Q_GClassA; a click then finds the class in that same query and keeps its code in m_sn. Saving
 * copies m_sn into selGSn, so the query has to stay open while the user is choosing.
 */
#include "masterdata/tf_spxxgl_class.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/ui/hooks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Spxxgl_Class* F_Spxxgl_Class = nullptr;

namespace {
db::DataSet& gclass() { return DM().Q(QStringLiteral("Q_GClassA")); }
}

TF_Spxxgl_Class::TF_Spxxgl_Class(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Spxxgl_Class"));
    setWindowTitle(QStringLiteral("修改商品类别"));
    tree = new QTreeWidget(this);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lCount = new QLabel(this);
    lClass = new QLabel(this);
    auto* btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* info = new QHBoxLayout;
    info->addWidget(new QLabel(QStringLiteral("选择商品个数："), this));
    info->addWidget(lCount);
    info->addSpacing(20);
    info->addWidget(new QLabel(QStringLiteral("选择商品类别："), this));
    info->addWidget(lClass, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(info);
    lay->addWidget(tree, 1);
    lay->addLayout(buttons);
    resize(360, 460);

    connect(tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it) { run([this, it] { treeClick(it->data(0, Qt::UserRole).toInt()); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
    bindKey(Qt::Key_Escape, [this] { btnExitClick(); });
}

void TF_Spxxgl_Class::formActivate()
{
    lCount->setText(selGSn);
    lClass->clear();
    m_sn.clear();
    // Emptied as soon as the count is shown, so a dialog closed without saving hands back nothing
    // instead of the count.
    selGSn.clear();
    auto& q = gclass();
    setSql(q, QStringLiteral("select * from jxc_goodsclass order by id"));
    q.open();
    tree->clear();
    QHash<int, QTreeWidgetItem*> byCid;
    QList<QPair<int, QTreeWidgetItem*>> nodes;
    for (q.first(); !q.eof(); q.next()) {
        auto* it = new QTreeWidgetItem(QStringList{q.fieldByName(QStringLiteral("gc_name")).asString()});
        const int cid = int(q.fieldByName(QStringLiteral("gc_cid")).asInteger());
        it->setData(0, Qt::UserRole, cid);
        byCid.insert(cid, it);
        nodes.append({int(q.fieldByName(QStringLiteral("gc_pid")).asInteger()), it});
    }
    // Nodes are linked in a second pass because a row ordered by id may come before its parent. A
    // gc_pid that no row has, or a row that names itself as its parent, gives a top-level node, so
    // such a class still shows.
    for (const auto& [pid, it] : nodes) {
        if (QTreeWidgetItem* parent = byCid.value(pid); parent && parent != it)
            parent->addChild(it);
        else
            tree->addTopLevelItem(it);
    }
    if (tree->topLevelItemCount() > 0) {
        tree->topLevelItem(0)->setExpanded(true);
        // This only highlights the node. m_sn stays empty until treeClick runs, so saving at once
        // still asks for a class.
        tree->setCurrentItem(tree->topLevelItem(0));
    }
}

void TF_Spxxgl_Class::treeClick(int cid)
{
    auto& q = gclass();
    // A class that cannot be found leaves the label and m_sn on the previous choice. locate also
    // moves the query to the row that is read below.
    if (!q.active() || !q.locate(QStringLiteral("gc_cid"), cid))
        return;
    lClass->setText(q.fieldByName(QStringLiteral("gc_name")).asString());
    m_sn = q.fieldByName(QStringLiteral("gc_sn")).asString();   // the root's is empty
}

void TF_Spxxgl_Class::btnSaveClick()
{
    if (m_sn.isEmpty()) {
        ui::showMsg(QStringLiteral("请选择商品类别！"));
        return;
    }
    selGSn = m_sn;
    accept();
}

void TF_Spxxgl_Class::btnExitClick()
{
    gclass().close();
    selGSn.clear();
    reject();
}
