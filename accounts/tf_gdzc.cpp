/*
 * Shows the fixed assets as one total with a dated list of movements, and starts the dialogs that
 * change them. The dates, m_kind and m_added together decide what openList reads into Q_Gdzc. A
 * new search empties m_added first, while a movement just saved is appended to it and the list
 * reopened. The total and opening labels come from jxc_gdzc by a separate read, so code that may
 * change the assets must call setQczcLabel as well as reopen the list. Printing reuses the labels,
 * the dates and the open list.
 */
#include "accounts/tf_gdzc.h"
#include "accounts/dialog_buttons.h"
#include "accounts/gdzc_post.h"
#include "accounts/grid_formats.h"
#include "accounts/tf_gdzc_js.h"
#include "accounts/tf_gdzc_qc.h"
#include "accounts/tf_gdzc_zj.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/period_menu.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_Gdzc* F_Gdzc = nullptr;

TF_Gdzc::TF_Gdzc(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Gdzc"));
    setWindowTitle(QStringLiteral("财务报表管理--固定资产"));
    resize(900, 560);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_total = new QLabel(QStringLiteral("固定资产总额："), this);
    m_total->setObjectName(QStringLiteral("gdzcze"));
    m_opening = new QLabel(QStringLiteral("期初金额："), this);
    m_opening->setObjectName(QStringLiteral("qcje"));
    QFont big = m_total->font();
    big.setBold(true);
    m_total->setFont(big);
    m_opening->setFont(big);
    top->addWidget(m_total);
    top->addSpacing(30);
    top->addWidget(m_opening);
    top->addStretch();
    auto* bZj = addRowButton(this, top, QStringLiteral("btn_Zczj"), QStringLiteral("资产增加"));
    auto* bJs = addRowButton(this, top, QStringLiteral("btn_Zcjs"), QStringLiteral("资产减少"));
    auto* bJz = addRowButton(this, top, QStringLiteral("btn_Zcjz"), QStringLiteral("期初建账"));
    auto* bPrin = addRowButton(this, top, QStringLiteral("btn_Prin"), QStringLiteral("打印"));
    auto* bExit = addRowButton(this, top, QStringLiteral("btn_Exit"), QStringLiteral("退出"));
    root->addLayout(top);

    auto* bar = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("固定资产明细"), this);
    title->setFont(big);
    bar->addWidget(title);
    bar->addSpacing(20);
    m_d1 = new ui::DateEdit(this);
    m_d1->setObjectName(QStringLiteral("tdate11"));
    m_d2 = new ui::DateEdit(this);
    m_d2->setObjectName(QStringLiteral("tdate12"));
    bar->addWidget(m_d1);
    bar->addWidget(new QLabel(QStringLiteral("至"), this));
    bar->addWidget(m_d2);
    bar->addWidget(makePeriodButton(this, [this](int i) { run([this, i] { setPeriodPreset(i); }); }));
    auto* bSearch = addRowButton(this, bar, QStringLiteral("btnSearch1"), QStringLiteral("查询(F2)"));
    bar->addStretch();
    root->addLayout(bar);

    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("cxGrid1View"));
    m_grid->setColumns({
        {QStringLiteral("zc_rq"), QStringLiteral("发生日期"), QString(), true, 110, ui::Summary::Count},
        {QStringLiteral("zc_lx"), QStringLiteral("类型"), QString(), true, 100},
        // The grid's money format stands in for "￥,0.00;-￥,0.00".
        {QStringLiteral("zc_je"), QStringLiteral("金额"), acctfmt::kMoney, true, 120, ui::Summary::Sum, true},
        {QStringLiteral("u_name"), QStringLiteral("经办人"), QString(), true, 100},
        {QStringLiteral("zc_note"), QStringLiteral("附加说明"), QString(), true, 300},
    });
    // Section -1 means no heading is the sorted one, so the rows first show in the order the query
    // returns them, which is by id.
    m_grid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    root->addWidget(m_grid, 1);

    m_pop = new QMenu(this);
    m_pop->addAction(QStringLiteral("显示增加资产(&X)"), this, [this] { run([this] { setKindFilter(gdzc::kIncrease); }); });
    m_pop->addAction(QStringLiteral("显示减少资产(&Y)"), this, [this] { run([this] { setKindFilter(gdzc::kDecrease); }); });
    m_pop->addAction(QStringLiteral("显示所有(&Z)"), this, [this] { run([this] { setKindFilter(QString()); }); });
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_pop->exec(m_grid->view()->viewport()->mapToGlobal(pos)); });

    // Takes a member function pointer so the buttons share one way of calling their handlers
    // through run; the handler must be a TF_Gdzc method without arguments.
    auto wire = [this](QPushButton* b, void (TF_Gdzc::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { run([this, h] { (this->*h)(); }); });
    };
    wire(bZj, &TF_Gdzc::btn_ZczjClick);
    wire(bJs, &TF_Gdzc::btn_ZcjsClick);
    wire(bJz, &TF_Gdzc::btn_ZcjzClick);
    wire(bPrin, &TF_Gdzc::btn_PrinClick);
    wire(bSearch, &TF_Gdzc::btnSearch1Click);
    connect(bExit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F2, [this] { btnSearch1Click(); });
}

