/*
 * Checks the customer and supplier ledger windows against documents posted around March 2016. The
 * fixture posts them through the real checking functions, openMarch loads that period, and lines
 * turns a data set into text that can be compared. The detail table gives a party's opening
 * balance and then its movements with a running balance; the summary gives opening, movements and
 * closing balance on one row. The tests then vary filters, disabled parties, collection from a
 * document and recomputation, and the last one repeats the basics for suppliers.
 */
#include "foundation/docwin/cell_colours.h"
#include "money_fixture.h"
#include "../support/scripted_hooks.h"
#include "accounts/ledger_js.h"
#include "accounts/skfk_post.h"
#include "accounts/tf_yfkgl.h"
#include "accounts/tf_yskgl.h"
#include "accounts/tf_yskgl_sk.h"
#include "accounts/wlzw_windows.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using money_test::MoneyTest;
using testing_support::ScriptedHooks;

namespace {

// Customer 100001 has rows before and inside March, customer 100002 only before it. That makes the
// difference between a carried balance and a movement in the period visible.
class LedgerLists : public MoneyTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: user 100001 and customer 100001, used below, are not
        // inserted here.
        MoneyTest::SetUp();
        execSql("insert into jxc_user (u_sn,u_name) values ('100002','小王')");
        execSql("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid) values ('100002','书友会','SYH',0)");
        // Customer 100001: 500 before March, 200 in March (by 小王), 50 collected in March.
        post("YS16021000001", "YS", "2016-02-10", 500);
        post("YS16030500001", "YS", "2016-03-05", 200, "100002");
        post("SK16032000001", "SK", "2016-03-20", 50);
        // Customer 100002: only a balance of 80 from January.
        post("YS16011500001", "YS", "2016-01-15", 80, "100001", "100002");
    }

    // Registers a document, sets its handler and party, then checks it. The update has to come
    // before the check, so that the ledger row is made for the right party and handler.
    static void post(const QString& djh, const QString& kind, const QString& date, double amount,
                     const QString& uSn = "100001", const QString& party = "100001")
    {
        registration(djh, kind, date, amount);
        execSql("update jxc_ysyfk_dj set u_sn=?1,k_ghskh=?2 where gl_djh=?3",
                {{QString(), uSn}, {QString(), party}, {QString(), djh}});
        // Kinds other than SK, FK and YF go to checkYskdj. A failed ASSERT here ends only this
        // helper, not the test that called it.
        ASSERT_TRUE(kind == "SK" ? checkSkd(djh) : kind == "FK" ? checkFkd(djh) : kind == "YF" ? checkYfkdj(djh)
                                                                                             : checkYskdj(djh));
    }

    // The dates are typed after activation and take effect with the search click.
    static TF_Yskgl* openMarch()
    {
        auto* w = ui::keptForm(F_Yskgl);
        w->formActivate();
        w->date1()->setText("2016-03-01");
        w->date2()->setText("2016-03-31");
        w->btnSearch1Click();
        return w;
    }

    // Rows of a data set as "field|field|..." for the given fields.
    static QStringList lines(db::DataSet& q, const QStringList& fields)
    {
        // The walk leaves the data set past its last row, so a test that needs a current row must
        // move to it afterwards.
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (const auto& f : fields)
                cells << q.fieldByName(f).asString();
            out << cells.join('|');
        }
        return out;
    }
};

