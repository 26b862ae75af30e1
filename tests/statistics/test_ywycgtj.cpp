// The salesman purchase statistics on the small shop: documents, purchase rows and goods
// summary against the documents posted, the query dialog's choices, rights, preview,
// print and export.
#include "../support/pdf_text.h"
#include "foundation/dcomm.h"
#include "foundation/excel_install.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shop_fixture.h"
#include "statistics/tf_ywycgtj.h"
#include "statistics/tf_ywycgtj_cx.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace stats_test;

namespace {

// Compares the three pages of a window with totals taken from the fixture's posted documents,
// using march() as the common predicate, which the tests narrow further. SetUp() fills the shop,
// activates the window, sets the period and searches, so a test starts with the document list
// loaded. confirmDialog() plays the query dialog through a hook and leaves its choices in force
// for the checks that follow. Those choices, the globals selGhsSn and passValue and the rights
// settings carry over between steps, so the order of the steps within a test matters.
class YwycgtjTest : public ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        buildShop();
        w = ui::keptForm(F_Ywycgtj);
        w->formActivate();
        // The period is set after activation and before the search, the same order the tests use
        // when they show the window again.
        toMarch();
        w->btnSearch1Click();
    }
    void toMarch() { w->periodBar()->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31)); }
    // Purchases and returns of March; purchase dates are compared as they are, so the
    // receipt stamped with a time on the last day stays out.
    static bool march(const Posted& p)
    {
        // The dates are compared as text. "2016-03-31" passes, but "2016-03-31 10:00:00" sorts
        // after it, because a longer string follows its own prefix.
        return (p.flag == QLatin1String("cj") || p.flag == QLatin1String("ct")) && p.date >= QLatin1String("2016-03-01") &&
               p.date <= QLatin1String("2016-03-31");
    }
    int documents(const Pick& pick) const
    {
        // A document with three goods lines is posted as three rows, so the numbers go into a set
        // and count once; count() is for the row lists.
        QSet<QString> djh;
        for (const Posted& p : posted)
            if (pick(p))
                djh.insert(p.djh);
        return int(djh.size());
    }
    void confirmDialog(const QString& supplier, const QString& kind, const QString& user = QStringLiteral("所有业务员"),
                       const QString& warehouse = QStringLiteral("所有仓库"))
    {
        // Registered before the click below, which runs it. The arguments are captured by value.
        hooks->expectDialog(QStringLiteral("TF_Ywycgtj_Cx"), [=](QDialog* d) {
            auto* cx = static_cast<TF_Ywycgtj_Cx*>(d);
            // An empty supplier leaves the supplier box alone, so the search is not narrowed by
            // one.
            if (!supplier.isEmpty()) {
                cx->tGhs->setText(supplier);
                // setText() raises no key event; the handler has to run before btnOk2Click() can
                // take over the supplier found.
                cx->tGhsKeyUp();
                cx->btnOk2Click();
            }
            cx->comDj->setCurrentText(kind);
            cx->comUser->selectText(user);
            cx->comCk->selectText(warehouse);
            cx->btnOkClick();
            return int(QDialog::Accepted);
        });
        w->btn_Search1Click();
        // Fails if the click did not open the announced dialog, in which case none of the choices
        // above would have been made.
        EXPECT_TRUE(hooks->allDone());
    }
    static QString byDoc(const Posted& p) { return p.djh; }
    TF_Ywycgtj* w = nullptr;
};

} // namespace

