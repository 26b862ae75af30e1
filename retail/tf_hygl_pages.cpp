// The consumption, card-journal and birthday pages of the member manager.
#include "foundation/lists/listmech.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/period.h"
#include "foundation/period_menu.h"
#include "foundation/textutil.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/scan_route.h"
#include "platform/ui/widgets.h"
#include "retail/hy_post.h"
#include "retail/hy_print.h"
#include "retail/pos_print.h"
#include "retail/tf_hygl.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The three pages share one pattern. A search opens its named data set from the data module and
// hands it to the page's grid, and the print handler later reads the same set. The rows therefore
// outlive the search, and a print shows what the last search found.
db::DataSet& hyxs() { return DM().Q(QStringLiteral("Q_Hyxs")); }
db::DataSet& hyxfList() { return DM().Q(QStringLiteral("Q_Hyxf")); }
db::DataSet& hysr() { return DM().Q(QStringLiteral("Q_Hysr")); }

// With autoDefault off, Enter in a search box does not press one of these buttons, as it otherwise
// could in a dialog.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

ui::DateEdit* dateBox(QWidget* parent, const char* name)
{
    auto* d = new ui::DateEdit(parent);
    d->setObjectName(QLatin1String(name));
    return d;
}

// Field names are plain ASCII, but captions are Chinese and must be decoded as UTF-8; read as
// Latin-1 they would come out garbled.
ui::ColumnSpec text(const char* f, const char* cap) { return {QLatin1String(f), QString::fromUtf8(cap)}; }
// Takes a display format and, where asked, a footer summary. Prices and rates keep the default of
// no summary, since adding them up over several sales means nothing; quantities and amounts pass
// Sum.
ui::ColumnSpec number(const char* f, const char* cap, const char* fmt, ui::Summary s = ui::Summary::None)
{
    return {QLatin1String(f), QString::fromUtf8(cap), QLatin1String(fmt), true, 0, s, true};
}

// The key of a page's search: the trimmed text, sanitised, its "%" and "_" taken literally.
QString searchKey(const QLineEdit* e) { return likeKey(replaceSqlChars(e->text().trimmed())); }
} // namespace

