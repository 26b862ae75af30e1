// The supplier statement window: the receipts and returns of a period with what is
// owed on each, paying against one, the printed statement whose balance is the money
// ledger's at the period's end; the supply and goods-sales tabs.
#include "wlzw_fixture.h"
#include "../support/grid_find.h"
#include "../support/window_look.h"

#include "../support/key_entry.h"
#include "../support/pdf_text.h"
#include "../support/query_rows.h"
#include "accounts/tf_wlzwghs.h"
#include "accounts/tf_wlzwghs_ghsgh.h"
#include "accounts/tf_yfkgl_fk.h"
#include "foundation/balances.h"
#include "foundation/party_picker.h"
#include "platform/report/preview.h"
#include "platform/ui/widgets.h"
#include "shell/tf_mainform.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTest>

using namespace wlzw_test;

namespace {

class WlzwGhs : public WlzwTest {
protected:
    TF_WlzwGhs* openMarch()
    {
        folder->copyFromProgram("report");
        w = ui::keptForm(F_WlzwGhs);
        w->formActivate();
        w->tdate1->setText("2016-03-01");
        w->tdate2->setText("2016-03-31");
        w->tName->setText("普通");
        w->showPicker(w->tName);
        w->btnPickerOKClick();
        return w;
    }

    TF_WlzwGhs* w = nullptr;
};

TEST_F(WlzwGhs, StatementOfASupplierAgreesWithTheMoneyLedger)
{
    openMarch();
    EXPECT_EQ(w->tName->text(), "普通供货商");
    EXPECT_EQ(shown(w->cxGridDj, "djh"), CT0312 + "," + CJ0303);
    EXPECT_EQ(shown(w->cxGridDj, "yfje"), "-16,80");
    EXPECT_EQ(shown(w->cxGridDj, "wfje"), "-16,50");
    {   // amounts read as money, as in the other lists
        QAbstractItemModel* m = w->cxGridDj->view()->model();
        const int col = testing_support::captionedColumn(m, QStringLiteral("欠款金额"));
        ASSERT_GE(col, 0);
        EXPECT_EQ(m->index(1, col).data().toString().toStdString(), "￥50.00");
    }
    EXPECT_EQ(shown(w->cxGridDj, "zflx"), "退货还款,进货支付");
    select(w->cxGridDj, "djh", CT0312);
    EXPECT_EQ(shown(w->cxGridDjList, "gl_sl"), "-2");   // a return's lines as posted
    EXPECT_EQ(w->labDjxx->text(), CT0312 + " 普通供货商  出货仓库：主仓库");

    // By hand: 40 owed before March, +50 on the receipt, −16 for the return.
    EXPECT_EQ(getYsyfLjjeAt("100001", "ghs", "0", "2016-02-29"), "40");
    EXPECT_EQ(w->statementBalance(), "74");

    // Pay 50 against the receipt from the statement, audited at once.
    csShdj = "1";
    select(w->cxGridDj, "djh", CJ0303);
    hooks->expectDialog("TF_Yfkgl_Fk", [](QDialog* d) {
        auto* f = static_cast<TF_Yfkgl_Fk*>(d);
        EXPECT_EQ(f->gldjh->text(), CJ0303);
        EXPECT_DOUBLE_EQ(f->tje->value(), 50);
        f->dateCg->setText("2016-03-28");
        f->btnSaveClick();
        return int(QDialog::Accepted);
    });
    w->btn_SkClick();
    EXPECT_EQ(shown(w->cxGridDj, "hkje"), "0,50");
    EXPECT_EQ(shown(w->cxGridDj, "wfje"), "-16,0");
    // The cash went out of the receipt's account.
    EXPECT_EQ(val("select xj_je from jxc_xjyh where gl_djh like 'FK%'"), "-50");

    // Closing = opening 40 + documents (50 − 16) − paid 50; April's receipt is later.
    EXPECT_EQ(w->statementBalance(), "24");
    EXPECT_EQ(getYsyfYe("100001", "ghs"), "64");
    const QString pdf = folder->path() + "ghsdzd.pdf";
    hooks->expectDialog("TF_Preview", [pdf](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    w->btn_PrinClick();
    const QString dir = qEnvironmentVariable("JXC_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QFile::copy(testing_support::pdfFirstPagePng(pdf), dir + "/ghsdzd.png");
    const QString text = testing_support::pdfText(pdf);
    EXPECT_TRUE(text.contains("普通供货商供货商对账单")) << text.toStdString();
    EXPECT_TRUE(text.contains("截止2016-03-31应付余额：24.00")) << text.toStdString();

    // An empty box lists every supplier and prints the sum of all balances.
    w->tName->clear();
    w->btnSearchClick();
    EXPECT_EQ(w->cxGridDj->visibleRowCount(), 2);
    EXPECT_EQ(w->statementBalance(), "24");
}

TEST_F(WlzwGhs, FiltersFeesAndRights)
{
    openMarch();
    w->dataFilter("CT");
    EXPECT_EQ(shown(w->cxGridDj, "djh"), CT0312);
    w->dataFilter("qk");
    EXPECT_EQ(shown(w->cxGridDj, "djh"), CT0312 + "," + CJ0303);
    w->dataFilter("");
    w->tKey->setText("0303");
    w->btnSearchClick();
    EXPECT_EQ(shown(w->cxGridDj, "djh"), CJ0303);

    csKddy = "1";
    execSql("update jxc_jhd set j_yf=6,j_yffs='对方付' where j_sn=?1", {{QString(), CJ0303}});
    w->formActivate();
    EXPECT_FALSE(w->gbMode->isHidden());
    w->tdate1->setText("2016-03-01");
    w->tdate2->setText("2016-03-31");
    w->setFeeMode(true);
    EXPECT_EQ(shown(w->cxGridFy, "ghs_name") + "|" + shown(w->cxGridFy, "sl") + "|" + shown(w->cxGridFy, "yf"),
              "普通供货商|10|6");
    hooks->expectMessage("付款只能在单据表进行！", ui::Ok, true);
    w->btn_SkClick();

    // Without the cost-price right no amounts show, and the document views without prices.
    qxShowCbj = false;
    csBarunique = "0";
    w->formActivate();
    EXPECT_FALSE(w->cxGridDj->isColumnVisible("yfje"));
    EXPECT_FALSE(w->cxGridDjList->isColumnVisible("gl_dj"));
    EXPECT_TRUE(w->btn_Sk->isHidden());
    EXPECT_TRUE(w->btn_Prin->isEnabled());
    EXPECT_FALSE(w->btn_Prin2->isEnabled());
}

// Without the cost-price right the printed statement leaves out the amounts the list
// hides, and the balance with them; what the list shows is still printed.
TEST_F(WlzwGhs, StatementPrintsOnlyWhatTheOperatorMaySee)
{
    qxShowCbj = false;
    openMarch();
    testing_support::showActive(w);
    ASSERT_TRUE(w->btn_Prin->isEnabled());
    const QString pdf = folder->path() + "ghsdzd.pdf";
    hooks->expectDialog("TF_Preview", [pdf](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(w->btn_Prin, Qt::LeftButton);
    const QString text = testing_support::pdfText(pdf);
    for (const char* shown : {"普通供货商供货商对账单", "单据号", "付款金额", "备注"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(CJ0303)) << text.toStdString();
    for (const char* withheld : {"应付金额", "实付金额", "优惠金额", "欠款金额", "应付余额", "80.00", "50.00"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(withheld))) << withheld << "\n" << text.toStdString();
}

// The "…" beside a name box lists every supplier, whoever the box names, on each tab.
TEST_F(WlzwGhs, TheDotsListEverySupplierWhateverTheBoxNames)
{
    execSql("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid,ghs_lwje) values ('100002','新华书店','XHSD',0,0)");
    openMarch();
    testing_support::showActive(w);
    const int all = val("select count(*) from jxc_ghsxx where coalesce(ghs_forbid,0)=0").toInt();
    ASSERT_GE(all, 2);
    for (const int tab : {int(TF_WlzwGhs::TabDocs), int(TF_WlzwGhs::TabGh), int(TF_WlzwGhs::TabXs)}) {
        SCOPED_TRACE(tab);
        w->pcMain->setCurrentIndex(tab);
        QLineEdit* box = tab == TF_WlzwGhs::TabDocs ? w->tName : tab == TF_WlzwGhs::TabGh ? w->tName2 : w->tName3;
        box->setText("普通供货商");
        QToolButton* dots = nullptr;
        for (QToolButton* b : box->parentWidget()->findChildren<QToolButton*>())
            if (b->text() == QStringLiteral("…") && b->isVisible())
                dots = b;
        ASSERT_NE(dots, nullptr);
        QTest::mouseClick(dots, Qt::LeftButton);
        ASSERT_TRUE(w->pickerVisible());
        EXPECT_EQ(w->picker->grid()->visibleRowCount(), all);
        w->hidePicker();
    }
}

TEST_F(WlzwGhs, SupplyAndGoodsSalesOfASupplier)
{
    // A disabled goods delivered in March: in the flow, never in the summary.
    execSql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_jy) values ('10010009','停用书','TYS','本',1)");
    execSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,ghs_sn,ghs_name,ck_sn,gl_sl,gl_zje,gl_je) "
            "values ('cj','CJ16031510009','2016-03-15','10010009','停用书','100001','普通供货商','100001',1,3,3)");
    openMarch();
    w->pcMain->setCurrentIndex(TF_WlzwGhs::TabGh);
    w->tdate3->setText("2016-03-01");
    w->tdate4->setText("2016-03-31");
    w->btnSearchGhClick();
    // Received 10, returned 2.
    EXPECT_EQ(shown(w->cxGridGh, "g_sn") + "|" + shown(w->cxGridGh, "sl") + "|" + shown(w->cxGridGh, "zje"), G + "|8|64");
    w->setGhFlow(true);
    EXPECT_EQ(shown(w->cxGridGhLs, "gl_djh"), CJ0303 + "," + CT0312 + ",CJ16031510009");
    // An empty box lists every supplier's deliveries.
    w->tName2->clear();
    w->btnSearchGhClick();
    EXPECT_EQ(w->cxGridGhLs->visibleRowCount(), 3);

    // Goods-sales: entering resets to the default supplier.
    w->pcMain->setCurrentIndex(TF_WlzwGhs::TabXs);
    EXPECT_EQ(w->tName3->text(), "普通供货商");
    EXPECT_EQ(selGhsSn, "100001");
    w->tdate5->setText("2016-03-01");
    w->tdate6->setText("2016-03-31");
    w->btnSearchXsClick();
    // Sold 4 + 2 + 2 and 1 returned: 7 for 290, profit 290 − 7 × 8 = 234, margin 80.69.
    EXPECT_EQ(shown(w->cxGridXs, "xssl") + "|" + shown(w->cxGridXs, "xsje") + "|" + shown(w->cxGridXs, "xslr") + "|" +
                  shown(w->cxGridXs, "lrl"),
              "7|290|234|80.69");
    w->setXsFlow(true);
    EXPECT_EQ(shown(w->cxGridXsLs, "gl_djh"), XS0320 + "," + XS0315 + "," + XT0310 + "," + XS0305);

    // The advanced search narrows to goods; cancelling keeps the restriction.
    hooks->expectDialog("TF_WlzwGhs_GhsGh", [](QDialog* d) {
        auto* f = static_cast<TF_WlzwGhs_GhsGh*>(d);
        EXPECT_EQ(f->labParty->text(), "普通供货商");
        f->tGoods->setText(" SJ ");
        f->btnOKClick();
        return int(QDialog::Accepted);
    });
    w->btn_GjcxClick(true);
    EXPECT_EQ(w->goodsKey(), "SJ");
    EXPECT_EQ(w->cxGridXsLs->visibleRowCount(), 4);
    hooks->expectDialog("TF_WlzwGhs_GhsGh", [](QDialog* d) {
        static_cast<TF_WlzwGhs_GhsGh*>(d)->tGoods->setText("无此书");
        return int(QDialog::Rejected);
    });
    w->btn_GjcxClick(true);
    EXPECT_EQ(w->goodsKey(), "SJ");

    // The goods-sales tab refuses an empty box.
    w->tName3->clear();
    hooks->expectMessage("请选择供货商！", ui::Ok, true);
    w->btnSearchXsClick();
    hooks->expectMessage("请选择供货商！", ui::Ok, true);
    w->btn_GjcxClick(true);
    EXPECT_TRUE(hooks->allDone());
}

TEST_F(WlzwGhs, ThePanelsOpenTheStatements)
{
    F_MainForm = new TF_MainForm();
    F_MainForm->refreshButtons();
    for (const char* b : {"btn_Menu1_Btn3", "btn_Menu2_Btn5"})
        EXPECT_TRUE(F_MainForm->button(QString::fromLatin1(b))->isEnabled()) << b;
    hooks->expectDialog("TF_WlzwGhs", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "往来账务(供货商)");
        return int(QDialog::Rejected);
    });
    F_MainForm->navClick("btn_Menu1_Btn3");
    hooks->expectDialog("TF_WlzwKh", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "往来账务(客户)");
        return int(QDialog::Rejected);
    });
    F_MainForm->navClick("btn_Menu2_Btn5");
    EXPECT_TRUE(hooks->allDone());
    delete F_MainForm;
    F_MainForm = nullptr;
}