TEST_F(YwycgtjTest, ListsAddUpToTheDocuments)
{
    const Pick m = march;
    ASSERT_EQ(w->cxGrid1->visibleRowCount(), documents(m));
    // On this page the footer is split over two columns: the label under the date, the number
    // under the salesperson.
    EXPECT_EQ(w->cxGrid1->footerText(QStringLiteral("rq")), QStringLiteral("记录数："));
    EXPECT_EQ(w->cxGrid1->footerText(QStringLiteral("u_name")), QString::number(documents(m)));
    // returns carry their negative amounts
    db::DataSet& docs = *w->cxGrid1->dataSet();
    expectTotals(actual(docs, QStringLiteral("djh"), QStringLiteral("yfje")), expected(m, byDoc, &Posted::zje), "yfje");
    for (int r = 0; r < docs.rowCount(); ++r) {
        const QString djh = docs.cellText(r, docs.fieldIndex(QStringLiteral("djh")));
        // The kind shown is checked against the number's prefix: CT for a return, otherwise a
        // purchase.
        EXPECT_EQ(docs.cellText(r, docs.fieldIndex(QStringLiteral("zflx"))),
                  djh.startsWith(QLatin1String("CT")) ? QStringLiteral("采购退货") : QStringLiteral("采购进货"));
    }
    // newest first, and its lines under it
    EXPECT_EQ(docs.cellText(0, docs.fieldIndex(QStringLiteral("djh"))), QStringLiteral("CT16030510001"));
    // No row has been clicked yet, so the label and the lower grid must already describe the first
    // row.
    EXPECT_EQ(w->Label4->text(), QStringLiteral("CT16030510001  默认员工  新华书店"));
    EXPECT_EQ(w->cxGrid11->visibleRowCount(), 1);
    // With the newest on top, the last row is the oldest document, CJ16030110001.
    w->cxGrid1->setCurrentViewRow(docs.rowCount() - 1);
    const Pick first = [](const Posted& p) { return p.djh == QLatin1String("CJ16030110001"); };
    EXPECT_EQ(w->cxGrid11->visibleRowCount(), count(first));
    EXPECT_NEAR(w->cxGrid11->sum(QStringLiteral("zje")), sum(first, &Posted::zje), 1e-6);

    // No search follows the page change, so switching has to load the new page with the March
    // period still set.
    w->showPage(TF_Ywycgtj::LinesPage);
    EXPECT_EQ(w->cxGrid2->visibleRowCount(), count(m));
    // Here label and number share one cell and the colon is the ASCII one, unlike the full-width
    // colon on the document page.
    EXPECT_EQ(w->cxGrid2->footerText(QStringLiteral("gl_djh")), QStringLiteral("记录数:") + QString::number(count(m)));
    EXPECT_NEAR(w->cxGrid2->sum(QStringLiteral("gl_zje")), sum(m, &Posted::zje), 1e-6);

    w->showPage(TF_Ywycgtj::GoodsPage);
    const auto byGoods = [](const Posted& p) { return p.g; };
    db::DataSet& goods = *w->cxGrid3->dataSet();
    expectTotals(actual(goods, QStringLiteral("g_sn"), QStringLiteral("sl")), expected(m, byGoods, &Posted::sl), "sl");
    expectTotals(actual(goods, QStringLiteral("g_sn"), QStringLiteral("zje")), expected(m, byGoods, &Posted::zje), "zje");
    EXPECT_EQ(w->cxGrid3->footerText(QStringLiteral("gname")), QStringLiteral("4"));
    // bought from two suppliers: the greatest name shows
    for (int r = 0; r < goods.rowCount(); ++r) {
        if (goods.cellText(r, goods.fieldIndex(QStringLiteral("g_sn"))) == QLatin1String("10020001")) {
            // QString compares by character code: 新 (U+65B0) is above 书 (U+4E66), so 新华书店 is
            // expected.
            EXPECT_EQ(goods.cellText(r, goods.fieldIndex(QStringLiteral("ghsname"))),
                      std::max(QStringLiteral("新华书店"), QStringLiteral("书海出版社")));
        }
    }
}

