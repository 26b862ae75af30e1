// Texts a clerk reads whole at the windows' opening sizes on the shop's two screens
// (1366x768 and 1600x1000), in the program's default look and font: list headings,
// hints, dates, the search key box and the panels' close buttons.
#include "admin_default_look.h"
#include "../support/key_entry.h"
#include "../support/layout_check.h"
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "../support/window_look.h"
#include "accounts/tf_cwbb.h"
#include "accounts/tf_xjyh.h"
#include "statistics/tf_djcx.h"
#include "purchasing/tf_cgth.h"
#include "accounts/tf_yfkgl.h"
#include "accounts/tf_yfkgl_fk.h"
#include "accounts/tf_ysksk.h"
#include "customerdocs/tf_sms.h"
#include "customerdocs/tf_htgl.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "inventory/tf_bsby.h"
#include "inventory/tf_kccx.h"
#include "inventory/tf_kccx_cx.h"
#include "inventory/tf_kccx_hd.h"
#include "inventory/tf_kccx_mx.h"
#include "inventory/tf_kcpd.h"
#include "inventory/tf_kcpd_add.h"
#include "inventory/tf_kcpd_sele.h"
#include "inventory/tf_qcjz.h"
#include "masterdata/tf_spxxgl_add.h"
#include "masterdata/tf_tmdy.h"
#include "platform/chart/chart.h"
#include "platform/ui/baseform.h"
#include "platform/ui/widgets.h"
#include "purchasing/tf_cgjh.h"
#include "retail/tf_dhzp.h"
#include "retail/tf_hyksz.h"
#include "sales/tf_spxs.h"
#include "sales/tf_spxs_add2.h"
#include "sales/tf_xsdjcx.h"
#include "sales/tf_xsth_search_khsele.h"
#include "statistics/tf_jxctj.h"
#include "statistics/tf_spxstj_fx.h"
#include "platform/ui/datagrid.h"
#include "shell/allwindows.h"
#include "shell/tf_skin.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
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
    shell_test::ProgramFont font;
    // The window at its opening size on each screen (less a task bar), shown, then
    // what `check` finds.
    static void onBothScreens(QWidget* w, const std::function<QStringList()>& check)
    {
        const QSize opening = w->size();
        for (const QSize screen : {QSize(1366, 768 - 40), QSize(1600, 1000 - 40)}) {
            SCOPED_TRACE(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height() + 40).toStdString());
            w->resize(opening.boundedTo(screen));
            w->show();
            testing_support::settle(w);
            const QStringList faults = check();
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
        w->resize(opening);
        w->hide();
    }
    // 现金银行统计's two pages, each on both screens: its account choice ("全部账户") and lists whole.
    static void expectCashPagesWhole()
    {
        TF_Xjyh* xj = ui::keptForm(F_Xjyh);
        xj->formActivate();
        for (int page = 0; page < 2; ++page) {
            SCOPED_TRACE(xj->cxPage()->tabText(page).toStdString());
            xj->showPage(page);
            onBothScreens(xj, [xj] { return testing_support::cutTextFaults(xj) + testing_support::boxTextFaults(xj); });
        }
    }
    static void sqlArgs(const QString& text, const QStringList& args = {})
    {
        db::Params ps;
        for (const QString& a : args)
            ps.append({QString(), a});
        execSql(text, ps);
    }
    // A supplier '100009' whose name has 28 characters.
    static QString seedLongSupplier()
    {
        const QString name = QStringLiteral("人民文学出版社北京发行中心图书批发部城东第二门市部采购组");
        sqlArgs(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values ('100009',?1,'RMWXCBS',0)"), {name});
        return name;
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

    expectCashPagesWhole();

    execSql(QStringLiteral("insert into jxc_htgl (gl_djh,ht_sn,ht_rq,ht_name,ht_type,u_sn,ghs_sn) "
                           "select 'HT2612140001','00000001','2026-12-14','二〇二六年度教辅图书全年供货及退换货框架合同',"
                           "'ghs',(select u_sn from jxc_user limit 1),(select ghs_sn from jxc_ghsxx limit 1)"));
    TF_Htgl* ht = ui::keptForm(F_Htgl);
    ht->formActivate();
    EXPECT_TRUE(shows(ht, QStringLiteral("二〇二六年度教辅图书全年供货及退换货框架合同")));
    onBothScreens(ht, [ht] { return testing_support::cutTextFaults(ht); });
}

// Lists holding the shop's long texts read whole at their opening sizes, their figures
// and sums inside the window: book titles, authors and publishers, a second warehouse's
// long name, a transfer's description, notes of a receipt, a ledger row and a sent
// message, a long account name; and the customer picker's hint.
TEST_F(WholeTexts, ListsWithLongTextsKeepTheirFiguresAndReadWhole)
{
    const QString title = QStringLiteral("二〇二六年度中小学教辅图书精选合订本（修订版）");
    const QString note = QStringLiteral("从(主仓库)调拨到(城东门市部仓库)的图书货款，月底一并结清");
    const auto sql = [](const char* text, const QStringList& args = {}) {
        db::Params ps;
        for (const QString& a : args)
            ps.append({QString(), a});
        execSql(QString::fromUtf8(text), ps);
    };
    sql("insert into jxc_ckxx (ck_sn,ck_name) values ('100002','城东门市部仓库')");
    sql("insert into jxc_yhzh (yh_name) values ('中国工商银行城东支行基本账户')");
    for (int i = 1; i <= 6; ++i) {
        const QString g = QStringLiteral("978730%1").arg(i, 7, 10, QLatin1Char('0'));
        sql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_sccs,g_pjjj,g_sj,g_kc,g_iszp,g_sy,"
            "g_zpjf,g_jy) values (?1,?2,'JFTS','本','王小波 李银河','北京师范大学出版社','北京印刷厂',12.5,25,1234.5,1,1,30,0)",
            {g, title + QString::number(i)});
        sql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) values (?1,'100001',1234.5,1234.5,12345.678,0)", {g});
    }
    const QString user = getSqlValue(QStringLiteral("select u_sn from jxc_user limit 1"));
    const QString kh = getSqlValue(QStringLiteral("select kh_sn from jxc_khxx limit 1"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    sql("update jxc_khxx set kh_lwje=1234.5 where kh_sn=?1", {kh});
    sql("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,a_name) "
        "values ('DB2612140001','100001','100002',?1,1,?2,'admin')", {today, user});
    sql("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje) values ('DB2612140001','9787300000001',5,12.5,62.5)");
    sql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,gl_dj,ghs_name,gl_note) "
        "values ('qc','',?1,'9787300000001','100002',5,62.5,62.5,12.5,'期初建账',?2)", {today, note});
    sql("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_fkfs,k_yfje,k_djlx,k_note,u_sn,a_name,k_ghskh,k_check) "
        "values ('SK2612140001',?1,'中国工商银行城东支行基本账户',1234.5,'SK',?2,?3,'admin',?4,1)", {today, note, user, kh});
    sql("insert into jxc_ysyfk (gl_djh,k_rq,k_yfje,k_sfje,k_type,k_djtxt,k_note,u_sn,a_name,k_ghskh) "
        "values ('SK2612140001',?1,0,1234.5,'kh','收款单',?2,?3,'admin',?4)", {today, note, user, kh});
    sql("insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_status,hy_sr) values ('100009','8009','李四',1,'1990-01-01')");
    sql("insert into jxc_smshy (gl_djh,hy_sn,hy_mobile,sms_rq,sms_note,a_name) values ('SM2612140001','100009',"
        "'13900000001',?1,'尊敬的会员您好：本店新到一批二〇二六年度教辅图书，凭会员卡可享九折优惠，欢迎光临选购！','admin')",
        {today});
    // the message window asks for the gateway's settings when it opens without them
    script.expectDialog(QStringLiteral("TF_Sms_Cs"), [](QDialog*) { return int(QDialog::Rejected); });

    // Each window as the clerk opens it, with the list that holds the texts on screen.
    // A kept window opened as its menu opens it, then brought to the rows the test made.
    const auto opened = []<class T, class Then = std::nullptr_t>(T*& slot, Then then = nullptr) {
        return std::function<QWidget*()>([&slot, then] {
            T* w = ui::keptForm(slot);
            w->formActivate();
            if constexpr (!std::is_null_pointer_v<Then>)
                then(w);
            return w;
        });
    };
    const QList<std::pair<const char*, std::function<QWidget*()>>> windows = {
        {"期初建账", opened(F_Qcjz)},
        {"库存盘点", opened(F_Kcpd, [](TF_Kcpd* w) {
             execSql(QStringLiteral("insert into jxc_kcpdsp (gl_djh,pd_sl,kc_sl,g_sn,a_name,pd_dj,pd_zje,kc_zsl) "
                                    "select ?1,123456.5,1234.5,g_sn,'admin',12.5,100000,1234.5 from jxc_goods "
                                    "where g_sn like '978730%'"),
                     {{QString(), w->findChild<QLabel*>(QStringLiteral("gldjh"))->text()}});
             w->openGridViewData();
             w->updateBottomJe();
         })},
        {"查看明细", [opened] {
             selGSn = QStringLiteral("9787300000001");
             return opened(F_Kccx_Mx)();
         }},
        {"收款登记", opened(F_Ysksk)},
        {"财务报表", opened(F_Cwbb, [](TF_Cwbb* w) { w->btnSearch1Click(); })},
        {"已发短信", opened(F_Sms, [](TF_Sms* w) {
             w->cxPage->setCurrentIndex(1);
             w->btnSearch1Click();
         })},
        {"进销存统计", opened(F_Jxctj, [](TF_Jxctj* w) {
             w->rMxbClick();
             w->btnSearch1Click();
         })},
        {"选择客户", opened(F_Xsth_Search_KhSele)},
    };
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        QWidget* w = open();
        int rows = 0;
        for (ui::DataGrid* g : w->findChildren<ui::DataGrid*>())
            if (g->isVisibleTo(w))
                rows += g->visibleRowCount();
        EXPECT_GT(rows, 0) << "the texts are on screen";
        onBothScreens(w, [w, name] {
            testing_support::saveScreenshot(w, QStringLiteral("whole_rows_%1_%2").arg(QString::fromUtf8(name)).arg(w->width()));
            return testing_support::cutTextFaults(w);
        });
    }

    expectCashPagesWhole();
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

