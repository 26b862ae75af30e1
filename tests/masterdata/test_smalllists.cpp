/*
 * Drives the small master-data lists (regions, supplier types, departments and goods units)
 * through their windows and checks the outcome in the database and in the combos they refill. A
 * test prepares rows, takes the window from ui::keptForm, calls formActivate and then runs click
 * handlers or sends keys. Message boxes and modal dialogs are answered by ScriptedHooks, so the
 * answers have to be queued before the click that raises them. Where a list hands an entry back,
 * the global openFrom names the window that opened it, and it is set before formActivate.
 */
#include "fixture.h"
#include "../support/key_entry.h"
#include "../support/scripted_hooks.h"
#include "masterdata/tf_ghsgl_type.h"
#include "masterdata/tf_dept.h"
#include "masterdata/tf_dwgl.h"
#include "masterdata/tf_zone.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QDialog>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <QLabel>
#include <QPushButton>

namespace {

class SmallLists : public MasterTest {
protected:
    // A stand-in for the window that opened the list, holding the combo it refills.
    template <class Box>
    std::unique_ptr<QDialog> opener(const QString& formName, const QString& comboName)
    {
        // The combo is a child of the dialog and is deleted with it, so the caller keeps the
        // returned pointer for as long as the list may refill the box. Both object names matter:
        // the tests look the combo up by its name, and the dialog's name sets one opener apart
        // from another.
        auto d = std::make_unique<QDialog>();
        d->setObjectName(formName);
        auto* box = new Box(d.get());
        box->setObjectName(comboName);
        return d;
    }
    // Goes over the visible rows, mapping view row to source row, because the view may be
    // filtered. With several matches the last one ends up current. The closing ASSERT_EQ reads the
    // current record, so a missing row is reported here; it leaves this helper, though, and not
    // the test that called it.
    void selectRow(ui::DataGrid* grid, const QString& field, const QString& text)
    {
        auto& q = *grid->dataSet();
        for (int v = 0; v < grid->visibleRowCount(); ++v)
            if (q.cellText(grid->sourceRow(v), q.fieldIndex(field)) == text)
                grid->setCurrentViewRow(v);
        ASSERT_EQ(q.fieldByName(field).asString(), text);
    }
};

TEST_F(SmallLists, RegionNeedsANameAndOneDefaultAtMost)
{
    TF_Zone* f = ui::keptForm(F_Zone);
    f->formActivate();
    testing_support::ScriptedHooks script;
    f->btnAddClick();
    EXPECT_FALSE(f->btnAdd->isEnabled());
    // A name of blanks counts as no name: the message appears and the table keeps its three
    // regions.
    f->tname->setText(QStringLiteral("  "));
    script.expectMessage(QStringLiteral("地区名称必须填写！"), ui::Ok, true);
    f->btnOkClick();
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_zone")), QStringLiteral("3"));

    // Region 100001 is made the default first, so that saving a new default has an old one to take
    // the mark from. The count of 1 further down would be 2 if the old mark stayed.
    execSql(QStringLiteral("update jxc_zone set z_default=1 where z_sn='100001'"));
    f->tname->setText(QStringLiteral(" 华东(沪) "));
    f->cbDefault->setChecked(true);
    f->btnOkClick();
    EXPECT_TRUE(f->btnAdd->isEnabled());
    // The new region takes the next code after the three existing ones, loses the blanks around
    // its name, and gets the short code HDH, to which the brackets add nothing.
    EXPECT_EQ(value(QStringLiteral("select z_sn||'|'||z_name||'|'||z_jm from jxc_zone where z_default=1")),
              QStringLiteral("100004|华东(沪)|HDH"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_zone where z_default=1")), QStringLiteral("1"));

    selectRow(f->grid, QStringLiteral("z_sn"), QStringLiteral("100002"));
    // Editing loads the current row's name into the same box that adding uses. OK then has to
    // update row 100002 and not insert another.
    f->btnModiClick();
    EXPECT_EQ(f->tname->text(), QStringLiteral("地市区域"));
    f->tname->setText(QStringLiteral("地级市"));
    f->btnOkClick();
    EXPECT_EQ(value(QStringLiteral("select z_name from jxc_zone where z_sn='100002'")), QStringLiteral("地级市"));
}

TEST_F(SmallLists, RegionInUseByASupplierOrCustomerStays)
{
    TF_Zone* f = ui::keptForm(F_Zone);
    execSql(QStringLiteral("update jxc_khxx set z_name='地市区域'"));   // a customer only
    f->formActivate();
    testing_support::ScriptedHooks script;
    selectRow(f->grid, QStringLiteral("z_name"), QStringLiteral("地市区域"));
    // The refused region must survive; the list of names checked after the second deletion still
    // holds 地市区域.
    script.expectMessage(QStringLiteral("该地区供货商在使用，不能删除！"), ui::Ok, true);
    f->btnDelClick();

    selectRow(f->grid, QStringLiteral("z_name"), QStringLiteral("其他区域"));
    script.answerYes(QStringLiteral("您确定要删除当前地区吗！"));
    f->btnDelClick();
    EXPECT_EQ(script.messages().last().caption, QStringLiteral("系统提示"));
    // The inner select sorts by id before group_concat joins the names, so the expected text does
    // not depend on the order in which rows happen to be read.
    EXPECT_EQ(value(QStringLiteral("select group_concat(z_name) from (select z_name from jxc_zone order by id)")), QStringLiteral("省会地区,地市区域"));

    // the search narrows the list
    f->tkey->setText(QStringLiteral("sh"));
    // Setting the search text is enough to filter, with no handler called. Lower-case "sh" finds
    // one of the two regions that are left.
    EXPECT_EQ(f->grid->visibleRowCount(), 1);
}

TEST_F(SmallLists, DepartmentDeleteChecksBuiltInFirstThenUse)
{
    // Three situations are set up: 100001 is the built-in department, 100002 is used by an expense
    // row, and 100003 is free to be deleted.
    execSql(QStringLiteral("insert into jxc_dept (de_sn,de_name) values ('100002','销售部'),('100003','仓储部')"));
    execSql(QStringLiteral("insert into jxc_yyfy (de_sn,fy_je) values ('100002',5)"));
    TF_Dept* f = ui::keptForm(F_Dept);
    f->formActivate();
    testing_support::ScriptedHooks script;
    struct Case { const char* sn; const char* message; } cases[] = {
        {"100001", "该部门是系统内置部门，不能删除！"}, {"100002", "该部门已经在使用，不能删除！"}};
    for (const auto& c : cases) {
        selectRow(f->grid, QStringLiteral("de_sn"), QString::fromLatin1(c.sn));
        // Queued inside the loop, one refusal for one click, so that the built-in department and
        // the used one are each tied to their own message.
        script.expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        f->btnDelClick();
    }
    selectRow(f->grid, QStringLiteral("de_sn"), QStringLiteral("100003"));
    script.answerYes(QStringLiteral("您确定要删除该部门信息吗！"));
    f->btnDelClick();
    EXPECT_EQ(script.messages().last().caption, QStringLiteral("信息提醒"));
    // The two refused departments remain, 100001 and 100002; 100003 is gone.
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_dept")), QStringLiteral("2"));
}

TEST_F(SmallLists, DepartmentAddedFromTheIncomeDialogIsSelectedThere)
{
    // Two possible openers exist at once and both hold a combo called comDept. Only openFrom tells
    // the list which of them to fill, so a mix-up would show in the expense dialog's combo, which
    // has to stay empty.
    auto expense = opener<ui::ComboBoxSn>(QStringLiteral("F_Fyjsr_Add"), QStringLiteral("comDept"));
    auto income = opener<ui::ComboBoxSn>(QStringLiteral("F_Fyjsr_Add1"), QStringLiteral("comDept"));
    openFrom = QStringLiteral("fyjsr_add1");
    TF_Dept* f = ui::keptForm(F_Dept);
    f->formActivate();
    testing_support::ScriptedHooks script;
    // This body runs while btnAddClick has the dialog open. The first save has an empty name and
    // must leave the dialog open, otherwise the second save with a real name could not follow.
    script.expectDialog(QStringLiteral("F_Dept_Sele"), [](QDialog* d) {
        auto* s = static_cast<TF_Dept_Sele*>(d);
        s->tname->setText(QStringLiteral(""));
        s->btnSaveClick();   // refused, stays open
        s->tname->setText(QStringLiteral("市场部'"));
        s->btnSaveClick();
        return s->result();
    });
    // Queued after the dialog's script but still before btnAddClick, since the refusal is raised
    // from inside that dialog.
    script.expectMessage(QStringLiteral("部门名称必须填写！"), ui::Ok, true);
    f->btnAddClick();
    const QString stored = value(QStringLiteral("select de_name from jxc_dept where de_sn='100002'"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("市场部")));
    EXPECT_NE(stored, QStringLiteral("市场部'"));   // sanitised as typed names are
    // OK is what passes the current department to the opener; the new one is current after being
    // added, so no row is selected here.
    f->btnOkClick();
    auto* box = income->findChild<ui::ComboBoxSn*>(QStringLiteral("comDept"));
    EXPECT_EQ(box->currentText(), stored);
    EXPECT_EQ(box->currentSn(), QStringLiteral("100002"));
    // The entry for adding a department closes the refilled list. In the unit combo of the goods
    // dialog the matching entry comes first instead.
    EXPECT_EQ(box->itemText(box->count() - 1), QStringLiteral("添加新部门..."));
    EXPECT_EQ(expense->findChild<ui::ComboBoxSn*>(QStringLiteral("comDept"))->count(), 0);
}

TEST_F(SmallLists, UnitAddedFromTheGoodsDialogIsSelectedAndDeletingOneLeavesGoodsAlone)
{
    auto goodsAdd = opener<QComboBox>(QStringLiteral("F_Spxxgl_Add"), QStringLiteral("ComDw"));
    auto* box = goodsAdd->findChild<QComboBox*>(QStringLiteral("ComDw"));
    addGoods(QStringLiteral("20000001"), QStringLiteral("红楼梦"), QStringLiteral("1000"), 2);
    // Goods keep the unit as a name, not as a code. This item uses 册, the unit deleted below, to
    // show that the deletion does not reach into the goods.
    execSql(QStringLiteral("update jxc_goods set dw_name='册' where g_sn='20000001'"));
    openFrom = QStringLiteral("spxxgl_add");
    TF_Dwgl* f = ui::keptForm(F_Dwgl);
    f->formActivate();
    testing_support::ScriptedHooks script;
    // The first saveValue meets the name box as it opened, without a name, and is refused. The
    // second one trims " 套 " to "套", the form in which the query below looks it up.
    script.expectDialog(QStringLiteral("F_Dwgl_Add"), [](QDialog* d) {
        auto* a = static_cast<TF_Dwgl_Add*>(d);
        a->saveValue();
        a->tname->setText(QStringLiteral(" 套 "));
        a->saveValue();
        return a->result();
    });
    script.expectMessage(QStringLiteral("单位名称必须填写！"), ui::Ok, true);
    f->btnAddClick();
    EXPECT_EQ(value(QStringLiteral("select dw_sn from jxc_dw where dw_name='套'")), QStringLiteral("100006"));
    EXPECT_EQ(box->itemText(0), QStringLiteral("增加新单位..."));
    // The combo is refilled and set by the adding itself; no OK click is made in this test.
    EXPECT_EQ(box->currentText(), QStringLiteral("套"));

    selectRow(f->grid, QStringLiteral("dw_name"), QStringLiteral("册"));
    script.answerYes(QStringLiteral("您确定要删除该单位信息吗！"));
    f->btnDelClick();
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_dw where dw_name='册'")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select dw_name from jxc_goods where g_sn='20000001'")), QStringLiteral("册"));
    // Deleting refreshes the opener's combo as well: findText gives -1 when no item matches.
    EXPECT_EQ(box->findText(QStringLiteral("册")), -1);
}

