/*
 * Plays a user at the fixed-asset window: a test queues scripted answers in ScriptedHooks, then
 * calls a button handler, which opens the dialogs and messages those scripts answer. The scripts
 * must be queued before the click, because the click does not return until the dialog is done.
 * Results are read back from jxc_gdzc, which holds the totals, from jxc_zcmx, which holds the
 * movements, and from the window's labels, grid and printed PDF. The tests share one fixture,
 * whose SetUp activates the window before each of them.
 */
#include "money_fixture.h"
#include "../support/pdf_text.h"
#include "../support/scripted_hooks.h"
#include "accounts/gdzc_post.h"
#include "accounts/tf_gdzc.h"
#include "accounts/tf_gdzc_js.h"
#include "accounts/tf_gdzc_qc.h"
#include "accounts/tf_gdzc_zj.h"
#include "platform/db/dberror.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using money_test::MoneyTest;
using testing_support::ScriptedHooks;

namespace {

class Gdzc : public MoneyTest {
protected:
    // Activation puts the period and the kind filter back and reloads the list, as
    // KindFilterAndNewRows checks, so a test does not start with filters left in a kept window.
    void SetUp() override
    {
        MoneyTest::SetUp();
        w = ui::keptForm(F_Gdzc);
        w->formActivate();
    }

