#include "purch_fixture.h"
#include "../support/key_entry.h"
#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/textutil.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgjh_post.h"
#include "purchasing/cgjh_windows.h"
#include "purchasing/tf_cgjh.h"
#include "purchasing/tf_cgjh_check.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using purch_test::PurchTest;

namespace {

using purch_test::kFirstReceipt;

class CgjhCheck : public PurchTest {
protected:
    void SetUp() override
    {
        PurchTest::SetUp();
        registerCgjhWindows();
        qxShowCbj = true;
        csXjyh = "1";
    }

    // The pending list as the receipt window's pending tab fills it, newest first.
    static db::DataSet& openPending()
    {
        db::DataSet& q = DM().Q("Q_Shdj");
        openQuerySql(q, "select a.*,a.j_yfje-a.j_sfje-a.j_yhje as wfje,b.ghs_name,c.ck_name,d.u_name from jxc_jhd a,"
                        "jxc_ghsxx b,jxc_ckxx c,jxc_user d where a.ghs_sn=b.ghs_sn and a.ck_sn=c.ck_sn and "
                        "a.u_sn=d.u_sn and a.j_status=0 order by a.id desc");
        return q;
    }
    // Runs the audit of the current row; the dialog is driven by `drive` when it opens.
    void audit(std::function<void(TF_Cgjh_Check*)> drive)
    {
        hooks->expectDialog("TF_Cgjh_Check", [drive](QDialog* d) {
            drive(static_cast<TF_Cgjh_Check*>(d));
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(ui::openWindow("TF_Cgjh_Check"));
    }
};

TEST_F(CgjhCheck, ShowsTheCurrentRowOfThePendingList)
{
    Receipt older;
    older.jsfs = 1;
    older.sf = 30;
    older.account = "工行帐号";
    receipt(older, {{"10010001", 10, 10}});
    execSql("update jxc_jhd set j_sn2='YS-7' where j_sn=?1", {{QString(), kFirstReceipt}});
    Receipt newer;
    newer.sn = "CJ16030110002";
    receipt(newer, {{"10010002", 5, 1}});
    db::DataSet& q = openPending();
    q.next();   // the older receipt

    audit([](TF_Cgjh_Check* c) {
        EXPECT_EQ(c->windowTitle(), "单据审核确认");
        EXPECT_EQ(c->labDjh->text(), kFirstReceipt);
        EXPECT_EQ(c->labSn2->text(), "YS-7");
        EXPECT_EQ(c->labRq->text(), "2016-03-01");
        EXPECT_FALSE(c->labGhs->text().isEmpty());
        EXPECT_FALSE(c->labCk->text().isEmpty());
        EXPECT_FALSE(c->labUser->text().isEmpty());
        EXPECT_EQ(c->labAName->text(), "admin");
        EXPECT_EQ(c->labYfje->text(), "100");
        EXPECT_DOUBLE_EQ(c->tsfje->value(), 30);
        EXPECT_EQ(c->comJsfs->currentText(), "余款记入应付帐");
        EXPECT_EQ(c->comYhzh->currentText(), "工行帐号");
        EXPECT_EQ(c->tnote->text(), "备注");
        EXPECT_FALSE(c->comYhzh->isHidden());
        EXPECT_FALSE(c->tsfje->isHidden());
        testing_support::saveScreenshot(c, "TF_Cgjh_Check");
        c->pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(val("select count(*) from jxc_jhd where j_status=0"), "2");

    // Without the cash journal no account; without the cost right no amounts.
    csXjyh = "0";
    qxShowCbj = false;
    audit([](TF_Cgjh_Check* c) {
        EXPECT_TRUE(c->comYhzh->isHidden());
        EXPECT_TRUE(c->tsfje->isHidden());
        EXPECT_TRUE(c->labYfje->isHidden());
        c->btnCancelClick();
    });
    EXPECT_EQ(val("select count(*) from jxc_jhd where j_status=0"), "2");
}

// What is confirmed in the dialog is what gets posted: settlement, paid amount,
// note and account.
TEST_F(CgjhCheck, TheConfirmedValuesArePosted)
{
    const struct {
        const char* name;
        int jsfs;
        double paid;
        const char* header;     // j_status|j_checker|j_jsfs|j_yfje|j_sfje|j_yhje|j_kmmc
        const char* payables;   // k_yfje|k_sfje|k_ljje
    } cases[] = {
        {"settled by the paid amount", 0, 90, "1|admin|0|90|90|0|建行帐号|", "90|90|0|\n"},
        {"the rest to payables", 1, 30, "1|admin|1|100|30|0|建行帐号|", "100|30|70|\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"jxc_jhd", "jxc_jhsp", "jxc_ysyfk", "jxc_kcsp", "jxc_goodslist"})
            execSql(QStringLiteral("delete from ") + QLatin1String(t));
        execSql("delete from jxc_xjyh where gl_djh<>''");
        receipt({}, {{"10010001", 10, 10}});
        openPending();
        audit([&c](TF_Cgjh_Check* d) {
            d->comJsfs->setCurrentIndex(c.jsfs);
            d->tsfje->setValue(c.paid);
            d->comYhzh->selectText("建行帐号");
            d->tnote->setText(" 到货 ");
            d->pressKey(Qt::Key_F5);
        });
        EXPECT_EQ(snapshot("jxc_jhd", "j_status,j_checker,j_jsfs,j_yfje,j_sfje,j_yhje,j_kmmc"),
                  QString::fromUtf8(c.header) + "\n");
        EXPECT_EQ(val("select j_chkrq||'/'||j_note from jxc_jhd"),
                  QDate::currentDate().toString("yyyy-MM-dd") + "/到货");
        EXPECT_EQ(snapshot("jxc_ysyfk", "k_yfje,k_sfje,k_ljje"), QString::fromUtf8(c.payables));
        EXPECT_DOUBLE_EQ(num("select xj_je from jxc_xjyh where gl_djh=?1 and xj_kmmc='建行帐号'", kFirstReceipt), -c.paid);
        EXPECT_DOUBLE_EQ(stock("10010001").zsl, 10);
        expectStockMatchesLedger();
        expectCashContinuous();
    }
}

// Refusals: a stock-take dated after today, a receipt whose supplier is gone and a
// receipt audited meanwhile. None of them writes to the books.
TEST_F(CgjhCheck, RefusedAuditsWriteNothing)
{
    receipt({}, {{"10010001", 10, 10}});
    const QString before = books();
    const QString later = QDate::currentDate().addDays(3).toString("yyyy-MM-dd");

    // no row: no dialog
    DM().Q("Q_Shdj").close();
    EXPECT_TRUE(ui::openWindow("TF_Cgjh_Check"));
    openPending();

    // A stock-take entered while the dialog was open refuses the audit.
    const struct {
        int status;
        QString message;
    } stockTakes[] = {
        {0, "还有未审核的库存盘点单，请先审核库存盘点单，\r\n\r\n在库存盘点单未审核之前不能审核任何单据！"},
        {1, "在单据‘" + kFirstReceipt + "’之后已做过盘点，\r\n\r\n在盘点日期之前不能审核任何单据！"},
    };
    for (const auto& s : stockTakes) {
        audit([&](TF_Cgjh_Check* c) {
            execSql("insert into jxc_kcpd (gl_djh,pd_rq,pd_status,ck_sn) values ('PD1',?1,?2,'100001')",
                    {{QString(), later}, {QString(), s.status}});
            hooks->expectMessage(s.message, ui::Ok, true);
            c->btnOKClick();
        });
        execSql("delete from jxc_kcpd");
        EXPECT_EQ(books(), before);
        EXPECT_EQ(val("select j_status from jxc_jhd"), "0");
    }

    // The supplier was removed while the list was open: the error is shown, the
    // receipt stays pending and the dialog closes.
    execSql("update jxc_jhd set ghs_sn='999999'");
    audit([this](TF_Cgjh_Check* c) {
        hooks->expectMessage("单据" + kFirstReceipt + "的供货商、仓库或经办人不存在，不能审核！", ui::Ok, true);
        c->btnOKClick();
    });
    EXPECT_EQ(books(), before);
    EXPECT_EQ(val("select j_status from jxc_jhd"), "0");
    execSql("update jxc_jhd set ghs_sn='100001'");

    // Audited since the list was read: not posted a second time, and a pending
    // copy of the number left behind is removed.
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
    execSql("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,u_sn,j_status,a_name) "
            "values (?1,'100001','100001','2016-03-01','100001',0,'admin')",
            {{QString(), kFirstReceipt}});
    const QString posted = books();
    audit([](TF_Cgjh_Check* c) {
        EXPECT_FALSE(c->saveCheckedValueTab2());
        c->btnCancelClick();
    });
    EXPECT_EQ(books(), posted);
    EXPECT_EQ(val("select group_concat(j_status) from jxc_jhd"), "1");
}

// From the receipt window's pending tab: the audit of the selected receipt goes
// through this dialog, and the list no longer shows it afterwards.
TEST_F(CgjhCheck, AuditOneFromThePendingTab)
{
    csShdj = "0";
    receipt({}, {{"10010001", 10, 10}});
    TF_Cgjh* w = ui::keptForm(F_Cgjh);
    w->formActivate();
    w->tabs->setCurrentIndex(1);
    w->btnSearch2Click();
    ASSERT_EQ(w->pending->currentNumber(), kFirstReceipt);
    EXPECT_TRUE(w->pending->btnAuditOne->isEnabled());
    hooks->expectDialog("TF_Cgjh_Check", [](QDialog* d) {
        auto* c = static_cast<TF_Cgjh_Check*>(d);
        EXPECT_EQ(c->labDjh->text(), kFirstReceipt);
        c->btnOKClick();
        return int(QDialog::Accepted);
    });
    w->btnRChkClick();
    EXPECT_EQ(val("select j_status from jxc_jhd where j_sn=?1", kFirstReceipt), "1");
    EXPECT_EQ(w->pending->listGrid->visibleRowCount(), 0);
    expectStockMatchesLedger();
}

// The keyboard alone: Tab reaches 审核通过(F5); Return on it moves on and audits
// nothing (Enter never presses a button), Space on it audits, as a click does.
TEST_F(CgjhCheck, ReturnOnTheFocusedAuditButtonMovesOnAndSpaceAudits)
{
    receipt({}, {{"10010001", 10, 10}});
    openPending();
    audit([](TF_Cgjh_Check* c) {
        testing_support::showActive(c);
        auto* ok = c->findChild<QPushButton*>("btnOK");
        ASSERT_TRUE(ok);
        ok->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ok, Qt::Key_Return);
        EXPECT_TRUE(c->isVisible()) << "Return audits nothing";
        EXPECT_NE(QApplication::focusWidget(), ok) << "Return moves on";
        EXPECT_EQ(getSqlValue("select j_status from jxc_jhd where j_sn=?1", {{QString(), kFirstReceipt}}), "0");
        ok->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ok, Qt::Key_Space);
        EXPECT_FALSE(c->isVisible()) << "the audit closed the dialog";
        c->hide();
    });
    EXPECT_EQ(val("select j_status from jxc_jhd where j_sn=?1", kFirstReceipt), "1");
}

} // namespace
