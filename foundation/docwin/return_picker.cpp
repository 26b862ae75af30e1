/*
 * Lets the operator collect goods for a return in a basket and then moves the basket into the
 * return. The basket is the operator's rows in jxc_tempspxf, so every change is written to that
 * table and openBasket reads it back into the grid. formActivate prepares each showing: it takes
 * warehouse and party from the pending document or the open return window, builds the class tree
 * and opens the goods list. Goods reach the basket through the line dialog or directly through
 * addGoods. moveBasket hands the rows to the spec under the return's number, and closing first
 * settles whatever is still in the basket.
 */
#include "foundation/docwin/return_picker.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/docwin/return_window.h"
#include "foundation/docwin/window_parts.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace docwin {

namespace {
// The shared query behind the basket grid; its current row is the one that modify and delete work
// on.
const QString kTemp = QStringLiteral("Q_Tempspxf");

} // namespace

// Only builds the widgets and binds the grids to their shared queries. No query is opened here;
// formActivate and cxPageChange do that once the warehouse and party are known.
ReturnPicker::ReturnPicker(ReturnPickerSpec spec, QWidget* parent) : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.caption);
    resize(900, 620);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    keyLabel = new QLabel(this);
    if (!m_spec.keyLabelName.isEmpty())
        keyLabel->setObjectName(m_spec.keyLabelName);
    tkey = new QLineEdit(this);
    tkey->setObjectName(QStringLiteral("tkey"));
    tkey->setToolTip(QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询"));
    ui::installCharFilter(tkey);
    auto* btnSele = plainButton(this, QStringLiteral("btnSele"), QStringLiteral("加入所选商品"));
    bar->addWidget(keyLabel);
    bar->addWidget(tkey, 1);
    bar->addWidget(btnSele);
    root->addLayout(bar);

    auto* split = new QSplitter(Qt::Vertical, this);
    cxPage = new QTabWidget(split);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    cxGridView = new ui::DataGrid(cxPage);
    cxGridView->setObjectName(QStringLiteral("cxGridView"));
    cxGridView->setColumns(m_spec.goodsColumns);
    cxGridView->setDataSet(&DM().Q(QStringLiteral("Q_GoodsTh")));
    cxGridView->setMultiSelect(true);
    if (!m_spec.listTip.isEmpty())
        cxGridView->setToolTip(m_spec.listTip);
    auto* page2 = new QSplitter(Qt::Horizontal, cxPage);
    DBTreeView = new QTreeWidget(page2);
    DBTreeView->setObjectName(QStringLiteral("DBTreeView"));
    DBTreeView->setHeaderHidden(true);
    if (!m_spec.treeStyle.isEmpty())
        DBTreeView->setStyleSheet(m_spec.treeStyle);
    cxGridGoods2View = new ui::DataGrid(page2);
    cxGridGoods2View->setObjectName(QStringLiteral("cxGridGoods2View"));
    cxGridGoods2View->setColumns(m_spec.goodsColumns);
    cxGridGoods2View->setDataSet(&DM().Q(QStringLiteral("Q_Goods2")));
    cxGridGoods2View->setMultiSelect(true);
    page2->addWidget(DBTreeView);
    page2->addWidget(cxGridGoods2View);
    page2->setStretchFactor(1, 1);
    cxPage->addTab(cxGridView, QStringLiteral("商品清单"));
    cxPage->addTab(page2, QStringLiteral("商品列表"));

    auto* lower = new QWidget(split);
    auto* ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    if (m_spec.basketCaption)
        ll->addWidget(new QLabel(QStringLiteral("所选商品"), lower));
    basketView = new ui::DataGrid(lower);
    basketView->setObjectName(QStringLiteral("basketView"));
    basketView->setColumns(m_spec.basketColumns);
    basketView->setDataSet(&DM().Q(kTemp));
    ll->addWidget(basketView);
    auto* bbar = new QHBoxLayout;
    auto* btnModi = plainButton(lower, QStringLiteral("btnModi"), QStringLiteral("修改(F9)"));
    auto* btnDel = plainButton(lower, QStringLiteral("btnDel"), QStringLiteral("删除(Del)"));
    bbar->addWidget(btnModi);
    bbar->addWidget(btnDel);
    // Turns a method into a slot that calls it through run(). The slot takes no arguments, so
    // signals that carry a row, an index or a tree item can use it too. It fits void methods only,
    // which is why btnOKClick gets a lambda of its own.
    auto wrap = [this](void (ReturnPicker::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    if (m_spec.delAllButton) {
        auto* btnDelAll = plainButton(lower, QStringLiteral("btnRDelAll"), QStringLiteral("删除全部"));
        bbar->addWidget(btnDelAll);
        connect(btnDelAll, &QPushButton::clicked, this, wrap(&ReturnPicker::btnRDelAllClick));
    }
    auto* btnOK = plainButton(lower, QStringLiteral("btnOK"), QStringLiteral("确定(F5)"));
    auto* btnCancel = plainButton(lower, QStringLiteral("btnCancel"), QStringLiteral("取消(Esc)"));
    bbar->addStretch();
    bbar->addWidget(btnOK);
    bbar->addWidget(btnCancel);
    ll->addLayout(bbar);
    split->addWidget(cxPage);
    split->addWidget(lower);
    root->addWidget(split, 1);

    connect(btnSele, &QPushButton::clicked, this, wrap(&ReturnPicker::btnSeleClick));
    connect(btnModi, &QPushButton::clicked, this, wrap(&ReturnPicker::btnModiClick));
    connect(btnDel, &QPushButton::clicked, this, wrap(&ReturnPicker::btnDelClick));
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(cxPage, &QTabWidget::currentChanged, this, wrap(&ReturnPicker::cxPageChange));
    connect(DBTreeView, &QTreeWidget::itemClicked, this, wrap(&ReturnPicker::cxPageChange));
    for (ui::DataGrid* g : {cxGridView, cxGridGoods2View}) {
        connect(g, &ui::DataGrid::rowDoubleClicked, this, wrap(&ReturnPicker::AutoSelect));
        connect(g, &ui::DataGrid::rowActivated, this, wrap(&ReturnPicker::AutoSelect));
    }
    connect(basketView, &ui::DataGrid::rowDoubleClicked, this, wrap(&ReturnPicker::btnModiClick));
    // A scan that leaves one goods takes it, as Return on its row would.
    ui::setScanBox(tkey, [this] {
        // Filtering has to come first: with csHcj on, typing alone does not narrow the list, so
        // the scanned text has not been applied to the rows yet.
        run([this] { hcjSx(); });
        activeList()->activateScannedRow(tkey->text(), kGoodsCodeFields);
    });
    connect(tkey, &QLineEdit::textChanged, this, [this] {
        // With csHcj on, the list waits for Return instead of filtering at each change of the
        // text.
        if (!isParaTrue(csHcj))
            run([this] { hcjSx(); });
    });

    if (m_spec.menus) {
        // Right-click menus: on the goods lists, on the basket.
        for (ui::DataGrid* g : {cxGridView, cxGridGoods2View}) {
            // With this policy Qt builds the right-click menu from the actions added to the view,
            // in the order they were added.
            g->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
            auto* a = new QAction(QStringLiteral("加入选中商品(&Z)"), g->view());
            connect(a, &QAction::triggered, this, wrap(&ReturnPicker::btnSeleClick));
            g->view()->addAction(a);
        }
        basketView->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
        const QList<QPair<QString, void (ReturnPicker::*)()>> basketItems = {
            {QStringLiteral("修改(&X)"), &ReturnPicker::btnModiClick},
            {QStringLiteral("删除(&Y)"), &ReturnPicker::btnDelClick},
            {QStringLiteral("删除全部(&Z)"), &ReturnPicker::btnRDelAllClick}};
        for (const auto& [caption, f] : basketItems) {
            auto* a = new QAction(caption, basketView->view());
            connect(a, &QAction::triggered, this, wrap(f));
            basketView->view()->addAction(a);
        }
    }

    bindKey(Qt::Key_F8, [this] { btnSeleClick(); });
    bindKey(Qt::Key_F9, [this] { btnModiClick(); });
    bindKey(Qt::Key_Delete, [this] { btnDelClick(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

// True when the picker adds to a pending document rather than to a return being entered. It
// compares the shared djKind with the spec's kind plus "sh", and the answer decides where
// warehouse, party and number come from and what is re-read after the move.
bool ReturnPicker::pendingReturn() const { return djKind == m_spec.kind + QStringLiteral("sh"); }

void ReturnPicker::formActivate()
{
    {
        // Without the block, clearing the box could emit textChanged and run hcjSx before the
        // goods query is opened for this showing.
        const QSignalBlocker block(tkey);
        tkey->clear();
    }
    tkey->setFocus();
    // Both filters are dropped here because cxPageChange below filters only the page in front; the
    // other list would keep the filter of an earlier showing.
    cxGridView->setRowFilter({});
    cxGridGoods2View->setRowFilter({});
    keyLabel->setText(isParaTrue(csHcj) ? QStringLiteral("输入商品编号或名称,回车查询：")
                                        : QStringLiteral("输入商品编号或名称查询商品："));
    startBatch();
    // The party is kept here, not in the global: the return being entered keeps its own.
    if (pendingReturn()) {
        db::DataSet& q = DM().Q(kShdj);
        m_ck = q.fieldByName(QStringLiteral("ck_sn")).asString();
        m_party = q.fieldByName(m_spec.partyField).asString();
    } else {
        ReturnWindow* w = m_spec.window();
        // Without an open return window the warehouse stays empty, and moveBasket will later find
        // no number and refuse.
        m_ck = w ? w->ckSn() : QString();
        m_party = *m_spec.partySn;
    }

    // The class tree: classes below the root, the first class without children selected.
    DBTreeView->clear();
    db::DataSet* classes = &DM().ADOQueryGoodsClass2;
    // Without a class query of its own the picker opens the shared class set as it stands.
    // Otherwise it leaves out rows whose gc_pid is 0, so their children find no parent below and
    // become top-level items. formCloseQuery makes the same choice when it closes the set.
    if (m_spec.classQuery.isEmpty()) {
        classes->open();
    } else {
        classes = &DM().Q(m_spec.classQuery);
        openQuerySql(*classes, QStringLiteral("select * from jxc_goodsclass where gc_pid<>0 order by id"));
    }
    // The tree takes two passes: all items are created and indexed by gc_cid first, so a class
    // finds its parent even when the parent's row comes later.
    QHash<QString, QTreeWidgetItem*> byId;
    QList<QPair<QString, QTreeWidgetItem*>> items;
    for (classes->first(); !classes->eof(); classes->next()) {
        auto* item = new QTreeWidgetItem({classes->fieldByName(QStringLiteral("gc_name")).asString()});
        item->setData(0, Qt::UserRole, classes->fieldByName(QStringLiteral("gc_sn")).asString());
        byId.insert(classes->fieldByName(QStringLiteral("gc_cid")).asString(), item);
        items.append({classes->fieldByName(QStringLiteral("gc_pid")).asString(), item});
    }
    for (const auto& [pid, item] : items) {
        // A class whose parent is not in the set, or that names itself as parent, goes to the top
        // level; otherwise its item would hang nowhere in the tree.
        if (QTreeWidgetItem* parent = byId.value(pid); parent && parent != item)
            parent->addChild(item);
        else
            DBTreeView->addTopLevelItem(item);
    }
    DBTreeView->expandAll();
    // The iterator goes depth first, so this finds the topmost leaf. Selecting it runs no query,
    // since only itemClicked is connected; the class is read when the second page is opened.
    for (QTreeWidgetItemIterator it(DBTreeView); *it; ++it)
        if ((*it)->childCount() == 0) {
            DBTreeView->setCurrentItem(*it);
            break;
        }

    {
        // The block keeps a page change from running cxPageChange in addition to the call below.
        // That call is needed in any case, because no signal comes when page 0 is already in
        // front.
        const QSignalBlocker block(cxPage);
        cxPage->setCurrentIndex(0);
    }
    cxPageChange();
    // The table is emptied before openBasket reads it, so the picker starts without rows left from
    // earlier.
    clearTempSpxf();
    openBasket();
    applyRights();
}

QString ReturnPicker::selectedClass() const
{
    QTreeWidgetItem* item = DBTreeView->currentItem();
    // An empty tree has no current item; the class is then an empty string.
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

ui::DataGrid* ReturnPicker::activeList() const { return cxPage->currentIndex() == 0 ? cxGridView : cxGridGoods2View; }

// Reopens the query of the page in front for the current party, warehouse and class, then applies
// the search text again. Only that page is read, so the other list is brought up to date when its
// tab is chosen.
void ReturnPicker::cxPageChange()
{
    const bool byClass = cxPage->currentIndex() == 1;
    const QString sql = goodsSql(byClass);
    Params params;
    // The SQL differs between specs, so a parameter is passed only when the text mentions it.
    // Either :s or :k receives the party. The test is a plain substring search, so a longer name
    // that begins with one of these would match as well.
    for (const char* party : {":s", ":k"})
        if (sql.contains(QLatin1String(party)))
            params.append({QLatin1String(party), m_party});
    if (sql.contains(QLatin1String(":w")))
        params.append({QStringLiteral(":w"), m_ck});
    if (byClass)
        params.append({QStringLiteral(":c"), selectedClass()});
    openQuerySql(DM().Q(byClass ? QStringLiteral("Q_Goods2") : QStringLiteral("Q_GoodsTh")), sql, params);
    activeList()->refresh();
    hcjSx();
}

// Narrows the list in front without running its query again. A row stays when one of the six
// columns contains the text, whatever the case: "ab" keeps a row whose g_jm is "XAB1". Blank text
// shows all rows.
void ReturnPicker::hcjSx()
{
    const QString text = tkey->text().trimmed().toUpper();
    ui::DataGrid* grid = activeList();
    if (text.isEmpty()) {
        grid->setRowFilter({});
        return;
    }
    db::DataSet* ds = grid->dataSet();
    grid->setRowFilter([ds, text](int row) {
        for (const char* f : {"g_name", "g_jm", "g_sn", "g_sptm", "gg_name", "color_name"}) {
            // The goods SQL varies, so a column it does not return is skipped.
            const int c = ds->fieldIndex(QLatin1String(f));
            if (c >= 0 && ds->cellText(row, c).contains(text, Qt::CaseInsensitive))
                return true;
        }
        return false;
    });
}

void ReturnPicker::openBasket()
{
    // Reads this operator's rows only, newest first, and leaves out rows whose ts_dzl is not above
    // 0. g_sj is worked out here: ts_dj 12.5 and ts_dzl 4 give 50. The join also hides a row whose
    // g_sn is not in jxc_goods.
    openQuerySql(DM().Q(kTemp),
                 QStringLiteral("select b.g_name,b.dw_name,b.gg_name,b.color_name,a.*,a.ts_dj*a.ts_dzl as g_sj from "
                                "jxc_tempspxf a,jxc_goods b where a.g_sn=b.g_sn and a.ts_dzl>0 and a.a_name=?1 "
                                "order by a.id desc"),
                 {{QString(), loginAName}});
    basketView->refresh();
}

// Several selected rows go straight into the basket through addGoods; a single row opens the line
// dialog so that its values can be entered.
void ReturnPicker::btnSeleClick()
{
    startBatch();
    ui::DataGrid* grid = activeList();
    // The check on visible rows matters when the filter hides everything: the query still has a
    // current row then, and it would be taken unseen.
    db::DataSet* ds = grid->dataSet();
    if (!ds || !ds->active() || grid->visibleRowCount() == 0)
        return;
    QList<int> rows = grid->selectedRows();
    if (rows.isEmpty())
        rows = {ds->currentRow()};
    const int gsnCol = ds->fieldIndex(QStringLiteral("g_sn"));
    const int kcCol = ds->fieldIndex(QStringLiteral("kc_sl"));
    if (rows.size() > 1) {
        for (int r : rows)
            addGoods(ds->cellText(r, gsnCol), ds->cell(r, kcCol).toDouble());
        openBasket();
        return;
    }
    selGSn = ds->cellText(rows.first(), gsnCol);
    if (m_spec.stockToDialog)
        dlgResult = ds->cellText(rows.first(), kcCol);
    // editMode and selGSn tell the line dialog what to do, as openLineDialog takes no arguments.
    // They are set before it opens and cleared afterwards, so that nothing later acts on an old
    // mode or goods.
    editMode = m_spec.kind + QStringLiteral("_add");
    openLineDialog();
    editMode.clear();
    selGSn.clear();
    openBasket();
}

void ReturnPicker::AutoSelect()
{
    // With csTmzdsc off, a double click or Return does the same as the button. With it on, the
    // current row goes into the basket at once without the dialog.
    if (!isParaTrue(csTmzdsc)) {
        btnSeleClick();
        return;
    }
    startBatch();
    db::DataSet* ds = activeList()->dataSet();
    if (!ds || !ds->active() || ds->isEmpty() || ds->eof())
        return;
    addGoods(ds->fieldByName(QStringLiteral("g_sn")).asString(), ds->fieldByName(QStringLiteral("kc_sl")).asFloat());
    openBasket();
}

void ReturnPicker::btnModiClick()
{
    db::DataSet& q = DM().Q(kTemp);
    if (!q.active() || q.isEmpty())
        return;
    // The same hand-over as for adding, but with the "_modi" mode and the goods of the basket's
    // current row.
    editMode = m_spec.kind + QStringLiteral("_modi");
    selGSn = q.fieldByName(QStringLiteral("g_sn")).asString();
    openLineDialog();
    editMode.clear();
    selGSn.clear();
    openBasket();
}

void ReturnPicker::btnDelClick()
{
    db::DataSet& q = DM().Q(kTemp);
    if (!q.active() || q.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    // Deletes by row id, so another row of the same goods stays in the basket.
    execSql(QStringLiteral("delete from jxc_tempspxf where id=?1"), {{QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    openBasket();
}

void ReturnPicker::btnRDelAllClick()
{
    db::DataSet& q = DM().Q(kTemp);
    if (!q.active() || q.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前全部商品吗！")))
        return;
    clearTempSpxf();
    openBasket();
}

// Moves the basket into the return and refreshes what shows it. Returns false, with the basket
// untouched, when there is no number to move it to.
bool ReturnPicker::moveBasket()
{
    QString number;
    ReturnWindow* w = pendingReturn() ? nullptr : m_spec.window();
    if (pendingReturn()) {
        number = DM().Q(kShdj).fieldByName(QStringLiteral("gl_djh")).asString();
    } else if (w) {
        // Another operator's drafts hold the number: the return takes a new one of its date.
        w->docNumber->ensureOwn(w->dateCg->text());
        number = w->djh();
    }
    // The number is read only after ensureOwn, which may have replaced it; an empty one means
    // there is no open return window or no number in the document.
    if (number.isEmpty())
        return false;
    m_spec.moveBasket(number);
    if (pendingReturn()) {
        // A pending document's lines are read again only if their query is open; a return being
        // entered reloads its grid first and then its totals.
        db::DataSet& shsp = DM().Q(QStringLiteral("Q_Shsp"));
        if (shsp.active())
            shsp.requery();
    } else if (w) {
        w->openGridViewData(number);
        w->updateBottomJe();
        if (m_spec.focusStaff)
            w->comUser->setFocus();
    }
    // Reads the basket again after the move, so the grid does not go on showing rows that have
    // left the table.
    openBasket();
    return true;
}

bool ReturnPicker::btnOKClick()
{
    // A refused move keeps the picker open with its basket.
    if (!moveBasket())
        return false;
    close();
    return true;
}

bool ReturnPicker::formCloseQuery()
{
    // Reads the basket afresh, so the question about unsaved goods rests on the table and not on
    // an older result. Saving runs moveBasket, discarding empties the table, and a false result
    // keeps the picker open.
    openBasket();
    if (!settleUnsaved(this, DM().Q(kTemp), [this] { moveBasket(); }, [] { clearTempSpxf(); }, OnFailure::StayOpen))
        return false;
    QStringList queries{QStringLiteral("Q_GoodsTh"), kTemp, QStringLiteral("Q_Zjjh"), QStringLiteral("Q_Goods2")};
    if (m_spec.classQuery.isEmpty())
        DM().ADOQueryGoodsClass2.close();
    else
        queries << m_spec.classQuery;
    // The grids get their data sets only in the constructor, so they have to stay bound for the
    // next showing to fill them.
    releaseData({cxGridView, cxGridGoods2View, basketView}, queries, Grids::KeepBound);
    return true;
}

} // namespace docwin
