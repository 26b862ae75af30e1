/*
 * Fills a print template with one document: header values become report variables, and the lines
 * come from SQL that the caller runs on the shared query Q_GoodsPrin. setDjPrinPara chooses the
 * path by kind: trade documents share one routine driven by the kTrade table, the others have
 * branches with their own queries. Header rows are read into a hash by column name, so a missing
 * row or column gives an empty text instead of an error. The number callback set by loadDjReport
 * looks at Q_GoodsPrin only when it is called, so the lines must be open by then.
 */
#include "foundation/printing.h"

#include "foundation/balances.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/para.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/value.h"
#include "platform/report/report.h"

#include <QHash>

namespace {

// The first row of a query as texts by column name (empty when there is no row). Read
// into memory at once, so the balance lookups that follow may use the shared queries.
QHash<QString, QString> firstRow(const QString& sql, const QString& djh)
{
    db::DataSet q(&ADOConn());
    q.setSql(sql);
    q.setParam(QStringLiteral(":djh"), djh);
    q.open();
    QHash<QString, QString> row;
    // Only the first of several matching rows is used. Should a column name come twice in the
    // result, insert replaces the earlier value, so the last one counts.
    if (!q.eof())
        for (int c = 0; c < q.fieldCount(); ++c)
            row.insert(q.fieldNameAt(c), q.cellText(0, c));
    return row;
}

// Goes through a double and back to text, -120.5 becoming 120.5. The sign flips both ways, so a
// positive amount comes out negative.
QString negated(const QString& amount)
{
    return db::numberToText(-db::valueToDouble(amount));
}

// One entry tells setTradePara where a kind keeps its header values, so that one body serves them
// all. Table and number column go into the SQL text, the other names are looked up in the row that
// was read.
struct TradeKind {
    const char* kind;
    const char* header;    // header table
    const char* number;    // its number column
    const char* date, *note;
    // ref alone is tested for the group freight, packing, discount, payable and paid: an entry
    // that sets ref must set those five as well. checker is tested on its own.
    const char* ref, *freight, *packing, *checker, *discount, *payable, *paid;   // null: not set
    // Selects the partner lookup: true reads the supplier by ghs_sn, false the customer by kh_sn.
    bool purchase;
};

// Values are matched to members by position, so a new member needs its value at the same place in
// each entry. The two return kinds leave the ref group null, and their amounts are read from fixed
// column names instead.
const TradeKind kTrade[] = {
    {"cgjh", "jxc_jhd", "j_sn", "j_jhrq", "j_note", "j_sn2", "j_yf", "j_bzf", "j_checker", "j_yhje", "j_yfje", "j_sfje", true},
    {"cgth", "jxc_thd", "gl_djh", "th_thrq", "th_note", nullptr, nullptr, nullptr, "th_checker", nullptr, nullptr, nullptr, true},
    {"spxs", "jxc_lsxsd", "gl_djh", "ls_xsrq", "ls_note", "gl_djh2", "ls_yf", "ls_bzf", "ls_checker", "ls_yhje", "ls_yfje", "ls_sfje", false},
    {"xsth", "jxc_xsthd", "gl_djh", "th_xsrq", "th_note", nullptr, nullptr, nullptr, "th_checker", nullptr, nullptr, nullptr, false},
};

// Works in steps that build on each other: the header row first, then the partner row whose key
// stands in that header, and last the two amounts in capitals.
void setTradePara(report::Report& rep, const TradeKind& k, const QString& djh)
{
    const QString kind = QString::fromLatin1(k.kind);
    // Must come before the first setVariable: it removes what an earlier document left behind,
    // such as freight that a return would not overwrite. Variables a caller sets before this call
    // are lost too.
    rep.clearVariables();
    rep.setVariable(QStringLiteral("comName"), companyName);
    rep.setVariable(QStringLiteral("comTele"), companyTele);
    rep.setVariable(QStringLiteral("comAddress"), companyAddress);

    // These are inner joins, so a header whose warehouse or user record is missing gives no row,
    // and the variables taken from it become empty. Only names from kTrade are put into the text
    // by arg; the document number is bound as :djh.
    const auto h = firstRow(QStringLiteral("select a.*,b.ck_name,c.u_name from %1 a,jxc_ckxx b,jxc_user c where "
                                           "a.ck_sn=b.ck_sn and a.u_sn=c.u_sn and a.%2=:djh")
                                .arg(QLatin1String(k.header), QLatin1String(k.number)), djh);
    auto col = [&](const char* c) { return h.value(QLatin1String(c)); };
    rep.setVariable(QStringLiteral("ckName"), col("ck_name"));
    rep.setVariable(QStringLiteral("jhDate"), col(k.date));
    rep.setVariable(QStringLiteral("uName"), col("u_name"));
    rep.setVariable(QStringLiteral("aName"), col("a_name"));
    rep.setVariable(QStringLiteral("Note"), col(k.note));
    if (k.checker)
        rep.setVariable(QStringLiteral("checker"), col(k.checker));
    // For returns these variables are not set at all, which differs from setting them to an empty
    // text.
    if (k.ref) {
        rep.setVariable(QStringLiteral("gldjh2"), col(k.ref));
        rep.setVariable(QStringLiteral("yunfei"), col(k.freight));
        rep.setVariable(QStringLiteral("baozfei"), col(k.packing));
        rep.setVariable(QStringLiteral("xxyh"), col(k.discount));
        rep.setVariable(QStringLiteral("xxyf"), col(k.payable));
        rep.setVariable(QStringLiteral("xxsf"), col(k.paid));
    }

    // Both return tables name their amounts th_yfje and th_sfje, so the null payable and paid of
    // their kTrade entries are never looked up.
    const bool returnDoc = kind == QLatin1String("cgth") || kind == QLatin1String("xsth");
    QString payable = returnDoc ? col("th_yfje") : col(k.payable);
    QString paid = returnDoc ? col("th_sfje") : col(k.paid);
    // A customer return prints its (negative) amounts as positive capitals.
    if (kind == QLatin1String("xsth")) {
        payable = negated(payable);
        paid = negated(paid);
    }

    if (kind == QLatin1String("spxs")) {
        // khqk: the customer's balance before the slip; ljqkje: after it.
        const double b = db::valueToDouble(getYsyfYe(col("kh_sn"), QStringLiteral("kh")));
        const double yfje = db::valueToDouble(col("ls_yfje"));
        const double sfje = db::valueToDouble(col("ls_sfje"));
        const bool onAccount = col("ls_jsfs") == QLatin1String("1");
        // Both start from the current balance b and at most one is moved. Status 0 treats the slip
        // as not yet counted in b: with b 100, yfje 50 and sfje 20, khqk stays 100 and ljqkje is
        // 130. Status 1 treats it as already counted: with b 130 and the same amounts, ljqkje
        // stays 130 and khqk goes back to 100. A slip not on account shows b in both.
        double khqk = b, ljqkje = b;
        if (col("ls_status") == QLatin1String("0") && onAccount)
            ljqkje = b + yfje - sfje;
        if (col("ls_status") == QLatin1String("1") && onAccount)
            khqk = b - yfje + sfje;
        // Rounding to six decimals drops the residue that adding and subtracting doubles leaves,
        // which would otherwise show in the text.
        rep.setVariable(QStringLiteral("khqk"), db::numberToText(db::roundHalfAway(khqk, 6)));
        rep.setVariable(QStringLiteral("ljqkje"), db::numberToText(db::roundHalfAway(ljqkje, 6)));
    }

    // firstRow binds its argument under the fixed name :djh, which is why the partner queries use
    // that name for a supplier or customer key.
    if (k.purchase) {
        const auto p = firstRow(QStringLiteral("select * from jxc_ghsxx where ghs_sn=:djh"), col("ghs_sn"));
        rep.setVariable(QStringLiteral("ghsName"), p.value(QStringLiteral("ghs_name")));
        rep.setVariable(QStringLiteral("ghsLxr"), p.value(QStringLiteral("ghs_lxr")));
        rep.setVariable(QStringLiteral("ghsTele"), p.value(QStringLiteral("ghs_tele")));
        rep.setVariable(QStringLiteral("ghsAddress"), p.value(QStringLiteral("ghs_address")));
    } else {
        // khNote is set for spxs alone; a customer return goes without it.
        const auto p = firstRow(QStringLiteral("select * from jxc_khxx where kh_sn=:djh"), col("kh_sn"));
        rep.setVariable(QStringLiteral("khName"), p.value(QStringLiteral("kh_name")));
        rep.setVariable(QStringLiteral("khLxr"), p.value(QStringLiteral("kh_lxr")));
        rep.setVariable(QStringLiteral("khTele"), p.value(QStringLiteral("kh_tele")));
        rep.setVariable(QStringLiteral("khAddress"), p.value(QStringLiteral("kh_address")));
        if (kind == QLatin1String("spxs"))
            rep.setVariable(QStringLiteral("khNote"), p.value(QStringLiteral("kh_note")));
    }
    // Comes last because xsth has changed the sign of both amounts by now. yf and sf carry the
    // capitals, while xxyf and xxsf above carry the column texts as stored.
    rep.setVariable(QStringLiteral("yf"), getCapMoney(payable));
    rep.setVariable(QStringLiteral("sf"), getCapMoney(paid));
}

// Serves loss and gain slips alike. The caller's SQL must bind :djh and rename its date to rq and
// its note to dnote, since the two tables use different column prefixes. Nothing is cleared here,
// so variables this function does not name keep their earlier values.
void setLossPara(report::Report& rep, const QString& djh, const QString& title, const QString& sql)
{
    rep.setVariable(QStringLiteral("title"), title);
    const auto h = firstRow(sql, djh);
    rep.setVariable(QStringLiteral("jhDate"), h.value(QStringLiteral("rq")));
    rep.setVariable(QStringLiteral("aName"), h.value(QStringLiteral("a_name")));
    rep.setVariable(QStringLiteral("ckName"), h.value(QStringLiteral("ck_name")));
    rep.setVariable(QStringLiteral("uName"), h.value(QStringLiteral("u_name")));
    rep.setVariable(QStringLiteral("dNote"), h.value(QStringLiteral("dnote")));
}

// Splits and bundles: the goods taken apart or put together, its cost and quantity.
void setPartsPara(report::Report& rep, const QString& djh, const QString& p /* "cf" or "kb" */, const QString& table)
{
    // The prefix p is used inside the SQL as well as in the lookups below: "cf" makes the amount
    // a.cf_cbj*a.cf_sl. Should the number match several rows, the descending order makes firstRow
    // take the one with the highest id.
    const auto h = firstRow(QStringLiteral("select a.*,b.g_name,b.g_jm,c.ck_name,b.dw_name,b.gg_name,b.color_name,"
                                           "a.%1_cbj*a.%1_sl as zje,d.u_name,b.g_sccs from %2 a,jxc_goods b,"
                                           "jxc_ckxx c,jxc_user d where a.g_sn=b.g_sn and a.ck_sn=c.ck_sn "
                                           "and a.u_sn=d.u_sn and a.gl_djh=:djh order by a.id desc").arg(p, table), djh);
    auto v = [&](const QString& c) { return h.value(c); };
    // The date column repeats the prefix, cf_cfrq or kb_kbrq, so it cannot be built like the other
    // names from p and one common ending.
    rep.setVariable(QStringLiteral("jhDate"), v(p + (p == QLatin1String("cf") ? QStringLiteral("_cfrq") : QStringLiteral("_kbrq"))));
    rep.setVariable(QStringLiteral("aName"), v(QStringLiteral("a_name")));
    rep.setVariable(QStringLiteral("ckName"), v(QStringLiteral("ck_name")));
    rep.setVariable(QStringLiteral("uName"), v(QStringLiteral("u_name")));
    rep.setVariable(QStringLiteral("gName"), v(QStringLiteral("g_name")));
    rep.setVariable(QStringLiteral("gSn"), v(QStringLiteral("g_sn")));
    rep.setVariable(QStringLiteral("dwName"), v(QStringLiteral("dw_name")));
    rep.setVariable(QStringLiteral("ggName"), v(QStringLiteral("gg_name")));
    rep.setVariable(QStringLiteral("colorName"), v(QStringLiteral("color_name")));
    // The cf names are used for bundles too, so both kinds fill the same set of variables.
    rep.setVariable(QStringLiteral("cfCbj"), v(p + QStringLiteral("_cbj")));
    rep.setVariable(QStringLiteral("cfSl"), v(p + QStringLiteral("_sl")));
    // Rounded to a whole number, half away from zero: 12.5 becomes 13. When no row was found the
    // text stays empty and does not go through the number conversion.
    rep.setVariable(QStringLiteral("cfZje"), h.isEmpty() ? QString() : db::numberToText(db::roundHalfAway(db::valueToDouble(v(QStringLiteral("zje"))), 0)));
    rep.setVariable(QStringLiteral("cfNote"), v(p + QStringLiteral("_note")));
}

} // namespace

