// Money records (registrations, invoices, expenses and income, cash entries) name staff
// members, parties and accounts as goods documents do: none of those rows goes while a
// pending record names it, a rename of an account reaches the records, and an audit
// refuses an account that is gone.
#include "money_fixture.h"
#include "../support/grid_find.h"
#include "../support/scripted_hooks.h"
#include "accounts/cash_post.h"
#include "accounts/fyjsr_post.h"
#include "accounts/regs_entry.h"
#include "accounts/skfk_post.h"
#include "accounts/tf_yhzh.h"
#include "accounts/tf_ysksk.h"
#include "accounts/yhzh_edit.h"
#include "masterdata/tf_ghsgl.h"
#include "masterdata/tf_khgl.h"
#include "masterdata/tf_user.h"
#include "platform/db/dberror.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

using money_test::MoneyTest;
using testing_support::ScriptedHooks;

namespace {

using testing_support::selectShownRow;

// Picks both the list window a delete goes through and the word the refusal uses for the row.
enum class Row { Staff, Customer, Supplier, Account };

// Sets up one staff member, customer and supplier, all coded 100002, and an account known by name,
// so the tests can point a record at any of them and try to delete it.
class RecordsNameRows : public MoneyTest {
protected:
    void SetUp() override
    {
        MoneyTest::SetUp();
        // The session runs under 100001, so the staff row 100002 being deleted is not the one
        // logged in.
        loginRSn = "100001";
        loginASn = "100001";
        execSql("insert into jxc_user (u_sn,u_name) values ('100002','甲')");
        execSql("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kt_sn,kt_name,kh_lwje,kh_default,kh_forbid,ck_sn,ck_name,kh_uname,"
                "kh_usn) values ('100002','东方书屋','DFSW','1001','一级',0,0,0,'-1','所有仓库','','')");
        execSql("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid,ghs_lwje) values ('100002','新华书店','XHSD',0,0)");
        cash::Account a;
        a.type = "农行";
        a.name = "农行帐号";
        a.date = QDate::currentDate().addDays(-30).toString("yyyy-MM-dd");
        cash::addAccount(a);
    }

    // Presses 删除 on the row's list window; returns what it said (the row must stay).
    static QString deleteFromItsList(Row row)
    {
        // Notices are allowed, so the refusal is kept for lastMessage instead of having to be
        // scripted. No answer to a confirm question is scripted, as the refusal has to come
        // without one.
        ScriptedHooks h;
        h.setAllowNotices(true);
        switch (row) {
        case Row::Staff: {
            TF_User* w = ui::keptForm(F_User);
            w->formActivate();
            selectShownRow(w->grid, "u_sn", "100002");
            w->btn_DeleClick();
            break;
        }
        case Row::Customer:
        case Row::Supplier: {
            // The casts give both branches one type, which the conditional operator needs for two
            // different window classes.
            PartyList* w = row == Row::Customer ? static_cast<PartyList*>(ui::keptForm(F_Khgl))
                                                : static_cast<PartyList*>(ui::keptForm(F_Ghsgl));
            w->formActivate();
            selectShownRow(w->grid, row == Row::Customer ? "kh_sn" : "ghs_sn", "100002");
            w->btnDelClick();
            break;
        }
        case Row::Account: {
            TF_Yhzh* w = ui::keptForm(F_Yhzh);
            w->formActivate();
            EXPECT_TRUE(w->list().locate("yh_name", "农行帐号"));
            w->btnDeleClick();
            break;
        }
        }
        return h.lastMessage();
    }

