#include "accounts/tf_xjyh.h"
#include "accounts/cash_post.h"
#include "foundation/period_menu.h"
#include "accounts/tf_xjyh_ck.h"
#include "accounts/tf_xjyh_jk.h"
#include "accounts/tf_xjyh_zz.h"
#include "accounts/tf_yhzh.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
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
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Xjyh* F_Xjyh = nullptr;

namespace {
const QString kAll = QStringLiteral("全部账户");
// The grid's money format stands in for "￥,0.00;-￥,0.00".
const QString kMoney = QStringLiteral("#,##0.00");
const QString kHint = QStringLiteral("单据号、单据类型、往来单位、备注信息进行查询");

QPushButton* addButton(QWidget* parent, QBoxLayout* row, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

ui::DataGrid* journalGrid(QWidget* parent, const QString& name, bool balanceShown)
{
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(name);
    g->setColumns({
        {QStringLiteral("xj_rq"), QStringLiteral("日期"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("gl_djh"), QStringLiteral("单据号"), QString(), true, 130},
        {QStringLiteral("xj_dlx"), QStringLiteral("单据类型")},
        {QStringLiteral("xj_je"), QStringLiteral("发生金额"), kMoney, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("xj_ljje"), balanceShown ? QStringLiteral("累计余额") : QStringLiteral("期末余额"), kMoney,
         balanceShown, 0, ui::Summary::None, true},
        {QStringLiteral("xj_kmmc"), QStringLiteral("账户名称")},
        {QStringLiteral("ghs_name"), QStringLiteral("往来单位")},
        {QStringLiteral("u_name"), QStringLiteral("经办人")},
        {QStringLiteral("a_name"), QStringLiteral("操作员")},
        {QStringLiteral("xj_note"), QStringLiteral("备注")},
    });
    g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows keep the order of the statement until the operator sorts by a heading.
    g->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    return g;
}

void fillAccountFilter(ui::ComboBoxSn& box)
{
    fillCxComboBoxSn(box, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), kAll, QStringLiteral("id"),
                     QStringLiteral("yh_sn"));
    box.setCurrentIndex(0);
}

void printList(QWidget* parent, db::DataSet& ds, const QString& title, const QList<report::ListColumn>& cols,
               const QString& date1, const QString& date2, bool withPeriod)
{
    const QString set = QStringLiteral("frxDBDataset1");
    report::Template t = report::makeListLayout(title, cols, set, false,
                                                withPeriod ? QStringLiteral("统计日期：[date1]至[date2]") : QString());
    for (auto& page : t.pages)
        for (auto& band : page.bands)
            if (band.type == report::Band::Summary)
                for (auto& o : band.objects)
                    if (o.text == QStringLiteral("合计"))
                        o.text = QStringLiteral("金额合计：");
    report::Report rep;
    rep.setTemplate(t);
    rep.setVariable(QStringLiteral("date1"), date1);
    rep.setVariable(QStringLiteral("date2"), date2);
    rep.setDataSet(set, &ds);
    rep.showPreview(parent);
}
} // namespace

TF_Xjyh::TF_Xjyh(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Xjyh"));
    setWindowTitle(QStringLiteral("现金银行"));
    resize(1024, 640);
    auto* root = new QVBoxLayout(this);
    m_page = new QTabWidget(this);
    m_page->setObjectName(QStringLiteral("cxPage"));
    root->addWidget(m_page);

    // Pending entries.
    auto* tab1 = new QWidget(m_page);
    tab1->setObjectName(QStringLiteral("cxTab1"));
    auto* l1 = new QVBoxLayout(tab1);
    auto* tools1 = new QHBoxLayout;
    auto* bChuk = addButton(tab1, tools1, QStringLiteral("btn_Chuk"), QStringLiteral("出款"));
    auto* bRukuan = addButton(tab1, tools1, QStringLiteral("btn_Rukuan"), QStringLiteral("进款"));
    auto* bYhzz = addButton(tab1, tools1, QStringLiteral("btn_Yhzz"), QStringLiteral("银行转账"));
    auto* bModi = addButton(tab1, tools1, QStringLiteral("btn_Modi"), QStringLiteral("修改"));
    auto* bDele = addButton(tab1, tools1, QStringLiteral("btn_Dele"), QStringLiteral("删除"));
    m_btnCheck = addButton(tab1, tools1, QStringLiteral("btn_Check"), QStringLiteral("审核"));
    auto* bQcjz = addButton(tab1, tools1, QStringLiteral("btn_Qcjz"), QStringLiteral("期初建账"));
    auto* bExport0 = addButton(tab1, tools1, QStringLiteral("btn_Export0"), QStringLiteral("导出"));
    auto* bPrin = addButton(tab1, tools1, QStringLiteral("btn_Prin"), QStringLiteral("打印"));
    auto* bExit = addButton(tab1, tools1, QStringLiteral("btn_Exit"), QStringLiteral("退出"));
    tools1->addStretch();
    l1->addLayout(tools1);
    auto* bar1 = new QHBoxLayout;
    bar1->addWidget(new QLabel(QStringLiteral("查询日期："), tab1));
    m_d11 = new ui::DateEdit(tab1);
    m_d11->setObjectName(QStringLiteral("tdate11"));
    m_d12 = new ui::DateEdit(tab1);
    m_d12->setObjectName(QStringLiteral("tdate12"));
    bar1->addWidget(m_d11);
    bar1->addWidget(new QLabel(QStringLiteral("至"), tab1));
    bar1->addWidget(m_d12);
    bar1->addWidget(makePeriodButton(tab1, [this](int i) { run([this, i] { setPeriodPreset(i); }); }));
    bar1->addSpacing(10);
    bar1->addWidget(new QLabel(QStringLiteral("账户名称："), tab1));
    m_acc1 = new ui::ComboBoxSn(tab1);
    m_acc1->setObjectName(QStringLiteral("comYhzh"));
    bar1->addWidget(m_acc1);
    bar1->addSpacing(10);
    bar1->addWidget(new QLabel(QStringLiteral("单号/单据类型等："), tab1));
    m_key1 = new QLineEdit(tab1);
    m_key1->setObjectName(QStringLiteral("tKey1"));
    m_key1->setToolTip(kHint);
    m_key1->setPlaceholderText(kHint);
    ui::installCharFilter(m_key1);
    bar1->addWidget(m_key1, 1);
    auto* bSearch1 = addButton(tab1, bar1, QStringLiteral("btnSearch1"), QStringLiteral("查询(F2)"));
    l1->addLayout(bar1);
    m_grid2 = journalGrid(tab1, QStringLiteral("cxGrid2View"), false);
    l1->addWidget(m_grid2, 1);
    m_page->addTab(tab1, QStringLiteral("现金银行"));

    // Audited movements.
    auto* tab2 = new QWidget(m_page);
    tab2->setObjectName(QStringLiteral("cxTab2"));
    auto* l2 = new QVBoxLayout(tab2);
    auto* tools2 = new QHBoxLayout;
    auto* bCxjs = addButton(tab2, tools2, QStringLiteral("btn_Cxjs"), QStringLiteral("重新计算"));
    m_btnUnChk = addButton(tab2, tools2, QStringLiteral("btn_UnChk"), QStringLiteral("取消审核"));
    auto* bExport = addButton(tab2, tools2, QStringLiteral("btn_Export"), QStringLiteral("导出"));
    auto* bPrin2 = addButton(tab2, tools2, QStringLiteral("btn_Prin2"), QStringLiteral("打印"));
    auto* bExit2 = addButton(tab2, tools2, QStringLiteral("btn_Exit2"), QStringLiteral("退出"));
    tools2->addStretch();
    l2->addLayout(tools2);
    auto* bar2 = new QHBoxLayout;
    bar2->addWidget(new QLabel(QStringLiteral("查询日期："), tab2));
    m_d21 = new ui::DateEdit(tab2);
    m_d21->setObjectName(QStringLiteral("tdate21"));
    m_d22 = new ui::DateEdit(tab2);
    m_d22->setObjectName(QStringLiteral("tdate22"));
    bar2->addWidget(m_d21);
    bar2->addWidget(new QLabel(QStringLiteral("至"), tab2));
    bar2->addWidget(m_d22);
    auto* menu2 = makePeriodButton(tab2, [this](int i) { run([this, i] { setPeriodPreset(i); }); });
    menu2->setObjectName(QStringLiteral("btnMenu2"));
    bar2->addWidget(menu2);
    bar2->addSpacing(10);
    bar2->addWidget(new QLabel(QStringLiteral("账户名称："), tab2));
    m_acc2 = new ui::ComboBoxSn(tab2);
    m_acc2->setObjectName(QStringLiteral("comYhzh2"));
    bar2->addWidget(m_acc2);
    bar2->addSpacing(10);
    bar2->addWidget(new QLabel(QStringLiteral("单号/单据类型等："), tab2));
    m_key2 = new QLineEdit(tab2);
    m_key2->setObjectName(QStringLiteral("tKey2"));
    m_key2->setToolTip(kHint);
    m_key2->setPlaceholderText(kHint);
    ui::installCharFilter(m_key2);
    bar2->addWidget(m_key2, 1);
    auto* bSearch2 = addButton(tab2, bar2, QStringLiteral("btnSearch2"), QStringLiteral("查询(F2)"));
    m_rHzb = new QRadioButton(QStringLiteral("汇总表"), tab2);
    m_rHzb->setObjectName(QStringLiteral("rHzb"));
    m_rMxb = new QRadioButton(QStringLiteral("明细表"), tab2);
    m_rMxb->setObjectName(QStringLiteral("rMxb"));
    m_rMxb->setChecked(true);
    bar2->addWidget(m_rHzb);
    bar2->addWidget(m_rMxb);
    l2->addLayout(bar2);
    m_grid3 = journalGrid(tab2, QStringLiteral("cxGrid3View"), true);
    l2->addWidget(m_grid3, 1);
    m_grid1 = new ui::DataGrid(tab2);
    m_grid1->setObjectName(QStringLiteral("cxGrid1View"));
    m_grid1->setColumns({
        {QStringLiteral("xj_kmmc"), QStringLiteral("账户名称"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("sfje"), QStringLiteral("发生金额"), kMoney, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("ljje"), QStringLiteral("累计余额"), kMoney, true, 0, ui::Summary::Sum, true},
    });
    m_grid1->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_grid1->hide();
    l2->addWidget(m_grid1, 1);
    m_page->addTab(tab2, QStringLiteral("现金银行统计"));

    m_pop1 = new QMenu(this);
    m_rChk = m_pop1->addAction(QStringLiteral("审核(&Z)"), this, [this] { run([this] { btn_CheckClick(); }); });
    m_rChk->setObjectName(QStringLiteral("btnRChk"));
    m_pop2 = new QMenu(this);
    m_rUnChk = m_pop2->addAction(QStringLiteral("取消审核(&Z)"), this, [this] { run([this] { btn_UnChkClick(); }); });
    m_rUnChk->setObjectName(QStringLiteral("btnRUnChk"));

    auto wire = [this](QPushButton* b, void (TF_Xjyh::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { run([this, h] { (this->*h)(); }); });
    };
    wire(bChuk, &TF_Xjyh::btn_ChukClick);
    wire(bRukuan, &TF_Xjyh::btn_RukuanClick);
    wire(bYhzz, &TF_Xjyh::btn_YhzzClick);
    wire(bModi, &TF_Xjyh::btn_ModiClick);
    wire(bDele, &TF_Xjyh::btn_DeleClick);
    wire(m_btnCheck, &TF_Xjyh::btn_CheckClick);
    wire(bQcjz, &TF_Xjyh::btn_QcjzClick);
    wire(bExport0, &TF_Xjyh::btn_Export0Click);
    wire(bPrin, &TF_Xjyh::btn_PrinClick);
    wire(bSearch1, &TF_Xjyh::btnSearch1Click);
    wire(bCxjs, &TF_Xjyh::btn_CxjsClick);
    wire(m_btnUnChk, &TF_Xjyh::btn_UnChkClick);
    wire(bExport, &TF_Xjyh::btn_ExportClick);
    wire(bPrin2, &TF_Xjyh::btn_Prin2Click);
    wire(bSearch2, &TF_Xjyh::btnSearch2Click);
    connect(bExit, &QPushButton::clicked, this, &QDialog::close);
    connect(bExit2, &QPushButton::clicked, this, &QDialog::close);
    connect(m_grid2, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btn_ModiClick(); }); });
    connect(m_grid2->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (!pending().isEmpty())
            m_pop1->exec(m_grid2->view()->viewport()->mapToGlobal(pos));
    });
    connect(m_grid3->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (!detail().isEmpty())
            m_pop2->exec(m_grid3->view()->viewport()->mapToGlobal(pos));
    });
    connect(m_page, &QTabWidget::currentChanged, this, [this](int i) {
        if (!m_activating)
            run([this, i] { i == 0 ? btnSearch1Click() : btnSearch2Click(); });
    });
    connect(m_rHzb, &QRadioButton::toggled, this, [this](bool on) {
        if (!m_activating)
            run([this, on] { setSummaryView(on); });
    });
    bindKey(Qt::Key_F2, [this] { m_page->currentIndex() == 0 ? btnSearch1Click() : btnSearch2Click(); });
}

