// The query tab of the goods-loan window: audited loans, their returns and sales.
#include "customerdocs/khjh_post.h"
#include "customerdocs/tf_khjhgl.h"
#include "customerdocs/tf_khjhgl_hh.h"
#include "customerdocs/tf_khjhgl_xs.h"
#include "customerdocs/window_parts.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/lookups.h"
#include "foundation/party_picker.h"
#include "foundation/period_menu.h"
#include "foundation/textutil.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Q_Khjh5 holds the documents, Q_Khjh6 the lines under the current document, and Q_Khjh3 the flat
// line list of the detail view. The first and last names also serve as dataset names in the
// printed report.
const QString kKhjh5 = QStringLiteral("Q_Khjh5");
const QString kKhjh6 = QStringLiteral("Q_Khjh6");
const QString kKhjh3 = QStringLiteral("Q_Khjh3");
using cdocs::kNum;

using dmq::p;
using dmq::q;
// True when there is a current record to read. The handlers below test this before they touch a
// field.
bool filled(db::DataSet& d) { return d.active() && !d.isEmpty() && !d.eof(); }

using cdocs::button;

ui::DataGrid* grid(QWidget* parent, const char* name, const QList<ui::ColumnSpec>& cols)
{
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setColumns(cols);
    // The statement's order until the operator sorts by a heading.
    g->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    return g;
}

// Shared by both line lists, so that lent, returned and sold quantities have the same format and
// totals in each.
QList<ui::ColumnSpec> quantityColumns()
{
    return {{QStringLiteral("jh_sl"), QStringLiteral("数量"), kNum, true, 0, ui::Summary::Sum, true},
            {QStringLiteral("jh_hhsl"), QStringLiteral("还货数量"), kNum, true, 0, ui::Summary::Sum, true},
            {QStringLiteral("jh_xssl"), QStringLiteral("销售数量"), kNum, true, 0, ui::Summary::Sum, true}};
}

} // namespace

