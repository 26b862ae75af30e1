/*
 * Tests the receipt print settings, which are kept as a single row of jxc_posprint. The window is
 * opened from the member manager, on an empty table and with a print service that does not answer;
 * each test then saves and reads the row back. Choices in the combo boxes are stored as numbers,
 * which the expected rows show.
 */
#include "retail_fixture.h"
#include "../support/print_service.h"
#include "retail/tf_hygl.h"
#include "retail/tf_xpdy.h"
#include "retail/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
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
    // The dialog is queued ahead of the message because the save inside this callback brings the
    // message up while the dialog is still open.
    hooks.expectDialog("F_PosPrinSet", [](QDialog* d) {
        auto* s = static_cast<TF_PosPrinSet*>(d);
        EXPECT_EQ(openFrom, "hygl");
        EXPECT_FALSE(s->chkZjdy->isEnabled());   // shown, not changeable from here
        EXPECT_TRUE(s->tbt1->text().endsWith("旗舰店"));
        EXPECT_EQ(s->tkhs->text(), "2");
        // Index 1 is what the row holds as pp_kd; an untouched box is stored as 0.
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
    // The manager names itself in openFrom only while the dialog is open.
    EXPECT_EQ(openFrom, "");
    EXPECT_EQ(count("jxc_posprint"), 1);
    // The title is trimmed, and the emptied tkhs and tfs come back as 5 and 1.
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

// The window lists the system's printers, which Qt asks the print service for with waits
// of a minute: against Debian's service, hung, the window opens within a second, says
// why the list is empty, and saving keeps the printer chosen before.
TEST_F(PosPrinSet, APrintServiceThatHangsLeavesThePrinterListEmptyAtOnce)
{
    testing_support::LocalPrintService cups;
    if (!cups.running())
        GTEST_SKIP() << cups.skipReason().toStdString();
    QString why;
    ASSERT_TRUE(cups.addQueue("receipts", "socket://127.0.0.1:9", QString(), &why)) << why.toStdString();
    // 3 stands for a choice saved earlier. The test has to find it unchanged at the end.
    execSql("update jxc_posprint set pp_dyj=3");
    auto* s = ui::keptForm(F_PosPrinSet);
    s->formActivate();
    EXPECT_EQ(s->comDyj->findText("receipts"), 0) << "listed while the service answers";

    ScriptedHooks hooks;
    hooks.expectMessage("打印服务没有响应，不能打印！请检查本机的打印服务是否已启动。", ui::Ok, true);
    cups.freeze(true);
    QElapsedTimer t;
    t.start();
    s->formActivate();
    const qint64 took = t.elapsed();
    // The service is released before the checks, so that a failing one does not leave it frozen.
    // The time was taken beforehand.
    cups.freeze(false);
    EXPECT_LT(took, 1200);
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(s->comDyj->count(), 0);
    hooks.expectMessage("保存成功！", ui::Ok, true);
    s->btnSaveClick();
    // An empty combo box has current index -1, so storing the index as it stands would lose the 3.
    EXPECT_EQ(row("select pp_dyj from jxc_posprint"), "3");
}

} // namespace
