// A figure of a document line is a number, or the document is neither saved nor
// audited. Lines written by other code (an older file, another program) may hold a
// text or nothing where a quantity, price, amount or cost belongs; read as 0 it would
// move stock to nothing or write the text into the ledger. Every kind whose lines feed
// a posting refuses such a line at save and at audit, naming the goods, and writes
// nothing: not the ledger, the stock, the goods, the month rows or the money books.
#include "books_world.h"

#include "customerdocs/khjh_post.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/doc_limits.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "purchasing/cgrk_post.h"
#include "retail/dhzp_post.h"
#include "sales/spck_post.h"

#include <QDate>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace books_test;
using dmq::p;

class LineFigures : public BooksWorld {
protected:
    QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QString receiptOpen, slipOpen;   // audited documents with lines still to arrive or leave

    void SetUp() override
    {
        BooksWorld::SetUp();
        // 100 pieces of each goods in the first warehouse, and a receipt and a slip
        // whose goods are still to arrive and to leave.
        Doc stock{Kind::Receipt};
        stock.date = today;
        stock.ck = warehouses()[0];
        stock.party = suppliers()[0];
        stock.account = accounts()[0];
        for (const QString& g : goods().mid(0, 2))
            stock.lines.push_back({g, 100, 5});
        write(stock);
        ASSERT_TRUE(audit(stock));
        Doc later = stock;
        later.djh.clear();
        later.direct = false;
        write(later);
        ASSERT_TRUE(audit(later));
        receiptOpen = later.djh;
        Doc slip{Kind::Slip};
        slip.date = today;
        slip.ck = warehouses()[0];
        slip.party = customers()[0];
        slip.account = accounts()[0];
        slip.direct = false;
        for (const QString& g : goods().mid(0, 2))
            slip.lines.push_back({g, 10, 9});
        write(slip);
        ASSERT_TRUE(audit(slip));
        slipOpen = slip.djh;
    }

    // The open lines of the receipt or slip, each for 3 pieces.
    std::vector<Line> openLines(bool purchase)
    {
        db::DataSet q(&ADOConn());
        q.setSql(purchase ? QStringLiteral("select id,g_sn from jxc_jhsp where j_sn=?1 order by g_sn desc")
                          : QStringLiteral("select id,g_sn from jxc_lsxssp where gl_djh=?1 order by g_sn desc"));
        q.addParam(purchase ? receiptOpen : slipOpen);
        q.open();
        std::vector<Line> out;
        for (q.first(); !q.eof(); q.next())
            out.push_back({q.fields(1).asString(), 3, 0, q.fields(0).asInteger()});
        return out;
    }

    // A pending document of the kind with a sound line of 书2 and then one of 书1, the
    // goods whose figure the case spoils.
    Doc pending(Kind kind)
    {
        Doc d{kind};
        d.date = today;
        d.ck = warehouses()[0];
        d.ckIn = warehouses()[1];
        const bool sales = kind == Kind::Slip || kind == Kind::CustomerReturn;
        d.party = sales ? customers()[0] : suppliers()[0];
        d.account = accounts()[0];
        d.direct = true;
        if (kind == Kind::GoodsReceipt || kind == Kind::GoodsIssue) {
            const bool purchase = kind == Kind::GoodsReceipt;
            d.origin = purchase ? receiptOpen : slipOpen;
            d.lines = openLines(purchase);
        } else {
            // A stock-take line counts one piece less than the warehouse holds.
            const double sl = kind == Kind::StockTake ? -1 : 3;
            d.lines = {{goods()[1], sl, 7}, {goods()[0], sl, 7}};
        }
        write(d);
        return d;
    }

