#include "../support/shorthands.h"
#include "sales_fixture.h"
#include "../support/pdf_text.h"
#include "../support/key_entry.h"
#include "../support/party_naming.h"
#include "../support/entry_round.h"
#include "../support/window_look.h"
#include "../support/scripted_hooks.h"

#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/scan_route.h"
#include "platform/ui/widgets.h"
#include "sales/spxs_windows.h"
#include "sales/tf_spxs.h"
#include "sales/tf_spxs_add.h"
#include "sales/tf_spxs_check.h"
#include "sales/tf_spxs_sele.h"
#include "sales/tf_xsth.h"
#include "purchasing/tf_cgjh.h"
#include "purchasing/tf_cgth.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>

using namespace sales_test;
using testing_support::ScriptedHooks;

namespace {

using testing_support::today;
QString firstNumber() { return "XS" + QDate::currentDate().toString("yyMMdd") + "10001"; }

class SpxsWindow : public SalesTest {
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
        csZdzk = "";
        qxShowSj = true;
        djDateFlag = "0";
        execSql("update jxc_goods set g_sptm='TM1',g_sj=30,g_sj2=25,g_lsj=40 where g_sn='10010001'");
        execSql("update jxc_goods set g_sptm='TM2',g_sj=20,g_sj2=15,g_lsj=22 where g_sn='10010002'");
    }

    static TF_Spxs* open()
    {
        TF_Spxs* w = ui::keptForm(F_Spxs);
        w->formActivate();
        return w;
    }
    // The slip shown active, the cursor in 客户名称 over its text, ready for a name.
    static TF_Spxs* openAtTheCustomerBox()
    {
        TF_Spxs* w = open();
        testing_support::showActive(w);
        w->tkh()->setFocus();
        w->tkh()->selectAll();
        return w;
    }
    static void scan(TF_Spxs* w, const QString& code)
    {
        w->tTm()->setText(code);
        w->tTmEnter();
    }
    static QString lines(const QString& djh)
    {
        return rows("select g_sn,a_name,ls_dj,ls_sl,ls_zje,ls_zhje,ls_cksl,ls_cbj from jxc_lsxssp where gl_djh=?1 "
                    "order by id", {{QString(), djh}}).join(";");
    }
};

TEST_F(SpxsWindow, ActivationOffersTheNextNumberDefaultsAndTheOperatorsDrafts)
{
    // A pending slip of today holds the first serial; a draft of this operator and one
    // of another operator wait under the next number.
    execSql("insert into jxc_lsxsd (gl_djh,ls_status,a_name,ls_xsrq) values (?1,0,'admin',?2)",
            {{QString(), firstNumber()}, {QString(), today()}});
    const QString next = "XS" + QDate::currentDate().toString("yyMMdd") + "10002";
    execSql("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dj,ls_sl,ls_zje,ls_dzl) values "
            "(?1,'10010001','admin',30,1,30,1),(?1,'10010002','other',20,2,40,1)", {{QString(), next}});

    TF_Spxs* w = open();
    EXPECT_EQ(w->gldjh()->text(), next);
    EXPECT_EQ(w->dateCg()->text(), today());
    EXPECT_EQ(w->tkh()->text(), "普通客户");
    EXPECT_EQ(selKhSn, "100001");
    EXPECT_EQ(w->comCk()->currentText(), "主仓库");
    EXPECT_EQ(w->comUser()->currentText(), "默认员工");
    EXPECT_EQ(w->comJsfs()->currentIndex(), 1);
    EXPECT_EQ(djKind, "spxs");
    EXPECT_EQ(w->grid()->visibleRowCount(), 1);   // only this operator's draft
    EXPECT_EQ(w->tyfje()->text(), "70");          // the receivable counts every line of the number
    EXPECT_EQ(w->tssje()->text(), "70");
    EXPECT_FALSE(w->comCk()->isEnabled());        // lines lock the warehouse
}

// A scanner types each code and Return into whatever has the focus: five reads are
// five lines, the box keeps the focus and no code reaches the received amount.
TEST_F(SpxsWindow, FiveScansInARowAreFiveLinesAndTheBoxKeepsTheFocus)
{
    ScriptedHooks h;
    TF_Spxs* w = open();
    testing_support::showActive(w);
    w->tTm()->setFocus();
    for (const char* code : {"TM1", "TM2", "TM1", "TM2", "TM1"})
        ASSERT_TRUE(testing_support::scanKeys(code));
    const QString n = w->gldjh()->text();
    EXPECT_EQ(val("select count(*) from jxc_lsxssp where gl_djh=?1", {{QString(), n}}), "5");
    EXPECT_EQ(QApplication::focusWidget(), w->tTm());
    EXPECT_EQ(w->tyfje()->text(), "130");
    EXPECT_EQ(w->tssje()->text(), "130");

    h.expectMessage("当前仓库中没有找到与该条码匹配的商品，请检查！", ui::Ok, true);
    ASSERT_TRUE(testing_support::scanKeys("TM9"));
    EXPECT_EQ(QApplication::focusWidget(), w->tTm());
    EXPECT_EQ(w->tTm()->selectedText(), "TM9");
    ASSERT_TRUE(testing_support::scanKeys("TM2"));   // replaces the refused code
    EXPECT_EQ(val("select count(*) from jxc_lsxssp where gl_djh=?1", {{QString(), n}}), "6");
    w->hide();
}

// A scanner reads on while a refusal is up: the code read behind an unknown one, and
// the codes behind a refused repeat, each become their line once the box is answered.
TEST_F(SpxsWindow, ScansReadWhileARefusalIsUpStillLand)
{
    ScriptedHooks h;
    TF_Spxs* w = open();
    testing_support::showActive(w);
    w->tTm()->setFocus();
    const auto scan = [](const char* code) { ASSERT_TRUE(testing_support::scanKeys(QString::fromLatin1(code))); };
    const auto goodsOnSlip = [w] {
        return rows("select g_sn from jxc_lsxssp where gl_djh=?1 order by id", {{QString(), w->gldjh()->text()}})
            .join(' ');
    };
    h.expectMessage("当前仓库中没有找到与该条码匹配的商品，请检查！", ui::Ok, true).whileShown([&] { scan("TM1"); });
    scan("TM9");
    EXPECT_EQ(goodsOnSlip(), "10010001");
    EXPECT_TRUE(w->tTm()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->tTm());

    // Five reads with repeats refused, the last four while the first is refused.
    w->noRepeatBarcode()->setChecked(true);
    const QString dup = "该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！";
    h.expectMessage(dup, ui::Ok, true).whileShown([&] {
        scan("TM2");
        scan("TM2");
        scan("TM1");
        scan("TM2");
    });
    for (int i = 0; i < 3; ++i)
        h.expectMessage(dup, ui::Ok, true);
    scan("TM1");
    EXPECT_EQ(goodsOnSlip(), "10010001 10010002");
    EXPECT_TRUE(w->tTm()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->tTm());
    w->noRepeatBarcode()->setChecked(false);
    w->hide();
}

