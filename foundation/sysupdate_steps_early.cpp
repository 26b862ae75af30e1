// The upgrade steps of 2013 and early January 2014: audit columns, the goods
// ledger's running columns, price levels, tax and cost columns, invoices.
#include "foundation/sysupdate_impl.h"
#include "foundation/sysupdate_steps.h"

#include "foundation/dcomm.h"
#include "platform/db/dataset.h"

#include <QDate>

using namespace sysupdate;

namespace {

// Documents that predate the audit were all posted: each is marked audited by
// its author on its own date, settled in cash.
void auditColumns()
{
    // The j_checker probe in step20131031 has to guard this function. addColumns passes over a
    // column that is already there, but the updates have no where clause, so on a layout that has
    // the audit columns they would overwrite who checked each document, when, and how it was
    // settled.
    addColumns(QStringLiteral("jxc_jhd"), {"j_status int", "j_checker varchar (32)", "j_chkrq varchar (16)",
                                           "j_jsfs int", "j_kmmc varchar (32)"});
    exec("update jxc_jhd set j_status=1,j_checker=a_name,j_chkrq=j_jhrq,j_jsfs=0,j_kmmc='现金'");
    addColumns(QStringLiteral("jxc_thd"), {"th_status int", "th_checker varchar (32)", "th_chkrq varchar (16)",
                                           "th_jsfs int", "th_kmmc varchar (32)"});
    exec("update jxc_thd set th_status=1,th_checker=a_name,th_chkrq=th_thrq,th_jsfs=0,th_kmmc='现金'");
    addColumns(QStringLiteral("jxc_lsxsd"), {"ls_status int", "ls_checker varchar (32)", "ls_chkrq varchar (16)",
                                             "ls_jsfs int", "ls_kmmc varchar (32)"});
    // substr keeps the first ten characters, so a sale dated '2013-10-31 09:15' is audited on
    // '2013-10-31'. ls_dhbz is reset here but not added above, so the old layout must already have
    // it.
    exec("update jxc_lsxsd set ls_dhbz=0,ls_status=1,ls_checker=a_name,ls_chkrq=substr(ls_xsrq,1,10),ls_jsfs=0,"
         "ls_kmmc='现金'");
    addColumns(QStringLiteral("jxc_xsthd"), {"th_status int", "th_checker varchar (32)", "th_chkrq varchar (16)",
                                             "th_jsfs int", "th_kmmc varchar (32)"});
    exec("update jxc_xsthd set th_status=1,th_checker=a_name,th_chkrq=substr(th_xsrq,1,10),th_jsfs=0,"
         "th_kmmc='现金'");

    // These five documents name their columns alike, so a prefix and the date column are enough to
    // build the statements. For jxc_kcdbd the update sets db_status=1, db_checker=a_name and
    // db_chkrq=db_dbrq. They get no settlement columns.
    struct Stock { const char* table; const char* prefix; const char* dateCol; };
    const Stock stock[] = {{"jxc_kcdbd", "db", "db_dbrq"}, {"jxc_bsd", "bs", "bs_bsrq"},
                           {"jxc_byd", "by", "by_byrq"},   {"jxc_cfd", "cf", "cf_cfrq"},
                           {"jxc_kbd", "kb", "kb_kbrq"}};
    for (const Stock& s : stock) {
        const QString t = QString::fromLatin1(s.table);
        const QString p = QString::fromLatin1(s.prefix);
        // addColumns receives bare pointers into these three arrays, so they must stay alive until
        // it returns.
        const QByteArray st = (p + QStringLiteral("_status int")).toLatin1();
        const QByteArray ck = (p + QStringLiteral("_checker varchar (32)")).toLatin1();
        const QByteArray rq = (p + QStringLiteral("_chkrq varchar (16)")).toLatin1();
        addColumns(t, {st.constData(), ck.constData(), rq.constData()});
        // Table and column names cannot be bound as parameters, so they are put into the text, and
        // they come only from the fixed list above.
        execSql(QStringLiteral("update %1 set %2_status=1,%2_checker=a_name,%2_chkrq=%3")
                    .arg(t, p, QString::fromLatin1(s.dateCol)));
    }
}

// One opening row per stock row whose goods and warehouse exist, so the running
// columns of the ledger start from the stock held on the day of the upgrade.
void carryForwardStock()
{
    // Bound twice below, as the date of the opening row and as its audit date.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Quantity and running stock all take kc_sl, and the amounts are kc_sl times the average cost.
    // A stock of 12 at 2.5 gives gl_sl, gl_sqsl and gl_kc 12, and gl_zje, gl_sqje and gl_kczje 30.
    // The column list and the select list match by position alone, so a column added to one needs
    // its value at the same place in the other.
    execSql(QStringLiteral(
                "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,gl_sl,gl_zje,"
                "gl_lr,gl_dzl,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,color_name,gl_sysl,gl_fdmc,"
                "gl_dqkc,gl_sqsl,gl_sqje,gl_pjjj,gl_kc,gl_kczje,gl_checker,gl_chkrq,gl_note) "
                "select 'qc','',:d,a.g_sn,a.g_name,a.g_jm,a.dw_name,a.g_pjjj,b.kc_sl,round(a.g_pjjj*b.kc_sl,6),"
                "0,1,'',:a,b.ck_sn,c.ck_name,'','期初结转',a.gg_name,a.color_name,b.kc_sl,'',"
                "0,b.kc_sl,round(a.g_pjjj*b.kc_sl,6),a.g_pjjj,b.kc_sl,round(a.g_pjjj*b.kc_sl,6),'',:d,'期初结转' "
                "from jxc_goods a,jxc_kcsp b,jxc_ckxx c where a.g_sn=b.g_sn and b.ck_sn=c.ck_sn order by a.g_sn"),
            {{QStringLiteral(":d"), today}, {QStringLiteral(":a"), currentOperator()}});
}

} // namespace

