// The customer return window's entry tab, its line dialog and goods picker.
#include "xsth_fixture.h"
#include "../support/window_look.h"
#include "../support/pdf_text.h"
#include "../support/entry_round.h"
#include "../support/key_entry.h"
#include "../support/party_naming.h"
#include "platform/ui/scan_route.h"

#include "foundation/docwin/pending_tab.h"
#include "foundation/settings.h"
#include "platform/report/preview.h"
#include "platform/ui/widgets.h"
#include "sales/tf_spxs_sele.h"
#include "sales/xsth_windows.h"

#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace sales_test;
using testing_support::ScriptedHooks;

namespace {

// Keys as an operator presses them: text typed into a box, or one key.
void typeInto(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}
void press(QWidget* w, Qt::Key key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
using testing_support::doubleClickRow;

class XsthWindow : public XsthTest {
protected:
    void SetUp() override
    {
        XsthTest::SetUp();
        csShdj = "0";
        csXt = "0";
        csXsje = "0";
        csXsdj = "0";
        csXsyh = "0";
        csXgdj = "1";
        csHs = "1";
        csTax = "0";
        csXjyh = "1";
        csLsj = "1";
        csActivate = "1";
        csHcj = "0";
        csTmzdsc = "0";
        qxShowSj = true;
        qxShowCbj = true;
        qxModiDate = true;
    }
    static QString firstNumber() { return "XT" + QDate::currentDate().toString("yyMMdd") + "10001"; }
    static bool save(TF_Xsth* w)
    {
        ScriptedHooks h;
        h.answerYes("是否确认保存");
        return w->btnOKClick();
    }
};

// The customer named in full is the return's customer, as on the sales slip (the same
// party panel): the save takes the one customer of that name, and a name held by several
// is refused with the words to choose from the list. F5 while the panel is shown takes
// the row it highlights: the customer whose whole name was typed, else the first row.
TEST_F(XsthWindow, ACustomerNamedInFullIsTheCustomer)
{
    execSql("insert into jxc_khxx (kh_sn,kh_name,kh_forbid,kt_sn) select v.column1,v.column2,0,k.kt_sn from (values "
            "('100002','城东书店二部'),('100003','城东书店'),('100004','南门书屋'),('100005','南门书屋')) v, jxc_khxx k "
            "where k.kh_sn='100001'");
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "F5" : "保存");
        TF_Xsth* w = open();
        testing_support::showActive(w);
        const auto nameAndPress = [w, byKey](const QString& typed) {
            testing_support::namePartyAndSave(w->tkh, w->partyPanel, w->btnOK, typed, byKey);
        };
        if (!byKey) {
            {
                ScriptedHooks h;
                h.expectMessage("单据中没有业务发生，不能保存！", ui::Ok, true);
                nameAndPress("南门书屋");
                EXPECT_TRUE(h.allDone());
            }
            // 添加 lists the goods of the customer the box names: the one chosen
            w->tkh->setText("普通客户");
            addGoods(w, {"10010001"});
            w->tkh->setText("南门书屋");   // a name several customers hold, however it got there
            ScriptedHooks h;
            h.expectMessage("有多个客户名为“南门书屋”，请从列表中选择客户！", ui::Ok, true);
            QTest::mouseClick(w->btnOK, Qt::LeftButton);
            EXPECT_TRUE(h.allDone());
            EXPECT_EQ(selKhSn, "100001");
            execSql("delete from jxc_xsthsp");
            w = open();
        } else {
            ScriptedHooks h;
            nameAndPress("南门书屋");
            EXPECT_TRUE(h.allDone());
            EXPECT_EQ(selKhSn, "100004") << "the row the panel highlights";
            EXPECT_FALSE(w->partyPanel->isVisible());
            w = open();
        }
        ScriptedHooks h;
        if (!byKey)
            h.expectMessage("单据中没有业务发生，不能保存！", ui::Ok, true);
        nameAndPress("城东书店");
        EXPECT_TRUE(h.allDone());
        EXPECT_EQ(selKhSn, "100003") << "the customer of that name, not 城东书店二部";
        EXPECT_EQ(w->tkh->text(), "城东书店");
        w->hide();
    }
}

