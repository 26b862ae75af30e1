// The document query shared by the purchase and the sales side: its controls,
// activation, searching, colours, menus, the actions both sides offer and closing.
#include "foundation/docwin/doc_query_window.h"
#include "foundation/docwin/cell_colours.h"
#include "foundation/docwin/doc_search_dialog.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/window_parts.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace docwin {

namespace cols {

ui::ColumnSpec text(const char* field, const QString& caption, ui::Summary summary)
{
    ui::ColumnSpec c{QLatin1String(field), caption};
    c.summary = summary;
    return c;
}

ui::ColumnSpec number(const char* field, const QString& caption, const char* format, ui::Summary summary)
{
    ui::ColumnSpec c{QLatin1String(field), caption, QLatin1String(format)};
    c.numeric = true;
    c.summary = summary;
    return c;
}

ui::ColumnSpec wide(ui::ColumnSpec c, int width)
{
    c.width = width;
    return c;
}

QList<ui::ColumnSpec> goodsSummary(int nameWidth)
{
    using ui::Summary;
    ui::ColumnSpec name = text("g_name", QStringLiteral("商品名称"));
    if (nameWidth > 0)
        name = wide(name, nameWidth);
    // The code column counts the goods, and the quantity and the amounts are summed; stock is
    // given no total.
    return {text("g_sn", QStringLiteral("商品编号"), Summary::Count),
            name,
            text("dw_name", QStringLiteral("单位")),
            number("sl", QStringLiteral("数量"), kQty, Summary::Sum),
            number("je", QStringLiteral("金额"), kMoney, Summary::Sum),
            number("taxje", QStringLiteral("税额"), kMoney, Summary::Sum),
            number("zje", QStringLiteral("总金额"), kMoney, Summary::Sum),
            number("g_kc", QStringLiteral("库存数量"), kQty),
            text("gg_name", QStringLiteral("作者")),
            text("color_name", QStringLiteral("出版商")),
            text("gc_name", QStringLiteral("商品类别")),
            text("g_bz", QStringLiteral("备注"))};
}

} // namespace cols

namespace {

// Both the menu item's state and the click test that a window is registered under this name before
// it is opened.
const QString kContractWindow = QStringLiteral("TF_Htgl_Chakan");

using dmq::q;


} // namespace

