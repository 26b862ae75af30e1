// The routes to the master files' questions and notices (goods, classes, parties, warehouses,
// employees, labels) and the shop counter's (members, gifts, the till's cash and daily close).
#include "scan_walk.h"
#include "accounts/fyjsr_post.h"
#include "retail/dhzp_post.h"
#include "retail/hy_post.h"
#include "../support/pos_rows.h"

#include <QDate>

namespace shell_test {

namespace master_retail_routes {
QString s(const char* utf8) { return QString::fromUtf8(utf8); }
QStringList steps(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* l : list)
        out << QString::fromUtf8(l);
    return out;
}
// A sale at the till to the member, with its slip, as the point-of-sale program writes it.
void tillSale(const QString& hySn)
{
    pos_rows::Doc d;
    d.djh = QStringLiteral("XS26121510001");
    d.xsrq = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 10:00:00"));
    d.hySn = hySn;
    d.cashier = QStringLiteral("admin");
    d.yfje = d.sfje = d.xj = 39.8;
    d.lines = {{.gSn = QStringLiteral("9787300000017"), .dj = 39.8, .sl = 1, .zje = 39.8, .cbj = 23.17}};
    pos_rows::write(d, false, true);
}
// An expense booked to the department, as the expense window posts it.
void expenseOf(const QString& deSn)
{
    fyjsr::Entry e;
    e.date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    e.type = QStringLiteral("办公费");
    e.uSn = QStringLiteral("100001");
    e.deSn = deSn;
    e.account = fyjsr::kNoAccount;
    e.amount = 20;
    fyjsr::addEntry(e);
}
} // namespace master_retail_routes

