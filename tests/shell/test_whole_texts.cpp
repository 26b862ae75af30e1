// Texts a clerk reads whole at the windows' opening sizes on the shop's two screens
// (1366x768 and 1600x1000), in the program's default look: list headings, hints,
// dates, the search key box and the panels' close buttons.
#include "admin_default_look.h"
#include "../support/key_entry.h"
#include "../support/layout_check.h"
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "../support/window_look.h"
#include "accounts/tf_xjyh.h"
#include "customerdocs/tf_htgl.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "inventory/tf_bsby.h"
#include "inventory/tf_kccx_hd.h"
#include "inventory/tf_kcpd.h"
#include "masterdata/tf_spxxgl_add.h"
#include "platform/ui/baseform.h"
#include "platform/ui/widgets.h"
#include "purchasing/tf_cgjh.h"
#include "retail/tf_hyksz.h"
#include "sales/tf_spxs_add2.h"
#include "sales/tf_xsdjcx.h"
#include "platform/ui/datagrid.h"
#include "shell/allwindows.h"
#include "shell/tf_skin.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

class WholeTexts : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(shell_test::openAsAdminInDefaultLook(*folder));
        script.setAllowNotices(true);
    }
    // The window at its opening size on each screen (less a task bar), shown, then
    // what `check` finds.
    static void onBothScreens(QWidget* w, const std::function<QStringList()>& check)
    {
        const QSize opening = w->size();
        for (const QSize screen : {QSize(1366, 768 - 40), QSize(1600, 1000 - 40)}) {
            SCOPED_TRACE(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height() + 40).toStdString());
            w->resize(opening.boundedTo(screen));
            w->show();
            QApplication::processEvents();
            const QStringList faults = check();
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
        w->resize(opening);
        w->hide();
    }
    testing_support::ScriptedHooks script;
};

// 销售退货查询: the key box has room for a document number.
TEST_F(WholeTexts, SalesQueryKeyBox)
{
    TF_Xsdjcx* w = ui::keptForm(F_Xsdjcx);
    w->formActivate();
    EXPECT_LOOK(w, QStringLiteral("whole_xsdjcx"), {"销售退货查询", "查询日期：", "查询(F2)", "数据过滤"});
    onBothScreens(w, [w] {
        QStringList faults = testing_support::cutTextFaults(w);
        const int need = w->tchkKey->fontMetrics().horizontalAdvance(QStringLiteral("XT26121410001")) + 12;
        if (w->tchkKey->width() < need)
            faults << QStringLiteral("tchkKey %1 wide, a document number needs %2").arg(w->tchkKey->width()).arg(need);
        return faults;
    });
}

// 报损/报溢查询: the date boxes show the whole date.
TEST_F(WholeTexts, LossQueryDates)
{
    TF_Bsby* w = ui::keptForm(F_Bsby);
    w->formActivate();
    w->tabs()->setCurrentIndex(w->tabs()->count() - 1);
    EXPECT_LOOK(w, QStringLiteral("whole_bsby_query"), {"报损/报溢查询"});
    onBothScreens(w, [w] { return testing_support::cutTextFaults(w); });
}

// 库存盘点's basket and 库存核对's list: every heading whole.
TEST_F(WholeTexts, StockTakeAndStockCheckHeadings)
{
    TF_Kcpd* pd = ui::keptForm(F_Kcpd);
    pd->formActivate();
    EXPECT_LOOK(pd, QStringLiteral("whole_kcpd"), {"盘点数量", "库存数量"});
    onBothScreens(pd, [pd] { return testing_support::cutTextFaults(pd); });

    TF_kccx_Hd* hd = ui::keptForm(F_kccx_Hd);
    hd->formActivate();
    EXPECT_LOOK(hd, QStringLiteral("whole_kccx_hd"), {"库存核对", "当前库存", "结存数量"});
    onBothScreens(hd, [hd] { return testing_support::cutTextFaults(hd); });
}

// Lists and choices read whole where the window has the room: 会员设置's 优惠说明 of
// the shop's first discount, 现金银行统计's "全部账户" and 合同管理's 合同名称.
TEST_F(WholeTexts, ListTextsAndChoicesWhereThereIsRoom)
{
    TF_Hyksz* hy = ui::keptForm(F_Hyksz);
    hy->formActivate();
    // The cut check passes on an empty list: the texts it must see whole are on screen.
    const auto shows = [](QWidget* w, const QString& text) {
        for (QTableView* v : w->findChildren<QTableView*>()) {
            QAbstractItemModel* m = v->model();
            for (int r = 0; m && r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    if (!v->isColumnHidden(c) && m->index(r, c).data().toString() == text)
                        return true;
        }
        return false;
    };
    EXPECT_TRUE(shows(hy, QStringLiteral("实际款=所付存款*1")));
    onBothScreens(hy, [hy] { return testing_support::cutTextFaults(hy); });

    TF_Xjyh* xj = ui::keptForm(F_Xjyh);
    xj->formActivate();
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(xj->cxPage()->tabText(page).toStdString());
        xj->showPage(page);
        onBothScreens(xj, [xj] { return testing_support::cutTextFaults(xj); });
    }

    execSql(QStringLiteral("insert into jxc_htgl (gl_djh,ht_sn,ht_rq,ht_name,ht_type,u_sn,ghs_sn) "
                           "select 'HT2612140001','00000001','2026-12-14','二〇二六年度教辅图书全年供货及退换货框架合同',"
                           "'ghs',(select u_sn from jxc_user limit 1),(select ghs_sn from jxc_ghsxx limit 1)"));
    TF_Htgl* ht = ui::keptForm(F_Htgl);
    ht->formActivate();
    EXPECT_TRUE(shows(ht, QStringLiteral("二〇二六年度教辅图书全年供货及退换货框架合同")));
    onBothScreens(ht, [ht] { return testing_support::cutTextFaults(ht); });
}