// Builds the window in order: query row, button row, grids, menus, then the connections. The menus
// and connections use the grids and buttons, whose pointers have no value until they are made, so
// those steps cannot move up. The body has to read m_spec, because spec has already been moved
// from.
DocQueryWindow::DocQueryWindow(DocQueryWindowSpec spec, QWidget* parent)
    : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.caption);
    resize(1100, 680);
    m_root = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("查询日期："), this));
    tdate1 = new ui::DateEdit(this);
    tdate1->setObjectName(QStringLiteral("tdate1"));
    tdate2 = new ui::DateEdit(this);
    tdate2->setObjectName(QStringLiteral("tdate2"));
    bar->addWidget(tdate1);
    bar->addWidget(new QLabel(QStringLiteral("至"), this));
    bar->addWidget(tdate2);
    btnMenu = new QToolButton(this);
    btnMenu->setObjectName(QStringLiteral("btnMenu"));
    btnMenu->setText(QStringLiteral("▼"));
    btnMenu->setToolTip(QStringLiteral("选择日期范围"));
    btnMenu->setPopupMode(QToolButton::InstantPopup);
    PopupMenu_Date = new QMenu(btnMenu);
    PopupMenu_Date->setObjectName(QStringLiteral("PopupMenu_Date"));
    const QStringList periods = periodMenuItems();
    // The index of an item is cast to PeriodPreset, so the captions from periodMenuItems() must
    // stand in the order of that enum. Separators go in before items 3 and 5, which groups the
    // entries as 0 to 2, 3 and 4, and 5 onwards.
    for (int i = 0; i < periods.size(); ++i) {
        if (i == 3 || i == 5)
            PopupMenu_Date->addSeparator();
        PopupMenu_Date->addAction(periods[i], this, [this, i] { run([this, i] { periodPreset(PeriodPreset(i)); }); });
    }
    btnMenu->setMenu(PopupMenu_Date);
    bar->addWidget(btnMenu);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(m_spec.keyCaption, this));
    tchkKey = new QLineEdit(this);
    tchkKey->setObjectName(QStringLiteral("tchkKey"));
    if (!m_spec.keyHint.isEmpty())
        tchkKey->setToolTip(m_spec.keyHint);
    ui::installCharFilter(tchkKey);
    // room for a document number, however many buttons share the row
    tchkKey->setMinimumWidth(tchkKey->fontMetrics().horizontalAdvance(QStringLiteral("XT26121410001")) + 24);
    bar->addWidget(tchkKey, 1);
    btnSearch2 = plainButton(this, QStringLiteral("btnSearch2"), QStringLiteral("查询(F2)"));
    bar->addWidget(btnSearch2);
    btn_Filter = new QToolButton(this);
    btn_Filter->setObjectName(QStringLiteral("btn_Filter"));
    btn_Filter->setText(QStringLiteral("数据过滤"));
    btn_Filter->setPopupMode(QToolButton::InstantPopup);
    PopupMenu_Filter = new QMenu(btn_Filter);
    PopupMenu_Filter->setObjectName(QStringLiteral("PopupMenu_Filter"));
    for (const auto& [caption, type] : m_spec.filters) {
        // A named copy, because a structured binding cannot be captured by a lambda before C++20;
        // the action then keeps its own type string.
        const QString t = type;
        PopupMenu_Filter->addAction(caption, this, [this, t] { run([this, t] { dataFilter(t); }); });
    }
    btn_Filter->setMenu(PopupMenu_Filter);
    bar->addWidget(btn_Filter);
    bar->addSpacing(12);
    rDjb = new QRadioButton(QStringLiteral("单据表"), this);
    rDjb->setObjectName(QStringLiteral("rDjb"));
    rHzb = new QRadioButton(QStringLiteral("汇总表"), this);
    rHzb->setObjectName(QStringLiteral("rHzb"));
    rMxb = new QRadioButton(QStringLiteral("明细表"), this);
    rMxb->setObjectName(QStringLiteral("rMxb"));
    // The button ids are the View values, so the id of a clicked button can go to setView
    // unchanged.
    auto* views = new QButtonGroup(this);
    views->addButton(rDjb, Djb);
    views->addButton(rHzb, Hzb);
    views->addButton(rMxb, Mxb);
    QList<QRadioButton*> radios{rDjb, rHzb, rMxb};
    // Without a name for the extra view, rExtra stays null and the window has three views.
    if (!m_spec.extraViewName.isEmpty()) {
        rExtra = new QRadioButton(m_spec.extraViewCaption, this);
        rExtra->setObjectName(m_spec.extraViewName);
        views->addButton(rExtra, Extra);
        radios << rExtra;
    }
    rDjb->setChecked(true);
    for (QRadioButton* r : radios)
        bar->addWidget(r);
    m_root->addLayout(bar);

    auto* tools = new QHBoxLayout;
    btn_ChaKan = plainButton(this, QStringLiteral("btn_ChaKan"), QStringLiteral("查看单据"));
    btn_UnChk = plainButton(this, QStringLiteral("btn_UnChk"), QStringLiteral("取消审核"));
    btn_Zdth = plainButton(this, QStringLiteral("btn_Zdth"), QStringLiteral("整单退货"));
    for (const auto& [name, caption] : m_spec.sideButtons)
        sideButtons << plainButton(this, name, caption);
    btn_ChaZhao = plainButton(this, QStringLiteral("btn_ChaZhao"), QStringLiteral("高级查询"));
    btn_Prin = plainButton(this, QStringLiteral("btn_Prin"), QStringLiteral("打印"));
    btn_Export = plainButton(this, QStringLiteral("btn_Export"), QStringLiteral("导出"));
    btn_Exit = plainButton(this, QStringLiteral("btn_Exit"), QStringLiteral("退出"));
    // The side's buttons show by the settings; hidden, the buttons after them close up.
    for (QPushButton* b : QList<QPushButton*>{btn_ChaKan, btn_UnChk, btn_Zdth} + sideButtons +
                              QList<QPushButton*>{btn_ChaZhao, btn_Prin, btn_Export, btn_Exit})
        tools->addWidget(b);
    tools->addStretch();
    m_root->addLayout(tools);

    // Needs m_root and the spec, and must come before buildMenus, which hangs its menu on the
    // document grid and exports from the others.
    buildGrids();
    // The panels share the same place in the layout with equal stretch; two are hidden below, so
    // the visible one takes all the room.
    for (QFrame* p : {RzPanel_Djb, RzPanel_Hzb, RzPanel_Mxb})
        m_root->addWidget(p, 1);
    RzPanel_Hzb->hide();
    RzPanel_Mxb->hide();
    buildMenus();

    // Turns a member function into a slot that goes through the form's run(). Calls through the
    // member pointer are virtual, so btn_ChaKanClick and the other pure virtual actions reach the
    // side's own versions.
    auto wrap = [this](void (DocQueryWindow::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    // idClicked follows clicks and not setChecked, so checking a radio button from formActivate or
    // setView does not start a second search.
    connect(views, &QButtonGroup::idClicked, this, [this](int id) { run([this, id] { setView(id); }); });
    ui::setSearchBox(tchkKey, wrap(&DocQueryWindow::btnSearch2Click));
    // The key is a document's number or a goods' code or barcode.
    for (ui::DataGrid* g : {cxGrid1View, cxGrid2View, cxGrid5View})
        g->setKeyBox(tchkKey, {m_spec.numberField, QStringLiteral("g_sptm"), QStringLiteral("g_sn")});
    connect(btnSearch2, &QPushButton::clicked, this, wrap(&DocQueryWindow::btnSearch2Click));
    connect(btn_ChaKan, &QPushButton::clicked, this, wrap(&DocQueryWindow::btn_ChaKanClick));
    connect(btn_UnChk, &QPushButton::clicked, this, wrap(&DocQueryWindow::btn_UnChkClick));
    connect(btn_Zdth, &QPushButton::clicked, this, wrap(&DocQueryWindow::btn_ZdthClick));
    connect(btn_ChaZhao, &QPushButton::clicked, this, wrap(&DocQueryWindow::btn_ChaZhaoClick));
    connect(btn_Prin, &QPushButton::clicked, this, wrap(&DocQueryWindow::btn_PrinClick));
    connect(btn_Export, &QPushButton::clicked, this, wrap(&DocQueryWindow::btn_ExportClick));
    connect(btn_Exit, &QPushButton::clicked, this, &QDialog::close);
    // Moving in an upper grid reloads the list below it: the lines of a document here, the ledger
    // rows of a goods in the next connection.
    connect(cxGrid2View, &ui::DataGrid::currentRowChanged, this, wrap(&DocQueryWindow::setLinesList));
    connect(cxGrid4View, &ui::DataGrid::currentRowChanged, this, wrap(&DocQueryWindow::setGoodsList));
    // The goods summary, cxGrid4View, is left out: its rows are goods and name no single document
    // to view.
    QList<ui::DataGrid*> opening{cxGrid2View, cxGrid1View, cxGrid5View};
    if (m_spec.lineRowOpensDocument)
        opening << cxGrid3View;
    for (ui::DataGrid* g : opening)
        connect(g, &ui::DataGrid::rowDoubleClicked, this, wrap(&DocQueryWindow::btn_ChaKanClick));

    bindKey(Qt::Key_F2, [this] { btnSearch2Click(); });
    bindKey(Qt::Key_Escape, [this] { close(); });
}

// Makes the three panels and binds each grid to its data-module query by name. The queries are
// shared, so whatever else opens the same query changes what these grids show.
void DocQueryWindow::buildGrids()
{
    auto panel = [this](const char* name) {
        auto* p = new QFrame(this);
        p->setObjectName(QLatin1String(name));
        auto* lay = new QVBoxLayout(p);
        lay->setContentsMargins(0, 0, 0, 0);
        return p;
    };
    auto grid = [](QWidget* parent, const char* name, const QList<ui::ColumnSpec>& cols, const QString& query) {
        auto* g = new ui::DataGrid(parent);
        g->setObjectName(QLatin1String(name));
        g->setColumns(cols);
        g->setDataSet(&DM().Q(query));
        return g;
    };
    // An upper grid, a caption with the current row's words, and a lower grid.
    auto stack = [](QFrame* p, ui::DataGrid* upper, const QString& title, QLabel*& value, ui::DataGrid* lower) {
        // The cast holds because each panel passed in comes from the panel lambda above, which
        // gives it a QVBoxLayout.
        auto* lay = static_cast<QVBoxLayout*>(p->layout());
        lay->addWidget(upper, 3);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(title, p));
        // value is a reference to the caller's pointer, so this is where labDjxx and labSpxx get
        // their labels.
        value = new QLabel(p);
        value->setStyleSheet(QStringLiteral("color: blue;"));
        row->addWidget(value);
        row->addStretch();
        lay->addLayout(row);
        lay->addWidget(lower, 2);
    };

    RzPanel_Djb = panel("RzPanel_Djb");
    cxGrid2View = grid(RzPanel_Djb, "cxGrid2View", m_spec.docColumns, m_spec.docQuery);
    cxGrid2View->setToolTip(m_spec.docHint);
    // The delegate takes its colours from docCellColor, which reads the row by its index in the
    // data set.
    cxGrid2View->view()->setItemDelegate(
        new docwin::CellColours(cxGrid2View, [this](int row, const QString& field) { return docCellColor(row, field); }));
    cxGrid3View = grid(RzPanel_Djb, "cxGrid3View", m_spec.lineColumns, m_spec.lineQuery);
    stack(RzPanel_Djb, cxGrid2View, QStringLiteral("单据详细信息："), labDjxx, cxGrid3View);

    RzPanel_Hzb = panel("RzPanel_Hzb");
    cxGrid4View = grid(RzPanel_Hzb, "cxGrid4View", m_spec.summaryColumns, m_spec.summaryQuery);
    cxGrid1View = grid(RzPanel_Hzb, "cxGrid1View", m_spec.goodsRowColumns, m_spec.goodsRowQuery);
    stack(RzPanel_Hzb, cxGrid4View, m_spec.goodsRowsCaption, labSpxx, cxGrid1View);

    RzPanel_Mxb = panel("RzPanel_Mxb");
    cxGrid5View = grid(RzPanel_Mxb, "cxGrid5View", m_spec.detailColumns, m_spec.detailQuery);
    RzPanel_Mxb->layout()->addWidget(cxGrid5View);
}

