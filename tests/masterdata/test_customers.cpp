/*
 * Exercises the customer list with its add, modify, search and type dialogs against jxc_khxx and
 * the tables that refer to customers by number. Modal dialogs opened from the list are driven by
 * callbacks scripted beforehand, while others are activated directly and saved by calling their
 * methods. The windows pass choices through program-wide variables: seleFlag tells the add dialog
 * who opened it and reports success back, and openFrom tells the type list which dialog receives
 * the type. These variables are set before the window that reads them is used. Rows inserted by a
 * test appear after the list form is activated again.
 */
#include "party_fixture.h"
#include "../support/key_entry.h"
#include "../support/window_look.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "masterdata/party_common.h"
#include "masterdata/tf_khgl.h"
#include "masterdata/tf_khgl_add.h"
#include "masterdata/tf_khgl_modi.h"
#include "masterdata/tf_khgl_search.h"
#include "masterdata/tf_khgl_type.h"
#include "masterdata/tf_khgl_type_sele.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

// The built-in customer 100001, of type 1000, is present before any test inserts rows, so added
// customers are numbered from 100002.
class Customers : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        // With "0" the list does not restrict customers by warehouse. The list test switches it to
        // "1" to see that filter work.
        csShtc = QStringLiteral("0");
        csCgyh = QStringLiteral("0");
        loginRSn = QStringLiteral("100001");
        // staff: 100001 默认员工 (default row), then two salespersons
        execSql(QStringLiteral("insert into jxc_user (u_sn,u_name) values ('100002','小王'),('100003','小李')"));
        f = ui::keptForm(F_Khgl);
        f->formActivate();
    }
    // Writes a customer with no balance, no short code and no salespersons, open to all
    // warehouses. The type number and type name are stored as given and not looked up, so a caller
    // must pass a matching pair, or a number without a type row on purpose.
    static void addCustomer(const QString& sn, const QString& name, const QString& kt = QStringLiteral("1001"),
                            const QString& ktName = QStringLiteral("一级"))
    {
        execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kt_sn,kt_name,kh_lwje,kh_default,kh_forbid,ck_sn,ck_name,"
                               "kh_uname,kh_usn) values (?,?,'',?,?,0,0,0,'-1','所有仓库','','')"),
                {{QString(), sn}, {QString(), name}, {QString(), kt}, {QString(), ktName}});
    }
    // Makes the customer the current row, as the buttons of the list act on that one. The ASSERT
    // returns from this helper only, so the calling test continues after a failure.
    void select(const QString& sn)
    {
        auto& q = *f->grid->dataSet();
        // View rows and data set rows are numbered differently once the grid is filtered, so every
        // cell is read through sourceRow.
        for (int v = 0; v < f->grid->visibleRowCount(); ++v)
            if (q.cellText(f->grid->sourceRow(v), q.fieldIndex(QStringLiteral("kh_sn"))) == sn)
                f->grid->setCurrentViewRow(v);
        ASSERT_EQ(q.fieldByName(QStringLiteral("kh_sn")).asString(), sn);
    }
    // Gives the codes in the order shown, leaving out rows the grid's filter hides. Tests compare
    // the list as a whole, so the order counts too.
    QStringList shownCodes()
    {
        QStringList out;
        auto& q = *f->grid->dataSet();
        for (int v = 0; v < f->grid->visibleRowCount(); ++v)
            out << q.cellText(f->grid->sourceRow(v), q.fieldIndex(QStringLiteral("kh_sn")));
        return out;
    }
    // Sets every child both ways: a name missing from the list is unticked, so ticks from an
    // earlier use of the same dialog cannot remain.
    static void tick(PartyDialog* d, const QStringList& names)
    {
        QTreeWidgetItem* root = d->chkTree->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            root->child(i)->setCheckState(0, names.contains(root->child(i)->text(0)) ? Qt::Checked : Qt::Unchecked);
    }
    // The names come back in tree order, whatever the order in which they were ticked.
    static QStringList ticked(PartyDialog* d)
    {
        QStringList out;
        QTreeWidgetItem* root = d->chkTree->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->checkState(0) == Qt::Checked)
                out << root->child(i)->text(0);
        return out;
    }
    TF_Khgl* f = nullptr;
};