db::DataSet& TF_Xjyh::pending() const { return DM().Q(QStringLiteral("Q_Xjyh2")); }
db::DataSet& TF_Xjyh::detail() const { return DM().Q(QStringLiteral("Q_Dhxssp")); }
db::DataSet& TF_Xjyh::summary() const { return DM().Q(QStringLiteral("Q_Xjyh1")); }

void TF_Xjyh::formActivate()
{
    m_activating = true;
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    m_d11->setDate(first);
    m_d12->setDate(today);
    m_d21->setDate(first);
    m_d22->setDate(today);
    m_page->setCurrentIndex(1);
    m_rMxb->setChecked(true);
    m_grid1->hide();
    m_grid3->show();
    m_key1->clear();
    m_key2->clear();
    fillAccountFilter(*m_acc1);
    fillAccountFilter(*m_acc2);
    m_activating = false;
    btnSearch2Click();
    const bool may = checkQx(qx::rcgl, 14);
    m_btnCheck->setEnabled(may);
    m_btnUnChk->setEnabled(may);
    m_rChk->setEnabled(may);
    m_rUnChk->setEnabled(may);
}

bool TF_Xjyh::formCloseQuery()
{
    m_grid1->setDataSet(nullptr);
    m_grid2->setDataSet(nullptr);
    m_grid3->setDataSet(nullptr);
    detail().close();
    summary().close();
    pending().close();
    return true;
}

