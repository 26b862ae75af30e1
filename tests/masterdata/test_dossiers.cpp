/*
 * Tests the supplier, customer and salesperson dossier windows against a small seeded database,
 * plus the number format their totals use. A test takes a kept form, activates it, picks a party
 * through the search box and picker, then compares the document grid, line grid and totals with
 * sums taken from the tables or worked out by hand. Rights, tax setting and login role are globals
 * that the forms depend on, so they have to be set before activation and are put back afterwards.
 * Dialogs and messages are scripted in advance, because they open inside the call that triggers
 * them.
 */
#include "fixture.h"
#include "../support/pdf_text.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "masterdata/contact_dialogs.h"
#include "masterdata/dossier_windows.h"
#include "masterdata/tf_ghszhgl.h"
#include "masterdata/tf_khzhgl.h"
#include "masterdata/tf_ywygl.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "statistics/windows.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

using testing_support::ScriptedHooks;

// A supplier and a customer with audited and unaudited documents of two staff
// members, and one document whose warehouse is gone.
class Dossiers : public MasterTest {
protected:
    // Amounts are chosen so that a document wrongly counted or left out changes a total visibly.
    // Return documents carry negative amounts, so a plain sum already gives the net figure.
    void SetUp() override
    {
        MasterTest::SetUp();
        folder->copyFromProgram(QStringLiteral("report"));
        csHs = QStringLiteral("1");
        csCgyh = QStringLiteral("0");
        csShtc = QStringLiteral("0");
        qxShowCbj = qxShowSj = true;
        loginRSn = QStringLiteral("100001");
        fr3Spxs = QStringLiteral("spxs.fr3");
        fr3Xsth = QStringLiteral("xsth.fr3");
        // 100004 has an empty name on purpose: the salesperson picker is expected to leave it out.
        execSql(QStringLiteral("insert into jxc_user (u_sn,u_name,u_jm,u_duty,u_tele,u_address) values "
                               "('100002','李四','LS','采购','13800000000','城南路1号'),"
                               "('100003','王五','WW','店员','',''),('100004','','','','','')"));
        // The second supplier has ghs_forbid set to 1 and is the one a search for 出版社 would match,
        // which lets a test show that disabled suppliers are not offered.
        execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lxr,ghs_tele,ghs_address,ghs_lwje,"
                               "ghs_default,ghs_forbid,ghs_pl,ck_sn) values "
                               "('200001','新华书店','XHSD','张经理','010-1','北京路',0,0,0,0,'-1'),"
                               "('200002','停业出版社','TYCBS','','','',0,0,1,0,'-1')"));
        execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lxr,kh_tele,kh_address,kh_lwje,kh_default,"
                               "kh_forbid,ck_sn,kt_sn) values ('300001','育才中学','YCZX','刘老师','','',0,0,0,'-1','1000')"));
        addGoods(QStringLiteral("20000001"), QStringLiteral("红楼梦"), QStringLiteral("1000"), 2);
        addGoods(QStringLiteral("20000002"), QStringLiteral("水浒传"), QStringLiteral("1000"), 2);
        // purchases of 李四 from 新华书店
        receipt(QStringLiteral("CJ1601010001"), QStringLiteral("100002"), 1234.5, 1000, 1);
        // The two lines add up to the receipt's j_yfje: 1170 + 64.5 = 1234.5. The first line's
        // price of 100 is also the figure looked for in the printed preview.
        line(QStringLiteral("jxc_jhsp"), QStringLiteral("j_sn"), QStringLiteral("jh"), QStringLiteral("CJ1601010001"),
             QStringLiteral("20000001"), 10, 100, 1170);
        line(QStringLiteral("jxc_jhsp"), QStringLiteral("j_sn"), QStringLiteral("jh"), QStringLiteral("CJ1601010001"),
             QStringLiteral("20000002"), 1, 64.5, 64.5);
        receipt(QStringLiteral("CJ1601020001"), QStringLiteral("100002"), 100.25, 100.25, 1);
        // The odd amounts 999 here and 77 below are left out of the supplier's totals but counted
        // in the salesperson's, so a wrong filter shows at once in either window.
        receipt(QStringLiteral("CJ1601030001"), QStringLiteral("100002"), 999, 0, 0);        // not audited
        receipt(QStringLiteral("CJ1601050001"), QStringLiteral("100002"), 77, 77, 1, QStringLiteral("999999"));  // no warehouse
        execSql(QStringLiteral("insert into jxc_thd (gl_djh,ghs_sn,ck_sn,u_sn,th_yfje,th_sfje,th_status,th_thrq) "
                               "values ('CT1601040001','200001','100001','100002',-34.25,-34.25,1,'2016-01-04')"));
        line(QStringLiteral("jxc_thsp"), QStringLiteral("gl_djh"), QStringLiteral("th"), QStringLiteral("CT1601040001"),
             QStringLiteral("20000002"), -1, 34.25, -34.25);
        receipt(QStringLiteral("CJ1601060001"), QStringLiteral("100003"), 20, 20, 1);      // 王五's only document
        // the supplier's money ledger: the latest running balance counts
        execSql(QStringLiteral("insert into jxc_ysyfk (k_type,k_ghskh,k_rq,k_ljje) values "
                               "('ghs','200001','2016-01-01',500),('ghs','200001','2016-01-04',234.5),"
                               "('ghs','200001','2016-01-02',999)"));
        // sales of 李四 to 育才中学: net 0.5
        execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_yfje,ls_sfje,ls_status,ls_xsrq) values "
                               "('XS1601070001','300001','100001','100002',10.5,10.5,1,'2016-01-07'),"
                               "('XS1601080001','300001','100001','100002',50,0,0,'2016-01-08')"));
        line(QStringLiteral("jxc_lsxssp"), QStringLiteral("gl_djh"), QStringLiteral("ls"), QStringLiteral("XS1601070001"),
             QStringLiteral("20000001"), 1, 10.5, 10.5);
        // This return has no goods lines of its own. With the audited slip it nets to 10.5 - 10 =
        // 0.5; with the unaudited slip of 50 as well, to 50.5.
        execSql(QStringLiteral("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,u_sn,th_yfje,th_sfje,th_status,th_xsrq) values "
                               "('XT1601090001','300001','100001','100002',-10,-10,1,'2016-01-09')"));
    }
    // The tests leave globals changed, for example loginRSn at 200001 or qxShowCbj at false. They
    // are put back here so that a test of another fixture in the same process does not start with
    // them.
    void TearDown() override
    {
        clearSysPara();
        qxShowCbj = qxShowSj = true;
        loginRSn = QStringLiteral("100001");
        MasterTest::TearDown();
    }
    // Inserts a receipt of supplier 200001. The date is fixed whatever the number says, so
    // CJ1601050001 is dated 2016-01-01 too. The bound values carry no names and must stay in the
    // order of the question marks.
    static void receipt(const QString& sn, const QString& user, double yf, double sf, int status,
                        const QString& ck = QStringLiteral("100001"))
    {
        execSql(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,u_sn,j_yfje,j_sfje,j_status,j_jhrq) "
                               "values (?,'200001',?,?,?,?,?,'2016-01-01')"),
                {{QString(), sn}, {QString(), ck}, {QString(), user}, {QString(), yf}, {QString(), sf}, {QString(), status}});
    }
    // Inserts one goods line into any of the line tables, which share a layout but differ in key
    // column and column prefix p; these names are spliced in because SQL cannot bind identifiers.
    // zje includes 17 percent tax and is split so that both parts add up to it again: 1170 gives
    // je 1000 and taxje 170.
    static void line(const QString& table, const QString& key, const QString& p, const QString& djh, const QString& g,
                     double sl, double dj, double zje)
    {
        execSql(QStringLiteral("insert into %1 (%2,g_sn,%3_sl,%3_dj,%3_je,%3_tax,%3_taxdj,%3_taxje,%3_zje) "
                               "values (?,?,?,?,?,17,?,?,?)").arg(table, key, p),
                {{QString(), djh}, {QString(), g}, {QString(), sl}, {QString(), dj}, {QString(), zje / 1.17},
                 {QString(), dj}, {QString(), zje - zje / 1.17}, {QString(), zje}});
    }
    // Returns a field's texts in the order the grid shows them. View rows are translated with
    // sourceRow first, since a position in the grid need not be the same position in the data set.
    static QStringList column(ui::DataGrid* g, const QString& field)
    {
        QStringList out;
        auto& q = *g->dataSet();
        for (int v = 0; v < g->visibleRowCount(); ++v)
            out << q.cellText(g->sourceRow(v), q.fieldIndex(field));
        return out;
    }
    // Picks a party the way a user does: type a key, let the picker filter, take the row. The key
    // must match exactly one party. tkeyKeyUp is called by hand because setText sends no key
    // event. A failed ASSERT leaves only this helper, so the calling test still runs on.
    static void choose(DossierForm* f, const QString& key)
    {
        f->tkey->setText(key);
        f->tkeyKeyUp();
        // isVisibleTo asks whether the picker would show if the form did, so the check also holds
        // while the form itself is not on screen.
        ASSERT_TRUE(f->picker->isVisibleTo(f));
        ASSERT_EQ(f->pickerGrid->visibleRowCount(), 1) << key.toStdString();
        f->chooseParty();
    }
    // The sums the dossier's totals must equal, worked out from the document tables.
    static double listedSum(const QString& column, const QString& partyColumn, const QString& party, bool supplier)
    {
        // Documents and returns live in separate tables. The return tables both use the prefix
        // th_, so only the document side needs its status and amount columns chosen.
        const QString a = supplier ? QStringLiteral("jxc_jhd") : QStringLiteral("jxc_lsxsd");
        const QString b = supplier ? QStringLiteral("jxc_thd") : QStringLiteral("jxc_xsthd");
        const QString sa = supplier ? QStringLiteral("j_status") : QStringLiteral("ls_status");
        const QString ca = supplier ? QStringLiteral("j_") + column : QStringLiteral("ls_") + column;
        // Each half has its own ifnull, because a sum over no rows is NULL and would turn the
        // whole addition into NULL. The warehouse and staff conditions drop documents whose ck_sn
        // or u_sn no longer exists. For supplier 200001 and yfje this leaves 1234.5 + 100.25 + 20
        // - 34.25.
        const QString sql = QStringLiteral("select (select ifnull(sum(%1),0) from %2 where %3=? and %4=1 and ck_sn in "
                                           "(select ck_sn from jxc_ckxx) and u_sn in (select u_sn from jxc_user)) + "
                                           "(select ifnull(sum(th_%5),0) from %6 where %3=? and th_status=1 and ck_sn in "
                                           "(select ck_sn from jxc_ckxx) and u_sn in (select u_sn from jxc_user))")
                                .arg(ca, a, partyColumn, sa, column, b);
        // The party is bound twice, once for each half of the query.
        return value(sql, {{QString(), party}, {QString(), party}}).toDouble();
    }
};

