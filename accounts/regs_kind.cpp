#include "accounts/regs_kind.h"
#include "accounts/skfk_post.h"

namespace {

void customerParty(RegKind& k)
{
    k.customer = true;
    k.side = QStringLiteral("kh");
    k.partyTable = QStringLiteral("jxc_khxx");
    k.partyKey = QStringLiteral("kh_sn");
    k.partyName = QStringLiteral("kh_name");
    k.partyJm = QStringLiteral("kh_jm");
    k.partyForbid = QStringLiteral("kh_forbid");
    k.pickerQuery = QStringLiteral("Q_Khxx");
    k.partyCaption = QStringLiteral("客户名称");
    k.partyBox = QStringLiteral("tKhName1");
    k.keyBox = QStringLiteral("tkey");
    k.group = QStringLiteral("客户信息");
    k.partyLabel = QStringLiteral("客户名称：");
    k.balanceName = QStringLiteral("kh_ye");
    k.noParty = QStringLiteral("请选择客户！");
}

void supplierParty(RegKind& k)
{
    k.customer = false;
    k.side = QStringLiteral("ghs");
    k.partyTable = QStringLiteral("jxc_ghsxx");
    k.partyKey = QStringLiteral("ghs_sn");
    k.partyName = QStringLiteral("ghs_name");
    k.partyJm = QStringLiteral("ghs_jm");
    k.partyForbid = QStringLiteral("ghs_forbid");
    k.pickerQuery = QStringLiteral("Q_Ghsxx");
    k.partyCaption = QStringLiteral("供货商名称");
    k.partyBox = QStringLiteral("tkey");
    k.keyBox = QStringLiteral("tkey2");
    k.group = QStringLiteral("供货商信息");
    k.partyLabel = QStringLiteral("供货商名称：");
    k.balanceName = QStringLiteral("yfye");
    k.noParty = QStringLiteral("请选择供货商！");
}

RegKind makeYs()
{
    RegKind k;
    customerParty(k);
    k.djlx = QStringLiteral("YS");
    k.windowName = QStringLiteral("TF_Yskdj");
    k.caption = QStringLiteral("应收款登记");
    k.dialogName = QStringLiteral("TF_Yskdj_Sele");
    k.dlgAdd = QStringLiteral("增加应收款");
    k.dlgModi = QStringLiteral("修改应收款");
    k.amountField = QStringLiteral("k_yfje");
    k.amountCaption = QStringLiteral("应收金额");
    k.amountLabel = QStringLiteral("应收金额：");
    k.fkfs = QStringLiteral("应收款");
    k.djtxt = QStringLiteral("增加应收款");
    k.auditRight = 7;
    k.zeroAmount = QStringLiteral("应收款不能为0！");
    k.askAudit = QStringLiteral("您确定要审核该应收款信息吗！");
    k.askUnaudit = QStringLiteral("您确定要取消审核该应收款信息吗！");
    k.askDelete = QStringLiteral("您确定要删除该应收款信息吗！");
    k.logAdd = QStringLiteral("增加应收款，客户：");
    k.logModi = QStringLiteral("修改应收款，客户：");
    k.printTitle = QStringLiteral("应收款登记表");
    k.check = &checkYskdj;
    k.uncheck = &unCheckYskdj;
    return k;
}

RegKind makeYf()
{
    RegKind k;
    supplierParty(k);
    k.djlx = QStringLiteral("YF");
    k.windowName = QStringLiteral("TF_Yfkdj");
    k.caption = QStringLiteral("应付款登记");
    k.dialogName = QStringLiteral("TF_Yfkdj_Sele");
    k.dlgAdd = QStringLiteral("增加应付款");
    k.dlgModi = QStringLiteral("修改应付款");
    k.amountField = QStringLiteral("k_yfje");
    k.amountCaption = QStringLiteral("应付金额");
    k.amountLabel = QStringLiteral("应付金额：");
    k.fkfs = QStringLiteral("应付款");
    k.djtxt = QStringLiteral("增加应付款");
    k.auditRight = 9;
    k.zeroAmount = QStringLiteral("应付款不能为0！");
    k.askAudit = QStringLiteral("您确定要审核该应付款信息吗！");
    k.askUnaudit = QStringLiteral("您确定要取消审核该应付款信息吗！");
    k.askDelete = QStringLiteral("您确定要删除该应付款信息吗！");
    k.logAdd = QStringLiteral("增加未审核应付款，供货商：");
    k.logModi = QStringLiteral("修改未审核应付款，供货商：");
    k.printTitle = QStringLiteral("应付款登记表");
    k.check = &checkYfkdj;
    k.uncheck = &unCheckYfkdj;
    return k;
}

RegKind makeSk()
{
    RegKind k;
    customerParty(k);
    k.cash = true;
    k.keepKeyword = true;
    k.askBeforeStateCheck = true;
    k.djlx = QStringLiteral("SK");
    k.windowName = QStringLiteral("TF_Ysksk");
    k.caption = QStringLiteral("收款登记");
    k.dialogName = QStringLiteral("TF_Ysksk_Sele");
    k.dlgAdd = QStringLiteral("增加收款");
    k.dlgModi = QStringLiteral("修改收款");
    k.amountField = QStringLiteral("k_sfje");
    k.amountCaption = QStringLiteral("收款金额");
    k.amountLabel = QStringLiteral("收款金额：");
    k.methodCaption = QStringLiteral("收款方式");
    k.accountLabel = QStringLiteral("收款账户：");
    k.djtxt = QStringLiteral("收款");
    k.auditRight = 8;
    k.zeroAmount = QStringLiteral("收款不能为0！");
    k.askAudit = QStringLiteral("您确定要审核该收款信息吗！");
    k.askUnaudit = QStringLiteral("您确定要取消审核该收款信息吗！");
    k.askDelete = QStringLiteral("您确定要删除该收款信息吗！");
    k.logAdd = QStringLiteral("增加收款，客户：");
    k.logModi = QStringLiteral("修改收款，客户：");
    k.logDelete = QStringLiteral("删除收款，单据号：");
    k.printTitle = QStringLiteral("收款登记表");
    k.check = &checkSkd;
    k.uncheck = &unCheckSkd;
    return k;
}

RegKind makeFk()
{
    RegKind k;
    supplierParty(k);
    k.cash = true;
    k.askBeforeStateCheck = true;
    k.djlx = QStringLiteral("FK");
    k.windowName = QStringLiteral("TF_Yfkfk");
    k.caption = QStringLiteral("付款登记");
    k.dialogName = QStringLiteral("TF_Yfkfk_Sele");
    k.dlgAdd = QStringLiteral("增加付款");
    k.dlgModi = QStringLiteral("修改付款");
    k.amountField = QStringLiteral("k_sfje");
    k.amountCaption = QStringLiteral("付款金额");
    k.amountLabel = QStringLiteral("付款金额：");
    k.methodCaption = QStringLiteral("付款方式");
    k.accountLabel = QStringLiteral("付款账户：");
    k.djtxt = QStringLiteral("付款");
    k.auditRight = 10;
    k.zeroAmount = QStringLiteral("付款不能为0！");
    k.askAudit = QStringLiteral("您确定要审核该付款信息吗！");
    k.askUnaudit = QStringLiteral("您确定要取消审核该付款信息吗！");
    k.askDelete = QStringLiteral("您确定要删除该付款信息吗！");
    k.logAdd = QStringLiteral("增加付款，供货商：");
    k.logModi = QStringLiteral("修改付款，供货商：");
    k.printTitle = QStringLiteral("付款登记表");
    k.check = &checkFkd;
    k.uncheck = &unCheckFkd;
    return k;
}

} // namespace

const RegKind& RegKind::ys() { static const RegKind k = makeYs(); return k; }
const RegKind& RegKind::yf() { static const RegKind k = makeYf(); return k; }
const RegKind& RegKind::sk() { static const RegKind k = makeSk(); return k; }
const RegKind& RegKind::fk() { static const RegKind k = makeFk(); return k; }