QString TF_Xjyh::filters(const QString& account, const QString& key, QList<QVariant>& values)
{
    QString sql;
    if (account != kAll) {
        sql += QStringLiteral(" and xj_kmmc=? ");
        values << account;
    }
    const QString t = replaceSqlChars(key.trimmed());
    if (!t.isEmpty()) {
        sql += QStringLiteral(" and (gl_djh like '%'||?||'%' escape '\\' or xj_dlx like '%'||?||'%' escape '\\' or ghs_name like '%'||?||'%' escape '\\' "
                              "or xj_note like '%'||?||'%' escape '\\') ");
        values << likeKey(t) << likeKey(t) << likeKey(t) << likeKey(t);
    }
    return sql;
}

static Params positional(const QList<QVariant>& values)
{
    Params p;
    for (const QVariant& v : values)
        p.append({QString(), v});
    return p;
}

QString TF_Xjyh::pendingSql(const QString& account, const QString& key, const QString& from, const QString& to,
                            db::Params& ps)
{
    QList<QVariant> v{from, to};
    const QString sql = QStringLiteral("select * from jxc_xjyh where xj_chk='0' and xj_rq>=? and xj_rq<=? ") +
                        filters(account, key, v) + QStringLiteral(" order by id desc");
    ps = positional(v);
    return sql;
}

