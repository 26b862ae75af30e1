// The query windows on a file of a year: the ledger of ledger_file.h, and beside it the
// documents its rows belong to (a header per number: 450,000 purchase receipts, 50,000
// returns, 90,000 sales slips, 10,000 customer returns, transfers, loss and overflow
// reports), the stock rows, the receivables and payables ledger (a row per document
// and per party's payment, threaded per party) with every fifth of its rows also a
// registration, the cash and bank journal (a row per paid document, threaded per
// account), 30,000 members and 200,000 till receipts with two lines each; the lines of
// purchase receipts, sales slips, transfers and loss and overflow reports are added on
// opening where a file made before lacks them. The file is made once and kept
// (JXC_BENCH_DIR).
//
// Each window's query on opening and on a typical search (a month, every party) is read
// through a data set, beside the same SQL stepped on the bare sqlite3 C API with every
// column read once:
//  - the purchase query (进退货查询): documents, goods summary, ledger rows;
//  - the sales query: documents, goods summary, ledger rows, day chart, and the rows of
//    the goods focused in the summary;
//  - the document query of the main window: every document, on opening;
//  - the stock query: the first tab (all warehouses) and the third (the goods list);
//  - the receivables and payables lists: detail and summary, and one handler's detail;
//  - the list of receivable registrations;
//  - the cash and bank journal: pending rows, audited detail and summary;
//  - the member list on opening;
//  - the till journal: receipts and their lines;
//  - the transfer and the loss report query tabs: documents, goods summary, lines, and a
//    goods' lines;
//  - the slips waiting to be issued and the receipts waiting for goods;
//  - the till's totals per goods, the financial report's collection rows, and the
//    customer statement's balance of every party;
//  - the statement windows' goods pages: a supplier's purchases per goods and as rows,
//    the supplier's goods sold, a customer's goods bought per goods and as rows;
//  - six months of the stock cost statistics and of the financial report's profit;
//  - the supplier statement's fee summary.
// JXC_EQP=1 prints each statement's query plan; JXC_OPTIMIZE=1 runs the program's own
// optimize after a first pass of the first statement, as at closing.
#include "bench/ledger_file.h"

#include "accounts/ledger_kind.h"
#include "accounts/ledger_query.h"
#include "accounts/regs_kind.h"
#include "accounts/regs_list.h"
#include "accounts/tf_cwbb.h"
#include "accounts/tf_cwbb_build.h"
#include "accounts/tf_wlzw.h"
#include "accounts/tf_wlzwghs.h"
#include "accounts/tf_wlzwkh.h"
#include "accounts/tf_xjyh.h"
#include "inventory/tf_bsby.h"
#include "inventory/tf_kcdb.h"
#include "inventory/tf_kccb.h"
#include "inventory/tf_kccx.h"
#include "platform/ui/widgets.h"
#include "purchasing/tf_cgrk.h"
#include "purchasing/tf_jthcx.h"
#include "retail/hy_post.h"
#include "retail/tf_posxs_lsz.h"
#include "retail/tf_posxs_tj.h"
#include "sales/tf_spck.h"
#include "sales/tf_xsdjcx.h"
#include "foundation/lists/listmech.h"
#include "statistics/tf_djcx.h"
#include "random_ledger.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <random>
#include <sqlite3.h>