TEST_F(XsthWindow, SaveChecksInOrderThenWritesThePendingHeader)
{
    TF_Xsth* w = open();
    EXPECT_EQ(w->djh(), firstNumber());
    EXPECT_EQ(w->tkh->text(), "普通客户");
    EXPECT_EQ(selKhSn, "100001");
    EXPECT_EQ(w->comCk->currentText(), "主仓库");
    EXPECT_EQ(w->comUser->currentText(), "默认员工");
    EXPECT_EQ(w->dateCg->text(), today());
    EXPECT_EQ(djKind, "xsth");
    // The whole return is picked in the sales query: the button follows that window.
    EXPECT_EQ(w->btnZdth->isEnabled(), ui::isWindowRegistered("TF_Xsdjcx"));
    {
        ScriptedHooks h;
        h.expectMessage("单据中没有业务发生，不能保存！", ui::Ok, true);
        EXPECT_FALSE(w->btnOKClick());
    }
    addGoods(w, {"10010001"});
    EXPECT_FALSE(w->tkh->isEnabled());   // lines lock customer and warehouse
    EXPECT_FALSE(w->comCk->isEnabled());
    struct Case {
        std::function<void()> spoil, mend;
        const char* msg;
    } cases[] = {{[w] { w->tkh->setText("  "); }, [w] { w->tkh->setText("普通客户"); }, "请选择客户！"},
                 {[w] { w->comUser->setCurrentIndex(-1); }, [w] { w->comUser->setCurrentIndex(0); }, "请选择经办人！"},
                 {[w] { w->comCk->setCurrentIndex(-1); }, [w] { w->comCk->setCurrentIndex(0); }, "请选择仓库！"}};
    for (const Case& c : cases) {
        c.spoil();
        {
            ScriptedHooks h;
            h.expectMessage(c.msg, ui::Ok, true);
            EXPECT_FALSE(w->btnOKClick());
        }
        c.mend();
    }
    {
        ScriptedHooks h;
        h.answerNo("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的退货单，可以在“待审核\r\n\r\n"
                   "退货单”面板中，进行修改及审核操作！");
        EXPECT_FALSE(w->btnOKClick());
    }
    EXPECT_EQ(val("select count(*) from jxc_xsthd"), "0");

    const QString n = w->djh();
    w->tnote->setText("破损");
    ASSERT_TRUE(save(w));
    EXPECT_EQ(row("select gl_djh,kh_sn,ck_sn,u_sn,th_xsrq,th_yfje,th_sfje,th_status,th_jsfs,th_hkje,th_kmmc,th_note,"
                  "a_name,th_qk from jxc_xsthd"),
              QString("%1|100001|100001|100001|%2|-30|-30|0|1|0|现金|破损|admin|False").arg(n, today()));
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "增加未审核销售退货单" + n + "，共1种商品");
    // nothing is posted yet, and the window moved on to the next return
    EXPECT_EQ(val("select count(*) from jxc_goodslist where gl_djh=?1", {{QString(), n}}), "0");
    EXPECT_NE(w->djh(), n);
    EXPECT_EQ(w->cxGridView->visibleRowCount(), 0);
    EXPECT_TRUE(w->tnote->text().isEmpty());
}

TEST_F(XsthWindow, AmountsFollowTheLinesAndTheReceivedSetting)
{
    struct Case {
        const char* xsje;
        double shown;
        const char* header;   // th_yfje|th_sfje
    } cases[] = {{"0", 100, "-100|-100"}, {"1", 0, "-100|0"}};
    for (const Case& c : cases) {
        csXsje = c.xsje;
        TF_Xsth* w = open();
        addGoods(w, {"10010001"});
        editLine(w, "2", "50");
        EXPECT_DOUBLE_EQ(w->tyfje->value(), 100) << c.xsje;
        EXPECT_DOUBLE_EQ(w->tssje->value(), c.shown) << c.xsje;
        const QString n = w->djh();
        ASSERT_TRUE(save(w));
        EXPECT_EQ(row("select th_yfje,th_sfje from jxc_xsthd where gl_djh=?1", {{QString(), n}}), c.header) << c.xsje;
    }
}

