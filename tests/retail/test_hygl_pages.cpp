/*
 * Covers the member window beyond its main list: the consumption, card journal and birthday pages,
 * the printed list and the export of phone numbers. Each page fills a query of its own, and the
 * tests compare its rows, their order and the grid's footer totals. Dates are worked out from
 * today, because the pages search around the current date. The print and export tests write real
 * files into the fixture's folder and read them back.
 */
#include "retail_fixture.h"
#include "../support/pdf_text.h"
#include "foundation/datamodule.h"
#include "platform/report/preview.h"
#include "retail/tf_hygl.h"
#include "retail/tf_hygl_mobile.h"
#include "retail/windows.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace retail_test;
using testing_support::ScriptedHooks;

namespace {

// Gives a day relative to today as yyyy-MM-dd text; callers append a time where the hour matters.
QString day(int offset) { return QDate::currentDate().addDays(offset).toString("yyyy-MM-dd"); }

// The members hold 40, 200 and 0 points and have phone numbers ending in 1, 2 and 3, so an
// exported or listed row can be traced to its owner.
class HyglPages : public RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        registerRetailWindows();
        addMember({"100002", "8001", "李四", "100001", "100001", 10, 40, "13900000001"});
        addMember({"100003", "8002", "王五", "100002", "100001", 0, 200, "13900000002"});
        addMember({"100004", "8003", "赵六", "100001", "100001", 0, 0, "13900000003"});
        // Receipt lines made by the helper below all refer to this item.
        execSql("insert into jxc_goods (g_sn,g_name,dw_name) values ('G1','三国演义','本')");
        w = ui::keptForm(F_Hygl);
        w->formActivate();
    }
    // Writes a receipt head and one line for it: two pieces at 20.00 with a rate of 0.9 make
    // 36.00. The note separates a sale (null or empty) from a held receipt ("gd").
    static void receipt(const char* djh, const char* hy, const QString& rq, const QVariant& note, int zffs = 1)
    {
        insertRow("jxc_posxsd", {{"gl_djh", djh}, {"hy_sn", hy}, {"pos_xsrq", rq}, {"pos_note", note},
                                 {"pos_zffs", zffs}});
        insertRow("jxc_posxssp", {{"gl_djh", djh}, {"g_sn", "G1"}, {"pos_dj", 20.0}, {"pos_sl", 2.0},
                                  {"pos_dzl", 0.9}, {"pos_zje", 36.0}, {"a_name", "收银员"}});
    }
    // Collects one field over the whole query in its own order. The cursor ends past the last row,
    // so call first() before reading a single row.
    static QStringList column(db::DataSet& q, const char* field)
    {
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(field).asString();
        return out;
    }
    TF_Hygl* w = nullptr;
};

TEST_F(HyglPages, ConsumptionSearchByF3WithTheWholeEndDay)
{
    // Two seconds before midnight still belongs to the end day, while XS2, one second into
    // tomorrow, does not. The null note here and the empty one on XS4 both count as sales.
    receipt("XS1", "100002", day(0) + " 23:59:58", QVariant());
    receipt("XS2", "100002", day(1) + " 00:00:01", "");
    receipt("XS3", "100003", day(0) + " 10:00:00", "gd");      // a held receipt is no sale
    receipt("XS4", "100003", day(0) + " 09:00:00", "", 5);
    // F3 on the member page fills the consumption page behind it.
    EXPECT_TRUE(w->pressKey(Qt::Key_F3));
    // The key searches without leaving the member page.
    EXPECT_EQ(w->cxPage->currentIndex(), 0);
    db::DataSet& q = DM().Q("Q_Hyxs");
    EXPECT_EQ(column(q, "hy_bh"), QStringList({"8001", "8002"}));
    // The stored payment values 1 and 5 come back as text.
    EXPECT_EQ(column(q, "zffs"), QStringList({"现金结账", "联合结账"}));
    q.first();
    // The price after discount is 20 * 0.9 = 18.
    EXPECT_EQ(q.fieldByName("zhj").asString(), "18");
    // Two receipts of 36.00 remain: XS1 and XS4.
    EXPECT_EQ(w->cxGrid21->footerText("zje"), "合计：72.00");
    w->tKey2->setText("王");
    w->setPosxsd();
    EXPECT_EQ(column(q, "hy_bh"), QStringList({"8002"}));
}

