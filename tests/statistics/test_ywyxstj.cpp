// The first page of the salesman sales statistics on the small shop: its documents, goods
// summary and goods lines against the documents posted, the salesperson and the query
// dialog's choices, rights, preview, print and export.
#include "../support/pdf_text.h"
#include "foundation/dcomm.h"
#include "foundation/excel_install.h"
#include "foundation/globals.h"
#include "foundation/party_picker.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shop_fixture.h"
#include "statistics/tf_ywyxstj.h"
#include "statistics/tf_ywyxstj_cx.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace stats_test;

namespace {

class YwyxstjTest : public ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        buildShop();
        w = ui::keptForm(F_Ywyxstj);
        w->formActivate();
        toMarch();
    }
    void toMarch() { w->periodBar(TF_Ywyxstj::DetailPage)->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31)); }
    // Confirms the query dialog with a warehouse, a kind and (typed and picked) a customer.
    void confirmDialog(const QString& warehouse, const QString& kind, const QString& customer = {})
    {
        hooks->expectDialog(QStringLiteral("TF_Ywyxstj_Cx"), [=](QDialog* d) {
            auto* cx = static_cast<TF_Ywyxstj_Cx*>(d);
            if (!customer.isEmpty()) {
                cx->tKh->setText(customer);
                cx->tKhKeyUp();
                cx->btnOk2Click();
            }
            cx->comCk->selectText(warehouse);
            cx->comDj->setCurrentText(kind);
            cx->btnOkClick();
            return int(QDialog::Accepted);
        });
        w->btn_Search1Click();
        EXPECT_TRUE(hooks->allDone());
    }
    int documents(const Pick& pick) const
    {
        QSet<QString> djh;
        for (const Posted& p : posted)
            if (pick(p))
                djh.insert(p.djh);
        return int(djh.size());
    }
    static QString cell(ui::DataGrid* g, int viewRow, const char* field)
    {
        db::DataSet& ds = *g->dataSet();
        return ds.cellText(g->sourceRow(viewRow), ds.fieldIndex(QLatin1String(field)));
    }
    static QString byDoc(const Posted& p) { return p.djh; }
    static QString byGoods(const Posted& p) { return p.g; }
    TF_Ywyxstj* w = nullptr;
};

} // namespace

// Each audited slip and return of the month once, its amounts from its header, its profit
// from its lines; the current document's lines below it.
TEST_F(YwyxstjTest, DocumentListAddsUpToTheDocuments)
{
    // nothing due: its margin is 0, not a division by zero
    sale({QStringLiteral("XS16032510001"), QStringLiteral("2016-03-25"), QStringLiteral("100002"), QStringLiteral("100001"),
          QStringLiteral("100001"), {{"10020002", 1, 0, 10, 0, "(赠品)"}}});
    w->btnSearch1Click();
    const Pick march = kinds(kSaleFlags);
    ASSERT_EQ(w->cxGrid1->visibleRowCount(), documents(march));
    EXPECT_EQ(w->cxGrid1->footerText(QStringLiteral("djh")), QStringLiteral("记录数：") + QString::number(documents(march)));
    db::DataSet& docs = *w->cxGrid1->dataSet();
    // The slips were paid in full, the returns refunded: due and paid are the documents' totals.
    expectTotals(actual(docs, QStringLiteral("djh"), QStringLiteral("yfje")), expected(march, byDoc, &Posted::zje), "yfje");
    expectTotals(actual(docs, QStringLiteral("djh"), QStringLiteral("sfje")), expected(march, byDoc, &Posted::zje), "sfje");
    expectTotals(actual(docs, QStringLiteral("djh"), QStringLiteral("lr")), expected(march, byDoc, &Posted::lr), "lr");
    EXPECT_NEAR(w->cxGrid1->sum(QStringLiteral("yfje")), sum(march, &Posted::zje), 1e-6);
    // newest first: the slip stamped 18:30 on the last day counts
    EXPECT_EQ(cell(w->cxGrid1, 0, "djh"), QStringLiteral("XS16033110001"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral("XS16033110001  默认员工  普通客户"));
    EXPECT_EQ(w->cxGrid11->visibleRowCount(), 1);

    for (int r = 0; r < w->cxGrid1->visibleRowCount(); ++r) {
        const QString djh = cell(w->cxGrid1, r, "djh");
        const bool ret = djh.startsWith(QLatin1String("XT"));
        EXPECT_EQ(cell(w->cxGrid1, r, "fktype"), ret ? QStringLiteral("退货支出") : QStringLiteral("销售付款")) << djh.toStdString();
        const Pick doc = [&](const Posted& p) { return p.djh == djh; };
        const double due = sum(doc, &Posted::zje);
        const double lrl = due == 0 ? 0 : std::round(sum(doc, &Posted::lr) * 10000 / due) / 100;
        EXPECT_NEAR(cell(w->cxGrid1, r, "lrl").toDouble(), lrl, 1e-9) << djh.toStdString();
        if (!ret)
            continue;
        // a return's lines as entered, under it
        w->cxGrid1->setCurrentViewRow(r);
        EXPECT_EQ(w->cxGrid11->visibleRowCount(), count(doc));
        EXPECT_NEAR(w->cxGrid11->sum(QStringLiteral("sl")), -sum(doc, &Posted::sl), 1e-9);
        EXPECT_TRUE(w->Label4->text().startsWith(djh + QStringLiteral("  ")));
    }

    // a period without documents clears the lines
    w->periodBar(TF_Ywyxstj::DetailPage)->setPeriod(QDate(2015, 1, 1), QDate(2015, 1, 31));
    w->btnSearch1Click();
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), 0);
    EXPECT_TRUE(w->Label4->text().isEmpty());
    EXPECT_EQ(w->cxGrid11->visibleRowCount(), 0);
}

