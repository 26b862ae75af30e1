/*
 * Drives the dialog that changes a pending receipt's date, supplier, warehouse, invoice and
 * freight, and compares the purchase tables before and after. SetUp files one receipt with a
 * contract and another operator's line, edit() runs a lambda inside the modal dialog, and
 * snapshots of the tables show what was written. The dialog takes its receipt from the current row
 * of the Q_Shdj dataset, so the pending list has to be open first. A save reports back through the
 * global modiDateOk and through savedNumber() on the kept form.
 */
#include "purch_fixture.h"

#include "foundation/datamodule.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgjh_windows.h"
#include "purchasing/tf_modidatejh.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>

using purch_test::PurchTest;

namespace {

class ModiDateJh : public PurchTest {
protected:
    void SetUp() override
    {
        PurchTest::SetUp();
        csKddy = QStringLiteral("1");
        csKp = QStringLiteral("1");
        // This is a global, so a value left by an earlier test would pass for a save made in this
        // one.
        modiDateOk.clear();
        execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values ('100002','新华书店','XHSD',0)"));
        execSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name,ck_asn) values ('100002','二号仓库','100002,')"));
        Receipt r;
        r.fpje = 30;
        r.freight = 12;
        r.yffs = QStringLiteral("我方付运费");
        r.sf = 20;
        receipt(r, {{"10010001", 2, 10}, {"10010002", 3, 5}});
        // another operator's line under the same number, and the document's contract
        execSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values "
                               "('CJ16030110001','10010002',1,1,1,'other')"));
        execSql(QStringLiteral("insert into jxc_htgl (ht_sn,gl_djh,ghs_sn,ht_name) values "
                               "('100001','CJ16030110001','100001','合同'),('100002','CJ16030110009','100001','另一合同')"));
        // No where clause is needed, because the receipt filed above is the only header in the
        // table at this point.
        execSql(QStringLiteral("update jxc_jhd set ht_sn='100001'"));
    }
    void TearDown() override
    {
        // The dialog is a kept form that outlives each showModal(), and tests read savedNumber()
        // from it afterwards. It is therefore destroyed here, before the base fixture is torn
        // down.
        ui::destroyAllForms();
        modiDateOk.clear();
        PurchTest::TearDown();
    }

    // The pending list as the receipt window's pending tab opens it.
    static void openPending()
    {
        // The joins are inner joins, so a receipt whose supplier, warehouse or user row is missing
        // drops out of the list. The order by id desc puts the newest pending receipt first.
        openQuerySql(DM().Q(QStringLiteral("Q_Shdj")),
                     QStringLiteral("select a.*,a.j_yfje-a.j_sfje-a.j_yhje as wfje,b.ghs_name,c.ck_name,d.u_name from "
                                    "jxc_jhd a,jxc_ghsxx b,jxc_ckxx c,jxc_user d where a.ghs_sn=b.ghs_sn and "
                                    "a.ck_sn=c.ck_sn and a.u_sn=d.u_sn and a.j_status=0 order by a.id desc"));
    }
    // Opens the dialog on the pending list's current row; `drive` plays the operator.
    int edit(std::function<void(TF_ModiDateJh*)> drive)
    {
        // The list is queried again for each edit, so a second edit in the same test sees what the
        // first one saved or what the test wrote in between.
        openPending();
        // The handler has to be registered before showModal(), which blocks until the dialog is
        // done. It returns the dialog's own result(), so a test sees whether the save or the exit
        // really set Accepted or Rejected.
        hooks->expectDialog(QStringLiteral("TF_ModiDateJh"), [drive](QDialog* d) {
            auto* f = static_cast<TF_ModiDateJh*>(d);
            drive(f);
            return f->result();
        });
        return ui::keptForm(F_ModiDateJh)->showModal();
    }
    static QString header()
    {
        // Takes in the fields the dialog edits and also those it must leave alone, such as the
        // amounts, the operator and the note, so that one string comparison catches a stray write
        // to either.
        return snapshot(QStringLiteral("jxc_jhd"), QStringLiteral("j_sn,ghs_sn,ck_sn,j_jhrq,j_fpno,j_fpje,j_yf,j_bzf,j_yffs,"
                                                                  "j_yfje,j_sfje,j_yhje,u_sn,j_note,j_status,ht_sn"));
    }
    // Not filtered by a_name, so that lines of other operators under the number are compared too.
    static QString lines() { return snapshot(QStringLiteral("jxc_jhsp"), QStringLiteral("j_sn,g_sn,a_name,jh_sl,jh_zje")); }
};

