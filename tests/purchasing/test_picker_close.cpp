// Closing the purchase order, receipt and return windows and their goods pickers
// with a document not saved yet.
#include "purch_fixture.h"
#include "../support/picker_close.h"
#include "purchasing/tf_cgjh.h"
#include "purchasing/tf_cgjh_add.h"
#include "purchasing/tf_cgrk.h"
#include "purchasing/tf_cgrk_add.h"
#include "purchasing/tf_cgth.h"
#include "purchasing/tf_cgth_add.h"

#include <QLabel>
#include <functional>

using purch_test::PurchTest;

namespace {

class PickerClose : public PurchTest {
protected:
    void SetUp() override
    {
        PurchTest::SetUp();
        csShdj = QStringLiteral("0");
        qxShowCbj = true;
    }
    void TearDown() override
    {
        // The windows and pickers are kept forms, so they would otherwise live on into the next
        // test with their drafts.
        ui::destroyAllForms();
        PurchTest::TearDown();
    }
};

TEST_F(PickerClose, PickersKeepMoveOrDropTheBasket)
{
    // The callback activates the owner window first and only then creates the picker with that
    // window as its owner. The table name tells the check where this picker's lines are stored.
    testing_support::checkPickerClose(*hooks, "jxc_jhsp", [] {
        ui::keptForm(F_Cgjh)->formActivate();
        djKind = QStringLiteral("cgjh");
        return ui::keptForm(F_Cgjh_Add, F_Cgjh);
    });
    testing_support::checkPickerClose(*hooks, "jxc_rksp", [] {
        ui::keptForm(F_Cgrk)->formActivate();
        // The receipt's picker is opened with the same kind as the order's, though its lines go to
        // a different table.
        djKind = QStringLiteral("cgjh");
        return ui::keptForm(F_Cgrk_Add, F_Cgrk);
    });
    testing_support::checkPickerClose(*hooks, "jxc_thsp", [] {
        ui::keptForm(F_Cgth)->formActivate();
        // The global still holds the value set for the receipt picker, and the return picker is to
        // start with it empty.
        djKind.clear();
        return ui::keptForm(F_Cgth_Add, F_Cgth);
    });
}

// Drafts the operator chose to drop but that could not be deleted: the error is shown and
// the window closes, the drafts left for the next time.
TEST_F(PickerClose, AFailedDiscardOfTheDocumentShowsTheErrorAndCloses)
{
    // One row for each window: its line table, an insert for one draft line and a function that
    // opens it. The number goes into j_sn for an order but into gl_djh for the other two.
    const struct {
        const char* lines;
        const char* insert;
        std::function<ui::BaseForm*(QString*)> open;   // shows its drafts and gives their number
    } windows[] = {
        {"jxc_jhsp", "insert into jxc_jhsp (j_sn,g_sn,jh_sl,jh_dzl,a_name) values (?1,'10010001',1,1,'admin')",
         [](QString* n) {
             TF_Cgjh* w = ui::keptForm(F_Cgjh);
             w->formActivate();
             *n = w->number();
             return w;
         }},
        {"jxc_rksp", "insert into jxc_rksp (gl_djh,g_sn,rk_sl,a_name) values (?1,'10010001',1,'admin')",
         [](QString* n) {
             TF_Cgrk* w = ui::keptForm(F_Cgrk);
             w->formActivate();
             *n = w->number();
             return w;
         }},
        {"jxc_thsp", "insert into jxc_thsp (gl_djh,g_sn,th_sl,th_dzl,a_name) values (?1,'10010001',1,1,'admin')",
         [](QString* n) {
             TF_Cgth* w = ui::keptForm(F_Cgth);
             w->formActivate();
             *n = w->jsn->text();
             return w;
         }},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.lines);
        QString n;
        ui::BaseForm* w = c.open(&n);
        // The draft can be written only now, since it needs the number that the opened window gave
        // out.
        execSql(QString::fromLatin1(c.insert), {{QString(), n}});
        // The line was inserted behind the window's back, so its grid has to be reloaded before
        // closing can notice an unsaved document. The last branch casts without a check and relies
        // on the table holding just these three window types.
        if (auto* jh = qobject_cast<TF_Cgjh*>(w))
            jh->reopenLines();
        else if (auto* rk = qobject_cast<TF_Cgrk*>(w))
            rk->openGridViewData(n);
        else
            static_cast<TF_Cgth*>(w)->openGridViewData(n);
        // A table name cannot be bound as a parameter, so it is put into the text. The abort makes
        // the discard fail at its first deleted row.
        execSql(QStringLiteral("create trigger fail_step before delete on %1 begin select raise(abort,'disk full'); end")
                    .arg(QString::fromLatin1(c.lines)));
        // The messages are expected in this order: answering No asks for the drafts to be dropped,
        // and the failed delete then reports its error.
        hooks->expectMessage(QStringLiteral("当前单据还未保存，是否保存？"), ui::No, true);
        hooks->expectMessage(QStringLiteral("disk full"));
        EXPECT_TRUE(w->formCloseQuery());
        EXPECT_TRUE(hooks->allDone());
        // The name is used again in the next round, so the trigger has to go before another one is
        // created.
        execSql(QStringLiteral("drop trigger fail_step"));
        EXPECT_EQ(val(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(c.lines))), QStringLiteral("1"));
    }
}

// A contract attached to an order never saved is dropped as the window closes; one that
// cannot be dropped shows the error and the window closes all the same.
TEST_F(PickerClose, TheUnsavedOrdersContractGoesOnCloseOrShowsWhyNot)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        TF_Cgjh* w = ui::keptForm(F_Cgjh);
        w->formActivate();
        execSql(QStringLiteral("insert into jxc_htgl (ht_sn,ht_name) values ('HT0001','进货合同')"));
        // passValue carries the number of the attached contract. The order has no lines, so no
        // question about saving is expected here.
        passValue = QStringLiteral("HT0001");
        if (fails) {
            execSql(QStringLiteral("create trigger fail_step before delete on jxc_htgl begin select raise(abort,'disk full'); end"));
            hooks->expectMessage(QStringLiteral("disk full"));
        }
        EXPECT_TRUE(w->formCloseQuery());
        EXPECT_TRUE(hooks->allDone());
        // It is emptied in both rounds, also when the contract row itself could not be deleted.
        EXPECT_TRUE(passValue.isEmpty());
        // The first round creates no trigger, hence if exists. It also has to be gone before the
        // delete below, which it would abort.
        execSql(QStringLiteral("drop trigger if exists fail_step"));
        EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_htgl")), fails ? QStringLiteral("1") : QStringLiteral("0"));
        execSql(QStringLiteral("delete from jxc_htgl"));
    }
}

} // namespace
