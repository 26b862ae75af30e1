/*
 * Runs the document list form TF_Djcx over seeded documents of ten kinds and checks its order,
 * search, row numbers, warehouse binding, reprint, export and list statement. SetUp writes the
 * headers and a few goods lines, and open() activates the kept form, after which cxGrid1 holds the
 * documents while cxGrid2 and lblDetail show the lines of the current one. The tests read the
 * grids through shown(), which follows the order on screen. A change to the data or the login
 * reaches the list when the form is activated again, so such steps are followed by formActivate().
 */
#include "../support/program_folder.h"
#include "../support/pdf_text.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/excel_install.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/excel/workbook.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "foundation/lists/listmech.h"
#include "statistics/tf_djcx.h"
#include "statistics/windows.h"
#include "../support/query_rows.h"

#include <QLabel>
#include <QTableView>
#include <algorithm>
#include <QLineEdit>
#include <gtest/gtest.h>

using testing_support::ScriptedHooks;

namespace {

// One audited document of every kind in the main warehouse, a pending purchase
// receipt, and a sales slip and a gift exchange in a second warehouse no operator is
// bound to.
class DjcxTest : public testing_support::DbTest {
protected:
    // Thirteen document headers go in and one of them, CJ16030110002, has status 0, which gives
    // the 12 documents the tests count on. Goods lines exist for one receipt and one gift
    // exchange, the two documents whose details are examined.
    void SetUp() override
    {
        DbTest::SetUp();
        loginAName = QStringLiteral("admin");
        loginASn = QStringLiteral("100001");
        loginRSn = adminRoleSn();
        csCgyh = QStringLiteral("0");
        excel::install();
        const char* rows[] = {
            "insert into jxc_ckxx (ck_sn,ck_name,ck_asn) values ('100002','分仓库','')",
            "insert into jxc_goods (g_sn,g_name,dw_name,gg_name,color_name) values ('10000001','论语','本','孔子','中华书局')",
            "insert into jxc_goods (g_sn,g_name,dw_name,gg_name,color_name) values ('10000002','孟子','本','孟轲','商务')",
            "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,j_sn2,j_status,a_name) values "
            "('CJ16030110001','100001','100001','2016-03-01',100,80,'100001','首批','YS-9',1,'admin')",
            "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,j_status,a_name) values "
            "('CJ16030110002','100001','100001','2016-03-01',5,0,'100001','待审',0,'admin')",
            "insert into jxc_jhsp (j_sn,g_sn,jh_sl) values ('CJ16030110001','10000001',10),('CJ16030110001','10000002',2.5)",
            "insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,u_sn,th_note,th_status) values "
            "('CT16030210001','100001','100001','2016-03-02',-20,-20,'100001','',1)",
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,u_sn,ls_note,gl_djh2,ls_status) values "
            "('XS16030310001','100001','100001','2016-03-03',60,60,'100001','',' ',1)",
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,u_sn,ls_note,ls_status) values "
            "('XS16030310002','100001','100002','2016-03-03',7,7,'100001','',1)",
            "insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,th_sfje,u_sn,th_note,th_status) values "
            "('XT16030410001','100001','100001','2016-03-04',-6,-6,'100001','',1)",
            "insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,u_sn,db_note,db_status) values "
            "('DB16030510001','100001','100002','2016-03-05','100001','调往分店',1)",
            "insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,u_sn,bs_note,bs_status) values ('BS16030610001','100001','2016-03-06','100001','水浸',1)",
            "insert into jxc_byd (gl_djh,ck_sn,by_byrq,u_sn,by_note,by_status) values ('BY16030610001','100001','2016-03-06','100001','',1)",
            "insert into jxc_cfd (gl_djh,ck_sn,cf_cfrq,u_sn,cf_note,cf_status) values ('CF16030710001','100001','2016-03-07','100001','',1)",
            "insert into jxc_kbd (gl_djh,ck_sn,kb_kbrq,u_sn,kb_note,kb_status) values ('KB16030710001','100001','2016-03-07','100001','',1)",
            "insert into jxc_dhd (gl_djh,hy_sn,ck_sn,dh_dhrq,dh_note) values ('DH16030810001','100001','100001','2016-03-08','积分换书')",
            "insert into jxc_dhd (gl_djh,hy_sn,ck_sn,dh_dhrq,dh_note) values ('DH16030810002','100001','100002','2016-03-08','')",
            "insert into jxc_dhzp (gl_djh,g_sn,dh_sl) values ('DH16030810001','10000002',1)",
        };
        for (const char* sql : rows)
            execSql(QString::fromUtf8(sql));
    }
    // The grid exporter and the workbook reader are global, so they are taken off here to keep
    // them from reaching later tests.
    void TearDown() override
    {
        ui::setGridExporter(nullptr);
        setWorkbookReader(nullptr);
        DbTest::TearDown();
    }

    // Activating the form on each call makes it read the rows and login values set just before,
    // even if the kept form was already there.
    TF_Djcx* open()
    {
        auto* f = ui::keptForm(F_Djcx);
        f->formActivate();
        return f;
    }
    // Column of the shown rows, in view order, joined by ",".
    static QString shown(ui::DataGrid* g, const char* field)
    {
        QStringList out;
        db::DataSet* ds = g->dataSet();
        const int c = ds->fieldIndex(QString::fromLatin1(field));
        // The grid may be sorted or filtered, so a view row is translated to its data set row
        // before the cell is read.
        for (int r = 0; r < g->visibleRowCount(); ++r)
            out << ds->cellText(g->sourceRow(r), c);
        return out.join(QLatin1Char(','));
    }
    // Gives a view row, the kind setCurrentViewRow takes, or -1 when the document is not shown. An
    // empty list also gives -1, since splitting an empty text yields one empty entry.
    static int rowOf(TF_Djcx* f, const QString& djh)
    {
        const QStringList nums = shown(f->cxGrid1, "djh").split(QLatin1Char(','));
        return int(nums.indexOf(djh));
    }
};

} // namespace