TEST_F(HyglPages, CardJournalShowsTransfersAndCountCardsAsNothingCredited)
{
    // A transfer is journalled as two rows, minus 30 for the giver and plus 30 for the receiver,
    // which cancel out in both totals.
    insertRow("jxc_hyxf", {{"hy_sn", "100002"}, {"xf_rq", day(0)}, {"xf_je", -30.0}, {"xf_yhje", 0.0},
                           {"xf_zt", "会员转帐"}});
    insertRow("jxc_hyxf", {{"hy_sn", "100003"}, {"xf_rq", day(0)}, {"xf_je", 30.0}, {"xf_yhje", 0.0},
                           {"xf_zt", "会员转帐"}});
    insertRow("jxc_hyxf", {{"hy_sn", "100003"}, {"xf_rq", day(0) + " 12:00:00"}, {"xf_je", 100.0},
                           {"xf_yhje", 10.0}, {"xf_zt", "储值卡续费"}});
    // A count card credits no money: its 50 and the bonus of 5 must show as 0.
    insertRow("jxc_hyxf", {{"hy_sn", "100004"}, {"xf_rq", day(0)}, {"xf_je", 50.0}, {"xf_yhje", 5.0},
                           {"xf_zt", "计次卡续费"}});
    w->cxPage->setCurrentIndex(2);   // showing the page searches
    db::DataSet& q = DM().Q("Q_Hyxf");
    // The rows come back in reverse order of entry. The third entry shows 100 + 10 = 110, the
    // bonus included.
    EXPECT_EQ(column(q, "sjje"), QStringList({"0", "110", "30", "-30"}));
    EXPECT_EQ(w->cxGrid3->footerText("sjje"), "合计：110.00");
    // This column adds the amounts paid, count card included and bonuses left out: -30 + 30 + 100
    // + 50 = 150.
    EXPECT_EQ(w->cxGrid3->footerText("xf_je"), "合计：150.00");
}

TEST_F(HyglPages, BirthdayReminderLooksTenDaysAheadByDefault)
{
    const QDate today = QDate::currentDate();
    // The birth year lies thirty years back, so a member is found only if month and day are
    // compared and the year is ignored.
    auto born = [&today](int offset) { return today.addDays(offset).addYears(-30).toString("yyyy-MM-dd"); };
    execSql("update jxc_hyxx set hy_sr=?1 where hy_sn='100002'", {{"", born(5)}});
    execSql("update jxc_hyxx set hy_sr=?1 where hy_sn='100003'", {{"", born(11)}});
    // A member without a birthday must not turn up, not even in the widest range tried below.
    execSql("update jxc_hyxx set hy_sr='' where hy_sn='100004'");
    w->cxPage->setCurrentIndex(3);
    EXPECT_EQ(w->tts->text(), "10");
    db::DataSet& q = DM().Q("Q_Hysr");
    // With the default of 10 days, the birthday 5 days ahead is in and the one 11 days ahead is
    // out.
    EXPECT_EQ(column(q, "hy_bh"), QStringList({"8001"}));
    // Zero is not accepted as a range; the search puts 10 back into the box.
    w->tts->setText("0");
    w->btnSearch5Click();
    EXPECT_EQ(w->tts->text(), "10");
    w->tts->setText("12");
    w->btnSearch5Click();
    EXPECT_EQ(column(q, "hy_bh"), QStringList({"8001", "8002"}));
    // A range running past the year's end wraps to January (with 366 days every date is in).
    w->tts->setText("366");
    w->btnSearch5Click();
    EXPECT_EQ(column(q, "hy_bh").size(), 2);
}

