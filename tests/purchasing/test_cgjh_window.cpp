#include "purch_fixture.h"
#include "../support/pdf_text.h"
#include "../support/key_entry.h"
#include "../support/party_naming.h"
#include "../support/entry_round.h"
#include "../support/layout_check.h"
#include "foundation/datamodule.h"
#include "foundation/numbering.h"
#include "platform/report/print_queue.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/scan_route.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgjh_windows.h"
#include "purchasing/tf_cgjh.h"
#include "purchasing/tf_cgjh_add.h"
#include "purchasing/tf_cgjh_sele.h"
#include "masterdata/goodsedit_windows.h"
#include "masterdata/tf_spxxgl_add.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>

using purch_test::PurchTest;

namespace {

QString today() { return QDate::currentDate().toString("yyyy-MM-dd"); }
QString todayNumber() { return "CJ" + QDate::currentDate().toString("yyMMdd") + "10001"; }

class CgjhWindow : public PurchTest {
protected:
    void SetUp() override
    {
        PurchTest::SetUp();
        csShdj = "0";
        csCgje = "0";
        csDjzddy = "0";
        csDjrq = "0";
        csCgdj = "0";
        qxShowCbj = true;
        execSql("update jxc_goods set g_jy=0,g_pjjj=20,g_scjj=18,g_jj=25");
        execSql("update jxc_goods set g_sptm='9787000000011' where g_sn='10010001'");
        execSql("update jxc_goods set g_sptm='9787000000028' where g_sn='10010002'");
    }

