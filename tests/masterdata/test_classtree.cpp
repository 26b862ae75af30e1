/*
 * Drives the goods class tree through the goods list form and the goods add form, then reads
 * jxc_goodsclass back to see what was stored. Tests that write rows straight into the tables
 * activate the form again before they select a class, because the forms work on what they read at
 * activation. Class operations act on the class current in the tree, so a selection comes before a
 * rename or a delete. The in-place rename is shared by both forms: one helper plays the keys, and
 * one table of cases runs in order on the same class.
 */
#include "fixture.h"
#include "../support/key_entry.h"
#include "../support/scripted_hooks.h"
#include "masterdata/tf_spxxgl.h"
#include "masterdata/tf_spxxgl_add.h"
#include "masterdata/goodsedit_windows.h"
#include "platform/ui/datagrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Classes 1 and 2 exist before a test adds rows: 1 is the root of the tree and 2 a built-in class
// below it. Ids handed out or inserted by the tests therefore start at 3.
class ClassTree : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        f = ui::keptForm(F_Spxxgl);
        f->formActivate();
    }
    // The column text is joined into the statement as an expression, so a caller can pass count(*)
    // as well as a field name. The id is bound as a parameter.
    QString cls(const QString& column, int cid)
    {
        return value(QStringLiteral("select ") + column + QStringLiteral(" from jxc_goodsclass where gc_cid=?"), {{QString(), cid}});
    }
    TF_Spxxgl* f = nullptr;
};

// classAdd leaves the new class current, which is why the second call adds one level deeper
// without another selection. A child's code is its parent's code plus three digits: 1001 gives
// 1001100 for its first child.
TEST_F(ClassTree, NewClassesTakeHierarchicalCodesAndTheNextId)
{
    f->selectClass(1);
    f->classAdd();
    EXPECT_EQ(f->currentClassCid(), 3);
    EXPECT_EQ(cls("gc_sn", 3), QStringLiteral("1001"));
    EXPECT_EQ(cls("gc_name", 3), QStringLiteral("新类别"));
    // The short code holds the pinyin initials of the default name: xin, lei, bie give XLB.
    EXPECT_EQ(cls("gc_jm", 3), QStringLiteral("XLB"));
    EXPECT_EQ(cls("gc_pid", 3), QStringLiteral("1"));
    f->classAdd();   // under the new class
    EXPECT_EQ(cls("gc_sn", 4), QStringLiteral("1001100"));
    EXPECT_EQ(cls("gc_pid", 4), QStringLiteral("3"));
}

TEST_F(ClassTree, IdsThatAreMultiplesOfTenAreSkipped)
{
    // Ids 3 to 19 get the codes 1001 to 1017 (1000 + cid - 2), so the next free id would be 20 and
    // the next free code is 1018.
    for (int cid = 3; cid <= 19; ++cid)
        addClass(cid, 1, QString::number(1000 + cid - 2), QStringLiteral("类%1").arg(cid));
    f->formActivate();
    f->selectClass(1);
    f->classAdd();
    EXPECT_EQ(f->currentClassCid(), 21);
    // Nothing was stored under id 20. The code below still follows on from 1017 without a gap, so
    // id and code are counted separately.
    EXPECT_EQ(cls("count(*)", 20), QStringLiteral("0"));
    EXPECT_EQ(cls("gc_sn", 21), QStringLiteral("1018"));
}

TEST_F(ClassTree, RenameStoresNameAndShortCodeAndTheGridStillListsDisabledGoods)
{
    addClass(3, 1, QStringLiteral("1001"), QStringLiteral("教材"));
    // The last argument marks the goods as disabled, and the stock is 1. The grid must list the
    // row all the same.
    addGoods(QStringLiteral("30000001"), QStringLiteral("语文"), QStringLiteral("1001"), 3, 1, true);
    f->formActivate();
    f->selectClass(3);
    f->classRename(QStringLiteral("辅导书"));
    EXPECT_EQ(cls("gc_name", 3), QStringLiteral("辅导书"));
    EXPECT_EQ(cls("gc_jm", 3), QStringLiteral("FDS"));
    auto& q = *f->grid->dataSet();
    // Read straight after the rename, with no new activation: the grid row has to carry the new
    // class name already.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.cellText(0, q.fieldIndex(QStringLiteral("gc_name"))), QStringLiteral("辅导书"));
}