// Builds two filter rows, the customer picker and a stack of two pages, then wires the signals.
// The widgets are all made before the connections, as the handlers use several of them at once.
QWidget* TF_Khjhgl::buildQueryTab()
{
    using ui::ColumnSpec;
    using ui::Summary;
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("cxTab3"));
    auto* lay = new QVBoxLayout(tab);

    auto* row1 = new QHBoxLayout;
    row1->addWidget(new QLabel(QStringLiteral("借货日期："), tab));
    tdate31 = new ui::DateEdit(tab);
    tdate31->setObjectName(QStringLiteral("tdate31"));
    tdate32 = new ui::DateEdit(tab);
    tdate32->setObjectName(QStringLiteral("tdate32"));
    row1->addWidget(tdate31);
    row1->addWidget(new QLabel(QStringLiteral("至"), tab));
    row1->addWidget(tdate32);
    row1->addWidget(makePeriodButton(tab, [this](int i) { run([this, i] { setPeriodPreset(i); }); }));
    row1->addSpacing(8);
    row1->addWidget(new QLabel(QStringLiteral("客户名称："), tab));
    tKhName1 = new QLineEdit(tab);
    tKhName1->setObjectName(QStringLiteral("tKhName1"));
    ui::installCharFilter(tKhName1);
    row1->addWidget(tKhName1, 1);
    auto* btnKh1 = button(tab, row1, "btnKh1", QStringLiteral("..."));
    btnKh1->setMaximumWidth(28);
    row1->addSpacing(8);
    auto* group = new QButtonGroup(tab);
    const QString names[2] = {QStringLiteral("单据表"), QStringLiteral("明细表")};
    for (int i = 0; i < 2; ++i) {
        rbView[i] = new QRadioButton(names[i], tab);
        // The button ids are the view numbers, and idClicked below passes them straight to
        // setQueryView.
        group->addButton(rbView[i], i);
        row1->addWidget(rbView[i]);
    }
    rbView[0]->setChecked(true);
    lay->addLayout(row1);

    auto* row2 = new QHBoxLayout;
    labKey3 = new QLabel(QStringLiteral("单据编号或备注："), tab);
    row2->addWidget(labKey3);
    tKhName3 = new QLineEdit(tab);
    tKhName3->setObjectName(QStringLiteral("tKhName3"));
    ui::installCharFilter(tKhName3);
    row2->addWidget(tKhName3, 1);
    auto* btnSearch3 = button(tab, row2, "btnSearch3", QStringLiteral("查询(F2)"));
    auto* btnView3 = button(tab, row2, "btnView3", QStringLiteral("查看单据"));
    auto* btnPrin3 = button(tab, row2, "btnPrin3", QStringLiteral("打印"));
    auto* btnExport3 = button(tab, row2, "btnExport3", QStringLiteral("导出"));
    auto* btnHh = button(tab, row2, "btnHh", QStringLiteral("客户还货"));
    auto* btnXs = button(tab, row2, "btnXs", QStringLiteral("借转销售"));
    auto* btnUnCheck = button(tab, row2, "btnUnCheck", QStringLiteral("取消审核"));
    auto* btnExit3 = button(tab, row2, "btnExit3", QStringLiteral("退出"));
    lay->addLayout(row2);

    RzPanel_Kh = new PartyPicker(true, tab);
    RzPanel_Kh->setObjectName(QStringLiteral("RzPanel_Kh"));
    RzPanel_Kh->setMatchCode(true);
    chkAllKh = new QCheckBox(QStringLiteral("查询全部客户"), RzPanel_Kh);
    chkAllKh->setObjectName(QStringLiteral("chkAllKh"));
    // The tick box sits at the front of the picker's own button row, so it shows and hides
    // together with the picker.
    RzPanel_Kh->buttonRow()->insertWidget(0, chkAllKh);
    lay->addWidget(RzPanel_Kh);

    views3 = new QStackedWidget(tab);
    auto* split = new QSplitter(Qt::Vertical, views3);
    cxGridKhjh5 = grid(split, "cxGridKhjh5",
                       {{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
                        {QStringLiteral("jh_rq"), QStringLiteral("日期")},
                        {QStringLiteral("kh_name"), QStringLiteral("客户名称"), {}, true, 180},
                        {QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
                        {QStringLiteral("u_name"), QStringLiteral("经办人")},
                        {QStringLiteral("a_name"), QStringLiteral("操作员")},
                        {QStringLiteral("jh_checker"), QStringLiteral("审核人")},
                        {QStringLiteral("jh_chkrq"), QStringLiteral("审核日期")},
                        {QStringLiteral("jh_note"), QStringLiteral("备注"), {}, true, 200}});
    auto* lower = new QWidget(split);
    auto* ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    auto* lbar = new QHBoxLayout;
    lbar->addWidget(new QLabel(QStringLiteral("商品借明细："), lower));
    labKhjh6 = new QLabel(lower);
    labKhjh6->setObjectName(QStringLiteral("labKhjh6"));
    lbar->addWidget(labKhjh6);
    lbar->addStretch();
    ll->addLayout(lbar);
    QList<ColumnSpec> lines6 = {{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
                                {QStringLiteral("g_sn"), QStringLiteral("商品编号")},
                                {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200}};
    lines6 += quantityColumns();
    lines6 += QList<ColumnSpec>{{QStringLiteral("jh_flag"), QStringLiteral("单据类型")},
                                {QStringLiteral("a_name"), QStringLiteral("操作员")}};
    cxGridKhjh6 = grid(lower, "cxGridKhjh6", lines6);
    ll->addWidget(cxGridKhjh6);
    // The documents go above and their lines below.
    split->addWidget(cxGridKhjh5);
    split->addWidget(lower);
    // This page must be added first: setQueryView uses m_view as the page index, so the documents
    // are page 0 and the detail list added later is page 1.
    views3->addWidget(split);

    QList<ColumnSpec> detail = {{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
                                {QStringLiteral("jh_rq"), QStringLiteral("日期")},
                                {QStringLiteral("g_sn"), QStringLiteral("商品编号")},
                                {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
                                {QStringLiteral("dw_name"), QStringLiteral("单位")},
                                {QStringLiteral("gg_name"), QStringLiteral("作者")},
                                {QStringLiteral("jh_flag"), QStringLiteral("单据类型")}};
    detail += quantityColumns();
    detail += QList<ColumnSpec>{{QStringLiteral("kh_name"), QStringLiteral("客户名称"), {}, true, 160},
                                {QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
                                {QStringLiteral("jh_checker"), QStringLiteral("审核人")},
                                {QStringLiteral("jh_chkrq"), QStringLiteral("审核日期")},
                                {QStringLiteral("u_name"), QStringLiteral("经办人")},
                                {QStringLiteral("a_name"), QStringLiteral("操作员")},
                                {QStringLiteral("jh_note"), QStringLiteral("备注"), {}, true, 200}};
    cxGridKhjh3 = grid(views3, "cxGridKhjh3", detail);
    views3->addWidget(cxGridKhjh3);
    lay->addWidget(views3, 1);

    // Ties a button to a member function through run, the same wrapper the other handlers that
    // query the database use here.
    auto on = [this](QPushButton* b, void (TF_Khjhgl::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { run([this, f] { (this->*f)(); }); });
    };
    on(btnSearch3, &TF_Khjhgl::btnSearch3Click);
    on(btnView3, &TF_Khjhgl::btnView3Click);
    on(btnPrin3, &TF_Khjhgl::btnPrin3Click);
    on(btnExport3, &TF_Khjhgl::btnExport3Click);
    on(btnHh, &TF_Khjhgl::btnHhClick);
    on(btnXs, &TF_Khjhgl::btnXsClick);
    on(btnUnCheck, &TF_Khjhgl::btnUnCheckClick);
    on(btnKh1, &TF_Khjhgl::btnKh1Click);
    on(RzPanel_Kh->okButton(), &TF_Khjhgl::btnKh1OKClick);
    connect(btnExit3, &QPushButton::clicked, this, &QDialog::close);
    connect(RzPanel_Kh->exitButton(), &QPushButton::clicked, this, [this] { btnKh1ExitClick(); });
    connect(RzPanel_Kh, &PartyPicker::rowDoubleClicked, this, [this] { run([this] { btnKh1OKClick(); }); });
    RzPanel_Kh->grid()->steerFrom(tKhName1);
    // The signal is clicked, not toggled, so the setChecked calls in the handlers do not start a
    // search. Removing the tick by hand does nothing further either; the filter stays until
    // another customer is picked.
    connect(chkAllKh, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            run([this] { chkAllKhClick(); });
    });
    // The signal textEdited comes from typing alone. With textChanged, the setText in
    // btnKh1OKClick and chkAllKhClick would run the picker's filter again and clear the tick.
    connect(tKhName1, &QLineEdit::textEdited, this, [this] { run([this] { tKhName1Change(); }); });
    ui::setSearchBox(tKhName3, [this] { run([this] { btnSearch3Click(); }); });
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { run([this, id] { setQueryView(id); }); });
    // Moving through the documents reloads the lower list, so each change of row costs one query.
    connect(cxGridKhjh5, &ui::DataGrid::currentRowChanged, this, [this] { run([this] { setKhjh6Value(); }); });
    connect(cxGridKhjh5, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnView3Click(); }); });
    connect(cxGridKhjh3, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnView3Click(); }); });
    return tab;
}

