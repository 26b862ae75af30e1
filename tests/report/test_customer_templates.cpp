#include "platform/report/template.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace report;

namespace {

// Every template printed for a customer to take away: sales slips, customer returns,
// the loan slip, the goods issue, the statements and receipt, the till's receipts and
// the couriers' waybills.
QStringList customerTemplates()
{
    QStringList names = {"spxs",  "spxs2",   "spxs4", "xsth",    "xsth2", "xsth4",  "khjh",  "spck",  "khdzd",
                         "khdzmxb", "khsk", "posxp", "posxp58", "posxsd", "posthd", "posdhd"};
    for (int kg = 1001; kg <= 1017; ++kg)
        names << QStringLiteral("kd%1").arg(kg);
    return names;
}

// What a text shows of the shop's cost: a caption naming it, or a field or variable
// holding a purchase price, a cost price, a cost amount or a profit (which gives the
// cost away). The loan's line price `jh_dj` is the stock cost it left at.
QStringList costShown(const QString& text)
{
    QStringList found;
    for (const char* word : {"进价", "成本", "毛利", "利润"})
        if (text.contains(QString::fromUtf8(word)))
            found << QString::fromUtf8(word);
    static const QRegularExpression names(QStringLiteral(R"re(\[(?:SUM\(<)?(?:\w+\.)?"?(\w+)"?)re"));
    static const QRegularExpression cost(QStringLiteral(R"re(^(?:.*cbj.*|(?:\w+_)?(?:jj|pjjj|scjj)|(?:\w+_)?lrl?|jh_dj|cfzje)$)re"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto it = names.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (cost.match(name).hasMatch())
            found << name;
    }
    return found;
}

} // namespace

TEST(CustomerTemplates, ShowNoPurchasePriceOrCost)
{
    // The check itself catches the usual spellings.
    for (const char* t : {"[frxDBDataset1.\"g_jj\"]", "[SUM(<frxDBDataset1.\"gl_pjjj\">)]", "成本价：[cfCbj]",
                          "[frxDBDataset1.\"kc_cbj\"]", "[ds.\"lr\"]", "进价"})
        EXPECT_FALSE(costShown(QString::fromUtf8(t)).isEmpty()) << t;
    for (const char* t : {"[frxDBDataset1.\"sj\"]", "[frxDBDataset1.\"kd_jjr\"]", "[frxDBDataset1.\"th_dj\"]",
                          "[frxDBDataset1.\"ls_lsj\"]", "[khName]"})
        EXPECT_TRUE(costShown(QString::fromUtf8(t)).isEmpty()) << t;

    for (const QString& name : customerTemplates()) {
        SCOPED_TRACE(name.toStdString());
        const Template t = loadTemplate(QStringLiteral(JXC_SOURCE_DIR "/resources/report/") + name + QStringLiteral(".fr3"));
        ASSERT_FALSE(t.isEmpty());
        for (const PageDef& pg : t.pages)
            for (const Band& b : pg.bands)
                for (const ReportObject& o : b.objects)
                    EXPECT_TRUE(costShown(o.text).isEmpty())
                        << o.text.toStdString() << " shows " << costShown(o.text).join(',').toStdString();
    }
}

// The layouts an operator gets who may not see costs (显示商品成本价): the purchase
// documents, losses, splits and bundles, a transfer valued at cost and the stock-take.
// Their sheets count goods only: no cost, no price or amount, no sum in capitals.
TEST(CostFreeTemplates, ShowNoMoneyAtAll)
{
    static const QRegularExpression money(QStringLiteral(R"(\[(yf|sf|xxyf|xxsf|xxyh|cfCbj|cfZje)\])"));
    for (const char* name : {"cgjh2", "cgth2", "bsby2", "cfd2", "kbd2", "kcdbd3", "kcpdd2"}) {
        SCOPED_TRACE(name);
        const Template t =
            loadTemplate(QStringLiteral(JXC_SOURCE_DIR "/resources/report/") + QString::fromLatin1(name) + ".fr3");
        ASSERT_FALSE(t.isEmpty());
        for (const PageDef& pg : t.pages)
            for (const Band& b : pg.bands)
                for (const ReportObject& o : b.objects) {
                    EXPECT_TRUE(costShown(o.text).isEmpty()) << o.text.toStdString();
                    EXPECT_FALSE(o.format.contains(QStringLiteral("0.00"))) << o.text.toStdString();
                    EXPECT_FALSE(money.match(o.text).hasMatch()) << o.text.toStdString();
                }
    }
}