// Makes the right-click menu of the document table and the two export menus. It runs after the
// grids and btn_Export exist, as it takes both.
void DocQueryWindow::buildMenus()
{
    auto wrap = [this](void (DocQueryWindow::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    btnRUnChk = PopupMenu1->addAction(QStringLiteral("取消审核(&W)"), this, wrap(&DocQueryWindow::btn_UnChkClick));
    btnRZdth = PopupMenu1->addAction(QStringLiteral("整单退货(&X)"), this, wrap(&DocQueryWindow::btn_ZdthClick));
    btnRSk = PopupMenu1->addAction(m_spec.payMenuCaption, this, wrap(&DocQueryWindow::payDocument));
    btnRHt = PopupMenu1->addAction(QStringLiteral("查看合同(&Z)"), this, wrap(&DocQueryWindow::btnRHtClick));

    // Without this policy the view does not send customContextMenuRequested, and the menu would
    // not open.
    cxGrid2View->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid2View->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (cxGrid2View->visibleRowCount() == 0)
            return;
        // The states are worked out again at each opening, as the settings and the toolbar buttons
        // they come from may have changed since.
        updatePopupMenus();
        // A scroll area reports the position in the coordinates of its viewport, so it is mapped
        // from there; from the view itself it would be off by the header and frame.
        PopupMenu1->popup(cxGrid2View->view()->viewport()->mapToGlobal(pos));
    });

    auto exportItem = [this](QMenu* menu, const QString& caption, ui::DataGrid* grid) {
        menu->addAction(caption, this, [this, grid] { run([this, grid] { exportGridView(grid); }); });
    };
    // The button owns the export menus but does not have them set as its menu: btn_ExportClick
    // chooses one by the current view and pops it up.
    PopupMenu_Export1 = new QMenu(btn_Export);
    PopupMenu_Export1->setObjectName(QStringLiteral("PopupMenu_Export1"));
    exportItem(PopupMenu_Export1, m_spec.exportDocsCaption, cxGrid2View);
    exportItem(PopupMenu_Export1, QStringLiteral("单据的详细信息(&Z)"), cxGrid3View);
    PopupMenu_Export2 = new QMenu(btn_Export);
    PopupMenu_Export2->setObjectName(QStringLiteral("PopupMenu_Export2"));
    exportItem(PopupMenu_Export2, QStringLiteral("汇总表(&Y)"), cxGrid4View);
    exportItem(PopupMenu_Export2, m_spec.exportGoodsRowsCaption, cxGrid1View);
}