TEST_F(Customers, AddFromTheSalesSlipHandsBackTheNewCustomer)
{
    // The data set a sales slip works on. It is opened before the dialog, so the test can see
    // whether saving reopens it on the new customer.
    auto& q = DM().Q(QStringLiteral("Q_Khxx"));
    setSql(q, QStringLiteral("select * from jxc_khxx where kh_forbid=0 order by id"));   // as a sales slip opens it
    q.open();
    seleFlag = QStringLiteral("xs");
    TF_Khgl_Add* a = ui::keptForm(F_Khgl_Add);
    a->formActivate();
    EXPECT_EQ(a->comType->currentSn(), QStringLiteral("1000"));
    EXPECT_EQ(a->comType->count(), 6);
    EXPECT_EQ(a->chkTree->topLevelItem(0)->text(0), QStringLiteral("选择业务员"));
    // The default staff member plus the two salespersons inserted in SetUp.
    EXPECT_EQ(a->chkTree->topLevelItem(0)->childCount(), 3);
    // The blanks at both ends are to be trimmed and the half-width dot stored as a full-width one,
    // so the saved name reads 阳光．书院.
    a->tname->setText(QStringLiteral(" 阳光.书院 "));
    a->tnote->setText(QString(80, QLatin1Char('n')));
    a->comType->selectSn(QStringLiteral("1003"));
    // Given with 小李 first, but stored in tree order with a comma after each entry: 默认员工,小李, and
    // 100001,100003,.
    tick(a, {QStringLiteral("小李"), QStringLiteral("默认员工")});
    a->saveValue();
    EXPECT_EQ(a->result(), int(QDialog::Accepted));
    // A successful save appends 9 to the opener's flag, which is how the opener learns that there
    // is a new customer to take.
    EXPECT_EQ(seleFlag, QStringLiteral("xs9"));
    // In SQL a null operand makes the whole concatenation null, so this one comparison also shows
    // that none of these fields was left null.
    EXPECT_EQ(row(QStringLiteral("select kh_sn||'|'||kh_name||'|'||kh_jm||'|'||kt_sn||'|'||kt_name||'|'||kh_uname||'|'||kh_usn||'|'||"
                                 "length(kh_note)||'|'||kh_pl||'|'||ck_sn from jxc_khxx where kh_sn='100002'")),
              "100002|阳光．书院|YGSY|1003|三级|默认员工,小李,|100001,100003,|80|0|-1");
    // the caller's list was reopened on the new customer
    EXPECT_EQ(q.fieldByName(QStringLiteral("kh_sn")).asString(), QStringLiteral("100002"));

    // refusals leave seleFlag as the opener set it
    seleFlag = QStringLiteral("xs");
    testing_support::ScriptedHooks script;
    // The second name is typed with the half-width dot while the stored one has the full-width
    // form, so the duplicate check must compare the converted name. The third belongs to the
    // built-in customer.
    const struct {
        QString name, message;
    } refused[] = {{QStringLiteral(" "), QStringLiteral("客户名称必须填写！")},
                   {QStringLiteral("阳光.书院"), QStringLiteral("客户已经存在！")},
                   {QStringLiteral("普通客户"), QStringLiteral("客户已经存在！")}};
    for (const auto& c : refused) {
        // Activated afresh for each attempt, since the same kept dialog has already been accepted
        // once with a full set of values.
        a->formActivate();
        a->tname->setText(c.name);
        script.expectMessage(c.message, ui::Ok, true);
        a->saveValue();
        EXPECT_EQ(script.messages().last().caption, QStringLiteral("系统提示"));
    }
    EXPECT_EQ(seleFlag, QStringLiteral("xs"));
    // The built-in customer and the one saved above: none of the three refused attempts left a
    // row.
    EXPECT_EQ(row(QStringLiteral("select count(*) from jxc_khxx")), "2");
}

