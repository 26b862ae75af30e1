// The inbound and outbound daily and monthly reports on the small shop.
#include "../support/pdf_text.h"
#include "foundation/dcomm.h"
#include "foundation/excel_install.h"
#include "foundation/globals.h"
#include "foundation/party_picker.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "shop_fixture.h"
#include "statistics/tf_rbyb.h"
#include "statistics/windows.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace stats_test;

namespace {

const QStringList kIn{QStringLiteral("cj"), QStringLiteral("ct")};
const QStringList kOut{QStringLiteral("xs"), QStringLiteral("xt")};

class RbybTest : public ShopTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        buildShop();
        out = GetParam();
        if (out)
            w = ui::keptForm(F_Ckrbyb);
        else
            w = ui::keptForm(F_Rkrbyb);
        w->formActivate();
        w->periodBar()->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31));
    }
    QStringList flags() const { return out ? kOut : kIn; }
    QString& party() const { return out ? selKhSn : selGhsSn; }
    void wholeYear()
    {
        w->nian1->setValue(2016);
        w->yue1->setValue(1);
        w->nian2->setValue(2016);
        w->yue2->setValue(12);
    }
    // A sum's key: party code, goods and day (or month).
    static QString key(const QString& party, const QString& goods, const QString& day)
    {
        return party + QLatin1Char('|') + goods + QLatin1Char('|') + day;
    }
    static Totals sums(const db::DataSet& rows, const QString& dayField, const QString& field)
    {
        Totals t;
        for (int r = 0; r < rows.rowCount(); ++r)
            t[key(rows.cellText(r, rows.fieldIndex(QStringLiteral("ghs_sn"))), rows.cellText(r, rows.fieldIndex(QStringLiteral("g_sn"))),
                  rows.cellText(r, rows.fieldIndex(dayField)))] += rows.cell(r, rows.fieldIndex(field)).toDouble();
        return t;
    }
    bool out = false;
    RbybForm* w = nullptr;
};

} // namespace

// Sums per party, goods and date text (a time of day its own row) or month, net of returns;
// the rows behind the current sum follow it.
TEST_P(RbybTest, SumsAddUpToTheDocuments)
{
    w->btnSearch1Click();
    const Pick march = kinds(flags());
    const auto byDay = [](const Posted& p) { return key(p.party, p.g, p.date); };
    db::DataSet& rows = *w->cxGrid1View->dataSet();
    std::vector<std::pair<const char*, double Posted::*>> fields{{"sl", &Posted::sl}, {"zje", &Posted::zje}, {"je", &Posted::je}};
    if (out)
        fields.insert(fields.end(), {{"zcb", &Posted::zcb}, {"lr", &Posted::lr}});
    for (const auto& [f, m] : fields)
        expectTotals(sums(rows, QStringLiteral("gl_kdrq"), QLatin1String(f)), expected(march, byDay, m), f);
    EXPECT_EQ(w->cxGrid1View->footerText(QStringLiteral("ghs_name")), QStringLiteral("记录数：") + QString::number(rows.rowCount()));
    EXPECT_NEAR(w->cxGrid1View->sum(QStringLiteral("zje")), sum(march, &Posted::zje), 1e-6);
    // newest first
    EXPECT_EQ(rows.cellText(0, rows.fieldIndex(QStringLiteral("gl_kdrq"))).left(10), QStringLiteral("2016-03-31"));

    // the detail of the first sum, then of another one
    for (int row : {0, 1}) {
        w->cxGrid1View->setCurrentViewRow(row);
        const int r = w->cxGrid1View->sourceRow(row);
        const QString sn = rows.cellText(r, rows.fieldIndex(QStringLiteral("ghs_sn")));
        const QString g = rows.cellText(r, rows.fieldIndex(QStringLiteral("g_sn")));
        const QString day = rows.cellText(r, rows.fieldIndex(QStringLiteral("gl_kdrq")));
        const Pick behind = [&](const Posted& p) { return march(p) && p.party == sn && p.g == g && p.date == day; };
        EXPECT_EQ(w->LGhsName->text(), rows.cellText(r, rows.fieldIndex(QStringLiteral("ghs_name"))));
        EXPECT_EQ(w->cxGrid3View->visibleRowCount(), count(behind));
        EXPECT_NEAR(w->cxGrid3View->sum(QStringLiteral("gl_zje")), sum(behind, &Posted::zje), 1e-6);
    }

    // the monthly page opens on the current month; a whole year lists each month, newest first
    w->showPage(RbybForm::MonthlyPage);
    EXPECT_EQ(w->yue1->value(), QDate::currentDate().month());
    EXPECT_EQ(w->cxGrid2View->visibleRowCount(), 0);
    EXPECT_TRUE(w->LGhsName2->text().isEmpty());
    wholeYear();
    w->pressKey(Qt::Key_F2);
    db::DataSet& months = *w->cxGrid2View->dataSet();
    const Pick year = kinds(flags(), QStringLiteral("2016-01-01"), QStringLiteral("2016-12-31"));
    const auto byMonth = [](const Posted& p) { return key(p.party, p.g, p.date.left(7)); };
    for (const auto& [f, m] : fields)
        expectTotals(sums(months, QStringLiteral("tjrq"), QLatin1String(f)), expected(year, byMonth, m), f);
    EXPECT_EQ(months.cellText(0, months.fieldIndex(QStringLiteral("tjrq"))), out ? QStringLiteral("2016-04") : QStringLiteral("2016-03"));
    const QString sn = months.cellText(0, months.fieldIndex(QStringLiteral("ghs_sn")));
    const QString g = months.cellText(0, months.fieldIndex(QStringLiteral("g_sn")));
    const QString month = months.cellText(0, months.fieldIndex(QStringLiteral("tjrq")));
    EXPECT_EQ(w->cxGrid4View->visibleRowCount(),
              count([&](const Posted& p) { return year(p) && p.party == sn && p.g == g && p.date.left(7) == month; }));
}

