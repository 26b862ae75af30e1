#include "sales/tf_spxs_import.h"
#include "sales/tf_spxs.h"

#include "foundation/books_stmt.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/para.h"
#include "foundation/settings.h"
#include "foundation/sheet_import.h"
#include "platform/db/transaction.h"
#include "platform/sys/shellopen.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TF_Spxs_Import* F_Spxs_Import = nullptr;

namespace {

const QString kPreview = QStringLiteral("Q_JhImport");

// Columns read from the sheet, by position as the template lays them out; the
// discount column between price and quantity is not used.
enum Col { ColSn = 0, ColName = 1, ColPrice = 5, ColQty = 7, ColCount = 8 };

// One sheet row as it will be staged.
struct SheetRow {
    QString sn, name;
    double price = 0, qty = 0;
    bool priceEmpty = true, qtyEmpty = true;
};

// The verdict on one row: 0 imported, 1 a doubt, 2 refused. After the goods and
// quantity checks, an empty, zero or negative price refuses, overriding them.
int verdict(db::Database& conn, const SheetRow& row, QString* note)
{
    int status = importGoodsVerdict(conn, row.sn, row.name, row.qtyEmpty, row.qty, note);
    if (row.priceEmpty)
        status = 2, *note = QStringLiteral("单价不能为空");
    else if (row.price <= 0)
        status = 2, *note = QStringLiteral("单价不能为零或负数");
    return status;
}

} // namespace

TF_Spxs_Import::TF_Spxs_Import(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxs_Import"));
    setWindowTitle(QStringLiteral("销售单数据导入"));
    resize(820, 520);
    auto* root = new QVBoxLayout(this);
    m_steps = new QStackedWidget(this);

    auto* step1 = new QGroupBox(QStringLiteral("第一步：准备导入数据"), m_steps);
    auto* l1 = new QVBoxLayout(step1);
    l1->addWidget(new QLabel(QStringLiteral("操作说明："), step1));
    auto* line1 = new QHBoxLayout;
    line1->addWidget(new QLabel(QStringLiteral("1、编辑处理您要导入的Excel文件。格式必须和"), step1));
    auto* link = new QLabel(QStringLiteral("<a href=\"template\">软件提供的Excel模板</a>"), step1);
    link->setObjectName(QStringLiteral("urlExcel"));
    link->setCursor(Qt::PointingHandCursor);
    line1->addWidget(link);
    line1->addWidget(new QLabel(QStringLiteral("中的数据格式一致。"), step1));
    line1->addStretch();
    l1->addLayout(line1);
    for (const char* text : {"    否则，会导致导入操作失败。注：只能导入商品编号准确的信息。",
                             "2、模板的第1列为商品编号，第2列为商品名称，第6列为单价，第8列为数量，其他列不导入。",
                             "3、单击“打开文件(F2)”选择要导入的文件，然后单击“下一步”查看导入的数据。"})
        l1->addWidget(new QLabel(QString::fromUtf8(text), step1));
    l1->addStretch();
    auto* b1 = new QHBoxLayout;
    b1->addStretch();
    auto* btnOpen = new QPushButton(QStringLiteral("打开文件(F2)"), step1);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    m_btnNext = new QPushButton(QStringLiteral("下一步(&N)"), step1);
    m_btnNext->setObjectName(QStringLiteral("btnNext"));
    auto* btnCancel1 = new QPushButton(QStringLiteral("取消(Esc)"), step1);
    for (auto* b : {btnOpen, m_btnNext, btnCancel1}) {
        b->setAutoDefault(false);
        b1->addWidget(b);
    }
    l1->addLayout(b1);
    m_steps->addWidget(step1);

    auto* step2 = new QGroupBox(QStringLiteral("第二步：查看导入数据"), m_steps);
    auto* l2 = new QVBoxLayout(step2);
    l2->addWidget(new QLabel(QStringLiteral("符号：　√ 表示数据正确　！表示数据存在问题，但可导入　× 表示不可导入　"
                                            "“提示信息”列有详细说明"),
                             step2));
    m_grid = new ui::DataGrid(step2);
    m_grid->setObjectName(QStringLiteral("gridImport"));
    m_grid->setColumns({
        {QStringLiteral("zt"), QString(), QString(), true, 24},
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 110, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 170},
        {QStringLiteral("dw_name"), QStringLiteral("单位"), QString(), true, 50},
        {QStringLiteral("gg_name"), QStringLiteral("作者"), QString(), true, 90},
        {QStringLiteral("ts_dj"), QStringLiteral("单价"), QStringLiteral("0.00"), true, 70, {}, true},
        {QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 60, ui::Summary::Sum, true},
        {QStringLiteral("ts_note"), QStringLiteral("提示信息"), QString(), true, 160},
    });
    l2->addWidget(m_grid, 1);
    auto* b2 = new QHBoxLayout;
    b2->addStretch();
    auto* btnPrev = new QPushButton(QStringLiteral("上一步(&P)"), step2);
    btnPrev->setObjectName(QStringLiteral("btnPrev"));
    auto* btnImport = new QPushButton(QStringLiteral("导入(F5)"), step2);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    auto* btnCancel2 = new QPushButton(QStringLiteral("取消(Esc)"), step2);
    for (auto* b : {btnPrev, btnImport, btnCancel2}) {
        b->setAutoDefault(false);
        b2->addWidget(b);
    }
    l2->addLayout(b2);
    m_steps->addWidget(step2);
    root->addWidget(m_steps);

    connect(link, &QLabel::linkActivated, this, [this] { run([this] { urlExcelClick(); }); });
    connect(btnOpen, &QPushButton::clicked, this, [this] { run([this] { btnOpenClick(); }); });
    connect(m_btnNext, &QPushButton::clicked, this, [this] { run([this] { btnNextClick(); }); });
    connect(btnPrev, &QPushButton::clicked, this, [this] { run([this] { btnPrevClick(); }); });
    connect(btnImport, &QPushButton::clicked, this, [this] { run([this] { btnImportClick(); }); });
    connect(btnCancel1, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCancel2, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F2, [this] {
        if (step() == 0)
            btnOpenClick();
    });
    bindKey(Qt::Key_F5, [this] { btnImportClick(); });
}

