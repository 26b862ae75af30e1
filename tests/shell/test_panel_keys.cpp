// Every picker the clerk types at answers the keys: Down and Up in the box that filters
// a party or goods panel move the panel's highlight a row, the cursor staying in the
// box and the text as typed, never past either end of the list.
#include "admin_default_look.h"
#include "../support/key_entry.h"
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "accounts/tf_wlzwkh.h"
#include "accounts/tf_yskdj.h"
#include "customerdocs/tf_khjhgl.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/party_picker.h"
#include "inventory/tf_kccx_cx.h"
#include "masterdata/tf_tmdy.h"
#include "platform/ui/datagrid.h"
#include "retail/tf_dhzp.h"
#include "sales/tf_spxs.h"
#include "foundation/goods_picker.h"
#include "statistics/tf_spxsph.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

// The script is a member so that it lasts for the whole test: notices that windows show while they
// are opened or typed in are allowed and do not fail it.
class PanelKeys : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // An assertion that fails in SetUp keeps the test body from running, so no panel is tried
        // without a logged-in admin.
        ASSERT_TRUE(shell_test::openAsAdminInDefaultLook(*folder));
        script.setAllowNotices(true);
    }
    testing_support::ScriptedHooks script;
};

// Takes the global form slot by reference, so keptForm can work with the slot itself. The form is
// activated before it is shown, and it is shown as the active window because the keys later go to
// whichever widget has the focus.
template <class T>
T* opened(T*& slot)
{
    T* w = ui::keptForm(slot);
    w->formActivate();
    testing_support::showActive(w);
    return w;
}

// Gives -1 when no row is current, which the key loop treats as standing before the first row.
int highlighted(const ui::DataGrid* g)
{
    const QModelIndex cur = g->view()->currentIndex();
    return cur.isValid() ? cur.row() : -1;
}

