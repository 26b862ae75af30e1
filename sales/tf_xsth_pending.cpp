// The pending returns tab of the customer return window: its words and its search.
#include "sales/tf_modidate.h"
#include "sales/sales_parts.h"
#include "sales/xsth_doc.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/report/listlayout.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QDate>
#include <QLabel>

QList<ui::ColumnSpec> xsthLineColumns(bool pendingList);

namespace {
using salesparts::kShdj;
} // namespace

// Returns plain data by value. The field names in the list and report columns must match what the
// search in setXsthPendingRules selects: kh_name, ck_name and u_name come only from its joins and
// wfje only from its computed alias, so a name changed there has to change here too.
docwin::PendingTabSpec xsthPendingSpec()
{
    using report::ListColumn;
    using ui::ColumnSpec;
    using ui::Summary;
    const QString m = QStringLiteral("0.00");
    docwin::PendingTabSpec spec;
    spec.party = docwin::PartyKind::Customer;
    spec.numberField = QStringLiteral("gl_djh");
    spec.partyNameField = QStringLiteral("kh_name");
    spec.docWord = QStringLiteral("退货单");
    spec.noteText = QStringLiteral("说明：“待审核”的退货单不会使库存变化，不影响帐务，且允许修改。“已审核”的单据会影响"
                                   "帐务，且不允许修改。");
    spec.lineButtonsNeedLines = true;
    // The single audit is on the list's right-click menu only.
    spec.auditButton = false;
    spec.listMenu = {{docwin::ListAction::Audit, QStringLiteral("审核单据(&W)")},
                     {docwin::ListAction::View, QStringLiteral("查看单据(&X)")},
                     {docwin::ListAction::Delete, QStringLiteral("删除单据(&Y)")},
                     {docwin::ListAction::Date, QStringLiteral("更改日期(&Z)")},
                     {docwin::ListAction::Export, QStringLiteral("导出Excel表(&E)")}};
    // Return headers hold their amounts negative, so these columns and their sums show negative
    // money: a return of 100 with 60 paid back has th_yfje -100, th_sfje -60 and wfje -100 - (-60)
    // = -40.
    spec.listColumns = {
        ColumnSpec{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
        ColumnSpec{QStringLiteral("th_xsrq"), QStringLiteral("开单日期")},
        ColumnSpec{QStringLiteral("kh_name"), QStringLiteral("客户名称")},
        ColumnSpec{QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
        ColumnSpec{QStringLiteral("th_yfje"), QStringLiteral("应付金额"), m, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("th_sfje"), QStringLiteral("实付金额"), m, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("wfje"), QStringLiteral("欠款金额"), m, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("th_kmmc"), QStringLiteral("结算方式")},
        ColumnSpec{QStringLiteral("u_name"), QStringLiteral("经办人")},
        ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")},
        ColumnSpec{QStringLiteral("th_note"), QStringLiteral("备注")}};
    spec.lineColumns = xsthLineColumns(true);
    spec.reportTitle = QStringLiteral("销售退货待审核单据清单");
    // The report has its own, shorter column list without wfje, th_kmmc and th_note, so a column
    // added to the grid above does not reach the report by itself.
    spec.reportColumns = {
        ListColumn{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 24},
        ListColumn{QStringLiteral("开单日期"), QStringLiteral("th_xsrq"), 18},
        ListColumn{QStringLiteral("客户名称"), QStringLiteral("kh_name"), 24},
        ListColumn{QStringLiteral("仓库"), QStringLiteral("ck_name"), 16},
        ListColumn{QStringLiteral("应收金额"), QStringLiteral("th_yfje"), 16, QStringLiteral("right"), m, true},
        ListColumn{QStringLiteral("实收金额"), QStringLiteral("th_sfje"), 16, QStringLiteral("right"), m, true},
        ListColumn{QStringLiteral("经办人"), QStringLiteral("u_name"), 12},
        ListColumn{QStringLiteral("操作员"), QStringLiteral("a_name"), 12}};
    return spec;
}

void setXsthPendingRules(docwin::PendingTab::Rules& r)
{
    r.search = [](const QString& c, const QString& k) {
        // Left joins: a pending return stays listed whatever party, warehouse or staff row went.
        QString sql = QStringLiteral("select a.*,a.th_yfje-a.th_sfje as wfje,b.kh_name,c.ck_name,d.u_name from jxc_xsthd a "
                                     "left join jxc_khxx b on a.kh_sn=b.kh_sn left join jxc_ckxx c on a.ck_sn=c.ck_sn "
                                     "left join jxc_user d on a.u_sn=d.u_sn where a.th_status=0 ");
        // Both keys are bound as parameters after likeKey, and the patterns below name the
        // backslash as escape character to go with it; change the two together.
        Params params{{QStringLiteral(":c"), likeKey(c)}, {QStringLiteral(":k"), likeKey(k)}};
        // With csCgyh at "1", a login outside the admin role gets only returns whose warehouse has
        // loginASn somewhere in ck_asn. The parameter is added only together with the condition
        // that uses it.
        if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn()) {
            sql += QStringLiteral(" and coalesce(c.ck_asn,'') like '%'||:asn||'%' ");
            params.append({QStringLiteral(":asn"), loginASn});
        }
        // The brackets keep the or-chains from bypassing the status and warehouse conditions. Both
        // groups must match: c against the customer's name, number or kh_jm, k against the
        // document number, warehouse or note.
        sql += QStringLiteral("and (coalesce(b.kh_name,'') like '%'||:c||'%' escape '\\' or a.kh_sn like '%'||:c||'%' escape '\\' or "
                              "coalesce(b.kh_jm,'') like '%'||:c||'%' escape '\\') and (a.gl_djh like '%'||:k||'%' escape '\\' or "
                              "coalesce(c.ck_name,'') like '%'||:k||'%' escape '\\' or a.ck_sn like '%'||:k||'%' escape '\\' or "
                              "a.th_note like '%'||:k||'%' escape '\\') order by a.id desc");
        openQuerySql(DM().Q(kShdj), sql, params);
    };
    // The number goes in as the current one and, after a confirmed change, comes out as the one
    // left in the dialog, which may differ. The dialog's answer arrives through the global
    // modiDateOk.
    r.changeDate = [](QString& number) {
        const QString old = number;
        // Cleared before the dialog opens, so that a "1" left from an earlier use cannot pass for
        // a confirmation.
        modiDateOk.clear();
        TF_ModiDate* d = ui::keptForm(F_ModiDate);
        d->gldjh->setText(old);
        // left(10) keeps the date part of a longer date and time text. When setText refuses the
        // result, the dialog starts at today's date.
        if (!d->dateCg->setText(DM().Q(kShdj).fieldByName(QStringLiteral("th_xsrq")).asString().left(10)))
            d->dateCg->setDate(QDate::currentDate());
        d->showModal();
        const bool changed = modiDateOk == QLatin1String("1");
        if (changed) {
            // The old number was copied first because it is overwritten here, while renameXsth
            // still needs it to find the rows.
            number = d->gldjh->text();
            renameXsth(old, number, d->dateCg->text());
        }
        modiDateOk.clear();
        return changed;
    };
}