TEST_F(ModiDateJh, LoadsThePendingRowAndSavesUnchangedUnderTheSameNumber)
{
    const QString before = header();
    const int result = edit([](TF_ModiDateJh* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("修改开单日期"));
        EXPECT_EQ(f->gldjh->text(), QStringLiteral("CJ16030110001"));
        EXPECT_EQ(f->dateCg->text(), QStringLiteral("2016-03-01"));
        EXPECT_EQ(f->comGhs->currentText(), QStringLiteral("普通供货商"));
        EXPECT_EQ(f->comCk2->currentText(), QStringLiteral("主仓库"));
        EXPECT_EQ(f->tfpno->text(), QStringLiteral("FP1"));
        EXPECT_DOUBLE_EQ(f->tfpje->value(), 30);
        EXPECT_DOUBLE_EQ(f->tyf->value(), 12);
        EXPECT_TRUE(f->chkYf->isChecked());
        // Nothing was edited, so the save has to keep the number: only a changed date asks for a
        // new one.
        EXPECT_TRUE(f->btnSaveClick());
    });
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(modiDateOk, QStringLiteral("1"));
    EXPECT_EQ(F_ModiDateJh->savedNumber(), QStringLiteral("CJ16030110001"));
    EXPECT_EQ(header().toStdString(), before.toStdString());
    EXPECT_EQ(val(QStringLiteral("select gl_djh from jxc_htgl where ht_sn='100001'")), QStringLiteral("CJ16030110001"));

    // Leaving writes nothing and leaves no mark of the earlier save.
    execSql(QStringLiteral("update jxc_jhd set j_fpno='FP2'"));
    // FP2 was written straight to the table, so finding it afterwards shows that neither the typed
    // X nor an invoice number remembered from the first edit was saved. The flag and the saved
    // number still hold the first save's values when this edit begins, and have to be empty after
    // Escape.
    EXPECT_EQ(edit([](TF_ModiDateJh* f) {
                  f->dateCg->setText(QStringLiteral("2016-03-05"));
                  f->tfpno->setText(QStringLiteral("X"));
                  EXPECT_TRUE(f->pressKey(Qt::Key_Escape));
              }),
              int(QDialog::Rejected));
    EXPECT_TRUE(modiDateOk.isEmpty());
    EXPECT_TRUE(F_ModiDateJh->savedNumber().isEmpty());
    EXPECT_EQ(snapshot(QStringLiteral("jxc_jhd"), QStringLiteral("j_sn,j_fpno,j_jhrq")),
              QStringLiteral("CJ16030110001|FP2|2016-03-01|\n"));
}

TEST_F(ModiDateJh, ANewDateRenumbersHeaderLinesAndContract)
{
    // Another receipt already holds serial 10001 of 2016-03-05.
    execSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_zje,a_name) values ('CJ16030510001','10010001',1,'admin')"));
    // Taken before the edit, because a new number, supplier and warehouse must not disturb what is
    // owed, paid or noted.
    const QString amounts = snapshot(QStringLiteral("jxc_jhd"), QStringLiteral("j_yfje,j_sfje,j_yhje,u_sn,j_note"));
    QStringList numbers;
    edit([&numbers](TF_ModiDateJh* f) {
        f->dateCg->setText(QStringLiteral("2016-03-05"));
        numbers << f->gldjh->text();
        f->dateCg->setText(QStringLiteral("2016-03-01"));   // back to the first day: a fresh number of it
        numbers << f->gldjh->text();
        f->dateCg->setText(QStringLiteral("2016-03-05"));
        numbers << f->gldjh->text();
        f->comGhs->selectText(QStringLiteral("新华书店"));
        f->comCk2->selectText(QStringLiteral("二号仓库"));
        f->tfpno->setText(QStringLiteral("  FP9  "));
        f->tfpje->setValue(31.5);
        EXPECT_TRUE(f->btnSaveClick());
    });
    // A number is CJ, the date as yymmdd and a five-digit serial. Serial 10001 of 2016-03-05 is
    // taken by a goods line alone, which is enough to make the next one 10002. Going back to
    // 2016-03-01 also gives 10002, as the receipt's own stored rows still hold 10001. The third
    // change gives 10002 again, so showing a number does not reserve it.
    EXPECT_EQ(numbers, QStringList({"CJ16030510002", "CJ16030110002", "CJ16030510002"}));
    EXPECT_EQ(F_ModiDateJh->savedNumber(), QStringLiteral("CJ16030510002"));
    // The invoice number typed with blanks around it is stored trimmed.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_jhd"), QStringLiteral("j_sn,ghs_sn,ck_sn,j_jhrq,j_fpno,j_fpje")),
              QStringLiteral("CJ16030510002|100002|100002|2016-03-05|FP9|31.5|\n"));
    // the amounts stay; every operator's lines follow
    EXPECT_EQ(snapshot(QStringLiteral("jxc_jhd"), QStringLiteral("j_yfje,j_sfje,j_yhje,u_sn,j_note")), amounts);
    // The lines of 20, 15 and 1 move together, while the line that already stood under
    // CJ16030510001 keeps its number.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_jhsp"), QStringLiteral("j_sn,a_name,jh_zje")),
              QStringLiteral("CJ16030510002|admin|20|\nCJ16030510002|admin|15|\nCJ16030510002|other|1|\n"
                             "CJ16030510001|admin|1|\n"));
    // the contract follows with the new supplier; another contract stays
    EXPECT_EQ(val(QStringLiteral("select group_concat(ht_sn||':'||gl_djh||':'||ghs_sn) from (select * from jxc_htgl order by ht_sn)")),
              QStringLiteral("100001:CJ16030510002:100002,100002:CJ16030110009:100001"));
}