QString TF_Xjyh::auditedSql(bool summary, const QString& account, const QString& key, const QString& from,
                            const QString& to, db::Params& ps)
{
    const QString end = to + QStringLiteral(" 23:59:59");
    if (summary) {
        // The balance is the account's last audited row up to the end of the period;
        // an account without movement in the period is not listed.
        QList<QVariant> v{end, from, end};
        const QString sql = QStringLiteral("select j.xj_kmmc,sum(j.xj_je) as sfje,"
                                           "(select x.xj_ljje from jxc_xjyh x where x.xj_chk='1' and x.xj_kmmc=j.xj_kmmc "
                                           "and x.xj_rq<=? order by x.xj_rq desc,x.id desc limit 1) as ljje "
                                           "from jxc_xjyh j where j.xj_chk='1' and j.xj_rq>=? and j.xj_rq<=? ") +
                            filters(account, key, v) + QStringLiteral(" group by j.xj_kmmc order by j.xj_kmmc");
        ps = positional(v);
        return sql;
    }
    QList<QVariant> v{from, end};
    const QString sql = QStringLiteral("select * from jxc_xjyh where xj_chk='1' and xj_rq>=? and xj_rq<=? ") +
                        filters(account, key, v) + QStringLiteral(" order by xj_kmmc,xj_rq,id");
    ps = positional(v);
    return sql;
}

void TF_Xjyh::btnSearch1Click()
{
    db::Params ps;
    const QString sql = pendingSql(m_acc1->currentText(), m_key1->text(), m_d11->text(), m_d12->text(), ps);
    openQuerySql(pending(), sql, ps);
    m_grid2->setDataSet(&pending());
}