// The gift pickers' lists (商品销售's and 兑换赠品's) show a screenful of rows; the card settings' grade list shows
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

    // 兑换赠品's gift picker, opened over the exchange's lines
    execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_iszp,g_sy,g_zpjf,g_jy) "
                           "values ('G1','书签','SQ','个',1,1,30,0),('G2','帆布袋','FBD','个',1,1,60,0),"
                           "('G3','笔记本','BJB','本',1,1,40,0),('G4','台历','TL','本',1,1,80,0),"
                           "('G5','钢笔','GB','支',1,1,90,0),('G6','书立','SL','对',1,1,50,0)"));
    execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) "
                           "select g_sn,'100001',10,10,4,0 from jxc_goods where g_iszp<>0"));
    djKind.clear();
    TF_Dhzp* dh = ui::keptForm(F_Dhzp);
    dh->formActivate();
    dh->btnGoodsClick();
    onBothScreens(dh, [dh] {
        QStringList faults;
        QTableView* v = dh->cxGrid6View->view();
        const int rows = v->viewport()->height() / qMax(1, v->verticalHeader()->defaultSectionSize());
        if (!v->isVisible() || rows < 5)
            faults << QStringLiteral("gift picker: room for %1 rows").arg(rows);
        return faults + testing_support::layoutFaults(dh);
    });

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