void step20131031()
{
    // The probe tests whether the select runs, not whether it finds a row, so an empty purchase
    // table that has the column counts as upgraded too. This one column stands for the whole
    // block, which is sound because the step's transaction keeps all of its work or none.
    if (!probe(QStringLiteral("select j_checker from jxc_jhd order by id desc limit 1"))) {
        recreate(QStringLiteral("jxc_jxchz"));
        recreateKeeping(QStringLiteral("jxc_nj"));
        recreateKeeping(QStringLiteral("jxc_bqjl"));
        auditColumns();
        // The names without a type become decimal columns. They must exist before
        // carryForwardStock, whose insert lists all nine.
        addColumns(QStringLiteral("jxc_goodslist"),
                   {"gl_dzl", "gl_sqsl", "gl_sqje", "gl_pjjj", "gl_kc", "gl_kczje", "gl_checker varchar (32)",
                    "gl_chkrq varchar (16)", "gl_note nvarchar (200)"});
        // Rows from before the upgrade have no known running stock, so they get zeros and a note
        // that marks them as earlier data. This has to come before the opening rows are inserted:
        // it writes every ledger row and would reset their stock to 0 and replace their note.
        exec("update jxc_goodslist set gl_sqsl=0,gl_sqje=0,gl_pjjj=gl_dj,gl_kc=0,gl_kczje=0,gl_checker=a_name,"
             "gl_chkrq=substr(gl_kdrq,1,10),gl_note='[-前期数据-]',gl_dzl=1");
        carryForwardStock();
        recreateKeeping(QStringLiteral("jxc_kcpd"));
        // lines of a layout without the book stock get their current stock, as a later step gives them
        recreateKeeping(QStringLiteral("jxc_kcpdsp"), {{"kc_zsl", "kc_sl"}});
    }
    // payments are outgoing cash
    exec("update jxc_xjyh set xj_je=-1*xj_je where substr(gl_djh,1,2)='FK' and xj_je>0");
    // This check and the next stand outside the block above, because a file that already has
    // j_checker may still lack these columns.
    if (!probe(QStringLiteral("select a_name from jxc_cfsptmp order by id desc limit 1")))
        addColumns(QStringLiteral("jxc_cfsptmp"), {"a_name varchar (32)"});
    if (!probe(QStringLiteral("select db_dj from jxc_dbsp order by id desc limit 1"))) {
        addColumns(QStringLiteral("jxc_dbsp"), {"db_dj", "db_zje", "db_sj"});
        // A new column holds NULL, which the condition db_dj=0 in the next update does not match.
        // Without these zeros no line would be valued.
        exec("update jxc_dbsp set db_dj=0,db_sj=0,db_zje=0");
        // transfer lines are valued at the goods' current average cost
        exec("update jxc_dbsp set db_dj=coalesce((select g_pjjj from jxc_goods where jxc_goods.g_sn=jxc_dbsp.g_sn "
             "order by id limit 1),0),db_sj=coalesce((select g_pjjj from jxc_goods where "
             "jxc_goods.g_sn=jxc_dbsp.g_sn order by id limit 1),0) where db_dj=0");
        // Needs the price from the statement before it: 4 pieces at 2.5 give 10. A line whose
        // goods no longer exist was priced 0 and so gets an amount of 0.
        exec("update jxc_dbsp set db_zje=round(db_sl*db_dj,6)");
    }
}

