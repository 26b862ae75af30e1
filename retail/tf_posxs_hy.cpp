/*
 * Shows members' purchases over a period on two pages: receipts with the lines of the focused one
 * below, and the goods lines sold to members. btnSearch1Click builds one set of conditions from
 * the period, grade, document kind and key, and runs it against the page that is current. On the
 * receipts page setHyxfsp then loads the lines of the focused receipt. The flag m_init holds back
 * searches and row handling while formActivate resets the controls. Viewing and exporting act on
 * the grid of the current page.
 */
#include "retail/tf_posxs_hy.h"

#include "foundation/lists/listmech.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "retail/pos_list.h"
#include "retail/pos_print.h"
#include "foundation/lists/listparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Posxs_Hy* F_Posxs_Hy = nullptr;

namespace {
// The three sets stay apart so that a search on one page does not disturb the rows of the other;
// the line set depends on the receipt focused in the first.
db::DataSet& memberReceipts() { return DM().Q(QStringLiteral("Q_Hyxftj")); }
db::DataSet& memberReceiptLines() { return DM().Q(QStringLiteral("Q_Hyxftj1")); }
db::DataSet& ledgerRows() { return DM().Q(QStringLiteral("Q_Hyxftj2")); }

// Takes the quantity column as it is and replaces only the display format, so points appear
// without decimals.
ui::ColumnSpec points(const QString& field, const QString& caption)
{
    ui::ColumnSpec c = lists::qtyCol(field, caption);
    c.format = QStringLiteral("0");
    return c;
}
} // namespace

