/*
 * Drives the staff list and its add, modify, search and picker windows by calling their button
 * handlers, then reads the outcome back from the database, the grid and its footer. Dialogs and
 * messages are queued on a ScriptedHooks object before the click that raises them, because the
 * checks follow as soon as the click returns. The handler queued for a dialog fills its boxes,
 * presses OK and returns the dialog's result. The windows also read globals such as loginRSn and
 * openFrom, so a test sets these before it works with the window concerned.
 */
#include "fixture.h"
#include "../support/grid_find.h"
#include "../support/scripted_hooks.h"
#include "foundation/rights.h"
#include "masterdata/tf_user.h"
#include "masterdata/tf_user2.h"
#include "masterdata/tf_user_add.h"
#include "masterdata/tf_user_modi.h"
#include "masterdata/tf_user_search.h"
#include "customerdocs/tf_khjhgl.h"
#include "purchasing/tf_cgjh.h"
#include "purchasing/tf_cgrk.h"
#include "purchasing/tf_cgth.h"
#include "sales/tf_spck.h"
#include "sales/tf_spxs.h"
#include "sales/tf_xsth.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

namespace {

class Staff : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        // The login codes must be in place before formActivate, since a window looks at the
        // operator's rights when it is activated: with role 100002 the picker test finds the add
        // and modify buttons hidden.
        loginRSn = QStringLiteral("100001");
        loginASn = QStringLiteral("100001");
        list = ui::keptForm(F_User);
        list->formActivate();
    }
    void selectName(ui::DataGrid* grid, const QString& name)
    {
        testing_support::selectShownRow(grid, QStringLiteral("u_name"), name);
    }
    // Adds a person through the add dialog; fill sets the boxes beyond the name.
    void add(testing_support::ScriptedHooks& script, const QString& name,
             std::function<void(TF_User_Add*)> fill = {})
    {
        // Callers pass a name that is valid and not yet taken, because no refusal message is
        // queued here. Tests of a refusal queue their own dialog and message instead.
        script.expectDialog(QStringLiteral("F_User_Add"), [=](QDialog* d) {
            auto* a = static_cast<TF_User_Add*>(d);
            a->tname->setText(name);
            if (fill)
                fill(a);
            a->btnOkClick();
            return a->result();
        });
        list->btn_AddClick();
    }
    // Opens the modify dialog on the row named from, so that name must be shown in the list at the
    // time. Only the name box is changed; the other values are saved as the dialog loaded them.
    void rename(testing_support::ScriptedHooks& script, const QString& from, const QString& to)
    {
        selectName(list->grid, from);
        script.expectDialog(QStringLiteral("F_User_Modi"), [=](QDialog* d) {
            auto* m = static_cast<TF_User_Modi*>(d);
            EXPECT_EQ(m->tname->text(), from);
            m->tname->setText(to);
            m->btnOkClick();
            return m->result();
        });
        list->btn_ModiClick();
    }
    TF_User* list = nullptr;
};

// The built-in person holds code 100001, so the first person added here gets 100002.
TEST_F(Staff, AddStoresSanitisedTextsAndRefusesEmptyOrRepeatedNames)
{
    testing_support::ScriptedHooks script;
    // The spaces around the name must be gone in the stored row, and the short code ZS is worked
    // out from the trimmed name.
    add(script, QStringLiteral(" 张三 "), [](TF_User_Add* a) {
        EXPECT_EQ(a->ttc->value(), 0.0);
        testing_support::saveScreenshot(a, QStringLiteral("staff_add"));
        EXPECT_TRUE(a->cbCg->isChecked() && a->cbXs->isChecked() && a->cbKc->isChecked());
        a->tduty->setText(QStringLiteral("店长."));
        a->ttc->setValue(5);
        a->cbKc->setChecked(false);
    });
    // The flag groups read u_cg, u_xs, u_kc = 110, because only cbKc was cleared, and u_cgpl,
    // u_xspl = 00, which the dialog left unset.
    EXPECT_EQ(value(QStringLiteral("select u_sn||'|'||u_name||'|'||u_jm||'|'||u_cg||u_xs||u_kc||'|'||u_cgpl||u_xspl "
                                   "from jxc_user where u_sn='100002'")),
              QStringLiteral("100002|张三|ZS|110|00"));
    EXPECT_EQ(value(QStringLiteral("select u_tc from jxc_user where u_sn='100002'")), QStringLiteral("5"));
    // The plain full stop typed in the box is stored as the full-width one.
    EXPECT_EQ(value(QStringLiteral("select u_duty from jxc_user where u_sn='100002'")), QStringLiteral("店长．"));

    // a name with a full stop is stored sanitised; typing it again is still a repeat
    add(script, QStringLiteral("A.B"));
    // A null message marks the case that must be saved. The blank name counts as empty once
    // trimmed, and A.B is a repeat only if the typed text is converted before it is compared with
    // the stored names.
    struct Case { const char* name; const char* message; } cases[] = {
        {"   ", "员工姓名必须填写！"}, {"张三", "员工姓名不能重复！"}, {"A.B", "员工姓名不能重复！"},
        {"O'Neil", nullptr}};
    for (const auto& c : cases) {
        script.expectDialog(QStringLiteral("F_User_Add"), [&](QDialog* d) {
            auto* a = static_cast<TF_User_Add*>(d);
            a->tname->setText(QString::fromUtf8(c.name));
            a->btnOkClick();   // a quote in the name is no database error
            return a->result();
        });
        // The refusal is queued after the dialog but before the click, as it appears while the
        // dialog's own handler is running.
        if (c.message)
            script.expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        list->btn_AddClick();
    }
    // Four people remain: the built-in one, 张三, A.B and O'Neil. The refused cases add no row.
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_user")), QStringLiteral("4"));
    EXPECT_EQ(list->grid->footerText(QStringLiteral("u_name")), QStringLiteral("合计人数：4"));
    testing_support::saveScreenshot(list, QStringLiteral("staff"));
}