    // A pending loan of the same two lines; its number.
    QString pendingLoan()
    {
        const QString djh = getNewDjhByDate(QStringLiteral("jxc_khjhsp"), QStringLiteral("gl_djh"), QStringLiteral("JH"), today);
        execSql(QStringLiteral("insert into jxc_khjh (gl_djh,kh_sn,ck_sn,jh_rq,u_sn,a_name,jh_status,jh_checker,jh_chkrq) "
                               "values (?1,'100001','100001',?2,'100001','admin',0,'','')"),
                {p(djh), p(today)});
        for (const QString& g : {goods()[1], goods()[0]})
            execSql(QStringLiteral("insert into jxc_khjhsp (gl_djh,g_sn,jh_sl,jh_dj,jh_hhsl,jh_xssl,gl_djh2,jh_flag,a_name) "
                                   "values (?1,?2,3,7,0,0,'','借货','admin')"),
                    {p(djh), p(g)});
        return djh;
    }

    // A gift exchange of the same two lines, 3 pieces at 2 points each, as the exchange
    // window leaves it for the operator before the save; its number.
    QString pendingExchange()
    {
        const QString djh = getNewDjhByDate(QStringLiteral("jxc_dhzp"), QStringLiteral("gl_djh"), QStringLiteral("DH"), today);
        for (const QString& g : {goods()[1], goods()[0]})
            execSql(QStringLiteral("insert into jxc_dhzp (gl_djh,g_sn,dh_zpjf,dh_sl,dh_jf,a_name) values (?1,?2,2,3,6,?3)"),
                    {p(djh), p(g), p(loginAName)});
        return djh;
    }

    // Whatever a posting writes, as text: the ledger, stock rows, goods, month rows,
    // the money books, the members' points and the documents' headers.
    static QString books()
    {
        QString out;
        for (const char* t : {"jxc_goodslist", "jxc_kcsp", "jxc_goods", "jxc_kcjs", "jxc_ysyfk", "jxc_xjyh", "jxc_yyfy",
                              "jxc_jhd", "jxc_thd", "jxc_lsxsd", "jxc_xsthd", "jxc_kcdbd", "jxc_bsd", "jxc_byd", "jxc_kcpd",
                              "jxc_rkd", "jxc_ckd", "jxc_khjh", "jxc_dhd", "jxc_hyxx", "jxc_log"}) {
            db::DataSet q(&ADOConn());
            q.setSql(QStringLiteral("select * from %1 order by id").arg(QLatin1String(t)));
            q.open();
            out += QLatin1String(t) + QLatin1Char('\n');
            for (q.first(); !q.eof(); q.next()) {
                for (int i = 0; i < q.fieldCount(); ++i)
                    out += (q.fields(i).isNull() ? QStringLiteral("<null>") : q.fields(i).asString()) + QLatin1Char('|');
                out += QLatin1Char('\n');
            }
        }
        return out;
    }

    // The refusal of the audit (of the save of a gift exchange, which posts as it is
    // saved), "" when it went through.
    QString auditRefusal(const std::optional<Doc>& d, const QString& loan, bool exchange = false)
    {
        try {
            if (exchange)
                saveDhd(loan, {}, warehouses()[0]);
            else if (!d)
                khjh::checkDj(loan);
            else if (d->kind == Kind::GoodsReceipt)
                return checkCgrkDj(d->djh);
            else if (d->kind == Kind::GoodsIssue)
                return checkSpckDj(d->djh);
            else
                audit(*d);
        } catch (const db::Refusal& e) {
            return e.message();
        }
        return {};
    }
};

struct Figure {
    const char* column;
    const char* word;   // what the refusal calls it
};

struct KindFigures {
    std::optional<Kind> kind;   // none: a loan to a customer or a gift exchange
    doclimits::Doc doc;
    const char* table;
    const char* number;
    std::vector<Figure> figures;   // quantities, prices, amounts and costs the posting reads
};