TF_Posxs_Hy::TF_Posxs_Hy(QWidget* parent) : ui::BaseForm(parent)
{
    using namespace lists;
    setObjectName(QStringLiteral("TF_Posxs_Hy"));
    setWindowTitle(QStringLiteral("会员消费统计"));
    resize(1180, 700);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    // Built before the search callback is attached further down, when the grids that a search
    // fills exist.
    m_period = addPeriodBar(this, bar, QStringLiteral("查询日期："));
    tchkKey = addKeyBox(this, bar, QStringLiteral("会员编号/名称："), QStringLiteral("tchkKey"));
    tchkKey->setToolTip(QStringLiteral("回车键开始查询"));
    comLb = addComboSn(this, bar, QStringLiteral("会员级别："), QStringLiteral("comLb"));
    btnSearch1 = addButton(this, this, bar, QStringLiteral("btnSearch1"), QStringLiteral("查询(F2)"),
                           [this] { btnSearch1Click(); });
    ui::setSearchBox(tchkKey, [this] { run([this] { btnSearch1Click(); }); });
    root->addLayout(bar);
    auto* tools = new QHBoxLayout;
    btn_ChaKan = addButton(this, this, tools, QStringLiteral("btn_ChaKan"), QStringLiteral("查看单据"),
                           [this] { btn_ChaKanClick(); });
    btn_GuoLv = addButton(this, tools, QStringLiteral("btn_GuoLv"), QStringLiteral("数据过滤"));
    guoLvMenu = new QMenu(this);
    guoLvMenu->setObjectName(QStringLiteral("PopupMenu_GuoLv"));
    btnAllDJ = guoLvMenu->addAction(QStringLiteral("所有单据(&X)"));
    btnAllDJ->setObjectName(QStringLiteral("btnAllDJ"));
    btnJbd = guoLvMenu->addAction(QStringLiteral("商品销售单(&Y)"));
    btnJbd->setObjectName(QStringLiteral("btnJbd"));
    btnFld = guoLvMenu->addAction(QStringLiteral("销售退货单(&Z)"));
    btnFld->setObjectName(QStringLiteral("btnFld"));
    // The button opens this menu itself, so it needs no click handler; the three actions do the
    // filtering.
    btn_GuoLv->setMenu(guoLvMenu);
    btn_Export = addButton(this, this, tools, QStringLiteral("btn_Export"), QStringLiteral("导出"),
                           [this] { btn_ExportClick(); });
    addExitButton(this, this, tools);
    tools->addStretch();
    root->addLayout(tools);

    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    auto* tab1 = new QSplitter(Qt::Vertical, cxPage);
    tab1->setObjectName(QStringLiteral("cxTab1"));
    cxGrid1 = makeGrid(tab1, QStringLiteral("cxGrid1"), memberReceipts(),
                       {countCol(QStringLiteral("gl_djh"), QStringLiteral("单据号"), QStringLiteral("单据数："), 120),
                        textCol(QStringLiteral("pos_xsrq"), QStringLiteral("单据日期"), 140),
                        textCol(QStringLiteral("dlx"), QStringLiteral("单据类型"), 80),
                        textCol(QStringLiteral("hy_bh"), QStringLiteral("会员编号"), 70),
                        textCol(QStringLiteral("hy_name"), QStringLiteral("会员名称"), 70),
                        textCol(QStringLiteral("hl_name"), QStringLiteral("会员级别"), 70),
                        moneyCol(QStringLiteral("pos_yfje"), QStringLiteral("应付金额")),
                        moneyCol(QStringLiteral("pos_sfje"), QStringLiteral("实付金额")),
                        moneyCol(QStringLiteral("pos_mlje"), QStringLiteral("抹零金额")),
                        moneyCol(QStringLiteral("pos_xj"), QStringLiteral("现金")),
                        moneyCol(QStringLiteral("pos_czk"), QStringLiteral("储值卡")),
                        moneyCol(QStringLiteral("pos_yhk"), QStringLiteral("银行卡")),
                        moneyCol(QStringLiteral("pos_djq"), QStringLiteral("代金券")),
                        points(QStringLiteral("pos_bcjf"), QStringLiteral("本次积分")),
                        textCol(QStringLiteral("a_name"), QStringLiteral("操作员"), 70)});
    auto* detail = new QWidget(tab1);
    auto* detailLay = new QVBoxLayout(detail);
    detailLay->setContentsMargins(0, 0, 0, 0);
    auto* msgRow = new QHBoxLayout;
    msgRow->addWidget(new QLabel(QStringLiteral("单据的详细信息："), detail));
    lMsg = new QLabel(detail);
    lMsg->setObjectName(QStringLiteral("lMsg"));
    msgRow->addWidget(lMsg, 1);
    detailLay->addLayout(msgRow);
    cxGrid12 = makeGrid(detail, QStringLiteral("cxGrid12"), memberReceiptLines(),
                        {labelCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("商品数："), 90),
                         numberCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 180),
                         textCol(QStringLiteral("gg_name"), QStringLiteral("款型说明"), 100),
                         textCol(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                         moneyCol(QStringLiteral("pos_dj"), QStringLiteral("单价"), false),
                         qtyCol(QStringLiteral("pos_dzl"), QStringLiteral("打折率"), false),
                         qtyCol(QStringLiteral("pos_sl"), QStringLiteral("数量")),
                         moneyCol(QStringLiteral("pos_zje"), QStringLiteral("总金额"))});
    detailLay->addWidget(cxGrid12, 1);
    // Extra height is shared three to two: of 100 additional pixels the receipts get about 60 and
    // the detail area 40.
    tab1->setStretchFactor(0, 3);
    tab1->setStretchFactor(1, 2);
    cxPage->addTab(tab1, QStringLiteral("销售单据表"));

    cxGrid2 = makeGrid(cxPage, QStringLiteral("cxGrid2"), ledgerRows(),
                       {countCol(QStringLiteral("gl_djh"), QStringLiteral("单据号"), QStringLiteral("记录数："), 120),
                        textCol(QStringLiteral("gl_kdrq"), QStringLiteral("开单日期"), 140),
                        textCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80),
                        textCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150),
                        textCol(QStringLiteral("gg_name"), QStringLiteral("款型说明"), 90),
                        textCol(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                        moneyCol(QStringLiteral("gl_dj"), QStringLiteral("销售单价"), false),
                        qtyCol(QStringLiteral("gl_sl"), QStringLiteral("销售数量")),
                        moneyCol(QStringLiteral("gl_zje"), QStringLiteral("总金额")),
                        moneyCol(QStringLiteral("gl_lr"), QStringLiteral("利润")),
                        qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false),
                        textCol(QStringLiteral("hy_bh"), QStringLiteral("会员编号"), 70),
                        textCol(QStringLiteral("hy_name"), QStringLiteral("会员名称"), 70),
                        textCol(QStringLiteral("hl_name"), QStringLiteral("会员类别"), 70),
                        textCol(QStringLiteral("u_name"), QStringLiteral("经办人"), 70),
                        textCol(QStringLiteral("ck_name"), QStringLiteral("仓库名称"), 80)});
    // Placed after both makeGrid calls, because it takes the two grids as arguments.
    lists::searchLandsOnCode(tchkKey, {cxGrid1, cxGrid2});
    cxPage->addTab(cxGrid2, QStringLiteral("销售商品汇总"));
    root->addWidget(cxPage, 1);

    m_period->setSearch([this] { run([this] { btnSearch1Click(); }); });
    connect(btnAllDJ, &QAction::triggered, this, [this] { run([this] { btnAllDJClick(); }); });
    connect(btnJbd, &QAction::triggered, this, [this] { run([this] { btnJbdClick(); }); });
    connect(btnFld, &QAction::triggered, this, [this] { run([this] { btnFldClick(); }); });
    // Moving to another receipt runs the row handler, except while formActivate is resetting the
    // form.
    connect(cxGrid1, &ui::DataGrid::currentRowChanged, this, [this](int) {
        if (!m_init)
            run([this] { cxGridViewCellClick(); });
    });
    // Connected after both tabs are added: QTabWidget reports a change when its first tab becomes
    // current, which would run the handler during construction.
    connect(cxPage, &QTabWidget::currentChanged, this, [this] { run([this] { cxPageChange(); }); });
    bindKey(Qt::Key_F2, [this] { run([this] { btnSearch1Click(); }); });
}

