// Till cash in and out: entries written through the dialog, refusals that write
// nothing, and the list of a period and cashier.
#include "retail_fixture.h"
#include "foundation/datamodule.h"
#include "platform/report/preview.h"
#include "retail/tf_posxs_crk.h"
#include "retail/tf_posxs_crk_add.h"
#include "../support/pdf_text.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

using namespace retail_test;
using testing_support::ScriptedHooks;

namespace {

// The till cash window and its entry dialog are driven by a script of expected dialogs and
// questions, and the outcome is checked in jxc_crk and in the window's list. A test first queues
// the dialog with expectEntry, then the questions or messages its OK will raise, and last calls
// open(), which presses the button and plays the script. The global djKind carries the direction,
// "r" for cash in and "c" for cash out, while the dialog is up, and must be empty again
// afterwards.
class PosCrk : public RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        // One cashier's name is the beginning of the other's, so a filter that matches by part of
        // the name would show up as extra rows.
        insertRow("jxc_admin", {{"a_sn", "100002"}, {"a_name", "收银甲"}, {"r_sn", "100002"}});
        insertRow("jxc_admin", {{"a_sn", "100003"}, {"a_name", "收银甲乙"}, {"r_sn", "100002"}});
        // An account with an empty r_sn must not be offered as a cashier.
        insertRow("jxc_admin", {{"a_sn", "100004"}, {"a_name", "无角色"}, {"r_sn", ""}});
        w = ui::keptForm(F_Posxs_Crk);
        w->formActivate();
    }
    // Scripts the dialog: types the amount, picks the cashier and confirms; `then` may
    // look at the dialog after its OK. The questions it asks follow in the script.
    static void expectEntry(ScriptedHooks& hooks, bool in, const QString& amount, const QString& cashier,
                            const std::function<void(TF_Posxs_Crk_Add*)>& then = {})
    {
        // The lambda runs only later, inside open(), when the arguments of expectEntry are gone;
        // it therefore captures copies.
        hooks.expectDialog("F_Posxs_Crk_Add", [=](QDialog* d) {
            auto* a = static_cast<TF_Posxs_Crk_Add*>(d);
            EXPECT_EQ(djKind, in ? "r" : "c");
            EXPECT_EQ(a->windowTitle(), in ? "入款" : "出款");
            a->tje->setText(amount);
            EXPECT_TRUE(a->comAdmin->selectText(cashier));
            testing_support::saveScreenshot(a, "posxs_crk_add");
            a->btnOKClick();
            if (then)
                then(a);
            // The dialog's own result is passed back instead of a fixed Accepted, so a refused or
            // cancelled entry reaches the window as such.
            return a->result();
        });
    }
    void open(bool in)
    {
        if (in)
            w->btn_RkClick();
        else
            w->btn_CkClick();
        // This holds after a cancelled entry too, since the refusal test also comes through here.
        EXPECT_EQ(djKind, "");
    }
    // Cells are read by row index, so the text follows the order of the list. The a_name column is
    // the cashier picked in the dialog; a_name2 is 张三 whoever was picked.
    static QString listed()
    {
        db::DataSet& q = DM().Q("Q_Poscrk");
        QStringList out;
        for (int r = 0; r < q.rowCount(); ++r) {
            QStringList cells;
            for (const char* f : {"gl_djh", "rkje", "ckje", "dnote", "a_name", "a_name2"})
                cells << q.cellText(r, q.fieldIndex(QLatin1String(f)));
            out << cells.join('|');
        }
        return out.join('\n');
    }
    TF_Posxs_Crk* w = nullptr;
    // This is the date part of today's numbers: on 2026-01-01 the first cash-in would be
    // RK26010110001.
    const QString stem = QDate::currentDate().toString("yyMMdd");
};

TEST_F(PosCrk, EntriesAreNumberedPerPrefixAndListedNewestFirst)
{
    // The goods receipts' own RK numbers do not count for the till's entries.
    execSql("insert into jxc_rkd (gl_djh) values ('RK" + stem + "10007')");
    {
        ScriptedHooks hooks;
        expectEntry(hooks, true, "200", "收银甲");
        hooks.expectMessage("您确认生成入款单吗 RK" + stem + "10001？", ui::Yes, true);
        open(true);
        expectEntry(hooks, false, "35.5", "收银甲乙");
        hooks.expectMessage("您确认生成出款单 CK" + stem + "10001 吗？", ui::Yes, true);
        open(false);
        // a negative cash-in corrects an earlier one and is kept as entered
        expectEntry(hooks, true, "-￥12.30", "收银甲");
        // The cash-out in between does not move the RK count, so the second cash-in follows 10001
        // with 10002.
        hooks.expectMessage("您确认生成入款单吗 RK" + stem + "10002？", ui::Yes, true);
        open(true);
        EXPECT_TRUE(hooks.allDone());
    }
    // Both prefixes share one list in order of entry. The amount typed as "-￥12.30" arrives as
    // -12.3, so a currency sign after the minus is accepted.
    EXPECT_EQ(listed(), "RK" + stem + "10002|-12.3|0|POS 入款|收银甲|张三\n"
                        "CK" + stem + "10001|0|35.5|POS 出款|收银甲乙|张三\n"
                        "RK" + stem + "10001|200|0|POS 入款|收银甲|张三");
    testing_support::saveScreenshot(w, "posxs_crk");
    // The correction counts against the first entry: 200 - 12.3 = 187.7.
    EXPECT_EQ(w->cxGrid1->sum("rkje"), 187.7);
    EXPECT_EQ(w->cxGrid1->sum("ckje"), 35.5);
    // The last cell is empty because crk_note holds nothing, although the list shows POS 出款 for
    // this entry.
    EXPECT_EQ(RetailTest::row("select crk_rq,crk_flag,crk_je,crk_note from jxc_crk where gl_djh='CK" + stem + "10001'"),
              ui::todayText() + "|c|35.5|");
    // no cash journal row, no log line
    EXPECT_EQ(memberCash(), 0);
    EXPECT_EQ(count("jxc_log"), 0);

    // The cashier choice lists that cashier's entries only, not those of a longer name.
    EXPECT_EQ(w->comAdmin->itemText(w->comAdmin->count() - 1), "所有收银员");
    EXPECT_EQ(w->comAdmin->findText("无角色"), -1);
    w->comAdmin->selectText("收银甲");
    w->btnSearchClick();
    // The two are 200 and -12.3; matching by part of the name would add the 35.5 of 收银甲乙 and give
    // three.
    EXPECT_EQ(DM().Q("Q_Poscrk").rowCount(), 2);
    // an entry dated after the period is not listed
    execSql("update jxc_crk set crk_rq='2099-01-01' where crk_flag='r' and crk_je=200");
    w->btnSearchClick();
    EXPECT_EQ(DM().Q("Q_Poscrk").rowCount(), 1);
}

