// The member and gift windows as they open: their captions shown without overlapping
// widgets (pictured when JXC_SCREENSHOT_DIR is set), and their registration for the
// navigation.
#include "retail_fixture.h"
#include "../support/window_look.h"
#include "foundation/datamodule.h"
#include "foundation/excel_install.h"
#include "platform/excel/writer.h"
#include "retail/tf_dhzp.h"
#include "retail/tf_hyfl_edit.h"
#include "retail/tf_hygl.h"
#include "retail/tf_hygl_gjcx.h"
#include "retail/tf_hygl_hk.h"
#include "retail/tf_hygl_import.h"
#include "retail/tf_hygl_mobile.h"
#include "retail/tf_hygl_pwd.h"
#include "retail/tf_hygl_zz.h"
#include "retail/tf_hygl_zz2.h"
#include "retail/tf_hyksz.h"
#include "retail/tf_hyyh_edit.h"
#include "retail/tf_xpdy.h"
#include "retail/tf_zpgl.h"
#include "retail/tf_zpgl_sele.h"
#include "retail/windows.h"

#include <QDate>
#include <QLineEdit>
#include <QTabWidget>

using namespace retail_test;
using testing_support::ScriptedHooks;

namespace {

// Fixture with two members, two goods, one sale and both sides of a card transfer, so the member
// and gift windows have rows to show. A kept window reads its data when it is activated, so the
// rows must be in place before a test opens one.
class RetailScreens : public RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        // The first check of the test asks the registry for the windows by name, so registration
        // has to come before it.
        registerRetailWindows();
        addMember({"100002", "8001", "李四", "100001", "100001", 120, 260, "13900000001"});
        addMember({"100003", "8002", "王五", "100002", "100002", 35, 80, "13900000002"});
        const QString now = QDate::currentDate().toString("yyyy-MM-dd");
        // The birthday falls three days ahead of today, for the reminder page. The days are added
        // before the 28 years are taken off: a run on 10 May 2024 stores 1996-05-13. 28 is a
        // multiple of four, so 29 February normally lands on a leap year again and keeps its day.
        execSql("update jxc_hyxx set hy_sr=?1 where hy_sn='100002'",
                {{"", QDate::currentDate().addDays(3).addYears(-28).toString("yyyy-MM-dd")}});
        // G1 has g_iszp=1 and is the row located in Q_Zp further down; G2 has 0 there. G1's g_zpjf
        // of 30 lies well under the 260 points member 100002 starts with.
        execSql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_iszp,g_sy,g_zpjf,g_pjjj,g_kc,g_jy) "
                "values ('G1','书签','SQ','个',1,1,30,4,10,0),('G2','帆布袋','FBD','个',1,0,0,6,5,0)");
        execSql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) values ('G1','100001',10,10,4,0)");
        // Sale and line share gl_djh XS1, and the line's amount agrees with its parts: 20 × 2 ×
        // 0.9 = 36.
        insertRow("jxc_posxsd", {{"gl_djh", "XS1"}, {"hy_sn", "100002"}, {"pos_xsrq", now + " 10:12:00"}, {"pos_zffs", 1}});
        insertRow("jxc_posxssp", {{"gl_djh", "XS1"}, {"g_sn", "G1"}, {"pos_dj", 20.0}, {"pos_sl", 2.0},
                                  {"pos_dzl", 0.9}, {"pos_zje", 36.0}, {"a_name", "收银员"}});
        // This row and the next are the two sides of one transfer: -30 for 100002 and +30 for
        // 100003, each note naming the other's card.
        insertRow("jxc_hyxf", {{"hy_sn", "100002"}, {"xf_rq", now}, {"xf_je", -30.0}, {"xf_yhje", 0.0},
                               {"xf_zt", "会员转帐"}, {"xf_note", now + ":向会员8002转出30元"}});
        insertRow("jxc_hyxf", {{"hy_sn", "100003"}, {"xf_rq", now}, {"xf_je", 30.0}, {"xf_yhje", 0.0},
                               {"xf_zt", "会员转帐"}, {"xf_note", now + ":由会员8001转入30元"}});
    }
    // Opens a kept window as the program does and checks what it shows.
    template <class T>
    static T* shown(T*& slot, const char* name, const QStringList& captions, QSize size = {})
    {
        // The slot is the program's own global window pointer, so the test drives the same kept
        // instance the program would use.
        auto* f = ui::keptForm(slot);
        f->formActivate();
        // A default QSize is -1 by -1 and therefore not valid, so callers that pass no size leave
        // the window at its own.
        if (size.isValid())
            f->resize(size);
        EXPECT_LOOK(f, QString::fromLatin1(name), captions);
        return f;
    }
};

