/*
 * Drives the role window through adding, changing and deleting roles and checks what ends up in
 * jxc_role. A role's rights are seven strings of 0 and 1, one for each group of the rights tree,
 * with one character for each item. The place of a character is its meaning, so the tests pin
 * group order, group lengths and single positions, and one logs in under a new role to see checkQx
 * agree. Buttons are pressed on the list window, and scripted hooks answer the dialogs and
 * messages they raise.
 */
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "platform/ui/datagrid.h"
#include "shell/rights_tree.h"
#include "shell/tf_role.h"
#include "shell/tf_role_add.h"
#include "shell/tf_role_modi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedHooks;

class Roles : public testing_support::DbTest {
protected:
    // Reads the columns in the order of the tree's groups, so entry i belongs to group i. The
    // column name is put into the text because a placeholder cannot stand for one; the role code
    // is bound.
    static QStringList strings(const QString& sn)
    {
        QStringList out;
        for (const QString& col : rights_tree::columns())
            out << getSqlValue(QStringLiteral("select %1 from jxc_role where r_sn=?").arg(col), {{QString(), sn}});
        return out;
    }
    static int roleCount() { return getSqlValue(QStringLiteral("select count(*) from jxc_role")).toInt(); }
    // Focuses the list row of that code.
    static void focus(TF_Role* f, const QString& sn)
    {
        for (int v = 0; v < f->grid->visibleRowCount(); ++v) {
            db::DataSet& q = DM().Q(QStringLiteral("Q_Role"));
            // View rows and data rows are numbered separately, so each view row is mapped before
            // its code is read.
            if (q.cellText(f->grid->sourceRow(v), q.fieldIndex(QStringLiteral("r_sn"))) == sn) {
                f->grid->setCurrentViewRow(v);
                return;
            }
        }
        // Records a failure but does not stop the test; the row that was current before stays
        // current.
        ADD_FAILURE() << "no row " << sn.toStdString();
    }
};

// The tree's places are the rights positions that checkQx reads everywhere.
TEST_F(Roles, AddWritesOneCharacterPerTreeItemAtItsPosition)
{
    // These lengths fix the stored format. An item inserted in the middle of a group would shift
    // the rights after it in roles already saved.
    const int lengths[] = {10, 11, 9, 15, 19, 15, 17};
    // Stops the test on a wrong count, since the loop below indexes seven groups.
    ASSERT_EQ(rights_tree::groups().size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rights_tree::groups()[i].items.size(), lengths[i]);
    // Items count from 0 and rights positions from 1, so item 11 is the position 12 that is
    // granted and checked below.
    EXPECT_EQ(rights_tree::groups()[4].items[11], QStringLiteral("图书查询"));
    EXPECT_EQ(rights_tree::groups()[6].items[5], QStringLiteral("操作员设置"));

    TF_Role* f = ui::keptForm(F_Role);
    f->formActivate();
    ScriptedHooks script;
    script.expectDialog(QStringLiteral("F_Role_Add"), [](QDialog* d) {
        auto* a = static_cast<TF_Role_Add*>(d);
        // Set beforehand, so that an accepted result can only come from the OK press and not from
        // an earlier use of the dialog.
        d->setResult(QDialog::Rejected);
        a->btnOKClick(); // no name yet
        // The blanks around the name must be gone when it is stored.
        a->tname->setText(QStringLiteral("  查书员 "));
        a->setRight(qx::tjgl, 12, true);
        a->btnOKClick();
        return d->result();
    });
    script.expectMessage(QStringLiteral("角色名称必须填写！"), ui::Ok, true);
    f->btnAddClick();
    EXPECT_EQ(script.messages().value(0).caption, QStringLiteral("系统提示"));
    // The built-in role 100001 and the new one, which gets the next code, 100002.
    EXPECT_EQ(roleCount(), 2);
    const QString sn = QStringLiteral("100002");
    EXPECT_EQ(getSqlValue(QStringLiteral("select r_name from jxc_role where r_sn=?"), {{QString(), sn}}),
              QStringLiteral("查书员"));
    // The 1 is the twelfth of the 19 characters in the fifth string; the other six strings are all
    // zeros at full length.
    EXPECT_EQ(strings(sn), (QStringList{QString(10, u'0'), QString(11, u'0'), QString(9, u'0'), QString(15, u'0'),
                                        QStringLiteral("0000000000010000000"), QString(15, u'0'), QString(17, u'0')}));

    // An operator of that role holds that right and no other.
    execSql(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd) values ('200001','查书',?,'')"),
            {{QString(), sn}});
    loginAName = QStringLiteral("查书");
    // checkQx goes by the login globals, so changing them is enough to act as the new operator.
    loginRSn = sn;
    EXPECT_TRUE(checkQx(qx::tjgl, 12));
    // The neighbouring position would be the one granted if the count were off by one.
    EXPECT_FALSE(checkQx(qx::tjgl, 11));
    EXPECT_FALSE(checkQx(qx::qtcz, 6));
    EXPECT_EQ(f->grid->footerText(QStringLiteral("r_sn")), QStringLiteral("记录数：2"));

    // "全选" then a second role: every position granted; names need not be unique.
    script.expectDialog(QStringLiteral("F_Role_Add"), [](QDialog* d) {
        auto* a = static_cast<TF_Role_Add*>(d);
        EXPECT_TRUE(a->tname->text().isEmpty()) << "a new role starts empty";
        EXPECT_EQ(a->rightsStrings().join(QString()).count(u'1'), 0);
        a->tname->setText(QStringLiteral("查书员"));
        a->chkAll->setChecked(true);
        // setChecked does not emit a click, so the handler is called by hand.
        a->chkAllClick();
        a->btnOKClick();
        return d->result();
    });
    f->btnAddClick();
    const QStringList all = strings(QStringLiteral("100003"));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(all[i], QString(lengths[i], u'1'));
}