TEST_F(Dossiers, SupplierShowsItsAuditedDocumentsLinesAndTotalsOfThem)
{
    registerDossierWindows();
    TF_GhsZhgl* f = ui::keptForm(F_GhsZhgl);
    f->formActivate();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("供货商管理"));
    // The first enabled supplier is chosen at once: no documents, totals "0".
    EXPECT_EQ(selGhsSn, QStringLiteral("100001"));
    EXPECT_EQ(f->docGrid->visibleRowCount(), 0);
    for (const char* t : {"wfyf", "wfsf", "wfqk"})
        EXPECT_EQ(f->total(QLatin1String(t)), QStringLiteral("0")) << t;
    // The picker offers only enabled suppliers.
    f->tkey->setText(QStringLiteral("出版社"));
    // 停业出版社 contains this key, so the empty picker comes from its ghs_forbid flag and not from a
    // lack of matches.
    f->tkeyKeyUp();
    EXPECT_EQ(f->pickerGrid->visibleRowCount(), 0);

    // The key is in lower case while the stored ghs_jm is XHSD, so the lookup has to ignore case.
    choose(f, QStringLiteral("xhsd"));
    EXPECT_EQ(selGhsSn, QStringLiteral("200001"));
    EXPECT_EQ(f->particular(QStringLiteral("ghs_lxr")), QStringLiteral("张经理"));
    EXPECT_FALSE(f->picker->isVisibleTo(f));
    // Audited receipts, then audited returns; not the unaudited one nor the one whose warehouse is gone.
    EXPECT_EQ(column(f->docGrid, QStringLiteral("djh")),
              (QStringList{"CJ1601010001", "CJ1601020001", "CJ1601060001", "CT1601040001"}));
    EXPECT_EQ(column(f->docGrid, QStringLiteral("zflx")), (QStringList{"进货单", "进货单", "进货单", "退货单"}));
    EXPECT_EQ(f->docGrid->footerText(QStringLiteral("djh")), QStringLiteral("记录数：4"));
    // Totals are net of returns, shown without separators or trailing zeros.
    const double yf = listedSum(QStringLiteral("yfje"), QStringLiteral("ghs_sn"), QStringLiteral("200001"), true);
    const double sf = listedSum(QStringLiteral("sfje"), QStringLiteral("ghs_sn"), QStringLiteral("200001"), true);
    // Checks the SQL helper itself against hand-worked numbers; otherwise the window and the
    // helper could agree on the same wrong sum.
    EXPECT_DOUBLE_EQ(yf, 1234.5 + 100.25 + 20 - 34.25);
    EXPECT_EQ(f->total(QStringLiteral("wfyf")), formatHashes(yf));
    EXPECT_EQ(f->total(QStringLiteral("wfyf")), QStringLiteral("1320.5"));
    EXPECT_EQ(f->total(QStringLiteral("wfsf")), formatHashes(sf));
    // The ledger rows were inserted as 500 (1 January), 234.5 (4 January) and 999 (2 January).
    // Taking the last inserted, the largest or the sum would each give another figure, so only the
    // choice by date passes.
    EXPECT_EQ(f->total(QStringLiteral("wfqk")), QStringLiteral("234.5"));   // the latest ledger balance
    // The first document's lines, and another's on a click.
    EXPECT_EQ(column(f->lineGrid, QStringLiteral("g_name")), (QStringList{"红楼梦", "水浒传"}));
    EXPECT_DOUBLE_EQ(f->lineGrid->sum(QStringLiteral("zje")), 1234.5);
    // View row 3 is the return CT1601040001. Its single line is 20000002, so the line grid must
    // have been refilled and not added to.
    f->docGrid->setCurrentViewRow(3);
    f->setGhsDetail();
    EXPECT_EQ(column(f->lineGrid, QStringLiteral("g_sn")), (QStringList{"20000002"}));

    // The preview of a receipt; the cost-free template for an operator without the cost right.
    QTemporaryDir dir;
    for (bool cost : {true, false}) {
        // The form is not activated again between the two passes, so viewDocument has to look at
        // the cost right at the moment it is called.
        qxShowCbj = cost;
        f->docGrid->setCurrentViewRow(0);
        const QString pdf = dir.filePath(cost ? QStringLiteral("cost.pdf") : QStringLiteral("free.pdf"));
        ScriptedHooks script;
        // The dialog has to be expected before viewDocument opens it. The handler exports the
        // report to a PDF while the preview exists, so that its text can be read afterwards.
        script.expectDialog(QStringLiteral("TF_Preview"), [pdf](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
        f->viewDocument();
        const QString text = testing_support::pdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("CJ1601010001"))) << text.toStdString();
        // 100.00 is the unit price of the first line. The line's net amount, 1000.00, does not
        // contain that text, so a match points to the price.
        EXPECT_EQ(text.contains(QStringLiteral("100.00")), cost) << text.toStdString();
    }
    testing_support::saveScreenshot(f, QStringLiteral("tf_ghszhgl"));
}