TEST_F(LedgerLists, DetailHasOpeningLinesAndSummaryAddsUp)
{
    auto* w = openMarch();
    // An opening line is dated on the first day of the period and has no document number. The
    // balance then runs 500 + 200 = 700 and 700 - 50 = 650. Customer 100002 has no March movement
    // but still gets its opening line of 80.
    EXPECT_EQ(lines(w->detail(), {"k_ghskh", "k_rq", "k_djtxt", "k_qcje", "k_yfje", "k_sfje", "k_ljje", "gl_djh"}),
              (QStringList{"100001|2016-03-01|期初应收|500|0|0|500|", "100001|2016-03-05|txt|0|200|0|700|YS16030500001",
                           "100001|2016-03-20|txt|0|0|50|650|SK16032000001", "100002|2016-03-01|期初应收|80|0|0|80|"}));
    // The count includes the two opening lines as well as the two movements.
    EXPECT_EQ(w->detailGrid()->footerText("k_ghskh"), "记录数：4");
    // a closing balance that is not zero is drawn red, the other columns as they are
    EXPECT_TRUE(dynamic_cast<docwin::CellColours*>(w->detailGrid()->view()->itemDelegate()));
    EXPECT_EQ(w->cellColour(w->detailGrid(), 0, "k_ljje"), QColor(Qt::red));
    // An invalid colour means the rule leaves the cell as it is.
    EXPECT_FALSE(w->cellColour(w->detailGrid(), 0, "k_qcje").isValid());

    w->setDetail(false);
    // isHidden is used because isVisible would also be false while the window itself is not shown.
    EXPECT_FALSE(w->chkAll()->isHidden());
    // 500 + 200 - 50 = 650. Customer 100002 is missing because nothing moved for it in March.
    EXPECT_EQ(lines(w->summary(), {"k_ghskh", "kh_name", "qcje", "yfje", "sfje", "wfje"}),
              (QStringList{"100001|普通客户|500|200|50|650"}));
    // A party with a balance and no movement in the period only with 所有客户, even when disabled.
    execSql("update jxc_khxx set kh_forbid=1 where kh_sn='100002'");
    w->chkAll()->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand.
    w->chkAllClick();
    EXPECT_EQ(lines(w->summary(), {"k_ghskh", "qcje", "yfje", "sfje", "wfje"}),
              (QStringList{"100001|500|200|50|650", "100002|80|0|0|80"}));
    EXPECT_TRUE(dynamic_cast<docwin::CellColours*>(w->summaryGrid()->view()->itemDelegate()));
    EXPECT_EQ(w->cellColour(w->summaryGrid(), 1, "wfje"), QColor(Qt::red));
    EXPECT_FALSE(w->cellColour(w->summaryGrid(), 1, "yfje").isValid());
    // A supplier of the same code moving in the period does not hide the customer.
    execSql("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values ('100002','同号供货商','THGHS',0)");
    post("YF16031000001", "YF", "2016-03-10", 9, "100001", "100002");
    w->btnSearch1Click();
    EXPECT_EQ(w->summary().recordCount(), 2);
    w->setDetail(true);
    EXPECT_EQ(w->detail().recordCount(), 3);   // the disabled customer leaves the detail table
}

TEST_F(LedgerLists, HandlerAndPartyFilters)
{
    auto* w = openMarch();
    // This is user 100002, not the customer with the same code. The filter leaves one March
    // document and no opening line.
    ASSERT_TRUE(w->comUser()->selectSn("100002"));
    w->btnSearch1Click();
    EXPECT_EQ(lines(w->detail(), {"gl_djh", "u_name"}), (QStringList{"YS16030500001|小王"}));
    w->setDetail(false);
    // 小王's latest earlier row is none for 100001: opening 0.
    EXPECT_EQ(lines(w->summary(), {"k_ghskh", "qcje", "yfje", "wfje"}), (QStringList{"100001|0|200|200"}));

    w->comUser()->setCurrentIndex(0);
    w->setDetail(true);
    // Text that was not picked from the list must find nothing, rather than being ignored and
    // showing everyone.
    w->partyBox()->setText("typed, not picked");
    w->btnSearch1Click();
    EXPECT_EQ(w->detail().recordCount(), 0);
    // Lower-case syh has to match the stored SYH. No search click follows, so confirming the pick
    // must load the list itself.
    w->partyBox()->setText("syh");
    w->pickerFilter();
    w->btnPickerOKClick();
    EXPECT_EQ(lines(w->detail(), {"k_ghskh", "k_djtxt"}), (QStringList{"100002|期初应收"}));
}