// Looked up by name in the data module, so the grid, the print and the closing code work on the
// same data set.
db::DataSet& TF_Gdzc::list() const { return DM().Q(QStringLiteral("Q_Gdzc")); }

// Puts the period back to the first of this month up to today and drops the kind filter left from
// the last opening. The search comes last because it reads the dates and m_kind.
void TF_Gdzc::formActivate()
{
    const QDate today = QDate::currentDate();
    m_d1->setDate(QDate(today.year(), today.month(), 1));
    m_d2->setDate(today);
    m_kind.clear();
    setQczcLabel();
    btnSearch1Click();
}

bool TF_Gdzc::formCloseQuery()
{
    // The grid lets go of the data set before it closes; openList attaches it again at the next
    // opening.
    m_grid->setDataSet(nullptr);
    list().close();
    return true;
}

// Uses a data set of its own, so Q_Gdzc and the row current in the grid are not disturbed. With no
// row in jxc_gdzc the labels keep the text they had.
void TF_Gdzc::setQczcLabel()
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select zc_qcje,zc_ljje from jxc_gdzc limit 1"));
    q.open();
    if (q.isEmpty())
        return;
    m_total->setText(QStringLiteral("固定资产总额：") + q.fieldByName(QStringLiteral("zc_ljje")).asString() + QStringLiteral("元"));
    m_opening->setText(QStringLiteral("期初金额：") + q.fieldByName(QStringLiteral("zc_qcje")).asString() + QStringLiteral("元"));
}