std::vector<ScanRoute> masterRetailScanRoutes()
{
    using master_retail_routes::s;
    using master_retail_routes::steps;
    return {
        {.window = QStringLiteral("TF_Hygl"), .steps = {QStringLiteral("清除当前会员积分")},
         .raises = QStringLiteral("您确定要清除该会员的积分吗？")},
        {.window = QStringLiteral("TF_Hygl"), .steps = {QStringLiteral("清除所有会员积分")}, .raises = QStringLiteral("会员的积分吗？")},
        // an unused warehouse and employee deleted
        {.window = QStringLiteral("TF_Ckgl"), .steps = {QStringLiteral("@三号仓库"), QStringLiteral("删除")},
         .raises = QStringLiteral("您确定要删除该仓库信息吗！")},
        {.window = QStringLiteral("TF_User"), .steps = {QStringLiteral("@李四"), QStringLiteral("删除")},
         .raises = QStringLiteral("您确定要删除当前员工吗！")},
        // a code added twice to the labels to print
        {.window = QStringLiteral("TF_Tmdy"),
         .steps = {QStringLiteral("tgsn=") + getSqlValue(QStringLiteral("select min(g_sn) from jxc_tm")),
                   QStringLiteral("增加(F4)")},
         .raises = QStringLiteral("是否累加条码数量")},
        // a book made a gift at a special price, its discount and special price left at nothing on the way
        {.window = s("TF_Spxxgl"),
         .steps = steps({"@围城", "修改", "ComDw=册", "该商品可作为赠品", "g_dzll=0", "保存(F5)", "g_dzll=1", "该商品是特价商品",
                         "保存(F5)", "g_tj=30", "保存(F5)"}),
         .raises = s("商品特价不能为0或负数！")},
        // a new gift without a code, without a name, under a code in use, with stock at no price; a
        // book of a new class ZZ after it
        {.window = s("TF_Spxxgl"),
         .steps = steps({"@所有类别", "创建类别", "重命名", "=ZZ\r", "增加", "btnClass", "@默认类别", "确认", "g_sn=\b",
                         "保存(F5)", "g_sn=9787300000017", "保存(F5)", "g_name=XYZ", "保存(F5)",
                         "g_sn=1234", "该商品可作为赠品", "g_kc=1", "g_jj=0", "保存(F5)", "g_jj=1", "保存(F5)", "btnClass",
                         "@ZZ", "确认", "g_sn=2345", "g_name=ABC", "保存(F5)", "退出(Esc)"}),
         .raises = s("建立期初库存时，预设价格将作为商品成品价格。您确定是否继续保存？")},
        // a book given the code of another; a class holding it deleted, another's name given to it
        {.window = s("TF_Spxxgl"),
         .steps = steps({"@ABC", "修改", "g_sn=1234", "保存(F5)", "退出(Esc)", "增加", "btnClass", "@ZZ", "删除类别", "重命名",
                         "=默认类别\r", "退出(Esc)"}),
         .raises = s("商品编号已存在！")},
        // the new book in stock and a gift exchanged before deleted
        {.window = s("TF_Spxxgl"), .steps = steps({"@XYZ", "删除", "@书签", "删除"}),
         .raises = s("该商品已在仓库中存在，不能删除！")},
        // the book's discount, a grade's own discount and its price adjusted to nothing
        {.window = s("TF_Spxxgl"),
         .steps = steps({"@围城", "折扣", "tZk=0", "保存(F5)", "退出(Esc)", "调价", "单项打折(F3)", "修改折扣(F3)", "chkDxdz",
                         "tZk=0", "保存(F5)", "退出(Esc)", "退出(Esc)", "g_dzll=0", "保存(F5)", "g_dzll=1", "g_tj=0",
                         "保存(F5)", "退出(Esc)"}),
         .raises = s("商品特价不能为0或负数！")},
        // a department an expense was booked to deleted
        {.window = s("TF_Dept"), .steps = steps({"@门市部", "删除"}), .raises = s("该部门已经在使用，不能删除！"),
         .before = [] { master_retail_routes::expenseOf(QStringLiteral("100009")); }},
        // an unknown code added to the labels
        {.window = s("TF_Tmdy"), .steps = steps({"tgsn=555", "增加(F4)"}), .raises = s("系统中没有所查询的商品，请核对后输入！")},
        // a zone without a name; a customer level emptied
        {.window = s("TF_Zone"), .steps = steps({"添加", "确定"}), .raises = s("地区名称必须填写！")},
        {.window = s("TF_Khgl_Type"), .steps = steps({"修改", "=\b", "保存(F5)", "退出(Esc)"}),
         .raises = s("级别名称必须填写！")},
        // a warehouse nobody runs, added and changed; the main warehouse deleted
        {.window = s("TF_Ckgl"),
         .steps = steps({"增加", "=X", "保存(F5)", "退出(Esc)", "@分店仓库", "修改", "保存(F5)", "退出(Esc)", "@主仓库", "删除"}),
         .raises = s("必须选择操作员！")},
        // a remark, an employee's name, a customer's and a supplier's given twice; a customer
        // copied to the suppliers under a supplier's name
        {.window = s("TF_Djbz"), .steps = steps({"新增", "=请于月底前付清货款", "保存(F5)", "退出(Esc)"}),
         .raises = s("备注信息不能重复！")},
        {.window = s("TF_User"),
         .steps = steps({"增加", "=王五", "确定(F5)", "退出(Esc)", "@李四", "修改", "=王五", "确定(F5)", "退出(Esc)", "@王五",
                         "删除"}),
         .raises = s("员工姓名不能重复！")},
        {.window = s("TF_Khgl"),
         .steps = steps({"增加", "tname=城南书店", "确定(F5)", "tname=文艺出版社", "确定(F5)", "@城南书店", "删除"}),
         .raises = s("客户已经存在！")},
        {.window = s("TF_Ghsgl"),
         .steps = steps({"增加", "tname=文艺出版社", "确定(F5)", "tname=文艺出版社二", "确定(F5)", "复制", "@文艺出版社", "确定(F5)"}),
         .raises = s("供货商已经存在！")},
        // a member grade and a discount scheme filled in wrongly; the grade kept with a band of points
        {.window = s("TF_Hyksz"),
         .steps = steps({"btnAdd2", "tname=VIP", "tzk=\b", "保存(F5)", "tzk=0.9", "tjfxx=100", "tjfsx=1000", "保存(F5)",
                         "btnAdd1", "tname=VIP", "tyh1=0", "保存(F5)", "comZl=消费金额", "tyh2=-1", "保存(F5)", "退出"}),
         .raises = s("累计消费 和 转换现金不能为负数！")},
        // a new member's card filled in wrongly box by box, paid short, then kept in the new grade and scheme
        {.window = s("TF_Hygl"),
         .steps = steps({"增加会员", "hy_bh=8002", "hy_jf=5000", "hy_mm=1", "保存", "hy_mm1=1", "保存", "hy_name=Li",
                         "hy_zhje=-5", "保存", "hy_bh=8001", "hy_zhje=0", "保存", "hy_bh=8002", "hy_zhje=20", "保存",
                         "tfkje=5", "确定(F5)", "取消(Esc)", "hy_jf=0", "hy_zhje=0", "该会员卡按积分自动升级",
                         "comHyfl=VIP", "comHyyh=会员九折", "保存"}),
         .raises = s("付款金额不足，不能保存！")},
        // the grade and the scheme a member holds deleted
        {.window = s("TF_Hyksz"), .steps = steps({"@VIP", "btnDele2", "@会员九折", "btnDele1"}),
         .raises = s("该等级已存在会员信息，不能删除！")},
        // a new password typed twice differently; a batch top-up of a negative amount
        {.window = s("TF_Hygl"), .steps = steps({"@8001", "修改会员密码", "hy_mm=1", "确定(F5)"}),
         .raises = s("两次密码输入不一致！")},
        {.window = s("TF_Hygl"),
         .steps = steps({"批量续费", "tje=-1", "确定", "tje=0", "tsjje=-1", "确定", "退出"}),
         .raises = s("实际金额不能为负数！")},
        {.window = s("TF_Hygl"), .steps = steps({"@8002", "会员转账"}), .raises = s("卡内金额为0不能转账！")},
        // a card's money transferred: a wrong password, the same card, a card nobody holds, nothing to move
        {.window = s("TF_Hygl"),
         .steps = steps({"@8001", "会员转账", "tmm=9", "确定(F5)", "tmm=\b", "确定(F5)", "tbh=8001⏎", "tbh=9999⏎",
                         "tbh=8002⏎", "部分金额", "tbh=8001", "确定(F5)", "tbh=9999", "确定(F5)", "tbh=8002", "tje=0",
                         "确定(F5)", "tje=5", "确定(F5)"}),
         .raises = s("转账成功"),
         .before = [] { hyTopUp(QStringLiteral("100009"), 50, 50, {}, {}); }},
        // a member who bought at the till deleted
        {.window = s("TF_Hygl"), .steps = steps({"@8001", "删除会员"}), .raises = s("该会员已发生过业务，不能删除！"),
         .before = [] { master_retail_routes::tillSale(QStringLiteral("100009")); }},
        // a new card: passwords that differ, a wrong old one, a number in use, then changed
        {.window = s("TF_Hygl"),
         .steps = steps({"@8001", "会员换卡", "tbh=8003", "tmm=1", "确定(F5)", "tmm=\b", "toldmm=9", "确定(F5)",
                         "toldmm=\b", "tbh=8002", "确定(F5)", "tbh=8003", "确定(F5)"}),
         .raises = s("换卡成功！")},
        // the new gift offered at negative points, then at 500; a gift withdrawn
        {.window = s("TF_Zpgl"),
         .steps = steps({"#赠品设置", "@XYZ", "添加", "tjf=-1", "确定(F5)", "tjf=500", "确定(F5)", "@围城", "撤销赠品"}),
         .raises = s("您确定要撤销该赠品信息吗！")},
        // gifts exchanged: not in the warehouse, not a gift, no such code; points a walk-in lacks
        {.window = s("TF_Dhzp"),
         .steps = steps({"comCk=分店", "tzpmc=1234⏎", "comCk=主仓库", "tzpmc=9787300000024⏎", "tzpmc=555⏎"}),
         .raises = s("没有编号或条码为“555”的赠品！")},
        {.window = s("TF_Dhzp"), .steps = steps({"comCk=主仓库", "普通顾客(F7)", "tzpmc=1234⏎"}),
         .raises = s("普通顾客只能兑换积分为0的商品！")},
        // the gift taken for the member, who lacks the points; the exchange left and saved again
        // without a member, then for a walk-in; its line deleted
        {.window = s("TF_Dhzp"), .steps = steps({"comCk=主仓库", "thybh=8003⏎", "tzpmc=1234⏎", "确定(F5)"}),
         .raises = s("积分不足，不能兑换！")},
        {.window = s("TF_Dhzp"), .steps = steps({"确定(F5)"}), .raises = s("请选择会员！")},
        {.window = s("TF_Dhzp"), .steps = steps({"普通顾客(F7)", "确定(F5)"}), .raises = s("您只能兑换积分为0的商品！")},
        {.window = s("TF_Dhzp"), .steps = steps({"删除(F3)", "?是"}), .raises = s("您确定要删除赠品信息吗！")},
        // the last of the gift, at no points now, exchanged by a walk-in customer, then asked for again
        {.window = s("TF_Dhzp"),
         .steps = steps({"普通顾客(F7)", "tzpmc=1234⏎", "确定(F5)", "普通顾客(F7)", "tzpmc=1234⏎"}),
         .raises = s("该赠品数量不足，不能兑换！"), .before = [] { setGiftPoints(QStringLiteral("1234"), 0); }},
        // the till's cash paid in and out: a figure that is no amount, then asked before it is kept
        {.window = s("TF_Posxs_Crk"),
         .steps = steps({"入款", "tje=abc", "确定(F5)", "tje=5", "确定(F5)", "取消(Esc)", "出款", "tje=5", "确定(F5)"}),
         .raises = s("您确认生成出款单")},
        // the day closed over the till's sale
        {.window = s("TF_Posxs_Rj"), .steps = steps({"日结"}), .raises = s("确定日结吗？")},
        // every unit deleted, then a new book begun (last: the books above need their units)
        {.window = s("TF_Dwgl"),
         .steps = steps({"删除", "?是", "删除", "?是", "删除", "?是", "删除", "?是", "删除", "?是"}),
         .raises = s("您确定要删除该单位信息吗！")},
        {.window = s("TF_Spxxgl"), .steps = steps({"增加", "退出(Esc)"}), .raises = s("请添加商品单位！")},
    };
}

} // namespace shell_test
