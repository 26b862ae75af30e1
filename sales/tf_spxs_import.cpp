#include "sales/tf_spxs_import.h"
#include "sales/tf_spxs.h"

#include "foundation/books_stmt.h"
#include "foundation/dcomm.h"
#include "foundation/doc_total.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "foundation/settings.h"
#include "foundation/sheet_import.h"

TF_Spxs_Import* F_Spxs_Import = nullptr;

namespace {

docwin::SheetImportSpec importSpec()
{
    // The discount column between price and quantity is not used.
    docwin::SheetImportSpec s = docwin::goodsLinesSpec(8, QStringLiteral("作者"));
    s.objectName = QStringLiteral("TF_Spxs_Import");
    s.caption = QStringLiteral("销售单数据导入");
    s.templateFile = QStringLiteral("模板文件/商品销售单模板.xls");
    s.step2Title = QStringLiteral("第二步：查看导入数据");
    s.importKeyAnyStep = true;
    s.stepKeys = true;
    s.clearOnActivate = true;
    s.previewSql = QStringLiteral("select case a.ghs_sn when '0' then '√' when '1' then '！' else '×' end as zt,a.*,"
                                  "b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_tempspxf a left join jxc_goods b "
                                  "on a.g_sn=b.g_sn where a.a_name=?1 order by a.id");
    return s;
}

// The verdict on one row: 0 imported, 1 a doubt, 2 refused. After the goods and
// quantity checks, an empty, zero or negative price refuses, overriding them.
int verdict(db::Database& conn, const docwin::ImportRow& row, QString* note)
{
    int status = importGoodsVerdict(conn, row.sn, row.name, row.qtyEmpty, row.qty, note);
    if (row.priceEmpty)
        status = 2, *note = QStringLiteral("单价不能为空");
    else if (row.price <= 0)
        status = 2, *note = QStringLiteral("单价不能为零或负数");
    return status;
}

} // namespace

TF_Spxs_Import::TF_Spxs_Import(QWidget* parent) : docwin::SheetImportWindow(importSpec(), parent) {}

int TF_Spxs_Import::stageRows(db::Database& conn, const QList<docwin::ImportRow>& rows)
{
    // Only rows without a doubt are imported: a doubt counts as a failure here.
    int failed = 0;
    books::Stmt insert(conn, "insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_dzl,ts_zje,ts_note,ghs_sn,a_name) "
                             "values (?1,?2,?3,1,?4,?5,?6,?7)");
    for (const docwin::ImportRow& row : rows) {
        QString note;
        const int status = verdict(conn, row, &note);
        if (status != 0)
            ++failed;
        insert.text(1, row.sn)
            .num(2, books::round6(row.price))
            .num(3, books::round6(row.qty))
            .num(4, lineMoney(row.qty * row.price))
            .text(5, note)
            .text(6, QString::number(status))
            .text(7, loginAName)
            .run();
    }
    return failed;
}

bool TF_Spxs_Import::hasTarget() const { return F_Spxs != nullptr; }

void TF_Spxs_Import::postRows()
{
    // The lines go under a number no other operator holds drafts under, or they would
    // be saved and audited with that operator's slip. They get what the audit needs:
    // the amount before tax, the issued quantity and the cost in the slip's
    // warehouse, as the line dialog would give them.
    const QString number = F_Spxs->ensureOwnNumber();
    const QString issued = isParaTrue(csSpck) ? QStringLiteral("0") : QStringLiteral("a.ts_sl");
    const QString cbj = QStringLiteral("coalesce((select k.kc_cbj from jxc_kcsp k where k.g_sn=a.g_sn and "
                                       "k.ck_sn=?3 limit 1),(select j.g_jj from jxc_goods j where "
                                       "j.g_sn=a.g_sn limit 1),0)");
    execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,g_sn,a_name,t_zp,ls_je,"
                           "ls_tax,ls_taxdj,ls_taxje,ls_lsj,ls_cksl,ls_cbj,ls_zcb) select ?1,a.ts_dj,a.ts_sl,a.ts_zje,"
                           "a.ts_dzl,a.ts_zje,a.g_sn,a.a_name,'',a.ts_zje,0,a.ts_dj,0,coalesce((select g.g_lsj "
                           "from jxc_goods g where g.g_sn=a.g_sn limit 1),0),%1,%2,round(%2*a.ts_sl,2) "
                           "from jxc_tempspxf a where a.a_name=?2 and a.ghs_sn='0' order by a.id")
                .arg(issued, cbj),
            {{QString(), number}, {QString(), loginAName}, {QString(), F_Spxs->ckSn()}});
}

bool TF_Spxs_Import::goodsAlreadyOnDocument() const
{
    return !getSqlValue(QStringLiteral("select 1 from jxc_tempspxf a where a.a_name=?1 and a.ghs_sn='0' and exists "
                                       "(select 1 from jxc_lsxssp l where l.gl_djh=?2 and l.a_name=?1 and l.g_sn=a.g_sn) limit 1"),
                        {{QString(), loginAName}, {QString(), F_Spxs->djh()}})
                .isEmpty();
}

void TF_Spxs_Import::afterImport() { F_Spxs->openGridViewData(F_Spxs->djh()); }