// A received amount the books cannot hold is refused on save with its message and
// nothing is written; the largest amount itself is taken.
TEST_F(SpxsWindow, ReceivedAmountBeyondTheLimitIsRefusedOnSave)
{
    TF_Spxs* w = open();
    scan(w, "TM1");
    const QString n = w->gldjh()->text();
    testing_support::showActive(w);
    for (const char* typed : {"9787020002207.01", "1000000000", "-999999999.995"}) {
        ScriptedHooks h;
        w->tssje()->clear();
        w->tssje()->setFocus();
        testing_support::typeAsPerson(QString::fromLatin1(typed), 60);
        h.expectMessage("实收金额不能大于999,999,999.99，请重新输入！", ui::Ok, true);
        EXPECT_FALSE(w->btnSaveClick()) << typed;
        EXPECT_EQ(QApplication::focusWidget(), w->tssje()) << typed;
        EXPECT_EQ(w->tssje()->selectedText(), typed);
    }
    EXPECT_EQ(val("select count(*) from jxc_lsxsd where gl_djh=?1", {{QString(), n}}), "0");
    {
        ScriptedHooks h;
        w->tssje()->setText("999999999.99");
        h.answerYes("单据保存后处于“未审核”状态");
        ASSERT_TRUE(w->btnSaveClick());
    }
    EXPECT_NEAR(val("select ls_sfje from jxc_lsxsd where gl_djh=?1", {{QString(), n}}).toDouble(), 999999999.99, 0.005);
    w->hide();
}

TEST_F(SpxsWindow, BarcodeLineTakesThePriceRuleAndIsWrittenAtOnce)
{
    // an audited earlier sale to the customer at 27
    Slip old;
    old.djh = "XS16010110001";
    old.lines = {{"10010001", 1, 27, 10}};
    writeSlip(old);
    struct Case {
        const char* type;
        const char* xsdj;
        double price;
    } cases[] = {{"1000", "0", 30}, {"1002", "0", 25}, {"1002", "1", 27}};
    for (const Case& c : cases) {
        execSql("update jxc_khxx set kt_sn=?1 where kh_sn='100001'", {{QString(), c.type}});
        csXsdj = c.xsdj;
        TF_Spxs* w = open();
        scan(w, "TM1");
        EXPECT_EQ(lines(w->gldjh()->text()),
                  QString("10010001|admin|%1|1|%1|%1|1|10").arg(c.price))
            << c.type << " " << c.xsdj;
        execSql("delete from jxc_lsxssp where gl_djh<>'XS16010110001'");
    }

    // with the goods-issue step on nothing is issued yet
    csSpck = "1";
    TF_Spxs* w = open();
    scan(w, "TM2");
    EXPECT_EQ(val("select ls_cksl from jxc_lsxssp where g_sn='10010002'"), "0");
    EXPECT_TRUE(w->tTm()->text().isEmpty());
}

TEST_F(SpxsWindow, BarcodeOfGoodsWithoutStock)
{
    execSql("update jxc_kcsp set kc_sl=0 where g_sn='10010002'");
    TF_Spxs* w = open();
    {
        ScriptedHooks h;
        h.expectMessage("当前仓库中没有找到与该条码匹配的商品，请检查！", ui::Ok, true);
        scan(w, "TM2");
    }
    csKc = "1";
    {
        ScriptedHooks h;
        h.answerNo("库存数量小于销售数量，销售后将产生负库存，继续销售吗?");
        scan(w, "TM2");
    }
    EXPECT_EQ(w->grid()->visibleRowCount(), 0);
    // the same goods twice is refused when asked for
    w->noRepeatBarcode()->setChecked(true);
    scan(w, "TM1");
    {
        ScriptedHooks h;
        h.expectMessage("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！", ui::Ok, true);
        scan(w, "TM1");
    }
    EXPECT_EQ(w->grid()->visibleRowCount(), 1);
    w->noRepeatBarcode()->setChecked(false);
}

TEST_F(SpxsWindow, PickerFillsTheBasketAndCopiesItIntoTheSlip)
{
    execSql("update jxc_goods set g_xspl=5 where g_sn='10010001'");   // listed first
    TF_Spxs* w = open();
    scan(w, "TM1");   // already on the slip
    TF_Spxs_Add* p = ui::keptForm(F_Spxs_Add);
    p->formActivate();
    ASSERT_EQ(p->goodsGrid()->visibleRowCount(), 2);
    {
        // several rows at once: the duplicate answered No is skipped, the other goes in
        ScriptedHooks h;
        h.answerNo("该商品已添加，需要重复添加吗？");
        p->addGoods({0, 1});
    }
    EXPECT_EQ(rows("select g_sn,ts_dj,ts_sl,ts_zje,ts_cbj from jxc_tempspxf"), QStringList({"10010002|20|1|20|4"}));
    {
        // one row goes through the line dialog: quantity 3, total typed 81 with discounts on
        csJhzk = "1";
        ScriptedHooks h;
        h.answerYes("该商品已添加，需要重复添加吗？");
        h.expectDialog("TF_Spxs_Sele", [](QDialog* d) {
            auto* s = static_cast<TF_Spxs_Sele*>(d);
            s->tsl()->setText("3");
            s->tslChange();
            s->tzje()->setText("81");
            s->tzjeKeyUp();
            EXPECT_EQ(s->tdzl()->text(), "0.9");
            EXPECT_EQ(s->tgsj()->text(), "30");
            return s->btnOKClick() ? QDialog::Accepted : QDialog::Rejected;
        });
        p->goodsGrid()->view()->selectRow(0);
        p->btnAddClick();
    }
    p->btnOKClick();
    const QString n = w->gldjh()->text();
    EXPECT_EQ(val("select count(*) from jxc_lsxssp where gl_djh=?1 and a_name='admin'", {{QString(), n}}), "3");
    EXPECT_EQ(val("select count(*) from jxc_tempspxf"), "0");
    EXPECT_EQ(w->grid()->visibleRowCount(), 3);
    EXPECT_EQ(w->tyfje()->text(), QString::number(30 + 20 + 81));
}