TEST_F(RetailScreens, EveryMemberAndGiftWindow)
{
    // A plain EXPECT with the name attached lets one run report each missing registration.
    for (const char* name : {"TF_Hygl", "TF_Zpgl", "TF_Dhzp", "TF_Hyksz", "TF_Hygl_Import", "TF_Hygl_Gjcx",
                             "TF_Hygl_Mobile", "TF_Hygl_Zz", "TF_Hygl_Zz2", "TF_Hygl_Hk", "TF_Hygl_Pwd", "TF_PosPrinSet"})
        EXPECT_TRUE(ui::isWindowRegistered(QLatin1String(name))) << name;

    auto* m = shown(F_Hygl, "hygl", {"会员管理", "会员编号", "会员姓名", "卡内金额", "增加会员", "储值续费", "会员基本信息", "会员生日提醒"}, {1100, 600});
    // The member windows opened later work from the current row of Q_Hyxx, so the test stops here
    // if 100002 is not found.
    ASSERT_TRUE(DM().Q("Q_Hyxx").locate("hy_sn", "100002"));
    const char* pageCaptions[] = {"消费日期", "交费日期", "天过生日的会员"};
    for (int page : {1, 2, 3}) {
        m->cxPage->setCurrentIndex(page);
        // Page numbers in the picture names count from one while the tab index counts from zero:
        // page 1 checks pageCaptions[0] and is named hygl_page2.
        EXPECT_LOOK(m, QStringLiteral("hygl_page%1").arg(page + 1), {"会员管理", pageCaptions[page - 1]});
    }
    m->cxPage->setCurrentIndex(0);
    // Makes 100002 current again after the tab changes, because the password window below is
    // expected to show that member's card, 8001.
    ASSERT_TRUE(DM().Q("Q_Hyxx").locate("hy_sn", "100002"));
    shown(F_Hygl_Zz, "hygl_zz", {"输入密码", "会员卡号：", "8001", "输入密码："});
    auto* zz2 = shown(F_Hygl_Zz2, "hygl_zz2_closed", {"会员转账", "转出卡信息", "转入卡信息", "全部金额", "部分金额", "转入金额："});
    // The window is pictured once before this click and once after it, as the click brings up the
    // list of cards.
    zz2->btnCxClick();
    EXPECT_LOOK(zz2, "hygl_zz2_picker", {"会员转账", "会员卡号", "优惠方式", "卡内余额"});
    shown(F_Hygl_Hk, "hygl_hk", {"会员换卡", "会员卡信息", "新的卡号：", "旧卡密码：", "新卡密码："});
    shown(F_Hygl_Pwd, "hygl_pwd", {"修改会员密码", "会员卡号：", "新 密 码：", "确认密码："});
    shown(F_Hygl_Gjcx, "hygl_gjcx", {"高级查询", "优惠方式", "会员积分", "累计消费", "出生日期"});
    shown(F_Hygl_Mobile, "hygl_mobile", {"导出手机号", "导出所有会员的手机号", "导出今天生日会员的手机号"});
    auto* imp = shown(F_Hygl_Import, "hygl_import1", {"导入会员信息", "请选择会员等级及优惠方式", "会员等级：", "优惠方式："});
    imp->btnNext3Click();
    {
        excel::install();
        const QString book = folder->path() + "hy.xlsx";
        // Four columns and two rows are the source of the counts expected below, "共4个字段" and
        // "共2条记录". The second member's 性别 is a null value, so the import also meets an empty cell.
        excel::WorkbookWriter wb(book);
        wb.addSheet("Sheet1", {"会员姓名", "性别", "移动电话", "备注"},
                    {{"张一", "女", "13911110001", "x"}, {"陈二", QVariant(), "13911110002", "y"}});
        // The import opens the workbook by its path, so the writer has to finish the file first.
        wb.close();
        ScriptedHooks hooks;
        // The answer is queued before the click, because btnOpenClick asks for the file while it
        // runs.
        hooks.expectFile(book);
        imp->btnOpenClick();
    }
    EXPECT_LOOK(imp, "hygl_import2", {"导入会员信息", "请选择要导入的字段（共4个字段）", "Excel文件的字段", "数据库的字段"});
    imp->btnNext4Click();
    EXPECT_LOOK(imp, "hygl_import3", {"导入会员信息", "选择要导入的 会员资料（共2条记录）", "导入状态", "会员名称不允许重复"});
    shown(F_Hyksz, "hyksz", {"会员卡设置", "会员等级设置", "级别名称", "优惠方式设置", "积分设置", "会员积分规则："}, {960, 600});
    shown(F_Hyfl_Add, "hyfl_add", {"增加会员等级", "级别名称：", "级别折扣：", "积分区间："});
    shown(F_Hyyh_Add, "hyyh_add", {"优惠方式设置", "会员卡名称：", "优惠种类："});
    shown(F_PosPrinSet, "posprinset", {"打印设置", "结账后打印销售单", "销售单标题1：", "纸张宽度："});

    // djKind hands the card number to the exchange window. It is set before the window is
    // activated and cleared after the exchange, so that no later window picks it up.
    djKind = "8001";
    auto* dh = shown(F_Dhzp, "dhzp", {"兑换赠品", "兑换单号：", "会员编号：", "会员积分：", "赠品名称(F2)：", "赠品编号", "兑换积分", "总积分"});
    dh->btnGoodsClick();
    EXPECT_LOOK(dh, "dhzp_picker", {"兑换赠品", "商品编号", "兑换积分", "当前库存"});
    // Accepts the goods in the picker; the quantity step that follows acts on that goods.
    dh->btnKhOKClick();
    dh->btnSlClick();
    EXPECT_LOOK(dh, "dhzp_quantity", {"兑换赠品", "原数量：", "新数量："});
    dh->btnOk2Click();
    {
        ScriptedHooks hooks;
        hooks.expectMessage("赠品兑换成功！", ui::Ok, true);
        dh->btnOkClick();
    }
    djKind.clear();
    auto* zp = shown(F_Zpgl, "zpgl", {"赠品管理", "赠品设置", "兑换单据号", "赠品名称", "兑换积分", "兑换日期"}, {1000, 560});
    zp->cxPage->setCurrentIndex(1);
    EXPECT_LOOK(zp, "zpgl_settings", {"赠品管理", "当前可用商品", "已选赠品列表", "所需积分", "撤销赠品"});
    // editMode and the current row of Q_Zp together tell the gift settings window what to edit.
    // Both are set before it opens, and the expected "G1" shows that the row arrived. The mode is
    // global and is cleared afterwards.
    editMode = "modi";
    ASSERT_TRUE(DM().Q("Q_Zp").locate("g_sn", "G1"));
    shown(F_Zpgl_Sele, "zpgl_sele", {"赠品设置", "商品编号：", "G1", "当前库存：", "该商品赠送一件需"});
    editMode.clear();
}

} // namespace
