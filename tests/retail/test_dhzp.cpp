#include "retail_fixture.h"
#include "../support/key_entry.h"
#include "foundation/datamodule.h"
#include "foundation/ledger.h"
#include "retail/tf_dhzp.h"
#include "retail/tf_zpgl.h"
#include "retail/tf_zpgl_sele.h"
#include "retail/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace retail_test;
using testing_support::ScriptedHooks;

namespace {

class Gifts : public RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        registerRetailWindows();
        loginRSn = "100001";
        addMember({"100002", "8001", "李四", "100001", "100001", 0, 100});
        addMember({"100003", "8002", "王五", "100001", "100001", 0, 100});
        gift("G1", "书签", 30, 10, 4);
        gift("G2", "铅笔", 20, 5, 0);
        gift("G3", "纸杯", 0, 3, 2);
        gift("G4", "徽章", 10, 0.5, 1);
    }
    void TearDown() override
    {
        loginRSn.clear();
        RetailTest::TearDown();
    }
    // A gift offered for points with opening stock in the main warehouse, booked as
    // the opening-stock window books it.
    static void gift(const char* g, const char* name, double points, double stock, double cost)
    {
        execSql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_iszp,g_sy,g_zpjf,g_pjjj,g_kc,g_jy) "
                "values (?1,?2,?1,'个',1,1,?3,?4,?5,0)",
                {{"", g}, {"", name}, {"", points}, {"", cost}, {"", stock}});
        execSql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) values (?1,'100001',?2,?2,?3,0)",
                {{"", g}, {"", stock}, {"", cost}});
        execSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,gl_dj,ghs_name) "
                "values ('qc','','2016-03-01',?1,'100001',?2,?3,?3,?4,'期初建账')",
                {{"", g}, {"", stock}, {"", stock * cost}, {"", cost}});
        resetGoodsListCost(QString::number(ADOConn().lastInsertId()), "0");
    }
    TF_Dhzp* openExchange(const char* card)
    {
        djKind = QString::fromLatin1(card);
        auto* w = ui::keptForm(F_Dhzp);
        w->formActivate();
        return w;
    }
    // The gift picker: typed code, then its 确定.
    static void pick(TF_Dhzp* w, const char* g)
    {
        w->btnGoodsClick();
        w->tzpmc->setText(QString::fromLatin1(g));
        w->tzpmcChange();
        w->btnKhOKClick();
    }
    static void save(TF_Dhzp* w)
    {
        ScriptedHooks hooks;
        hooks.expectMessage("赠品兑换成功！", ui::Ok, true);
        w->btnOkClick();
        EXPECT_TRUE(hooks.allDone());
    }
    static QString stock(const char* g)
    {
        return row("select kc_sl,kc_zsl from jxc_kcsp where ck_sn='100001' and g_sn=?1", {{"", g}});
    }
    static QString lines(const QString& sql)
    {
        db::DataSet q(&ADOConn());
        q.setSql(sql);
        q.open();
        QStringList out;
        for (; !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.fields(i).asString();
            out << cells.join('|');
        }
        return out.join('\n');
    }
    // What an exchange touches and its reversal must give back.
    static QString books()
    {
        return lines("select g_sn,ck_sn,kc_sl,kc_zsl from jxc_kcsp where g_sn<>'00000000' order by id") + "\n--\n" +
               lines("select g_sn,g_kc from jxc_goods order by id") + "\n--\n" +
               lines("select id,gl_flag,gl_sl,gl_kc,gl_pjjj,gl_kczje from jxc_goodslist order by id") + "\n--\n" +
               lines("select hy_sn,hy_jf from jxc_hyxx order by id") + "\n--\n" +
               lines("select gl_djh,fy_je from jxc_yyfy order by id") + "\n--\n" +
               lines("select gl_djh from jxc_dhd union all select gl_djh from jxc_dhzp");
    }
};

