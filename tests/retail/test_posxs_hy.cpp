// The member consumption statistics on generated till rows.
#include "../support/shorthands.h"
#include "pos_fixture.h"
#include "retail/tf_posxs_hy.h"
#include "foundation/lists/listmech.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <cmath>

using namespace pos_test;

namespace {

class PosHy : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        generate(21, 30, 5);
        w = ui::keptForm(F_Posxs_Hy);
        w->formActivate();
    }
    static bool memberReceipt(const Doc& d) { return !d.isReturn() && !d.hySn.isEmpty(); }
    TF_Posxs_Hy* w = nullptr;
};

using testing_support::round2;

} // namespace

// Members' receipts with their tenders and points; the lines below follow the chosen
// receipt; key, grade and kind narrow the list, and the kind stays for the next opening.
TEST_F(PosHy, ReceiptsOfMembers)
{
    const int n = count(memberReceipt);
    ASSERT_GT(n, 1);
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), n);
    EXPECT_EQ(w->cxGrid1->footerText("gl_djh"), "单据数：" + QString::number(n));
    EXPECT_NEAR(w->cxGrid1->sum("pos_sfje"), sum(memberReceipt, [](const Doc& d) { return d.sfje; }), 0.005);
    EXPECT_NEAR(w->cxGrid1->sum("pos_bcjf"), sum(memberReceipt, [](const Doc& d) { return d.bcjf; }), 1e-6);

    auto linesOf = [&](const QString& djh) {
        for (const Doc& d : docs)
            if (d.djh == djh)
                return int(d.lines.size());
        return -1;
    };
    for (int row : {0, 1}) {
        w->cxGrid1->setCurrentViewRow(row);
        const QString djh = lists::focusedText(*w->cxGrid1, "gl_djh");
        EXPECT_EQ(w->lMsg->text(), djh + "  商品销售单");
        EXPECT_EQ(w->cxGrid12->visibleRowCount(), linesOf(djh));
        EXPECT_EQ(w->cxGrid12->footerText("g_sn"), "商品数：");
        EXPECT_EQ(w->cxGrid12->footerText("g_name"), QString::number(linesOf(djh)));
    }
    testing_support::saveScreenshot(w, "posxs_hy");

    w->tchkKey->setText("王芳");
    w->btnSearch1Click();
    const int wang = count([](const Doc& d) { return memberReceipt(d) && d.hySn == "100003"; });
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), wang);
    w->tchkKey->clear();
    w->comLb->selectSn("100002");   // 金卡会员: only 王芳
    w->btnSearch1Click();
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), wang);

    w->btnFld->trigger();   // 销售退货单: receipts are all "XS"
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), 0);
    EXPECT_EQ(w->cxGrid12->visibleRowCount(), 0);
    w->formActivate();
    EXPECT_EQ(w->kindFilter(), "XT");
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), 0);
    w->btnJbd->trigger();
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), n);
}

// The goods page lists the ledger rows of member receipts only, each with its margin.
TEST_F(PosHy, LedgerRowsOfMemberReceiptsWithMargins)
{
    w->cxPage->setCurrentIndex(TF_Posxs_Hy::GoodsPage);
    int lines = 0;
    double profit = 0;
    for (const Doc& d : docs)
        if (memberReceipt(d))
            for (const auto& l : d.lines) {
                ++lines;
                profit += l.zje - round2(l.cbj * l.sl);
            }
    EXPECT_EQ(w->cxGrid2->visibleRowCount(), lines);
    EXPECT_NEAR(w->cxGrid2->sum("gl_lr"), profit, 0.005);
    db::DataSet& q = *w->cxGrid2->dataSet();
    for (int r = 0; r < q.recordCount(); ++r) {
        const double zje = q.cellText(r, q.fieldIndex("gl_zje")).toDouble();
        const double lr = q.cellText(r, q.fieldIndex("gl_lr")).toDouble();
        EXPECT_NEAR(q.cellText(r, q.fieldIndex("lrl")).toDouble(), round2(lr * 100 / zje), 1e-9);
    }
}

// A member whose grade row is gone drops out; the lines grid empties with the list.
TEST_F(PosHy, MemberWithoutGradeDropsOut)
{
    execSql("delete from jxc_hyfl where hl_sn='100002'");
    w->btnSearch1Click();
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), count([](const Doc& d) { return memberReceipt(d) && d.hySn != "100003"; }));
    w->tchkKey->setText("王芳");
    w->btnSearch1Click();
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), 0);
    EXPECT_EQ(w->cxGrid12->visibleRowCount(), 0);
    EXPECT_EQ(w->lMsg->text(), "");
}
