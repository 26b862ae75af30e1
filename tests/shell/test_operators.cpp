/*
 * Works the operator list, its add and modify dialogs, the lock screen and the password change
 * through their own click handlers, and checks what lands in the tables. A test seeds rows by SQL,
 * opens a kept form and calls formActivate, then lets add or modify script the dialog that the
 * list's button opens. The script has to be set up before the button is pressed, because the
 * dialog is filled and confirmed from inside that press. Results are read back with field and
 * count, while loginAName says who is on duty for the lock, the deletion and the password change.
 */
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shell/tf_admin.h"
#include "shell/tf_admin_add.h"
#include "shell/tf_admin_modi.h"
#include "shell/tf_pwdmodi.h"
#include "shell/tf_xtsd.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedHooks;

// What goes into the add dialog. The two optional members have a "leave alone" value: a null
// zreoje keeps the amount the dialog came up with, whereas an empty but non-null one would clear
// the box.
struct Input {
    Input(const QString& n, const QString& p, const QString& p2, const QString& z = {}, const QString& r = {})
        : name(n), pwd(p), pwd2(p2), zreoje(z), roleSn(r)
    {
    }
    QString name, pwd, pwd2, zreoje;
    QString roleSn;   // "" keeps the box as it is
};

// Builds on the database of DbTest, which already holds one operator, 100001 named admin, so the
// counts in these tests start from 1.
class Operators : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Tests that need somebody else on duty overwrite this global after SetUp, before the form
        // is used.
        loginAName = QStringLiteral("admin");
        // A second role beside 100001, so that a chosen role can be told from the one a new dialog
        // starts with.
        execSql(QStringLiteral("insert into jxc_role (r_sn,r_name) values ('100002','营业员')"));
    }
    // Null passwords are written too and simply empty their boxes, which is how the duplicate-name
    // cases get past the password comparison.
    static void fill(AdminEditForm* d, const Input& in)
    {
        d->tname->setText(in.name);
        d->tpwd->setText(in.pwd);
        d->tpwd2->setText(in.pwd2);
        if (!in.zreoje.isNull())
            d->tzreoje->setText(in.zreoje);
        if (!in.roleSn.isEmpty()) {
            EXPECT_TRUE(d->comRole->selectSn(in.roleSn));
        }
    }
    // Drives the add (or modify) dialog with the input; `refusal` is the message expected.
    static void add(TF_Admin* f, const Input& in, const QString& refusal = {})
    {
        ScriptedHooks script;
        // The callback captures the input by reference, so the button has to be pressed before add
        // returns; that is why the press is the last statement here.
        script.expectDialog(QStringLiteral("F_Admin_Add"), [&](QDialog* d) {
            // The result is set to Rejected before OK is pressed, so a refusal that leaves the
            // dialog open reports Rejected and not a result left from an earlier use.
            d->setResult(QDialog::Rejected);
            fill(static_cast<AdminEditForm*>(d), in);
            static_cast<AdminEditForm*>(d)->btnOKClick();
            return d->result();
        });
        // An empty refusal means the input should be accepted, and then no message is announced to
        // the script.
        if (!refusal.isEmpty())
            script.expectMessage(refusal, ui::Ok, true);
        f->btnAddClick();
    }
    // Like add, but the caller's drive runs between the opening of the dialog and OK, so it can
    // check the loaded values first and then change them.
    static void modify(TF_Admin* f, const QString& sn, const std::function<void(TF_Admin_Modi*)>& drive,
                       const QString& refusal = {})
    {
        // The button takes no argument and works on the focused row. A failed assertion here
        // leaves modify, not the calling test.
        ASSERT_TRUE(f->focusSn(sn));
        ScriptedHooks script;
        script.expectDialog(QStringLiteral("F_Admin_Modi"), [&](QDialog* d) {
            d->setResult(QDialog::Rejected);
            auto* m = static_cast<TF_Admin_Modi*>(d);
            drive(m);
            m->btnOKClick();
            return d->result();
        });
        if (!refusal.isEmpty())
            script.expectMessage(refusal, ui::Ok, true);
        f->btnModiClick();
    }
    static QString field(const QString& sn, const QString& col)
    {
        // A column name cannot be a bound parameter, so it is put into the statement as text; the
        // operator's number is bound.
        return getSqlValue(QStringLiteral("select %1 from jxc_admin where a_sn=?").arg(col), {{QString(), sn}});
    }
    static int count() { return getSqlValue(QStringLiteral("select count(*) from jxc_admin")).toInt(); }
};