// The goods form: the class box's hint whole, and the 期初仓库 panel's close button a cross.
TEST_F(WholeTexts, GoodsFormHintAndWarehousePanel)
{
    djKind = QStringLiteral("spxxgl");
    TF_Spxxgl_Add* w = ui::keptForm(F_Spxxgl_Add);
    w->formActivate();
    w->pnlCk->show();
    EXPECT_LOOK(w, QStringLiteral("whole_goods_add"), {"所属类别：", "期初仓库："});
    onBothScreens(w, [w] {
        w->pnlCk->show();
        QApplication::processEvents();
        return testing_support::cutTextFaults(w) + testing_support::layoutFaults(w);
    });
    djKind.clear();
}

// The purchase receipt's payment-account panel: its close button shows its cross.
TEST_F(WholeTexts, PaymentAccountPanelCloseButton)
{
    TF_Cgjh* w = ui::keptForm(F_Cgjh);
    w->formActivate();
    auto* close = w->panelYhzh->findChild<QPushButton*>(QStringLiteral("btnYhzhClose"));
    ASSERT_NE(close, nullptr);
    int shown = 0;
    onBothScreens(w, [w, close, &shown] {
        w->panelYhzh->show();
        QApplication::processEvents();
        QStringList faults;
        for (const QString& f : testing_support::layoutFaults(w))
            if (f.contains(QStringLiteral("\"X\"")))
                faults << f;
        if (close->isVisible())
            ++shown;
        // The button's own room holds its "X", not a dot of it.
        const int room = close->contentsRect().width();
        if (room < close->fontMetrics().horizontalAdvance(close->text()))
            faults << QStringLiteral("close button: %1 px for \"%2\"").arg(room).arg(close->text());
        return faults;
    });
    EXPECT_EQ(close->text(), QStringLiteral("X"));
    EXPECT_EQ(shown, 2) << "the close button was shown on both screens";
}

// The gift picker's lists show a screenful of rows; the card settings' grade list shows
// its last column, 积分上限, whole.
TEST_F(WholeTexts, GiftPickerRowsAndGradeColumns)
{
    TF_Spxs_Add2* gift = ui::keptForm(F_Spxs_Add2);
    gift->formActivate();
    int listsChecked = 0;
    onBothScreens(gift, [gift, &listsChecked] {
        QStringList faults;
        auto* tabs = gift->findChild<QTabWidget*>();
        for (int t = 0; t < (tabs ? tabs->count() : 1); ++t) {
            if (tabs)
                tabs->setCurrentIndex(t);
            QApplication::processEvents();
            for (ui::DataGrid* g : gift->findChildren<ui::DataGrid*>()) {
                QTableView* v = g->view();
                if (!v->isVisible())
                    continue;
                ++listsChecked;
                const int rows = v->viewport()->height() / qMax(1, v->verticalHeader()->defaultSectionSize());
                if (rows < 5)
                    faults << testing_support::widgetName(g) + QStringLiteral(": room for %1 rows").arg(rows);
            }
        }
        if (tabs)
            tabs->setCurrentIndex(0);
        return faults;
    });
    EXPECT_GE(listsChecked, 2) << "a list of each tab was measured on each screen";

    TF_Hyksz* cards = ui::keptForm(F_Hyksz);
    cards->formActivate();
    onBothScreens(cards, [cards] {
        QStringList faults = testing_support::cutTextFaults(cards);
        QTableView* v = cards->cxGridView->view();
        int last = -1;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            if (!v->isColumnHidden(c))
                last = c;
        if (last >= 0 && v->columnViewportPosition(last) + v->columnWidth(last) > v->viewport()->width())
            faults << QStringLiteral("grade list: its last column ends at %1 of %2")
                          .arg(v->columnViewportPosition(last) + v->columnWidth(last))
                          .arg(v->viewport()->width());
        return faults;
    });
}

// A date box's calendar shows all six week rows of its month.
TEST_F(WholeTexts, CalendarShowsEveryWeekRow)
{
    QWidget holder;
    auto* box = new ui::DateEdit(&holder);
    box->setText(QStringLiteral("2026-08-01"));   // a month over six weeks
    holder.resize(300, 60);
    testing_support::showActive(&holder);
    box->setFocus();
    QApplication::processEvents();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
    QApplication::processEvents();
    QCalendarWidget* cal = box->calendarWidget();
    ASSERT_TRUE(cal && cal->isVisible());
    auto* view = cal->findChild<QTableView*>();
    ASSERT_TRUE(view);
    const int last = view->model()->rowCount() - 1;
    const int bottom = view->rowViewportPosition(last) + view->rowHeight(last);
    EXPECT_LE(bottom, view->viewport()->height()) << "the last week row is cut";
    const int lastRowText = view->fontMetrics().height();
    EXPECT_GE(view->rowHeight(last), lastRowText) << "a week row lower than its numbers";
    cal->window()->hide();
}

} // namespace
