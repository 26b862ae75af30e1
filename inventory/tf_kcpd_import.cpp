/*
 * Imports counted quantities from a workbook into the entry tab's draft sheet. countImportSpec
 * configures the base import window, stageRows writes each workbook row with a status and a note
 * to the operator's jxc_tempspxf rows, and the preview query shows them. postRows then copies the
 * rows with status 0 to jxc_kcpdsp, and afterImport points the entry tab at the number used.
 * Warehouse, number and date come from F_Kcpd, which must exist by the time rows are posted.
 */
#include "inventory/tf_kcpd_import.h"
#include "foundation/datamodule.h"
#include "inventory/tf_kcpd.h"
#include "inventory/tf_kcpd_sele.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QSet>

TF_Kcpd_Import* F_Kcpd_Import = nullptr;

namespace {

using dmq::p;

docwin::SheetImportSpec countImportSpec()
{
    using docwin::ImportHelp;
    docwin::SheetImportSpec s;
    s.objectName = QStringLiteral("F_Kcpd_Import");
    s.caption = QStringLiteral("盘点数据导入");
    s.templateFile = QStringLiteral("模板文件/库存盘点模板.xls");
    s.step2Title = QStringLiteral("选择要导入的 数据");
    s.help = {{ImportHelp::Line, QStringLiteral("操作说明：")},
              {ImportHelp::Wrapped, QStringLiteral("1、编辑处理您要导入的Excel文件。格式必须和<a href=\"template\">"
                                                   "软件提供的Excel模板</a>中的数据格式一致。否则，会导致导入操作失败。")},
              {ImportHelp::Line, QStringLiteral("注：只能导入商品编号准确的信息")},
              {ImportHelp::Wrapped, QStringLiteral("2、只能导入当前盘点仓库中存在的商品信息，在导入之前请准确选择盘点仓库。"
                                                   "当前的")},
              {ImportHelp::Field, QStringLiteral("盘点仓库是："), QStringLiteral("labCk")}};
    s.legend = QStringLiteral("符号：√ 表示数据正确　！ 表示数据存在问题，但可导入　× 表示不可导入　"
                              "“提示信息”列有详细说明");
    // These are scratch columns with the import's own meaning: ts_dj is the unit price and ts_sl
    // the count. The recorded stock sits in ts_zje and isn't listed.
    s.columns = {
        {QStringLiteral("zt"), QString()},
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("规格型号")},
        {QStringLiteral("ts_dj"), QStringLiteral("单价"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
        {QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, ui::Summary::Sum, true},
        {QStringLiteral("ts_note"), QStringLiteral("提示信息"), QString(), true, 200},
    };
    s.stepKeys = true;
    s.clearOnActivate = true;
    // The template's first column is the count, the second the goods number.
    s.snCol = 1;
    // Column indexes start at 0, so quantity is 0 and goods number is 1. There is no name column
    // to read, which is why two columns are enough.
    s.nameCol = -1;
    s.qtyCol = 0;
    s.minColumns = 2;
    s.missingColumns = QStringLiteral("导入文件缺少列，不能进行导入操作！\r\n\r\n请按软件提供的Excel模板整理数据："
                                      "第1列数量，第2列商品编号。");
    // ghs_sn carries the row's status code here. The left join keeps rows whose goods number
    // matches nothing, so the operator still sees them with their note.
    s.previewSql = QStringLiteral("select case a.ghs_sn when '0' then '√' when '1' then '！' else '×' end as zt,a.*,"
                                  "b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_tempspxf a left join jxc_goods b "
                                  "on a.g_sn=b.g_sn where a.a_name=?1 order by a.id");
    return s;
}

} // namespace

TF_Kcpd_Import::TF_Kcpd_Import(QWidget* parent) : docwin::SheetImportWindow(countImportSpec(), parent) {}

// Refreshed on activation because the operator may have chosen another warehouse since the window
// was last shown.
void TF_Kcpd_Import::activated() { labelCk()->setText(F_Kcpd ? F_Kcpd->comCk()->currentText() : QString()); }

// Stages every row, rejected ones included, so the preview can explain each of them, and returns
// how many were rejected.
int TF_Kcpd_Import::stageRows(db::Database& conn, const QList<docwin::ImportRow>& rows)
{
    const QString ck = F_Kcpd ? F_Kcpd->ckSn() : QString();
    const QString djh = F_Kcpd ? F_Kcpd->djh() : QString();
    int failed = 0;
    QSet<QString> seen;
    for (const docwin::ImportRow& row : rows) {
        // A row starts as importable, and each failed check overwrites status and note. When
        // several checks fail, the note of the last one remains.
        QString status = QStringLiteral("0"), note = QStringLiteral("可顺利导入");
        if (row.qtyEmpty)
            status = QStringLiteral("2"), note = QStringLiteral("数量不能为空");
        else if (row.qty < 0)
            status = QStringLiteral("2"), note = QStringLiteral("数量不能为负数");
        else if (row.qty > kMaxPdsl)
            status = QStringLiteral("2"), note = QStringLiteral("数量不能大于999999999");
        if (getSqlValue(QStringLiteral("select g_sn from jxc_goods where g_sn=?1"), {p(row.sn)}).isEmpty())
            status = QStringLiteral("2"), note = QStringLiteral("商品编号不正确");
        // Kept open past the check because its price, stock and total fields are read again for
        // the insert below.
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
            // Only rows that passed the earlier checks reach this point and enter seen. If the
            // first row for a goods has an empty quantity and the second is valid, the second can
            // still be imported.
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
        // Price goes to ts_dj, count to ts_sl and recorded stock to ts_zje; postRows relies on
        // this order. An empty quantity is stored as null, so the preview doesn't show it as a
        // count of 0. Without a stock row the three stock figures are 0.
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ts_note,ghs_sn,a_name,ts_je) "
                               "values (?1,?2,?3,?4,1,?5,?6,?7,?8)"),
                {p(row.sn), p(stock ? k.fields(1).asFloat() : 0.0),
                 p(row.qtyEmpty ? QVariant() : QVariant(db::roundHalfAway(row.qty, 6))),
                 p(stock ? k.fields(0).asFloat() : 0.0), p(note), p(status), p(loginAName),
                 p(stock ? k.fields(2).asFloat() : 0.0)});
    }
    return failed;
}