    static QString stillThere()
    {
        // Joins four counts into one text in the order staff, customer, supplier, account: "1111"
        // means all are there, "1011" that the customer has gone.
        return val("select (select count(*) from jxc_user where u_sn='100002')||(select count(*) from jxc_khxx where "
                   "kh_sn='100002')||(select count(*) from jxc_ghsxx where ghs_sn='100002')||(select count(*) from "
                   "jxc_yhzh where yh_name='农行帐号')");
    }
};

// Every kind of pending money record keeps the staff member, party and account it names.
TEST_F(RecordsNameRows, NoRowAPendingRecordNamesIsDeleted)
{
    // %1 takes the word for the row and %2 the record's kind and number.
    const QString inUse = QStringLiteral("该%1在未审核的%2中使用，不能删除！");
    // k_fkfs holds an account name only in the SK and FK rows; the YS and YF rows carry 应收款 or 应付款
    // there, so their lists leave Account out.
    const struct {
        const char* insert;
        const char* record;   // as the refusal names it
        QList<Row> names;
    } cases[] = {
        {"insert into jxc_ysyfk_dj (gl_djh,k_djlx,k_type,k_fkfs,k_yfje,k_check,u_sn,k_ghskh) values "
         "('YS26010110001','YS','kh','应收款',30,0,'100002','100002')",
         "应收款登记YS26010110001", {Row::Staff, Row::Customer}},
        {"insert into jxc_ysyfk_dj (gl_djh,k_djlx,k_type,k_fkfs,k_yfje,k_check,u_sn,k_ghskh) values "
         "('YF26010110001','YF','ghs','应付款',30,0,'100002','100002')",
         "应付款登记YF26010110001", {Row::Staff, Row::Supplier}},
        {"insert into jxc_ysyfk_dj (gl_djh,k_djlx,k_type,k_fkfs,k_sfje,k_check,u_sn,k_ghskh) values "
         "('SK26010110001','SK','kh','农行帐号',20,0,'100002','100002')",
         "收款登记SK26010110001", {Row::Staff, Row::Customer, Row::Account}},
        {"insert into jxc_ysyfk_dj (gl_djh,k_djlx,k_type,k_fkfs,k_sfje,k_check,u_sn,k_ghskh) values "
         "('FK26010110001','FK','ghs','农行帐号',20,0,'100002','100002')",
         "付款登记FK26010110001", {Row::Staff, Row::Supplier, Row::Account}},
        {"insert into jxc_fpdjb (gl_djh,fp_type,fp_check,u_sn,fp_ghskh) values ('FP26010110001','kh',0,'100002','100002')",
         "销售发票FP26010110001", {Row::Staff, Row::Customer}},
        {"insert into jxc_fpdjb (gl_djh,fp_type,fp_check,u_sn,fp_ghskh) values ('FP26010110002','ghs',0,'100002','100002')",
         "进货发票FP26010110002", {Row::Staff, Row::Supplier}},
        {"insert into jxc_yyfy (gl_djh,fy_flag,fy_chk,fy_je,u_sn,fy_kmmc) values ('FY26010110001','1','0',-5,'100002','农行帐号')",
         "费用单FY26010110001", {Row::Account}},
        {"insert into jxc_yyfy (gl_djh,fy_flag,fy_chk,fy_je,u_sn,fy_kmmc) values ('SR26010110001','2','0',5,'100002','农行帐号')",
         "收入单SR26010110001", {Row::Account}},
    };
    const auto word = [](Row r) {
        switch (r) {
        case Row::Staff: return QStringLiteral("员工");
        case Row::Customer: return QStringLiteral("客户");
        case Row::Supplier: return QStringLiteral("供货商");
        case Row::Account: return QStringLiteral("账户");
        }
        return QString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // Emptying the three tables first leaves only this case's record to be named; with an
        // older one still pending the message could name that instead.
        for (const char* table : {"jxc_ysyfk_dj", "jxc_fpdjb", "jxc_yyfy"})
            execSql(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        execSql(QString::fromUtf8(c.insert));
        // One record is tried against each row it names. The deletes are all refused, so the next
        // one finds its row still there.
        for (Row r : c.names)
            EXPECT_EQ(deleteFromItsList(r), inUse.arg(word(r), QString::fromUtf8(c.record)));
        EXPECT_EQ(stillThere(), "1111");
    }
    // An expense's or income's handler, and a cash entry's rows, were already business.
    execSql("insert into jxc_xjyh (gl_djh,xj_rq,xj_chk,xj_dlx,u_name,xj_je,xj_ljje,xj_kmmc) values "
            "('XC26010110001','2026-01-02','0','现金银行付款','甲',-5,0,'农行帐号')");
    // The cash entry names the member by name, 甲, and not by code.
    EXPECT_EQ(deleteFromItsList(Row::Staff), "该员工已发生过业务，不能删除！");
    // The income record of the last case is still pending and names this account too, so the check
    // for past business has to come before the one for pending records.
    EXPECT_EQ(deleteFromItsList(Row::Account), "该账户已发生过业务，不能删除！");
    EXPECT_EQ(stillThere(), "1111");

    // Audited, the records are the past: the party may go (no balance was posted here).
    execSql("delete from jxc_xjyh where gl_djh='XC26010110001'");
    execSql("update jxc_ysyfk_dj set k_check=1");
    execSql("update jxc_fpdjb set fp_check=1");
    execSql("update jxc_yyfy set fy_chk='1'");
    ScriptedHooks h;
    TF_Khgl* k = ui::keptForm(F_Khgl);
    k->formActivate();
    selectShownRow(k->grid, "kh_sn", "100002");
    // Now the question does come. Only the customer is deleted, so only its count is read.
    h.answerYes("您确定要删除当前客户吗！");
    k->btnDelClick();
    EXPECT_EQ(val("select count(*) from jxc_khxx where kh_sn='100002'"), "0");
}

// A rename through the account dialog reaches every record naming the account, so the
// modify dialog of a pending collection shows it and its audit posts to it; an audit
// of a record whose account is gone (another program removed it) is refused.
TEST_F(RecordsNameRows, ARenameReachesTheRecordsAndAnAuditRefusesAGoneAccount)
{
    // Both records are dated today, which keeps the collection within the period the list window
    // searches below.
    const Params today{{QString(), QDate::currentDate().toString("yyyy-MM-dd")}};
    execSql("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_djlx,k_type,k_fkfs,k_sfje,k_yfje,k_flag,k_check,u_sn,k_ghskh,k_djtxt) "
            "values ('SK26010210001',?1,'SK','kh','农行帐号',20,0,-1,0,'100002','100001','收款')",
            today);
    execSql("insert into jxc_yyfy (gl_djh,fy_rq,fy_flag,fy_chk,fy_je,u_sn,de_sn,fy_kmmc,fy_lx) values "
            "('FY26010210001',?1,'1','0',-5,'100002','100001','农行帐号','费用')",
            today);
    // Two goods documents name the account as well; the rename has to reach four tables in all.
    execSql("insert into jxc_jhd (j_sn,j_kmmc,j_status) values ('CJ26010210001','农行帐号',0)");
    execSql("insert into jxc_lsxsd (gl_djh,ls_kmmc,ls_status) values ('XS26010210001','农行帐号',0)");

    ScriptedHooks h;
    {
        TF_Yhzh* w = ui::keptForm(F_Yhzh);
        w->formActivate();
        ASSERT_TRUE(w->list().locate("yh_name", "农行帐号"));
        // The handler is scripted before the click, because btnModiClick opens the dialog and runs
        // it to its end before returning.
        h.expectDialog("TF_Yhzh_Modi", [](QDialog* d) {
            auto* f = static_cast<YhzhEditForm*>(d);
            f->tname()->setText("农业银行");
            EXPECT_TRUE(f->btnSaveClick());
            return int(QDialog::Accepted);
        });
        w->btnModiClick();
    }
    // group_concat promises no order here, which does not matter as the four values are equal. A
    // table the rename missed would show the old name among them.
    EXPECT_EQ(val("select group_concat(n) from (select k_fkfs as n from jxc_ysyfk_dj union all select fy_kmmc from "
                  "jxc_yyfy union all select j_kmmc from jxc_jhd union all select ls_kmmc from jxc_lsxsd)"),
              "农业银行,农业银行,农业银行,农业银行");

    // The collection's modify dialog, saved as shown, keeps the account.
    auto* w = ui::keptForm(F_Ysksk);
    w->formActivate();
    w->partyBox()->setText("普通");
    // The filter narrows the picker to the typed text and OK takes the party from it, so both have
    // to run before the search.
    w->pickerFilter();
    w->btnPickerOKClick();
    w->btnSearch1Click();
    ASSERT_EQ(w->list().recordCount(), 1);
    h.expectDialog("TF_Ysksk_Sele", [](QDialog* d) {
        auto* f = static_cast<RegEntryForm*>(d);
        EXPECT_EQ(f->comYhzh()->currentText(), "农业银行");
        EXPECT_EQ(f->comUser()->currentSn(), "100002");
        // Saves through the real button with nothing changed, so what is stored afterwards is what
        // the dialog loaded.
        f->findChild<QPushButton*>("btnOK")->click();
        return f->result();
    });
    w->btn_ModiClick();
    EXPECT_EQ(val("select k_fkfs||'|'||u_sn from jxc_ysyfk_dj"), "农业银行|100002");
    ASSERT_TRUE(checkSkd("SK26010210001"));
    // The collection posts its 20 as money in; the expense is stored as -5 already and posts with
    // that sign.
    EXPECT_EQ(money_test::rec("select xj_kmmc,xj_je from jxc_xjyh where gl_djh='SK26010210001'"), "农业银行|20");
    ASSERT_TRUE(fyjsr::checkFy("FY26010210001"));
    EXPECT_EQ(money_test::rec("select xj_kmmc,xj_je from jxc_xjyh where gl_djh='FY26010210001'"), "农业银行|-5");

    // Gone: nothing of either audit is written.
    ASSERT_TRUE(unCheckSkd("SK26010210001"));
    ASSERT_TRUE(fyjsr::unCheckFy("FY26010210001"));
    // Deleted straight from the table, since the account window refuses while pending records name
    // the account.
    execSql("delete from jxc_yhzh where yh_name='农业银行'");
    // Taken after the account is removed, so a later difference can only come from the audits.
    const QStringList before = books() + rows("jxc_yyfy");
    const struct {
        bool (*audit)(const QString&);
        const char* djh;
        const char* refusal;
    } gone[] = {
        {&checkSkd, "SK26010210001", "收款登记SK26010210001的账户不存在，不能审核！"},
        {&fyjsr::checkFy, "FY26010210001", "费用单FY26010210001的账户不存在，不能审核！"},
    };
    // An audit that returns, whether true or false, is a failure here: the refusal has to arrive
    // as db::Refusal. Another exception type is not caught and fails the test as well.
    for (const auto& g : gone) {
        try {
            g.audit(QString::fromLatin1(g.djh));
            ADD_FAILURE() << g.djh << " audited";
        } catch (const db::Refusal& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(g.refusal));
        }
    }
    // Either nothing was written or it was rolled back; the check does not tell which.
    EXPECT_EQ(books() + rows("jxc_yyfy"), before);
}

} // namespace
