/*
 * Works out how much of each line of an audited document can still be given back, and words a note
 * about the part that cannot. Purchases and sales run the same query templates, with sql() filling
 * in the table and column names of a Side. returnableLines makes one pool per goods and lets the
 * lines draw on it in order. returnLeftOutNote then compares that result with the document's
 * lines, so it has to be given the rest worked out for the same side and number.
 */
#include "foundation/return_rest.h"

#include "foundation/dcomm.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"

#include <QHash>
#include <QStringList>

namespace {

// Table and column names of one side.
struct Side {
    const char* docs;        // document headers
    const char* docLines;    // document lines
    const char* docNo;       // number column of both
    const char* party;       // party column of the document and return headers
    // A whole condition and not a column name, so it can stand alone after where or and.
    const char* audited;     // the document header's audit condition
    const char* qty;         // line quantity
    const char* cancelled;   // line quantity whose rest was cancelled
    const char* returns;     // return headers
    const char* returnLines; // return lines (number column gl_djh, quantity th_sl)
};

const Side purchase = {"jxc_jhd", "jxc_jhsp", "j_sn", "ghs_sn", "j_status=1", "jh_sl", "jh_qxsl", "jxc_thd", "jxc_thsp"};
const Side sale = {"jxc_lsxsd", "jxc_lsxssp", "gl_djh", "kh_sn", "ls_status=1", "ls_sl", "ls_qxsl", "jxc_xsthd",
                   "jxc_xsthsp"};

// The words of each side in what a whole return says it left out.
struct SideWords {
    const char* party;       // "客户"
    const char* cancelled;   // the rest cancelled on the document
};
const SideWords purchaseWords = {"供货商", "未到货已取消"};
const SideWords saleWords = {"客户", "未出库已取消"};

// returnLeftOutNote spells this code out in its SQL, so the two must change together.
const QString kDiscountGoods = QStringLiteral("00000000");

// The braces are part of each placeholder, so {docs} cannot match within {docLines} and the order
// of replacing does not matter. {no}=?1 becomes j_sn=?1 for purchases and gl_djh=?1 for sales.
// Only names are filled in; values are bound.
QString sql(const char* text, const Side& s)
{
    return QString::fromLatin1(text)
        .replace(QLatin1String("{docs}"), QLatin1String(s.docs))
        .replace(QLatin1String("{docLines}"), QLatin1String(s.docLines))
        .replace(QLatin1String("{no}"), QLatin1String(s.docNo))
        .replace(QLatin1String("{party}"), QLatin1String(s.party))
        .replace(QLatin1String("{audited}"), QLatin1String(s.audited))
        .replace(QLatin1String("{qty}"), QLatin1String(s.qty))
        .replace(QLatin1String("{cancelled}"), QLatin1String(s.cancelled))
        .replace(QLatin1String("{returns}"), QLatin1String(s.returns))
        .replace(QLatin1String("{returnLines}"), QLatin1String(s.returnLines));
}

// Sums of a quantity per goods of the document, keyed by goods code.
QHash<QString, double> perGoods(const QString& text, const QString& party, const QString& number)
{
    // party is bound first and number second, matching ?1 and ?2 in the queries. The text must
    // group by g_sn, as a second row for the same goods would replace the first.
    db::DataSet q(&ADOConn());
    q.setSql(text);
    q.addParam(party);
    q.addParam(number);
    q.open();
    QHash<QString, double> out;
    for (q.first(); !q.eof(); q.next())
        out.insert(q.fieldByName(QStringLiteral("g_sn")).asString(), q.fieldByName(QStringLiteral("q")).asFloat());
    return out;
}

// In doubles 0.3 - 0.1 - 0.2 is not exactly 0; rounding keeps such a residue from counting as
// goods left.
double qty6(double v) { return db::roundHalfAway(v, 6); }

} // namespace

ReturnRest returnableLines(ReturnSide side, const QString& number)
{
    const Side& s = side == ReturnSide::Purchase ? purchase : sale;
    const QString party =
        getSqlValue(sql("select {party} from {docs} where {no}=?1 and {audited} limit 1", s), {{QString(), number}});
    if (party.isEmpty())
        return {};

    // A header number may stand more than once (pending copies of other operators):
    // documents and returns are picked by number so that none counts twice.
    QHash<QString, double> left =
        perGoods(sql("select g_sn,sum({qty}-coalesce({cancelled},0)) as q from {docLines} where {no} in "
                     "(select {no} from {docs} where {audited} and {party}=?1) and g_sn in "
                     "(select g_sn from {docLines} where {no}=?2) group by g_sn",
                     s),
                 party, number);
    // Lines of a cancellation return point at the document line whose rest they
    // cancelled; that rest is already off what was brought in.
    const QHash<QString, double> returned =
        perGoods(sql("select g_sn,sum(th_sl) as q from {returnLines} where coalesce(id2,0)=0 and gl_djh in "
                     "(select gl_djh from {returns} where {party}=?1) and g_sn in "
                     "(select g_sn from {docLines} where {no}=?2) group by g_sn",
                     s),
                 party, number);
    // Goods without an entry in left start at 0 and go negative, which the loop below treats as
    // nothing left. With 15 brought in and 8 returned, 7 remain.
    for (auto it = returned.begin(); it != returned.end(); ++it)
        left[it.key()] -= it.value();

    db::DataSet lines(&ADOConn());
    lines.setSql(sql("select id,g_sn,{qty} as q,coalesce({cancelled},0) as c from {docLines} where {no}=?1 order by id",
                     s));
    lines.addParam(number);
    lines.open();
    ReturnRest out;
    bool goods = false;
    for (lines.first(); !lines.eof(); lines.next()) {
        const QString g = lines.fieldByName(QStringLiteral("g_sn")).asString();
        ReturnableLine l;
        l.id = lines.fieldByName(QStringLiteral("id")).asInteger();
        l.bought = lines.fieldByName(QStringLiteral("q")).asFloat();
        // The discount line neither draws on the pool nor sets goods, so it cannot keep a result
        // alive by itself.
        if (g == kDiscountGoods) {
            l.qty = l.bought;
            out.lines.push_back(l);
            continue;
        }
        // A reference, so what one line takes is gone for later lines of the same goods. With 7
        // left and lines of 5 and 4, the first takes 5 and the second the remaining 2, which sets
        // partial.
        double& rest = left[g];
        l.qty = qty6(qMin(l.bought - lines.fieldByName(QStringLiteral("c")).asFloat(), rest));
        if (l.qty <= 0) {
            out.partial = true;
            continue;
        }
        rest = qty6(rest - l.qty);
        goods = true;
        out.partial = out.partial || !l.whole();
        out.lines.push_back(l);
    }
    // This also drops partial, so returnLeftOutNote stays silent for a document with nothing left
    // to return.
    if (!goods)
        return {};
    return out;
}

