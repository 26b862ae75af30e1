#include "inventory/tf_kcpd_import.h"
#include "inventory/tf_kcpd.h"
#include "inventory/tf_kcpd_sele.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "foundation/para.h"
#include "foundation/sheet_import.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/sys/shellopen.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

TF_Kcpd_Import* F_Kcpd_Import = nullptr;

namespace {

db::Param p(const QVariant& v) { return {QString(), v}; }

const QString kPreview = QStringLiteral("Q_JhImport");

// One row of the workbook as read.
struct SheetRow {
    QString sn;
    double qty = 0;
    bool qtyEmpty = true;
};

} // namespace

TF_Kcpd_Import::TF_Kcpd_Import(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Kcpd_Import"));
    setWindowTitle(QStringLiteral("盘点数据导入"));
    resize(820, 520);
    auto* root = new QVBoxLayout(this);
    m_steps = new QStackedWidget(this);

    auto* step1 = new QGroupBox(QStringLiteral("第一步：准备导入数据"), m_steps);
    auto* l1 = new QVBoxLayout(step1);
    l1->addWidget(new QLabel(QStringLiteral("操作说明："), step1));
    auto* help = new QLabel(QStringLiteral("1、编辑处理您要导入的Excel文件。格式必须和<a href=\"template\">软件提供的Excel模板</a>"
                                           "中的数据格式一致。否则，会导致导入操作失败。"),
                            step1);
    help->setWordWrap(true);
    l1->addWidget(help);
    l1->addWidget(new QLabel(QStringLiteral("注：只能导入商品编号准确的信息"), step1));
    auto* help2 = new QLabel(QStringLiteral("2、只能导入当前盘点仓库中存在的商品信息，在导入之前请准确选择盘点仓库。当前的"), step1);
    help2->setWordWrap(true);
    l1->addWidget(help2);
    auto* ckRow = new QHBoxLayout;
    ckRow->addWidget(new QLabel(QStringLiteral("盘点仓库是："), step1));
    m_ckName = new QLabel(step1);
    m_ckName->setObjectName(QStringLiteral("labCk"));
    m_ckName->setStyleSheet(QStringLiteral("color:#c00000;font-weight:bold"));
    ckRow->addWidget(m_ckName);
    ckRow->addStretch();
    l1->addLayout(ckRow);
    l1->addStretch();
    auto* b1 = new QHBoxLayout;
    b1->addStretch();
    auto* btnOpen = new QPushButton(QStringLiteral("打开文件(F2)"), step1);
    m_btnNext = new QPushButton(QStringLiteral("下一步(&N)"), step1);
    auto* btnCancel1 = new QPushButton(QStringLiteral("取消(Esc)"), step1);
    for (auto* b : {btnOpen, m_btnNext, btnCancel1}) {
        b->setAutoDefault(false);
        b1->addWidget(b);
    }
    l1->addLayout(b1);
    m_steps->addWidget(step1);

    auto* step2 = new QGroupBox(QStringLiteral("选择要导入的 数据"), m_steps);
    auto* l2 = new QVBoxLayout(step2);
    l2->addWidget(new QLabel(QStringLiteral("符号：√ 表示数据正确　！ 表示数据存在问题，但可导入　× 表示不可导入　"
                                            "“提示信息”列有详细说明"),
                             step2));
    m_grid = new ui::DataGrid(step2);
    m_grid->setColumns({
        {QStringLiteral("zt"), QString()},
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("规格型号")},
        {QStringLiteral("ts_dj"), QStringLiteral("单价"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
        {QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, ui::Summary::Sum, true},
        {QStringLiteral("ts_note"), QStringLiteral("提示信息"), QString(), true, 200},
    });
    m_grid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    l2->addWidget(m_grid, 1);
    auto* b2 = new QHBoxLayout;
    b2->addStretch();
    auto* btnPrior = new QPushButton(QStringLiteral("上一步(&P)"), step2);
    auto* btnImport = new QPushButton(QStringLiteral("导入(F5)"), step2);
    auto* btnCancel2 = new QPushButton(QStringLiteral("取消(Esc)"), step2);
    for (auto* b : {btnPrior, btnImport, btnCancel2}) {
        b->setAutoDefault(false);
        b2->addWidget(b);
    }
    l2->addLayout(b2);
    m_steps->addWidget(step2);
    root->addWidget(m_steps);

    connect(help, &QLabel::linkActivated, this, [this] { urlExcelClick(); });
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
    bindKey(Qt::Key_N, [this] {
        if (step() == 0 && m_btnNext->isEnabled())
            btnNextClick();
    });
    bindKey(Qt::Key_P, [this] {
        if (step() == 1)
            btnPriorClick();
    });
}

int TF_Kcpd_Import::step() const { return m_steps->currentIndex(); }

void TF_Kcpd_Import::formActivate() { btnPriorClick(); }

bool TF_Kcpd_Import::formCloseQuery()
{
    closePreview();
    return true;
}

void TF_Kcpd_Import::closePreview()
{
    m_grid->setDataSet(nullptr);
    DM().Q(kPreview).close();
}

void TF_Kcpd_Import::btnPriorClick()
{
    // What an earlier, unfinished reading staged is no longer offered.
    closePreview();
    clearTempSpxf();
    m_read = 0;
    m_failed = 0;
    m_steps->setCurrentIndex(0);
    m_btnNext->setEnabled(false);
    m_ckName->setText(F_Kcpd ? F_Kcpd->comCk()->currentText() : QString());
}

void TF_Kcpd_Import::urlExcelClick() { sys::shellOpen(appDir() + QStringLiteral("模板文件/库存盘点模板.xls")); }

void TF_Kcpd_Import::btnOpenClick()
{
    const QString file = askImportFile(this);
    if (!file.isEmpty())
        readWorkbook(file);
}

void TF_Kcpd_Import::readWorkbook(const QString& file)
{
    // A new reading replaces the last; a refused workbook stages nothing.
    m_read = 0;
    m_failed = 0;
    m_btnNext->setEnabled(false);
    clearTempSpxf();
    // The whole sheet is checked before anything is staged: a quantity that is not a
    // number refuses the workbook. The template's first column is the count, the
    // second the goods number.
    QList<SheetRow> rows;
    const bool read = readImportSheet(
        file, 2,
        QStringLiteral("导入文件缺少列，不能进行导入操作！\r\n\r\n请按软件提供的Excel模板整理数据：第1列数量，"
                       "第2列商品编号。"),
        [&rows](int line, const ImportCell& cell) {
            SheetRow row;
            row.sn = cell(1);
            const QString refusal = readImportNumber(line, QStringLiteral("数量"), cell(0), &row.qty, &row.qtyEmpty);
            if (refusal.isEmpty())
                rows.append(row);
            return refusal;
        });
    if (!read)
        return;
    m_unresolved = importUnresolvedCells();

    const QString ck = F_Kcpd ? F_Kcpd->ckSn() : QString();
    const QString djh = F_Kcpd ? F_Kcpd->djh() : QString();
    int failed = 0;
    QSet<QString> seen;
    {
        db::Database& conn = ADOConn();
        db::Transaction tr(conn);
        for (const SheetRow& row : rows) {
            QString status = QStringLiteral("0"), note = QStringLiteral("可顺利导入");
            if (row.qtyEmpty)
                status = QStringLiteral("2"), note = QStringLiteral("数量不能为空");
            else if (row.qty < 0)
                status = QStringLiteral("2"), note = QStringLiteral("数量不能为负数");
            else if (row.qty > kMaxPdsl)
                status = QStringLiteral("2"), note = QStringLiteral("数量不能大于999999999");
            if (getSqlValue(QStringLiteral("select g_sn from jxc_goods where g_sn=?1"), {p(row.sn)}).isEmpty())
                status = QStringLiteral("2"), note = QStringLiteral("商品编号不正确");
            db::DataSet k(&conn);
            k.setSql(QStringLiteral("select coalesce(kc_sl,0),coalesce(kc_cbj,0),coalesce(kc_zsl,0) from jxc_kcsp "
                                    "where g_sn=?1 and ck_sn=?2 limit 1"));
            k.addParam(row.sn);
            k.addParam(ck);
            k.open();
            if (k.isEmpty())
                status = QStringLiteral("2"), note = QStringLiteral("当前仓库中不存在该商品");
            // One line per goods on a sheet: a second would count the recorded stock twice.
            if (status == QLatin1String("0")) {
                if (seen.contains(row.sn))
                    status = QStringLiteral("2"), note = QStringLiteral("导入文件中该商品重复");
                else if (!getSqlValue(QStringLiteral("select g_sn from jxc_kcpdsp where gl_djh=?1 and g_sn=?2"),
                                      {p(djh), p(row.sn)})
                              .isEmpty())
                    status = QStringLiteral("2"), note = QStringLiteral("盘点单中已有该商品");
                seen.insert(row.sn);
            }
            if (status != QLatin1String("0"))
                ++failed;
            const bool stock = !k.isEmpty();
            execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ts_note,ghs_sn,a_name,ts_je) "
                                   "values (?1,?2,?3,?4,1,?5,?6,?7,?8)"),
                    {p(row.sn), p(stock ? k.fields(1).asFloat() : 0.0),
                     p(row.qtyEmpty ? QVariant() : QVariant(db::roundHalfAway(row.qty, 6))),
                     p(stock ? k.fields(0).asFloat() : 0.0), p(note), p(status), p(loginAName),
                     p(stock ? k.fields(2).asFloat() : 0.0)});
        }
        tr.commit();
    }
    m_read = int(rows.size());
    m_failed = failed;
    m_btnNext->setEnabled(true);
}

