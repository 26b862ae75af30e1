// The audited documents tab and the waiting source documents tab of the goods receipt
// and goods issue window.
#include "foundation/lists/listmech.h"
#include "foundation/docwin/stock_doc_window.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/window_parts.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/period.h"
#include "foundation/period_menu.h"
#include "foundation/rights.h"
#include "foundation/textutil.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QButtonGroup>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace docwin {

namespace {
// The audited lists share their data sets between the two sides.
const QString kDoc = QStringLiteral("Q_Rkd");
// Master and detail work in pairs: this set holds the lines of the document kDoc stands on, and
// kSumLines holds those of the goods kSum stands on. kListQuery has no detail set.
const QString kDocLines = QStringLiteral("Q_Rksp2");
const QString kSum = QStringLiteral("Q_Rkhz");
const QString kSumLines = QStringLiteral("Q_Rkhz2");
const QString kListQuery = QStringLiteral("Q_Rklist");

using dmq::q;
// Yields an empty string when the set has no row, so callers can test the result with isEmpty() or
// put it straight into a label without checking for rows first.
QString value(db::DataSet& d, const QString& name) { return hasRows(d) ? d.fieldByName(name).asString() : QString(); }

// The grid belongs to its parent widget, but the data set is only handed over by address. It is
// shared with the code that opens and reads it by name, so it must outlive the grid.
ui::DataGrid* grid(QWidget* parent, const QString& name, const QList<ui::ColumnSpec>& cols, db::DataSet& data)
{
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(name);
    g->setColumns(cols);
    g->setDataSet(&data);
    return g;
}

QLabel* label(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}
} // namespace

