// Documents with a line beyond the amount limit or a header total apart from its
// lines are neither saved nor posted: a customer return whose quantity box took a
// barcode, older files holding such lines, and the sales side's other postings.
#include "xsth_fixture.h"
#include "../support/key_entry.h"

#include "foundation/docwin/pending_tab.h"
#include "foundation/settings.h"
#include "platform/db/dberror.h"
#include "sales/sales_unaudit.h"
#include "sales/spck_post.h"
#include "sales/xsth_doc.h"
#include "sales/xsth_post.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <functional>

using namespace sales_test;
using testing_support::ScriptedHooks;

namespace {

const QString kBarcode = QStringLiteral("9787500000028");

class DocBounds : public XsthTest {
protected:
    void SetUp() override
    {
        XsthTest::SetUp();
        csShdj = "0";
        csXsje = "0";
        csHs = "1";
        csTax = "0";
        csXjyh = "1";
        csActivate = "1";
        qxShowSj = true;
        qxShowCbj = true;
    }
    // A pending customer return as an older file may hold it.
    static void pendingReturn(const QString& djh, std::vector<Line> lines, double yfje)
    {
        Slip s;
        s.djh = djh;
        s.yfje = s.sfje = yfje;
        s.lines = std::move(lines);
        writeReturn(s);
        execSql("update jxc_xsthd set th_status=0,th_checker='',th_chkrq='' where gl_djh=?1", {{QString(), djh}});
    }
};

// A barcode reaches the return line's quantity some way other than the keyboard (no
// key of a scan reaches a figure box). The line takes it (the dialog knows no bound),
// but the return is neither saved nor audited on save, the window keeps what was
// entered, and the books are untouched.
TEST_F(DocBounds, AReturnWithABarcodeForAQuantityIsNotSavedAndKeepsItsEntry)
{
    csShdj = "1";   // audit on save: the save itself must refuse first
    TF_Xsth* w = open();
    addGoods(w, {"10010001"});
    {
        ScriptedHooks h;
        h.expectDialog("TF_Xsth_Sele", [](QDialog* d) {
            auto* s = static_cast<TF_Xsth_Sele*>(d);
            s->tsl->setText(kBarcode);
            EXPECT_TRUE(s->btnOKClick());
            return s->result();
        });
        w->btnModiClick();
    }
    const QString n = w->djh();
    ASSERT_EQ(val("select th_sl from jxc_xsthsp where gl_djh=?1", {{QString(), n}}), kBarcode);
    const QString before = books();
    w->tnote->setText("扫码");
    {
        ScriptedHooks h;
        h.expectMessage("商品“书甲”的数量超过999,999,999.99，单据不能保存！", ui::Ok, true);
        EXPECT_FALSE(w->btnOKClick());
    }
    EXPECT_EQ(val("select count(*) from jxc_xsthd"), "0");
    EXPECT_EQ(books(), before);
    // Everything entered stays: number, line, note, and the save button.
    EXPECT_EQ(w->djh(), n);
    EXPECT_EQ(w->cxGridView->visibleRowCount(), 1);
    EXPECT_EQ(w->tnote->text(), "扫码");
    EXPECT_TRUE(w->btnOK->isEnabled());

    // Corrected in the line dialog, the same return saves and posts.
    editLine(w, "2", "30");
    {
        ScriptedHooks h;
        h.answerYes("是否确认保存");
        ASSERT_TRUE(w->btnOKClick());
    }
    EXPECT_EQ(row("select th_status,th_yfje from jxc_xsthd where gl_djh=?1", {{QString(), n}}), "1|-60");
    EXPECT_EQ(val("select kc_sl from jxc_kcsp where g_sn='10010001'"), "22");
}

// A return saved earlier with such a line (a file written before the bound) is
// refused at every audit, the pending list's audit-all going on with the others.
TEST_F(DocBounds, AReturnSavedEarlierWithSuchALineIsNotAudited)
{
    pendingReturn("XT16010610001", {{"10010001", 9787500000028.0, 9.78, 10}}, 99999999.99);
    pendingReturn("XT16010610002", {{"10010002", 1, 20, 4}}, 20);
    const QString before = books();
    const QString refusal = "商品“书甲”的数量超过999,999,999.99，单据不能审核！";
    struct Path {
        const char* name;
        std::function<void()> audit;
    } paths[] = {{"pending tab", [] { xsth::checkDj("XT16010610001"); }},
                 {"audit dialog", [] { saveXsthChecked("XT16010610001", {99999999.99, "", "现金"}); }},
                 {"posting", [] { checkXsthd("XT16010610001"); }}};
    for (const Path& p : paths) {
        try {
            p.audit();
            ADD_FAILURE() << p.name << ": audited";
        } catch (const db::Refusal& e) {
            EXPECT_EQ(e.message(), refusal) << p.name;
        }
        EXPECT_EQ(books(), before) << p.name;
    }
    EXPECT_EQ(val("select th_status from jxc_xsthd where gl_djh='XT16010610001'"), "0");

    TF_Xsth* w = open();
    w->btnSearch2Click();
    {
        ScriptedHooks h;
        h.answerYes("您的操作将审核当前列表中所有未审核的单据");
        h.expectMessage("XT16010610001：" + refusal + "\r\n");
        w->btn_CheckClick();
    }
    EXPECT_EQ(rows("select gl_djh,th_status from jxc_xsthd order by gl_djh"),
              QStringList({"XT16010610001|0", "XT16010610002|1"}));
    EXPECT_EQ(val("select kc_sl from jxc_kcsp where g_sn='10010001'"), "20");
    EXPECT_EQ(val("select kc_sl from jxc_kcsp where g_sn='10010002'"), "11");
}

// The header's total must be its lines': a window whose total box no longer agrees
// with the lines (it holds at most 99,999,999.99) does not save, and a stored header
// apart from its lines is not audited.
TEST_F(DocBounds, AHeaderTotalApartFromItsLinesIsRefused)
{
    TF_Xsth* w = open();
    addGoods(w, {"10010001"});
    editLine(w, "2", "30");
    w->tyfje->setValue(59.98);
    {
        ScriptedHooks h;
        h.expectMessage("单据的合计金额与商品明细金额之和不符，单据不能保存！", ui::Ok, true);
        EXPECT_FALSE(w->btnOKClick());
    }
    EXPECT_EQ(val("select count(*) from jxc_xsthd"), "0");

    pendingReturn("XT16010610001", {{"10010001", 2, 30, 10}}, 70);
    const QString before = books();
    try {
        xsth::checkDj("XT16010610001");
        ADD_FAILURE() << "audited";
    } catch (const db::Refusal& e) {
        EXPECT_EQ(e.message(), "单据的合计金额与商品明细金额之和不符，单据不能审核！");
    }
    EXPECT_EQ(books(), before);
}

// The sales slip, its goods issue and the cancellation of a slip's rest stop at
// their audit on such a line; nothing of them reaches the books.
TEST_F(DocBounds, SalesPostingsRefuseLinesBeyondTheBounds)
{
    const QString before = books();
    Slip slip;
    slip.yfje = slip.sfje = 60;
    slip.lines = {{"10010001", 1e10, 0.000006, 10}};   // comes to 60, but no quantity that large
    writeSlip(slip);
    execSql("update jxc_lsxssp set ls_zje=60,ls_je=60,ls_zcb=0,ls_cbj=0");
    try {
        checkLsxsd(kFirstSale);
        ADD_FAILURE() << "slip posted";
    } catch (const db::Refusal& e) {
        EXPECT_EQ(e.message(), "商品“书甲”的数量超过999,999,999.99，单据不能审核！");
    }
    EXPECT_EQ(books(), before);

    // An issue line holding a scanned code as its quantity.
    execSql("insert into jxc_ckd (gl_djh,ck_sn,kh_sn,ck_zsl,ck_rq,u_sn,a_name,ck_status) values "
            "('CK16010510001','100001','100001',1,'2016-01-05','100001','admin',0)");
    execSql("insert into jxc_cksp (gl_djh,g_sn,ck_sl,a_name,gl_djh2,id2) values "
            "('CK16010510001','10010002',?1,'admin','XS16010510001',1)",
            {{QString(), 9787500000028.0}});
    EXPECT_EQ(checkSpckDj("CK16010510001"), "商品“书乙”的数量超过999,999,999.99，单据不能审核！");
    EXPECT_EQ(val("select ck_status from jxc_ckd"), "0");
    EXPECT_EQ(books(), before);
}

} // namespace
