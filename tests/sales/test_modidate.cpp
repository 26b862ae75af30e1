/*
 * Drives the date-change dialog through its own fields and buttons. A test hands in a document
 * number and a date, lets a scripted operator act while the dialog is up, and then compares the
 * number shown with the globals left behind. Fresh numbers depend on the rows already in the line
 * tables, so a test inserts those rows before it changes the date. The form behind F_ModiDate and
 * the globals modiDateOk, selGSn and passValue outlive a single show, which is why the fixture
 * resets them around each test.
 */
#include "sales_fixture.h"
#include "../support/window_look.h"
#include "../support/scripted_hooks.h"

#include "foundation/globals.h"
#include "platform/ui/widgets.h"
#include "sales/modidate_windows.h"
#include "sales/tf_modidate.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

using namespace sales_test;
using testing_support::ScriptedHooks;

namespace {

class ModiDate : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        // Cleared after the base set-up, so that a mark or number left by an earlier test cannot
        // pass for a result of this one.
        modiDateOk.clear();
        selGSn.clear();
        passValue.clear();
    }
    void TearDown() override
    {
        // Closing the dialog does not destroy a kept form, so it has to go here, before the base
        // fixture takes down what it set up.
        ui::destroyAllForms();
        modiDateOk.clear();
        selGSn.clear();
        passValue.clear();
        SalesTest::TearDown();
    }

    // The caller's steps: number and date set from code, then the dialog shown, in
    // which `drive` plays the operator.
    static int show(const QString& number, const QString& date, ScriptedHooks& hooks,
                    std::function<int(TF_ModiDate*)> drive)
    {
        // The form stays reachable through F_ModiDate after showModal returns; several tests read
        // its fields only then.
        TF_ModiDate* f = ui::keptForm(F_ModiDate);
        f->gldjh->setText(number);
        f->dateCg->setText(date);
        // The script must be registered before showModal, because it runs inside that call. What
        // drive returns becomes the result of show.
        hooks.expectDialog(QStringLiteral("TF_ModiDate"),
                           [drive](QDialog* d) { return drive(static_cast<TF_ModiDate*>(d)); });
        return f->showModal();
    }
    static void line(const QString& table, const QString& column, const QString& number)
    {
        // Table and column names cannot be bound as parameters, so they are joined into the text;
        // the number is bound as ?1.
        execSql(QStringLiteral("insert into ") + table + QStringLiteral(" (") + column + QStringLiteral(",g_sn,a_name) values (?1,'10010001','admin')"),
                {{QString(), number}});
    }
};