TEST_F(Customers, ModifyKeepsTheBuiltInTypeAndRenamesOnlyItsOwnRows)
{
    addCustomer(QStringLiteral("100002"), QStringLiteral("旧名"));
    // The salesperson 100009 has no row in the staff table. The name stands first in the list, so
    // a faulty match by position would show up on 小李 behind it.
    execSql(QStringLiteral("update jxc_khxx set kh_uname='离职员工,小李,',kh_usn='100009,100003,' where kh_sn='100002'"));
    // Suppliers have their own numbering. This one shares both number and old name with the
    // customer and must not be touched by the rename.
    execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name) values ('100002','旧名')"));
    // Two document lines bear the same old name under different numbers. Only the line for 100002
    // may change, which shows that the rename goes by number and not by name.
    for (const char* sn : {"100002", "100005"}) {
        execSql(QStringLiteral("insert into jxc_goodslist (gl_djh,ghs_sn,ghs_name) values ('X',?,'旧名')"), {{QString(), QString::fromLatin1(sn)}});
        execSql(QStringLiteral("insert into jxc_xjyh (gl_djh,ghs_sn,ghs_name) values ('X',?,'旧名')"), {{QString(), QString::fromLatin1(sn)}});
    }
    f->formActivate();
    testing_support::ScriptedHooks script;

    select(QStringLiteral("100001"));
    script.expectDialog(QStringLiteral("F_Khgl_Modi"), [](QDialog* d) {
        auto* m = static_cast<TF_Khgl_Modi*>(d);
        // For the built-in customer neither the type nor the warehouse can be edited.
        EXPECT_FALSE(m->comType->isEnabled());
        EXPECT_FALSE(m->comCk->isEnabled());
        EXPECT_EQ(ticked(m), QStringList{"默认员工"});
        return int(QDialog::Rejected);
    });
    f->btnModiClick();

    select(QStringLiteral("100002"));
    script.expectDialog(QStringLiteral("F_Khgl_Modi"), [](QDialog* d) {
        auto* m = static_cast<TF_Khgl_Modi*>(d);
        EXPECT_TRUE(m->comType->isEnabled());
        EXPECT_EQ(m->comType->currentSn(), QStringLiteral("1001"));
        // a salesperson who left the staff list does not untick the later ones
        EXPECT_EQ(ticked(m), QStringList{"小李"});
        m->tname->setText(QStringLiteral("新名"));
        m->saveValue();
        return m->result();
    });
    f->btnModiClick();
    // Saving rebuilds the salesperson lists from the ticks, so 100009 drops out of both the names
    // and the numbers. The short code is made anew from the new name: xin ming gives XM.
    EXPECT_EQ(row(QStringLiteral("select kh_name||'|'||kh_jm||'|'||kh_uname||'|'||kh_usn||'|'||kt_sn from jxc_khxx where kh_sn='100002'")),
              "新名|XM|小李,|100003,|1001");
    EXPECT_EQ(row(QStringLiteral("select group_concat(ghs_sn||':'||ghs_name) from jxc_goodslist")), "100002:新名,100005:旧名");
    EXPECT_EQ(row(QStringLiteral("select group_concat(ghs_sn||':'||ghs_name) from jxc_xjyh where gl_djh='X'")), "100002:新名,100005:旧名");
    EXPECT_EQ(row(QStringLiteral("select ghs_name from jxc_ghsxx where ghs_sn='100002'")), "旧名");
    // After the save the list still stands on the modified customer and shows the new name without
    // another activation.
    EXPECT_EQ(f->grid->dataSet()->fieldByName(QStringLiteral("kh_name")).asString(), QStringLiteral("新名"));
}