// The order is relied on by position: buildQueryTab puts the document number in front of this list
// and then renames index 3, which is the unit, and it hangs a row count on index 0. Inserting or
// moving a column here means checking both places.
QList<ui::ColumnSpec> stockGoodsColumns()
{
    return {{QStringLiteral("g_sn"), QStringLiteral("商品编号")},
            {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
            {QStringLiteral("dw_name"), QStringLiteral("单位")},
            {QStringLiteral("gg_name"), QStringLiteral("作者")},
            {QStringLiteral("color_name"), QStringLiteral("出版商")}};
}

// --- building -------------------------------------------------------------------------

void StockDocWindow::buildQueryTab(QWidget* page)
{
    using ui::ColumnSpec;
    using ui::Summary;
    const QString qty = QStringLiteral("0.##");
    const QString& w = m_spec.word;
    const ColumnSpec partyName{m_spec.party + QStringLiteral("_name"), m_spec.partyWord + QStringLiteral("名称")};
    const ColumnSpec moved{field("sl"), w + QStringLiteral("数量"), qty, true, 0, Summary::Sum, true};
    const ColumnSpec sold = m_spec.soldColumn;
    // A working copy that is appended by value to several column lists below. A change to it
    // reaches only the lists built afterwards, so the order of the statements down to sumColumns
    // matters.
    QList<ColumnSpec> goods = stockGoodsColumns();
    const QList<ColumnSpec> docColumns = {
        {partyName.field, partyName.caption, {}, true, 0, Summary::Count},
        {QStringLiteral("gl_djh"), QStringLiteral("单据号")},
        {field("rq"), QStringLiteral("开单日期")},
        {QStringLiteral("ck_name"), w + QStringLiteral("仓库")},
        {field("zsl"), w + QStringLiteral("数量"), qty, true, 0, Summary::Sum, true},
        {field("checker"), QStringLiteral("审核人")},
        {field("chkrq"), QStringLiteral("审核时间")},
        {QStringLiteral("u_name"), QStringLiteral("经办人")},
        {QStringLiteral("a_name"), QStringLiteral("操作员")},
        {field("note"), QStringLiteral("备注")}};
    QList<ColumnSpec> listColumns = {{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
                                     {field("rq"), w + QStringLiteral("日期")}};
    // Only some sides show the warehouse here. The column goes in before the goods columns are
    // appended, so it stands directly after the date.
    if (m_spec.listWarehouse)
        listColumns << ColumnSpec{QStringLiteral("ck_name"), w + QStringLiteral("仓库")};
    listColumns << goods << moved << sold << partyName << ColumnSpec{field("checker"), QStringLiteral("审核人")}
                << ColumnSpec{field("chkrq"), QStringLiteral("审核日期")} << ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")}
                << m_spec.sourceColumn;
    QList<ColumnSpec> sumLineColumns = {{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count}};
    sumLineColumns << goods;
    // Index 0 is the document number and the goods columns follow it, so 1 is the goods number, 2
    // the name and 3 the unit. Only this list gets the side's own caption; the shared goods
    // columns keep theirs.
    sumLineColumns[3].caption = m_spec.sumLinesUnitCaption;
    sumLineColumns << sold << moved << ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")} << m_spec.sourceColumn
                   << partyName;
    // Done only now because listColumns and sumLineColumns already count rows on their document
    // number. The two lists built from here on, docLineColumns and sumColumns, start with the
    // goods number and need the count there.
    goods[0].summary = Summary::Count;
    QList<ColumnSpec> docLineColumns = goods;
    docLineColumns << moved << m_spec.sourceColumn;
    QList<ColumnSpec> sumColumns = goods;
    sumColumns << ColumnSpec{QStringLiteral("g_kc"), QStringLiteral("总库存数"), qty, true, 0, Summary::Sum, true}
               << m_spec.sumQuantityColumns << ColumnSpec{QStringLiteral("g_bz"), QStringLiteral("备注")};

    // Part of the object names of the grids and labels below: doc "rk" gives "Rk", and from that
    // "cxGridRkd", "cxGridRksp2" and "labRkhz". Code that looks widgets up by object name depends
    // on this spelling.
    const QString tag = m_spec.doc.left(1).toUpper() + m_spec.doc.mid(1);   // "Rk"
    auto* lay = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(m_spec.word + QStringLiteral("日期："), page));
    tdate1 = new ui::DateEdit(page);
    tdate1->setObjectName(QStringLiteral("tdate1"));
    tdate2 = new ui::DateEdit(page);
    tdate2->setObjectName(QStringLiteral("tdate2"));
    bar->addWidget(tdate1);
    bar->addWidget(new QLabel(QStringLiteral("至"), page));
    bar->addWidget(tdate2);
    // The 2 tells setPeriod to fill this tab's date boxes; the waiting tab passes 3. Choosing a
    // preset also runs the search, so no further click is needed.
    bar->addWidget(makePeriodButton(page, [this](int i) { run([this, i] { setPeriod(2, i); }); }));
    bar->addWidget(new QLabel(QStringLiteral("仓库："), page));
    comCk3 = new ui::ComboBoxSn(page);
    comCk3->setObjectName(QStringLiteral("comCk3"));
    bar->addWidget(comCk3);
    bar->addWidget(new QLabel(m_spec.partyWord + QStringLiteral("/单据号："), page));
    tkey3 = new QLineEdit(page);
    tkey3->setObjectName(m_spec.keyBox3);
    ui::installCharFilter(tkey3);
    bar->addWidget(tkey3, 1);
    auto* btnSearch3 = plainButton(page, QStringLiteral("btnSearch3"), QStringLiteral("查询(F2)"));
    bar->addWidget(btnSearch3);
    lay->addLayout(bar);

    auto* bar2 = new QHBoxLayout;
    auto* group = new QButtonGroup(page);
    const QString names[3] = {QStringLiteral("单据表"), QStringLiteral("汇总表"), QStringLiteral("明细表")};
    // The loop index becomes the button's id in the group, and that id is used as the view number
    // everywhere: 0 documents, 1 summary, 2 lines. It must agree with the order in which the pages
    // are added to views3 and with the name arrays indexed by m_view.
    for (int i = 0; i < 3; ++i) {
        rbView[i] = new QRadioButton(names[i], page);
        group->addButton(rbView[i], i);
        bar2->addWidget(rbView[i]);
    }
    rbView[0]->setChecked(true);
    bar2->addStretch();
    auto* btnView3 = plainButton(page, QStringLiteral("btnView3"), QStringLiteral("查看单据"));
    auto* btnPrin3 = plainButton(page, QStringLiteral("btnPrin3"), QStringLiteral("打印"));
    auto* btnExport3 = plainButton(page, QStringLiteral("btnExport3"), QStringLiteral("导出"));
    btnUnCheck = plainButton(page, QStringLiteral("btnUnCheck"), QStringLiteral("取消审核"));
    auto* btnExit3 = plainButton(page, QStringLiteral("btnExit3"), QStringLiteral("退出"));
    for (QPushButton* b : {btnView3, btnPrin3, btnExport3, btnUnCheck, btnExit3})
        bar2->addWidget(b);
    lay->addLayout(bar2);

    views3 = new QStackedWidget(page);
    lay->addWidget(views3, 1);

    // 单据表
    auto* split1 = new QSplitter(Qt::Vertical, views3);
    cxGridDoc = grid(split1, QStringLiteral("cxGrid%1d").arg(tag), docColumns, q(kDoc));
    auto* lower1 = new QWidget(split1);
    auto* l1 = new QVBoxLayout(lower1);
    l1->setContentsMargins(0, 0, 0, 0);
    // Stays null when the side has no detail caption. It then also tells the code below whether
    // labDoc shares a row with the caption or goes into the layout alone.
    QHBoxLayout* row1 = nullptr;
    if (!m_spec.detailCaption.isEmpty()) {
        row1 = new QHBoxLayout;
        row1->addWidget(new QLabel(m_spec.detailCaption, lower1));
    }
    labDoc = label(lower1, QStringLiteral("lab%1d").arg(tag));
    if (row1) {
        row1->addWidget(labDoc, 1);
        l1->addLayout(row1);
    } else {
        l1->addWidget(labDoc);
    }
    cxGridDocLines = grid(lower1, QStringLiteral("cxGrid%1sp2").arg(tag), docLineColumns, q(kDocLines));
    l1->addWidget(cxGridDocLines);
    views3->addWidget(split1);

    // 汇总表
    auto* split2 = new QSplitter(Qt::Vertical, views3);
    cxGridSum = grid(split2, QStringLiteral("cxGrid%1hz").arg(tag), sumColumns, q(kSum));
    auto* lower2 = new QWidget(split2);
    auto* l2 = new QVBoxLayout(lower2);
    l2->setContentsMargins(0, 0, 0, 0);
    labSum = label(lower2, QStringLiteral("lab%1hz").arg(tag));
    l2->addWidget(labSum);
    cxGridSumLines = grid(lower2, QStringLiteral("cxGrid%1hz2").arg(tag), sumLineColumns, q(kSumLines));
    l2->addWidget(cxGridSumLines);
    views3->addWidget(split2);

    // 明细表
    cxGridList = grid(views3, QStringLiteral("cxGrid%1list").arg(tag), listColumns, q(kListQuery));
    // Third page added, hence index 2 of the stack. setQueryView passes the view number straight
    // to setCurrentIndex, so reordering the addWidget calls would show the wrong list under a
    // button.
    views3->addWidget(cxGridList);

    // idClicked is emitted for a user's click and not for setChecked, so setQueryView can check
    // the button itself without being called a second time.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { run([this, id] { setQueryView(id); }); });
    connect(btnSearch3, &QPushButton::clicked, this, [this] { run([this] { btnSearch3Click(); }); });
    ui::setSearchBox(tkey3, [this] { run([this] { btnSearch3Click(); }); });
    lists::searchLandsOnCode(tkey3, {cxGridDoc, cxGridSum, cxGridList});
    connect(btnView3, &QPushButton::clicked, this, [this] { run([this] { btnView3Click(); }); });
    connect(btnPrin3, &QPushButton::clicked, this, [this] { run([this] { btnPrin3Click(); }); });
    connect(btnExport3, &QPushButton::clicked, this, [this] { run([this] { btnExport3Click(); }); });
    connect(btnUnCheck, &QPushButton::clicked, this, [this] { run([this] { btnUnCheckClick(); }); });
    connect(btnExit3, &QPushButton::clicked, this, &QDialog::close);
    // Moving through the upper grid reloads the lower one. The search methods call the same
    // loaders themselves after a refresh, so the detail does not depend on the grid reporting a
    // row change.
    connect(cxGridDoc, &ui::DataGrid::currentRowChanged, this, [this] { run([this] { setDocLines(); }); });
    connect(cxGridSum, &ui::DataGrid::currentRowChanged, this, [this] { run([this] { setGoodsLines(); }); });
    // cxGridSum is left out and its detail grid takes its place: a summary row stands for one
    // goods over many documents and has no document number to open, while each row of the other
    // three grids carries one.
    for (ui::DataGrid* g : {cxGridDoc, cxGridSumLines, cxGridList})
        connect(g, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnView3Click(); }); });
}