TEST_F(Dossiers, PriceColumnsFollowTheRights)
{
    // One combination of rights and tax setting with the columns it should show. Supplier lines
    // depend on the cost right and customer lines on the sale right; the tax columns need csHs to
    // be 1 as well.
    struct Case {
        bool cost, sale;
        QString tax;
        bool supplierPrices, supplierTaxed, customerPrices, customerTaxed;
    };
    const Case cases[] = {
        {true, true, QStringLiteral("1"), true, true, true, true},
        {false, true, QStringLiteral("1"), false, false, true, true},
        {true, false, QStringLiteral("1"), true, true, false, false},
        {true, true, QStringLiteral("0"), true, false, true, false},
    };
    for (const Case& c : cases) {
        // A role holding the cost (7) and sale (9) price rights as the case says.
        QString qtcz(32, QLatin1Char('0'));
        // The rights are counted from 1 and the string from 0, so right 7 sits at index 6 and
        // right 9 at index 8.
        qtcz[6] = c.cost ? QLatin1Char('1') : QLatin1Char('0');
        qtcz[8] = c.sale ? QLatin1Char('1') : QLatin1Char('0');
        // The role is inserted anew in each pass, so the row of the previous case has to go first.
        execSql(QStringLiteral("delete from jxc_role where r_sn='200001'"));
        execSql(QStringLiteral("insert into jxc_role (r_sn,r_name,qtcz) values ('200001','店员',?)"), {{QString(), qtcz}});
        loginRSn = QStringLiteral("200001");
        // The rights are held both in the role row and in these flags. Both are set alike, so a
        // form gets the same answer whichever it reads.
        qxShowCbj = c.cost;
        qxShowSj = c.sale;
        csHs = c.tax;
        TF_GhsZhgl* g = ui::keptForm(F_GhsZhgl);
        // Activation has to follow the settings above: the form is kept between cases and would
        // otherwise still show the columns of the previous one.
        g->formActivate();
        EXPECT_EQ(g->lineGrid->isColumnVisible(QStringLiteral("dj")), c.supplierPrices);
        EXPECT_EQ(g->lineGrid->isColumnVisible(QStringLiteral("zje")), c.supplierPrices);
        EXPECT_EQ(g->lineGrid->isColumnVisible(QStringLiteral("taxje")), c.supplierTaxed);
        TF_Khzhgl* k = ui::keptForm(F_Khzhgl);
        k->formActivate();
        EXPECT_EQ(k->lineGrid->isColumnVisible(QStringLiteral("zje")), c.customerPrices);
        // je is tied to the tax setting while zje is not: in the last case, with csHs at 0, zje
        // stays visible and je is hidden.
        EXPECT_EQ(k->lineGrid->isColumnVisible(QStringLiteral("je")), c.customerTaxed);
        EXPECT_EQ(k->lineGrid->isColumnVisible(QStringLiteral("tax")), c.customerTaxed);
        TF_Ywygl* y = ui::keptForm(F_Ywygl);
        y->formActivate();
        // A salesperson's documents mix purchases and sales, so a price there would reveal either
        // kind. It needs both rights, and the second and third cases hide it.
        EXPECT_EQ(y->lineGrid->isColumnVisible(QStringLiteral("dj")), c.cost && c.sale);
    }
}

