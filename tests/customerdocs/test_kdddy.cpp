// Express waybills through their windows: a waybill from the sales document query
// (one per slip), waybills from the list, the summary, the express-company window's
// hand-back, refusals, and a waybill printed on each express company's template.
#include "khjh_fixture.h"
#include "../support/pdf_text.h"
#include "customerdocs/kdddy_windows.h"
#include "customerdocs/tf_kdddy.h"
#include "customerdocs/tf_kdddy_sele.h"
#include "foundation/datamodule.h"
#include "foundation/para.h"
#include "masterdata/staff_windows.h"
#include "masterdata/tf_kdgs.h"
#include "platform/report/preview.h"
#include "platform/ui/widgets.h"
#include "sales/spxs_post.h"
#include "sales/tf_xsdjcx.h"
#include "sales/xsdjcx_windows.h"
#include "shell/tf_mainform.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace cdocs_test;

namespace {

// Drives the waybill editor from the sales query, from the waybill list and on its own, then
// checks the rows in jxc_kdd and the text of the printed PDF. The windows talk through the globals
// editMode and passValue, so a test that opens the editor directly sets them first, as a calling
// window would. SetUp supplies the sender's details in the company globals and the receiver's in
// the customer row. Dialog, message and printer answers are queued in hooks before the click that
// needs them.
class Kdddy : public KhjhTest {
protected:
    void SetUp() override
    {
        KhjhTest::SetUp();
        // The editor offers these three as the sender's name, address and telephone, so the
        // expected texts below depend on them.
        companyName = QStringLiteral("书香书店");
        companyAddress = QStringLiteral("杭州市文一路1号");
        companyTele = QStringLiteral("0571-8888");
        csKddy = QStringLiteral("1");
        // The customer's z_name later appears as the waybill's destination and kh_address as the
        // receiver's address. The slip below is made out to this customer, 100002.
        execSql(QStringLiteral("update jxc_khxx set kh_address='广州市天河路2号',z_name='华南' where kh_sn='100002'"));
        registerKdddyWindows();
        registerStaffWindows();
    }
    void TearDown() override
    {
        // Globals outlive the test object, so the values from SetUp are cleared before the next
        // test runs.
        for (QString* g : {&companyName, &companyAddress, &companyTele, &csKddy})
            g->clear();
        KhjhTest::TearDown();
    }
    // An audited sales slip of today to the school, freight 12, posted as the sales window does.
    static QString slip()
    {
        // The number is fixed as the day's first, such as XS, the date as yymmdd and 10001, so
        // this can be called once per database.
        const QString djh = QStringLiteral("XS") + yymmdd() + QStringLiteral("10001");
        // One piece at 30 with a cost of 10. The line is stored before checkLsxsd is called, so
        // the posting finds a complete slip.
        execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_je,ls_zje,ls_cksl,ls_cbj,ls_zcb,ls_dzl,ls_tax,"
                               "ls_taxdj,ls_taxje,ls_lsj,a_name) values (?1,'10010001',30,1,30,30,1,10,10,1,0,30,0,30,'admin')"),
                {p(djh)});
        // ls_yf is the freight of 12 that the waybill editor proposes as its charge. The header is
        // inserted with status 1, a checker and a check date, so it already counts as audited.
        execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yf,ls_bzf,ls_jsfs,"
                               "ls_kmmc,ls_status,ls_checker,ls_chkrq,a_name) values (?1,'100002','100001','100001',?2,30,30,"
                               "12,0,1,'现金',1,'admin',?2,'admin')"),
                {p(djh), p(ymd())});
        checkLsxsd(djh);
        return djh;
    }
    // Fills the six required fields of a new waybill from the list.
    static void fillRequired(TF_Kdddy_Sele* e)
    {
        // Only four of the six are typed here. The sender's address and telephone arrive filled
        // from companyAddress and companyTele.
        e->kd_jjr->setText(QStringLiteral("张店长"));
        e->kd_sjr->setText(QStringLiteral("李老师"));
        e->kd_address2->setText(QStringLiteral("广州市天河路2号"));
        e->kd_tele2->setText(QStringLiteral("020-2"));
    }
    TF_Kdddy* openList()
    {
        TF_Kdddy* w = ui::keptForm(F_Kdddy);
        w->formActivate();
        return w;
    }
};

} // namespace

