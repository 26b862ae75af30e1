/*
 * Builds a small set of posted purchases, sales and opening balances that a GoogleTest fixture
 * offers to the tests derived from it. SetUp first resets the program-wide settings, then inserts
 * goods and a customer, and then runs each document through the program's own posting call, so
 * that ledger and balances come from the code under test and not from hand-written rows. Each
 * helper writes the line and header rows before it posts, because the posting call is given just
 * the document number. The grid helpers then let a test read a column or pick a row as the user
 * sees it.
 */
#pragma once
// A small shop of 2016 for the statement windows, posted with the program's own audits.
//  Supplier 100001 普通供货商: payable 40 from February; receipt CJ0303 of 10 × 书甲 at 8
//    (80, 30 paid on it); return CT0312 of 2 at 8 (−16); receipt CJ0405 of 5 at 8 in April.
//  Customer 100001 普通客户: receivable 120 from February; slip XS0305 of 4 at 50 (200, 50
//    paid); return XT0310 of 1 at 50 (−50); slip XS0320 of 2 at 40 paid in full; slip
//    XS0402 of 1 at 30 in April.
//  Customer 100002 书友会 (type 一级, region 省会地区): slip XS0315 of 2 at 30 (60, unpaid).
// Warehouse 主仓库, handler 默认员工, account 现金.
#include "money_fixture.h"
#include "../support/scripted_hooks.h"
#include "accounts/skfk_post.h"
#include "accounts/wlzw_windows.h"
#include "foundation/ledger.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"
#include "purchasing/cgjh_post.h"
#include "purchasing/cgth_post.h"
#include "sales/spxs_post.h"
#include "sales/xsth_post.h"

#include <memory>

