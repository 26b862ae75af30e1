/*
 * Sets up the sheet import for transfers and supplies its data steps. stageRows checks the parsed
 * rows against the goods table and stores them with a status in the operator's rows of
 * jxc_tempspxf; postRows copies those of status 0 or 1 into the draft of the open transfer window,
 * and afterImport reloads that window's grid. The staged rows, keyed by login name, link the
 * steps.
 */
#include "inventory/tf_kcdb_import.h"
#include "foundation/datamodule.h"
#include "inventory/tf_kcdb.h"

#include "foundation/books_stmt.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"

TF_Kcdb_Import* F_Kcdb_Import = nullptr;

namespace {

using dmq::p;

docwin::SheetImportSpec transferImportSpec()
{
    docwin::SheetImportSpec s;
    s.objectName = QStringLiteral("F_Kcdb_Import");
    s.caption = QStringLiteral("库存调拨单导入");
    s.templateFile = QStringLiteral("模板文件/库存调拨单模板.xls");
    s.groupedSteps = false;
    s.help = {{docwin::ImportHelp::Wrapped,
               QStringLiteral("请按照<a href=\"template\">软件提供的Excel模板</a>整理要导入的库存调拨商品，"
                              "依次填写商品编号、商品名称、单位、规格型号和数量，然后打开该文件。")}};
    s.legend = QStringLiteral("0 表示数据正确　1 表示数据存在问题，但可导入　2 表示不可导入　“提示信息”列有详细说明");
    s.legendBelowGrid = true;
    s.columns = {
        {QStringLiteral("ts_dzl"), QStringLiteral("状态"), QStringLiteral("0")},
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("规格型号")},
        {QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, ui::Summary::Sum, true},
        {QStringLiteral("ts_note"), QStringLiteral("提示信息"), QString(), true, 200},
    };
    s.buttonsAutoDefault = true;
    // Code, name, unit, size (规格), a column not read, quantity; a column the sheet
    // lacks reads as empty.
    s.unitCol = 2;
    s.specCol = 3;
    s.qtyCol = 5;
    s.passOverIncomplete = true;
    // The left join keeps rows whose goods code is unknown, so a row of status 2 still shows in
    // the preview, with its goods fields empty.
    s.previewSql = QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_tempspxf a "
                                  "left join jxc_goods b on a.g_sn=b.g_sn where a.a_name=?1 order by a.id");
    return s;
}

} // namespace

TF_Kcdb_Import::TF_Kcdb_Import(QWidget* parent) : docwin::SheetImportWindow(transferImportSpec(), parent) {}

int TF_Kcdb_Import::stageRows(db::Database& conn, const QList<docwin::ImportRow>& rows)
{
    int failed = 0;
    for (const docwin::ImportRow& row : rows) {
        if (row.passedOver)
            continue;
        int status = 0;
        QString note = QStringLiteral("可顺利导入");
        {
            // The inner block ends the lifetime of this select before the insert further down
            // runs.
            books::Stmt g(conn, "select g_name,dw_name,gg_name from jxc_goods where g_sn=?1");
            g.text(1, row.sn);
            if (g.row()) {
                // Later mismatches overwrite earlier notes: a row with a wrong unit and a wrong
                // name ends as status 1 with the name message alone.
                if (row.unit != g.s(1))
                    status = 1, note = QStringLiteral("单位不一致");
                if (row.spec != g.s(2))
                    status = 1, note = QStringLiteral("规格型号位不一致");
                if (row.name != g.s(0))
                    status = 1, note = QStringLiteral("商品名称和编号不一致");
            } else {
                status = 2, note = QStringLiteral("商品不存在");
            }
        }
        // Tested last, so a bad quantity raises even a matching row to 2 and replaces the note
        // about unknown goods.
        if (row.qtyEmpty)
            status = 2, note = QStringLiteral("数量不能为空");
        else if (row.qty <= 0)
            status = 2, note = QStringLiteral("数量不能为零或负数");
        if (status == 2)
            ++failed;
        // An empty quantity is stored as null, which keeps it apart from an entered 0. Rows of
        // status 2 are staged as well, so that the preview can show their note.
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_sl,ts_dzl,ts_note,a_name) values (?1,?2,?3,?4,?5)"),
                {p(row.sn), p(row.qtyEmpty ? QVariant() : QVariant(row.qty)), p(status), p(note), p(loginAName)});
    }
    return failed;
}

// postRows and afterImport work on F_Kcdb, so it has to exist before they run.
bool TF_Kcdb_Import::hasTarget() const { return F_Kcdb != nullptr; }

void TF_Kcdb_Import::postRows()
{
    // Only this operator's scratch rows: another operator may be importing too.
    execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,db_sl,g_sn,a_name) select ?1,ts_sl,g_sn,?2 from jxc_tempspxf "
                           "where a_name=?2 and (ts_dzl=0 or ts_dzl=1) order by id"),
            {p(F_Kcdb->djh()), p(loginAName)});
}

void TF_Kcdb_Import::afterImport() { F_Kcdb->openGridViewData(); }
