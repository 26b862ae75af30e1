#include "retail_fixture.h"
#include "retail/tf_hygl.h"
#include "retail/tf_xpdy.h"
#include "retail/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace retail_test;
using testing_support::ScriptedHooks;

namespace {

class PosPrinSet : public RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        registerRetailWindows();
    }
};

TEST_F(PosPrinSet, OpenedFromTheMemberManagerAndSavedAsTheOneRow)
{
    auto* m = ui::keptForm(F_Hygl);
    m->formActivate();
    ScriptedHooks hooks;
    hooks.expectDialog("F_PosPrinSet", [](QDialog* d) {
        auto* s = static_cast<TF_PosPrinSet*>(d);
        EXPECT_EQ(openFrom, "hygl");
        EXPECT_FALSE(s->chkZjdy->isEnabled());   // shown, not changeable from here
        EXPECT_TRUE(s->tbt1->text().endsWith("旗舰店"));
        EXPECT_EQ(s->tkhs->text(), "2");
        s->comKd->setCurrentIndex(1);
        s->tbt1->setText("  本店  ");
        s->tkhs->clear();   // hidden fields left empty get their defaults
        s->tfs->clear();
        s->btnSaveClick();
        return s->result();
    });
    hooks.expectMessage("保存成功！", ui::Ok, true);
    m->openPosPrinSet();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(openFrom, "");
    EXPECT_EQ(count("jxc_posprint"), 1);
    EXPECT_EQ(row("select pp_kd,pp_bt1,pp_bt2,pp_khs,pp_fs,pp_bzxx,pp_zjdy from jxc_posprint"),
              "1|本店|欢迎惠顾|5|1|True|False");
}

TEST_F(PosPrinSet, AnEmptyTableOpensBlankAndSavingMakesTheRow)
{
    execSql("delete from jxc_posprint");
    auto* s = ui::keptForm(F_PosPrinSet);
    s->formActivate();
    EXPECT_EQ(s->comKd->currentText(), "58mm");
    EXPECT_TRUE(s->tbt1->text().isEmpty());
    for (QCheckBox* c : {s->chkZjdy, s->chkDkqx, s->chkZdqz, s->chkXfjf, s->chkFkfs, s->chkJedx, s->chkBzxx})
        EXPECT_FALSE(c->isChecked());
    ScriptedHooks hooks;
    hooks.expectMessage("保存成功！", ui::Ok, true);
    s->btnSaveClick();
    EXPECT_EQ(row("select count(*),pp_kd,pp_khs,pp_fs,pp_bt1 from jxc_posprint"), "1|0|5|1|");
}

} // namespace