// A member card read into the member entry (code and Return) is looked up once: an
// unknown card is refused with one message and the entry is ready for the next read;
// a known one leaves the cursor in the gift entry.
TEST_F(Gifts, MemberCardReadWithReturnIsLookedUpOnce)
{
    auto* w = openExchange("");
    testing_support::showActive(w);
    w->thybh->setFocus();
    {
        ScriptedHooks hooks;
        hooks.expectMessage("该会员编号不存在！", ui::Ok, true);
        ASSERT_TRUE(testing_support::scanKeys("9999"));
        EXPECT_TRUE(hooks.allDone());
    }
    EXPECT_EQ(QApplication::focusWidget(), w->thybh);
    EXPECT_TRUE(w->thybh->text().isEmpty());
    {
        ScriptedHooks hooks;
        ASSERT_TRUE(testing_support::scanKeys("8001"));
    }
    EXPECT_EQ(w->hy_name->text(), "李四");
    EXPECT_EQ(QApplication::focusWidget(), w->tzpmc);
    w->hide();
}

TEST_F(Gifts, ExchangePostsLedgerStockPointsAndExpenseAndItsReversalRestoresThem)
{
    const QString before = books();
    auto* w = openExchange("8001");
    EXPECT_EQ(w->hy_name->text(), "李四");
    EXPECT_EQ(w->hy_jf->text(), "100");
    const QString djh = w->number();
    EXPECT_EQ(djh, "DH" + QDate::currentDate().toString("yyMMdd") + "10001");
    pick(w, "G1");
    pick(w, "G1");   // the same gift twice is one line of 2
    pick(w, "G2");
    EXPECT_FALSE(w->comCk->isEnabled());   // the warehouse is fixed while there are lines
    EXPECT_EQ(lines("select g_sn,dh_zpjf,dh_sl,dh_jf,a_name from jxc_dhzp order by id"),
              "G1|30|2|60|张三\nG2|20|1|20|张三");
    save(w);

    EXPECT_EQ(lines("select gl_djh,hy_sn,dh_sl,dh_jf,dh_note,a_name,ck_sn from jxc_dhd"),
              djh + "|100002|3|80|兑换|张三|100001");
    EXPECT_EQ(hy("100002", "hy_jf"), "20");
    EXPECT_EQ(lines("select g_sn,gl_sl,gl_zje,gl_kc,gl_pjjj,ghs_sn,ghs_name,ck_name,gl_kdrq from jxc_goodslist "
                    "where gl_flag='dh' order by id"),
              QString("G1|2|8|8|4|100002|李四|%1|%2\nG2|1|0|4|0|100002|李四|%1|%2")
                  .arg(val("select ck_name from jxc_ckxx where ck_sn='100001'"),
                       QDate::currentDate().toString("yyyy-MM-dd")));
    EXPECT_EQ(stock("G1"), "8|8");
    EXPECT_EQ(stock("G2"), "4|4");
    EXPECT_EQ(val("select g_kc from jxc_goods where g_sn='G1'"), "8");
    EXPECT_EQ(lines("select fy_je,fy_lx,fy_note,fy_kmmc,fy_chk,fy_flag from jxc_yyfy"),
              "-8|费用|兑换赠品数量 3 的成本费用|现金|1|1");
    EXPECT_EQ(memberCash(), 0);   // the expense has no cash row
    EXPECT_EQ(val("select log_note from jxc_log"), "增加赠品兑换单" + djh + "，共2种商品");
    EXPECT_EQ(val("select count(*) from jxc_kcjs where ck_sn='100001' and js_rq=?1",
                  {{"", QDate::currentDate().toString("yyyy-MM")}}),
              "1");
    // The window starts the next exchange with the same member.
    EXPECT_NE(w->number(), djh);
    EXPECT_EQ(w->cxGridView->visibleRowCount(), 0);
    EXPECT_EQ(w->hy_name->text(), "李四");
    djKind.clear();

    // The gift manager lists the two lines and takes them back one by one.
    auto* m = ui::keptForm(F_Zpgl);
    m->formActivate();
    EXPECT_EQ(m->cxGrid1View->visibleRowCount(), 2);
    ASSERT_TRUE(DM().Q("Q_Zpgl").locate("g_sn", "G2"));
    {
        ScriptedHooks hooks;
        hooks.answerYes("您确定要删除该兑换商品信息吗！");
        m->btnDele6Click();
    }
    EXPECT_EQ(lines("select dh_sl,dh_jf from jxc_dhd"), "2|60");
    EXPECT_EQ(hy("100002", "hy_jf"), "40");
    EXPECT_EQ(stock("G2"), "5|5");
    EXPECT_EQ(val("select count(*) from jxc_goodslist where gl_flag='dh'"), "1");
    EXPECT_EQ(val("select fy_je from jxc_yyfy"), "-8");   // the pencil cost nothing
    EXPECT_EQ(m->cxGrid1View->visibleRowCount(), 1);
    {
        ScriptedHooks hooks;
        hooks.answerYes("您确定要删除该兑换商品信息吗！");
        m->btnDele6Click();
    }
    // The last line takes the header and its expense with it; the books are as before.
    EXPECT_EQ(books(), before);
    EXPECT_EQ(m->cxGrid1View->visibleRowCount(), 0);
}