void StockDocWindow::buildWaitingTab(QWidget* page)
{
    const QString& w = m_spec.word;
    auto* lay = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(m_spec.waitingDateCaption, page));
    tdate41 = new ui::DateEdit(page);
    tdate41->setObjectName(QStringLiteral("tdate41"));
    tdate42 = new ui::DateEdit(page);
    tdate42->setObjectName(QStringLiteral("tdate42"));
    bar->addWidget(tdate41);
    bar->addWidget(new QLabel(QStringLiteral("至"), page));
    bar->addWidget(tdate42);
    // Any value but 2 makes setPeriod fill this tab's boxes and search the waiting documents.
    bar->addWidget(makePeriodButton(page, [this](int i) { run([this, i] { setPeriod(3, i); }); }));
    bar->addWidget(new QLabel(QStringLiteral("按%1/单据号/单据备注查询：").arg(m_spec.partyWord), page));
    tkey4 = new QLineEdit(page);
    tkey4->setObjectName(m_spec.keyBox4);
    ui::installCharFilter(tkey4);
    bar->addWidget(tkey4, 1);
    auto* btnSearch4 = plainButton(page, QStringLiteral("btnSearch4"), QStringLiteral("查询(F2)"));
    bar->addWidget(btnSearch4);
    lay->addLayout(bar);

    auto* bar2 = new QHBoxLayout;
    // The object name is put together from the side: doc "rk" gives "btn_Zdrk4". The caption takes
    // the side's word in the same way, for example "整单入库".
    auto* btnWhole = plainButton(page, QStringLiteral("btn_Zd") + m_spec.doc + QLatin1Char('4'), QStringLiteral("整单") + w);
    auto* btnQxck = plainButton(page, QStringLiteral("btn_Qxck"), QStringLiteral("取消") + w);
    auto* btnExport4 = plainButton(page, QStringLiteral("btnExport4"), QStringLiteral("导出"));
    auto* btnExit4 = plainButton(page, QStringLiteral("btnExit4"), QStringLiteral("退出"));
    for (QPushButton* b : {btnWhole, btnQxck, btnExport4, btnExit4})
        bar2->addWidget(b);
    bar2->addStretch();
    lay->addLayout(bar2);

    auto* split = new QSplitter(Qt::Vertical, page);
    // Unlike the audited lists, both the grid names and the data sets of this tab come from the
    // side's source document, through m_spec.source, sourceQuery() and sourceLinesQuery().
    cxGridWaiting = grid(split, QStringLiteral("cxGrid%1d").arg(m_spec.source), m_spec.waitingColumns, q(sourceQuery()));
    auto* lower = new QWidget(split);
    auto* ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    labWaiting = label(lower, QStringLiteral("lab%1d").arg(m_spec.source));
    ll->addWidget(labWaiting);
    cxGridWaitingLines =
        grid(lower, QStringLiteral("cxGrid%1sp2").arg(m_spec.source), m_spec.waitingLineColumns, q(sourceLinesQuery()));
    ll->addWidget(cxGridWaitingLines);
    lay->addWidget(split, 1);

    connect(btnSearch4, &QPushButton::clicked, this, [this] { run([this] { btnSearch4Click(); }); });
    ui::setSearchBox(tkey4, [this] { run([this] { btnSearch4Click(); }); });
    lists::searchLandsOnCode(tkey4, {cxGridWaiting});
    connect(btnWhole, &QPushButton::clicked, this, [this] { run([this] { btnWhole4Click(); }); });
    connect(btnQxck, &QPushButton::clicked, this, [this] { run([this] { btn_QxckClick(); }); });
    connect(btnExport4, &QPushButton::clicked, this, [this] { run([this] { btnExport4Click(); }); });
    connect(btnExit4, &QPushButton::clicked, this, &QDialog::close);
    connect(cxGridWaiting, &ui::DataGrid::currentRowChanged, this, [this] { run([this] { setWaitingLines(); }); });
}

