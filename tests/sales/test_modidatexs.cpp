/*
 * Exercises the dialog that corrects a pending sales slip: its date, customer, warehouse, freight,
 * packing and invoice number. The fixture writes one slip and a second warehouse that lacks one of
 * its goods; edit() selects the slip, shows the dialog and lets a script play the operator. The
 * tests then read header and lines back from the database, to see what a save wrote or that a
 * refusal wrote nothing. One test goes on to audit the slip and follows its cost into the goods
 * ledger.
 */
#include "sales_fixture.h"
#include "../support/scripted_hooks.h"

#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/ui/widgets.h"
#include "foundation/ledger.h"
#include "sales/spxs_save.h"
#include "sales/tf_modidatexs.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <tuple>

using namespace sales_test;
using testing_support::ScriptedHooks;

namespace {

class ModiDateXs : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        csKddy = "1";
        csKp = "1";
        // With csKc at 0 a shortage refuses the save; the warehouse test later sets it to 1 and
        // gets a question instead.
        csKc = "0";
        modiDateOk.clear();
        execSql("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid) values ('100002','书友会','SYH',0)");
        // Warehouse 100002 keeps only the first goods, and little of it.
        execSql("insert into jxc_ckxx (ck_sn,ck_name,ck_asn) values ('100002','门市仓库','100001,')");
        execSql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) values ('10010001','100002',1,1,10,0)");
        Slip s;
        // 80 is the sum of the two lines below, 2 x 30 + 1 x 20.
        s.yfje = 80;
        s.sfje = 50;
        s.fpje = 80;
        s.yf = 6;
        s.yffs = "我方付运费";
        s.lines = {{"10010001", 2, 30, 10}, {"10010002", 1, 20, 4}};
        writeSlip(s);
        // edit() selects slips with ls_status=0, so the slip has to be pending and without a
        // checker.
        execSql("update jxc_lsxsd set ls_status=0,ls_checker='',ls_chkrq=''");
        // A further line under another operator's name and without a cost. It shows that
        // renumbering takes along the lines of other operators.
        execSql("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_dj,ls_zje,a_name) values ('XS16010510001','10010002',1,20,20,'other')");
    }
    void TearDown() override
    {
        ui::destroyAllForms();
        modiDateOk.clear();
        SalesTest::TearDown();
    }

    // Opens the dialog on the pending slip; `drive` plays the operator.
    static int edit(ScriptedHooks& hooks, std::function<void(TF_ModiDateXs*)> drive)
    {
        // The slip must match a customer, a warehouse and a user, or the joins drop it and the
        // dialog has nothing to work on. The newest pending slip comes first.
        openQuerySql(DM().Q("Q_Shdj"), "select a.*,b.kh_name,c.ck_name,d.u_name from jxc_lsxsd a,jxc_khxx b,jxc_ckxx c,"
                                       "jxc_user d where a.kh_sn=b.kh_sn and a.ck_sn=c.ck_sn and a.u_sn=d.u_sn and "
                                       "a.ls_status=0 order by a.id desc");
        hooks.expectDialog("TF_ModiDateXs", [drive](QDialog* d) {
            auto* f = static_cast<TF_ModiDateXs*>(d);
            drive(f);
            // Hands back the result set by the dialog's own handlers, so a script that never saves
            // cannot report Accepted.
            return f->result();
        });
        return ui::keptForm(F_ModiDateXs)->showModal();
    }
    static QString header()
    {
        return row("select gl_djh,kh_sn,ck_sn,ls_xsrq,ls_fpno,ls_fpje,ls_yf,ls_bzf,ls_yffs,ls_yfje,ls_sfje,u_sn,ht_sn "
                   "from jxc_lsxsd");
    }
    // Ordered by id, so lists taken before and after a save can be compared line by line.
    static QStringList lines() { return rows("select gl_djh,g_sn,a_name,ls_sl,ls_dj,ls_zje,ls_cbj from jxc_lsxssp order by id"); }
};