// Adds the consumption, renewal and birthday tabs, in that order, and connects their controls. The
// order matters: cxPageChange and periodChosen tell the pages apart by index, and these three are
// 1, 2 and 3 behind the tab already present. A tab put between them would make the wrong search
// run. Each page is built alike, with a search bar on top, the grid taking the spare height and
// the buttons below.
void TF_Hygl::buildPages()
{
    // 会员消费情况
    auto* cxTab2 = new QWidget(cxPage);
    cxPage->addTab(cxTab2, QStringLiteral("会员消费情况"));
    tdate21 = dateBox(cxTab2, "tdate21");
    tdate22 = dateBox(cxTab2, "tdate22");
    // Both period buttons call the same handler, which finds out from the current tab whose dates
    // to set.
    auto* btnMenu = makePeriodButton(cxTab2, [this](int i) { run([this, i] { periodChosen(i); }); });
    btnMenu->setObjectName(QStringLiteral("btnMenu"));
    tKey2 = new QLineEdit(cxTab2);
    tKey2->setObjectName(QStringLiteral("tKey2"));
    btnSearch3 = button(cxTab2, "btnSearch3", QStringLiteral("查询(F3)"));
    auto* bar2 = new QHBoxLayout;
    bar2->addWidget(new QLabel(QStringLiteral("查询时间："), cxTab2));
    bar2->addWidget(tdate21);
    bar2->addWidget(new QLabel(QStringLiteral("至"), cxTab2));
    bar2->addWidget(tdate22);
    bar2->addWidget(btnMenu);
    bar2->addWidget(new QLabel(QStringLiteral("会员卡号或姓名："), cxTab2));
    bar2->addWidget(tKey2, 1);
    bar2->addWidget(btnSearch3);
    cxGrid21 = new ui::DataGrid(cxTab2);
    cxGrid21->setObjectName(QStringLiteral("cxGrid21"));
    // The first column is written out in full because it carries the row count in the footer,
    // which text() cannot express.
    cxGrid21->setColumns({
        {QStringLiteral("xsrq"), QStringLiteral("消费日期"), {}, true, 0, ui::Summary::Count},
        text("hy_bh", "会员卡号"),
        text("hy_name", "会员姓名"),
        text("g_sn", "商品编号"),
        text("g_name", "商品名称"),
        text("dw_name", "单位"),
        number("dj", "单价", "0.00"),
        number("dzl", "折扣率", "0.00"),
        number("zhj", "折后价", "0.00"),
        number("sl", "数量", "0.##", ui::Summary::Sum),
        number("zje", "总金额", "0.00", ui::Summary::Sum),
        text("a_name", "操作员"),
        text("zffs", "付款方式"),
    });
    cxButton2 = button(cxTab2, "cxButton2", QStringLiteral("打印"));
    btn_Export = button(cxTab2, "btn_Export", QStringLiteral("导出"));
    auto* exit2 = button(cxTab2, "btnExit2", QStringLiteral("退出"));
    auto* b2 = new QHBoxLayout;
    b2->addWidget(cxButton2);
    b2->addWidget(btn_Export);
    b2->addStretch();
    b2->addWidget(exit2);
    auto* l2 = new QVBoxLayout(cxTab2);
    l2->addLayout(bar2);
    l2->addWidget(cxGrid21, 1);
    l2->addLayout(b2);

    // 会员续费情况
    auto* cxTab3 = new QWidget(cxPage);
    cxPage->addTab(cxTab3, QStringLiteral("会员续费情况"));
    tdate31 = dateBox(cxTab3, "tdate31");
    tdate32 = dateBox(cxTab3, "tdate32");
    auto* btnMenu3 = makePeriodButton(cxTab3, [this](int i) { run([this, i] { periodChosen(i); }); });
    btnMenu3->setObjectName(QStringLiteral("btnMenu3"));
    tKey3 = new QLineEdit(cxTab3);
    tKey3->setObjectName(QStringLiteral("tKey3"));
    ui::installCharFilter(tKey3);
    btnSearch4 = button(cxTab3, "btnSearch4", QStringLiteral("查询(F3)"));
    auto* bar3 = new QHBoxLayout;
    bar3->addWidget(new QLabel(QStringLiteral("查询时间："), cxTab3));
    bar3->addWidget(tdate31);
    bar3->addWidget(new QLabel(QStringLiteral("至"), cxTab3));
    bar3->addWidget(tdate32);
    bar3->addWidget(btnMenu3);
    bar3->addWidget(new QLabel(QStringLiteral("会员卡号或姓名："), cxTab3));
    bar3->addWidget(tKey3, 1);
    bar3->addWidget(btnSearch4);
    cxGrid3 = new ui::DataGrid(cxTab3);
    cxGrid3->setObjectName(QStringLiteral("cxGrid3"));
    cxGrid3->setColumns({
        {QStringLiteral("xf_rq"), QStringLiteral("交费日期"), {}, true, 0, ui::Summary::Count},
        text("hy_bh", "会员卡号"),
        text("hy_name", "会员姓名"),
        number("xf_je", "续费金额", "0.00", ui::Summary::Sum),
        number("sjje", "实际存入", "0.00", ui::Summary::Sum),
        text("xf_zt", "续费类别"),
        text("xf_note", "备注"),
    });
    btnPrin3 = button(cxTab3, "btnPrin3", QStringLiteral("打印"));
    btnExport3 = button(cxTab3, "btnExport3", QStringLiteral("导出"));
    auto* exit3 = button(cxTab3, "btnExit3", QStringLiteral("退出"));
    auto* b3 = new QHBoxLayout;
    b3->addWidget(btnPrin3);
    b3->addWidget(btnExport3);
    b3->addStretch();
    b3->addWidget(exit3);
    auto* l3 = new QVBoxLayout(cxTab3);
    l3->addLayout(bar3);
    l3->addWidget(cxGrid3, 1);
    l3->addLayout(b3);

    // 会员生日提醒
    auto* cxTab4 = new QWidget(cxPage);
    cxPage->addTab(cxTab4, QStringLiteral("会员生日提醒"));
    tts = new QLineEdit(cxTab4);
    tts->setObjectName(QStringLiteral("tts"));
    // Three digits at most and nothing but digits, so the number lies between 0 and 999 and can be
    // neither negative nor too large for an int. The box may still be empty; btnSearch5Click deals
    // with that.
    tts->setMaxLength(3);
    tts->setMaximumWidth(60);
    tts->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), tts));
    btnSearch5 = button(cxTab4, "btnSearch5", QStringLiteral("查询(F3)"));
    auto* bar4 = new QHBoxLayout;
    bar4->addWidget(new QLabel(QStringLiteral("查询还有"), cxTab4));
    bar4->addWidget(tts);
    bar4->addWidget(new QLabel(QStringLiteral("天过生日的会员"), cxTab4));
    bar4->addWidget(btnSearch5);
    bar4->addStretch();
    cxGrid5 = new ui::DataGrid(cxTab4);
    cxGrid5->setObjectName(QStringLiteral("cxGrid5"));
    cxGrid5->setColumns({
        {QStringLiteral("hy_bh"), QStringLiteral("会员编号"), {}, true, 0, ui::Summary::Count},
        text("hy_name", "会员姓名"),
        text("hy_sr", "出生日期"),
        text("hy_sex", "性别"),
        text("hy_tele", "联系电话"),
        text("hy_mobile", "手机"),
        text("hy_email", "Email"),
        text("hy_address", "联系地址"),
        text("hy_note", "备注"),
    });
    btnPrin5 = button(cxTab4, "btnPrin5", QStringLiteral("打印"));
    btnExport5 = button(cxTab4, "btnExport5", QStringLiteral("导出"));
    auto* exit5 = button(cxTab4, "btnExit5", QStringLiteral("退出"));
    auto* b5 = new QHBoxLayout;
    b5->addWidget(btnPrin5);
    b5->addWidget(btnExport5);
    b5->addStretch();
    b5->addWidget(exit5);
    auto* l5 = new QVBoxLayout(cxTab4);
    l5->addLayout(bar4);
    l5->addWidget(cxGrid5, 1);
    l5->addLayout(b5);

    // Connects a button to a member function through run(). The pointer to the handler is captured
    // by value, since the inner lambda is called long after this function and its local variables
    // are gone.
    auto on = [this](QPushButton* b, void (TF_Hygl::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { run([this, handler] { (this->*handler)(); }); });
    };
    on(btnSearch3, &TF_Hygl::setPosxsd);
    on(btnSearch4, &TF_Hygl::btnSearch4Click);
    on(btnSearch5, &TF_Hygl::btnSearch5Click);
    // The search boxes start the same search as the button beside them.
    ui::setSearchBox(tKey2, [this] { run([this] { setPosxsd(); }); });
    ui::setSearchBox(tKey3, [this] { run([this] { btnSearch4Click(); }); });
    lists::searchLandsOnCode(tKey2, {cxGrid21});
    lists::searchLandsOnCode(tKey3, {cxGrid3});
    ui::setFigureBox(tts);   // a number of days
    on(cxButton2, &TF_Hygl::cxButton2Click);
    on(btnPrin3, &TF_Hygl::btnPrin3Click);
    on(btnPrin5, &TF_Hygl::btnPrin5Click);
    on(btn_Export, &TF_Hygl::btn_ExportClick);
    on(btnExport3, &TF_Hygl::btnExport3Click);
    on(btnExport5, &TF_Hygl::btnExport5Click);
    // The exit button of each page closes the whole form, not just its tab.
    for (auto* b : {exit2, exit3, exit5})
        connect(b, &QPushButton::clicked, this, [this] { reject(); });
    // Connected last, when the grids, date boxes and search boxes that the handler uses have all
    // been created.
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int i) { run([this, i] { cxPageChange(i); }); });
}