void step20131208()
{
    // The column tested is added halfway through the step, yet it stands for all of it, since a
    // failed step leaves nothing behind. Without the return, a second run would put the
    // assignments of warehouses and customers back to the defaults.
    if (probe(QStringLiteral("select t_zp from jxc_lsxssp order by id desc limit 1")))
        return;
    addColumns(QStringLiteral("jxc_skin"), {"a_name varchar (32)"});
    exec("update jxc_skin set a_name='admin'");
    exec("update jxc_goods set g_iszp=0");
    addColumns(QStringLiteral("jxc_lsxssp"), {"t_zp varchar (16)"});
    addColumns(QStringLiteral("jxc_tempspxf"), {"t_zp varchar (16)"});
    exec("update jxc_lsxssp set t_zp=''");
    // Takes the operator with the lowest id in role 100001. The name is stored with a comma after
    // it, so 'admin' becomes 'admin,' next to '100001,'.
    const QString admin = getSqlValue(QStringLiteral("select a_name from jxc_admin where r_sn='100001' order by id limit 1"));
    addColumns(QStringLiteral("jxc_ckxx"), {"ck_aname nvarchar (200)", "ck_asn varchar (200)"});
    execSql(QStringLiteral("update jxc_ckxx set ck_aname=?,ck_asn='100001,'"), {{QString(), admin + QLatin1Char(',')}});
    // Only an employee row still without a name is filled in, so a name the shop has entered
    // stays. It runs before the select below, which may read this very row to name the employee of
    // every customer.
    exec("update jxc_user set u_name='默认员工',u_jm='MRYG',u_duty='',u_tele='',u_address='' "
         "where u_sn='100001' and u_name is null");
    const QString user = getSqlValue(QStringLiteral("select u_name from jxc_user order by id limit 1"));
    addColumns(QStringLiteral("jxc_khxx"), {"kh_uname nvarchar (200)", "kh_usn varchar (200)"});
    execSql(QStringLiteral("update jxc_khxx set kh_uname=?,kh_usn='100001,'"), {{QString(), user + QLatin1Char(',')}});
    exec("update jxc_goodsclass set gc_sn='',gc_jm='' where gc_sn is null ");
    exec("update jxc_xtcs set cs_xsjgts=1,cs_activatets=0");
}

void step20131215()
{
    // Guards the price copy at the end of the step, which would otherwise put all five price
    // levels back to g_sj and lose what the shop has set since.
    if (probe(QStringLiteral("select g_sj1 from jxc_goods limit 1")))
        return;
    recreate(QStringLiteral("jxc_import"));
    recreateKeeping(QStringLiteral("jxc_khtype"));
    addColumns(QStringLiteral("jxc_khxx"), {"kt_sn varchar (8)"});
    exec("update jxc_khxx set kt_sn='1000',kt_name='零售客户'");
    addColumns(QStringLiteral("jxc_goods"), {"g_sj1", "g_sj2", "g_sj3", "g_sj4", "g_sj5"});
    // Each level starts as a copy of the one selling price: a g_sj of 9.9 gives 9.9 five times.
    exec("update jxc_goods set g_sj1=g_sj,g_sj2=g_sj,g_sj3=g_sj,g_sj4=g_sj,g_sj5=g_sj");
}

void step20131218()
{
    // No column shows whether this has run, but the condition switches itself off. With 90
    // payable, 90 paid and a discount of 10, payable becomes 100, which no longer equals the 90
    // paid, so a second run passes the row by. The sales update below works the same way.
    exec("update jxc_jhd set j_yfje=j_yfje+j_yhje where j_status=1 and j_yfje=j_sfje and j_yhje<>0");
    exec("update jxc_lsxsd set ls_yfje=ls_yfje+ls_yhje where ls_status=1 and ls_yfje=ls_sfje and ls_yhje<>0");
}