// A panel set here is what lets setView accept Extra. A side that adds one must also name the view
// in its spec, since setView then checks rExtra. The panel stays hidden until its view is chosen.
void DocQueryWindow::addExtraPanel(QFrame* panel)
{
    m_extraPanel = panel;
    m_root->addWidget(panel, 1);
    panel->hide();
}

// ---------------------------------------------------------------- activation

void DocQueryWindow::formActivate()
{
    resetSide();
    m_view = Djb;
    rDjb->setChecked(true);
    RzPanel_Djb->show();
    RzPanel_Hzb->hide();
    RzPanel_Mxb->hide();
    if (m_extraPanel)
        m_extraPanel->hide();
    selDjh.clear();
    if (m_spec.typeFilterPerShowing)
        m_type.clear();
    const QDate today = QDate::currentDate();
    tdate1->setDate(presetPeriod(PeriodPreset::LastMonth, today).begin);
    tdate2->setDate(today);
    if (m_spec.advancedPerShowing) {
        m_ck.clear();
        m_operator.clear();
        m_class.clear();
    }
    // Comes before the search, because setLinesList calls updatePopupMenus, which copies the
    // enabled state of the buttons set here.
    enableActions();

    btnSearch2Click();
    applyColumns();
    // Done once more after the search has already done it, so that the menu follows any button
    // applyColumns has changed.
    updatePopupMenus();
}