// The rename item of a tree's pop-up, run as the operator does: the in-place editor
// takes the focus, the name is typed with real keys and the edit ended with Return
// or Esc. "" types nothing after clearing the editor.
struct RenameCase {
    // A UTF-8 literal, converted with fromUtf8 before it is typed.
    const char* typed;
    Qt::Key end;
    const char* stored;   // the class's name afterwards
    int answer = 0;       // the answer to "a sibling has the name" (0: not asked)
};

// The class to rename must already be current in the tree. The ASSERT macros need a void function
// and return from this helper alone, so the caller's loop goes on after a failure here.
void renameByKeys(QWidget* window, QMenu* menu, const QString& item, QTreeWidget* tree, const RenameCase& c)
{
    QAction* rename = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == item)
            rename = a;
    ASSERT_TRUE(rename);
    // Keyboard focus exists only in an active window. Without this step focusWidget() below would
    // not give the editor.
    testing_support::showActive(window);
    rename->trigger();
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "no editor has the focus";
    ASSERT_TRUE(tree->isAncestorOf(editor));
    EXPECT_EQ(editor->text(), tree->currentItem()->text(0));
    // The old name is removed explicitly, since a case with an empty text types nothing and would
    // otherwise end the edit with the old name still in place.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    testing_support::typeText(editor, QString::fromUtf8(c.typed));
    testing_support::ScriptedHooks script;
    // Scripted before the key that ends the edit, because the question comes up while that key or
    // the event rounds after it are handled.
    if (c.answer)
        script.expectMessage(QStringLiteral("同一级中已有类别“教辅”，是否仍然使用这个名称？"), c.answer, true);
    QTest::keyClick(editor, c.end);
    // the editor commits, closes, and the rename runs, each after the other
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(tree->isAncestorOf(QApplication::focusWidget())
                 && qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        << "the editor is still open";
    // Fails when a case expected the sibling question and it was never asked.
    EXPECT_TRUE(script.allDone());
}

// The order matters, as each case starts from the name the one before it stored. 教材 becomes 辅导书
// and stays so through Esc, the empty name and the blanks; then it becomes 小学教材, survives the No,
// and ends as 教辅 after the Yes.
const RenameCase kRenames[] = {
    {"辅导书", Qt::Key_Return, "辅导书"},
    {"作废", Qt::Key_Escape, "辅导书"},        // Esc keeps the name
    {"", Qt::Key_Return, "辅导书"},            // an empty name keeps it too
    {"   ", Qt::Key_Return, "辅导书"},
    {" 小学教材 ", Qt::Key_Return, "小学教材"},  // stored trimmed
    {"教辅", Qt::Key_Return, "小学教材", ui::No},   // a sibling's name: asked, No keeps the old one
    {"教辅", Qt::Key_Return, "教辅", ui::Yes},      // Yes takes it: the classes differ by code
};