// The salesperson box filters every list; the dialog's warehouse and kind stay in force
// after the window is shown again, its customer does not; "付款单" empties the document
// list only.
TEST_F(YwyxstjTest, SalespersonAndDialogChoices)
{
    const Pick march = kinds(kSaleFlags);
    w->comUser->selectText(QStringLiteral("李四"));
    w->btnSearch1Click();
    const Pick lisi = [&](const Posted& p) { return march(p) && p.userName == QStringLiteral("李四"); };
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), documents(lisi));

    w->comUser->setCurrentIndex(0);
    confirmDialog(QStringLiteral("主仓库"), QStringLiteral("退货单"), QStringLiteral("yg"));
    EXPECT_EQ(selKhSn, QStringLiteral("100003"));
    const Pick returnsAtMain = [&](const Posted& p) {
        return march(p) && p.flag == QLatin1String("xt") && p.ck == QLatin1String("100001");
    };
    const Pick theirs = [&](const Posted& p) { return returnsAtMain(p) && p.party == QLatin1String("100003"); };
    ASSERT_GT(documents(theirs), 0);
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), documents(theirs));

    w->formActivate();
    toMarch();
    EXPECT_TRUE(selKhSn.isEmpty());
    EXPECT_EQ(w->dialogKind(), QStringLiteral("退货单"));
    w->btnSearch1Click();
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), documents(returnsAtMain));
    ASSERT_GT(documents(returnsAtMain), documents(theirs));

    confirmDialog(QStringLiteral("所有仓库"), QStringLiteral("付款单"));
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), 0);
    w->showSubPage(TF_Ywyxstj::LinesTab);
    EXPECT_TRUE(w->tkey->isVisibleTo(w));
    EXPECT_EQ(w->cxGrid3->visibleRowCount(), count(march));
    // the dialog is not offered on the goods summary
    w->showSubPage(TF_Ywyxstj::GoodsTab);
    w->btn_Search1Click();
    EXPECT_FALSE(w->tkey->isVisibleTo(w));
}

// Net sales per goods with each goods' rows under it, and the goods lines one by one.
TEST_F(YwyxstjTest, GoodsSummaryAndGoodsLines)
{
    const Pick march = kinds(kSaleFlags);
    w->showSubPage(TF_Ywyxstj::GoodsTab);
    db::DataSet& goods = *w->cxGrid2->dataSet();
    for (const auto& f : {std::pair{"sl", &Posted::sl}, std::pair{"zje", &Posted::zje}, std::pair{"lr", &Posted::lr},
                          std::pair{"je", &Posted::je}, std::pair{"taxje", &Posted::taxje}})
        expectTotals(actual(goods, QStringLiteral("g_sn"), QLatin1String(f.first)), expected(march, byGoods, f.second), f.first);
    EXPECT_EQ(w->cxGrid2->footerText(QStringLiteral("g_name")), QStringLiteral("记录数：4"));
    for (int r = 0; r < w->cxGrid2->visibleRowCount(); ++r) {
        w->cxGrid2->setCurrentViewRow(r);
        const QString g = cell(w->cxGrid2, r, "g_sn");
        const Pick rows = [&](const Posted& p) { return march(p) && p.g == g; };
        EXPECT_EQ(w->cxGrid21->visibleRowCount(), count(rows)) << g.toStdString();
        EXPECT_EQ(w->spxsmx->text(), cell(w->cxGrid2, r, "g_name"));
    }

    w->showSubPage(TF_Ywyxstj::LinesTab);
    EXPECT_EQ(w->cxGrid3->visibleRowCount(), count(march));
    EXPECT_NEAR(w->cxGrid3->sum(QStringLiteral("gl_zje")), sum(march, &Posted::zje), 1e-6);
    // the search key: goods code, short code or name, in any case
    w->tkey->setText(QStringLiteral("hlm"));
    w->btnSearch1Click();
    const Pick hlm = [&](const Posted& p) { return march(p) && p.g == QLatin1String("10010001"); };
    EXPECT_EQ(w->cxGrid3->visibleRowCount(), count(hlm));
    EXPECT_NEAR(w->cxGrid3->sum(QStringLiteral("gl_sl")), sum(hlm, &Posted::sl), 1e-9);
}