void DocQueryWindow::showColumns(std::initializer_list<ui::DataGrid*> grids, std::initializer_list<const char*> fields,
                                 bool on)
{
    for (ui::DataGrid* g : grids)
        for (const char* f : fields)
            g->setColumnVisible(QLatin1String(f), on);
}

// The first two items copy their toolbar buttons. The payment item reads the setting through the
// spec's pointer each time, so a changed setting counts at the next call; paySetting must not be
// null.
void DocQueryWindow::updatePopupMenus()
{
    btnRUnChk->setEnabled(btn_UnChk->isEnabled());
    btnRZdth->setEnabled(btn_Zdth->isEnabled());
    btnRSk->setEnabled(isParaTrue(*m_spec.paySetting) && ui::isWindowRegistered(m_spec.payWindow));
    btnRHt->setEnabled(ui::isWindowRegistered(kContractWindow));
}

// Picks the colour from the stored row, for three fields only; any other field gets an invalid
// colour, which means the default.
QColor DocQueryWindow::docCellColor(int row, const QString& field) const
{
    db::DataSet* ds = cxGrid2View->dataSet();
    // Covers a closed or shortened data set: a row index from before a reload may no longer exist.
    if (!ds || !ds->active() || row < 0 || row >= ds->rowCount())
        return {};
    // A field the query does not return reads as empty text, so its rule does not apply and the
    // cell keeps the default colour.
    auto cell = [ds, row](const QString& f) {
        const int c = ds->fieldIndex(f);
        return c < 0 ? QString() : ds->cellText(row, c);
    };
    // Both conditions are needed: with dsort "1" and the returned flag "1" the kind is red, while
    // dsort "1" with any other flag keeps the default.
    if (field == QLatin1String("gtype"))
        return cell(QStringLiteral("dsort")) == QLatin1String("1") && cell(m_spec.returnedField) == QLatin1String("1")
                   ? QColor(Qt::red)
                   : QColor();
    // The text is compared as a number, so "0.00" and an empty cell both count as zero and stay
    // uncoloured, while "12.50" or a negative amount is coloured.
    if (field == QLatin1String("hkje"))
        return cell(QStringLiteral("hkje")).toDouble() != 0 ? QColor(Qt::blue) : QColor();
    if (field == QLatin1String("wfje"))
        return cell(QStringLiteral("wfje")).toDouble() != 0 ? QColor(Qt::red) : QColor();
    return {};
}

// ---------------------------------------------------------------- searching

QString DocQueryWindow::bindingCondition(const QString& alias) const
{
    if (csCgyh != QLatin1String("1") || loginRSn == adminRoleSn())
        return {};
    return QStringLiteral(" and ") + alias + QStringLiteral(".ck_asn like '%'||:asn||'%' ");
}