// Opens the panels one after another and sends each the same eight keys, comparing the highlight
// after every key with a position worked out beside it.
TEST_F(PanelKeys, DownAndUpMoveTheHighlightOfEveryPanel)
{
    // In customers, suppliers and goods alike, three names begin with 张三, so the same typed text
    // leaves at least three rows whichever kind a panel lists.
    execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_forbid,kt_sn) values ('100002','张三',0,'1001'),"
                           "('100003','张三丰',0,'1001'),('100004','张三李四',0,'1001')"));
    execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_forbid) values ('100002','张三',0),"
                           "('100003','张三丰',0),('100004','张三李四',0)"));
    execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_jy,g_sptm,g_iszp,g_sy,g_zpjf) values "
                           "('9787300000001','张三文集','ZSWJ','本',0,'9787300000001',1,1,0),"
                           "('9787300000002','张三丰传','ZSFZ','本',0,'9787300000002',1,1,0),"
                           "('9787300000003','张三李四','ZSLS','本',0,'9787300000003',1,1,0)"));
    execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) "
                           "select g_sn,'100001',10,10,4,0 from jxc_goods where g_sn like '978730%'"));

    // The opening is kept as a function and run inside the loop, so the windows come up one at a
    // time and the focus belongs to the panel under test.
    struct Panel {
        const char* where;
        // Opens the window and brings the cursor to the box, its list shown and
        // narrowed to the three 张三 rows; gives the box and the list.
        std::function<std::pair<QLineEdit*, ui::DataGrid*>()> open;
    };
    const auto typed = [](QLineEdit* box) {
        box->setFocus();
        // Selecting everything first makes the typing replace whatever the box held, so the filter
        // is exactly 张三.
        box->selectAll();
        testing_support::typeText(box, QStringLiteral("张三"));
    };
    const QList<Panel> panels{
        {"客户借货管理", [&] {
             TF_Khjhgl* w = opened(F_Khjhgl);
             typed(w->tkh);
             return std::pair{w->tkh, w->RzPanelKh->grid()};
         }},
        {"待审核销售单 客户", [&] {
             TF_Spxs* w = opened(F_Spxs);
             // The same form serves another entry below on its first tab, so each of the two picks
             // its tab itself and does not rely on what was shown before.
             w->findChild<QTabWidget*>()->setCurrentIndex(1);
             typed(w->pending()->tPartyName);
             return std::pair{w->pending()->tPartyName, w->pending()->partyGrid};
         }},
        {"应收款登记", [&] {
             TF_Yskdj* w = opened(F_Yskdj);
             typed(w->partyBox());
             return std::pair{w->partyBox(), w->pickerGrid()};
         }},
        {"往来账务 …", [&] {
             // Nothing is typed here: the button opens the list, and the box gets the focus
             // beforehand because the keys are expected to work from there.
             TF_WlzwKh* w = opened(F_WlzwKh);
             w->tName->setFocus();
             QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnSele")), Qt::LeftButton);
             return std::pair{w->tName, w->picker->grid()};
         }},
        {"商品销售 … 查找客户", [&] {
             TF_Spxs* w = opened(F_Spxs);
             w->findChild<QTabWidget*>()->setCurrentIndex(0);
             QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnKhSele")), Qt::LeftButton);
             // The search box is found through the focus, which also checks that opening the panel
             // puts the cursor into it. If it did not, the null pair ends the test at the
             // assertion in the loop.
             auto* find = qobject_cast<QLineEdit*>(QApplication::focusWidget());
             EXPECT_TRUE(find && w->khPanel()->isAncestorOf(find)) << "the cursor in the panel's 查找客户";
             if (!find)
                 return std::pair<QLineEdit*, ui::DataGrid*>{nullptr, nullptr};
             testing_support::typeText(find, QStringLiteral("张三"));
             return std::pair{find, w->khPanel()->findChild<ui::DataGrid*>()};
         }},
        {"条码打印", [&] {
             TF_Tmdy* w = opened(F_Tmdy);
             typed(w->tgsn);
             return std::pair{w->tgsn, w->pickerGrid};
         }},
        {"兑换赠品", [&] {
             djKind.clear();
             TF_Dhzp* w = opened(F_Dhzp);
             // This list has to be opened by its button handler before the filter text is typed.
             w->btnGoodsClick();
             typed(w->tzpmc);
             return std::pair{w->tzpmc, w->cxGrid6View};
         }},
        {"商品销售排行 商品名称", [&] {
             TF_Spxsph* w = opened(F_Spxsph);
             QLineEdit* box = w->goodsBox(TF_Spxsph::RankPage);
             typed(box);
             return std::pair{box, w->goodsPicker->grid()};
         }},
        {"当前库存查询 查找", [&] {
             TF_Kccx_Cx* w = opened(F_Kccx_Cx);
             typed(w->tGhs);
             return std::pair{w->tGhs, w->ghsGrid};
         }},
    };
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.where);
        const auto [box, grid] = panel.open();
        ASSERT_TRUE(box && grid);
        ASSERT_TRUE(grid->isVisible()) << "the panel is shown";
        const int rows = grid->visibleRowCount();
        // Fewer rows would not leave room to see a step in the middle as well as a stop at both
        // ends.
        ASSERT_GE(rows, 3);
        const QString text = box->text();
        const int first = highlighted(grid);
        int expect = first;
        // the keys, and where the highlight goes: each key a row, held at either end
        for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up,
                                Qt::Key_Up, Qt::Key_Up}) {
            // A short run of the event loop between keys, so that work queued by the previous key
            // or by the typing is done before the next one.
            QTest::qWait(20);
            // The key goes to the widget that has the focus, not straight to the box, as a real
            // key press would; a panel that took the focus would receive it.
            QTest::keyClick(QApplication::focusWidget(), k);
            // With three rows and no highlight, four Downs give 0, 1, 2, 2 and four Ups give 1, 0,
            // 0, 0. Starting on row 0 the Downs give 1, 2, 2, 2 instead. The first key from -1
            // lands on row 0 whichever key it is.
            expect = expect < 0 ? 0 : std::clamp(expect + (k == Qt::Key_Down ? 1 : -1), 0, rows - 1);
            EXPECT_EQ(highlighted(grid), expect) << (k == Qt::Key_Down ? "Down" : "Up");
            EXPECT_EQ(QApplication::focusWidget(), box) << "the cursor stays in the box";
        }
        EXPECT_EQ(box->text(), text);
        EXPECT_TRUE(grid->isVisible()) << "the panel stays open";
        // The window is put away so that it neither covers the next one nor keeps its focus.
        box->window()->hide();
    }
}

} // namespace