// A slip made from the keyboard alone: F2 opens the picker, each scan there takes its
// goods, each line is typed and confirmed with Return, F5 moves the basket onto the
// slip and F5 saves it.
TEST_F(SpxsWindow, ASlipFromTheF2PickerWithoutTheMouse)
{
    csTmzdsc = "0";
    csHcj = "0";
    ScriptedHooks h;
    TF_Spxs* w = open();
    testing_support::showActive(w);
    const QString n = w->gldjh()->text();
    const auto typeLine = [&h](const char* qty) {
        h.expectDialog("TF_Spxs_Sele", testing_support::lineByKeys([qty] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), qty);
        }));
    };
    h.expectDialog("TF_Spxs_Add", [&](QDialog* d) {
        auto* p = static_cast<TF_Spxs_Add*>(d);
        testing_support::showActive(p);
        typeLine("2");
        EXPECT_TRUE(testing_support::scanKeys("TM2"));
        EXPECT_TRUE(h.allDone()) << "the scan opened the line dialog";
        typeLine("3");
        EXPECT_TRUE(testing_support::scanKeys("TM1"));
        EXPECT_TRUE(h.allDone()) << "the second scan opened the line dialog";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        p->hide();
        return p->result();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_TRUE(h.allDone());
    testing_support::showActive(w);
    h.answerYes("单据保存后处于“未审核”状态");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(val("select count(*) from jxc_lsxsd where gl_djh=?1", {{QString(), n}}), "1");
    EXPECT_EQ(rows("select g_sn,ls_sl from jxc_lsxssp where gl_djh=?1 order by id", {{QString(), n}}),
              QStringList({"10010002|2", "10010001|3"}));
    w->hide();
}

TEST_F(SpxsWindow, PickerCloseWithAFilledBasketAnsweredNoAddsNothing)
{
    TF_Spxs* w = open();
    TF_Spxs_Add* p = ui::keptForm(F_Spxs_Add);
    p->formActivate();
    p->addGoods({0});
    ScriptedHooks h;
    h.answerNo("所选商品还未保存，是否保存？");
    EXPECT_TRUE(p->formCloseQuery());
    EXPECT_EQ(val("select count(*) from jxc_tempspxf"), "0");
    EXPECT_EQ(val("select count(*) from jxc_lsxssp where gl_djh=?1", {{QString(), w->gldjh()->text()}}), "0");
}

TEST_F(SpxsWindow, LineDialogChecks)
{
    TF_Spxs* w = open();
    scan(w, "TM2");   // 10 in stock, purchase price 4
    auto* s = ui::keptForm(F_Spxs_Sele);
    editMode = "spxs";
    selGSn = "10010002";
    s->formActivate();
    csZdzk = "0.8";
    struct Case {
        const char* rate;
        const char* qty;
        const char* msg;
    } cases[] = {{"0", "1", "打折率错误，重新输入！"},
                 {"1", "0", "数量不能为0，重新输入！"},
                 {"0.5", "1", "商品的最低折扣为：“0.8”，\r\n\r\n打折率不能低于最低折扣！"},
                 {"1", "11", "库存数量小于销售数量，不能出库！"}};
    for (const Case& c : cases) {
        s->tdzl()->setText(c.rate);
        s->tsl()->setText(c.qty);
        ScriptedHooks h;
        h.expectMessage(c.msg, ui::Ok, true);
        EXPECT_FALSE(s->btnOKClick()) << c.msg;
    }
    // price 0 with a total: the price comes from the total, rate 1, no tax
    s->tdzl()->setText("1");
    s->tsl()->setText("2");
    s->tgsj()->setText("0");
    s->ttax()->setText("13");
    s->tzje()->setText("50");
    {
        ScriptedHooks h;
        h.answerYes("打折后售价小于进价，继续销售吗?");
        h.answerYes("该商品销售价格低于其成本价格，是否继续销售?");
        EXPECT_TRUE(s->btnOKClick());
    }
    EXPECT_EQ(row("select ls_dj,ls_dzl,ls_tax,ls_taxdj,ls_sl,ls_zje,ls_zhje,ls_cbj,ls_zcb from jxc_lsxssp"),
              "25|1|0|25|2|50|20|4|8");
    editMode.clear();
    selGSn.clear();
}

TEST_F(SpxsWindow, SaveChecksInOrderThenWritesThePendingHeader)
{
    TF_Spxs* w = open();
    {
        ScriptedHooks h;
        h.expectMessage("单据中没有业务发生，不能保存！", ui::Ok, true);
        EXPECT_FALSE(w->btnSaveClick());
    }
    scan(w, "TM1");
    w->tkh()->setText("  ");
    {
        ScriptedHooks h;
        h.expectMessage("请选择客户！", ui::Ok, true);
        EXPECT_FALSE(w->btnSaveClick());
    }
    w->tkh()->setText("普通客户");
    w->comUser()->setCurrentIndex(-1);
    {
        ScriptedHooks h;
        h.expectMessage("请选择经办人！", ui::Ok, true);
        EXPECT_FALSE(w->btnSaveClick());
    }
    w->comUser()->setCurrentIndex(0);
    execSql("update jxc_lsxssp set ls_sl=25");
    {
        ScriptedHooks h;
        h.expectMessage("该单据中至少一种商品库存不足，\r\n\r\n“10010001”：不能销售！", ui::Ok, true);
        EXPECT_FALSE(w->btnSaveClick());
    }
    execSql("update jxc_lsxssp set ls_sl=1");
    const QString n = w->gldjh()->text();
    w->tnote()->setText("备注一");
    {
        ScriptedHooks h;
        h.answerNo("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的销售单，可以在“待审核销\r\n\r\n"
                   "售单”面板中，进行修改及审核操作！");
        EXPECT_FALSE(w->btnSaveClick());
    }
    EXPECT_EQ(val("select count(*) from jxc_lsxsd"), "0");
    {
        ScriptedHooks h;
        h.answerYes("单据保存后处于“未审核”状态");
        EXPECT_TRUE(w->btnSaveClick());
    }
    EXPECT_EQ(row("select gl_djh,kh_sn,ck_sn,u_sn,ls_xsrq,ls_yfje,ls_sfje,ls_status,ls_jsfs,ls_note,a_name,ls_yhje,"
                  "ls_kmmc from jxc_lsxsd"),
              QString("%1|100001|100001|100001|%2|30|30|0|1|备注一|admin|0|现金").arg(n, today()));
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "增加未审核销售单" + n + "，共1种商品");
    // the window moved on to the next slip
    EXPECT_NE(w->gldjh()->text(), n);
    EXPECT_EQ(w->grid()->visibleRowCount(), 0);
    EXPECT_TRUE(w->tnote()->text().isEmpty());
}

TEST_F(SpxsWindow, SettledByTheAmountReceived)
{
    struct Case {
        const char* xsjgts;
        const char* header;   // ls_yfje|ls_sfje
        const char* discountLine;
    } cases[] = {{"1", "100|90", "-10"}, {"0", "90|90", ""}};
    for (const Case& c : cases) {
        csXsjgts = c.xsjgts;
        csXsje = "1";
        TF_Spxs* w = open();
        scan(w, "TM1");
        execSql("update jxc_lsxssp set ls_dj=50,ls_sl=2,ls_zje=100,ls_je=100,ls_taxdj=50");
        w->updateBottomJe();
        w->comJsfs()->setCurrentIndex(0);
        w->tssje()->setText("90");
        const QString n = w->gldjh()->text();
        ScriptedHooks h;
        h.answerYes("是否确认保存");
        ASSERT_TRUE(w->btnSaveClick());
        EXPECT_EQ(row("select ls_yfje,ls_sfje from jxc_lsxsd where gl_djh=?1", {{QString(), n}}), c.header) << c.xsjgts;
        EXPECT_EQ(val("select ls_zje from jxc_lsxssp where gl_djh=?1 and g_sn='00000000'", {{QString(), n}}),
                  c.discountLine);
        EXPECT_EQ(val("select sum(ls_zje) from jxc_lsxssp where gl_djh=?1 and g_sn<>'00000000'", {{QString(), n}}),
                  c.xsjgts == QString("1") ? "100" : "90");
    }
}