TEST_F(Staff, RenameRewritesBooksAndWholeEntriesOfCustomerListsInOneGo)
{
    testing_support::ScriptedHooks script;
    add(script, QStringLiteral("张三"));
    // This name contains the other one, so a rename done by plain text replacement would turn 老张三
    // into 老李四 and fail the checks below.
    add(script, QStringLiteral("老张三"));
    execSql(QStringLiteral("insert into jxc_goodslist (u_name) values ('张三'),('老张三')"));
    execSql(QStringLiteral("insert into jxc_xjyh (u_name) values ('张三')"));
    execSql(QStringLiteral("insert into jxc_zcmx (u_name) values ('张三')"));
    // kh_uname holds names that each end in a comma, with the codes in the same order in kh_usn.
    // One customer lists both people and the other only 老张三, whose list must stay as it is.
    execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_uname,kh_usn) values "
                           "('100005','甲','老张三,张三,','100003,100002,'),('100006','乙','老张三,','100003,')"));

    // the modify refuses a name another person holds
    selectName(list->grid, QStringLiteral("张三"));
    // One opening of the dialog covers both attempts: the first OK is refused and leaves it open,
    // the second saves.
    script.expectDialog(QStringLiteral("F_User_Modi"), [](QDialog* d) {
        auto* m = static_cast<TF_User_Modi*>(d);
        m->tname->setText(QStringLiteral("老张三"));
        m->btnOkClick();
        m->tname->setText(QStringLiteral("张三"));   // its own name is no repeat
        m->ttc->setValue(2.5);
        m->btnOkClick();
        return m->result();
    });
    script.expectMessage(QStringLiteral("员工姓名不能重复！"), ui::Ok, true);
    list->btn_ModiClick();
    EXPECT_EQ(value(QStringLiteral("select u_tc from jxc_user where u_name='张三'")), QStringLiteral("2.5"));

    rename(script, QStringLiteral("张三"), QStringLiteral("李四"));
    // Ordering by id keeps the rows in the order of insertion, so the renamed row comes first and
    // the untouched 老张三 second.
    EXPECT_EQ(value(QStringLiteral("select group_concat(u_name) from (select u_name from jxc_goodslist order by id)")),
              QStringLiteral("李四,老张三"));
    EXPECT_EQ(value(QStringLiteral("select u_name from jxc_xjyh where u_name<>''")), QStringLiteral("李四"));
    EXPECT_EQ(value(QStringLiteral("select u_name from jxc_zcmx")), QStringLiteral("李四"));
    // Within 老张三,张三, only the second entry changes, giving 老张三,李四, with its closing comma kept.
    // The bar separates the two customers.
    EXPECT_EQ(value(QStringLiteral("select group_concat(kh_uname,'|') from (select kh_uname from jxc_khxx "
                                   "where kh_sn in ('100005','100006') order by id)")),
              QStringLiteral("老张三,李四,|老张三,"));
    // The 2.5 saved earlier must survive a rename that touches nothing but the name.
    EXPECT_EQ(value(QStringLiteral("select u_tc from jxc_user where u_name='李四'")), QStringLiteral("2.5"));
}