// Switches the view and searches at once, since the two views read different datasets and the one
// now shown may be out of date.
void TF_Khjhgl::setQueryView(int view)
{
    // Values other than 1 fall back to the document view, which keeps m_view a valid index for
    // rbView and views3.
    m_view = view == 1 ? 1 : 0;
    // Needed when the call does not come from a click. It does not lead back here, because
    // idClicked is not sent for a change made in code.
    rbView[m_view]->setChecked(true);
    views3->setCurrentIndex(m_view);
    labKey3->setText(m_view == 0 ? QStringLiteral("单据编号或备注：") : QStringLiteral("商品名称或编号："));
    // The key means a number or note in one view and goods in the other, so old text would search
    // the wrong fields.
    tKhName3->clear();
    btnSearch3Click();
}

void TF_Khjhgl::setPeriodPreset(int preset)
{
    // The presets act on this tab's dates only.
    if (cxPage->currentIndex() != 2)
        return;
    QDate from, to;
    // Both dates are filled by reference and must be in the pickers before the search, which reads
    // them from there.
    periodPresetDates(preset, from, to);
    tdate31->setDate(from);
    tdate32->setDate(to);
    btnSearch3Click();
}

// Builds the conditions both views share and fills ps to match. The text relies on the caller's
// aliases: a for the loan header and c for the warehouse.
QString TF_Khjhgl::queryWhere(Params& ps) const
{
    // Only audited documents are taken, and both end dates are included.
    QString where = QStringLiteral(" where a.jh_status=1 and a.jh_rq>=?1 and a.jh_rq<=?2");
    // The list is replaced, not extended, so callers must add their own values after this call.
    // The dates take ?1 and ?2.
    ps = {p(tdate31->text()), p(tdate32->text())};
    if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn()) {
        // A value is appended before its placeholder is written, so ps.size() is its number. With
        // a restricted operator and a chosen customer these are ?3 and ?4; with the customer
        // alone, it is ?3.
        ps.append(p(loginASn));
        where += QStringLiteral(" and c.ck_asn like '%'||?%1||'%'").arg(ps.size());
    }
    // The text only switches the customer condition on or off; the comparison itself uses selKhSn.
    // The words for all customers must stay the same as those set in chkAllKhClick.
    const QString party = tKhName1->text().trimmed();
    if (!party.isEmpty() && party != QStringLiteral("全部客户")) {
        ps.append(p(selKhSn));
        where += QStringLiteral(" and a.kh_sn=?%1").arg(ps.size());
    }
    return where;
}

