/*
 * Runs two windows: one lists daily closes and makes new ones, the other shows what a close is
 * made of. In the first, a search fills closes() and its grid, and btn_RjClick posts a close and
 * searches again. Opening a row puts its number into djKind, from which the second window loads
 * the close's lines. A change of line there makes setDjDetail load the sales and returns behind
 * it.
 */
#include "retail/tf_posxs_rj.h"

#include "foundation/lists/listmech.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/period.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "retail/pos_list.h"
#include "retail/pos_print.h"
#include "retail/posrj_post.h"
#include "foundation/lists/listparts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <tuple>

TF_Posxs_Rj* F_Posxs_Rj = nullptr;
TF_Posxs_Rjmx* F_Posxs_Rjmx = nullptr;

namespace {
// The grids are bound to these sets once, in the constructors. Later code reopens the same set
// with new SQL and then has to refresh the grid itself.
db::DataSet& closes() { return DM().Q(QStringLiteral("Q_Posrjd")); }
db::DataSet& closeLines() { return DM().Q(QStringLiteral("Q_Posrjmx1")); }
db::DataSet& receiptLines() { return DM().Q(QStringLiteral("Q_Posrjmx2")); }
} // namespace

TF_Posxs_Rj::TF_Posxs_Rj(QWidget* parent) : ui::BaseForm(parent)
{
    using namespace lists;
    setObjectName(QStringLiteral("TF_Posxs_Rj"));
    setWindowTitle(QStringLiteral("日结管理"));
    resize(860, 580);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_period = addPeriodBar(this, bar, QStringLiteral("日结日期："));
    tkey = addKeyBox(this, bar, QStringLiteral("日结单号或操作员名称："), QStringLiteral("tkey"));
    btnSearch = addButton(this, this, bar, QStringLiteral("btnSearch"), QStringLiteral("查询(F2)"),
                          [this] { btnSearchClick(); });
    ui::setSearchBox(tkey, [this] { run([this] { btnSearchClick(); }); });
    root->addLayout(bar);
    auto* tools = new QHBoxLayout;
    btn_Rj = addButton(this, this, tools, QStringLiteral("btn_Rj"), QStringLiteral("日结"), [this] { btn_RjClick(); });
    btn_Chakan = addButton(this, this, tools, QStringLiteral("btn_Chakan"), QStringLiteral("查看明细"),
                           [this] { btn_ChakanClick(); });
    std::tie(btn_Prin, btn_Export) =
        endToolRow(this, this, tools, QString(), [this] { btn_PrinClick(); }, [this] { btn_ExportClick(); });
    root->addLayout(tools);
    cxGrid1 = makeGrid(this, QStringLiteral("cxGrid1"), closes(),
                       {countCol(QStringLiteral("gl_djh"), QStringLiteral("单据号"), QStringLiteral("单据数："), 140),
                        textCol(QStringLiteral("rj_rq"), QStringLiteral("日结日期"), 100),
                        qtyCol(QStringLiteral("rj_sl"), QStringLiteral("数量")),
                        moneyCol(QStringLiteral("rj_je"), QStringLiteral("金额")),
                        textCol(QStringLiteral("a_name"), QStringLiteral("操作员"), 90)});
    lists::searchLandsOnCode(tkey, {cxGrid1});
    root->addWidget(cxGrid1, 1);
    auto* note = new QLabel(QStringLiteral("日结对前台某一日(或几日)的销售数量和销售金额进行汇总，生成日结单，"), this);
    note->setObjectName(QStringLiteral("lNote"));
    root->addWidget(note);

    m_period->setSearch([this] { run([this] { btnSearchClick(); }); });
    connect(cxGrid1, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { cxGridViewCellDblClick(); }); });
    bindKey(Qt::Key_F2, [this] { run([this] { btnSearchClick(); }); });
}

void TF_Posxs_Rj::formActivate()
{
    const QDate today = QDate::currentDate();
    // The boxes are reset before the search, because btnSearchClick reads its period and key from
    // them. The window thus opens on today's closes, whatever was searched before.
    m_period->setPeriod(today, today);
    tkey->clear();
    run([this] { btnSearchClick(); });
}

bool TF_Posxs_Rj::formCloseQuery()
{
    lists::closeGrids({cxGrid1});
    return true;
}