TEST_F(XsthWindow, LineDialogRefusesBadInputAndWritesNothing)
{
    TF_Xsth* w = open();
    addGoods(w, {"10010001"});
    const QString n = w->djh();
    const QString before = lines(n);
    ASSERT_EQ(before, "10010001|admin|30|1|30|30|30|10|10|40");
    auto* s = ui::keptForm(F_Xsth_Sele);
    editMode = "xsth";
    selGSn = "10010001";
    s->formActivate();
    EXPECT_EQ(s->gkc->text(), "20");
    struct Case {
        const char* qty;
        const char* price;
        const char* tax;
        const char* msg;
    } cases[] = {{"abc", "30", "0", "请输入正确的数量！"},
                 {"", "30", "0", "请输入正确的数量！"},
                 {"0", "30", "0", "数量不能为0！"},
                 {"-1", "30", "0", "退货数量不能为负数！"},
                 {"2", "3O", "0", "请输入正确的退货单价！"},
                 {"2", "-5", "0", "请输入正确的退货单价！"},
                 {"2", "30", "x", "请输入正确的税率！"},
                 {"2", "30", "-13", "请输入正确的税率！"}};
    for (const Case& c : cases) {
        s->tsl->setText(c.qty);
        s->tgsj->setText(c.price);
        s->ttax->setText(c.tax);
        ScriptedHooks h;
        h.expectMessage(c.msg, ui::Ok, true);
        EXPECT_FALSE(s->btnOKClick()) << c.msg;
    }
    EXPECT_EQ(lines(n), before);

    // The tax-inclusive price follows price and rate, and the price follows it back.
    s->tsl->setText("2");
    s->ttax->setText("13");
    s->tgsj->setText("100");
    s->tgsjChange();
    EXPECT_EQ(s->ttaxdj->text(), "113");
    s->ttaxdj->setText("226");
    s->ttaxdjKeyUp();
    EXPECT_EQ(s->tgsj->text(), "200");
    EXPECT_TRUE(s->btnOKClick());
    // price, quantity, net, tax-inclusive, total, cost and total cost; retail kept
    EXPECT_EQ(lines(n), "10010001|admin|200|2|400|226|452|10|20|40");
    EXPECT_EQ(val("select th_taxje from jxc_xsthsp where gl_djh=?1", {{QString(), n}}), "52");
    editMode.clear();
    selGSn.clear();
}

TEST_F(XsthWindow, LineDialogPricesAndThePricePicker)
{
    execSql("update jxc_khxx set kt_sn='1002' where kh_sn='100001'");
    sell("XS16010510001", {{"10010001", 1, 27, 10}}, 27);
    csTax = "13";
    TF_Xsth* w = open();
    auto* s = ui::keptForm(F_Xsth_Sele);
    editMode = "xsth_add";
    selGSn = "10010001";
    s->formActivate();
    EXPECT_EQ(s->tgsj->text(), "27");   // the price it was sold at, not the customer's level
    EXPECT_EQ(s->ttax->text(), "13");
    EXPECT_EQ(s->gridXsLs->visibleRowCount(), 1);   // the customer's purchase of it
    csXsdj = "1";
    s->formActivate();
    EXPECT_EQ(s->tgsj->text(), "27");   // the customer's last audited price
    {
        ScriptedHooks h;
        h.expectDialog("TF_Price", [](QDialog* d) {
            auto* p = static_cast<TF_Price*>(d);
            EXPECT_EQ(p->priceBox(0)->text(), "30");
            p->pick(2);
            return p->result();
        });
        s->btnSpsjClick();
    }
    EXPECT_EQ(s->tgsj->text(), "25");
    EXPECT_EQ(s->ttaxdj->text(), "28.25");
    EXPECT_TRUE(seleFlag.isEmpty());
    // without the right to change the sale price the box stays but is locked
    csXgdj = "0";
    s->formActivate();
    EXPECT_FALSE(s->tgsj->isEnabled());
    EXPECT_TRUE(s->tgsj->isVisibleTo(s));
    EXPECT_TRUE(s->ttaxdj->isReadOnly());   // the price cannot come back through it
    editMode.clear();
    selGSn.clear();
    (void)w;
}

