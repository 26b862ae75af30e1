/*
 * Checks how stored documents become printed ones: the line query by number prefix, the report
 * variables by document kind, and the text of the finished PDF. Tests insert headers and lines,
 * let setDjPrinPara fill the variables from the header, and read the lines through the query
 * getDjPrinSql returns. printToPdf runs the whole path, where the template must be loaded and the
 * line query open before export. The fixture's shop data and the query Q_GoodsPrin are shared by
 * the tests, so warehouse, partner and goods codes in them must match those inserted in SetUp.
 */
#include "../support/pdf_text.h"
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "foundation/dbo/tabledef.h"
#include "foundation/dcomm.h"
#include "foundation/para.h"
#include "foundation/printing.h"
#include "foundation/settings.h"
#include "platform/report/report.h"

#include <QDir>
#include <gtest/gtest.h>

using testing_support::DbTest;

namespace {

// A shop with one warehouse, one salesperson, a supplier, a customer and three books.
class Printing : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The templates are copied into the test folder, where a test may also delete one, as the
        // missing-template test does.
        folder->copyFromProgram("report");
        // The shop name and address set here are looked for in the purchase and sales PDFs, so
        // changing them means changing those checks.
        companyName = "衡舟书店";
        companyTele = "0571-88886666";
        companyAddress = "解放路12号";
        insertRow("jxc_ckxx", {{"ck_sn", "900001"}, {"ck_name", "门市库"}});
        insertRow("jxc_ckxx", {{"ck_sn", "900002"}, {"ck_name", "二号库"}});
        insertRow("jxc_user", {{"u_sn", "900001"}, {"u_name", "李明"}});
        insertRow("jxc_ghsxx", {{"ghs_sn", "900001"}, {"ghs_name", "新华书店发行所"}, {"ghs_lxr", "张三"},
                                {"ghs_tele", "12345"}, {"ghs_address", "北京路1号"}});
        insertRow("jxc_khxx", {{"kh_sn", "900001"}, {"kh_name", "城东小学"}, {"kh_lxr", "王老师"},
                               {"kh_tele", "67890"}, {"kh_address", "东街5号"}, {"kh_note", "月结"}});
        const char* books[][3] = {{"90000001", "红楼梦", "曹雪芹"}, {"90000002", "三国演义", "罗贯中"}, {"90000003", "西游记", "吴承恩"}};
        // The barcode is 978702 followed by the goods number, for example 97870290000001; the
        // stock-take test searches for exactly that text.
        for (const auto& b : books)
            insertRow("jxc_goods", {{"g_sn", b[0]}, {"g_name", b[1]}, {"gg_name", b[2]}, {"dw_name", "本"},
                                    {"color_name", "人民文学出版社"}, {"g_sptm", QStringLiteral("978702%1").arg(b[0])},
                                    {"g_sj", 30.0}});
    }

    // Removes earlier balance rows first, so the customer's balance is exactly the one given, even
    // when a test sets it repeatedly.
    void customerBalance(double b)
    {
        execSql("delete from jxc_ysyfk");
        insertRow("jxc_ysyfk", {{"k_type", "kh"}, {"k_ghskh", "900001"}, {"k_rq", "2026-12-01"}, {"k_ljje", b}});
    }

    // The slip number is fixed, so a test that calls this more than once has to delete the old
    // header and lines first. The amounts due and paid are parameters and are not worked out from
    // the lines.
    void salesSlip(int status, int jsfs, double yfje = 100, double sfje = 30)
    {
        // The note holds a quote, a space and brackets, and must reach the variable and the print
        // unchanged.
        insertRow("jxc_lsxsd", {{"gl_djh", "XS26121210001"}, {"kh_sn", "900001"}, {"ck_sn", "900001"}, {"u_sn", "900001"},
                                {"ls_xsrq", "2026-12-12"}, {"ls_yfje", yfje}, {"ls_sfje", sfje}, {"ls_status", status},
                                {"ls_jsfs", jsfs}, {"ls_note", "王'五 [急]"}, {"ls_checker", "管理员"}, {"gl_djh2", "K-7"},
                                {"ls_yf", 5.0}, {"ls_bzf", 2.0}, {"ls_yhje", 0.0}, {"a_name", "周开单"}});
        // A line's amount is quantity times price times rate: 2 * 30 * 1 = 60 and 1 * 40 * 0.5 =
        // 20. The zero-rate line and the gift add nothing, so the lines total 80.
        const struct { const char* g; double sl, dj, dzl; const char* zp; } lines[] = {
            {"90000001", 2, 30, 1, ""}, {"90000002", 1, 40, 0.5, ""}, {"90000003", 1, 30, 0, ""}, {"90000003", 1, 0, 1, "(赠品)"}};
        for (const auto& l : lines)
            insertRow("jxc_lsxssp", {{"gl_djh", "XS26121210001"}, {"g_sn", l.g}, {"ls_sl", l.sl}, {"ls_dj", l.dj},
                                     {"ls_taxdj", l.dj}, {"ls_dzl", l.dzl}, {"ls_zje", l.sl * l.dj * l.dzl},
                                     {"ls_lsj", 35.0}, {"t_zp", l.zp}});
    }

    // Loads, fills and writes a document to PDF; returns its text.
    QString printToPdf(const QString& file, const QString& djh, const QString& kind, const QString& prefix)
    {
        // The report is loaded before its variables are set, so that the document's values replace
        // those the template brings. The expectations here do not stop the run; a template that
        // fails to load is reported with the loader's own error text.
        report::Report rep;
        loadDjReport(rep, file);
        EXPECT_TRUE(rep.isLoaded()) << rep.lastError().toStdString();
        setDjPrinPara(rep, djh, kind);
        // The templates take their lines from this query, so it has to be open during the export
        // and is closed after it for the next document.
        openQuerySql(DM().Q("Q_GoodsPrin"), getDjPrinSql(djh, prefix));
        const QString pdf = folder->path() + QFileInfo(file).baseName() + ".pdf";
        EXPECT_TRUE(rep.exportPdf(pdf));
        DM().Q("Q_GoodsPrin").close();
        // Pictures of the first pages are kept only when the variable is set. QFile::copy does not
        // overwrite, so an older picture of the same name stays.
        if (qEnvironmentVariableIsSet("JXC_SCREENSHOT_DIR"))
            QFile::copy(testing_support::pdfFirstPagePng(pdf), qEnvironmentVariable("JXC_SCREENSHOT_DIR") + "/" + QFileInfo(file).baseName() + ".png");
        return testing_support::pdfText(pdf);
    }
};

