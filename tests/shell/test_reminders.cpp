/*
 * Checks which reminders are due on a given day and how the reminder window adds, changes and
 * deletes them. Rows go into jxc_tx, either straight by SQL or through the scripted dialogs, and
 * are read back from the query, the grids or the table. The first test passes fixed dates to
 * openReminders, while the window test works with the real current date. Login and parameter
 * globals are shared with the code under test, so the fixture sets them before each test and the
 * warehouse test changes them before activating the window.
 */
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/period.h"
#include "foundation/settings.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shell/reminders.h"
#include "shell/tf_sjtx.h"
#include "shell/tf_sjtxgl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedHooks;

class Reminders : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        loginAName = QStringLiteral("admin");
        loginASn = QStringLiteral("100001");
        loginRSn = QStringLiteral("100001");
        csCgyh = QStringLiteral("0");
        // Stock 3 against a minimum of 5 puts 20000001 on the low-stock list, while 20000002 with
        // 9 against 5 stays off it. The stock counts of 1 expected below rest on this.
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,gc_cid,g_jy,g_kc,g_zdkc,dw_name) values "
                               "('20000001','红楼梦','HLM','1000',2,0,3,5,'本'),('20000002','水浒传','SHZ','1000',2,0,9,5,'本')"));
    }
    void TearDown() override
    {
        clearSysPara();   // the warehouse binding must not reach other tests
        // The warehouse test logs in under other role and operator codes, so both go back to the
        // admin's.
        loginRSn = loginASn = QStringLiteral("100001");
        DbTest::TearDown();
    }
    // Every row is for goods 20000001, so a search by goods text matches all of them or none. kind
    // becomes tx_fs (1 once, 2 at program start, 3 weekly, 4 monthly) and sj its schedule text;
    // the default target -1 is no operator code, yet such rows are listed for the admin login.
    static void remind(int kind, const QString& sj, const QString& note, const QString& target = QStringLiteral("-1"),
                       const QString& added = QStringLiteral("2016-01-01"))
    {
        execSql(QStringLiteral("insert into jxc_tx (g_sn,tx_dx,tx_fs,tx_sj,tx_note,tx_tjsj,a_name,tx_lb) "
                               "values ('20000001',?,?,?,?,?,'admin',0)"),
                {{QString(), target}, {QString(), kind}, {QString(), sj}, {QString(), note}, {QString(), added}});
    }
    // Sorted, so that the comparison does not depend on the row order of the query; the expected
    // list must be sorted the same way.
    static QStringList notes(db::DataSet& q)
    {
        QStringList out;
        for (int r = 0; r < q.rowCount(); ++r)
            out << q.cellText(r, q.fieldIndex(QStringLiteral("tx_note")));
        out.sort();
        return out;
    }
};

TEST_F(Reminders, EachScheduleFiresOnItsDays)
{
    remind(1, QStringLiteral("2016-03-04"), QStringLiteral("一次"));
    remind(2, QStringLiteral("程序启动时"), QStringLiteral("每日"));
    remind(3, reminderSchedule(3, {}, {1, 5}, 0), QStringLiteral("周一周五"));
    remind(4, reminderSchedule(4, {}, {}, 5), QStringLiteral("每月五日"), QStringLiteral("100001"));
    // Only the weekly and monthly rows have tx_fs above 2. Weekdays are stored as numbers with
    // Monday as 1, and the day of the month is padded to two digits, so 5 becomes 05.
    EXPECT_EQ(getSqlValue(QStringLiteral("select group_concat(tx_sj,'|') from jxc_tx where tx_fs>2")),
              QStringLiteral("每周1,5|每月05日"));

    const QDate sat(2016, 3, 5), mon(2016, 3, 7), fri(2016, 3, 11);
    struct Case {
        const char* what;
        QDate today;
        PeriodPreset preset;
        QStringList due;
    };
    // The Yesterday row shows what the dates apply to. The one-off of Friday the 4th is listed
    // because the period covers it, but the Monday and Friday reminder is not, and the monthly one
    // for the 5th is: with a one-day period the repeating kinds go by today, Saturday the 5th.
    // Over seven days or all time they are listed too.
    const Case cases[] = {
        {"Saturday the 5th", sat, PeriodPreset::Today, {"每日", "每月五日"}},
        {"yesterday of the 5th", sat, PeriodPreset::Yesterday, {"一次", "每日", "每月五日"}},
        {"a week up to the 5th", sat, PeriodPreset::LastSevenDays, {"一次", "周一周五", "每日", "每月五日"}},
        {"Monday the 7th", mon, PeriodPreset::Today, {"周一周五", "每日"}},
        {"Friday the 11th", fri, PeriodPreset::Today, {"周一周五", "每日"}},
        {"Tuesday the 5th of April", QDate(2016, 4, 5), PeriodPreset::Today, {"每日", "每月五日"}},
        {"all time", mon, PeriodPreset::AllTime, {"一次", "周一周五", "每日", "每月五日"}},
    };
    auto& q = DM().Q(QStringLiteral("Q_Sjtx1"));
    for (const Case& c : cases) {
        const Period p = presetPeriod(c.preset, c.today);
        openReminders(q, QString(), p.begin, p.end, c.today);
        QStringList want = c.due;
        want.sort();
        EXPECT_EQ(notes(q), want) << c.what;
    }
    // Whom it is for shows by name; a search text that matches nothing empties the list.
    openReminders(q, QStringLiteral("每月"), sat, sat, sat);
    // Must be an assertion that stops the test, since the next line reads row 0.
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.cellText(0, q.fieldIndex(QStringLiteral("txdx"))), QStringLiteral("admin"));
    // HLM is the short code of the goods, not part of a reminder text; both reminders due on the
    // 5th carry those goods.
    openReminders(q, QStringLiteral("HLM"), sat, sat, sat);
    EXPECT_EQ(q.rowCount(), 2);
    openReminders(q, QStringLiteral("无此商品"), sat, sat, sat);
    EXPECT_EQ(q.rowCount(), 0);
    // The percent sign has to be matched as plain text. Taken as an SQL wildcard it would list
    // both reminders due that day.
    openReminders(q, QStringLiteral("%"), sat, sat, sat);
    EXPECT_EQ(q.rowCount(), 0);
}

