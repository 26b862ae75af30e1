/*
 * Writes point-of-sale receipts and returns into the data file and hands the same documents back
 * as values. generate adds the master rows, draws receipts from the seeded Rng, then draws returns
 * out of those receipts, and passes each document to write as soon as it is numbered. write stores
 * a Doc as it stands: header, lines and, on request, ledger rows and a slip header. A Doc holds
 * positive figures for returns too; the minus sign is applied only where ledger, slip and stock
 * rows are written.
 */
#include "pos_rows.h"

#include "foundation/dbo/tabledef.h"
#include "foundation/dcomm.h"
#include "foundation/numbering.h"

#include <QTime>
#include <cmath>
#include <random>

namespace pos_rows {

namespace {

// The Chinese texts are UTF-8 and must be read with fromUtf8; sn is plain ASCII, so Latin-1
// conversions do for it.
struct GoodsRow {
    const char* sn;
    const char* name;
    const char* jm;
    const char* author;
    const char* press;
    double price;
    double cost;
};

// The order is part of what a seed means: goods() lists the codes in this order and generate picks
// them by index, so moving or adding a row changes the generated documents.
const GoodsRow kGoods[] = {
    {"10000001", "三国演义", "SGYY", "罗贯中", "人民文学出版社", 39.5, 25.0},
    {"10000002", "红楼梦", "HLM", "曹雪芹", "人民文学出版社", 59.8, 36.0},
    {"10000003", "围城", "WC", "钱锺书", "三联书店", 28.0, 16.8},
    {"10000004", "平凡的世界", "PFDSJ", "路遥", "北京十月文艺出版社", 108.0, 70.0},
    {"10000005", "边城", "BC", "沈从文", "译林出版社", 19.9, 11.5},
    {"10000006", "活着", "HZ", "余华", "作家出版社", 35.0, 21.0},
};

// Rounds to two decimals, halves away from zero, and so drops the binary residue of a product such
// as 59.8 * 0.9, leaving 53.82.
double round2(double v) { return std::round(v * 100.0) / 100.0; }

// The key is bound to ?1. A row whose selected column is empty counts as missing, so the callers
// select the key column itself.
bool exists(const QString& sql, const QString& key)
{
    return !getSqlValue(sql, {{QString(), key}}).isEmpty();
}

// An unknown code gives a row of empty texts and zero prices, so the callers need no null check.
const GoodsRow& goodsRow(const QString& sn)
{
    for (const GoodsRow& g : kGoods)
        if (sn == QLatin1String(g.sn))
            return g;
    // Static, because the function returns a reference that must outlive the call.
    static const GoodsRow none{"", "", "", "", "", 0, 0};
    return none;
}

// The standard fixes the number sequence of mt19937 but not that of its distributions, hence the
// plain remainder in between. hi must not be below lo: with hi = lo - 1 the divisor would be 0.
class Rng {
public:
    explicit Rng(unsigned seed) : m_gen(seed) {}
    // An integer from lo to hi, both included.
    int between(int lo, int hi) { return lo + int(m_gen() % unsigned(hi - lo + 1)); }

private:
    std::mt19937 m_gen;
};

// Adds the ledger row of one line. Two copies at 39.5 with unit cost 25 give cost 50, amount 79
// and profit 29; as a return the same line gives quantity -2, cost -50, amount -79 and profit -29.
void writeLedger(const Doc& d, const Line& l)
{
    const GoodsRow& g = goodsRow(l.gSn);
    const double sign = d.isReturn() ? -1.0 : 1.0;
    const double zcb = round2(l.cbj * l.sl);
    const double lr = d.isReturn() ? zcb - l.zje : l.zje - zcb;
    // The values are bound by position, so the list below must keep the order of ?1 to ?20. Some
    // serve several columns: ?7 is the unit price in three of them, ?12 the amount in two, ?14 the
    // cashier in two. The warehouse and customer names are looked up by code and stay null when
    // there is no such row.
    execSql(QStringLiteral(
                "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,gl_cbj,gl_zcb,"
                "gl_sl,gl_dzl,gl_zje,gl_je,gl_tax,gl_taxdj,gl_taxje,gl_lsj,gl_lr,gl_checker,gl_chkrq,u_name,a_name,"
                "ck_sn,ck_name,ghs_sn,ghs_name,gg_name,color_name,gl_fdmc,gl_sqsl,gl_sqje,gl_pjjj,gl_kc,gl_kczje) "
                "values (?1,?2,?3,?4,?5,?6,'本',?7,?8,?9,?10,?11,?12,?12,0,?7,0,?7,?13,?14,?15,?16,?14,?17,"
                "(select ck_name from jxc_ckxx where ck_sn=?17),?18,(select kh_name from jxc_khxx where kh_sn=?18),"
                "?19,?20,'99',0,0,0,0,0)"),
            {{QString(), d.isReturn() ? QStringLiteral("xt") : QStringLiteral("xs")},
             {QString(), d.djh},
             {QString(), d.xsrq},
             {QString(), l.gSn},
             {QString(), QString::fromUtf8(g.name)},
             {QString(), QString::fromUtf8(g.jm)},
             {QString(), l.dj},
             {QString(), l.cbj},
             {QString(), sign * zcb},
             {QString(), sign * l.sl},
             {QString(), l.dzl},
             {QString(), sign * l.zje},
             {QString(), lr},
             {QString(), d.cashier},
             {QString(), d.day()},
             {QString(), userName(d.uSn)},
             {QString(), d.ckSn},
             {QString(), d.khSn},
             {QString(), QString::fromUtf8(g.author)},
             {QString(), QString::fromUtf8(g.press)}});
}

// Times run from 08:00:00 to 21:59:59, zero-padded so that the texts sort in time order.
QString timeText(Rng& rng)
{
    return QTime(rng.between(8, 21), rng.between(0, 59), rng.between(0, 59)).toString(QStringLiteral("hh:mm:ss"));
}

// Both ends can be drawn: from the 1st to the 10th the span is 9 and the offset 0 to 9. An empty
// or reversed range gives `from` and uses up no random number.
QDate pickDay(Rng& rng, const QDate& from, const QDate& to)
{
    const int span = int(from.daysTo(to));
    return span <= 0 ? from : from.addDays(rng.between(0, span));
}

} // namespace

double Doc::qty() const
{
    double s = 0;
    for (const Line& l : lines)
        s += l.sl;
    return s;
}

// A plain floating-point sum; generate rounds it before storing it in the header.
double Doc::amount() const
{
    double s = 0;
    for (const Line& l : lines)
        s += l.zje;
    return s;
}

// The position in this list also decides the a_sn code that addMasters gives each name.
QStringList cashiers() { return {QStringLiteral("王丽"), QStringLiteral("王丽华"), QStringLiteral("赵强")}; }

QStringList goods()
{
    QStringList out;
    for (const GoodsRow& g : kGoods)
        out << QString::fromLatin1(g.sn);
    return out;
}

// These codes must match the member rows in addMasters, since generate puts them into documents
// without looking them up.
QStringList members() { return {QStringLiteral("100002"), QStringLiteral("100003"), QStringLiteral("100004")}; }

QString goodsName(const QString& gSn) { return QString::fromUtf8(goodsRow(gSn).name); }

// Read from the table, so the salesperson's row must exist before ledger rows are written for a
// document.
QString userName(const QString& uSn)
{
    return getSqlValue(QStringLiteral("select u_name from jxc_user where u_sn=?1"), {{QString(), uSn}});
}

// Each row is inserted only if its key is missing. The call can therefore be repeated, and a row
// already present keeps its own values even where they differ from these. Goods class 1000, member
// class 100001 and salesperson 100001 are named but not inserted here.
void addMasters()
{
    const QStringList names = cashiers();
    for (int i = 0; i < names.size(); ++i) {
        // The check goes by name while the code comes from the position, so the third name gets
        // 100004 whether or not the first two were already there.
        if (exists(QStringLiteral("select a_name from jxc_admin where a_name=?1"), names[i]))
            continue;
        execSql(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values (?1,?2,'100001','',0)"),
                {{QString(), QString::number(100002 + i)}, {QString(), names[i]}});
    }
    if (!exists(QStringLiteral("select u_sn from jxc_user where u_sn=?1"), QStringLiteral("100002")))
        insertRow("jxc_user", {{"u_sn", "100002"}, {"u_name", "导购小刘"}, {"u_jm", "DGXL"}, {"u_duty", ""},
                               {"u_tele", ""}, {"u_address", ""}, {"u_tc", 0}, {"u_cgpl", 0}, {"u_xspl", 0},
                               {"u_cg", 0}, {"u_xs", 1}, {"u_kc", 0}});
    for (const GoodsRow& g : kGoods) {
        if (exists(QStringLiteral("select g_sn from jxc_goods where g_sn=?1"), QString::fromLatin1(g.sn)))
            continue;
        // Author and press go into gg_name and color_name, the same two columns that writeLedger
        // fills in the ledger.
        insertRow("jxc_goods", {{"g_sn", g.sn}, {"g_name", QString::fromUtf8(g.name)}, {"g_jm", g.jm},
                                {"g_jj", g.cost}, {"g_sj", g.price}, {"g_lsj", g.price}, {"g_cbj", g.cost},
                                {"g_pjjj", g.cost}, {"g_kc", 0}, {"g_jy", 0}, {"gc_sn", "1000"}, {"gc_cid", 2},
                                {"dw_name", "本"}, {"gg_name", QString::fromUtf8(g.author)},
                                {"color_name", QString::fromUtf8(g.press)}, {"g_sptm", g.sn}});
    }
    if (!exists(QStringLiteral("select hl_sn from jxc_hyfl where hl_sn=?1"), QStringLiteral("100002")))
        insertRow("jxc_hyfl", {{"hl_sn", "100002"}, {"hl_name", "金卡会员"}, {"hl_zk", 0.9}, {"hl_jfxx", 101.0},
                               {"hl_jfsx", 500.0}});
    struct M {
        const char* sn;
        const char* bh;
        const char* name;
        const char* jm;
        const char* hl;
    };
    // The second member belongs to class 100002, which is inserted just above if it was missing.
    const M ms[] = {{"100002", "8001", "李明", "LM", "100001"},
                    {"100003", "8002", "王芳", "WF", "100002"},
                    {"100004", "8003", "张伟", "ZW", "100001"}};
    for (const M& m : ms) {
        if (exists(QStringLiteral("select hy_sn from jxc_hyxx where hy_sn=?1"), QString::fromLatin1(m.sn)))
            continue;
        insertRow("jxc_hyxx", {{"hy_sn", m.sn}, {"hy_bh", m.bh}, {"hy_name", QString::fromUtf8(m.name)},
                               {"hy_jm", m.jm}, {"hl_sn", m.hl}, {"hh_sn", "100001"}, {"hy_status", 1},
                               {"hy_jf", 0.0}, {"hy_zhje", 100.0}, {"hy_ye", 0.0}, {"hy_zje", 0.0},
                               {"hy_jrrq", "2015-01-01"}, {"hy_sj", 0}, {"hy_qx", 0}});
    }
}

// Nothing is recomputed or checked here: the totals, tenders and number must already agree in the
// Doc. With `ledger` the salesperson must exist too, as the ledger row takes the name from the
// table.
void write(const Doc& d, bool ledger, bool slip)
{
    const bool ret = d.isReturn();
    const QString head = ret ? QStringLiteral("jxc_posthd") : QStringLiteral("jxc_posxsd");
    // Both header tables have the same columns, so only the table name is filled in, through %1;
    // the ?n marks are left for binding. pos_yhje is the discount without the rounding-off, that
    // is pos_yhzkje less pos_mlje, and ?19 fills both pos_bcjf and pos_zjf.
    execSql(QStringLiteral("insert into %1 (gl_djh,hy_sn,pos_xsrq,kh_sn,ck_sn,pos_yfje,pos_sfje,pos_mlje,a_name,u_sn,"
                           "pos_note,pos_zffs,pos_xj,pos_czk,pos_yhk,pos_djq,pos_yhje,pos_yhzkje,pos_rjid,pos_bcjf,"
                           "pos_jfye,pos_zlje,pos_zjf) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,"
                           "?16,?17,?18,'',?19,0,0,?19)")
                .arg(head),
            {{QString(), d.djh},
             {QString(), d.hySn},
             {QString(), d.xsrq},
             {QString(), d.khSn},
             {QString(), d.ckSn},
             {QString(), d.yfje},
             {QString(), d.sfje},
             {QString(), d.mlje},
             {QString(), d.cashier},
             {QString(), d.uSn},
             {QString(), d.note},
             {QString(), d.zffs},
             {QString(), d.xj},
             {QString(), d.czk},
             {QString(), d.yhk},
             {QString(), d.djq},
             {QString(), round2(d.yhzkje - d.mlje)},
             {QString(), d.yhzkje},
             {QString(), d.bcjf}});
    for (const Line& l : d.lines) {
        // One list serves both line tables. The tenth value is the discounted unit price, for
        // example 39.5 * 0.9 = 35.55; the eleventh is used by returns only, so the receipt
        // statement gets the first ten.
        const db::Params p{{QString(), d.djh},         {QString(), l.gSn},          {QString(), l.dj},
                           {QString(), l.sl},          {QString(), l.zje},          {QString(), d.cashier},
                           {QString(), l.dzl},         {QString(), l.cbj},          {QString(), round2(l.cbj * l.sl)},
                           {QString(), round2(l.dj * l.dzl)}, {QString(), l.xssl}};
        if (ret)
            execSql(QStringLiteral("insert into jxc_posthsp (gl_djh,g_sn,pos_dj,pos_sl,pos_zje,a_name,pos_dzl,pos_cbj,"
                                   "pos_zcb,pos_lsj,pos_zhje,pos_xssl) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?3,?10,?11)"),
                    p);
        else
            execSql(QStringLiteral("insert into jxc_posxssp (gl_djh,g_sn,pos_dj,pos_sl,pos_zje,a_name,pos_dzl,pos_cbj,"
                                   "pos_zcb,pos_lsj,pos_zhje) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?3,?10)"),
                    p.mid(0, 10));
        if (ledger)
            writeLedger(d, l);
    }
    if (slip) {
        // On a return slip the two totals are negated, while the tenders below are stored as the
        // Doc has them.
        const double sign = ret ? -1.0 : 1.0;
        // Both statements take the same fourteen values in the same order, so a change to one must
        // keep the other in step. The date is stored without the time.
        execSql(ret ? QStringLiteral("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,th_sfje,u_sn,a_name,"
                                     "th_status,hy_sn,pos_zffs,pos_xj,pos_czk,pos_yhk,pos_djq,pos_rjid) values "
                                     "(?1,?2,?3,?4,?5,?6,?7,?8,1,?9,?10,?11,?12,?13,?14,'')")
                    : QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,u_sn,a_name,"
                                     "ls_status,ls_dhbz,hy_sn,pos_zffs,pos_xj,pos_czk,pos_yhk,pos_djq,pos_rjid) values "
                                     "(?1,?2,?3,?4,?5,?6,?7,?8,1,1,?9,?10,?11,?12,?13,?14,'')"),
                {{QString(), d.djh},
                 {QString(), d.khSn},
                 {QString(), d.ckSn},
                 {QString(), d.day()},
                 {QString(), sign * d.yfje},
                 {QString(), sign * d.sfje},
                 {QString(), d.uSn},
                 {QString(), d.cashier},
                 {QString(), d.hySn},
                 {QString(), d.zffs},
                 {QString(), d.xj},
                 {QString(), d.czk},
                 {QString(), d.yhk},
                 {QString(), d.djq}});
    }
}