const std::vector<KindFigures>& everyKind()
{
    using D = doclimits::Doc;
    static const std::vector<KindFigures> kinds = {
        {Kind::Receipt, D::Cgjh, "jxc_jhsp", "j_sn",
         {{"jh_sl", "数量"}, {"jh_rksl", "数量"}, {"jh_dj", "单价"}, {"jh_taxdj", "单价"}, {"jh_je", "金额"},
          {"jh_taxje", "金额"}, {"jh_zje", "金额"}}},
        {Kind::PurchaseReturn, D::Cgth, "jxc_thsp", "gl_djh",
         {{"th_sl", "数量"}, {"th_dj", "单价"}, {"th_taxdj", "单价"}, {"th_je", "金额"}, {"th_taxje", "金额"},
          {"th_zje", "金额"}}},
        {Kind::Slip, D::Spxs, "jxc_lsxssp", "gl_djh",
         {{"ls_sl", "数量"}, {"ls_cksl", "数量"}, {"ls_dj", "单价"}, {"ls_taxdj", "单价"}, {"ls_lsj", "单价"},
          {"ls_je", "金额"}, {"ls_taxje", "金额"}, {"ls_zje", "金额"}, {"ls_cbj", "成本价"}, {"ls_zcb", "成本金额"}}},
        {Kind::CustomerReturn, D::Xsth, "jxc_xsthsp", "gl_djh",
         {{"th_sl", "数量"}, {"th_dj", "单价"}, {"th_taxdj", "单价"}, {"th_lsj", "单价"}, {"th_je", "金额"},
          {"th_taxje", "金额"}, {"th_zje", "金额"}, {"th_cbj", "成本价"}, {"th_zcb", "成本金额"}}},
        {Kind::Transfer, D::Kcdb, "jxc_dbsp", "gl_djh",
         {{"db_sl", "数量"}, {"db_dj", "单价"}, {"db_sj", "单价"}, {"db_zje", "金额"}}},
        {Kind::Loss, D::Bs, "jxc_bssp", "gl_djh", {{"bs_sl", "数量"}, {"bs_dj", "单价"}, {"bs_zje", "金额"}}},
        {Kind::Overflow, D::By, "jxc_bysp", "gl_djh", {{"by_sl", "数量"}, {"by_dj", "单价"}, {"by_zje", "金额"}}},
        {Kind::StockTake, D::Kcpd, "jxc_kcpdsp", "gl_djh",
         {{"pd_sl", "数量"}, {"kc_sl", "库存数量"}, {"pd_dj", "单价"}, {"pd_zje", "金额"}}},
        {Kind::GoodsReceipt, D::Cgrk, "jxc_rksp", "gl_djh", {{"rk_sl", "数量"}}},
        {Kind::GoodsIssue, D::Spck, "jxc_cksp", "gl_djh", {{"ck_sl", "数量"}}},
        {std::nullopt, D::Khjh, "jxc_khjhsp", "gl_djh", {{"jh_sl", "数量"}, {"jh_dj", "单价"}}},
        {std::nullopt, D::Dhzp, "jxc_dhzp", "gl_djh", {{"dh_sl", "数量"}, {"dh_zpjf", "兑换积分"}, {"dh_jf", "总积分"}}},
    };
    return kinds;
}

// Every kind × every figure its posting reads × (a text that is no number, nothing):
// the save and the audit are refused naming the goods, and nothing is written. A gift
// exchange has no audit: its save, which posts it, is refused.
TEST_F(LineFigures, AFigureThatIsNoNumberIsRefusedAtSaveAndAuditByEveryKind)
{
    const std::optional<QString> spoilt[] = {QStringLiteral("abc"), std::nullopt};
    for (const KindFigures& k : everyKind()) {
        for (const Figure& f : k.figures) {
            for (const std::optional<QString>& bad : spoilt) {
                const QString column = QString::fromLatin1(f.column);
                SCOPED_TRACE(QStringLiteral("%1.%2 = %3").arg(QLatin1String(k.table), column, bad.value_or("NULL")).toStdString());
                // A transfer's line without a price is one imported from a workbook: the
                // audit prices it at the goods' average (below).
                if (!bad && k.doc == doclimits::Doc::Kcdb && column != QLatin1String("db_sl"))
                    continue;
                const bool exchange = k.doc == doclimits::Doc::Dhzp;
                std::optional<Doc> d;
                QString number;
                if (k.kind) {
                    d = pending(*k.kind);
                    number = d->djh;
                } else {
                    number = exchange ? pendingExchange() : pendingLoan();
                }
                execSql(QStringLiteral("update %1 set %2=?1 where %3=?2 and g_sn=?3")
                            .arg(QLatin1String(k.table), column, QLatin1String(k.number)),
                        {bad ? p(*bad) : p(QVariant()), p(number), p(goods()[0])});
                ASSERT_EQ(val(QStringLiteral("select typeof(%1) from %2 where %3=?1 and g_sn=?2")
                                  .arg(column, QLatin1String(k.table), QLatin1String(k.number)),
                              {p(number), p(goods()[0])}),
                          bad ? "text" : "null");
                const QString what = QString::fromUtf8(f.word);
                const QString before = books();
                EXPECT_EQ(doclimits::refusal(k.doc, number, doclimits::Step::Save).toStdString(),
                          QStringLiteral("商品“书1”的%1不是数字，单据不能保存！").arg(what).toStdString());
                EXPECT_EQ(auditRefusal(d, number, exchange).toStdString(),
                          QStringLiteral("商品“书1”的%1不是数字，单据不能%2！")
                              .arg(what, exchange ? QStringLiteral("保存") : QStringLiteral("审核"))
                              .toStdString());
                EXPECT_TRUE(books() == before) << "the refused audit wrote";
            }
        }
    }
}

