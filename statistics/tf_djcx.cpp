/*
 * Gathers the headers of ten kinds of stock document into one list, filters that list in memory
 * and shows or reprints the focused document. A table of branches becomes one "union all" select
 * opened into Q_Djcx1. The number in the focused row then chooses, by its first two letters, the
 * line table read into Q_Djcx2 and the print template. Both grids stay attached to these data
 * sets, so after a data set is reopened or closed its grid has to be refreshed. Activation clears
 * the old filter before loading, and each change of list or filter ends in setDjDetail so that the
 * lower grid follows the upper one.
 */
#include "statistics/tf_djcx.h"

#include "foundation/lists/listmech.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/printing.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "foundation/lists/listparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TF_Djcx* F_Djcx = nullptr;

namespace {

// Both data sets are looked up by name at each use, so the queries here and the grids attached in
// the constructor work on the same two objects.
db::DataSet& qList() { return DM().Q(QStringLiteral("Q_Djcx1")); }
db::DataSet& qLines() { return DM().Q(QStringLiteral("Q_Djcx2")); }

// One kind of document header mapped onto the list's columns.
struct Branch {
    // Selected as the last column of the branch. Nothing sorts by it: the rows come in the order
    // of kBranches, so the array has to stay in ascending dsort order.
    int dsort;
    const char* kind;
    const char* table;
    const char* djh;
    const char* rq;
    // An empty yfje makes both amounts 0. sfje is not tested on its own, so fill both or leave
    // both empty.
    const char* yfje;      // "" for none (0)
    const char* sfje;
    const char* party;     // "ghs" supplier, "kh" customer, "" none
    const char* ck;        // warehouse column
    // For transfers this is ck_out, so both the warehouse name shown and the binding condition
    // refer to that column's warehouse.
    const char* djh2;      // column, or "" for the dashes, or nullptr for an empty text
    const char* note;
    const char* status;    // status column, "" for every row
    // When false, the user table is not joined and u_name comes out as an empty text.
    bool handler;          // has u_sn
};

// A new kind needs a row here and its number prefix in kLines. To be reprinted it also needs a row
// in the table inside btnChaKanClick.
const Branch kBranches[] = {
    {1, "采购进货单", "jxc_jhd", "j_sn", "j_jhrq", "j_yfje", "j_sfje", "ghs", "ck_sn", "j_sn2", "j_note", "j_status", true},
    {2, "采购退货单", "jxc_thd", "gl_djh", "th_thrq", "th_yfje", "th_sfje", "ghs", "ck_sn", nullptr, "th_note", "th_status", true},
    {4, "商品销售单", "jxc_lsxsd", "gl_djh", "ls_xsrq", "ls_yfje", "ls_sfje", "kh", "ck_sn", "gl_djh2", "ls_note", "ls_status", true},
    {5, "顾客退货单", "jxc_xsthd", "gl_djh", "th_xsrq", "th_yfje", "th_sfje", "kh", "ck_sn", nullptr, "th_note", "th_status", true},
    {7, "库存调拨单", "jxc_kcdbd", "gl_djh", "db_dbrq", "", "", "", "ck_out", "", "db_note", "db_status", true},
    {8, "商品报损单", "jxc_bsd", "gl_djh", "bs_bsrq", "", "", "", "ck_sn", "", "bs_note", "bs_status", true},
    {9, "商品报溢单", "jxc_byd", "gl_djh", "by_byrq", "", "", "", "ck_sn", "", "by_note", "by_status", true},
    {10, "商品拆分单", "jxc_cfd", "gl_djh", "cf_cfrq", "", "", "", "ck_sn", "", "cf_note", "cf_status", true},
    {11, "商品捆绑单", "jxc_kbd", "gl_djh", "kb_kbrq", "", "", "", "ck_sn", "", "kb_note", "kb_status", true},
    {12, "赠品兑换单", "jxc_dhd", "gl_djh", "dh_dhrq", "", "", "", "ck_sn", "", "dh_note", "", false},
};

// Builds the select of one kind. Union all pairs columns by position, so each path through the ifs
// has to yield the same twelve columns in the same order. The jxc_dhd row, unbound, takes the
// plain choices: 0 for both amounts, dashes for ghskh and djh2, an empty u_name, 12 as dsort, a
// join to the warehouse only and no where clause.
QString branchSql(const Branch& b, bool bound)
{
    // The kind captions are Chinese literals, so the strings are decoded as UTF-8 and not as
    // Latin-1.
    const auto s = [](const char* c) { return QString::fromUtf8(c); };
    QString cols = QStringLiteral("select d.%1 as djh,d.%2 as rq,'%3' as zflx,").arg(s(b.djh), s(b.rq), s(b.kind));
    // Tests the first character, so the field must point to a string, if only an empty one. Of the
    // text fields djh2 alone may be null.
    if (*b.yfje)
        cols += QStringLiteral("d.%1 as yfje,d.%2 as sfje,").arg(s(b.yfje), s(b.sfje));
    else
        cols += QStringLiteral("0 as yfje,0 as sfje,");
    const QString party = s(b.party);
    if (party == QLatin1String("ghs"))
        cols += QStringLiteral("p.ghs_name as ghskh,");
    else if (party == QLatin1String("kh"))
        cols += QStringLiteral("p.kh_name as ghskh,");
    else
        cols += QStringLiteral("'---------' as ghskh,");
    cols += b.handler ? QStringLiteral("u.u_name as u_name,") : QStringLiteral("'' as u_name,");
    cols += QStringLiteral("c.ck_name as ck_name,");
    // The null test has to come first, since the next test reads through the pointer.
    if (!b.djh2)
        cols += QStringLiteral("'' as djh2,");
    else if (!*b.djh2)
        cols += QStringLiteral("'------' as djh2,");
    else
        cols += QStringLiteral("d.%1 as djh2,").arg(s(b.djh2));
    cols += QStringLiteral("d.%1 as dnote,d.a_name as a_name,%2 as dsort").arg(s(b.note)).arg(b.dsort);

    // The alias p exists only for a supplier or customer kind and u only with a handler, under the
    // same conditions as the columns above that use them. The joins are inner: a header whose
    // partner, user or warehouse has no matching row does not appear in the list.
    QString from = QStringLiteral(" from %1 d").arg(s(b.table));
    if (party == QLatin1String("ghs"))
        from += QStringLiteral(" inner join jxc_ghsxx p on d.ghs_sn=p.ghs_sn");
    else if (party == QLatin1String("kh"))
        from += QStringLiteral(" inner join jxc_khxx p on d.kh_sn=p.kh_sn");
    if (b.handler)
        from += QStringLiteral(" inner join jxc_user u on d.u_sn=u.u_sn");
    from += QStringLiteral(" inner join jxc_ckxx c on d.%1=c.ck_sn").arg(s(b.ck));

    QStringList where;
    if (*b.status)
        where << QStringLiteral("d.%1=1").arg(s(b.status));
    // The condition is on the joined warehouse row, so the join to jxc_ckxx is needed here as well
    // as for the name. :asn enters the text only when bound is true, and setInitValue supplies the
    // value under the same test.
    if (bound)
        where << QStringLiteral("c.ck_asn like '%'||:asn||'%'");
    return cols + from + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and ")));
}

// Lines of a document by the number's first two letters: table, quantity, number column.
struct LineKind {
    const char* prefix;
    const char* table;
    const char* qty;
    const char* number;
};
// The number column has to be the one that kBranches selects as djh for the kind: j_sn for CJ and
// gl_djh for the other prefixes.
const LineKind kLines[] = {
    {"CJ", "jxc_jhsp", "jh_sl", "j_sn"},   {"CT", "jxc_thsp", "th_sl", "gl_djh"},
    {"XS", "jxc_lsxssp", "ls_sl", "gl_djh"}, {"XT", "jxc_xsthsp", "th_sl", "gl_djh"},
    {"DB", "jxc_dbsp", "db_sl", "gl_djh"},  {"BS", "jxc_bssp", "bs_sl", "gl_djh"},
    {"BY", "jxc_bysp", "by_sl", "gl_djh"},  {"CF", "jxc_cfsp", "cf_sl", "gl_djh"},
    {"KB", "jxc_kbsp", "kb_sl", "gl_djh"},  {"DH", "jxc_dhzp", "dh_sl", "gl_djh"},
};

// The list is narrowed to the login's warehouses only if the setting is "1" and the login does not
// have the administrator role.
bool bindingApplies() { return csCgyh == QLatin1String("1") && loginRSn != adminRoleSn(); }

} // namespace

