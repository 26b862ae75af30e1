// Customer returns with the settings the prepared data file ships: saved pending,
// audited from the pending tab, un-audited; the pending tab's line changes, deletion
// and dates; a whole-slip return as the sales query hands it over.
#include "xsth_fixture.h"

#include "foundation/docwin/pending_tab.h"
#include "foundation/settings.h"
#include "platform/ui/widgets.h"
#include "sales/sales_unaudit.h"
#include "sales/tf_modidate.h"
#include "sales/tf_xsdjcx.h"
#include "sales/tf_xsth_check.h"
#include "sales/xsdjcx_windows.h"
#include "sales/xsth_windows.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTextEdit>

using namespace sales_test;
using testing_support::ScriptedHooks;

namespace {

using sales_test::kFirstSale;

class XsthRoad : public XsthTest {
protected:
    void SetUp() override
    {
        XsthTest::SetUp();
        loadSysPara();
    }
    void TearDown() override
    {
        clearSysPara();
        XsthTest::TearDown();
    }
    // The books without what an audit leaves behind harmlessly: the stock row of the
    // discount goods that holds nothing and the month's stock record, which does not
    // depend on the return.
    static QString figures()
    {
        QStringList out;
        QString table;
        for (const QString& line : books().split('\n')) {
            if (!line.contains('|'))
                table = line;
            if (table == "jxc_kcjs" && line.contains('|'))
                continue;
            if (table == "jxc_kcsp" && line.section('|', 1, 4) == "0|0|0|0")
                continue;
            out << line;
        }
        return out.join('\n');
    }
    // Picks the first goods the picker offers through the line dialog.
    static void pick(TF_Xsth* w, const QString& qty, const QString& price)
    {
        ScriptedHooks h;
        h.expectDialog("TF_Xsth_Add", [qty, price](QDialog* d) {
            auto* a = static_cast<TF_Xsth_Add*>(d);
            EXPECT_EQ(a->cxGridView->visibleRowCount(), 1);
            a->cxGridView->view()->selectRow(0);
            a->btnSeleClick();
            EXPECT_TRUE(a->btnOKClick());
            return int(QDialog::Accepted);
        });
        h.expectDialog("TF_Xsth_Sele", [qty, price](QDialog* d) {
            auto* s = static_cast<TF_Xsth_Sele*>(d);
            s->tsl->setText(qty);
            s->tgsj->setText(price);
            s->tgsjChange();
            EXPECT_TRUE(s->btnOKClick());
            return s->result();
        });
        w->btnAddOldClick();
    }
    static void savePending(TF_Xsth* w)
    {
        ScriptedHooks h;
        h.answerYes("单据保存后处于“未审核”状态");
        ASSERT_TRUE(w->btnOKClick());
    }
    static int listed(TF_Xsth* w) { return w->pending->listGrid->visibleRowCount(); }
};

TEST_F(XsthRoad, ASavedReturnIsAuditedFromThePendingTabAndUnAuditedBackToTheSameBooks)
{
    ASSERT_NE(csShdj, QStringLiteral("1")) << "the shipped settings audit on save";
    ASSERT_TRUE(isParaTrue(csXt)) << "the shipped settings offer only goods the customer bought";
    sell(kFirstSale, {{"10010001", 3, 30, 10}}, 90);   // 17 left
    TF_Xsth* w = open();
    pick(w, "2", "30");
    const QString number = w->djh();
    EXPECT_DOUBLE_EQ(w->tyfje->value(), 60);
    EXPECT_DOUBLE_EQ(w->tssje->value(), 60);
    const QString before = figures();
    savePending(w);
    EXPECT_EQ(row("select th_yfje,th_sfje,th_status from jxc_xsthd where gl_djh=?1", {{QString(), number}}), "-60|-60|0");
    EXPECT_EQ(figures(), before);   // a pending return moves nothing

    w->cxPage->setCurrentIndex(1);
    ASSERT_EQ(listed(w), 1);
    EXPECT_EQ(w->pending->currentNumber(), number);
    EXPECT_EQ(w->pending->lineGrid->visibleRowCount(), 1);

    // Audited through the confirmation with 40 of the 60 paid back.
    {
        ScriptedHooks h;
        h.expectDialog("TF_Xsth_Check", [&](QDialog* d) {
            auto* c = static_cast<TF_Xsth_Check*>(d);
            EXPECT_EQ(c->gl_djh->text(), number);
            EXPECT_EQ(c->sh_yfje->text(), "60");
            EXPECT_DOUBLE_EQ(c->tssje->value(), 60);
            c->tssje->setValue(40);
            EXPECT_TRUE(c->btnOKClick());
            return c->result();
        });
        w->btnRCheckClick();
    }
    EXPECT_EQ(listed(w), 0);
    EXPECT_EQ(row("select th_status,th_checker,th_chkrq,th_sfje from jxc_xsthd where gl_djh=?1", {{QString(), number}}),
              "1|admin|" + today() + "|-40");
    EXPECT_EQ(row("select kc_sl,kc_zsl,kc_xssl from jxc_kcsp where g_sn='10010001'"), "19|19|1");
    EXPECT_EQ(val("select g_kc from jxc_goods where g_sn='10010001'"), "19");
    EXPECT_EQ(row("select xj_dlx,xj_je from jxc_xjyh where gl_djh=?1", {{QString(), number}}), "顾客退货|-40");
    EXPECT_EQ(row("select k_yfje,k_sfje from jxc_ysyfk where gl_djh=?1", {{QString(), number}}), "-60|-40");
    EXPECT_EQ(val("select kh_lwje from jxc_khxx where kh_sn='100001'"), "-20");   // 20 still owed to the customer

    {
        ScriptedHooks h;
        h.answerYes(QStringLiteral("您的操作将取消当前选中的已审核单据：") + number);
        ASSERT_TRUE(unCheckXsdj(number));
    }
    EXPECT_EQ(figures(), before);
    w->btnSearch2Click();
    EXPECT_EQ(listed(w), 1);   // pending again
}

TEST_F(XsthRoad, PendingLinesChangeTheAmountsAndTheLastOneTakesTheReturn)
{
    sell(kFirstSale, {{"10010001", 3, 30, 10}}, 90);
    execSql("insert into jxc_khxx (kh_sn,kh_name,kh_forbid) values ('100002','城东小学',0)");
    TF_Xsth* w = open();
    pick(w, "1", "30");
    savePending(w);
    const QString n = val("select gl_djh from jxc_xsthd");
    // a discount line copied with a whole slip counts in the pending amounts
    execSql("insert into jxc_xsthsp (gl_djh,g_sn,a_name,th_sl,th_dj,th_zje) values (?1,'00000000','admin',0,0,-5)",
            {{QString(), n}});
    selKhSn = "100002";   // the entry tab's customer stays whatever a pending return is changed
    w->btnSearch2Click();
    docwin::PendingTab* t = w->pending;
    ASSERT_EQ(t->currentNumber(), n);
    {
        ScriptedHooks h;
        h.expectDialog("TF_Xsth_Add", [](QDialog* d) {
            auto* a = static_cast<TF_Xsth_Add*>(d);
            EXPECT_EQ(a->customer(), "100001");
            a->AddGoods("10010002");
            EXPECT_TRUE(a->btnOKClick());
            return int(QDialog::Accepted);
        });
        w->btnAddClick();
    }
    EXPECT_EQ(selKhSn, "100002");
    EXPECT_EQ(row("select th_yfje,th_sfje from jxc_xsthd where gl_djh=?1", {{QString(), n}}), "-45|-45");
    // with the paid amount kept apart only the amount owed changes
    csXsje = "1";
    {
        ScriptedHooks h;
        h.expectDialog("TF_Xsth_Sele", [](QDialog* d) {
            auto* s = static_cast<TF_Xsth_Sele*>(d);
            s->tsl->setText("2");
            EXPECT_TRUE(s->btnOKClick());
            return s->result();
        });
        w->btnTab2ModiClick();   // the first line, 书甲
    }
    EXPECT_EQ(row("select th_yfje,th_sfje from jxc_xsthd where gl_djh=?1", {{QString(), n}}), "-75|-45");
    // Had the return come from a whole slip, the slip is returnable again once it goes.
    execSql("update jxc_lsxsd set ls_th=1,ls_fdmc=?1", {{QString(), n}});
    for (int i = 0; i < 3; ++i) {
        ScriptedHooks h;
        h.answerYes("您确定要删除当前选中的商品吗！");
        w->btnDeleClick();
    }
    EXPECT_EQ(val("select count(*) from jxc_xsthd"), "0");
    EXPECT_EQ(row("select ls_th,ls_fdmc from jxc_lsxsd where gl_djh=?1", {{QString(), kFirstSale}}), "0|");
    EXPECT_EQ(listed(w), 0);
    EXPECT_FALSE(w->pending->btnLineAdd->isEnabled());
}

TEST_F(XsthRoad, AuditAllIsStoppedByAStockTakeDatedAfterToday)
{
    sell(kFirstSale, {{"10010001", 3, 30, 10}}, 90);
    TF_Xsth* w = open();
    pick(w, "1", "30");
    savePending(w);
    pick(w, "1", "30");
    savePending(w);
    execSql("insert into jxc_kcpd (gl_djh,pd_rq,pd_status,ck_sn) values ('PD1',?1,0,'100001')",
            {{QString(), QDate::currentDate().addDays(3).toString("yyyy-MM-dd")}});
    w->btnSearch2Click();
    ASSERT_EQ(listed(w), 2);
    {
        ScriptedHooks h;
        h.answerYes("您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）");
        h.expectMessage("还有未审核的库存盘点单");
        h.expectMessage("还有未审核的库存盘点单");
        w->btn_CheckClick();
    }
    EXPECT_EQ(listed(w), 2);
    EXPECT_EQ(val("select count(*) from jxc_goodslist where gl_flag='xt'"), "0");
    execSql("delete from jxc_kcpd");
    {
        ScriptedHooks h;
        h.answerYes("您的操作将审核当前列表中所有未审核的单据");
        w->btn_CheckClick();
    }
    EXPECT_EQ(listed(w), 0);
    EXPECT_EQ(val("select kc_sl from jxc_kcsp where g_sn='10010001'"), "19");
}

TEST_F(XsthRoad, AuditConfirmationNoteAccountAndAReturnAuditedMeanwhile)
{
    sell(kFirstSale, {{"10010001", 3, 30, 10}}, 90);
    TF_Xsth* w = open();
    pick(w, "1", "30");
    savePending(w);
    const QString n = val("select gl_djh from jxc_xsthd");
    execSql("update jxc_xsthd set th_kmmc='工行帐号'");
    w->btnSearch2Click();
    {
        // the account box is hidden with the cash function off, and still decides
        ASSERT_FALSE(isParaTrue(csXjyh));
        TF_Xsth_Check dlg(w);
        dlg.formActivate();
        EXPECT_EQ(dlg.comYhzh->currentText(), "工行帐号");
        EXPECT_FALSE(dlg.comYhzh->isVisibleTo(&dlg));
        dlg.tnote->setPlainText(QString("换'货\"") + QString(120, QChar('n')));
        EXPECT_TRUE(dlg.btnOKClick());
    }
    const QString note = val("select th_note from jxc_xsthd where gl_djh=?1", {{QString(), n}});
    EXPECT_EQ(note.size(), 100);
    EXPECT_FALSE(note.contains('\'') || note.contains('"')) << note.toStdString();
    EXPECT_EQ(val("select xj_kmmc from jxc_xjyh where gl_djh=?1", {{QString(), n}}), "工行帐号");

    // A pending copy of a number another path audited meanwhile: only the copy goes.
    execSql("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,u_sn,th_xsrq,th_yfje,th_sfje,th_status,a_name) "
            "values (?1,'100001','100001','100001',?2,-30,-30,0,'admin')",
            {{QString(), n}, {QString(), today()}});
    w->btnSearch2Click();
    ASSERT_EQ(listed(w), 1);
    {
        TF_Xsth_Check dlg(w);
        dlg.formActivate();
        EXPECT_FALSE(dlg.btnOKClick());
    }
    EXPECT_EQ(val("select count(*) from jxc_xsthd where gl_djh=?1", {{QString(), n}}), "1");
    EXPECT_EQ(val("select count(*) from jxc_xjyh where gl_djh=?1", {{QString(), n}}), "1");
}

TEST_F(XsthRoad, WholeSlipReturnFromTheSalesQueryBothWays)
{
    registerXsthWindows();
    registerXsdjcxWindows();
    // A slip with a gift line and a discount line, settled by the amount received.
    Slip s;
    s.djh = kFirstSale;
    s.yfje = 100;
    s.sfje = 90;
    s.note = "整单";
    s.lines = {{"10010001", 2, 50, 10}, {"10010002", 1, 0, 4, "(赠品)"}, {"00000000", 0, 0, 0}};
    writeSlip(s);
    execSql("update jxc_lsxssp set ls_zje=-10,ls_je=-10 where g_sn='00000000'");
    checkLsxsd(kFirstSale);
    const QString slipLines = "10010001|50|2|100;10010002|0|1|0;00000000|0|0|-10";
    auto returnLines = [](const QString& n) {
        return rows("select g_sn,th_dj,th_sl,th_zje from jxc_xsthsp where gl_djh=?1 order by id", {{QString(), n}}).join(";");
    };
    // The query shows 2016's documents; the operator picks the slip and returns it whole.
    auto pickSlip = [](QDialog* d) {
        auto* q = static_cast<TF_Xsdjcx*>(d);
        q->tdate1->setText("2016-01-01");
        q->tdate2->setText("2016-12-31");
        q->btnSearch2Click();
        EXPECT_EQ(q->cxGrid2View->visibleRowCount(), 1);
        EXPECT_TRUE(q->btn_Zdth->isEnabled());
        q->cxGrid2View->setCurrentViewRow(0);
        q->btn_ZdthClick();
        return q->result();
    };

    // From the return window's own button: the slip comes under this window's number.
    {
        TF_Xsth* w = open();
        ASSERT_TRUE(w->btnZdth->isEnabled());
        const QString n = w->djh();
        {
            ScriptedHooks h;
            h.expectDialog("TF_Xsdjcx", pickSlip);
            w->btnZdthClick();
        }
        EXPECT_EQ(selDjh, kFirstSale);
        EXPECT_EQ(w->djh(), n);
        EXPECT_EQ(returnLines(n), slipLines);
        EXPECT_DOUBLE_EQ(w->tyfje->value(), 100);
        EXPECT_DOUBLE_EQ(w->tssje->value(), 90);
        EXPECT_EQ(w->tnote->text(), "整单");
        EXPECT_FALSE(w->tkh->isEnabled());
        EXPECT_FALSE(w->comCk->isEnabled());
        EXPECT_TRUE(w->btnModi->isVisibleTo(w));
        EXPECT_FALSE(w->btnSeleGhs->isVisibleTo(w));
        // closing without saving drops the drafts and the hand-over
        ScriptedHooks h;
        h.answerNo("当前单据还未保存，是否保存？");
        EXPECT_TRUE(w->formCloseQuery());
        EXPECT_TRUE(selDjh.isEmpty());
        EXPECT_EQ(val("select count(*) from jxc_xsthsp"), "0");
    }

    // From the query opened by the main window: it opens the return window, prepared.
    QString n;
    {
        ScriptedHooks h;
        h.expectDialog("TF_Xsdjcx", pickSlip);
        h.expectDialog("TF_Xsth", [&n, &slipLines, &returnLines](QDialog* d) {
            auto* w = static_cast<TF_Xsth*>(d);
            n = w->djh();
            EXPECT_EQ(returnLines(n), slipLines);
            EXPECT_EQ(w->comCk->currentText(), "主仓库");
            EXPECT_EQ(w->comUser->currentText(), "默认员工");
            EXPECT_EQ(w->tkh->text(), "普通客户");
            EXPECT_DOUBLE_EQ(w->tssje->value(), 90);
            EXPECT_TRUE(w->btnOKClick());
            return int(QDialog::Accepted);
        });
        h.answerYes("单据保存后处于“未审核”状态");
        ui::openWindow("TF_Xsdjcx");
    }
    ASSERT_TRUE(n.startsWith("XT"));
    EXPECT_TRUE(selDjh.isEmpty());
    EXPECT_EQ(row("select ls_th,ls_fdmc from jxc_lsxsd where gl_djh=?1", {{QString(), kFirstSale}}), "1|" + n);
    EXPECT_EQ(row("select th_yfje,th_sfje from jxc_xsthd where gl_djh=?1", {{QString(), n}}), "-100|-90");

    // A new date renumbers the return; the slip's mark follows it.
    TF_Xsth* w = open();
    {
        ScriptedHooks h;
        h.expectDialog("TF_ModiDate", [](QDialog* d) {
            auto* f = static_cast<TF_ModiDate*>(d);
            f->dateCg->setText("2016-01-09");
            f->btnSaveClick();
            return f->result();
        });
        w->btn_DateClick();
    }
    const QString renamed = w->pending->currentNumber();
    EXPECT_EQ(renamed, "XT16010910001");
    EXPECT_EQ(row("select th_xsrq from jxc_xsthd where gl_djh=?1", {{QString(), renamed}}), "2016-01-09");
    EXPECT_EQ(returnLines(renamed), slipLines);
    EXPECT_EQ(val("select ls_fdmc from jxc_lsxsd where gl_djh=?1", {{QString(), kFirstSale}}), renamed);

    // Deleting the pending return makes the slip returnable again.
    {
        ScriptedHooks h;
        h.answerYes("您确定要删除“待审核”单据吗！");
        w->btn_DeleClick();
    }
    EXPECT_EQ(row("select ls_th,ls_fdmc from jxc_lsxsd where gl_djh=?1", {{QString(), kFirstSale}}), "0|");
    EXPECT_EQ(val("select count(*) from jxc_xsthsp"), "0");
}

} // namespace