TEST_F(DjcxTest, ListsEveryAuditedDocumentByKind)
{
    TF_Djcx* f = open();
    // By kind; within a kind the database's order.
    QStringList nums = shown(f->cxGrid1, "djh").split(QLatin1Char(','));
    // Fatal on purpose: the sorts below reach fixed positions up to the twelfth entry and would
    // run past the end of a shorter list.
    ASSERT_EQ(nums.size(), 12);
    // Sorts just the two sales slips at positions 2 and 3, whose order among themselves is not
    // promised. The next line does the same for the two gift exchanges at 10 and 11, so the order
    // of the kinds is still tested.
    std::sort(nums.begin() + 2, nums.begin() + 4);
    std::sort(nums.begin() + 10, nums.end());
    EXPECT_EQ(nums.join(QLatin1Char(',')),
              QStringLiteral("CJ16030110001,CT16030210001,XS16030310001,XS16030310002,XT16030410001,DB16030510001,"
                             "BS16030610001,BY16030610001,CF16030710001,KB16030710001,DH16030810001,DH16030810002"));
    EXPECT_EQ(f->cxGrid1->footerText(QStringLiteral("djh")), QStringLiteral("单据合计：12"));
    {   // the amounts read as money
        // The column is found by its heading, because the view's columns need not match the field
        // positions of the data set.
        QAbstractItemModel* m = f->cxGrid1->view()->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("应付金额")) {
                EXPECT_TRUE(m->index(0, c).data().toString().startsWith(QStringLiteral("￥")))
                    << m->index(0, c).data().toString().toStdString();
            }
    }

    // These checks read the query behind the list, where the amount is the plain "100" that the
    // grid shows with a currency sign. locate() has to succeed before the fields are read, as they
    // belong to the row it stops on.
    db::DataSet& q = DM().Q(QStringLiteral("Q_Djcx1"));
    ASSERT_TRUE(q.locate(QStringLiteral("djh"), QStringLiteral("CJ16030110001")));
    EXPECT_EQ(q.fieldByName(QStringLiteral("zflx")).asString(), QStringLiteral("采购进货单"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("ghskh")).asString(), QStringLiteral("普通供货商"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("yfje")).asString(), QStringLiteral("100"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("djh2")).asString(), QStringLiteral("YS-9"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("u_name")).asString(), QStringLiteral("默认员工"));
    ASSERT_TRUE(q.locate(QStringLiteral("djh"), QStringLiteral("DB16030510001")));
    // The transfer goes from warehouse 100001 to 100002, and the list names the first.
    EXPECT_EQ(q.fieldByName(QStringLiteral("ck_name")).asString(), QStringLiteral("主仓库"));   // outgoing
    // A transfer has no supplier or customer and no original number, and the list fills both
    // places with dashes.
    EXPECT_EQ(q.fieldByName(QStringLiteral("ghskh")).asString(), QStringLiteral("---------"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("djh2")).asString(), QStringLiteral("------"));
    ASSERT_TRUE(q.locate(QStringLiteral("djh"), QStringLiteral("DH16030810001")));
    EXPECT_EQ(q.fieldByName(QStringLiteral("zflx")).asString(), QStringLiteral("赠品兑换单"));
    // The exchange was inserted without a salesperson, so the name is empty, yet the document must
    // not drop out of the list.
    EXPECT_EQ(q.fieldByName(QStringLiteral("u_name")).asString(), QString());

    // The first document's lines show under the list.
    EXPECT_EQ(f->lblDetail->text(), QStringLiteral("单据CJ16030110001的详细内容："));
    EXPECT_EQ(shown(f->cxGrid2, "g_name"), QStringLiteral("论语,孟子"));
    EXPECT_EQ(f->cxGrid2->footerText(QStringLiteral("g_sn")), QStringLiteral("记录数：2"));
    // The receipt's two lines hold 10 and 2.5, so this also shows that fractions survive the sum.
    EXPECT_DOUBLE_EQ(f->cxGrid2->sum(QStringLiteral("sl")), 12.5);
    testing_support::saveScreenshot(f, QStringLiteral("stats_djcx"));
}