TEST_F(ClassTree, RenameInPlaceWithTheKeysStoresTheNameAndEscOrAnEmptyNameKeepsIt)
{
    addClass(3, 1, QStringLiteral("1001"), QStringLiteral("教材"));
    // A sibling under the same parent bearing the name 教辅, which the last two cases type to bring
    // up the question.
    addClass(4, 1, QStringLiteral("1002"), QStringLiteral("教辅"));
    addGoods(QStringLiteral("30000001"), QStringLiteral("语文"), QStringLiteral("1001"), 3);
    f->formActivate();
    for (const RenameCase& c : kRenames) {
        SCOPED_TRACE(c.typed);
        f->selectClass(3);
        renameByKeys(f, f->menuTree, QStringLiteral("重命名(&X)"), f->tree, c);
        const QString name = QString::fromUtf8(c.stored);
        EXPECT_EQ(cls("gc_name", 3), name);
        // Renaming must leave the code alone, and the sibling must keep its own name even when
        // both end up alike.
        EXPECT_EQ(cls("gc_sn", 3), QStringLiteral("1001"));
        EXPECT_EQ(cls("gc_name", 4), QStringLiteral("教辅"));
        ASSERT_TRUE(f->tree->currentItem());
        EXPECT_EQ(f->currentClassCid(), 3);
        EXPECT_EQ(f->tree->currentItem()->text(0), name);
        auto& q = *f->grid->dataSet();
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.cellText(0, q.fieldIndex(QStringLiteral("gc_name"))), name);
    }
    // The short code follows the last accepted name: jiao fu gives JF.
    EXPECT_EQ(cls("gc_jm", 3), QStringLiteral("JF"));
}

// The goods form's class panel renames the same way (and only stores the name).
TEST_F(ClassTree, TheGoodsFormsClassPanelRenamesInPlaceToo)
{
    addClass(3, 1, QStringLiteral("1001"), QStringLiteral("教材"));
    addClass(4, 1, QStringLiteral("1002"), QStringLiteral("教辅"));
    // A program-wide variable, set before the add form is activated and cleared again at the end
    // of the test.
    djKind = QStringLiteral("spxxgl");
    TF_Spxxgl_Add* add = ui::keptForm(F_Spxxgl_Add);
    add->formActivate();
    add->btnClassClick();
    for (const RenameCase& c : kRenames) {
        SCOPED_TRACE(c.typed);
        add->classTreeClick(3);
        renameByKeys(add, add->menuClass, QStringLiteral("重命名(&Y)"), add->classTree, c);
        const QString name = QString::fromUtf8(c.stored);
        EXPECT_EQ(cls("gc_name", 3), name);
        EXPECT_EQ(cls("gc_name", 4), QStringLiteral("教辅"));
        ASSERT_TRUE(add->classTree->currentItem());
        EXPECT_EQ(add->currentClassCid(), 3);
        EXPECT_EQ(add->classTree->currentItem()->text(0), name);
    }
    // The last case left the class named 教辅, so this is the text the goods must receive.
    add->btnClassOkClick();   // the renamed class is taken for the goods
    EXPECT_EQ(add->gc_name->text(), QStringLiteral("教辅"));
    djKind.clear();
}

// Renamed in the add window's class panel and taken with a click on 确认 while the
// editor is still open: the goods take the new name, and the goods list's tree shows
// it once the add window is closed.
TEST_F(ClassTree, ARenameInTheAddWindowReachesTheGoodsAndTheList)
{
    addClass(3, 1, QStringLiteral("1001"), QStringLiteral("教材"));
    f->formActivate();
    f->selectClass(3);
    testing_support::ScriptedHooks script;
    // The callback runs inside btnAddClick further down, while the add window is open. It returns
    // int, so it uses EXPECT and an early return where a void function could use ASSERT.
    script.expectDialog(QStringLiteral("F_Spxxgl_Add"), [](QDialog* d) {
        auto* add = static_cast<TF_Spxxgl_Add*>(d);
        testing_support::showActive(add);
        add->btnClassClick();
        add->classTreeClick(3);
        // The rename entry is taken by position, so an entry put in before it would change what
        // this test triggers.
        QAction* rename = add->menuClass->actions().at(1);
        rename->trigger();
        QApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_TRUE(editor && add->classTree->isAncestorOf(editor));
        if (!editor)
            return int(QDialog::Rejected);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        testing_support::typeText(editor, QStringLiteral("辅导书"));
        QPushButton* ok = nullptr;
        for (QPushButton* b : add->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("确认"))
                ok = b;
        EXPECT_TRUE(ok);
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton);   // no Return: the click ends the edit
        EXPECT_EQ(add->gc_name->text().toStdString(), "辅导书");
        // The window is left without saving any goods, yet the class rename was stored on its own
        // and must outlive the rejection.
        return int(QDialog::Rejected);
    });
    registerGoodsEditWindows();
    f->btnAddClick();
    EXPECT_TRUE(script.allDone());
    EXPECT_EQ(cls("gc_name", 3), QStringLiteral("辅导书"));
    QStringList names;
    for (QTreeWidgetItemIterator i(f->tree); *i; ++i)
        names << (*i)->text(0);
    EXPECT_TRUE(names.contains(QStringLiteral("辅导书"))) << names.join(',').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("教材")));
    EXPECT_EQ(f->currentClassCid(), 3);
}