// A customer of level 一级 whose level price is not set: a new return line is given back
// at the price the goods were sold at on the slip chosen in the purchase history (the
// latest audited one, or the one double-clicked); a price that still comes out 0 is
// taken only after a question.
TEST_F(XsthWindow, ReturnLinePriceIsTheSoldPriceAndZeroIsAsked)
{
    execSql("update jxc_khxx set kt_sn='1001' where kh_sn='100001'");
    execSql("update jxc_goods set g_sj1=null");
    sell("XS16010510001", {{"10010001", 2, 25, 10}}, 50);
    sell("XS16010610001", {{"10010001", 1, 28, 10}}, 28);
    open();
    auto* s = ui::keptForm(F_Xsth_Sele);
    s->show();   // laid out, so the history rows can be double-clicked
    auto chosenSlip = [s] {
        db::DataSet* q = s->gridXsLs->dataSet();
        return q->cellText(q->currentRow(), q->fieldIndex("gl_djh"));
    };
    auto basket = [] { return rows("select g_sn,ts_dj,ts_sl,ts_zje from jxc_tempspxf order by id"); };
    editMode = "xsth_add";
    selGSn = "10010001";
    s->formActivate();
    EXPECT_EQ(s->tgsj->text(), "28");
    EXPECT_EQ(chosenSlip(), "XS16010610001");
    // the earlier slip double-clicked: its price
    doubleClickRow(s->gridXsLs->view(), 1);
    EXPECT_EQ(chosenSlip(), "XS16010510001");
    EXPECT_EQ(s->tgsj->text(), "25");
    typeInto(s->tsl, "2");   // over the selected 1
    press(s->tsl, Qt::Key_Return);
    press(s->tgsj, Qt::Key_F5);
    EXPECT_EQ(basket(), QStringList({"10010001|25|2|50"}));

    // never sold to the customer and no level price: 0, and the question comes first
    selGSn = "10010002";
    s->formActivate();
    EXPECT_EQ(s->tgsj->text(), "0");
    EXPECT_EQ(s->gridXsLs->visibleRowCount(), 0);
    {
        ScriptedHooks h;
        h.answerNo("退货单价为0，继续退货吗?");
        press(s->tsl, Qt::Key_F5);
    }
    EXPECT_EQ(basket().size(), 1);
    {
        ScriptedHooks h;
        h.answerYes("退货单价为0，继续退货吗?");
        press(s->tsl, Qt::Key_F5);
    }
    EXPECT_EQ(basket(), QStringList({"10010001|25|2|50", "10010002|0|1|0"}));
    s->hide();
    editMode.clear();
    selGSn.clear();
}