TEST_F(Dossiers, CustomerTotalsAddSlipsAndReturnsWithTheirSigns)
{
    TF_Khzhgl* f = ui::keptForm(F_Khzhgl);
    f->formActivate();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("客户管理"));
    choose(f, QStringLiteral("育才"));
    EXPECT_EQ(selKhSn, QStringLiteral("300001"));
    EXPECT_EQ(column(f->docGrid, QStringLiteral("djh")), (QStringList{"XS1601070001", "XT1601090001"}));
    EXPECT_EQ(column(f->docGrid, QStringLiteral("fktype")), (QStringList{"销售单", "退货单"}));
    const double ys = listedSum(QStringLiteral("yfje"), QStringLiteral("kh_sn"), QStringLiteral("300001"), false);
    // 10.5 from the audited slip less 10 returned. The unaudited slip of 50 must not appear, or
    // the result would be 50.5.
    EXPECT_DOUBLE_EQ(ys, 0.5);
    EXPECT_EQ(f->total(QStringLiteral("ysje")), QStringLiteral(".5"));
    EXPECT_EQ(f->total(QStringLiteral("ssje")), QStringLiteral(".5"));
    // This text does not follow formatHashes, which gives an empty string for zero.
    EXPECT_EQ(f->total(QStringLiteral("qkje")), QStringLiteral("0.00"));   // no ledger row
    EXPECT_EQ(column(f->lineGrid, QStringLiteral("g_sn")), (QStringList{"20000001"}));
    testing_support::saveScreenshot(f, QStringLiteral("tf_khzhgl"));
}