void TF_Posxs_Rj::btnSearchClick()
{
    const QString key = pos::keyPattern(*tkey);
    lists::Where w;
    w.period(QStringLiteral("rj_rq"), m_period->beginText(), m_period->endTextWithTime());
    // The key is listed twice, once for each ?, and a hit in either column is enough. The escape
    // clause lets the pattern hold a literal % or _ when a backslash is written before it.
    w.add(QStringLiteral("(gl_djh like ? escape '\\' or a_name like ? escape '\\')"), {key, key});
    openQuerySql(closes(), QStringLiteral("select * from jxc_rjd") + w.text() + QStringLiteral(" order by rj_rq desc,id desc"),
                 w.params);
    cxGrid1->refresh();
}

// The check for open documents comes before the number and the question, so the operator is not
// asked to confirm a close with nothing in it. It is only a first look: the result of the post
// decides, since the question can stay open for a long time.
void TF_Posxs_Rj::btn_RjClick()
{
    if (!hasOpenPosDocs()) {
        ui::showMsg(QStringLiteral("系统中没有新的POS销售，不能进行日结！"));
        return;
    }
    const QString djh = getNewDjh(QStringLiteral("jxc_rjd"), QStringLiteral("gl_djh"), QStringLiteral("RJ"));
    if (!ui::askYesNo(QStringLiteral("即将生成日结单：\n\n") + djh + QStringLiteral("\n\n确定日结吗？")))
        return;
    // Another close may have taken everything since the question.
    if (postPosDailyClose(djh, loginAName, ui::todayText()).isEmpty())
        ui::showMsg(QStringLiteral("系统中没有新的POS销售，不能进行日结！"));
    // Also reached when the post came back empty, so that a close made elsewhere in the meantime
    // appears in the list.
    btnSearchClick();
}

void TF_Posxs_Rj::btn_ChakanClick()
{
    if (cxGrid1->visibleRowCount() == 0)
        return;
    // djKind hands the number over to the detail window. It has to be set before showModal, as
    // formActivate there puts it into the query and btnHz1Click into the print title, and it is
    // cleared only after showModal has returned.
    djKind = lists::focusedText(*cxGrid1, QStringLiteral("gl_djh"));
    ui::keptForm(F_Posxs_Rjmx)->showModal();
    djKind.clear();
}

void TF_Posxs_Rj::btn_PrinClick()
{
    pos::printList(QStringLiteral("posrjd.fr3"), QStringLiteral("frxDBDataset1"), *cxGrid1, *m_period, this);
}

void TF_Posxs_Rj::btn_ExportClick() { lists::exportGrid(*cxGrid1, true, this); }

// ------------------------------------------------------------------ 日结单明细信息