void step20140101()
{
    if (!probe(QStringLiteral("select kc_zsl from jxc_kcsp limit 1"))) {
        recreate(QStringLiteral("jxc_tempspxf"));
        recreateKeeping(QStringLiteral("jxc_rksp"));
        recreateKeeping(QStringLiteral("jxc_rkd"));
        recreateKeeping(QStringLiteral("jxc_cksp"));
        recreateKeeping(QStringLiteral("jxc_ckd"));
        recreate(QStringLiteral("jxc_import"));
        recreate(QStringLiteral("jxc_importchk"));
        recreate(QStringLiteral("jxc_importdata"));
        // the register is refilled from the money ledger just below
        recreate(QStringLiteral("jxc_ysyfk_dj"));
        recreateSettings(QStringLiteral("jxc_xtcs"));
        // The copied entries count as checked by their own author on their own date, as the audit
        // step did for documents. Reading in id order gives the register rows the sequence of the
        // ledger.
        exec("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_fkfs,k_yfje,k_sfje,k_qcje,k_yhje,k_ljje,k_flag,k_type,k_djlx,"
             "k_djtxt,k_note,k_check,k_checker,k_chkrq,u_sn,a_name,k_ghskh) select gl_djh,k_rq,k_fkfs,k_yfje,k_sfje,"
             "k_qcje,k_yhje,k_ljje,k_flag,k_type,k_djlx,k_djtxt,k_note,1,a_name,k_rq,u_sn,a_name,k_ghskh from "
             "jxc_ysyfk where k_djlx='YF' or k_djlx='FK' or k_djlx='YS' or k_djlx='SK' order by id");
        // widening g_name and g_bz needs nothing here: text widths are not enforced
        addColumns(QStringLiteral("jxc_goods"), {"g_tclb int", "g_tc", "g_lsj"});
        exec("update jxc_goods set g_lsj=g_sj,g_tclb=0,g_tc=0");
        addColumns(QStringLiteral("jxc_kcsp"), {"kc_zsl"});
        exec("update jxc_kcsp set kc_zsl=kc_sl");
        // step20131031 may have rebuilt jxc_kcpdsp with kc_zsl already filled. Fail then throws
        // before the update, and the savepoint drops the group, so a count line with a book stock
        // of 8 and kc_sl 5 keeps its 8.
        ignoringErrors([] {
            addColumns(QStringLiteral("jxc_kcpdsp"), {"kc_zsl"}, Existing::Fail);
            exec("update jxc_kcpdsp set kc_zsl=kc_sl");
        });
        // The same guard for the second document number: where the column exists, its numbers must
        // not be blanked.
        ignoringErrors([] {
            addColumns(QStringLiteral("jxc_ysyfk"), {"gl_djh2 varchar (16)"}, Existing::Fail);
            exec("update jxc_ysyfk set gl_djh2=''");
        });
        addColumns(QStringLiteral("jxc_jhd"), {"j_hkje"});
        exec("update jxc_jhd set j_hkje=0");
        addColumns(QStringLiteral("jxc_jhsp"), {"jh_je", "jh_tax", "jh_taxdj", "jh_taxje", "jh_rksl"});
        // Old lines count as untaxed, so amount and taxed price repeat what the line had. For 3
        // pieces at 10, jh_je is 30, jh_taxdj 10, jh_tax and jh_taxje 0, and jh_rksl takes the
        // full 3. The updates of the other line tables and of the ledger follow the same pattern.
        exec("update jxc_jhsp set jh_je=jh_zje,jh_tax=0,jh_taxdj=jh_dj,jh_taxje=0,jh_rksl=jh_sl");
        addColumns(QStringLiteral("jxc_thsp"), {"th_je", "th_tax", "th_taxdj", "th_taxje"});
        exec("update jxc_thsp set th_je=th_zje,th_tax=0,th_taxdj=th_dj,th_taxje=0");
        addColumns(QStringLiteral("jxc_lsxsd"), {"ls_hkje"});
        exec("update jxc_lsxsd set ls_hkje=0");
        addColumns(QStringLiteral("jxc_lsxssp"), {"ls_je", "ls_tax", "ls_taxdj", "ls_taxje", "ls_lsj", "ls_cksl"});
        exec("update jxc_lsxssp set ls_je=ls_zje,ls_tax=0,ls_taxdj=ls_dj,ls_taxje=0,ls_cksl=ls_sl,ls_lsj=ls_dj");
        addColumns(QStringLiteral("jxc_xsthsp"), {"th_je", "th_tax", "th_taxdj", "th_taxje"});
        exec("update jxc_xsthsp set th_je=th_zje,th_tax=0,th_taxdj=th_dj,th_taxje=0");
        addColumns(QStringLiteral("jxc_goodslist"), {"gl_je", "gl_tax", "gl_taxdj", "gl_taxje", "gl_lsj"});
        exec("update jxc_goodslist set gl_je=gl_zje,gl_tax=0,gl_taxdj=gl_dj,gl_taxje=0,gl_lsj=gl_dj");
        addColumns(QStringLiteral("jxc_zone"), {"z_jm varchar (32)"});
        // Writes z_jm, so it can only follow the statement that adds the column.
        fillZoneShortCodes();
    }
    // The two expense types are looked up by name outside the block above, so a file that already
    // has kc_zsl gets them too, and one that has a type of that name gets no second row.
    if (getSqlValue(QStringLiteral("select fy_lx from jxc_fylx where fy_lx='运费'")).isEmpty())
        exec("insert into jxc_fylx (fy_lx,fy_fx,fy_note) values ('运费',0,'运费支出')");
    if (getSqlValue(QStringLiteral("select fy_lx from jxc_fylx where fy_lx='包装费'")).isEmpty())
        exec("insert into jxc_fylx (fy_lx,fy_fx,fy_note) values ('包装费',0,'包装费支出')");
}

