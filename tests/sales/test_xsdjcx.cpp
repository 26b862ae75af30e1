// The sales document query: its views and figures, the un-audit from the document
// table, the filters and the binding, the whole return's sending side and the rights.
#include "xsdjcx_fixture.h"

#include "sales/tf_xsth.h"
#include "sales/xsdjcx_windows.h"
#include "sales/xsth_handover.h"
#include "sales/xsth_windows.h"
#include "../support/plain_shapes.h"
#include "../support/key_entry.h"

#include <QApplication>
#include <QTest>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>

using namespace xsdjcx_test;

namespace {

TEST_F(XsdjcxTest, EachViewShowsTheAuditedSlipsAndReturnWithTheirFigures)
{
    auditAll();
    open();
    // document table: latest first; the return's amounts are stored negative; B owes 30
    EXPECT_EQ(shown(w->cxGrid2View, "gl_djh"), list({B, R, A}));
    EXPECT_EQ(shown(w->cxGrid2View, "gtype"), QStringLiteral("商品销售,顾客退货,商品销售"));
    EXPECT_EQ(shown(w->cxGrid2View, "kh_name"), QStringLiteral("新华书店(北京),普通客户,普通客户"));
    EXPECT_EQ(shown(w->cxGrid2View, "ck_name"), QStringLiteral("分仓库,主仓库,主仓库"));
    EXPECT_EQ(shown(w->cxGrid2View, "yfje"), QStringLiteral("40,-50,60"));
    EXPECT_EQ(shown(w->cxGrid2View, "sfje"), QStringLiteral("10,-50,60"));
    EXPECT_EQ(shown(w->cxGrid2View, "wfje"), QStringLiteral("30,0,0"));
    EXPECT_EQ(w->cxGrid2View->footerText(QStringLiteral("gl_djh")), QStringLiteral("记录数：3"));
    EXPECT_EQ(w->docCellColor(w->cxGrid2View->sourceRow(0), QStringLiteral("wfje")), QColor(Qt::red));
    EXPECT_FALSE(w->docCellColor(w->cxGrid2View->sourceRow(2), QStringLiteral("wfje")).isValid());

    // the ledger lines of the current document, gift line included
    EXPECT_EQ(w->labDjxx->text(), B + QStringLiteral("  新华书店(北京)"));
    select(A);
    EXPECT_EQ(w->labDjxx->text(), A + QStringLiteral("  普通客户"));
    EXPECT_EQ(shown(w->cxGrid3View, "g_name"), QStringLiteral("书甲,书乙(赠品)"));
    EXPECT_EQ(shown(w->cxGrid3View, "gl_sl"), QStringLiteral("2,1"));
    EXPECT_EQ(shown(w->cxGrid3View, "sj"), QStringLiteral("30,0"));
    EXPECT_EQ(shown(w->cxGrid3View, "gl_zje"), QStringLiteral("60,0"));
    select(R);
    EXPECT_EQ(shown(w->cxGrid3View, "gl_sl"), QStringLiteral("-2"));
    EXPECT_EQ(shown(w->cxGrid3View, "gl_zje"), QStringLiteral("-50"));

    // goods summary: sold 2 + 1, 2 back; the ledger rows of the current goods
    w->setView(TF_Xsdjcx::Hzb);
    EXPECT_FALSE(w->RzPanel_Djb->isVisibleTo(w));
    EXPECT_EQ(shown(w->cxGrid4View, "g_sn"), QStringLiteral("10010001,10010002"));
    EXPECT_EQ(shown(w->cxGrid4View, "sl"), QStringLiteral("1,1"));
    EXPECT_EQ(shown(w->cxGrid4View, "zje"), QStringLiteral("50,0"));
    EXPECT_EQ(shown(w->cxGrid4View, "g_kc"), QStringLiteral("19,9"));
    EXPECT_EQ(shown(w->cxGrid4View, "gc_name"), QStringLiteral("默认类别,小说"));
    EXPECT_EQ(w->labSpxx->text(), QStringLiteral("书甲"));
    EXPECT_EQ(shown(w->cxGrid1View, "gl_djh"), list({A, B, R}));
    EXPECT_EQ(w->currentDjh(), A);
    w->cxGrid4View->setCurrentViewRow(1);
    EXPECT_EQ(shown(w->cxGrid1View, "gl_djh"), A);

    // line view: every ledger row with its profit
    w->setView(TF_Xsdjcx::Mxb);
    EXPECT_EQ(shown(w->cxGrid5View, "gl_djh"), list({A, A, B, R}));
    EXPECT_EQ(shown(w->cxGrid5View, "gl_zje"), QStringLiteral("60,0,40,-50"));
    EXPECT_EQ(shown(w->cxGrid5View, "gl_lr").section(QLatin1Char(','), 0, 2), QStringLiteral("40,-4,30"));
    EXPECT_NEAR(w->cxGrid5View->dataSet()->cellText(0, w->cxGrid5View->dataSet()->fieldIndex("lrl")).toDouble(),
                66.667, 0.001);

    // the chart: a day per bar, returns netted into their day
    w->setView(TF_Xsdjcx::Chart);
    EXPECT_TRUE(w->currentDjh().isEmpty());
    using Day = QPair<QString, double>;
    EXPECT_EQ(w->chartValues(), (QList<Day>{{"2016-01-05", 3}, {"2016-01-06", -2}, {"2016-01-08", 1}}));
    w->comXsnr->setCurrentIndex(w->comXsnr->findText(QStringLiteral("销售总金额")));
    EXPECT_EQ(w->chartValues(), (QList<Day>{{"2016-01-05", 60}, {"2016-01-06", -50}, {"2016-01-08", 40}}));

    // the chart of one goods counts the slips' lines, pending slips too, and no returns
    execSql("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_status,a_name) "
            "values ('XS16010710001','100001','100001','2016-01-07',0,'admin')");
    execSql("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_zje,a_name) values ('XS16010710001','10010001',4,100,'admin')");
    w->tgoods->setText(QStringLiteral("sj"));
    w->tgoodsKeyUp();
    EXPECT_TRUE(w->RzPanel_Goods->isVisibleTo(w));
    EXPECT_EQ(shown(w->cxGridGoods, "g_sn"), QStringLiteral("10010001"));
    w->btnGoodsOKClick();
    EXPECT_FALSE(w->RzPanel_Goods->isVisibleTo(w));
    EXPECT_EQ(w->tgoods->text(), QStringLiteral("书甲"));
    EXPECT_EQ(w->chartValues(), (QList<Day>{{"2016-01-05", 60}, {"2016-01-07", 100}, {"2016-01-08", 40}}));
    w->rLine->setChecked(true);
    EXPECT_EQ(w->chartValues().size(), 3);

    // the next activation starts on the document table over the recent period
    w->formActivate();
    EXPECT_EQ(w->view(), int(TF_Xsdjcx::Djb));
    EXPECT_TRUE(w->RzPanel_Djb->isVisibleTo(w));
    EXPECT_EQ(w->comXsnr->currentText(), QStringLiteral("销售总数量"));
    EXPECT_TRUE(w->rBar->isChecked());
    EXPECT_EQ(w->tdate2->text(), ui::todayText());
    EXPECT_EQ(w->cxGrid2View->visibleRowCount(), 0);
}

// The chart's goods panel from the keyboard: typing in the goods box shows it filtered,
// Esc hides it, F5 takes the goods and leaves it hidden.
TEST_F(XsdjcxTest, ChartGoodsPanelAnswersEscAndF5)
{
    auditAll();
    open();
    w->setView(TF_Xsdjcx::Chart);
    testing_support::showActive(w);
    w->tgoods->setFocus();
    testing_support::typeAsPerson(QStringLiteral("sj"), 20);
    ASSERT_TRUE(w->RzPanel_Goods->isVisible());
    EXPECT_EQ(shown(w->cxGridGoods, "g_sn"), QStringLiteral("10010001"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(w->RzPanel_Goods->isVisible()) << "Esc hides the panel";
    EXPECT_TRUE(w->isVisible()) << "and only the panel";

    w->tgoods->clear();
    testing_support::typeAsPerson(QStringLiteral("sj"), 20);
    ASSERT_TRUE(w->RzPanel_Goods->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_FALSE(w->RzPanel_Goods->isVisible()) << "F5 takes the goods and hides the panel";
    EXPECT_EQ(w->tgoods->text(), QStringLiteral("书甲"));
    static_cast<QDialog*>(w)->reject();
}

TEST_F(XsdjcxTest, UnAuditFromTheDocumentTableLeavesTheBooksAsBeforeTheAudits)
{
    const QString before = books();
    auditAll();
    open();
    const QString audited = books();
    ASSERT_NE(audited, before);

    // only the document table un-audits
    for (int v : {TF_Xsdjcx::Hzb, TF_Xsdjcx::Mxb, TF_Xsdjcx::Chart}) {
        w->setView(v);
        hooks->expectMessage(QStringLiteral("取消审核操作只能在“单据表”进行。"), ui::Ok, true);
        w->btn_UnChkClick();
    }
    EXPECT_EQ(books(), audited);
    w->setView(TF_Xsdjcx::Djb);
    select(A);
    hooks->answerNo(ask(A));
    w->btnRUnChk->trigger();
    EXPECT_EQ(books(), audited);

    // the return first: with the slips un-audited first its goods would leave a warehouse twice
    for (const QString& n : {R, B, A}) {
        select(n);
        hooks->answerYes(ask(n));
        w->btn_UnChkClick();
        EXPECT_FALSE(shown(w->cxGrid2View, "gl_djh").contains(n)) << n.toStdString();
    }
    EXPECT_EQ(w->cxGrid2View->visibleRowCount(), 0);
    EXPECT_TRUE(w->labDjxx->text().isEmpty());
    EXPECT_EQ(books(), before);
    EXPECT_EQ(val("select group_concat(ls_status) from jxc_lsxsd"), QStringLiteral("0,0"));
    EXPECT_EQ(val("select th_status from jxc_xsthd"), QStringLiteral("0"));
    // without rows nothing happens (an unexpected message would fail)
    w->btn_UnChkClick();
}

TEST_F(XsdjcxTest, FiltersKeysAndWarehouseBinding)
{
    auditAll();
    open();
    struct Case {
        int view;
        const char* type;
        QString key;
        QString expected;   // numbers of the documents (goods codes in the summary, days in the chart)
    } cases[] = {
        {TF_Xsdjcx::Djb, "xs", {}, list({B, A})},
        {TF_Xsdjcx::Djb, "xt", {}, R},
        {TF_Xsdjcx::Djb, "qk", {}, B},   // only documents in arrears
        {TF_Xsdjcx::Hzb, "xt", {}, QStringLiteral("10010001")},
        {TF_Xsdjcx::Hzb, "qk", {}, {}},
        {TF_Xsdjcx::Mxb, "xs", {}, list({A, A, B})},
        {TF_Xsdjcx::Mxb, "qk", {}, {}},
        {TF_Xsdjcx::Chart, "xt", {}, QStringLiteral("2016-01-05,2016-01-06,2016-01-08")},   // the chart ignores the filter
        // the key: customer code, short code, name with brackets, number, note
        {TF_Xsdjcx::Djb, "", QStringLiteral("100002"), B},
        {TF_Xsdjcx::Djb, "", QStringLiteral("ptkh"), list({R, A})},
        {TF_Xsdjcx::Djb, "", QStringLiteral("新华书店(北京)"), B},
        {TF_Xsdjcx::Djb, "", QStringLiteral("XS1601"), list({B, A})},
        {TF_Xsdjcx::Hzb, "", QStringLiteral("新华"), QStringLiteral("10010001")},
        {TF_Xsdjcx::Mxb, "", QStringLiteral("新华书店(北京)"), B},
        {TF_Xsdjcx::Chart, "", QStringLiteral("xhsd"), QStringLiteral("2016-01-08")},
        // a quote typed into a note was stored as its full-width form: the key finds it
        {TF_Xsdjcx::Djb, "", QStringLiteral("'破损'"), R},
        // % and _ are plain characters, not patterns
        {TF_Xsdjcx::Djb, "", QStringLiteral("_"), A},
        {TF_Xsdjcx::Djb, "", QStringLiteral("%"), {}},
        {TF_Xsdjcx::Hzb, "", QStringLiteral("_"), QStringLiteral("10010001,10010002")},
        {TF_Xsdjcx::Mxb, "", QStringLiteral("%"), {}},
        // text that would break a statement pasted together finds nothing, and fails nothing
        {TF_Xsdjcx::Djb, "", QStringLiteral("x' or '1'='1"), {}},
        {TF_Xsdjcx::Hzb, "", QStringLiteral("x') or ('1'='1"), {}},
        {TF_Xsdjcx::Mxb, "", QStringLiteral("\"; drop table jxc_lsxsd; --"), {}},
        {TF_Xsdjcx::Chart, "", QStringLiteral("%' or 1=1 --"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.view).arg(QLatin1String(c.type), c.key).toStdString());
        w->tchkKey->setText(c.key);
        w->setView(c.view);
        w->dataFilter(QLatin1String(c.type));
        if (c.view == TF_Xsdjcx::Chart) {
            QStringList days;
            for (const auto& d : w->chartValues())
                days << d.first;
            EXPECT_EQ(days.join(QLatin1Char(',')), c.expected);
            continue;
        }
        ui::DataGrid* grid = c.view == TF_Xsdjcx::Djb ? w->cxGrid2View : c.view == TF_Xsdjcx::Hzb ? w->cxGrid4View : w->cxGrid5View;
        EXPECT_EQ(shown(grid, c.view == TF_Xsdjcx::Djb ? "gl_djh" : c.view == TF_Xsdjcx::Hzb ? "g_sn" : "gl_djh"), c.expected);
    }
    EXPECT_EQ(val("select count(*) from jxc_lsxsd"), QStringLiteral("2"));

    // an operator bound to the main warehouse sees nothing of the second, in every view
    csCgyh = QStringLiteral("1");
    loginRSn = QStringLiteral("200001");
    loginASn = QStringLiteral("100009");
    execSql("insert into jxc_role (r_sn,xsgl) values ('200001','11111111')");
    execSql("update jxc_ckxx set ck_asn='100009,' where ck_sn='100001'");
    w->tchkKey->clear();
    w->dataFilter(QString());
    w->setView(TF_Xsdjcx::Djb);
    EXPECT_EQ(shown(w->cxGrid2View, "gl_djh"), list({R, A}));
    w->setView(TF_Xsdjcx::Hzb);
    EXPECT_EQ(shown(w->cxGrid4View, "sl"), QStringLiteral("0,1"));
    w->setView(TF_Xsdjcx::Mxb);
    EXPECT_EQ(shown(w->cxGrid5View, "gl_djh"), list({A, A, R}));
    w->setView(TF_Xsdjcx::Chart);
    EXPECT_EQ(w->chartValues().size(), 2);
}

TEST_F(XsdjcxTest, TheKindFilterOutlivesTheWindowTheAdvancedConditionsDoNot)
{
    auditAll();
    registerXsdjcxWindows();
    ASSERT_TRUE(ui::isWindowRegistered(QStringLiteral("TF_Xsdjcx")));
    hooks->expectDialog(QStringLiteral("TF_Xsdjcx"), [this](QDialog* d) {
        w = static_cast<TF_Xsdjcx*>(d);
        w->tdate1->setText(QStringLiteral("2016-01-01"));
        w->dataFilter(QStringLiteral("xs"));
        EXPECT_EQ(shown(w->cxGrid2View, "gl_djh"), list({B, A}));
        d->close();
        return int(QDialog::Rejected);
    });
    ui::openWindow(QStringLiteral("TF_Xsdjcx"));
    EXPECT_FALSE(DM().Q(QStringLiteral("Q_Lsxsd")).active());

    hooks->expectDialog(QStringLiteral("TF_Xsdjcx"), [this](QDialog*) {
        EXPECT_EQ(w->typeFilter(), QStringLiteral("xs"));
        EXPECT_TRUE(w->ckFilter().isEmpty() && w->operatorFilter().isEmpty() && w->classFilter().isEmpty());
        w->tdate1->setText(QStringLiteral("2016-01-01"));
        w->btnSearch2Click();
        EXPECT_EQ(shown(w->cxGrid2View, "gl_djh"), list({B, A}));
        return int(QDialog::Rejected);
    });
    ui::openWindow(QStringLiteral("TF_Xsdjcx"));
}

TEST_F(XsdjcxTest, WholeReturnHandsTheSlipToTheReturnWindow)
{
    auditAll();
    // The entry needs the return window (and the right, see below).
    registerXsthWindows();
    open();
    EXPECT_TRUE(w->btn_Zdth->isEnabled());
    w->updatePopupMenus();
    EXPECT_TRUE(w->btnRZdth->isEnabled());

    // the refusals come before anything is prepared
    select(R);
    hooks->expectMessage(QStringLiteral("单据") + R + QStringLiteral("不能退货，只有“XS”开头的单据才能退货！"), ui::Ok, true);
    EXPECT_TRUE(w->zdthSlip().isEmpty());
    w->setView(TF_Xsdjcx::Chart);
    hooks->expectMessage(QStringLiteral("整单退货不能在统计图界面完成！"), ui::Ok, true);
    EXPECT_TRUE(w->zdthSlip().isEmpty());
    w->setView(TF_Xsdjcx::Mxb);   // a ledger row of the line view names the slip too
    EXPECT_EQ(w->zdthSlip(), A);

    // the hand-over: the slip's header and every line, the gift line too, under the return's number
    const QString th = QStringLiteral("XT16020110001");
    ASSERT_TRUE(prepareXsthHandover(A, th, true));
    const XsthHandover& h = xsthHandover();
    EXPECT_EQ(h.thDjh, th);
    EXPECT_TRUE(h.refillLists);
    EXPECT_EQ(h.slipDjh, A);
    EXPECT_EQ(h.khSn + h.khName + h.ckName + h.uName, QStringLiteral("100001普通客户主仓库默认员工"));
    EXPECT_EQ(h.note + h.fpno, QStringLiteral("备注_AFP1"));
    // R gave A's 2 × 书甲 back already: only the gift is left, and the amounts follow it
    EXPECT_DOUBLE_EQ(h.yfje, 0);
    EXPECT_DOUBLE_EQ(h.sfje, 0);
    EXPECT_EQ(rows("select g_sn,th_dj,th_sl,th_dzl,th_zje,th_je,th_cbj,th_zcb,a_name from jxc_xsthsp where gl_djh=?1 "
                   "order by id", {{QString(), th}}),
              QStringList({"10010002|0|1|1|0|0|4|4|admin"}));
    EXPECT_FALSE(prepareXsthHandover(QStringLiteral("XS99999999999"), th, true));

    // returned whole once: refused again, and its kind drawn red
    execSql("update jxc_lsxsd set ls_th=1,ls_fdmc=?2 where gl_djh=?1", {{QString(), A}, {QString(), th}});
    w->setView(TF_Xsdjcx::Djb);
    select(A);
    EXPECT_EQ(w->docCellColor(w->cxGrid2View->dataSet()->currentRow(), QStringLiteral("gtype")), QColor(Qt::red));
    hooks->expectMessage(QStringLiteral("该单据已经进行过整单退货，不能重复退货！"), ui::Ok, true);
    EXPECT_TRUE(w->zdthSlip().isEmpty());
}

// A whole return gives back what is left of each slip line: what the customer's
// returns, pending or audited, took back already is not copied again. With nothing left
// it is refused before anything is written.
TEST_F(XsdjcxTest, WholeReturnGivesBackWhatIsLeftOfTheSlip)
{
    registerXsthWindows();
    Slip s;
    s.djh = QStringLiteral("XS16011010001");
    s.rq = QStringLiteral("2016-01-10");
    s.yfje = 300;
    s.sfje = 150;
    s.lines = {{"10010001", 10, 30, 10}};
    writeSlip(s);
    checkLsxsd(s.djh);
    // 4 came back on a return entered through the goods basket, still pending
    Slip part;
    part.djh = QStringLiteral("XT16011110001");
    part.rq = QStringLiteral("2016-01-11");
    part.yfje = part.sfje = 120;
    part.lines = {{"10010001", 4, 30, 10}};
    writeReturn(part);
    execSql(QStringLiteral("update jxc_xsthd set th_status=0 where gl_djh=?1"), {{QString(), part.djh}});

    open();
    select(s.djh);
    // what is left out, and why, is said before the window opens
    hooks->expectMessage(QStringLiteral("该单据有商品已经退货或取消，整单退货只退剩余的数量，以下商品没有全部退：\r\n"
                                        "【书甲】少退4本（待审核退货单中4）"),
                         ui::Ok, true);
    hooks->expectDialog(QStringLiteral("TF_Xsth"), [](QDialog* d) {
        auto* t = static_cast<TF_Xsth*>(d);
        EXPECT_EQ(rows("select g_sn,th_dj,th_sl,th_zje,th_je,th_zcb from jxc_xsthsp where gl_djh=?1",
                       {{QString(), t->djh()}}),
                  QStringList({"10010001|30|6|180|180|60"}));
        // owed back what the lines come to; half the slip was paid, so half of that
        EXPECT_DOUBLE_EQ(t->tyfje->value(), 180);
        EXPECT_DOUBLE_EQ(t->tssje->value(), 90);
        return int(QDialog::Rejected);
    });
    w->btn_ZdthClick();
    // left unsaved
    execSql(QStringLiteral("delete from jxc_xsthsp where gl_djh<>?1 and gl_djh<>?2"), {{QString(), part.djh}, {QString(), s.djh}});
    selDjh.clear();

    // the other 6 back as well
    Slip rest;
    rest.djh = QStringLiteral("XT16011210001");
    rest.rq = QStringLiteral("2016-01-12");
    rest.yfje = rest.sfje = 180;
    rest.lines = {{"10010001", 6, 30, 10}};
    writeReturn(rest);
    const QStringList lines = rows("select gl_djh,g_sn,th_sl from jxc_xsthsp order by id");
    open();
    select(s.djh);
    hooks->expectMessage(QStringLiteral("该单据的商品已经全部退货，不能再退货！"), ui::Ok, true);
    w->btn_ZdthClick();
    EXPECT_FALSE(prepareXsthHandover(s.djh, QStringLiteral("XT16020110001"), true));
    EXPECT_EQ(rows("select gl_djh,g_sn,th_sl from jxc_xsthsp order by id"), lines);
    EXPECT_TRUE(selDjh.isEmpty());
}

TEST_F(XsdjcxTest, RightsSettingsAndWindowsNotBuilt)
{
    auditAll();
    csZerocost = QStringLiteral("1");
    csKddy = QStringLiteral("1");
    csHt = QStringLiteral("1");
    loginRSn = QStringLiteral("200001");
    // a role that may un-audit slips (7) but not return them whole (8)
    execSql("insert into jxc_role (r_sn,xsgl) values ('200001','00000010000')");
    open();
    EXPECT_TRUE(w->btn_UnChk->isEnabled());
    EXPECT_FALSE(w->btn_Zdth->isEnabled());
    // the collect, waybill and contract windows are not registered here: shown, but disabled
    EXPECT_FALSE(w->btn_Sk->isHidden());
    EXPECT_FALSE(w->btn_Sk->isEnabled());
    EXPECT_FALSE(w->btn_Kd->isHidden());
    EXPECT_FALSE(w->btn_Kd->isEnabled());
    for (const char* f : {"hkje", "ls_yf", "ls_bzf", "ls_yffs", "ht_sn"})
        EXPECT_TRUE(w->cxGrid2View->isColumnVisible(QLatin1String(f))) << f;
    w->updatePopupMenus();
    EXPECT_TRUE(w->btnRUnChk->isEnabled());
    EXPECT_FALSE(w->btnRZdth->isEnabled());
    EXPECT_FALSE(w->btnRSk->isEnabled());
    EXPECT_FALSE(w->btnRHt->isEnabled());
    // their handlers do nothing, in any view (an unexpected message would fail)
    select(A);
    w->btn_SkClick();
    w->btn_KdClick();
    w->btnRHtClick();
    w->setView(TF_Xsdjcx::Hzb);
    w->btn_SkClick();

    // without the right to see sale prices no amount shows, tax-inclusive prices or not,
    // and nothing prints
    execSql("update jxc_role set xsgl='00000000000' where r_sn='200001'");
    csZerocost = QStringLiteral("0");
    qxShowSj = false;
    w->formActivate();
    EXPECT_FALSE(w->btn_UnChk->isEnabled());
    EXPECT_TRUE(w->btn_Sk->isHidden());
    EXPECT_FALSE(w->btn_Prin->isEnabled());
    for (const char* f : {"yfje", "sfje", "wfje", "yhje", "hkje"})
        EXPECT_FALSE(w->cxGrid2View->isColumnVisible(QLatin1String(f))) << f;
    for (const char* f : {"gl_dj", "gl_je", "gl_taxje", "gl_zje"})
        EXPECT_FALSE(w->cxGrid3View->isColumnVisible(QLatin1String(f))) << f;
    EXPECT_FALSE(w->cxGrid4View->isColumnVisible(QStringLiteral("je")));
    EXPECT_FALSE(w->cxGrid5View->isColumnVisible(QStringLiteral("gl_lr")));
    EXPECT_TRUE(w->cxGrid5View->isColumnVisible(QStringLiteral("gl_cbj")));
    w->btn_UnChkClick();
    w->btn_PrinClick();
}

} // namespace

// Each view reads its period by the date indexes, the rows of one goods by the goods index.
// The rows are those of the shape before: without the documents' own period conditions,
// and ordered and grouped by the plain columns.
TEST_F(XsdjcxTest, ViewsListWhatTheirPlainShapesList)
{
    auditAll();
    open();
    const int listed = testing_support::checkPlainShapes(
        w, {QStringLiteral("and a.ls_xsrq>=:d1 and a.ls_xsrq<=:d2 "), QStringLiteral("and a.th_xsrq>=:d1 and a.th_xsrq<=:d2 ")},
        QStringLiteral("a\\.(ls_xsrq|th_xsrq)\\s*[<>]|\\+[ac]\\."),
        // the first slip's day alone, the return and the second slip, the year, a day without any
        {{"2016-01-05", "2016-01-05"}, {"2016-01-06", "2016-01-08"}, {"2016-01-01", "2016-12-31"}, {"2016-01-07", "2016-01-07"}},
        {"", "xs", "xt", "qk"}, [this](db::Params& ps) { return w->goodsRowsSql(QStringLiteral("10010001"), ps); });
    EXPECT_GT(listed, 20);
}