// 盘点商品添加 at its opening size on both screens: the basket shows 单位, its counts,
// stock and the footer's sums beside a title of 34 characters, without scrolling sideways,
// empty and with a count typed into 盘点商品设置.
TEST_F(WholeTexts, CountBasketKeepsItsFiguresInSight)
{
    const QString title = QStringLiteral("五年高考三年模拟高考语文二〇二六年新课标版第一册配套练习册及答案详解");
    ASSERT_EQ(title.size(), 34);
    execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,g_jy,g_sptm) values "
                           "('9787300000001',?1,'JF','本','王小波 李银河',0,'9787300000001'),"
                           "('9787300000002','新华字典','XHZD','本','编写组',0,'9787300000002')"),
            {{QString(), title}});
    execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) select g_sn,'100001',1234567.5,1234567.5,12.5,0 "
                           "from jxc_goods where g_sn like '978730%'"));
    TF_Kcpd* pd = ui::keptForm(F_Kcpd);
    pd->formActivate();
    const auto basketInSight = [](TF_Kcpd_Add* add, const QString& picture) {
        onBothScreens(add, [add, picture] {
            testing_support::saveScreenshot(add, QStringLiteral("whole_kcpd_add_%1_%2").arg(picture).arg(add->width()));
            QStringList faults = testing_support::cutTextFaults(add);
            QTableView* v = add->basket()->view();
            if (v->horizontalHeader()->length() > v->viewport()->width())
                faults << QStringLiteral("basket columns %1 px in a list %2 px wide")
                              .arg(v->horizontalHeader()->length())
                              .arg(v->viewport()->width());
            return faults;
        });
    };
    script.expectDialog(QStringLiteral("F_Kcpd_Add"), [&](QDialog* d) {
        auto* add = static_cast<TF_Kcpd_Add*>(d);
        testing_support::showActive(add);
        {
            SCOPED_TRACE("empty basket");
            basketInSight(add, QStringLiteral("empty"));
        }
        testing_support::showActive(add);
        add->goods1()->setCurrentViewRow(0);
        script.expectDialog(QStringLiteral("F_Kcpd_Sele"),
                            testing_support::lineByKeys([] { testing_support::typeAsPerson(QStringLiteral("123456789")); }));
        add->btnAddSelectedClick();
        SCOPED_TRACE("a count typed");
        QAbstractItemModel* m = add->basket()->view()->model();
        EXPECT_EQ(m->rowCount(), 1);
        EXPECT_EQ(m->index(0, m->columnCount() - 1).data().toString(), QStringLiteral("123456789"));
        basketInSight(add, QStringLiteral("counted"));
        return int(QDialog::Rejected);
    });
    pd->btnAddClick();
}

