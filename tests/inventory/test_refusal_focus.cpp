// A figure refused at F5 is selected when the cursor comes back to it: the figure a
// person types next replaces it instead of running into what was refused.
#include "inventory_fixture.h"
#include "../support/key_entry.h"
#include "../support/scripted_hooks.h"
#include "inventory/tf_kccx_jj.h"
#include "inventory/tf_qcjz_add.h"
#include "inventory/tf_qcjz_pl.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace inventory_test;

namespace {

using RefusalFocus = InventoryTest;

// Each case makes one field unacceptable, presses F5, answers the message and then types 32
// without touching the selection, so the final text tells whether the refused figure was selected.
TEST_F(RefusalFocus, TheRefusedFigureIsSelectedForTheNextTyping)
{
    // The fields are looked up through functions because a window is fetched only when its case
    // runs. typedAt and refused differ in the first case, where the cursor has to move from the
    // cost to the quantity.
    struct Case {
        const char* where;
        std::function<ui::BaseForm*()> window;
        std::function<QLineEdit*(ui::BaseForm*)> typedAt;    // where F5 is pressed
        std::function<QLineEdit*(ui::BaseForm*)> refused;    // where the cursor goes
        const char* message;
    } cases[] = {
        {"期初建账 期初数量, F5 in 成本价", [] { return ui::keptForm(F_Qcjz_Add); },
         [](ui::BaseForm* w) { return static_cast<TF_Qcjz_Add*>(w)->eCbj; },
         [](ui::BaseForm* w) { return static_cast<TF_Qcjz_Add*>(w)->eSl; }, "期初数量必须是数字，请重新输入！"},
        {"期初建账 成本价", [] { return ui::keptForm(F_Qcjz_Add); },
         [](ui::BaseForm* w) { return static_cast<TF_Qcjz_Add*>(w)->eCbj; },
         [](ui::BaseForm* w) { return static_cast<TF_Qcjz_Add*>(w)->eCbj; }, "成本价必须是数字，请重新输入！"},
        {"批量建账 期初数量", [] { return ui::keptForm(F_Qcjz_Pl); },
         [](ui::BaseForm* w) { return static_cast<TF_Qcjz_Pl*>(w)->eSl; },
         [](ui::BaseForm* w) { return static_cast<TF_Qcjz_Pl*>(w)->eSl; }, "期初数量必须是数字，请重新输入！"},
        {"修改均价 新均价", [] { return ui::keptForm(F_Kccx_Jj); },
         [](ui::BaseForm* w) { return static_cast<TF_Kccx_Jj*>(w)->eJj; },
         [](ui::BaseForm* w) { return static_cast<TF_Kccx_Jj*>(w)->eJj; }, "商品均价必须是数字，请重新输入！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ui::BaseForm* w = c.window();
        QLineEdit* at = c.typedAt(w);
        QLineEdit* refused = c.refused(w);
        // Every other field holds a valid 5, so the refusal can come only from the "." in the
        // field under test.
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            e->setText(e == refused ? QStringLiteral(".") : QStringLiteral("5"));
        testing_support::showActive(w);
        at->setFocus();
        // The cursor goes to the end with nothing selected, so a selection found later does not
        // stem from the way the field got the focus.
        at->end(false);
        {
            testing_support::ScriptedHooks script;
            script.expectMessage(QString::fromUtf8(c.message), ui::Ok, true).whileShown([] {});
            QTest::keyClick(at, Qt::Key_F5);
        }
        // The typing that follows goes to the focused widget, so a wrong focus stops the test
        // here. An unselected "." would stay in the field beside the 32.
        ASSERT_EQ(QApplication::focusWidget(), refused);
        testing_support::typeAsPerson(QStringLiteral("32"));
        EXPECT_EQ(refused->text(), QStringLiteral("32"));
        // The first two cases use the same form, which has to be hidden before it is shown again.
        w->hide();
    }
}

} // namespace