namespace wlzw_test {

// After the two-letter prefix, the six digits repeat the document date: CJ16030310001 carries
// 160303 and SetUp posts it on 2016-03-03. Change number and date together.
inline const QString CJ0303 = QStringLiteral("CJ16030310001");
inline const QString CT0312 = QStringLiteral("CT16031210001");
inline const QString CJ0405 = QStringLiteral("CJ16040510001");
inline const QString XS0305 = QStringLiteral("XS16030510001");
inline const QString XT0310 = QStringLiteral("XT16031010001");
inline const QString XS0315 = QStringLiteral("XS16031510001");
inline const QString XS0320 = QStringLiteral("XS16032010001");
inline const QString XS0402 = QStringLiteral("XS16040210001");
inline const QString G = QStringLiteral("10010001");

class WlzwTest : public money_test::MoneyTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the settings assigned below replace whatever it leaves in
        // them.
        MoneyTest::SetUp();
        loginRSn = QStringLiteral("100001");
        loginASn = QStringLiteral("100001");
        // These are globals that outlive a test; clearing them keeps one test's selection out of
        // the next.
        for (QString* g : {&selKhSn, &selGhsSn, &selGSn, &passValue, &dlgResult})
            g->clear();
        // The switches are strings holding "0" or "1", not booleans.
        for (QString* flag : {&csCgyh, &csKc, &csKp, &csSprk, &csSpck, &csKddy, &csLsj, &csJhzk, &csXsjgts})
            *flag = QStringLiteral("0");
        csHs = csZerocost = csBarunique = QStringLiteral("1");
        qxShowCbj = qxShowSj = true;
        registerWlzwWindows();
        // Stock starts at 0, so the postings below have to build it. ghs_sn ties the goods to
        // supplier 100001, which the per-supplier sales totals join on.
        execSql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_kc,g_cgpl,g_xspl,g_pjjj,g_scjj,g_jj,gg_name,"
                "color_name,ghs_sn,g_jy) values ('10010001','书甲','SJ','本',0,0,0,0,0,0,'作者甲','出版社甲','100001',0)");
        execSql("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lxr,kh_tele,kh_forbid,kh_lwje,kt_sn,z_name,ck_sn) values "
                "('100002','书友会','SYH','王先生','010-1',0,0,'1001','省会地区','-1')");
        // Both registrations are dated February, so a March period finds 40 payable and 120
        // receivable as opening balances.
        registration("YF16021000001", "YF", "2016-02-10", 40);
        registration("YS16021000001", "YS", "2016-02-10", 120);
        EXPECT_TRUE(checkYfkdj("YF16021000001"));
        EXPECT_TRUE(checkYskdj("YS16021000001"));
        // Documents are posted in this order, not by date: the return of 12 March precedes the
        // slip of 5 March. The quantities run 10, 8, 4, 5, 3, 1, 6, 5, so no step takes out more
        // than has come in. Keep that true when adding one.
        receipt(CJ0303, "2016-03-03", 10, 8, 30);
        purchaseReturn(CT0312, "2016-03-12", 2, 8);
        slip(XS0305, "2016-03-05", "100001", 4, 50, 50);
        saleReturn(XT0310, "2016-03-10", 1, 50);
        slip(XS0315, "2016-03-15", "100002", 2, 30, 0);
        slip(XS0320, "2016-03-20", "100001", 2, 40, 80);
        receipt(CJ0405, "2016-04-05", 5, 8, 0);
        slip(XS0402, "2016-04-02", "100001", 1, 30, 0);
        // Created after the postings, so the scripted hooks serve the test body and not the
        // set-up.
        hooks = std::make_unique<testing_support::ScriptedHooks>();
    }
    void TearDown() override
    {
        // Teardown reverses the set-up: hooks, then forms, and the base fixture last, since forms
        // may still hold data sets.
        hooks.reset();
        ui::destroyAllForms();
        MoneyTest::TearDown();
    }

    static void receipt(const QString& sn, const QString& date, double sl, double dj, double paid)
    {
        execSql("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_dzl,jh_tax,jh_taxdj,jh_je,jh_taxje,jh_zje,jh_rksl,"
                "jh_qxsl,a_name) values (?1,'10010001',?2,?3,1,0,?2,?2*?3,0,?2*?3,?3,0,'admin')",
                {{QString(), sn}, {QString(), dj}, {QString(), sl}});
        // The amount due is quantity times price and the paid part is stored beside it: CJ0303
        // gives 80 and 30, leaving 50 owed.
        execSql("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,j_yhje,j_hkje,j_fpno,"
                "j_fpje,j_yf,j_bzf,j_yffs,j_status,j_jsfs,j_kmmc) values (?1,'100001','100001',?2,?3,?4,'100001','',"
                "'admin',0,0,'',0,0,0,'',0,1,'现金')",
                {{QString(), sn}, {QString(), date}, {QString(), sl * dj}, {QString(), paid}});
        // A failed expectation is reported but does not stop SetUp, so later failures may stem
        // from this one.
        EXPECT_TRUE(checkCgjhDj(sn));
    }
    static void purchaseReturn(const QString& sn, const QString& date, double sl, double dj)
    {
        execSql("insert into jxc_thsp (gl_djh,g_sn,th_dj,th_sl,th_dzl,th_tax,th_taxdj,th_je,th_taxje,th_zje,a_name) "
                "values (?1,'10010001',?2,?3,1,0,?2,?2*?3,0,?2*?3,'admin')",
                {{QString(), sn}, {QString(), dj}, {QString(), sl}});
        // The line keeps a positive quantity and amount, while the header amount is negated: 2 at
        // 8 gives 16 on the line and −16 here.
        execSql("insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,th_hkje,u_sn,th_note,th_status,th_jsfs,"
                "th_kmmc,th_fpno,th_fpje,a_name) values (?1,'100001','100001',?2,?3,0,0,'100001','退货',0,1,'现金','',0,"
                "'admin')",
                {{QString(), sn}, {QString(), date}, {QString(), -sl * dj}});
        EXPECT_TRUE(checkCgthDj(sn));
    }
    static void slip(const QString& djh, const QString& date, const QString& kh, double sl, double dj, double paid)
    {
        execSql("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,ls_hkje,ls_fpje,ls_fpno,"
                "ls_yf,ls_bzf,ls_yffs,ls_note,ls_jsfs,ls_kmmc,ls_status,ls_checker,ls_chkrq,ls_dhbz,a_name,gl_djh2) "
                "values (?1,?2,'100001','100001',?3,?4,?5,0,0,0,'',0,0,'','',1,'现金',1,'admin',?3,0,'admin','')",
                {{QString(), djh}, {QString(), kh}, {QString(), date}, {QString(), sl * dj}, {QString(), paid}});
        // Cost is fixed at 8 a piece, matching the receipts: 4 at 50 gives an amount of 200 and a
        // cost of 32.
        execSql("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dj,ls_sl,ls_je,ls_zje,ls_cbj,ls_zcb,ls_tax,ls_taxdj,"
                "ls_taxje,ls_lsj,ls_dzl,ls_zhje,ls_cksl,ls_qxsl,t_zp,id2) values (?1,'10010001','admin',?2,?3,?2*?3,"
                "?2*?3,8,8*?3,0,?2,0,0,1,0,?3,0,'',0)",
                {{QString(), djh}, {QString(), dj}, {QString(), sl}});
        checkLsxsd(djh);
    }
    // The customer is always 100001. As with purchase returns, only the header amount is negative:
    // 1 at 50 is stored as −50.
    static void saleReturn(const QString& djh, const QString& date, double sl, double dj)
    {
        execSql("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,u_sn,th_xsrq,th_yfje,th_sfje,th_hkje,th_fpje,th_fpno,th_note,"
                "th_jsfs,th_kmmc,th_status,th_checker,th_chkrq,th_qk,a_name) values (?1,'100001','100001','100001',?2,"
                "?3,0,0,0,'','',1,'现金',1,'admin',?2,0,'admin')",
                {{QString(), djh}, {QString(), date}, {QString(), -sl * dj}});
        execSql("insert into jxc_xsthsp (gl_djh,g_sn,a_name,th_dj,th_sl,th_je,th_zje,th_cbj,th_zcb,th_tax,th_taxdj,"
                "th_taxje,th_lsj,th_dzl,th_zhje) values (?1,'10010001','admin',?2,?3,?2*?3,?2*?3,8,8*?3,0,?2,0,0,1,0)",
                {{QString(), djh}, {QString(), dj}, {QString(), sl}});
        checkXsthd(djh);
    }

    // A column of the rows a grid shows, in view order, joined by ",".
    static QString shown(ui::DataGrid* g, const char* field)
    {
        QStringList out;
        db::DataSet* ds = g->dataSet();
        // A missing or closed data set yields an empty string, the same result as a grid with no
        // visible rows.
        if (!ds || !ds->active())
            return {};
        const int c = ds->fieldIndex(QString::fromLatin1(field));
        // View rows are mapped to data set rows, so the text follows the order and filtering on
        // screen.
        for (int r = 0; r < g->visibleRowCount(); ++r)
            out << ds->cellText(g->sourceRow(r), c);
        return out.join(QLatin1Char(','));
    }
    // Picks the first row whose text equals the value. The row is a position in the comma-split
    // list, so use a field whose texts hold no comma.
    static void select(ui::DataGrid* g, const char* field, const QString& value)
    {
        const int row = int(shown(g, field).split(QLatin1Char(',')).indexOf(value));
        // A fatal assertion leaves just this helper; the calling test carries on with the current
        // row unchanged.
        ASSERT_GE(row, 0) << value.toStdString();
        g->setCurrentViewRow(row);
    }

    std::unique_ptr<testing_support::ScriptedHooks> hooks;
};

} // namespace wlzw_test