// 单据查询 filled by its own search: notes of payments and dates read whole in 备注.
TEST_F(WholeTexts, DocumentSearchNotesReadWhole)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString ghs = getSqlValue(QStringLiteral("select min(ghs_sn) from jxc_ghsxx"));
    const QString user = getSqlValue(QStringLiteral("select min(u_sn) from jxc_user"));
    const QStringList notes{QStringLiteral("付款:FK26121410001金额:999899.00"),
                            QStringLiteral("2026-12-14 退回的样书，已与供货商核对数量金额无误"),
                            QStringLiteral("销售：借货转销售，从(主仓库)调拨到(城东门市部仓库)的图书货款，月底一并结清")};
    for (int i = 0; i < notes.size(); ++i)
        sqlArgs(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,j_yhje,j_hkje,"
                           "j_fpno,j_fpje,j_yf,j_bzf,j_yffs,j_status,j_jsfs,j_kmmc,j_sn2) values (?1,?2,'100001',?3,"
                           "999899,999899,?4,?5,'admin',0,0,'',0,0,0,'',1,1,'','')"),
            {QStringLiteral("CJ2612141000%1").arg(i + 1), ghs, today, user, notes[i]});
    TF_Djcx* w = ui::keptForm(F_Djcx);
    w->formActivate();
    w->tname->setText(QStringLiteral("CJ26121410"));
    w->btnSearchClick();
    ASSERT_EQ(w->cxGrid1->visibleRowCount(), notes.size());
    onBothScreens(w, [w] { return testing_support::cutTextFaults(w); });
    w->hide();
}

// The supplier chosen with its panel in 采购进货 and 采购退货, and named by 单据付款:
// a name of 28 characters reads whole in its box.
TEST_F(WholeTexts, ALongSupplierNameReadsWholeWhereItIsChosen)
{
    const QString name = seedLongSupplier();
    // the supplier typed in part into each window's box and taken with F5
    TF_Cgjh* jh = ui::keptForm(F_Cgjh);
    TF_Cgth* th = ui::keptForm(F_Cgth);
    const QList<std::pair<ui::BaseForm*, QLineEdit*>> entries{{jh, jh->tghs}, {th, th->tghs}};
    for (const auto& [w, box] : entries) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->formActivate();
        testing_support::showActive(w);
        box->setFocus();
        box->selectAll();
        testing_support::typeText(box, QStringLiteral("城东第二"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_EQ(box->text(), name);
        ui::BaseForm* form = w;
        onBothScreens(form, [form] { return testing_support::boxTextFaults(form); });
        form->hide();
    }

    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString user = getSqlValue(QStringLiteral("select min(u_sn) from jxc_user"));
    sqlArgs(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,j_yhje,j_hkje,"
                       "j_fpno,j_fpje,j_yf,j_bzf,j_yffs,j_status,j_jsfs,j_kmmc,j_sn2) values ('CJ26121410009','100009',"
                       "'100001',?1,1234.5,0,?2,'','admin',0,0,'',0,0,0,'',1,1,'','')"),
        {today, user});
    selGSn = QStringLiteral("CJ26121410009");
    TF_Yfkgl_Fk* fk = ui::keptForm(F_Yfkgl_Fk);
    fk->formActivate();
    EXPECT_EQ(fk->partyName->text(), name);
    onBothScreens(fk, [fk] { return testing_support::cutTextFaults(fk); });
    // at the least width it may be given, the name is whole still
    fk->resize(1, fk->height());
    QApplication::processEvents();
    const QStringList least = testing_support::cutTextFaults(fk);
    EXPECT_TRUE(least.isEmpty()) << fk->width() << " px: " << least.join(QLatin1Char('\n')).toStdString();
    fk->hide();
}