// The dialog's supplier serves until the page changes; its salesperson, kind and warehouse
// stay, also when the window is shown again, and add to the window's own salesperson.
TEST_F(YwycgtjTest, QueryDialogChoices)
{
    confirmDialog(QStringLiteral("xhsd"), QStringLiteral("退货单"));
    EXPECT_EQ(selGhsSn, QStringLiteral("100002"));
    // No supplier is tested here, so the count agrees with the filtered list as long as the March
    // returns all went to supplier 100002.
    const Pick returned = [](const Posted& p) { return march(p) && p.flag == QLatin1String("ct"); };
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), documents(returned));
    // Without this, an empty list would match zero expected documents and prove nothing.
    ASSERT_GT(documents(returned), 0);

    w->showPage(TF_Ywycgtj::LinesPage);
    EXPECT_TRUE(selGhsSn.isEmpty());
    EXPECT_EQ(w->cxGrid2->visibleRowCount(), count(returned));

    // salesperson 李四 in the dialog, every kind ("付款单" adds no condition), the branch
    confirmDialog(QString(), QStringLiteral("付款单"), QStringLiteral("李四"), QStringLiteral("分仓库"));
    EXPECT_EQ(w->comUser->currentText(), QStringLiteral("李四"));
    const Pick lisiBranch = [](const Posted& p) {
        return march(p) && p.userName == QStringLiteral("李四") && p.ck == QLatin1String("100002");
    };
    ASSERT_GT(count(lisiBranch), 0);
    EXPECT_EQ(w->cxGrid2->visibleRowCount(), count(lisiBranch));
    // another salesperson in the window's own box gives nothing
    w->comUser->selectText(QStringLiteral("默认员工"));
    // Both salesperson conditions apply together, and no row can carry two names.
    w->btnSearch1Click();
    EXPECT_EQ(w->cxGrid2->visibleRowCount(), 0);

    // shown again (as from the salesperson overview): the dialog's choices still hold
    passValue = QStringLiteral("李四");
    w->formActivate();
    toMarch();
    EXPECT_TRUE(passValue.isEmpty());
    EXPECT_EQ(w->comUser->currentText(), QStringLiteral("李四"));
    w->btnSearch1Click();
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), documents(lisiBranch));
}

TEST_F(YwycgtjTest, RightsPreviewPrintAndExport)
{
    folder->copyFromProgram(QStringLiteral("report"));
    hooks->expectDialog(QStringLiteral("TF_Preview"), [](QDialog*) { return int(QDialog::Accepted); });
    w->btn_ChaKanClick();
    EXPECT_TRUE(hooks->allDone());

    const QString pdf = folder->path() + QStringLiteral("ywycg.pdf");
    // The report is exported from inside the handler, while the preview exists; pdf may be
    // captured by reference because the click below returns before it goes out of scope.
    hooks->expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    w->showPage(TF_Ywycgtj::GoodsPage);
    w->btn_PrinClick();
    const QString text = testing_support::pdfText(pdf);
    for (const QString& want : {QStringLiteral("商品采购汇总表"), QStringLiteral("共4条记录"),
                                QStringLiteral("总金额：") + QString::number(sum(march, &Posted::zje), 'f', 2)})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();

    excel::install();
    const QString file = folder->path() + QStringLiteral("goods");
    // The name is given without an extension; the export has to add .xlsx itself.
    hooks->expectFile(file);
    w->btn_ExportClick();
    EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral(".xlsx")));

    qxShowCbj = false;
    csHs = QStringLiteral("0");
    // The two settings take effect when the window is activated again. Between them they disable
    // printing and hide the price, amount and tax columns.
    w->formActivate();
    EXPECT_FALSE(w->btn_Prin->isEnabled());
    EXPECT_FALSE(w->cxGrid11->isColumnVisible(QStringLiteral("dj")));
    EXPECT_FALSE(w->cxGrid2->isColumnVisible(QStringLiteral("gl_zje")));
    EXPECT_FALSE(w->cxGrid3->isColumnVisible(QStringLiteral("zje")));
    EXPECT_FALSE(w->cxGrid2->isColumnVisible(QStringLiteral("gl_taxje")));
    // Quantities must stay visible, which shows that the columns are hidden selectively.
    EXPECT_TRUE(w->cxGrid2->isColumnVisible(QStringLiteral("gl_sl")));
}