TEST_F(LedgerLists, DocumentCollectionOnlyForSalesSlipsInTheDetail)
{
    // The sales slip is written straight into the ledger because post has no check for that kind.
    execSql("insert into jxc_ysyfk (gl_djh,k_rq,k_type,k_djlx,k_djtxt,k_yfje,k_sfje,k_qcje,k_ljje,k_ghskh,u_sn) "
            "values ('XS16030800001','2016-03-08','kh','XS','销售','30',0,0,0,'100001','100001')");
    auto* w = openMarch();
    registerWlzwWindows();
    // Collects the slip number from each collection dialog that opens; the last check uses it to
    // show that the two refused clicks opened none. It is declared before the hooks, so it
    // outlives the script that refers to it.
    QStringList opened;
    ScriptedHooks h;
    w->detail().locate("gl_djh", "XS16030800001");
    // The menu is never really popped up, so its state is refreshed by hand after each change of
    // row.
    w->updatePopupMenu();
    EXPECT_TRUE(w->popupDoc()->isEnabled());
    h.expectDialog("TF_Yskgl_Sk", [&](QDialog* d) {
        opened << static_cast<TF_Yskgl_Sk*>(d)->gldjh->text();
        return int(QDialog::Rejected);
    });
    w->btn_FukuanClick();
    EXPECT_EQ(opened, QStringList{"XS16030800001"});
    w->detail().first();   // the opening line
    w->updatePopupMenu();
    EXPECT_FALSE(w->popupDoc()->isEnabled());
    // This row has a document, but it is a registered receivable and not a sales slip, so the
    // click gives a message.
    w->detail().locate("gl_djh", "YS16030500001");
    h.expectMessage("只能对销售单进行收款！", ui::Ok, true);
    w->btn_FukuanClick();
    w->setDetail(false);
    h.expectMessage("收款只能在“明细表”进行！", ui::Ok, true);
    w->btn_FukuanClick();
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(LedgerLists, RecomputeRethreadsEveryPartyOrOne)
{
    // 999 cannot come from the posted amounts, so a row that was recomputed stands out from one
    // that was not.
    execSql("update jxc_ysyfk set k_ljje=999");
    // The 1 is a marker too: it shows whether the disabled customer's balance gets written.
    execSql("update jxc_khxx set kh_forbid=1,kh_lwje=1 where kh_sn='100002'");
    auto* w = openMarch();
    {
        ScriptedHooks h;
        h.expectDialog("TF_Yskgl_Js", [](QDialog* d) {
            auto* f = static_cast<LedgerJsForm*>(d);
            EXPECT_EQ(f->ghsname()->text(), "所有客户");
            EXPECT_EQ(f->ksrq()->text(), "2016-03-01");
            f->btnSaveClick();
            return int(QDialog::Rejected);
        });
        // The question comes up inside the dialog script, when btnSaveClick runs. After a No,
        // every ledger row must still hold 999.
        h.answerNo("重新计算可能会修改期末应收金额");
        w->btn_CxjsClick();
    }
    EXPECT_EQ(val("select count(*) from jxc_ysyfk where k_ljje<>999"), "0");
    {
        ScriptedHooks h;
        h.expectDialog("TF_Yskgl_Js", [](QDialog* d) {
            static_cast<LedgerJsForm*>(d)->btnSaveClick();
            return int(QDialog::Accepted);
        });
        h.answerYes("重新计算可能会修改期末应收金额").expectMessage("重新计算完成！", ui::Ok, true);
        w->btn_CxjsClick();
    }
    EXPECT_TRUE(editMode.isEmpty());
    // From the period start on: the February rows keep what they held.
    EXPECT_EQ(val("select k_ljje from jxc_ysyfk where gl_djh='YS16030500001'"), "1199");
    // The sum starts from the untouched February balance: 999 + 200 = 1199, then 1199 - 50 = 1149.
    EXPECT_EQ(val("select k_ljje from jxc_ysyfk where gl_djh='SK16032000001'"), "1149");
    EXPECT_EQ(val("select kh_lwje from jxc_khxx where kh_sn='100001'"), "1149");
    // Its only row is from January, before the period, so its balance stays 999 and replaces the
    // marker 1.
    EXPECT_EQ(val("select kh_lwje from jxc_khxx where kh_sn='100002'"), "999");   // disabled, re-threaded too
    // The third line is the March receipt, after the opening line and the receivable. The window
    // must have reloaded by itself, as no search was clicked.
    EXPECT_EQ(lines(w->detail(), {"k_ljje"}).value(2), "1149");
}

} // namespace

namespace {

// Supplier 100001 shares its code with the customer that SetUp posts for, so these lists also show
// that customer rows stay out of the supplier window.
TEST_F(LedgerLists, SupplierSideListsPayables)
{
    post("YF16021000001", "YF", "2016-02-10", 40);
    post("FK16031200001", "FK", "2016-03-12", 15);
    auto* w = ui::keptForm(F_Yfkgl);
    w->formActivate();
    EXPECT_EQ(w->partyBox()->objectName(), "tkey");
    w->date1()->setText("2016-03-01");
    w->date2()->setText("2016-03-31");
    w->btnSearch1Click();
    // The February payable of 40 becomes the opening line, and the payment of 15 brings it down to
    // 25.
    EXPECT_EQ(lines(w->detail(), {"k_ghskh", "ghs_name", "k_djtxt", "k_sfje", "k_ljje"}),
              (QStringList{"100001|普通供货商|期初应付|0|40", "100001|普通供货商|txt|15|25"}));
    w->setDetail(false);
    EXPECT_EQ(lines(w->summary(), {"ghs_name", "qcje", "yfje", "sfje", "wfje"}), (QStringList{"普通供货商|40|0|15|25"}));
    w->resize(1100, 420);
    testing_support::saveScreenshot(w, "tf_yfkgl_summary");
    w->setDetail(true);
    testing_support::saveScreenshot(w, "tf_yfkgl_detail");
}

} // namespace
