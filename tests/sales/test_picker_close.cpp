// Closing the goods pickers of the sales slip, issue and customer return windows with
// goods still in the basket.
#include "sales_fixture.h"
#include "../support/picker_close.h"
#include "../support/scripted_hooks.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "sales/tf_spck.h"
#include "sales/tf_spck_add.h"
#include "sales/tf_spxs.h"
#include "sales/tf_spxs_add.h"
#include "sales/tf_spxs_add2.h"
#include "sales/tf_xsth.h"
#include "sales/tf_xsth_add.h"

using sales_test::SalesTest;
using testing_support::ScriptedHooks;

namespace {

// The pickers and their windows read settings from globals, so the fixture gives these fixed
// values before a form is made. The forms are kept ones and are destroyed after each test, before
// the base fixture is torn down.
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

TEST_F(PickerClose, PickersKeepMoveOrDropTheBasket)
{
    ScriptedHooks h;
    // checkPickerClose is given the line table and a function that opens the picker. That function
    // activates the slip window first, then sets djKind, and only then makes the picker: "spck"
    // for the issue, empty for the customer return.
    testing_support::checkPickerClose(h, "jxc_cksp", [] {
        ui::keptForm(F_Spck)->formActivate();
        djKind = "spck";
        return ui::keptForm(F_Spck_Add, F_Spck);
    });
    testing_support::checkPickerClose(h, "jxc_xsthsp", [] {
        ui::keptForm(F_Xsth)->formActivate();
        djKind.clear();
        return ui::keptForm(F_Xsth_Add, F_Xsth);
    });
}

// The sales slip's goods and gift pickers; a failed discard used to end the program.
TEST_F(PickerClose, SlipPickersKeepMoveOrDropTheBasket)
{
    ScriptedHooks h;
    const QString question = QStringLiteral("所选商品还未保存，是否保存？");
    // The sales pickers also pass the query Q_Tempspxf and the exact question expected on closing.
    testing_support::checkPickerClose(
        h, "jxc_lsxssp",
        [] {
            ui::keptForm(F_Spxs)->formActivate();
            djKind = "spxs";
            return ui::keptForm(F_Spxs_Add);
        },
        "Q_Tempspxf", question);
    // The second picker works on the same table and query, so both have to meet the same
    // expectations.
    testing_support::checkPickerClose(
        h, "jxc_lsxssp",
        [] {
            ui::keptForm(F_Spxs)->formActivate();
            djKind = "spxs";
            return ui::keptForm(F_Spxs_Add2, F_Spxs);
        },
        "Q_Tempspxf", question);
}

} // namespace