    // Scripts the increase or decrease dialog: amount, note, save.
    static void move(ScriptedHooks& h, bool decrease, double amount, const QString& note = QString(), bool saves = true)
    {
        // The script captures by value because it runs later, inside the button click, when this
        // helper's parameters are gone. Both dialogs are handled through GdzcMoveForm, so one
        // script serves either direction.
        h.expectDialog(decrease ? "TF_Gdzc_Js" : "TF_Gdzc_Zj", [=](QDialog* d) {
            auto* f = static_cast<GdzcMoveForm*>(d);
            f->tfyje()->setValue(amount);
            f->tnote()->setText(note);
            EXPECT_EQ(f->btnOKClick(), saves);
            return saves ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    // The amount must start at 0 even when an opening is already stored;
    // OpeningTwiceAndZeroOpening runs this with 10000 on record.
    static void opening(ScriptedHooks& h, double amount)
    {
        h.expectDialog("TF_Gdzc_Qc", [=](QDialog* d) {
            auto* f = static_cast<TF_Gdzc_Qc*>(d);
            EXPECT_EQ(f->tfyje()->value(), 0);
            f->tfyje()->setValue(amount);
            EXPECT_TRUE(f->btnOKClick());
            return int(QDialog::Accepted);
        });
        h.expectMessage("保存成功！", ui::Ok, true);
    }

    // Running total first, opening second. There is no where clause, so the query counts on a
    // single row of totals.
    static QString totals() { return val("select zc_ljje||'|'||zc_qcje from jxc_gdzc"); }
    // The inner select orders by id so that the amounts are joined in the order they were entered.
    static QString amounts() { return val("select group_concat(zc_je||':'||zc_lx) from (select * from jxc_zcmx order by id)"); }

    TF_Gdzc* w = nullptr;
};

// Opening value, increase and decrease: the movements, the totals and the labels.
TEST_F(Gdzc, OpeningIncreaseDecreaseAndTotals)
{
    EXPECT_EQ(w->windowTitle(), "财务报表管理--固定资产");
    EXPECT_EQ(w->gdzcze()->text(), "固定资产总额：0元");
    {
        ScriptedHooks h;
        opening(h, 10000);
        w->btn_ZcjzClick();
        // The outer spaces and the half-width comma are deliberate: the stored note is expected
        // trimmed and with a full-width comma.
        move(h, false, 500, " 电脑,一台 ");
        w->btn_ZczjClick();
        move(h, true, 200, "报废");
        w->btn_ZcjsClick();
    }
    EXPECT_EQ(totals(), "10300.0|10000.0");
    // The decrease is typed as 200 but stored as -200, so the total is a plain sum: 10000 + 500 -
    // 200 = 10300.
    EXPECT_EQ(amounts(), "10000.0:期初资产,500.0:资产增加,-200.0:资产减少");
    EXPECT_EQ(w->gdzcze()->text(), "固定资产总额：10300元");
    EXPECT_EQ(w->qcje()->text(), "期初金额：10000元");
    EXPECT_EQ(val("select zc_rq||'|'||zc_note||'|'||u_name from jxc_zcmx where zc_lx='资产增加'"),
              ui::todayText() + "|电脑，一台|默认员工");
    // No search was clicked, so this also checks that saving puts the new rows in the list.
    EXPECT_EQ(w->list().recordCount(), 3);
    EXPECT_EQ(w->cxGrid1View()->footerText("zc_rq"), "记录数：3");
    EXPECT_EQ(w->cxGrid1View()->sum("zc_je"), 10300);
    // Amounts are money, shown with the currency sign.
    QStringList shownAmounts;
    QAbstractItemModel* m = w->cxGrid1View()->view()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        shownAmounts << m->index(r, 2).data().toString();
    // Sorting makes the check independent of row order. It sorts text, not amounts: the minus sign
    // comes first, and 10,000.00 stands before 500.00.
    shownAmounts.sort();
    EXPECT_EQ(shownAmounts.join(' '), "-￥200.00 ￥10,000.00 ￥500.00");

    // Once a movement exists, the opening is closed.
    {
        ScriptedHooks h;
        // No dialog is scripted here: the refusal has to come before the opening dialog is shown.
        h.expectMessage("固定资产已经存在资产增加或减少或期初资产，不能再期初建账！", ui::Ok, true);
        w->btn_ZcjzClick();
    }
    // The posting function refuses by itself too, so the rule does not depend on the window's
    // check.
    EXPECT_FALSE(gdzc::setOpening(1));
    EXPECT_EQ(totals(), "10300.0|10000.0");

    // A negative decrease is accepted and raises the total.
    {
        ScriptedHooks h;
        // A decrease is subtracted, so -50 adds: 10300 - (-50) = 10350.
        move(h, true, -50);
        w->btn_ZcjsClick();
    }
    EXPECT_EQ(totals(), "10350.0|10000.0");
}

// The opening may be entered again before any movement: both totals take the last one.
TEST_F(Gdzc, OpeningTwiceAndZeroOpening)
{
    {
        ScriptedHooks h;
        opening(h, 10000);
        w->btn_ZcjzClick();
        opening(h, 8000);
        w->btn_ZcjzClick();
    }
    EXPECT_EQ(totals(), "8000.0|8000.0");
    // The second opening adds a row instead of replacing the first. The grid therefore sums 10000
    // + 8000 = 18000 while the stored total is 8000.
    EXPECT_EQ(w->list().recordCount(), 2);
    EXPECT_EQ(w->cxGrid1View()->sum("zc_je"), 18000);
    {
        ScriptedHooks h;
        // Zero is a valid opening, although the increase and decrease dialogs refuse a zero
        // amount.
        opening(h, 0);
        w->btn_ZcjzClick();
    }
    EXPECT_EQ(totals(), "0.0|0.0");
}

// Bad input in the movement dialogs is refused and writes nothing.
TEST_F(Gdzc, BadInputIsRefused)
{
    const QString before = amounts() + "|" + totals();
    for (bool decrease : {false, true}) {
        SCOPED_TRACE(decrease);
        ScriptedHooks h;
        h.expectDialog(decrease ? "TF_Gdzc_Js" : "TF_Gdzc_Zj", [](QDialog* d) {
            auto* f = static_cast<GdzcMoveForm*>(d);
            f->tfyje()->selectAll();
            // Real key events go through the spin box's own input check, which setValue would
            // bypass.
            for (QChar c : QString("x!y")) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(f->tfyje(), &press);
            }
            EXPECT_FALSE(f->btnOKClick());   // letters leave the amount at 0
            f->tfyje()->setValue(10);
            // The amount is now valid, so the second refusal can only come from the missing
            // handler; index -1 means nothing is selected.
            f->comUser()->setCurrentIndex(-1);
            EXPECT_FALSE(f->btnOKClick());
            return int(QDialog::Rejected);
        });
        // Both messages appear while the dialog script is running, the amount first and then the
        // handler, so they are queued in that order before the click.
        h.expectMessage("金额必须填写！", ui::Ok, true).expectMessage("请选择经办人！", ui::Ok, true);
        decrease ? w->btn_ZcjsClick() : w->btn_ZczjClick();
    }
    EXPECT_EQ(amounts() + "|" + totals(), before);
    // A failing total leaves no movement behind.
    breakTable("jxc_gdzc", "update");
    // The error must reach the caller, and both tables must read as before: a movement and its
    // total are written together or not at all.
    EXPECT_THROW(gdzc::addMovement(false, 5, {}, "默认员工"), db::DbError);
    EXPECT_EQ(amounts() + "|" + totals(), before);
}

// The pop-up's kind filter; a new movement shows until the next search whatever the filter.
TEST_F(Gdzc, KindFilterAndNewRows)
{
    {
        ScriptedHooks h;
        move(h, false, 100);
        w->btn_ZczjClick();
        move(h, true, 30);
        w->btn_ZcjsClick();
    }
    // Setting the filter searches at once, leaving the decrease of 30 out of two movements.
    w->setKindFilter(gdzc::kDecrease);
    EXPECT_EQ(w->list().recordCount(), 1);
    {
        ScriptedHooks h;
        // An increase does not match the decrease filter, yet it joins the list until the search
        // below drops it: 1, then 2, then 1 row.
        move(h, false, 7);
        w->btn_ZczjClick();
    }
    EXPECT_EQ(w->list().recordCount(), 2);
    w->btnSearch1Click();
    EXPECT_EQ(w->list().recordCount(), 1);
    // An empty kind means no filter, so the 100, 30 and 7 movements are all listed.
    w->setKindFilter(QString());
    EXPECT_EQ(w->list().recordCount(), 3);
    // Out of the period, then reactivation clears the filter.
    w->setKindFilter(gdzc::kIncrease);
    w->tdate11()->setText("2010-01-01");
    w->tdate12()->setText("2010-01-02");
    w->btnSearch1Click();
    EXPECT_EQ(w->list().recordCount(), 0);
    // All three rows return, so activation must reset the period as well as the kind.
    w->formActivate();
    EXPECT_EQ(w->list().recordCount(), 3);
}

// The printed list: title, period, totals, rows and the amount total.
TEST_F(Gdzc, PrintAndScreenshots)
{
    {
        ScriptedHooks h;
        opening(h, 10000);
        w->btn_ZcjzClick();
        move(h, false, 500, "收银电脑");
        w->btn_ZczjClick();
        move(h, true, 200, "旧货架报废");
        w->btn_ZcjsClick();
    }
    w->resize(900, 420);
    testing_support::saveScreenshot(w, "tf_gdzc");
    const QString pdf = folder->path() + "gdzc.pdf";
    {
        ScriptedHooks h;
        // Capturing by reference is fine here because the click that runs the script happens while
        // pdf is still in scope.
        h.expectDialog("TF_Preview", [&](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
        w->btn_PrinClick();
    }
    const QString text = testing_support::pdfText(pdf);
    for (const char* s : {"固定资产明细表", "固定资产总额：10300元", "期初金额：10000元", "收银电脑", "-200.00", "金额合计：",
                          "10300.00", "打印时间："})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    // The picture of the printed page is kept only when the screenshot folder is set in the
    // environment.
    if (!qEnvironmentVariableIsEmpty("JXC_SCREENSHOT_DIR"))
        QFile::copy(testing_support::pdfFirstPagePng(pdf), qEnvironmentVariable("JXC_SCREENSHOT_DIR") + "/tf_gdzc_print.png");
    // These dialogs are activated directly and not run, so no script is needed; the lower-cased
    // object name becomes the picture's name.
    for (QWidget* d : std::initializer_list<QWidget*>{ui::keptForm(F_Gdzc_Zj), ui::keptForm(F_Gdzc_Js), ui::keptForm(F_Gdzc_Qc)}) {
        static_cast<ui::BaseForm*>(d)->formActivate();
        d->adjustSize();
        testing_support::saveScreenshot(d, d->objectName().toLower());
    }
}

} // namespace