TEST_F(HyglPages, MemberListPrintedToPdf)
{
    // The report layouts must be in the fixture's folder before the print command runs.
    folder->copyFromProgram("report");
    execSql("update jxc_hyxx set hy_zje=1234.5 where hy_sn='100003'");
    // The total was changed directly in the database, so the list is searched again to pick it up
    // before printing.
    w->btnSearch2Click();
    const QString pdf = folder->path() + "hyxx.pdf";
    {
        ScriptedHooks hooks;
        hooks.expectDialog("TF_Preview", [&](QDialog* d) {
            // The export happens while the preview is open, since the handler runs in place of the
            // user.
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
        w->btn_PrinClick();
        EXPECT_TRUE(hooks.allDone());
    }
    const QString text = testing_support::pdfText(pdf);
    for (const char* part : {"会员信息表", "8001", "李四", "王五", "金卡会员", "13900000002", "1234.50"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // A picture of the page is kept only when the environment variable names a folder; a normal
    // run skips this.
    if (qEnvironmentVariableIsSet("JXC_SCREENSHOT_DIR") && QDir().mkpath(qEnvironmentVariable("JXC_SCREENSHOT_DIR")))
        QFile::copy(testing_support::pdfFirstPagePng(pdf), qEnvironmentVariable("JXC_SCREENSHOT_DIR") + "/hyxx_print.png");
}

TEST_F(HyglPages, MobileExportWritesTheChosenMembersInTheWindowsCodePage)
{
    // Puts 8003 exactly on the limit of 100 used below, which shows that the limit itself is
    // included; 8001 with 40 points stays out.
    execSql("update jxc_hyxx set hy_jf=100 where hy_sn='100004'");
    auto* d = ui::keptForm(F_Hygl_Mobile);
    // One round of the export: activate the window, let the caller choose, then save under the
    // given name. The same message is expected whether or not any member was found.
    auto exportTo = [&](const QString& file, const std::function<void()>& choose) {
        d->formActivate();
        choose();
        ScriptedHooks hooks;
        hooks.expectFile(file);
        hooks.expectMessage("导出成功！", ui::Ok, true);
        d->btnSaveClick();
        EXPECT_TRUE(hooks.allDone());
    };
    auto read = [](const QString& file) {
        QFile f(file);
        // A missing file gives a marker text, so it cannot be mistaken for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
    };
    const QString all = folder->path() + "all";
    exportTo(all, [] {});
    // The name was given without an extension and .txt is added. Each member takes one line, and a
    // blank line closes the file.
    EXPECT_EQ(read(all + ".txt"), toAnsiCodePage("8001 李四 13900000001\r\n8002 王五 13900000002\r\n"
                                                 "8003 赵六 13900000003\r\n\r\n"));
    // Compares fixed bytes, because the check above uses the same conversion for its expected
    // text. Nine bytes are the five of "8001 " and two for each of the two characters.
    EXPECT_EQ(read(all + ".txt").left(9), QByteArray("8001 \xC0\xEE\xCB\xC4"));   // 李四 in GBK

    // At least 100 points; a name typed with its .txt (in any case) is the name written.
    for (const char* typed : {"手机号.txt", "jf.TXT"}) {
        const QString jf = folder->path() + QString::fromUtf8(typed);
        exportTo(jf, [d] {
            d->rJf->setChecked(true);
            EXPECT_TRUE(d->tjf->isEnabled());
            d->tjf->setValue(100);
        });
        EXPECT_EQ(read(jf), QByteArray("8002 ") + toAnsiCodePage("王五") + " 13900000002\r\n8003 " +
                                toAnsiCodePage("赵六") + " 13900000003\r\n\r\n");
        EXPECT_FALSE(QFile::exists(jf + ".txt")) << typed;
    }

    // Nobody found: reported as done, no file written, an existing one left alone.
    execSql("update jxc_hyxx set hy_sr=''");
    // Nobody has a birthday any more, so the birthday choice finds no one; the old content shows
    // whether the file was touched.
    QFile keep(folder->path() + "sr.txt");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("old");
    keep.close();
    exportTo(folder->path() + "sr", [d] { d->rSr->setChecked(true); });
    EXPECT_EQ(read(folder->path() + "sr.txt"), QByteArray("old"));

    // An existing file is replaced only after a Yes; No writes nothing.
    d->formActivate();
    // A changed number tells a newly written file from the one left by the first export.
    execSql("update jxc_hyxx set hy_mobile='139' where hy_bh='8002'");
    for (int button : {ui::No, ui::Yes}) {
        ScriptedHooks hooks;
        // The question names all.txt although only "all" was typed, so the check for an existing
        // file has to come after the extension is added.
        hooks.expectFile(all).expectMessage("文件 all.txt 已存在，是否替换？", button, true);
        if (button == ui::Yes)
            hooks.expectMessage("导出成功！", ui::Ok, true);
        d->btnSaveClick();
        EXPECT_TRUE(hooks.allDone());
        // The new number may be in the file only after the Yes; the No round runs first, while the
        // old content is still there.
        EXPECT_EQ(read(all + ".txt").contains("8002 " + toAnsiCodePage("王五") + " 139\r\n"), button == ui::Yes);
    }
}

} // namespace