TF_Posxs_Rjmx::TF_Posxs_Rjmx(QWidget* parent) : ui::BaseForm(parent)
{
    using namespace lists;
    setObjectName(QStringLiteral("TF_Posxs_Rjmx"));
    setWindowTitle(QStringLiteral("日结单明细信息"));
    resize(1000, 640);
    auto* root = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    btn_Chakan = addButton(this, this, tools, QStringLiteral("btn_Chakan"), QStringLiteral("查看单据"),
                           [this] { btn_ChakanClick(); });
    btn_Prin = addButton(this, tools, QStringLiteral("btn_Prin"), QStringLiteral("打印"));
    auto* prinMenu = new QMenu(this);
    btnHz1 = prinMenu->addAction(QStringLiteral("日结单明细表(&Y)"));
    btnHz1->setObjectName(QStringLiteral("btnHz1"));
    btnMx1 = prinMenu->addAction(QStringLiteral("商品明细表(&Z)"));
    btnMx1->setObjectName(QStringLiteral("btnMx1"));
    btn_Prin->setMenu(prinMenu);
    btn_Export = addButton(this, tools, QStringLiteral("btn_Export"), QStringLiteral("导出"));
    auto* exportMenu = new QMenu(this);
    btnHz2 = exportMenu->addAction(QStringLiteral("日结单明细表(&Y)"));
    btnHz2->setObjectName(QStringLiteral("btnHz2"));
    btnMx2 = exportMenu->addAction(QStringLiteral("商品明细表(&Z)"));
    btnMx2->setObjectName(QStringLiteral("btnMx2"));
    btn_Export->setMenu(exportMenu);
    addExitButton(this, this, tools);
    tools->addStretch();
    root->addLayout(tools);

    // QSplitter takes in widgets created as its children, in the order they are made, so no
    // addWidget is needed. cxGrid1 has to be made before lower to be the upper half.
    auto* split = new QSplitter(Qt::Vertical, this);
    cxGrid1 = makeGrid(split, QStringLiteral("cxGrid1"), closeLines(),
                       {countCol(QStringLiteral("gl_djh"), QStringLiteral("日结单号"), QStringLiteral("记录数："), 140),
                        textCol(QStringLiteral("rj_xsrq"), QStringLiteral("日结日期"), 90),
                        textCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90),
                        textCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 180),
                        qtyCol(QStringLiteral("rj_sl"), QStringLiteral("数量")),
                        moneyCol(QStringLiteral("rj_je"), QStringLiteral("金额")),
                        textCol(QStringLiteral("a_name"), QStringLiteral("操作员"), 80)});
    auto* lower = new QWidget(split);
    auto* lowerLay = new QVBoxLayout(lower);
    lowerLay->setContentsMargins(0, 0, 0, 0);
    auto* msgRow = new QHBoxLayout;
    msgRow->addWidget(new QLabel(QStringLiteral("商品明细信息："), lower));
    lMsg = new QLabel(lower);
    lMsg->setObjectName(QStringLiteral("lMsg"));
    msgRow->addWidget(lMsg, 1);
    lowerLay->addLayout(msgRow);
    cxGrid2 = makeGrid(lower, QStringLiteral("cxGrid2"), receiptLines(),
                       {countCol(QStringLiteral("gl_djh"), QStringLiteral("单据编号"), QStringLiteral("单据数："), 130),
                        textCol(QStringLiteral("pos_xsrq"), QStringLiteral("开单日期"), 140),
                        textCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80),
                        textCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150),
                        moneyCol(QStringLiteral("pos_dj"), QStringLiteral("单价"), false),
                        qtyCol(QStringLiteral("pos_dzl"), QStringLiteral("打折率"), false),
                        qtyCol(QStringLiteral("pos_sl"), QStringLiteral("数量")),
                        moneyCol(QStringLiteral("pos_zje"), QStringLiteral("总金额")),
                        textCol(QStringLiteral("a_name"), QStringLiteral("操作员"), 70),
                        textCol(QStringLiteral("u_name"), QStringLiteral("经办人"), 70)});
    lowerLay->addWidget(cxGrid2, 1);
    root->addWidget(split, 1);

    connect(btnHz1, &QAction::triggered, this, [this] { run([this] { btnHz1Click(); }); });
    connect(btnMx1, &QAction::triggered, this, [this] { run([this] { btnMx1Click(); }); });
    connect(btnHz2, &QAction::triggered, this, [this] { run([this] { btnHz2Click(); }); });
    connect(btnMx2, &QAction::triggered, this, [this] { run([this] { btnMx2Click(); }); });
    // m_init holds the detail query back while formActivate fills the grid; after that, moving to
    // another line loads its receipts.
    connect(cxGrid1, &ui::DataGrid::currentRowChanged, this, [this](int) {
        if (!m_init)
            run([this] { cxGridViewCellClick(); });
    });
    connect(cxGrid2, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { cxGrid2ViewCellDblClick(); }); });
}

void TF_Posxs_Rjmx::formActivate()
{
    // Row changes during the load are ignored, as the lines are still being exchanged. setDjDetail
    // then runs once at the end, after the flag is down.
    m_init = true;
    // The left join keeps a close line whose goods record is missing; only its g_name is then
    // empty.
    openQuerySql(closeLines(),
                 QStringLiteral("select a.*,b.g_name from jxc_rjsp a left join jxc_goods b on a.g_sn=b.g_sn "
                                "where a.gl_djh=?1 order by a.id"),
                 {{QString(), djKind}});
    cxGrid1->refresh();
    m_init = false;
    setDjDetail();
}