void StockDocWindow::setPeriod(int tab, int preset)
{
    // Both dates are output arguments of periodPresetDates and are written to the boxes before the
    // search starts, because the search reads its limits back from the boxes.
    QDate from, to;
    periodPresetDates(preset, from, to);
    if (tab == 2) {
        tdate1->setDate(from);
        tdate2->setDate(to);
        btnSearch3Click();
    } else {
        tdate41->setDate(from);
        tdate42->setDate(to);
        btnSearch4Click();
    }
}

// --- audited documents ----------------------------------------------------------------

void StockDocWindow::setQueryView(int view)
{
    // Out of range values are clamped, so -1 becomes 0 and 5 becomes 2. m_view indexes
    // three-element arrays in the view, print and export methods and must stay within 0 to 2.
    m_view = qBound(0, view, 2);
    rbView[m_view]->setChecked(true);
    views3->setCurrentIndex(m_view);
    // Searches on each switch because btnSearch3Click fills only the view shown. The other views
    // still hold whatever their own last search found, perhaps under different conditions.
    btnSearch3Click();
}

namespace {
// The conditions every audited list shares, and their parameters.
struct AuditedFilter {
    QString warehouse, key, from, to, dateField, party;
    bool bound = false;
    db::Params params() const
    {
        // params() and sql() must test the same conditions, so that each placeholder in the text
        // has its value and no value is left over. With warehouse "-1", an empty key and bound
        // false, only :d1 and :d2 are passed and the text names only those two. A new condition
        // has to be added to both methods.
        db::Params ps{{QStringLiteral(":d1"), from}, {QStringLiteral(":d2"), endOfDay(to)}};
        if (bound)
            ps.append({QStringLiteral(":asn"), loginASn});
        if (warehouse != QLatin1String("-1"))
            ps.append({QStringLiteral(":w"), warehouse});
        if (!key.isEmpty())
            ps.append({QStringLiteral(":k"), likeKey(key)});
        return ps;
    }
    // The query with its conditions on the aliases of its header h, warehouse v and party p.
    QString sql(const FilteredSql& q) const
    {
        // Collects the conditions as text, each starting with " and ", so the query must already
        // have a where clause in front of its {f} marker. Only aliases and column names are pasted
        // in; the values from the boxes go through the parameters.
        QString f;
        if (bound)
            f += QStringLiteral(" and %1.ck_asn like '%'||:asn||'%' ").arg(q.warehouse);
        if (warehouse != QLatin1String("-1"))
            f += QStringLiteral(" and %1.ck_sn=:w ").arg(q.head);
        // One key searches four columns. With head h, party alias p and party "ghs" these are
        // h.gl_djh, p.ghs_name, p.ghs_jm and p.ghs_sn. The brackets keep the or-terms from
        // loosening the other conditions, and the escape character belongs with the likeKey() call
        // in params().
        if (!key.isEmpty())
            f += QStringLiteral(" and (%1.gl_djh like '%'||:k||'%' escape '\\' or %2.%3_name like '%'||:k||'%' escape '\\' "
                                "or %2.%3_jm like '%'||:k||'%' escape '\\' or %2.%3_sn like '%'||:k||'%' escape '\\') ")
                     .arg(q.head, q.party, party);
        f += QStringLiteral(" and %1.%2>=:d1 and %1.%2<=:d2 ").arg(q.head, dateField);
        // Works on a copy, so the template in the spec keeps its marker for the next search. The
        // replacement covers every {f} in the text, which lets a query with several parts filter
        // each of them alike.
        QString s = q.sql;
        return s.replace(QStringLiteral("{f}"), f);
    }
};
} // namespace

