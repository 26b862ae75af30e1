// Gift lines of a sales slip: the gift picker and the gift line dialog, on the
// slip being entered and on a pending slip, and what an audited gift posts.
#include "sales_fixture.h"
#include "../support/key_entry.h"
#include "../support/scripted_hooks.h"

#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/ui/datagrid.h"
#include "sales/tf_spxs.h"
#include "sales/tf_spxs_add2.h"
#include "sales/tf_spxs_sele.h"
#include "sales/tf_spxs_sele2.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace sales_test;
using testing_support::ScriptedHooks;

namespace {

class SpxsGift : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        csShdj = "0";
        csSpck = "0";
        csXsdj = "0";
        csXsje = "0";
        csXsjgts = "1";
        csDjzddy = "0";
        csDjrq = "0";
        csActivatets = "1";
        csTmzdsc = "0";
        qxShowSj = true;
        qxShowCbj = true;
        djDateFlag = "0";
        // 书乙 (10 in stock at 4) is a gift; 书甲 is only sold.
        execSql("update jxc_goods set g_sptm='TM1',g_sj=30 where g_sn='10010001'");
        execSql("update jxc_goods set g_sptm='TM2',g_sj=20,g_lsj=22,g_iszp=1 where g_sn='10010002'");
    }

    static TF_Spxs* open()
    {
        TF_Spxs* w = ui::keptForm(F_Spxs);
        w->formActivate();
        return w;
    }
    // The gift picker opened from `opener`: `quantity` of the first listed gift
    // through the gift line dialog, then confirmed.
    static void pickGift(const std::function<void()>& opener, const QString& quantity)
    {
        ScriptedHooks h;
        h.expectDialog("TF_Spxs_Add2", [](QDialog* d) {
            auto* p = static_cast<TF_Spxs_Add2*>(d);
            EXPECT_EQ(p->goodsGrid()->visibleRowCount(), 1);   // only the gift
            p->goodsGrid()->setCurrentViewRow(0);
            p->btnAddClick();
            p->btnOKClick();
            return int(QDialog::Accepted);
        });
        h.expectDialog("TF_Spxs_Sele2", [quantity](QDialog* s) {
            auto* g = static_cast<TF_Spxs_Sele2*>(s);
            EXPECT_EQ(g->gkc()->text(), "10");
            EXPECT_EQ(g->tsl()->text(), "1");
            g->tsl()->setText(quantity);
            return g->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        opener();
    }
    static QString giftLine(const QString& djh)
    {
        return row("select t_zp,ls_dj,ls_sl,ls_zje,ls_je,ls_dzl,ls_tax,ls_taxdj,ls_taxje,ls_lsj,ls_zhje,ls_cksl,ls_cbj,"
                   "ls_zcb,a_name from jxc_lsxssp where gl_djh=?1 and t_zp<>''",
                   {{QString(), djh}});
    }
};

// A gift picked on the entry tab, then changed there, saved with audit on save:
// it costs its stock and its cost and brings in nothing.
TEST_F(SpxsGift, GiftOnTheEntryTabIsPricedAtNothingAndLeavesStockAtTheAudit)
{
    const struct {
        const char* spck;
        const char* issued;   // ls_cksl of the gift of 3
        const char* stock;    // kc_sl|kc_zsl|kc_xssl of the gift after the audit
        const char* total;    // g_kc
    } cases[] = {{"0", "3", "7|7|3", "7"}, {"1", "0", "10|7|3", "10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spck);
        execSql("delete from jxc_goodslist where gl_flag<>'cj'");
        execSql("update jxc_kcsp set kc_sl=10,kc_zsl=10,kc_xssl=0 where g_sn='10010002'");
        execSql("update jxc_goods set g_kc=10 where g_sn='10010002'");
        csSpck = c.spck;
        csShdj = "0";
        TF_Spxs* w = open();
        w->tTm()->setText("TM1");
        w->tTmEnter();   // one sold line of 30
        const QString n = w->djh();
        pickGift([w] { w->btnAddZpClick(); }, "2");
        EXPECT_EQ(giftLine(n), QString("(赠品)|0|2|0|0|1|0|0|0|0|0|%1|4|8|admin").arg(c.spck == QString("0") ? 2 : 0));
        EXPECT_EQ(w->grid()->visibleRowCount(), 2);
        EXPECT_EQ(w->tyfje()->text(), "30");   // a gift adds nothing to the receivable

        // The gift line opens its own dialog: only the quantity changes.
        w->grid()->setCurrentViewRow(1);
        {
            ScriptedHooks h;
            h.expectDialog("TF_Spxs_Sele2", [](QDialog* d) {
                auto* g = static_cast<TF_Spxs_Sele2*>(d);
                EXPECT_EQ(g->tsl()->text(), "2");
                g->tsl()->setText("3");
                return g->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
            w->btnModiClick();
        }
        EXPECT_EQ(giftLine(n), QString("(赠品)|0|3|0|0|1|0|0|0|0|0|%1|4|12|admin").arg(c.issued));
        EXPECT_EQ(w->grid()->dataSet()->cellText(1, w->grid()->dataSet()->fieldIndex("g_name")), "书乙(赠品)");
        if (c.spck == QString("0")) {
            w->resize(1100, 680);
            testing_support::saveScreenshot(w, "tf_spxs_gift");
        }

        csShdj = "1";
        {
            ScriptedHooks h;
            h.answerYes("单据保存后将直接审核");
            ASSERT_TRUE(w->btnSaveClick());
        }
        EXPECT_EQ(row("select ls_status,ls_yfje from jxc_lsxsd where gl_djh=?1", {{QString(), n}}), "1|30");
        EXPECT_EQ(row("select g_name,gl_sl,gl_zje,gl_je,gl_zcb,gl_lr from jxc_goodslist where gl_djh=?1 and "
                      "g_sn='10010002'",
                      {{QString(), n}}),
                  "书乙(赠品)|3|0|0|12|-12");
        EXPECT_EQ(row("select kc_sl,kc_zsl,kc_xssl from jxc_kcsp where g_sn='10010002'"), c.stock);
        EXPECT_EQ(val("select g_kc from jxc_goods where g_sn='10010002'"), c.total);
        // the customer owes only the sold line
        EXPECT_EQ(val("select k_yfje from jxc_ysyfk where gl_djh=?1", {{QString(), n}}), "30");
    }
}

TEST_F(SpxsGift, PickerListsOnlyGiftsWithStockAndAddsAtOnceOnRequest)
{
    execSql("update jxc_kcsp set kc_sl=0 where g_sn='10010002'");
    open();
    TF_Spxs_Add2* p = ui::keptForm(F_Spxs_Add2);
    p->formActivate();
    EXPECT_EQ(p->goodsGrid()->visibleRowCount(), 0);   // no stock, no negative stock: not listed
    csKc = "1";
    p->formActivate();
    ASSERT_EQ(p->goodsGrid()->visibleRowCount(), 1);
    p->tkey()->setText("sy");   // by short code, any case
    EXPECT_EQ(p->goodsGrid()->visibleRowCount(), 1);
    p->tkey()->setText("书甲");
    EXPECT_EQ(p->goodsGrid()->visibleRowCount(), 0);
    p->tkey()->clear();

    // A double-click adds quantity 1 at once when the setting asks for it; without
    // stock only after the question.
    csTmzdsc = "1";
    const int first = p->goodsGrid()->sourceRow(0);
    {
        ScriptedHooks h;
        h.answerNo("库存数量小于销售数量，销售后将产生负库存，继续销售吗?");
        p->goodsDoubleClick(first);
    }
    EXPECT_EQ(val("select count(*) from jxc_tempspxf"), "0");
    {
        ScriptedHooks h;
        h.answerYes("库存数量小于销售数量，销售后将产生负库存，继续销售吗?");
        p->goodsDoubleClick(first);
    }
    EXPECT_EQ(rows("select g_sn,t_zp,ts_dj,ts_sl,ts_zje,ts_dzl,ts_cbj,ts_zcb from jxc_tempspxf"),
              QStringList({"10010002|(赠品)|0|1|0|1|4|4"}));
    csKc = "0";
    {
        ScriptedHooks h;
        h.expectMessage("库存数量小于出库数量，不能出库！", ui::Ok, true);
        p->goodsDoubleClick(first);
    }
    EXPECT_EQ(val("select count(*) from jxc_tempspxf"), "1");
    testing_support::saveScreenshot(p, "tf_spxs_add2");
}

// Gifts picked from the keyboard and the scanner: a barcode read into the search box
// takes its gift (whole codes only), Return on a gift's row takes that one, and each
// line is typed and confirmed with Return.
TEST_F(SpxsGift, PickerTakesAScannedGiftAndTheRowReturnIsPressedOn)
{
    execSql("update jxc_goods set g_iszp=1 where g_sn='10010001'");   // two gifts listed
    TF_Spxs* w = open();
    ScriptedHooks h;
    const auto typeLine = [&h](const char* qty) {
        h.expectDialog("TF_Spxs_Sele2", testing_support::lineByKeys([qty] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), qty);
        }));
    };
    h.expectDialog("TF_Spxs_Add2", [&](QDialog* d) {
        auto* p = static_cast<TF_Spxs_Add2*>(d);
        testing_support::showActive(p);
        EXPECT_EQ(QApplication::focusWidget(), p->tkey());
        QTest::keyClicks(p->tkey(), "TM");
        EXPECT_EQ(p->goodsGrid()->visibleRowCount(), 0) << "a part of a barcode finds nothing";
        p->tkey()->clear();
        typeLine("2");
        EXPECT_TRUE(testing_support::scanKeys("TM2"));
        EXPECT_TRUE(h.allDone()) << "the scan opened the gift's line dialog";
        EXPECT_EQ(QApplication::focusWidget(), p->tkey()) << "the box is ready for the next scan";
        p->tkey()->clear();
        EXPECT_EQ(p->goodsGrid()->visibleRowCount(), 2);
        p->goodsGrid()->view()->setFocus();
        const int row = p->goodsGrid()->sourceRow(0);
        p->goodsGrid()->setCurrentViewRow(0);
        const QString focused = p->goodsGrid()->dataSet()->cellText(row, p->goodsGrid()->dataSet()->fieldIndex("g_sn"));
        typeLine("3");
        QTest::keyClick(p->goodsGrid()->view(), Qt::Key_Return);
        EXPECT_TRUE(h.allDone()) << "Return on the row opened its line dialog";
        EXPECT_EQ(rows("select g_sn,ts_sl from jxc_tempspxf order by id"),
                  QStringList({"10010002|2", focused + "|3"}));
        p->btnOKClick();
        return p->result();
    });
    w->btnAddZpClick();
    EXPECT_TRUE(h.allDone());
    w->hide();
}

TEST_F(SpxsGift, GiftLineDialogChecksTheQuantityAgainstTheStock)
{
    open();
    TF_Spxs_Add2* p = ui::keptForm(F_Spxs_Add2);
    p->formActivate();
    TF_Spxs_Sele2* s = ui::keptForm(F_Spxs_Sele2);
    editMode = "spxs_add";
    selGSn = "10010002";
    s->formActivate();
    const struct {
        const char* kc;
        const char* qty;
        const char* message;
        int answer;
        const char* basket;   // quantities in the basket afterwards
    } cases[] = {
        {"0", "0", "数量必须大于0，重新输入！", ui::Ok, ""},
        {"0", "11", "库存数量小于出库数量，不能出库！", ui::Ok, ""},
        {"1", "11", "库存数量小于销售数量，销售后将产生负库存，继续销售吗?", ui::No, ""},
        {"1", "11", "库存数量小于销售数量，销售后将产生负库存，继续销售吗?", ui::Yes, "11|44"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        csKc = c.kc;
        s->tsl()->setText(c.qty);
        ScriptedHooks h;
        h.expectMessage(c.message, c.answer, true);
        EXPECT_EQ(s->btnOKClick(), c.answer == ui::Yes);
        EXPECT_EQ(rows("select ts_sl,ts_zcb from jxc_tempspxf").join(' '), c.basket);
    }
    // a basket row changed through the dialog keeps its zero prices
    editMode = "spxs_modi";
    DM().Q("Q_Tempspxf").requery();
    s->formActivate();
    EXPECT_EQ(s->tsl()->text(), "11");
    s->tsl()->setText("2.5");
    EXPECT_TRUE(s->btnOKClick());
    EXPECT_EQ(rows("select t_zp,ts_dj,ts_sl,ts_zje,ts_cbj,ts_zcb from jxc_tempspxf"),
              QStringList({"(赠品)|0|2.5|0|4|10"}));
    editMode.clear();
    selGSn.clear();
}

// Both line dialogs show the customer's quotes for the goods, with their date, on a
// tab that is there only when quotes exist.
TEST_F(SpxsGift, LineDialogsShowTheCustomersQuotes)
{
    open();
    editMode = "spxs_add";
    selGSn = "10010002";
    execSql("insert into jxc_khbj (g_sn,kh_sn,u_sn,kb_bjrq,kb_bj,kb_note) values "
            "('10010002','100001','100001','2016-01-02',18,'老客户')");
    const QList<ui::BaseForm*> dialogs = {ui::keptForm(F_Spxs_Sele2), ui::keptForm(F_Spxs_Sele)};
    for (ui::BaseForm* d : dialogs) {
        SCOPED_TRACE(d->objectName().toStdString());
        d->formActivate();
        auto* tabs = d->findChild<QTabWidget*>();
        ASSERT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(1), "报价记录");
        const ui::GridExport quotes = static_cast<ui::DataGrid*>(tabs->widget(1))->exportData();
        ASSERT_EQ(quotes.rows.size(), 1);
        EXPECT_EQ(quotes.rows[0][0].toString(), "2016-01-02");
        EXPECT_EQ(quotes.rows[0][5].toString(), "老客户");
    }
    execSql("delete from jxc_khbj");
    for (ui::BaseForm* d : dialogs) {
        d->formActivate();
        EXPECT_EQ(d->findChild<QTabWidget*>()->count(), 1);
    }
    editMode.clear();
    selGSn.clear();
}

// Closing the picker with gifts in the basket asks what becomes of them.
TEST_F(SpxsGift, ClosingThePickerWithAFilledBasket)
{
    csTmzdsc = "1";
    const struct {
        int answer;
        bool closes;
        const char* lines;   // gift lines of the slip afterwards
        const char* basket;
    } cases[] = {{ui::Cancel, false, "0", "1"}, {ui::No, true, "0", "0"}, {ui::Yes, true, "1", "0"}};
    for (const auto& c : cases) {
        TF_Spxs* w = open();
        TF_Spxs_Add2* p = ui::keptForm(F_Spxs_Add2);
        p->formActivate();
        p->goodsDoubleClick(p->goodsGrid()->sourceRow(0));
        ScriptedHooks h;
        h.expectMessage("所选商品还未保存，是否保存？", c.answer, true);
        EXPECT_EQ(p->formCloseQuery(), c.closes);
        EXPECT_EQ(val("select count(*) from jxc_lsxssp where gl_djh=?1", {{QString(), w->djh()}}), c.lines);
        EXPECT_EQ(val("select count(*) from jxc_tempspxf"), c.basket);
        execSql("delete from jxc_lsxssp");
    }
}

// Confirming gifts onto a number another operator's drafts hold moves the slip to a
// fresh number of its date first.
TEST_F(SpxsGift, GiftsGoUnderANumberOfTheOperatorsOwn)
{
    TF_Spxs* w = open();
    const QString held = w->djh();
    execSql("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_sl,ls_zje) values (?1,'10010001','other',1,30)",
            {{QString(), held}});
    pickGift([w] { w->btnAddZpClick(); }, "1");
    EXPECT_NE(w->djh(), held);
    EXPECT_EQ(w->djh().left(8), held.left(8));
    EXPECT_EQ(rows("select gl_djh,a_name from jxc_lsxssp where t_zp='(赠品)'"), QStringList({w->djh() + "|admin"}));
    EXPECT_EQ(w->grid()->visibleRowCount(), 1);
}

// On the pending tab the gift picker adds to the selected slip and the gift line
// dialog changes its lines; the slip's amounts stay those of its sold lines.
TEST_F(SpxsGift, GiftsOfAPendingSlip)
{
    Slip s;
    s.lines = {{"10010001", 2, 30, 10}};
    s.yfje = s.sfje = 60;
    writeSlip(s);
    execSql("update jxc_lsxsd set ls_status=0,ls_checker='',ls_chkrq=''");
    TF_Spxs* w = open();
    docwin::PendingTab* t = w->pending();
    ASSERT_EQ(t->currentNumber(), s.djh);
    ASSERT_TRUE(w->btnAddZp2()->isEnabled());
    pickGift([w] { w->btnAddZp2()->click(); }, "4");
    EXPECT_EQ(djKind, "spxs");
    EXPECT_EQ(giftLine(s.djh), "(赠品)|0|4|0|0|1|0|0|0|0|0|4|4|16|admin");
    EXPECT_EQ(row("select ls_yfje,ls_sfje from jxc_lsxsd where gl_djh=?1", {{QString(), s.djh}}), "60|60");
    ASSERT_EQ(t->lineGrid->visibleRowCount(), 2);

    t->lineGrid->setCurrentViewRow(1);
    {
        ScriptedHooks h;
        h.expectDialog("TF_Spxs_Sele2", [](QDialog* d) {
            auto* g = static_cast<TF_Spxs_Sele2*>(d);
            EXPECT_EQ(g->tsl()->text(), "4");
            g->tsl()->setText("1");
            return g->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        t->modifyLine();
    }
    EXPECT_EQ(giftLine(s.djh), "(赠品)|0|1|0|0|1|0|0|0|0|0|1|4|4|admin");
    EXPECT_EQ(row("select ls_yfje,ls_sfje from jxc_lsxsd where gl_djh=?1", {{QString(), s.djh}}), "60|60");
    EXPECT_EQ(editMode, "");
}

} // namespace