void TF_Xjyh::btnSearch2Click()
{
    db::Params ps;
    const bool sum = summaryView();
    const QString sql = auditedSql(sum, m_acc2->currentText(), m_key2->text(), m_d21->text(), m_d22->text(), ps);
    openQuerySql(sum ? summary() : detail(), sql, ps);
    if (sum)
        m_grid1->setDataSet(&summary());
    else
        m_grid3->setDataSet(&detail());
}

bool TF_Xjyh::summaryView() const { return m_rHzb->isChecked(); }

void TF_Xjyh::setSummaryView(bool on)
{
    if (m_rHzb->isChecked() != on) {
        m_activating = true;
        (on ? m_rHzb : m_rMxb)->setChecked(true);
        m_activating = false;
    }
    m_grid1->setVisible(on);
    m_grid3->setVisible(!on);
    btnSearch2Click();
}

void TF_Xjyh::showPage(int page)
{
    m_activating = true;
    m_page->setCurrentIndex(page);
    m_activating = false;
    page == 0 ? btnSearch1Click() : btnSearch2Click();
}

void TF_Xjyh::setPeriodPreset(int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    if (m_page->currentIndex() == 0) {
        m_d11->setDate(from);
        m_d12->setDate(to);
        btnSearch1Click();
    } else {
        m_d21->setDate(from);
        m_d22->setDate(to);
        btnSearch2Click();
    }
}

void TF_Xjyh::btn_ChukClick()
{
    editMode = QStringLiteral("add");
    ui::keptForm(F_Xjyh_Ck)->showModal();
    m_grid2->refresh();
    if (editMode != QLatin1String("add") && isParaTrue(csShdj))
        checkDj(editMode);
    editMode.clear();
}

void TF_Xjyh::btn_RukuanClick()
{
    editMode = QStringLiteral("add");
    ui::keptForm(F_Xjyh_Jk)->showModal();
    m_grid2->refresh();
    if (editMode != QLatin1String("add") && isParaTrue(csShdj))
        checkDj(editMode);
    editMode.clear();
}

void TF_Xjyh::btn_YhzzClick()
{
    editMode = QStringLiteral("add");
    ui::keptForm(F_Xjyh_Zz)->showModal();
    m_grid2->refresh();
    if (editMode != QLatin1String("add") && isParaTrue(csShdj))
        checkDj(editMode);
    editMode.clear();
}

bool TF_Xjyh::pendingFocused() const
{
    return pending().active() && !pending().isEmpty() && pending().currentRow() >= 0;
}

QString TF_Xjyh::focusedPrefix(db::DataSet& ds) const
{
    return ds.fieldByName(QStringLiteral("gl_djh")).asString().left(2).toUpper();
}

void TF_Xjyh::btn_ModiClick()
{
    if (!pendingFocused())
        return;
    const QString prefix = focusedPrefix(pending());
    if (prefix != QLatin1String("XC") && prefix != QLatin1String("XJ")) {
        ui::showMsg(QStringLiteral("只能修改出款和入款信息！"));
        return;
    }
    editMode = QStringLiteral("modi");
    if (prefix == QLatin1String("XC"))
        ui::keptForm(F_Xjyh_Ck)->showModal();
    else
        ui::keptForm(F_Xjyh_Jk)->showModal();
    editMode.clear();
    m_grid2->refresh();
}

void TF_Xjyh::btn_DeleClick()
{
    if (!pendingFocused())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除该信息吗！")))
        return;
    // An entry audited since the list was read is left alone: its rows carry balances.
    const QString djh = pending().fieldByName(QStringLiteral("gl_djh")).asString();
    if (getSqlValue(QStringLiteral("select count(*) from jxc_xjyh where gl_djh=?1 and xj_chk='1'"), {{QString(), djh}}) ==
        QLatin1String("0"))
        cash::deleteDj(djh);
    btnSearch1Click();
}

void TF_Xjyh::btn_CheckClick()
{
    if (!pendingFocused())
        return;
    const QString djh = pending().fieldByName(QStringLiteral("gl_djh")).asString();
    if (ui::askYesNo(QStringLiteral("您确定要审核当前信息吗！")))
        checkDj(djh);
}

void TF_Xjyh::checkDj(const QString& djh)
{
    if (djh.isEmpty())
        return;
    cash::checkDj(djh);
    if (pending().active()) {
        pending().requery();
        m_grid2->refresh();
    }
}