TEST_F(Printing, LineQueriesRunForEveryPrefixAndOthersGiveNothing)
{
    for (const char* p : {"XS", "XT", "CJ", "CT", "DB", "BS", "BY", "CF", "KB", "PD"}) {
        const QString sql = getDjPrinSql("O'X", p);
        // The quote in the number must be doubled, or the statement would end early. The assertion
        // stops the test before such a statement is run.
        ASSERT_TRUE(sql.contains("'O''X'")) << p;
        openQuerySql(DM().QueryTmp, sql);   // every column it names exists
        // No document has this number, so a query that runs at all has to come back without rows.
        EXPECT_TRUE(DM().QueryTmp.eof()) << p;
    }
    // Prefixes are compared with case, so "xs" gets no query although "XS" does.
    for (const char* p : {"RK", "", "xs"})
        EXPECT_EQ(getDjPrinSql("XS1", p), "") << p;
}

TEST_F(Printing, SalesSlipLinesCarryTheGiftMarkAndSkipZeroRates)
{
    salesSlip(0, 1);
    openQuerySql(DM().QueryTmp, getDjPrinSql("XS26121210001", "XS"));
    QStringList names, prices;
    for (DM().QueryTmp.first(); !DM().QueryTmp.eof(); DM().QueryTmp.next()) {
        names << DM().QueryTmp.fieldByName("g_name").asString();
        prices << DM().QueryTmp.fieldByName("sj").asString();
    }
    // 西游记 was added twice. The line with rate 0 is dropped and the gift line stays with its mark
    // joined to the name, so the title appears once.
    EXPECT_EQ(names, (QStringList{"红楼梦", "三国演义", "西游记(赠品)"}));
    // The price column is price times rate: 30 * 1, 40 * 0.5 and 0 * 1.
    EXPECT_EQ(prices, (QStringList{"30", "20", "0"}));
}