// 商品销售's customer chosen with its panel: a name of 33 characters, longer than its box,
// reads from its start ("北京市海…"), not from its end.
TEST_F(WholeTexts, ALongCustomerNameReadsFromItsStart)
{
    const QString name = QStringLiteral("北京市海淀区第一实验小学图书馆采购部城东第二分馆教材教辅发行中心组");
    ASSERT_EQ(name.size(), 33);
    sqlArgs(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid,kt_sn) values ('100009',?1,'BJSHD',0,'1000')"),
            {name});
    TF_Spxs* w = ui::keptForm(F_Spxs);
    w->formActivate();
    testing_support::showActive(w);
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("tkh"));
    ASSERT_TRUE(box);
    box->setFocus();
    box->selectAll();
    testing_support::typeText(box, QStringLiteral("城东第二分馆"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    ASSERT_EQ(box->text(), name);
    onBothScreens(w, [w] { return testing_support::boxTextFaults(w); });
    w->hide();
}

// 当前库存查询 → 查找: the supplier list shows a name of 28 characters and its headings
// whole; 条码打印's goods picker shows a screenful of rows over the list.
TEST_F(WholeTexts, SupplierListOfTheStockSearchAndTheLabelGoodsPicker)
{
    const QString name = seedLongSupplier();
    TF_Kccx_Cx* cx = ui::keptForm(F_Kccx_Cx);
    cx->formActivate();
    testing_support::showActive(cx);
    cx->tGhsChanged();
    ASSERT_GT(cx->ghsGrid->visibleRowCount(), 1);
    // the panel grows the dialog downwards: its buttons stay on the screen
    const QString frame = testing_support::frameOffScreen(cx);
    EXPECT_TRUE(frame.isEmpty()) << frame.toStdString();
    onBothScreens(cx, [cx] { return testing_support::cutTextFaults(cx); });

    for (int i = 1; i <= 12; ++i)
        sqlArgs(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_sj,g_jy,g_sptm) values (?1,?2,'WNGK','本',25,0,?1)"),
                {QStringLiteral("97873%1").arg(i, 8, 10, QLatin1Char('0')),
                 QStringLiteral("五年高考三年模拟 高考语文（第%1册）").arg(i)});
    TF_Tmdy* tm = ui::keptForm(F_Tmdy);
    tm->formActivate();
    testing_support::showActive(tm);
    tm->tgsn->setText(QStringLiteral("97873"));
    tm->tgsnKeyUp();
    ASSERT_TRUE(tm->pickerPanel->isVisible());
    ASSERT_GT(tm->pickerGrid->visibleRowCount(), 6);
    onBothScreens(tm, [tm] {
        QTableView* v = tm->pickerGrid->view();
        const int rows = v->viewport()->height() / v->verticalHeader()->defaultSectionSize();
        return rows >= 5 ? QStringList() : QStringList{QStringLiteral("the goods picker shows %1 rows").arg(rows)};
    });
}