// With a type set, column "x" gives " and x=:t ", and bindValues fills :t from the same m_type.
// With none, the spec's condition has its %1 replaced by the column and must bring its own leading
// "and" if it needs one.
QString DocQueryWindow::typeCondition(const QString& column) const
{
    if (!m_type.isEmpty())
        return QStringLiteral(" and ") + column + QStringLiteral("=:t ");
    return m_spec.allKindsCondition.arg(column);
}

// Stored names and notes keep ( ) + - / as typed, so the key is sanitised the way
// they were: a party picked in the advanced search is found by its own name.
QString DocQueryWindow::searchKey() const { return replaceSqlChars2(tchkKey->text().trimmed()); }

// Binds only the names that occur in the statement, so the SQL must be complete before this is
// called. The test is a plain substring search: ":ck" does not trigger ":k", because the colon is
// part of the name, but a new name such as ":type" would also bind ":t". New names must therefore
// not begin with an existing one.
db::Params DocQueryWindow::bindValues(const QString& sql, const QString& key, const QString& d2,
                                      const QString& cls) const
{
    db::Params ps;
    auto add = [&](const char* name, const QString& v) {
        if (sql.contains(QLatin1String(name)))
            ps.append({QLatin1String(name), v});
    };
    add(":k", key);
    add(":d1", tdate1->text());
    add(":d2", d2);
    add(":t", m_type);
    add(":ck", m_ck);
    add(":an", m_operator);
    add(":gc", cls);
    add(":asn", loginASn);
    return ps;
}

void DocQueryWindow::openAndShow(db::DataSet& ds, const QString& sql, const db::Params& ps)
{
    openQuerySql(ds, sql, ps);
    refreshGridsOn(ds);
}

// Compares addresses, so it finds whichever of the five grids shows this very data set. Grids on a
// side's extra panel are not in the list; the side has to refresh those itself.
void DocQueryWindow::refreshGridsOn(db::DataSet& ds)
{
    for (ui::DataGrid* g : {cxGrid2View, cxGrid3View, cxGrid4View, cxGrid1View, cxGrid5View})
        if (g->dataSet() == &ds)
            g->refresh();
}

// Runs the query of the shown view only; the others keep their old rows until setView switches to
// them and searches again. The statement builder fills ps along with the SQL, so names and values
// come from the same state of the window.
void DocQueryWindow::btnSearch2Click()
{
    db::Params ps;
    switch (m_view) {
    case Djb: {
        const QString sql = documentsSql(ps);
        openAndShow(q(m_spec.docQuery), sql, ps);
        // The lower list is loaded here as well as on a row change, so a search that finds nothing
        // also clears the lines of the earlier document.
        setLinesList();
        break;
    }
    case Hzb: {
        const QString sql = summarySql(ps);
        openAndShow(q(m_spec.summaryQuery), sql, ps);
        setGoodsList();
        break;
    }
    case Mxb: {
        const QString sql = detailSql(ps);
        openAndShow(q(m_spec.detailQuery), sql, ps);
        break;
    }
    // Reached for Extra; the base version of openExtraView does nothing.
    default: openExtraView(); break;
    }
}

// Keeps the caption, the lines and the right-click menu in step with the current document row. It
// runs after a search, after a reload and on each row change.
void DocQueryWindow::setLinesList()
{
    db::DataSet& docs = q(m_spec.docQuery);
    db::DataSet& lines = q(m_spec.lineQuery);
    // With no current document the lines query is closed, so that lines of a document no longer
    // listed do not stay on screen.
    if (!docs.active() || docs.isEmpty() || docs.currentRow() < 0) {
        labDjxx->clear();
        lines.close();
    } else {
        const QString djh = docs.fieldByName(m_spec.numberField).asString();
        labDjxx->setText(djh + QStringLiteral("  ") + docs.fieldByName(m_spec.partyNameField).asString());
        // The parameter has no name because linesSql takes the number by position, as ?1.
        openQuerySql(lines, m_spec.linesSql, {{QString(), djh}});
    }
    // Needed on both paths: the grid must show the closed query as empty as well as the newly
    // opened lines.
    cxGrid3View->refresh();
    updatePopupMenus();
}

