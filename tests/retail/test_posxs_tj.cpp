// The point-of-sale goods statistics and its detail window on generated till rows.
#include "pos_fixture.h"
#include "../support/query_rows.h"
#include "foundation/globals.h"
#include "retail/tf_posxs_tj.h"
#include "foundation/lists/listmech.h"
#include "retail/pos_list.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QPushButton>

using namespace pos_test;
using testing_support::ScriptedHooks;

namespace {

class PosTj : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        generate(8, 30, 6);
        w = ui::keptForm(F_Posxs_Tj);
        w->formActivate();
    }
    // Quantity and amount sold per goods: receipt lines only, returns not deducted.
    QMap<QString, std::pair<double, double>> expectedTotals() const
    {
        QMap<QString, std::pair<double, double>> m;
        for (const Doc& d : docs)
            if (receipt(d))
                for (const auto& l : d.lines) {
                    m[l.gSn].first += l.sl;
                    m[l.gSn].second += l.zje;
                }
        return m;
    }
    TF_Posxs_Tj* w = nullptr;
};

} // namespace

TEST_F(PosTj, TotalsPerGoodsIgnoreReturns)
{
    ASSERT_GT(count([](const Doc& d) { return d.isReturn(); }), 0);
    const auto expected = expectedTotals();
    db::DataSet& q = *w->cxGrid11->dataSet();
    ASSERT_EQ(q.recordCount(), expected.size());
    for (int r = 0; r < q.recordCount(); ++r) {
        const QString g = q.cellText(r, q.fieldIndex("g_sn"));
        ASSERT_TRUE(expected.contains(g)) << g.toStdString();
        EXPECT_NEAR(q.cellText(r, q.fieldIndex("sl")).toDouble(), expected[g].first, 1e-6) << g.toStdString();
        EXPECT_NEAR(q.cellText(r, q.fieldIndex("zje")).toDouble(), expected[g].second, 0.005) << g.toStdString();
        EXPECT_EQ(q.cellText(r, q.fieldIndex("gname")), pos_rows::goodsName(g));
    }
    EXPECT_EQ(w->cxGrid11->footerText("g_sn"), "记录数：" + QString::number(expected.size()));

    // The key finds a goods by name, short code or code.
    for (const char* key : {"红楼", "hlm", "10000002"}) {
        w->tkey->setText(QString::fromUtf8(key));
        w->btnSearchClick();
        EXPECT_EQ(w->cxGrid11->visibleRowCount(), expected.contains("10000002") ? 1 : 0) << key;
    }
    testing_support::saveScreenshot(w, "posxs_tj");
}

// The detail opens with the statistics' period and goods, lists that goods' receipt
// lines newest first, filters by the chosen cashier's own name and reprints a receipt.
TEST_F(PosTj, DetailOfOneGoods)
{
    const QString g = lists::focusedText(*w->cxGrid11, "g_sn");
    const double sold = w->cxGrid11->dataSet()->cellText(0, w->cxGrid11->dataSet()->fieldIndex("sl")).toDouble();
    int lines = 0, wangLines = 0;
    for (const Doc& d : docs)
        if (receipt(d))
            for (const auto& l : d.lines)
                if (l.gSn == g) {
                    ++lines;
                    wangLines += d.cashier == "王丽" ? 1 : 0;
                }
    ScriptedHooks hooks;
    hooks.expectDialog("TF_Posxs_Tjmx", [&](QDialog* dlg) {
        auto* d = static_cast<TF_Posxs_Tjmx*>(dlg);
        EXPECT_EQ(selGSn, g);
        EXPECT_EQ(d->g_name->text(), pos_rows::goodsName(g));
        EXPECT_EQ(d->periodBar()->beginText(), w->periodBar()->beginText());
        EXPECT_EQ(d->cxGrid11->visibleRowCount(), lines);
        EXPECT_NEAR(d->cxGrid11->sum("pos_sl"), sold, 1e-6);
        EXPECT_EQ(d->cxGrid11->footerText("pos_xsrq"), "单据数：" + QString::number(lines));
        db::DataSet& q = *d->cxGrid11->dataSet();
        for (int r = 1; r < q.recordCount(); ++r)
            EXPECT_GE(q.cellText(r - 1, q.fieldIndex("pos_xsrq")), q.cellText(r, q.fieldIndex("pos_xsrq")));
        d->comAdmin->selectText("王丽");
        d->btnSearchClick();
        EXPECT_EQ(d->cxGrid11->visibleRowCount(), wangLines);
        testing_support::saveScreenshot(d, "posxs_tjmx");
        if (wangLines > 0) {
            const QString djh = lists::focusedText(*d->cxGrid11, "gl_djh");
            EXPECT_TRUE(printed([&] { d->btn_ChaKanClick(); }, "postjmx_reprint").contains(djh));
        }
        return int(QDialog::Accepted);
    });
    w->btn_ChakanClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_TRUE(selGSn.isEmpty());
}

TEST_F(PosTj, PrintAndRights)
{
    const QString text = printed([&] { w->btn_PrinClick(); }, "postj");
    EXPECT_TRUE(text.contains("POS商品销售统计"));
    EXPECT_TRUE(text.contains(money(w->cxGrid11->sum("zje")))) << text.toStdString();

    qxShowSj = false;
    w->formActivate();
    EXPECT_FALSE(w->cxGrid11->isColumnVisible("zje"));
    EXPECT_FALSE(w->btn_Prin->isEnabled());
}

