/*
 * Builds a tree of goods classes from database rows and wraps it in a panel with two buttons.
 * Opening the classes runs the query under a shared name, turns its rows into nested items and
 * makes the first top-level item current. From then on a change of the current item redraws the
 * highlight, and the code stored on that item is what callers read back. The panel only announces
 * a choice; whoever listens reads the tree and hides the panel.
 */
#include "foundation/class_picker.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/db/dataset.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {
constexpr int kCodeRole = Qt::UserRole + 1;
}

QString allClassesText() { return QStringLiteral("所有类别"); }

GoodsClassTree::GoodsClassTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("DBTreeView"));
    setHeaderHidden(true);
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { markCurrent(); });
}

void GoodsClassTree::load(db::DataSet& classes)
{
    // Blocked signals keep clear() and selectRoot() from running the highlight on a half-built
    // tree; that is why markCurrent() is called by hand at the end.
    const QSignalBlocker block(this);
    clear();
    QHash<qint64, QTreeWidgetItem*> byCid;
    QList<QPair<qint64, QTreeWidgetItem*>> items;
    for (int r = 0; r < classes.rowCount(); ++r) {
        classes.setRecNo(r + 1);
        auto* it = new QTreeWidgetItem(QStringList{classes.fieldByName(QStringLiteral("gc_name")).asString()});
        it->setData(0, kCodeRole, classes.fieldByName(QStringLiteral("gc_sn")).asString());
        byCid.insert(classes.fieldByName(QStringLiteral("gc_cid")).asInteger(), it);
        items.append({classes.fieldByName(QStringLiteral("gc_pid")).asInteger(), it});
    }
    // Nesting waits for a second pass because a row may come before its parent in id order. A
    // class whose gc_pid matches no gc_cid, or its own, becomes a top-level item, so no row is
    // dropped for a missing parent.
    for (const auto& [pid, it] : items) {
        if (QTreeWidgetItem* parent = byCid.value(pid); parent && parent != it)
            parent->addChild(it);
        else
            addTopLevelItem(it);
    }
    // Icons depend on childCount(), which is final only once the nesting is done.
    const QIcon branch = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon leaf = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        (*it)->setIcon(0, (*it)->childCount() == 0 ? leaf : branch);
    expandAll();
    selectRoot();
    markCurrent();
}

void GoodsClassTree::openClasses(const QString& queryName)
{
    db::DataSet& q = DM().Q(queryName);
    openQuerySql(q, QStringLiteral("select * from jxc_goodsclass order by id"));
    load(q);
}

void GoodsClassTree::selectRoot()
{
    if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
}

QString GoodsClassTree::currentCode() const
{
    const QTreeWidgetItem* it = currentItem();
    return it ? it->data(0, kCodeRole).toString() : QString();
}

QString GoodsClassTree::currentName() const
{
    const QTreeWidgetItem* it = currentItem();
    return it ? it->text(0) : QString();
}

bool GoodsClassTree::selectCode(const QString& code)
{
    // Items are visited parents first, and the first match wins if a code occurs twice.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->data(0, kCodeRole).toString() == code) {
            setCurrentItem(*it);
            return true;
        }
    return false;
}

void GoodsClassTree::markCurrent()
{
    // Walks the whole tree, so the previously current item loses its highlight without being
    // remembered.
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const bool current = *it == currentItem();
        QFont f = (*it)->font(0);
        f.setBold(current);
        (*it)->setFont(0, f);
        (*it)->setForeground(0, current ? QBrush(QColor(255, 0, 0)) : QBrush(Qt::black));
    }
}

ClassPicker::ClassPicker(const QString& queryName, QWidget* parent) : QFrame(parent), m_query(queryName)
{
    setObjectName(QStringLiteral("RzPanel_GClass"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    m_tree = new GoodsClassTree(this);
    layout->addWidget(m_tree);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("btnOk2"));
    m_exit = new QPushButton(QStringLiteral("退出"), this);
    m_exit->setObjectName(QStringLiteral("btnExit2"));
    for (QPushButton* b : {m_ok, m_exit}) {
        // Inside a dialog an auto-default button would be clicked by Enter.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    setMinimumSize(260, 240);
    // A child hidden explicitly stays hidden when its parent is shown, so the owner must call
    // show() to bring the panel up.
    hide();
    connect(m_ok, &QPushButton::clicked, this, &ClassPicker::chosen);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &ClassPicker::chosen);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::hide);
}

void ClassPicker::openClasses() { m_tree->openClasses(m_query); }