// Adds up and rounds to two decimals in the database, from the saved lines and not from a header
// column. It sets yf alone and clears nothing, so it can be called by itself or as part of
// setDjPrinPara.
void setTransferAmountPara(report::Report& rep, const QString& djh)
{
    // The table's total is the sum of the lines' amounts (at cost, or at the preset sale
    // price when transfers are valued so): the capitals say the same figure.
    const QString zje = getSqlValue(QStringLiteral("select round(sum(db_zje),2) from jxc_dbsp where gl_djh=:djh"),
                                    {{QStringLiteral(":djh"), djh}});
    rep.setVariable(QStringLiteral("yf"), getCapMoney(zje));
}

// The trade kinds are tried first and return at once. The branches after them leave existing
// variables alone, so a report object used for several documents keeps whatever the current branch
// does not overwrite. The comparison is exact, including lower case.
void setDjPrinPara(report::Report& rep, const QString& djh, const QString& kind)
{
    for (const auto& k : kTrade)
        if (kind == QLatin1String(k.kind)) {
            setTradePara(rep, k, djh);
            return;
        }
    if (kind == QLatin1String("kcdb")) {
        setTransferAmountPara(rep, djh);
        // The warehouse table is joined twice, once for each end of the transfer. The aliases dcck
        // and drck keep the two names apart, as both would otherwise arrive under ck_name in the
        // hash. A transfer with either warehouse record missing gives no row.
        const auto h = firstRow(QStringLiteral("select b.ck_name as dcck,c.ck_name as drck,d.u_name,a.* from "
                                               "jxc_kcdbd a,jxc_ckxx b,jxc_ckxx c,jxc_user d where a.ck_out=b.ck_sn "
                                               "and a.ck_in=c.ck_sn and a.u_sn=d.u_sn and a.gl_djh=:djh"), djh);
        rep.setVariable(QStringLiteral("jhDate"), h.value(QStringLiteral("db_dbrq")));
        rep.setVariable(QStringLiteral("uName"), h.value(QStringLiteral("u_name")));
        rep.setVariable(QStringLiteral("aName"), h.value(QStringLiteral("a_name")));
        rep.setVariable(QStringLiteral("ckOut"), h.value(QStringLiteral("dcck")));
        rep.setVariable(QStringLiteral("ckIn"), h.value(QStringLiteral("drck")));
        // The transfer is its out-warehouse's document (the one whose stock it moves out).
        rep.setVariable(QStringLiteral("ckName"), h.value(QStringLiteral("dcck")));
        rep.setVariable(QStringLiteral("checker"), h.value(QStringLiteral("db_checker")));
        rep.setVariable(QStringLiteral("Note"), h.value(QStringLiteral("db_note")));
    } else if (kind == QLatin1String("spbs")) {
        // The aliases rq and dnote are what setLossPara looks up. gl_djh stands without a table
        // prefix, which works as long as just one of the joined tables has such a column.
        setLossPara(rep, djh, QStringLiteral("商品报损单"),
                    QStringLiteral("select a.bs_bsrq as rq,a.bs_note as dnote,a.a_name,b.ck_name,c.u_name from "
                                   "jxc_bsd a,jxc_ckxx b,jxc_user c where a.ck_sn=b.ck_sn and a.u_sn=c.u_sn and gl_djh=:djh"));
    } else if (kind == QLatin1String("spby")) {
        setLossPara(rep, djh, QStringLiteral("商品报溢单"),
                    QStringLiteral("select a.by_byrq as rq,a.by_note as dnote,a.a_name,b.ck_name,c.u_name from "
                                   "jxc_byd a,jxc_ckxx b,jxc_user c where a.ck_sn=b.ck_sn and a.u_sn=c.u_sn and gl_djh=:djh"));
    } else if (kind == QLatin1String("spcf")) {
        setPartsPara(rep, djh, QStringLiteral("cf"), QStringLiteral("jxc_cfd"));
    } else if (kind == QLatin1String("spkb")) {
        setPartsPara(rep, djh, QStringLiteral("kb"), QStringLiteral("jxc_kbd"));
    } else if (kind == QLatin1String("kcpd")) {
        // Read without joins, so this branch sets no warehouse or user name, and a missing user
        // record cannot hide the header.
        const auto h = firstRow(QStringLiteral("select * from jxc_kcpd where gl_djh=:djh"), djh);
        rep.setVariable(QStringLiteral("jhDate"), h.value(QStringLiteral("pd_rq")));
        rep.setVariable(QStringLiteral("Note"), h.value(QStringLiteral("pd_note")));
        rep.setVariable(QStringLiteral("aName"), h.value(QStringLiteral("a_name")));
        rep.setVariable(QStringLiteral("checker"), h.value(QStringLiteral("pd_checker")));
    }
}

