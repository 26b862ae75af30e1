#include "fixture.h"
#include "../support/barcode_reader.h"
#include "../support/pdf_text.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "foundation/printing.h"
#include "masterdata/pricetag.h"
#include "masterdata/tf_spxxgl.h"
#include "masterdata/tf_tmdy.h"
#include "masterdata/tf_tmdy_modi.h"
#include "platform/report/designer.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

using testing_support::ScriptedHooks;

// Books with ISBN barcodes in two classes; one without a barcode.
class Labels : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        folder->copyFromProgram(QStringLiteral("report"));
        companyJc = QStringLiteral("城南书店");
        addClass(3, 1, QStringLiteral("1001"), QStringLiteral("文学"));
        addBook(QStringLiteral("20000001"), QStringLiteral("红楼梦"), QStringLiteral("9787020002207"), QStringLiteral("1000"), 2, 59.7);
        addBook(QStringLiteral("20000002"), QStringLiteral("水浒传"), QStringLiteral("9787020008735"), QStringLiteral("1000"), 2, 45);
        addBook(QStringLiteral("20000003"), QStringLiteral("红楼梦诗词"), QStringLiteral("9787101003048"), QStringLiteral("1001"), 3, 28.5);
        addBook(QStringLiteral("20000004"), QStringLiteral("无码小册"), QString(), QStringLiteral("1001"), 3, 5);
    }
    static void addBook(const QString& sn, const QString& name, const QString& barcode, const QString& gcSn, int cid,
                        double price)
    {
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,gc_cid,g_sptm,g_sj,g_lsj,dw_name,gg_name,"
                               "g_kc,g_jy,g_tjsp,g_iszp,g_dzll) values (?,?,'',?,?,?,?,?,'本','曹雪芹',0,0,0,0,1)"),
                {{QString(), sn}, {QString(), name}, {QString(), gcSn}, {QString(), cid}, {QString(), barcode},
                 {QString(), price}, {QString(), price}});
    }
    static double listed(const QString& sn)
    {
        const QString v = value(QStringLiteral("select tm_sl from jxc_tm where g_sn=?"), {{QString(), sn}});
        return v.isEmpty() ? -1 : v.toDouble();
    }
    void add(TF_Tmdy* f, const QString& sn, int qty)
    {
        f->tgsn->setText(sn);
        f->tsl->setValue(qty);
        f->btnAddClick();
    }
    // Previews through the window's handler and keeps the pages as a PDF.
    static void previewToPdf(ScriptedHooks& script, const QString& pdf)
    {
        script.expectDialog(QStringLiteral("TF_Preview"), [pdf](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
    }
    // What a reader finds in each cell of the PDF's first page, cells laid out
    // `across` to a line from the top-left margin, `pitch` apart (mm): one text per
    // cell, the codes joined by " " when it finds several, "" when none.
    static QStringList decodedCells(const QString& pdf, int cells, int across, QSizeF margin, QSizeF pitch, QSizeF size)
    {
        const double dpi = 400, px = dpi / 25.4;
        const QImage page(testing_support::pdfFirstPagePng(pdf, int(dpi)));
        QStringList out;
        for (int i = 0; i < cells; ++i) {
            const QRectF mm(margin.width() + (i % across) * pitch.width(), margin.height() + (i / across) * pitch.height(),
                            size.width(), size.height());
            const QString cell = pdf + QStringLiteral("_cell%1.png").arg(i);
            page.copy(QRectF(mm.topLeft() * px, mm.size() * px).toRect()).save(cell);
            out << testing_support::readBarcodes(cell).join(QLatin1Char(' '));
        }
        return out;
    }
    static void keepPicture(const QString& pdf, const QString& name)
    {
        const QString dir = qEnvironmentVariable("JXC_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        const QString png = testing_support::pdfFirstPagePng(pdf, 100);
        QFile::remove(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        QFile::copy(png, dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

TEST_F(Labels, ThePrintListTakesExactCodesSumsOnYesAndCountsAboveZero)
{
    TF_Tmdy* f = ui::keptForm(F_Tmdy);
    f->formActivate();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("条码打印"));
    {
        ScriptedHooks script;
        script.expectMessage(QStringLiteral("请输入商品编号！"), ui::Ok, true);
        add(f, QStringLiteral("  "), 1);
        script.expectMessage(QStringLiteral("系统中没有所查询的商品，请核对后输入！"), ui::Ok, true);
        add(f, QStringLiteral("2000000"), 1);   // a code's beginning is no code
        add(f, QStringLiteral("20000001"), 2);
        add(f, QStringLiteral("20000004"), 1);  // without a barcode, still listed
        script.answerYes(QStringLiteral("商品编号已经存在，是否累加条码数量？"));
        add(f, QStringLiteral("20000001"), 3);
        script.answerNo(QStringLiteral("商品编号已经存在，是否累加条码数量？"));
        add(f, QStringLiteral("20000001"), 7);
    }
    EXPECT_EQ(listed(QStringLiteral("20000001")), 5);
    EXPECT_EQ(listed(QStringLiteral("20000004")), 1);
    EXPECT_EQ(f->tgsn->text(), QStringLiteral("20000001"));   // "No" stops before the box is emptied
    EXPECT_EQ(f->grid->footerText(QStringLiteral("g_sn")), QStringLiteral("商品合计：2"));

    // The picker offers enabled goods with a barcode, filtered as the operator types.
    f->tgsn->setText(QStringLiteral("红楼"));
    f->tgsnKeyUp();
    EXPECT_TRUE(f->pickerPanel->isVisibleTo(f));
    EXPECT_EQ(f->pickerGrid->visibleRowCount(), 2);
    f->pickerGrid->setCurrentViewRow(1);
    f->pickerDblClick();
    EXPECT_EQ(f->tgsn->text(), QStringLiteral("20000003"));
    EXPECT_FALSE(f->pickerPanel->isVisibleTo(f));

    // The count dialog refuses 0 and keeps a positive count for the focused row.
    f->grid->setCurrentViewRow(0);
    ScriptedHooks script;
    script.expectDialog(QStringLiteral("F_Tmdy_Modi"), [](QDialog* d) {
        auto* m = static_cast<TF_Tmdy_Modi*>(d);
        EXPECT_EQ(m->lsn->text(), QStringLiteral("20000001"));
        EXPECT_EQ(m->tsl->value(), 5);
        testing_support::saveScreenshot(m, QStringLiteral("tf_tmdy_modi"));
        m->tsl->setValue(0);
        m->btnSaveClick();
        m->tsl->setValue(4);
        m->btnSaveClick();
        return m->result();
    });
    script.expectMessage(QStringLiteral("数量必须大于0！"), ui::Ok, true);
    f->btnModiClick();
    EXPECT_EQ(listed(QStringLiteral("20000001")), 4);

    f->grid->setCurrentViewRow(1);
    script.answerNo(QStringLiteral("您确定要删除选中的商品条码吗？"));
    f->btnDelClick();
    EXPECT_EQ(listed(QStringLiteral("20000004")), 1);
    script.answerYes(QStringLiteral("您确定要删除选中的商品条码吗？"));
    f->btnDelClick();
    EXPECT_EQ(listed(QStringLiteral("20000004")), -1);
    testing_support::saveScreenshot(f, QStringLiteral("tf_tmdy"));

    // 条码设置 opens the designer on the label template, four labels across.
    script.expectDialog(QStringLiteral("TF_ReportDesigner"), [](QDialog* d) {
        auto* des = static_cast<report::TF_ReportDesigner*>(d);
        des->select(0);
        EXPECT_EQ(des->band()->columns, 4);
        testing_support::saveScreenshot(des, QStringLiteral("txm_designer"));
        return int(QDialog::Rejected);
    });
    f->btnSetClick();
}

TEST_F(Labels, ASheetOfLabelsPrintsFourAcrossWithBarcodesAReaderReadsBack)
{
    TF_Tmdy* f = ui::keptForm(F_Tmdy);
    f->formActivate();
    add(f, QStringLiteral("20000001"), 3);
    add(f, QStringLiteral("20000002"), 2);
    add(f, QStringLiteral("20000004"), 2);   // no barcode: nothing to print
    add(f, QStringLiteral("20000003"), 2);
    // Another goods item sharing a barcode does not double the labels.
    addBook(QStringLiteral("20000009"), QStringLiteral("红楼梦(旧版)"), QStringLiteral("9787020002207"),
            QStringLiteral("1000"), 2, 30);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    {
        ScriptedHooks script;
        previewToPdf(script, pdf);
        f->btnPrinClick();
    }
    // One label per count in list order; the list stays as it was.
    EXPECT_EQ(value(QStringLiteral("select group_concat(tm_code,' ') from (select tm_code from jxc_txm order by id)")),
              QStringLiteral("9787020002207 9787020002207 9787020002207 9787020008735 9787020008735 "
                             "9787101003048 9787101003048"));
    EXPECT_EQ(listed(QStringLiteral("20000004")), 2);
    EXPECT_FALSE(DM().Q(QStringLiteral("Q_GoodsPrin")).active());

    // The labels stand four across: the first line's barcodes start at four places.
    EXPECT_EQ(TF_Tmdy::prepareLabels(), 7);
    report::Report rep;
    loadDjReport(rep, QStringLiteral("txm.fr3"));
    rep.prepare();
    QList<double> lefts;
    for (const auto& it : rep.pages().first().items)
        if (it.kind == report::PageItem::Bars && !it.bars.isEmpty())
            lefts << it.rect.left();
    ASSERT_EQ(lefts.size(), 7);
    EXPECT_EQ(QSet<double>(lefts.begin(), lefts.end()).size(), 4);
    EXPECT_LT(lefts[1], lefts[2]);
    EXPECT_DOUBLE_EQ(lefts[4], lefts[0]);   // the fifth label opens the second line

    const QString text = testing_support::pdfText(pdf);
    EXPECT_EQ(text.count(QStringLiteral("红楼梦诗词")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("零售价：￥59.70")));
    keepPicture(pdf, QStringLiteral("labels_sheet"));
    if (!testing_support::haveBarcodeReader())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed: scripts/install-deps.sh installs it";
    // Each label, cut out where the template puts it (8 mm margins, 48.5 mm across,
    // 33 mm down), reads back as its own barcode, in list order.
    EXPECT_EQ(decodedCells(pdf, 7, 4, {8, 8}, {48.5, 33}, {46, 30}),
              (QStringList{"9787020002207", "9787020002207", "9787020002207", "9787020008735", "9787020008735",
                           "9787101003048", "9787101003048"}));
}

TEST_F(Labels, PriceTagsOfTheFocusedGoodsOrOfTheSearchAcrossClassesOrOfOneClass)
{
    auto& prin = DM().Q(QStringLiteral("Q_GoodsPrin"));
    auto codes = [&prin] {
        QStringList out;
        for (int r = 0; r < prin.rowCount(); ++r)
            out << prin.cellText(r, prin.fieldIndex(QStringLiteral("g_sn")));
        return out;
    };
    // A search text finds goods of every class; a class alone only its own goods; neither all.
    openPriceTagRows(QStringLiteral("红楼"), QStringLiteral("1001"));
    EXPECT_EQ(codes(), (QStringList{"20000001", "20000003"}));
    EXPECT_EQ(prin.cellText(0, prin.fieldIndex(QStringLiteral("company"))), QStringLiteral("城南书店"));
    EXPECT_EQ(prin.cellText(1, prin.fieldIndex(QStringLiteral("gc_name"))), QStringLiteral("文学"));
    openPriceTagRows(QString(), QStringLiteral("1001"));
    EXPECT_EQ(codes(), (QStringList{"20000003", "20000004"}));
    openPriceTagRows(QString(), QString());
    EXPECT_EQ(codes().size(), 4);
    // Operator text is only text: a quote or a wildcard matches itself.
    openPriceTagRows(QStringLiteral("' or '1'='1"), QString());
    EXPECT_TRUE(codes().isEmpty());
    openPriceTagRows(QStringLiteral("%"), QString());
    EXPECT_TRUE(codes().isEmpty());

    // From the goods list: the search's goods, two tags across, barcodes readable.
    TF_Spxxgl* list = ui::keptForm(F_Spxxgl);
    list->formActivate();
    list->tkey->setText(QStringLiteral("红楼"));
    list->tkeyReturn();
    ASSERT_EQ(list->grid->visibleRowCount(), 2);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tags.pdf"));
    {
        ScriptedHooks script;
        previewToPdf(script, pdf);
        printPriceTags(list, true);
    }
    const QString text = testing_support::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("标价签"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("红楼梦诗词")));
    EXPECT_TRUE(text.contains(QStringLiteral("城南书店")));
    EXPECT_TRUE(text.contains(QStringLiteral("零售价￥59.70")));
    EXPECT_FALSE(text.contains(QStringLiteral("水浒传")));
    // Both tags share one line of the page.
    const QString line = text.section(QLatin1Char('\n'), 0, -1).split(QLatin1Char('\n')).filter(QStringLiteral("品名")).value(0);
    EXPECT_TRUE(line.contains(QStringLiteral("红楼梦")) && line.contains(QStringLiteral("红楼梦诗词"))) << line.toStdString();
    keepPicture(pdf, QStringLiteral("price_tags_sheet"));

    // The focused goods alone.
    list->tkey->clear();
    list->tkeyReturn();
    const QString one = dir.filePath(QStringLiteral("one.pdf"));
    {
        ScriptedHooks script;
        previewToPdf(script, one);
        list->grid->setCurrentViewRow(1);
        printPriceTags(list, false);
    }
    const QString oneText = testing_support::pdfText(one);
    EXPECT_TRUE(oneText.contains(QStringLiteral("水浒传"))) << oneText.toStdString();
    EXPECT_FALSE(oneText.contains(QStringLiteral("红楼梦")));

    if (!testing_support::haveBarcodeReader())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed: scripts/install-deps.sh installs it";
    // Two tags on one line: 10 mm margins, 95 mm apart.
    EXPECT_EQ(decodedCells(pdf, 2, 2, {10, 10}, {95, 52}, {92, 48}), (QStringList{"9787020002207", "9787101003048"}));
}

} // namespace