// The same step for the summary view: the current goods' name goes in the caption and its code
// into goodsRowsSql, which builds the statement for the lower list.
void DocQueryWindow::setGoodsList()
{
    db::DataSet& goods = q(m_spec.summaryQuery);
    db::DataSet& rows = q(m_spec.goodsRowQuery);
    if (!goods.active() || goods.isEmpty() || goods.currentRow() < 0) {
        labSpxx->clear();
        rows.close();
        // The early return skips openAndShow, so the grid is refreshed here to drop the rows of
        // the closed query.
        refreshGridsOn(rows);
        return;
    }
    labSpxx->setText(goods.fieldByName(QStringLiteral("g_name")).asString());
    db::Params ps;
    const QString sql = goodsRowsSql(goods.fieldByName(QStringLiteral("g_sn")).asString(), ps);
    openAndShow(rows, sql, ps);
}

// Runs the document query again as it was last opened, without building a new statement, so a key
// or date typed since has no effect yet. The lines follow, because the current row may now be
// another document.
void DocQueryWindow::reloadDocuments()
{
    q(m_spec.docQuery).requery();
    cxGrid2View->refresh();
    setLinesList();
}

void DocQueryWindow::setView(int view)
{
    // Keeps the view within what exists: -1 becomes Djb, and 3 becomes Mxb unless an extra panel
    // was added. This also keeps the null rExtra from being used below.
    m_view = qBound(int(Djb), view, m_extraPanel ? int(Extra) : int(Mxb));
    QRadioButton* radios[] = {rDjb, rHzb, rMxb, rExtra};
    // Needed when the view is set from code; after a click the button is already checked.
    radios[m_view]->setChecked(true);
    RzPanel_Djb->setVisible(m_view == Djb);
    RzPanel_Hzb->setVisible(m_view == Hzb);
    RzPanel_Mxb->setVisible(m_view == Mxb);
    if (m_extraPanel)
        m_extraPanel->setVisible(m_view == Extra);
    btnSearch2Click();
}

// The type stays in force for later searches in every view that uses typeCondition, until another
// is chosen or an activation clears it.
void DocQueryWindow::dataFilter(const QString& type)
{
    m_type = type;
    btnSearch2Click();
}

// Both dates are set before the one search, so no query runs with the new start and the old end.
void DocQueryWindow::periodPreset(PeriodPreset preset)
{
    const Period p = presetPeriod(preset, QDate::currentDate());
    tdate1->setDate(p.begin);
    tdate2->setDate(p.end);
    btnSearch2Click();
}

// Talks to the dialog through globals: openFrom tells it who is asking, seleFlag brings back "1"
// for a confirmed choice and selGSn the goods class. Both answers are cleared first, so a value
// left by another window is not taken for this dialog's. The extra view has no advanced search.
void DocQueryWindow::btn_ChaZhaoClick()
{
    if (m_view == Extra)
        return;
    openFrom = m_spec.openFrom;
    selGSn.clear();
    seleFlag.clear();
    DocSearchDialog* s = searchDialog();
    s->showModal();
    // Runs before the answer is read, so an override must leave seleFlag and selGSn as the dialog
    // set them.
    afterSearchDialog();
    if (seleFlag == QLatin1String("1")) {
        seleFlag.clear();
        tdate1->setDate(s->tdate1->date());
        tdate2->setDate(s->tdate2->date());
        tchkKey->setText(s->partyBox->text().trimmed());
        // No selection and the entry "-1" both end as an empty m_ck, meaning no condition. A
        // selected "03" is kept as it is.
        m_ck = s->comCk->currentIndex() < 0 ? QString() : s->comCk->currentSn();
        if (m_ck == QLatin1String("-1"))
            m_ck.clear();
        // The box gives its shown text, so the entry for all operators has to be turned into an
        // empty filter; otherwise it would be searched for as an operator's name.
        m_operator = s->comAdmin->currentText();
        if (m_operator == QStringLiteral("所有操作员"))
            m_operator.clear();
        m_class = selGSn;
        btnSearch2Click();
    }
    // Cleared on both paths, since payDocument uses the same global to hand over a document
    // number.
    selGSn.clear();
}

// ---------------------------------------------------------------- actions