TEST_F(Reminders, DialogsWriteTheScheduleAndTheWindowShowsWhatIsDueToday)
{
    execSql(QStringLiteral("update jxc_txdisp set t_sjtx='1'"));
    TF_Sjtx* f = ui::keptForm(F_Sjtx);
    f->formActivate();
    EXPECT_TRUE(f->chkTc->isChecked());
    // Nothing due yet, but a goods item below its minimum: the stock tab is shown.
    EXPECT_EQ(f->tabs->currentIndex(), 1);
    EXPECT_EQ(f->lKcCount->text(), QStringLiteral("1 条"));
    EXPECT_EQ(f->lTxCount->text(), QStringLiteral("0 条"));
    EXPECT_EQ(f->comCk->currentText(), QStringLiteral("所有仓库"));
    EXPECT_EQ(f->grid2->footerText(QStringLiteral("g_sn")), QStringLiteral("商品合计：1"));
    testing_support::saveScreenshot(f, QStringLiteral("tf_sjtx_stock"));

    // Taken from the real date, so the weekly reminder made below is due on whatever day the test
    // runs.
    const int weekday = QDate::currentDate().dayOfWeek();
    ScriptedHooks script;
    // The lambda runs while btnAddClick has the dialog open. Its first two OK presses are refused
    // and use up the two messages queued after it, in that order; only the third one saves.
    script.expectDialog(QStringLiteral("F_Sjtxgl_Add"), [weekday](QDialog* d) {
        auto* a = static_cast<ReminderDialog*>(d);
        EXPECT_EQ(a->comTxfs->currentText(), QStringLiteral("提醒一次"));
        EXPECT_EQ(a->comAdmin->currentText(), QStringLiteral("全体人员"));
        a->btnOkClick();   // no goods
        a->tgoods->setText(QStringLiteral("shz"));
        // setText raises no key event, so the search is started by hand. The lower-case shz has to
        // find the short code SHZ.
        a->tgoodsKeyUp();
        // isVisibleTo asks whether the panel would show if the dialog did, so the check holds even
        // if the dialog itself is not on screen.
        EXPECT_TRUE(a->goodsPanel->isVisibleTo(a));
        EXPECT_EQ(a->goodsGrid->visibleRowCount(), 1);
        a->goodsOkClick();
        EXPECT_EQ(a->tgoods->text(), QStringLiteral("水浒传"));
        a->btnOkClick();   // no text
        // The quotes inside the text must not break the statement that stores it.
        a->tnote->setPlainText(QStringLiteral(" 补货'到'了吗 "));
        a->comTxfs->setCurrentIndex(2);
        // Cleared first, so that the result does not depend on which days the dialog ticks by
        // default.
        for (QCheckBox* c : a->weekdays)
            c->setChecked(false);
        // The boxes start with Monday at 0 while dayOfWeek starts at 1: Wednesday, 3, is box 2.
        a->weekdays[weekday - 1]->setChecked(true);
        a->comAdmin->selectText(QStringLiteral("admin"));
        testing_support::saveScreenshot(a, QStringLiteral("tf_sjtxgl_add"));
        a->btnOkClick();
        return a->result();
    });
    script.expectMessage(QStringLiteral("提醒商品必须填写！"), ui::Ok, true);
    script.expectMessage(QStringLiteral("提醒内容必须填写！"), ui::Ok, true);
    f->tabs->setCurrentIndex(0);
    f->btnAddClick();
    // List index 2 is stored as tx_fs 3, and the operator picked by name as the code 100001.
    EXPECT_EQ(getSqlValue(QStringLiteral("select g_sn||'|'||tx_dx||'|'||tx_fs||'|'||tx_sj||'|'||tx_tjsj||'|'||a_name from jxc_tx")),
              QStringLiteral("20000002|100001|3|每周%1|%2|admin").arg(weekday).arg(ui::todayText()));
    // Due today: listed on the first tab, which wins at the next activation.
    EXPECT_EQ(f->grid1->visibleRowCount(), 1);
    // Both lists now hold one row, so this shows that a due reminder takes precedence over low
    // stock when the tab is chosen.
    f->formActivate();
    EXPECT_EQ(f->tabs->currentIndex(), 0);
    EXPECT_EQ(f->lTxCount->text(), QStringLiteral("1 条"));
    EXPECT_EQ(f->lKcCount->text(), QStringLiteral("1 条"));
    testing_support::saveScreenshot(f, QStringLiteral("tf_sjtx"));

    // The modify dialog shows the reminder as it is and writes it back as a monthly one.
    f->grid1->setCurrentViewRow(0);
    script.expectDialog(QStringLiteral("F_Sjtxgl_Modi"), [weekday](QDialog* d) {
        auto* m = static_cast<ReminderDialog*>(d);
        EXPECT_EQ(m->comTxfs->currentIndex(), 2);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(m->weekdays[i]->isChecked(), i == weekday - 1) << i;
        EXPECT_EQ(m->comAdmin->currentText(), QStringLiteral("admin"));
        EXPECT_EQ(m->tgoods->text(), QStringLiteral("水浒传"));
        m->comTxfs->setCurrentIndex(3);
        // The entry for day 1 is at index 0, hence the minus one.
        m->comDay->setCurrentIndex(QDate::currentDate().day() - 1);
        m->btnOkClick();
        return m->result();
    });
    f->btnModiClick();
    EXPECT_EQ(getSqlValue(QStringLiteral("select tx_fs||'|'||tx_sj from jxc_tx")),
              QStringLiteral("4|每月%1日").arg(QDate::currentDate().day(), 2, 10, QLatin1Char('0')));
    // Moved from weekly to monthly, but on today's day of the month, so it is still due and stays
    // in the list.
    EXPECT_EQ(f->grid1->visibleRowCount(), 1);

    // The No comes first, so the row is still there for the second press; the count is read after
    // both.
    script.answerNo(QStringLiteral("您确定要删除该提醒信息吗！"));
    f->btnDelClick();
    script.answerYes(QStringLiteral("您确定要删除该提醒信息吗！"));
    f->btnDelClick();
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_tx")), QStringLiteral("0"));
    // Closing keeps the start-up choice.
    f->chkTc->setChecked(false);
    // Closing writes the tick box back: t_sjtx was set to 1 at the start and must now be 0.
    f->done(QDialog::Accepted);
    EXPECT_EQ(getSqlValue(QStringLiteral("select t_sjtx from jxc_txdisp")), QStringLiteral("0"));
}