// The entry windows remember their 经办人 between openings; renamed meanwhile, the member
// is found by code and shown under the new name, never left out.
TEST_F(Staff, EntryWindowsShowTheirStaffMemberUnderANewName)
{
    csXsyh = QStringLiteral("0");
    csShtc = QStringLiteral("0");
    testing_support::ScriptedHooks script;
    add(script, QStringLiteral("张一"));
    add(script, QStringLiteral("王二"));
    // The code is read once, before the renames, because it stays the same while the name changes.
    // It is what ties the box to the person afterwards.
    const QString code = value(QStringLiteral("select u_sn from jxc_user where u_name='王二'"));
    struct Case {
        const char* window;
        std::function<ui::BaseForm*()> open;
    };
    // Each window is opened through a function so that it is fetched at its own turn in the loop,
    // after the renames made for the windows before it.
    const Case cases[] = {
        {"TF_Cgjh", [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Cgjh)); }},
        {"TF_Spxs", [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Spxs)); }},
        {"TF_Cgth", [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Cgth)); }},
        {"TF_Xsth", [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Xsth)); }},
        {"TF_Cgrk", [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Cgrk)); }},
        {"TF_Spck", [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Spck)); }},
        {"TF_Khjhgl", [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Khjhgl)); }},
    };
    QString name = QStringLiteral("王二");
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ui::BaseForm* w = c.open();
        w->formActivate();
        auto* staff = w->findChild<ui::ComboBoxSn*>(QStringLiteral("comUser"));
        ASSERT_TRUE(staff);
        ASSERT_TRUE(staff->selectSn(code));
        // The number is put after the fixed base, not after the last name, so the names run 王二1,
        // 王二2 up to 王二7.
        const QString renamed = QStringLiteral("王二%1").arg(++round);
        rename(script, name, renamed);
        // The next round looks the person up in the list by the current name, so this has to
        // follow the rename.
        name = renamed;
        // Activating the window again is what brings the new name into its box. The code chosen
        // before must still be selected.
        w->formActivate();
        EXPECT_EQ(staff->currentText(), renamed);
        EXPECT_EQ(staff->currentSn(), code);
    }
}

TEST_F(Staff, DeleteRefusesTheBuiltInPersonAndAnyoneWithBusiness)
{
    testing_support::ScriptedHooks script;
    // The order fixes the codes used below: 甲 gets 100002, 乙 100003, 丙 100004, 丁 100005, 戊 100006
    // and 己 100007.
    for (const char* n : {"甲", "乙", "丙", "丁", "戊", "己"})
        add(script, QString::fromUtf8(n));
    execSql(QStringLiteral("insert into jxc_goodslist (u_name) values ('甲')"));
    execSql(QStringLiteral("insert into jxc_zcmx (u_name) values ('乙')"));
    execSql(QStringLiteral("insert into jxc_yyfy (u_sn) values ('100004')"));   // 丙, by code
    execSql(QStringLiteral("insert into jxc_xjyh (u_name) values ('丁')"));
    // named only by code on a pending purchase receipt: the receipt would be left without its handler
    execSql(QStringLiteral("insert into jxc_jhd (j_sn,u_sn,j_status) values ('CJ26010110001','100006',0)"));
    // Each refused person is used in a different table, so every check made before a delete is
    // exercised by itself. No question is queued, since a refusal must come before the
    // confirmation.
    struct Case { const char* name; const char* message; } cases[] = {
        {"默认员工", "系统内置员工，不能删除！"}, {"甲", "该员工已发生过业务，不能删除！"},
        {"乙", "该员工已发生过业务，不能删除！"}, {"丙", "该员工已发生过业务，不能删除！"},
        {"丁", "该员工已发生过业务，不能删除！"}, {"戊", "该员工在未审核的采购进货单CJ26010110001中使用，不能删除！"}};
    for (const auto& c : cases) {
        selectName(list->grid, QString::fromUtf8(c.name));
        script.expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        list->btn_DeleClick();
    }
    selectName(list->grid, QStringLiteral("己"));
    script.answerYes(QStringLiteral("您确定要删除当前员工吗！"));
    list->btn_DeleClick();
    // One of the two is left: 戊 was refused, 己 deleted after the question was answered with yes.
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_user where u_name in ('戊','己')")), QStringLiteral("1"));
}