TEST_F(WlzwGhs, Screenshots)
{
    openMarch();
    w->resize(1200, 640);
    select(w->cxGridDj, "djh", CJ0303);
    EXPECT_LOOK(w, "tf_wlzwghs_docs", {"往来账务(供货商)", "供货商所有单据", "供货商供货情况", "供货商商品销售情况", "供货商名称：", "单据号：", "查看单据",
                 "采购付款", "数据过滤", "应付金额", "实付金额", "欠款金额", "CJ16030310001 普通供货商", "含税单价"},
        {w->cxGridDj, w->cxGridDjList});
    w->pcMain->setCurrentIndex(TF_WlzwGhs::TabGh);
    w->tdate3->setText("2016-01-01");
    w->tdate4->setText("2016-12-31");
    w->btnSearchGhClick();
    EXPECT_LOOK(w, "tf_wlzwghs_gh", {"往来账务(供货商)", "供货商供货情况", "流水表", "汇总表", "高级查询", "商品编号", "总金额", "库存数量"},
        {w->cxGridGh});
    w->pcMain->setCurrentIndex(TF_WlzwGhs::TabXs);
    w->tdate5->setText("2016-01-01");
    w->tdate6->setText("2016-12-31");
    w->btnSearchXsClick();
    EXPECT_LOOK(w, "tf_wlzwghs_xs", {"往来账务(供货商)", "供货商商品销售情况", "流水表", "汇总表", "销售数量", "销售总金额", "利润", "毛利率"},
        {w->cxGridXs});
    auto* dlg = ui::keptForm(F_WlzwGhs_GhsGh);
    dlg->setQuery("2016-01-01 至 2016-12-31", "普通供货商");
    dlg->adjustSize();
    EXPECT_LOOK(dlg, "tf_wlzwghs_ghsgh",
        {"供货商供货情况高级查询", "以下是您所选择的查询条件：", "2016-01-01 至 2016-12-31", "普通供货商", "日期：", "供货商名称：",
         "商品信息：", "确定(F5)", "取消(Esc)"});
}

} // namespace

