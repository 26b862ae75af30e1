/*
 * Drives the warehouse list and its add, edit and search dialogs as a user would, then reads the
 * tables back with SQL to check what was stored. Expected dialogs and messages are queued on a
 * ScriptedHooks object first, and the button handler called afterwards consumes them. New
 * warehouses get running codes, so the first one added is 100002 beside the built-in 100001. One
 * test bypasses the forms and calls modifyWarehouse directly to force a failure in the middle of a
 * rename.
 */
#include "fixture.h"
#include "../support/grid_find.h"
#include "../support/scripted_hooks.h"
#include "masterdata/tf_ckgl.h"
#include "masterdata/tf_ckgl_add.h"
#include "masterdata/tf_ckgl_modi.h"
#include "masterdata/tf_ckgl_search.h"
#include "platform/ui/datagrid.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Gives each test three operators besides admin, two of them sharing one name, and a list form
// that is already activated. The helpers act on that form, so they can only be used after SetUp.
class Warehouses : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        // operators listed by r_sn: admin (100001), then 王五 and 李四 under role 100002
        execSql(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn) values ('100002','王五','100002'),"
                               "('100003','李四','100002'),('100004','王五','100002')"));
        list = ui::keptForm(F_Ckgl);
        list->formActivate();
    }
    // Sets the state of every operator under the root, so names left out are unticked and an empty
    // list clears the tree. Matching is by text: a name held by two operators ticks both, and a
    // name absent from the tree is ignored without notice.
    static void tick(CkDialog* d, const QStringList& names)
    {
        QTreeWidgetItem* root = d->chkTree->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            root->child(i)->setCheckState(0, names.contains(root->child(i)->text(0)) ? Qt::Checked : Qt::Unchecked);
    }
    // The edit and delete handlers are called without a code, so the row has to be selected here
    // before each click.
    void selectCode(const QString& code)
    {
        testing_support::selectShownRow(list->grid, QStringLiteral("ck_sn"), code);
    }
    // Adds a warehouse through the add dialog.
    void add(testing_support::ScriptedHooks& script, const QString& name, const QStringList& ops, bool def = false)
    {
        // The handler has to be queued before btnAddClick opens the dialog. It captures by copy
        // and hands the dialog's own result back, so a refused save shows up as a dialog that was
        // not accepted.
        script.expectDialog(QStringLiteral("F_Ckgl_Add"), [=](QDialog* d) {
            auto* a = static_cast<TF_Ckgl_Add*>(d);
            a->tname->setText(name);
            testing_support::saveScreenshot(a, QStringLiteral("warehouse_add"));
            a->cbDefault->setChecked(def);
            a->cbPos->setChecked(def);
            tick(a, ops);
            a->saveValue();
            return a->result();
        });
        list->btnAddClick();
    }
    TF_Ckgl* list = nullptr;
};

TEST_F(Warehouses, AddRefusesWithoutNameOrOperatorAndWritesNothing)
{
    testing_support::ScriptedHooks script;
    script.expectDialog(QStringLiteral("F_Ckgl_Add"), [](QDialog* d) {
        auto* a = static_cast<TF_Ckgl_Add*>(d);
        EXPECT_EQ(a->chkTree->topLevelItem(0)->text(0), QStringLiteral("选择操作员"));
        // This save lacks both a name and an operator, yet only the name message is expected,
        // which fixes the order of the checks. Two blanks count as no name. The second save has a
        // name and so reaches the operator check.
        a->tname->setText(QStringLiteral("  "));
        a->saveValue();
        a->tname->setText(QStringLiteral("二号库"));
        a->saveValue();
        return int(QDialog::Rejected);
    });
    script.expectMessage(QStringLiteral("仓库名称必须填写！"), ui::Ok, true);
    script.expectMessage(QStringLiteral("必须选择操作员！"), ui::Ok, true);
    list->btnAddClick();
    // The one row left is the built-in warehouse.
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_ckxx")), QStringLiteral("1"));
    EXPECT_EQ(script.messages().first().caption, QStringLiteral("系统提示"));
}

TEST_F(Warehouses, AddBindsTickedOperatorsTakesTheDefaultsAndOpensAMonthRow)
{
    testing_support::ScriptedHooks script;
    add(script, QStringLiteral(" 二号库 "), {QStringLiteral("李四"), QStringLiteral("王五")}, true);
    // The name is stored without its outer blanks. Ticking two names checks three leaves, 100002,
    // 100003 and 100004; the last shares its name with the first, so its code is looked up as
    // 100002 again. Each entry, the last included, ends with a comma.
    EXPECT_EQ(value(QStringLiteral("select ck_sn||'|'||ck_name||'|'||ck_jm||'|'||ck_aname||'|'||ck_asn from jxc_ckxx "
                                   "where ck_default=1 and ck_pos=1")),
              // tree order (by r_sn, then entry), and a name held twice binds its first operator
              QStringLiteral("100002|二号库|EHK|王五,李四,王五,|100002,100003,100002,"));
    // Counting with "or" shows that the earlier default warehouse gave up both flags when the new
    // one took them.
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_ckxx where ck_default=1 or ck_pos=1")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select js_rq from jxc_kcjs where ck_sn='100002' and js_sl=0 and js_zje=0 and js_xssl=0")),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
    // newest first in the list
    EXPECT_EQ(list->grid->dataSet()->cellText(list->grid->sourceRow(0), 1), QStringLiteral("100002"));
    testing_support::saveScreenshot(list, QStringLiteral("warehouses"));
}