// Puts three parts together: a select that stops after an equals sign, the quoted number, and the
// sort order. The result has no parameters, so the caller can hand it to the query as it is. For
// BS and the number BS1 the text ends in a.gl_djh='BS1' order by a.id.
QString getDjPrinSql(const QString& djh, const QString& prefix)
{
    // Built once, on the first call. Each first part must end in "=" and each second part begin
    // with a space, or the joined text is not valid SQL. BS and BY rename their columns to the
    // same sl, dj, zje and dnote, so both can be read under one set of names. In XS, ifnull is
    // needed because joining a null mark with || would make the whole goods name null.
    static const QHash<QString, QPair<QString, QString>> pieces = {
        // A gift line's mark follows the goods name; lines at discount rate 0 are left out.
        {QStringLiteral("XS"), {QStringLiteral("select a.*,(b.g_name||ifnull(a.t_zp,'')) as g_name,b.dw_name,b.gg_name,b.color_name,a.ls_taxdj*a.ls_dzl as sj,b.g_sptm,b.g_bz "
                                               "from jxc_lsxssp a,jxc_goods b where a.ls_dzl>0 and a.g_sn=b.g_sn and a.gl_djh="), QStringLiteral(" order by a.id")}},
        {QStringLiteral("XT"), {QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sptm,b.g_bz from jxc_xsthsp a,jxc_goods b where "
                                               "a.g_sn=b.g_sn and a.gl_djh="), QStringLiteral(" order by a.id")}},
        {QStringLiteral("CJ"), {QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sptm,b.g_bz from jxc_jhsp a,jxc_goods b where a.g_sn=b.g_sn "
                                               "and a.g_sn<>'' and a.j_sn="), QStringLiteral(" order by a.id")}},
        {QStringLiteral("CT"), {QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sptm,b.g_bz from jxc_thsp a,jxc_goods b where a.g_sn=b.g_sn "
                                               "and a.gl_djh="), QStringLiteral(" order by a.id")}},
        {QStringLiteral("DB"), {QStringLiteral("select b.*,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_sptm from jxc_goods a,jxc_dbsp b where a.g_sn=b.g_sn and "
                                               "b.gl_djh="), QStringLiteral(" order by b.id")}},
        {QStringLiteral("BS"), {QStringLiteral("select a.bs_sl as sl,a.bs_dj as dj,a.bs_zje as zje,a.bs_note as dnote,a.gl_djh,b.g_name,b.dw_name,b.gg_name,"
                                               "b.color_name,a.g_sn from jxc_bssp a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh="), QStringLiteral(" order by a.id")}},
        {QStringLiteral("BY"), {QStringLiteral("select a.by_sl as sl,a.by_dj as dj,a.by_zje as zje,a.by_note as dnote,a.gl_djh,b.g_name,b.dw_name,b.gg_name,"
                                               "b.color_name,a.g_sn from jxc_bysp a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh="), QStringLiteral(" order by a.id")}},
        {QStringLiteral("CF"), {QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,c.ck_name from jxc_cfsp a,jxc_goods b,jxc_ckxx c where "
                                               "a.g_sn=b.g_sn and a.ck_sn=c.ck_sn and a.gl_djh="), QStringLiteral(" order by a.id")}},
        {QStringLiteral("KB"), {QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,c.ck_name from jxc_kbsp a,jxc_goods b,jxc_ckxx c where "
                                               "a.g_sn=b.g_sn and a.ck_sn=c.ck_sn and a.gl_djh="), QStringLiteral(" order by a.id")}},
        {QStringLiteral("PD"), {QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sptm,a.pd_sl-a.kc_sl as cysl from jxc_kcpdsp a,jxc_goods b where "
                                               "a.g_sn=b.g_sn and gl_djh="), QStringLiteral(" order by a.id desc")}},
    };
    const auto it = pieces.find(prefix);
    // The lookup is exact, so "xs" is as unknown as any other text. Callers have to test for the
    // empty result before opening a query with it.
    if (it == pieces.end())
        return QString();
    return it->first + quotedStr(djh) + it->second;
}