namespace {

using namespace benchfile;

// The layout of the generated file; a new one is made when this changes.
const char* kVersion = "queries-bench-2";
const QString kBegin = QStringLiteral("2016-06-01");
const QString kEnd = QStringLiteral("2016-06-30");
constexpr int kMembers = 30000;
constexpr int kReceipts = 200000;

// A document header per ledger number of the flag, its amounts summed from its rows.
void headers(db::Database& c, const char* flag, const QString& insert, const QString& select)
{
    c.exec(insert + QStringLiteral(" ") + select +
           QStringLiteral(" from jxc_goodslist where gl_flag='%1' group by gl_djh").arg(QLatin1String(flag)));
}

void addTables(db::Database& c)
{
    for (const char* t : {"jxc_user", "jxc_jhd", "jxc_thd", "jxc_lsxsd", "jxc_xsthd", "jxc_kcdbd", "jxc_bsd", "jxc_byd",
                          "jxc_cfd", "jxc_kbd", "jxc_dhd", "jxc_kcsp", "jxc_ysyfk", "jxc_xjyh", "jxc_yhzh", "jxc_hyxx",
                          "jxc_hyfl", "jxc_hyyh", "jxc_posxsd", "jxc_posxssp", "jxc_ysyfk_dj"})
        buildTable(QLatin1String(t));
    // every third document is left owing
    headers(c, "cj",
            QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,j_sn2,j_yhje,"
                           "j_hkje,j_th,j_status,j_checker,j_chkrq,ht_sn,j_yf,j_bzf,j_yffs)"),
            QStringLiteral("select gl_djh,min(ghs_sn),min(ck_sn),min(gl_kdrq),sum(gl_zje),"
                           "iif(min(id)%3=0,0,sum(gl_zje)),'100001','','admin','',0,0,0,1,'admin',min(gl_chkrq),'',0,0,''"));
    headers(c, "ct",
            QStringLiteral("insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,th_hkje,u_sn,th_note,"
                           "th_status,th_checker,th_chkrq,a_name)"),
            QStringLiteral("select gl_djh,min(ghs_sn),min(ck_sn),min(gl_kdrq),-sum(gl_zje),"
                           "iif(min(id)%3=0,0,-sum(gl_zje)),0,'100001','',1,'admin',min(gl_chkrq),'admin'"));
    headers(c, "xs",
            QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,u_sn,ls_note,a_name,"
                           "gl_djh2,ls_yhje,ls_hkje,ls_th,ls_status,ls_checker,ls_chkrq,ht_sn,ls_yf,ls_bzf,ls_yffs)"),
            QStringLiteral("select gl_djh,min(ghs_sn),min(ck_sn),min(gl_kdrq),sum(gl_zje),"
                           "iif(min(id)%3=0,0,sum(gl_zje)),'100001','','admin','',0,0,0,1,'admin',min(gl_chkrq),'',0,0,''"));
    headers(c, "xt",
            QStringLiteral("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,th_sfje,th_hkje,u_sn,th_note,"
                           "a_name,th_status,th_checker,th_chkrq)"),
            QStringLiteral("select gl_djh,min(ghs_sn),min(ck_sn),min(gl_kdrq),-sum(gl_zje),"
                           "iif(min(id)%3=0,0,-sum(gl_zje)),0,'100001','','admin',1,'admin',min(gl_chkrq)"));
    headers(c, "db",
            QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,db_checker,db_chkrq,u_sn,"
                           "db_note)"),
            QStringLiteral("select gl_djh,min(ck_sn),max(ck_sn),min(gl_kdrq),1,'admin',min(gl_chkrq),'100001',''"));
    headers(c, "bs",
            QStringLiteral("insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,bs_status,bs_checker,bs_chkrq,u_sn,bs_note)"),
            QStringLiteral("select gl_djh,min(ck_sn),min(gl_kdrq),1,'admin',min(gl_chkrq),'100001',''"));
    headers(c, "by",
            QStringLiteral("insert into jxc_byd (gl_djh,ck_sn,by_byrq,by_status,by_checker,by_chkrq,u_sn,by_note)"),
            QStringLiteral("select gl_djh,min(ck_sn),min(gl_kdrq),1,'admin',min(gl_chkrq),'100001',''"));
    // the stock of each goods and warehouse: its last ledger row's balance
    c.exec(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_zsl,kc_xssl) "
                          "select g_sn,ck_sn,gl_kc,2.5,gl_kc,0 from (select g_sn,ck_sn,gl_kc,max(id) "
                          "from jxc_goodslist group by g_sn,ck_sn)"));

    // Receivables and payables: each document's amount, and its payment, threaded per party.
    {
        QHash<QString, double> balance;
        sqlite3_stmt* ins = c.prepareCached(QStringLiteral(
            "insert into jxc_ysyfk (gl_djh,k_rq,k_fkfs,k_yfje,k_sfje,k_qcje,k_yhje,k_ljje,k_flag,k_type,k_djlx,"
            "k_djtxt,gl_djh2,k_note,u_sn,a_name,k_ghskh) values (?1,?2,'现金',?3,?4,?5,0,?6,1,?7,?8,?9,'','','100001',"
            "'admin',?10)"));
        db::DataSet q(&c);
        openQuerySql(q, QStringLiteral(
                            "select * from (select j_sn as djh,j_jhrq as rq,j_yfje as yf,j_sfje as sf,ghs_sn as p,'ghs' as t,"
                            "'采购进货单' as txt from jxc_jhd union all select gl_djh,th_thrq,-th_yfje,-th_sfje,ghs_sn,'ghs',"
                            "'采购退货单' from jxc_thd union all select gl_djh,substr(ls_xsrq,1,10),ls_yfje,ls_sfje,kh_sn,'kh',"
                            "'商品销售单' from jxc_lsxsd union all select gl_djh,th_xsrq,-th_yfje,-th_sfje,kh_sn,'kh',"
                            "'顾客退货单' from jxc_xsthd) order by rq,djh"));
        for (q.first(); !q.eof(); q.next()) {
            const QByteArray djh = q.fieldByName(QStringLiteral("djh")).asString().toUtf8();
            const QByteArray rq = q.fieldByName(QStringLiteral("rq")).asString().toUtf8();
            const QString party = q.fieldByName(QStringLiteral("p")).asString();
            const QByteArray p = party.toUtf8();
            const QByteArray t = q.fieldByName(QStringLiteral("t")).asString().toUtf8();
            const QByteArray txt = q.fieldByName(QStringLiteral("txt")).asString().toUtf8();
            const double yf = q.fieldByName(QStringLiteral("yf")).asFloat();
            const double sf = q.fieldByName(QStringLiteral("sf")).asFloat();
            double& b = balance[QString::fromUtf8(t) + party];
            const double before = b;
            b += yf - sf;
            sqlite3_bind_text(ins, 1, djh.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, rq.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 3, yf);
            sqlite3_bind_double(ins, 4, sf);
            sqlite3_bind_double(ins, 5, before);
            sqlite3_bind_double(ins, 6, b);
            sqlite3_bind_text(ins, 7, t.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 8, djh.left(2).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 9, txt.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 10, p.constData(), -1, SQLITE_TRANSIENT);
            c.check(sqlite3_step(ins));
            sqlite3_reset(ins);
        }
    }

    // Registrations of receivables, payables, collections and payments: every fifth
    // ledger row entered by hand, audited.
    c.exec(QStringLiteral("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_fkfs,k_yfje,k_sfje,k_qcje,k_yhje,k_ljje,k_flag,k_type,"
                          "k_djlx,k_djtxt,gl_djh2,k_note,k_check,k_checker,k_chkrq,u_sn,a_name,k_ghskh) "
                          "select gl_djh,k_rq,k_fkfs,k_yfje,k_sfje,k_qcje,k_yhje,k_ljje,k_flag,k_type,"
                          "iif(k_type='kh',iif(k_sfje<>0,'SK','YS'),iif(k_sfje<>0,'FK','YF')),k_djtxt,'',k_note,1,"
                          "'admin',substr(k_rq,1,10),u_sn,a_name,k_ghskh from jxc_ysyfk where id%5=0 order by id"));

    // The cash and bank journal: each paid document's money into or out of an account,
    // one in a hundred rows still waiting for audit.
    {
        QStringList accounts;
        db::DataSet a(&c);
        openQuerySql(a, QStringLiteral("select yh_name from jxc_yhzh order by id"));
        for (a.first(); !a.eof(); a.next())
            accounts << a.fieldByName(QStringLiteral("yh_name")).asString();
        QHash<QString, double> balance;
        sqlite3_stmt* ins = c.prepareCached(QStringLiteral(
            "insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_ljje,xj_chk,u_name,ghs_name,ghs_sn,ck_name,xj_kmmc,"
            "xj_note,a_name) values (?1,?2,?3,?4,?5,?6,'张三',?7,?8,'主仓库',?9,'','admin')"));
        db::DataSet q(&c);
        openQuerySql(q, QStringLiteral("select gl_djh,k_rq,k_sfje,k_type,k_djtxt,k_ghskh from jxc_ysyfk "
                                       "where k_sfje<>0 order by k_rq,id"));
        int n = 0;
        for (q.first(); !q.eof(); q.next(), ++n) {
            const QString account = accounts.value(n % qMax(1, int(accounts.size())));
            const bool in = q.fieldByName(QStringLiteral("k_type")).asString() == QLatin1String("kh");
            const double je = (in ? 1 : -1) * q.fieldByName(QStringLiteral("k_sfje")).asFloat();
            const bool audited = n % 100 != 0;
            double& b = balance[account];
            if (audited)
                b += je;
            const QByteArray rq = q.fieldByName(QStringLiteral("k_rq")).asString().toUtf8();
            const QByteArray djh = q.fieldByName(QStringLiteral("gl_djh")).asString().toUtf8();
            const QByteArray txt = q.fieldByName(QStringLiteral("k_djtxt")).asString().toUtf8();
            const QByteArray p = q.fieldByName(QStringLiteral("k_ghskh")).asString().toUtf8();
            const QByteArray acc = account.toUtf8();
            const QByteArray name = (in ? "客户" : "供货商") + p;
            sqlite3_bind_text(ins, 1, rq.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, djh.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, txt.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 4, je);
            sqlite3_bind_double(ins, 5, audited ? b : 0);
            sqlite3_bind_text(ins, 6, audited ? "1" : "0", -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 7, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 8, p.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 9, acc.constData(), -1, SQLITE_TRANSIENT);
            c.check(sqlite3_step(ins));
            sqlite3_reset(ins);
        }
    }

    // Members, and the till's receipts: a third of them a member's.
    std::mt19937 rnd(23);
    {
        sqlite3_stmt* ins = c.prepareCached(QStringLiteral(
            "insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_jm,hy_status,hl_sn,hh_sn,hy_jf,hy_ye,hy_zje,hy_jrrq,hy_sj,hy_qx,"
            "hy_tele,hy_mobile,hy_sr) values (?1,?2,'会员'||?1,'HY'||?1,1,'100001','100001',?3,0,?3,'2015-01-01',0,0,'',"
            "'138'||?2,'1980-01-01')"));
        for (int i = 0; i < kMembers; ++i) {
            const QByteArray sn = QByteArray::number(200001 + i);
            const QByteArray bh = QByteArray::number(88000000 + i);
            sqlite3_bind_text(ins, 1, sn.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, bh.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 3, double(rnd() % 1000));
            c.check(sqlite3_step(ins));
            sqlite3_reset(ins);
        }
    }
    {
        sqlite3_stmt* head = c.prepareCached(QStringLiteral(
            "insert into jxc_posxsd (gl_djh,hy_sn,pos_xsrq,kh_sn,ck_sn,pos_yfje,pos_sfje,pos_mlje,a_name,u_sn,pos_note,"
            "pos_zffs,pos_xj,pos_czk,pos_yhk,pos_djq,pos_yhje,pos_yhzkje) values (?1,?2,?3,'100001','100001',?4,?4,0,?5,"
            "'100001','',1,?4,0,0,0,0,0)"));
        sqlite3_stmt* line = c.prepareCached(QStringLiteral(
            "insert into jxc_posxssp (gl_djh,g_sn,pos_dj,pos_sl,pos_zje,a_name,pos_dzl,pos_cbj,pos_zcb,pos_lsj,pos_zhje) "
            "values (?1,?2,4,?3,4*?3,?4,1,2.5,2.5*?3,4,4*?3)"));
        const char* cashiers[] = {"收银员一", "收银员二", "收银员三"};
        const QDate base(2016, 1, 1);
        for (int i = 0; i < kReceipts; ++i) {
            const QDate day = base.addDays(i * 366 / kReceipts);
            const QByteArray djh = "PS" + day.toString(QStringLiteral("yyMMdd")).toUtf8() + QByteArray::number(10001 + i % 90000);
            const QByteArray rq = day.toString(QStringLiteral("yyyy-MM-dd")).toUtf8() + " 1" + QByteArray::number(rnd() % 10) +
                                  ":" + QByteArray::number(10 + rnd() % 50) + ":00";
            const QByteArray hy = rnd() % 3 == 0 ? QByteArray::number(200001 + int(rnd() % kMembers)) : QByteArray();
            const char* cashier = cashiers[rnd() % 3];
            double total = 0;
            for (int l = 0; l < 2; ++l) {
                const QByteArray g = goodsCode(int(rnd() % kGoods)).toUtf8();
                const double sl = 1 + rnd() % 3;
                total += 4 * sl;
                sqlite3_bind_text(line, 1, djh.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 2, g.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(line, 3, sl);
                sqlite3_bind_text(line, 4, cashier, -1, SQLITE_STATIC);
                c.check(sqlite3_step(line));
                sqlite3_reset(line);
            }
            sqlite3_bind_text(head, 1, djh.constData(), -1, SQLITE_TRANSIENT);
            if (hy.isEmpty())
                sqlite3_bind_text(head, 2, "", -1, SQLITE_STATIC);
            else
                sqlite3_bind_text(head, 2, hy.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(head, 3, rq.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(head, 4, total);
            sqlite3_bind_text(head, 5, cashier, -1, SQLITE_STATIC);
            c.check(sqlite3_step(head));
            sqlite3_reset(head);
        }
    }
}

// The document lines and the month-end stock, added on opening to a file made without
// them: a line per ledger row
// of a purchase receipt, sales slip, loss or overflow report, and per transfer its first
// row; every tenth purchase and sales line is still to receive or to issue.
void addLines(db::Database& c)
{
    if (!c.tableExists(QStringLiteral("jxc_kcjs"))) {
        // the month-end stock of each warehouse, as the monthly close keeps it
        buildTable(QStringLiteral("jxc_kcjs"));
        c.exec(QStringLiteral("insert into jxc_kcjs (js_rq,ck_sn,js_sl,js_zje) select substr(gl_kdrq,1,7),ck_sn,"
                              "sum(gl_sl),sum(gl_zje) from jxc_goodslist group by 1,2"));
        ensureIndexes();
    }
    if (c.tableExists(QStringLiteral("jxc_jhsp")))
        return;
    for (const char* t : {"jxc_jhsp", "jxc_lsxssp", "jxc_dbsp", "jxc_bssp", "jxc_bysp"})
        buildTable(QLatin1String(t));
    db::Transaction tr(c);
    c.exec(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_je,jh_zje,jh_rksl,jh_qxsl,jh_dzl,id2,a_name) "
                          "select gl_djh,g_sn,gl_dj,abs(gl_sl),gl_je,gl_zje,iif(id%10=0,0,abs(gl_sl)),0,1,id,'admin' "
                          "from jxc_goodslist where gl_flag='cj' order by id"));
    c.exec(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_je,ls_zje,ls_cksl,ls_qxsl,ls_dzl,id2,a_name) "
                          "select gl_djh,g_sn,gl_dj,abs(gl_sl),gl_je,gl_zje,iif(id%10=0,0,abs(gl_sl)),0,1,id,'admin' "
                          "from jxc_goodslist where gl_flag='xs' order by id"));
    c.exec(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_sj,db_zje,a_name) "
                          "select gl_djh,g_sn,abs(gl_sl),gl_dj,gl_dj,abs(gl_zje),'admin' from jxc_goodslist "
                          "where id in (select min(id) from jxc_goodslist where gl_flag='db' group by gl_djh) order by id"));
    for (const char* k : {"bs", "by"})
        c.exec(QStringLiteral("insert into jxc_%1sp (gl_djh,g_sn,%1_sl,%1_dj,%1_zje,%1_note,a_name) "
                              "select gl_djh,g_sn,abs(gl_sl),gl_dj,abs(gl_zje),'','admin' from jxc_goodslist "
                              "where gl_flag='%1' order by id")
                   .arg(QLatin1String(k)));
    tr.commit();
    ensureIndexes();
}

} // namespace