// The totals read the period's receipts by their date: grouped on +a.g_sn, the rows are
// those of the shape grouped on the plain goods code.
TEST_F(PosTj, TotalsListWhatThePlainShapeLists)
{
    QString first = docs.front().day(), last = first;
    for (const Doc& d : docs) {
        first = qMin(first, d.day());
        last = qMax(last, d.day());
    }
    const QString periods[][2] = {{first, last + " 23:59:59"}, {first, first + " 23:59:59"}, {"2000-01-01", "2099-12-31 23:59:59"},
                                  {"2000-01-01", "2000-01-31 23:59:59"}};
    int listed = 0;
    for (const auto& period : periods)
        for (const char* key : {"", "红楼", "1000000"}) {
            db::Params ps;
            const QString sql = TF_Posxs_Tj::totalsSql(period[0], period[1], lists::containsPattern(QString::fromUtf8(key)), ps);
            listed += testing_support::sameRowsAsPlainShape(sql, ps, ::testing::Message() << period[0].toStdString() << key);
        }
    EXPECT_GT(listed, 10);
}

// The totals sum each goods code's lines before finding the goods, reading a period over
// most of the receipts in one pass and a shorter one through the date index; either way
// they list what a join line by line lists. Beside the generated receipts: a receipt
// entered last with the earliest date, a goods code the goods table holds twice, a
// disabled goods, a goods that is gone, lines whose receipt is gone, a receipt without
// lines, goods whose names hold "%" and "_", and an empty quantity.
TEST_F(PosTj, TotalsListWhatALineByLineJoinLists)
{
    QString first = docs.front().day(), last = first;
    for (const Doc& d : docs) {
        first = qMin(first, d.day());
        last = qMax(last, d.day());
    }
    const QString early = QDate::fromString(first, Qt::ISODate).addDays(-3).toString(Qt::ISODate);
    const char* extra[] = {
        "insert into jxc_goods (g_sn,g_name,g_jm,g_jy) values ('10000002','红楼梦(重)','HLMC',0),('90000001','满100%减','MJ',1),"
        "('90000002','a_b','AB',0)",
        "insert into jxc_posxsd (gl_djh,pos_xsrq,a_name) values ('XSLATE','%1 09:00:00','王丽'),('XSEMPTY','%2 10:00:00','王丽')",
        "insert into jxc_posxssp (gl_djh,g_sn,pos_sl,pos_zje,a_name) values ('XSLATE','90000001',1,1024,'王丽'),"
        "('XSLATE','90000002',null,2048,'王丽'),('XSLATE','99999999',1,4096,'王丽'),('XSLATE','10000002',2,8192,'王丽'),"
        "('XSGONE','90000002',3,16384,'王丽')",
    };
    for (const char* sql : extra)
        execSql(QString::fromUtf8(sql).arg(early, last));
    // the same totals, every line joined to its receipt and goods
    const auto lineByLine = [](const QString& begin, const QString& end, const QString& key, db::Params& ps) {
        ps = {{QString(), begin}, {QString(), end}, {QString(), key}, {QString(), key}, {QString(), key}};
        return QStringLiteral("select a.g_sn,max(c.g_name) as gname,sum(a.pos_sl) as sl,sum(a.pos_zje) as zje "
                              "from jxc_posxssp a inner join jxc_posxsd b on a.gl_djh=b.gl_djh "
                              "inner join jxc_goods c on a.g_sn=c.g_sn where b.pos_xsrq>=? and b.pos_xsrq<=? and "
                              "(c.g_name like ? escape '\\' or c.g_jm like ? escape '\\' or a.g_sn like ? escape '\\') "
                              "group by a.g_sn order by a.g_sn");
    };
    struct Period {
        QString begin, end;
        bool whole;
    };
    const Period periods[] = {{early, last + " 23:59:59", true}, {"2000-01-01", "2099-12-31 23:59:59", true},
                              {first, first + " 23:59:59", false}, {"2000-01-01", "2000-01-31 23:59:59", false}};
    int listed = 0;
    for (const Period& period : periods)
        for (const char* typed : {"", "  ", "红楼", "1000000", "%", "_", "100%"}) {
            w->tkey->setText(QString::fromUtf8(typed));
            const QString key = pos::keyPattern(*w->tkey);
            const std::string what = period.begin.toStdString() + " " + typed;
            db::Params ps, plain;
            const QString sql = TF_Posxs_Tj::totalsSql(period.begin, period.end, key, ps);
            const QStringList rows = testing_support::queryRows(sql, ps);
            EXPECT_EQ(rows, testing_support::queryRows(lineByLine(period.begin, period.end, key, plain), plain)) << what;
            listed += int(rows.size());
            QStringList steps;
            for (const QString& row : testing_support::queryRows(QStringLiteral("explain query plan ") + sql, ps))
                steps << row.section(QLatin1Char('|'), 3);
            const std::string plan = steps.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(steps.contains(QStringLiteral("SCAN b")), period.whole) << what << "\n" << plan;
            EXPECT_TRUE(steps.filter(QRegularExpression(QStringLiteral("^SCAN (a|c)\\b"))).isEmpty()) << what << "\n" << plan;
            // an empty key asks nothing of the goods
            EXPECT_EQ(sql.contains(QLatin1String(" like ")), !QString::fromUtf8(typed).trimmed().isEmpty()) << what;
        }
    EXPECT_GT(listed, 40);
}