TEST_F(DjcxTest, SearchFiltersNumberOriginalNumberAndNote)
{
    TF_Djcx* f = open();
    // Pairs of typed text and the one document it must leave; an empty second text stands for the
    // unfiltered list.
    const QPair<const char*, const char*> cases[] = {
        {"水浸", "BS16030610001"},                  // note only
        {" db1603 ", "DB16030510001"},               // trimmed, any letter case
        {"YS-9", "CJ16030110001"},                   // the hyphen is searched in its full-width form, so no hit
        {"", ""},                                    // everything
    };
    // The stored number gets the full-width hyphen, so the typed YS-9 finds it once its own hyphen
    // is turned into that form. With the hyphen SetUp stored, the third case would find nothing.
    execSql(QStringLiteral("update jxc_jhd set j_sn2='YS－9' where j_sn='CJ16030110001'"));
    f->formActivate();
    for (const auto& c : cases) {
        f->tname->setText(QString::fromUtf8(c.first));
        f->btnSearchClick();
        // Tests the first character, which is the terminating zero for the last case.
        if (*c.second) {
            EXPECT_EQ(shown(f->cxGrid1, "djh"), QString::fromLatin1(c.second)) << c.first;
            // The search must move the details along with the list, or the caption would still
            // name the document shown before.
            EXPECT_EQ(f->lblDetail->text(), QStringLiteral("单据%1的详细内容：").arg(QString::fromLatin1(c.second)));
        } else {
            EXPECT_EQ(f->cxGrid1->visibleRowCount(), 12);
        }
    }
    // Nothing found: the lines close and the caption clears.
    f->tname->setText(QStringLiteral("没有这种单据"));
    f->btnSearchClick();
    EXPECT_EQ(f->cxGrid1->visibleRowCount(), 0);
    EXPECT_EQ(f->lblDetail->text(), QString());
    // Lines left over from the previous document would look like those of a match, so the lower
    // grid has to empty as well.
    EXPECT_EQ(f->cxGrid2->visibleRowCount(), 0);
    EXPECT_EQ(f->cxGrid1->footerText(QStringLiteral("djh")), QStringLiteral("单据合计：0"));
}