// Spread over the lines, a small amount received (10 or nothing of 100 over 50/30/20)
// leaves no line able to give up an equal share: each gives up what it can, the lines
// come to what was received, and the pending tab's audit posts the slip.
TEST_F(SpxsWindow, ASmallAmountReceivedIsSpreadToTheLastAndTheSlipAudits)
{
    csXsjgts = "0";
    csXsje = "1";
    struct Case {
        const char* received;
        QStringList lines;
    } cases[] = {{"10", {"10", "0", "0"}}, {"0", {"0", "0", "0"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received);
        TF_Spxs* w = open();
        for (const char* code : {"TM1", "TM2", "TM1"})
            scan(w, code);
        const QString n = w->gldjh()->text();
        const QStringList ids = rows("select id from jxc_lsxssp where gl_djh=?1 order by id", {{QString(), n}});
        ASSERT_EQ(ids.size(), 3);
        const double amounts[] = {50, 30, 20};
        for (int i = 0; i < 3; ++i)
            execSql("update jxc_lsxssp set ls_dj=?1,ls_sl=1,ls_zje=?1,ls_je=?1,ls_taxdj=?1 where id=?2",
                    {{QString(), amounts[i]}, {QString(), ids[i].toLongLong()}});
        w->updateBottomJe();
        w->comJsfs()->setCurrentIndex(0);
        w->tssje()->setText(c.received);
        {
            ScriptedHooks h;
            h.answerYes("是否确认保存");
            ASSERT_TRUE(w->btnSaveClick());
        }
        EXPECT_EQ(row("select ls_yfje,ls_sfje from jxc_lsxsd where gl_djh=?1", {{QString(), n}}),
                  QString("%1|%1").arg(c.received));
        EXPECT_EQ(rows("select ls_zje from jxc_lsxssp where gl_djh=?1 order by id", {{QString(), n}}), c.lines);
        w->btnSearch2Click();
        {
            ScriptedHooks h;
            h.answerYes("您的操作将审核当前列表中所有未审核的单据，确认吗？");
            w->pending()->auditAll();
        }
        EXPECT_EQ(val("select ls_status from jxc_lsxsd where gl_djh=?1", {{QString(), n}}), "1");
    }
}

// The printed 销售单 carries a long title, author and publisher whole over the lines
// its row grows to, as the screen wraps them, never ending one in "…".
TEST_F(SpxsWindow, ThePrintedSlipShowsLongNamesWhole)
{
    folder->copyFromProgram("report");
    csDjzddy = "1";
    fr3Spxs = "spxs.fr3";
    const QString title = "五年高考三年模拟高考语文二〇二六年新课标版第一册配套练习册及答案详解";
    const QString author = "曲一线 主编 教育科学出版社编写组";
    const QString publisher = "人民文学出版社北京发行中心";
    execSql("update jxc_goods set g_name=?1,gg_name=?2,color_name=?3 where g_sn='10010001'",
            {{QString(), title}, {QString(), author}, {QString(), publisher}});
    TF_Spxs* w = open();
    scan(w, "TM1");
    scan(w, "TM2");
    const QString pdf = folder->path() + "long.pdf";
    {
        ScriptedHooks h;
        h.setDefaultPrinter(pdf);
        h.answerYes("单据保存后处于“未审核”状态");
        ASSERT_TRUE(w->btnSaveClick());
    }
    const QString printed = testing_support::pdfText(pdf);
    EXPECT_FALSE(printed.contains(QChar(0x2026))) << printed.toStdString();
    // a cell's lines stand beside the other cells' on the page: each name's characters
    // are all printed, in their order
    const auto printedInOrder = [&printed](const QString& whole) {
        int at = 0;
        const QString chars = QString(whole).remove(' ');
        for (const QChar c : chars) {
            at = int(printed.indexOf(c, at));
            if (at < 0)
                return false;
            ++at;
        }
        return true;
    };
    for (const QString& whole : {title, author, publisher})
        EXPECT_TRUE(printedInOrder(whole)) << whole.toStdString() << "\n" << printed.toStdString();
}

TEST_F(SpxsWindow, AuditOnSavePostsAtOnceAndPrintOnSaveNeedsNoDialog)
{
    folder->copyFromProgram("report");
    csShdj = "1";
    csDjzddy = "1";
    fr3Spxs = "spxs.fr3";
    TF_Spxs* w = open();
    scan(w, "TM1");
    scan(w, "TM1");
    const QString n = w->gldjh()->text();
    const QString pdf = folder->path() + "saved.pdf";
    {
        // no printer dialog is expected: the script fails on one
        ScriptedHooks h;
        h.setDefaultPrinter(pdf);
        h.answerYes("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“销售退货查询”功能中取消审核！");
        ASSERT_TRUE(w->btnSaveClick());
    }
    const QString printed = testing_support::pdfText(pdf).remove(' ');
    EXPECT_TRUE(printed.contains(n)) << printed.toStdString();
    EXPECT_TRUE(printed.contains("制单人：admin")) << printed.toStdString();
    EXPECT_EQ(row("select ls_status,ls_checker,ls_chkrq from jxc_lsxsd where gl_djh=?1", {{QString(), n}}),
              "1|admin|" + today());
    EXPECT_EQ(val("select kc_zsl from jxc_kcsp where g_sn='10010001'"), "18");
    EXPECT_EQ(val("select count(*) from jxc_goodslist where gl_djh=?1", {{QString(), n}}), "2");
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "审核销售单" + n + "，共2种商品");
    // the stored slip's variables were printed
    EXPECT_EQ(w->report().fileName(), folder->path() + "report/spxs.fr3");
    EXPECT_EQ(w->report().variable("checker"), "admin");

    // Without a printer the slip is saved and audited all the same, and the print that
    // did not happen is said.
    scan(w, "TM1");
    const QString next = w->gldjh()->text();
    {
        ScriptedHooks h;
        h.answerYes("单据保存后将直接审核");
        h.expectMessage("没有可用的打印机，不能打印！");
        ASSERT_TRUE(w->btnSaveClick());
    }
    EXPECT_EQ(val("select ls_status from jxc_lsxsd where gl_djh=?1", {{QString(), next}}), "1");
}

TEST_F(SpxsWindow, AFailedAuditOnSaveLeavesThePendingSlip)
{
    csShdj = "1";
    TF_Spxs* w = open();
    scan(w, "TM1");
    const QString n = w->gldjh()->text();
    // the salesperson was removed meanwhile: the posting cannot find it
    execSql("delete from jxc_user");
    ScriptedHooks h;
    h.answerYes("是否确认保存");
    h.expectMessage("不存在");   // the generic error box
    EXPECT_FALSE(w->run([w] { w->btnSaveClick(); }));
    EXPECT_EQ(row("select ls_status,coalesce(ls_checker,'') from jxc_lsxsd where gl_djh=?1", {{QString(), n}}), "0|");
    EXPECT_EQ(val("select count(*) from jxc_goodslist where gl_djh=?1", {{QString(), n}}), "0");
}

// The lines go out as a workbook under the name chosen, given the workbook's ending
// when the name lacks it, so the file opens as what it holds.
TEST_F(SpxsWindow, ExportWritesTheLinesAsAWorkbook)
{
    TF_Spxs* w = open();
    scan(w, "TM1");
    QString written;
    QStringList headings;
    ui::setGridExporter([&](const ui::GridExport& data, const QString& file) {
        written = file;
        headings = data.headings;
    });
    {
        ScriptedHooks h;
        h.expectFile("/tmp/slip");
        w->exportLines();
    }
    ui::setGridExporter(nullptr);
    EXPECT_EQ(written, "/tmp/slip.xlsx");
    EXPECT_TRUE(headings.contains("商品名称"));
}

TEST_F(SpxsWindow, PrintingFromTheEntryKeepsTheSlipOnScreen)
{
    folder->copyFromProgram("report");
    fr3Spxs = "spxs.fr3";
    TF_Spxs* w = open();
    scan(w, "TM1");
    w->tnote()->setText("留着");
    {
        ScriptedHooks h;
        h.expectPrinter(false);
        w->btnPrintClick();
    }
    EXPECT_EQ(w->tnote()->text(), "留着");
    // Confirmed, the slip goes to the printer chosen in the dialog, signed by its maker.
    const QString pdf = folder->path() + "entry.pdf";
    {
        ScriptedHooks h;
        h.expectPrinter(true, pdf);
        w->btnPrintClick();
    }
    EXPECT_EQ(w->tnote()->text(), "留着");
    const QString printed = testing_support::pdfText(pdf).remove(' ');
    EXPECT_TRUE(printed.contains("留着") && printed.contains("制单人：admin")) << printed.toStdString();
    w->formActivate();   // the next opening starts afresh
    EXPECT_TRUE(w->tnote()->text().isEmpty());
    EXPECT_EQ(w->grid()->visibleRowCount(), 1);   // drafts come back with the number
}

