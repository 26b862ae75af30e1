/*
 * Drives the express company window and the common remarks window against the test database,
 * checking stored rows with SQL and the values handed to other windows. The windows come from
 * ui::keptForm, so one instance serves a whole test and is activated again before each new use.
 * Dialogs and messages are scripted before the click that raises them, because that click runs the
 * whole exchange. Receiving windows are plain dialogs carrying the object names the pickers look
 * for, and they must exist before the OK click.
 */
#include "fixture.h"
#include "../support/grid_find.h"
#include "../support/scripted_hooks.h"
#include "masterdata/tf_djbz.h"
#include "masterdata/tf_djbz_add.h"
#include "masterdata/tf_kdgs.h"
#include "masterdata/tf_kdgs_add.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QLineEdit>
#include <QTabWidget>
#include <memory>

namespace {

using testing_support::selectShownRow;

class ExpressRemarks : public MasterTest {
protected:
    // A stand-in for a document window with its note box.
    static std::unique_ptr<QDialog> document(const QString& form, const QString& note)
    {
        auto d = std::make_unique<QDialog>();
        d->setObjectName(form);
        // The dialog owns the box as its Qt parent, so the returned unique_ptr frees both.
        auto* e = new QLineEdit(note, d.get());
        e->setObjectName(QStringLiteral("tnote"));
        return d;
    }
    // Works only on a dialog built by document(), since the lookup result is used unchecked.
    static QString noteOf(const std::unique_ptr<QDialog>& d) { return d->findChild<QLineEdit*>(QStringLiteral("tnote"))->text(); }