// The audited lists' conditions as the tab's boxes set them.
static AuditedFilter auditedFilterOf(const StockDocWindow& w, const QString& dateField)
{
    AuditedFilter f;
    // With nothing selected the combo box counts as "-1", the value for which params() and sql()
    // both leave the warehouse condition out.
    f.warehouse = w.comCk3->currentIndex() >= 0 ? w.comCk3->currentSn() : QStringLiteral("-1");
    f.key = replaceSqlChars(w.tkey3->text().trimmed());
    f.from = w.tdate1->text();
    f.to = w.tdate2->text();
    f.dateField = dateField;
    f.party = w.spec().party;
    f.bound = StockDocWindow::boundToWarehouses();
    return f;
}

// Runs only the query of the current view and then reloads that view's detail, which also clears
// the lower grid when the search finds nothing. The line list has no detail, so its branch ends
// with the refresh.
void StockDocWindow::btnSearch3Click()
{
    const AuditedFilter f = auditedFilterOf(*this, field("rq"));
    const db::Params ps = f.params();
    if (m_view == 0) {
        openQuerySql(q(kDoc), f.sql(m_spec.docSql), ps);
        cxGridDoc->refresh();
        setDocLines();
    } else if (m_view == 1) {
        openQuerySql(q(kSum), f.sql(m_spec.sumSql), ps);
        cxGridSum->refresh();
        setGoodsLines();
    } else {
        openQuerySql(q(kListQuery), f.sql(m_spec.listSql), ps);
        cxGridList->refresh();
    }
}