TEST_F(Dossiers, SalespersonTotalsCountEveryDocumentTheListOnlyAuditedOnes)
{
    TF_Ywygl* f = ui::keptForm(F_Ywygl);
    f->formActivate();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("业务员管理"));
    // Staff without a name are not offered.
    f->tkey->clear();
    f->tkeyKeyUp();
    EXPECT_EQ(column(f->pickerGrid, QStringLiteral("u_name")), (QStringList{"默认员工", "李四", "王五"}));
    choose(f, QStringLiteral("LS"));
    EXPECT_EQ(selGSn, QStringLiteral("100002"));
    EXPECT_EQ(f->particular(QStringLiteral("u_duty")), QStringLiteral("采购"));
    // The list spans purchases and sales but keeps to audited documents with an existing
    // warehouse: the receipts of 999 and 77 and the slip of 50 are absent here, although the
    // totals below include them.
    EXPECT_EQ(column(f->docGrid, QStringLiteral("djh")),
              (QStringList{"CJ1601010001", "CJ1601020001", "CT1601040001", "XS1601070001", "XT1601090001"}));
    EXPECT_EQ(column(f->docGrid, QStringLiteral("zflx")), (QStringList{"采购进货", "采购进货", "采购退货", "商品销售", "销售退货"}));
    // Every purchase document of the person, audited or not, of every warehouse.
    const double purchases = value(QStringLiteral("select (select sum(j_yfje) from jxc_jhd where u_sn='100002')+"
                                                  "(select sum(th_yfje) from jxc_thd where u_sn='100002')")).toDouble();
    // The sum is 2376.5. Unlike the supplier's 1320.5, it includes the unaudited 999 and the 77
    // without a warehouse, and leaves out the 20 that belongs to 王五.
    EXPECT_DOUBLE_EQ(purchases, 1234.5 + 100.25 + 999 + 77 - 34.25);
    EXPECT_EQ(f->total(QStringLiteral("cgje")), formatHashes(purchases));
    // 10.5 + 50 - 10 = 50.5.
    EXPECT_EQ(f->total(QStringLiteral("xsje")), QStringLiteral("50.5"));   // the unaudited slip too
    // View row 3 is the slip XS1601070001, so the detail has to come from the sales lines although
    // the rows before it are purchase documents.
    f->docGrid->setCurrentViewRow(3);
    f->setYwyDetail();
    EXPECT_EQ(column(f->lineGrid, QStringLiteral("g_name")), (QStringList{"红楼梦"}));

    // Purchases but no sales: an empty sales total.
    choose(f, QStringLiteral("WW"));
    EXPECT_EQ(f->total(QStringLiteral("cgje")), QStringLiteral("20"));
    EXPECT_EQ(f->total(QStringLiteral("xsje")), QString());
    // The statistics open for the person shown, who is chosen there.
    registerStatisticsWindows();
    f->formActivate();
    choose(f, QStringLiteral("WW"));
    EXPECT_TRUE(f->btnStatement->isEnabled());
    for (QAction* a : f->PopupMenu_Yj()->actions())
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    ScriptedHooks script;
    // The windows are expected in the order of the menu's actions. Each must open with 王五 already
    // selected, which shows that the person was handed over from the dossier.
    for (const char* window : {"TF_Ywycgtj", "TF_Ywyxstj"})
        script.expectDialog(QLatin1String(window), [](QDialog* d) {
            EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("comUser"))->currentText(), QStringLiteral("王五"));
            return int(QDialog::Accepted);
        });
    for (QAction* a : f->PopupMenu_Yj()->actions())
        a->trigger();
    // Without this check a menu action that opens nothing would go unnoticed.
    EXPECT_TRUE(script.allDone());
    // passValue has to be empty again after both windows, so that a window opened later does not
    // pick up this person.
    EXPECT_TRUE(passValue.isEmpty());
    testing_support::saveScreenshot(f, QStringLiteral("tf_ywygl"));
}