// Each refusal case also breaks the rule asked next, which pins the order. A blank name with
// passwords a and b reports the name; the taken name admin with a and b reports the passwords;
// with equal passwords the duplicate shows. " ADMIN " proves that the comparison ignores outer
// blanks and letter case.
TEST_F(Operators, AddRefusesInOrderAndStoresTheConvertedForms)
{
    TF_Admin* f = ui::keptForm(F_Admin);
    f->formActivate();
    struct Case {
        Input in;
        const char* refusal;
    } cases[] = {
        {{QStringLiteral("   "), QStringLiteral("a"), QStringLiteral("b")}, "用户名称必须填写！"},
        {{QStringLiteral("admin"), QStringLiteral("a"), QStringLiteral("b")}, "两次密码输入不一致！"},
        {{QStringLiteral("admin"), {}, {}}, "用户名称不能重复！"},
        {{QStringLiteral(" ADMIN "), {}, {}}, "用户名称不能重复！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        add(f, c.in, QString::fromUtf8(c.refusal));
        // No refused input may leave a row behind, so the built-in operator stays the only one.
        EXPECT_EQ(count(), 1);
    }
    // Blanks around the passwords do not count; characters the sanitiser converts
    // are stored converted, in the name too.
    add(f, {QStringLiteral(" O'Neil "), QStringLiteral(" p.w,1 "), QStringLiteral("p.w,1"), QStringLiteral("2.5"),
            QStringLiteral("100002")});
    ASSERT_EQ(count(), 2);
    // The expected value is converted from the name without its outer blanks, so this checks the
    // trimming and the conversion together.
    EXPECT_EQ(field(QStringLiteral("100002"), QStringLiteral("a_name")), replaceSqlChars2(QStringLiteral("O'Neil")));
    EXPECT_EQ(field(QStringLiteral("100002"), QStringLiteral("a_pwd")), replaceSqlChars2(QStringLiteral("p.w,1")));
    EXPECT_EQ(field(QStringLiteral("100002"), QStringLiteral("r_sn")), QStringLiteral("100002"));
    EXPECT_EQ(field(QStringLiteral("100002"), QStringLiteral("a_zreoje")), QStringLiteral("2.5"));
    EXPECT_EQ(f->lCount->text(), QStringLiteral("数量：2"));
    // The same typed name again is a duplicate in its stored form.
    add(f, {QStringLiteral("O'Neil"), {}, {}}, QStringLiteral("用户名称不能重复！"));

    // The new password unlocks the screen when typed the same way.
    loginAName = field(QStringLiteral("100002"), QStringLiteral("a_name"));
    // The lock is given the password as typed, with its plain dot and comma, while the table holds
    // the converted form; unlocking shows that both sides go through the same conversion.
    TF_Xtsd* lock = ui::keptForm(F_Xtsd);
    lock->formActivate();
    lock->tpwd->setText(QStringLiteral("p.w,1"));
    lock->btnOKClick();
    EXPECT_TRUE(lock->unlocked());

    // A new dialog starts empty with the first role and no rounding amount.
    TF_Admin_Add* a = ui::keptForm(F_Admin_Add);
    // The add dialog was last filled with the refused duplicate, so empty boxes here show that
    // formActivate clears what was typed before.
    a->formActivate();
    EXPECT_TRUE(a->tname->text().isEmpty());
    EXPECT_EQ(a->comRole->currentSn(), QStringLiteral("100001"));
    EXPECT_EQ(a->tzreoje->text(), QStringLiteral("0"));
    testing_support::saveScreenshot(a, QStringLiteral("admin_add"));
}

// Three edits in a row on the same data: one refused as a duplicate, one that renames but leaves
// the password blank, and one on the operator who is logged in. Later expectations build on the
// earlier edits, so their order matters.
TEST_F(Operators, ModifyKeepsAnEmptiedPasswordAndCarriesTheNameIntoWarehouses)
{
    execSql(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values "
                           "('100002','张三','100002','old',1),('100003','李四','100002','',0)"));
    // The operators of a warehouse are one text with a comma after each name. 张三丰 is there because
    // it begins with 张三: a plain text replacement would turn it into 张小三丰.
    execSql(QStringLiteral("insert into jxc_ckxx (ck_name,ck_aname) values "
                           "('一号库','admin,张三,'),('二号库','张三丰,李四,'),('三号库','')"));
    TF_Admin* f = ui::keptForm(F_Admin);
    f->formActivate();

    modify(f, QStringLiteral("100002"), [](TF_Admin_Modi* m) {
        EXPECT_EQ(m->tname->text(), QStringLiteral("张三"));
        EXPECT_EQ(m->comRole->currentSn(), QStringLiteral("100002"));
        EXPECT_TRUE(m->comRole->isEnabled());
        EXPECT_EQ(m->tpwd->text(), QStringLiteral("old"));
        EXPECT_EQ(m->tzreoje->text(), QStringLiteral("1"));
        m->tname->setText(QStringLiteral("李四"));
    }, QStringLiteral("用户名称不能重复！"));
    EXPECT_EQ(field(QStringLiteral("100002"), QStringLiteral("a_name")), QStringLiteral("张三"));

    modify(f, QStringLiteral("100002"), [](TF_Admin_Modi* m) {
        m->tname->setText(QStringLiteral("张小三"));
        m->tpwd->clear();
        // Blanks against an empty box count as equal passwords, and a password that is empty after
        // trimming means "keep the old one", so 'old' has to survive.
        m->tpwd2->setText(QStringLiteral("  "));
    });
    EXPECT_EQ(field(QStringLiteral("100002"), QStringLiteral("a_name")), QStringLiteral("张小三"));
    EXPECT_EQ(field(QStringLiteral("100002"), QStringLiteral("a_pwd")), QStringLiteral("old"));
    // Whole entries only: the other name that begins with the old one stays.
    EXPECT_EQ(getSqlValue(QStringLiteral("select ck_aname from jxc_ckxx where ck_name='一号库'")),
              QStringLiteral("admin,张小三,"));
    EXPECT_EQ(getSqlValue(QStringLiteral("select ck_aname from jxc_ckxx where ck_name='二号库'")),
              QStringLiteral("张三丰,李四,"));

    // The built-in operator keeps its role; renaming the operator on duty keeps the
    // lock and the password change working for it.
    modify(f, QStringLiteral("100001"), [](TF_Admin_Modi* m) {
        EXPECT_FALSE(m->comRole->isEnabled());
        m->tname->setText(QStringLiteral("店长"));
        m->tpwd->setText(QStringLiteral("boss"));
        m->tpwd2->setText(QStringLiteral("boss "));
    });
    EXPECT_EQ(field(QStringLiteral("100001"), QStringLiteral("r_sn")), QStringLiteral("100001"));
    EXPECT_EQ(field(QStringLiteral("100001"), QStringLiteral("a_pwd")), QStringLiteral("boss"));
    // The first entry was admin and the second 张三; both renames have now reached the same list,
    // each in its own place.
    EXPECT_EQ(getSqlValue(QStringLiteral("select ck_aname from jxc_ckxx where ck_name='一号库'")),
              QStringLiteral("店长,张小三,"));
    // SetUp logged in as admin, so the rename has to carry the global along, or later lookups by
    // name would miss the row.
    EXPECT_EQ(loginAName, QStringLiteral("店长"));
    f->resize(720, 400);
    testing_support::saveScreenshot(f, QStringLiteral("admin"));
}