// The operator's round with the keyboard: a scan, 打印单据 to a file, F5 and Yes, Esc.
// The save starts the next slip, so the close finds nothing to ask about and the saved
// slip keeps its lines.
TEST_F(SpxsWindow, PrintThenSaveThenCloseKeepsTheSavedSlip)
{
    folder->copyFromProgram("report");
    fr3Spxs = "spxs.fr3";
    TF_Spxs* w = open();
    testing_support::showActive(w);
    w->tTm()->setFocus();
    ASSERT_TRUE(testing_support::scanKeys("TM1"));
    auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    QAction* printSlip = nullptr;
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == "打印单据(&W)")
            printSlip = a;
    ASSERT_TRUE(printSlip);
    ScriptedHooks h;
    const testing_support::EntryRound r{"商品销售", "jxc_lsxsd", "jxc_lsxssp", "gl_djh",
                                        [w] { return w->gldjh()->text(); },
                                        [w] { return w->grid()->visibleRowCount(); },
                                        [printSlip] { printSlip->trigger(); },
                                        [key] { key(Qt::Key_F5); },
                                        [w, key] {
                                            key(Qt::Key_Escape);
                                            return !w->isVisible();
                                        }};
    ASSERT_NO_FATAL_FAILURE(testing_support::printSaveClose(h, r, folder->path() + "slip.pdf"));
}

// A save whose audit fails still leaves the pending slip saved, and moves on as any
// save does; a slip on screen under a saved header keeps its lines when the close is
// answered No.
TEST_F(SpxsWindow, AfterAFailedAuditTheCloseKeepsTheSavedSlip)
{
    csShdj = "1";
    TF_Spxs* w = open();
    scan(w, "TM1");
    const QString n = w->gldjh()->text();
    const QString saved = lines(n);
    execSql("delete from jxc_user");   // the posting cannot find the salesperson
    ScriptedHooks h;
    h.answerYes("是否确认保存");
    h.expectMessage("不存在");
    EXPECT_FALSE(w->run([w] { w->btnSaveClick(); }));
    EXPECT_NE(w->gldjh()->text(), n);
    if (w->grid()->visibleRowCount() > 0)
        h.answerNo("当前单据还未保存，是否保存？");
    EXPECT_TRUE(w->formCloseQuery());
    EXPECT_EQ(val("select count(*) from jxc_lsxsd where gl_djh=?1", {{QString(), n}}), "1");
    EXPECT_EQ(lines(n), saved);

    w = open();
    scan(w, "TM2");
    ASSERT_NO_FATAL_FAILURE((testing_support::closeKeepsLinesOfASavedHeader(
        h, {"商品销售", "jxc_lsxsd", "jxc_lsxssp", "gl_djh", [w] { return w->gldjh()->text(); },
            [w] { return w->grid()->visibleRowCount(); }, {}, {}, [w] { return w->formCloseQuery(); }})));
}

TEST_F(SpxsWindow, CloseWithUnsavedLines)
{
    TF_Spxs* w = open();
    scan(w, "TM1");
    const QString n = w->gldjh()->text();
    execSql("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_sl,ls_zje) values (?1,'10010002','other',1,20)",
            {{QString(), n}});
    {
        ScriptedHooks h;
        h.expectMessage("当前单据还未保存，是否保存？", ui::Cancel, true);
        EXPECT_FALSE(w->formCloseQuery());
    }
    {
        // Yes with a refused save: the window closes, the drafts stay
        w->tkh()->clear();
        ScriptedHooks h;
        h.expectMessage("当前单据还未保存，是否保存？", ui::Yes, true);
        h.expectMessage("请选择客户！", ui::Ok, true);
        EXPECT_TRUE(w->formCloseQuery());
    }
    EXPECT_EQ(val("select count(*) from jxc_lsxssp where gl_djh=?1", {{QString(), n}}), "2");
    w = open();
    EXPECT_EQ(w->grid()->visibleRowCount(), 1);
    {
        ScriptedHooks h;
        h.answerNo("当前单据还未保存，是否保存？");
        EXPECT_TRUE(w->formCloseQuery());
    }
    EXPECT_EQ(rows("select a_name from jxc_lsxssp where gl_djh=?1", {{QString(), n}}), QStringList({"other"}));
}

TEST_F(SpxsWindow, AuditConfirmation)
{
    csXjyh = "1";
    struct Case {
        int jsfs;
        const char* received;
        const char* account;
        const char* header;   // ls_status|ls_yfje|ls_sfje|ls_yhje|ls_kmmc
        const char* balance;
    } cases[] = {{1, "0", "现金", "1|60|0|0|现金", "60"},
                 {0, "60", "工行帐号", "1|60|60|0|工行帐号", "0"},
                 {0, "50", "", "", ""}};   // money received on no account: refused
    int k = 0;
    for (const Case& c : cases) {
        const QString n = QString("XS16010510%1").arg(++k, 3, 10, QChar('0'));
        Slip s;
        s.djh = n;
        s.yfje = 60;
        s.lines = {{"10010001", 2, 30, 10}};
        writeSlip(s);
        execSql("update jxc_lsxsd set ls_status=0,ls_checker='',ls_chkrq='',ls_kmmc='旧账户' where gl_djh=?1",
                {{QString(), n}});
        openQuerySql(DM().Q("Q_Shdj"), "select * from jxc_lsxsd where gl_djh=?1", {{QString(), n}});
        TF_Spxs_Check dlg;
        dlg.formActivate();
        EXPECT_EQ(dlg.comYhzh()->currentIndex(), -1);   // the stored account is gone
        dlg.comJsfs()->setCurrentIndex(c.jsfs);
        dlg.tssje()->setText(c.received);
        dlg.comYhzh()->setCurrentIndex(dlg.comYhzh()->findText(c.account));
        dlg.tnote()->setText(QString(120, QChar('n')));
        if (QString::fromUtf8(c.account).isEmpty()) {
            // Money received on no account: refused, nothing posted, the slip stays pending.
            ScriptedHooks h;
            h.expectMessage("销售单" + n + "的账户不存在，不能审核！", ui::Ok, true);
            EXPECT_FALSE(dlg.run([&dlg] { dlg.btnOKClick(); }));
            EXPECT_EQ(val("select ls_status from jxc_lsxsd where gl_djh=?1", {{QString(), n}}), "0");
            EXPECT_EQ(val("select count(*) from jxc_xjyh where gl_djh=?1", {{QString(), n}}), "0");
            continue;
        }
        ASSERT_TRUE(dlg.btnOKClick());
        EXPECT_EQ(row("select ls_status,ls_yfje,ls_sfje,ls_yhje,ls_kmmc from jxc_lsxsd where gl_djh=?1",
                      {{QString(), n}}), c.header) << n.toStdString();
        EXPECT_EQ(val("select length(ls_note) from jxc_lsxsd where gl_djh=?1", {{QString(), n}}), "100");
        EXPECT_EQ(val("select xj_je from jxc_xjyh where gl_djh=?1", {{QString(), n}}), c.received);
        EXPECT_EQ(val("select k_ljje from jxc_ysyfk where gl_djh=?1", {{QString(), n}}), c.balance);
        execSql("delete from jxc_ysyfk");
    }
}

TEST_F(SpxsWindow, Screenshot)
{
    registerSpxsWindows();
    EXPECT_TRUE(ui::isWindowRegistered("TF_Spxs"));
    csKddy = "1";
    csKp = "1";
    csYsdh = "1";
    csJhzk = "1";
    TF_Spxs* w = open();
    scan(w, "TM1");
    scan(w, "TM2");
    w->resize(1100, 680);
    EXPECT_LOOK(w, "tf_spxs",
        {"商品销售", "待审核销售单", "商品添加(F2)", "添加赠品", "保存(F5)", "单据编号：", "开单日期：", "原始单号：",
         "客户名称：", "经办人：", "仓库：", "结算方式：", "折后价", "条码：", "应收金额：", "实收金额：", "发票号：", "运费：", "包装费：",
         "我方付费", "备注："},
        {w->grid()});
    w->showKhPanel();
    EXPECT_LOOK(w, "tf_spxs_khpanel",
        {"商品销售", "查找客户(F2)：", "添加客户(F8)", "修改(F9)", "客户名称", "联系人", "客户类型", "所属地区"}, {w->khGrid()});
    TF_Spxs_Add* p = ui::keptForm(F_Spxs_Add);
    p->formActivate();
    {
        ScriptedHooks h;
        h.answerYes("该商品已添加，需要重复添加吗？");
        p->addGoods({1});
    }
    EXPECT_LOOK(p, "tf_spxs_add",
        {"增加商品(商品销售)", "输入商品编号或名称查询商品：", "只显示当前客户的商品信息", "加入所选商品", "所选商品", "删除全部", "打折率",
         "预设售价", "库存数", "商品清单", "商品列表", "确定(F5)", "取消(Esc)"},
        {p->goodsGrid(), p->basketGrid()});
}

} // namespace