void TF_Khjhgl::btnSearch3Click()
{
    const QString t = likeKey(replaceSqlChars(tKhName3->text().trimmed()));
    Params ps;
    QString where = queryWhere(ps);
    // The key goes in last, after however many values queryWhere added: it is ?3 without further
    // conditions and ?5 with both. The numbered placeholder can be repeated, so one value serves
    // all the comparisons below.
    ps.append(p(t));
    const QString k = QStringLiteral("?%1").arg(ps.size());
    const QString like = QStringLiteral(" like '%'||%1||'%' escape '\\'").arg(k);
    const QString joins = QStringLiteral(" left join jxc_khxx b on a.kh_sn=b.kh_sn left join jxc_ckxx c on a.ck_sn=c.ck_sn "
                                         "left join jxc_user d on a.u_sn=d.u_sn");
    if (m_view == 0) {
        // The grid lets go of the dataset while it is reopened and gets it back afterwards, so it
        // does not follow records that are being replaced.
        cxGridKhjh5->setDataSet(nullptr);
        openQuerySql(q(kKhjh5),
                     QStringLiteral("select a.*,b.kh_name,c.ck_name,d.u_name from jxc_khjh a") + joins + where +
                         QStringLiteral(" and (a.gl_djh") + like + QStringLiteral(" or a.jh_note") + like +
                         QStringLiteral(") order by a.gl_djh desc"),
                     ps);
        cxGridKhjh5->setDataSet(&q(kKhjh5));
        // Called directly so that the lower list also matches a result without documents, where it
        // has to be emptied.
        setKhjh6Value();
    } else {
        cxGridKhjh3->setDataSet(nullptr);
        // One row per line, with the header's fields beside it. The inner join leaves out lines
        // that have no header yet, such as a draft still being entered. The header is again called
        // a, so the same joins and conditions fit both queries.
        openQuerySql(q(kKhjh3),
                     QStringLiteral("select l.*,a.jh_rq,a.jh_note,a.jh_checker,a.jh_chkrq,a.ck_sn,a.kh_sn,a.u_sn,b.kh_name,"
                                    "c.ck_name,d.u_name,g.g_name,g.dw_name,g.gg_name,g.g_sj,g.g_lsj from jxc_khjhsp l "
                                    "join jxc_khjh a on a.gl_djh=l.gl_djh") +
                         joins + QStringLiteral(" left join jxc_goods g on g.g_sn=l.g_sn") + where +
                         QStringLiteral(" and (l.g_sn") + like + QStringLiteral(" or g.g_name") + like +
                         QStringLiteral(" or g.g_jm") + like + QStringLiteral(") order by l.gl_djh desc,l.id"),
                     ps);
        cxGridKhjh3->setDataSet(&q(kKhjh3));
    }
}

// Brings the lower list in line with the current document; it runs after a search and whenever the
// row changes.
void TF_Khjhgl::setKhjh6Value()
{
    db::DataSet& docs = q(kKhjh5);
    cxGridKhjh6->setDataSet(nullptr);
    if (!filled(docs)) {
        // Without a document the old lines are closed and the name cleared, so nothing from the
        // previous selection stays on screen.
        q(kKhjh6).close();
        labKhjh6->clear();
        return;
    }
    labKhjh6->setText(docs.fieldByName(QStringLiteral("kh_name")).asString());
    // Besides the document's own lines this takes lines that name it in gl_djh2. A loan with two
    // lines and one return line pointing to it shows three rows, in the order they were entered.
    openQuerySql(q(kKhjh6),
                 QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_khjhsp a left join jxc_goods b "
                                "on a.g_sn=b.g_sn where a.gl_djh=?1 or a.gl_djh2=?1 order by a.id"),
                 {p(docs.fieldByName(QStringLiteral("gl_djh")).asString())});
    cxGridKhjh6->setDataSet(&q(kKhjh6));
}

