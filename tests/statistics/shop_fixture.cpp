/*
 * Seeds the shop's master data and posts purchase and sales documents to it while keeping a second
 * set of books in memory. A posting method writes the line rows, then the header with their summed
 * total, then runs the program's audit on the document number, and last calls record(), which
 * appends the figures computed here to `posted`. The helpers sum, expected and count read `posted`
 * alone; actual() turns a list's rows into the same Totals shape, and expectTotals compares the
 * two. SetUp must come before any posting, because the documents refer to the codes it inserts.
 */
#include "shop_fixture.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "purchasing/cgjh_post.h"
#include "purchasing/cgth_post.h"
#include "sales/spxs_post.h"
#include "sales/xsth_post.h"

#include <gtest/gtest.h>

namespace stats_test {

namespace {

// The names are left empty because the statements use plain ? marks: the values bind by position,
// so their order must match the marks.
Params params(const QList<QVariant>& args)
{
    Params ps;
    for (const QVariant& a : args)
        ps.append({QString(), a});
    return ps;
}

void exec(const char* sql, const QList<QVariant>& args = {}) { execSql(QString::fromUtf8(sql), params(args)); }

struct Amounts {
    double je, taxje, zje, taxdj;
};
// For 10 pieces at 15 with 13 percent tax: je 150, taxje 19.5, zje 169.5 and taxdj 16.95. The tax
// is a double, so dividing by 100 keeps the fraction.
Amounts amounts(const Line& l)
{
    const double je = l.dj * l.sl;
    const double taxje = je * l.tax / 100;
    // Filled by position, so the order must stay that of the struct's fields.
    return {je, taxje, je + taxje, l.dj * (1 + l.tax / 100)};
}

} // namespace

void ShopTest::SetUp()
{
    DbTest::SetUp();
    loginAName = QStringLiteral("admin");
    loginASn = QStringLiteral("100001");
    loginRSn = QStringLiteral("100001");
    // These settings are globals; giving them fixed values keeps what a data file or an earlier
    // test left there out of the results.
    for (QString* s : {&csKc, &csKp, &csSprk, &csSpck, &csXsjgts, &csCgyh, &csShtc})
        *s = QStringLiteral("0");
    csHs = QStringLiteral("1");
    qxShowCbj = qxShowSj = true;
    hooks = std::make_unique<testing_support::ScriptedHooks>();

    // The codes added here start at 100002. buildShop also uses warehouse, customer and
    // salesperson 100001, which are not inserted here and must already be in the data file.
    exec("insert into jxc_ckxx (ck_sn,ck_name,ck_jm,ck_asn,ck_default,ck_pos) values ('100002','分仓库','FCK','100002,',0,0)");
    exec("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lxr,ghs_tele,ghs_address,ghs_lwje,ghs_default,ck_sn,ghs_forbid,"
         "gt_name,z_name) values ('100002','新华书店','XHSD','王经理','0551-1','长江路1号',0,0,'-1',0,'A级供货商','省会地区'),"
         "('100003','书海出版社','SHCBS','赵编辑','0551-2','黄山路2号',0,0,'-1',0,'B级供货商','地市区域'),"
         "('100004','远方书局','YFSJ','','','',0,0,'-1',0,'C级供货商','其他区域')");
    exec("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lxr,kh_tele,kh_address,kh_lwje,kh_default,ck_sn,kh_forbid,kt_sn,"
         "kt_name,z_name) values ('100002','育才中学','YCZX','陈老师','0551-3','学府路3号',0,0,'-1',0,'1001','一级','省会地区'),"
         "('100003','阳光书屋','YGSW','林店长','0551-4','望江路4号',0,0,'-1',0,'1002','二级','地市区域')");
    exec("insert into jxc_user (u_sn,u_name,u_jm,u_tc,u_cg,u_xs,u_kc) values ('100002','李四','LS',0,1,1,0)");
    // gc_pid holds the gc_cid of the parent class: 1001001 has gc_pid 3, the gc_cid of 1001, which
    // makes it a sub-class, while 1002 stands beside 1001.
    exec("insert into jxc_goodsclass (gc_sn,gc_name,gc_jm,gc_pid,gc_cid) values ('1001','文学','WX',1,3),"
         "('1001001','小说','XS',3,4),('1002','教辅','JF',1,5)");
    // Stock and average cost start at 0 and the supplier is empty, so what a test later finds
    // there was put there by the posted documents. The gc_sn and gc_cid of a goods must name the
    // same class row.
    exec("insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,gc_cid,dw_name,gg_name,color_name,g_jj,g_sj,g_kc,g_pjjj,g_jy,"
         "g_cgpl,g_xspl,g_scjj,ghs_sn) values "
         "('10010001','红楼梦','HLM','1001',3,'本','曹雪芹','人民文学出版社',20,35,0,0,0,0,0,0,''),"
         "('10010002','三国演义','SGYY','1001001',4,'本','罗贯中','中华书局',15,25,0,0,0,0,0,0,''),"
         "('10020001','数学练习','SXLX','1002',5,'册','编写组','教育出版社',8,12,0,0,0,0,0,0,''),"
         "('10020002','旧版词典','JBCD','1002',5,'本','编委会','商务印书馆',10,18,0,0,1,0,0,0,'')");
}

void ShopTest::TearDown()
{
    // The hooks go before the base fixture takes its own things down, in the reverse order of
    // SetUp.
    hooks.reset();
    DbTest::TearDown();
}

QString ShopTest::val(const QString& sql, const QList<QVariant>& args) { return getSqlValue(sql, params(args)); }

QString ShopTest::goodsClass(const QString& g)
{
    return val(QStringLiteral("select gc_sn from jxc_goods where g_sn=?"), {g});
}

// Reads the supplier at the moment of the call, so the answer depends on which purchases have been
// posted by then.
QString ShopTest::goodsSupplier(const QString& g)
{
    return val(QStringLiteral("select ghs_sn from jxc_goods where g_sn=?"), {g});
}

void ShopTest::record(const QString& flag, const Doc& d, const QString& partyName)
{
    // Documents are entered with positive quantities and the sign is applied here. A customer
    // return of 1 at 35 with cost 20 is kept as sl -1, je -35, zcb -20 and lr -15.
    const double sign = flag == QLatin1String("ct") || flag == QLatin1String("xt") ? -1 : 1;
    const bool sales = flag == QLatin1String("xs") || flag == QLatin1String("xt");
    for (const Line& l : d.lines) {
        const Amounts a = amounts(l);
        Posted p;
        p.flag = flag;
        p.djh = d.djh;
        p.date = d.date;
        p.party = d.party;
        p.partyName = partyName;
        p.ck = d.ck;
        p.ckName = val(QStringLiteral("select ck_name from jxc_ckxx where ck_sn=?"), {d.ck});
        p.user = d.user;
        p.userName = val(QStringLiteral("select u_name from jxc_user where u_sn=?"), {d.user});
        p.g = QString::fromLatin1(l.g);
        // A gift line keeps the goods code but gets the mark behind its name, so grouping by name
        // separates gifts from paid lines and grouping by code does not.
        p.gName = val(QStringLiteral("select g_name from jxc_goods where g_sn=?"), {p.g}) + QString::fromUtf8(l.zp);
        p.sl = sign * l.sl;
        p.je = sign * a.je;
        p.zje = sign * a.zje;
        p.taxje = sign * a.taxje;
        p.zcb = sales ? sign * l.cbj * l.sl : 0;
        // Sales earn the net amount less the cost; purchases earn nothing.
        p.lr = sales ? sign * (a.je - l.cbj * l.sl) : 0;
        posted.push_back(p);
    }
}

// The header is written with j_status 0, so the document is still pending when the audit gets it.
void ShopTest::purchase(const Doc& d)
{
    double total = 0;
    for (const Line& l : d.lines) {
        const Amounts a = amounts(l);
        exec("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_dzl,jh_tax,jh_taxdj,jh_je,jh_taxje,jh_zje,jh_rksl,jh_qxsl,a_name) "
             "values (?,?,?,?,1,?,?,?,?,?,?,0,'admin')",
             {d.djh, l.g, l.dj, l.sl, l.tax, a.taxdj, a.je, a.taxje, a.zje, l.sl});
        // The header total includes tax: the first receipt of buildShop gives 200 + 169.5 + 160 +
        // 50 = 579.5.
        total += a.zje;
    }
    exec("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,j_yhje,j_hkje,j_fpno,j_fpje,j_yf,"
         "j_bzf,j_yffs,j_status,j_jsfs,j_kmmc) values (?,?,?,?,?,0,?,'','admin',0,0,'',0,0,0,'',0,1,'现金')",
         {d.djh, d.party, d.ck, d.date, total, d.user});
    // A fatal assertion leaves this method alone: a refused document is not recorded, but the
    // caller goes on with its next one.
    ASSERT_TRUE(checkCgjhDj(d.djh)) << d.djh.toStdString();
    record(QStringLiteral("cj"), d, val(QStringLiteral("select ghs_name from jxc_ghsxx where ghs_sn=?"), {d.party}));
}

void ShopTest::purchaseReturn(const Doc& d)
{
    double total = 0;
    for (const Line& l : d.lines) {
        const Amounts a = amounts(l);
        exec("insert into jxc_thsp (gl_djh,g_sn,th_dj,th_sl,th_dzl,th_tax,th_taxdj,th_je,th_taxje,th_zje,a_name) "
             "values (?,?,?,?,1,?,?,?,?,?,'admin')",
             {d.djh, l.g, l.dj, l.sl, l.tax, a.taxdj, a.je, a.taxje, a.zje});
        total += a.zje;
    }
    // The lines hold positive amounts and the header the negated total: returning 2 at 15 with 13
    // percent tax stores 33.9 on the line and -33.9 in th_yfje.
    exec("insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,th_hkje,u_sn,th_note,th_status,th_jsfs,"
         "th_kmmc,th_fpno,th_fpje,a_name) values (?,?,?,?,?,0,0,?,'',0,1,'现金','',0,'admin')",
         {d.djh, d.party, d.ck, d.date, -total, d.user});
    ASSERT_TRUE(checkCgthDj(d.djh)) << d.djh.toStdString();
    record(QStringLiteral("ct"), d, val(QStringLiteral("select ghs_name from jxc_ghsxx where ghs_sn=?"), {d.party}));
}

// Unlike a purchase, the slip is written with status 1 and its checker already filled in before
// checkLsxsd runs. The cost comes from the document's line, so the expected profit does not depend
// on a cost read back from stock.
void ShopTest::sale(const Doc& d)
{
    double total = 0;
    for (const Line& l : d.lines) {
        const Amounts a = amounts(l);
        exec("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dj,ls_sl,ls_je,ls_zje,ls_cbj,ls_zcb,ls_tax,ls_taxdj,ls_taxje,"
             "ls_lsj,ls_dzl,ls_zhje,ls_cksl,ls_qxsl,t_zp,id2) values (?,?,'admin',?,?,?,?,?,?,?,?,?,0,1,0,?,0,?,0)",
             {d.djh, l.g, l.dj, l.sl, a.je, a.zje, l.cbj, l.cbj * l.sl, l.tax, a.taxdj, a.taxje, l.sl,
              QString::fromUtf8(l.zp)});
        total += a.zje;
    }
    // A negative `paid` means the whole total was received, so 0 can still stand for a slip with
    // nothing paid. The check date keeps the first ten characters, cutting "2016-03-31 18:30:00"
    // to the day.
    exec("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,ls_hkje,ls_fpje,ls_fpno,ls_yf,"
         "ls_bzf,ls_yffs,ls_note,ls_jsfs,ls_kmmc,ls_status,ls_checker,ls_chkrq,ls_dhbz,a_name,gl_djh2) values "
         "(?,?,?,?,?,?,?,0,0,0,'',0,0,'','',1,'现金',1,'admin',?,0,'admin','')",
         {d.djh, d.party, d.ck, d.user, d.date, total, d.paid < 0 ? total : d.paid, d.date.left(10)});
    checkLsxsd(d.djh);
    record(QStringLiteral("xs"), d, val(QStringLiteral("select kh_name from jxc_khxx where kh_sn=?"), {d.party}));
}

void ShopTest::customerReturn(const Doc& d)
{
    double total = 0;
    for (const Line& l : d.lines) {
        const Amounts a = amounts(l);
        exec("insert into jxc_xsthsp (gl_djh,g_sn,a_name,th_dj,th_sl,th_je,th_zje,th_cbj,th_zcb,th_tax,th_taxdj,th_taxje,"
             "th_lsj,th_dzl,th_zhje) values (?,?,'admin',?,?,?,?,?,?,?,?,?,0,1,0)",
             {d.djh, l.g, l.dj, l.sl, a.je, a.zje, l.cbj, l.cbj * l.sl, l.tax, a.taxdj, a.taxje});
        total += a.zje;
    }
    // The amount due and the amount paid are both the negated total, so the return is settled at
    // once and leaves nothing owing.
    exec("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,u_sn,th_xsrq,th_yfje,th_sfje,th_hkje,th_fpje,th_fpno,th_note,th_jsfs,"
         "th_kmmc,th_status,th_checker,th_chkrq,th_qk,a_name) values (?,?,?,?,?,?,?,0,0,'','',1,'现金',1,'admin',?,0,'admin')",
         {d.djh, d.party, d.ck, d.user, d.date, -total, -total, d.date.left(10)});
    checkXsthd(d.djh);
    record(QStringLiteral("xt"), d, val(QStringLiteral("select kh_name from jxc_khxx where kh_sn=?"), {d.party}));
}

void ShopTest::buildShop()
{
    // The braces below fill Doc and Line by position. In a line the code is followed by quantity,
    // price, cost and tax: {"10010002", 10, 15, 0, 13} is 10 pieces at 15, no cost, 13 percent.
    const QString u1 = QStringLiteral("100001"), u2 = QStringLiteral("100002");
    const QString main = QStringLiteral("100001"), branch = QStringLiteral("100002");
    purchase({QStringLiteral("CJ16030110001"), QStringLiteral("2016-03-01"), QStringLiteral("100002"), main, u1,
              {{"10010001", 10, 20}, {"10010002", 10, 15, 0, 13}, {"10020001", 20, 8}, {"10020002", 5, 10}}});
    // the exercise book bought again elsewhere: its supplier is the later one now
    purchase({QStringLiteral("CJ16030210001"), QStringLiteral("2016-03-02"), QStringLiteral("100003"), branch, u2,
              {{"10020001", 10, 9}}});
    sale({QStringLiteral("XS16030310001"), QStringLiteral("2016-03-03"), QStringLiteral("100002"), main, u1,
          {{"10010001", 3, 35, 20}, {"10020001", 4, 12, 8}, {"10020002", 1, 18, 10}}});
    purchaseReturn({QStringLiteral("CT16030510001"), QStringLiteral("2016-03-05"), QStringLiteral("100002"), main, u1,
                    {{"10010002", 2, 15, 0, 13}}});
    // The same goods is sold and given away on one slip. The paid line earns 25 - 15 = 10 and the
    // gift loses its cost of 15, so the two together come to -5.
    sale({QStringLiteral("XS16030610001"), QStringLiteral("2016-03-06"), QStringLiteral("100003"), main, u2,
          {{"10010001", 2, 36, 20}, {"10010002", 1, 25, 15, 13}, {"10010002", 1, 0, 15, 0, "(赠品)"}}});
    customerReturn({QStringLiteral("XT16030710001"), QStringLiteral("2016-03-07"), QStringLiteral("100002"), main, u1,
                    {{"10010001", 1, 35, 20}}});
    sale({QStringLiteral("XS16030810001"), QStringLiteral("2016-03-08"), QStringLiteral("100002"), branch, u2,
          {{"10020001", 3, 12, 9}}});
    customerReturn({QStringLiteral("XT16030910001"), QStringLiteral("2016-03-09"), QStringLiteral("100003"), main, u1,
                    {{"10020001", 2, 12, 8}}});
    // stamped with a time on the last day of the month
    sale({QStringLiteral("XS16033110001"), QStringLiteral("2016-03-31 18:30:00"), QStringLiteral("100001"), main, u1,
          {{"10010002", 1, 25, 15}}});
    purchase({QStringLiteral("CJ16033110001"), QStringLiteral("2016-03-31 09:00:00"), QStringLiteral("100002"), main, u1,
              {{"10010001", 2, 20}}});
    // Dated outside the default period of kinds(), so a statistic for March that includes it shows
    // up as a difference.
    sale({QStringLiteral("XS16040210001"), QStringLiteral("2016-04-02"), QStringLiteral("100001"), main, u1,
          {{"10010001", 1, 35, 20}}});
}

// Dates are compared as text, which works because year, month and day have fixed widths. The added
// time lets "2016-03-31 18:30:00" pass for an end day of 2016-03-31. The arguments are captured by
// value, since the returned Pick outlives the call.
Pick kinds(const QStringList& flags, const QString& from, const QString& to)
{
    return [flags, from, to](const Posted& p) {
        return flags.contains(p.flag) && p.date >= from && p.date <= to + QStringLiteral(" 23:59:59");
    };
}

// The field is a member pointer, as in sum(kSales, &Posted::je), which after buildShop gives 171 +
// 97 - 35 + 36 - 24 + 25 = 270.
double ShopTest::sum(const Pick& pick, double Posted::*field) const
{
    double s = 0;
    for (const Posted& p : posted)
        if (pick(p))
            s += p.*field;
    return s;
}

// A key is created by its first picked line and stays even if later returns bring its total to 0,
// so the compared list must show that key too.
Totals ShopTest::expected(const Pick& pick, const std::function<QString(const Posted&)>& key, double Posted::*field) const
{
    Totals out;
    for (const Posted& p : posted)
        if (pick(p))
            out[key(p)] += p.*field;
    return out;
}

// A data set that is not active gives an empty result.
Totals ShopTest::actual(const db::DataSet& rows, const QString& keyField, const QString& valueField)
{
    Totals out;
    if (!rows.active())
        return out;
    const int k = rows.fieldIndex(keyField);
    const int v = rows.fieldIndex(valueField);
    EXPECT_GE(k, 0) << keyField.toStdString();
    EXPECT_GE(v, 0) << valueField.toStdString();
    // Rows with the same key are added together, and a cell without a number counts as 0.
    for (int r = 0; r < rows.rowCount(); ++r)
        out[rows.cellText(r, k)] += rows.cellText(r, v).toDouble();
    return out;
}

// The keys are compared as well as the values, because value() gives 0 for an absent key and would
// hide a missing row whose expected total is 0. The small tolerance absorbs rounding in the summed
// doubles.
void ShopTest::expectTotals(const Totals& actual, const Totals& expected, const char* what)
{
    EXPECT_EQ(actual.keys(), expected.keys()) << what;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_NEAR(actual.value(it.key()), it.value(), 1e-6) << what << " " << it.key().toStdString();
}

// Counts lines, not documents: kSales after buildShop gives 3 + 3 + 1 + 1 + 1 + 1 = 10 from six
// documents.
int ShopTest::count(const Pick& pick) const
{
    int n = 0;
    for (const Posted& p : posted)
        n += pick(p) ? 1 : 0;
    return n;
}

} // namespace stats_test