namespace {

TEST_F(SpxsWindow, NumberFollowsTheDateAndAvoidsOtherOperatorsDrafts)
{
    TF_Spxs* w = open();
    scan(w, "TM1");
    // another operator already holds drafts under the first number of that day
    execSql("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_sl,ls_zje) values ('XS16020110001','10010002','other',1,20)");
    w->dateCg()->setText("2016-02-01");
    EXPECT_EQ(w->gldjh()->text(), "XS16020110002");
    EXPECT_EQ(rows("select gl_djh from jxc_lsxssp where a_name='admin'"), QStringList({"XS16020110002"}));
    EXPECT_EQ(w->grid()->visibleRowCount(), 1);

    // the picker's confirm moves the basket off a number another operator took meanwhile
    execSql("update jxc_lsxssp set a_name='other' where a_name='admin'");
    TF_Spxs_Add* p = ui::keptForm(F_Spxs_Add);
    p->formActivate();
    {
        ScriptedHooks h;
        h.answerYes("该商品已添加，需要重复添加吗？");
        p->addGoods({0});
    }
    p->btnOKClick();
    EXPECT_EQ(w->gldjh()->text(), "XS16020110003");
    EXPECT_EQ(rows("select gl_djh from jxc_lsxssp where a_name='admin'"), QStringList({"XS16020110003"}));
}

TEST_F(SpxsWindow, PickerListsFollowStockAndCustomer)
{
    execSql("update jxc_kcsp set kc_sl=0 where g_sn='10010002'");
    Slip old;
    old.djh = "XS16010110001";
    old.lines = {{"10010002", 1, 20, 4}};
    writeSlip(old);
    open();
    TF_Spxs_Add* p = ui::keptForm(F_Spxs_Add);
    p->formActivate();
    auto listed = [p] {
        QStringList out;
        db::DataSet* q = p->goodsGrid()->dataSet();
        for (int r = 0; r < p->goodsGrid()->visibleRowCount(); ++r) {
            const int row = p->goodsGrid()->sourceRow(r);
            out << q->cellText(row, q->fieldIndex("g_sn")) + "|" + q->cellText(row, q->fieldIndex("kc_sl"));
        }
        out.sort();
        return out;
    };
    EXPECT_EQ(listed(), QStringList({"10010001|20"}));   // no stock, not listed
    csKc = "1";
    p->customerOnly()->setChecked(true);
    p->loadGoods();
    EXPECT_EQ(listed(), QStringList({"10010002|10"}));   // the goods' total stock
    p->searchBox()->setText("sj");
    p->search();
    EXPECT_TRUE(listed().isEmpty());
}

} // namespace

