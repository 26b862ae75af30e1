/*
 * Exercises the price adjustment window on three goods in two classes: the filters of the goods
 * list, the price detail per customer category, the adjustment dialog and the log of adjustments
 * with its printed report. Goods and grades are stored before the window is activated. The detail
 * is worked out into jxc_sptjtmp for the operator, where detail() reads it; log() puts rows into
 * jxc_sptjb and records() reads them back from the query grid. After a change made by plain SQL
 * the detail has to be worked out again, by setGridMx or by focusing a goods item.
 */
#include "fixture.h"
#include "../support/window_look.h"
#include "../support/pdf_text.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "masterdata/tf_sptj.h"
#include "masterdata/tf_spxxgl_tj.h"
#include "masterdata/tf_spxxgl_tj_windows.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// 默认类别 (2, "1000") holds 20000001 红楼梦 (sale price 20, discount 0.9) and
// 20000002 水浒传 (special: 10 for ordinary customers, none for members);
// 教材 (3, "1001") holds 30000001 语文 (disabled). Member grades: 普通会员 (1) and
// 金卡会员 (0.8).
class Sptj : public MasterTest {
protected:
    // The base fixture comes first because class 2, which two of the goods belong to, is not added
    // here. Activation comes last so that the window opens on the finished data.
    void SetUp() override
    {
        MasterTest::SetUp();
        registerPriceWindows();
        addClass(3, 1, QStringLiteral("1001"), QStringLiteral("教材"));
        addGoods(QStringLiteral("20000001"), QStringLiteral("红楼梦"), QStringLiteral("1000"), 2, 0, false, QStringLiteral("HLM"));
        addGoods(QStringLiteral("20000002"), QStringLiteral("水浒传"), QStringLiteral("1000"), 2, 0, false, QStringLiteral("SHZ"));
        addGoods(QStringLiteral("30000001"), QStringLiteral("语文"), QStringLiteral("1001"), 3, 0, true, QStringLiteral("YW"));
        // The author's short code CXQ differs from the goods' own HLM, so a search for "cxq" can
        // succeed through the author alone.
        execSql(QStringLiteral("update jxc_goods set g_sj=20,g_dzll=0.9,gg_name='曹雪芹',gg_jm='CXQ' where g_sn='20000001'"));
        execSql(QStringLiteral("update jxc_goods set g_sj=30,g_dzll=1,g_tjsp=1,g_tj=10,g_hyj=0 where g_sn='20000002'"));
        execSql(QStringLiteral("insert into jxc_hyfl (hl_sn,hl_name,hl_zk) values ('100002','金卡会员',0.8)"));
        w = ui::keptForm(F_Sptj);
        w->formActivate();
    }
    // The price detail rows: category:final discount:final price:special.
    static QString detail()
    {
        // Restricted to the operator admin and sorted by id, which keeps the categories in the
        // order they were written. The %g format drops trailing zeros, so 18.0 reads "18" and 22.5
        // stays "22.5".
        return value(QStringLiteral("select group_concat(r,' ') from (select hl_name||':'||printf('%g',sp_zzzk)||':'||"
                                    "printf('%g',sp_zzdj)||':'||sp_tjsp as r from jxc_sptjtmp where a_name='admin' order by id)"));
    }
    static void log(const QString& sn, const QString& date, const QString& text)
    {
        // Values are bound as parameters, so a text with quotation marks, as real log entries
        // have, is stored unchanged.
        execSql(QStringLiteral("insert into jxc_sptjb (g_sn,tj_rq,tj_nr,a_name) values (?,?,?,'admin')"),
                {{QString(), sn}, {QString(), date}, {QString(), text}});
    }
    QStringList records() const
    {
        // Keeps the grid's own order, so comparing the result checks the sorting too. The walk
        // leaves the data set's cursor at the end, even though the method is const.
        QStringList out;
        auto& q = *w->gridCx->dataSet();
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("tj_nr")).asString();
        return out;
    }
    // Borrowed from ui::keptForm and set again in SetUp; the fixture does not delete it.
    TF_Sptj* w = nullptr;
};

