// The point-of-sale journal on generated till rows.
#include "pos_fixture.h"
#include "retail/tf_posxs_lsz.h"
#include "foundation/lists/listmech.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace pos_test;
using testing_support::ScriptedHooks;

namespace {

class PosLsz : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        generate(5);
        w = ui::keptForm(F_Posxs_Lsz);
        w->formActivate();
    }
    TF_Posxs_Lsz* w = nullptr;
};

} // namespace

// The journal lists this month's receipts (returns are not), newest first, and its
// footer adds up to the tenders of the generated receipts; a cashier is chosen by
// the name itself (王丽 does not take in 王丽华), a salesperson by code.
TEST_F(PosLsz, JournalAddsUpToTheReceipts)
{
    const int n = count(receipt);
    ASSERT_GT(n, 0);
    EXPECT_EQ(w->cxGrid11->visibleRowCount(), n);
    EXPECT_EQ(w->cxGrid11->footerText("pos_xsrq"), "记录数：" + QString::number(n));
    const std::pair<const char*, double Doc::*> cols[] = {{"pos_sfje", &Doc::sfje}, {"pos_xj", &Doc::xj},
                                                         {"pos_czk", &Doc::czk},   {"pos_yhk", &Doc::yhk},
                                                         {"pos_djq", &Doc::djq},   {"pos_mlje", &Doc::mlje},
                                                         {"pos_yhzkje", &Doc::yhzkje}};
    for (const auto& c : cols)
        EXPECT_NEAR(w->cxGrid11->sum(c.first), sum(receipt, [&](const Doc& d) { return d.*(c.second); }), 0.005)
            << c.first;
    db::DataSet& q = *w->cxGrid11->dataSet();
    for (int r = 1; r < q.recordCount(); ++r)
        EXPECT_GE(q.cellText(r - 1, q.fieldIndex("pos_xsrq")), q.cellText(r, q.fieldIndex("pos_xsrq")));

    w->comAdmin->selectText("王丽");
    w->btnSearchClick();
    EXPECT_EQ(w->cxGrid11->visibleRowCount(), count([](const Doc& d) { return receipt(d) && d.cashier == "王丽"; }));
    w->comAdmin->selectText("王丽华");
    w->btnSearchClick();
    EXPECT_EQ(w->cxGrid11->visibleRowCount(), count([](const Doc& d) { return receipt(d) && d.cashier == "王丽华"; }));
    w->comAdmin->selectText("所有收银员");
    w->comUser->selectSn("100002");
    w->btnSearchClick();
    EXPECT_EQ(w->cxGrid11->visibleRowCount(), count([](const Doc& d) { return receipt(d) && d.uSn == "100002"; }));
    EXPECT_NEAR(w->cxGrid11->sum("pos_sfje"),
                sum([](const Doc& d) { return receipt(d) && d.uSn == "100002"; }, [](const Doc& d) { return d.sfje; }),
                0.005);
    testing_support::saveScreenshot(w, "posxs_lsz");
}

// The end day counts to its last second; the day after does not. A receipt whose
// salesperson is unknown stays out of the journal.
TEST_F(PosLsz, PeriodEndsAtTheEndOfItsLastDay)
{
    auto receiptAt = [](const char* djh, const char* when, const char* uSn) {
        Doc d;
        d.djh = djh;
        d.xsrq = when;
        d.cashier = "王丽";
        d.uSn = uSn;
        d.lines.push_back({"10000001", 39.5, 1, 1, 39.5, 25});
        d.yfje = d.sfje = d.xj = 39.5;
        pos_rows::write(d);
    };
    receiptAt("XS15031010001", "2015-03-10 21:15:00", "100001");
    receiptAt("XS15031110001", "2015-03-11 00:00:01", "100001");
    receiptAt("XS15031010002", "2015-03-10 09:00:00", "999999");
    w->periodBar(TF_Posxs_Lsz::JournalPage)->setPeriod(QDate(2015, 3, 1), QDate(2015, 3, 10));
    w->btnSearchClick();
    EXPECT_EQ(w->cxGrid11->visibleRowCount(), 1);
    EXPECT_EQ(lists::focusedText(*w->cxGrid11, "gl_djh"), "XS15031010001");
}

