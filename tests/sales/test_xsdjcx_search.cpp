// The sales document query's advanced search with its customer picker, its prints,
// exports and pictures.
#include "xsdjcx_fixture.h"
#include "../support/window_look.h"

#include "../support/pdf_text.h"
#include "foundation/excel_install.h"
#include "platform/excel/workbook.h"
#include "platform/report/preview.h"
#include "sales/tf_xsth_search.h"
#include "sales/tf_xsth_search_khsele.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace xsdjcx_test;

namespace {

// Each dialog handler is queued before the click that opens its dialog, and its checks run inside
// that click. The test goes through one window in sequence: a full search, a class-only search,
// one with neither, a cancelled one, the chart, and last a bound operator. Each step starts from
// the filters and view the step before left behind.
TEST_F(XsdjcxTest, AdvancedSearchNarrowsByCustomerWarehouseOperatorAndClass)
{
    auditAll();
    open();
    hooks->expectDialog(QStringLiteral("TF_Xsth_Search"), [this](QDialog* d) {
        auto* s = static_cast<TF_Xsth_Search*>(d);
        EXPECT_EQ(openFrom, QStringLiteral("xsdjcx"));
        EXPECT_EQ(s->comCk->itemText(0), QStringLiteral("所有仓库"));
        EXPECT_EQ(s->comAdmin->itemText(0), QStringLiteral("所有操作员"));
        // The period starts after A (5 January) and R (6 January), so only B of 8 January lies
        // inside it.
        s->tdate1->setText(QStringLiteral("2016-01-07"));
        s->tdate2->setText(QStringLiteral("2016-01-31"));
        // the customer picker filters on the short code and hands back the name
        hooks->expectDialog(QStringLiteral("TF_Xsth_Search_KhSele"), [](QDialog* p) {
            auto* k = static_cast<TF_Xsth_Search_KhSele*>(p);
            // Setting the text is enough to filter the list; no key event is sent. One row is
            // left, and OK takes it.
            k->tkey->setText(QStringLiteral("xhsd"));
            EXPECT_EQ(k->cxGridKh->visibleRowCount(), 1);
            k->btnOKClick();
            return int(QDialog::Accepted);
        });
        s->btnKhClick();
        EXPECT_EQ(s->tkh->text(), QStringLiteral("新华书店(北京)"));
        // The picker's customer query has to be closed again once the picker is gone.
        EXPECT_FALSE(DM().Q(QStringLiteral("Q_Khxx")).active());
        // The warehouse is chosen by its code, not its caption, and the same code comes back from
        // ckFilter() below.
        EXPECT_TRUE(s->comCk->selectSn(QStringLiteral("100002")));
        s->comAdmin->setCurrentIndex(s->comAdmin->findText(QStringLiteral("clerk")));
        s->btnOKClick();
        return int(QDialog::Accepted);
    });
    w->btn_ChaZhaoClick();
    EXPECT_EQ(w->tchkKey->text(), QStringLiteral("新华书店(北京)"));
    EXPECT_EQ(w->tdate1->text(), QStringLiteral("2016-01-07"));
    EXPECT_EQ(w->ckFilter(), QStringLiteral("100002"));
    EXPECT_EQ(w->operatorFilter(), QStringLiteral("clerk"));
    // The period alone already leaves only B, so the checks above are what show that customer,
    // warehouse and operator came across too.
    EXPECT_EQ(shown(w->cxGrid2View, "gl_djh"), B);
    EXPECT_TRUE(selGSn.isEmpty());

    // the class alone: the summary and the line view keep the goods of 文学 and its
    // sub-classes; the dialog's own period replaces the window's
    hooks->expectDialog(QStringLiteral("TF_Xsth_Search"), [](QDialog* d) {
        auto* s = static_cast<TF_Xsth_Search*>(d);
        // The dialog starts empty: the customer of the previous search is not carried over.
        EXPECT_TRUE(s->tkh->text().isEmpty());
        s->tsplbClick();
        EXPECT_TRUE(s->RzPanel_Class->isVisibleTo(s));
        // findItems looks at top-level items only unless MatchRecursive is given, and a class may
        // sit at any depth. The match must be the only one, as its first hit is used below.
        const auto found = s->tvClass->findItems(QStringLiteral("文学"), Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1);
        s->tvClass->setCurrentItem(found.value(0));
        // The tree marks its current class in bold.
        EXPECT_TRUE(found.value(0)->font(0).bold());
        s->btnClassOKClick();
        EXPECT_EQ(s->tsplb->text(), QStringLiteral("文学"));
        s->btnOKClick();
        return int(QDialog::Accepted);
    });
    w->btn_ChaZhaoClick();
    // A confirmed search replaces the earlier conditions instead of adding to them, so warehouse
    // and operator are empty again.
    EXPECT_TRUE(w->ckFilter().isEmpty());
    EXPECT_TRUE(w->operatorFilter().isEmpty());
    EXPECT_EQ(w->classFilter(), QStringLiteral("1001"));
    EXPECT_NE(w->tdate1->text(), QStringLiteral("2016-01-07"));
    // The documents are from January 2016, so the start date is moved back by hand and the query
    // run again.
    w->tdate1->setText(QStringLiteral("2016-01-01"));
    w->btnSearch2Click();
    // The class does not narrow the document table: all three documents are listed, though only A
    // has goods of that class.
    EXPECT_EQ(shown(w->cxGrid2View, "gl_djh"), list({B, R, A}));
    w->setView(TF_Xsdjcx::Hzb);
    // 10010001 belongs to the default class and drops out. 10010002 is in a sub-class of 文学 and
    // stays.
    EXPECT_EQ(shown(w->cxGrid4View, "g_sn"), QStringLiteral("10010002"));
    w->setView(TF_Xsdjcx::Mxb);
    EXPECT_EQ(shown(w->cxGrid5View, "g_name"), QStringLiteral("书乙(赠品)"));

    // confirmed without a class: no class condition; closed with Esc: nothing changes
    hooks->expectDialog(QStringLiteral("TF_Xsth_Search"), [](QDialog* d) {
        static_cast<TF_Xsth_Search*>(d)->tdate1->setText(QStringLiteral("2016-01-01"));
        static_cast<TF_Xsth_Search*>(d)->btnOKClick();
        return int(QDialog::Accepted);
    });
    w->btn_ChaZhaoClick();
    EXPECT_TRUE(w->classFilter().isEmpty());
    // The window is still on the line view, so the four ledger rows return as soon as the class
    // condition is gone.
    EXPECT_EQ(shown(w->cxGrid5View, "gl_djh"), list({A, A, B, R}));
    hooks->expectDialog(QStringLiteral("TF_Xsth_Search"), [](QDialog*) { return int(QDialog::Rejected); });
    w->btn_ChaZhaoClick();
    EXPECT_EQ(shown(w->cxGrid5View, "gl_djh"), list({A, A, B, R}));
    // nothing to search in the chart
    w->setView(TF_Xsdjcx::Chart);
    // No dialog is queued here, so the click must return without opening one.
    w->btn_ChaZhaoClick();

    // a bound operator chooses among the warehouses bound to them only
    csCgyh = QStringLiteral("1");
    loginRSn = QStringLiteral("200001");
    loginASn = QStringLiteral("100009");
    // ck_asn lists operator codes, each followed by a comma. Only the second warehouse is bound to
    // this operator.
    execSql("update jxc_ckxx set ck_asn='100009,' where ck_sn='100002'");
    w->setView(TF_Xsdjcx::Djb);
    hooks->expectDialog(QStringLiteral("TF_Xsth_Search"), [](QDialog* d) {
        auto* s = static_cast<TF_Xsth_Search*>(d);
        // The entry for all warehouses is missing as well, so the bound warehouse is preselected,
        // and confirming without a choice still filters on 100002.
        EXPECT_EQ(s->comCk->count(), 1);
        EXPECT_EQ(s->comCk->currentText(), QStringLiteral("分仓库"));
        s->btnOKClick();
        return int(QDialog::Accepted);
    });
    w->btn_ChaZhaoClick();
    EXPECT_EQ(w->ckFilter(), QStringLiteral("100002"));
}

// Each print is checked through its text: previewTo queues a handler that saves the coming preview
// as a PDF, the click opens that preview, and printed searches the PDF for the expected words.
TEST_F(XsdjcxTest, PrintsViewsAndDocumentsAndExportsGrids)
{
    folder->copyFromProgram(QStringLiteral("report"));
    excel::install();
    fr3Spxs = QStringLiteral("spxs.fr3");
    fr3Xsth = QStringLiteral("xsth.fr3");
    auditAll();
    open();
    auto previewTo = [this](const QString& pdf) {
        // The path is captured by value because the handler runs later, after previewTo has
        // returned.
        hooks->expectDialog(QStringLiteral("TF_Preview"), [pdf](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            // Pictures of the prints are kept only when this variable names a directory.
            // QFile::copy does not overwrite, so a picture already there under the same name
            // stays.
            const QString dir = qEnvironmentVariable("JXC_SCREENSHOT_DIR");
            if (!dir.isEmpty())
                QFile::copy(testing_support::pdfFirstPagePng(pdf),
                            dir + QStringLiteral("/xsdjcx_print_") + QFileInfo(pdf).baseName() + QStringLiteral(".png"));
            return int(QDialog::Accepted);
        });
    };
    auto printed = [](const QString& pdf, std::initializer_list<const char*> texts) {
        const QString text = testing_support::pdfText(pdf);
        for (const char* s : texts)
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    };

    const QString docs = folder->path() + QStringLiteral("docs.pdf");
    previewTo(docs);
    w->btn_PrinClick();
    // No document is dated 2016-01-01, so that text must come from the queried period. "50.00" is
    // matched as a part of the text, so it is found with or without a minus sign.
    printed(docs, {"商品销售单据表", "2016-01-01", "新华书店(北京)", "顾客退货", "50.00"});

    w->setView(TF_Xsdjcx::Hzb);
    const QString summary = folder->path() + QStringLiteral("summary.pdf");
    previewTo(summary);
    w->btn_PrinClick();
    printed(summary, {"商品销售总表", "书甲", "书乙"});

    // the line view prints through its template, with the date and customer of each row
    w->setView(TF_Xsdjcx::Mxb);
    const QString detail = folder->path() + QStringLiteral("detail.pdf");
    previewTo(detail);
    w->btn_PrinClick();
    printed(detail, {"销售退货明细表", "2016-01-08", "新华书店(北京)", "XT16010610001"});

    // a ledger row's document as its own form: the slip, then the return
    const QString slip = folder->path() + QStringLiteral("slip.pdf");
    previewTo(slip);
    // The first ledger row is current, which belongs to slip A.
    w->btn_ChaKanClick();
    printed(slip, {"XS16010510001"});
    // The rows run A, A, B, R, so index 3 is the return.
    w->cxGrid5View->setCurrentViewRow(3);
    const QString ret = folder->path() + QStringLiteral("return.pdf");
    previewTo(ret);
    w->btn_ChaKanClick();
    printed(ret, {"XT16010610001"});
    EXPECT_FALSE(DM().Q(QStringLiteral("Q_GoodsPrin")).active());

    // export: the line view at once; an empty grid asks for nothing; the chart exports nothing
    hooks->expectFile(folder->path() + QStringLiteral("mx.xls"));
    w->btn_ExportClick();
    const excel::Sheet s = excel::readFirstSheet(folder->path() + QStringLiteral("mx.xlsx"));
    EXPECT_EQ(s.headings.value(0), QStringLiteral("开单日期"));
    EXPECT_EQ(s.rows.size(), 4);
    w->setView(TF_Xsdjcx::Djb);
    hooks->expectFile(folder->path() + QStringLiteral("lines.xlsx"));
    // After the switch the newest document, B, is current. It has a single line, hence one row in
    // the sheet.
    EXPECT_TRUE(w->exportGridView(w->cxGrid3View));
    EXPECT_EQ(excel::readFirstSheet(folder->path() + QStringLiteral("lines.xlsx")).rows.size(), 1);
    // The key matches no document, so the grid is empty and the export returns false without a
    // file being queued.
    w->tchkKey->setText(QStringLiteral("没有"));
    w->btnSearch2Click();
    EXPECT_FALSE(w->exportGridView(w->cxGrid2View));
    w->setView(TF_Xsdjcx::Chart);
    // Nothing is queued for these three calls, so in the chart each must return without a file
    // prompt or a preview.
    w->btn_ExportClick();
    w->btn_PrinClick();
    w->btn_ChaKanClick();
}

TEST_F(XsdjcxTest, Pictures)
{
    auditAll();
    open();
    select(A);
    // A fixed size keeps the layout from depending on the window's default size.
    w->resize(1200, 700);
    EXPECT_LOOK(w, QStringLiteral("xsdjcx_window"),
        {"销售退货查询", "查询日期：", "按客户/单据号/单据备注查询：", "单据表", "汇总表", "明细表", "日销售统计图", "查看单据", "取消审核",
         "整单退货", "高级查询", "应收金额", "折后价", "单据详细信息：", "XS16010510001 普通客户"},
        {w->cxGrid2View, w->cxGrid3View});
    w->setView(TF_Xsdjcx::Chart);
    w->comXsnr->setCurrentIndex(w->comXsnr->findText(QStringLiteral("销售总金额")));
    // Sized by the grab, the chart lays its axes out on the next turn of the event loop,
    // where the items of the axes it replaced are deleted too.
    auto settle = [this] {
        w->grab();
        // processEvents alone does not carry out deleteLater calls made at this level, so the
        // deferred deletions are sent explicitly, before the remaining events are handled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    settle();
    EXPECT_LOOK(w, QStringLiteral("xsdjcx_chart"),
        {"销售退货查询", "日销售统计图", "显示内容：", "以柱形图显示", "以曲线图显示", "统计商品："});
    // Called directly with the goods box still empty, this opens the goods panel for the picture.
    w->tgoodsKeyUp();
    settle();
    EXPECT_LOOK(w, QStringLiteral("xsdjcx_chart_goods"),
        {"销售退货查询", "日销售统计图", "统计商品：", "商品编号", "简码", "商品类别", "确定(F5)"}, {w->cxGridGoods});
    w->setView(TF_Xsdjcx::Djb);
    hooks->expectDialog(QStringLiteral("TF_Xsth_Search"), [](QDialog* d) {
        auto* s = static_cast<TF_Xsth_Search*>(d);
        s->tsplbClick();
        EXPECT_LOOK(s, QStringLiteral("xsdjcx_search"),
        {"高级查询", "开单日期", "客户名称：", "仓库名称：", "操作员：", "商品类别：", "确定", "查询(F5)", "退出(Esc)"});
        // Rejecting the dialog leaves the window's filters as they were.
        return int(QDialog::Rejected);
    });
    w->btn_ChaZhaoClick();
}

} // namespace