// file is joined to the folder as given and so has to include its extension. The query is bound by
// address: it need not be open yet, but it must live as long as the report uses it.
void loadDjReport(report::Report& rep, const QString& file)
{
    rep.loadFromFile(appDir() + QStringLiteral("report/") + file);
    rep.setDataSet(QStringLiteral("frxDBDataset1"), &DM().Q(QStringLiteral("Q_GoodsPrin")));
    // The print job is named by the document's number, which its lines carry (a
    // waybill by its document's, else by the carrier's number).
    rep.setDocumentNumber([] {
        // Fetched anew at each call, so the name follows the lines loaded at that moment and not
        // those present when the template was loaded.
        const db::DataSet& lines = DM().Q(QStringLiteral("Q_GoodsPrin"));
        // A closed or empty query has no row 0 to read.
        if (!lines.active() || lines.rowCount() == 0)
            return QString();
        // The order matters: a document number in gl_djh or j_sn wins over kd_dh. A column that is
        // absent or blank in the first line is passed over. Trimming serves the test only; the
        // text is returned with its blanks.
        for (const char* field : {"gl_djh", "j_sn", "kd_dh"})
            if (const int c = lines.fieldIndex(QLatin1String(field)); c >= 0 && !lines.cellText(0, c).trimmed().isEmpty())
                return lines.cellText(0, c);
        return QString();
    });
}