// Builds the condition from the period, the kind and the saved ids. With kind 资产增加 and ids 7 and 8
// it becomes (zc_rq>=?1 and zc_rq<=?2 and zc_lx=?3) or id in (7,8). Rows 7 and 8 then show even
// when their kind or date does not fit, and just once when they do.
void TF_Gdzc::openList()
{
    // The parameters are matched by position: the two dates are ?1 and ?2, so the kind must be
    // appended third.
    Params p{{QString(), m_d1->text()}, {QString(), m_d2->text()}};
    QString where = QStringLiteral("zc_rq>=?1 and zc_rq<=?2");
    if (!m_kind.isEmpty()) {
        where += QStringLiteral(" and zc_lx=?3");
        p.append({QString(), m_kind});
    }
    QStringList ids;
    for (qint64 id : m_added)
        ids << QString::number(id);
    if (!ids.isEmpty())
        where = QLatin1Char('(') + where + QStringLiteral(") or id in (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
    openQuerySql(list(), QStringLiteral("select * from jxc_zcmx where ") + where + QStringLiteral(" order by id"), p);
    m_grid->setDataSet(&list());
}

void TF_Gdzc::btnSearch1Click()
{
    // Forgetting the saved ids makes the new result follow the filter strictly; a movement kept on
    // show from outside the filter disappears here.
    m_added.clear();
    openList();
}

// The kind is compared with zc_lx as it stands, so it must be spelled as stored; an empty string
// leaves the condition out.
void TF_Gdzc::setKindFilter(const QString& kind)
{
    m_kind = kind;
    btnSearch1Click();
}

void TF_Gdzc::setPeriodPreset(int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    // Both dates are set before the one search, so no list is read for a half-changed period.
    m_d1->setDate(from);
    m_d2->setDate(to);
    btnSearch1Click();
}

// Runs either dialog through their common base and reads the result from savedId once it has
// closed. For example, a decrease saved as id 12 while the list shows increases is added to
// m_added and appears at once.
void TF_Gdzc::moveDialog(bool decrease)
{
    // The two dialogs are sibling classes, so one side is cast to the base to give the conditional
    // expression a common type.
    GdzcMoveForm* f = decrease ? static_cast<GdzcMoveForm*>(ui::keptForm(F_Gdzc_Js)) : ui::keptForm(F_Gdzc_Zj);
    f->showModal();
    // The new movement joins the list as it stands; the list is not searched again.
    if (f->savedId() > 0) {
        m_added.append(f->savedId());
        openList();
    }
    // Runs after a cancelled dialog too, which at worst rereads the same figures.
    setQczcLabel();
}

void TF_Gdzc::btn_ZczjClick() { moveDialog(false); }
void TF_Gdzc::btn_ZcjsClick() { moveDialog(true); }

void TF_Gdzc::btn_ZcjzClick()
{
    // Checked before the dialog opens so that no amount is typed in vain; the dialog's own save
    // tests again, as the answer can change while it is open.
    if (gdzc::hasMovements()) {
        ui::showMsg(QStringLiteral("固定资产已经存在资产增加或减少或期初资产，不能再期初建账！"));
        return;
    }
    ui::keptForm(F_Gdzc_Qc)->showModal();
    setQczcLabel();
    btnSearch1Click();
}

void TF_Gdzc::btn_PrinClick()
{
    // The layout and setDataSet must use the same set name, or the bands find no rows.
    const QString set = QStringLiteral("frxDBDataset1");
    report::Template t = report::makeListLayout(
        QStringLiteral("固定资产明细表"),
        {{QStringLiteral("日期"), QStringLiteral("zc_rq"), 14},
         {QStringLiteral("类型"), QStringLiteral("zc_lx"), 12},
         {QStringLiteral("金额"), QStringLiteral("zc_je"), 14, QStringLiteral("right"), QStringLiteral("0.00"), true},
         {QStringLiteral("附加说明"), QStringLiteral("zc_note"), 30},
         {QStringLiteral("经办人"), QStringLiteral("u_name"), 12}},
        set, false, QStringLiteral("统计日期：[date1]至[date2]      [gdzcze]      [qcje]"));
    // Rewords two captions of the general list layout before the template is handed over. They are
    // found by their text, so if makeListLayout words them differently nothing matches and its own
    // captions stay.
    for (auto& page : t.pages)
        for (auto& band : page.bands)
            for (auto& o : band.objects) {
                if (band.type == report::Band::Summary && o.text == QStringLiteral("合计"))
                    o.text = QStringLiteral("金额合计：");
                if (band.type == report::Band::PageFooter && o.text.startsWith(QStringLiteral("打印日期：")))
                    o.text = QStringLiteral("打印时间：[Date] [Time]");
            }
    report::Report rep;
    rep.setTemplate(t);
    // These names fill the bracketed fields in the layout's heading line. Taking the label texts
    // makes the sheet agree with the window, prefixes and 元 included.
    rep.setVariable(QStringLiteral("gdzcze"), m_total->text());
    rep.setVariable(QStringLiteral("qcje"), m_opening->text());
    rep.setVariable(QStringLiteral("date1"), m_d1->text());
    rep.setVariable(QStringLiteral("date2"), m_d2->text());
    if (!list().active())
        openList();
    rep.setDataSet(set, &list());
    rep.showPreview(this);
}
