#include "inventory/tf_kcdb_import.h"
#include "inventory/tf_kcdb.h"

#include "foundation/books_stmt.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/para.h"
#include "foundation/sheet_import.h"
#include "platform/sys/shellopen.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TF_Kcdb_Import* F_Kcdb_Import = nullptr;

namespace {
db::Param p(const QVariant& v) { return {QString(), v}; }
db::DataSet& q(const char* name) { return DM().Q(QString::fromLatin1(name)); }
} // namespace

TF_Kcdb_Import::TF_Kcdb_Import(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Kcdb_Import"));
    setWindowTitle(QStringLiteral("库存调拨单导入"));
    resize(820, 520);
    auto* root = new QVBoxLayout(this);
    m_steps = new QStackedWidget(this);

    auto* step1 = new QWidget(m_steps);
    auto* l1 = new QVBoxLayout(step1);
    l1->addWidget(new QLabel(QStringLiteral("第一步：准备导入数据"), step1));
    auto* help = new QLabel(QStringLiteral("请按照<a href=\"template\">软件提供的Excel模板</a>整理要导入的库存调拨商品，"
                                           "依次填写商品编号、商品名称、单位、规格型号和数量，然后打开该文件。"),
                            step1);
    help->setWordWrap(true);
    l1->addWidget(help);
    l1->addStretch();
    auto* b1 = new QHBoxLayout;
    b1->addStretch();
    auto* btnOpen = new QPushButton(QStringLiteral("打开文件(F2)"), step1);
    m_btnNext = new QPushButton(QStringLiteral("下一步(&N)"), step1);
    auto* btnCancel1 = new QPushButton(QStringLiteral("取消(Esc)"), step1);
    for (auto* b : {btnOpen, m_btnNext, btnCancel1})
        b1->addWidget(b);
    l1->addLayout(b1);
    m_steps->addWidget(step1);

    auto* step2 = new QWidget(m_steps);
    auto* l2 = new QVBoxLayout(step2);
    l2->addWidget(new QLabel(QStringLiteral("选择要导入的 商品"), step2));
    m_grid = new ui::DataGrid(step2);
    m_grid->setColumns({
        {QStringLiteral("ts_dzl"), QStringLiteral("状态"), QStringLiteral("0")},
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("规格型号")},
        {QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, ui::Summary::Sum, true},
        {QStringLiteral("ts_note"), QStringLiteral("提示信息"), QString(), true, 200},
    });
    m_grid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    l2->addWidget(m_grid, 1);
    l2->addWidget(new QLabel(QStringLiteral("0 表示数据正确　1 表示数据存在问题，但可导入　2 表示不可导入　"
                                            "“提示信息”列有详细说明"),
                             step2));
    auto* b2 = new QHBoxLayout;
    b2->addStretch();
    auto* btnPrior = new QPushButton(QStringLiteral("上一步(&P)"), step2);
    auto* btnImport = new QPushButton(QStringLiteral("导入(F5)"), step2);
    auto* btnCancel2 = new QPushButton(QStringLiteral("取消(Esc)"), step2);
    for (auto* b : {btnPrior, btnImport, btnCancel2})
        b2->addWidget(b);
    l2->addLayout(b2);
    m_steps->addWidget(step2);
    root->addWidget(m_steps);

    connect(help, &QLabel::linkActivated, this, [] {
        sys::shellOpen(appDir() + QStringLiteral("模板文件/库存调拨单模板.xls"));
    });
    connect(btnOpen, &QPushButton::clicked, this, [this] { run([this] { btnOpenClick(); }); });
    connect(m_btnNext, &QPushButton::clicked, this, [this] { run([this] { btnNextClick(); }); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { run([this] { btnPriorClick(); }); });
    connect(btnImport, &QPushButton::clicked, this, [this] { run([this] { btnImportClick(); }); });
    connect(btnCancel1, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCancel2, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F2, [this] {
        if (step() == 0)
            btnOpenClick();
    });
    bindKey(Qt::Key_F5, [this] {
        if (step() == 1)
            btnImportClick();
    });
}

int TF_Kcdb_Import::step() const { return m_steps->currentIndex(); }

void TF_Kcdb_Import::formActivate() { btnPriorClick(); }

