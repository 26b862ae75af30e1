// Closing the goods pickers of the issue and customer return windows with goods
// still in the basket.
#include "sales_fixture.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "sales/tf_spck.h"
#include "sales/tf_spck_add.h"
#include "sales/tf_xsth.h"
#include "sales/tf_xsth_add.h"

#include <functional>

using sales_test::SalesTest;
using testing_support::ScriptedHooks;

namespace {

class PickerClose : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        csShdj = "0";
        csSpck = "1";
        qxShowSj = true;
        qxShowCbj = true;
    }
    void TearDown() override
    {
        ui::destroyAllForms();
        SalesTest::TearDown();
    }
};

struct Picker {
    const char* name;
    const char* lines;   // the document lines the basket goes into
    std::function<ui::BaseForm*()> open;
};

TEST_F(PickerClose, BasketIsKeptMovedOrDroppedAndAFailedStepKeepsThePickerOpen)
{
    const Picker pickers[] = {
        {"TF_Spck_Add", "jxc_cksp",
         [] {
             ui::keptForm(F_Spck)->formActivate();
             djKind = "spck";
             return ui::keptForm(F_Spck_Add, F_Spck);
         }},
        {"TF_Xsth_Add", "jxc_xsthsp",
         [] {
             ui::keptForm(F_Xsth)->formActivate();
             djKind.clear();
             return ui::keptForm(F_Xsth_Add, F_Xsth);
         }},
    };
    const struct {
        int answer;
        const char* fail;   // a trigger making the answered step fail, or nullptr
        bool closes;
        int basket, lines;
    } cases[] = {
        {ui::Cancel, nullptr, false, 1, 0},
        {ui::Yes, nullptr, true, 0, 1},
        {ui::No, nullptr, true, 0, 0},
        // The picker stays open on its error with the basket as it was.
        {ui::Yes, "before insert on %1", false, 1, 0},
        {ui::No, "before delete on jxc_tempspxf", false, 1, 0},
    };
    for (const Picker& pk : pickers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 answer %2 %3")
                             .arg(QString::fromLatin1(pk.name))
                             .arg(c.answer)
                             .arg(QString::fromLatin1(c.fail ? c.fail : ""))
                             .toStdString());
            const QString lines = QString::fromLatin1(pk.lines);
            execSql(QStringLiteral("delete from %1").arg(lines));
            ui::BaseForm* p = pk.open();
            p->formActivate();
            execSql("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name,ts_je,ts_tax,ts_taxdj,ts_taxje) "
                    "values ('10010001',2,3,6,1,'admin',6,0,2,0)");
            DM().Q("Q_Tempspxf").requery();
            if (c.fail)
                execSql(QStringLiteral("create trigger fail_step %1 begin select raise(abort,'disk full'); end")
                            .arg(QString::fromLatin1(c.fail).replace("%1", lines)));
            {
                ScriptedHooks h;
                h.expectMessage("当前单据还未保存，是否保存？", c.answer, true);
                if (c.fail)
                    h.expectMessage("disk full");
                EXPECT_EQ(p->formCloseQuery(), c.closes);
            }
            execSql("drop trigger if exists fail_step");
            EXPECT_EQ(val("select count(*) from jxc_tempspxf").toInt(), c.basket);
            EXPECT_EQ(val(QStringLiteral("select count(*) from %1").arg(lines)).toInt(), c.lines);
        }
    }
}

} // namespace