TEST_F(Gifts, RefusalsWriteNothing)
{
    execSql("update jxc_hyxx set hy_jf=59.5 where hy_sn='100002'");
    auto* w = openExchange("");
    {
        ScriptedHooks hooks;
        hooks.expectMessage("请先选择会员！", ui::Ok, true);
        pick(w, "G1");
    }
    {
        ScriptedHooks hooks;
        hooks.expectMessage("该会员编号不存在！", ui::Ok, true);
        w->thybh->setText("0000");   // the walk-in card is no member here
        w->thybhEnter();
    }
    w->thybh->setText(" 8001 ");
    w->thybhEnter();
    {
        ScriptedHooks hooks;
        hooks.expectMessage("该赠品数量不足，不能兑换！", ui::Ok, true);
        pick(w, "G4");   // 0.5 in stock
    }
    pick(w, "G1");
    pick(w, "G1");
    {
        ScriptedHooks hooks;
        hooks.expectMessage("积分不足，不能兑换！", ui::Ok, true);
        w->btnOkClick();   // 60 points wanted, 59.5 held
    }
    // The quantity may go beyond the stock, but not to 0.
    w->btnSlClick();
    w->txsl->setValue(0);
    {
        ScriptedHooks hooks;
        hooks.expectMessage("数量必须大于0！", ui::Ok, true);
        w->btnOk2Click();
    }
    w->txsl->setValue(1);
    w->btnOk2Click();
    EXPECT_EQ(lines("select dh_sl,dh_jf from jxc_dhzp"), "1|30");
    w->chkGk->setChecked(true);
    w->chkGkClick();
    EXPECT_FALSE(w->thybh->isEnabled());
    {
        ScriptedHooks hooks;
        hooks.expectMessage("您只能兑换积分为0的商品！", ui::Ok, true);
        w->btnOkClick();
    }
    {
        ScriptedHooks hooks;
        hooks.expectMessage("普通顾客只能兑换积分为0的商品！", ui::Ok, true);
        pick(w, "G2");
    }
    EXPECT_EQ(count("jxc_dhd") + count("jxc_yyfy") + count("jxc_log"), 0);
    EXPECT_EQ(val("select count(*) from jxc_goodslist where gl_flag='dh'"), "0");
    EXPECT_EQ(hy("100002", "hy_jf"), "59.5");

    // Closing with a draft: Cancel keeps the window, No drops the draft.
    {
        ScriptedHooks hooks;
        hooks.expectMessage("当前单据还未保存，是否保存？", ui::Cancel, true);
        hooks.expectMessage("当前单据还未保存，是否保存？", ui::No, true);
        EXPECT_FALSE(w->formCloseQuery());
        EXPECT_TRUE(w->formCloseQuery());
    }
    EXPECT_EQ(count("jxc_dhzp"), 0);
}

