/*
 * Seeds the database for scan tests and drives the scripted routes through the program's windows.
 * The seeding copies existing rows under new codes and adds documents that refer to those codes,
 * so the master rows and the literals in the later inserts have to agree. The walk then runs each
 * route against the same database and the same walker, which collects the texts raised and the
 * faults. Faults are gathered rather than thrown, so one failed route doesn't stop those after it.
 */
#include "scan_walk.h"
#include "cost_seed.h"
#include "foundation/settings.h"

#include <QDate>
#include <algorithm>

namespace shell_test {
// The column list is read from the table itself, so columns the caller doesn't name keep the first
// row's values. The table needs an id column and at least one row: on an empty table the insert
// selects nothing and adds nothing. A name in values that matches no column is ignored.
void copyFirstRow(const char* table, const QList<QPair<const char*, QString>>& values)
{
    sqlite3_stmt* st = nullptr;
    // With limit 0 the statement still describes its columns, so it is prepared but never stepped.
    const QByteArray probe = QByteArray("select * from ") + table + " limit 0";
    ASSERT_EQ(sqlite3_prepare_v2(ADOConn().handle(), probe.constData(), -1, &st, nullptr), SQLITE_OK) << table;
    QStringList columns, picks;
    QStringList args;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const QString c = QString::fromUtf8(sqlite3_column_name(st, i));
        // Left out of both lists, so the copy doesn't carry the first row's id.
        if (c == QLatin1String("id"))
            continue;
        columns << c;
        const auto given = std::find_if(values.cbegin(), values.cend(),
                                        [&](const auto& v) { return c == QLatin1String(v.first); });
        if (given == values.cend())
            picks << c;
        else {
            // The value is added before its placeholder is numbered, so the first is ?1. Numbers
            // follow the table's column order, not the order of values, and args keeps the same
            // order.
            args << given->second;
            picks << QStringLiteral("?%1").arg(args.size());
        }
    }
    sqlite3_finalize(st);
    // The three texts go into one arg call, which substitutes them in a single pass, and %1 serves
    // both as target and source. The temporary UTF-8 bytes live until seedSql returns.
    seedSql(QStringLiteral("insert into %1 (%2) select %3 from %1 order by id limit 1")
                            .arg(QLatin1String(table), columns.join(QLatin1Char(',')), picks.join(QLatin1Char(',')))
                            .toUtf8()
                            .constData(),
                        args);
}

