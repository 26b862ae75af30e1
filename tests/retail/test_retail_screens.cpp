// Pictures of the member and gift windows as they open, for a person to look at
// (saved when JXC_SCREENSHOT_DIR is set), and their registration for the navigation.
#include "retail_fixture.h"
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
using testing_support::saveScreenshot;

namespace {

class RetailScreens : public RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        registerRetailWindows();
        addMember({"100002", "8001", "李四", "100001", "100001", 120, 260, "13900000001"});
        addMember({"100003", "8002", "王五", "100002", "100002", 35, 80, "13900000002"});
        const QString now = QDate::currentDate().toString("yyyy-MM-dd");
        execSql("update jxc_hyxx set hy_sr=?1 where hy_sn='100002'",
                {{"", QDate::currentDate().addDays(3).addYears(-28).toString("yyyy-MM-dd")}});
        execSql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_iszp,g_sy,g_zpjf,g_pjjj,g_kc,g_jy) "
                "values ('G1','书签','SQ','个',1,1,30,4,10,0),('G2','帆布袋','FBD','个',1,0,0,6,5,0)");
        execSql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) values ('G1','100001',10,10,4,0)");
        insertRow("jxc_posxsd", {{"gl_djh", "XS1"}, {"hy_sn", "100002"}, {"pos_xsrq", now + " 10:12:00"}, {"pos_zffs", 1}});
        insertRow("jxc_posxssp", {{"gl_djh", "XS1"}, {"g_sn", "G1"}, {"pos_dj", 20.0}, {"pos_sl", 2.0},
                                  {"pos_dzl", 0.9}, {"pos_zje", 36.0}, {"a_name", "收银员"}});
        insertRow("jxc_hyxf", {{"hy_sn", "100002"}, {"xf_rq", now}, {"xf_je", -30.0}, {"xf_yhje", 0.0},
                               {"xf_zt", "会员转帐"}, {"xf_note", now + ":向会员8002转出30元"}});
        insertRow("jxc_hyxf", {{"hy_sn", "100003"}, {"xf_rq", now}, {"xf_je", 30.0}, {"xf_yhje", 0.0},
                               {"xf_zt", "会员转帐"}, {"xf_note", now + ":由会员8001转入30元"}});
    }
    template <class T>
    static T* shown(T*& slot, const char* name, QSize size = {})
    {
        auto* f = ui::keptForm(slot);
        f->formActivate();
        if (size.isValid())
            f->resize(size);
        saveScreenshot(f, QString::fromLatin1(name));
        return f;
    }
};

TEST_F(RetailScreens, EveryMemberAndGiftWindow)
{
    for (const char* name : {"TF_Hygl", "TF_Zpgl", "TF_Dhzp", "TF_Hyksz", "TF_Hygl_Import", "TF_Hygl_Gjcx",
                             "TF_Hygl_Mobile", "TF_Hygl_Zz", "TF_Hygl_Zz2", "TF_Hygl_Hk", "TF_Hygl_Pwd", "TF_PosPrinSet"})
        EXPECT_TRUE(ui::isWindowRegistered(QLatin1String(name))) << name;

    auto* m = shown(F_Hygl, "hygl", {1100, 600});
    ASSERT_TRUE(DM().Q("Q_Hyxx").locate("hy_sn", "100002"));
    for (int page : {1, 2, 3}) {
        m->cxPage->setCurrentIndex(page);
        saveScreenshot(m, QStringLiteral("hygl_page%1").arg(page + 1));
    }
    m->cxPage->setCurrentIndex(0);
    ASSERT_TRUE(DM().Q("Q_Hyxx").locate("hy_sn", "100002"));
    shown(F_Hygl_Zz, "hygl_zz");
    auto* zz2 = shown(F_Hygl_Zz2, "hygl_zz2_closed");
    zz2->btnCxClick();
    saveScreenshot(zz2, "hygl_zz2_picker");
    shown(F_Hygl_Hk, "hygl_hk");
    shown(F_Hygl_Pwd, "hygl_pwd");
    shown(F_Hygl_Gjcx, "hygl_gjcx");
    shown(F_Hygl_Mobile, "hygl_mobile");
    auto* imp = shown(F_Hygl_Import, "hygl_import1");
    imp->btnNext3Click();
    {
        excel::install();
        const QString book = folder->path() + "hy.xlsx";
        excel::WorkbookWriter wb(book);
        wb.addSheet("Sheet1", {"会员姓名", "性别", "移动电话", "备注"},
                    {{"张一", "女", "13911110001", "x"}, {"陈二", QVariant(), "13911110002", "y"}});
        wb.close();
        ScriptedHooks hooks;
        hooks.expectFile(book);
        imp->btnOpenClick();
    }
    saveScreenshot(imp, "hygl_import2");
    imp->btnNext4Click();
    saveScreenshot(imp, "hygl_import3");
    shown(F_Hyksz, "hyksz", {960, 600});
    shown(F_Hyfl_Add, "hyfl_add");
    shown(F_Hyyh_Add, "hyyh_add");
    shown(F_PosPrinSet, "posprinset");

    djKind = "8001";
    auto* dh = shown(F_Dhzp, "dhzp");
    dh->btnGoodsClick();
    saveScreenshot(dh, "dhzp_picker");
    dh->btnKhOKClick();
    dh->btnSlClick();
    saveScreenshot(dh, "dhzp_quantity");
    dh->btnOk2Click();
    {
        ScriptedHooks hooks;
        hooks.expectMessage("赠品兑换成功！", ui::Ok, true);
        dh->btnOkClick();
    }
    djKind.clear();
    auto* zp = shown(F_Zpgl, "zpgl", {1000, 560});
    zp->cxPage->setCurrentIndex(1);
    saveScreenshot(zp, "zpgl_settings");
    editMode = "modi";
    ASSERT_TRUE(DM().Q("Q_Zp").locate("g_sn", "G1"));
    shown(F_Zpgl_Sele, "zpgl_sele");
    editMode.clear();
}

} // namespace