TEST_F(XsthWindow, PickerOffersWhatTheCustomerBoughtWhenAsked)
{
    execSql("update jxc_goods set g_xspl=5 where g_sn='10010002'");   // listed first
    sell("XS16010510001", {{"10010001", 2, 30, 10}}, 60);
    TF_Xsth* w = open();
    TF_Xsth_Add* p = ui::keptForm(F_Xsth_Add);
    auto listed = [p] {
        QStringList out;
        db::DataSet* q = p->cxGridView->dataSet();
        for (int r = 0; r < p->cxGridView->visibleRowCount(); ++r) {
            const int row = p->cxGridView->sourceRow(r);
            out << q->cellText(row, q->fieldIndex("g_sn")) + "|" + q->cellText(row, q->fieldIndex("kc_sl"));
        }
        return out;
    };
    csXt = "1";
    p->formActivate();
    EXPECT_EQ(listed(), QStringList({"10010001|18"}));   // the goods sold to the customer, with its stock
    csXt = "0";
    p->formActivate();
    EXPECT_EQ(listed(), QStringList({"10010002|10", "10010001|18"}));
    p->tkey->setText("sj");
    p->hcjSx();
    EXPECT_EQ(listed(), QStringList({"10010001|18"}));
    p->tkey->clear();

    // Several rows at once go in at quantity 1 without the line dialog.
    p->cxGridView->view()->selectAll();
    p->btnSeleClick();
    EXPECT_EQ(rows("select g_sn,ts_dj,ts_sl,ts_je,ts_tax,ts_taxdj,ts_taxje,ts_zje,ts_lsj,ts_cbj,ts_zcb,ts_dzl "
                   "from jxc_tempspxf order by id"),
              QStringList({"10010002|20|1|20|0|20|0|20|22|4|4|1", "10010001|30|1|30|0|30|0|30|40|10|10|1"}));
    {
        ScriptedHooks h;
        h.answerNo("您确定要删除当前选中的商品吗！");
        p->btnDelClick();
    }
    EXPECT_TRUE(p->btnOKClick());
    EXPECT_EQ(val("select count(*) from jxc_tempspxf"), "0");
    EXPECT_EQ(rows("select g_sn,th_zhje from jxc_xsthsp where gl_djh=?1 order by id", {{QString(), w->djh()}}),
              QStringList({"10010002|20", "10010001|30"}));
    EXPECT_DOUBLE_EQ(w->tyfje->value(), 50);

    // Closing with a filled basket: No empties it and adds nothing.
    p->formActivate();
    p->AddGoods("10010001");
    {
        ScriptedHooks h;
        h.answerNo("当前单据还未保存，是否保存？");
        EXPECT_TRUE(p->formCloseQuery());
    }
    EXPECT_EQ(val("select count(*) from jxc_tempspxf"), "0");
    EXPECT_EQ(val("select count(*) from jxc_xsthsp"), "2");
}

TEST_F(XsthWindow, NumberFollowsTheDateAndAvoidsOtherOperatorsDrafts)
{
    // another operator's drafts hold the number the window starts with: the picker
    // moves its basket onto a new number of the date
    execSql("insert into jxc_xsthsp (gl_djh,g_sn,a_name,th_sl,th_zje) values (?1,'10010002','other',1,20)",
            {{QString(), firstNumber()}});
    TF_Xsth* w = open();
    ASSERT_EQ(w->djh(), firstNumber());
    addGoods(w, {"10010001"});
    const QString second = "XT" + QDate::currentDate().toString("yyMMdd") + "10002";
    EXPECT_EQ(w->djh(), second);
    EXPECT_EQ(rows("select gl_djh from jxc_xsthsp where a_name='admin'"), QStringList({second}));

    // a new date moves the drafts to a number of that day, past other operators' drafts
    execSql("insert into jxc_xsthsp (gl_djh,g_sn,a_name,th_sl,th_zje) values ('XT16020110001','10010002','other',1,20)");
    w->dateCg->setText("2016-02-01");
    EXPECT_EQ(w->djh(), "XT16020110002");
    EXPECT_EQ(rows("select gl_djh from jxc_xsthsp where a_name='admin'"), QStringList({"XT16020110002"}));
    EXPECT_EQ(w->cxGridView->visibleRowCount(), 1);
    // the same date again changes nothing
    execSql("insert into jxc_xsthsp (gl_djh,g_sn,a_name,th_sl,th_zje) values ('XT16020110003','10010002','other',1,20)");
    w->dateCgChange();
    EXPECT_EQ(w->djh(), "XT16020110002");
}

TEST_F(XsthWindow, AuditOnSavePostsAtOnce)
{
    csShdj = "1";
    TF_Xsth* w = open();
    addGoods(w, {"10010001"});
    editLine(w, "2", "30");
    const QString n = w->djh();
    {
        ScriptedHooks h;
        h.answerYes("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“销售退货查询”功能中取消审核！");
        ASSERT_TRUE(w->btnOKClick());
    }
    EXPECT_EQ(row("select th_status,th_checker,th_chkrq from jxc_xsthd where gl_djh=?1", {{QString(), n}}),
              "1|admin|" + today());
    EXPECT_EQ(row("select kc_sl,kc_zsl,kc_xssl from jxc_kcsp where g_sn='10010001'"), "22|22|-2");
    EXPECT_EQ(val("select xj_je from jxc_xjyh where gl_djh=?1", {{QString(), n}}), "-60");
    EXPECT_EQ(rows("select log_note from jxc_log where log_note like '%'||?1||'%'", {{QString(), n}}),
              QStringList({"增加销售退货单" + n + "，共1种商品"}));
}