    // Adds a remark, or with modify set rewrites the grid's current row. An empty caption skips
    // the title check.
    void saveRemark(testing_support::ScriptedHooks& script, bool modify, const QString& text, const QString& caption = {})
    {
        // Captures by copy, because the script object belongs to the caller and outlives this
        // call's parameters.
        script.expectDialog(QStringLiteral("F_Djbz_Add"), [=](QDialog* d) {
            auto* a = static_cast<TF_Djbz_Add*>(d);
            if (!caption.isEmpty()) {
                EXPECT_EQ(a->windowTitle(), caption);
            }
            a->tname->setText(text);
            a->btnSaveClick();
            return a->result();
        });
        TF_Djbz* f = ui::keptForm(F_Djbz);
        modify ? f->btnModiClick() : f->btnAddClick();
    }
};

TEST_F(ExpressRemarks, ExpressCompaniesAddRenameDeleteAndHandTheChoiceToTheWaybillEditor)
{
    TF_Kdgs* f = ui::keptForm(F_Kdgs);
    f->formActivate();
    testing_support::ScriptedHooks script;
    script.expectDialog(QStringLiteral("F_Kdgs_Add"), [](QDialog* d) {
        auto* a = static_cast<TF_Kdgs_Add*>(d);
        // The name is still empty here, so this save raises the message expected below and the
        // dialog stays up for a second try.
        a->btnSaveClick();
        a->tname->setText(QStringLiteral(" 极兔速递 "));
        a->btnSaveClick();
        return a->result();
    });
    script.expectMessage(QStringLiteral("公司名称必须填写！"), ui::Ok, true);
    f->btnAddClick();
    // The exact match finds the row only because the spaces typed around the name were trimmed
    // before storing.
    EXPECT_EQ(value(QStringLiteral("select kg_sn from jxc_kdgs where kg_name='极兔速递'")), QStringLiteral("1018"));

    // 修改 renames the current firm rather than adding another
    selectShownRow(f->grid, QStringLiteral("kg_sn"), QStringLiteral("1018"));
    script.expectDialog(QStringLiteral("F_Kdgs_Add"), [](QDialog* d) {
        auto* a = static_cast<TF_Kdgs_Add*>(d);
        EXPECT_EQ(a->tname->text(), QStringLiteral("极兔速递"));
        a->tname->setText(QStringLiteral("极兔快递"));
        a->btnSaveClick();
        return a->result();
    });
    f->btnModiClick();
    EXPECT_EQ(value(QStringLiteral("select count(*)||'|'||max(kg_name) from jxc_kdgs where kg_sn='1018'")), QStringLiteral("1|极兔快递"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_kdgs")), QStringLiteral("18"));

    testing_support::saveScreenshot(f, QStringLiteral("express_companies"));
    auto waybill = std::make_unique<QDialog>();
    waybill->setObjectName(QStringLiteral("F_Kdddy_Sele"));
    auto* box = new ui::ComboBoxSn(waybill.get());
    box->setObjectName(QStringLiteral("comKdgs"));
    f->btnOkClick();
    // 18 firms plus the closing entry for adding a new one make 19, which puts that entry at index
    // 18 with the number -1.
    EXPECT_EQ(box->count(), 19);
    EXPECT_EQ(box->currentText(), QStringLiteral("极兔快递"));
    EXPECT_EQ(box->itemText(18), QStringLiteral("增加新公司....."));
    EXPECT_EQ(box->itemSn(18), QStringLiteral("-1"));

    f->formActivate();
    selectShownRow(f->grid, QStringLiteral("kg_sn"), QStringLiteral("1001"));
    script.answerYes(QStringLiteral("您确定要删除该公司信息吗！"));
    f->btnDeleClick();
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_kdgs where kg_sn='1001'")), QStringLiteral("0"));
}

TEST_F(ExpressRemarks, RemarksRefuseEmptyAndRepeatedTextsAsTypedOrStored)
{
    TF_Djbz* f = ui::keptForm(F_Djbz);
    f->formActivate();
    testing_support::ScriptedHooks script;
    saveRemark(script, false, QStringLiteral("货到付款"), QStringLiteral("增加常用备注信息"));
    saveRemark(script, false, QStringLiteral("请于3.5日前送达"));
    // The ordered subquery fixes the sequence of the joined text. The typed 3.5 is stored with a
    // full-width point, as 3．5.
    EXPECT_EQ(value(QStringLiteral("select group_concat(dj_sn||'='||dj_name) from (select * from jxc_djbz order by id)")),
              QStringLiteral("100001=货到付款,100002=请于3．5日前送达"));

    // Every case is refused, so the table keeps its two rows. The third shows that the typed text
    // is converted before it is compared: 3.5 matches the stored 3．5.
    struct Case { bool modify; const char* text; const char* message; } cases[] = {
        {false, "  ", "备注信息必须填写！"},
        {false, "货到付款", "备注信息不能重复！"},
        {false, "请于3.5日前送达", "备注信息不能重复！"},   // the same remark typed again
        {true, "货到付款", "备注信息不能重复！"},           // the current row is 100002
    };
    for (const auto& c : cases) {
        script.expectDialog(QStringLiteral("F_Djbz_Add"), [&](QDialog* d) {
            auto* a = static_cast<TF_Djbz_Add*>(d);
            a->tname->setText(QString::fromUtf8(c.text));
            a->btnSaveClick();
            return a->result();
        });
        script.expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        c.modify ? f->btnModiClick() : f->btnAddClick();
    }
    // The duplicate check leaves out the row being edited, so no message is scripted and the count
    // stays at 2.
    saveRemark(script, true, QStringLiteral("请于3．5日前送达 "), QStringLiteral("修改常用备注信息"));   // its own text
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_djbz")), QStringLiteral("2"));

    selectShownRow(f->grid, QStringLiteral("dj_sn"), QStringLiteral("100001"));
    script.answerYes(QStringLiteral("您确定要删除当前备注信息吗！"));
    f->btnDeleClick();
    EXPECT_EQ(value(QStringLiteral("select group_concat(dj_sn) from jxc_djbz")), QStringLiteral("100002"));
}

TEST_F(ExpressRemarks, PickerWritesTheChosenRemarkOrHistoryNoteIntoTheOpenersNoteBox)
{
    // Twelve receipts, the second with an empty note, leave eleven usable notes: 1 and 3 to 12.
    for (int i = 1; i <= 12; ++i)
        execSql(QStringLiteral("insert into jxc_jhd (j_sn,j_note) values (?,?)"),
                {{QString(), QStringLiteral("CJ2601011%1").arg(i, 4, 10, QLatin1Char('0'))},
                 {QString(), i == 2 ? QString() : QStringLiteral("进货备注%1").arg(i)}});
    // Both windows are open at once, so a write to the wrong one would show.
    auto sales = document(QStringLiteral("F_Spxs"), QStringLiteral("手写"));
    auto purchase = document(QStringLiteral("F_Cgjh"), QStringLiteral("原有"));
    TF_Djbz* f = ui::keptForm(F_Djbz);

    // nothing to choose: the typed note stays
    openFrom = QStringLiteral("xs");
    f->formActivate();
    f->btnOkClick();
    EXPECT_EQ(noteOf(sales), QStringLiteral("手写"));

    testing_support::ScriptedHooks script;
    f->formActivate();
    saveRemark(script, false, QStringLiteral("货到付款"));
    f->btnOkClick();
    EXPECT_EQ(noteOf(sales), QStringLiteral("货到付款"));
    EXPECT_EQ(noteOf(purchase), QStringLiteral("原有"));

    // the history holds the ten earliest non-empty purchase notes
    f->formActivate();
    EXPECT_EQ(f->tabs->currentIndex(), 0);
    // Activation already fills the history while the remarks tab is in front.
    EXPECT_EQ(f->gridHist->visibleRowCount(), 10);
    // The tab in front decides which grid OK reads.
    f->tabs->setCurrentIndex(1);
    // Rows count from 0: notes 1, 3, 4 up to 11 fill rows 0 to 9, so row 9 holds note 11 and note
    // 12 is cut off.
    f->gridHist->setCurrentViewRow(9);
    testing_support::saveScreenshot(f, QStringLiteral("remarks_history"));
    f->btnOkClick();
    EXPECT_EQ(noteOf(sales), QStringLiteral("进货备注11"));

    // an unknown tag closes without writing
    openFrom = QStringLiteral("bj");
    f->formActivate();
    f->btnOkClick();
    EXPECT_EQ(noteOf(purchase), QStringLiteral("原有"));
}

} // namespace