// A scanner does not wait for the line dialog or a question of the F2 picker: a code
// read while the line dialog is up never becomes its quantity, and one read while
// "already added" is asked never answers it; each is read after, in order. Back on the
// slip a scan lands in its barcode box wherever the picker left the focus.
TEST_F(SpxsWindow, ScansWhileThePickerAsksOrTakesALineWaitForIt)
{
    csTmzdsc = "0";
    csHcj = "0";
    ScriptedHooks h;
    TF_Spxs* w = open();
    testing_support::showActive(w);
    const QString n = w->gldjh()->text();
    constexpr int kScanner = 8;
    QString qtyAfterScan;
    const auto line = [&h](std::function<void()> keys) { h.expectDialog("TF_Spxs_Sele", testing_support::lineByKeys(keys)); };
    const QString again = "该商品已添加，需要重复添加吗？";
    h.expectDialog("TF_Spxs_Add", [&](QDialog* d) {
        testing_support::showActive(d);
        line([&] {
            ASSERT_TRUE(testing_support::scanKeys("TM2", kScanner));
            qtyAfterScan = static_cast<QLineEdit*>(QApplication::focusWidget())->text();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            testing_support::typeAsPerson("2");
        });
        line({});
        EXPECT_TRUE(testing_support::scanKeys("TM1", kScanner));
        EXPECT_TRUE(h.allDone()) << "TM1 and then TM2 each had their line dialog";
        h.answerNo(again).whileShown([&] { ASSERT_TRUE(testing_support::scanKeys("TM2", kScanner)); });
        h.answerNo(again);
        EXPECT_TRUE(testing_support::scanKeys("TM1", kScanner));
        EXPECT_TRUE(h.allDone()) << "TM2 read after the first question asked its own";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        d->hide();
        return d->result();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_TRUE(h.allDone());
    EXPECT_EQ(qtyAfterScan, "1");
    EXPECT_EQ(rows("select g_sn,ls_sl from jxc_lsxssp where gl_djh=?1 order by id", {{QString(), n}}),
              QStringList({"10010001|2", "10010002|1"}));

    testing_support::showActive(w);
    w->btnUser()->setFocus();
    ASSERT_TRUE(testing_support::scanKeys("TM2", kScanner));
    EXPECT_EQ(QApplication::focusWidget(), w->tTm());
    EXPECT_EQ(rows("select g_sn,ls_sl from jxc_lsxssp where gl_djh=?1 order by id", {{QString(), n}}),
              QStringList({"10010001|2", "10010002|1", "10010002|1"}));
    w->hide();
}

// The slip confirmed is the slip saved. A code scanned into the line dialog's 数量 or
// 单价 is no figure of the line (it is read as a barcode after the dialog); a book
// scanned while the save question is up goes into the next slip once the save is done.
TEST_F(SpxsWindow, TheSlipConfirmedIsTheSlipSaved)
{
    constexpr int kScanner = 8;
    ScriptedHooks h;
    TF_Spxs* w = open();
    testing_support::showActive(w);
    w->tTm()->setFocus();
    ASSERT_TRUE(testing_support::scanKeys("TM1", kScanner));
    const QString n = w->gldjh()->text();
    ASSERT_EQ(rows("select g_sn from jxc_lsxssp where gl_djh=?1", {{QString(), n}}), QStringList{"10010001"});

    QString before, after;
    h.expectDialog("TF_Spxs_Sele", [&](QDialog* d) {
        auto* s = static_cast<TF_Spxs_Sele*>(d);
        testing_support::showActive(s);
        before = s->tsl()->text() + "|" + s->tgsj()->text() + "|" + s->tzje()->text();
        for (QLineEdit* box : {s->tsl(), s->tgsj()}) {
            box->setFocus();
            box->selectAll();
            EXPECT_TRUE(testing_support::scanKeys("30862", kScanner));
        }
        QTest::qWait(3 * ui::kScanKeyGapMs);
        after = s->tsl()->text() + "|" + s->tgsj()->text() + "|" + s->tzje()->text();
        EXPECT_TRUE(s->btnOKClick());
        testing_support::showActive(w);
        return int(QDialog::Accepted);
    });
    h.expectMessage("当前仓库中没有找到与该条码匹配的商品，请检查！", ui::Ok, true);
    h.expectMessage("当前仓库中没有找到与该条码匹配的商品，请检查！", ui::Ok, true);
    testing_support::doubleClickRow(w->grid()->view(), 0);
    QTest::qWait(4 * ui::kScanKeyGapMs);
    EXPECT_TRUE(h.allDone());
    EXPECT_EQ(after, before);
    const QString confirmed = rows("select printf('%g|%g',ls_sl,ls_zje) from jxc_lsxssp where gl_djh=?1", {{QString(), n}}).join(";");
    EXPECT_EQ(confirmed.section('|', 0, 0), "1");

    w->tTm()->setFocus();
    h.answerYes("单据保存后处于“未审核”状态").whileShown([] {
        ASSERT_TRUE(testing_support::scanKeys("TM2", kScanner));
    });
    QTest::keyClick(w->tTm(), Qt::Key_F5);
    QTest::qWait(4 * ui::kScanKeyGapMs);
    EXPECT_TRUE(h.allDone());
    EXPECT_EQ(rows("select printf('%g|%g',ls_sl,ls_zje) from jxc_lsxssp where gl_djh=?1", {{QString(), n}}).join(";"),
              confirmed);
    EXPECT_EQ(val("select printf('%g',ls_yfje) from jxc_lsxsd where gl_djh=?1", {{QString(), n}}), confirmed.section('|', 1, 1));
    const QString next = w->gldjh()->text();
    EXPECT_NE(next, n);
    EXPECT_EQ(rows("select g_sn from jxc_lsxssp where gl_djh=?1", {{QString(), next}}), QStringList{"10010002"});
    w->hide();
}

// The customer taken with F5 from the name typed in full in 客户名称, the cursor is in
// the barcode box: the next scan is a book on the slip, not a search of the customers.
TEST_F(SpxsWindow, AfterTheCustomerIsTakenTheNextScanIsAGoodsLine)
{
    ScriptedHooks h;
    TF_Spxs* w = openAtTheCustomerBox();
    testing_support::typeText(w->tkh(), QStringLiteral("普通客户"));
    ASSERT_TRUE(w->khPanel()->isVisible());
    QTest::keyClick(w->tkh(), Qt::Key_F5);
    EXPECT_FALSE(w->khPanel()->isVisible());
    EXPECT_EQ(w->tkh()->text(), QStringLiteral("普通客户"));
    EXPECT_EQ(QApplication::focusWidget(), w->tTm());
    ASSERT_TRUE(testing_support::scanKeys("TM1", 8));
    EXPECT_FALSE(w->khPanel()->isVisible());
    EXPECT_EQ(rows("select g_sn from jxc_lsxssp where gl_djh=?1", {{QString(), w->gldjh()->text()}}), QStringList{"10010001"});
    w->hide();
}

// Typed into 客户名称, the key the customer panel filters by shows in the panel's 查找
// box; the clerk clears that box and every customer shows again.
TEST_F(SpxsWindow, TheCustomerPanelsSearchBoxShowsTheKeyItsListIsFilteredBy)
{
    ScriptedHooks h;
    TF_Spxs* w = openAtTheCustomerBox();
    testing_support::typeAsPerson(QStringLiteral("lm"), 60);
    ASSERT_TRUE(w->khPanel()->isVisible());
    auto* find = w->khPanel()->findChild<QLineEdit*>();
    ASSERT_TRUE(find);
    EXPECT_EQ(find->text(), QStringLiteral("lm"));
    EXPECT_EQ(w->khGrid()->visibleRowCount(), 0);
    find->setFocus();
    QTest::keyClick(find, Qt::Key_A, Qt::ControlModifier);
    QTest::qWait(60);
    QTest::keyClick(find, Qt::Key_Backspace);
    EXPECT_EQ(find->text(), QString());
    EXPECT_GT(w->khGrid()->visibleRowCount(), 0) << "an empty 查找 box shows every customer";
    w->hide();
}

// A code scanned into 客户名称 stays there, as in any text box; the slip is then no
// one's: the save is refused rather than booked on the customer chosen before.
TEST_F(SpxsWindow, AScanInTheCustomerBoxIsNoCustomer)
{
    ScriptedHooks h;
    TF_Spxs* w = open();
    testing_support::showActive(w);
    w->tTm()->setFocus();
    ASSERT_TRUE(testing_support::scanKeys("TM1", 8));
    w->tkh()->setFocus();
    w->tkh()->selectAll();
    ASSERT_TRUE(testing_support::scanKeys("9787020008735", 8));
    EXPECT_EQ(w->tkh()->text(), "9787020008735");
    h.expectMessage("“9787020008735”不是已有的客户，请从列表中选择客户！", ui::Ok, true);
    EXPECT_FALSE(w->btnSaveClick());
    EXPECT_EQ(val("select count(*) from jxc_lsxsd"), "0");
    w->hide();
}

// A customer named in full in the customer box is the customer, whoever was chosen
// before: the save button and F5 (the panel open, the cursor outside it) take the one
// customer of that name, never another whose name holds it; the button then asks to
// save. A name that is no one customer's is refused with the words to choose from the
// list, by the key and the button alike.
TEST_F(SpxsWindow, ACustomerNamedInFullIsTheCustomer)
{
    execSql("insert into jxc_khxx (kh_sn,kh_name,kh_forbid,kt_sn) select v.column1,v.column2,0,k.kt_sn from (values "
            "('100002','城东书店二部'),('100003','城东书店'),('100004','南门书屋'),('100005','南门书屋')) v, jxc_khxx k "
            "where k.kh_sn='100001'");
    TF_Spxs* w = open();
    testing_support::showActive(w);
    w->tTm()->setFocus();
    ASSERT_TRUE(testing_support::scanKeys("TM1", 8));
    ScriptedHooks h;
    testing_support::checkPartyNamedInFull(
        {w->tkh(), w->khPanel(), w->btnSave(), &selKhSn, "kh_sn",
         {{"城东", "“城东”不是已有的客户，请从列表中选择客户！"},
          {"南门书屋", "有多个客户名为“南门书屋”，请从列表中选择客户！"}},
         "城东书店", "100003",
         "单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的销售单，可以在“待审核销\r\n\r\n"
         "售单”面板中，进行修改及审核操作！"},
        h);
    EXPECT_EQ(val("select count(*) from jxc_lsxsd"), "0");
    w->hide();
}

// A customer set 禁用 and typed in full is told as disabled, not as a name nobody holds.
TEST_F(SpxsWindow, ADisabledCustomerNamedInFullIsToldAsDisabled)
{
    execSql("insert into jxc_khxx (kh_sn,kh_name,kh_forbid,kt_sn) select '100002','旧书社',1,kt_sn from jxc_khxx "
            "where kh_sn='100001'");
    TF_Spxs* w = open();
    testing_support::showActive(w);
    w->tTm()->setFocus();
    ASSERT_TRUE(testing_support::scanKeys("TM1", 8));
    ScriptedHooks h;
    h.expectMessage("“旧书社”是已禁用的客户，请从列表中选择客户！", ui::Ok, true);
    testing_support::namePartyAndSave(w->tkh(), w->khPanel(), w->btnSave(), "旧书社", false);
    EXPECT_TRUE(h.allDone());
    EXPECT_EQ(selKhSn, "100001");
    EXPECT_EQ(val("select count(*) from jxc_lsxsd"), "0");
    w->hide();
}

// A code scanned while the close question is up waits for the slip; when the window
// then closes it reaches no document, and the clerk is told which code it was.
TEST_F(SpxsWindow, AScanAtTheCloseQuestionIsToldWhenTheWindowCloses)
{
    TF_Spxs* w = open();
    testing_support::showActive(w);
    w->tTm()->setFocus();
    ASSERT_TRUE(testing_support::scanKeys("TM1", 8));
    const QString n = w->gldjh()->text();
    ScriptedHooks h;
    h.answerNo("当前单据还未保存，是否保存？").whileShown([] {
        ASSERT_TRUE(testing_support::scanKeys("TM2", 8));
        QTest::qWait(3 * ui::kScanKeyGapMs);
    });
    h.expectMessage("条码“TM2”没有录入任何单据，请重新扫描！", ui::Ok, true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.allDone(); }, 1000));
    EXPECT_EQ(val("select count(*) from jxc_lsxssp where gl_djh=?1", {{QString(), n}}), "0");
}