// Lists whose right edge falls across a figure, at each place the clerk scrolls them to:
// 待审核采购单's 1,000.00 and its 合计, 应付款管理's ¥1,000.00, 当前库存查询's 12222 show
// a figure whole or not at all ("100" of 1,000.00 reads as another figure).
TEST_F(WholeTexts, FiguresAtAListsEdgeShowWholeOrNotAtAll)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString user = getSqlValue(QStringLiteral("select min(u_sn) from jxc_user"));
    // a long supplier's name, as the clerk saw it, puts the figures further right
    seedLongSupplier();
    const QString ghs = QStringLiteral("100009");
    sqlArgs(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,g_jy,g_sptm,g_sj,gc_sn) values "
                           "('9787300000001','新华字典','XHZD','本','编写组',0,'9787300000001',1000,"
                           "(select min(gc_sn) from jxc_goodsclass))"));
    execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) "
                           "values ('9787300000001','100001',12222,12222,10,0)"));
    sqlArgs(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,j_yhje,j_hkje,"
                           "j_fpno,j_fpje,j_yf,j_bzf,j_yffs,j_status,j_jsfs,j_kmmc,j_sn2) values ('CJ26121410001',?1,'100001',"
                           "?2,1000,1000,?3,'','admin',0,0,'',0,0,0,'',0,1,'','')"),
            {ghs, today, user});
    sqlArgs(QStringLiteral("insert into jxc_ysyfk (gl_djh,k_rq,k_yfje,k_sfje,k_ljje,k_type,k_djtxt,k_note,u_sn,a_name,k_ghskh) "
                           "values ('YF26121410001',?1,1000,0,1000,'ghs','应付款登记','',?2,'admin',?3)"),
            {today, user, ghs});
    // What the window shows cut at each place its lists' scroll bars take, then at each
    // width the clerk may narrow it to, the lists' edges falling across every column.
    const auto atEveryPlace = [](QWidget* w) {
        QStringList faults = testing_support::cutTextFaults(w);
        int places = 0;
        for (ui::DataGrid* g : w->findChildren<ui::DataGrid*>()) {
            QScrollBar* bar = g->view()->horizontalScrollBar();
            if (!g->isVisible() || bar->maximum() <= bar->minimum())
                continue;
            const int step = qMax(1, (bar->maximum() - bar->minimum()) / 40);
            for (int at = bar->minimum(); at < bar->maximum() + step; at += step) {
                bar->setValue(qMin(at, bar->maximum()));
                QApplication::processEvents();
                faults += testing_support::cutTextFaults(w);
                ++places;
            }
            bar->setValue(bar->minimum());
        }
        const QSize opening = w->size();
        for (int width = opening.width() - 17; width >= w->minimumSizeHint().width(); width -= 23) {
            w->resize(width, opening.height());
            testing_support::settle(w);
            for (const QString& f : testing_support::cutTextFaults(w))
                faults << QStringLiteral("%1 px wide: %2").arg(w->width()).arg(f);
        }
        w->resize(opening);
        testing_support::settle(w);
        faults.removeDuplicates();
        return places > 0 ? faults : faults << QStringLiteral("no list scrolls sideways: the edge falls across no figure");
    };

    TF_Cgjh* jh = ui::keptForm(F_Cgjh);
    jh->formActivate();
    jh->tabs->setCurrentIndex(1);
    onBothScreens(jh, [jh, &atEveryPlace] { return atEveryPlace(jh); });

    TF_Yfkgl* yf = ui::keptForm(F_Yfkgl);
    yf->formActivate();
    yf->btnSearch1Click();
    ASSERT_GT(yf->detailGrid()->visibleRowCount(), 0);
    onBothScreens(yf, [yf, &atEveryPlace] { return atEveryPlace(yf); });

    TF_Kccx* kc = ui::keptForm(F_Kccx);
    kc->formActivate();
    ASSERT_GT(kc->cxGrid1->visibleRowCount(), 0);
    onBothScreens(kc, [kc, &atEveryPlace] { return atEveryPlace(kc); });
}

// 单品分析 → 图表显示 → 按日分析: a day's sales at their times of day over a month, each
// date label read whole under the chart.
TEST_F(WholeTexts, DayChartDateLabelsReadWhole)
{
    execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_jy,g_sptm) values "
                           "('9787300000001','新华字典','XHZD','本',0,'9787300000001')"));
    const QDate first(2026, 11, 1);
    for (int d = 0; d < 30; ++d)
        sqlArgs(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,gl_dj) "
                               "values ('xs','XS1',?1,'9787300000001','100001',1234567,0,0,0)"),
                {first.addDays(d).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 08:05:%1").arg(d, 2, 10, QLatin1Char('0'))});
    selGSn = QStringLiteral("9787300000001");
    TF_Spxstj_Fx* w = ui::keptForm(F_Spxstj_Fx);
    w->formActivate();
    w->showPage(TF_Spxstj_Fx::ChartPage);
    w->tdate11->setDate(first);
    w->tdate12->setDate(first.addDays(29));
    w->btnSearch1Click();
    ASSERT_EQ(w->DBChart_Tjh->points().size(), 30);
    onBothScreens(w, [w] {
        testing_support::saveScreenshot(w, QStringLiteral("whole_day_chart_%1").arg(w->width()));
        return testing_support::cutTextFaults(w);
    });
}

} // namespace