// Lists the sold items of members between the two dates, one row for each item and not for each
// sale: a sale of three goods gives three rows with the same date and payment method. The search
// button, the search box, a chosen period, a change to this tab and a first print all come through
// here.
void TF_Hygl::setPosxsd()
{
    // The inner joins keep only items whose sale has a member and whose goods record exists. The
    // null test on pos_note is needed because null<>'gd' is not true in SQL, so sales without a
    // note would drop out. The price after discount is worked out here: 50.00 at a rate of 0.9
    // gives 45.00. The key ?3 is bound once and used three times, against card number, name and
    // hy_jm; an empty key leaves "%%", which matches any text. The upper date goes through
    // endOfDay so that sales made during the last day still count.
    openQuerySql(hyxs(),
                 QStringLiteral("select c.g_name,c.dw_name,c.gg_name,d.hy_bh,d.hy_name,d.hy_jm,a.g_sn,a.a_name,"
                                "a.pos_dj as dj,a.pos_sl as sl,a.pos_dzl as dzl,a.pos_dj*a.pos_dzl as zhj,"
                                "a.pos_zje as zje,b.pos_xsrq as xsrq,case b.pos_zffs when 1 then '现金结账' "
                                "when 2 then '储值卡结账' when 3 then '银行卡结账' when 4 then '代金券结账' "
                                "when 5 then '联合结账' when 6 then '计次卡' else '' end as zffs "
                                "from jxc_posxssp a inner join jxc_posxsd b on a.gl_djh=b.gl_djh "
                                "inner join jxc_goods c on a.g_sn=c.g_sn inner join jxc_hyxx d on b.hy_sn=d.hy_sn "
                                "where (b.pos_note is null or b.pos_note<>'gd') and b.pos_xsrq>=?1 and b.pos_xsrq<=?2 "
                                "and (d.hy_bh like '%'||?3||'%' escape '\\' or d.hy_name like '%'||?3||'%' escape '\\' "
                                "or d.hy_jm like '%'||?3||'%' escape '\\') "
                                "order by b.pos_xsrq desc"),
                 {{QString(), tdate21->text()}, {QString(), endOfDay(tdate22->text())}, {QString(), searchKey(tKey2)}});
    // Set again on each search, so the grid is tied to the data set from the first search on.
    cxGrid21->setDataSet(&hyxs());
    cxGrid21->refresh();
}

