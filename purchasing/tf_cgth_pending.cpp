// The pending returns tab of the purchase return window: its words and its search.
#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/report/listlayout.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/baseform.h"
#include "platform/ui/hooks.h"
#include "purchasing/cgth_doc.h"

// Defined in tf_cgth.cpp; called with true here, which puts the document number in front of the
// goods columns.
QList<ui::ColumnSpec> cgthLineColumns(bool withNumber);

namespace {
// The dataset behind the pending list: the search fills it, the date change reads its current row,
// and the audit dialog opens on the same row under this name.
const QString kShdj = QStringLiteral("Q_Shdj");
} // namespace

docwin::PendingTabSpec cgthPendingSpec()
{
    using report::ListColumn;
    using ui::ColumnSpec;
    using ui::Summary;
    docwin::PendingTabSpec spec;
    spec.party = docwin::PartyKind::Supplier;
    spec.numberField = QStringLiteral("gl_djh");
    spec.partyNameField = QStringLiteral("ghs_name");
    spec.docWord = QStringLiteral("退货单");
    // The fields must be ones the search below selects. Supplier, warehouse and staff names come
    // from the joined tables, while a_name and the th_ fields come with a.* from jxc_thd.
    spec.listColumns = {
        ColumnSpec{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
        ColumnSpec{QStringLiteral("th_thrq"), QStringLiteral("开单日期")},
        ColumnSpec{QStringLiteral("ghs_name"), QStringLiteral("供货商")},
        ColumnSpec{QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
        ColumnSpec{QStringLiteral("th_yfje"), QStringLiteral("应付金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("th_sfje"), QStringLiteral("实付金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("th_kmmc"), QStringLiteral("付款方式")},
        ColumnSpec{QStringLiteral("u_name"), QStringLiteral("经办人")},
        ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")},
        ColumnSpec{QStringLiteral("th_note"), QStringLiteral("备注")}};
    spec.lineColumns = cgthLineColumns(true);
    spec.reportTitle = QStringLiteral("采购退货审核单据清单");
    // Holds the fields of the screen list except th_note, with th_kmmc moved to the end. A column
    // added to one list does not appear in the other by itself.
    spec.reportColumns = {
        ListColumn{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 24},
        ListColumn{QStringLiteral("开单日期"), QStringLiteral("th_thrq"), 18},
        ListColumn{QStringLiteral("供货商"), QStringLiteral("ghs_name"), 24},
        ListColumn{QStringLiteral("仓库"), QStringLiteral("ck_name"), 16},
        ListColumn{QStringLiteral("应付金额"), QStringLiteral("th_yfje"), 16, QStringLiteral("right"), QStringLiteral("0.00"), true},
        ListColumn{QStringLiteral("实付金额"), QStringLiteral("th_sfje"), 16, QStringLiteral("right"), QStringLiteral("0.00"), true},
        ListColumn{QStringLiteral("经办人"), QStringLiteral("u_name"), 12},
        ListColumn{QStringLiteral("操作员"), QStringLiteral("a_name"), 12},
        ListColumn{QStringLiteral("付款方式"), QStringLiteral("th_kmmc"), 14}};
    return spec;
}

// Called from the TF_Cgth constructor. Neither lambda captures anything; they work on their
// arguments, the global settings and Q_Shdj, so they do not depend on the window's lifetime.
void setCgthPendingRules(docwin::PendingTab::Rules& r)
{
    r.search = [](const QString& s, const QString& k) {
        // Left joins: a pending return stays listed whatever party, warehouse or staff row went.
        QString sql = QStringLiteral("select a.*,b.ghs_name,c.ck_name,d.u_name from jxc_thd a left join jxc_ghsxx b on "
                                     "a.ghs_sn=b.ghs_sn left join jxc_ckxx c on a.ck_sn=c.ck_sn left join jxc_user d on "
                                     "a.u_sn=d.u_sn where a.th_status=0 ");
        // The patterns below name the backslash as escape character, so the words go through
        // likeKey first; an unescaped % or _ in a bound word would act as a wildcard.
        Params params{{QStringLiteral(":s"), likeKey(s)}, {QStringLiteral(":k"), likeKey(k)}};
        // With csCgyh at "1", users outside the admin role get only returns whose warehouse lists
        // their number in ck_asn. The clause and its :asn parameter are added together, so the SQL
        // and the parameters stay in step.
        if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn()) {
            sql += QStringLiteral(" and coalesce(c.ck_asn,'') like '%'||:asn||'%' ");
            params.append({QStringLiteral(":asn"), loginASn});
        }
        // Both words must match. The first is looked for in the supplier's name, ghs_jm or number,
        // the second in the document number, the warehouse's name or number, or the note. The
        // highest id comes first.
        sql += QStringLiteral(" and (coalesce(b.ghs_name,'') like '%'||:s||'%' escape '\\' or coalesce(b.ghs_jm,'') like '%'||:s||'%' escape "
                              "'\\' or a.ghs_sn like '%'||:s||'%' escape '\\') and (a.gl_djh like '%'||:k||'%' escape '\\' or "
                              "coalesce(c.ck_name,'') like '%'||:k||'%' escape '\\' or a.ck_sn like '%'||:k||'%' escape '\\' or "
                              "a.th_note like '%'||:k||'%' escape '\\') order by a.id desc");
        openQuerySql(DM().Q(kShdj), sql, params);
    };
    // On a change, number is replaced in place by the new one and the result is true; otherwise it
    // keeps its value.
    r.changeDate = [](QString& number) {
        // The change-date dialog is handed the number and date and gives back the new
        // ones in the same globals when it saves.
        const QString old = number;
        // Cleared before the dialog opens, so a "1" left from earlier use cannot pass for a
        // change.
        modiDateOk.clear();
        selGSn = old;
        // The date comes from the current row of the list, so number has to be that row's
        // document.
        passValue = DM().Q(kShdj).fieldByName(QStringLiteral("th_thrq")).asString();
        ui::openWindow(QStringLiteral("TF_ModiDate"));
        const bool changed = modiDateOk == QLatin1String("1");
        if (changed) {
            // An empty selGSn keeps the old number. renameCgth needs passValue as the dialog left
            // it, so it runs before the clearing below.
            number = selGSn.isEmpty() ? old : selGSn;
            renameCgth(old, number, passValue);
        }
        // Cleared whether or not the date changed, so the next user of these shared globals does
        // not find this document's number or date.
        modiDateOk.clear();
        selGSn.clear();
        passValue.clear();
        return changed;
    };
}