TEST_F(Printing, CustomerBalanceBeforeAndAfterTheSlip)
{
    // The slip has 100 due and 30 paid, so 70 remain. Pending with jsfs 1, the balance of 200 is
    // the earlier debt and 200 + 70 = 270 the new one. Once audited, the stored 270 includes the
    // slip, and 270 - 70 = 200 gives the earlier debt. With jsfs 0 the 70 is not added, and both
    // values are the stored balance.
    const struct { int status, jsfs; double balance; const char* khqk; const char* ljqkje; } cases[] = {
        {0, 1, 200, "200", "270"},   // pending, remainder to the account
        {1, 1, 270, "200", "270"},   // audited: the balance already holds it
        {0, 0, 200, "200", "200"},   // settled by payment
        {1, 0, 200, "200", "200"},
    };
    for (const auto& c : cases) {
        // salesSlip reuses one number, so the previous case's header and lines must go first.
        execSql("delete from jxc_lsxsd");
        execSql("delete from jxc_lsxssp");
        salesSlip(c.status, c.jsfs);
        customerBalance(c.balance);
        report::Report rep;
        // Variables can be set without loading a template, which lets the values be checked
        // without printing.
        setDjPrinPara(rep, "XS26121210001", "spxs");
        EXPECT_EQ(rep.variable("khqk"), c.khqk) << c.status << c.jsfs;
        EXPECT_EQ(rep.variable("ljqkje"), c.ljqkje) << c.status << c.jsfs;
        EXPECT_EQ(rep.variable("yf"), "壹佰元整");
        EXPECT_EQ(rep.variable("sf"), "叁拾元整");
        EXPECT_EQ(rep.variable("khName"), "城东小学");
        EXPECT_EQ(rep.variable("khNote"), "月结");
        EXPECT_EQ(rep.variable("Note"), "王'五 [急]");
    }
}

TEST_F(Printing, ReturnsPrintTheirCapitalsBySign)
{
    insertRow("jxc_xsthd", {{"gl_djh", "XT1"}, {"kh_sn", "900001"}, {"ck_sn", "900001"}, {"u_sn", "900001"},
                            {"th_yfje", -50.0}, {"th_sfje", -50.0}});
    insertRow("jxc_thd", {{"gl_djh", "CT1"}, {"ghs_sn", "900001"}, {"ck_sn", "900001"}, {"u_sn", "900001"},
                          {"th_yfje", -50.0}, {"th_sfje", 0.0}});
    report::Report rep;
    setDjPrinPara(rep, "XT1", "xsth");
    // Both returns store -50, but a sales return shows the amount in capitals without its sign,
    // while the purchase return below keeps 负 in front.
    EXPECT_EQ(rep.variable("yf"), "伍拾元整");
    EXPECT_EQ(rep.variable("khName"), "城东小学");
    setDjPrinPara(rep, "CT1", "cgth");
    EXPECT_EQ(rep.variable("yf"), "负伍拾元整");
    EXPECT_EQ(rep.variable("sf"), "零元整");
    EXPECT_EQ(rep.variable("ghsName"), "新华书店发行所");
    // The same report object held the customer from the sales return before. Keeping it would
    // print a customer on a supplier's document.
    EXPECT_FALSE(rep.hasVariable("khName"));   // the trade kinds start from a clear list
}

