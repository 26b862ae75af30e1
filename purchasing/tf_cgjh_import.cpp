#include "purchasing/tf_cgjh_import.h"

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
#include "purchasing/tf_cgjh.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TF_Cgjh_Import* F_Cgjh_Import = nullptr;

namespace {

const QString kPreview = QStringLiteral("Q_JhImport");

// Columns read from the sheet, by position as the template lays them out.
enum Col { ColSn = 0, ColName = 1, ColPrice = 5, ColQty = 6, ColCount = 7 };

QString linkText(const char* color)
{
    return QStringLiteral("<a href=\"template\" style=\"color:%1\">软件提供的Excel模板</a>").arg(QLatin1String(color));
}

// One sheet row as it will be staged.
struct SheetRow {
    QString sn, name;
    double price = 0;
    double qty = 0;
    bool qtyEmpty = true;
};

// The link turns red under the mouse and blue otherwise.
class LinkHover : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Enter)
            static_cast<QLabel*>(o)->setText(linkText("red"));
        else if (e->type() == QEvent::Leave)
            static_cast<QLabel*>(o)->setText(linkText("blue"));
        return false;
    }
};

} // namespace

TF_Cgjh_Import::TF_Cgjh_Import(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Cgjh_Import"));
    setWindowTitle(QStringLiteral("采购单据导入"));
    resize(820, 520);
    auto* root = new QVBoxLayout(this);
    m_steps = new QStackedWidget(this);

    auto* step1 = new QGroupBox(QStringLiteral("第一步：准备导入数据"), m_steps);
    auto* l1 = new QVBoxLayout(step1);
    l1->addWidget(new QLabel(QStringLiteral("操作说明："), step1));
    auto* line1 = new QHBoxLayout;
    line1->addWidget(new QLabel(QStringLiteral("1、编辑处理您要导入的Excel文件。格式必须和"), step1));
    m_link = new QLabel(linkText("blue"), step1);
    m_link->setObjectName(QStringLiteral("urlExcel"));
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->installEventFilter(new LinkHover(m_link));
    line1->addWidget(m_link);
    line1->addWidget(new QLabel(QStringLiteral("中的数据格式一致。"), step1));
    line1->addStretch();
    l1->addLayout(line1);
    for (const char* text : {"    否则，会导致导入操作失败。注：只能导入商品编号准确的信息。",
                             "2、模板的第1列为商品编号，第2列为商品名称，第6列为单价，第7列为数量，其他列不导入。",
                             "3、单击“打开文件(F2)”选择要导入的文件，然后单击“下一步”查看导入的数据。"})
        l1->addWidget(new QLabel(QString::fromUtf8(text), step1));
    l1->addStretch();
    auto* b1 = new QHBoxLayout;
    b1->addStretch();
    auto* btnOpen = new QPushButton(QStringLiteral("打开文件(F2)"), step1);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    m_btnNext = new QPushButton(QStringLiteral("下一步(&N)"), step1);
    m_btnNext->setObjectName(QStringLiteral("btnNext3"));
    auto* btnCancel1 = new QPushButton(QStringLiteral("取消(Esc)"), step1);
    for (auto* b : {btnOpen, m_btnNext, btnCancel1}) {
        b->setAutoDefault(false);
        b1->addWidget(b);
    }
    l1->addLayout(b1);
    m_steps->addWidget(step1);

    auto* step2 = new QGroupBox(QStringLiteral("选择要导入的 商品"), m_steps);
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
        {QStringLiteral("gg_name"), QStringLiteral("主演主唱"), QString(), true, 90},
        {QStringLiteral("ts_dj"), QStringLiteral("单价"), QStringLiteral("0.00"), true, 70, {}, true},
        {QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 60, ui::Summary::Sum, true},
        {QStringLiteral("ts_note"), QStringLiteral("提示信息"), QString(), true, 160},
    });
    m_grid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    l2->addWidget(m_grid, 1);
    auto* b2 = new QHBoxLayout;
    b2->addStretch();
    auto* btnPrev = new QPushButton(QStringLiteral("上一步(&P)"), step2);
    btnPrev->setObjectName(QStringLiteral("btnPrev4"));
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

    connect(m_link, &QLabel::linkActivated, this, [this] { run([this] { urlExcelClick(); }); });
    connect(btnOpen, &QPushButton::clicked, this, [this] { run([this] { btnOpenClick(); }); });
    connect(m_btnNext, &QPushButton::clicked, this, [this] { run([this] { btnNext3Click(); }); });
    connect(btnPrev, &QPushButton::clicked, this, [this] { run([this] { btnPrev4Click(); }); });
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