TEST_F(Warehouses, RenameCarriesTheNameIntoThisWarehousesLedgerAndTheCashJournalTogether)
{
    testing_support::ScriptedHooks script;
    add(script, QStringLiteral("主仓库"), {QStringLiteral("admin")});   // a second warehouse of the same name
    execSql(QStringLiteral("insert into jxc_goodslist (ck_sn,ck_name) values ('100001','主仓库'),('100002','主仓库')"));
    execSql(QStringLiteral("insert into jxc_xjyh (ck_name) values ('主仓库')"));
    execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ck_sn,ck_name) values ('100009','甲','100001','主仓库')"));
    selectCode(QStringLiteral("100001"));
    script.expectDialog(QStringLiteral("F_Ckgl_Modi"), [this](QDialog* d) {
        auto* m = static_cast<TF_Ckgl_Modi*>(d);
        EXPECT_EQ(m->tname->text(), QStringLiteral("主仓库"));
        EXPECT_TRUE(m->cbDefault->isChecked());
        QTreeWidgetItem* root = m->chkTree->topLevelItem(0);
        EXPECT_EQ(root->text(0), QStringLiteral("选择负责人"));
        EXPECT_EQ(root->child(0)->checkState(0), Qt::Checked);   // admin, from ck_aname
        // The first save, with nobody ticked, is refused and leaves the dialog usable; the second,
        // with one operator and a new name, goes through.
        tick(m, {});
        m->saveValue();
        tick(m, {QStringLiteral("李四")});
        m->tname->setText(QStringLiteral("总仓.A"));
        m->saveValue();
        return m->result();
    });
    script.expectMessage(QStringLiteral("必须选择负责人！"), ui::Ok, true);
    list->btnModiClick();
    EXPECT_EQ(value(QStringLiteral("select ck_name||'|'||ck_aname||'|'||ck_asn from jxc_ckxx where ck_sn='100001'")),
              QStringLiteral("总仓.A|李四,|100003,"));
    // the ledger rows carry exactly the stored name; the other warehouse's rows and
    // the supplier's copy keep theirs
    EXPECT_EQ(value(QStringLiteral("select group_concat(ck_sn||'='||ck_name) from (select * from jxc_goodslist order by id)")),
              QStringLiteral("100001=总仓.A,100002=主仓库"));
    // The journal row was inserted with a name and no code, so it follows the rename by name
    // alone.
    EXPECT_EQ(value(QStringLiteral("select ck_name from jxc_xjyh where ck_name<>''")), QStringLiteral("总仓.A"));
    EXPECT_EQ(value(QStringLiteral("select ck_name from jxc_ghsxx where ghs_sn='100009'")), QStringLiteral("主仓库"));
}

TEST_F(Warehouses, FailedRenameLeavesEverythingAsItWas)
{
    execSql(QStringLiteral("insert into jxc_goodslist (ck_sn,ck_name) values ('100001','主仓库')"));
    // The trigger fires on update only, so the insert below still works. It runs per row, which is
    // why a matching journal row is needed to make the rename fail.
    execSql(QStringLiteral("create trigger no_cash before update on jxc_xjyh begin select raise(abort,'locked'); end"));
    execSql(QStringLiteral("insert into jxc_xjyh (ck_name) values ('主仓库')"));
    WarehouseInput in;
    in.name = QStringLiteral("新名");
    in.aname = QStringLiteral("admin,");
    in.asn = QStringLiteral("100001,");
    // All three tables must still hold the old name afterwards, so the warehouse, ledger and
    // journal updates have to succeed or be undone together.
    EXPECT_ANY_THROW(modifyWarehouse(QStringLiteral("100001"), in));
    EXPECT_EQ(value(QStringLiteral("select ck_name from jxc_ckxx where ck_sn='100001'")), QStringLiteral("主仓库"));
    EXPECT_EQ(value(QStringLiteral("select ck_name from jxc_goodslist")), QStringLiteral("主仓库"));
    EXPECT_EQ(value(QStringLiteral("select ck_name from jxc_xjyh where ck_name<>''")), QStringLiteral("主仓库"));
}