TEST_F(ClassTree, DeleteRefusesBuiltInClassesAndClassesWithGoods)
{
    addClass(3, 1, QStringLiteral("1001"), QStringLiteral("教材"));
    addClass(4, 3, QStringLiteral("1001100"), QStringLiteral("小学"));
    addClass(5, 4, QStringLiteral("1001100100"), QStringLiteral("一年级"));
    // The goods hang on class 5, which lies below 4, which lies below 3. Deleting 3 has to look
    // through the whole branch to find them.
    addGoods(QStringLiteral("50000001"), QStringLiteral("语文"), QStringLiteral("1001100100"), 5);
    f->formActivate();
    testing_support::ScriptedHooks script;
    struct Case { int cid; const char* message; } cases[] = {
        {1, "该类别是系统内置类别，不能删除！"},
        {2, "该类别是系统内置类别，不能删除！"},
        {3, "该类别下有商品信息，不能删除！"},   // goods two levels down
    };
    for (const auto& c : cases) {
        f->selectClass(c.cid);
        script.expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        f->classDelete();
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_goodsclass")), QStringLiteral("5"));

    // With the goods gone the refusal no longer applies, and the delete gets as far as its
    // question.
    execSql(QStringLiteral("delete from jxc_goods where g_sn='50000001'"));
    f->selectClass(3);
    script.answerNo(QStringLiteral("您确定要删除当前类别吗?"));
    f->classDelete();
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_goodsclass")), QStringLiteral("5"));
    script.answerYes(QStringLiteral("您确定要删除当前类别吗?"));
    f->classDelete();
    // the class goes with its sub-classes
    EXPECT_EQ(value(QStringLiteral("select group_concat(gc_cid) from jxc_goodsclass")), QStringLiteral("1,2"));
    // The tree is refreshed too: of the root's children only class 2 is left.
    EXPECT_EQ(f->tree->topLevelItem(0)->childCount(), 1);
}

TEST_F(ClassTree, SearchSelectsByShortCodeOrNameAndNeverTheRoot)
{
    addClass(3, 1, QStringLiteral("1001"), QStringLiteral("教材"));
    // addClass stores an empty short code, so it is filled in here. The search then types it in
    // lower case and must still match JC.
    execSql(QStringLiteral("update jxc_goodsclass set gc_jm='JC' where gc_cid=3"));
    f->formActivate();
    f->classSearch(QStringLiteral("jc"), false);
    EXPECT_EQ(f->currentClassCid(), 3);
    f->classSearch(QStringLiteral("默认"), false);
    EXPECT_EQ(f->currentClassCid(), 2);
    // With false, a search that finds nothing leaves the selection where it was, here on class 2.
    // With true, as below, it ends on the root, class 1.
    f->classSearch(QStringLiteral("所有"), false);   // the root is not searched
    EXPECT_EQ(f->currentClassCid(), 2);
    f->classSearch(QStringLiteral("无此类"), true);
    EXPECT_EQ(f->currentClassCid(), 1);
    // Quotes in the key are plain text: it matches no class and ends on the root like any other
    // unknown name.
    f->classSearch(QStringLiteral("x' or '1'='1"), true);
    EXPECT_EQ(f->currentClassCid(), 1);
}

} // namespace