namespace {

// Every window with a party panel: its caption, how the test opens it, its party box,
// its panel and the global its choice lands in.
struct PartySide {
    const char* window;
    std::function<ui::BaseForm*()> open;
    std::function<QLineEdit*(ui::BaseForm*)> box;
    std::function<QWidget*(ui::BaseForm*)> panel;
    QString* chosen;
};

QList<PartySide> partyPanelSides()
{
    return {
        {"商品销售", [] { auto* w = ui::keptForm(F_Spxs); w->formActivate(); return static_cast<ui::BaseForm*>(w); }, [](ui::BaseForm* w) { return static_cast<TF_Spxs*>(w)->tkh(); },
         [](ui::BaseForm* w) { return static_cast<TF_Spxs*>(w)->khPanel(); }, &selKhSn},
        {"顾客退货", [] { auto* w = ui::keptForm(F_Xsth); w->formActivate(); return static_cast<ui::BaseForm*>(w); },
         [](ui::BaseForm* w) { return static_cast<TF_Xsth*>(w)->tkh; },
         [](ui::BaseForm* w) { return static_cast<TF_Xsth*>(w)->partyPanel; }, &selKhSn},
        {"采购进货", [] { auto* w = ui::keptForm(F_Cgjh); w->formActivate(); return static_cast<ui::BaseForm*>(w); },
         [](ui::BaseForm* w) { return static_cast<TF_Cgjh*>(w)->tghs; },
         [](ui::BaseForm* w) { return static_cast<TF_Cgjh*>(w)->panelGhs; }, &selGhsSn},
        {"采购退货", [] { auto* w = ui::keptForm(F_Cgth); w->formActivate(); return static_cast<ui::BaseForm*>(w); },
         [](ui::BaseForm* w) { return static_cast<TF_Cgth*>(w)->tghs; },
         [](ui::BaseForm* w) { return static_cast<TF_Cgth*>(w)->partyPanel; }, &selGhsSn},
    };
}

// Alt with a letter is a command key: one no button of 单据审核确认 takes (Alt+N) types
// nothing into 实收金额.
TEST_F(SpxsWindow, AnAltLetterTypesNothingIntoTheAuditsAmount)
{
    Slip s;
    s.yfje = 60;
    s.lines = {{"10010001", 2, 30, 10}};
    writeSlip(s);
    execSql("update jxc_lsxsd set ls_status=0,ls_checker='',ls_chkrq='' where gl_djh=?1", {{QString(), s.djh}});
    openQuerySql(DM().Q("Q_Shdj"), "select * from jxc_lsxsd where gl_djh=?1", {{QString(), s.djh}});
    TF_Spxs_Check dlg;
    dlg.formActivate();
    testing_support::showActive(&dlg);
    dlg.tssje()->setFocus();
    dlg.tssje()->selectAll();
    testing_support::typeAsPerson("12");
    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier})
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, m);
    EXPECT_EQ(dlg.tssje()->text(), "12");
    dlg.hide();
}

} // namespace

// While a party panel is shown, F5 takes the row it highlights, wherever the cursor is:
// the short code typed into the party box leaves one party highlighted, and F5 takes it
// on every window with a party panel. The sale then prices the scanned book at that
// customer's level.
TEST_F(SpxsWindow, F5TakesThePartyPanelsHighlightedRow)
{
    execSql("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid,kt_sn) values ('100002','新华书店','XHSD',0,'1001')");
    execSql("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values ('100002','新华书店','XHSD',0)");
    execSql("update jxc_goods set g_sj1=24 where g_sn='10010001'");
    const QList<PartySide> sides = partyPanelSides();
    for (const PartySide& side : sides) {
        SCOPED_TRACE(side.window);
        ScriptedHooks h;
        ui::BaseForm* w = side.open();
        testing_support::showActive(w);
        QLineEdit* box = side.box(w);
        box->setFocus();
        box->selectAll();
        testing_support::typeAsPerson(QStringLiteral("xhsd"), 60);
        ASSERT_TRUE(side.panel(w)->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_TRUE(h.allDone()) << "nothing refused";
        EXPECT_FALSE(side.panel(w)->isVisible());
        EXPECT_EQ(box->text(), QStringLiteral("新华书店"));
        EXPECT_EQ(*side.chosen, QStringLiteral("100002"));
        if (auto* slip = qobject_cast<TF_Spxs*>(w)) {
            EXPECT_EQ(QApplication::focusWidget(), slip->tTm());
            ASSERT_TRUE(testing_support::scanKeys("TM1", 8));
            EXPECT_EQ(rows("select g_sn||'|'||printf('%g',ls_dj) from jxc_lsxssp where gl_djh=?1", {{QString(), slip->gldjh()->text()}}),
                      QStringList{"10010001|24"})
                << "the customer's level price, not the default customer's 30";
        }
        w->hide();
    }
}

// Typed into the party box, a name held by a longer one (张三 in 张三丰) leaves both
// listed with the whole name highlighted: Down and Up move the highlight, the cursor
// staying in the box, never past either end, and F5 takes the row highlighted. Every
// window with a party panel.
TEST_F(SpxsWindow, DownAndUpInThePartyBoxMoveThePanelsHighlight)
{
    execSql("insert into jxc_khxx (kh_sn,kh_name,kh_forbid,kt_sn) values ('100002','张三',0,'1001'),"
            "('100003','张三丰',0,'1001')");
    execSql("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_forbid) values ('100002','张三',0),('100003','张三丰',0)");
    const QList<PartySide> sides = partyPanelSides();
    // The keys after 张三 is typed, and the party F5 then takes.
    const struct {
        QList<Qt::Key> keys;
        const char* name;
        const char* sn;
    } rounds[]{
        {{Qt::Key_Down}, "张三丰", "100003"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, "张三丰", "100003"},
        {{Qt::Key_Down, Qt::Key_Up}, "张三", "100002"},
        {{Qt::Key_Up, Qt::Key_Up}, "张三", "100002"},
    };
    for (const PartySide& side : sides) {
        SCOPED_TRACE(side.window);
        ui::BaseForm* w = side.open();
        testing_support::showActive(w);
        QLineEdit* box = side.box(w);
        for (const auto& round : rounds) {
            SCOPED_TRACE(round.keys.size());
            ScriptedHooks h;
            box->setFocus();
            box->selectAll();
            testing_support::typeText(box, QStringLiteral("张三"));
            ASSERT_TRUE(side.panel(w)->isVisible());
            for (Qt::Key k : round.keys) {
                QTest::qWait(60);
                QTest::keyClick(QApplication::focusWidget(), k);
                EXPECT_EQ(QApplication::focusWidget(), box) << "the cursor stays in the party box";
            }
            EXPECT_EQ(box->text(), QStringLiteral("张三"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            EXPECT_TRUE(h.allDone()) << "nothing refused";
            EXPECT_FALSE(side.panel(w)->isVisible());
            EXPECT_EQ(box->text(), QString::fromUtf8(round.name));
            EXPECT_EQ(*side.chosen, QString::fromUtf8(round.sn));
        }
        w->hide();
    }
}