// A unit chosen in the list with the keys is taken by F5 and by Enter, as by 确定.
TEST_F(SmallLists, F5AndEnterTakeTheUnitChosen)
{
    auto goodsAdd = opener<QComboBox>(QStringLiteral("F_Spxxgl_Add"), QStringLiteral("ComDw"));
    auto* box = goodsAdd->findChild<QComboBox*>(QStringLiteral("ComDw"));
    // The main Enter key and the keypad's are different key codes in Qt, so both are tried next to
    // F5.
    for (const Qt::Key key : {Qt::Key_F5, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        // Emptied for each key, so that a unit left by the previous pass cannot satisfy the last
        // check.
        box->clear();
        openFrom = QStringLiteral("spxxgl_add");
        TF_Dwgl* f = ui::keptForm(F_Dwgl);
        f->formActivate();
        // Key events go to the focused widget, and QApplication::focusWidget() returns null
        // without an active window, so the list must be shown and active first.
        testing_support::showActive(f);
        f->grid->view()->setFocus();
        QTest::keyClick(f->grid->view(), Qt::Key_Down);
        // Read before the key is sent, because taking the unit hides the window.
        const QString chosen = f->grid->dataSet()->fieldByName(QStringLiteral("dw_name")).asString();
        ASSERT_FALSE(chosen.isEmpty());
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(box->currentText(), chosen);
    }
}

// 添加, the name typed, F5: the edit panel saves its entry as Enter through its boxes
// and its 确定 does, in both lists of named codes.
TEST_F(SmallLists, F5ConfirmsTheEditPanelOfACodeList)
{
    // Both lists share the base CodeListWindow, so one loop can drive either through the same
    // members. The table and name column are kept here as text for the count query.
    struct Case {
        CodeListWindow* window;
        QString table;
        QString nameField;
    };
    const Case cases[] = {
        {ui::keptForm(F_Zone), QStringLiteral("jxc_zone"), QStringLiteral("z_name")},
        {ui::keptForm(F_Ghsgl_Type), QStringLiteral("jxc_ghstype"), QStringLiteral("gt_name")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        c.window->formActivate();
        testing_support::showActive(c.window);
        QTest::mouseClick(c.window->btnAdd, Qt::LeftButton);
        // Adding has to move the focus into the name box by itself; the typed text and F5 rely on
        // it.
        ASSERT_EQ(QApplication::focusWidget(), c.window->tname);
        testing_support::typeText(c.window->tname, QStringLiteral("江苏"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_EQ(value(QStringLiteral("select count(*) from %1 where %2='江苏'").arg(c.table, c.nameField)),
                  QStringLiteral("1"));
        EXPECT_FALSE(c.window->RzPanel_Operate->isVisible());
        // With the panel hidden F5 adds nothing more.
        QTest::keyClick(c.window, Qt::Key_F5);
        // The second F5 went to the window itself, the edit panel being closed by now. A count of
        // 2 would mean that the old entry was saved again.
        EXPECT_EQ(value(QStringLiteral("select count(*) from %1 where %2='江苏'").arg(c.table, c.nameField)),
                  QStringLiteral("1"));
        // Hidden so that the next window in the loop can become the active one.
        c.window->hide();
    }
}

} // namespace
