/*
 * Tests the window that maintains member grades (Q_Hyfl), discount schemes (Q_Hyyh) and the points
 * settings. The grade and scheme buttons act on the current row of their query, so a test focuses
 * a row before calling them. Add and change go through dialogs that the tests fill in from
 * ScriptedHooks handlers. The points settings are one row in jxc_jfsz, and saving them also
 * updates globals in the running program.
 */
#include "retail_fixture.h"
#include "foundation/datamodule.h"
#include "retail/tf_hyfl_edit.h"
#include "retail/tf_hyksz.h"
#include "retail/tf_hyyh_edit.h"
#include "retail/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

using namespace retail_test;
using testing_support::ScriptedHooks;

namespace {

// The one member added uses grade 100002 and scheme 100002. That makes both rows "in use", while
// the 100001 rows are refused as built in.
class Hyksz : public RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        registerRetailWindows();
        addMember({"100002", "8001", "李四", "100002", "100002"});
        w = ui::keptForm(F_Hyksz);
        w->formActivate();
    }
    // Makes a row current for the buttons. A failed ASSERT leaves only this helper, not the
    // calling test, so the test goes on with whatever row was current.
    void focus(const char* query, const char* field, const char* value)
    {
        ASSERT_TRUE(DM().Q(query).locate(field, QString::fromUtf8(value)));
    }
    // Reads the first column through a data set of its own, so the window's queries and their
    // current rows stay as they are.
    static QStringList rows(const QString& sql)
    {
        db::DataSet q(&ADOConn());
        q.setSql(sql);
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.fields(0).asString();
        return out;
    }
    TF_Hyksz* w = nullptr;
};

TEST_F(Hyksz, BuiltInAndUsedRowsCannotBeChangedOrDeleted)
{
    execSql("insert into jxc_hyfl (hl_sn,hl_name,hl_zk,hl_jfxx,hl_jfsx) values ('100003','银卡',0.95,501,900)");
    // Activated again so that the grade just inserted is in the window's query and can be focused.
    w->formActivate();
    struct Case {
        const char* query;
        const char* field;
        const char* value;
        // A pointer to the button's handler lets one loop run changes and deletions for both
        // lists.
        void (TF_Hyksz::*action)();
        const char* message;
    };
    const Case cases[] = {
        {"Q_Hyfl", "hl_sn", "100001", &TF_Hyksz::btnModi2Click, "该会员等级是系统默认，不能修改！"},
        {"Q_Hyfl", "hl_sn", "100001", &TF_Hyksz::btnDele2Click, "该会员等级是系统默认，不能删除！"},
        {"Q_Hyfl", "hl_sn", "100002", &TF_Hyksz::btnDele2Click, "该等级已存在会员信息，不能删除！"},
        {"Q_Hyyh", "hh_sn", "100001", &TF_Hyksz::btnModi1Click, "该优惠选项是系统默认，不能修改！"},
        {"Q_Hyyh", "hh_sn", "100001", &TF_Hyksz::btnDele1Click, "该优惠选项是系统默认，不能删除！"},
        {"Q_Hyyh", "hh_sn", "100002", &TF_Hyksz::btnDele1Click, "该优惠选项已存在会员信息，不能删除！"},
        {"Q_Hyfl", "hl_sn", "100003", &TF_Hyksz::btnDele2Click, "您确定要删除该等级信息吗！"},   // answered No
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        focus(c.query, c.field, c.value);
        ScriptedHooks hooks;
        // No is the answer throughout. It makes no difference to a refusal, but it declines the
        // real question in the last case, so no row may be lost.
        hooks.expectMessage(c.message, ui::No, true);
        (w->*c.action)();
        EXPECT_TRUE(hooks.allDone());
    }
    // The two grades present from the start and 100003, which survived the No.
    EXPECT_EQ(count("jxc_hyfl"), 3);
    EXPECT_EQ(count("jxc_hyyh"), 2);
    // The same row as the last case, now answered with Yes, so the deletion really happens.
    focus("Q_Hyfl", "hl_sn", "100003");
    ScriptedHooks hooks;
    hooks.answerYes("您确定要删除该等级信息吗！");
    w->btnDele2Click();
    EXPECT_EQ(rows("select hl_name from jxc_hyfl order by id"), QStringList({"普通会员", "金卡会员"}));
    EXPECT_EQ(w->cxGridView->visibleRowCount(), 2);
}

TEST_F(Hyksz, GradeDialogs)
{
    ScriptedHooks hooks;
    // The handler stands for one long visit to the dialog: two saves are refused and leave it
    // open, and the third is accepted. The two messages queued below appear during that visit.
    hooks.expectDialog("F_Hyfl_Add", [](QDialog* d) {
        auto* a = static_cast<TF_Hyfl_Add*>(d);
        EXPECT_EQ(a->tzk->text(), "1");
        a->btnSaveClick();   // no name
        // The blanks at the ends are dropped and the brackets are kept, as the stored row shows.
        a->tname->setText(" 钻石(VIP) ");
        a->tzk->clear();
        a->btnSaveClick();   // no rate
        a->tzk->setText("0.8");
        a->tjfxx->setText("900");
        a->tjfsx->setText("100");   // a reversed band is accepted
        a->btnSaveClick();
        return a->result();
    });
    hooks.expectMessage("分类名称必须填写！", ui::Ok, true);
    hooks.expectMessage("折扣必须填写！", ui::Ok, true);
    w->btnAdd2Click();
    EXPECT_TRUE(hooks.allDone());
    // The new grade gets the number after 100002, and its reversed limits are stored as typed.
    EXPECT_EQ(row("select hl_sn,hl_name,hl_zk,hl_jfxx,hl_jfsx from jxc_hyfl order by id desc limit 1"),
              "100003|钻石(VIP)|0.8|900|100");
    EXPECT_EQ(w->cxGridView->visibleRowCount(), 3);

    focus("Q_Hyfl", "hl_sn", "100002");
    hooks.expectDialog("F_Hyfl_Modi", [](QDialog* d) {
        auto* m = static_cast<TF_Hyfl_Modi*>(d);
        EXPECT_EQ(m->tname->text(), "金卡会员");
        EXPECT_EQ(m->tjfsx->text(), "500");
        m->tname->setText("金卡");
        m->btnSaveClick();
        return m->result();
    });
    w->btnModi2Click();
    // Only the name was changed; the rate of 0.9 must come through the dialog unaltered.
    EXPECT_EQ(row("select hl_sn,hl_name,hl_zk from jxc_hyfl where hl_sn='100002'"), "100002|金卡|0.9");
}