TEST_F(Sptj, PriceDetailShowsWhatEachCustomerCategoryPays)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("商品调价"));
    EXPECT_EQ(w->pages->currentIndex(), 0);
    EXPECT_EQ(w->shownGoods(), (QStringList{"20000001", "20000002", "30000001"}));   // disabled goods too

    // a category discount other than 1 replaces the goods' 0.9, it is not multiplied
    w->focusGoods(QStringLiteral("20000001"));
    // The two grades without a discount of their own pay 20 x 0.9 = 18. The gold grade pays 20 x
    // 0.8 = 16; multiplying both discounts would give 14.4.
    EXPECT_EQ(detail(), QStringLiteral("普通顾客:0.9:18:否 普通会员:0.9:18:否 金卡会员:0.8:16:否"));
    // a single-item discount takes the category's place
    execSql(QStringLiteral("insert into jxc_dxdz (g_sn,hl_sn,hl_dxzk) values ('20000001','100002',0.7)"));
    // The row was inserted behind the window's back, so the detail is recalculated by hand.
    w->setGridMx();
    // Only the gold grade has a single-item discount: 20 x 0.7 = 14 in place of 16.
    EXPECT_EQ(detail(), QStringLiteral("普通顾客:0.9:18:否 普通会员:0.9:18:否 金卡会员:0.7:14:否"));
    // the ordinary customers' special price; members have none and keep the discount rule
    w->focusGoods(QStringLiteral("20000002"));
    // A stored member price of 0 means that there is none, not that members pay nothing. They pay
    // 30 x 1 = 30 and 30 x 0.8 = 24, while ordinary customers get the special price of 10.
    EXPECT_EQ(detail(), QStringLiteral("普通顾客:1:10:是 普通会员:1:30:否 金卡会员:0.8:24:否"));
    EXPECT_EQ(w->gridMx->visibleRowCount(), 3);
}

TEST_F(Sptj, FiltersOfClassSearchAndTheTwoToggles)
{
    // The argument is the class id. Class 3 holds one goods item; class 1 is the root and brings
    // back all three.
    w->treeClick(3);
    EXPECT_EQ(w->shownGoods(), QStringList{"30000001"});
    w->treeClick(1);
    EXPECT_EQ(w->shownGoods().size(), 3);
    w->tname->setText(QStringLiteral("jc"));   // class short code... none has one: no change
    // The class search needs its handler called after the text is set. The goods search in tkey
    // further down reacts to the text alone.
    w->tnameChange();
    EXPECT_EQ(w->shownGoods().size(), 3);
    w->tname->setText(QStringLiteral("教"));
    w->tnameChange();
    EXPECT_EQ(w->shownGoods(), QStringList{"30000001"});

    w->tkey->setText(QStringLiteral("cxq"));   // the author's short code, any case
    EXPECT_EQ(w->shownGoods(), QStringList{"20000001"});
    // The key may stand anywhere in the name; here it is the last character of 水浒传.
    w->tkey->setText(QStringLiteral("传"));
    EXPECT_EQ(w->shownGoods(), QStringList{"20000002"});
    w->tkey->setText(QString());
    EXPECT_EQ(w->shownGoods().size(), 3);

    w->actTjsp->setChecked(true);
    w->N_TjspClick();
    EXPECT_EQ(w->shownGoods(), QStringList{"20000002"});
    w->actJy->setChecked(true);
    w->N_JyClick();
    // The two toggles exclude each other: turning on the one for disabled goods releases the one
    // for special prices. If both held, the list would be empty, as no goods item here is both.
    EXPECT_FALSE(w->actTjsp->isChecked());
    EXPECT_EQ(w->shownGoods(), QStringList{"30000001"});
    w->actJy->setChecked(false);
    w->N_JyClick();
    EXPECT_EQ(w->shownGoods().size(), 3);

    // nothing shown: no price detail
    w->tkey->setText(QStringLiteral("没有这本书"));
    EXPECT_TRUE(w->shownGoods().isEmpty());
    // With no goods item focused the detail grid lets go of its data set and the shared query is
    // closed, so prices of the item shown before cannot linger.
    EXPECT_EQ(w->gridMx->dataSet(), nullptr);
    EXPECT_FALSE(DM().Q(QStringLiteral("Q_Sptjmx")).active());
}

TEST_F(Sptj, AdjustmentFromTheWindowLocksNameAndCode)
{
    w->focusGoods(QStringLiteral("20000001"));
    testing_support::ScriptedHooks script;
    // The checks inside run while the dialog is open, which is the only time the two boxes are
    // locked. The dialog is told the goods item by the window, so name and code must not be
    // changed there.
    script.expectDialog(QStringLiteral("F_Spxxgl_Tj"), [](QDialog* d) {
        auto* t = static_cast<TF_Spxxgl_Tj*>(d);
        EXPECT_FALSE(t->g_name->isEnabled());
        EXPECT_FALSE(t->g_sn->isEnabled());
        EXPECT_EQ(t->g_sn->text(), QStringLiteral("20000001"));
        t->g_sj->setValue(25);
        t->btnSaveClick();
        return t->result();
    });
    w->pressKey(Qt::Key_F2);
    // The dialog is kept and used again, so the lock has to be undone after it closes, or the next
    // opener would find both boxes disabled.
    EXPECT_TRUE(F_Spxxgl_Tj->g_name->isEnabled());
    EXPECT_TRUE(F_Spxxgl_Tj->g_sn->isEnabled());
    EXPECT_TRUE(selGSn.isEmpty());
    // Recalculated without a call from the test: 25 x 0.9 = 22.5 and 25 x 0.8 = 20.
    EXPECT_EQ(detail(), QStringLiteral("普通顾客:0.9:22.5:否 普通会员:0.9:22.5:否 金卡会员:0.8:20:否"));
    EXPECT_EQ(value(QStringLiteral("select tj_nr from jxc_sptjb")), QStringLiteral("\"预设售价\"由\"20\"调为\"25\";"));
}