void TF_Kcdb_Import::btnPriorClick()
{
    m_steps->setCurrentIndex(0);
    m_btnNext->setEnabled(false);
    m_grid->setDataSet(nullptr);
    q("Q_JhImport").close();
    m_read = 0;
    m_failed = 0;
}

void TF_Kcdb_Import::btnOpenClick()
{
    const QString file =
        ui::hooks().openFileName(this, QStringLiteral("打开"), QString(), QStringLiteral("(*.xls);;(*.xlsx)"));
    if (!file.isEmpty())
        readWorkbook(file);
}

void TF_Kcdb_Import::readWorkbook(const QString& file)
{
    clearTempSpxf();
    if (!openImportSheet(file))
        return;
    m_unresolved = importUnresolvedCells();
    auto& x = DM().Q_Excel;
    m_read = x.recordCount();
    m_failed = 0;
    const int cols = x.fieldCount();
    auto cell = [&x, cols](int row, int col) { return col < cols ? x.cellText(row, col).trimmed() : QString(); };
    // All scratch rows in one write: thousands of lines, one commit.
    db::Transaction tr(ADOConn());
    for (int r = 0; r < m_read; ++r) {
        const QString sn = cell(r, 0), name = cell(r, 1), unit = cell(r, 2), spec = cell(r, 3), sl = cell(r, 5);
        if (sn.isEmpty() || name.isEmpty())
            continue;
        double qty = 0;
        if (!sl.isEmpty() && !importNumber(sl, &qty))
            throw db::DbError(QStringLiteral("“") + sl + QStringLiteral("”不是有效的数值"));
        int status = 0;
        QString note = QStringLiteral("可顺利导入");
        {
            books::Stmt g(ADOConn(), "select g_name,dw_name,gg_name from jxc_goods where g_sn=?1");
            g.text(1, sn);
            if (g.row()) {
                if (unit != g.s(1))
                    status = 1, note = QStringLiteral("单位不一致");
                if (spec != g.s(2))
                    status = 1, note = QStringLiteral("规格型号位不一致");
                if (name != g.s(0))
                    status = 1, note = QStringLiteral("商品名称和编号不一致");
            } else {
                status = 2, note = QStringLiteral("商品不存在");
            }
        }
        if (sl.isEmpty())
            status = 2, note = QStringLiteral("数量不能为空");
        else if (qty <= 0)
            status = 2, note = QStringLiteral("数量不能为零或负数");
        if (status == 2)
            ++m_failed;
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_sl,ts_dzl,ts_note,a_name) values (?1,?2,?3,?4,?5)"),
                {p(sn), p(sl.isEmpty() ? QVariant() : QVariant(qty)), p(status), p(note), p(loginAName)});
    }
    tr.commit();
    closeExcelConnection();
    m_btnNext->setEnabled(true);
}

void TF_Kcdb_Import::btnNextClick()
{
    m_steps->setCurrentIndex(1);
    openQuerySql(q("Q_JhImport"),
                 QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_tempspxf a "
                                "left join jxc_goods b on a.g_sn=b.g_sn where a.a_name=?1 order by a.id"),
                 {p(loginAName)});
    m_grid->setDataSet(&q("Q_JhImport"));
}

void TF_Kcdb_Import::btnImportClick()
{
    if (m_read == 0) {
        ui::showMsg(QStringLiteral("模板中没有数据，不能进行导入操作！"));
        return;
    }
    const QString djh = F_Kcdb ? F_Kcdb->djh() : QString();
    {
        db::Transaction tr(ADOConn());
        // Only this operator's scratch rows: another operator may be importing too.
        execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,db_sl,g_sn,a_name) select ?1,ts_sl,g_sn,?2 from jxc_tempspxf "
                               "where a_name=?2 and (ts_dzl=0 or ts_dzl=1) order by id"),
                {p(djh), p(loginAName)});
        clearTempSpxf();
        tr.commit();
    }
    m_grid->setDataSet(nullptr);
    q("Q_JhImport").close();
    ui::showMsg(importDoneText(m_read, m_failed) + unresolvedCellsNote(m_unresolved));
    if (F_Kcdb)
        F_Kcdb->openGridViewData();
    m_read = 0;
    m_failed = 0;
    accept();
}
