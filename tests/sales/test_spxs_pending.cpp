// The pending slips tab of the sales slip window, driven through its handlers.
#include "sales_fixture.h"
#include "../support/key_entry.h"
#include "../support/scripted_hooks.h"

#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "platform/db/database.h"
#include "sales/sales_unaudit.h"
#include "sales/spxs_post.h"
#include "sales/spxs_windows.h"
#include "sales/tf_modidatexs.h"
#include "sales/tf_spxs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTabWidget>
#include <QTest>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace sales_test;
using testing_support::ScriptedHooks;

namespace {

class SpxsPending : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        // The settings as the prepared data file ships them: a save leaves the slip pending.
        loadSysPara();
        qxShowSj = true;
        execSql("update jxc_goods set g_sptm='TM1',g_sj=30 where g_sn='10010001'");
        execSql("update jxc_goods set g_sptm='TM2',g_sj=20 where g_sn='10010002'");
    }
    void TearDown() override
    {
        clearSysPara();
        SalesTest::TearDown();
    }
    static TF_Spxs* open()
    {
        TF_Spxs* w = ui::keptForm(F_Spxs);
        w->formActivate();
        return w;
    }
    static void scan(TF_Spxs* w, const QString& code)
    {
        w->tTm()->setText(code);
        w->tTmEnter();
    }
    // The books without what an audit leaves behind harmlessly: a stock row that holds
    // nothing (the discount goods) and the month's opening-stock record, which does
    // not depend on the slip.
    static QString figures()
    {
        QStringList out;
        QString table;
        for (const QString& line : books().split('\n')) {
            if (!line.contains('|'))
                table = line;
            if (table == "jxc_kcjs" && line.contains('|'))
                continue;
            if (table == "jxc_kcsp" && line.section('|', 1, 4) == "0|0|0|0")
                continue;
            out << line;
        }
        return out.join('\n');
    }
    static int listed(TF_Spxs* w) { return w->pending()->listGrid->visibleRowCount(); }
    static void pendingSlip(const char* djh, const char* note, std::vector<Line> lines)
    {
        Slip s;
        s.djh = QString::fromLatin1(djh);
        s.note = QString::fromUtf8(note);
        s.lines = std::move(lines);
        writeSlip(s);
        execSql("update jxc_lsxsd set ls_status=0,ls_checker='',ls_chkrq='' where gl_djh=?1", {{QString(), s.djh}});
    }
};

TEST_F(SpxsPending, ASavedSlipIsAuditedFromThePendingTabAndUnAuditedBackToTheSameBooks)
{
    ASSERT_NE(csShdj, QStringLiteral("1")) << "the shipped settings audit on save";
    TF_Spxs* w = open();
    scan(w, "TM1");
    scan(w, "TM2");
    const QString number = w->djh();
    const QString before = figures();
    {
        ScriptedHooks h;
        h.answerYes("单据保存后处于“未审核”状态");
        ASSERT_TRUE(w->btnSaveClick());
    }
    EXPECT_EQ(val("select ls_status from jxc_lsxsd where gl_djh=?1", {{QString(), number}}), "0");
    w->btnSearch2Click();
    ASSERT_EQ(listed(w), 1);
    EXPECT_EQ(w->pending()->currentNumber(), number);
    EXPECT_EQ(w->pending()->lineGrid->visibleRowCount(), 2);
    EXPECT_EQ(figures(), before);
    testing_support::saveScreenshot(w->pending(), "TF_Spxs_pending");

    {
        ScriptedHooks h;
        h.answerYes("您的操作将审核当前列表中所有未审核的单据，确认吗？");
        w->pending()->auditAll();
        // the posting showed the program working, and that ended with it
        EXPECT_EQ(h.workingShown(), 1);
        EXPECT_FALSE(h.workingNow());
    }
    EXPECT_EQ(listed(w), 0);
    EXPECT_EQ(val("select ls_status from jxc_lsxsd where gl_djh=?1", {{QString(), number}}), "1");
    EXPECT_EQ(row("select kc_sl,kc_zsl from jxc_kcsp where g_sn='10010001'"), "19|19");
    EXPECT_DOUBLE_EQ(num("select sum(gl_sl) from jxc_goodslist where gl_djh=?1", {{QString(), number}}), 2);

    {
        ScriptedHooks h;
        h.answerYes(QStringLiteral("您的操作将取消当前选中的已审核单据：") + number);
        ASSERT_TRUE(unCheckXsdj(number));
    }
    EXPECT_EQ(figures(), before);
}

