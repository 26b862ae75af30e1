/*
 * Tests the log window: filtering by period and search text, the order of the lines, and emptying
 * the log. The fixture replaces the log with four lines dated relative to today, apart from one of
 * 2015, and the tests compare the notes shown in the grid with the expected ones. Emptying is
 * checked in the table itself, because the grid may show fewer lines than exist. Period buttons
 * are chosen by index, and a search text stays in force until it is replaced or cleared.
 */
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/ui/datagrid.h"
#include "shell/tf_viewlog.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedHooks;

class ViewLog : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        loginAName = QStringLiteral("admin");
        loginASn = QStringLiteral("100001");
        loginRSn = QStringLiteral("100001");
        // Removes whatever the test database brings along, so that the counts of 4 below are
        // exact.
        execSql(QStringLiteral("delete from jxc_log"));
        // Computed at run time, because the periods today and yesterday are measured from the
        // current date.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        addLine(today + QStringLiteral(" 09:05:03"), QStringLiteral("admin"), QStringLiteral("审核销售单XS1"));
        addLine(today + QStringLiteral(" 23:59:59"), QStringLiteral("张三"), QStringLiteral("登录系统"));
        addLine(yesterday + QStringLiteral(" 10:00:00"), QStringLiteral("张三"), QStringLiteral("审核采购进货单CJ1"));
        // Inserted last although its time is the oldest, so it tells order of entry apart from
        // order of time.
        addLine(QStringLiteral("2015-06-01 08:00:00"), QStringLiteral("admin"), QStringLiteral("退出系统"));
        f = ui::keptForm(F_ViewLog);
    }
    static void addLine(const QString& time, const QString& who, const QString& note)
    {
        execSql(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values (?,?,?)"),
                {{QString(), time}, {QString(), who}, {QString(), note}});
    }
    // Notes shown, top to bottom.
    QStringList shown() const
    {
        QStringList out;
        // Grid rows are mapped to model rows through sourceRow, since the two can differ; column 2
        // is the note.
        for (int r = 0; r < f->grid->visibleRowCount(); ++r)
            out << f->grid->model()->displayText(f->grid->sourceRow(r), 2);
        return out;
    }
    // Grants 32 rights and then sets one, counted from 1: position 14 changes index 13. The row is
    // that of loginRSn, and the tests call this before formActivate, which decides whether the
    // button shows.
    static void setQtcz(int position, bool on)
    {
        QString rights(32, QLatin1Char('1'));
        rights[position - 1] = on ? QLatin1Char('1') : QLatin1Char('0');
        execSql(QStringLiteral("update jxc_role set qtcz=? where r_sn='100001'"), {{QString(), rights}});
    }
    TF_ViewLog* f = nullptr;
};

TEST_F(ViewLog, PeriodAndSearchTextFilterNewestFirst)
{
    f->formActivate();
    f->periodClick(0); // 今天(&T)
    // The line of 23:59:59 has to appear, so the period reaches to the last second of the day.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("登录系统"), QStringLiteral("审核销售单XS1")}));
    EXPECT_EQ(f->grid->footerText(QStringLiteral("log_time")), QStringLiteral("记录数：2"));

    f->periodClick(7); // 所有时间(&A)
    struct Case {
        QString text;
        QStringList notes;
    };
    // An empty text filters nothing. The name 张三 occurs in none of the notes, so it is found
    // through the operator column, and the blanks around 审核 must be dropped for it to match.
    const Case cases[] = {
        // newest entry first, whatever the time text says
        {QString(), {QStringLiteral("退出系统"), QStringLiteral("审核采购进货单CJ1"), QStringLiteral("登录系统"),
                     QStringLiteral("审核销售单XS1")}},
        {QStringLiteral("张三"), {QStringLiteral("审核采购进货单CJ1"), QStringLiteral("登录系统")}},
        {QStringLiteral(" 审核 "), {QStringLiteral("审核采购进货单CJ1"), QStringLiteral("审核销售单XS1")}},
        // A quote that reached the box is only text: it matches nothing and breaks nothing.
        {QStringLiteral("x' or '1'='1"), {}},
    };
    for (const Case& c : cases) {
        f->tname->setText(c.text);
        f->btnSearchClick();
        EXPECT_EQ(shown(), c.notes) << c.text.toStdString();
    }

    // The last case matched nothing and would still filter, so the box is emptied before the
    // period changes.
    f->tname->clear();
    f->periodClick(1); // 昨天(&U)
    EXPECT_EQ(shown(), QStringList{QStringLiteral("审核采购进货单CJ1")});

    f->periodClick(7);
    f->resize(860, 560);
    testing_support::saveScreenshot(f, QStringLiteral("viewlog"));
}

TEST_F(ViewLog, PatternCharactersAreOnlyTextAndAnOverLongTextIsRefused)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    addLine(today + QStringLiteral(" 10:00:00"), QStringLiteral("admin"), QStringLiteral("导出文件商品_2016.xls"));
    f->formActivate();
    f->periodClick(7); // 所有时间(&A)
    // In an SQL LIKE pattern an underscore matches any single character, so unescaped it would
    // bring up all five lines instead of the one containing it.
    f->tname->setText(QStringLiteral("_"));
    f->btnSearchClick();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("导出文件商品_2016.xls")});

    // Refused with a notice through the button, as the operator meets it; the list stays.
    f->tname->setText(QString(100000, QLatin1Char('a')));
    ScriptedHooks script;
    script.expectMessage(QStringLiteral("查询内容太长，不能超过200个字！"), ui::Ok, true);
    // A real click rather than a call of the handler, so the connection between button and handler
    // is covered too.
    f->btnSearch->click();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages().first().caption, QStringLiteral("系统提示"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("导出文件商品_2016.xls")});
}

TEST_F(ViewLog, EmptyingDeletesEveryLineNotOnlyTheShownOnes)
{
    f->formActivate();
    EXPECT_TRUE(f->btn_Dele->isVisibleTo(f));
    f->periodClick(0);
    f->tname->setText(QStringLiteral("登录"));
    f->btnSearchClick();
    // One line of four is shown, so the deletion below can be seen to ignore the filter.
    ASSERT_EQ(shown().size(), 1);
    {
        ScriptedHooks script;
        script.answerNo(QStringLiteral("将清除所有日志，并不能恢复，确认清除吗？"));
        f->btn_DeleClick();
    }
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_log")), QStringLiteral("4"));
    {
        ScriptedHooks script;
        script.answerYes(QStringLiteral("将清除所有日志，并不能恢复，确认清除吗？"));
        f->btn_DeleClick();
    }
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_log")), QStringLiteral("0"));
    EXPECT_TRUE(shown().isEmpty());
    {
        ScriptedHooks script; // an empty list asks nothing
        f->btn_DeleClick();
    }
}

TEST_F(ViewLog, EmptyingNeedsItsRight)
{
    setQtcz(14, false);
    f->formActivate();
    EXPECT_FALSE(f->btn_Dele->isVisibleTo(f));
    ScriptedHooks script;
    script.expectMessage(QStringLiteral("您没有权限进行清除日志！"), ui::Ok, true);
    // Calls the handler although the button is hidden: it checks the right itself and refuses
    // before asking for confirmation.
    f->btn_DeleClick();
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_log")), QStringLiteral("4"));
}

} // namespace