// A draft line another program left with no number as its quantity: 确定(F5) shows the
// refusal naming the gift and keeps the exchange on screen with nothing posted; with
// the quantity set again through 数量, the same exchange is saved.
TEST_F(Gifts, ALineWithoutANumberIsRefusedAndTheExchangeStaysOnScreen)
{
    auto* w = openExchange("8001");
    pick(w, "G1");
    pick(w, "G2");
    const QString djh = w->number();
    execSql("update jxc_dhzp set dh_sl='abc' where g_sn='G1'");
    const QString before = books();
    testing_support::showActive(w);
    {
        ScriptedHooks hooks;
        hooks.expectMessage("商品“书签”的数量不是数字，单据不能保存！", ui::Ok, true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_TRUE(hooks.allDone());
    }
    EXPECT_EQ(books(), before);
    EXPECT_EQ(count("jxc_log"), 0);
    EXPECT_EQ(w->number(), djh);
    EXPECT_EQ(w->hy_name->text(), "李四");
    ASSERT_EQ(w->cxGridView->visibleRowCount(), 2);

    w->cxGridView->setCurrentViewRow(0);
    ASSERT_EQ(DM().Q("Q_Dhzp").fieldByName("g_sn").asString(), "G1");
    w->btnSlClick();
    w->txsl->setValue(1);
    w->btnOk2Click();
    {
        ScriptedHooks hooks;
        hooks.expectMessage("赠品兑换成功！", ui::Ok, true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_TRUE(hooks.allDone());
    }
    EXPECT_EQ(lines("select gl_djh,dh_sl,dh_jf from jxc_dhd"), djh + "|2|50");
    EXPECT_EQ(hy("100002", "hy_jf"), "50");
    w->hide();
}

TEST_F(Gifts, WalkInCustomerTakesGiftsOfNoPoints)
{
    auto* w = openExchange("");
    w->chkGk->setChecked(true);
    w->chkGkClick();
    pick(w, "G3");
    save(w);
    EXPECT_EQ(lines("select hy_sn,dh_sl,dh_jf from jxc_dhd"), "100001|1|0");
    EXPECT_EQ(stock("G3"), "2|2");
    EXPECT_EQ(val("select fy_je from jxc_yyfy"), "-2");
    EXPECT_EQ(hy("100001", "hy_jf"), "0");
    EXPECT_EQ(lines("select ghs_sn,ghs_name from jxc_goodslist where gl_flag='dh'"), "100001|无卡客户");
}

TEST_F(Gifts, SearchNarrowsByEachTextGiven)
{
    for (const char* card : {"8001", "8002"}) {
        auto* w = openExchange(card);
        pick(w, "G1");
        pick(w, "G2");
        save(w);
    }
    djKind.clear();
    auto* m = ui::keptForm(F_Zpgl);
    m->formActivate();
    EXPECT_EQ(m->cxGrid1View->visibleRowCount(), 4);
    EXPECT_EQ(m->cxGrid1View->footerText("dh_jf"), "合计：100");
    m->tKey->setText("王五");
    m->btnSearch1Click();
    EXPECT_EQ(m->cxGrid1View->visibleRowCount(), 2);
    m->tgkey->setText("铅笔");
    m->btnSearch1Click();
    EXPECT_EQ(m->cxGrid1View->visibleRowCount(), 1);
    m->tKey->clear();
    m->tgkey->setText("G1");
    m->btnSearch1Click();
    EXPECT_EQ(m->cxGrid1View->visibleRowCount(), 2);
}

TEST_F(Gifts, GiftSettingsOfferChangeAndWithdraw)
{
    execSql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_iszp,g_sy,g_zpjf,g_jy) values ('G5','雨伞','YS','把',1,0,0,0)");
    execSql("insert into jxc_goods (g_sn,g_name,g_jm,g_iszp,g_sy,g_jy) values ('G6','停用',  'TY',1,0,1)");
    auto* m = ui::keptForm(F_Zpgl);
    m->formActivate();
    m->cxPage->setCurrentIndex(1);
    EXPECT_EQ(m->cxGrid3View->visibleRowCount(), 1);   // disabled goods are not offered
    EXPECT_EQ(m->cxGrid4View->visibleRowCount(), 4);
    m->tKey3->setText("ys");
    EXPECT_EQ(m->cxGrid3View->visibleRowCount(), 1);
    m->tKey3->setText("笔");
    EXPECT_EQ(m->cxGrid3View->visibleRowCount(), 0);
    m->tKey3->clear();

    ScriptedHooks hooks;
    hooks.expectDialog("F_Zpgl_Sele", [](QDialog* d) {
        auto* s = static_cast<TF_Zpgl_Sele*>(d);
        EXPECT_EQ(editMode, "add");
        EXPECT_EQ(s->g_name->text(), "雨伞");
        s->tjf->setValue(-1);
        s->btnOkClick();
        s->tjf->setValue(15);
        s->btnOkClick();
        return s->result();
    });
    hooks.expectMessage("积分不能为负数！", ui::Ok, true);
    ASSERT_TRUE(DM().Q("Q_GoodsC").locate("g_sn", "G5"));
    m->btnZpAddClick();
    EXPECT_EQ(editMode, "");
    EXPECT_EQ(row("select g_sy,g_zpjf from jxc_goods where g_sn='G5'"), "True|15");
    EXPECT_EQ(m->cxGrid3View->visibleRowCount(), 0);
    EXPECT_EQ(m->cxGrid4View->visibleRowCount(), 5);

    hooks.expectDialog("F_Zpgl_Sele", [](QDialog* d) {
        auto* s = static_cast<TF_Zpgl_Sele*>(d);
        EXPECT_EQ(s->tjf->value(), 15);
        s->tjf->setValue(25);
        s->btnOkClick();
        return s->result();
    });
    ASSERT_TRUE(DM().Q("Q_Zp").locate("g_sn", "G5"));
    m->btnZpModiClick();
    EXPECT_EQ(val("select g_zpjf from jxc_goods where g_sn='G5'"), "25");

    hooks.answerYes("您确定要撤销该赠品信息吗！");
    ASSERT_TRUE(DM().Q("Q_Zp").locate("g_sn", "G5"));
    m->btnZpDeleClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(row("select g_sy,g_zpjf from jxc_goods where g_sn='G5'"), "False|0");
    EXPECT_EQ(m->cxGrid3View->visibleRowCount(), 1);
}

} // namespace