// The rows a search leaves, and the rows sorted by a heading, are numbered by their place
// among the rows shown: the grid's numbers are those the clerk counts down the list.
TEST_F(DjcxTest, RowsShownAreNumberedFromOne)
{
    TF_Djcx* f = open();
    QTableView* v = f->cxGrid1->view();
    // Reads the row headings from the view's own model, so the result is what stands beside the
    // rows on screen.
    const auto numbers = [v] {
        QStringList out;
        for (int r = 0; r < v->model()->rowCount(); ++r)
            out << v->model()->headerData(r, Qt::Vertical).toString();
        return out.join(QLatin1Char(','));
    };
    f->tname->setText(QStringLiteral("水浸"));
    f->btnSearchClick();
    ASSERT_EQ(shown(f->cxGrid1, "djh"), QStringLiteral("BS16030610001"));
    ASSERT_GT(rowOf(f, QStringLiteral("BS16030610001")), -1);
    // In the full list this document comes seventh, after CJ, CT, two XS, XT and DB, so a number
    // taken from its place in the data set would be 7.
    EXPECT_EQ(numbers(), QStringLiteral("1"));

    // The text occurs in all twelve seeded numbers, so there are enough rows for the sort below to
    // change their order.
    f->tname->setText(QStringLiteral("1603"));
    f->btnSearchClick();
    ASSERT_GT(f->cxGrid1->visibleRowCount(), 2);
    QStringList expected;
    for (int r = 1; r <= f->cxGrid1->visibleRowCount(); ++r)
        expected << QString::number(r);
    EXPECT_EQ(numbers(), expected.join(QLatin1Char(',')));
    // The numbers must stay 1, 2, 3 down the screen; if they travelled with their rows, they would
    // come out shuffled.
    v->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(numbers(), expected.join(QLatin1Char(',')));
}

TEST_F(DjcxTest, WarehouseBindingHidesOtherWarehousesOfEveryKind)
{
    // The binding needs both settings: the switch at "1" and a role other than the
    // administrator's. The operator stays 100001, and the second warehouse lists no operator in
    // ck_asn.
    csCgyh = QStringLiteral("1");
    loginRSn = QStringLiteral("100002");
    TF_Djcx* f = open();
    const QString list = shown(f->cxGrid1, "djh");
    EXPECT_FALSE(list.contains(QStringLiteral("XS16030310002")));
    EXPECT_FALSE(list.contains(QStringLiteral("DH16030810002")));
    // Twelve less the slip and the exchange of the second warehouse. The transfer into that
    // warehouse stays, since it leaves from the main one.
    EXPECT_EQ(f->cxGrid1->visibleRowCount(), 10);
    // The administrator sees them all.
    loginRSn = adminRoleSn();
    // The switch is still on, so the return of the two documents comes from the role alone.
    f->formActivate();
    EXPECT_EQ(f->cxGrid1->visibleRowCount(), 12);
}

TEST_F(DjcxTest, ReprintUsesTheDocumentsTemplateAndGiftExchangesPrintNothing)
{
    // The report templates are copied into the test's folder before the settings are loaded and
    // the form is opened, so that the reprint can find them.
    folder->copyFromProgram(QStringLiteral("report"));
    loadSysPara();
    TF_Djcx* f = open();
    const QString pdf = folder->path() + QStringLiteral("cj.pdf");
    {
        // The inner block ends this script before the second one below is set up, so the two don't
        // overlap.
        ScriptedHooks hooks;
        // Runs in place of the modal preview: it writes the page to a PDF, whose text can then be
        // searched, and answers as if the window had been accepted.
        hooks.expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
        f->cxGrid1->setCurrentViewRow(rowOf(f, QStringLiteral("CJ16030110001")));
        f->btnChaKanClick();
    }
    const QString text = testing_support::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("CJ16030110001"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("论语"))) << text.toStdString();
    // The query that fed the print has to be closed again once the preview is done.
    EXPECT_FALSE(DM().Q(QStringLiteral("Q_GoodsPrin")).active());

    // A gift exchange shows its lines; the reprint opens nothing (an unexpected dialog fails).
    ScriptedHooks hooks;
    f->cxGrid1->setCurrentViewRow(rowOf(f, QStringLiteral("DH16030810001")));
    // Called directly to load the lines of the newly selected row before they are read.
    f->setDjDetail();
    EXPECT_EQ(shown(f->cxGrid2, "g_name"), QStringLiteral("孟子"));
    f->btnChaKanClick();
}