TEST_F(Kdddy, SalesQueryWaybillIsFilledFromTheSlipAndStaysTheSlipsOnlyWaybill)
{
    registerXsdjcxWindows();
    // The slip has to exist before the query window is activated and its rows are looked up.
    const QString djh = slip();
    TF_Xsdjcx* q = ui::keptForm(F_Xsdjcx);
    q->formActivate();
    EXPECT_FALSE(q->btn_Kd->isHidden());
    ASSERT_TRUE(q->btn_Kd->isEnabled()) << "the waybill editor is built: 打快递单 is live";
    ASSERT_TRUE(selectRow(q->cxGrid2View, "gl_djh", djh));
    // Capturing by reference is fine here: the callback runs inside btn_KdClick below, while djh
    // and the rest of this scope are still alive.
    hooks->expectDialog(QStringLiteral("F_Kdddy_Sele"), [&](QDialog* d) {
        auto* e = static_cast<TF_Kdddy_Sele*>(d);
        EXPECT_EQ(e->comKdgs->currentText(), "EMS");
        EXPECT_EQ(e->kd_je->text(), "12.00") << "the slip's freight";
        EXPECT_EQ(e->kd_sjr->text(), "王老师");
        EXPECT_EQ(e->kd_dest->text(), "华南");
        EXPECT_EQ(e->kd_dwmc2->text(), "阳光学校");
        EXPECT_EQ(e->kd_address2->text(), "广州市天河路2号");
        // The customer's one telephone number is offered for both the telephone and the mobile
        // field.
        EXPECT_EQ(e->kd_tele2->text() + "/" + e->kd_mobile2->text(), "020-2/020-2");
        EXPECT_EQ(e->kd_dwmc->text() + "/" + e->kd_address->text() + "/" + e->kd_tele->text(), "书香书店/杭州市文一路1号/0571-8888");
        e->kd_jjr->setText(QStringLiteral("张店长"));
        e->kd_dh->setText(QStringLiteral("EA123456789CN"));
        e->kd_zl->setText(QStringLiteral("1.5"));
        testing_support::saveScreenshot(e, QStringLiteral("kdddy_sele"));
        // The dialog's result follows the save, so a refused save reaches the calling window as
        // Rejected.
        return e->btnSaveClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    q->btn_KdClick();
    // Both globals must be empty again after the editor closes, or the next window to open would
    // read a stale mode or key.
    EXPECT_TRUE(editMode.isEmpty() && passValue.isEmpty());
    // The %g format drops trailing zeros, so a weight of 1.5 and a charge of 12.00 compare as
    // 1.5/12.
    EXPECT_EQ(row("select gl_djh,kg_sn,kd_dh,printf('%g/%g',kd_zl,kd_je),kd_jjr,kd_sjr,a_name from jxc_kdd"),
              djh + "|1001|EA123456789CN|1.5/12|张店长|王老师|admin");

    // Again for the same slip: the saved waybill, updated in place.
    hooks->expectDialog(QStringLiteral("F_Kdddy_Sele"), [](QDialog* d) {
        auto* e = static_cast<TF_Kdddy_Sele*>(d);
        EXPECT_EQ(e->kd_dh->text(), "EA123456789CN");
        EXPECT_EQ(e->kd_zl->text(), "1.50");
        e->kd_note->setText(QStringLiteral("易碎"));
        return e->btnSaveClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    q->btn_KdClick();
    // The count of 1 shows that the second save updated the row found for this slip.
    EXPECT_EQ(row("select count(*),max(gl_djh),max(kd_note) from jxc_kdd"), "1|" + djh + "|易碎");
}

TEST_F(Kdddy, ListAddsEditsSummarisesAndDeletesWaybills)
{
    TF_Kdddy* w = openList();
    // The 01 in the format is literal text, so the start date is the first day of the previous
    // month: on 15 March it is 1 February.
    EXPECT_EQ(w->tdate1->text(), QDate::currentDate().addMonths(-1).toString("yyyy-MM-01"));
    EXPECT_EQ(w->comKdgs->currentText(), "所有公司");
    // A new waybill from the list: the shop sends, nobody receives yet.
    for (const char* address : {"广州市天河路2号.3楼,前台", "广州市天河路2号"}) {
        // address is copied into the callback because it belongs to the loop; the callback runs in
        // btnAddClick of the same round.
        hooks->expectDialog(QStringLiteral("F_Kdddy_Sele"), [address](QDialog* d) {
            auto* e = static_cast<TF_Kdddy_Sele*>(d);
            EXPECT_TRUE(e->kd_sjr->text().isEmpty());
            EXPECT_EQ(e->kd_je->text(), "0.00");
            EXPECT_EQ(e->kd_dwmc->text(), "书香书店");
            e->comKdgs->selectText(QStringLiteral("顺丰快递"));
            fillRequired(e);
            // This must come after fillRequired, which has already put its own address in the
            // field.
            e->kd_address2->setText(QString::fromUtf8(address));
            // Both waybills name the same receiving company, and the summary further down relies
            // on that to show them as one row.
            e->kd_dwmc2->setText(QStringLiteral("阳光学校"));
            e->kd_je->setText(QStringLiteral("15"));
            return e->btnSaveClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        w->btnAddClick();
    }
    // A waybill from the list has no slip number. Without coalesce the NULL would turn the whole
    // joined text into NULL and group_concat would skip the row, so the expected entries begin
    // with an empty part before the first bar.
    EXPECT_EQ(val("select group_concat(coalesce(gl_djh,'')||'|'||kg_sn||'|'||kd_address2,';') from jxc_kdd"),
              "|1002|广州市天河路2号．3楼，前台;|1002|广州市天河路2号")
        << "full stops and commas are stored in their full-width forms";
    ASSERT_EQ(w->cxGridDj->visibleRowCount(), 2);
    // Two waybills at 15 each give 30.00.
    EXPECT_EQ(w->cxGridDj->footerText(QStringLiteral("kd_je")), "合计：30.00");
    EXPECT_EQ(DM().Q("Q_Khzw").fieldByName("kd_address2").asString(), "广州市天河路2号") << "newest first";
    testing_support::saveScreenshot(w, QStringLiteral("kdddy_list"));

    w->setView(1);
    ASSERT_EQ(w->cxGridHz->visibleRowCount(), 1);
    // This repeats the grouping in plain SQL, apart from the window: one company and one receiver
    // give a single row with 2 waybills and a charge of 30.
    EXPECT_EQ(row("select kg_name,kd_dwmc2,djsl,printf('%g',yfje) from (select b.kg_name,a.kd_dwmc2,count(*) as djsl,"
                  "sum(a.kd_je) as yfje from jxc_kdd a join jxc_kdgs b on a.kg_sn=b.kg_sn group by a.kg_sn,a.kd_dwmc2)"),
              "顺丰快递|阳光学校|2|30");
    EXPECT_EQ(w->cxGridHz->footerText(QStringLiteral("djsl")), "合计：2");
    testing_support::saveScreenshot(w, QStringLiteral("kdddy_summary"));
    w->setView(0);

    // editing: the sender kept from last time, a company filter, deletion
    ASSERT_TRUE(selectRow(w->cxGridDj, "kd_address2", QStringLiteral("广州市天河路2号")));
    hooks->expectDialog(QStringLiteral("F_Kdddy_Sele"), [](QDialog* d) {
        auto* e = static_cast<TF_Kdddy_Sele*>(d);
        EXPECT_EQ(e->comKdgs->currentText(), "顺丰快递");
        EXPECT_EQ(e->kd_jjr->text(), "张店长");
        // The waybill number is added while editing, so that the search below has a key that fits
        // only this row.
        e->kd_dh->setText(QStringLiteral("SF1000"));
        return e->btnSaveClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    w->btnModiClick();
    EXPECT_EQ(val("select count(*) from jxc_kdd where kd_dh='SF1000'"), "1");
    w->tkey->setText(QStringLiteral("SF1000"));
    w->btnSearchClick();
    ASSERT_EQ(w->cxGridDj->visibleRowCount(), 1);
    // The answer is queued before the click, because the question comes up inside btnDeleClick.
    hooks->answerYes(QStringLiteral("您确定要删除当前信息吗！"));
    w->btnDeleClick();
    // Only the focused waybill goes; the one with the full-width address stays.
    EXPECT_EQ(val("select count(*) from jxc_kdd"), "1");
    w->tkey->clear();
    w->comKdgs->selectText(QStringLiteral("EMS"));
    w->btnSearchClick();
    // The waybill left over belongs to company 1002, so the filter on another company shows
    // nothing.
    EXPECT_EQ(w->cxGridDj->visibleRowCount(), 0);
}

TEST_F(Kdddy, EditorRefusesMissingFieldsAndAmountsThatAreNoNumber)
{
    // The editor is opened directly here, so the test sets the mode that makes it start a new
    // waybill.
    editMode = QStringLiteral("kdddy_add");
    TF_Kdddy_Sele* e = ui::keptForm(F_Kdddy_Sele);
    e->formActivate();
    // The rows stand in the order in which the editor checks its fields. Each round fills its
    // field after the refusal, so the next round reaches the next check: with only kd_jjr filled,
    // the complaint is about kd_address.
    const struct {
        QLineEdit* field;
        const char* value;
        const char* message;
    } cases[] = {{e->kd_jjr, "张店长", "寄件人必须填写！"},
                 {e->kd_address, "杭州市文一路1号", "寄件地址必须填写！"},
                 {e->kd_tele, "0571-8888", "寄件人联系电话必须填写！"},
                 {e->kd_sjr, "李老师", "收件人必须填写！"},
                 {e->kd_address2, "广州", "收件人联系地址必须填写！"},
                 {e->kd_tele2, "020-2", "收件人联系电话必须填写！"}};
    // The sender's address and telephone start out filled, so all six are emptied first; otherwise
    // their two messages would not come up.
    for (const auto& c : cases)
        c.field->clear();
    for (const auto& c : cases) {
        hooks->expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        EXPECT_FALSE(e->btnSaveClick()) << c.message;
        // No message is queued for this call, so one appearing here would be unexpected.
        EXPECT_FALSE(e->btnPrinClick()) << "the print refuses silently";
        c.field->setText(QString::fromUtf8(c.value));
    }
    for (const auto& [box, text] : {std::pair{e->kd_zl, "重量必须是不小于0的数字，重新输入！"},
                                    std::pair{e->kd_je, "运费必须是不小于0的数字，重新输入！"}}) {
        // Text that is no number and a negative number get the same message.
        for (const char* typed : {"abc", "-1"}) {
            box->setText(QString::fromLatin1(typed));
            hooks->expectMessage(QString::fromUtf8(text), ui::Ok, true);
            EXPECT_FALSE(e->btnSaveClick()) << typed;
        }
        // Zero is accepted, so the box is put right before the next one is tried; otherwise the
        // weight would be refused first and hide the check of the charge.
        box->setText(QStringLiteral("0"));
    }
    // "增加新公司....." with the company window closed without a pick: no company, refused
    hooks->expectDialog(QStringLiteral("F_Kdgs"), [](QDialog*) { return int(QDialog::Rejected); });
    // The entry for adding a company is the last in the list. comComKdgs is not reloaded by the
    // index alone: comKdgsChange opens the company window.
    e->comKdgs->setCurrentIndex(e->comKdgs->count() - 1);
    e->comKdgsChange();
    EXPECT_EQ(e->comKdgs->currentIndex(), -1);
    hooks->expectMessage(QStringLiteral("请选择快递公司！"), ui::Ok, true);
    EXPECT_FALSE(e->btnSaveClick());
    // None of the refused saves above left a row behind.
    EXPECT_EQ(val("select count(*) from jxc_kdd"), "0");
    // ... and with a company picked there, it comes back chosen
    hooks->expectDialog(QStringLiteral("F_Kdgs"), [](QDialog* d) {
        auto* k = static_cast<TF_Kdgs*>(d);
        EXPECT_TRUE(selectRow(k->grid, "kg_name", QStringLiteral("德邦快递")));
        k->btnOkClick();
        return int(QDialog::Accepted);
    });
    e->comKdgs->setCurrentIndex(e->comKdgs->count() - 1);
    e->comKdgsChange();
    EXPECT_EQ(e->comKdgs->currentText(), "德邦快递");
    // The 17 companies, which the next test also counts, plus the entry for adding one.
    EXPECT_EQ(e->comKdgs->count(), 18);
    EXPECT_TRUE(e->btnSaveClick());
    EXPECT_EQ(val("select kg_sn from jxc_kdd"), "1014");
}

TEST_F(Kdddy, AWaybillPrintsOnTheTemplateOfEachExpressCompany)
{
    // The templates are looked up in the report folder under appDir(), so they are copied to the
    // test's own folder before anything prints.
    folder->copyFromProgram(QStringLiteral("report"));
    const QString shots = qEnvironmentVariable("JXC_SCREENSHOT_DIR");
    db::DataSet companies(&ADOConn());
    companies.setSql(QStringLiteral("select kg_sn,kg_name from jxc_kdgs order by id"));
    companies.open();
    // The count is fixed so that the loop cannot pass by running over an empty or shortened
    // company table.
    ASSERT_EQ(companies.recordCount(), 17);
    for (companies.first(); !companies.eof(); companies.next()) {
        const QString kg = companies.fields(0).asString(), name = companies.fields(1).asString();
        // The trace adds the company number to a failure, which would otherwise not tell which
        // round it came from.
        SCOPED_TRACE(kg.toStdString());
        ASSERT_TRUE(QFile::exists(appDir() + "report/kd" + kg + ".fr3"));
        // The mode and the passed key are set anew in each round, so that the editor begins
        // another waybill.
        editMode = QStringLiteral("kdddy_add");
        passValue.clear();
        TF_Kdddy_Sele* e = ui::keptForm(F_Kdddy_Sele);
        e->formActivate();
        ASSERT_TRUE(e->comKdgs->selectSn(kg));
        fillRequired(e);
        // The waybill number contains the company number. That makes it unique per round and lets
        // the preview step find NO1002 later.
        e->kd_dh->setText(QStringLiteral("NO") + kg);
        e->kd_src->setText(QStringLiteral("杭州"));
        e->kd_dest->setText(QStringLiteral("广州"));
        e->kd_dwmc2->setText(QStringLiteral("阳光学校"));
        e->kd_zl->setText(QStringLiteral("2.5"));
        e->kd_je->setText(QStringLiteral("18"));
        e->kd_note->setText(QStringLiteral("请勿倒置"));
        // With this box ticked the print asks for a printer, and expectPrinter answers with the
        // PDF path that is read back below.
        e->chkPrintSetup->setChecked(true);
        const QString pdf = folder->path() + "kd" + kg + ".pdf";
        hooks->expectPrinter(true, pdf);
        EXPECT_TRUE(e->btnPrinClick());
        editMode.clear();
        const QString text = testing_support::pdfText(pdf);
        // The charge typed as 18 is looked for as 18.00, and the sender's address and telephone
        // are found although the test did not type them.
        for (const QString& s : {name, QStringLiteral("NO") + kg, QStringLiteral("张店长"), QStringLiteral("杭州市文一路1号"),
                                 QStringLiteral("0571-8888"), QStringLiteral("李老师"), QStringLiteral("阳光学校"),
                                 QStringLiteral("广州市天河路2号"), QStringLiteral("020-2"), QStringLiteral("2.5"),
                                 QStringLiteral("18.00"), QStringLiteral("请勿倒置"), ymd()})
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        // exactly this waybill: one form, not the ones saved before it
        EXPECT_EQ(text.count(QStringLiteral("快递运单")), 1);
        // Pictures are written only when JXC_SCREENSHOT_DIR is set. The old picture is removed
        // first because QFile::copy does not overwrite an existing file.
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            QFile::remove(shots + "/kd" + kg + ".png");
            QFile::copy(testing_support::pdfFirstPagePng(pdf), shots + "/kd" + kg + ".png");
        }
    }
    // Printing stores the waybill too, so 17 rounds leave 17 rows without a separate save.
    EXPECT_EQ(val("select count(*) from jxc_kdd"), "17");

    // Cancelled at the printer dialog, nothing prints; the waybill is saved all the same.
    editMode = QStringLiteral("kdddy_add");
    TF_Kdddy_Sele* e = ui::keptForm(F_Kdddy_Sele);
    e->formActivate();
    fillRequired(e);
    e->chkPrintSetup->setChecked(true);
    // The first argument false stands for a cancelled printer dialog, so no path is given.
    hooks->expectPrinter(false);
    EXPECT_FALSE(e->btnPrinClick());
    EXPECT_EQ(val("select count(*) from jxc_kdd"), "18");

    // The list previews the focused waybill on its company's form.
    editMode.clear();
    TF_Kdddy* w = openList();
    ASSERT_TRUE(selectRow(w->cxGridDj, "kd_dh", QStringLiteral("NO1002")));
    const QString pdf = folder->path() + "view.pdf";
    // The preview is checked by exporting it to a PDF while the dialog is open, since the callback
    // holds the only pointer to it.
    hooks->expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    w->btnViewClick();
    const QString text = testing_support::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("顺丰快递"))) << text.toStdString();
    // The list holds 18 waybills by now, so a count of 1 shows that the preview was limited to the
    // focused one.
    EXPECT_EQ(text.count(QStringLiteral("快递运单")), 1);
}

// The waybill is saved before it prints. A print that does not start says why, and that
// the waybill was saved, and leaves the window open on it, so it can be printed again; it
// closes as done once the form went to the printer.
TEST_F(Kdddy, APrintThatDoesNotStartKeepsTheSavedWaybillOpen)
{
    folder->copyFromProgram(QStringLiteral("report"));
    editMode = QStringLiteral("kdddy_add");
    passValue.clear();
    TF_Kdddy_Sele* e = ui::keptForm(F_Kdddy_Sele);
    e->formActivate();
    ASSERT_TRUE(e->comKdgs->selectSn(QStringLiteral("1001")));
    fillRequired(e);
    e->kd_dh->setText(QStringLiteral("NO-1"));
    // The result is set to Rejected first, so that the later checks can tell whether the print
    // itself closed the window as Accepted.
    e->setResult(QDialog::Rejected);

    e->chkPrintSetup->setChecked(false);   // straight to the default printer: there is none
    // The message names the document and says that it is already saved, so the user knows the
    // failed print cost nothing but the paper.
    hooks->expectMessage("打印文档“EMS快递单 NO-1”（单据已保存）：\n没有可用的打印机，不能打印！");
    EXPECT_FALSE(e->btnPrinClick());
    EXPECT_EQ(val("select count(*) from jxc_kdd"), "1");
    EXPECT_NE(e->result(), int(QDialog::Accepted));

    e->chkPrintSetup->setChecked(true);   // the chosen printer does not start
    // The folder named missing was not created, so the file cannot be opened for writing and the
    // print fails after a printer was chosen.
    const QString bad = folder->path() + "missing/kd.pdf";
    hooks->expectPrinter(true, bad).expectMessage("打印文档“EMS快递单 NO-1”（单据已保存）：\n无法写入文件：" + bad, ui::Ok, true);
    EXPECT_FALSE(e->btnPrinClick());
    EXPECT_NE(e->result(), int(QDialog::Accepted));

    const QString pdf = folder->path() + "kd.pdf";
    hooks->expectPrinter(true, pdf);
    // This is the third attempt on the same open window; the count of 1 below shows that the
    // repeated saves did not add rows.
    EXPECT_TRUE(e->btnPrinClick());
    EXPECT_EQ(e->result(), int(QDialog::Accepted));
    EXPECT_EQ(val("select count(*) from jxc_kdd"), "1");   // the same waybill throughout
    EXPECT_TRUE(testing_support::pdfText(pdf).contains(QStringLiteral("NO-1")));
    editMode.clear();
}

TEST_F(Kdddy, SalesPanelButtonOpensTheListWithTheSetting)
{
    // The main window is held in a global, so it is deleted and the pointer set to null at the
    // end, before another test can use it.
    F_MainForm = new TF_MainForm();
    F_MainForm->showPanel(2);
    QPushButton* b = F_MainForm->button(QStringLiteral("btn_Menu2_Btn2"));
    ASSERT_TRUE(b);
    // The button is expected to be visible and enabled with csKddy at the "1" that SetUp gave it.
    EXPECT_FALSE(b->isHidden());
    EXPECT_TRUE(b->isEnabled());
    // The list is answered with Rejected as soon as its title is read; only the way from the
    // button to the window is tested.
    hooks->expectDialog(QStringLiteral("F_Kdddy"), [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "快递单打印");
        return int(QDialog::Rejected);
    });
    b->click();
    delete F_MainForm;
    F_MainForm = nullptr;
}