TEST_F(Customers, DeleteRefusesCustomersInBusinessAndTheBuiltInOne)
{
    addCustomer(QStringLiteral("100002"), QStringLiteral("有销售"));
    addCustomer(QStringLiteral("100003"), QStringLiteral("有零售"));
    addCustomer(QStringLiteral("100004"), QStringLiteral("有欠款"));
    addCustomer(QStringLiteral("100005"), QStringLiteral("只有退货"));
    execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn) values ('XS1','100002')"));
    execSql(QStringLiteral("insert into jxc_posxsd (gl_djh,kh_sn) values ('LS1','100003')"));
    // A negative balance counts as business just as a debt would; the test for it is that the
    // amount is not zero.
    execSql(QStringLiteral("update jxc_khxx set kh_lwje=-20 where kh_sn='100004'"));
    // The status 1 marks the return as audited. A return like this does not hold the customer
    // back, unlike the sales above.
    execSql(QStringLiteral("insert into jxc_xsthd (gl_djh,kh_sn,th_status) values ('XT1','100005',1)"));
    f->formActivate();
    testing_support::ScriptedHooks script;
    const struct {
        QString sn, message;
    } refused[] = {{QStringLiteral("100002"), QStringLiteral("该客户已发生过业务，不能删除！")},
                   {QStringLiteral("100003"), QStringLiteral("该客户已发生过业务，不能删除！")},
                   {QStringLiteral("100004"), QStringLiteral("该客户已发生过业务，不能删除！")},
                   {QStringLiteral("100001"), QStringLiteral("该客户为系统内置客户，不能删除！")}};
    for (const auto& c : refused) {
        select(c.sn);
        script.expectMessage(c.message, ui::Ok, true);
        f->btnDelClick();
    }
    select(QStringLiteral("100005"));
    // Answering No must leave the customer both stored and selected, because the second click
    // follows without selecting it again.
    script.answerNo(QStringLiteral("您确定要删除当前客户吗！"));
    f->btnDelClick();
    script.answerYes(QStringLiteral("您确定要删除当前客户吗！"));
    f->btnDelClick();
    EXPECT_EQ(row(QStringLiteral("select group_concat(kh_sn) from jxc_khxx")), "100001,100002,100003,100004");
    // The grid and the footer count must both follow the deletion, without a new activation.
    EXPECT_EQ(shownCodes().size(), 4);
    EXPECT_EQ(f->lFooter->text(), QStringLiteral("合计：4"));
}

// A customer a document not yet audited names stays: the refusal names the document.
TEST_F(Customers, DeleteRefusedWhileAPendingDocumentNamesTheCustomer)
{
    // In each insert the last value is the status 0, a document not yet audited. The number in the
    // message is the one in the insert.
    const struct {
        const char* insert;
        const char* message;
    } cases[] = {
        {"insert into jxc_khjh (gl_djh,kh_sn,jh_status) values ('JH26121310001','100002',0)",
         "该客户在未审核的借货单JH26121310001中使用，不能删除！"},
        {"insert into jxc_ckd (gl_djh,kh_sn,ck_status) values ('CK26121310001','100002',0)",
         "该客户在未审核的出库单CK26121310001中使用，不能删除！"},
        {"insert into jxc_xsthd (gl_djh,kh_sn,th_status) values ('XT26121310001','100002',0)",
         "该客户在未审核的顾客退货单XT26121310001中使用，不能删除！"},
    };
    addCustomer(QStringLiteral("100002"), QStringLiteral("借书的学校"));
    f->formActivate();
    for (const auto& c : cases) {
        // All three tables are emptied so that a single document names the customer, and the
        // message can come from no other.
        execSql(QStringLiteral("delete from jxc_khjh"));
        execSql(QStringLiteral("delete from jxc_ckd"));
        execSql(QStringLiteral("delete from jxc_xsthd"));
        execSql(QString::fromUtf8(c.insert));
        testing_support::ScriptedHooks script;
        select(QStringLiteral("100002"));
        script.expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        f->btnDelClick();
        EXPECT_TRUE(script.allDone());
        EXPECT_EQ(row(QStringLiteral("select count(*) from jxc_khxx where kh_sn='100002'")), "1");
    }
    // Audited, the return is business of the past (no sale, no debt): the customer may go.
    execSql(QStringLiteral("update jxc_xsthd set th_status=1"));
    // Only the return from the last case is still in the tables, and it has just been marked
    // audited, so nothing pending names the customer any more.
    testing_support::ScriptedHooks script;
    select(QStringLiteral("100002"));
    script.answerYes(QStringLiteral("您确定要删除当前客户吗！"));
    f->btnDelClick();
    EXPECT_EQ(row(QStringLiteral("select count(*) from jxc_khxx where kh_sn='100002'")), "0");
}