namespace {

TEST_F(Gifts, AFailedPostingWritesNothing)
{
    execSql("create trigger fail_log before insert on jxc_log begin select raise(abort,'disk full'); end");
    const QString before = books();
    auto* w = openExchange("8001");
    pick(w, "G1");
    ScriptedHooks hooks;
    hooks.expectMessage("disk full");   // the generic error box, and no success
    w->run([w] { w->btnOkClick(); });
    EXPECT_TRUE(hooks.allDone());
    // The draft stays for another try; the books are untouched.
    EXPECT_EQ(books(), before + w->number());
    EXPECT_EQ(count("jxc_kcjs"), 0);
}

} // namespace

namespace {

// 修改数量 (F4) shows the quantity panel over the lines: the new quantity typed and Enter
// go on past the panel's own buttons, and F5 while the panel is shown is its 确定 (it
// saved the exchange at the old quantity instead); so for the gift picker, whose Esc
// closes it and not the window.
TEST_F(Gifts, F5TakesTheQuantityPanelWhileItIsShownAndEnterPassesItsButtons)
{
    auto* w = openExchange("8001");
    testing_support::showActive(w);
    pick(w, "G2");
    ScriptedHooks hooks;   // no message: nothing is saved
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    ASSERT_TRUE(w->RzPanel_Sl->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), w->txsl);
    testing_support::typeAsPerson(QStringLiteral("3\r"));
    QWidget* now = QApplication::focusWidget();
    EXPECT_TRUE(now != w->btnOk2 && now != w->btnExit2) << "Enter went on to the panel's " << now->objectName().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_FALSE(w->RzPanel_Sl->isVisible());
    EXPECT_EQ(lines("select dh_sl from jxc_dhzp"), "3");
    EXPECT_EQ(lines("select gl_djh from jxc_dhd"), "");