// Four added operators and the built-in one make five rows. Documents refer to operators by name,
// so 进货员 has business through a purchase row, and 收银员 and admin through retail rows.
TEST_F(Operators, DeleteRefusesOperatorsWithBusinessTheBuiltInAndTheOneOnDuty)
{
    execSql(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd) values ('100002','进货员','100002',''),"
                           "('100003','收银员','100002',''),('100004','新手','100002',''),('100005','值班','100002','')"));
    execSql(QStringLiteral("insert into jxc_jhd (a_name) values ('进货员')"));
    execSql(QStringLiteral("insert into jxc_lsxsd (a_name) values ('收银员'),('admin')"));
    loginAName = QStringLiteral("值班");
    TF_Admin* f = ui::keptForm(F_Admin);
    f->formActivate();
    struct Case {
        const char* sn;
        const char* message;
        // 0 stands for a plain notice, answered with Ok; the confirmation cases name their button.
        // Answering No must keep the fifth row, and Yes brings the count to 4.
        int answer;
        int left;
    } cases[] = {
        {"100002", "该操作员已发生过业务，不能删除！", 0, 5},
        {"100003", "该操作员已发生过业务，不能删除！", 0, 5},
        {"100001", "该操作员已发生过业务，不能删除！", 0, 5}, // business is asked first
        {"100005", "当前登录的操作员不能删除！", 0, 5},
        {"100004", "您确定要删除当前操作员吗！", ui::No, 5},
        {"100004", "您确定要删除当前操作员吗！", ui::Yes, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sn);
        ASSERT_TRUE(f->focusSn(QString::fromLatin1(c.sn)));
        ScriptedHooks script;
        script.expectMessage(QString::fromUtf8(c.message), c.answer ? c.answer : int(ui::Ok), true);
        f->btnDelClick();
        EXPECT_EQ(count(), c.left);
        EXPECT_EQ(f->grid->visibleRowCount(), c.left);
    }
    // With the retail rows gone, admin has no business any more, so the deletion gets as far as
    // the refusal for the built-in operator.
    execSql(QStringLiteral("delete from jxc_lsxsd"));
    ASSERT_TRUE(f->focusSn(QStringLiteral("100001")));
    ScriptedHooks script;
    script.expectMessage(QStringLiteral("内置系统管理员不能删除！"), ui::Ok, true);
    f->btnDelClick();
    EXPECT_EQ(count(), 4);
}