void seedOneOfEach()
{
    seedCosts();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString g = getSqlValue(QStringLiteral("select min(g_sn) from jxc_goods where g_sn<>'00000000'"));
    // One code serves the customer, supplier, member and other lists. Inserts further down write
    // it as the literal '100009', so changing it here means changing those too.
    const QString code = QStringLiteral("100009");
    copyFirstRow("jxc_dept", {{"de_sn", code}, {"de_name", QStringLiteral("门市部")}});
    // Given explicitly, since the copy would otherwise take the first warehouse's default flag.
    copyFirstRow("jxc_ckxx", {{"ck_sn", code}, {"ck_name", QStringLiteral("二号仓库")}, {"ck_default", QStringLiteral("0")}});
    copyFirstRow("jxc_user", {{"u_sn", code}, {"u_name", QStringLiteral("王五")}});
    // a warehouse and an employee nothing was recorded under yet
    copyFirstRow("jxc_ckxx", {{"ck_sn", QStringLiteral("100010")}, {"ck_name", QStringLiteral("三号仓库")},
                              {"ck_default", QStringLiteral("0")}});
    copyFirstRow("jxc_user", {{"u_sn", QStringLiteral("100010")}, {"u_name", QStringLiteral("李四")}});
    copyFirstRow("jxc_admin", {{"a_sn", code}, {"a_name", QStringLiteral("收银员")}});
    copyFirstRow("jxc_role", {{"r_sn", code}, {"r_name", QStringLiteral("收银")}});
    copyFirstRow("jxc_khxx", {{"kh_sn", code}, {"kh_name", QStringLiteral("城南书店")}, {"kh_default", QStringLiteral("0")}});
    copyFirstRow("jxc_ghsxx", {{"ghs_sn", code}, {"ghs_name", QStringLiteral("文艺出版社")}, {"ghs_default", QStringLiteral("0")}});
    copyFirstRow("jxc_hyfl", {{"hl_sn", code}, {"hl_name", QStringLiteral("金卡会员")}});
    copyFirstRow("jxc_hyyh", {{"hh_sn", code}, {"hh_name", QStringLiteral("会员九折")}});
    copyFirstRow("jxc_hyxx", {{"hy_sn", code}, {"hy_bh", QStringLiteral("8001")}, {"hy_name", QStringLiteral("赵一")},
                              {"hy_jf", QStringLiteral("100")}, {"hy_status", QStringLiteral("1")}});
    copyFirstRow("jxc_yhzh", {{"yh_sn", code}, {"yh_name", QStringLiteral("农行帐号")}, {"yh_type", QStringLiteral("农行合计 ")}});
    copyFirstRow("jxc_fylx", {{"fy_lx", QStringLiteral("办公费")}, {"fy_note", QStringLiteral("办公费支出")}});
    copyFirstRow("jxc_goodsclass", {{"gc_sn", QStringLiteral("1001")}, {"gc_name", QStringLiteral("文学")},
                                    {"gc_jm", QStringLiteral("WX")}, {"gc_pid", QStringLiteral("1")},
                                    {"gc_cid", QStringLiteral("2")}});
    // The exchange line seeded last names this code. Its stock is set to 0 so that it doesn't
    // inherit the first item's count.
    copyFirstRow("jxc_goods", {{"g_sn", QStringLiteral("9787300000024")}, {"g_sptm", QStringLiteral("9787300000024")},
                               {"g_name", QStringLiteral("书签")}, {"g_iszp", QStringLiteral("1")}, {"g_kc", QStringLiteral("0")}});
    seedSql("insert into jxc_djbz (dj_sn,dj_name,dj_pl) values ('100001','请于月底前付清货款',0)");
    seedSql("insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_jm,ht_type,u_sn,ghs_sn) values "
            "('100001',?1,'纸张合同','ZZHT','ghs','100001',?2)", {today, code});
    // ?1 stands twice in the statement, so a single argument fills both dates.
    seedSql("insert into jxc_tx (tx_dx,tx_fs,tx_sj,tx_note,tx_tjsj,a_name,tx_lb,g_sn) values "
            "('admin','0',?1,'盘点',?1,'admin','0','')", {today});
    seedSql("insert into jxc_ywyrz (rz_rq,rz_note,u_sn) values (?1,'拜访客户','100001')", {today});
    seedSql("insert into jxc_khlx (lx_rq,lx_note,u_sn,kh_sn) values (?1,'电话联系','100001','100009')", {today});
    seedSql("insert into jxc_ghslx (lx_rq,lx_note,u_sn,ghs_sn) values (?1,'电话联系','100001','100009')", {today});
    seedSql("insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name,kb_note) values (?1,35,'100009',?2,'100001','admin','')",
            {g, today});
    seedSql("insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn,a_name,gb_note) values (?1,20,'100009',?2,'100001','admin','')",
            {g, today});
    seedSql("insert into jxc_sms (gl_djh,sms_rq,sms_note,a_name) values ('DX26121510001',?1,'新书到店','admin')", {today});
    // Carries the same gl_djh as the row before, and the hy_sn of the member copied above.
    seedSql("insert into jxc_smshy (gl_djh,hy_sn,hy_mobile,sms_rq,sms_note,a_name) values "
            "('DX26121510001','100009','13800000000',?1,'新书到店','admin')", {today});
    seedSql("insert into jxc_tm (g_sn,tm_sl) values (?1,2)", {g});
    seedSql("insert into jxc_yyfy (fy_rq,gl_djh,fy_lx,fy_je,fy_flag,u_sn,de_sn,fy_kmmc,fy_chk,fy_note,a_name,fy_sc) values "
            "(?1,'FY26121510001','费用',12.5,0,'100001','100001','现金',0,'','admin',0)", {today});
    // Differs from the row before in fy_flag and fy_chk, both 1 here and 0 there, so the list
    // holds a row in each state.
    seedSql("insert into jxc_yyfy (fy_rq,gl_djh,fy_lx,fy_je,fy_flag,u_sn,de_sn,fy_kmmc,fy_chk,fy_note,a_name,fy_sc) values "
            "(?1,'FY26121510002','费用',8,1,'100001','100001','现金',1,'','admin',0)", {today});
    seedSql("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_ljje,xj_chk,u_name,xj_kmmc,xj_note,a_name) values "
            "(?1,'XJ26121510002','进款',50,50,'1','王五','现金','','admin')", {today});
    // min() without a group by yields one row even when jxc_kdgs is empty; kg_sn would then be
    // null.
    seedSql("insert into jxc_kdd (kd_dh,kg_sn,kd_rq,kd_je,kd_jjr,kd_sjr,kd_dwmc2,a_name,gl_djh) select "
            "'1234567890',min(kg_sn),?1,12,'王五','赵一','城南书店','admin','KD26121510001' from jxc_kdgs", {today});
    // The counterpart with xj_chk '0' and xj_ljje 0, beside the checked row of 50 above.
    seedSql("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_ljje,xj_chk,u_name,xj_kmmc,xj_note,a_name) values "
            "(?1,'JK26121510001','进款',100,0,'0','王五','现金','','admin')", {today});
    seedSql("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_fkfs,k_yfje,k_djlx,k_note,u_sn,a_name,k_ghskh,k_check) values "
            "('SK26121510001',?1,'现金',123.45,'SK','','100001','admin','100009',0)", {today});
    seedSql("insert into jxc_fpdjb (gl_djh,fp_rq,fp_no,fp_yfje,fp_sfje,fp_kpje,fp_flag,fp_type,fp_djlx,fp_djtxt,fp_note,"
            "fp_ghskh,fp_check,u_sn,a_name) values ('KP26121510001',?1,'00123456',100,0,100,0,'kh','XS','销售单','','100009',0,"
            "'100001','admin')", {today});
    // Status 0 gives JH26121510001 and status 1 gives JH26121510002, each with one goods line
    // under the same number.
    for (const QString& status : {QStringLiteral("0"), QStringLiteral("1")}) {
        const QString n = QStringLiteral("JH2612151000") + (status == QLatin1String("0") ? QLatin1Char('1') : QLatin1Char('2'));
        seedSql("insert into jxc_khjh (kh_sn,jh_rq,gl_djh,ck_sn,u_sn,jh_status,a_name,jh_note) values "
                "('100009',?1,?2,'100001','100001',?3,'admin','')", {today, n, status});
        seedSql("insert into jxc_khjhsp (gl_djh,g_sn,jh_dj,jh_sl,jh_hhsl,jh_xssl,jh_flag,a_name) values (?1,?2,39.8,2,0,0,'借货','admin')",
                {n, g});
    }
    seedSql("insert into jxc_dhd (gl_djh,hy_sn,dh_dhrq,dh_sl,dh_jf,dh_note,a_name,ck_sn) values "
            "('DH26121510001','100009',?1,1,10,'','admin','100001')", {today});
    // Matches its header: 1 piece at 10 makes the 10 in dh_jf on both rows.
    seedSql("insert into jxc_dhzp (gl_djh,g_sn,dh_zpjf,dh_sl,dh_jf,a_name) values ('DH26121510001','9787300000024',10,1,10,'admin')");
}