TEST_F(SpxsPending, LinesCustomersAndDeletion)
{
    pendingSlip("XS16010510001", "二楼", {{"10010001", 2, 30, 10}, {"10010002", 1, 20, 8}});
    pendingSlip("XS16010510002", "", {{"10010002", 3, 20, 8}});
    TF_Spxs* w = open();
    EXPECT_EQ(listed(w), 2);
    docwin::PendingTab* t = w->pending();

    t->tchkKey->setText("二楼");
    w->btnSearch2Click();
    EXPECT_EQ(listed(w), 1);
    t->tchkKey->clear();
    t->tPartyName->setText("全部客户");
    w->btnSearch2Click();
    EXPECT_EQ(listed(w), 2);

    // The newest first: XS…0002 holds one line; deleting it takes the slip.
    ASSERT_EQ(t->currentNumber(), "XS16010510002");
    {
        ScriptedHooks h;
        h.answerYes("您确定要删除当前选中的商品吗！");
        t->deleteLine();
    }
    EXPECT_EQ(val("select count(*) from jxc_lsxsd where gl_djh='XS16010510002'"), "0");
    ASSERT_EQ(listed(w), 1);
    {
        ScriptedHooks h;
        h.answerYes("您确定要删除当前选中的商品吗！");
        t->deleteLine();   // 2 × 30 goes; 1 × 20 stays
    }
    EXPECT_EQ(row("select ls_yfje,ls_sfje from jxc_lsxsd where gl_djh='XS16010510001'"), "20|20");
    {
        ScriptedHooks h;
        h.answerYes("您确定要删除“待审核”单据吗！");
        t->deleteDocument();
    }
    EXPECT_EQ(listed(w), 0);
    EXPECT_EQ(val("select count(*) from jxc_lsxssp where gl_djh='XS16010510001'"), "0");
    EXPECT_FALSE(t->btnLineAdd->isEnabled());
}

// Deleting a pending slip cannot be undone: the question waits for the clerk's choice,
// and a Return answers No.
TEST_F(SpxsPending, AReturnAtTheDeleteQuestionKeepsTheSlip)
{
    pendingSlip("XS16010510001", "", {{"10010001", 2, 30, 10}});
    TF_Spxs* w = open();
    ASSERT_EQ(listed(w), 1);
    {
        ScriptedHooks h;
        h.expectMessage("您确定要删除“待审核”单据吗！", ui::Yes).whileShown([] { testing_support::typeAsPerson("\r"); });
        w->pending()->deleteDocument();
    }
    EXPECT_EQ(val("select count(*) from jxc_lsxssp where gl_djh='XS16010510001'"), "1");
    EXPECT_EQ(listed(w), 1);
}