TEST_F(Printing, UnknownNumberLeavesEmptyValuesAndOtherKindsKeepTheTemplatesOwn)
{
    report::Report rep;
    // No header matches, so texts become empty and amounts count as zero; the variables are still
    // set, and no old values remain.
    setDjPrinPara(rep, "XS404", "spxs");
    EXPECT_EQ(rep.variable("ckName"), "");
    EXPECT_EQ(rep.variable("khqk"), "0");
    EXPECT_EQ(rep.variable("yf"), "零元整");

    // A transfer without lines: only its own variables change.
    insertRow("jxc_kcdbd", {{"gl_djh", "DB1"}, {"ck_out", "900001"}, {"ck_in", "900002"}, {"u_sn", "900001"},
                            {"db_dbrq", "2026-12-12"}, {"db_note", "补货"}});
    report::Report t;
    loadDjReport(t, "kcdbd.fr3");
    // Stands for a value the template brings. The stock kinds do not clear the list, so it must
    // outlive the call.
    t.setVariable("comName", "模板里的名字");
    setDjPrinPara(t, "DB1", "kcdb");
    EXPECT_EQ(t.variable("comName"), "模板里的名字");
    // The transfer has no lines, and the amount in capitals still has to be a readable zero.
    EXPECT_EQ(t.variable("yf"), "零元整");
    EXPECT_EQ(t.variable("ckOut"), "门市库");
    EXPECT_EQ(t.variable("ckIn"), "二号库");
    EXPECT_EQ(t.variable("Note"), "补货");
    // The variables of the transfer set just before must survive, so Note is checked again.
    setDjPrinPara(t, "DB1", "odd");   // any other kind sets nothing
    EXPECT_EQ(t.variable("Note"), "补货");

    insertRow("jxc_bsd", {{"gl_djh", "BS1"}, {"ck_sn", "900001"}, {"u_sn", "900001"}, {"bs_bsrq", "2026-12-12"}, {"a_name", "管理员"}});
    setDjPrinPara(t, "BS1", "spbs");
    EXPECT_EQ(t.variable("title"), "商品报损单");
    EXPECT_EQ(t.variable("aName"), "管理员");

    insertRow("jxc_cfd", {{"gl_djh", "CF1"}, {"ck_sn", "900001"}, {"u_sn", "900001"}, {"g_sn", "90000001"},
                          {"cf_cbj", 12.5}, {"cf_sl", 3.0}});
    setDjPrinPara(t, "CF1", "spcf");
    EXPECT_EQ(t.variable("gName"), "红楼梦");
    // 12.5 * 3 = 37.5, which is shown rounded to a whole number.
    EXPECT_EQ(t.variable("cfZje"), "38");
}

