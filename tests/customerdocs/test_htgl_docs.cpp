// The purchase and sales windows with the contract windows registered: their contract
// buttons are on, and a contract made from a receipt or slip is stored with it and
// shown again from the pending tab and from the query once audited.
#include "cdocs_fixture.h"
#include "customerdocs/htgl_windows.h"
#include "customerdocs/tf_htgl_chakan.h"
#include "customerdocs/tf_htgl_sele.h"
#include "foundation/docwin/pending_tab.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgjh_post.h"
#include "purchasing/cgjh_windows.h"
#include "purchasing/jthcx_windows.h"
#include "purchasing/tf_cgjh.h"
#include "purchasing/tf_jthcx.h"
#include "sales/spxs_save.h"
#include "sales/spxs_windows.h"
#include "sales/tf_spxs.h"
#include "sales/tf_xsdjcx.h"
#include "sales/xsdjcx_windows.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using cdocs_test::CdocsTest;

namespace {

// Drives the purchase and the sales window from a scanned barcode to the audited document,
// answering dialogs through expectations queued in hooks before the click that opens them. The
// editor's callback types and saves the contract, and its number comes back through the global
// passValue. Both tests then take the same path: contract, save, pending tab, audit, query, with
// the contract viewer checked at two points on the way. The order matters, because the query is
// asked only after the audit has succeeded.
class HtglDocs : public CdocsTest {
protected:
    void SetUp() override
    {
        CdocsTest::SetUp();
        registerHtglWindows();
        // These settings are globals, so they get a known "0" here whatever an earlier test left
        // in them. The three set to "1" below are the exceptions these tests depend on.
        for (QString* s : {&csShdj, &csCgje, &csDjzddy, &csDjrq, &csCgdj, &csSpck, &csXsdj, &csXsje, &csKp, &csSprk,
                           &csCgyh, &csBarunique})
            *s = QStringLiteral("0");
        csKc = QStringLiteral("1");
        csXsjgts = QStringLiteral("1");
        csHt = QStringLiteral("1");
        qxShowCbj = qxShowSj = true;
        // The goods start with no stock, which is enough for a purchase; the sales test raises the
        // stock to 10 before it sells. Both tests add their line by typing the barcode TM1.
        execSql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_kc,g_cgpl,g_pjjj,g_scjj,g_jj,g_sj,g_sj2,g_lsj,g_jy,"
                "g_sptm) values ('10010001','三国演义','SGYY','本',0,0,20,18,20,30,25,40,0,'TM1')");
    }
    // The contract editor as a document window opens it: the party and handler come
    // from the document and can not be changed.
    void expectNewContract(const QString& party, const QString& handler, const QString& name)
    {
        // The callback runs later, when the window opens the editor, so it copies party, handler
        // and name; references to these parameters would be dead by then.
        hooks->expectDialog(QStringLiteral("TF_Htgl_Sele"), [=](QDialog* d) {
            auto* e = static_cast<TF_Htgl_Sele*>(d);
            EXPECT_EQ(e->tghs->text(), party);
            EXPECT_FALSE(e->tghs->isEnabled());
            EXPECT_FALSE(e->btnSeleGhs->isEnabled());
            EXPECT_EQ(e->comUser->currentText(), handler);
            EXPECT_EQ(editMode, "add");
            e->tname->setText(name);
            e->btnSaveClick();
            return int(QDialog::Accepted);
        });
    }
    void expectViewer(const QString& name, const QString& party)
    {
        // The viewer is only read here, so it is closed with Rejected.
        hooks->expectDialog(QStringLiteral("TF_Htgl_Chakan"), [=](QDialog* d) {
            auto* v = static_cast<TF_Htgl_Chakan*>(d);
            EXPECT_EQ(v->lname->text(), name);
            EXPECT_EQ(v->lghs->text(), party);
            return int(QDialog::Rejected);
        });
    }
    static void selectRow(ui::DataGrid* g, const char* field, const QString& value)
    {
        db::DataSet* ds = g->dataSet();
        ASSERT_TRUE(ds && ds->active());
        // View rows and data set rows are numbered apart: the cell is read through sourceRow(r),
        // while setCurrentViewRow takes the view row itself.
        for (int r = 0; r < g->visibleRowCount(); ++r)
            if (ds->cellText(g->sourceRow(r), ds->fieldIndex(QLatin1String(field))) == value) {
                g->setCurrentViewRow(r);
                return;
            }
        FAIL() << value.toStdString() << " not shown";
    }
};

} // namespace