void TF_Posxs_Hy::formActivate()
{
    // The resets below can raise change signals of the page, the combo and the period. With the
    // flag set btnSearch1Click returns at once, so one search runs at the end in place of several
    // on half-reset criteria.
    m_init = true;
    cxPage->setCurrentIndex(ReceiptsPage);
    fillCxComboBoxSn(*comLb, QStringLiteral("jxc_hyfl"), QStringLiteral("hl_name"), QStringLiteral("所有级别"),
                     QStringLiteral("id"), QStringLiteral("hl_sn"));
    comLb->setCurrentIndex(0);
    tchkKey->clear();
    m_period->setThisMonth();
    // Must be cleared before the search that follows, which would otherwise return without loading
    // anything.
    m_init = false;
    run([this] { btnSearch1Click(); });
    applyRights();
}

// Closes the sets behind all three grids and returns true, so it does not hold up closing.
bool TF_Posxs_Hy::formCloseQuery()
{
    lists::closeGrids({cxGrid1, cxGrid12, cxGrid2});
    return true;
}

// Shows or hides unit price, discount, amount, profit and margin in the two goods grids according
// to qxShowSj. It runs on each activation, so a form that is shown again follows the current
// right.
void TF_Posxs_Hy::applyRights()
{
    for (const char* f : {"pos_dj", "pos_dzl", "pos_zje"})
        cxGrid12->setColumnVisible(QLatin1String(f), qxShowSj);
    for (const char* f : {"gl_dj", "gl_zje", "lrl", "gl_lr"})
        cxGrid2->setColumnVisible(QLatin1String(f), qxShowSj);
}