TEST_F(PosCrk, BadAmountsAreRefusedAndWriteNothing)
{
    // "inf" and "1e3" are refused although a plain conversion to double would take them. 0.004
    // counts as zero because it vanishes at two decimals, and the upper limit applies to the size
    // of the amount, so a large negative one is refused as well.
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"", "金额必须是数字，请重新输入！"},
        {"abc", "金额必须是数字，请重新输入！"},
        {"12元", "金额必须是数字，请重新输入！"},
        {"inf", "金额必须是数字，请重新输入！"},
        {"1e3", "金额必须是数字，请重新输入！"},
        {"0", "金额不能为0，请重新输入！"},
        {"0.004", "金额不能为0，请重新输入！"},
        {"1000000000", "金额不能大于999,999,999.99，请重新输入！"},
        {"-99999999999999999999", "金额不能大于999,999,999.99，请重新输入！"},
    };
    for (const auto& c : cases) {
        ScriptedHooks hooks;
        expectEntry(hooks, true, QString::fromUtf8(c.typed), "收银甲", [](TF_Posxs_Crk_Add* a) {
            EXPECT_EQ(a->result(), QDialog::Rejected);   // still open
            a->btnCancelClick();
        });
        // The message is queued after the dialog but appears while its OK is running, before the
        // callback looks at the result and cancels.
        hooks.expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        open(true);
        EXPECT_TRUE(hooks.allDone()) << c.typed;
    }
    EXPECT_EQ(count("jxc_crk"), 0);
}

TEST_F(PosCrk, NoKeepsTheDialogAndATakenNumberIsNotUsedTwice)
{
    ScriptedHooks hooks;
    // The callback runs after the first OK was answered with No. It checks that number and amount
    // are still there and nothing is stored, then takes the shown number from outside and presses
    // OK again, which must ask about 10002.
    expectEntry(hooks, false, "50", "收银甲", [&](TF_Posxs_Crk_Add* a) {
        EXPECT_EQ(a->gldjh->text(), "CK" + stem + "10001");
        EXPECT_EQ(a->tje->text(), "50");
        EXPECT_EQ(count("jxc_crk"), 0);
        execSql("insert into jxc_crk (gl_djh,crk_rq,crk_flag,crk_je,a_name) values ('CK" + stem +
                "10001','" + ui::todayText() + "','c',5,'收银甲乙')");
        a->btnOKClick();
    });
    hooks.answerNo("您确认生成出款单 CK" + stem + "10001 吗？");
    // the till writes an entry under the number the dialog shows
    hooks.answerYes("您确认生成出款单 CK" + stem + "10002 吗？");
    open(false);
    EXPECT_TRUE(hooks.allDone());
    // Two rows under two different numbers show that the row written from outside was neither
    // replaced nor doubled.
    EXPECT_EQ(RetailTest::row("select count(*),count(distinct gl_djh) from jxc_crk"), "2|2");
    EXPECT_EQ(RetailTest::row("select crk_je,a_name from jxc_crk where gl_djh='CK" + stem + "10002'"), "50|收银甲");
}

TEST_F(PosCrk, ListPrintedToPdf)
{
    folder->copyFromProgram("report");
    {
        ScriptedHooks hooks;
        // The script is still empty at this point, so a preview opening here would be an
        // unexpected dialog.
        w->btn_PrinClick();   // an empty list prints nothing
        expectEntry(hooks, true, "1234.5", "收银甲");
        // A fragment of the question is enough to match it; the number in it does not matter here.
        hooks.answerYes("入款单");
        open(true);
        EXPECT_TRUE(hooks.allDone());
    }
    const QString pdf = folder->path() + "poscrk.pdf";
    ScriptedHooks hooks;
    hooks.expectDialog("TF_Preview", [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    w->btn_PrinClick();
    EXPECT_TRUE(hooks.allDone());
    const QString text = testing_support::pdfText(pdf);
    // The amount typed as 1234.5 must be printed with two decimals.
    for (const QString& part : {QString("POS出入款单"), "统计日期：" + w->period->beginText(), QString("1234.50"),
                                QString("POS 入款"), QString("收银甲"), QString("打印日期：")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    // The picture of the page is kept only if the variable is set and its folder exists or can be
    // made; the checks above do not depend on it.
    if (qEnvironmentVariableIsSet("JXC_SCREENSHOT_DIR") && QDir().mkpath(qEnvironmentVariable("JXC_SCREENSHOT_DIR")))
        QFile::copy(testing_support::pdfFirstPagePng(pdf), qEnvironmentVariable("JXC_SCREENSHOT_DIR") + "/poscrk_print.png");
}

} // namespace