// Fills the lower grid from the current line of the upper one. A close can cover several days, so
// the close number, the line's goods and its day together pick the receipts.
void TF_Posxs_Rjmx::setDjDetail()
{
    // A close without lines must also empty the lower half, or the caption and receipts of the
    // close viewed before could remain.
    if (cxGrid1->visibleRowCount() == 0) {
        lMsg->clear();
        receiptLines().close();
        cxGrid2->refresh();
        return;
    }
    // The texts read here become the numbered parameters of the query below: djh is ?1, g is ?2,
    // day is ?3 and its endOfDay is ?4. Both halves of the union use the same numbers, so four
    // values are enough.
    const QString g = lists::focusedText(*cxGrid1, QStringLiteral("g_sn"));
    const QString day = lists::focusedText(*cxGrid1, QStringLiteral("rj_xsrq"));
    lMsg->setText(lists::focusedText(*cxGrid1, QStringLiteral("g_name")) + QLatin1Char(' ') + day);
    const QString djh = lists::focusedText(*cxGrid1, QStringLiteral("gl_djh"));
    // Sales and returns form one list, with quantity and amount of the returns negated and price
    // and discount rate unchanged. A sale of 5 for 50 and a return of 2 for 20 come out as 5, 50
    // and -2, -20, which add up to 3 and 30. union all is needed because no line id is selected:
    // two equal lines of the same receipt would melt into one under plain union.
    openQuerySql(receiptLines(),
                 QStringLiteral("select * from ("
                                "select h.gl_djh,h.pos_xsrq,h.a_name,u.u_name,l.g_sn,g.g_name,l.pos_sl,l.pos_dj,l.pos_dzl,"
                                "l.pos_zje from jxc_posxsd h inner join jxc_user u on h.u_sn=u.u_sn "
                                "inner join jxc_posxssp l on l.gl_djh=h.gl_djh left join jxc_goods g on l.g_sn=g.g_sn "
                                "where h.pos_rjid=?1 and l.g_sn=?2 and h.pos_xsrq>=?3 and h.pos_xsrq<=?4 "
                                "union all "
                                "select h.gl_djh,h.pos_xsrq,h.a_name,u.u_name,l.g_sn,g.g_name,-l.pos_sl,l.pos_dj,l.pos_dzl,"
                                "-l.pos_zje from jxc_posthd h inner join jxc_user u on h.u_sn=u.u_sn "
                                "inner join jxc_posthsp l on l.gl_djh=h.gl_djh left join jxc_goods g on l.g_sn=g.g_sn "
                                "where h.pos_rjid=?1 and l.g_sn=?2 and h.pos_xsrq>=?3 and h.pos_xsrq<=?4) "
                                "order by pos_xsrq desc,gl_djh desc"),
                 {{QString(), djh}, {QString(), g}, {QString(), day}, {QString(), endOfDay(day)}});
    cxGrid2->refresh();
}

void TF_Posxs_Rjmx::btn_ChakanClick()
{
    if (cxGrid2->visibleRowCount() > 0)
        printPos(lists::focusedText(*cxGrid2, QStringLiteral("gl_djh")));
}

// The :: is needed: without it the lookup stops at this member, which takes one argument, and the
// call would not compile.
bool TF_Posxs_Rjmx::printPos(const QString& djh) { return ::printPos(djh, false, this); }

void TF_Posxs_Rjmx::btnHz1Click()
{
    if (cxGrid1->visibleRowCount() == 0)
        return;
    // Both period texts stay empty, as the title names the close instead. The title is built from
    // djKind, so it depends on the caller keeping that set while this window is open.
    pos::printTemplate(QStringLiteral("posrjmx1.fr3"), QStringLiteral("frxDBDataset2"), closeLines(), QString(), QString(),
                       {{QStringLiteral("title"), QStringLiteral("日结单“") + djKind + QStringLiteral("”明细表")}}, this);
}

void TF_Posxs_Rjmx::btnMx1Click()
{
    if (cxGrid2->visibleRowCount() == 0)
        return;
    pos::printTemplate(QStringLiteral("posrjmx2.fr3"), QStringLiteral("frxDBDataset3"), receiptLines(), QString(), QString(),
                       {{QStringLiteral("title"), QStringLiteral("商品“") + lMsg->text() + QStringLiteral("”销售单据明细表")}},
                       this);
}

void TF_Posxs_Rjmx::btnHz2Click() { lists::exportGrid(*cxGrid1, true, this); }
void TF_Posxs_Rjmx::btnMx2Click() { lists::exportGrid(*cxGrid2, true, this); }