bool TF_Kcpd_Import::hasTarget() const { return F_Kcpd != nullptr; }

// Uses F_Kcpd without testing it, so hasTarget must have returned true first.
void TF_Kcpd_Import::postRows()
{
    m_djh = F_Kcpd->djh();
    // Another operator's draft under the same number would be saved with ours.
    if (isDjhUsed(QStringLiteral("jxc_kcpdsp"), QStringLiteral("gl_djh"), m_djh))
        m_djh = getNewDjhByDate(QStringLiteral("jxc_kcpdsp"), QStringLiteral("gl_djh"), QStringLiteral("PD"),
                                F_Kcpd->dateCg()->text());
    // Takes only rows with status 0. The amount is the difference times the price: a count of 8
    // against a stock of 10 at 12.5 gives (8-10)*12.5 = -25.00.
    execSql(QStringLiteral("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,kc_sl,a_name,pd_dj,pd_zje,kc_zsl) "
                           "select ?1,g_sn,ts_sl,ts_zje,a_name,ts_dj,round((ts_sl-ts_zje)*ts_dj,2),ts_je "
                           "from jxc_tempspxf where ghs_sn='0' and a_name=?2 order by id"),
            {p(m_djh), p(loginAName)});
}

// m_djh is kept from postRows because the lines may have gone to a new number; the entry tab has
// to switch to it to show them.
void TF_Kcpd_Import::afterImport() { F_Kcpd->setDjh(m_djh); }