TEST_F(Roles, ModifyLoadsEachPositionAndSavesFullLengthStrings)
{
    // A role kept before the newest positions existed: shorter strings.
    execSql(QStringLiteral("insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,wlzk,tjgl,rcgl,qtcz) values "
                           "('100002','收银','101','1','','0000000000000000000000001','1','','000001')"));
    TF_Role* f = ui::keptForm(F_Role);
    f->formActivate();
    focus(f, QStringLiteral("100002"));
    ScriptedHooks script;
    script.expectDialog(QStringLiteral("F_Role_Modi"), [](QDialog* d) {
        auto* m = static_cast<TF_Role_Modi*>(d);
        EXPECT_EQ(m->tname->text(), QStringLiteral("收银"));
        // Group 4 is the one whose stored string is just 1: only its first item may come up
        // ticked.
        QTreeWidgetItem* tj = m->chkTree->topLevelItem(4);
        EXPECT_EQ(tj->child(0)->text(0), QStringLiteral("供货商供货统计"));
        EXPECT_EQ(tj->child(3)->text(0), QStringLiteral("客户销售统计"));
        // Missing characters are unchecked; characters past the tree are dropped.
        EXPECT_EQ(m->rightsStrings(),
                  (QStringList{QStringLiteral("1010000000"), QStringLiteral("10000000000"), QString(9, u'0'),
                               QString(15, u'0'), QStringLiteral("1") + QString(18, u'0'), QString(15, u'0'),
                               QStringLiteral("00000100000000000")}));
        // The last of nine positions in a group stored as an empty string; saving has to give
        // eight zeros and a 1.
        m->setRight(qx::kcgl, 9, true);
        m->tname->setText(QStringLiteral("收银员"));
        d->setResult(QDialog::Rejected);
        m->btnOKClick();
        return d->result();
    });
    f->btnModiClick();
    EXPECT_EQ(getSqlValue(QStringLiteral("select r_name from jxc_role where r_sn='100002'")), QStringLiteral("收银员"));
    // Strings are written at the tree's lengths, so 101 comes back as 1010000000. The only 1 in
    // wlzk stood past the tree's 15 items and is gone after the save.
    EXPECT_EQ(strings(QStringLiteral("100002")),
              (QStringList{QStringLiteral("1010000000"), QStringLiteral("10000000000"), QStringLiteral("000000001"),
                           QString(15, u'0'), QStringLiteral("1") + QString(18, u'0'), QString(15, u'0'),
                           QStringLiteral("00000100000000000")}));
    // Still two roles: the row was updated, not added again.
    EXPECT_EQ(roleCount(), 2);

    // The built-in role is never edited.
    focus(f, QStringLiteral("100001"));
    script.expectMessage(QStringLiteral("系统管理员不能修改！"), ui::Ok, true);
    f->btnModiClick();
    // The built-in role holds 32 characters where the tree has 17 items. A save through the dialog
    // would have cut it to 17, so the full length shows that nothing was written.
    EXPECT_EQ(strings(QStringLiteral("100001")).value(6), QString(32, u'1'));
}

TEST_F(Roles, DeleteRefusesRolesInUseAndTheBuiltInRole)
{
    execSql(QStringLiteral("insert into jxc_role (r_sn,r_name) values ('100002','仓管'),('100003','临时')"));
    execSql(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd) values ('200001','小李','100002','')"));
    TF_Role* f = ui::keptForm(F_Role);
    f->formActivate();
    struct Case {
        const char* sn;
        const char* message;
        // 0 marks a plain notice, which is closed with OK; otherwise it is the button pressed on
        // the question.
        int answer;   // of the question, when asked
        int left;
    } cases[] = {
        // the built-in operator holds the built-in role: "in use" comes first
        {"100001", "该角色已在使用，不能删除！", 0, 3},
        {"100002", "该角色已在使用，不能删除！", 0, 3},
        {"100003", "您确定要删除选中的角色吗？", ui::No, 3},
        {"100003", "您确定要删除选中的角色吗？", ui::Yes, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sn);
        // Picked anew for each case, because a deletion changes the rows of the list.
        focus(f, QString::fromLatin1(c.sn));
        ScriptedHooks script;
        script.expectMessage(QString::fromUtf8(c.message), c.answer ? c.answer : int(ui::Ok), true);
        f->btnDelClick();
        if (c.answer) {
            EXPECT_EQ(script.messages().value(0).caption, QStringLiteral("信息提醒"));
        }
        // Table and list are both compared, so a deletion that did not refresh the grid would fail
        // here.
        EXPECT_EQ(roleCount(), c.left);
        EXPECT_EQ(f->grid->visibleRowCount(), c.left);
    }
    // With no operator on it, the built-in role is still kept.
    execSql(QStringLiteral("update jxc_admin set r_sn='100002'"));
    // All operators were just moved to 100002, so the in-use refusal no longer applies to this
    // role and the one for the built-in role is reached.
    focus(f, QStringLiteral("100001"));
    ScriptedHooks script;
    script.expectMessage(QStringLiteral("系统管理员不能删除！"), ui::Ok, true);
    f->btnDelClick();
    EXPECT_EQ(roleCount(), 2);

    f->resize(900, 400);
    testing_support::saveScreenshot(f, QStringLiteral("role"));
    focus(f, QStringLiteral("100002"));
    // Activated directly and not through btnModiClick, so the picture needs no scripted dialog.
    ui::keptForm(F_Role_Modi)->formActivate();
    testing_support::saveScreenshot(F_Role_Modi, QStringLiteral("role_modi"));
}

} // namespace