// Both statements name the document table a and the member table b, which is what lets the grade,
// kind and key conditions serve either page unchanged. Only the date column differs. A new
// condition has to respect these aliases in both queries.
void TF_Posxs_Hy::btnSearch1Click()
{
    if (m_init)
        return;
    const QString key = pos::keyPattern(*tchkKey);
    // The "all grades" entry has the code "-1"; it becomes an empty string, and an empty grade
    // adds no condition.
    const QString grade = comLb->currentSn() == QLatin1String("-1") ? QString() : comLb->currentSn();
    const bool receiptsPage = cxPage->currentIndex() == ReceiptsPage;
    lists::Where w;
    // Receipts are dated by pos_xsrq and goods lines by gl_kdrq. The end is taken with its time,
    // so documents from later on the last day are not cut off at its start.
    w.period(receiptsPage ? QStringLiteral("a.pos_xsrq") : QStringLiteral("a.gl_kdrq"), m_period->beginText(),
             m_period->endTextWithTime());
    if (!grade.isEmpty())
        w.add(QStringLiteral("b.hl_sn=?"), {grade});
    // The first two characters of a document number give its kind: a number such as XT0001 yields
    // "XT". An empty kind adds no condition.
    if (!m_kind.isEmpty())
        w.add(QStringLiteral("substr(a.gl_djh,1,2)=?"), {m_kind});
    // One key is matched against card number, name and hy_jm, hence three bindings for three
    // marks. The marks are positional, so the bound values must stay in the order in which the
    // conditions are added. In the SQL text the escape character is a single backslash.
    w.add(QStringLiteral("(b.hy_bh like ? escape '\\' or b.hy_name like ? escape '\\' or b.hy_jm like ? escape '\\')"),
          {key, key, key});
    if (receiptsPage) {
        // Cleared here because setHyxfsp leaves the label untouched when the list is empty, and
        // the number of an earlier receipt would remain.
        lMsg->clear();
        // The inner joins limit the list to receipts with a known member whose grade exists.
        // Numbers starting with XT are labelled as returns and all others as sales. The newest
        // come first, with id deciding between equal times.
        openQuerySql(memberReceipts(),
                     QStringLiteral("select a.*,b.hy_bh,b.hy_name,b.hy_zhje,c.hl_name,"
                                    "iif(substr(a.gl_djh,1,2)='XT','销售退货单','商品销售单') as dlx "
                                    "from jxc_posxsd a inner join jxc_hyxx b on a.hy_sn=b.hy_sn "
                                    "inner join jxc_hyfl c on b.hl_sn=c.hl_sn") +
                         w.text() + QStringLiteral(" order by a.pos_xsrq desc,a.id desc"),
                     w.params);
        cxGrid1->refresh();
        // Called directly so that the lines below belong to the new list, and are emptied when the
        // search found nothing.
        setHyxfsp();
    } else {
        // A goods line reaches its member through the receipt with the same gl_djh. The margin is
        // profit in percent of the amount: 30 on 120 gives 25. An amount of null or zero gives 0,
        // which avoids the division, and 100.0 keeps it from being done in whole numbers.
        openQuerySql(ledgerRows(),
                     QStringLiteral("select a.*,b.hy_bh,b.hy_name,c.hl_name,"
                                    "iif(coalesce(a.gl_zje,0)=0,0,round(a.gl_lr*100.0/a.gl_zje,2)) as lrl "
                                    "from jxc_goodslist a inner join jxc_posxsd d on a.gl_djh=d.gl_djh "
                                    "inner join jxc_hyxx b on d.hy_sn=b.hy_sn inner join jxc_hyfl c on b.hl_sn=c.hl_sn") +
                         w.text() + QStringLiteral(" order by a.gl_kdrq desc,a.id desc"),
                     w.params);
        cxGrid2->refresh();
    }
}

// Fills the lower grid for the focused receipt. With no visible receipt it closes the line set, so
// lines of an earlier receipt do not stay on screen.
void TF_Posxs_Hy::setHyxfsp()
{
    if (cxGrid1->visibleRowCount() == 0) {
        memberReceiptLines().close();
        cxGrid12->refresh();
        return;
    }
    const QString djh = lists::focusedText(*cxGrid1, QStringLiteral("gl_djh"));
    lMsg->setText(djh + QStringLiteral("  ") + lists::focusedText(*cxGrid1, QStringLiteral("dlx")));
    // The left join keeps a sold line even if its goods record no longer exists; its name and unit
    // are then empty. The parameter has no name because ?1 binds by position.
    openQuerySql(memberReceiptLines(),
                 QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_posxssp a "
                                "left join jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1 order by a.id"),
                 {{QString(), djh}});
    cxGrid12->refresh();
}

// Stores the kind before searching, since the search reads m_kind. It stays set for later
// searches, on the goods page as well as on the receipts page.
void TF_Posxs_Hy::setKind(const QString& kind)
{
    m_kind = kind;
    btnSearch1Click();
}

void TF_Posxs_Hy::btnAllDJClick() { setKind(QString()); }
void TF_Posxs_Hy::btnJbdClick() { setKind(QStringLiteral("XS")); }
void TF_Posxs_Hy::btnFldClick() { setKind(QStringLiteral("XT")); }

void TF_Posxs_Hy::btn_ChaKanClick()
{
    // Both grids have a gl_djh column, so the same lookup works on either page; an empty grid is
    // passed over because it has no focused document.
    ui::DataGrid* g = cxPage->currentIndex() == ReceiptsPage ? cxGrid1 : cxGrid2;
    if (g->visibleRowCount() > 0)
        printPos(lists::focusedText(*g, QStringLiteral("gl_djh")));
}

// The leading :: is required: inside the class the plain name finds this member and not the global
// function.
bool TF_Posxs_Hy::printPos(const QString& djh) { return ::printPos(djh, false, this); }

void TF_Posxs_Hy::btn_ExportClick()
{
    // Exports the grid of the page in view; the receipts page gives its receipt list, not the
    // lines of the focused receipt.
    lists::exportGrid(cxPage->currentIndex() == ReceiptsPage ? *cxGrid1 : *cxGrid2, true, this);
}