// The purchases and goods sold pages read the period by the ledger's date index; their
// rows are those of the shapes grouped and ordered on the plain columns.
TEST_F(WlzwGhs, GoodsPagesListWhatThePlainShapesList)
{
    // rows entered after the shop's postings but dated before them, and one in April
    execSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,ghs_sn,ghs_name,ck_sn,gl_sl,gl_zje,gl_je,gl_lr) values "
            "('cj','CJ16030110009','2016-03-01','10010001','书甲','100001','普通供货商','100001',1,8,8,0),"
            "('xs','XS16030110009','2016-03-01 09:00:00','10010001','书甲','100001','普通客户','100001',-1,50,50,42),"
            "('xt','XT16033110009','2016-03-31 18:00:00','10010001','书甲','100001','普通客户','100001',1,-50,-50,-42),"
            "('cj','CJ16040110009','2016-04-01','10010001','书甲','100001','普通供货商','100001',1,8,8,0)");
    openMarch();
    const char* periods[][2] = {{"2016-03-01", "2016-03-31"}, {"2016-03-31", "2016-03-31"}, {"2016-01-01", "2016-12-31"}};
    int listed = 0;
    for (const auto& period : periods)
        for (const char* supplier : {"普通供货商", ""})
            for (bool flow : {false, true}) {
                w->tdate3->setText(period[0]);
                w->tdate4->setText(period[1]);
                w->tdate5->setText(period[0]);
                w->tdate6->setText(period[1]);
                w->tName2->setText(QString::fromUtf8(supplier));
                w->tName3->setText(QStringLiteral("普通供货商"));
                for (bool sales : {false, true}) {
                    db::Params ps;
                    const QString sql = sales ? w->xsSql(flow, ps) : w->ghSql(flow, ps);
                    if (!sales) {   // the goods-sales pages read by date or by goods already
                        ASSERT_NE(testing_support::plainShape(sql), sql);
                    }
                    const QStringList rows = testing_support::queryRows(sql, ps);
                    EXPECT_EQ(rows, testing_support::queryRows(testing_support::plainShape(sql), ps))
                        << period[0] << supplier << flow << sales;
                    listed += int(rows.size());
                }
            }
    EXPECT_GT(listed, 20);
}

// The fee summary reads the period's documents by their date: grouped on +the party, its
// rows are those of the shape grouped on the plain column.
TEST_F(WlzwGhs, FeeSummaryListsWhatThePlainShapeLists)
{
    execSql("update jxc_jhd set j_yf=3,j_bzf=2");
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
