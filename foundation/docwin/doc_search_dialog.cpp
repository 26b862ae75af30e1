/*
 * Builds the advanced-search dialog of a document query from a spec and collects the search
 * criteria, without running the search itself. The constructor creates and wires the controls;
 * formActivate then refills the lists, sets the default period and empties the class box, the
 * party box and seleFlag. A click in the class box opens a hidden tree panel, whose accepted node
 * goes to the box as a name and to the shared selGSn as a code. Only btnOKClick sets seleFlag to
 * "1", so leaving by 退出 or Esc keeps it empty and the opener can tell the two apart.
 */
#include "foundation/docwin/doc_search_dialog.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/window_parts.h"
#include "foundation/globals.h"
#include "foundation/period.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/ui/widgets.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace docwin {

namespace {

// Item data slot for gc_sn, kept beside the visible name. Qt reserves the roles below UserRole for
// itself, so custom data must start there or above.
constexpr int kClassCodeRole = Qt::UserRole + 1;

// The class tree from the rows of jxc_goodsclass (gc_cid / gc_pid), first node current;
// marked, leaves carry a page and inner nodes a folder.
void loadClassTree(QTreeWidget* tree, db::DataSet& q, bool marked)
{
    // clear() deletes the items of the previous load; without it each activation would add the
    // whole tree again.
    tree->clear();
    // Two passes are needed: the rows come ordered by id, not by depth, so a child may be read
    // before its parent. The first pass creates the items, the second links them. If two rows
    // share a gc_cid, the later one takes the children, though both are still shown.
    QHash<qint64, QTreeWidgetItem*> byId;
    QList<QPair<qint64, QTreeWidgetItem*>> nodes;
    for (q.first(); !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(QStringList{q.fieldByName(QStringLiteral("gc_name")).asString()});
        item->setData(0, kClassCodeRole, q.fieldByName(QStringLiteral("gc_sn")).asString());
        byId.insert(q.fieldByName(QStringLiteral("gc_cid")).asInteger(), item);
        nodes.append({q.fieldByName(QStringLiteral("gc_pid")).asInteger(), item});
    }
    // A node whose parent is not among the rows, or that names itself as parent, becomes a
    // top-level node instead of being lost. With rows (cid 1, pid 0), (cid 5, pid 1) and (cid 7,
    // pid 9), and no cid 0 or 9, nodes 1 and 7 end up on top and 5 goes under 1.
    for (const auto& [pid, item] : nodes) {
        if (QTreeWidgetItem* parent = byId.value(pid, nullptr); parent && parent != item)
            parent->addChild(item);
        else
            tree->addTopLevelItem(item);
    }
    // childCount() tells leaf from folder only once the linking above is complete, so the icons
    // come last.
    if (marked) {
        const QIcon leaf = tree->style()->standardIcon(QStyle::SP_FileIcon);
        const QIcon folder = tree->style()->standardIcon(QStyle::SP_DirIcon);
        for (const auto& n : nodes)
            n.second->setIcon(0, n.second->childCount() == 0 ? leaf : folder);
    }
    tree->expandAll();
    // Making the first node current also fires currentItemChanged, so in a marked tree it is
    // highlighted from the start. An empty tree has no current node.
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

// The current node is drawn bold in red.
void markCurrent(QTreeWidgetItem* now, QTreeWidgetItem* before)
{
    // Either pointer may be null: there is no former node on the first selection and no new one
    // when the selection goes away.
    for (QTreeWidgetItem* it : {before, now}) {
        if (!it)
            continue;
        QFont f = it->font(0);
        f.setBold(it == now);
        it->setFont(0, f);
        // A default QBrush drops the item's own colour, so the former node falls back to the
        // normal text colour.
        it->setForeground(0, it == now ? QBrush(Qt::red) : QBrush());
    }
}

} // namespace

// The spec is moved into m_spec, so the body must read m_spec and never the emptied parameter.
DocSearchDialog::DocSearchDialog(DocSearchDialogSpec spec, QWidget* parent)
    : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(QStringLiteral("高级查询"));
    resize(420, 260);
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    tdate1 = new ui::DateEdit(this);
    tdate1->setObjectName(QStringLiteral("tdate1"));
    tdate2 = new ui::DateEdit(this);
    tdate2->setObjectName(QStringLiteral("tdate2"));
    auto* dates = new QHBoxLayout;
    dates->addWidget(tdate1);
    dates->addWidget(new QLabel(m_spec.toCaption, this));
    dates->addWidget(tdate2);
    dates->addStretch();
    grid->addWidget(new QLabel(m_spec.periodCaption, this), 0, 0);
    grid->addLayout(dates, 0, 1);
    // The next free grid row, the period having taken row 0. Each caption uses the row as it
    // stands and its field advances it. With partyFirst the order is party 1, warehouse 2,
    // operator 3, class 4; otherwise warehouse 1, operator 2, class 3, party 4.
    int row = 1;
    auto addParty = [&] {
        partyBox = new QLineEdit(this);
        partyBox->setObjectName(m_spec.partyBoxName);
        ui::installCharFilter(partyBox);
        btnParty = plainButton(this, m_spec.partyButtonName, QStringLiteral("..."));
        btnParty->setFixedWidth(32);
        auto* party = new QHBoxLayout;
        party->addWidget(partyBox, 1);
        party->addWidget(btnParty);
        grid->addWidget(new QLabel(m_spec.partyCaption, this), row, 0);
        grid->addLayout(party, row++, 1);
    };
    if (m_spec.partyFirst)
        addParty();
    comCk = new ui::ComboBoxSn(this);
    comCk->setObjectName(QStringLiteral("comCk"));
    grid->addWidget(new QLabel(QStringLiteral("仓库名称："), this), row, 0);
    grid->addWidget(comCk, row++, 1);
    // The concrete type is settled here once by operatorCodes, and formActivate casts back relying
    // on the same flag. Changing one place without the other makes that cast invalid.
    comAdmin = m_spec.operatorCodes ? new ui::ComboBoxSn(this) : new QComboBox(this);
    comAdmin->setObjectName(QStringLiteral("comAdmin"));
    grid->addWidget(new QLabel(m_spec.operatorCaption, this), row, 0);
    grid->addWidget(comAdmin, row++, 1);
    tsplb = new QLineEdit(this);
    tsplb->setObjectName(QStringLiteral("tsplb"));
    // Read-only, so the text comes from the class tree and stays paired with the code in selGSn.
    // QLineEdit has no clicked signal, so an event filter catches the mouse press.
    tsplb->setReadOnly(true);
    ui::installCharFilter(tsplb);
    tsplb->installEventFilter(this);
    grid->addWidget(new QLabel(QStringLiteral("商品类别："), this), row, 0);
    grid->addWidget(tsplb, row++, 1);
    if (!m_spec.partyFirst)
        addParty();
    root->addLayout(grid);