// Order matters: nothing is restored between routes, so a route may rely on what an earlier one
// saved, audited or switched on.
void walkScanRoutes(ScanAtEveryMessage& walk, const std::vector<ScanRoute>& routes)
{
    // The settings as the file just restored holds them, not as the walk before left them
    // in memory (a setting it saved, then put back with the file).
    loadSysPara();
    for (const ScanRoute& r : routes) {
        if (r.before)
            r.before();
        // Cleared after before has run, so neither its texts nor an earlier route's can satisfy
        // this one. Several routes expect the same words.
        walk.raised.clear();
        QString name = r.window;
        if (r.dialog) {
            QWidget* w = r.dialog();
            // Such a route may leave window empty, so the fault text takes the object's name, read
            // while the object still exists.
            name = w->objectName();
            // The overload is chosen by static type: a dialog has to be cast to run through
            // execDialog, while any other widget has its steps taken directly.
            if (auto* d = qobject_cast<QDialog*>(w))
                walk.walkRoute(d, r.steps);
            else
                walk.walkRoute(w, r.steps);
            // A kept form is used again by later routes, as F_Kcdb_Sele is, so only a widget
            // outside that list is deleted here.
            if (!ui::keptForms().contains(w))
                delete w;
        } else
            walk.walkRoute(r.window, r.steps);
        // Part of a text is enough. Texts already scanned on an earlier route count too, because
        // message() records each one before deciding whether to scan.
        if (!std::any_of(walk.raised.cbegin(), walk.raised.cend(), [&](const QString& t) { return t.contains(r.raises); }))
            walk.faults << QStringLiteral("%1 › %2 never raised “%3”")
                               .arg(name, r.steps.join(QStringLiteral(" › ")), r.raises);
    }
    // Each route installs the walker as the hooks and leaves it there; this drops the pointer
    // before the caller's walker can go out of scope.
    ui::setHooks(nullptr);
}

} // namespace shell_test