void StockDocWindow::setDocLines()
{
    db::DataSet& h = q(kDoc);
    db::DataSet& l = q(kDocLines);
    // Without a header row the old lines must go as well, otherwise the lower grid and its label
    // would still describe a document that is no longer listed.
    if (!hasRows(h)) {
        l.close();
        labDoc->clear();
        cxGridDocLines->refresh();
        return;
    }
    const QString n = value(h, QStringLiteral("gl_djh"));
    labDoc->setText(QStringLiteral("单据号：%1    仓库：%2").arg(n, value(h, QStringLiteral("ck_name"))));
    // The single value is passed without a name, unlike the named values of the filtered queries.
    // The spec's SQL must therefore take exactly one parameter, the document number.
    openQuerySql(l, m_spec.docLinesSql, {{QString(), n}});
    if (l.isEmpty()) {
        l.close();
        labDoc->clear();
    }
    cxGridDocLines->refresh();
}

void StockDocWindow::setGoodsLines()
{
    db::DataSet& g = q(kSum);
    db::DataSet& l = q(kSumLines);
    if (!hasRows(g)) {
        l.close();
        labSum->clear();
        cxGridSumLines->refresh();
        return;
    }
    labSum->setText(value(g, QStringLiteral("g_name")));
    // Builds the filter anew from the boxes and uses the same conditions as the summary query,
    // with :g added for the chosen goods. sumLinesSql therefore needs both the {f} marker and a :g
    // placeholder.
    const AuditedFilter f = auditedFilterOf(*this, field("rq"));
    db::Params ps = f.params();
    ps.append({QStringLiteral(":g"), value(g, QStringLiteral("g_sn"))});
    openQuerySql(l, f.sql(m_spec.sumLinesSql), ps);
    cxGridSumLines->refresh();
}