    RzPanel_Class = new QFrame(this);
    RzPanel_Class->setObjectName(QStringLiteral("RzPanel_Class"));
    RzPanel_Class->setFrameShape(QFrame::StyledPanel);
    auto* cp = new QVBoxLayout(RzPanel_Class);
    tvClass = new QTreeWidget(RzPanel_Class);
    tvClass->setObjectName(QStringLiteral("tvClass"));
    tvClass->setHeaderHidden(true);
    cp->addWidget(tvClass);
    auto* cbar = new QHBoxLayout;
    auto* classOk = plainButton(RzPanel_Class, QStringLiteral("btnClassOK"), QStringLiteral("确定"));
    auto* classExit = plainButton(RzPanel_Class, QStringLiteral("btnClassExit"), QStringLiteral("退出"));
    cbar->addStretch();
    cbar->addWidget(classOk);
    cbar->addWidget(classExit);
    cp->addLayout(cbar);
    RzPanel_Class->setMinimumHeight(200);
    // A hidden widget takes no room in the layout, so the panel's minimum height counts only while
    // it is open.
    RzPanel_Class->hide();
    root->addWidget(RzPanel_Class);

    auto* bar = new QHBoxLayout;
    btnOK = plainButton(this, QStringLiteral("btnOK"), QStringLiteral("查询(F5)"));
    btnExit = plainButton(this, QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
    bar->addStretch();
    bar->addWidget(btnOK);
    bar->addWidget(btnExit);
    root->addLayout(bar);

    // Turns a member function into a slot without parameters that goes through run(). Taking none
    // lets one form serve signals with different arguments, such as clicked(bool) and
    // itemDoubleClicked(item, column).
    auto wrap = [this](void (DocSearchDialog::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(classOk, &QPushButton::clicked, this, wrap(&DocSearchDialog::btnClassOKClick));
    connect(classExit, &QPushButton::clicked, this, wrap(&DocSearchDialog::btnClassExitClick));
    connect(tvClass, &QTreeWidget::itemDoubleClicked, this, wrap(&DocSearchDialog::btnClassOKClick));
    // Connected before the tree is first filled, so the initial selection made by loadClassTree is
    // marked too.
    if (m_spec.markClassTree)
        connect(tvClass, &QTreeWidget::currentItemChanged, this, &markCurrent);
    connect(btnParty, &QPushButton::clicked, this, wrap(&DocSearchDialog::btnPartyClick));
    connect(btnOK, &QPushButton::clicked, this, wrap(&DocSearchDialog::btnOKClick));
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_Escape, [this] { close(); });
}

void DocSearchDialog::formActivate()
{
    // One value of today serves both ends of the period, so they agree even if midnight passes in
    // between.
    const QDate today = QDate::currentDate();
    tdate1->setDate(presetPeriod(PeriodPreset::LastMonth, today).begin);
    tdate2->setDate(today);
    // A bound operator chooses among the warehouses bound to them, never all of them.
    if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn())
        fillCxComboBoxSnWhere(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                              QStringLiteral("where ck_asn like ") +
                                  quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')),
                              QStringLiteral("id"), QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSn(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("所有仓库"),
                         QStringLiteral("id"), QStringLiteral("ck_sn"));
    // The first entry is chosen; -1 means no selection when the list came back empty.
    comCk->setCurrentIndex(comCk->count() > 0 ? 0 : -1);
    // The downcast holds because the constructor created a ui::ComboBoxSn under this same flag,
    // and spec() hands the spec out as const only.
    if (m_spec.operatorCodes)
        fillCxComboBoxSn(*static_cast<ui::ComboBoxSn*>(comAdmin), QStringLiteral("jxc_admin"),
                         QStringLiteral("a_name"), QStringLiteral("所有操作员"), QStringLiteral("id"),
                         QStringLiteral("a_sn"));
    else
        fillCxComboBox(*comAdmin, QStringLiteral("jxc_admin"), QStringLiteral("a_name"), QStringLiteral("所有操作员"),
                       QStringLiteral("0"), QStringLiteral("id"));
    comAdmin->setCurrentIndex(comAdmin->count() > 0 ? 0 : -1);
    // The tree items take their own copies of name and code, so after loading nothing here reads
    // the dataset again; formCloseQuery closes it.
    db::DataSet& cls = DM().Q(QStringLiteral("Q_GClass5"));
    openQuerySql(cls, QStringLiteral("select * from jxc_goodsclass order by id"));
    loadClassTree(tvClass, cls, m_spec.markClassTree);
    RzPanel_Class->hide();
    tsplb->clear();
    partyBox->clear();
    partyBox->setFocus();
    // Emptied at each activation, or a "1" from an earlier search would make a plain exit look
    // like a query.
    seleFlag.clear();
}

// Releases the class rows opened by formActivate and never refuses the close.
bool DocSearchDialog::formCloseQuery()
{
    DM().Q(QStringLiteral("Q_GClass5")).close();
    return true;
}

bool DocSearchDialog::eventFilter(QObject* obj, QEvent* ev)
{
    // The press is acted on but not swallowed: it still goes to the base filter, whose answer
    // decides whether the box receives it.
    if (obj == tsplb && ev->type() == QEvent::MouseButtonPress)
        run([this] { tsplbClick(); });
    return ui::BaseForm::eventFilter(obj, ev);
}

void DocSearchDialog::tsplbClick() { RzPanel_Class->show(); }

void DocSearchDialog::btnClassOKClick()
{
    // With no current node, as in an empty tree, nothing changes and the panel stays open.
    // Otherwise name and code are taken from the same item, so the box and selGSn agree.
    const QTreeWidgetItem* it = tvClass->currentItem();
    if (!it)
        return;
    tsplb->setText(it->text(0));
    selGSn = it->data(0, kClassCodeRole).toString();
    RzPanel_Class->hide();
}

// Leaves the box and selGSn as they were; only an accepted node changes them.
void DocSearchDialog::btnClassExitClick() { RzPanel_Class->hide(); }

void DocSearchDialog::btnPartyClick()
{
    // Calling an empty std::function throws std::bad_function_call, so a spec without a picker
    // makes the button do nothing.
    if (m_spec.pickParty)
        m_spec.pickParty(this);
}

void DocSearchDialog::btnOKClick()
{
    // Set before close(), so the flag is already in place for whatever runs as the dialog closes.
    seleFlag = QStringLiteral("1");
    close();
}

} // namespace docwin