QString DocQueryWindow::currentDjh() const
{
    // The extra view has no grid known here, so its number is empty and the actions that ask for
    // one stop.
    if (m_view == Extra)
        return {};
    // In the summary view the number comes from the lower list, as the upper rows are goods. The
    // ledger rows hold it in gl_djh, the document table in the spec's numberField.
    const ui::DataGrid* grid = m_view == Djb ? cxGrid2View : m_view == Hzb ? cxGrid1View : cxGrid5View;
    db::DataSet* ds = grid->dataSet();
    // The grid's visible rows are tested besides the data set: when the grid shows none, the data
    // set may still have a current row, which the operator cannot see.
    if (grid->visibleRowCount() == 0 || !ds || !ds->active() || ds->currentRow() < 0)
        return {};
    return ds->fieldByName(m_view == Djb ? m_spec.numberField : QStringLiteral("gl_djh")).asString();
}

void DocQueryWindow::btn_ExportClick()
{
    if (m_view == Extra)
        return;
    if (m_view == Mxb) {
        exportGridView(cxGrid5View);
        return;
    }
    // The document and summary views each have two grids to export, so a menu under the button
    // asks which one.
    QMenu* menu = m_view == Djb ? PopupMenu_Export1 : PopupMenu_Export2;
    menu->popup(btn_Export->mapToGlobal(QPoint(0, btn_Export->height())));
}

bool DocQueryWindow::exportGridView(ui::DataGrid* grid)
{
    if (grid->visibleRowCount() == 0)
        return false;
    return grid->exportToExcel();
}

void DocQueryWindow::btn_UnChkClick()
{
    // The button's state also guards calls that do not come from the button, such as the one from
    // the right-click menu.
    if (!btn_UnChk->isEnabled())
        return;
    if (m_view != Djb) {
        ui::showMsg(QStringLiteral("取消审核操作只能在“单据表”进行。"));
        return;
    }
    const QString djh = currentDjh();
    // The spec must supply unAudit. When it returns false the table is left alone; a reload
    // follows only after it returns true.
    if (djh.isEmpty() || !m_spec.unAudit(djh))
        return;
    reloadDocuments();
}

void DocQueryWindow::payDocument()
{
    // The dialog belongs to the accounts; until it is built nothing is offered.
    if (!isParaTrue(*m_spec.paySetting) || !ui::isWindowRegistered(m_spec.payWindow))
        return;
    if (m_view != Djb) {
        ui::showMsg(m_spec.payOnlyInDocuments);
        return;
    }
    const QString djh = currentDjh();
    if (djh.isEmpty())
        return;
    // The number goes to the dialog in selGSn and the answer comes back in passValue2. That is
    // emptied first, so any text found afterwards was set while the window was open and means the
    // table must be read again. Only what is set before openWindow returns is seen.
    selGSn = djh;
    passValue2.clear();
    ui::openWindow(m_spec.payWindow);
    if (!passValue2.isEmpty())
        reloadDocuments();
}

void DocQueryWindow::btnRHtClick()
{
    if (!ui::isWindowRegistered(kContractWindow) || m_view != Djb || currentDjh().isEmpty())
        return;
    // Hands the contract number to the window through seleFlag. A document without one opens
    // nothing, and the global is cleared either way, because the advanced search uses the same one
    // for its answer.
    seleFlag = q(m_spec.docQuery).fieldByName(QStringLiteral("ht_sn")).asString();
    if (!seleFlag.isEmpty())
        ui::openWindow(kContractWindow);
    seleFlag.clear();
}

// ---------------------------------------------------------------- closing

bool DocQueryWindow::formCloseQuery()
{
    for (const QString& name : m_spec.closedQueries)
        q(name).close();
    // Looks up the grids as children of the window, so those on a side's extra panel are refreshed
    // too, which refreshGridsOn does not do.
    for (ui::DataGrid* g : findChildren<ui::DataGrid*>())
        g->refresh();
    labDjxx->clear();
    labSpxx->clear();
    // The return window shows its lines through its line query: reopened, they include
    // the lines a whole return copied.
    db::DataSet& returnLines = q(m_spec.returnLineQuery);
    // An empty statement means the line query has not been given one yet, so there is nothing to
    // open again. Otherwise it must be closed first, so that opening reads the rows afresh.
    if (!returnLines.sql().isEmpty()) {
        returnLines.close();
        returnLines.open();
    }
    return true;
}

} // namespace docwin