QString returnLeftOutNote(ReturnSide side, const QString& number, const ReturnRest& rest)
{
    if (!rest.partial)
        return {};
    const Side& s = side == ReturnSide::Purchase ? purchase : sale;
    const SideWords& w = side == ReturnSide::Purchase ? purchaseWords : saleWords;
    const QString party =
        getSqlValue(sql("select {party} from {docs} where {no}=?1 and {audited} limit 1", s), {{QString(), number}});

    // A line not in rest reads as 0 taken, so its full quantity counts as left out.
    QHash<qint64, double> taken;
    for (const ReturnableLine& l : rest.lines)
        taken.insert(l.id, l.qty);
    struct Goods {
        QString name, unit;
        double left = 0, cancelled = 0;
    };
    // QHash has no fixed order; this list keeps the goods as they first appear on the document.
    QStringList order;
    QHash<QString, Goods> goods;
    {
        db::DataSet q(&ADOConn());
        // The left join keeps lines whose goods record is missing; their name and unit are then
        // empty.
        q.setSql(sql("select l.id,l.g_sn,g.g_name,g.dw_name,l.{qty} as q,coalesce(l.{cancelled},0) as c from {docLines} l "
                     "left join jxc_goods g on g.g_sn=l.g_sn where l.{no}=?1 and l.g_sn<>'00000000' order by l.id",
                     s));
        q.addParam(number);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const QString g = q.fieldByName(QStringLiteral("g_sn")).asString();
            if (!goods.contains(g)) {
                order.append(g);
                goods[g].name = q.fieldByName(QStringLiteral("g_name")).asString();
                goods[g].unit = q.fieldByName(QStringLiteral("dw_name")).asString();
            }
            Goods& x = goods[g];
            // Measured against the full line quantity, so a cancelled rest is included here and
            // named as a reason below. Lines of 5 and 4 with 5 and 2 taken leave 2.
            x.left += q.fieldByName(QStringLiteral("q")).asFloat() - taken.value(q.fieldByName(QStringLiteral("id")).asInteger());
            x.cancelled += q.fieldByName(QStringLiteral("c")).asFloat();
        }
    }
    // What the party's returns give back of each goods, audited and still pending.
    const QHash<QString, double> audited =
        perGoods(sql("select g_sn,sum(th_sl) as q from {returnLines} where coalesce(id2,0)=0 and gl_djh in "
                     "(select gl_djh from {returns} where {party}=?1 and th_status=1) and g_sn in "
                     "(select g_sn from {docLines} where {no}=?2) group by g_sn",
                     s),
                 party, number);
    // A null status counts as pending, so the two sums together cover the same returns that
    // returnableLines subtracts.
    const QHash<QString, double> pending =
        perGoods(sql("select g_sn,sum(th_sl) as q from {returnLines} where coalesce(id2,0)=0 and gl_djh in "
                     "(select gl_djh from {returns} where {party}=?1 and coalesce(th_status,0)<>1) and g_sn in "
                     "(select g_sn from {docLines} where {no}=?2) group by g_sn",
                     s),
                 party, number);
    const auto figure = [](double v) { return db::numberToText(qty6(v)); };
    QStringList lines;
    for (const QString& g : order) {
        const Goods& x = goods[g];
        if (qty6(x.left) <= 0)
            continue;
        QStringList why;
        if (qty6(x.cancelled) > 0)
            why << QString::fromUtf8(w.cancelled) + figure(x.cancelled);
        // These figures span the party's returns of the goods across its documents, so they need
        // not add up to x.left.
        if (qty6(audited.value(g)) > 0)
            why << QStringLiteral("该") + QString::fromUtf8(w.party) + QStringLiteral("已退货") + figure(audited.value(g));
        if (qty6(pending.value(g)) > 0)
            why << QStringLiteral("待审核退货单中") + figure(pending.value(g));
        lines << QStringLiteral("【") + x.name + QStringLiteral("】少退") + figure(x.left) + x.unit +
                     (why.isEmpty() ? QString() : QStringLiteral("（") + why.join(QStringLiteral("，")) + QStringLiteral("）"));
    }
    // A line with quantity 0 sets partial without leaving anything out, so the list can be empty
    // here.
    if (lines.isEmpty())
        return {};
    return QStringLiteral("该单据有商品已经退货或取消，整单退货只退剩余的数量，以下商品没有全部退：\r\n") +
           lines.join(QStringLiteral("\r\n"));
}
