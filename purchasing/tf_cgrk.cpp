/*
 * Sets up the shared stock document window for goods received against purchase receipts. One spec,
 * built before the window itself, carries the SQL, columns, captions, rights and posting
 * functions, and the overrides supply the steps particular to receipts: scanning, saving, the
 * staff box and two searches. A purchase line counts as open while jh_sl>jh_rksl+jh_qxsl, a test
 * repeated in the queries here and in the picker, so a change to it must reach them all. Receipts
 * are pending at rk_status 0 and listed as audited at 1. The chosen supplier travels through the
 * global selGhsSn.
 */
#include "purchasing/tf_cgrk.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/doc_query_window.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgrk_post.h"
#include "purchasing/tf_cgrk_add.h"
#include "purchasing/tf_cgrk_sele.h"

#include <QLineEdit>

// The picker reads this pointer each time it asks for its window, so it has to point to the live
// window while the picker is in use.
TF_Cgrk* F_Cgrk = nullptr;

namespace {
using ui::ColumnSpec;
using ui::Summary;
using docwin::cols::kMoney;
using docwin::cols::kQty;
const QString kRight = QStringLiteral("right");

// Fills the lists of audited receipts. In the filtered queries {f} follows a complete condition,
// so the text put there has to begin with "and". The three names after each of these queries are
// its aliases for the receipt, the warehouse and the supplier, in that order; rename an alias in
// the SQL and it must change there too.
void auditedLists(docwin::StockDocSpec& s)
{
    // jh_sl is the quantity of the purchase line, reached from the receipt line through id2. The
    // per-goods totals use the aliases rksl and jhsl instead, so the two sets of field names are
    // not interchangeable.
    s.soldColumn = {QStringLiteral("jh_sl"), QStringLiteral("进货数量"), kQty, true, 0, Summary::Sum, true};
    s.sumQuantityColumns = {{QStringLiteral("jhsl"), QStringLiteral("进货数量"), kQty, true, 0, Summary::Sum, true},
                            {QStringLiteral("rksl"), QStringLiteral("入库数量"), kQty, true, 0, Summary::Sum, true}};
    s.sumLinesUnitCaption = QStringLiteral("单位名称");
    // These are inner joins: an audited receipt is listed only while its warehouse, staff and
    // supplier rows exist. pendingSearch uses left joins instead.
    s.docSql = {QStringLiteral("select a.*,c.ck_name,d.u_name,b.ghs_name from jxc_rkd a,jxc_ghsxx b,jxc_ckxx c,jxc_user d "
                               "where a.ck_sn=c.ck_sn and a.u_sn=d.u_sn and a.ghs_sn=b.ghs_sn and a.rk_status=1 {f} "
                               "order by a.id desc"),
                QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")};
    // A purchase line received by two receipts of the period counts twice.
    s.sumSql = {QStringLiteral("select a.g_sn,a.g_name,a.g_kc,a.gg_name,a.dw_name,a.color_name,a.g_sccs,a.g_bz,b.rksl,"
                               "b.jhsl from jxc_goods a,(select g_sn,sum(jh_rksl) as rksl,sum(jh_sl) as jhsl from (select "
                               "x.g_sn,y.jh_rksl,y.jh_sl from jxc_rksp x,jxc_jhsp y,jxc_rkd z,jxc_ghsxx w,jxc_ckxx v where "
                               "x.gl_djh=z.gl_djh and x.id2=y.id2 and z.rk_status=1 and z.ghs_sn=w.ghs_sn and "
                               "z.ck_sn=v.ck_sn {f}) group by g_sn) b where a.g_sn=b.g_sn order by a.g_sn"),
                QStringLiteral("z"), QStringLiteral("v"), QStringLiteral("w")};
    // The receipts behind one row of the per-goods totals, with the goods bound to :g. Its joins
    // and status test match those of sumSql; keep them alike, or the lines no longer add up to the
    // total they explain.
    s.sumLinesSql = {QStringLiteral("select a.*,c.g_name,c.gg_name,c.dw_name,c.color_name,d.jh_sl,e.ghs_name from jxc_rksp "
                                    "a,jxc_rkd b,jxc_goods c,jxc_jhsp d,jxc_ghsxx e,jxc_ckxx f where a.gl_djh=b.gl_djh and "
                                    "a.g_sn=c.g_sn and b.ghs_sn=e.ghs_sn and a.id2=d.id2 and b.rk_status=1 and "
                                    "b.ck_sn=f.ck_sn {f} and a.g_sn=:g order by a.id"),
                     QStringLiteral("b"), QStringLiteral("f"), QStringLiteral("e")};
    // One row per receipt line over all goods. rk_rq comes from the receipt header and jh_sl from
    // the purchase line, since the receipt line's own table is not where the query takes them
    // from.
    s.listSql = {QStringLiteral("select a.*,b.rk_rq,b.rk_checker,b.rk_chkrq,c.ck_name,d.jh_sl,e.g_name,e.gg_name,e.dw_name,"
                                "e.color_name,f.ghs_name from jxc_rksp a,jxc_rkd b,jxc_ckxx c,jxc_jhsp d,jxc_goods e,"
                                "jxc_ghsxx f where a.gl_djh=b.gl_djh and b.ck_sn=c.ck_sn and b.ghs_sn=f.ghs_sn and "
                                "a.id2=d.id2 and a.g_sn=e.g_sn and b.rk_status=1 {f} order by a.id"),
                 QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("f")};
    // Takes the receipt number as the positional ?1 and has no {f}: the lines of a chosen receipt
    // are shown whole, whatever filter found it.
    s.docLinesSql = QStringLiteral("select a.*,b.g_name,b.gg_name,b.dw_name,b.color_name from jxc_rksp a,jxc_goods b where "
                                   "a.g_sn=b.g_sn and a.gl_djh=?1 order by a.id");
    // Report fields must be columns of the matching query: here rk_zsl and ck_name come from
    // docSql.
    s.reports[0] = {QStringLiteral("入库单据清单"),
                    {{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 24},
                     {QStringLiteral("开单日期"), QStringLiteral("rk_rq"), 16},
                     {QStringLiteral("仓库"), QStringLiteral("ck_name"), 16},
                     {QStringLiteral("入库数量"), QStringLiteral("rk_zsl"), 14, kRight, kQty, true},
                     {QStringLiteral("经办人"), QStringLiteral("u_name"), 12},
                     {QStringLiteral("操作员"), QStringLiteral("a_name"), 12},
                     {QStringLiteral("备注"), QStringLiteral("rk_note"), 30}},
                    false};
    // Uses the aliases rksl and jhsl, which exist only in the result of sumSql.
    s.reports[1] = {QStringLiteral("商品入库汇总表"),
                    {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 16},
                     {QStringLiteral("商品名称"), QStringLiteral("g_name"), 34},
                     {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
                     {QStringLiteral("作者"), QStringLiteral("gg_name"), 14},
                     {QStringLiteral("入库数量"), QStringLiteral("rksl"), 12, kRight, kQty, true},
                     {QStringLiteral("进货数量"), QStringLiteral("jhsl"), 12, kRight, kQty, true},
                     {QStringLiteral("库存数量"), QStringLiteral("g_kc"), 12, kRight, kQty, true}}};
    // Needs the date and both quantities on each line, which listSql returns together.
    s.reports[2] = {QStringLiteral("商品入库明细表"),
                    {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 16},
                     {QStringLiteral("商品名称"), QStringLiteral("g_name"), 34},
                     {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
                     {QStringLiteral("入库数量"), QStringLiteral("rk_sl"), 12, kRight, kQty, true},
                     {QStringLiteral("进货数量"), QStringLiteral("jh_sl"), 12, kRight, kQty, true},
                     {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 22},
                     {QStringLiteral("开单日期"), QStringLiteral("rk_rq"), 14}}};
}

// Fills the lists of purchase receipts that still have goods to come. These fields belong to the
// purchase tables (j_ and jh_), not to the receipt tables used by auditedLists.
void waitingLists(docwin::StockDocSpec& s)
{
    s.waitingColumns = {{QStringLiteral("j_sn"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
                        {QStringLiteral("j_jhrq"), QStringLiteral("开单日期")},
                        {QStringLiteral("j_yfje"), QStringLiteral("应付金额"), kMoney, true, 0, Summary::Sum, true},
                        {QStringLiteral("j_sfje"), QStringLiteral("实付金额"), kMoney, true, 0, Summary::Sum, true},
                        {QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
                        {QStringLiteral("ghs_name"), QStringLiteral("供货商名称")},
                        {QStringLiteral("u_name"), QStringLiteral("经办人")},
                        {QStringLiteral("a_name"), QStringLiteral("操作员")},
                        {QStringLiteral("j_checker"), QStringLiteral("审核人")},
                        {QStringLiteral("j_chkrq"), QStringLiteral("审核日期")},
                        {QStringLiteral("j_note"), QStringLiteral("备注")}};
    // The cancelled quantity jh_qxsl has no column, so purchased minus received can exceed what is
    // still open: with 10 purchased, 6 received and 1 cancelled the grid shows 10 and 6, but 3 are
    // open.
    s.waitingLineColumns = {{QStringLiteral("j_sn"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
                            {QStringLiteral("g_sn"), QStringLiteral("商品编号")},
                            {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
                            {QStringLiteral("dw_name"), QStringLiteral("单位")},
                            {QStringLiteral("gg_name"), QStringLiteral("规格型号")},
                            {QStringLiteral("color_name"), QStringLiteral("颜色")},
                            {QStringLiteral("jh_rksl"), QStringLiteral("入库数量"), kQty, true, 0, Summary::Sum, true},
                            {QStringLiteral("jh_sl"), QStringLiteral("进货数量"), kQty, true, 0, Summary::Sum, true},
                            {QStringLiteral("jh_taxdj"), QStringLiteral("单价"), kMoney, true, 0, Summary::None, true},
                            {QStringLiteral("jh_zje"), QStringLiteral("总金额"), kMoney, true, 0, Summary::Sum, true}};
    // Every kMoney column of the two grids above is named in these two lists; a money column added
    // there belongs here as well.
    s.waitingMoneyFields = {QStringLiteral("j_yfje"), QStringLiteral("j_sfje")};
    s.waitingLineMoneyFields = {QStringLiteral("jh_taxdj"), QStringLiteral("jh_zje")};
    s.sourceNumberField = QStringLiteral("j_sn");
    s.waitingLabel = QStringLiteral("进货单号：%1    供货商：%2");
    // Shows only the open lines of the purchase receipt. With jh_sl 10, jh_rksl 6 and jh_qxsl 4
    // the test is 10>10, so that line is finished and left out.
    s.waitingLinesSql = QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_jhsp a,jxc_goods b "
                                       "where a.g_sn=b.g_sn and jh_sl>jh_rksl+jh_qxsl and a.j_sn=?1 order by a.id");
    // The operator agrees here to a new purchase return that offsets the quantity not received.
    // cancelCgjhRest, set in receiptSpec, does the work, so the wording and that function have to
    // stay in step.
    s.cancelQuestion = QStringLiteral("您的操作将取消当前单据所有未入库的商品，\r\n\r\n未入库的商品数量将不再入库，\r\n\r\n"
                                      "将会自动生成一个新的采购退货单据\r\n\r\n冲平本单据未入库商品的数量，确认吗？");
}

// Returns the whole spec by value. The two helpers set fields that nothing else here sets, so
// their order does not matter.
docwin::StockDocSpec receiptSpec()
{
    docwin::StockDocSpec s;
    s.objectName = QStringLiteral("TF_Cgrk");
    s.word = QStringLiteral("入库");
    // These short codes are also the column prefixes of the tables, as in rk_status and ghs_sn.
    s.doc = QStringLiteral("rk");
    s.party = QStringLiteral("ghs");
    s.partyTag = QStringLiteral("Ghs");
    s.partyWord = QStringLiteral("供货商");
    s.partyCaption = QStringLiteral("供货商：");
    s.source = QStringLiteral("Jh");
    s.kind = QStringLiteral("cgjh");
    s.right = qx::cggl;
    s.othersUnAuditRight = qx::cgglOthersUnAudit;
    // The address is passed, not the value, so the right can be read as it stands at the time of
    // use rather than when the spec was built.
    s.moneyRight = &qxShowCbj;
    s.keyBox3 = QStringLiteral("tkey3");
    s.keyBox4 = QStringLiteral("tkey4");
    s.sourceColumn = {QStringLiteral("j_sn"), QStringLiteral("进货单号")};
    // Limited to one receipt number and one operator (a_name), so lines another operator entered
    // under the same number do not appear.
    s.entryLinesSql = QStringLiteral("select b.*,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name from jxc_goods a,jxc_rksp "
                                     "b where a.g_sn=b.g_sn and b.gl_djh=?1 and b.a_name=?2 order by b.id");
    s.partyColumns = {{QStringLiteral("ghs_name"), QStringLiteral("供货商名称")},
                      {QStringLiteral("ghs_lxr"), QStringLiteral("联系人")},
                      {QStringLiteral("ghs_tele"), QStringLiteral("联系电话")},
                      {QStringLiteral("ghs_address"), QStringLiteral("联系地址")},
                      {QStringLiteral("gt_name"), QStringLiteral("供货商类型")}};
    s.partyFilterFields = {QStringLiteral("ghs_name"), QStringLiteral("ghs_jm"), QStringLiteral("ghs_sn"),
                           QStringLiteral("ghs_tele"), QStringLiteral("ghs_address")};
    // The functions themselves are stored, not their results, so the default supplier is looked up
    // when they are called.
    s.defaultPartyName = getDefaultGhsName;
    s.defaultPartySn = getDefaultGhsSn;
    s.openParties = openGhsxxByCk;
    // Shares the global that saveDocument later reads as the supplier code; both must name the
    // same variable.
    s.chosenParty = &selGhsSn;
    // gl_djh has no alias, which works only while jxc_rkd is the one table of the three with that
    // column.
    s.printHeadSql = QStringLiteral("select a.*,b.ck_name,c.u_name from jxc_rkd a,jxc_ckxx b,jxc_user c where "
                                    "a.ck_sn=b.ck_sn and a.u_sn=c.u_sn and gl_djh=?1");
    s.printPartySql = QStringLiteral("select * from jxc_ghsxx where ghs_sn=?1");
    s.printPartyVariables = {{QStringLiteral("ghsName"), QStringLiteral("ghs_name")},
                             {QStringLiteral("ghsLxr"), QStringLiteral("ghs_lxr")},
                             {QStringLiteral("ghsTele"), QStringLiteral("ghs_tele")},
                             {QStringLiteral("ghsAddress"), QStringLiteral("ghs_address")}};
    s.insertLine = insertCgrkLine;
    s.checkDocument = checkCgrkDj;
    s.cancelledRefusal = cgrkCancelledRefusal;
    s.unCheckDocument = unCheckCgrk;
    s.recount = recountCgrk;
    s.deletePending = deletePendingCgrk;
    s.deletePendingLine = deletePendingCgrkLine;
    s.cancelRest = cancelCgjhRest;
    s.takeWhole = takeWholeCgjh;
    // Unlike entryLinesSql this has no operator condition, so the lines of all operators on the
    // receipt are returned.
    s.pendingLinesSql = QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sccs from jxc_rksp a,"
                                       "jxc_goods b where a.g_sn=b.g_sn and gl_djh=?1 order by a.id ");
    auditedLists(s);
    waitingLists(s);
    return s;
}
} // namespace

// receiptSpec() runs before the base class exists and so may not touch the window. The reference
// members in the header bind after it, to fields of the finished base.
TF_Cgrk::TF_Cgrk(QWidget* parent) : docwin::StockDocWindow(receiptSpec(), parent) {}

// The picker opens the same F_Cgrk_Sele, so the line dialog is shared between the two.
void TF_Cgrk::openLineDialog() { ui::keptForm(F_Cgrk_Sele, this)->showModal(); }
void TF_Cgrk::openPicker() { ui::keptForm(F_Cgrk_Add, this)->showModal(); }

void TF_Cgrk::fillUsers()
{
    refillStaffBox(*comUser, QStringLiteral("where u_cg<>0"));
}

// Turns a barcode into its goods number and the open purchase lines it can be received against.
// Lines are appended, so the caller should pass an empty list; on false the list is untouched and
// g is empty.
bool TF_Cgrk::findScanned(const QString& code, const QString& ck, QString& g, QList<SourceLine>& lines)
{
    g = getSqlValue(QStringLiteral("select a.g_sn from jxc_goods a,jxc_jhsp b,jxc_jhd c where a.g_sn=b.g_sn and "
                                   "b.j_sn=c.j_sn and b.jh_sl>b.jh_rksl+b.jh_qxsl and c.j_status=1 and c.ck_sn=?1 and "
                                   "a.g_sptm=?2"),
                    {{QString(), ck}, {QString(), code}});
    // An unknown barcode and goods with nothing open in this warehouse both end here, which is why
    // the message names both causes.
    if (g.isEmpty()) {
        ui::showMsg(QStringLiteral("没有找到与该条码匹配的商品，\r\n\r\n或收货已完成。请检查！"));
        return false;
    }
    // The outstanding purchase lines of the goods in the warehouse, of any supplier.
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select b.id,b.j_sn from jxc_jhsp b,jxc_jhd c where b.j_sn=c.j_sn and "
                            "b.jh_sl>b.jh_rksl+b.jh_qxsl and b.g_sn=?1 and c.j_status=1 and c.ck_sn=?2 order by b.id"));
    // The order is goods, then warehouse, to match ?1 and ?2 of this query; the query above takes
    // the warehouse first.
    q.addParam(g);
    q.addParam(ck);
    q.open();
    for (q.first(); !q.eof(); q.next())
        lines.append({q.fields(0).asInteger(), q.fields(1).asString()});
    q.close();
    return true;
}

// Gathers the header from the boxes and hands it to saveCgrk, whose text is returned unchanged.
// saved is set before the call, so the caller has the number whatever the outcome.
QString TF_Cgrk::saveDocument(bool audit, QString& saved)
{
    CgrkHeader h;
    h.number = saved = number();
    h.date = dateText();
    h.ckSn = warehouseSn();
    h.ghsSn = selGhsSn;
    // With no staff row selected the code stays empty instead of being read from the box.
    h.uSn = comUser->currentIndex() >= 0 ? comUser->currentSn() : QString();
    h.note = tnote->text();
    return saveCgrk(h, audit, lineCount());
}

void TF_Cgrk::pendingSearch(const QString& s, const QString& k)
{
    // Left joins: a pending receipt stays listed whatever party, warehouse or staff row went.
    QString sql = QStringLiteral("select a.*,c.ck_name,d.u_name,b.ghs_name from jxc_rkd a left join jxc_ghsxx b on "
                                 "a.ghs_sn=b.ghs_sn left join jxc_ckxx c on a.ck_sn=c.ck_sn left join jxc_user d on "
                                 "a.u_sn=d.u_sn where a.rk_status=0 ");
    // The C++ '\\' reaches the SQL as one backslash, so \% in a key matches a real percent sign.
    // Both keys must match: s against the supplier, k against number, warehouse or note.
    Params params{{QStringLiteral(":s"), likeKey(s)}, {QStringLiteral(":k"), likeKey(k)}};
    // The condition and its value are added together, so no value is bound without its
    // placeholder. A missing warehouse row counts as '' here.
    if (boundToWarehouses()) {
        sql += QStringLiteral(" and coalesce(c.ck_asn,'') like '%'||:asn||'%' ");
        params.append({QStringLiteral(":asn"), loginASn});
    }
    sql += QStringLiteral(" and (coalesce(b.ghs_name,'') like '%'||:s||'%' escape '\\' or coalesce(b.ghs_jm,'') like '%'||:s||'%' "
                          "escape '\\' or a.ghs_sn like '%'||:s||'%' escape '\\') and (a.gl_djh like '%'||:k||'%' escape '\\' or "
                          "coalesce(c.ck_name,'') like '%'||:k||'%' escape '\\' or a.ck_sn like '%'||:k||'%' escape '\\' or a.rk_note "
                          "like '%'||:k||'%' escape '\\') order by a.id desc");
    openQuerySql(DM().Q(QStringLiteral("Q_Shdj")), sql, params);
}

// The period is read by the receipts' date index and each receipt's lines by its number:
// a set of every open line's receipt, or an order on the plain id, would let the planner
// walk every receipt or every line of the file.
QString TF_Cgrk::waitingSql(const QString& from, const QString& to, const QString& k, Params& ps)
{
    // exists lists a purchase receipt once however many of its lines are open; a join to the lines
    // would repeat it for each.
    QString sql = QStringLiteral("select a.*,c.ck_name,d.u_name,b.ghs_name from jxc_jhd a,jxc_ghsxx b,jxc_ckxx c,"
                                 "jxc_user d where a.ck_sn=c.ck_sn and a.u_sn=d.u_sn and a.ghs_sn=b.ghs_sn and "
                                 "exists (select 1 from jxc_jhsp e where e.j_sn=a.j_sn and e.jh_sl>e.jh_rksl+e.jh_qxsl) "
                                 "and a.j_status=1 ");
    // Replaces whatever ps held; the optional values below are appended to it.
    ps = {{QStringLiteral(":d1"), from}, {QStringLiteral(":d2"), to}};
    if (boundToWarehouses()) {
        sql += QStringLiteral(" and c.ck_asn like '%'||:asn||'%' ");
        ps.append({QStringLiteral(":asn"), loginASn});
    }
    // An empty key adds neither condition nor value, leaving the period and the warehouse to limit
    // the list.
    if (!k.isEmpty()) {
        sql += QStringLiteral(" and (a.j_sn like '%'||:k||'%' escape '\\' or a.j_note like '%'||:k||'%' escape '\\' or "
                              "b.ghs_name like '%'||:k||'%' escape '\\' or b.ghs_jm like '%'||:k||'%' escape '\\' or "
                              "b.ghs_sn like '%'||:k||'%' escape '\\') ");
        ps.append({QStringLiteral(":k"), likeKey(k)});
    }
    return sql + QStringLiteral(" and a.j_jhrq>=:d1 and a.j_jhrq<=:d2 order by +a.id desc");
}