// A stock-take counting 100 pieces as "abc" would have taken the goods' stock to 0;
// a receipt would have written "abc" into the ledger's quantity.
TEST_F(LineFigures, TheIssuesCasesPostNothing)
{
    const double stock = num(QStringLiteral("select kc_sl from jxc_kcsp where g_sn=?1 and ck_sn=?2"),
                             {p(goods()[0]), p(warehouses()[0])});
    ASSERT_EQ(stock, 100);
    Doc take = pending(Kind::StockTake);
    execSql(QStringLiteral("update jxc_kcpdsp set pd_sl='abc' where gl_djh=?1 and g_sn=?2"), {p(take.djh), p(goods()[0])});
    EXPECT_EQ(auditRefusal(take, {}).toStdString(), "商品“书1”的数量不是数字，单据不能审核！");
    EXPECT_FALSE(isAudited(take));
    EXPECT_EQ(num(QStringLiteral("select kc_sl from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(goods()[0]), p(warehouses()[0])}),
              100);

    Doc receipt = pending(Kind::Receipt);
    execSql(QStringLiteral("update jxc_jhsp set jh_zje=null,jh_je=null where j_sn=?1 and g_sn=?2"),
            {p(receipt.djh), p(goods()[0])});
    EXPECT_EQ(auditRefusal(receipt, {}).toStdString(), "商品“书1”的金额不是数字，单据不能审核！");
    EXPECT_FALSE(isAudited(receipt));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_goodslist where gl_djh=?1"), {p(receipt.djh)}), "0");
}

// A transfer line imported from a workbook holds no price until the audit prices it at
// the goods' average: it is saved and audited, and the ledger holds numbers.
TEST_F(LineFigures, ATransferLineWithoutAPriceIsPricedAtAudit)
{
    Doc d = pending(Kind::Transfer);
    execSql(QStringLiteral("update jxc_dbsp set db_dj=null,db_sj=null,db_zje=null where gl_djh=?1 and g_sn=?2"),
            {p(d.djh), p(goods()[0])});
    EXPECT_EQ(doclimits::refusal(doclimits::Doc::Kcdb, d.djh, doclimits::Step::Save).toStdString(), "");
    EXPECT_EQ(auditRefusal(d, {}).toStdString(), "");
    ASSERT_TRUE(isAudited(d));
    EXPECT_EQ(val(QStringLiteral("select group_concat(typeof(gl_dj)||typeof(gl_zje)) from jxc_goodslist where gl_djh=?1"),
                  {p(d.djh)}),
              "realreal,realreal,realreal,realreal");
    EXPECT_EQ(num(QStringLiteral("select gl_dj from jxc_goodslist where gl_djh=?1 and g_sn=?2"), {p(d.djh), p(goods()[0])}), 5);
}

} // namespace