void benchfile::openBenchFile()
{
    static bool open = false;
    if (open)
        return;
    openFile("jxc_bench_queries.mdb", kVersion, addTables);
    addLines(ADOConn());
    open = true;
}

namespace {

// The query windows, made once: their statements read the period from their date boxes.
TF_Jthcx& jthcx()
{
    static TF_Jthcx* w = [] {
        openBenchFile();
        auto* f = new TF_Jthcx;
        f->tdate1->setDate(QDate::fromString(kBegin, Qt::ISODate));
        f->tdate2->setDate(QDate::fromString(kEnd, Qt::ISODate));
        return f;
    }();
    return *w;
}

TF_Xsdjcx& xsdjcx()
{
    static TF_Xsdjcx* w = [] {
        openBenchFile();
        auto* f = new TF_Xsdjcx;
        f->tdate1->setDate(QDate::fromString(kBegin, Qt::ISODate));
        f->tdate2->setDate(QDate::fromString(kEnd, Qt::ISODate));
        return f;
    }();
    return *w;
}

QString jthcxDocuments(db::Params& ps) { return jthcx().documentsSql(ps); }
QString jthcxSummary(db::Params& ps) { return jthcx().summarySql(ps); }
QString jthcxDetail(db::Params& ps) { return jthcx().detailSql(ps); }
QString xsdjcxDocuments(db::Params& ps) { return xsdjcx().documentsSql(ps); }
QString xsdjcxSummary(db::Params& ps) { return xsdjcx().summarySql(ps); }
QString xsdjcxDetail(db::Params& ps) { return xsdjcx().detailSql(ps); }
QString xsdjcxChart(db::Params& ps) { return xsdjcx().chartSql(ps); }
// a goods sold four times in the month
QString xsdjcxGoodsRows(db::Params& ps) { return xsdjcx().goodsRowsSql(goodsCode(8996), ps); }
QString djcxList(db::Params& ps)
{
    ps.clear();
    return TF_Djcx::listSql(false);
}
QString kccxTab1(db::Params& ps) { return TF_Kccx::tab1Sql(QString(), false, false, ps, QString(), QString()); }
QString kccxTab3(db::Params& ps)
{
    ps.clear();
    return TF_Kccx::tab3Sql(false);
}

LedgerFilter ledgerFilter(bool withIdle, const QString& handler = QStringLiteral("-1"))
{
    LedgerFilter f;
    f.handler = handler;
    f.from = kBegin;
    f.to = kEnd + QStringLiteral(" 23:59:59");
    f.withIdle = withIdle;
    return f;
}
QString yskDetail(db::Params& ps) { return ledgerDetailSql(LedgerKind::kh(), ledgerFilter(false), ps); }
QString yskSummary(db::Params& ps) { return ledgerSummarySql(LedgerKind::kh(), ledgerFilter(true), ps); }
QString yfkDetail(db::Params& ps) { return ledgerDetailSql(LedgerKind::ghs(), ledgerFilter(false), ps); }
QString yfkSummary(db::Params& ps) { return ledgerSummarySql(LedgerKind::ghs(), ledgerFilter(true), ps); }
// one handler's rows (every row of the file is his)
QString yfkDetailHandler(db::Params& ps)
{
    return ledgerDetailSql(LedgerKind::ghs(), ledgerFilter(false, QStringLiteral("100001")), ps);
}

QString yskdjList(db::Params& ps)
{
    return RegListForm::listSql(RegKind::ys(), kBegin, kEnd, false, QString(), QString(), ps);
}

const QString kAllAccounts = QStringLiteral("全部账户");
QString xjyhPending(db::Params& ps) { return TF_Xjyh::pendingSql(kAllAccounts, QString(), kBegin, kEnd, ps); }
QString xjyhDetail(db::Params& ps) { return TF_Xjyh::auditedSql(false, kAllAccounts, QString(), kBegin, kEnd, ps); }
QString xjyhSummary(db::Params& ps) { return TF_Xjyh::auditedSql(true, kAllAccounts, QString(), kBegin, kEnd, ps); }

QString hyglList(db::Params& ps)
{
    ps.clear();
    return hyxxSearchSql(HySearch(), ps);
}

const QString kPosEnd = kEnd + QStringLiteral(" 23:59:59");
QString posJournal(db::Params& ps) { return TF_Posxs_Lsz::journalSql(kBegin, kPosEnd, QString(), QString(), ps); }
QString posLines(db::Params& ps)
{
    return TF_Posxs_Lsz::linesSql(kBegin, kPosEnd, lists::containsPattern(QString()), ps);
}

// The transfer and the loss report windows' query tabs: documents, goods summary, lines,
// and the lines of a goods transferred in the month.
template <class F>
F& queryTab()
{
    static F* w = [] {
        openBenchFile();
        auto* f = new F;
        f->date1()->setDate(QDate::fromString(kBegin, Qt::ISODate));
        f->date2()->setDate(QDate::fromString(kEnd, Qt::ISODate));
        return f;
    }();
    return *w;
}
QString kcdbDocuments(db::Params& ps) { return queryTab<TF_Kcdb>().querySql(0, ps); }
QString kcdbSummary(db::Params& ps) { return queryTab<TF_Kcdb>().querySql(1, ps); }
QString kcdbLines(db::Params& ps) { return queryTab<TF_Kcdb>().querySql(2, ps); }
QString kcdbGoodsLines(db::Params& ps) { return queryTab<TF_Kcdb>().goodsLinesSql(goodsCode(8996), ps); }
QString bsbyDocuments(db::Params& ps) { return queryTab<TF_Bsby>().querySql(0, ps); }
QString bsbySummary(db::Params& ps) { return queryTab<TF_Bsby>().querySql(1, ps); }
QString bsbyLines(db::Params& ps) { return queryTab<TF_Bsby>().querySql(2, ps); }
// the sales slips and purchase receipts of the month with a line still to issue or receive
QString spckWaiting(db::Params& ps) { return TF_Spck::waitingSql(kBegin, kPosEnd, QString(), ps); }
QString cgrkWaiting(db::Params& ps) { return TF_Cgrk::waitingSql(kBegin, kPosEnd, QString(), ps); }
// the till's totals per goods of the month, and of the year with the best plain
// statement for the same rows (the year's receipts read once, their lines by number and
// summed per goods code, then each goods found once)
QString posTotals(db::Params& ps) { return TF_Posxs_Tj::totalsSql(kBegin, kPosEnd, lists::containsPattern(QString()), ps); }
const QString kYearBegin = QStringLiteral("2016-01-01");
const QString kYearEnd = QStringLiteral("2016-12-31 23:59:59");
QString posTotalsYear(db::Params& ps)
{
    return TF_Posxs_Tj::totalsSql(kYearBegin, kYearEnd, lists::containsPattern(QString()), ps);
}
QString posTotalsYearPlain(db::Params& ps)
{
    ps = {{QString(), kYearBegin}, {QString(), kYearEnd}};
    return QStringLiteral("select t.g_sn,max(c.g_name) as gname,sum(t.sl) as sl,sum(t.zje) as zje "
                          "from (select a.g_sn,sum(a.pos_sl) as sl,sum(a.pos_zje) as zje "
                          "from jxc_posxsd b not indexed cross join jxc_posxssp a on a.gl_djh=b.gl_djh "
                          "where b.pos_xsrq>=? and b.pos_xsrq<=? group by a.g_sn) t "
                          "cross join jxc_goods c on c.g_sn=t.g_sn group by t.g_sn order by t.g_sn");
}
// the financial report's collection rows of the month
QString cwbbCollections(db::Params& ps)
{
    ps = {{QString(), kBegin}, {QString(), kEnd}};
    return TF_Cwbb::ledgerRowsSql(QStringLiteral("'XS','XT','YS'"));
}
// the customer statement's balance of every party at the end of the month
QString wlzwBalance(db::Params& ps)
{
    ps = {{QString(), QStringLiteral("kh")}, {QString(), WlzwForm::statementBalanceBound(kEnd)}};
    return WlzwForm::statementBalanceSql(kEnd);
}

// The statement windows' goods pages over the month: a supplier's purchases per goods and
// as rows, the goods of a supplier sold, ten customers' goods bought per goods and as rows.
TF_WlzwGhs& wlzwGhs()
{
    static TF_WlzwGhs* w = [] {
        openBenchFile();
        auto* f = new TF_WlzwGhs;
        for (ui::DateEdit* d : {f->tdate3, f->tdate5})
            d->setDate(QDate::fromString(kBegin, Qt::ISODate));
        for (ui::DateEdit* d : {f->tdate4, f->tdate6})
            d->setDate(QDate::fromString(kEnd, Qt::ISODate));
        f->tName2->setText(QStringLiteral("供货商") + partyCode(7));
        f->tName3->setText(partyCode(7));
        return f;
    }();
    return *w;
}
TF_WlzwKh& wlzwKh(int mode)
{
    static TF_WlzwKh* w = [] {
        openBenchFile();
        auto* f = new TF_WlzwKh;
        f->tdate3->setDate(QDate::fromString(kBegin, Qt::ISODate));
        f->tdate4->setDate(QDate::fromString(kEnd, Qt::ISODate));
        f->tName2->setText(QStringLiteral("客户10000"));
        return f;
    }();
    w->setXfMode(mode);
    return *w;
}
QString ghsGoods(db::Params& ps) { return wlzwGhs().ghSql(false, ps); }
QString ghsGoodsRows(db::Params& ps) { return wlzwGhs().ghSql(true, ps); }
QString ghsGoodsSold(db::Params& ps) { return wlzwGhs().xsSql(false, ps); }
QString khGoods(db::Params& ps) { return wlzwKh(TF_WlzwKh::XfHz).xfSql(ps); }
QString khGoodsRows(db::Params& ps) { return wlzwKh(TF_WlzwKh::XfLs).xfSql(ps); }

// the stock cost statistics of the first half year, and the financial report's monthly profit
QString kccbMonths(db::Params& ps)
{
    return TF_Kccb::searchSql(QStringLiteral("2016-01"), QStringLiteral("2016-06"), QString(), QStringLiteral("全部仓库"), ps);
}
QString cwbbMonthlyProfit(db::Params& ps) { return cwbb::monthlySql(true, QStringLiteral("2016-01"), QStringLiteral("2016-06"), ps); }

// the supplier statement's fee summary of the month, every supplier
QString ghsFees(db::Params& ps)
{
    ps = {{QStringLiteral(":d1"), kBegin}, {QStringLiteral(":d2"), kPosEnd}};
    return static_cast<WlzwForm&>(wlzwGhs()).feeSql(false, false);
}

#define QUERY_BENCH(Name, query)                                                   \
    void BM_##Name(benchmark::State& s) { runDataSet(s, query); }                  \
    void BM_##Name##_Bare(benchmark::State& s) { runBare(s, query); }              \
    BENCHMARK(BM_##Name)->Unit(benchmark::kMillisecond)->MinTime(1);               \
    BENCHMARK(BM_##Name##_Bare)->Unit(benchmark::kMillisecond)->MinTime(1);

QUERY_BENCH(Jthcx_Documents, jthcxDocuments)
QUERY_BENCH(Jthcx_Summary, jthcxSummary)
QUERY_BENCH(Jthcx_Detail, jthcxDetail)
QUERY_BENCH(Xsdjcx_Documents, xsdjcxDocuments)
QUERY_BENCH(Xsdjcx_Summary, xsdjcxSummary)
QUERY_BENCH(Xsdjcx_Detail, xsdjcxDetail)
QUERY_BENCH(Xsdjcx_Chart, xsdjcxChart)
QUERY_BENCH(Xsdjcx_GoodsRows, xsdjcxGoodsRows)
QUERY_BENCH(Djcx_Opening, djcxList)
QUERY_BENCH(Kccx_Tab1, kccxTab1)
QUERY_BENCH(Kccx_Tab3, kccxTab3)
QUERY_BENCH(Yskgl_Detail, yskDetail)
QUERY_BENCH(Yskgl_Summary, yskSummary)
QUERY_BENCH(Yfkgl_Detail, yfkDetail)
QUERY_BENCH(Yfkgl_Summary, yfkSummary)
QUERY_BENCH(Yfkgl_Detail_Handler, yfkDetailHandler)
QUERY_BENCH(Yskdj_List, yskdjList)
QUERY_BENCH(Xjyh_Pending, xjyhPending)
QUERY_BENCH(Xjyh_Detail, xjyhDetail)
QUERY_BENCH(Xjyh_Summary, xjyhSummary)
QUERY_BENCH(Hygl_List, hyglList)
QUERY_BENCH(Posxs_Lsz_Journal, posJournal)
QUERY_BENCH(Posxs_Lsz_Lines, posLines)
QUERY_BENCH(Kcdb_Documents, kcdbDocuments)
QUERY_BENCH(Kcdb_Summary, kcdbSummary)
QUERY_BENCH(Kcdb_Lines, kcdbLines)
QUERY_BENCH(Kcdb_GoodsLines, kcdbGoodsLines)
QUERY_BENCH(Bsby_Documents, bsbyDocuments)
QUERY_BENCH(Bsby_Summary, bsbySummary)
QUERY_BENCH(Bsby_Lines, bsbyLines)
QUERY_BENCH(Spck_Waiting, spckWaiting)
QUERY_BENCH(Cgrk_Waiting, cgrkWaiting)
QUERY_BENCH(Posxs_Tj_Totals, posTotals)
QUERY_BENCH(Posxs_Tj_Year, posTotalsYear)
void BM_Posxs_Tj_Year_Plain(benchmark::State& s) { runBare(s, posTotalsYearPlain); }
BENCHMARK(BM_Posxs_Tj_Year_Plain)->Unit(benchmark::kMillisecond)->MinTime(1);
QUERY_BENCH(Cwbb_Collections, cwbbCollections)
QUERY_BENCH(Wlzw_Balance, wlzwBalance)
QUERY_BENCH(WlzwGhs_Goods, ghsGoods)
QUERY_BENCH(WlzwGhs_GoodsRows, ghsGoodsRows)
QUERY_BENCH(WlzwGhs_GoodsSold, ghsGoodsSold)
QUERY_BENCH(WlzwKh_Goods, khGoods)
QUERY_BENCH(WlzwKh_GoodsRows, khGoodsRows)
QUERY_BENCH(Kccb_Months, kccbMonths)
QUERY_BENCH(Cwbb_MonthlyProfit, cwbbMonthlyProfit)
QUERY_BENCH(WlzwGhs_Fees, ghsFees)

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