    // the gift picker (its "…"): F5 takes the gift found, Esc closes the picker only
    QTest::mouseClick(w->btnGoods, Qt::LeftButton);
    ASSERT_TRUE(w->RzPanel_Goods->isVisible());
    w->tzpmc->setFocus();
    testing_support::typeAsPerson(QStringLiteral("G1"), 60);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_FALSE(w->RzPanel_Goods->isVisible());
    EXPECT_EQ(lines("select g_sn,dh_sl from jxc_dhzp order by id"), "G2|3\nG1|1");
    QTest::mouseClick(w->btnGoods, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w->RzPanel_Goods->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(lines("select gl_djh from jxc_dhd"), "");
    EXPECT_TRUE(hooks.allDone());
}

// The gift picker searched: the gift whose code is the key is the one taken, not the
// first row shown whose code holds it (AG1 sorts before G1).
TEST_F(Gifts, TheGiftPickerTakesTheGiftWhoseCodeIsTheKey)
{
    gift("AG1", "书签夹", 5, 3, 1);
    auto* w = openExchange("8001");
    testing_support::showActive(w);
    QTest::mouseClick(w->btnGoods, Qt::LeftButton);
    w->tzpmc->setFocus();
    testing_support::typeAsPerson(QStringLiteral("G1"), 60);
    ASSERT_EQ(w->cxGrid6View->visibleRowCount(), 2);
    ScriptedHooks hooks;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(lines("select g_sn from jxc_dhzp"), "G1");
}

// A gift's code typed, or its barcode scanned, into 赠品名称 and Return: the gift is a
// line at once, the picker never opened; a code that names no gift of the warehouse
// adds nothing and says why; a name opens the picker on the gifts holding it.
TEST_F(Gifts, ReturnInTheGiftEntryAddsTheGiftItsCodeOrBarcodeNames)
{
    execSql("update jxc_goods set g_sptm='9787300000017' where g_sn='G2'");
    execSql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_iszp,g_sy,g_zpjf,g_jy,g_sptm) "
            "values ('B1','新华字典','XHZD','本',0,0,0,0,'9787100000011'),('G9','台历','TL','本',1,1,5,0,'')");
    auto* w = openExchange("8001");
    testing_support::showActive(w);
    const struct {
        const char* typed;
        bool scanned;
        const char* refusal;   // "" when the gift is added
        const char* lines;     // the exchange's lines after
    } rounds[]{
        {"G1", false, "", "G1|1"},
        {"g1", false, "", "G1|2"},
        {"9787300000017", true, "", "G1|2\nG2|1"},
        {"9787100000011", true, "“新华字典”不是可兑换的赠品！", "G1|2\nG2|1"},
        {"G9", false, "仓库“主仓库”中没有赠品“台历”！", "G1|2\nG2|1"},
        {"X404", true, "没有编号或条码为“X404”的赠品！", "G1|2\nG2|1"},
    };
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.typed);
        ScriptedHooks hooks;
        if (*r.refusal)
            hooks.expectMessage(QString::fromUtf8(r.refusal), ui::Ok, true);
        w->tzpmc->setFocus();
        w->tzpmc->selectAll();
        if (r.scanned)
            ASSERT_TRUE(testing_support::scanKeys(QString::fromLatin1(r.typed)));
        else
            testing_support::typeAsPerson(QString::fromLatin1(r.typed) + QStringLiteral("\r"), 60);
        EXPECT_TRUE(hooks.allDone());
        EXPECT_FALSE(w->RzPanel_Goods->isVisible());
        EXPECT_EQ(lines("select g_sn,dh_sl from jxc_dhzp order by id"), QString::fromUtf8(r.lines));
    }

    // a part of a name: the picker shows the gifts holding it, nothing is added yet
    w->tzpmc->setFocus();
    w->tzpmc->selectAll();
    testing_support::typeText(w->tzpmc, QStringLiteral("书"));
    QTest::keyClick(w->tzpmc, Qt::Key_Return);
    EXPECT_TRUE(w->RzPanel_Goods->isVisible());
    EXPECT_EQ(w->cxGrid6View->visibleRowCount(), 1);
    EXPECT_EQ(lines("select count(*) from jxc_dhzp"), "2");
    w->hide();
}

} // namespace