TEST_F(Sptj, AdjustmentRecordsOfAPeriod)
{
    const QDate today = QDate::currentDate();
    const QString thisMonth = QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy-MM-dd"));
    log(QStringLiteral("20000001"), thisMonth, QStringLiteral("本月一"));
    log(QStringLiteral("20000001"), ui::todayText(), QStringLiteral("本月二"));
    log(QStringLiteral("20000002"), ui::todayText(), QStringLiteral("别的书"));
    log(QStringLiteral("20000001"), QStringLiteral("2010-01-01"), QStringLiteral("最早"));
    // One day before the earliest date that 所有时间 covers, so this record must not turn up in any of
    // the lists below.
    log(QStringLiteral("20000001"), QStringLiteral("2009-12-31"), QStringLiteral("更早"));

    // the records item: this month's records of goods matching the focused name, newest first
    w->focusGoods(QStringLiteral("20000001"));
    w->N_RecordsClick();
    EXPECT_EQ(w->pages->currentIndex(), 1);
    EXPECT_EQ(w->tgkey->text(), QStringLiteral("红楼梦"));
    EXPECT_EQ(w->date1->text(), thisMonth);
    // The first day of the month is included in the period. The record for 20000002 is left out
    // because its name does not match the key.
    EXPECT_EQ(records(), (QStringList{"本月二", "本月一"}));

    // 所有时间 starts at 2010-01-01
    w->setPeriod(7);
    EXPECT_EQ(w->date1->text(), QStringLiteral("2010-01-01"));
    // Newest first follows the order of logging, not the date: 最早 carries the oldest date here but
    // was logged after the other two.
    EXPECT_EQ(records(), (QStringList{"最早", "本月二", "本月一"}));

    // the key is taken literally; by code and short code too
    for (const auto& [key, n] : {std::pair{"%", 0}, std::pair{"2000000", 4}, std::pair{"shz", 1}}) {
        // Taken as a wildcard, "%" would match every record. "2000000" is part of two codes and
        // finds three records of 20000001 and one of 20000002, with the period still 所有时间.
        w->tgkey->setText(QString::fromUtf8(key));
        w->btnSearchClick();
        EXPECT_EQ(records().size(), n) << key;
    }

    // shown by the operator, the tab starts without a key
    w->pages->setCurrentIndex(0);
    // Going to the first tab and back makes the tab really change. Opening it this way also
    // returns the period to this month: the three records are 本月一, 本月二 and 别的书.
    w->pages->setCurrentIndex(1);
    EXPECT_TRUE(w->tgkey->text().isEmpty());
    EXPECT_EQ(records().size(), 3);

    const QString pdf = folder->path() + QStringLiteral("sptj.pdf");
    testing_support::ScriptedHooks script;
    // The report is exported while the preview is open; Rejected then closes the preview as if the
    // operator had left it.
    script.expectDialog(QStringLiteral("TF_Preview"), [&pdf](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Rejected);
    });
    w->btnPrintClick();
    const QString text = testing_support::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("商品调价查询")));
    // The printed period repeats the dates of the query, from the first of the month to today.
    EXPECT_TRUE(text.contains(QStringLiteral("查询日期：") + thisMonth + QStringLiteral("至") + ui::todayText()));
    EXPECT_TRUE(text.contains(QStringLiteral("记录数：3"))) << text.toStdString();
}

TEST_F(Sptj, Screenshots)
{
    // Gives the query page a row to show. The window gets a fixed size next, so that pictures of
    // different runs can be compared.
    log(QStringLiteral("20000001"), ui::todayText(), QStringLiteral("\"预设售价\"由\"18\"调为\"20\";"));
    w->resize(1200, 700);
    w->focusGoods(QStringLiteral("20000002"));
    EXPECT_LOOK(w, QStringLiteral("tf_sptj"),
        {"商品调价", "调价管理", "调价查询", "商品调价(F2)", "商品编码", "预设售价", "商品售价明细", "最终单价"}, {w->grid});
    w->pages->setCurrentIndex(1);
    EXPECT_LOOK(w, QStringLiteral("tf_sptj_query"),
        {"商品调价", "查询日期：", "商品名称或编号：", "查询(F2)", "调价时间", "调价内容"}, {w->gridCx});
}

} // namespace