int TF_Cgjh_Import::step() const { return m_steps->currentIndex(); }

void TF_Cgjh_Import::formActivate()
{
    m_total = 0;
    m_failed = 0;
    closePreview();
    m_steps->setCurrentIndex(0);
    m_btnNext->setEnabled(false);
}

bool TF_Cgjh_Import::formCloseQuery()
{
    closePreview();
    return true;
}

void TF_Cgjh_Import::closePreview()
{
    m_grid->setDataSet(nullptr);
    DM().Q(kPreview).close();
}

void TF_Cgjh_Import::urlExcelClick() { sys::shellOpen(appDir() + QStringLiteral("模板文件/采购进货单模板.xls")); }

void TF_Cgjh_Import::btnOpenClick()
{
    const QString file = askImportFile(this);
    if (!file.isEmpty())
        readWorkbook(file);
}

void TF_Cgjh_Import::readWorkbook(const QString& file)
{
    // Whatever an earlier reading staged goes; a refused workbook stages nothing
    // and leaves nothing to import.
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
                       "第2列商品名称，第6列单价，第7列数量。"),
        [&rows](int line, const ImportCell& cell) {
            SheetRow row;
            row.sn = cell(ColSn);
            row.name = cell(ColName);
            QString refusal = readImportNumber(line, QStringLiteral("单价"), cell(ColPrice), &row.price);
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
        books::Stmt insert(conn, "insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ts_note,a_name) "
                                 "values (?1,?2,?3,?4,?5,?6,?7)");
        for (const SheetRow& row : rows) {
            QString note;
            const int status = importGoodsVerdict(conn, row.sn, row.name, row.qtyEmpty, row.qty, &note);
            if (status == 2)
                ++failed;
            insert.text(1, row.sn)
                .num(2, books::round6(row.price))
                .num(3, books::round6(row.qty))
                .num(4, books::round6(row.qty * row.price) + 0.0)   // never a negative zero
                .integer(5, status)
                .text(6, note)
                .text(7, loginAName)
                .run();
        }
        tr.commit();
    }
    m_total = int(rows.size());
    m_failed = failed;
    m_btnNext->setEnabled(true);
}

void TF_Cgjh_Import::btnNext3Click()
{
    m_steps->setCurrentIndex(1);
    db::DataSet& q = DM().Q(kPreview);
    openQuerySql(q,
                 QStringLiteral("select case a.ts_dzl when 0 then '√' when 1 then '！' else '×' end as zt,a.*,"
                                "b.g_name,b.dw_name,b.gg_name from jxc_tempspxf a left join jxc_goods b "
                                "on a.g_sn=b.g_sn where a.a_name=?1 order by a.id"),
                 {{QString(), loginAName}});
    m_grid->setDataSet(&q);
}

void TF_Cgjh_Import::btnPrev4Click() { formActivate(); }

void TF_Cgjh_Import::btnImportClick()
{
    if (m_total == 0) {
        ui::showMsg(QStringLiteral("模板中没有数据，不能进行导入操作！"));
        return;
    }
    if (!F_Cgjh)
        return;
    {
        db::Transaction tr(ADOConn());
        // The lines go under a number no other operator holds drafts under, or
        // they would be saved and audited with that operator's receipt.
        F_Cgjh->ensureOwnNumber();
        const QString rksl = isParaTrue(csSprk) ? QStringLiteral("0") : QStringLiteral("ts_sl");
        execSql(QStringLiteral("insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn,a_name,jh_je,jh_tax,jh_taxdj,jh_taxje,"
                               "jh_rksl,jh_dzl) select ?1,ts_dj,ts_sl,ts_zje,g_sn,a_name,ts_zje,0,ts_dj,0,") +
                    rksl +
                    QStringLiteral(",1 from jxc_tempspxf where a_name=?2 and (ts_dzl=0 or ts_dzl=1) order by id"),
                {{QString(), F_Cgjh->number()}, {QString(), loginAName}});
        clearTempSpxf();
        tr.commit();
    }
    closePreview();
    ui::showMsg(importDoneText(m_total, m_failed) + unresolvedCellsNote(m_unresolved));
    m_total = 0;
    m_failed = 0;
    accept();
}