void TF_Khjhgl::btnView3Click()
{
    // Both views carry gl_djh, so from the detail list a line opens the whole document it belongs
    // to.
    db::DataSet& d = m_view == 0 ? q(kKhjh5) : q(kKhjh3);
    if (filled(d))
        showPreview(d.fieldByName(QStringLiteral("gl_djh")).asString());
}

// Prints the list of the current view as it is loaded; no query is run here. With no record to
// show it ends without a message.
void TF_Khjhgl::btnPrin3Click()
{
    using report::ListColumn;
    db::DataSet& d = m_view == 0 ? q(kKhjh5) : q(kKhjh3);
    if (!filled(d))
        return;
    // This name goes into the layout and again into setDataSet. If the two differed, the report's
    // columns would not find their data.
    const QString set = m_view == 0 ? kKhjh5 : kKhjh3;
    QString title;
    QList<ListColumn> cols;
    if (m_view == 0) {
        title = QStringLiteral("客户借货单据表");
        cols = {{QStringLiteral("客户名称"), QStringLiteral("kh_name"), 24}, {QStringLiteral("经办人"), QStringLiteral("u_name"), 10},
                {QStringLiteral("日期"), QStringLiteral("jh_rq"), 12},      {QStringLiteral("仓库名称"), QStringLiteral("ck_name"), 12},
                {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 18},   {QStringLiteral("操作员"), QStringLiteral("a_name"), 10},
                {QStringLiteral("备注"), QStringLiteral("jh_note"), 24}};
    } else {
        title = QStringLiteral("借货商品明细表");
        cols = {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14},
                {QStringLiteral("商品名称"), QStringLiteral("g_name"), 22},
                {QStringLiteral("单位"), QStringLiteral("dw_name"), 6},
                {QStringLiteral("规格型号"), QStringLiteral("gg_name"), 10},
                {QStringLiteral("借货数量"), QStringLiteral("jh_sl"), 9, QStringLiteral("right"), kNum, true},
                {QStringLiteral("单据编号"), QStringLiteral("gl_djh"), 16},
                {QStringLiteral("日期"), QStringLiteral("jh_rq"), 11},
                {QStringLiteral("还货数量"), QStringLiteral("jh_hhsl"), 9, QStringLiteral("right"), kNum, true},
                {QStringLiteral("销售数量"), QStringLiteral("jh_xssl"), 9, QStringLiteral("right"), kNum, true},
                {QStringLiteral("客户名称"), QStringLiteral("kh_name"), 16},
                {QStringLiteral("仓库名称"), QStringLiteral("ck_name"), 10},
                {QStringLiteral("经办人"), QStringLiteral("u_name"), 8},
                {QStringLiteral("备注"), QStringLiteral("jh_note"), 14}};
    }
    report::Report rep;
    rep.setTemplate(report::makeListLayout(title, cols, set, true, QStringLiteral("统计日期：[date1]至[date2]")));
    // The names must match the bracketed placeholders in the line under the title.
    rep.setVariable(QStringLiteral("date1"), tdate31->text());
    rep.setVariable(QStringLiteral("date2"), tdate32->text());
    rep.setDataSet(set, &d);
    rep.showPreview(this);
}

void TF_Khjhgl::btnExport3Click()
{
    db::DataSet& d = m_view == 0 ? q(kKhjh5) : q(kKhjh3);
    if (filled(d))
        (m_view == 0 ? cxGridKhjh5 : cxGridKhjh3)->exportToExcel();
}

// Guards both the return and the sale: the detail view must be open, the line must belong to a
// loan, and part of it must still be open. The caller passes the text for a finished line, as that
// wording differs.
bool TF_Khjhgl::openLoanLine(const QString& closedText)
{
    if (m_view != 1) {
        ui::showMsg(QStringLiteral("商品还货操作只能在“明细表”进行。"));
        return false;
    }
    db::DataSet& d = q(kKhjh3);
    // The detail list also holds lines of other documents, so the number must start with JH. This
    // refusal is silent, unlike the other two.
    if (!filled(d) || !d.fieldByName(QStringLiteral("gl_djh")).asString().startsWith(QLatin1String("JH")))
        return false;
    const double sl = d.fieldByName(QStringLiteral("jh_sl")).asFloat();
    const double done = d.fieldByName(QStringLiteral("jh_hhsl")).asFloat() + d.fieldByName(QStringLiteral("jh_xssl")).asFloat();
    // With 10 lent, 6 returned and 4 sold the line is closed; with 3 sold, 1 is still open. The
    // tolerance covers sums such as 0.7 plus 0.1, which comes out just under 0.8 and would
    // otherwise leave a finished line open.
    if (done >= sl - 1e-9) {
        ui::showMsg(closedText);
        return false;
    }
    return true;
}

