/*
 * Lets the operator pick open source lines into a basket of staging rows (jxc_tempspxf) and then
 * moves the basket into a stock document. The target is either the focused pending document or the
 * document being entered in the window, decided by the global djKind. formActivate() fixes
 * warehouse and party, loads the lists and starts with a fresh basket; picks go in through the
 * line dialog or directly through addDirect(), and openBasket() rereads the staging rows after a
 * change. OK runs transfer(), while the whole-document button bypasses the basket. The datasets
 * belong to the shared data module, so closeLists() releases them on the way out.
 */
#include "foundation/docwin/stock_doc_picker.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/docwin/stock_doc_window.h"
#include "foundation/docwin/window_parts.h"
#include "foundation/globals.h"
#include "foundation/goods_picker.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace docwin {

namespace {
// The line dialog works on the same dataset by this name and takes its current row as the basket
// row to change.
const QString kBasket = QStringLiteral("Q_Tempspxf");

using dmq::p;

} // namespace

StockDocPicker::StockDocPicker(StockDocPickerSpec spec, QWidget* parent) : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(QStringLiteral("增加商品(商品%1)").arg(m_spec.word));
    resize(960, 620);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("输入商品编号或名称查询商品："), this));
    tkey = new QLineEdit(this);
    tkey->setObjectName(QStringLiteral("tkey"));
    ui::installCharFilter(tkey);
    top->addWidget(tkey, 1);
    root->addLayout(top);

    // Both lists show the same columns and differ just in the label of the count.
    auto listColumns = [this](const QString& countLabel) {
        QList<ui::ColumnSpec> cols = {
            {QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count, false, countLabel},
            {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
            {QStringLiteral("dw_name"), QStringLiteral("单位")},
            {QStringLiteral("gg_name"), QStringLiteral("作者")}};
        return cols << m_spec.lineColumns;
    };
    tabs = new QTabWidget(this);
    gridAll = new ui::DataGrid(tabs);
    gridAll->setObjectName(QStringLiteral("gridAll"));
    gridAll->setColumns(listColumns(QStringLiteral("合计：")));
    gridAll->setMultiSelect(true);
    auto* classPage = new QSplitter(Qt::Horizontal, tabs);
    tree = new QTreeWidget(classPage);
    tree->setHeaderHidden(true);
    if (m_spec.boldClassTree)
        tree->setStyleSheet(QStringLiteral("QTreeWidget::item:selected { color: red; font-weight: bold; }"));
    gridClass = new ui::DataGrid(classPage);
    gridClass->setObjectName(QStringLiteral("gridClass"));
    gridClass->setColumns(listColumns(m_spec.classCountLabel));
    gridClass->setMultiSelect(true);
    classPage->setStretchFactor(1, 1);
    // The order of the tabs matters: visibleList() and loadLists() take index 1 as the list by
    // class.
    tabs->addTab(gridAll, QStringLiteral("商品清单"));
    tabs->addTab(classPage, QStringLiteral("商品列表"));
    root->addWidget(tabs, 3);

    auto* mid = new QHBoxLayout;
    auto* btnAdd = plainButton(this, QStringLiteral("btnAdd"), QStringLiteral("加入所选商品"));
    btnWhole = plainButton(this, QStringLiteral("btnZd") + m_spec.doc, QStringLiteral("整单") + m_spec.word);
    auto* btnModi = plainButton(this, QStringLiteral("btnModi"), QStringLiteral("修改(F9)"));
    auto* btnDel = plainButton(this, QStringLiteral("btnDel"), QStringLiteral("删除(Del)"));
    mid->addWidget(btnAdd);
    mid->addWidget(btnWhole);
    mid->addStretch();
    mid->addWidget(btnModi);
    mid->addWidget(btnDel);
    root->addLayout(mid);

    gridBasket = new ui::DataGrid(this);
    gridBasket->setObjectName(QStringLiteral("gridBasket"));
    QList<ui::ColumnSpec> basket = {{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count},
                                    {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
                                    {QStringLiteral("dw_name"), QStringLiteral("单位")},
                                    {QStringLiteral("gg_name"), QStringLiteral("作者")},
                                    {QStringLiteral("color_name"), QStringLiteral("出版商")}};
    gridBasket->setColumns(basket << m_spec.basketColumns);
    root->addWidget(gridBasket, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* ok = plainButton(this, QStringLiteral("btnOK"), QStringLiteral("确定(F5)"));
    auto* cancel = plainButton(this, QStringLiteral("btnCancel"), QStringLiteral("取消(Esc)"));
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    root->addLayout(bottom);

    auto on = [this](QPushButton* b, void (StockDocPicker::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { run([this, f] { (this->*f)(); }); });
    };
    on(btnAdd, &StockDocPicker::btnAddClick);
    on(btnWhole, &StockDocPicker::btnWholeClick);
    on(btnModi, &StockDocPicker::btnModiClick);
    on(btnDel, &StockDocPicker::btnDelClick);
    on(ok, &StockDocPicker::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    // Changing the tab or the class reads the list again. formActivate() blocks these signals
    // while it sets both up.
    connect(tabs, &QTabWidget::currentChanged, this, [this] { run([this] { loadLists(); }); });
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] { run([this] { loadLists(); }); });
    connect(tkey, &QLineEdit::textChanged, this, [this] { tkeyChange(); });
    // A scan that leaves one goods takes it, as Return on its row would: the first of
    // its lines, or the next one not taken yet when the book is open on several.
    ui::setScanBox(tkey, [this] {
        // The filter has to match the scanned text before the rows left are counted.
        tkeyChange();
        ui::DataGrid* g = visibleList();
        if (g->activateScannedRow(tkey->text(), kGoodsCodeFields) || !showsOneGoods(g))
            return;
        // The grid is put on the row first because listDoubleClick() may hand over to
        // btnAddClick(), which goes by the selection and the current row and not by the row
        // passed.
        g->setCurrentViewRow(0);
        run([this, g] { listDoubleClick(g->sourceRow(0)); });
    });
    // The row handed on is a row of the dataset counted from 0, not a position in the filtered
    // view; listDoubleClick() relies on that.
    for (ui::DataGrid* g : {gridAll, gridClass}) {
        connect(g, &ui::DataGrid::rowDoubleClicked, this, [this](int row) { run([this, row] { listDoubleClick(row); }); });
        connect(g, &ui::DataGrid::rowActivated, this, [this](int row) { run([this, row] { listDoubleClick(row); }); });
        g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g->view(), &QWidget::customContextMenuRequested, this, [this, g](const QPoint& pos) {
            QMenu m;
            m.addAction(QStringLiteral("加入选中商品(&Z)"), this, [this] { run([this] { btnAddClick(); }); });
            m.exec(g->view()->viewport()->mapToGlobal(pos));
        });
    }
    connect(gridBasket, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    bindKey(Qt::Key_F8, [this] { btnAddClick(); });
    bindKey(Qt::Key_F9, [this] { btnModiClick(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_Delete, [this] { btnDelClick(); });
}

// For kind "cgjh" the pending document is the target when djKind is "cgjhsh".
bool StockDocPicker::pendingTarget() const { return djKind == m_spec.kind + QStringLiteral("sh"); }

void StockDocPicker::formActivate()
{
    // Without the blockers, clearing the box, filling the tree and resetting the tab would each
    // start a load or a filter before warehouse and party are known. loadLists() below does it
    // once.
    const QSignalBlocker b1(tabs), b2(tree), b3(tkey);
    tkey->clear();
    m_batch = false;
    // Warehouse and party become the first two parameters of the list query, so they are settled
    // before loadLists(). With no target they stay empty.
    if (pendingTarget()) {
        db::DataSet& d = DM().Q(kShdj);
        m_ckSn = hasRows(d) ? d.fieldByName(QStringLiteral("ck_sn")).asString() : QString();
        m_partySn = hasRows(d) ? d.fieldByName(m_spec.party + QStringLiteral("_sn")).asString() : QString();
    } else {
        StockDocWindow* w = m_spec.window();
        m_ckSn = w ? w->warehouseSn() : QString();
        m_partySn = w ? *w->spec().chosenParty : QString();
    }
    m_spec.openClassTree(*tree);
    tabs->setCurrentIndex(0);
    loadLists();
    // Leftover staging rows have to go before the basket is read, or they would show up as picks
    // of this session.
    clearTempSpxf();
    openBasket();
    tkey->setFocus();
}

ui::DataGrid* StockDocPicker::visibleList() const { return tabs->currentIndex() == 1 ? gridClass : gridAll; }

// Empty when there is no target; transfer() then moves nothing into a pending document.
QString StockDocPicker::targetNumber() const
{
    if (pendingTarget()) {
        db::DataSet& d = DM().Q(kShdj);
        return hasRows(d) ? d.fieldByName(QStringLiteral("gl_djh")).asString() : QString();
    }
    StockDocWindow* w = m_spec.window();
    return w ? w->number() : QString();
}

// linesSql has to end inside its where clause, with ?1 the warehouse and ?2 the party, because the
// class condition and the order are appended as text. The class condition also needs the alias a
// in it.
void StockDocPicker::loadLists()
{
    const bool byClass = tabs->currentIndex() == 1;
    QString sql = m_spec.linesSql;
    Params ps{p(m_ckSn), p(m_partySn)};
    if (byClass) {
        // With no class selected ?3 is empty text, so the list is limited to lines with an empty
        // class code.
        QTreeWidgetItem* it = tree->currentItem();
        sql += QStringLiteral(" and a.gc_sn=?3");
        ps.append(p(it ? it->data(0, Qt::UserRole).toString() : QString()));
    }
    db::DataSet& q = DM().Q(byClass ? m_spec.classQuery : m_spec.listQuery);
    openQuerySql(q, sql + QStringLiteral(" order by ") + m_spec.linesOrder, ps);
    ui::DataGrid* g = byClass ? gridClass : gridAll;
    g->setDataSet(&q);
    g->refresh();
    // The search text stays in the box across reloads, so it is applied again to the rows just
    // read.
    tkeyChange();
}

// Narrows the rows already loaded in the list on show, without a new query; the other list gets
// its filter when its tab is opened and loaded.
void StockDocPicker::tkeyChange()
{
    ui::DataGrid* g = visibleList();
    g->setRowFilter(goodsSearchFilter(g->dataSet(), tkey->text(),
                                      {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn"),
                                       QStringLiteral("gg_name")}));
}

// Compares goods codes over the rows the filter leaves, not the number of rows: two source lines
// of one book count as one goods, while an empty list does not.
bool StockDocPicker::showsOneGoods(ui::DataGrid* g) const
{
    db::DataSet* q = g->dataSet();
    if (!q || g->visibleRowCount() == 0)
        return false;
    const int c = q->fieldIndex(QStringLiteral("g_sn"));
    const QString first = q->cellText(g->sourceRow(0), c);
    for (int v = 1; v < g->visibleRowCount(); ++v)
        if (q->cellText(g->sourceRow(v), c) != first)
            return false;
    return true;
}

// Joined with the goods for their names, so a staging row whose code is not in jxc_goods does not
// appear. a.* brings along id, ghs_sn and t_zp, which changing and deleting a row depend on. The
// whole-document button is updated here because it depends on the basket being empty.
void StockDocPicker::openBasket()
{
    openQuerySql(DM().Q(kBasket),
                 QStringLiteral("select b.g_name,b.dw_name,b.gg_name,b.color_name,a.* from jxc_tempspxf a,jxc_goods b "
                                "where a.g_sn=b.g_sn and a.a_name=?1 order by a.id"),
                 {p(loginAName)});
    gridBasket->setDataSet(&DM().Q(kBasket));
    gridBasket->refresh();
    updateWholeButton();
}

void StockDocPicker::updateWholeButton()
{
    // Offered only for an entry document still without lines, with nothing picked yet.
    db::DataSet& basket = DM().Q(kBasket);
    StockDocWindow* w = m_spec.window();
    btnWhole->setVisible(djKind == m_spec.kind && w && w->lineCount() == 0 && (!basket.active() || basket.isEmpty()));
}

// A line can be taken in two places: in this operator's basket, by line id and source number, or
// already in the target document, whose lines keep the source line's id in id2. Checking the
// basket alone would let a line moved earlier be added again.
bool StockDocPicker::taken(const QString& lineId, const QString& source) const
{
    if (!getSqlValue(QStringLiteral("select g_sn from jxc_tempspxf where ghs_sn=?1 and t_zp=?2 and a_name=?3"),
                     {p(lineId), p(source), p(loginAName)})
             .isEmpty())
        return true;
    return !getSqlValue(QStringLiteral("select g_sn from jxc_%1sp where id2=?1 and gl_djh=?2").arg(m_spec.doc),
                        {p(lineId.toLongLong()), p(targetNumber())})
                .isEmpty();
}

// Leaves the dataset on a line that can still be picked and returns true, or returns false with
// the current row unchanged. Callers read id and quantities after it, since the row may have
// moved. quiet suppresses just the message.
bool StockDocPicker::toFreeLine(db::DataSet& q, bool sameGoods, bool quiet)
{
    const int idCol = q.fieldIndex(QStringLiteral("id")), sourceCol = q.fieldIndex(m_spec.sourceField);
    const auto free = [&](int row) { return !taken(q.cellText(row, idCol), q.cellText(row, sourceCol)); };
    const int here = q.currentRow();
    if (free(here))
        return true;
    if (sameGoods) {
        // A second copy of a book its source document holds on several lines goes to
        // the next of them: the first line only takes what it holds.
        const int gCol = q.fieldIndex(QStringLiteral("g_sn"));
        // Goes through the whole dataset from the top, filtered rows included. With one book on
        // rows 0, 2 and 5, the first two taken and row 0 current, it stops at row 5.
        const QString g = q.cellText(here, gCol);
        for (int row = 0; row < q.rowCount(); ++row)
            if (row != here && q.cellText(row, gCol) == g && free(row)) {
                // Rows count from 0 here and record numbers from 1.
                q.setRecNo(row + 1);
                return true;
            }
    }
    if (!quiet)
        ui::showMsg(QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"));
    return false;
}

// Puts the line into the basket with all that is open on it, without asking for a quantity: 10 in
// the line, 4 done and 1 cancelled add 5.
void StockDocPicker::addDirect(bool sameGoods)
{
    db::DataSet* q = visibleList()->dataSet();
    if (!q || !hasRows(*q))
        return;
    // m_batch is set by the first refusal and passed as quiet, so a selection with several taken
    // lines brings the message up once. The callers reset it before they start.
    if (!toFreeLine(*q, sameGoods, m_batch)) {
        m_batch = true;
        return;
    }
    const QString id = q->fieldByName(QStringLiteral("id")).asString();
    const QString source = q->fieldByName(m_spec.sourceField).asString();
    const QString g = q->fieldByName(QStringLiteral("g_sn")).asString();
    const double rest = q->fieldByName(m_spec.soldField).asFloat() - q->fieldByName(m_spec.doneField).asFloat() -
                        q->fieldByName(m_spec.cancelledField).asFloat();
    // A spec without a refusal text skips the stock check. With one, 5 open against a stock of 3
    // is refused as a whole; it is not cut down to 3.
    if (!m_spec.stockRefusal.isEmpty() && r6(rest) > r6(getKcsl(m_ckSn, g).toDouble())) {
        ui::showMsg(m_spec.stockRefusal);
        return;
    }
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_sl,a_name,ghs_sn,t_zp) values (?1,?2,?3,?4,?5)"),
            {p(g), p(r6(rest)), p(loginAName), p(id), p(source)});
    openBasket();
    selGSn.clear();
}

// Several selected rows are added directly with their open quantities; a single row goes through
// the line dialog, where the quantity can be changed.
void StockDocPicker::btnAddClick()
{
    m_batch = false;
    ui::DataGrid* g = visibleList();
    db::DataSet* q = g->dataSet();
    if (!q || g->visibleRowCount() == 0 || !hasRows(*q))
        return;
    const QList<int> rows = g->selectedRows();
    if (rows.size() > 1) {
        // sameGoods is false here, so a taken row is passed over and not replaced by another line
        // of the same goods, which may be in the selection itself.
        for (int row : rows) {
            q->setRecNo(row + 1);
            addDirect(false);
        }
        return;
    }
    // With nothing selected the dataset's current row is used.
    if (rows.size() == 1)
        q->setRecNo(rows.first() + 1);
    if (!toFreeLine(*q, true, false))
        return;
    const QString id = q->fieldByName(QStringLiteral("id")).asString();
    seleFlag.clear();
    // The line dialog gets its mode and source line through these globals, so they are set before
    // it opens and cleared once it returns. That needs openLineDialog() to return after the dialog
    // is finished.
    editMode = m_spec.kind + QStringLiteral("_add");
    selGSn = id;
    m_spec.openLineDialog(this);
    seleFlag.clear();
    selGSn.clear();
    editMode.clear();
    openBasket();
}

// The csTmzdsc setting decides whether a double click, Return or a scan adds the line at once or
// goes the way of the add button.
void StockDocPicker::listDoubleClick(int row)
{
    if (!isParaTrue(csTmzdsc)) {
        btnAddClick();
        return;
    }
    db::DataSet* q = visibleList()->dataSet();
    if (!q)
        return;
    m_batch = false;
    q->setRecNo(row + 1);
    addDirect(true);
}

void StockDocPicker::btnModiClick()
{
    db::DataSet& q = DM().Q(kBasket);
    if (!hasRows(q))
        return;
    editMode = m_spec.kind + QStringLiteral("_modi");
    // selGSn is the id of the source line, not of the basket row; the dialog finds the basket row
    // through the current row of the basket query.
    selGSn = q.fieldByName(QStringLiteral("ghs_sn")).asString();
    m_spec.openLineDialog(this);
    editMode.clear();
    selGSn.clear();
    openBasket();
}

void StockDocPicker::btnDelClick()
{
    db::DataSet& q = DM().Q(kBasket);
    if (!hasRows(q))
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_tempspxf where id=?1"), {p(q.fieldByName(QStringLiteral("id")).asInteger())});
    openBasket();
}

// The basket is moved before it is cleared. For an entry document the number has to exist before
// lines are written under it, and the window reloads before lineCount() decides on the line
// buttons. A pending document has its lines listed again by the window, if there is one.
void StockDocPicker::transfer()
{
    StockDocWindow* w = m_spec.window();
    if (pendingTarget()) {
        const QString n = targetNumber();
        if (!n.isEmpty())
            m_spec.moveBasket(n);
        if (w)
            w->setShspList();
    } else if (w) {
        w->ensureOwnNumber();
        m_spec.moveBasket(w->number());
        w->openGridViewData(w->number());
        w->comUser->setFocus();
        w->showLineButtons(w->lineCount() > 0);
    }
    clearTempSpxf();
    openBasket();
}

// The three datasets outlive this dialog, so each way out that finishes it comes through here.
void StockDocPicker::closeLists()
{
    docwin::releaseData({gridAll, gridClass, gridBasket}, {m_spec.listQuery, m_spec.classQuery, kBasket},
                        docwin::Grids::KeepBound);
}

void StockDocPicker::btnOKClick()
{
    transfer();
    closeLists();
    accept();
}

// Takes the whole source document of the current row into the entry document, past the basket. The
// hidden state is tested again because it carries the conditions of updateWholeButton(): an entry
// document without lines and an empty basket.
void StockDocPicker::btnWholeClick()
{
    db::DataSet* q = visibleList()->dataSet();
    StockDocWindow* w = m_spec.window();
    if (!q || !hasRows(*q) || !w || btnWhole->isHidden())
        return;
    const QString source = q->fieldByName(m_spec.sourceField).asString();
    // Asked before ensureOwnNumber(), so a refusal leaves the entry document as it was.
    if (w->wholeRefused(source, m_ckSn))
        return;
    w->ensureOwnNumber();
    m_spec.takeWhole(w->number(), source, false);
    w->openGridViewData(w->number());
    w->comUser->setFocus();
    w->showLineButtons(w->lineCount() > 0);
    closeLists();
    accept();
}

// transfer() is handed over as the way to keep the basket and clearTempSpxf() as the way to drop
// it. A false result keeps the dialog open with its lists loaded. The lists are released last
// because transfer() opens the basket again.
bool StockDocPicker::formCloseQuery()
{
    if (!docwin::settleUnsaved(this, DM().Q(kBasket), [this] { transfer(); }, [] { clearTempSpxf(); },
                               docwin::OnFailure::StayOpen))
        return false;
    closeLists();
    return true;
}

} // namespace docwin