// Each purchase and sales template printed to PDF: heading, party, number, date, lines,
// totals and amounts in capitals where the template shows prices.
TEST_F(Printing, PurchaseAndSalesDocumentsPrintToPdf)
{
    // The amount due of 80 matches the total of the lines. With 30 paid, 50 remain, so the print
    // must show 200 as earlier debt and 200 + 50 = 250 as the total.
    salesSlip(0, 1, 80, 30);
    customerBalance(200);
    // The header's 1234.5 differs on purpose from the lines' total of 1230, so the check can tell
    // the amount due from the sum of the lines.
    insertRow("jxc_jhd", {{"j_sn", "CJ26121210001"}, {"ghs_sn", "900001"}, {"ck_sn", "900001"}, {"u_sn", "900001"},
                          {"j_jhrq", "2026-12-10"}, {"j_yfje", 1234.5}, {"j_sfje", 1000.0}, {"a_name", "周开单"}});
    insertRow("jxc_thd", {{"gl_djh", "CT26121210001"}, {"ghs_sn", "900001"}, {"ck_sn", "900001"}, {"u_sn", "900001"},
                          {"th_thrq", "2026-12-11"}, {"th_yfje", -60.0}, {"th_sfje", -60.0}, {"a_name", "周开单"},
                          {"th_status", 1}, {"th_checker", "郑审核"}});
    insertRow("jxc_xsthd", {{"gl_djh", "XT26121210001"}, {"kh_sn", "900001"}, {"ck_sn", "900001"}, {"u_sn", "900001"},
                            {"th_xsrq", "2026-12-11"}, {"th_yfje", -30.0}, {"th_sfje", -30.0}, {"a_name", "周开单"},
                            {"th_status", 1}, {"th_checker", "吴审核"}});
    // The receipt gets quantities 10, 20 and 30 and amounts 205, 410 and 615, which total 60 and
    // 1230.00. The purchase return gets three lines of -1 at 20, which total -3 and -60.00.
    for (int i = 0; i < 3; ++i) {
        const QString g = QStringLiteral("9000000%1").arg(i + 1);
        insertRow("jxc_jhsp", {{"j_sn", "CJ26121210001"}, {"g_sn", g}, {"jh_sl", 10.0 * (i + 1)}, {"jh_dj", 20.5},
                               {"jh_dzl", 1.0}, {"jh_zje", 205.0 * (i + 1)}});
        insertRow("jxc_thsp", {{"gl_djh", "CT26121210001"}, {"g_sn", g}, {"th_sl", -1.0}, {"th_dj", 20.0},
                               {"th_dzl", 1.0}, {"th_zje", -20.0}});
    }
    insertRow("jxc_xsthsp", {{"gl_djh", "XT26121210001"}, {"g_sn", "90000002"}, {"th_sl", -1.0}, {"th_dj", 30.0},
                             {"th_zje", -30.0}, {"th_lsj", 35.0}, {"th_dzl", 1.0}});

    // The texts in must have to appear, those in mustNot must be absent. Several templates share
    // one document and differ in what they show: cgjh2, cgth2, spxs4 and xsth4 leave out prices
    // and amounts, while spxs2 and xsth2 add the retail price. For xsth, 负 is forbidden because
    // the capitals drop the sign although the figures keep -30.00.
    const struct { const char* file; const char* djh; const char* kind; const char* prefix; QStringList must; QStringList mustNot; } docs[] = {
        {"cgjh.fr3", "CJ26121210001", "cgjh", "CJ",
         {"采购进货单", "新华书店发行所", "CJ26121210001", "2026-12-10", "红楼梦", "西游记", "20.50", "1230.00", "应付金额：1234.5",
          "壹仟贰佰叁拾肆元伍角", "壹仟元整", "合计", "60"}, {}},
        {"cgjh2.fr3", "CJ26121210001", "cgjh", "CJ", {"采购进货单", "张三", "三国演义", "60"}, {"20.50", "1230.00"}},
        {"cgth.fr3", "CT26121210001", "cgth", "CT",
         {"采购退货单", "新华书店发行所", "CT26121210001", "-60.00", "负陆拾元整", "审核人：郑审核"}, {}},
        {"cgth2.fr3", "CT26121210001", "cgth", "CT", {"采购退货单", "西游记", "-3", "审核人：郑审核"}, {"-60.00"}},
        {"spxs.fr3", "XS26121210001", "spxs", "XS",
         {"销售单", "城东小学", "XS26121210001", "2026-12-12", "红楼梦", "三国演义", "西游记(赠品)", "80.00",
          "捌拾元整", "叁拾元整", "王'五 [急]", "上次欠款：200", "累计欠款：250", "李明"}, {}},
        {"spxs2.fr3", "XS26121210001", "spxs", "XS", {"零售价", "35.00", "80.00", "捌拾元整"}, {}},
        {"spxs4.fr3", "XS26121210001", "spxs", "XS", {"销售单", "西游记(赠品)", "上次欠款：200"}, {"80.00", "20.00"}},
        // an audited return signs with its auditor
        {"xsth.fr3", "XT26121210001", "xsth", "XT",
         {"销售退货单", "城东小学", "XT26121210001", "-30.00", "叁拾元整", "审核人：吴审核"}, {"负"}},
        {"xsth2.fr3", "XT26121210001", "xsth", "XT", {"零售价", "35.00", "-30.00", "审核人：吴审核"}, {}},
        {"xsth4.fr3", "XT26121210001", "xsth", "XT", {"销售退货单", "三国演义", "审核人：吴审核"}, {"-30.00"}},
    };
    for (const auto& d : docs) {
        const QString text = printToPdf(d.file, d.djh, d.kind, d.prefix);
        // Spaces are removed because text read back from a PDF can have gaps between characters.
        // The expected texts are stripped the same way, which the note with its space needs.
        const QString flat = QString(text).remove(' ');
        EXPECT_TRUE(flat.contains("衡舟书店")) << d.file;
        EXPECT_TRUE(flat.contains("解放路12号")) << d.file;
        EXPECT_TRUE(flat.contains("第1页共1页")) << d.file;
        // the operator who entered the document signs it as its maker
        EXPECT_TRUE(flat.contains("制单人：周开单")) << d.file << "\n" << text.toStdString();
        for (const QString& m : d.must)
            EXPECT_TRUE(flat.contains(QString(m).remove(' '))) << d.file << " lacks " << m.toStdString() << "\n" << text.toStdString();
        // These texts are searched as written. They must not contain spaces, since the flat text
        // has none and such an entry could not be found even if it were printed.
        for (const QString& m : d.mustNot)
            EXPECT_FALSE(flat.contains(m)) << d.file << " shows " << m.toStdString();
    }
}