// The party box filters by the party picked last; the goods key by code, short code or name.
TEST_P(RbybTest, PartyAndGoodsFilters)
{
    QLineEdit* box = w->partyBox[RbybForm::DailyPage];
    // typed but never picked: the empty party, so nothing
    box->setText(out ? QStringLiteral("育才") : QStringLiteral("新华"));
    w->btnSearch1Click();
    EXPECT_EQ(w->cxGrid1View->visibleRowCount(), 0);
    EXPECT_TRUE(w->LGhsName->text().isEmpty());

    // picked: the code of the picked party
    box->setText(out ? QStringLiteral("yczx") : QStringLiteral("xhsd"));
    w->partyKeyUp(RbybForm::DailyPage);
    ASSERT_TRUE(w->pickerVisible());
    EXPECT_EQ(w->picker->grid()->visibleRowCount(), 1);
    w->pressKey(Qt::Key_F2);   // the picker's keys only
    EXPECT_TRUE(w->pickerVisible());
    w->pressKey(Qt::Key_F5);
    EXPECT_FALSE(w->pickerVisible());
    EXPECT_EQ(party(), QStringLiteral("100002"));
    EXPECT_EQ(box->text(), out ? QStringLiteral("育才中学") : QStringLiteral("新华书店"));
    const Pick mine = [this](const Posted& p) { return kinds(flags())(p) && p.party == QLatin1String("100002"); };
    EXPECT_NEAR(w->cxGrid1View->sum(QStringLiteral("sl")), sum(mine, &Posted::sl), 1e-6);
    // another name typed keeps the picked party
    box->setText(QStringLiteral("阳光"));
    w->btnSearch1Click();
    EXPECT_NEAR(w->cxGrid1View->sum(QStringLiteral("sl")), sum(mine, &Posted::sl), 1e-6);

    // the goods key: the short code of the red book
    box->clear();
    w->tKey1->setText(QStringLiteral(" hlm "));
    w->btnSearch1Click();
    const Pick red = [this](const Posted& p) { return kinds(flags())(p) && p.g == QLatin1String("10010001"); };
    EXPECT_NEAR(w->cxGrid1View->sum(QStringLiteral("zje")), sum(red, &Posted::zje), 1e-6);
    EXPECT_GT(count(red), 0);

    // a list filtered to nothing: the supplier picker takes nothing, the customer picker the empty party
    box->setText(QStringLiteral("无此单位"));
    w->partyKeyUp(RbybForm::DailyPage);
    EXPECT_EQ(w->picker->grid()->visibleRowCount(), 0);
    w->btnPartyOkClick();
    EXPECT_EQ(w->pickerVisible(), !out);
    EXPECT_EQ(party(), out ? QString() : QStringLiteral("100002"));
    if (w->pickerVisible())
        w->pressKey(Qt::Key_Escape);
    EXPECT_FALSE(w->pickerVisible());

    // presets act on the daily page only
    w->showPage(RbybForm::MonthlyPage);
    w->presetClick(lists::Preset::AllTime);
    EXPECT_EQ(w->periodBar()->beginText(), QStringLiteral("2016-03-01"));
    w->showPage(RbybForm::DailyPage);
    w->presetClick(lists::Preset::AllTime);
    EXPECT_EQ(w->periodBar()->beginText(), QStringLiteral("2010-01-01"));
}