TEST_F(ModiDateJh, WhoPaysFreightFollowsTheFees)
{
    // With both fees at 0 the payer is empty even when the box is ticked. As soon as either fee is
    // above 0 the box decides: packing of 5 gives 对方付运费 unticked and 我方付运费 ticked.
    const struct {
        double yf, bzf;
        bool chk;
        const char* yffs;
    } cases[] = {
        {0, 0, true, ""}, {0, 5, false, "对方付运费"}, {0, 5, true, "我方付运费"}, {12, 0, false, "对方付运费"},
    };
    // The cases edit the same receipt in turn, so each one sets both fees and the box and does not
    // depend on what the previous case saved.
    for (const auto& c : cases) {
        edit([&c](TF_ModiDateJh* f) {
            f->tyf->setValue(c.yf);
            f->tbzf->setValue(c.bzf);
            f->chkYf->setChecked(c.chk);
            EXPECT_TRUE(f->btnSaveClick());
        });
        EXPECT_EQ(snapshot(QStringLiteral("jxc_jhd"), QStringLiteral("j_yf,j_bzf,j_yffs")),
                  QStringLiteral("%1|%2|%3|\n").arg(c.yf).arg(c.bzf).arg(QString::fromUtf8(c.yffs)));
    }
}

TEST_F(ModiDateJh, HiddenFieldsKeepTheirValues)
{
    // With both settings at 0 the freight and invoice fields are hidden, yet the receipt already
    // carries freight 12 and invoice FP1. A save must not blank them.
    csKddy = QStringLiteral("0");
    csKp = QStringLiteral("0");
    const QString before = header();
    edit([](TF_ModiDateJh* f) {
        // isHidden() reads the widget's own hidden flag, whereas !isVisible() would also hold for
        // a child of a window that is not shown yet.
        EXPECT_TRUE(f->tyf->isHidden());
        EXPECT_TRUE(f->chkYf->isHidden());
        EXPECT_TRUE(f->tfpno->isHidden());
        EXPECT_TRUE(f->btnSaveClick());
    });
    EXPECT_EQ(header().toStdString(), before.toStdString());
}

// The receipt keeps its own supplier and warehouse where a new receipt could no longer
// choose them: a supplier set 禁用, a warehouse outside the operator's binding.
TEST_F(ModiDateJh, KeepsItsOwnSupplierAndWarehouseNoLongerOffered)
{
    const QString before = header() + lines();
    // This forbids both suppliers, so the single entry expected in the list can only be the
    // receipt's own.
    execSql(QStringLiteral("update jxc_ghsxx set ghs_forbid=1"));
    csCgyh = QStringLiteral("1");
    loginRSn = QStringLiteral("100002");
    loginASn = QStringLiteral("100009");   // bound to no warehouse
    edit([](TF_ModiDateJh* f) {
        EXPECT_EQ(f->comGhs->currentSn(), QStringLiteral("100001"));
        EXPECT_EQ(f->comGhs->count(), 1);
        EXPECT_EQ(f->comCk2->currentSn(), QStringLiteral("100001"));
        EXPECT_EQ(f->comCk2->count(), 1);
        EXPECT_TRUE(f->btnSaveClick());
    });
    EXPECT_EQ(modiDateOk, QStringLiteral("1"));
    EXPECT_EQ((header() + lines()).toStdString(), before.toStdString());
}

TEST_F(ModiDateJh, AFailedSaveWritesNothing)
{
    const QString before = header() + lines();
    execSql(QStringLiteral("drop table jxc_htgl"));   // the contract cannot be renumbered
    edit([this](TF_ModiDateJh* f) {
        // The new date calls for a new number, so the save has to reach the contract table.
        f->dateCg->setText(QStringLiteral("2016-03-02"));
        hooks->expectMessage(QStringLiteral("jxc_htgl"));
        // run() shows the database error as a message and returns false instead of letting it
        // escape. The dialog stays open after that, so the exit button has to close it.
        EXPECT_FALSE(f->run([f] { f->btnSaveClick(); }));
        f->btnExitClick();
    });
    EXPECT_TRUE(modiDateOk.isEmpty());
    // The header and lines are back under the old number, so a failure at the contract undoes
    // their renumbering as well.
    EXPECT_EQ((header() + lines()).toStdString(), before.toStdString());
}

TEST_F(ModiDateJh, RegisteredByName)
{
    registerCgjhWindows();
    // The window is opened by name here and not through edit(), so the list it reads from has to
    // be opened by hand.
    openPending();
    hooks->expectDialog(QStringLiteral("TF_ModiDateJh"), [](QDialog* d) {
        testing_support::saveScreenshot(d, QStringLiteral("modidatejh"));
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(ui::openWindow(QStringLiteral("TF_ModiDateJh")));
}

} // namespace