TEST_F(Hyksz, SchemeDialogsDescribeTheScheme)
{
    ScriptedHooks hooks;
    hooks.expectDialog("F_Hyyh_Add", [](QDialog* d) {
        auto* a = static_cast<TF_Hyyh_Add*>(d);
        // isHidden reports the panel's own state, whereas isVisible would also be false if the
        // dialog itself were not on screen.
        EXPECT_TRUE(a->panelYh2->isHidden());
        a->tname->setText("返现卡");
        a->tyh1->setValue(0);
        a->btnSaveClick();   // kind 0 with factor 0
        // Kind 1 uses the other panel. The factor is still 0 from the refused save, and the last
        // save shows that it is checked for kind 0 only.
        a->comZl->setCurrentIndex(1);
        EXPECT_TRUE(a->panelYh1->isHidden());
        a->tyh2->setValue(-1);
        a->btnSaveClick();   // negative consumption
        a->tyh2->setValue(1000);
        a->tyh3->setValue(50);
        a->btnSaveClick();
        return a->result();
    });
    hooks.expectMessage("实际存款=所存金额的系数必须大于0！", ui::Ok, true);
    hooks.expectMessage("累计消费 和 转换现金不能为负数！", ui::Ok, true);
    w->btnAdd1Click();
    EXPECT_TRUE(hooks.allDone());
    // The description is not typed by the user; it is put together from the kind and its values,
    // here 1000 and 50.
    EXPECT_EQ(row("select hh_sn,hh_name,hh_zl,hh_zlname,hh_note from jxc_hyyh order by id desc limit 1"),
              "100003|返现卡|1|消费金额转现金|累计消费 1000元 转换现金50 元");

    focus("Q_Hyyh", "hh_sn", "100002");
    hooks.expectDialog("F_Hyyh_Modi", [](QDialog* d) {
        auto* m = static_cast<TF_Hyyh_Modi*>(d);
        EXPECT_EQ(m->tyh1->value(), 1.1);
        m->tyh1->setValue(1.25);
        m->btnSaveClick();
        return m->result();
    });
    w->btnModi1Click();
    // Changing the factor from 1.1 to 1.25 must rewrite the description as well.
    EXPECT_EQ(row("select hh_zlname,hh_note from jxc_hyyh where hh_sn='100002'"), "存款优惠|实际款=所付存款*1.25");
}

TEST_F(Hyksz, PointsSettingsSavedAndReloaded)
{
    // The box for tqhts is open only while comSR stands on something other than its first entry.
    EXPECT_FALSE(w->tqhts->isEnabled());
    w->comSR->setCurrentIndex(1);
    EXPECT_TRUE(w->tqhts->isEnabled());
    w->tqhts->setValue(3);
    w->comSR->setCurrentIndex(0);   // disabled, the value kept and saved
    w->comJfgz->setCurrentIndex(0);
    w->tmfje->setValue(10);
    // With tdbjf at 0 the dates have no use: the one typed below is stored as empty.
    w->tdbjf->setValue(0);
    w->tdate1->setText("2024-01-01");
    w->tjfbs->setValue(2);
    w->chkYelj->setChecked(true);
    {
        ScriptedHooks hooks;
        hooks.expectMessage("保存成功！", ui::Ok, true);
        w->btnSave1Click();
    }
    // The two empty places are the dropped dates, and the 3 is the value of the disabled box.
    EXPECT_EQ(row("select jf_jfgz,jf_mfje,jf_dbjf,jf_dbrq1,jf_dbrq2,jf_srjflx,jf_srjfbs,jf_srjfts,jf_yelj from jxc_jfsz"),
              "0|10|0|||0|2|3|True");
    // Saving keeps a single settings row, and the second save below has to change that same row.
    EXPECT_EQ(count("jxc_jfsz"), 1);
    EXPECT_EQ(jfJfgz, "0");   // the settings take effect at once
    EXPECT_EQ(jfMfje, "10");

    // With tdbjf above 0 the same two dates are stored.
    w->tdbjf->setValue(2);
    w->tdate1->setText("2024-05-01");
    w->tdate2->setText("2024-05-07");
    {
        ScriptedHooks hooks;
        hooks.expectMessage("保存成功！", ui::Ok, true);
        w->btnSave1Click();
    }
    EXPECT_EQ(row("select jf_dbrq1,jf_dbrq2 from jxc_jfsz"), "2024-05-01|2024-05-07");
    // Activation loads the boxes from the saved row, so the values below have been through the
    // database.
    w->formActivate();
    EXPECT_EQ(w->tdate2->text(), "2024-05-07");
    EXPECT_EQ(w->tqhts->value(), 3);
}

} // namespace