// A bound operator counts only the rows of the own warehouses, in the sums and the details.
TEST_P(RbybTest, WarehouseBinding)
{
    csCgyh = QStringLiteral("1");
    loginRSn = loginASn = QStringLiteral("100002");
    w->btnSearch1Click();
    const Pick branch = [this](const Posted& p) { return kinds(flags())(p) && p.ck == QLatin1String("100002"); };
    ASSERT_GT(count(branch), 0);
    EXPECT_EQ(w->cxGrid1View->visibleRowCount(), count(branch));
    EXPECT_NEAR(w->cxGrid1View->sum(QStringLiteral("zje")), sum(branch, &Posted::zje), 1e-6);
    EXPECT_EQ(w->cxGrid3View->visibleRowCount(), 1);
}

// Rights and settings hide amounts and costs; prints and exports of empty lists do nothing.
TEST_P(RbybTest, RightsPrintAndExport)
{
    w->btnSearch1Click();
    folder->copyFromProgram(QStringLiteral("report"));
    const QString pdf = folder->path() + QStringLiteral("rbyb.pdf");
    hooks->expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    w->btn_PrinClick();
    const QString text = testing_support::pdfText(pdf);
    for (const QString& want : {out ? QStringLiteral("出库商品日报表") : QStringLiteral("入库商品日报表"), QStringLiteral("2016-03-31"),
                                QStringLiteral("记录数：") + QString::number(w->cxGrid1View->visibleRowCount()),
                                out ? QStringLiteral("利润") : QStringLiteral("金额")})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
    if (!qEnvironmentVariableIsEmpty("JXC_SCREENSHOT_DIR"))
        QFile::copy(testing_support::pdfFirstPagePng(pdf),
                    qEnvironmentVariable("JXC_SCREENSHOT_DIR") + (out ? QStringLiteral("/ckrbyb_print.png") : QStringLiteral("/rkrbyb_print.png")));

    excel::install();
    const QString file = folder->path() + QStringLiteral("daily");
    hooks->expectFile(file);
    w->btn_ExportClick();
    EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral(".xlsx")));
    // the monthly page of this month is empty: no preview, no dialog
    w->showPage(RbybForm::MonthlyPage);
    w->btn_Prin1Click();
    w->btn_Export1Click();
    EXPECT_TRUE(hooks->allDone());

    qxShowCbj = false;
    w->formActivate();
    EXPECT_FALSE(w->cxGrid1View->isColumnVisible(QStringLiteral("zje")));
    EXPECT_FALSE(w->cxGrid3View->isColumnVisible(QStringLiteral("gl_dj")));
    EXPECT_TRUE(w->cxGrid3View->isColumnVisible(QStringLiteral("gl_sl")));
    EXPECT_EQ(w->btn_Prin->isEnabled(), out);
    if (out) {
        for (const char* f : {"gl_cbj", "gl_zcb", "gl_lr"})
            EXPECT_FALSE(w->cxGrid4View->isColumnVisible(QLatin1String(f))) << f;
    }
    // the tax setting never shows what the rights hide
    qxShowCbj = true;
    qxShowSj = false;
    csHs = QStringLiteral("0");
    w->formActivate();
    EXPECT_EQ(w->cxGrid2View->isColumnVisible(QStringLiteral("zje")), !out);
    EXPECT_FALSE(w->cxGrid1View->isColumnVisible(QStringLiteral("je")));
    EXPECT_FALSE(w->cxGrid3View->isColumnVisible(QStringLiteral("gl_tax")));
    EXPECT_EQ(w->btn_Prin1->isEnabled(), !out);
}

INSTANTIATE_TEST_SUITE_P(Twins, RbybTest, testing::Bool(), [](const testing::TestParamInfo<bool>& i) {
    return i.param ? std::string("Outbound") : std::string("Inbound");
});

TEST(RbybWindows, RegisteredUnderTheNavigationNames)
{
    registerStatisticsWindows();
    for (const char* n : {"TF_Yyfx", "TF_Rkrbyb", "TF_Ckrbyb"})
        EXPECT_TRUE(ui::isWindowRegistered(QLatin1String(n))) << n;
}