// The stock documents sign with their maker too.
TEST_F(Printing, StockDocumentsPrintTheirMaker)
{
    insertRow("jxc_kcdbd", {{"gl_djh", "DB1"}, {"ck_out", "900001"}, {"ck_in", "900002"}, {"u_sn", "900001"},
                            {"db_dbrq", "2026-12-12"}, {"a_name", "周开单"}});
    insertRow("jxc_dbsp", {{"gl_djh", "DB1"}, {"g_sn", "90000001"}, {"db_sl", 2.0}});
    insertRow("jxc_kcpd", {{"gl_djh", "PD1"}, {"ck_sn", "900001"}, {"u_sn", "900001"},
                           {"pd_rq", "2026-12-12"}, {"a_name", "周开单"}});
    insertRow("jxc_kcpdsp", {{"gl_djh", "PD1"}, {"g_sn", "90000001"}, {"pd_sl", 3.0}, {"kc_sl", 2.0}});
    insertRow("jxc_bsd", {{"gl_djh", "BS1"}, {"ck_sn", "900001"}, {"u_sn", "900001"}, {"bs_bsrq", "2026-12-12"},
                          {"a_name", "周开单"}});
    insertRow("jxc_bssp", {{"gl_djh", "BS1"}, {"g_sn", "90000001"}, {"bs_sl", 1.0}});
    // This document has its goods number in the header, so no line rows are inserted for it.
    insertRow("jxc_kbd", {{"gl_djh", "KB1"}, {"ck_sn", "900001"}, {"u_sn", "900001"}, {"g_sn", "90000001"},
                          {"kb_kbrq", "2026-12-12"}, {"a_name", "周开单"}});
    // Several templates may print the same document; each is checked on its own, because the
    // maker's line belongs to the template's layout.
    const struct { const char* file; const char* djh; const char* kind; const char* prefix; } docs[] = {
        {"kcdbd.fr3", "DB1", "kcdb", "DB"}, {"kcdbd2.fr3", "DB1", "kcdb", "DB"}, {"kcdbd3.fr3", "DB1", "kcdb", "DB"},
        {"kcpdd.fr3", "PD1", "kcpd", "PD"}, {"kcpdd2.fr3", "PD1", "kcpd", "PD"}, {"bsby.fr3", "BS1", "spbs", "BS"},
        {"kbd.fr3", "KB1", "spkb", "KB"},
    };
    for (const auto& d : docs) {
        const QString text = QString(printToPdf(d.file, d.djh, d.kind, d.prefix)).remove(' ');
        EXPECT_TRUE(text.contains("制单人：周开单")) << d.file << "\n" << text.toStdString();
    }
}

// The stock-take sheet's 条码 column shows each line's barcode, read from the goods.
TEST_F(Printing, StockTakeSheetPrintsEachLinesBarcode)
{
    insertRow("jxc_kcpd", {{"gl_djh", "PD1"}, {"ck_sn", "900001"}, {"u_sn", "900001"},
                           {"pd_rq", "2026-12-12"}, {"a_name", "周开单"}});
    insertRow("jxc_kcpdsp", {{"gl_djh", "PD1"}, {"g_sn", "90000001"}, {"pd_sl", 3.0}, {"kc_sl", 2.0}});
    // Goods 90000003 rather than the next number, so that a barcode taken from the wrong row or
    // counted up would not match.
    insertRow("jxc_kcpdsp", {{"gl_djh", "PD1"}, {"g_sn", "90000003"}, {"pd_sl", 1.0}, {"kc_sl", 1.0}});
    const QString text = QString(printToPdf("kcpdd.fr3", "PD1", "kcpd", "PD")).remove(' ');
    // With spaces removed, the barcode stands directly before the name. Searching for both as one
    // text proves they are on the same line, not just somewhere on the sheet.
    for (const char* line : {"97870290000001红楼梦", "97870290000003西游记"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
}

TEST_F(Printing, MissingTemplateIsAMessageNotABlankPrint)
{
    QFile::remove(appDir() + "report/cgjh.fr3");
    report::Report rep;
    // Loading a missing template shows no message yet; the hooks are set up only after this call,
    // and the message is expected from print.
    loadDjReport(rep, "cgjh.fr3");
    testing_support::ScriptedHooks hooks;
    hooks.expectMessage("找不到报表模板文件：" + appDir() + "report/cgjh.fr3", ui::Ok, true);
    // print has to report failure as well as show the message, so that a caller does not take the
    // document as printed.
    EXPECT_FALSE(rep.print(true));
}

} // namespace