int TF_Spxs_Import::step() const { return m_steps->currentIndex(); }

void TF_Spxs_Import::formActivate()
{
    // What an earlier, unfinished reading staged is no longer offered.
    m_total = 0;
    m_failed = 0;
    closePreview();
    clearTempSpxf();
    m_steps->setCurrentIndex(0);
    m_btnNext->setEnabled(false);
}

bool TF_Spxs_Import::formCloseQuery()
{
    closePreview();
    return true;
}

void TF_Spxs_Import::closePreview()
{
    m_grid->setDataSet(nullptr);
    DM().Q(kPreview).close();
}

void TF_Spxs_Import::urlExcelClick() { sys::shellOpen(appDir() + QStringLiteral("模板文件/商品销售单模板.xls")); }

void TF_Spxs_Import::btnOpenClick()
{
    const QString file = askImportFile(this);
    if (!file.isEmpty())
        readWorkbook(file);
}

void TF_Spxs_Import::readWorkbook(const QString& file)
{
    // A new reading replaces the last; a refused workbook stages nothing and leaves
    // nothing to import.
    m_total = 0;
    m_failed = 0;
    m_btnNext->setEnabled(false);
    clearTempSpxf();
    // The whole sheet is checked before anything is staged: a price or quantity
    // that is not a number refuses the workbook.
    QList<SheetRow> rows;
    const bool read = readImportSheet(
        file, ColCount,
        QStringLiteral("导入文件缺少列，不能进行导入操作！\r\n\r\n请按软件提供的Excel模板整理数据：第1列商品编号，"
                       "第2列商品名称，第6列单价，第8列数量。"),
        [&rows](int line, const ImportCell& cell) {
            SheetRow row;
            row.sn = cell(ColSn);
            row.name = cell(ColName);
            QString refusal =
                readImportNumber(line, QStringLiteral("单价"), cell(ColPrice), &row.price, &row.priceEmpty);
            if (refusal.isEmpty())
                refusal = readImportNumber(line, QStringLiteral("数量"), cell(ColQty), &row.qty, &row.qtyEmpty);
            if (refusal.isEmpty())
                rows.append(row);
            return refusal;
        });
    if (!read)
        return;
    m_unresolved = importUnresolvedCells();

    int failed = 0;
    {
        db::Database& conn = ADOConn();
        db::Transaction tr(conn);
        books::Stmt insert(conn, "insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_dzl,ts_zje,ts_note,ghs_sn,a_name) "
                                 "values (?1,?2,?3,1,?4,?5,?6,?7)");
        for (const SheetRow& row : rows) {
            QString note;
            const int status = verdict(conn, row, &note);
            if (status != 0)
                ++failed;
            insert.text(1, row.sn)
                .num(2, books::round6(row.price))
                .num(3, books::round6(row.qty))
                .num(4, books::round6(row.qty * row.price) + 0.0)   // never a negative zero
                .text(5, note)
                .text(6, QString::number(status))
                .text(7, loginAName)
                .run();
        }
        tr.commit();
    }
    m_total = int(rows.size());
    m_failed = failed;
    m_btnNext->setEnabled(true);
}