void step20140102()
{
    // Returning here protects invoice numbers and amounts, which the updates below would set to
    // empty and 0 on every document.
    if (probe(QStringLiteral("select j_fpno from jxc_jhd limit 1")))
        return;
    recreate(QStringLiteral("jxc_import"));
    recreateKeeping(QStringLiteral("jxc_fpdjb"));
    recreate(QStringLiteral("jxc_tempspxf"));
    recreateKeeping(QStringLiteral("jxc_kdd"));
    recreateAddingDefaults(QStringLiteral("jxc_kdgs"), QStringLiteral("kg_sn"), QStringLiteral("kg_name"));
    recreateSettings(QStringLiteral("jxc_xtcs"));
    recreateKeeping(QStringLiteral("jxc_hyyh"));
    recreateKeeping(QStringLiteral("jxc_hyxf"));
    recreateKeeping(QStringLiteral("jxc_hyxx"));
    recreateKeeping(QStringLiteral("jxc_gnb"));
    recreateSettings(QStringLiteral("jxc_jfsz"));
    recreateSettings(QStringLiteral("jxc_poscs"));

    addColumns(QStringLiteral("jxc_jhd"), {"j_fpno varchar (32)", "j_fpje"});
    exec("update jxc_jhd set j_fpno='',j_fpje=0");
    addColumns(QStringLiteral("jxc_jhsp"), {"jh_dzl"});
    exec("update jxc_jhsp set jh_dzl=1");
    addColumns(QStringLiteral("jxc_thd"), {"th_fpno varchar (32)", "th_fpje", "th_hkje"});
    exec("update jxc_thd set th_fpno='',th_fpje=0,th_hkje=th_sfje");
    addColumns(QStringLiteral("jxc_thsp"), {"th_dzl"});
    exec("update jxc_thsp set th_dzl=1");
    addColumns(QStringLiteral("jxc_lsxsd"), {"ls_fpno varchar (32)", "ls_fpje", "ls_yf", "ls_bzf"});
    exec("update jxc_lsxsd set ls_fpno='',ls_fpje=0,ls_yf=0,ls_bzf=0");
    addColumns(QStringLiteral("jxc_xsthd"), {"th_fpno varchar (32)", "th_fpje", "th_hkje"});
    exec("update jxc_xsthd set th_fpno='',th_fpje=0,th_hkje=th_sfje");
    addColumns(QStringLiteral("jxc_xsthsp"), {"th_lsj"});
    exec("update jxc_xsthsp set th_lsj=th_dj");
    ignoringErrors([] {
        addColumns(QStringLiteral("jxc_rkd"), {"ghs_sn varchar (8)"});
        addColumns(QStringLiteral("jxc_ckd"), {"kh_sn varchar (8)"});
    });
    // member dates become text columns: nothing to do where widths and types are not enforced
    addColumns(QStringLiteral("jxc_goods"), {"g_sy bit"});
    exec("update jxc_goods set g_sy=0");

    // The cost columns start as NULL. The updates further down fill them on sales lines, sales
    // return lines and ledger rows whose goods exist; the others stay NULL, as do all those of
    // jxc_posxssp in this step.
    addColumns(QStringLiteral("jxc_lsxssp"), {"ls_cbj", "ls_zcb"});
    addColumns(QStringLiteral("jxc_posxssp"), {"pos_cbj", "pos_zcb", "pos_lsj"});
    addColumns(QStringLiteral("jxc_xsthsp"), {"th_cbj", "th_zcb"});
    addColumns(QStringLiteral("jxc_goodslist"), {"gl_cbj", "gl_zcb", "gl_djh2 varchar (16)"});

    addColumns(QStringLiteral("jxc_jhsp"), {"id2 int"});
    addColumns(QStringLiteral("jxc_lsxssp"), {"id2 int"});
    addColumns(QStringLiteral("jxc_goodslist"), {"id2 int"});
    ignoringErrors([] { addColumns(QStringLiteral("jxc_kcpdsp"), {"id2 int"}); });
    // Each line takes its own id as id2. This must be done before the ledger updates at the end of
    // the step, which copy id2 from these lines.
    exec("update jxc_jhsp set id2=id");
    exec("update jxc_lsxssp set id2=id");
    exec("update jxc_kcpdsp set id2=id");

    // costs of the lines and ledger rows already there, at the goods' current average cost
    exec("update jxc_lsxssp set ls_cbj=g.g_pjjj,ls_zcb=round(jxc_lsxssp.ls_sl*g.g_pjjj,6) "
         "from jxc_goods g where jxc_lsxssp.g_sn=g.g_sn");
    exec("update jxc_xsthsp set th_cbj=g.g_pjjj,th_zcb=round(jxc_xsthsp.th_sl*g.g_pjjj,6) "
         "from jxc_goods g where jxc_xsthsp.g_sn=g.g_sn");
    // Uses today's average cost, not the cost on the day of the entry: a row of 3 pieces at an
    // average of 2.5 gets gl_zcb 7.5.
    exec("update jxc_goodslist set gl_cbj=g.g_pjjj,gl_zcb=round(jxc_goodslist.gl_sl*g.g_pjjj,6) "
         "from jxc_goods g where jxc_goodslist.g_sn=g.g_sn");

    // ledger rows point at the document lines they came from
    exec("update jxc_goodslist set id2=s.id2 from jxc_jhsp s "
         "where jxc_goodslist.gl_djh=s.j_sn and jxc_goodslist.g_sn=s.g_sn");
    // A ledger row is changed only if a sales line has its document number and goods, so links
    // made from purchase lines stay as they are when nothing matches here.
    exec("update jxc_goodslist set id2=s.id2 from jxc_lsxssp s "
         "where jxc_goodslist.gl_djh=s.gl_djh and jxc_goodslist.g_sn=s.g_sn");
    exec("update jxc_goodslist set id2=s.id2 from jxc_kcpdsp s "
         "where jxc_goodslist.gl_djh=s.gl_djh and jxc_goodslist.g_sn=s.g_sn");
}