// The goods lines: every line of the period's receipts, a receipt without a member
// with empty member columns; the key finds the number, the member number or name.
TEST_F(PosLsz, GoodsLinesFollowTheKey)
{
    w->cxPage->setCurrentIndex(TF_Posxs_Lsz::LinesPage);   // runs the search
    int lines = 0;
    double qty = 0, amount = 0;
    for (const Doc& d : docs)
        if (receipt(d)) {
            lines += int(d.lines.size());
            qty += d.qty();
            amount += d.amount();
        }
    EXPECT_EQ(w->cxGrid12->visibleRowCount(), lines);
    EXPECT_NEAR(w->cxGrid12->sum("pos_sl"), qty, 1e-6);
    EXPECT_NEAR(w->cxGrid12->sum("pos_zje"), amount, 0.005);

    const auto noMember = std::find_if(docs.begin(), docs.end(), [](const Doc& d) { return receipt(d) && d.hySn.isEmpty(); });
    ASSERT_NE(noMember, docs.end());
    w->tkey->setText(noMember->djh);
    w->btnSearch2Click();
    EXPECT_EQ(w->cxGrid12->visibleRowCount(), int(noMember->lines.size()));
    EXPECT_EQ(lists::focusedText(*w->cxGrid12, "hy_name"), "");

    w->tkey->setText("王芳");
    w->btnSearch2Click();
    int wang = 0;
    for (const Doc& d : docs)
        if (receipt(d) && d.hySn == "100003")
            wang += int(d.lines.size());
    EXPECT_EQ(w->cxGrid12->visibleRowCount(), wang);
    w->tkey->setText("8002");
    w->btnSearch2Click();
    EXPECT_EQ(w->cxGrid12->visibleRowCount(), wang);
}

// Without the right to see sale prices the goods lines hide prices and amounts and
// cannot print; the journal stays whole.
TEST_F(PosLsz, SalePriceRight)
{
    qxShowSj = false;
    w->formActivate();
    for (const char* f : {"pos_dj", "pos_dzl", "pos_zje"})
        EXPECT_FALSE(w->cxGrid12->isColumnVisible(f)) << f;
    EXPECT_FALSE(w->btn_Prin2->isEnabled());
    EXPECT_TRUE(w->cxGrid11->isColumnVisible("pos_sfje"));
    EXPECT_TRUE(w->btn_Prin->isEnabled());
}

// The journal and the goods lines print through their templates with the period;
// "查看单据" reprints the focused receipt; an empty list prints and exports nothing.
TEST_F(PosLsz, PrintsAndReprint)
{
    const QString text = printed([&] { w->btn_PrinClick(); }, "poslsz");
    EXPECT_TRUE(text.contains("POS商品销售流水帐"));
    EXPECT_TRUE(text.contains("查询日期：" + w->periodBar(TF_Posxs_Lsz::JournalPage)->beginText()));
    EXPECT_TRUE(text.contains(money(sum(receipt, [](const Doc& d) { return d.sfje; })))) << text.toStdString();

    const QString djh = lists::focusedText(*w->cxGrid11, "gl_djh");
    EXPECT_TRUE(printed([&] { w->btn_ChaKanClick(); }, "poslsz_reprint").contains(djh));

    w->cxPage->setCurrentIndex(TF_Posxs_Lsz::LinesPage);
    EXPECT_TRUE(printed([&] { w->btn_Prin2Click(); }, "posmxb").contains("POS商品销售明细表"));

    w->tkey->setText("没有这张单据");
    w->btnSearch2Click();
    ScriptedHooks none;   // nothing may be asked
    w->btn_Prin2Click();
    w->btn_Export2Click();
}

// A preset sets the pair of the active page only and runs that page's search.
TEST_F(PosLsz, PresetActsOnTheActivePage)
{
    w->cxPage->setCurrentIndex(TF_Posxs_Lsz::LinesPage);
    w->presetClick(lists::Preset::Today);
    const QString today = ui::todayText();
    EXPECT_EQ(w->periodBar(TF_Posxs_Lsz::LinesPage)->beginText(), today);
    EXPECT_EQ(w->periodBar(TF_Posxs_Lsz::JournalPage)->beginText(), today.left(8) + "01");
    int lines = 0;
    for (const Doc& d : docs)
        if (receipt(d) && d.day() == today)
            lines += int(d.lines.size());
    EXPECT_EQ(w->cxGrid12->visibleRowCount(), lines);
}