TEST_F(Dossiers, RemarkAndContactLogAreKeptForTheChosenParty)
{
    TF_GhsZhgl* f = ui::keptForm(F_GhsZhgl);
    f->formActivate();
    choose(f, QStringLiteral("新华"));
    f->tabs->setCurrentIndex(1);
    // The outer spaces must be trimmed on saving, while the inner quotes must reach the database
    // unchanged and not break the statement.
    f->tnote->setPlainText(QStringLiteral("  月结，'每月'5日对账  "));
    f->btnSaveNoteClick();
    EXPECT_EQ(value(QStringLiteral("select ghs_note from jxc_ghsxx where ghs_sn='200001'")),
              QStringLiteral("月结，'每月'5日对账"));

    ScriptedHooks script;
    // The handler drives the dialog through two attempts: the first OK with an empty note is
    // refused and leaves it open, the second saves. Returning the dialog's own result, not a fixed
    // Accepted, means a failed save is not hidden.
    script.expectDialog(QStringLiteral("F_Ghslx_Add"), [](QDialog* d) {
        auto* a = static_cast<ContactDialog*>(d);
        EXPECT_EQ(a->trq->text(), ui::todayText());
        EXPECT_EQ(a->comUser->currentText(), QStringLiteral("默认员工"));
        a->btnOkClick();   // empty: refused
        a->trq->setText(QStringLiteral("2016-01-05"));
        a->comUser->selectText(QStringLiteral("李四"));
        a->tnote->setPlainText(QStringLiteral(" 催'发货' "));
        testing_support::saveScreenshot(a, QStringLiteral("tf_ghslx_add"));
        a->btnOkClick();
        return a->result();
    });
    // The refusal appears while the dialog's handler is running, so it has to be scripted before
    // btnLogAddClick starts the sequence.
    script.expectMessage(QStringLiteral("联系内容必须填写！"), ui::Ok, true);
    f->btnLogAddClick();
    EXPECT_EQ(value(QStringLiteral("select lx_rq||'|'||u_sn||'|'||ghs_sn from jxc_ghslx")),
              QStringLiteral("2016-01-05|100002|200001"));
    // Unlike the supplier's remark above, the log text is stored in the form replaceSqlChars2
    // gives it, so the expected value goes through the same function after trimming.
    EXPECT_EQ(value(QStringLiteral("select lx_note from jxc_ghslx")), replaceSqlChars2(QStringLiteral("催'发货'")));
    EXPECT_EQ(column(f->logGrid, QStringLiteral("u_name")), (QStringList{"李四"}));

    // Changing and deleting act on the grid's current row, so one has to be selected first.
    f->logGrid->setCurrentViewRow(0);
    script.expectDialog(QStringLiteral("F_Ghslx_Modi"), [](QDialog* d) {
        auto* m = static_cast<ContactDialog*>(d);
        EXPECT_EQ(m->trq->text(), QStringLiteral("2016-01-05"));
        EXPECT_EQ(m->comUser->currentText(), QStringLiteral("李四"));
        m->tnote->setPlainText(QStringLiteral("已发货"));
        m->btnOkClick();
        return m->result();
    });
    f->btnLogModiClick();
    EXPECT_EQ(column(f->logGrid, QStringLiteral("lx_note")), (QStringList{"已发货"}));
    script.answerNo(QStringLiteral("您确定要删除该联系信息吗！"));
    f->btnLogDelClick();
    EXPECT_EQ(f->logGrid->visibleRowCount(), 1);
    // A contact whose staff member was deleted no longer shows.
    execSql(QStringLiteral("delete from jxc_user where u_sn='100002'"));
    f->showLogTab();
    // The deletion was declined above, so the log entry was not removed that way; it is the lost
    // staff row that takes it off the list.
    EXPECT_EQ(f->logGrid->visibleRowCount(), 0);
    testing_support::saveScreenshot(f, QStringLiteral("tf_ghszhgl_contacts"));

    // The salesperson's work log has no staff box and its own refusal.
    TF_Ywygl* y = ui::keptForm(F_Ywygl);
    y->formActivate();
    // 李四 was deleted a few lines above, so the work log is tested with 王五.
    choose(y, QStringLiteral("WW"));
    y->tabs->setCurrentIndex(1);
    script.expectDialog(QStringLiteral("F_Ywyrz_Add"), [](QDialog* d) {
        auto* a = static_cast<ContactDialog*>(d);
        // With no staff box, the entry's owner has to come from the person chosen in the window;
        // the query below finds 100003.
        EXPECT_EQ(a->comUser, nullptr);
        a->btnOkClick();
        a->tnote->setPlainText(QStringLiteral("拜访育才中学"));
        testing_support::saveScreenshot(a, QStringLiteral("tf_ywyrz_add"));
        a->btnOkClick();
        return a->result();
    });
    script.expectMessage(QStringLiteral("日志内容必须填写！"), ui::Ok, true);
    y->btnLogAddClick();
    EXPECT_EQ(value(QStringLiteral("select u_sn||'|'||rz_note from jxc_ywyrz")), QStringLiteral("100003|拜访育才中学"));
    y->logGrid->setCurrentViewRow(0);
    script.answerYes(QStringLiteral("您确定要删除该日志信息吗！"));
    y->btnLogDelClick();
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_ywyrz")), QStringLiteral("0"));
}

TEST_F(Dossiers, HashFormatDropsZerosAndTheLeadingZero)
{
    // Values are rounded to two decimals before zeros are dropped: 0.005 becomes .01, but 0.004
    // rounds to zero and so gives an empty text, just like 0. A whole number such as 20 keeps its
    // own zero and loses the decimal point.
    const std::pair<double, const char*> cases[] = {
        {1234.50, "1234.5"}, {0.5, ".5"}, {-0.5, "-.5"}, {0, ""}, {0.004, ""}, {0.005, ".01"}, {20, "20"}, {-34.256, "-34.26"}};
    for (const auto& [v, want] : cases)
        EXPECT_EQ(formatHashes(v), QString::fromUtf8(want)) << v;
}

} // namespace