TEST_F(ModiDateXs, SavedUnchangedKeepsTheSlipAndANewDayRenumbersIt)
{
    const QString before = header();
    ScriptedHooks hooks;
    EXPECT_EQ(edit(hooks,
                   [](TF_ModiDateXs* f) {
                       EXPECT_EQ(f->gldjh->text(), "XS16010510001");
                       EXPECT_EQ(f->dateCg->text(), "2016-01-05");
                       EXPECT_EQ(f->comKh->currentText(), "普通客户");
                       EXPECT_EQ(f->comCk2->currentSn(), "100001");
                       EXPECT_DOUBLE_EQ(f->tyf->value(), 6);
                       EXPECT_TRUE(f->chkYf->isChecked());
                       EXPECT_EQ(f->tfpno->text(), "FP1");
                       EXPECT_TRUE(f->btnSaveClick());
                   }),
              int(QDialog::Accepted));
    EXPECT_EQ(modiDateOk, "1");
    EXPECT_EQ(header(), before);
    EXPECT_EQ(val("select count(*) from jxc_htgl"), "0");   // no contract, none written

    // A new day and customer; the contract follows, the lines of every operator too.
    execSql("update jxc_lsxsd set ht_sn='100001'");
    execSql("insert into jxc_htgl (ht_sn,gl_djh,ghs_sn) values ('100001','XS16010510001','100001')");
    // This line occupies XS16010710001 without belonging to the slip, so the slip moved to that
    // day must get 10002.
    execSql("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,a_name) values ('XS16010710001','10010001',1,'admin')");
    const QStringList linesBefore = lines();
    QStringList numbers;
    edit(hooks, [&numbers](TF_ModiDateXs* f) {
        f->dateCg->setText("2016-01-07");
        numbers << f->gldjh->text();
        // Back on its first day the slip gets XS16010510002, since its own stored number still
        // holds 10001.
        f->dateCg->setText("2016-01-05");
        numbers << f->gldjh->text();
        // Nothing was saved in between, so this third change gives XS16010710002 again.
        f->dateCg->setText("2016-01-07");
        f->comKh->selectText("书友会");
        f->tyf->setValue(0);
        f->tbzf->setValue(5);
        f->chkYf->setChecked(false);
        EXPECT_TRUE(f->btnSaveClick());
    });
    EXPECT_EQ(numbers, QStringList({"XS16010710002", "XS16010510002"}));
    EXPECT_EQ(F_ModiDateXs->savedNumber(), "XS16010710002");
    // Freight is 0 but packing is 5, so a payer is still written: 对方付运费, as the box was unticked.
    EXPECT_EQ(header(), "XS16010710002|100002|100001|2016-01-07|FP1|80|0|5|对方付运费|80|50|100001|100001");
    QStringList expected = linesBefore;
    // Only lines with the slip's old number are rewritten; the foreign XS16010710001 line must
    // come back as it was.
    for (QString& l : expected)
        l.replace("XS16010510001", "XS16010710002");
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(row("select gl_djh,ghs_sn from jxc_htgl"), "XS16010710002|100002");
}

// 修改 moves the pending slip to another warehouse; its lines keep the cost they
// were priced at in the first. At audit they cost what leaves the warehouse the slip
// is audited from: its average, which its value falls by.
TEST_F(ModiDateXs, AMovedSlipCostsWhatLeavesTheWarehouseItIsAuditedFrom)
{
    execSql("delete from jxc_lsxssp where a_name='other'");   // a line without figures would be refused
    execSql("delete from jxc_kcsp where ck_sn='100002'");
    for (const auto& [g, sl, je] : {std::tuple{"10010001", 5.0, 108.5}, std::tuple{"10010002", 4.0, 26.0}}) {
        // Dated 2016-01-03, before the slip's day, so the goods are in the warehouse when the slip
        // takes them out. The running figures go in as 0, and the cost reset is then run on this
        // row; its id comes from lastInsertId, so no other insert may come between.
        execSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,gl_sqsl,gl_sqje,gl_kc,"
                "gl_kczje,gl_pjjj) values ('cj','CJ16010310001','2016-01-03',?1,'100002',?2,?3,?3,0,0,0,0,0)",
                {{QString(), QString::fromLatin1(g)}, {QString(), sl}, {QString(), je}});
        resetGoodsListCost(QString::number(ADOConn().lastInsertId()), "0");
        // The average is value over quantity: 108.5 / 5 = 21.7 and 26 / 4 = 6.5. The warehouse's
        // ck_asn still names only the first goods, yet the move is accepted once both have a stock
        // row.
        execSql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) values (?1,'100002',?2,?2,round(?3/?2,3),0)",
                {{QString(), QString::fromLatin1(g)}, {QString(), sl}, {QString(), je}});
    }
    ScriptedHooks hooks;
    edit(hooks, [](TF_ModiDateXs* f) {
        EXPECT_EQ(f->comCk2->currentSn(), "100001");
        f->comCk2->selectSn("100002");
        EXPECT_TRUE(f->btnSaveClick());
    });
    ASSERT_EQ(val("select ck_sn from jxc_lsxsd"), "100002");
    ASSERT_EQ(val("select ls_cbj from jxc_lsxssp where g_sn='10010001'"), "10");   // still priced at 主仓库's 10
    ASSERT_TRUE(spxs::checkDj("XS16010510001"));

    // 书甲 leaves 门市仓库 at 21.7, 书乙 at 6.5
    EXPECT_EQ(rows("select g_sn,ls_sl,ls_cbj,ls_zcb from jxc_lsxssp order by id"),
              QStringList({"10010001|2|21.7|43.4", "10010002|1|6.5|6.5"}));
    // Value before less value after must equal the cost of the line: 108.5 - 65.1 = 43.4 for the
    // first goods. Rounding to six places keeps floating-point residue out of the comparison.
    EXPECT_EQ(rows("select g_sn,gl_cbj,gl_zcb,round(gl_sqje-gl_kczje,6) from jxc_goodslist where gl_djh='XS16010510001' "
                   "order by id"),
              QStringList({"10010001|21.7|43.4|43.4", "10010002|6.5|6.5|6.5"}));
}