TEST_F(DjcxTest, ExportWritesTheShownRows)
{
    TF_Djcx* f = open();
    f->tname->setText(QStringLiteral("XS1603"));
    f->btnSearchClick();
    ScriptedHooks hooks;
    // The answer ends in .txt while the workbook is read back as .xlsx, so the export has to put
    // its own extension in place of the typed one.
    hooks.expectFile(folder->path() + QStringLiteral("单据.txt"));
    ASSERT_TRUE(lists::exportGrid(*f->cxGrid1, true, f));
    const excel::Sheet s = excel::readFirstSheet(folder->path() + QStringLiteral("单据.xlsx"));
    EXPECT_EQ(s.headings.mid(0, 3), QStringList({QStringLiteral("单据号"), QStringLiteral("开单日期"), QStringLiteral("单据类型")}));
    ASSERT_EQ(s.rows.size(), 2);
    QStringList got;
    // Joins the document number and the sixth column, the amount, which must arrive as plain 60
    // and not in the money format of the grid.
    for (const auto& r : s.rows)
        got << r[0] + QLatin1Char('/') + r[5];
    // Sorted because the order of two slips of the same kind is not fixed.
    got.sort();
    EXPECT_EQ(got, QStringList({QStringLiteral("XS16030310001/60"), QStringLiteral("XS16030310002/7")}));

    // An empty grid in a guarded export opens no dialog; unguarded it still asks.
    f->tname->setText(QStringLiteral("没有"));
    f->btnSearchClick();
    EXPECT_FALSE(lists::exportGrid(*f->cxGrid1, true, f));
    // An empty name plays the cancelled file dialog, so this false comes from the cancel, while
    // the one above comes from the guard before a dialog is reached.
    hooks.expectFile(QString());
    EXPECT_FALSE(lists::exportGrid(*f->cxGrid1, false, f));
}

TEST_F(DjcxTest, RegisteredUnderTheNavigationName)
{
    registerStatisticsWindows();
    EXPECT_TRUE(ui::isWindowRegistered(QStringLiteral("TF_Djcx")));
}

// The kinds come one after another without a sort over every document: the rows and their
// order are those the list had when it was sorted by kind, whichever order the rows were
// written in and whatever the warehouse binding.
TEST_F(DjcxTest, ListIsInTheOrderTheSortByKindGave)
{
    // The extra rows go in against the order of the kinds, the gift exchange first and the
    // purchase after it, with earlier dates than the seeds. A list in order of writing or of date
    // would therefore differ from one by kind.
    for (const char* sql : {
             "insert into jxc_dhd (gl_djh,hy_sn,ck_sn,dh_dhrq,dh_note) values ('DH16020110001','100001','100001','2016-02-01','')",
             "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,j_status,a_name) values "
             "('CJ16020110001','100001','100001','2016-02-01',3,3,'100001','早',1,'admin')",
             "insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,u_sn,bs_note,bs_status) values ('BS16010110001','100002','2016-01-01','100001','',1)",
             "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,u_sn,ls_note,ls_status) values "
             "('XS16010110001','100001','100001','2016-01-01 09:00:00',1,1,'100001','',1)",
         })
        execSql(QString::fromUtf8(sql));
    const auto rowsOf = testing_support::queryRows;
    // The bound form of the statement takes the operator code as :asn; the other is run with no
    // parameters.
    for (bool bound : {false, true}) {
        db::Params ps;
        if (bound)
            ps.append({QStringLiteral(":asn"), QStringLiteral("100001")});
        const QString sql = TF_Djcx::listSql(bound);
        const QStringList rows = rowsOf(sql, ps);
        // Compares whole rows in sequence, so an equal set in another order fails. The unsorted
        // run must already match the one sorted on dsort.
        EXPECT_EQ(rows, rowsOf(sql + QStringLiteral(" order by dsort"), ps)) << bound;
        // Keeps the comparison from passing on empty lists: 12 seeded documents and 4 added ones
        // make 16 without the binding, and the bound list needs at least 3.
        EXPECT_GE(rows.size(), bound ? 3 : 16);
    }
}