void StockDocWindow::btnView3Click()
{
    // The summary view reads the document number from its detail set, since kSum has none. This
    // differs from printing and exporting, which use the summary rows themselves. An empty number
    // means no row, and nothing is opened.
    const QString names[3] = {kDoc, kSumLines, kListQuery};
    const QString n = value(q(names[m_view]), QStringLiteral("gl_djh"));
    if (!n.isEmpty())
        setPrinPara(n, QStringLiteral("2"), false);
}

void StockDocWindow::btnPrin3Click()
{
    const QString names[3] = {kDoc, kSum, kListQuery};
    db::DataSet& d = q(names[m_view]);
    if (!hasRows(d))
        return;
    // The set's name goes both into the layout and into setDataSet, and the two must match for the
    // report's bands to find their rows. Likewise date1 and date2 are the names used in the
    // subtitle pattern.
    const QString set = names[m_view];
    const StockListReport& r = m_spec.reports[m_view];
    report::Report rep;
    rep.setTemplate(report::makeListLayout(r.title, r.columns, set, true,
                                           r.periodSubtitle ? QStringLiteral("查询日期：[date1]至[date2]") : QString()));
    rep.setVariable(QStringLiteral("date1"), tdate1->text());
    rep.setVariable(QStringLiteral("date2"), tdate2->text());
    rep.setDataSet(set, &d);
    rep.showPreview(this);
}

void StockDocWindow::btnExport3Click()
{
    const QString names[3] = {kDoc, kSum, kListQuery};
    ui::DataGrid* grids[3] = {cxGridDoc, cxGridSum, cxGridList};
    if (hasRows(q(names[m_view])))
        grids[m_view]->exportToExcel();
}

void StockDocWindow::btnUnCheckClick()
{
    // A disabled button emits no click, so this check matters for direct calls of the method.
    if (!btnUnCheck->isEnabled())
        return;
    if (m_view != 0) {
        ui::showMsg(QStringLiteral("取消审核只能在单据表进行！"));
        return;
    }
    db::DataSet& h = q(kDoc);
    if (!hasRows(h))
        return;
    const QString n = value(h, QStringLiteral("gl_djh"));
    const QString checker = value(h, field("checker"));
    // Passes for the administrator role, for the person who audited the document, or when
    // checkAdminQx grants the right to undo others' audits. The tests run in that order, so
    // checkAdminQx is reached only if the first two fail. The auditor is compared by name, as the
    // document stores it.
    if (loginRSn != adminRoleSn() && checker != loginAName &&
        !checkAdminQx(m_spec.right, m_spec.othersUnAuditRight, checker)) {
        ui::showMsg(QStringLiteral("单据：") + n + QStringLiteral("，的审核人：") + checker + QStringLiteral("\r\n\r\n") +
                    QStringLiteral("不允许其他人取消审核！"));
        return;
    }
    // An empty text means the document may be un-audited; anything else is the message to show. It
    // is asked before the confirmation so that the user does not confirm something that is then
    // refused.
    const QString cancelled = m_spec.cancelledRefusal(n);
    if (!cancelled.isEmpty()) {
        ui::showMsg(cancelled);
        return;
    }
    if (!ui::askYesNo(QStringLiteral("您的操作将取消当前已审核的单据，确认吗？")))
        return;
    unCheck(n);
    // Runs even if unCheck stopped at its gate, as that method reports nothing back. The list is
    // read again and shows the document's actual state either way.
    btnSearch3Click();
}