TEST_F(XsthWindow, AFailedAuditOnSaveLeavesThePendingReturnAndMovesOn)
{
    csShdj = "1";
    TF_Xsth* w = open();
    addGoods(w, {"10010001"});
    const QString n = w->djh();
    execSql("delete from jxc_user");   // the posting cannot find the salesperson
    {
        ScriptedHooks h;
        h.answerYes("是否确认保存");
        h.expectMessage("不存在");   // the generic error box
        EXPECT_FALSE(w->run([w] { w->btnOKClick(); }));
    }
    EXPECT_EQ(row("select count(*),max(th_status) from jxc_xsthd where gl_djh=?1", {{QString(), n}}), "1|0");
    EXPECT_EQ(val("select count(*) from jxc_goodslist where gl_djh=?1", {{QString(), n}}), "0");
    EXPECT_EQ(w->cxGridView->visibleRowCount(), 0);   // not saved a second time from here
}

TEST_F(XsthWindow, CloseWithUnsavedLines)
{
    TF_Xsth* w = open();
    addGoods(w, {"10010001"});
    const QString n = w->djh();
    execSql("insert into jxc_xsthsp (gl_djh,g_sn,a_name,th_sl,th_zje) values (?1,'10010002','other',1,20)",
            {{QString(), n}});
    selDjh = "XS16010510001";
    {
        ScriptedHooks h;
        h.expectMessage("当前单据还未保存，是否保存？", ui::Cancel, true);
        EXPECT_FALSE(w->formCloseQuery());
    }
    EXPECT_EQ(val("select count(*) from jxc_xsthsp where gl_djh=?1", {{QString(), n}}), "2");
    {
        ScriptedHooks h;
        h.answerNo("当前单据还未保存，是否保存？");
        EXPECT_TRUE(w->formCloseQuery());
    }
    EXPECT_EQ(rows("select a_name from jxc_xsthsp where gl_djh=?1", {{QString(), n}}), QStringList({"other"}));
    EXPECT_TRUE(selDjh.isEmpty());
}

TEST_F(XsthWindow, DraftLinesAreChangedAndDeleted)
{
    TF_Xsth* w = open();
    addGoods(w, {"10010001", "10010002"});
    EXPECT_DOUBLE_EQ(w->tyfje->value(), 50);
    w->cxGridViewMouseUp();
    EXPECT_TRUE(w->btnRDel->isEnabled());
    {
        ScriptedHooks h;
        h.answerYes("您确定要删除当前选中的商品吗！");
        w->btnDelClick();
    }
    EXPECT_EQ(w->cxGridView->visibleRowCount(), 1);
    EXPECT_DOUBLE_EQ(w->tyfje->value(), 20);
    {
        ScriptedHooks h;
        h.answerYes("您确定要删除当前选中的商品吗！");
        w->btnDelClick();
    }
    EXPECT_DOUBLE_EQ(w->tyfje->value(), 0);
    EXPECT_TRUE(w->tkh->isEnabled());   // customer and warehouse free again
    w->cxGridViewMouseUp();
    EXPECT_FALSE(w->btnRModi->isEnabled());
}

TEST_F(XsthWindow, CustomerLookup)
{
    execSql("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_tele,kh_forbid,kt_sn) values ('100002','城东小学','CDXX','5551234',0,'1000')");
    TF_Xsth* w = open();
    w->tkh->setText("5551");
    w->tkhKeyUp();
    EXPECT_TRUE(w->RzPanelKh->isVisibleTo(w));
    ASSERT_EQ(w->cxGridKhView->visibleRowCount(), 1);
    w->btnKhOKClick();
    EXPECT_EQ(w->tkh->text(), "城东小学");
    EXPECT_EQ(selKhSn, "100002");
    EXPECT_FALSE(w->RzPanelKh->isVisibleTo(w));
}