TEST_F(Customers, ListJoinsTheTypeAndFiltersByKeyCriteriaAndWarehouse)
{
    addCustomer(QStringLiteral("100002"), QStringLiteral("东方书屋"));
    // The type 1009 has no row in the type table. The list joins the two tables, so this customer
    // is stored but not shown.
    addCustomer(QStringLiteral("100003"), QStringLiteral("无类型"), QStringLiteral("1009"), QStringLiteral("九级"));
    addCustomer(QStringLiteral("100004"), QStringLiteral("东城书店"), QStringLiteral("1002"), QStringLiteral("二级"));
    // Gives 100004 a warehouse and a region of its own. The region is used by the search dialog,
    // the warehouse by the filter at the end.
    execSql(QStringLiteral("update jxc_khxx set ck_sn='100009',z_name='省会地区' where kh_sn='100004'"));
    f->formActivate();
    EXPECT_EQ(shownCodes(), (QStringList{"100001", "100002", "100004"}));   // no type row, not listed
    // The name shown comes from the joined type row, under ktname, and not from the kt_name text
    // kept with the customer.
    EXPECT_EQ(f->grid->dataSet()->fieldByName(QStringLiteral("ktname")).asString(), QStringLiteral("零售客户"));

    f->tkey->setText(QStringLiteral("东"));
    f->searchKeys();
    EXPECT_EQ(shownCodes(), (QStringList{"100002", "100004"}));

    testing_support::ScriptedHooks script;
    script.expectDialog(QStringLiteral("F_Khgl_Search"), [](QDialog* d) {
        auto* s = static_cast<TF_Khgl_Search*>(d);
        EXPECT_EQ(s->comType->count(), 7);   // blank and the six types
        s->tname->setText(QStringLiteral("东"));
        // The name alone would match 100002 and 100004; the region narrows the result to the
        // second.
        s->comZone->setCurrentText(QStringLiteral("省会地区"));
        s->searchData();
        return s->result();
    });
    f->btnSearchClick();
    EXPECT_EQ(shownCodes(), QStringList{"100004"});

    // The warehouse lists the numbers it is open to, separated by commas. With 100005 in the list,
    // the two logins below fall on either side of it.
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name,ck_asn) values ('100009','分店','100005,')"));
    csShtc = QStringLiteral("1");
    loginRSn = QStringLiteral("100002");
    loginASn = QStringLiteral("100006");
    // Activation also drops the earlier search, so 100001 and 100002 are back. 100004 is missing
    // because its warehouse does not list 100006.
    f->formActivate();
    EXPECT_EQ(shownCodes(), (QStringList{"100001", "100002"}));
    // Just this number changes between the two activations, so it alone brings 100004 back.
    loginASn = QStringLiteral("100005");
    f->formActivate();
    EXPECT_EQ(shownCodes(), (QStringList{"100001", "100002", "100004"}));
}

