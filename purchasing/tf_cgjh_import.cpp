/*
 * Takes purchase lines from a workbook to a receipt in two stages. stageRows writes each row with
 * its verdict to jxc_tempspxf, where the preview query reads it, and postRows copies the
 * acceptable rows to jxc_jhsp under the number of the open receipt. The stages share nothing but
 * those staging rows, kept apart by operator name. postRows and goodsAlreadyOnDocument use F_Cgjh
 * directly, so hasTarget must hold before either is called.
 */
#include "purchasing/tf_cgjh_import.h"

#include "foundation/books_stmt.h"
#include "foundation/dcomm.h"
#include "foundation/doc_total.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "foundation/settings.h"
#include "foundation/sheet_import.h"
#include "purchasing/tf_cgjh.h"

TF_Cgjh_Import* F_Cgjh_Import = nullptr;

namespace {

docwin::SheetImportSpec importSpec()
{
    docwin::SheetImportSpec s = docwin::goodsLinesSpec(7, QStringLiteral("主演主唱"));
    s.objectName = QStringLiteral("TF_Cgjh_Import");
    s.caption = QStringLiteral("采购单据导入");
    s.templateFile = QStringLiteral("模板文件/采购进货单模板.xls");
    s.linkHover = true;
    s.buttonNames[1] = QStringLiteral("btnNext3");
    s.buttonNames[2] = QStringLiteral("btnPrev4");
    // The left join keeps rows whose goods code is unknown, so the operator sees them marked
    // instead of missing.
    s.previewSql = QStringLiteral("select case a.ts_dzl when 0 then '√' when 1 then '！' else '×' end as zt,a.*,"
                                  "b.g_name,b.dw_name,b.gg_name from jxc_tempspxf a left join jxc_goods b "
                                  "on a.g_sn=b.g_sn where a.a_name=?1 order by a.id");
    return s;
}

} // namespace

TF_Cgjh_Import::TF_Cgjh_Import(QWidget* parent) : docwin::SheetImportWindow(importSpec(), parent) {}

// Rejected rows are stored too, with their note, and only counted here: verdicts 0, 1 and 2 give
// three staged rows and a result of 1.
int TF_Cgjh_Import::stageRows(db::Database& conn, const QList<docwin::ImportRow>& rows)
{
    int failed = 0;
    books::Stmt insert(conn, "insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ts_note,a_name) "
                             "values (?1,?2,?3,?4,?5,?6,?7)");
    for (const docwin::ImportRow& row : rows) {
        QString note;
        const int status = importGoodsVerdict(conn, row.sn, row.name, row.qtyEmpty, row.qty, &note);
        if (status == 2)
            ++failed;
        // The verdict is stored in ts_dzl, the column the goods dialog reads as a discount rate on
        // basket rows. postRows therefore writes a fixed 1 as the discount and does not copy it.
        insert.text(1, row.sn)
            .num(2, books::round6(row.price))
            .num(3, books::round6(row.qty))
            .num(4, lineMoney(row.qty * row.price))
            .integer(5, status)
            .text(6, note)
            .text(7, loginAName)
            .run();
    }
    return failed;
}

bool TF_Cgjh_Import::hasTarget() const { return F_Cgjh != nullptr; }

void TF_Cgjh_Import::postRows()
{
    // The lines go under a number no other operator holds drafts under, or they would
    // be saved and audited with that operator's receipt.
    F_Cgjh->ensureOwnNumber();
    // This is either a column name or a constant, neither of which can be bound as a column
    // reference, so it is joined into the statement text.
    const QString rksl = isParaTrue(csSprk) ? QStringLiteral("0") : QStringLiteral("ts_sl");
    // Imported lines carry no tax and no discount, so the taxed price equals the price and jh_je
    // equals the total. For 3 pieces at 2.5, jh_dj and jh_taxdj are 2.5, jh_zje and jh_je are 7.5.
    execSql(QStringLiteral("insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn,a_name,jh_je,jh_tax,jh_taxdj,jh_taxje,"
                           "jh_rksl,jh_dzl) select ?1,ts_dj,ts_sl,ts_zje,g_sn,a_name,ts_zje,0,ts_dj,0,") +
                rksl + QStringLiteral(",1 from jxc_tempspxf where a_name=?2 and (ts_dzl=0 or ts_dzl=1) order by id"),
            {{QString(), F_Cgjh->number()}, {QString(), loginAName}});
}

// Compares the acceptable staged rows with this operator's own lines on the receipt. One match is
// enough, hence the limit.
bool TF_Cgjh_Import::goodsAlreadyOnDocument() const
{
    return !getSqlValue(QStringLiteral("select 1 from jxc_tempspxf a where a.a_name=?1 and (a.ts_dzl=0 or a.ts_dzl=1) "
                                       "and exists (select 1 from jxc_jhsp l where l.j_sn=?2 and l.a_name=?1 and l.g_sn=a.g_sn) limit 1"),
                        {{QString(), loginAName}, {QString(), F_Cgjh->number()}})
                .isEmpty();
}