// Works like setPosxsd, with the renewal page's own dates and key. The statement comes from
// hyxfListSql, and its parameters must stay in the order first date, last date, key.
void TF_Hygl::btnSearch4Click()
{
    openQuerySql(hyxfList(), hyxfListSql(),
                 {{QString(), tdate31->text()}, {QString(), endOfDay(tdate32->text())}, {QString(), searchKey(tKey3)}});
    cxGrid3->setDataSet(&hyxfList());
    cxGrid3->refresh();
}

// Finds members whose birthday falls from today up to the given number of days ahead, both ends
// included. Only month and day are compared, so the year of birth plays no part, and the rows come
// in order of id, not of birthday.
void TF_Hygl::btnSearch5Click()
{
    // An empty box converts to 0 and is treated like a typed 0: ten days are used, and the box is
    // changed to show it.
    int days = tts->text().trimmed().toInt();
    if (days <= 0) {
        days = 10;
        tts->setText(QStringLiteral("10"));
    }
    const QDate today = QDate::currentDate();
    // Month and day with leading zeros sort as text in calendar order, so plain string comparison
    // is enough.
    const QString start = today.toString(QStringLiteral("MM-dd"));
    const QString end = today.addDays(days).toString(QStringLiteral("MM-dd"));
    // A range that runs into the next year is the end of this year and the start of
    // the next; a year or more ahead holds every day.
    QString sql = QStringLiteral("select * from jxc_hyxx where hy_sr is not null and length(hy_sr)>=10");
    // Stays empty when no range is added, as the statement then has no placeholders.
    db::Params params;
    // From a stored date such as 1990-12-28, substr takes five characters from the sixth on,
    // 12-28. On 10 May with 10 days the range is 05-10 to 05-20, and both conditions must hold. On
    // 25 December it is 12-25 to 01-04; no day is both after the first and before the second, so
    // either one is enough. The length test above keeps out shorter values, which have no full
    // month and day at these positions.
    if (days < 365) {
        sql += end >= start ? QStringLiteral(" and substr(hy_sr,6,5)>=?1 and substr(hy_sr,6,5)<=?2")
                            : QStringLiteral(" and (substr(hy_sr,6,5)>=?1 or substr(hy_sr,6,5)<=?2)");
        params = {{QString(), start}, {QString(), end}};
    }
    openQuerySql(hysr(), sql + QStringLiteral(" order by id"), params);
    cxGrid5->setDataSet(&hysr());
    cxGrid5->refresh();
}