TEST_F(HtglDocs, PurchaseReceiptPendingTabAndQuery)
{
    registerCgjhWindows();
    registerJthcxWindows();
    TF_Cgjh* w = ui::keptForm(F_Cgjh);
    w->formActivate();
    EXPECT_TRUE(w->btnHt->isEnabled());
    EXPECT_TRUE(w->pending->btnContract->isEnabled());
    w->tSptm->setText(QStringLiteral("TM1"));
    w->tSptmKeyDown(Qt::Key_Return);
    // Kept before the save, because this number is the key for the later checks in jxc_jhd, in the
    // pending list and in the query.
    const QString jSn = w->number();
    expectNewContract(QStringLiteral("普通供货商"), w->comUser->currentText(), QStringLiteral("纸张采购合同"));
    w->btnHtClick();
    EXPECT_EQ(passValue, "100001");
    EXPECT_EQ(w->LHtMsg->text(), "合同编号：100001");
    EXPECT_TRUE(editMode.isEmpty());

    // the same contract again: the editor modifies it
    hooks->expectDialog(QStringLiteral("TF_Htgl_Sele"), [](QDialog* d) {
        auto* e = static_cast<TF_Htgl_Sele*>(d);
        EXPECT_EQ(e->tname->text(), "纸张采购合同");
        e->tname->setText(QStringLiteral("纸张采购合同（二）"));
        e->btnSaveClick();
        return int(QDialog::Accepted);
    });
    w->btnHtClick();
    // The number is still 100001, so the second visit changed the stored contract and did not
    // create another.
    EXPECT_EQ(passValue, "100001");

    hooks->answerYes(QStringLiteral("单据保存后处于“未审核”状态"));
    ASSERT_TRUE(w->btnOKClick());
    EXPECT_EQ(val("select ht_sn from jxc_jhd where j_sn=?1", {{QString(), jSn}}), "100001");
    // gl_djh ties the contract to the receipt, and ht_type is ghs for a supplier, where the sales
    // test expects kh. The name ending in （二） is the text from the second visit.
    EXPECT_EQ(row("select gl_djh,ghs_sn,ht_type,ht_name from jxc_htgl"), jSn + "|100001|ghs|纸张采购合同（二）");

    w->pending->search();
    selectRow(w->pending->listGrid, "j_sn", jSn);
    expectViewer(QStringLiteral("纸张采购合同（二）"), QStringLiteral("普通供货商"));
    w->pending->viewContract();
    // Viewing from the pending tab leaves seleFlag at "0", while viewing from the query further
    // down leaves it empty.
    EXPECT_EQ(seleFlag, "0");

    ASSERT_TRUE(checkCgjhDj(jSn));
    TF_Jthcx* q = ui::keptForm(F_Jthcx);
    q->formActivate();
    EXPECT_TRUE(q->btnRHt->isEnabled());
    q->tdate1->setDate(QDate::currentDate());
    q->btnSearch2Click();
    selectRow(q->cxGrid2View, "djh", jSn);
    expectViewer(QStringLiteral("纸张采购合同（二）"), QStringLiteral("普通供货商"));
    q->btnRHtClick();
    EXPECT_TRUE(seleFlag.isEmpty());
}

TEST_F(HtglDocs, SalesSlipPendingTabAndQuery)
{
    registerSpxsWindows();
    registerXsdjcxWindows();
    execSql("update jxc_goods set g_kc=10 where g_sn='10010001'");
    // Stock is kept both as a total on the goods and per warehouse, so both places are given the
    // same 10.
    execSql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) values ('10010001','100001',10,10,20,0)");
    TF_Spxs* w = ui::keptForm(F_Spxs);
    w->formActivate();
    EXPECT_TRUE(w->btnHt()->isEnabled());
    EXPECT_TRUE(w->pending()->btnContract->isEnabled());
    w->tTm()->setText(QStringLiteral("TM1"));
    w->tTmEnter();
    const QString djh = w->djh();
    expectNewContract(w->tkh()->text(), w->comUser()->currentText(), QStringLiteral("教材销售合同"));
    w->btnHtClick();
    EXPECT_EQ(passValue, "100001");
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("LHtMsg"))->text(), "合同编号：100001");

    hooks->answerYes(QStringLiteral("单据保存后处于“未审核”状态"));
    ASSERT_TRUE(w->btnSaveClick());
    EXPECT_EQ(val("select ht_sn from jxc_lsxsd where gl_djh=?1", {{QString(), djh}}), "100001");
    // The contract row carries the slip's number and the slip carries the contract's number, so
    // the link can be followed from either side.
    EXPECT_EQ(row("select gl_djh,ghs_sn,ht_type from jxc_htgl"), djh + "|100001|kh");

    w->pending()->search();
    selectRow(w->pending()->listGrid, "gl_djh", djh);
    expectViewer(QStringLiteral("教材销售合同"), QStringLiteral("普通客户"));
    w->pending()->viewContract();

    ASSERT_TRUE(spxs::checkDj(djh));
    TF_Xsdjcx* q = ui::keptForm(F_Xsdjcx);
    q->formActivate();
    q->tdate1->setDate(QDate::currentDate());
    q->btnSearch2Click();
    // The test calls this itself before it reads the button's state.
    q->updatePopupMenus();
    EXPECT_TRUE(q->btnRHt->isEnabled());
    selectRow(q->cxGrid2View, "gl_djh", djh);
    expectViewer(QStringLiteral("教材销售合同"), QStringLiteral("普通客户"));
    q->btnRHtClick();
    EXPECT_TRUE(seleFlag.isEmpty());
}