TEST_F(Reminders, BoundOperatorsSeeOnlyTheirWarehouses)
{
    // The binding applies with this parameter at 1 and a login other than the admin's; both must
    // be set before formActivate fills the warehouse list.
    csCgyh = QStringLiteral("1");
    loginRSn = QStringLiteral("200001");
    loginASn = QStringLiteral("100007");
    // ck_asn is a list of operator codes, each ended by a comma; 100007 is the login set above.
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name,ck_asn) values ('100002','二号库','100007,')"));
    // 20000002 has 1 here against its minimum of 5. 20000001 has 0, but in warehouse 100001, which
    // this operator is not bound to, so it must not appear.
    execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl) values ('20000002','100002',1),('20000001','100001',0)"));
    TF_Sjtx* f = ui::keptForm(F_Sjtx);
    f->formActivate();
    // A single entry also means that the choice of all warehouses is not offered.
    EXPECT_EQ(f->comCk->count(), 1);
    EXPECT_EQ(f->comCk->currentText(), QStringLiteral("二号库"));
    // In that warehouse 水浒传 is below its minimum although its total stock is not.
    ASSERT_EQ(f->grid2->visibleRowCount(), 1);
    EXPECT_EQ(f->grid2->dataSet()->cellText(0, f->grid2->dataSet()->fieldIndex(QStringLiteral("g_sn"))),
              QStringLiteral("20000002"));
}

} // namespace