TEST_F(Staff, QuickSearchAndCriteriaSearchFilterTheGrid)
{
    testing_support::ScriptedHooks script;
    add(script, QStringLiteral("张三"), [](TF_User_Add* a) { a->tduty->setText(QStringLiteral("店长")); });
    add(script, QStringLiteral("李四"), [](TF_User_Add* a) { a->taddress->setText(QStringLiteral("东街")); });
    list->tkey->setText(QStringLiteral(" zs "));   // short code, any case
    list->btnSearch2Click();
    EXPECT_EQ(list->grid->visibleRowCount(), 1);
    list->btn_AllClick();
    EXPECT_EQ(list->grid->visibleRowCount(), 3);

    // criteria are joined with "or"
    script.expectDialog(QStringLiteral("F_User_Search"), [](QDialog* d) {
        auto* s = static_cast<TF_User_Search*>(d);
        // 张三 meets only the first criterion and 李四 only the second, so "or" gives 2 rows where
        // "and" would give none.
        s->tduty->setText(QStringLiteral("店长"));
        s->taddress->setText(QStringLiteral("东街"));
        s->btnOkClick();
        return s->result();
    });
    list->btn_SearchClick();
    EXPECT_EQ(list->grid->visibleRowCount(), 2);
    EXPECT_EQ(list->grid->footerText(QStringLiteral("u_name")), QStringLiteral("合计人数：2"));
}

TEST_F(Staff, PickerRefillsTheOpenersComboAndSelectsOnlyWhomTheDocumentMayName)
{
    testing_support::ScriptedHooks script;
    // Without cbCg the person may not be named on purchase documents, which the two cases below
    // rely on.
    add(script, QStringLiteral("仓管甲"), [](TF_User_Add* a) { a->cbCg->setChecked(false); });
    // stand-ins for the document windows that open the picker
    auto opener = [](const QString& form) {
        // The picker is given no pointer to its opener, so the dialog's object name and the box
        // named comUser are what it has to go by. The dialogs must stay alive until the last
        // check.
        auto d = std::make_unique<QDialog>();
        d->setObjectName(form);
        (new ui::ComboBoxSn(d.get()))->setObjectName(QStringLiteral("comUser"));
        return d;
    };
    auto purchase = opener(QStringLiteral("TF_Cgjh"));   // the purchase window names itself after its class
    auto transfer = opener(QStringLiteral("F_Kcdb"));
    auto combo = [](QDialog* d) { return d->findChild<ui::ComboBoxSn*>(QStringLiteral("comUser")); };

    TF_User2* picker = ui::keptForm(F_User2);
    // The purchase box gets just the built-in person, so the person picked cannot be selected
    // there. The transfer box gets both people.
    struct Case { const char* tag; QDialog* form; int items; const char* selected; } cases[] = {
        {"jh", purchase.get(), 1, ""},             // no purchasing: refilled, nothing chosen
        {"kcdb", transfer.get(), 2, "仓管甲"},
    };
    for (const auto& c : cases) {
        openFrom = QString::fromLatin1(c.tag);
        picker->formActivate();
        EXPECT_TRUE(picker->btnAdd->isVisibleTo(picker));
        selectName(picker->grid, QStringLiteral("仓管甲"));
        testing_support::saveScreenshot(picker, QStringLiteral("staff_picker"));
        picker->btnOKClick();
        EXPECT_EQ(combo(c.form)->count(), c.items) << c.tag;
        EXPECT_EQ(combo(c.form)->currentText(), QString::fromUtf8(c.selected)) << c.tag;
    }
    EXPECT_EQ(combo(transfer.get())->currentSn(), QStringLiteral("100002"));

    // another tag only closes; typing filters at once
    openFrom = QStringLiteral("bj");
    picker->formActivate();
    picker->tkey->setText(QStringLiteral("默认"));
    EXPECT_EQ(picker->grid->visibleRowCount(), 1);
    picker->btnOKClick();
    // The purchase box keeps its single item from the earlier case, so the other tag did not
    // refill it.
    EXPECT_EQ(combo(purchase.get())->count(), 1);
}

TEST_F(Staff, PickerKeepsItsAddAndModifyForOperatorsWithTheRight)
{
    // The role row must exist before the picker is activated under it, as the rights are taken
    // from there.
    execSql(QStringLiteral("insert into jxc_role (r_sn,r_name,qtcz) values ('100002','收银','11100000')"));
    loginRSn = QStringLiteral("100002");
    TF_User2* picker = ui::keptForm(F_User2);
    picker->formActivate();
    EXPECT_FALSE(picker->btnAdd->isVisibleTo(picker));
    EXPECT_FALSE(picker->btnModi->isVisibleTo(picker));
    testing_support::ScriptedHooks script;   // nothing may open
    // The handlers are called directly although the buttons are hidden, so the right has to be
    // checked in them as well.
    picker->btnAddClick();
    picker->btnModiClick();
}

} // namespace