TEST_F(ModiDate, ANewDateRenumbersByThePrefixOfTheNumber)
{
    // Other documents of 2016-01-07 already hold serial 10003 in some line tables.
    line(QStringLiteral("jxc_xsthsp"), QStringLiteral("gl_djh"), QStringLiteral("XT16010710003"));
    line(QStringLiteral("jxc_jhsp"), QStringLiteral("j_sn"), QStringLiteral("CJ16010710003"));
    line(QStringLiteral("jxc_khjhsp"), QStringLiteral("gl_djh"), QStringLiteral("JH16010710003"));
    // With a single row at serial 10007 the next number must be 10008, which counting the rows
    // would not give.
    line(QStringLiteral("jxc_bysp"), QStringLiteral("gl_djh"), QStringLiteral("BY16010710007"));
    // A number is a two-letter prefix, the date as yymmdd and a five-digit serial. XT16010510001
    // moved to 2016-01-07 becomes XT160107 plus 10004, because 10003 is taken. A day without rows
    // starts at 10001, so DB16010510002 becomes DB16010710001 and does not carry its old serial
    // along.
    const struct {
        const char* number;
        const char* expected;
    } cases[] = {
        {"XT16010510001", "XT16010710004"}, {"CJ16010510001", "CJ16010710004"}, {"JH16010510001", "JH16010710004"},
        {"BS16010510001", "BS16010710001"},   // loss and overflow reports count apart
        {"DB16010510002", "DB16010710001"}, {"PD16010510001", "PD16010710001"}, {"CT16010510001", "CT16010710001"},
        {"BY16010510001", "BY16010710008"},
        {"JG16010510001", "JG16010510001"},   // a kind this shop has no tables for keeps its number
        {"ZZ16010510001", "ZZ16010510001"}, {"", ""},
    };
    for (const auto& c : cases) {
        ScriptedHooks hooks;
        QString shown;
        show(QString::fromLatin1(c.number), QStringLiteral("2016-01-05"), hooks, [&shown](TF_ModiDate* f) {
            f->dateCg->setText(QStringLiteral("2016-01-07"));
            // The new number is read straight after setText, so the renumbering has to happen
            // within the date change itself, not at saving.
            shown = f->gldjh->text();
            f->btnExitClick();
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(shown, QString::fromLatin1(c.expected)) << c.number;
    }
}

TEST_F(ModiDate, AwayAndBackGivesAFreshNumberOfThatDay)
{
    // The document's own number is in the table, as for a saved document. Coming back to
    // 2016-01-05 therefore finds 10001 taken and gives 10002; the original number is not restored.
    // Nothing is stored for 2016-01-06, so that day gives 10001.
    line(QStringLiteral("jxc_xsthsp"), QStringLiteral("gl_djh"), QStringLiteral("XT16010510001"));
    ScriptedHooks hooks;
    QStringList seen;
    show(QStringLiteral("XT16010510001"), QStringLiteral("2016-01-05"), hooks, [&seen](TF_ModiDate* f) {
        // Set from code before showing: still the document's own number.
        seen << f->gldjh->text();
        f->dateCg->setText(QStringLiteral("2016-01-06"));
        seen << f->gldjh->text();
        f->dateCg->setText(QStringLiteral("2016-01-05"));
        seen << f->gldjh->text();
        f->btnSaveClick();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(seen, QStringList({"XT16010510001", "XT16010610001", "XT16010510002"}));
    EXPECT_EQ(modiDateOk, QStringLiteral("1"));
    EXPECT_EQ(F_ModiDate->dateCg->text(), QStringLiteral("2016-01-05"));
}

TEST_F(ModiDate, SaveMarksOkAndLeavingDoesNot)
{
    ScriptedHooks hooks;
    // A stale mark of an earlier use does not count as a save.
    modiDateOk = QStringLiteral("1");
    EXPECT_EQ(show(QStringLiteral("DB16010510001"), QStringLiteral("2016-01-05"), hooks,
                   [](TF_ModiDate* f) {
                       EXPECT_TRUE(f->pressKey(Qt::Key_Escape));
                       // Returning the form's own result, not a fixed value, lets the comparison
                       // around show check what the key handler set.
                       return f->result();
                   }),
              int(QDialog::Rejected));
    EXPECT_TRUE(modiDateOk.isEmpty());

    // The same kept form is shown again after a rejected use, so this also covers a save that
    // follows a cancelled round.
    EXPECT_EQ(show(QStringLiteral("DB16010510001"), QStringLiteral("2016-01-05"), hooks,
                   [](TF_ModiDate* f) {
                       EXPECT_TRUE(f->pressKey(Qt::Key_F5));
                       return f->result();
                   }),
              int(QDialog::Accepted));
    EXPECT_EQ(modiDateOk, QStringLiteral("1"));
    // Without a date change the save keeps the number as it was handed in.
    EXPECT_EQ(F_ModiDate->gldjh->text(), QStringLiteral("DB16010510001"));
    EXPECT_EQ(F_ModiDate->dateCg->text(), QStringLiteral("2016-01-05"));
}

TEST_F(ModiDate, ANumberingErrorKeepsTheShownNumber)
{
    // The serial part of this number is not numeric, so no next serial can be worked out for
    // 2016-01-06.
    line(QStringLiteral("jxc_bssp"), QStringLiteral("gl_djh"), QStringLiteral("BS160106ABCDE"));
    ScriptedHooks hooks;
    QString shown;
    show(QStringLiteral("BS16010510001"), QStringLiteral("2016-01-05"), hooks, [&shown, &hooks](TF_ModiDate* f) {
        // The message comes up during the setText below, so it must be expected first.
        hooks.expectMessage(QStringLiteral("ABCDE"));
        f->dateCg->setText(QStringLiteral("2016-01-06"));
        shown = f->gldjh->text();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(shown, QStringLiteral("BS16010510001"));
    EXPECT_EQ(hooks.messages().value(0).icon, ui::Icon::Error);
}

TEST_F(ModiDate, OpenedByNameHandsOverInTheGlobals)
{
    // openWindow finds the dialog by its name, which needs this registration first.
    registerModiDateWindows();
    ASSERT_TRUE(ui::isWindowRegistered(QStringLiteral("TF_ModiDate")));
    ScriptedHooks hooks;
    auto open = [&hooks](bool save) {
        hooks.expectDialog(QStringLiteral("TF_ModiDate"), [save](QDialog* d) {
            auto* f = static_cast<TF_ModiDate*>(d);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("修改开单日期"));
            EXPECT_EQ(f->gldjh->text(), QStringLiteral("PD16010510001"));
            EXPECT_EQ(f->dateCg->text(), QStringLiteral("2016-01-05"));
            f->dateCg->setText(QStringLiteral("2016-02-01"));
            // The date is changed in both runs, so a difference in the globals afterwards comes
            // from the button alone.
            save ? f->btnSaveClick() : f->btnExitClick();
            return f->result();
        });
        // Both globals carry values in and out: the dialog takes its number and date from them,
        // and a save writes the new pair back.
        selGSn = QStringLiteral("PD16010510001");
        passValue = QStringLiteral("2016-01-05");
        modiDateOk.clear();
        ui::openWindow(QStringLiteral("TF_ModiDate"));
    };
    open(false);
    EXPECT_TRUE(modiDateOk.isEmpty());
    // Number and date are joined into one string, so a single comparison shows that leaving
    // changed neither.
    EXPECT_EQ(selGSn + passValue, QStringLiteral("PD160105100012016-01-05"));
    open(true);
    EXPECT_EQ(modiDateOk, QStringLiteral("1"));
    EXPECT_EQ(selGSn, QStringLiteral("PD16020110001"));
    EXPECT_EQ(passValue, QStringLiteral("2016-02-01"));
}

TEST_F(ModiDate, Picture)
{
    ScriptedHooks hooks;
    show(QStringLiteral("XT16010510001"), QStringLiteral("2016-01-05"), hooks, [](TF_ModiDate* f) {
        // The look is checked inside the script, while the dialog is still up.
        EXPECT_LOOK(f, QStringLiteral("modidate"), {"修改开单日期", "单号：", "XT16010510001", "开单日期：", "保存(F5)", "退出(Esc)"});
        return int(QDialog::Rejected);
    });
}

} // namespace