void TF_Xjyh::btn_UnChkClick()
{
    if (summaryView() || !detail().active() || detail().isEmpty())
        return;
    const QString prefix = focusedPrefix(detail());
    if (prefix != QLatin1String("XC") && prefix != QLatin1String("XJ") && prefix != QLatin1String("XZ")) {
        ui::showMsg(QStringLiteral("只能取消审核出款、入款和转账信息！"));
        return;
    }
    if (!ui::askYesNo(QStringLiteral("您确定要取消审核当前信息吗！")))
        return;
    cash::unCheckDj(detail().fieldByName(QStringLiteral("gl_djh")).asString());
    btnSearch2Click();
}

void TF_Xjyh::btn_CxjsClick()
{
    const QString account = m_acc2->currentText();
    const QString from = m_d21->text();
    if (!ui::askYesNo(QStringLiteral("当前账户：") + account + QStringLiteral("，") + QStringLiteral("开始计算日期：") + from +
                      QStringLiteral("\r\n\r\n重新计算可能会修改期末金额，\r\n\r\n并且不可恢复。现在是否重新计算？")))
        return;
    cash::recompute(account == kAll ? cash::accountNames() : QStringList{account}, from);
    ui::showMsg(QStringLiteral("重新计算完成！"));
    btnSearch2Click();
}

void TF_Xjyh::btn_QcjzClick()
{
    ui::keptForm(F_Yhzh)->showModal();
    if (pending().active()) {
        btnSearch1Click();
    }
}

void TF_Xjyh::btn_Export0Click()
{
    if (pending().active() && !pending().isEmpty())
        m_grid2->exportToExcel();
}

void TF_Xjyh::btn_ExportClick()
{
    if (summaryView()) {
        if (summary().active() && !summary().isEmpty())
            m_grid1->exportToExcel();
    } else if (detail().active() && !detail().isEmpty()) {
        m_grid3->exportToExcel();
    }
}

void TF_Xjyh::btn_PrinClick()
{
    if (!pending().active() || pending().isEmpty())
        return;
    printList(this, pending(), QStringLiteral("待审核现金银行明细表"),
              {{QStringLiteral("日期"), QStringLiteral("xj_rq"), 12},
               {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 16},
               {QStringLiteral("单据类型"), QStringLiteral("xj_dlx"), 14},
               {QStringLiteral("备注"), QStringLiteral("xj_note"), 20},
               {QStringLiteral("金额"), QStringLiteral("xj_je"), 12, QStringLiteral("right"), QStringLiteral("0.00"), true},
               {QStringLiteral("经办人"), QStringLiteral("u_name"), 10},
               {QStringLiteral("往来单位"), QStringLiteral("ghs_name"), 16},
               {QStringLiteral("账户名称"), QStringLiteral("xj_kmmc"), 12}},
              m_d11->text(), m_d12->text(), true);
}

void TF_Xjyh::btn_Prin2Click()
{
    if (summaryView()) {
        if (!summary().active() || summary().isEmpty())
            return;
        printList(this, summary(), QStringLiteral("现金及银行存款"),
                  {{QStringLiteral("账户名称"), QStringLiteral("xj_kmmc"), 20},
                   {QStringLiteral("发生金额"), QStringLiteral("sfje"), 14, QStringLiteral("right"), QStringLiteral("0.00"), true},
                   {QStringLiteral("累计余额"), QStringLiteral("ljje"), 14, QStringLiteral("right"), QStringLiteral("0.00"), true}},
                  m_d21->text(), m_d22->text(), false);
        return;
    }
    if (!detail().active() || detail().isEmpty())
        return;
    printList(this, detail(), QStringLiteral("现金银行明细表"),
              {{QStringLiteral("日期"), QStringLiteral("xj_rq"), 12},
               {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 16},
               {QStringLiteral("单据类型"), QStringLiteral("xj_dlx"), 14},
               {QStringLiteral("备注"), QStringLiteral("xj_note"), 20},
               {QStringLiteral("发生金额"), QStringLiteral("xj_je"), 12, QStringLiteral("right"), QStringLiteral("0.00"), true},
               {QStringLiteral("往来单位"), QStringLiteral("ghs_name"), 16},
               {QStringLiteral("账户名称"), QStringLiteral("xj_kmmc"), 12},
               {QStringLiteral("累计余额"), QStringLiteral("xj_ljje"), 12, QStringLiteral("right"), QStringLiteral("0.00")}},
              m_d21->text(), m_d22->text(), true);
}