void StockDocWindow::unCheck(const QString& n)
{
    // The gate comes before the change: if passPdGate says no, the document is left as it was and
    // unCheckDocument is not reached.
    if (!passPdGate(checkPdBeforeUnAudit(n)))
        return;
    m_spec.unCheckDocument(n);
}

// --- source documents waiting -----------------------------------------------------------

void StockDocWindow::btnSearch4Click()
{
    db::Params ps;
    // waitingQuery returns the SQL and fills ps as it goes, so it has to finish in its own
    // statement before openQuerySql uses both.
    const QString sql = waitingQuery(tdate41->text(), endOfDay(tdate42->text()), replaceSqlChars(tkey4->text().trimmed()), ps);
    openQuerySql(q(sourceQuery()), sql, ps);
    cxGridWaiting->refresh();
    setWaitingLines();
}

void StockDocWindow::setWaitingLines()
{
    db::DataSet& h = q(sourceQuery());
    db::DataSet& l = q(sourceLinesQuery());
    if (!hasRows(h)) {
        l.close();
        labWaiting->clear();
        cxGridWaitingLines->refresh();
        return;
    }
    const QString source = value(h, m_spec.sourceNumberField);
    labWaiting->setText(m_spec.waitingLabel.arg(source, value(h, m_spec.party + QStringLiteral("_name"))));
    openQuerySql(l, m_spec.waitingLinesSql, {{QString(), source}});
    // Whether a source document without lines also loses its label depends on the side. Where the
    // flag is off, the label keeps naming the document above an empty grid.
    if (m_spec.waitingEmptyClears && l.isEmpty()) {
        l.close();
        labWaiting->clear();
    }
    cxGridWaitingLines->refresh();
}

void StockDocWindow::btnWhole4Click()
{
    db::DataSet& h = q(sourceQuery());
    if (!hasRows(h))
        return;
    const QString source = value(h, m_spec.sourceNumberField);
    if (wholeRefused(source, value(h, QStringLiteral("ck_sn"))))
        return;
    // Must come before takeWhole, which writes under number(). The refusal test stands earlier
    // still, so a refused source document does not use up a number.
    ensureOwnNumber();
    m_spec.takeWhole(number(), source, true);
    *m_spec.chosenParty = value(h, m_spec.party + QStringLiteral("_sn"));
    partyBox->setText(value(h, m_spec.party + QStringLiteral("_name")));
    // Carries the source document's warehouse and operator over by their displayed names. On sides
    // with wholeTakeClearsUnknown, findText gives -1 for a name not in the list, and setting that
    // index empties the box; the others leave the matter to selectText.
    for (auto [box, name] : {std::pair{comCk, "ck_name"}, std::pair{comUser, "u_name"}}) {
        const QString text = value(h, QLatin1String(name));
        if (m_spec.wholeTakeClearsUnknown)
            box->setCurrentIndex(box->findText(text));
        else
            box->selectText(text);
    }
    openGridViewData(number());
    updateBottomJe();
    // Keeps cxPage from announcing the page change, so handlers connected to it do not run on top
    // of the loading just done here. The block lasts until the end of the method.
    const QSignalBlocker block(cxPage);
    cxPage->setCurrentIndex(0);
}

void StockDocWindow::btn_QxckClick()
{
    db::DataSet& h = q(sourceQuery());
    if (!hasRows(h))
        return;
    if (!ui::askYesNo(m_spec.cancelQuestion))
        return;
    // Only the source number is passed on; what is cancelled is up to the side's cancelRest. The
    // search afterwards rebuilds both grids from the changed data.
    m_spec.cancelRest(value(h, m_spec.sourceNumberField));
    btnSearch4Click();
}

void StockDocWindow::btnExport4Click()
{
    if (hasRows(q(sourceQuery())))
        cxGridWaiting->exportToExcel();
}

} // namespace docwin