void TF_Spxs_Import::btnNextClick()
{
    m_steps->setCurrentIndex(1);
    db::DataSet& q = DM().Q(kPreview);
    openQuerySql(q,
                 QStringLiteral("select case a.ghs_sn when '0' then '√' when '1' then '！' else '×' end as zt,a.*,"
                                "b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_tempspxf a left join jxc_goods b "
                                "on a.g_sn=b.g_sn where a.a_name=?1 order by a.id"),
                 {{QString(), loginAName}});
    m_grid->setDataSet(&q);
}

void TF_Spxs_Import::btnPrevClick() { formActivate(); }

void TF_Spxs_Import::btnImportClick()
{
    if (m_total == 0) {
        ui::showMsg(QStringLiteral("模板中没有数据，不能进行导入操作！"));
        return;
    }
    if (!F_Spxs)
        return;
    {
        db::Transaction tr(ADOConn());
        // The lines go under a number no other operator holds drafts under, or they
        // would be saved and audited with that operator's slip. They get what the
        // audit needs: the amount before tax, the issued quantity and the cost in
        // the slip's warehouse, as the line dialog would give them.
        const QString number = F_Spxs->ensureOwnNumber();
        const QString issued = isParaTrue(csSpck) ? QStringLiteral("0") : QStringLiteral("a.ts_sl");
        const QString cbj = QStringLiteral("coalesce((select k.kc_cbj from jxc_kcsp k where k.g_sn=a.g_sn and "
                                           "k.ck_sn=?3 limit 1),(select j.g_jj from jxc_goods j where "
                                           "j.g_sn=a.g_sn limit 1),0)");
        execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,g_sn,a_name,t_zp,ls_je,"
                               "ls_tax,ls_taxdj,ls_taxje,ls_lsj,ls_cksl,ls_cbj,ls_zcb) select ?1,a.ts_dj,a.ts_sl,a.ts_zje,"
                               "a.ts_dzl,a.ts_zje,a.g_sn,a.a_name,'',a.ts_zje,0,a.ts_dj,0,coalesce((select g.g_lsj "
                               "from jxc_goods g where g.g_sn=a.g_sn limit 1),0),%1,%2,round(%2*a.ts_sl,6) "
                               "from jxc_tempspxf a where a.a_name=?2 and a.ghs_sn='0' order by a.id")
                    .arg(issued, cbj),
                {{QString(), number}, {QString(), loginAName}, {QString(), F_Spxs->ckSn()}});
        clearTempSpxf();
        tr.commit();
    }
    closePreview();
    ui::showMsg(importDoneText(m_total, m_failed) + unresolvedCellsNote(m_unresolved));
    m_total = 0;
    m_failed = 0;
    F_Spxs->openGridViewData(F_Spxs->djh());
    accept();
}
