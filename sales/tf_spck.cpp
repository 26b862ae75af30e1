/*
 * Turns the shared stock document window into the one that issues goods against sales slips.
 * issueSpec() gathers tables, columns, SQL, reports and posting functions, and the constructor
 * hands them to the base; the overrides add what a description cannot hold, such as scanning,
 * stock refusals, saving and searches. Issue lines in jxc_cksp point to slip lines in jxc_lsxssp
 * by id2, and a slip line stays open while its sold quantity exceeds issued plus cancelled. The
 * chosen customer is shared through the global selKhSn, which saveDocument() reads.
 */
#include "sales/tf_spck.h"
#include "sales/sales_parts.h"
#include "sales/spck_post.h"
#include "sales/tf_spck_add.h"
#include "sales/tf_spck_sele.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/doc_query_window.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QLineEdit>

TF_Spck* F_Spck = nullptr;

namespace {
using ui::ColumnSpec;
using ui::Summary;
using docwin::cols::kMoney;
using docwin::cols::kQty;
const QString kRight = QStringLiteral("right");
using salesparts::kOpen;

// Fills in the lists over audited issues, which is why the list queries here ask for ck_status=1.
// In these queries {f} marks where the window's filter goes, and the three strings after the SQL
// are the aliases of the issue header, the warehouse and the customer, in that order. Changing an
// alias inside a query means changing it in that list too.
void auditedLists(docwin::StockDocSpec& s)
{
    s.detailCaption = QStringLiteral("单据的详细信息：");
    s.soldColumn = {QStringLiteral("ls_sl"), QStringLiteral("销售数量"), kQty, true, 0, Summary::Sum, true};
    // lssl and cksl are names given to the sums inside sumSql, not table columns, so they have to
    // be renamed in both places together.
    s.sumQuantityColumns = {{QStringLiteral("lssl"), QStringLiteral("销售数量"), kQty, true, 0, Summary::Sum, true},
                            {QStringLiteral("cksl"), QStringLiteral("出库数量"), kQty, true, 0, Summary::Sum, true},
                            {QStringLiteral("g_sccs"), QStringLiteral("生产厂商")}};
    s.listWarehouse = true;
    // Left joins keep an issue in the list when its customer, warehouse or user record is gone;
    // the name is then null.
    s.docSql = {QStringLiteral("select a.*,c.ck_name,d.u_name,b.kh_name from jxc_ckd a left join jxc_khxx b on "
                               "a.kh_sn=b.kh_sn left join jxc_ckxx c on a.ck_sn=c.ck_sn left join jxc_user d on "
                               "a.u_sn=d.u_sn where a.ck_status=1 {f} order by a.id desc"),
                QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")};
    // One term per issue line: a slip line issued by two issues of the period counts twice.
    s.sumSql = {QStringLiteral("select a.g_sn,a.g_name,a.g_kc,a.gg_name,a.dw_name,a.color_name,a.g_sccs,a.g_bz,b.cksl,"
                               "b.lssl from jxc_goods a join (select x.g_sn,sum(y.ls_cksl) as cksl,sum(y.ls_sl) as lssl "
                               "from jxc_cksp x join jxc_lsxssp y on x.id2=y.id2 join jxc_ckd z on x.gl_djh=z.gl_djh "
                               "left join jxc_khxx w on z.kh_sn=w.kh_sn left join jxc_ckxx v on z.ck_sn=v.ck_sn where "
                               "z.ck_status=1 {f} group by x.g_sn) b on a.g_sn=b.g_sn order by a.g_sn"),
                QStringLiteral("z"), QStringLiteral("v"), QStringLiteral("w")};
    // The issue lines behind one goods' total, with the goods number bound to :g. Sold quantity is
    // not kept on the issue line but read from the slip line with the same id2. The warehouse is
    // joined, though no column of it is selected, because {f} may refer to alias v.
    s.sumLinesSql = {QStringLiteral("select a.*,c.g_name,c.gg_name,c.dw_name,c.color_name,d.ls_sl,e.kh_name from jxc_cksp "
                                    "a join jxc_ckd b on a.gl_djh=b.gl_djh left join jxc_goods c on a.g_sn=c.g_sn left "
                                    "join jxc_lsxssp d on a.id2=d.id2 left join jxc_khxx e on b.kh_sn=e.kh_sn left join "
                                    "jxc_ckxx v on b.ck_sn=v.ck_sn where b.ck_status=1 {f} and a.g_sn=:g order by a.id"),
                     QStringLiteral("b"), QStringLiteral("v"), QStringLiteral("e")};
    // Date, checker and check date come from the issue header, as the line itself is selected with
    // a.* and the rest is joined on. The inner join to jxc_ckd drops lines without a header; the
    // other joins are left joins and drop nothing.
    s.listSql = {QStringLiteral("select a.*,b.ck_rq,b.ck_checker,b.ck_chkrq,c.ck_name,d.ls_sl,e.g_name,e.gg_name,e.dw_name,"
                                "e.color_name,f.kh_name from jxc_cksp a join jxc_ckd b on a.gl_djh=b.gl_djh left join "
                                "jxc_ckxx c on b.ck_sn=c.ck_sn left join jxc_lsxssp d on a.id2=d.id2 left join jxc_goods "
                                "e on a.g_sn=e.g_sn left join jxc_khxx f on b.kh_sn=f.kh_sn where b.ck_status=1 {f} "
                                "order by a.id"),
                 QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("f")};
    s.docLinesSql = QStringLiteral("select a.*,b.g_name,b.gg_name,b.dw_name,b.color_name from jxc_cksp a left join "
                                   "jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1 order by a.id");
    // The fields printed here are found in the result of docSql, so a column taken out of that
    // query would leave this report without its value.
    s.reports[0] = {QStringLiteral("出库单据清单"),
                    {{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 24},
                     {QStringLiteral("开单日期"), QStringLiteral("ck_rq"), 16},
                     {QStringLiteral("客户名称"), QStringLiteral("kh_name"), 24},
                     {QStringLiteral("仓库"), QStringLiteral("ck_name"), 16},
                     {QStringLiteral("出库数量"), QStringLiteral("ck_zsl"), 14, kRight, kQty, true},
                     {QStringLiteral("经办人"), QStringLiteral("u_name"), 12},
                     {QStringLiteral("备注"), QStringLiteral("ck_note"), 30}}};
    // These fields match sumSql, including its own names lssl and cksl; g_kc is the stock figure
    // on the goods record, not one for the warehouse filtered on.
    s.reports[1] = {QStringLiteral("商品出库汇总表"),
                    {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 16},
                     {QStringLiteral("商品名称"), QStringLiteral("g_name"), 34},
                     {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
                     {QStringLiteral("作者"), QStringLiteral("gg_name"), 14},
                     {QStringLiteral("销售数量"), QStringLiteral("lssl"), 12, kRight, kQty, true},
                     {QStringLiteral("出库数量"), QStringLiteral("cksl"), 12, kRight, kQty, true},
                     {QStringLiteral("库存数量"), QStringLiteral("g_kc"), 12, kRight, kQty, true}}};
    // These fields match listSql: ck_sl is the quantity of this issue line, ls_sl the sold
    // quantity of the slip line behind it.
    s.reports[2] = {QStringLiteral("商品出库明细表"),
                    {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 16},
                     {QStringLiteral("商品名称"), QStringLiteral("g_name"), 34},
                     {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
                     {QStringLiteral("出库数量"), QStringLiteral("ck_sl"), 12, kRight, kQty, true},
                     {QStringLiteral("销售数量"), QStringLiteral("ls_sl"), 12, kRight, kQty, true},
                     {QStringLiteral("客户名称"), QStringLiteral("kh_name"), 20},
                     {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 22},
                     {QStringLiteral("出库日期"), QStringLiteral("ck_rq"), 14}}};
}

// Describes the tab of slips that still have something to issue: the columns of the slips, the
// columns of their lines, and the query for the lines of one slip. The slips themselves come from
// waitingSql().
void waitingLists(docwin::StockDocSpec& s)
{
    s.waitingColumns = {{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
                        {QStringLiteral("ls_xsrq"), QStringLiteral("开单日期")},
                        {QStringLiteral("kh_name"), QStringLiteral("客户名称")},
                        {QStringLiteral("ls_yfje"), QStringLiteral("应收金额"), kMoney, true, 0, Summary::Sum, true},
                        {QStringLiteral("ls_sfje"), QStringLiteral("实收金额"), kMoney, true, 0, Summary::Sum, true},
                        {QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
                        {QStringLiteral("u_name"), QStringLiteral("业务员")},
                        {QStringLiteral("a_name"), QStringLiteral("操作员")},
                        {QStringLiteral("ls_checker"), QStringLiteral("审核人")},
                        {QStringLiteral("ls_chkrq"), QStringLiteral("审核日期")},
                        {QStringLiteral("ls_note"), QStringLiteral("备注")}};
    s.waitingLineColumns = docwin::stockGoodsColumns();
    // Puts the row count on whichever column stockGoodsColumns() returns first, so that list must
    // not be empty. The slip's own quantities and prices are appended behind the shared columns.
    s.waitingLineColumns[0].summary = Summary::Count;
    s.waitingLineColumns << ColumnSpec{QStringLiteral("ls_sl"), QStringLiteral("销售数量"), kQty, true, 0, Summary::Sum, true}
                         << ColumnSpec{QStringLiteral("ls_cksl"), QStringLiteral("出库数量"), kQty, true, 0, Summary::Sum, true}
                         << ColumnSpec{QStringLiteral("ls_taxdj"), QStringLiteral("单价"), kMoney, true, 0, Summary::None, true}
                         << ColumnSpec{QStringLiteral("ls_zje"), QStringLiteral("总金额"), kMoney, true, 0, Summary::Sum, true};
    s.waitingMoneyFields = {QStringLiteral("ls_yfje"), QStringLiteral("ls_sfje")};
    s.waitingLineMoneyFields = {QStringLiteral("ls_taxdj"), QStringLiteral("ls_zje")};
    s.sourceNumberField = QStringLiteral("gl_djh");
    s.waitingLabel = QStringLiteral("%1 %2");
    // kOpen is the same condition waitingSql() tests, so a slip listed there has at least one line
    // to show here. It is used with the line table under alias a here and s there, and has to work
    // under both.
    s.waitingLinesSql = QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_lsxssp a left join "
                                       "jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1 and ") +
                        kOpen + QStringLiteral(" order by a.id");
    s.waitingEmptyClears = false;
    s.cancelQuestion = QStringLiteral("您的操作将取消当前未出库的单据，\r\n\r\n未出库的商品数量将不再出库，\r\n\r\n"
                                      "将会自动生成一个新的销售单据\r\n\r\n冲平未出库商品的数量，确认吗？");
    s.wholeTakeClearsUnknown = false;
}

// Collects the whole description in one value before the base class is constructed. Functions such
// as checkSpckDj and cancelSlipRest are stored, not called, so building it posts nothing. The two
// helpers at the end fill in the audited and waiting tabs.
docwin::StockDocSpec issueSpec()
{
    docwin::StockDocSpec s;
    s.objectName = QStringLiteral("TF_Spck");
    s.word = QStringLiteral("出库");
    s.doc = QStringLiteral("ck");
    s.party = QStringLiteral("kh");
    s.partyTag = QStringLiteral("Kh");
    s.partyWord = QStringLiteral("客户");
    s.partyCaption = QStringLiteral("客户名称：");
    s.source = QStringLiteral("Lsxs");
    s.kind = QStringLiteral("spck");
    s.right = qx::xsgl;
    s.othersUnAuditRight = qx::xsglOthersUnAudit;
    s.moneyRight = &qxShowSj;
    s.keyBox3 = QStringLiteral("tKey");
    s.keyBox4 = QStringLiteral("tKey4");
    s.sourceColumn = {QStringLiteral("gl_djh2"), QStringLiteral("销售单号")};
    // Besides the document number, ?2 limits the lines to one a_name, so lines entered under the
    // same number by someone else stay out of the entry grid.
    s.entryLinesSql = QStringLiteral("select b.*,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name from jxc_cksp b left join "
                                     "jxc_goods a on a.g_sn=b.g_sn where b.gl_djh=?1 and b.a_name=?2 order by b.id");
    s.partyColumns = {{QStringLiteral("kh_name"), QStringLiteral("客户名称")},
                      {QStringLiteral("kh_lxr"), QStringLiteral("联系人")},
                      {QStringLiteral("kh_tele"), QStringLiteral("联系电话")},
                      {QStringLiteral("kh_address"), QStringLiteral("联系地址")},
                      {QStringLiteral("ktname"), QStringLiteral("客户类型")}};
    s.partyFilterFields = {QStringLiteral("kh_name"), QStringLiteral("kh_jm"),  QStringLiteral("kh_sn"),
                           QStringLiteral("kh_tele"), QStringLiteral("kh_lxr"), QStringLiteral("kh_address")};
    s.partyFilterFocusFirst = true;
    s.partyBoxCharFilter = true;
    s.defaultPartyName = getDefaultKhName;
    s.defaultPartySn = getDefaultKhSn;
    s.openParties = openKhxxByCk;
    // The address is handed over, not the value, so the window works with the customer chosen
    // later and shares it with saveDocument().
    s.chosenParty = &selKhSn;
    // When several headers carry one number, the sort puts ck_status 1 before 0 and then the
    // lowest id first, so an audited issue is printed in preference to a pending one.
    s.printHeadSql = QStringLiteral("select a.*,b.ck_name,c.u_name,d.kh_name from jxc_ckd a left join jxc_ckxx b on "
                                    "a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn left join jxc_khxx d on "
                                    "a.kh_sn=d.kh_sn where a.gl_djh=?1 order by a.ck_status desc,a.id limit 1");
    s.printPartySql = QStringLiteral("select kh_lxr,kh_tele,kh_address from jxc_khxx where kh_sn=?1");
    s.printPartyVariables = {{QStringLiteral("khLxr"), QStringLiteral("kh_lxr")},
                             {QStringLiteral("khTele"), QStringLiteral("kh_tele")},
                             {QStringLiteral("khAddress"), QStringLiteral("kh_address")}};
    s.printPartyName = true;
    s.insertLine = insertSpckLine;
    s.checkDocument = checkSpckDj;
    s.cancelledRefusal = spckCancelledRefusal;
    s.unCheckDocument = unCheckSpck;
    s.recount = recountSpck;
    s.deletePending = deletePendingSpck;
    s.deletePendingLine = deletePendingSpckLine;
    s.cancelRest = cancelSlipRest;
    s.takeWhole = takeWholeSlip;
    // With no party here, pendingSearch() can leave its first argument unused.
    s.pendingParty = docwin::PartyKind::None;
    s.pendingPrintMenu = false;
    s.pendingLinesSql = QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sccs from jxc_cksp a "
                                       "left join jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1 order by a.id");
    auditedLists(s);
    waitingLists(s);
    return s;
}
} // namespace

TF_Spck::TF_Spck(QWidget* parent) : docwin::StockDocWindow(issueSpec(), parent) {}

void TF_Spck::openLineDialog() { ui::keptForm(F_Spck_Sele, this)->showModal(); }
void TF_Spck::openPicker() { ui::keptForm(F_Spck_Add, this)->showModal(); }

// The setting csXsyh decides where the staff box gets its entries: "1" uses the salesman list, any
// other value takes staff with u_xs not zero.
void TF_Spck::fillUsers()
{
    if (csXsyh == QLatin1String("1")) {
        fillYwyComboBox(*comUser, QStringLiteral("u_name"), QStringLiteral("u_sn"), QString());
        return;
    }
    refillStaffBox(*comUser, QStringLiteral("where u_xs<>0"), true);
}

// Repeats the salesman fill of fillUsers() once a customer is picked. In the other mode the staff
// condition does not mention the customer, so the box and its selection are left as they are.
void TF_Spck::partyChosen()
{
    if (csXsyh == QLatin1String("1"))
        fillYwyComboBox(*comUser, QStringLiteral("u_name"), QStringLiteral("u_sn"), QString());
}

// Resolves a barcode to one goods number and its open slip lines. On false neither g nor lines has
// been touched and the operator has been told; on true the lines are appended in id order, so the
// caller should pass an empty list.
bool TF_Spck::findScanned(const QString& code, const QString& ck, QString& g, QList<SourceLine>& lines)
{
    // The open slip lines of the goods in the warehouse, of any customer.
    db::DataSet q(&ADOConn());
    // A line is open while sold exceeds issued plus cancelled: with 10 sold, 6 issued and 4
    // cancelled it is closed, with 5 issued it is open. Null quantities count as 0. Rounding to
    // six places matters because 0.1+0.7 in floating point falls just below 0.8 and would keep a
    // finished line open. Lines of goods 00000000 are left out, and the slip must have ls_status 1
    // and belong to the warehouse.
    q.setSql(QStringLiteral("select b.id,b.gl_djh,b.g_sn from jxc_lsxssp b join jxc_goods a on a.g_sn=b.g_sn where "
                            "a.g_sptm=?1 and b.g_sn<>'00000000' and round(coalesce(b.ls_sl,0),6)>"
                            "round(coalesce(b.ls_cksl,0)+coalesce(b.ls_qxsl,0),6) and b.gl_djh in (select gl_djh from "
                            "jxc_lsxsd where ls_status=1 and ck_sn=?2) order by b.id"));
    // The order of the two calls matters: the barcode fills ?1 and the warehouse ?2.
    q.addParam(code);
    q.addParam(ck);
    q.open();
    if (q.isEmpty()) {
        ui::showMsg(QStringLiteral("没有找到与该条码匹配的商品，\r\n\r\n或出库已完成。请检查！"));
        return false;
    }
    // The goods of the oldest line: a barcode two goods share takes that one's lines.
    g = q.fieldByName(QStringLiteral("g_sn")).asString();
    // Starts again from the first row, whose goods number was just taken, and skips rows of other
    // goods with the same barcode.
    for (q.first(); !q.eof(); q.next())
        if (q.fieldByName(QStringLiteral("g_sn")).asString() == g)
            lines.append({q.fieldByName(QStringLiteral("id")).asInteger(), q.fieldByName(QStringLiteral("gl_djh")).asString()});
    return true;
}

bool TF_Spck::scanRefused(const QString& ck, const QString& g)
{
    // At least 1 has to be in stock in this warehouse: 1 passes, 0.5 is refused.
    if (getKcsl(ck, g).toDouble() >= 1)
        return false;
    ui::showMsg(QStringLiteral("出库数量不能大于库存数量，请使用\r\n\r\n“商品添加”按钮，调整出库数量！"));
    return true;
}

bool TF_Spck::wholeRefused(const QString& slip, const QString& ck)
{
    // An empty result means no shortage; otherwise it is put into the message as the example of
    // goods that fall short.
    const QString shortGoods = wholeSlipShortage(slip, ck);
    if (shortGoods.isEmpty())
        return false;
    ui::showMsg(QStringLiteral("至少有一种商品库存小于出库数量，\r\n\r\n如：‘") + shortGoods + QStringLiteral("’不能整单出库！"));
    return true;
}

// Gathers the header from the form and leaves the posting to saveSpck(), whose result goes to the
// caller through saved. The returned string is empty in every case.
QString TF_Spck::saveDocument(bool audit, QString& saved)
{
    SpckHeader h;
    h.number = number();
    h.date = dateText();
    h.ckSn = warehouseSn();
    // The customer comes from the chosen number, not from the text in the customer box, so typing
    // a name without choosing it does not change what is saved.
    h.khSn = selKhSn;
    // With nothing selected the index is -1 and an empty user number is stored instead of asking
    // the box for one.
    h.uSn = comUser->currentIndex() >= 0 ? comUser->currentSn() : QString();
    h.note = tnote->text();
    saved = saveSpck(h, lineCount(), audit);
    return {};
}

// Lists the issues not yet audited (ck_status 0), newest first, whose number, warehouse name or
// number, or note contains the key. An empty key turns the patterns into '%%', which matches any
// text that is not null.
void TF_Spck::pendingSearch(const QString&, const QString& k)
{
    QString sql = QStringLiteral("select a.*,c.ck_name,d.u_name,b.kh_name from jxc_ckd a left join jxc_khxx b on "
                                 "a.kh_sn=b.kh_sn left join jxc_ckxx c on a.ck_sn=c.ck_sn left join jxc_user d on "
                                 "a.u_sn=d.u_sn where a.ck_status=0 ");
    Params params{{QStringLiteral(":k"), likeKey(k)}};
    // For an operator bound to warehouses, ck_asn must contain loginASn. An issue whose warehouse
    // record is gone has a null ck_asn and drops out. The value is added together with its
    // condition, so no parameter is bound without a place in the SQL.
    if (boundToWarehouses()) {
        sql += QStringLiteral(" and c.ck_asn like '%'||:asn||'%' ");
        params.append({QStringLiteral(":asn"), loginASn});
    }
    sql += QStringLiteral(" and (a.gl_djh like '%'||:k||'%' escape '\\' or c.ck_name like '%'||:k||'%' escape '\\' or "
                          "a.ck_sn like '%'||:k||'%' escape '\\' or a.ck_note like '%'||:k||'%' escape '\\') order by "
                          "a.id desc");
    openQuerySql(DM().Q(QStringLiteral("Q_Shdj")), sql, params);
}

// The period is read by the slips' date index and each slip's lines by its number: a list
// of every open line's slip, or an order on the plain id, would let the planner walk
// every slip or every line of the file.
QString TF_Spck::waitingSql(const QString& from, const QString& to, const QString& k, Params& ps)
{
    // Using exists instead of a join lists a slip once, however many of its lines are open.
    QString sql = QStringLiteral("select a.*,b.kh_name,c.ck_name,d.u_name from jxc_lsxsd a left join jxc_khxx b on "
                                 "a.kh_sn=b.kh_sn left join jxc_ckxx c on a.ck_sn=c.ck_sn left join jxc_user d on "
                                 "a.u_sn=d.u_sn where a.ls_status=1 and exists (select 1 from jxc_lsxssp s where "
                                 "s.gl_djh=a.gl_djh and ") +
                  kOpen + QStringLiteral(") ");
    // Assigning the list discards whatever the caller had in ps; the conditions below append to
    // it.
    ps = {{QStringLiteral(":d1"), from}, {QStringLiteral(":d2"), to}};
    if (boundToWarehouses()) {
        sql += QStringLiteral(" and c.ck_asn like '%'||:asn||'%' ");
        ps.append({QStringLiteral(":asn"), loginASn});
    }
    // Without a key the condition is left out, together with its parameter. One :k value serves
    // the five comparisons, and likeKey() belongs with the escape '\' clause, which lets a typed %
    // or _ be matched literally.
    if (!k.isEmpty()) {
        sql += QStringLiteral(" and (a.gl_djh like '%'||:k||'%' escape '\\' or a.ls_note like '%'||:k||'%' escape '\\' or "
                              "b.kh_name like '%'||:k||'%' escape '\\' or b.kh_jm like '%'||:k||'%' escape '\\' or "
                              "b.kh_sn like '%'||:k||'%' escape '\\') ");
        ps.append({QStringLiteral(":k"), likeKey(k)});
    }
    // Both ends of the period are included. The unary plus keeps SQLite from using the id index
    // for the sort, so it can pick the slips by date first and sort those.
    return sql + QStringLiteral(" and a.ls_xsrq>=:d1 and a.ls_xsrq<=:d2 order by +a.id desc");
}