TEST_F(XsthWindow, PrintingTheReturnBeingEntered)
{
    folder->copyFromProgram("report");
    fr3Xsth = "xsth.fr3";
    companyName = "雁栖书店";
    TF_Xsth* w = open();
    addGoods(w, {"10010001"});
    editLine(w, "2", "30");
    w->tnote->setText("留着");
    const QString pdf = folder->path() + "xsth.pdf";
    {
        ScriptedHooks h;
        h.expectDialog("TF_Preview", [&](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
        w->btnPrin_XClick();
    }
    const QString text = testing_support::pdfText(pdf);
    for (const QString& part : {QString("销售退货单"), QString("雁栖书店"), QString("普通客户"), QString("书甲"),
                                QString("主仓库"), QString("留着"), QString("陆拾元整")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    if (qEnvironmentVariableIsSet("JXC_SCREENSHOT_DIR")) {
        QDir().mkpath(qEnvironmentVariable("JXC_SCREENSHOT_DIR"));
        QFile::copy(testing_support::pdfFirstPagePng(pdf), qEnvironmentVariable("JXC_SCREENSHOT_DIR") + "/xsth_print.png");
    }

    // A confirmed print goes to the printer chosen in the dialog and keeps the return
    // on screen; the next opening starts afresh.
    const QString chosen = folder->path() + "xsth_chosen.pdf";
    {
        ScriptedHooks h;
        h.expectPrinter(true, chosen);
        w->btnPrin_WClick();
    }
    const QString printed = testing_support::pdfText(chosen).remove(' ');
    EXPECT_TRUE(printed.contains("销售退货单") && printed.contains("制单人：admin")) << printed.toStdString();
    EXPECT_EQ(w->tnote->text(), "留着");
    w->formActivate();
    EXPECT_TRUE(w->tnote->text().isEmpty());
}

// Printed, saved, closed: the save moves on to the next return and the saved one keeps
// its lines; a return on screen under a saved header keeps them through a close answered No.
TEST_F(XsthWindow, PrintThenSaveThenCloseKeepsTheSavedReturn)
{
    folder->copyFromProgram("report");
    fr3Xsth = "xsth.fr3";
    TF_Xsth* w = open();
    const testing_support::EntryRound r{"销售退货", "jxc_xsthd", "jxc_xsthsp", "gl_djh",
                                        [w] { return w->djh(); },
                                        [] {
                                            db::DataSet& q = DM().Q("Q_Xsth");
                                            return q.active() ? q.recordCount() : 0;
                                        },
                                        [w] { w->btnPrin_WClick(); },
                                        [w] { w->btnOKClick(); },
                                        [w] { return w->formCloseQuery(); }};
    // The picker scripts its own dialogs.
    addGoods(w, {"10010001"});
    {
        ScriptedHooks h;
        ASSERT_NO_FATAL_FAILURE(testing_support::printSaveClose(h, r, folder->path() + "xsth_round.pdf"));
    }
    open();
    addGoods(w, {"10010002"});
    ScriptedHooks h;
    ASSERT_NO_FATAL_FAILURE(testing_support::closeKeepsLinesOfASavedHeader(h, r));
}

TEST_F(XsthWindow, Screenshot)
{
    registerXsthWindows();
    EXPECT_TRUE(ui::isWindowRegistered("TF_Xsth"));
    csKp = "1";
    TF_Xsth* w = open();
    addGoods(w, {"10010001", "10010002"});
    editLine(w, "2", "30");
    w->tnote->setText("封面破损");
    w->resize(1100, 680);
    EXPECT_LOOK(w, "tf_xsth",
        {"顾客退货", "销售退货", "待审核退货单", "添加商品(F2)", "整单退货(F7)", "客户名称：", "收货仓库：", "收货日期：", "零售价",
         "应收金额：", "实收金额：", "余款记入应收帐款", "经办人：", "备注：", "发票号：", "保存(F5)"},
        {w->cxGridView});
    ASSERT_TRUE(save(w));
    addGoods(w, {"10010002"});
    ASSERT_TRUE(save(w));
    w->cxPage->setCurrentIndex(1);
    EXPECT_LOOK(w, "tf_xsth_pending",
        {"顾客退货", "待审核退货单", "请输入单据相关信息进行查询：", "查看单据", "删除单据", "更改日期", "审核全部", "新增商品", "客户：",
         "普通客户", "应付金额", "说明：“待审核”的退货单不会使库存变化"},
        {w->pending->listGrid, w->pending->lineGrid});
    TF_Xsth_Add* p = ui::keptForm(F_Xsth_Add);
    p->formActivate();
    p->cxGridView->view()->selectAll();
    p->btnSeleClick();
    EXPECT_LOOK(p, "tf_xsth_add",
        {"增加商品(销售退货)", "输入商品编号或名称查询商品：", "加入所选商品", "所选商品", "参考进价", "库存数", "商品清单", "商品列表",
         "确定(F5)", "取消(Esc)"},
        {p->cxGridView, p->basketView});
    auto* s = ui::keptForm(F_Xsth_Sele);
    editMode = "xsth_add";
    selGSn = "10010001";
    s->formActivate();
    EXPECT_LOOK(s, "tf_xsth_sele",
        {"商品信息(销售退货)", "10010001", "商品编号：", "商品名称：", "当前库存：", "数量：", "退货单价：", "税率：", "含税价：", "零售价：",
         "客户消费该商品记录", "销售日期", "销售单价", "确定(F5)"});
    editMode.clear();
    selGSn.clear();
}

} // namespace

// A code scanned into the return line's 数量 or 退货单价 is no figure: the line saved
// is the one the clerk typed, with its price times quantity.
TEST_F(XsthWindow, AScanIntoTheReturnLinesFiguresMakesNoFigure)
{
    constexpr int kScanner = 8;
    execSql("update jxc_khxx set kt_sn='1001' where kh_sn='100001'");
    sell("XS16010510001", {{"10010001", 2, 25, 10}}, 50);
    open();
    auto* s = ui::keptForm(F_Xsth_Sele);
    editMode = "xsth_add";
    selGSn = "10010001";
    s->formActivate();
    testing_support::showActive(s);
    const QString price = s->tgsj->text();
    for (QWidget* box : std::initializer_list<QWidget*>{s->tsl, s->tgsj}) {
        box->setFocus();
        ASSERT_TRUE(testing_support::scanKeys("1234514", kScanner));
    }
    QTest::qWait(3 * ui::kScanKeyGapMs);
    EXPECT_EQ(s->tsl->text(), "1");
    EXPECT_EQ(s->tgsj->text(), price);
    press(s->tsl, Qt::Key_F5);
    EXPECT_EQ(rows("select g_sn,ts_dj,ts_sl,ts_zje from jxc_tempspxf order by id"),
              QStringList({"10010001|" + price + "|1|" + price}));
    s->hide();
    editMode.clear();
    selGSn.clear();
}

// A scan in the goods picker takes the goods whose barcode is the code, not another
// whose barcode merely contains it.
TEST_F(XsthWindow, APickerScanTakesTheGoodsWithThatVeryCode)
{
    execSql("update jxc_goods set g_sptm='Y12345' where g_sn='10010001'");
    execSql("update jxc_goods set g_sptm='12345' where g_sn='10010002'");
    open();
    TF_Xsth_Add* p = ui::keptForm(F_Xsth_Add);
    csXt = "0";
    p->formActivate();
    testing_support::showActive(p);
    QStringList taken;
    ScriptedHooks h;
    for (int i = 0; i < 2; ++i)
        h.expectDialog("TF_Xsth_Sele", [&](QDialog*) {
            taken << selGSn;
            return int(QDialog::Rejected);
        });
    p->tkey->setFocus();
    for (const char* code : {"12345", "Y12345"}) {
        ASSERT_TRUE(testing_support::scanKeys(code, 8));
        QTest::qWait(3 * ui::kScanKeyGapMs);
    }
    EXPECT_EQ(taken, QStringList({"10010002", "10010001"}));
    p->hide();
}