// Runs the search of the page just opened, so its grid shows current rows and not those of an
// earlier visit. Index 0, the tab that was there before buildPages, needs nothing here.
void TF_Hygl::cxPageChange(int index)
{
    if (index == 1)
        setPosxsd();
    else if (index == 2)
        btnSearch4Click();
    else if (index == 3) {
        // Each visit starts again from ten days, whatever was typed the last time.
        tts->setText(QStringLiteral("10"));
        btnSearch5Click();
    }
}

// Turns a menu entry into a pair of dates, puts them into the boxes of the current page and
// searches at once. The dates are set first because the search reads them from the boxes. On any
// other tab nothing happens.
void TF_Hygl::periodChosen(int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    if (cxPage->currentIndex() == 1) {
        tdate21->setDate(from);
        tdate22->setDate(to);
        setPosxsd();
    } else if (cxPage->currentIndex() == 2) {
        tdate31->setDate(from);
        tdate32->setDate(to);
        btnSearch4Click();
    }
}

// Prints the consumption rows that are already loaded and searches only if the data set was never
// opened. The columns are those of the grid in the same order; thirteen of them need the landscape
// page.
void TF_Hygl::cxButton2Click()
{
    if (!hyxs().active())
        setPosxsd();
    HyListPrint p;
    p.title = QStringLiteral("会员消费情况");
    p.landscape = true;
    p.subtitle = QStringLiteral("查询时间：[date1] 至 [date2]");
    p.columns = {{QStringLiteral("消费日期"), QStringLiteral("xsrq"), 30},
                 {QStringLiteral("会员卡号"), QStringLiteral("hy_bh"), 18},
                 {QStringLiteral("会员姓名"), QStringLiteral("hy_name"), 16},
                 {QStringLiteral("商品编号"), QStringLiteral("g_sn"), 18},
                 {QStringLiteral("商品名称"), QStringLiteral("g_name"), 36},
                 {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
                 {QStringLiteral("单价"), QStringLiteral("dj"), 12, QStringLiteral("right"), QStringLiteral("0.00")},
                 {QStringLiteral("折扣率"), QStringLiteral("dzl"), 10, QStringLiteral("right"), QStringLiteral("0.00")},
                 {QStringLiteral("折后价"), QStringLiteral("zhj"), 12, QStringLiteral("right"), QStringLiteral("0.00")},
                 {QStringLiteral("数量"), QStringLiteral("sl"), 10, QStringLiteral("right"), QStringLiteral("0.##"), true},
                 {QStringLiteral("总金额"), QStringLiteral("zje"), 14, QStringLiteral("right"), QStringLiteral("0.00"), true},
                 {QStringLiteral("操作员"), QStringLiteral("a_name"), 12},
                 {QStringLiteral("付款方式"), QStringLiteral("zffs"), 14}};
    // Totals worked out by the report itself from the printed data set, each with its own number
    // format: the quantity drops needless zeros, the amount keeps two places.
    p.footLines = {{QStringLiteral("会员消费总数量：[SUM(<frxDBDataset1.\"sl\">)]"), QStringLiteral("0.##")},
                   {QStringLiteral("会员消费总金额：[SUM(<frxDBDataset1.\"zje\">)]"), QStringLiteral("0.00")}};
    // The names must match the bracketed words in the subtitle, where these values are filled in.
    p.vars = {{QStringLiteral("date1"), tdate21->text()}, {QStringLiteral("date2"), tdate22->text()}};
    previewHyList(this, p, hyxs());
}

// Prints the renewal list, upright as it has only six columns. The two money columns carry the
// same closing flag as the summed columns of the consumption report.
void TF_Hygl::btnPrin3Click()
{
    if (!hyxfList().active())
        btnSearch4Click();
    HyListPrint p;
    p.title = QStringLiteral("会员续费情况表");
    p.subtitle = QStringLiteral("查询时间：[date1] 至 [date2]");
    p.columns = {{QStringLiteral("交费日期"), QStringLiteral("xf_rq"), 30},
                 {QStringLiteral("会员卡号"), QStringLiteral("hy_bh"), 20},
                 {QStringLiteral("会员姓名"), QStringLiteral("hy_name"), 16},
                 {QStringLiteral("续费金额"), QStringLiteral("xf_je"), 16, QStringLiteral("right"), QStringLiteral("0.00"), true},
                 {QStringLiteral("实际存入"), QStringLiteral("sjje"), 16, QStringLiteral("right"), QStringLiteral("0.00"), true},
                 {QStringLiteral("备注"), QStringLiteral("xf_note"), 40}};
    p.footLines = {{QStringLiteral("记录数：[count]"), QString()}};
    // The number of records is read here, after the search above, because a data set that is not
    // yet open has no rows to count.
    p.vars = {{QStringLiteral("date1"), tdate31->text()},
              {QStringLiteral("date2"), tdate32->text()},
              {QStringLiteral("count"), QString::number(hyxfList().recordCount())}};
    previewHyList(this, p, hyxfList());
}

// Prints the birthday list. It has no date range and so no subtitle; the number of days goes into
// the title instead, which is itself a variable filled in below.
void TF_Hygl::btnPrin5Click()
{
    if (!hysr().active())
        btnSearch5Click();
    HyListPrint p;
    p.title = QStringLiteral("[title]");
    p.columns = {{QStringLiteral("出生日期"), QStringLiteral("hy_sr"), 16},
                 {QStringLiteral("会员卡号"), QStringLiteral("hy_bh"), 18},
                 {QStringLiteral("会员姓名"), QStringLiteral("hy_name"), 14},
                 {QStringLiteral("联系电话"), QStringLiteral("hy_tele"), 18},
                 {QStringLiteral("联系地址"), QStringLiteral("hy_address"), 34},
                 {QStringLiteral("备注"), QStringLiteral("hy_note"), 24}};
    p.footLines = {{QStringLiteral("记录数：[count]"), QString()}};
    p.vars = {{QStringLiteral("title"), QStringLiteral("还有") + tts->text() + QStringLiteral("要过生日的会员名单")},
              {QStringLiteral("count"), QString::number(hysr().recordCount())}};
    previewHyList(this, p, hysr());
}

// The exports go through the grid and not the data set, so they need no query of their own.
void TF_Hygl::btn_ExportClick() { cxGrid21->exportToExcel(); }
void TF_Hygl::btnExport3Click() { cxGrid3->exportToExcel(); }
void TF_Hygl::btnExport5Click() { cxGrid5->exportToExcel(); }

// The leading :: reaches the free function of the same name. Without it the name would be looked
// up in the class first and find this one-argument member, and the call would not compile.
bool TF_Hygl::printPos(const QString& djh) { return ::printPos(djh, true, this); }