TEST_F(ModiDateXs, FreightAndPackingZeroLeaveNoPayer)
{
    ScriptedHooks hooks;
    edit(hooks, [](TF_ModiDateXs* f) {
        f->tyf->setValue(0);
        f->tbzf->setValue(0);
        // The box stays ticked, so the empty ls_yffs checked below follows from both amounts being
        // 0 and not from the box.
        EXPECT_TRUE(f->chkYf->isChecked());
        EXPECT_TRUE(f->btnSaveClick());
    });
    EXPECT_EQ(row("select ls_yf,ls_bzf,ls_yffs from jxc_lsxsd"), "0|0|");
}

TEST_F(ModiDateXs, TheWarehouseChecksRefuseAndWriteNothing)
{
    const QString before = header();
    const QStringList linesBefore = lines();
    ScriptedHooks hooks;
    auto refused = [&hooks](const QString& text, const std::function<void(TF_ModiDateXs*)>& change) {
        edit(hooks, [&](TF_ModiDateXs* f) {
            // Date and invoice number are changed before each refused save, so a partial write
            // would show in the header or the lines compared at the end.
            f->dateCg->setText("2016-01-08");
            f->tfpno->setText("FP9");
            change(f);
            hooks.expectMessage(text, ui::Ok, true);
            EXPECT_FALSE(f->btnSaveClick());
            // A refusal leaves the dialog open and not accepted; the script has to leave it by the
            // exit button.
            EXPECT_NE(f->result(), int(QDialog::Accepted));
            f->btnExitClick();
        });
        EXPECT_TRUE(modiDateOk.isEmpty());
    };
    // A warehouse without the second goods.
    refused("当前仓库中不存在商品：“10010002”，不能更换仓库！", [](TF_ModiDateXs* f) { f->comCk2->selectSn("100002"); });
    // The warehouse unchanged but short of stock: the invoice cannot be changed either.
    execSql("update jxc_kcsp set kc_zsl=1 where g_sn='10010001' and ck_sn='100001'");
    // One is in stock where the slip sells two. The script adds no change of its own, so the stock
    // check must also run when the warehouse stays the same.
    refused("该单据中至少一种商品库存不足，\r\n\r\n“10010001”：不能销售！", [](TF_ModiDateXs*) {});
    EXPECT_EQ(header(), before);
    EXPECT_EQ(lines(), linesBefore);

    // Negative stock allowed: the operator is asked, and Yes saves.
    csKc = "1";
    edit(hooks, [&hooks](TF_ModiDateXs* f) {
        // No makes the save return false with the dialog still open, and the next click asks the
        // same question again.
        hooks.answerNo("“10010001”：销售将会出现负库存，是否继续？");
        EXPECT_FALSE(f->btnSaveClick());
        hooks.answerYes("“10010001”：销售将会出现负库存，是否继续？");
        EXPECT_TRUE(f->btnSaveClick());
    });
    EXPECT_EQ(modiDateOk, "1");
}

} // namespace