// The customer filter of the pending tab highlights the customer whose whole name was
// typed, not the first one whose name holds it, and F5 takes that one.
TEST_F(SpxsPending, TheCustomerFilterTakesTheCustomerNamedInFull)
{
    execSql("insert into jxc_khxx (kh_sn,kh_name,kh_forbid,kt_sn) select v.column1,v.column2,0,k.kt_sn from (values "
            "('100002','城东书店二部'),('100003','城东书店')) v, jxc_khxx k where k.kh_sn='100001'");
    TF_Spxs* w = open();
    testing_support::showActive(w);
    w->findChild<QTabWidget*>()->setCurrentIndex(1);
    docwin::PendingTab* t = w->pending();
    t->tPartyName->setFocus();
    t->tPartyName->selectAll();
    testing_support::typeText(t->tPartyName, QStringLiteral("城东书店"));
    ASSERT_TRUE(t->partyPanel->isVisible());
    EXPECT_EQ(t->partyGrid->visibleRowCount(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_FALSE(t->partyPanel->isVisible());
    EXPECT_EQ(t->tPartyName->text(), QStringLiteral("城东书店"));
    w->hide();
}

TEST_F(SpxsPending, ChangingTheHeaderRenumbersAndTheListFollows)
{
    registerSpxsWindows();
    pendingSlip("XS16010510001", "", {{"10010001", 2, 30, 10}});
    TF_Spxs* w = open();
    docwin::PendingTab* t = w->pending();
    ASSERT_TRUE(t->btnDate->isEnabled());
    ScriptedHooks h;
    h.expectDialog("TF_ModiDateXs", [](QDialog* d) {
        auto* f = static_cast<TF_ModiDateXs*>(d);
        EXPECT_EQ(f->gldjh->text(), "XS16010510001");
        f->dateCg->setText("2016-01-09");
        EXPECT_TRUE(f->btnSaveClick());
        return f->result();
    });
    t->changeDate();
    EXPECT_EQ(t->currentNumber(), "XS16010910001");
    EXPECT_EQ(row("select ls_xsrq,ls_status from jxc_lsxsd where gl_djh='XS16010910001'"), "2016-01-09|0");
    EXPECT_EQ(val("select count(*) from jxc_lsxssp where gl_djh='XS16010910001'"), "1");
    EXPECT_TRUE(modiDateOk.isEmpty());
    EXPECT_TRUE(selGSn.isEmpty());
}

// 修改 of a pending slip keeps the slip's own customer, even one set 禁用 since, which
// no new slip may choose: saved unchanged and audited, the debt stays on that customer.
// A customer gone from the file (a peer program) is refused rather than replaced.
TEST_F(SpxsPending, TheHeaderDialogKeepsTheSlipsOwnCustomer)
{
    registerSpxsWindows();
    execSql("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid) values ('100002','书友会','SYH',1)");
    const struct {
        const char* step;
        const char* customerRow;   // what the file holds of the slip's customer
        bool saved;
    } cases[] = {
        {"disabled", "update jxc_khxx set kh_forbid=1 where kh_sn='100002'", true},
        {"gone", "delete from jxc_khxx where kh_sn='100002'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        execSql("delete from jxc_lsxsd");
        execSql("delete from jxc_lsxssp");
        pendingSlip("XS16010510001", "", {{"10010001", 1, 30, 10}});
        execSql("update jxc_lsxsd set kh_sn='100002',ls_jsfs=1,ls_sfje=0");
        execSql(c.customerRow);
        TF_Spxs* w = open();
        docwin::PendingTab* t = w->pending();
        ASSERT_EQ(listed(w), 1);
        ScriptedHooks h;
        h.expectDialog("TF_ModiDateXs", [&c, &h](QDialog* d) {
            auto* f = static_cast<TF_ModiDateXs*>(d);
            if (c.saved) {
                EXPECT_EQ(f->comKh->currentSn(), "100002");
                EXPECT_EQ(f->comKh->currentText(), "书友会");
            } else {
                EXPECT_EQ(f->comKh->currentIndex(), -1);
                h.expectMessage("请选择客户！", ui::Ok, true);
            }
            f->findChild<QPushButton*>("btnSave")->click();
            if (!c.saved)
                f->findChild<QPushButton*>("btnExit")->click();
            return f->result();
        });
        t->changeDate();
        EXPECT_TRUE(h.allDone());
        EXPECT_EQ(val("select kh_sn from jxc_lsxsd where gl_djh='XS16010510001'"), "100002");
        if (!c.saved)
            continue;
        h.answerYes("您的操作将审核当前列表中所有未审核的单据，确认吗？");
        t->auditAll();
        EXPECT_EQ(row("select k_ghskh,k_yfje from jxc_ysyfk where gl_djh='XS16010510001'"), "100002|30");
        EXPECT_EQ(val("select count(*) from jxc_ysyfk where k_ghskh='100001'"), "0");
    }
}

// Audit-all after the till sold from the same file: slips of three back months post
// one after another with no idle moment between; each month row must hold the
// warehouse's stock right after its own slip, not a later slip's.
TEST_F(SpxsPending, AuditAllAfterTheTillSoldLeavesEachMonthAtTheStockRightAfterItsSlip)
{
    // an earlier posting of the session: the connection keeps the warehouse's total
    Slip morning;
    morning.djh = "XS16040110001";
    morning.rq = "2016-04-01";
    morning.lines = {{"10010001", 1, 30, 10}};
    writeSlip(morning);
    checkLsxsd(morning.djh);
    {
        db::Database till;
        till.open(ADOConn().path(), false);
        till.exec("update jxc_kcsp set kc_sl=kc_sl-1,kc_zsl=kc_zsl-1 where g_sn='10010001' and ck_sn='100001'");
    }
    for (int m = 1; m <= 3; ++m) {
        Slip s;
        s.djh = QStringLiteral("XS160%10510001").arg(m);
        s.rq = QStringLiteral("2016-0%1-05").arg(m);
        s.lines = {{"10010002", double(m), 20, 4}};
        writeSlip(s);
        execSql("update jxc_lsxsd set ls_status=0,ls_checker='',ls_chkrq='' where gl_djh=?1", {{QString(), s.djh}});
    }
    const double before = num("select sum(kc_sl) from jxc_kcsp where ck_sn='100001'");
    const double valueBefore = num("select sum(kc_sl*kc_cbj) from jxc_kcsp where ck_sn='100001'");
    ASSERT_EQ(before, 28);   // 20 + 10, less the morning's slip and the till's sale
    TF_Spxs* w = open();
    {
        ScriptedHooks h;
        h.answerYes("您的操作将审核当前列表中所有未审核的单据，确认吗？");
        w->pending()->auditAll();
    }
    QCoreApplication::processEvents();
    // the slips in the order they posted, each taking its month's number of 书乙 at 4
    double sl = before, zje = valueBefore;
    const QStringList order = rows("select substr(gl_kdrq,1,7),gl_sl from jxc_goodslist where gl_djh like 'XS1601%' "
                                   "or gl_djh like 'XS1602%' or gl_djh like 'XS1603%' order by id");
    ASSERT_EQ(order.size(), 3);
    for (const QString& posted : order) {
        const QString month = posted.section('|', 0, 0);
        sl -= posted.section('|', 1).toDouble();
        zje -= posted.section('|', 1).toDouble() * 4;
        EXPECT_EQ(row("select js_sl,js_zje from jxc_kcjs where js_rq=?1 and ck_sn='100001'", {{QString(), month}}),
                  QStringLiteral("%1|%2").arg(sl).arg(zje))
            << month.toStdString();
    }
}

} // namespace