// Two pastes of one copy must give two rows. The new number is part of the pasted name, which
// keeps the names distinct: 复制 收银甲100003 and 复制 收银甲100004.
TEST_F(Operators, CopyPasteAndSearch)
{
    execSql(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values "
                           "('100002','收银甲','100002','pw',0.5)"));
    TF_Admin* f = ui::keptForm(F_Admin);
    f->formActivate();
    f->popupPopup();
    EXPECT_FALSE(f->miPaste->isEnabled());
    ASSERT_TRUE(f->focusSn(QStringLiteral("100002")));
    f->copyClick();
    // The paste entry's state is refreshed when the menu pops up, so popupPopup has to be called
    // before each check of it.
    f->popupPopup();
    EXPECT_TRUE(f->miPaste->isEnabled());
    f->pasteClick();
    f->pasteClick();
    EXPECT_EQ(field(QStringLiteral("100003"), QStringLiteral("a_name")), QStringLiteral("复制 收银甲100003"));
    EXPECT_EQ(field(QStringLiteral("100004"), QStringLiteral("a_name")), QStringLiteral("复制 收银甲100004"));
    for (const char* sn : {"100003", "100004"}) {
        EXPECT_EQ(field(QString::fromLatin1(sn), QStringLiteral("r_sn")), QStringLiteral("100002"));
        EXPECT_EQ(field(QString::fromLatin1(sn), QStringLiteral("a_pwd")), QStringLiteral("pw"));
        EXPECT_EQ(field(QString::fromLatin1(sn), QStringLiteral("a_zreoje")), QStringLiteral("0.5"));
    }
    // A new showing of the list forgets the copy.
    f->formActivate();
    f->popupPopup();
    EXPECT_FALSE(f->miPaste->isEnabled());

    // Four operators exist by now: admin, 收银甲 and its two copies. 收银 finds three of them, ADM
    // finds admin regardless of case, and an empty key brings back all four.
    struct Case {
        const char* key;
        int rows;
    } cases[] = {{"收银", 3}, {"100004", 1}, {"ADM", 1}, {"", 4}, {"无此人", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        f->tkey->setText(QString::fromUtf8(c.key));
        f->pressKey(Qt::Key_F2);
        EXPECT_EQ(f->grid->visibleRowCount(), c.rows);
        EXPECT_EQ(f->lCount->text(), QStringLiteral("数量：%1").arg(c.rows));
    }
}

TEST_F(Operators, PasswordChangeChecksConfirmationThenCurrentPassword)
{
    // The password is stored converted, as the program would have stored it, so that typing a.b
    // can match a．b.
    execSql(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd) values ('100002','小王','100002',?)"),
            {{QString(), replaceSqlChars2(QStringLiteral("a.b"))}});
    loginAName = QStringLiteral("小王");
    TF_PwdModi* f = ui::keptForm(F_PwdModi);
    // The two refusals must leave a．b in the table. The last case types blanks around the old and
    // the new password; they are dropped, and new.1 is stored as new．1. It comes last because it
    // changes the stored password.
    struct Case {
        const char *old, *pw, *pw2, *message;
        const char* stored;
    } cases[] = {
        {"a.b", "new", "new2", "新密码和验证密码不一致，不能修改密码！", "a．b"},
        {"wrong", "new", "new", "当前密码错误，不能修改密码！", "a．b"},
        {" a.b ", "new.1 ", "new.1", "密码修改成功！", "new．1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        f->formActivate();
        EXPECT_EQ(f->lAdmin->text(), QStringLiteral("小王"));
        f->toldpwd->setText(QString::fromUtf8(c.old));
        f->tnewpwd->setText(QString::fromUtf8(c.pw));
        f->tnewpwd2->setText(QString::fromUtf8(c.pw2));
        ScriptedHooks script;
        script.expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        f->btnOKClick();
        // value(0) gives an empty message when none was shown, so the check fails cleanly instead
        // of reading past the list.
        EXPECT_EQ(script.messages().value(0).caption, QStringLiteral("系统提示"));
        EXPECT_EQ(getSqlValue(QStringLiteral("select a_pwd from jxc_admin where a_sn='100002'")),
                  QString::fromUtf8(c.stored));
    }
    EXPECT_EQ(getSqlValue(QStringLiteral("select a_pwd from jxc_admin where a_sn='100001'")), QString())
        << "only the operator on duty changes";
    f->formActivate();
    testing_support::saveScreenshot(f, QStringLiteral("pwdmodi"));
}

} // namespace