TF_Djcx::TF_Djcx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Djcx"));
    setWindowTitle(QStringLiteral("单据查询"));
    // the documents' nine columns of figures and names in the program's font, and beside
    // them room for a note wrapped in its column rather than out of sight
    resize(1200, 640);
    auto* top = new QVBoxLayout(this);

    auto* explain = new QLabel(QStringLiteral("单据查询可以查询系统中的所有有关库存操作的单据，包括：\r"
                                              "采购进货单、采购退货单、销售单、销售退货单、库存调拨单、库存报损单、库存报溢单等。"),
                               this);
    explain->setWordWrap(true);
    top->addWidget(explain);

    auto* bar = new QHBoxLayout;
    tname = lists::addKeyBox(this, bar, QStringLiteral("输入单据号、原始单号或备注信息进行查询："), QStringLiteral("tname"));
    btnSearch = new QPushButton(QStringLiteral("查询(F2)"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnChaKan = new QPushButton(QStringLiteral("查看单据"), this);
    btnChaKan->setObjectName(QStringLiteral("btnChaKan"));
    btnExit = new QPushButton(QStringLiteral("退出"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    // In a dialog Qt may let Enter press an auto-default button; with this off, Enter in the
    // search box is left to the search handler.
    for (auto* b : {btnSearch, btnChaKan, btnExit}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    top->addLayout(bar);

    auto* split = new QSplitter(Qt::Vertical, this);
    cxGrid1 = new ui::DataGrid(split);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setDataSet(&qList());
    const QString money = QStringLiteral("￥#,##0.00");
    // The fields a_name and dsort are selected by the query but have no column here.
    cxGrid1->setColumns({
        {QStringLiteral("djh"), QStringLiteral("单据号"), {}, true, 120, ui::Summary::Count, false, QStringLiteral("单据合计：")},
        {QStringLiteral("rq"), QStringLiteral("开单日期"), {}, true, 90},
        {QStringLiteral("zflx"), QStringLiteral("单据类型"), {}, true, 90},
        {QStringLiteral("ghskh"), QStringLiteral("供货商/客户"), {}, true, 150},
        {QStringLiteral("ck_name"), QStringLiteral("仓库名称"), {}, true, 90},
        {QStringLiteral("yfje"), QStringLiteral("应付金额"), money, true, 90, ui::Summary::None, true},
        {QStringLiteral("sfje"), QStringLiteral("实付金额"), money, true, 90, ui::Summary::None, true},
        {QStringLiteral("u_name"), QStringLiteral("经办人"), {}, true, 80},
        {QStringLiteral("djh2"), QStringLiteral("原始单号"), {}, true, 120},
        {QStringLiteral("dnote"), QStringLiteral("备注"), {}, true, 160},
    });

    auto* lower = new QWidget(split);
    auto* lowerBox = new QVBoxLayout(lower);
    lowerBox->setContentsMargins(0, 0, 0, 0);
    lblDetail = new QLabel(lower);
    lblDetail->setObjectName(QStringLiteral("lblDetail"));
    lowerBox->addWidget(lblDetail);
    cxGrid2 = new ui::DataGrid(lower);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setDataSet(&qLines());
    cxGrid2->setColumns({
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 100, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 220},
        {QStringLiteral("dw_name"), QStringLiteral("单位"), {}, true, 50},
        {QStringLiteral("gg_name"), QStringLiteral("作者"), {}, true, 120},
        {QStringLiteral("color_name"), QStringLiteral("出版商"), {}, true, 150},
        {QStringLiteral("sl"), QStringLiteral("数量"), QStringLiteral("0.00"), true, 80, ui::Summary::Sum, true},
    });
    lowerBox->addWidget(cxGrid2);
    // Both widgets already have the splitter as parent; adding them again fixes their order, list
    // at index 0 and lines at index 1, which the stretch factors 3 and 2 below rely on.
    split->addWidget(cxGrid1);
    split->addWidget(lower);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    top->addWidget(split, 1);

    connect(btnSearch, &QPushButton::clicked, this, [this] { run([this] { btnSearchClick(); }); });
    ui::setSearchBox(tname, [this] { run([this] { btnSearchClick(); }); });
    lists::searchLandsOnCode(tname, {cxGrid1});
    connect(btnChaKan, &QPushButton::clicked, this, [this] { run([this] { btnChaKanClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    connect(cxGrid1, &ui::DataGrid::currentRowChanged, this, [this](int) { run([this] { setDjDetail(); }); });
    // The lines and the label are brought up to date first, so that they show the same document as
    // the preview that opens over them.
    connect(cxGrid1, &ui::DataGrid::rowDoubleClicked, this, [this](int) {
        run([this] {
            setDjDetail();
            btnChaKanClick();
        });
    });
    bindKey(Qt::Key_F2, [this] { run([this] { btnSearchClick(); }); });
}

// The kinds follow one another in their dsort order, each in the order its header table
// is read: what "order by dsort" gave (its sort keeps the order of equal keys), without
// sorting every document of the file on opening.
QString TF_Djcx::listSql(bool bound)
{
    QStringList parts;
    // Plain "union" would also compare whole rows to drop duplicates; "union all" just appends one
    // branch after another.
    for (const Branch& b : kBranches)
        parts << branchSql(b, bound);
    return parts.join(QStringLiteral(" union all "));
}

// The comparison is exact, case included. "CJ" gives the lines of jxc_jhsp with jh_sl as sl, where
// s.j_sn=?, in id order. The quantity is renamed to sl for each kind, so one set of grid columns
// serves them all.
QString TF_Djcx::linesSql(const QString& prefix)
{
    for (const LineKind& k : kLines) {
        if (prefix == QLatin1String(k.prefix))
            return QStringLiteral("select s.%1 as sl,g.g_sn,g.g_name,g.dw_name,g.gg_name,g.color_name from %2 s "
                                  "inner join jxc_goods g on s.g_sn=g.g_sn where s.%3=? order by s.id")
                .arg(QLatin1String(k.qty), QLatin1String(k.table), QLatin1String(k.number));
    }
    return {};
}

void TF_Djcx::formActivate()
{
    tname->clear();
    // The old filter keeps the text and column positions of the last search. Left in place, it
    // would hide rows of the fresh list while the search box is empty.
    cxGrid1->setRowFilter(nullptr);
    run([this] { setInitValue(); });
}

bool TF_Djcx::formCloseQuery()
{
    // The data sets close first; the refreshes then let the grids drop the rows they were showing.
    qList().close();
    qLines().close();
    cxGrid1->refresh();
    cxGrid2->refresh();
    return true;
}

void TF_Djcx::setInitValue()
{
    const bool bound = bindingApplies();
    db::Params ps;
    // The parameter goes along only when the SQL contains :asn.
    if (bound)
        ps.append({QStringLiteral(":asn"), loginASn});
    openQuerySql(qList(), listSql(bound), ps);
    cxGrid1->refresh();
    // The refresh comes before this so that the row count is that of the new list. Moving the
    // focus may already run setDjDetail through currentRowChanged; the call below also covers an
    // empty list and a focus that did not move.
    if (cxGrid1->visibleRowCount() > 0)
        cxGrid1->setCurrentViewRow(0);
    setDjDetail();
}

QString TF_Djcx::currentDjh() const
{
    if (cxGrid1->visibleRowCount() == 0 || !qList().active())
        return {};
    // A view row counts only the rows the filter lets through, so it has to be translated before
    // the data set is read: if only data rows 4 and 9 pass, view row 1 stands for data row 9. With
    // no current index the row is -1 and the first visible row is taken.
    int viewRow = cxGrid1->view()->currentIndex().row();
    if (viewRow < 0)
        viewRow = 0;
    const int row = cxGrid1->sourceRow(viewRow);
    return row < 0 ? QString() : qList().cellText(row, qList().fieldIndex(QStringLiteral("djh")));
}

void TF_Djcx::setDjDetail()
{
    const QString djh = currentDjh();
    if (djh.isEmpty()) {
        qLines().close();
        cxGrid2->refresh();
        lblDetail->clear();
        return;
    }
    lblDetail->setText(QStringLiteral("单据") + djh + QStringLiteral("的详细内容："));
    const QString sql = linesSql(djh.left(2));
    // An unknown prefix keeps the label with the number, but the lines are closed so that those of
    // the previous document do not stay under it.
    if (sql.isEmpty()) {
        qLines().close();
    } else {
        // The parameter has no name because linesSql marks its place with a plain "?", unlike the
        // named :asn of the list.
        openQuerySql(qLines(), sql, {{QString(), djh}});
    }
    cxGrid2->refresh();
}

void TF_Djcx::btnSearchClick()
{
    const QString t = replaceSqlChars(tname->text().trimmed());
    db::DataSet& q = qList();
    const int cDjh = q.fieldIndex(QStringLiteral("djh"));
    const int cDjh2 = q.fieldIndex(QStringLiteral("djh2"));
    const int cNote = q.fieldIndex(QStringLiteral("dnote"));
    // An empty text shows the whole list again. A negative cDjh means the data set has no such
    // field to search, and then no filter is set either.
    if (t.isEmpty() || cDjh < 0) {
        cxGrid1->setRowFilter(nullptr);
    } else {
        // The filter is called after this function has returned, so the text and column positions
        // are captured by value. A row passes if one of the three columns contains the text,
        // whatever the case: "cj" finds numbers beginning with CJ as well as a note with "cj" in
        // it.
        cxGrid1->setRowFilter([&q, t, cDjh, cDjh2, cNote](int row) {
            for (int c : {cDjh, cDjh2, cNote})
                if (q.cellText(row, c).contains(t, Qt::CaseInsensitive))
                    return true;
            return false;
        });
    }
    // The earlier row may be filtered out, so the focus goes to the first match. With no match
    // setDjDetail finds an empty number and clears the lower part.
    if (cxGrid1->visibleRowCount() > 0)
        cxGrid1->setCurrentViewRow(0);
    setDjDetail();
}

void TF_Djcx::btnChaKanClick()
{
    const QString djh = currentDjh();
    if (djh.isEmpty())
        return;
    const QString prefix = djh.left(2);
    // Template and print kind by the number's prefix; gift exchanges have no reprint.
    struct Kind {
        const char* prefix;
        QString file;
        const char* kind;
    };
    // Picks one of two template files by the operator's right to see cost prices: for CJ, cgjh.fr3
    // with the right and cgjh2.fr3 without it.
    const auto pick = [](const char* withCost, const char* without) {
        return QString::fromLatin1(qxShowCbj ? withCost : without);
    };
    // Built anew at each click, so the current qxShowCbj and template settings apply. BS and BY
    // share their templates and differ only in the print kind.
    const Kind kinds[] = {
        {"XS", fr3Spxs, "spxs"},
        {"XT", fr3Xsth, "xsth"},
        {"CJ", pick("cgjh.fr3", "cgjh2.fr3"), "cgjh"},
        {"CT", pick("cgth.fr3", "cgth2.fr3"), "cgth"},
        {"DB", fr3Kcdb, "kcdb"},
        {"BS", pick("bsby.fr3", "bsby2.fr3"), "spbs"},
        {"BY", pick("bsby.fr3", "bsby2.fr3"), "spby"},
        {"CF", pick("cfd.fr3", "cfd2.fr3"), "spcf"},
        {"KB", pick("kbd.fr3", "kbd2.fr3"), "spkb"},
    };
    // A prefix that is not in the table, such as DH, runs through the loop and nothing opens.
    for (const Kind& k : kinds) {
        if (prefix != QLatin1String(k.prefix))
            continue;
        report::Report rep;
        loadDjReport(rep, k.file);
        setDjPrinPara(rep, djh, QString::fromLatin1(k.kind));
        db::DataSet& prin = DM().Q(QStringLiteral("Q_GoodsPrin"));
        openQuerySql(prin, getDjPrinSql(djh, prefix));
        // The report is a local object and its data set is closed on the next line, so the preview
        // has to be done with both when this call returns.
        rep.showPreview(this);
        prin.close();
        return;
    }
}