void TF_Khjhgl::btnHhClick()
{
    if (!openLoanLine(QStringLiteral("该商品已经还货结束，无需还货！")))
        return;
    // No line is passed to the dialog. It checks the open quantity against the database again
    // before booking, because the figures tested above are those of the last search.
    ui::keptForm(F_Khjhgl_Hh, this)->showModal();
    // The list is read again even after a cancel, as the dialog's result is not looked at here.
    btnSearch3Click();
}

void TF_Khjhgl::btnXsClick()
{
    if (!openLoanLine(QStringLiteral("该商品已经还货结束，不能销售！")))
        return;
    ui::keptForm(F_Khjhgl_Xs, this)->showModal();
    // A sale changes the quantities used by openLoanLine, so the list must be fresh before the
    // next attempt.
    btnSearch3Click();
}

// Takes the audit back from the current document. The refusals come first, the question last, so
// the operator is not asked about something that cannot be done.
void TF_Khjhgl::btnUnCheckClick()
{
    if (m_view != 0) {
        ui::showMsg(QStringLiteral("取消审核操作只能在“单据表”进行。"));
        return;
    }
    db::DataSet& d = q(kKhjh5);
    if (!filled(d))
        return;
    const QString djh = d.fieldByName(QStringLiteral("gl_djh")).asString();
    // Return documents are audited as well and appear in the same list, but they cannot be
    // un-audited here.
    if (djh.startsWith(QLatin1String("HH"))) {
        ui::showMsg(QStringLiteral("只能取消审核借货单，即单据号是以“JH”开头的单据。"));
        return;
    }
    // Returned goods are booked against the loan's lines, so a loan with returns has to stay
    // audited.
    if (khjh::hasReturns(djh)) {
        ui::showMsg(QStringLiteral("该借货单已有还货信息，不能取消审核。"));
        return;
    }
    // The list may be older than the database. If the loan is already back at status 0, nothing is
    // left to undo, and a new search removes it from the list without a message.
    if (!getSqlValue(QStringLiteral("select id from jxc_khjh where gl_djh=?1 and jh_status=0"), {p(djh)}).isEmpty()) {
        btnSearch3Click();
        return;
    }
    if (!ui::askYesNo(QStringLiteral("您的操作将取消当前选中的已审核单据：") + djh + QStringLiteral("，确认吗？")))
        return;
    khjh::unCheck(djh);
    // The document drops out of the result, because queryWhere takes status 1 only.
    btnSearch3Click();
}

void TF_Khjhgl::tKhName1Change()
{
    // Typing a name means one customer is wanted, so the tick for all customers goes.
    chkAllKh->setChecked(false);
    // The customers are loaded on the first keystroke and then only filtered, which avoids a query
    // for each letter.
    if (!q(QStringLiteral("Q_Khxx")).active()) {
        openKhxxByCk();
        RzPanel_Kh->grid()->setDataSet(&q(QStringLiteral("Q_Khxx")));
    }
    RzPanel_Kh->filter(tKhName1->text());
}

void TF_Khjhgl::btnKh1Click()
{
    chkAllKh->setChecked(false);
    // The button reads the customers afresh even when they are already loaded, unlike typing, and
    // then filters with empty text.
    openKhxxByCk();
    RzPanel_Kh->grid()->setDataSet(&q(QStringLiteral("Q_Khxx")));
    RzPanel_Kh->filter(QString());
}

void TF_Khjhgl::btnKh1OKClick()
{
    QString sn, name;
    // Both values are filled by reference. An empty number means no customer was chosen, and the
    // earlier filter then stays as it was.
    RzPanel_Kh->pick(sn, name);
    if (sn.isEmpty())
        return;
    // The number must be stored before the search, since queryWhere compares with selKhSn and not
    // with the name shown.
    selKhSn = sn;
    tKhName1->setText(name);
    btnSearch3Click();
}

// Closes the picker without touching the customer or the list.
void TF_Khjhgl::btnKh1ExitClick() { RzPanel_Kh->hide(); }

void TF_Khjhgl::chkAllKhClick()
{
    // Sets the tick itself, so a call that does not come from the box leaves it in the same state.
    chkAllKh->setChecked(true);
    // This text is what makes queryWhere drop the customer condition; selKhSn keeps its old value
    // and is simply not used.
    tKhName1->setText(QStringLiteral("全部客户"));
    RzPanel_Kh->hide();
    btnSearch3Click();
}
