// The customer statement window: the documents of a period with what is owed on
// each, collecting against one, and the printed statement whose balance is the
// money ledger's at the period's end; the purchases and analysis tabs.
#include "wlzw_fixture.h"
#include "../support/window_look.h"
#include "../support/query_rows.h"

#include "../support/pdf_text.h"
#include "accounts/tf_wlzwkh.h"
#include "accounts/tf_wlzwkh_cx.h"
#include "accounts/tf_yskgl_sk.h"
#include "foundation/balances.h"
#include "foundation/excel_install.h"
#include "platform/excel/workbook.h"
#include "foundation/party_picker.h"
#include "platform/chart/chart.h"
#include "platform/report/preview.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <functional>

using namespace wlzw_test;

namespace {

class WlzwKh : public WlzwTest {
protected:
    // The window shown, then March 2016 searched for one customer picked by name.
    TF_WlzwKh* openMarch(const QString& customer = QStringLiteral("普通客户"))
    {
        folder->copyFromProgram("report");
        w = ui::keptForm(F_WlzwKh);
        w->formActivate();
        w->tdate1->setText("2016-03-01");
        w->tdate2->setText("2016-03-31");
        w->tName->setText(customer);
        w->showPicker(w->tName);
        w->btnPickerOKClick();
        return w;
    }
    // Previews a print into a PDF and returns its text (the statement by default).
    QString printStatement(const QString& file, std::function<void()> print = {})
    {
        const QString pdf = folder->path() + file + ".pdf";
        hooks->expectDialog("TF_Preview", [pdf](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
        if (print)
            print();
        else
            w->btn_PrinClick();
        const QString dir = qEnvironmentVariable("JXC_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QFile::copy(testing_support::pdfFirstPagePng(pdf), dir + "/" + file + ".png");
        return testing_support::pdfText(pdf);
    }

    TF_WlzwKh* w = nullptr;
};

TEST_F(WlzwKh, StatementOfACustomerAgreesWithTheMoneyLedger)
{
    openMarch();
    EXPECT_EQ(selKhSn, "100001");
    // Audited documents of the customer in March, newest first; returns negative.
    EXPECT_EQ(shown(w->cxGridDj, "djh"), XS0320 + "," + XT0310 + "," + XS0305);
    EXPECT_EQ(shown(w->cxGridDj, "yfje"), "80,-50,200");
    EXPECT_EQ(shown(w->cxGridDj, "sfje"), "80,0,50");
    EXPECT_EQ(shown(w->cxGridDj, "wfje"), "0,-50,150");
    EXPECT_EQ(shown(w->cxGridDj, "fktype"), "商品销售付款,销售退货支出,商品销售付款");
    EXPECT_EQ(w->cxGridDj->footerText("kh_name"), "记录数：3");
    EXPECT_EQ(w->cxGridDj->footerText("wfje"), "合计：￥100.00");

    // By hand: 120 owed before March, +150 on XS0305, −50 for the return, XS0320 paid.
    EXPECT_EQ(getYsyfLjjeAt("100001", "kh", "0", "2016-02-29"), "120");
    EXPECT_EQ(w->statementBalance(), "220");

    // Collect 100 against XS0305 from the statement, audited at once.
    csShdj = "1";
    select(w->cxGridDj, "djh", XS0305);
    hooks->expectDialog("TF_Yskgl_Sk", [](QDialog* d) {
        auto* f = static_cast<TF_Yskgl_Sk*>(d);
        EXPECT_EQ(f->gldjh->text(), XS0305);
        EXPECT_DOUBLE_EQ(f->tje->value(), 150);
        f->dateCg->setText("2016-03-25");
        f->tje->setValue(100);
        f->btnSaveClick();
        return int(QDialog::Accepted);
    });
    w->btn_SkClick();
    // The list was read again: the slip shows what came in afterwards and what is left.
    EXPECT_EQ(shown(w->cxGridDj, "hkje"), "0,0,100");
    EXPECT_EQ(shown(w->cxGridDj, "wfje"), "0,-50,50");
    const int slip = int(shown(w->cxGridDj, "djh").split(',').indexOf(XS0305));
    EXPECT_EQ(w->docCellColor(w->cxGridDj->sourceRow(slip), "wfje"), QColor(Qt::red));
    EXPECT_EQ(w->docCellColor(w->cxGridDj->sourceRow(slip), "hkje"), QColor(Qt::blue));
    EXPECT_FALSE(w->docCellColor(w->cxGridDj->sourceRow(0), "wfje").isValid());

    // Closing balance = opening 120 + documents (150 − 50 + 0) − collected 100; April's slip
    // comes after the period and does not count.
    EXPECT_EQ(w->statementBalance(), "120");
    EXPECT_EQ(getYsyfYe("100001", "kh"), "150");
    const QString text = printStatement("khdzd");
    EXPECT_TRUE(text.contains("普通客户客户对账单")) << text.toStdString();
    EXPECT_TRUE(text.contains("截止2016-03-31应收余额：120.00")) << text.toStdString();
    EXPECT_TRUE(text.contains(XS0320) && text.contains(XT0310) && text.contains(XS0305));

    // With the debt filter only documents with something outstanding are printed.
    w->dataFilter("qk");
    EXPECT_EQ(shown(w->cxGridDj, "djh"), XT0310 + "," + XS0305);
    const QString owed = printStatement("khdzd_qk");
    EXPECT_FALSE(owed.contains(XS0320));
    EXPECT_TRUE(owed.contains(XS0305));
}

// The statement's preview exported as a workbook: amounts are numbers a spreadsheet
// sums (read back as "200", where a text would read "200.00"), and the totals line sits
// under the columns of the amounts it adds up.
TEST_F(WlzwKh, StatementExportsAmountsAsNumbersUnderTheirColumns)
{
    openMarch();
    excel::install();
    const QString xlsx = folder->path() + "khdzd.xlsx";
    hooks->expectDialog("TF_Preview", [xlsx](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(xlsx));
        return int(QDialog::Accepted);
    });
    w->btn_PrinClick();
    const QString shots = qEnvironmentVariable("JXC_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QFile::copy(xlsx, shots + "/khdzd.xlsx");
    const excel::Sheet sheet = excel::readFirstSheet(xlsx);
    QList<QStringList> rows = sheet.rows;
    rows.prepend(sheet.headings);
    auto rowWhere = [&rows](int col, const QString& text) {
        for (const QStringList& r : rows)
            if (r.value(col) == text)
                return r.mid(0, 10);
        return QStringList();
    };
    EXPECT_EQ(rowWhere(0, "序号"), (QStringList{"序号", "日期", "单据号", "摘要", "应收金额", "实收金额", "优惠金额",
                                                 "回款金额", "欠款金额", "备注"}));
    const QStringList slip = rowWhere(2, XS0305);
    ASSERT_FALSE(slip.isEmpty());
    EXPECT_EQ(slip[0], "3");
    EXPECT_EQ(slip[1], "2016-03-05");
    EXPECT_EQ(slip[4], "200");
    EXPECT_EQ(slip[5], "50");
    EXPECT_EQ(slip[8], "150");
    EXPECT_EQ(rowWhere(2, XT0310).value(8), "-50");
    // 合计 under 序号, nothing under 日期, 单据号 and 摘要, the sums under their amounts
    EXPECT_EQ(rowWhere(0, "合计"), (QStringList{"合计", "", "", "", "230", "130", "0", "0", "100", ""}));
    EXPECT_FALSE(rowWhere(0, "截止2016-03-31应收余额：220.00").isEmpty());
}

TEST_F(WlzwKh, AllCustomersPrintTheSumOfTheirBalances)
{
    openMarch();
    w->showPicker(w->tName);
    w->chkAll->setChecked(true);
    w->chkAllClick();
    EXPECT_EQ(w->tName->text(), "全部客户");
    EXPECT_FALSE(w->pickerVisible());
    EXPECT_EQ(shown(w->cxGridDj, "djh"), XS0320 + "," + XS0315 + "," + XT0310 + "," + XS0305);
    // 普通客户 220 and 书友会 60 at the end of March.
    EXPECT_EQ(w->statementBalance(), "280");
    const QString text = printStatement("khdzd_all");
    EXPECT_TRUE(text.contains("所有客户对账单"));
    EXPECT_TRUE(text.contains("应收余额：280.00"));

    // A customer without any ledger row prints 0.
    execSql("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid,ck_sn,kt_sn) values "
            "('100003','新客户','XKH',0,'-1','1000')");
    openMarch("新客户");
    EXPECT_EQ(selKhSn, "100003");
    EXPECT_EQ(w->cxGridDj->visibleRowCount(), 0);
    EXPECT_EQ(w->statementBalance(), "0");

    // A name typed but not picked lists nobody's documents.
    openMarch();
    w->tName->setText("普通");
    emit w->tName->textEdited("普通");
    w->hidePicker();
    w->btnSearchClick();
    EXPECT_EQ(w->cxGridDj->visibleRowCount(), 0);
}

TEST_F(WlzwKh, LinesFiltersAndTheFeeMode)
{
    openMarch();
    select(w->cxGridDj, "djh", XT0310);
    // A return's lines show what came back as positive amounts.
    EXPECT_EQ(shown(w->cxGridDjList, "sl"), "1");
    EXPECT_EQ(shown(w->cxGridDjList, "zje"), "50");
    EXPECT_EQ(w->labDjxx->text(), XT0310 + " 普通客户  入货仓库：主仓库");
    select(w->cxGridDj, "djh", XS0305);
    EXPECT_EQ(w->labDjxx->text(), XS0305 + " 普通客户  出货仓库：主仓库");
    // The document itself, previewed through its own template.
    const QString doc = printStatement("wlzwkh_view", [this] { w->btn_ChaKanClick(); });
    EXPECT_TRUE(doc.contains(XS0305) && doc.contains("书甲")) << doc.toStdString();
    EXPECT_FALSE(DM().Q("Q_GoodsPrin").active());

    w->dataFilter("XT");
    EXPECT_EQ(shown(w->cxGridDj, "djh"), XT0310);
    EXPECT_EQ(shown(w->cxGridDjList, "g_sn"), G);
    w->dataFilter("yh");
    EXPECT_EQ(w->cxGridDj->visibleRowCount(), 0);
    EXPECT_FALSE(DM().Q("Q_KhDjList").active());
    EXPECT_TRUE(w->labDjxx->text().isEmpty());
    w->dataFilter("");
    EXPECT_EQ(w->cxGridDj->visibleRowCount(), 3);

    // The number key narrows the list; pending documents never show.
    execSql("update jxc_lsxsd set ls_status=0 where gl_djh=?1", {{QString(), XS0320}});
    w->tKey->setText("0305");
    w->btnSearchClick();
    EXPECT_EQ(shown(w->cxGridDj, "djh"), XS0305);
    w->tKey->clear();
    w->btnSearchClick();
    EXPECT_EQ(shown(w->cxGridDj, "djh"), XT0310 + "," + XS0305);

    // The fee summary only takes slips with freight or packing; no collecting there.
    execSql("update jxc_lsxsd set ls_yf=12,ls_bzf=3,ls_yffs='我方付' where gl_djh=?1", {{QString(), XS0305}});
    w->setFeeMode(true);
    EXPECT_EQ(shown(w->cxGridFy, "kh_name"), "普通客户");
    EXPECT_EQ(shown(w->cxGridFy, "sl") + "|" + shown(w->cxGridFy, "yf") + "|" + shown(w->cxGridFy, "bzf"), "4|12|3");
    hooks->expectMessage("收款只能在单据表进行！", ui::Ok, true);
    w->btn_SkClick();
    EXPECT_TRUE(hooks->allDone());
}

TEST_F(WlzwKh, CollectingIsOffWithoutPerDocumentCollection)
{
    csZerocost = "0";
    openMarch();
    EXPECT_TRUE(w->btn_Sk->isHidden());
    EXPECT_FALSE(w->popSk->isEnabled());
    EXPECT_FALSE(w->cxGridDj->isColumnVisible("hkje"));
    w->btn_SkClick();   // nothing opens
    qxShowSj = false;
    w->formActivate();
    EXPECT_FALSE(w->cxGridDj->isColumnVisible("yfje"));
    EXPECT_FALSE(w->btn_Prin->isEnabled());
}

TEST_F(WlzwKh, PurchasesOfACustomerPerGoodsAndAsAFlow)
{
    openMarch();
    w->pcMain->setCurrentIndex(TF_WlzwKh::TabXf);   // entering searches the default customer
    EXPECT_EQ(w->tName2->text(), "普通客户");
    EXPECT_TRUE(w->chkAll->isHidden());
    w->tdate3->setText("2016-03-01");
    w->tdate4->setText("2016-03-31");
    w->btnSearchXfClick();
    // Sold 4 and 2, returned 1: one row of the goods.
    EXPECT_EQ(shown(w->cxGridHz, "g_sn"), G);
    EXPECT_EQ(shown(w->cxGridHz, "sl") + "|" + shown(w->cxGridHz, "zje"), "5|230");
    EXPECT_EQ(shown(w->cxGridHzList, "gl_djh"), XS0305 + "," + XT0310 + "," + XS0320);
    EXPECT_EQ(w->labGoods->text(), "书甲");

    w->setXfMode(TF_WlzwKh::XfLs);
    EXPECT_EQ(shown(w->cxGridLs, "gl_djh"), XS0305 + "," + XT0310 + "," + XS0320);
    // Profit of 4 sold at 50 bought at 8: 168, 84 per cent of the amount.
    EXPECT_EQ(shown(w->cxGridLs, "lr").split(',').value(0), "168");
    EXPECT_EQ(shown(w->cxGridLs, "lrl").split(',').value(0), "84");
    const QString flow = printStatement("khdzmxb", [this] { w->btn_PrinXfClick(); });
    EXPECT_TRUE(flow.contains("普通客户客户对帐明细表（03月）")) << flow.toStdString();
    EXPECT_TRUE(flow.contains(XT0310));

    // The advanced search narrows to goods until the window is shown again.
    hooks->expectDialog("TF_WlzwKh_Cx", [](QDialog* d) {
        auto* f = static_cast<TF_WlzwKh_Cx*>(d);
        EXPECT_EQ(f->labDate->text(), "2016-03-01 至 2016-03-31");
        EXPECT_EQ(f->labParty->text(), "普通客户");
        f->tGoods->setText("书乙");
        f->btnOKClick();
        return int(QDialog::Accepted);
    });
    w->btn_GjcxClick();
    EXPECT_EQ(w->goodsKey(), "书乙");
    EXPECT_EQ(w->cxGridLs->visibleRowCount(), 0);
    w->setXfMode(TF_WlzwKh::XfHz);
    EXPECT_EQ(w->cxGridHz->visibleRowCount(), 0);
    hooks->expectDialog("TF_WlzwKh_Cx", [](QDialog*) { return int(QDialog::Rejected); });
    w->btn_GjcxClick();
    EXPECT_EQ(w->goodsKey(), "书乙");   // cancelled: the restriction stays

    w->tName2->clear();
    hooks->expectMessage("请选择客户！", ui::Ok, true);
    w->btn_GjcxClick();
    w->formActivate();
    EXPECT_TRUE(w->goodsKey().isEmpty());

    // The chart counts sales only, month by month.
    w->pcMain->setCurrentIndex(TF_WlzwKh::TabXf);
    w->tdate3->setText("2016-01-01");
    w->tdate4->setText("2016-12-31");
    w->setXfMode(TF_WlzwKh::XfChart);
    db::DataSet& chart = DM().Q("Q_ChartXS2");
    ASSERT_EQ(chart.recordCount(), 2);
    EXPECT_EQ(chart.cellText(0, chart.fieldIndex("kdrq")) + "|" + chart.cellText(0, chart.fieldIndex("xsje")), "2016-04|30");
    EXPECT_EQ(chart.cellText(1, chart.fieldIndex("kdrq")) + "|" + chart.cellText(1, chart.fieldIndex("xsje")), "2016-03|280");
    // drawn as marked bars, each its own colour, under the content list's text
    chart::ChartView* v = w->chartXf;
    EXPECT_EQ(v->title(), "月销费统计图");
    EXPECT_FALSE(v->legendVisible());
    EXPECT_EQ(v->kind(), chart::Kind::Bar);
    EXPECT_TRUE(v->series().colourEach);
    EXPECT_EQ(v->leftAxisTitle(), "销售总金额");
    EXPECT_EQ(v->labels(), QStringList({"2016-04", "2016-03"}));
    EXPECT_EQ(v->marks(), QStringList({"30", "280"}));
    // the content list and the line radio redraw at once
    w->comXsnr->setCurrentIndex(2);
    EXPECT_EQ(v->leftAxisTitle(), "销售总利润");
    EXPECT_EQ(v->points(), chart::pointsOf(chart, "kdrq", "xslr"));
    w->rLine->setChecked(true);
    EXPECT_EQ(v->kind(), chart::Kind::Line);
    EXPECT_EQ(v->marks(), QStringList({"", ""}));
    EXPECT_EQ(v->points(), chart::pointsOf(chart, "kdrq", "xslr"));
    w->rBar->setChecked(true);
    w->comXsnr->setCurrentIndex(0);
}

TEST_F(WlzwKh, CustomersByTypeRegionAndThoseWhoStoppedBuying)
{
    openMarch();
    w->pcMain->setCurrentIndex(TF_WlzwKh::TabFx);
    w->tdate5->setText("2016-03-01");
    w->tdate6->setText("2016-03-31");
    w->btnTypeTjClick();
    EXPECT_EQ(shown(w->cxGridType, "khtype"), "一级,零售客户");
    EXPECT_EQ(shown(w->cxGridType, "xsje"), "60,230");
    EXPECT_EQ(w->labType->text(), "[一级]类型客户的详细消费");
    EXPECT_EQ(shown(w->cxGridType2, "kh_name"), "书友会");
    ASSERT_TRUE(w->comType->selectText("零售客户"));
    w->btnTypeTjClick();
    EXPECT_EQ(shown(w->cxGridType2, "kh_name"), "普通客户");

    // The chart mode: a marked bar per type in place of the grids; the content list redraws.
    w->comType->setCurrentIndex(0);
    w->rTypeChart->setChecked(true);
    w->btnTypeTjClick();
    EXPECT_TRUE(w->cxGridType->isHidden());
    EXPECT_FALSE(w->chartType->isHidden());
    EXPECT_FALSE(w->chartType->legendVisible());
    EXPECT_EQ(w->chartType->kind(), chart::Kind::Bar);
    EXPECT_EQ(w->chartType->leftAxisTitle(), "按销售金额显示");
    EXPECT_EQ(w->chartType->labels(), QStringList({"一级", "零售客户"}));
    EXPECT_EQ(w->chartType->marks(), QStringList({"60", "230"}));
    w->comTypeNr->setCurrentIndex(1);
    EXPECT_EQ(w->chartType->leftAxisTitle(), "按销售数量显示");
    EXPECT_EQ(w->chartType->points(), chart::pointsOf(DM().Q("Q_ChartKh"), "khtype", "xssl"));
    w->comTypeNr->setCurrentIndex(0);
    w->rTypeTable->setChecked(true);
    w->btnTypeTjClick();
    EXPECT_FALSE(w->cxGridType->isHidden());

    // 普通客户 has no region.
    w->pcFx->setCurrentIndex(TF_WlzwKh::FxZone);
    w->tdate7->setText("2016-03-01");
    w->tdate8->setText("2016-03-31");
    w->btnZoneTjClick();
    EXPECT_EQ(shown(w->cxGridZone, "z_name"), "无地区,省会地区");
    EXPECT_EQ(shown(w->cxGridZone2, "kh_name"), "普通客户");
    EXPECT_EQ(w->labZone->text(), "[无地区]地区客户的详细消费");

    // Churn: one customer bought 100 days ago and yesterday, another last 61 days ago.
    const QDate today = QDate::currentDate();
    execSql("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid,ck_sn) values "
            "('100003','常客','CK',0,'-1'),('100004','旧客','JK',0,'-1')");
    auto sale = [](const char* kh, const QDate& d, double zje) {
        execSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ghs_sn,ck_sn,gl_sl,gl_zje,gl_je,gl_lr) "
                "values ('xs','XS'||?1,?2,'10010001',?1,'100001',1,?3,?3,1)",
                {{QString(), kh}, {QString(), d.toString("yyyy-MM-dd")}, {QString(), zje}});
    };
    sale("100003", today.addDays(-100), 10);
    sale("100003", today.addDays(-1), 10);
    sale("100004", today.addDays(-61), 7);
    sale("100004", today.addDays(-200), 5);
    w->pcFx->setCurrentIndex(TF_WlzwKh::FxLs);
    EXPECT_EQ(w->tDays->value(), 60);
    EXPECT_EQ(shown(w->cxGridLs1, "kh_name"), "普通客户,书友会,旧客");
    select(w->cxGridLs1, "kh_name", "旧客");
    EXPECT_EQ(shown(w->cxGridLs1, "xsje").split(',').last(), "12");
    EXPECT_EQ(w->labLs->text(), "客户：旧客 历史消费清单");
    EXPECT_EQ(shown(w->cxGridLs2, "gl_zje"), "5,7");
    w->tDays->setValue(61);
    w->btnLsTjClick();
    EXPECT_FALSE(shown(w->cxGridLs1, "kh_name").contains("旧客"));
}

TEST_F(WlzwKh, OpenedFromTheSalesPanel)
{
    ASSERT_TRUE(ui::isWindowRegistered("TF_WlzwKh"));
    hooks->expectDialog("TF_WlzwKh", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "往来账务(客户)");
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(ui::openWindow("TF_WlzwKh", "往来账务(客户)"));
}

TEST_F(WlzwKh, Screenshots)
{
    csKddy = "1";
    openMarch();
    w->resize(1200, 640);
    select(w->cxGridDj, "djh", XS0305);
    EXPECT_LOOK(w, "tf_wlzwkh_docs",
        {"往来账务(客户)", "客户所有单据", "客户消费情况表", "客户消费分析", "单据表", "费用汇总表", "客户名称：", "查看单据", "销售收款",
         "应收金额", "回款金额", "运费", "包装费", "XS16030510001 普通客户", "总成本"},
        {w->cxGridDj, w->cxGridDjList});
    w->showPicker(w->tName);
    EXPECT_LOOK(w, "tf_wlzwkh_picker", {"往来账务(客户)", "编号", "联系人", "联系电话", "确定(F5)", "退出(Esc)", "查询全部客户"},
        {w->picker->grid()});
    w->hidePicker();
    w->pcMain->setCurrentIndex(TF_WlzwKh::TabXf);
    w->tdate3->setText("2016-01-01");
    w->tdate4->setText("2016-12-31");
    w->btnSearchXfClick();
    EXPECT_LOOK(w, "tf_wlzwkh_xf",
        {"往来账务(客户)", "客户消费情况表", "流水表", "汇总表", "月消费统计图", "高级查询", "库存数量", "书甲", "开单日期"},
        {w->cxGridHz, w->cxGridHzList});
    w->setXfMode(TF_WlzwKh::XfChart);
    EXPECT_LOOK(w, "tf_wlzwkh_xf_chart", {"往来账务(客户)", "月消费统计图", "以曲线图显示", "以柱形图显示", "显示内容："});
    w->rLine->setChecked(true);
    EXPECT_LOOK(w, "tf_wlzwkh_xf_line", {"往来账务(客户)", "月消费统计图", "以曲线图显示", "以柱形图显示", "显示内容："});
    w->rBar->setChecked(true);
    w->pcMain->setCurrentIndex(TF_WlzwKh::TabFx);
    w->tdate5->setText("2016-03-01");
    w->tdate6->setText("2016-03-31");
    w->rTypeChart->setChecked(true);
    w->btnTypeTjClick();
    EXPECT_LOOK(w, "tf_wlzwkh_fx_chart",
        {"往来账务(客户)", "客户消费分析", "按客户类型统计", "按所属地区统计", "客户流失分析", "统计日期：", "客户类型：", "表格显示",
         "图形显示", "显示内容：", "统计"});
    w->rTypeTable->setChecked(true);
    w->btnTypeTjClick();
    EXPECT_LOOK(w, "tf_wlzwkh_fx",
        {"往来账务(客户)", "按客户类型统计", "客户类型", "消费数量", "消费总金额", "利润", "[一级]类型客户的详细消费"},
        {w->cxGridType, w->cxGridType2});
    w->pcFx->setCurrentIndex(TF_WlzwKh::FxLs);
    EXPECT_LOOK(w, "tf_wlzwkh_fx_ls",
        {"往来账务(客户)", "客户流失分析", "查询最近：", "天 没有业务往来的客户", "历史消费总金额", "客户：普通客户 历史消费清单"},
        {w->cxGridLs1, w->cxGridLs2});
    auto* cx = ui::keptForm(F_WlzwKh_Cx);
    cx->setQuery("2016-03-01 至 2016-03-31", "普通客户");
    cx->adjustSize();
    EXPECT_LOOK(cx, "tf_wlzwkh_cx",
        {"客户消费情况高级查询", "以下是您所选择的查询条件：", "2016-03-01 至 2016-03-31", "普通客户", "日期：", "客户名称：",
         "商品信息：", "确定(F5)", "取消(Esc)"});
}

} // namespace

// The goods sold page reads the period by the ledger's date index; its rows are those of
// the shapes grouped and ordered on the plain columns.
TEST_F(WlzwKh, GoodsSoldPageListsWhatThePlainShapesList)
{
    // rows entered after the shop's postings but dated before them, and one in April
    execSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,ghs_sn,ghs_name,ck_sn,gl_sl,gl_zje,gl_je,gl_lr) values "
            "('cj','CJ16030110009','2016-03-01','10010001','书甲','100001','普通供货商','100001',1,8,8,0),"
            "('xs','XS16030110009','2016-03-01 09:00:00','10010001','书甲','100001','普通客户','100001',-1,50,50,42),"
            "('xt','XT16033110009','2016-03-31 18:00:00','10010001','书甲','100001','普通客户','100001',1,-50,-50,-42),"
            "('cj','CJ16040110009','2016-04-01','10010001','书甲','100001','普通供货商','100001',1,8,8,0)");
    openMarch();
    w->pcMain->setCurrentIndex(TF_WlzwKh::TabXf);
    const char* periods[][2] = {{"2016-03-01", "2016-03-31"}, {"2016-03-31", "2016-03-31"}, {"2016-01-01", "2016-12-31"}};
    int listed = 0;
    for (const auto& period : periods)
        for (const char* customer : {"普通客户", "客户"})
            for (int mode : {int(TF_WlzwKh::XfHz), int(TF_WlzwKh::XfLs)}) {
                w->tdate3->setText(period[0]);
                w->tdate4->setText(period[1]);
                w->tName2->setText(QString::fromUtf8(customer));
                w->setXfMode(mode);
                db::Params ps;
                const QString sql = w->xfSql(ps);
                if (sql == testing_support::plainShape(sql))
                    listed += int(testing_support::queryRows(sql, ps).size());
                else
                    listed += testing_support::sameRowsAsPlainShape(sql, ps, ::testing::Message() << period[0] << customer << mode);
                // Summed over most of the ledger (a year of a shop's sales), the rows go through
                // their sort carrying each value once: a second copy of the goods code made the
                // sort's memory twice as large.
                if (mode == TF_WlzwKh::XfHz && QLatin1String(period[0]) == QLatin1String("2016-01-01")) {
                    EXPECT_EQ(testing_support::columnsSortedTwice(sql, ps), QStringList())
                        << period[0] << customer << mode << "\n" << sql.toStdString();
                }
            }
    EXPECT_GT(listed, 15);
}

// The fee summary reads the period's documents by their date: grouped on +the party, its
// rows are those of the shape grouped on the plain column.
TEST_F(WlzwKh, FeeSummaryListsWhatThePlainShapeLists)
{
    execSql("update jxc_lsxsd set ls_yf=3,ls_bzf=2");
    openMarch();
    const char* periods[][2] = {{"2016-03-01", "2016-03-31"}, {"2016-03-31", "2016-03-31"}, {"2016-01-01", "2016-12-31"}};
    int listed = 0;
    for (const auto& period : periods)
        for (bool party : {false, true})
            for (bool key : {false, true}) {
                db::Params ps{{":d1", QString::fromLatin1(period[0])}, {":d2", QString::fromLatin1(period[1]) + " 23:59:59"}};
                if (party)
                    ps.append({QStringLiteral(":p"), QStringLiteral("100001")});
                if (key)
                    ps.append({QStringLiteral(":k"), QStringLiteral("1000")});
                const QString sql = static_cast<WlzwForm*>(w)->feeSql(party, key);
                listed += testing_support::sameRowsAsPlainShape(sql, ps, ::testing::Message() << period[0] << party << key);
            }
    EXPECT_GT(listed, 5);
}
