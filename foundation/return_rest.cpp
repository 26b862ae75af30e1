#include "foundation/return_rest.h"

#include "foundation/dcomm.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"

#include <QHash>

namespace {

// Table and column names of one side.
struct Side {
    const char* docs;        // document headers
    const char* docLines;    // document lines
    const char* docNo;       // number column of both
    const char* party;       // party column of the document and return headers
    const char* audited;     // the document header's audit condition
    const char* qty;         // line quantity
    const char* cancelled;   // line quantity whose rest was cancelled
    const char* returns;     // return headers
    const char* returnLines; // return lines (number column gl_djh, quantity th_sl)
};

const Side purchase = {"jxc_jhd", "jxc_jhsp", "j_sn", "ghs_sn", "j_status=1", "jh_sl", "jh_qxsl", "jxc_thd", "jxc_thsp"};
const Side sale = {"jxc_lsxsd", "jxc_lsxssp", "gl_djh", "kh_sn", "ls_status=1", "ls_sl", "ls_qxsl", "jxc_xsthd",
                   "jxc_xsthsp"};

const QString kDiscountGoods = QStringLiteral("00000000");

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
        if (g == kDiscountGoods) {
            l.qty = l.bought;
            out.lines.push_back(l);
            continue;
        }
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
    if (!goods)
        return {};
    return out;
}