// The signed quantity is subtracted: a sale of 2 lowers the stock by 2, a return of 2 subtracts -2
// and so raises it. An update changes existing rows only, and addMasters creates no stock rows, so
// the test must have them in place.
void writeAsTill(const Doc& d, bool slip)
{
    write(d, true, slip);
    const double sign = d.isReturn() ? -1.0 : 1.0;
    for (const Line& l : d.lines)
        execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-?3,kc_zsl=kc_zsl-?3 where g_sn=?1 and ck_sn=?2"),
                {{QString(), l.gSn}, {QString(), d.ckSn}, {QString(), sign * l.sl}});
}

// All choices come from one generator in a fixed sequence, so an added, removed or moved draw
// changes everything that follows it for the same seed.
std::vector<Doc> generate(const Options& o)
{
    addMasters();
    Rng rng(o.seed);
    const QDate today = QDate::currentDate();
    // The default period depends on the current date; a test that needs the same rows on any day
    // must set both dates.
    const QDate from = o.from.isValid() ? o.from : QDate(today.year(), today.month(), 1);
    const QDate to = o.to.isValid() ? o.to : today;
    const QStringList names = cashiers();
    const QStringList codes = goods();
    const QStringList hy = members();
    std::vector<Doc> out;

    // Picks the header table that belongs to the prefix. Each document is written before the next
    // number is asked for, so the table already holds the earlier ones.
    auto number = [](const QString& prefix, const QString& day) {
        return getNewDjhByDate(prefix == QLatin1String("XS") ? QStringLiteral("jxc_posxsd") : QStringLiteral("jxc_posthd"),
                               QStringLiteral("gl_djh"), prefix, day);
    };

    for (int i = 0; i < o.receipts; ++i) {
        Doc d;
        const QDate day = pickDay(rng, from, to);
        d.xsrq = day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + timeText(rng);
        d.djh = number(QStringLiteral("XS"), d.day());
        const int who = rng.between(0, hy.size());   // hy.size() = no member
        d.hySn = who < hy.size() ? hy[who] : QString();
        d.cashier = names[rng.between(0, names.size() - 1)];
        d.uSn = rng.between(0, 1) ? QStringLiteral("100002") : QStringLiteral("100001");
        // Goods are taken out of the pool as they are drawn, so none appears twice on a receipt
        // and a receipt ends at six lines however large maxLines is.
        QStringList pool = codes;
        // The lower bound of 1 keeps a maxLines of zero or less from giving between an empty
        // range.
        const int n = rng.between(1, std::max(1, o.maxLines));
        double list = 0;
        for (int k = 0; k < n && !pool.isEmpty(); ++k) {
            const GoodsRow& g = goodsRow(pool.takeAt(rng.between(0, pool.size() - 1)));
            Line l;
            l.gSn = QString::fromLatin1(g.sn);
            l.dj = g.price;
            l.cbj = g.cost;
            // 1.0 stands twice, so about half the lines carry no discount. The rate does not
            // depend on the member.
            static const double rates[] = {1.0, 1.0, 0.9, 0.8};
            l.dzl = rates[rng.between(0, 3)];
            l.sl = rng.between(1, 3);
            l.zje = round2(l.dj * l.dzl * l.sl);
            list += round2(l.dj * l.sl);
            d.lines.push_back(l);
        }
        d.yfje = round2(d.amount());
        // Cuts the total down to a tenth: 3 copies at 19.9 with rate 0.9 make 53.73, so mlje is
        // 0.03, sfje 53.7 and yhzkje 0.03 + 59.7 - 53.73 = 6. The 1e-6 keeps a total already on a
        // tenth from losing another when its product lands just below a whole number.
        d.mlje = round2(d.yfje - std::floor(d.yfje * 10.0 + 1e-6) / 10.0);
        d.sfje = round2(d.yfje - d.mlje);
        d.yhzkje = round2(d.mlje + list - d.yfje);
        switch (rng.between(0, 4)) {
        case 0: d.zffs = 1; d.xj = d.sfje; break;
        case 1:
            // czk is used only with a member; without one the receipt is paid as in case 0.
            if (d.hySn.isEmpty()) {
                d.zffs = 1;
                d.xj = d.sfje;
            } else {
                d.zffs = 2;
                d.czk = d.sfje;
            }
            break;
        case 2: d.zffs = 3; d.yhk = d.sfje; break;
        case 3: d.zffs = 4; d.djq = d.sfje; break;
        default:
            d.zffs = 5;
            d.xj = round2(d.sfje / 2);
            // Taken as the remainder, so the two tenders add up to sfje: 53.7 splits into 26.85
            // and 26.85.
            d.yhk = round2(d.sfje - d.xj);
        }
        // Whole units of the amount paid, 53 for 53.7, and 0 without a member.
        d.bcjf = d.hySn.isEmpty() ? 0 : std::floor(d.sfje);
        write(d, o.ledger, o.slips);
        out.push_back(d);
    }

    // Fixed before the loop because returns are appended to the same vector; the index then
    // reaches receipts only. Without receipts no return is made.
    const int sold = int(out.size());
    for (int i = 0; i < o.returns && sold > 0; ++i) {
        // r and s point into `out`, and the push_back at the end of the pass may move its
        // elements, so neither may be used after it.
        const Doc& r = out[size_t(rng.between(0, sold - 1))];
        const Line& s = r.lines[size_t(rng.between(0, int(r.lines.size()) - 1))];
        Doc d;
        // The range starts at the receipt's own day, so a return is never dated on an earlier day.
        const QDate day = pickDay(rng, QDate::fromString(r.day(), QStringLiteral("yyyy-MM-dd")), to);
        d.xsrq = day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + timeText(rng);
        d.djh = number(QStringLiteral("XT"), d.day());
        d.hySn = r.hySn;
        d.cashier = names[rng.between(0, names.size() - 1)];
        d.uSn = r.uSn;
        Line l = s;
        l.xssl = s.sl;
        l.sl = rng.between(1, int(s.sl));
        // A share of the discounted amount: 2 of 3 copies sold for 53.73 give back 35.82, and
        // yhzkje below becomes 39.8 - 35.82 = 3.98.
        l.zje = round2(s.zje / s.sl * l.sl);
        d.lines.push_back(l);
        // Returns have no rounding-off, so mlje stays 0, and they are paid out wholly in xj
        // whatever tender the receipt used.
        d.yfje = d.sfje = l.zje;
        d.xj = d.sfje;
        d.zffs = 1;
        d.yhzkje = round2(l.dj * l.sl - l.zje);
        write(d, o.ledger, o.slips);
        out.push_back(d);
    }
    return out;
}

} // namespace pos_rows