TEST_F(Warehouses, DeleteRefusesUsedAndBuiltInWarehouses)
{
    testing_support::ScriptedHooks script;
    add(script, QStringLiteral("二号库"), {QStringLiteral("admin")});
    add(script, QStringLiteral("三号库"), {QStringLiteral("admin")});
    execSql(QStringLiteral("insert into jxc_goodslist (ck_sn,ck_name) values ('100002','二号库'),('100001','主仓库')"));
    struct Case { const char* code; const char* message; } cases[] = {
        {"100002", "该仓库中有商品，或已发生过业务，不能删除！"},
        {"100001", "该仓库中有商品，或已发生过业务，不能删除！"},   // use is tested first
    };
    for (const auto& c : cases) {
        selectCode(QString::fromLatin1(c.code));
        script.expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        list->btnDeleClick();
    }
    // With its goods row gone, 100001 passes the use check and meets the refusal for built-in
    // warehouses.
    execSql(QStringLiteral("delete from jxc_goodslist where ck_sn='100001'"));
    selectCode(QStringLiteral("100001"));
    script.expectMessage(QStringLiteral("该该仓库为系统内置仓库，不能删除！"), ui::Ok, true);
    list->btnDeleClick();

    selectCode(QStringLiteral("100003"));
    // Answering no must keep the warehouse, so that the second click still finds it and asks
    // again.
    script.answerNo(QStringLiteral("您确定要删除该仓库信息吗！"));
    list->btnDeleClick();
    script.answerYes(QStringLiteral("您确定要删除该仓库信息吗！"));
    list->btnDeleClick();
    EXPECT_EQ(value(QStringLiteral("select group_concat(ck_sn) from jxc_ckxx")), QStringLiteral("100001,100002"));
    // Deleting a warehouse leaves its month row in place.
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_kcjs where ck_sn='100003'")), QStringLiteral("1"));
    EXPECT_EQ(list->grid->visibleRowCount(), 2);

    // A pending document naming the warehouse, as either end of a transfer too, keeps it.
    for (const auto& [insert, message] : std::initializer_list<std::pair<const char*, const char*>>{
             {"insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_status) values ('DB26121310001','100001','100002',0)",
              "该仓库在未审核的调拨单DB26121310001中使用，不能删除！"},
             {"insert into jxc_khjh (gl_djh,ck_sn,jh_status) values ('JH26121310001','100002',0)",
              "该仓库在未审核的借货单JH26121310001中使用，不能删除！"},
             {"insert into jxc_bsd (gl_djh,ck_sn,bs_status) values ('BS26121310001','100002',0)",
              "该仓库在未审核的报损单BS26121310001中使用，不能删除！"}}) {
        // Goods are cleared because the use check would answer first, and the earlier documents so
        // that each pass meets only its own. In the transfer, 100002 is the receiving end.
        execSql(QStringLiteral("delete from jxc_goodslist"));
        execSql(QStringLiteral("delete from jxc_kcdbd"));
        execSql(QStringLiteral("delete from jxc_khjh"));
        execSql(QString::fromUtf8(insert));
        selectCode(QStringLiteral("100002"));
        script.expectMessage(QString::fromUtf8(message), ui::Ok, true);
        list->btnDeleClick();
    }
    // Proves that each queued message and answer was used up, so no click passed silently.
    EXPECT_TRUE(script.allDone());
    EXPECT_EQ(value(QStringLiteral("select group_concat(ck_sn) from jxc_ckxx")), QStringLiteral("100001,100002"));
}

TEST_F(Warehouses, QuickAndCriteriaSearchQueryTheTable)
{
    testing_support::ScriptedHooks script;
    add(script, QStringLiteral("二号库"), {QStringLiteral("admin")});
    execSql(QStringLiteral("update jxc_ckxx set ck_address='东街1号', ck_tele='8801' where ck_sn='100002'"));
    list->tkey->setText(QStringLiteral("ehk"));   // short code, any case through LIKE
    list->search2Value();
    EXPECT_EQ(list->grid->visibleRowCount(), 1);
    list->btnAllClick();
    EXPECT_EQ(list->grid->visibleRowCount(), 2);

    list->tkey->setText(QStringLiteral("东街"));
    script.expectDialog(QStringLiteral("F_Ckgl_Search"), [](QDialog* d) {
        auto* s = static_cast<TF_Ckgl_Search*>(d);
        s->tname->setText(QStringLiteral("库"));
        // The name criterion fits both warehouses but the telephone fits neither, as 100002 has
        // 8801. Joining with "or" would show two rows instead of none.
        s->ttele->setText(QStringLiteral("9999"));   // criteria are joined with "and"
        s->searchValue();
        return s->result();
    });
    list->btnSearchClick();
    EXPECT_EQ(list->grid->visibleRowCount(), 0);
    // The quick key was filled beforehand to show that a criteria search empties it.
    EXPECT_TRUE(list->tkey->text().isEmpty());
    EXPECT_EQ(F_Ckgl_Search->tname->text(), QStringLiteral("库"));   // kept for the next search
}

} // namespace