TEST_F(Customers, TypeRenameReachesTheCustomersAndTheTypeChoiceTheDialog)
{
    addCustomer(QStringLiteral("100002"), QStringLiteral("甲"));
    TF_Khgl_Type* t = ui::keptForm(F_Khgl_Type);
    t->formActivate();
    // View rows count from 0 and the types start at 1000, so row 1 is 1001 here and row 4 is 1004
    // further down.
    t->grid->setCurrentViewRow(1);   // 1001 一级
    testing_support::ScriptedHooks script;
    // The callback captures the script because the refusal appears while the dialog is open, and
    // must be announced just before the click that causes it.
    script.expectDialog(QStringLiteral("F_Khgl_Type_Sele"), [&script](QDialog* d) {
        auto* s = static_cast<TF_Khgl_Type_Sele*>(d);
        EXPECT_EQ(s->tname->text(), QStringLiteral("一级"));
        s->tname->setText(QStringLiteral(" "));
        script.expectMessage(QStringLiteral("级别名称必须填写！"), ui::Ok, true);
        s->btnSaveClick();
        // The refused save left the dialog open, so the second save goes through the same one.
        // Blanks are trimmed and the dot becomes full-width, as for customer names.
        s->tname->setText(QStringLiteral(" 批发.A "));
        s->btnSaveClick();
        return s->result();
    });
    t->btnModiClick();
    // the type row and its customers carry the same text, so a second rename finds them
    EXPECT_EQ(row(QStringLiteral("select kt_name from jxc_khtype where kt_sn='1001'")), "批发．A");
    // addCustomer had stored 一级 with this customer, so the rename has to update that copy as well.
    EXPECT_EQ(row(QStringLiteral("select kt_name from jxc_khxx where kh_sn='100002'")), "批发．A");

    // 确定 hands the chosen type to the add dialog; not to the modify dialog of a retail customer
    TF_Khgl_Add* a = ui::keptForm(F_Khgl_Add);
    a->formActivate();
    // Set before the type list is activated and used, as it decides which dialog 确定 hands the type
    // to.
    openFrom = QStringLiteral("khgl_add");
    t->formActivate();
    t->grid->setCurrentViewRow(4);
    t->btnOkClick();
    EXPECT_EQ(a->comType->currentSn(), QStringLiteral("1004"));

    f->formActivate();
    // The modify dialog loads the customer current in the list, so 100001 must be selected before
    // the dialog is activated.
    select(QStringLiteral("100001"));
    TF_Khgl_Modi* m = ui::keptForm(F_Khgl_Modi);
    m->formActivate();
    openFrom = QStringLiteral("khgl_modi");
    t->formActivate();
    t->grid->setCurrentViewRow(4);
    t->btnOkClick();
    // 1004 was chosen but 1000 stays: the type of this customer is fixed.
    EXPECT_EQ(m->comType->currentSn(), QStringLiteral("1000"));
}

TEST_F(Customers, ScreenshotOfTheListAndTheAddDialog)
{
    addCustomer(QStringLiteral("100002"), QStringLiteral("东方书屋"));
    f->formActivate();
    EXPECT_LOOK(f, QStringLiteral("customers"),
        {"客户信息", "增加", "修改", "删除", "查找", "导入", "输入客户信息查询：", "客户名称", "联系人", "我方应收金额"}, {f->grid});
    TF_Khgl_Add* a = ui::keptForm(F_Khgl_Add);
    a->formActivate();
    EXPECT_LOOK(a, QStringLiteral("customer_add"),
        {"增加客户", "客户名称：", "联系人：", "客户类型：", "所属地区：", "期初应收：", "确定(F5)", "取消(Esc)"});
}

// The type list opened by the "…" beside 客户类型 takes the type chosen with the keys by
// F5 and by Enter, as by 确定.
TEST_F(Customers, F5AndEnterTakeTheCustomerTypeChosen)
{
    TF_Khgl_Add* a = ui::keptForm(F_Khgl_Add);
    // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, so both
    // are tried.
    for (const Qt::Key key : {Qt::Key_F5, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        a->formActivate();
        // Clears the type taken in the round before. Otherwise the check at the end could pass on
        // a leftover 1002.
        a->comType->setCurrentIndex(-1);
        openFrom = QStringLiteral("khgl_add");
        TF_Khgl_Type* t = ui::keptForm(F_Khgl_Type);
        t->formActivate();
        testing_support::showActive(t);
        t->grid->view()->setFocus();
        // From the first row, 1000, two steps down lead to 1002.
        QTest::keyClick(t->grid->view(), Qt::Key_Down);
        QTest::keyClick(t->grid->view(), Qt::Key_Down);
        const QString chosen = t->grid->dataSet()->fieldByName(QStringLiteral("kt_sn")).asString();
        ASSERT_EQ(chosen, QStringLiteral("1002"));
        // Sent to whatever has the focus, as a real key would be, so the shortcut must work from
        // inside the grid.
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(t->isVisible());
        EXPECT_EQ(a->comType->currentSn(), chosen);
    }
}

} // namespace