void TF_Kcpd_Import::btnNextClick()
{
    m_steps->setCurrentIndex(1);
    db::DataSet& q = DM().Q(kPreview);
    openQuerySql(q,
                 QStringLiteral("select case a.ghs_sn when '0' then '√' when '1' then '！' else '×' end as zt,a.*,"
                                "b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_tempspxf a left join jxc_goods b "
                                "on a.g_sn=b.g_sn where a.a_name=?1 order by a.id"),
                 {p(loginAName)});
    m_grid->setDataSet(&q);
}

void TF_Kcpd_Import::btnImportClick()
{
    if (m_read == 0) {
        ui::showMsg(QStringLiteral("模板中没有数据，不能进行导入操作！"));
        return;
    }
    if (!F_Kcpd)
        return;
    QString djh = F_Kcpd->djh();
    {
        db::Transaction tr(ADOConn());
        // Another operator's draft under the same number would be saved with ours.
        if (isDjhUsed(QStringLiteral("jxc_kcpdsp"), QStringLiteral("gl_djh"), djh))
            djh = getNewDjhByDate(QStringLiteral("jxc_kcpdsp"), QStringLiteral("gl_djh"), QStringLiteral("PD"),
                                  F_Kcpd->dateCg()->text());
        execSql(QStringLiteral("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,kc_sl,a_name,pd_dj,pd_zje,kc_zsl) "
                               "select ?1,g_sn,ts_sl,ts_zje,a_name,ts_dj,round((ts_sl-ts_zje)*ts_dj,6),ts_je "
                               "from jxc_tempspxf where ghs_sn='0' and a_name=?2 order by id"),
                {p(djh), p(loginAName)});
        clearTempSpxf();
        tr.commit();
    }
    closePreview();
    ui::showMsg(importDoneText(m_read, m_failed) + unresolvedCellsNote(m_unresolved));
    F_Kcpd->setDjh(djh);
    m_read = 0;
    m_failed = 0;
    accept();
}