void step20140104()
{
    // A column probe would not help, since step20140102 has already seen to ghs_sn. A supplier on
    // the first receipt is taken as the sign that this step's work is done; with no receipts at
    // all the step goes on, and the first loop finds nothing.
    if (!getSqlValue(QStringLiteral("select ghs_sn from jxc_rkd order by id limit 1")).isEmpty())
        return;
    // goods receipts take the supplier of their purchase receipt, goods issues the customer of their sales slip
    db::DataSet q(&ADOConn());
    // distinct gives one pass for each pair of receipt and purchase number instead of one for each
    // line.
    q.setSql(QStringLiteral("select distinct gl_djh,j_sn from jxc_rksp "));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString supplier = getSqlValue(QStringLiteral("select ghs_sn from jxc_jhd where j_sn=?"),
                                             {{QString(), q.fieldByName(QStringLiteral("j_sn")).asString()}});
        // The loop reads jxc_rksp and writes jxc_rkd, so the rows it walks do not change under it.
        execSql(QStringLiteral("update jxc_rkd set ghs_sn=? where gl_djh=?"),
                {{QString(), supplier}, {QString(), q.fieldByName(QStringLiteral("gl_djh")).asString()}});
    }
    q.close();
    // gl_djh is the number of the goods issue itself; gl_djh2 is the number under which the sales
    // slip is looked up in jxc_lsxsd.
    q.setSql(QStringLiteral("select distinct gl_djh,gl_djh2 from jxc_cksp "));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString customer = getSqlValue(QStringLiteral("select kh_sn from jxc_lsxsd where gl_djh=?"),
                                             {{QString(), q.fieldByName(QStringLiteral("gl_djh2")).asString()}});
        execSql(QStringLiteral("update jxc_ckd set kh_sn=? where gl_djh=?"),
                {{QString(), customer}, {QString(), q.fieldByName(QStringLiteral("gl_djh")).asString()}});
    }
    q.close();
}