    static TF_Cgjh* open()
    {
        TF_Cgjh* w = ui::keptForm(F_Cgjh);
        w->formActivate();
        return w;
    }
    static void scan(TF_Cgjh* w, const QString& code)
    {
        w->tSptm->setText(code);
        w->tSptmKeyDown(Qt::Key_Return);
    }
    // A line through the line dialog: boxes typed as the operator would.
    static void typeLine(testing_support::ScriptedHooks& h, std::function<void(TF_Cgjh_Sele*)> type)
    {
        h.expectDialog("TF_Cgjh_Sele", [type](QDialog* d) {
            auto* s = static_cast<TF_Cgjh_Sele*>(d);
            type(s);
            return s->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
    static void set(QLineEdit* e, const QString& text) { e->setText(text); }
    // Rows of a query as the program reads them: fields joined by "|", rows by " ".
    static QString rows(const QString& sql, const QString& arg = {})
    {
        db::DataSet q(&ADOConn());
        q.setSql(sql);
        if (!arg.isNull())
            q.addParam(arg);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.fields(i).asString();
            out << cells.join('|');
        }
        q.close();
        return out.join(' ');
    }
    static int drafts(const QString& jSn)
    {
        return val("select count(*) from jxc_jhsp where j_sn=?1 and a_name='admin'", jSn).toInt();
    }
};

TEST_F(CgjhWindow, ActivationTakesANewNumberTheDefaultsAndShowsTheOperatorsDrafts)
{
    // A draft of this operator under today's first number, and one of another operator.
    execSql("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values (?1,'10010001',20,2,40,'admin')",
            {{QString(), todayNumber()}});
    execSql("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values (?1,'10010002',5,1,5,'other')",
            {{QString(), todayNumber()}});
    djDateFlag = "0";
    TF_Cgjh* w = open();
    EXPECT_EQ(w->number(), todayNumber());
    EXPECT_EQ(w->dateText(), today());
    EXPECT_EQ(djDateFlag, "");
    EXPECT_EQ(djKind, "cgjh");
    EXPECT_EQ(selGhsSn, "100001");
    EXPECT_FALSE(w->tghs->text().isEmpty());
    EXPECT_EQ(w->warehouseSn(), "100001");
    EXPECT_EQ(w->comUser->currentSn(), "100001");
    EXPECT_EQ(w->comJsfs->currentIndex(), 0);
    EXPECT_EQ(w->comYhzh->currentText(), "现金");
    // Only the own draft is shown and paid.
    EXPECT_EQ(w->lineCount(), 1);
    EXPECT_FALSE(w->btnModi->isHidden());
    EXPECT_DOUBLE_EQ(w->tyfje->value(), 40);
    EXPECT_DOUBLE_EQ(w->tsfje->value(), 40);

    testing_support::saveScreenshot(w, "TF_Cgjh");
}

// A scanner types each code and Return into whatever has the focus, a moment apart:
// five reads are five lines, and the box keeps the focus through a refused code and
// the line dialog, so no code lands in the paid amount.
TEST_F(CgjhWindow, FiveScansInARowAreFiveLinesAndTheBoxKeepsTheFocus)
{
    TF_Cgjh* w = open();
    testing_support::showActive(w);
    w->tSptm->setFocus();
    for (const char* code : {"9787000000011", "9787000000028", "9787000000011", "9787000000028", "9787000000011"})
        ASSERT_TRUE(testing_support::scanKeys(code));
    EXPECT_EQ(drafts(w->number()), 5);
    EXPECT_EQ(QApplication::focusWidget(), w->tSptm);
    EXPECT_TRUE(w->tSptm->text().isEmpty());
    EXPECT_DOUBLE_EQ(w->tyfje->value(), 100);
    EXPECT_DOUBLE_EQ(w->tsfje->value(), 100);

    // A refused code stays selected, so the next read replaces it.
    hooks->expectMessage("没有找到与该条码匹配的商品，请检查！", ui::Ok, true);
    ASSERT_TRUE(testing_support::scanKeys("0000"));
    EXPECT_EQ(QApplication::focusWidget(), w->tSptm);
    EXPECT_EQ(w->tSptm->selectedText(), "0000");
    // With the line dialog opened after each read, the focus comes back to the box.
    w->chkModiAfterTm->setChecked(true);
    hooks->expectDialog("TF_Cgjh_Sele", [](QDialog*) { return int(QDialog::Rejected); });
    ASSERT_TRUE(testing_support::scanKeys("9787000000028"));
    EXPECT_EQ(drafts(w->number()), 6);
    EXPECT_EQ(QApplication::focusWidget(), w->tSptm);
    EXPECT_TRUE(w->tSptm->text().isEmpty());
    w->chkModiAfterTm->setChecked(false);
    w->hide();
}

// A scanner reads on while a refusal is up: the code read behind an unknown one, and
// the codes behind a refused repeat, each become their line once the box is answered.
TEST_F(CgjhWindow, ScansReadWhileARefusalIsUpStillLand)
{
    TF_Cgjh* w = open();
    testing_support::showActive(w);
    w->tSptm->setFocus();
    const auto scan = [](const char* code) { ASSERT_TRUE(testing_support::scanKeys(QString::fromLatin1(code))); };
    hooks->expectMessage("没有找到与该条码匹配的商品，请检查！", ui::Ok, true).whileShown([&] { scan("9787000000011"); });
    scan("0000");
    EXPECT_EQ(rows("select g_sn from jxc_jhsp where j_sn=?1", w->number()), "10010001");
    EXPECT_TRUE(w->tSptm->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->tSptm);

    // Five reads with repeats refused, the last four while the first is refused.
    w->chkNoDupTm->setChecked(true);
    const QString dup = "该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！";
    hooks->expectMessage(dup, ui::Ok, true).whileShown([&] {
        scan("9787000000028");
        scan("9787000000028");
        scan("9787000000011");
        scan("9787000000028");
    });
    for (int i = 0; i < 3; ++i)
        hooks->expectMessage(dup, ui::Ok, true);
    scan("9787000000011");
    EXPECT_EQ(rows("select g_sn from jxc_jhsp where j_sn=?1 order by id", w->number()), "10010001 10010002");
    EXPECT_EQ(QApplication::focusWidget(), w->tSptm);
    EXPECT_TRUE(w->tSptm->text().isEmpty());
    w->chkNoDupTm->setChecked(false);
    w->hide();
}

TEST_F(CgjhWindow, BarcodeAddsADraftLineAtOnceOrRefuses)
{
    TF_Cgjh* w = open();
    hooks->expectMessage("没有找到与该条码匹配的商品，请检查！", ui::Ok, true);
    scan(w, "0000");
    EXPECT_EQ(drafts(w->number()), 0);

    // The price follows csCgdj: average, last or preset purchase price.
    const struct { const char* cgdj; double price; } prices[] = {{"0", 20}, {"1", 18}, {"2", 25}};
    for (const auto& p : prices) {
        csCgdj = p.cgdj;
        scan(w, "9787000000011");
        EXPECT_DOUBLE_EQ(DM().Q("Q_Jhsp").fieldByName("jh_dj").asFloat(), p.price) << p.cgdj;
    }
    EXPECT_EQ(rows("select jh_sl,jh_dzl,jh_tax,jh_taxdj,jh_je,jh_zje,jh_rksl from jxc_jhsp where j_sn=?1 and "
                   "a_name='admin' order by id",
                   w->number()),
              "1|1|0|20|20|20|1 1|1|0|18|18|18|1 1|1|0|25|25|25|1");
    EXPECT_DOUBLE_EQ(w->tyfje->value(), 63);
    EXPECT_TRUE(w->tSptm->text().isEmpty());

    // The same barcode refused when duplicates are off; goods-in step on: nothing received.
    w->chkNoDupTm->setChecked(true);
    hooks->expectMessage("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！", ui::Ok, true);
    scan(w, "9787000000011");
    EXPECT_EQ(drafts(w->number()), 3);
    csSprk = "1";
    scan(w, "9787000000028");
    EXPECT_EQ(val("select jh_rksl from jxc_jhsp where g_sn='10010002'"), "0");
}

TEST_F(CgjhWindow, LinesTakeANumberOfTheirOwnWhenAnotherOperatorHoldsIt)
{
    execSql("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values (?1,'10010002',5,1,5,'other')",
            {{QString(), todayNumber()}});
    TF_Cgjh* w = open();
    ASSERT_EQ(w->number(), todayNumber());
    scan(w, "9787000000011");
    EXPECT_NE(w->number(), todayNumber());
    EXPECT_EQ(drafts(w->number()), 1);
    EXPECT_EQ(val("select count(*) from jxc_jhsp where j_sn=?1", todayNumber()), "1");
}

TEST_F(CgjhWindow, LineDialogAmounts)
{
    csHs = "1";
    csJhzk = "1";
    csTax = "0";
    TF_Cgjh* w = open();
    // Tax 13, price 100, discount 0.9, quantity 2.
    selGSn = "10010001";
    editMode = "cgjh_new";
    typeLine(*hooks, [](TF_Cgjh_Sele* s) {
        set(s->tgpjjj, "100");
        set(s->tsl, "2");
        set(s->tdzl, "0.9");
        set(s->ttax, "13");
        EXPECT_EQ(s->ttaxdj->text(), "113");
        EXPECT_EQ(s->tzje->text(), "203.4");
    });
    ui::keptForm(F_Cgjh_Sele, w)->showModal();
    EXPECT_EQ(rows("select jh_dj,jh_sl,jh_dzl,jh_tax,jh_taxdj,jh_je,jh_taxje,"
                  "jh_zje,jh_rksl from jxc_jhsp where j_sn=?1", w->number()),
              "100|2|0.9|13|113|180|23.4|203.4|2");
    EXPECT_EQ(w->lineCount(), 1);

    // A total typed with no price: price = total / quantity, no discount, no tax.
    csJhzk = "0";
    selGSn = "10010002";
    typeLine(*hooks, [](TF_Cgjh_Sele* s) {
        set(s->tgpjjj, "0");
        set(s->tsl, "4");
        set(s->ttax, "13");
        set(s->tzje, "50");
        s->tzjeKeyUp();
        EXPECT_EQ(s->tgpjjj->text(), "12.5");
    });
    ui::keptForm(F_Cgjh_Sele, w)->showModal();
    EXPECT_EQ(rows("select jh_dj,jh_dzl,jh_tax,jh_taxdj,jh_je,jh_zje from jxc_jhsp "
                  "where g_sn='10010002'"),
              "12.5|1|0|12.5|50|50");

    // Quantity 0 is the one refusal; editing the first line rewrites its amounts.
    typeLine(*hooks, [](TF_Cgjh_Sele* s) { set(s->tsl, "0"); });
    hooks->expectMessage("数量不能为0！", ui::Ok, true);
    ui::keptForm(F_Cgjh_Sele, w)->showModal();
    DM().Q("Q_Jhsp").first();
    editMode = "cgjh";
    selGSn = "10010001";
    typeLine(*hooks, [](TF_Cgjh_Sele* s) {
        EXPECT_EQ(s->tgpjjj->text(), "100");
        EXPECT_EQ(s->tdzl->text(), "0.9");
        set(s->tsl, "3");
    });
    ui::keptForm(F_Cgjh_Sele, w)->showModal();
    EXPECT_EQ(rows("select jh_je,jh_zje from jxc_jhsp where g_sn='10010001'"), "270|305.1");
}

// A line's money is kept to the cent as its dialog shows it, the tax the rest of the
// total; three lines shown as 27.35 stand under a total of 82.05 in the header and in
// the lines' footer.
// A line of 3 at 27.345 shows its price as it is kept, 27.345, beside the 82.04 it
// charges, so the price the clerk multiplies is the one charged; so do its discounted and
// taxed prices.
TEST_F(CgjhWindow, APriceShownMultipliesOutToTheAmountShown)
{
    csHs = "1";
    csJhzk = "1";
    TF_Cgjh* w = open();
    editMode = "cgjh_new";
    selGSn = "10010001";
    typeLine(*hooks, [](TF_Cgjh_Sele* s) {
        set(s->tgpjjj, "27.345");
        set(s->tsl, "3");
        set(s->tdzl, "1");
        set(s->ttax, "0");
    });
    ui::keptForm(F_Cgjh_Sele, w)->showModal();
    QAbstractItemModel* m = w->grid->view()->model();
    QStringList shown;
    for (const char* caption : {"单价", "折后价", "含税单价", "数量", "总金额"})
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(caption))
                shown << m->index(0, c).data().toString();
    EXPECT_EQ(shown.join('|'), "27.345|27.345|27.345|3.00|82.04");
    EXPECT_EQ(ui::formatNumber(9.113333333, ui::kPriceFormat), "9.113333");
    EXPECT_EQ(ui::formatNumber(27.3, ui::kPriceFormat), "27.30");
}

TEST_F(CgjhWindow, LineMoneyIsKeptToTheCentSoTheHeaderIsTheSumOfTheLinesShown)
{
    csHs = "1";
    csJhzk = "1";
    csTax = "0";
    goods("10010003", "水浒传");
    TF_Cgjh* w = open();
    editMode = "cgjh_new";
    struct Case {
        const char* g;
        const char* price;
        const char* qty;
        const char* rate;
        const char* tax;
        const char* shown;    // the dialog's total
        const char* stored;   // jh_je|jh_taxje|jh_zje
    } cases[] = {
        {"10010001", "9.115", "3", "1", "0", "27.35", "27.35|0|27.35"},
        {"10010002", "10.005", "1", "1", "13", "11.31", "10.01|1.3|11.31"},   // 11.30565 with tax
        {"10010003", "3.333", "3", "0.9", "0", "9", "9|0|9"},                 // 8.9991 after the discount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.g);
        selGSn = c.g;
        typeLine(*hooks, [&c](TF_Cgjh_Sele* s) {
            set(s->tgpjjj, c.price);
            set(s->tsl, c.qty);
            set(s->tdzl, c.rate);
            set(s->ttax, c.tax);
            EXPECT_EQ(s->tzje->text(), c.shown);
        });
        ui::keptForm(F_Cgjh_Sele, w)->showModal();
        EXPECT_EQ(rows("select printf('%g|%g|%g',jh_je,jh_taxje,jh_zje) from jxc_jhsp where g_sn=?1", c.g), c.stored);
    }

    execSql("delete from jxc_jhsp");
    w->formActivate();
    editMode = "cgjh_new";
    for (const char* g : {"10010001", "10010002", "10010003"}) {
        selGSn = g;
        typeLine(*hooks, [](TF_Cgjh_Sele* s) {
            set(s->tgpjjj, "9.115");
            set(s->tsl, "3");
            set(s->tdzl, "1");
            set(s->ttax, "0");
        });
        ui::keptForm(F_Cgjh_Sele, w)->showModal();
    }
    EXPECT_EQ(rows("select group_concat(jh_zje,' ') from jxc_jhsp"), "27.35 27.35 27.35");
    w->updateBottomJe();   // as the window does once its line dialog closes
    EXPECT_DOUBLE_EQ(w->tyfje->value(), 82.05);
    EXPECT_EQ(w->grid->footerText("jh_zje"), "合计：82.05");
}

// The line is typed from the keyboard: Enter moves on to the next box and, in the last
// box shown, stays there without confirming (a scanned code ends with Return too); F5
// confirms.
TEST_F(CgjhWindow, EnterInTheLastBoxNeverConfirmsTheLine)
{
    csHs = "0";
    csJhzk = "0";
    TF_Cgjh* w = open();
    for (const bool cost : {true, false}) {
        SCOPED_TRACE(cost ? "总计 shown" : "总计 hidden");
        qxShowCbj = cost;
        selGSn = "10010001";
        editMode = "cgjh_new";
        hooks->expectDialog("TF_Cgjh_Sele", [cost](QDialog* d) {
            auto* s = static_cast<TF_Cgjh_Sele*>(d);
            testing_support::showActive(s);
            EXPECT_EQ(QApplication::focusWidget(), s->tsl);
            QTest::keyClicks(s->tsl, "3");
            QTest::keyClick(s->tsl, Qt::Key_Return);
            EXPECT_TRUE(s->isVisible()) << "Enter in 数量 moves on";
            if (cost) {
                EXPECT_EQ(QApplication::focusWidget(), s->tzje);
                QTest::keyClick(s->tzje, Qt::Key_Return);
                EXPECT_TRUE(s->isVisible()) << "Enter in 总计, the last box, confirms nothing";
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            EXPECT_FALSE(s->isVisible());
            return s->result();
        });
        ui::keptForm(F_Cgjh_Sele, w)->showModal();
        EXPECT_TRUE(hooks->allDone());
        EXPECT_EQ(rows("select printf('%g/%g',jh_sl,jh_zje) from jxc_jhsp where j_sn=?1 order by id desc limit 1", w->number()),
                  "3/60");
    }
}

// A box the settings or the operator's rights hide takes its caption and its hint
// with it: no "打折率：" or "%" beside nothing.
TEST_F(CgjhWindow, LineDialogHidesTheCaptionsAndHintsOfHiddenBoxes)
{
    TF_Cgjh* w = open();
    selGSn = "10010001";
    editMode = "cgjh_new";
    struct Case {
        bool cost, tax, discount;
    };
    for (const Case c : {Case{false, false, false}, Case{true, true, true}, Case{true, false, true},
                         Case{false, true, false}}) {
        qxShowCbj = c.cost;
        csHs = c.tax ? "1" : "0";
        csJhzk = c.discount ? "1" : "0";
        TF_Cgjh_Sele* s = ui::keptForm(F_Cgjh_Sele, w);
        s->formActivate();
        s->show();
        QApplication::processEvents();
        QStringList shown;
        for (QLabel* l : s->findChildren<QLabel*>())
            if (l->isVisible())
                shown << l->text();
        const std::string what = QString("cost %1 tax %2 discount %3").arg(c.cost).arg(c.tax).arg(c.discount).toStdString();
        auto expectShown = [&](const char* text, bool on) { EXPECT_EQ(shown.contains(text), on) << what << " " << text; };
        expectShown("数量：", true);
        expectShown("参考进价：", c.cost);
        expectShown("总计：", c.cost);
        expectShown("税率：", c.tax);
        expectShown("%", c.tax);
        expectShown("含税单价：", c.tax);
        expectShown("打折率：", c.discount);
        expectShown("1为不打折,0.8为打8折", c.discount);
        EXPECT_EQ(s->tgpjjj->isVisible(), c.cost) << what;
        EXPECT_EQ(s->ttax->isVisible(), c.tax) << what;
        EXPECT_EQ(s->ttaxdj->isVisible(), c.tax) << what;
        EXPECT_EQ(s->tdzl->isVisible(), c.discount) << what;
        EXPECT_EQ(testing_support::layoutFaults(s), QStringList()) << what;
        testing_support::saveScreenshot(s, QString("cgjh_sele_%1%2%3").arg(c.cost).arg(c.tax).arg(c.discount));
        s->hide();
    }
    selGSn.clear();
    editMode.clear();
}

TEST_F(CgjhWindow, SaveChecksInOrder)
{
    TF_Cgjh* w = open();
    hooks->expectMessage("单据中没有业务发生，不能保存！", ui::Ok, true);
    EXPECT_FALSE(w->btnOKClick());
    scan(w, "9787000000011");
    // Each case on a freshly activated window (the draft line stays), one thing missing.
    const struct { std::function<void(TF_Cgjh*)> spoil; const char* msg; } cases[] = {
        {[](TF_Cgjh* w) { w->tghs->setText("  "); }, "请选择供货商！"},
        {[](TF_Cgjh* w) { w->comUser->setCurrentIndex(-1); }, "请选择经办人！"},
        {[](TF_Cgjh* w) { w->comCk->setCurrentIndex(-1); }, "请选择仓库！"},
    };
    for (const auto& c : cases) {
        w = open();
        ASSERT_EQ(w->lineCount(), 1);
        c.spoil(w);
        hooks->expectMessage(c.msg, ui::Ok, true);
        EXPECT_FALSE(w->btnOKClick());
    }
    EXPECT_EQ(val("select count(*) from jxc_jhd"), "0");
}

// A supplier named in full in the supplier box is the supplier, whoever was chosen
// before: the save button and F5 take the one supplier of that name; a name held by
// none or by several is refused with the words to choose from the list.
TEST_F(CgjhWindow, ASupplierNamedInFullIsTheSupplier)
{
    execSql("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_forbid) values ('100002','新华书店发行所',0),"
            "('100003','新华书店',0),('100004','东方文库',0),('100005','东方文库',0)");
    TF_Cgjh* w = open();
    scan(w, "9787000000011");
    testing_support::showActive(w);
    testing_support::checkPartyNamedInFull(
        {w->tghs, w->panelGhs, w->btnOK, &selGhsSn, "ghs_sn",
         {{"新华", "“新华”不是已有的供货商，请从列表中选择供货商！"},
          {"东方文库", "有多个供货商名为“东方文库”，请从列表中选择供货商！"}},
         "新华书店", "100003",
         "单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的采购单，可以在“待审核采\r\n\r\n"
         "购单”面板中，进行修改及审核操作！"},
        *hooks);
    EXPECT_EQ(val("select count(*) from jxc_jhd"), "0");
    w->hide();
}

// A supplier set 禁用 and typed in full is told as disabled, not as a name nobody holds.
TEST_F(CgjhWindow, ADisabledSupplierNamedInFullIsToldAsDisabled)
{
    execSql("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_forbid) values ('100002','旧书社',1)");
    TF_Cgjh* w = open();
    scan(w, "9787000000011");
    testing_support::showActive(w);
    hooks->expectMessage("“旧书社”是已禁用的供货商，请从列表中选择供货商！", ui::Ok, true);
    testing_support::namePartyAndSave(w->tghs, w->panelGhs, w->btnOK, "旧书社", false);
    EXPECT_TRUE(hooks->allDone());
    EXPECT_EQ(selGhsSn, "100001");
    EXPECT_EQ(val("select count(*) from jxc_jhd"), "0");
    w->hide();
}

TEST_F(CgjhWindow, SaveWritesAPendingHeaderAndStartsTheNextReceipt)
{
    csKddy = "1";
    TF_Cgjh* w = open();
    scan(w, "9787000000011");
    scan(w, "9787000000011");
    const QString jSn = w->number();
    csCgje = "1";
    w->tsfje->setValue(30);
    w->comJsfs->setCurrentIndex(1);   // the rest to payables
    w->tnote->setText(" 备注 ");
    w->tsn2->setText("Y-1");
    w->tyf->setValue(5);
    w->chkYf->setChecked(true);
    hooks->answerNo("单据保存后处于“未审核”状态");
    EXPECT_FALSE(w->btnOKClick());
    hooks->answerYes("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的采购单，可以在“待审核采\r\n\r\n购单”面板中，"
                     "进行修改及审核操作！");
    ASSERT_TRUE(w->btnOKClick());
    EXPECT_EQ(rows("select j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,j_sn2,a_name,j_status,j_jsfs,j_kmmc,"
                   "j_yf,j_yffs,j_yhje from jxc_jhd"),
              jSn + "|100001|100001|" + today() + "|40|30|100001|备注|Y-1|admin|0|1|现金|5|我方付运费|0");
    EXPECT_EQ(val("select count(*) from jxc_log where log_note=?1", "增加未审核进货单" + jSn + "，共2种商品"), "1");
    EXPECT_EQ(val("select count(*) from jxc_goodslist"), "0");
    // The next receipt: a fresh number, no lines.
    EXPECT_NE(w->number(), jSn);
    EXPECT_EQ(w->lineCount(), 0);
    EXPECT_TRUE(w->btnOK->isEnabled());
}

TEST_F(CgjhWindow, SettlementByPaidAmountBalancesTheLines)
{
    const struct { const char* xsjgts; const char* yfje; const char* discountLine; double goodsTotal; } cases[] = {
        {"0", "90", "", 90},       // the difference spread over the goods lines
        {"1", "100", "-10", 100},  // the difference on a line of the discount goods
    };
    for (const auto& c : cases) {
        execSql("delete from jxc_jhd");
        execSql("delete from jxc_jhsp");
        csXsjgts = c.xsjgts;
        csCgje = "1";
        TF_Cgjh* w = open();
        ASSERT_EQ(w->comJsfs->currentIndex(), 0);
        for (int i = 0; i < 5; ++i)
            scan(w, "9787000000011");
        const QString jSn = w->number();
        w->tsfje->setValue(90);
        hooks->answerYes("是否确认保存");
        ASSERT_TRUE(w->btnOKClick());
        EXPECT_EQ(rows("select j_yfje,j_sfje from jxc_jhd where j_sn=?1", jSn), QString(c.yfje) + "|90") << c.xsjgts;
        EXPECT_EQ(val("select jh_zje from jxc_jhsp where g_sn='00000000' and j_sn=?1", jSn), c.discountLine);
        EXPECT_NEAR(num("select sum(jh_zje) from jxc_jhsp where g_sn<>'00000000' and j_sn=?1", jSn), c.goodsTotal, 1e-6);
    }
}

TEST_F(CgjhWindow, AuditOnSavePostsTheReceipt)
{
    csShdj = "";   // an empty setting audits
    TF_Cgjh* w = open();
    scan(w, "9787000000011");
    scan(w, "9787000000011");
    const QString jSn = w->number();
    hooks->answerYes("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“进退货查询”功能中取消审核！");
    ASSERT_TRUE(w->btnOKClick());
    EXPECT_EQ(rows("select j_status,j_checker from jxc_jhd where j_sn=?1", jSn), "1|admin");
    EXPECT_EQ(val("select count(*) from jxc_goodslist where gl_djh=?1 and gl_flag='cj'", jSn), "2");
    EXPECT_EQ(stock("10010001").sl, 2);
    EXPECT_EQ(val("select count(*) from jxc_log where log_note=?1", "增加进货单" + jSn + "，共2种商品"), "1");
    expectStockMatchesLedger();
}

TEST_F(CgjhWindow, AFailedAuditOnSaveWritesNothing)
{
    csShdj = "1";
    TF_Cgjh* w = open();
    scan(w, "9787000000011");
    // The clerk chosen as 经办人 no longer exists: the posting cannot run.
    execSql("update jxc_user set u_sn='999999' where u_sn=?1", {{QString(), w->comUser->currentSn()}});
    hooks->answerYes("是否确认保存");
    hooks->expectMessage("不能审核", ui::Ok);
    EXPECT_FALSE(w->run([w] { w->btnOKClick(); }));
    EXPECT_EQ(val("select count(*) from jxc_jhd"), "0");
    EXPECT_EQ(val("select count(*) from jxc_xjyh where gl_djh=?1", w->number()), "0");
    EXPECT_EQ(w->lineCount(), 1);
    EXPECT_TRUE(w->btnOK->isEnabled());
}

TEST_F(CgjhWindow, ClosingWithDraftsAsksWhetherToSave)
{
    const struct { int answer; bool closes; const char* headers; int draftsLeft; } cases[] = {
        {ui::Cancel, false, "0", 1},
        {ui::No, true, "0", 0},
        {ui::Yes, true, "1", 1},   // saved: the lines now belong to the header
    };
    for (const auto& c : cases) {
        execSql("delete from jxc_jhd");
        execSql("delete from jxc_jhsp");
        TF_Cgjh* w = open();
        scan(w, "9787000000011");
        const QString jSn = w->number();
        hooks->expectMessage("当前单据还未保存，是否保存？", c.answer, true);
        if (c.answer == ui::Yes)
            hooks->answerYes("是否确认保存");
        EXPECT_EQ(w->formCloseQuery(), c.closes) << c.answer;
        EXPECT_EQ(val("select count(*) from jxc_jhd"), c.headers) << c.answer;
        EXPECT_EQ(drafts(jSn), c.draftsLeft) << c.answer;
    }
    // Without lines nothing is asked.
    TF_Cgjh* w = open();
    EXPECT_TRUE(w->formCloseQuery());
}

TEST_F(CgjhWindow, DateChangeMovesTheDraftsToTheNewDaysNumber)
{
    TF_Cgjh* w = open();
    scan(w, "9787000000011");
    w->dateCg->setText("2016-03-01");
    EXPECT_EQ(w->number(), "CJ16030110001");
    EXPECT_EQ(drafts("CJ16030110001"), 1);
    // The same day again does not renumber.
    execSql("insert into jxc_jhd (j_sn,j_status) values ('CJ16030110001',0)");
    w->dateCgChange();
    EXPECT_EQ(w->number(), "CJ16030110001");
    EXPECT_EQ(w->lineCount(), 1);
}

TEST_F(CgjhWindow, PrintOnSaveAndTheActivationSkipAroundThePrinterDialog)
{
    folder->copyFromProgram("report");
    csDjzddy = "1";
    TF_Cgjh* w = open();
    scan(w, "9787000000011");
    const QString jSn = w->number();
    const QString pdf = folder->path() + "cgjh_saved.pdf";
    hooks->setDefaultPrinter(pdf);
    hooks->answerYes("是否确认保存");
    ASSERT_TRUE(w->btnOKClick());
    // Printed from the saved document, without a printer dialog.
    const QString printed = testing_support::pdfText(pdf).remove(' ');
    EXPECT_TRUE(printed.contains(jSn) && printed.contains("制单人：admin")) << printed.toStdString();
    hooks->setDefaultPrinter(QString());
    EXPECT_TRUE(w->frxReport.fileName().endsWith("report/cgjh.fr3"));
    EXPECT_FALSE(w->frxReport.pages().isEmpty());
    EXPECT_EQ(w->frxReport.variable("xxyf"), "20");
    EXPECT_FALSE(DM().Q("Q_GoodsPrin").active());

    // The document being entered: the printer dialog, then the window stays as it is.
    scan(w, "9787000000011");
    const QString current = w->number();
    w->skipActivate = "1";
    w->formActivate();
    EXPECT_EQ(w->lineCount(), 1);
    EXPECT_EQ(w->skipActivate, "0");
    hooks->expectPrinter(false);
    w->btnPrin_WClick();
    EXPECT_EQ(w->frxReport.variable("xxyf"), "20");
    EXPECT_EQ(w->frxReport.variable("ckName"), w->comCk->currentText());
    // A cancelled dialog leaves no skip behind: the next opening starts afresh.
    EXPECT_EQ(w->skipActivate, "0");
    w->tnote->setText("x");
    w->formActivate();
    EXPECT_TRUE(w->tnote->text().isEmpty());
    EXPECT_EQ(w->number(), current);
}

// A receipt saved by the keys while the print service hangs, with print-on-save: the
// receipt is saved, and the notice that it was not printed names it and says it was
// saved, so that the clerk does not enter it again.
TEST_F(CgjhWindow, AReceiptSavedWhileThePrintServiceHangsIsNamedInItsNotice)
{
    folder->copyFromProgram("report");
    csDjzddy = "1";
    struct HungService : report::PrintQueue {
        HungService() { report::setPrintQueue(this); }
        ~HungService() override { report::setPrintQueue(nullptr); }
        report::QueueState state(const QPrinter&) override { return {}; }
        report::JobState sentJob(const QPrinter&) override { return {}; }
        bool serviceHangs() override { return true; }
    } hung;
    TF_Cgjh* w = open();
    testing_support::showActive(w);
    w->tSptm->setFocus();
    ASSERT_TRUE(testing_support::scanKeys("9787000000011"));
    const QString jSn = w->number();
    hooks->answerYes("是否确认保存")
        .expectMessage("打印文档“采购进货单 " + jSn + "”（单据已保存）：\n打印服务没有响应，不能打印！请检查本机的打印服务是否已启动。",
                       ui::Ok, true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(hooks->allDone());
    EXPECT_EQ(val("select count(*) from jxc_jhd where j_sn=?1", jSn), "1") << "saved all the same";
    EXPECT_NE(w->number(), jSn);
    w->hide();
}

// Printed, saved, closed: the save moves on to the next receipt and the saved one keeps
// its lines; a receipt on screen under a saved header keeps them through a close answered No.
TEST_F(CgjhWindow, PrintThenSaveThenCloseKeepsTheSavedReceipt)
{
    folder->copyFromProgram("report");
    TF_Cgjh* w = open();
    const testing_support::EntryRound r{"采购进货", "jxc_jhd", "jxc_jhsp", "j_sn", [w] { return w->number(); },
                                        [w] { return w->lineCount(); }, [w] { w->btnPrin_WClick(); },
                                        [w] { w->btnOKClick(); }, [w] { return w->formCloseQuery(); }};
    scan(w, "9787000000011");
    ASSERT_NO_FATAL_FAILURE(testing_support::printSaveClose(*hooks, r, folder->path() + "cgjh_round.pdf"));
    open();
    scan(w, "9787000000028");
    ASSERT_NO_FATAL_FAILURE(testing_support::closeKeepsLinesOfASavedHeader(*hooks, r));
}

TEST_F(CgjhWindow, PickerAddsSelectedGoodsAndSkipsDuplicatesOnOneAnswer)
{
    goods("10010003", "西游记");
    execSql("update jxc_goods set g_jy=0,g_pjjj=20");
    TF_Cgjh* w = open();
    TF_Cgjh_Add* p = ui::keptForm(F_Cgjh_Add, w);
    p->formActivate();
    ASSERT_EQ(p->gridAll->visibleRowCount(), 3);
    db::DataSet* list = p->gridAll->dataSet();
    auto viewRowOf = [&](const QString& g) {
        for (int r = 0; r < p->gridAll->visibleRowCount(); ++r)
            if (list->cellText(p->gridAll->sourceRow(r), list->fieldIndex("g_sn")) == g)
                return r;
        return -1;
    };
    // The second and third already picked.
    execSql("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name) values ('10010002',1,1,1,1,'admin'),"
            "('10010003',1,1,1,1,'admin')");
    auto* sel = p->gridAll->view()->selectionModel();
    for (const char* g : {"10010001", "10010002", "10010003"})
        sel->select(p->gridAll->view()->model()->index(viewRowOf(g), 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    hooks->answerNo("该商品已添加，需要重复添加吗？");
    p->btnAddClick();
    EXPECT_EQ(rows("select g_sn,ts_sl,ts_dj from jxc_tempspxf where g_sn='10010001'"), "10010001|1|20");
    EXPECT_EQ(val("select count(*) from jxc_tempspxf"), "3");

    // Confirming moves the basket into the receipt's lines.
    p->btnOKClick();
    EXPECT_EQ(drafts(w->number()), 3);
    EXPECT_EQ(val("select count(*) from jxc_tempspxf"), "0");
    EXPECT_EQ(w->lineCount(), 3);
}

// The picker's guide reads through: its third step, "…请点", ends in the button it names.
TEST_F(CgjhWindow, PickerGuideEndsInTheButtonItNames)
{
    TF_Cgjh* w = open();
    TF_Cgjh_Add* p = ui::keptForm(F_Cgjh_Add, w);
    p->formActivate();
    p->show();
    QApplication::processEvents();
    const auto* step = p->findChild<QLabel*>("lStep3");
    const auto* add = p->findChild<QPushButton*>("btnAddNew");
    ASSERT_TRUE(step && add);
    EXPECT_EQ(step->text(), "如果是新的商品项目,即商品名称不在列表中,请点");
    EXPECT_GE(step->width(), step->sizeHint().width());
    const QRect s(step->mapTo(p, QPoint()), step->size());
    const QRect b(add->mapTo(p, QPoint()), add->size());
    EXPECT_GE(b.left(), s.right());
    EXPECT_LT(b.left() - s.right(), 24);
    EXPECT_TRUE(b.top() < s.center().y() && s.center().y() < b.bottom());
    EXPECT_EQ(testing_support::layoutFaults(p).join('\n').toStdString(), "");
    testing_support::saveScreenshot(p, "tf_cgjh_add");
    p->hide();
}

// The basket list shows each line as the line dialog adds it, not only after 确定.
TEST_F(CgjhWindow, PickerBasketListsEachLineAsItIsAdded)
{
    TF_Cgjh* w = open();
    TF_Cgjh_Add* p = ui::keptForm(F_Cgjh_Add, w);
    p->formActivate();
    ASSERT_GT(p->gridAll->visibleRowCount(), 0);
    EXPECT_EQ(p->gridBasket->footerText("g_sn"), "记录数：0");
    p->gridAll->setCurrentViewRow(0);
    hooks->expectDialog("TF_Cgjh_Sele", [](QDialog* d) {
        auto* s = static_cast<TF_Cgjh_Sele*>(d);
        s->tsl->setText("3");
        return s->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    p->btnAddClick();
    QApplication::processEvents();
    EXPECT_EQ(val("select count(*) from jxc_tempspxf"), "1");
    EXPECT_EQ(p->gridBasket->visibleRowCount(), 1);
    EXPECT_EQ(p->gridBasket->footerText("g_sn"), "记录数：1");
}

// A book scanned with 添加完商品后打开修改窗口 ticked: its line dialog lists the audited
// receipts of the book, of the document's supplier only when so set, beside its quotes.
TEST_F(CgjhWindow, ScannedBooksLineDialogListsItsAuditedReceipts)
{
    receipt({}, {{"10010001", 21.5, 3}, {"10010002", 9, 1}});
    Receipt other;
    other.sn = "CJ16030210001";
    other.ghs = "100002";
    receipt(other, {{"10010001", 19, 2}});
    Receipt pending;
    pending.sn = "CJ16030310001";
    receipt(pending, {{"10010001", 17, 4}});
    execSql("update jxc_jhd set j_status=1 where j_sn in ('CJ16030110001','CJ16030210001')");
    execSql("insert into jxc_ghsbj (g_sn,ghs_sn,u_sn,gb_bj,gb_bjrq) values ('10010001','100001','100001',22,'2016-02-01')");
    TF_Cgjh* w = open();
    w->chkModiAfterTm->setChecked(true);
    struct Case {
        const char* employ;
        QStringList receipts;
    };
    for (const Case& c : {Case{"1", {"CJ16030110001"}}, Case{"0", {"CJ16030210001", "CJ16030110001"}}}) {
        SCOPED_TRACE(std::string("cs_employ ") + c.employ);
        csEmploy = c.employ;
        QStringList listed;
        int quotes = -1;
        hooks->expectDialog("TF_Cgjh_Sele", [&](QDialog* d) {
            auto* s = static_cast<TF_Cgjh_Sele*>(d);
            db::DataSet* h = s->gridJh->dataSet();
            for (int r = 0; r < s->gridJh->visibleRowCount(); ++r)
                listed << h->cellText(s->gridJh->sourceRow(r), h->fieldIndex("j_sn"));
            quotes = s->gridBj->visibleRowCount();
            return int(QDialog::Rejected);
        });
        scan(w, "9787000000011");
        EXPECT_TRUE(hooks->allDone());
        EXPECT_EQ(listed, c.receipts);
        EXPECT_EQ(quotes, 1);
    }
    w->chkModiAfterTm->setChecked(false);
}

TEST_F(CgjhWindow, QuoteTabShowsTheTenEarliestQuotes)
{
    for (int i = 1; i <= 12; ++i)
        execSql("insert into jxc_ghsbj (g_sn,ghs_sn,u_sn,gb_bj,gb_bjrq) values ('10010001','100001','100001',?1,?2)",
                {{QString(), i}, {QString(), QString("2016-01-%1").arg(i, 2, 10, QChar('0'))}});
    TF_Cgjh* w = open();
    selGSn = "10010001";
    editMode = "cgjh_new";
    TF_Cgjh_Sele* s = ui::keptForm(F_Cgjh_Sele, w);
    s->formActivate();
    db::DataSet& q = DM().Q("Q_Ghsbj");
    ASSERT_EQ(q.recordCount(), 10);
    q.first();
    EXPECT_EQ(q.fieldByName("gb_bj").asString(), "1");
    q.last();
    EXPECT_EQ(q.fieldByName("gb_bj").asString(), "10");
    EXPECT_TRUE(s->tabs->isTabVisible(1));
    // A double-click takes the quote as an untaxed price.
    s->gridBjDblClick();
    EXPECT_EQ(s->tgpjjj->text(), "10");
    EXPECT_EQ(s->ttax->text(), "0");
}

} // namespace

// A scan while the save or the delete question is up answers neither: the receipt is
// not saved, the line not deleted, and the scanned book becomes a line once the clerk
// has answered. After the delete, with the focus left on the toolbar, the next scan
// still lands in the barcode box.
TEST_F(CgjhWindow, AScanWhileTheSaveOrDeleteQuestionIsUpAnswersNeither)
{
    constexpr int kScanner = 8;
    TF_Cgjh* w = open();
    testing_support::showActive(w);
    w->tSptm->setFocus();
    for (const char* code : {"9787000000011", "9787000000028"})
        ASSERT_TRUE(testing_support::scanKeys(code, kScanner));
    const QString jSn = w->number();

    hooks->answerNo("单据保存后处于“未审核”状态").whileShown([] {
        ASSERT_TRUE(testing_support::scanKeys("9787000000011", kScanner));
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QTest::qWait(3 * ui::kScanKeyGapMs);
    EXPECT_EQ(val("select count(*) from jxc_jhd"), "0");
    EXPECT_EQ(drafts(jSn), 3);

    w->grid->setCurrentViewRow(0);
    hooks->answerNo("您确定要删除当前选中的商品吗！").whileShown([] {
        ASSERT_TRUE(testing_support::scanKeys("Y787000000028", kScanner));   // its Y is no answer
        ASSERT_TRUE(testing_support::scanKeys("9787000000028", kScanner));
    });
    hooks->expectMessage("没有找到与该条码匹配的商品，请检查！", ui::Ok, true);
    w->btnDel->setFocus();
    QTest::keyClick(w->btnDel, Qt::Key_Space);
    QTest::qWait(3 * ui::kScanKeyGapMs);
    EXPECT_EQ(drafts(jSn), 4);

    hooks->answerYes("您确定要删除当前选中的商品吗！");
    w->btnDel->setFocus();
    QTest::keyClick(w->btnDel, Qt::Key_Space);
    EXPECT_EQ(drafts(jSn), 3);
    EXPECT_EQ(QApplication::focusWidget(), w->btnDel);
    ASSERT_TRUE(testing_support::scanKeys("9787000000011", kScanner));
    EXPECT_EQ(drafts(jSn), 4);
    EXPECT_EQ(QApplication::focusWidget(), w->tSptm);
    w->hide();
}

// Boxes that take a code keep a scanned one: the receipt's 原始单号 and 发票号, and the
// barcode of a new title added with 新商品添加(F9) over the receipt. No goods line
// comes of them, though a book carries the number as its barcode.
TEST_F(CgjhWindow, ScansStayInTheBoxesThatTakeACode)
{
    constexpr int kScanner = 8;
    csYsdh = "1";
    csKp = "1";
    csTmzdsc = "0";
    execSql("update jxc_goods set g_sptm='12345' where g_sn='10010001'");
    registerGoodsEditWindows();
    TF_Cgjh* w = open();
    testing_support::showActive(w);
    const QString jSn = w->number();
    for (QLineEdit* box : {w->tsn2, w->tfpno}) {
        box->setFocus();
        ASSERT_TRUE(testing_support::scanKeys("12345", kScanner));
        QTest::qWait(3 * ui::kScanKeyGapMs);
        EXPECT_EQ(box->text(), "12345");
    }
    EXPECT_EQ(drafts(jSn), 0);

    QString newSn;
    hooks->expectDialog("F_Spxxgl_Add", [&](QDialog* d) {
        auto* a = static_cast<TF_Spxxgl_Add*>(d);
        testing_support::showActive(a);
        a->setGoodsSN();
        a->g_name->setText("新到的书");
        a->g_sptm->setFocus();
        EXPECT_TRUE(testing_support::scanKeys("9787111111119", kScanner));
        QTest::qWait(3 * ui::kScanKeyGapMs);
        EXPECT_EQ(a->g_sptm->text(), "9787111111119");
        newSn = a->g_sn->text();
        a->btnSaveClick();
        testing_support::showActive(w);
        return a->result();
    });
    typeLine(*hooks, [](TF_Cgjh_Sele* s) {
        set(s->tgpjjj, "10");
        set(s->tsl, "1");
    });
    w->tSptm->setFocus();
    QTest::keyClick(w->tSptm, Qt::Key_F9);
    QTest::qWait(3 * ui::kScanKeyGapMs);
    EXPECT_TRUE(hooks->allDone());
    EXPECT_EQ(val("select g_sptm from jxc_goods where g_sn=?1", newSn), "9787111111119");
    EXPECT_EQ(rows("select g_sn from jxc_jhsp where j_sn=?1", jSn), newSn);
    EXPECT_EQ(ui::pendingScans(), 0);
    w->hide();
}

// A new title's ISBN is its barcode: 增加商品, opened by 新商品添加(F9) over the receipt or
// by the picker's 添加新商品, waits in 商品条码, so the book scanned at once is its
// barcode, and picking the class afterwards numbers the goods without losing it.
TEST_F(CgjhWindow, ANewTitleScannedAtOnceKeepsItsIsbnAsBarcode)
{
    constexpr int kScanner = 8;
    csSpbh = "1";
    csTmzdsc = "1";
    csTmscff = "1";
    registerGoodsEditWindows();
    TF_Cgjh* w = open();
    testing_support::showActive(w);
    const auto scanAtOpening = [this] {
        hooks->expectDialog("F_Spxxgl_Add", [](QDialog* d) {
            auto* a = static_cast<TF_Spxxgl_Add*>(d);
            testing_support::showActive(a);
            EXPECT_EQ(QApplication::focusWidget(), a->g_sptm);
            EXPECT_TRUE(testing_support::scanKeys("9787111111119", kScanner));
            QTest::qWait(3 * ui::kScanKeyGapMs);
            EXPECT_EQ(a->g_sptm->text(), "9787111111119");
            EXPECT_EQ(a->g_sn->text(), "");
            a->setGoodsSN();
            EXPECT_FALSE(a->g_sn->text().isEmpty());
            EXPECT_EQ(a->g_sptm->text(), "9787111111119");
            return int(QDialog::Rejected);
        });
    };
    const struct {
        const char* entry;
        std::function<void()> open;
    } entries[] = {
        {"新商品添加(F9)",
         [&] {
             scanAtOpening();
             w->tSptm->setFocus();
             QTest::keyClick(w->tSptm, Qt::Key_F9);
         }},
        {"添加新商品",
         [&] {
             hooks->expectDialog("TF_Cgjh_Add", [&](QDialog* d) {
                 testing_support::showActive(d);
                 scanAtOpening();
                 QTest::mouseClick(d->findChild<QPushButton*>("btnAddNew"), Qt::LeftButton);
                 return int(QDialog::Rejected);
             });
             w->tSptm->setFocus();
             QTest::keyClick(w->tSptm, Qt::Key_F2);
         }},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry);
        e.open();
        QTest::qWait(3 * ui::kScanKeyGapMs);
        EXPECT_TRUE(hooks->allDone());
        testing_support::showActive(w);
    }
    EXPECT_EQ(ui::pendingScans(), 0);
    w->hide();
}

// The line dialog's figures are what the clerk typed: a book scanned while the cursor
// is in 数量 or 总计 changes neither, is no part of the line saved, and becomes a line
// of its own once the dialog has closed.
TEST_F(CgjhWindow, AScanIntoTheLineDialogsFiguresMakesNoFigure)
{
    constexpr int kScanner = 8;
    csHs = "0";
    csJhzk = "0";
    TF_Cgjh* w = open();
    testing_support::showActive(w);
    const QString jSn = w->number();
    selGSn = "10010001";
    editMode = "cgjh_new";
    hooks->expectDialog("TF_Cgjh_Sele", [&](QDialog* d) {
        auto* s = static_cast<TF_Cgjh_Sele*>(d);
        testing_support::showActive(s);
        s->tsl->setFocus();
        s->tsl->selectAll();
        testing_support::typeAsPerson("10");
        const QString total = s->tzje->text();
        for (QLineEdit* box : {s->tsl, s->tzje}) {
            box->setFocus();
            EXPECT_TRUE(testing_support::scanKeys("1234510", kScanner));
        }
        QTest::qWait(3 * ui::kScanKeyGapMs);
        EXPECT_EQ(s->tsl->text(), "10");
        EXPECT_EQ(s->tzje->text(), total);
        EXPECT_TRUE(s->btnOKClick());
        testing_support::showActive(w);
        return int(QDialog::Accepted);
    });
    hooks->expectMessage("没有找到与该条码匹配的商品，请检查！", ui::Ok, true);
    hooks->expectMessage("没有找到与该条码匹配的商品，请检查！", ui::Ok, true);
    ui::keptForm(F_Cgjh_Sele, w)->showModal();
    editMode.clear();
    selGSn.clear();
    QTest::qWait(4 * ui::kScanKeyGapMs);
    EXPECT_TRUE(hooks->allDone());
    EXPECT_EQ(rows("select printf('%g/%d',jh_sl,abs(jh_zje-jh_sl*jh_dj)<0.005) from jxc_jhsp where j_sn=?1", jSn), "10/1");
    w->hide();
}