// Bound to the branch warehouse, a clerk sees only the branch's documents and rows.
TEST_F(YwyxstjTest, WarehouseBinding)
{
    csCgyh = QStringLiteral("1");
    loginRSn = QStringLiteral("100002");
    loginASn = QStringLiteral("100002");
    w->formActivate();
    toMarch();
    w->btnSearch1Click();
    const Pick branch = [](const Posted& p) { return kinds(kSaleFlags)(p) && p.ck == QLatin1String("100002"); };
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), documents(branch));
    w->showSubPage(TF_Ywyxstj::LinesTab);
    EXPECT_EQ(w->cxGrid3->visibleRowCount(), count(branch));
}

TEST_F(YwyxstjTest, RightsPreviewPrintAndExport)
{
    folder->copyFromProgram(QStringLiteral("report"));
    fr3Spxs = QStringLiteral("spxs.fr3");
    fr3Xsth = QStringLiteral("xsth.fr3");
    w->btnSearch1Click();
    hooks->expectDialog(QStringLiteral("TF_Preview"), [](QDialog*) { return int(QDialog::Accepted); });
    w->btn_ChaKanClick();
    EXPECT_TRUE(hooks->allDone());

    // printed by salesperson, each under its heading
    const QString pdf = folder->path() + QStringLiteral("ywyxs.pdf");
    hooks->expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    w->btn_PrinClick();
    const QString text = testing_support::pdfText(pdf);
    for (const QString& want : {QStringLiteral("所有员工销售明细单据表"), QStringLiteral("业务员：李四"), QStringLiteral("业务员：默认员工"),
                                QStringLiteral("应付金额合计：") + QString::number(sum(kinds(kSaleFlags), &Posted::zje), 'f', 2)})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
    if (!qEnvironmentVariableIsEmpty("JXC_SCREENSHOT_DIR"))
        QFile::copy(testing_support::pdfFirstPagePng(pdf),
                    qEnvironmentVariable("JXC_SCREENSHOT_DIR") + QStringLiteral("/ywyxstj_print.png"));
    // the list keeps the salesperson order until the next query
    EXPECT_EQ(cell(w->cxGrid1, 0, "uname"), QStringLiteral("李四"));

    excel::install();
    const QString file = folder->path() + QStringLiteral("docs");
    hooks->expectFile(file);
    w->btn_ExportClick();
    EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral(".xlsx")));

    qxShowCbj = false;
    csHs = QStringLiteral("0");
    w->formActivate();
    EXPECT_FALSE(w->btn_Prin->isEnabled());
    EXPECT_FALSE(w->cxGrid1->isColumnVisible(QStringLiteral("lr")));
    EXPECT_TRUE(w->cxGrid1->isColumnVisible(QStringLiteral("yfje")));
    EXPECT_FALSE(w->cxGrid11->isColumnVisible(QStringLiteral("cbj")));
    EXPECT_TRUE(w->cxGrid11->isColumnVisible(QStringLiteral("zje")));
    EXPECT_FALSE(w->cxGrid3->isColumnVisible(QStringLiteral("gl_taxje")));
    EXPECT_FALSE(w->cxGrid2->isColumnVisible(QStringLiteral("je")));
    EXPECT_TRUE(w->cxGrid2->isColumnVisible(QStringLiteral("zje")));
}

// Opened from the salesperson overview with a name in passValue: that salesperson is
// chosen and passValue emptied; a name not in the list chooses "所有员工".
TEST_F(YwyxstjTest, OpenedForOneSalesperson)
{
    passValue = QStringLiteral("李四");
    w->formActivate();
    EXPECT_EQ(w->comUser->currentText(), QStringLiteral("李四"));
    EXPECT_TRUE(passValue.isEmpty());
    passValue = QStringLiteral("王五");
    w->formActivate();
    EXPECT_EQ(w->comUser->currentText(), QStringLiteral("所有员工"));
}
