// The tables of settings, operators, master data and goods documents: their
// columns as the rest of the program and the point-of-sale program expect them,
// and the default rows a new or wiped data file starts with.
#include "../support/program_folder.h"
#include "foundation/datamodule.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "foundation/para.h"

#include <gtest/gtest.h>

using testing_support::DbTest;

namespace {

// Used by both lists below, with two meanings: kTables gives a table's complete column list in
// order, while kBitColumns gives only a subset, where order does not matter.
struct TableColumns {
    const char* table;
    // Names are parted by single blanks and split by words() at run time. A literal continued on
    // the next line must keep its closing blank: without it "cs_xjyh " and "cs_cbjs" would fuse
    // into one name, cs_xjyhcs_cbjs, and the column comparison would fail.
    const char* columns;   // after id, in order
};

// An entry here puts a table under two tests at once: its builder and columns are checked by
// EveryTableHasItsColumnsInOrder, and its rows are compared before and after a rebuild. The column
// order is part of the contract because some queries below use "select *" and compare the fields
// by position, as the jxc_tmdy row does.
const TableColumns kTables[] = {
    // settings, operators and system
    {"jxc_xtcs", "cs_cgdj cs_xsdj cs_xgdj cs_kc cs_ysdh cs_spbh cs_ct cs_xt cs_cgyh cs_xsyh cs_shdj cs_shtc cs_xjyh "
                 "cs_cbjs cs_xsws cs_ts cs_posdj cs_tjcyjf cs_posfkws cs_posblur cs_poshooktoday cs_barcode "
                 "cs_barunique cs_zerocost cs_possk cs_xsjgts cs_djsh cs_employ cs_employts cs_employdate cs_kp cs_hs "
                 "cs_tax cs_sms cs_hcj cs_sprk cs_spck cs_lsj cs_scjh cs_scrk cs_spcz cs_dbdj cs_jhzk cs_zdzk cs_ht "
                 "cs_kddy cs_fzdw cs_cgje cs_xsje cs_activate cs_activatets cs_djrq cs_djzddy cs_djzddysl cs_tmzdsc "
                 "cs_tmtype cs_tmscff cs_posrq"},
    {"jxc_company", "c_sn c_name c_jc c_tele c_address"},
    {"jxc_backup", "back_auto back_sj back_days back_path back_exit"},
    {"jxc_admin", "a_sn a_name r_sn a_zreoje a_pwd a_fdmc"},
    {"jxc_role", "r_sn r_name cggl xsgl kcgl wlzk tjgl rcgl qtcz"},
    {"jxc_log", "log_time a_name log_note"},
    {"jxc_skin", "skin_name a_name"},
    {"jxc_mryt", "mr_ts mr_state mr_rq"},
    {"jxc_txdisp", "t_mryt t_sjtx"},
    {"jxc_tx", "tx_dx tx_fs tx_sj tx_note tx_tjsj a_name tx_lb g_sn"},
    {"jxc_bqjl", "bq_txt bq_flag"},
    {"jxc_nj", "nj_jsrq nj_year nj_xm nj_ds nj_sl nj_je"},
    {"jxc_fd", "fd_sn fd_name fd_dcrq"},
    {"jxc_lsfdxx", "fd_sn fd_name fd_lxr fd_tele fd_address fd_note"},
    {"jxc_import", "i_fieldid i_fieldname i_tablename"},
    {"jxc_tmdy", "tm_width tm_height tm_num tm_padding tm_titledisp tm_title tm_titleleft tm_titletop "
                 "tm_titlepadding tm_titlealign tm_code tm_codeleft tm_codetop tm_codeheight tm_codetype tm_codedisp "
                 "tm_footdisp tm_foot tm_footleft tm_foottop tm_footpadding tm_footalign"},
    // master data
    {"jxc_goodsclass", "gc_sn gc_name gc_jm gc_pid gc_cid"},
    {"jxc_goods", "g_sn g_name g_jm g_jj g_sj g_sj1 g_sj2 g_sj3 g_sj4 g_sj5 g_lsj g_zdkc g_tjsp g_sccs g_bz g_kc "
                  "g_scjj g_cbj g_cgpl g_xspl g_jy bl g_sy g_tclb g_tc g_sptm g_pjjj g_zbq g_dzll g_hyj g_tj g_tjqx "
                  "g_ks g_js g_dxdz g_updatepos g_iszp g_zpjf gc_cid gc_sn dw_name gg_name color_name gg_jm color_jm "
                  "ghs_sn"},
    {"jxc_goodsprice", "gp_name gp_price g_sn"},
    {"jxc_goodsremind", "gr_mode gr_date gr_note gr_time gr_obj a_name g_sn"},
    {"jxc_sptjb", "g_sn tj_rq tj_nr a_name"},
    {"jxc_dxdz", "g_sn hl_sn hl_dxzk"},
    {"jxc_color", "color_sn color_name color_jm color_date color_click"},
    {"jxc_dw", "dw_sn dw_name"},
    {"jxc_ggxh", "gg_sn gg_name"},
    {"jxc_ckxx", "ck_sn ck_name ck_jm ck_fzr ck_aname ck_asn ck_tele ck_address ck_note ck_default ck_pos"},
    {"jxc_ghsxx", "ghs_sn ghs_name ghs_jm ghs_lxr ghs_tele ghs_address ghs_note ghs_lwje ghs_default ghs_pl ck_sn "
                  "ck_name ghs_forbid gt_name z_name"},
    {"jxc_ghstype", "gt_sn gt_name gt_default"},
    {"jxc_ghslx", "lx_rq lx_note u_sn ghs_sn"},
    {"jxc_ghsbj", "g_sn gb_bj ghs_sn gb_bjrq u_sn a_name gb_note"},
    {"jxc_khxx", "kh_sn kh_name kh_jm kh_lxr kh_tele kh_address kh_note kh_lwje kh_default kh_pl ck_sn ck_name "
                 "kh_forbid kh_uname kh_usn kt_sn kt_name z_name"},
    {"jxc_khtype", "kt_sn kt_name kt_default"},
    {"jxc_khlx", "lx_rq lx_note u_sn kh_sn"},
    {"jxc_khbj", "g_sn kb_bj kh_sn kb_bjrq u_sn a_name kb_note"},
    {"jxc_zone", "z_sn z_name z_jm z_default"},
    {"jxc_user", "u_sn u_name u_jm u_duty u_tele u_address u_note u_tc u_cgpl u_xspl u_cg u_xs u_kc u_fdmc"},
    {"jxc_ywyrz", "rz_rq rz_note u_sn"},
    {"jxc_dept", "de_sn de_name"},
    {"jxc_djbz", "dj_sn dj_name dj_pl"},
    {"jxc_kdgs", "kg_sn kg_name"},
    // goods documents
    {"jxc_jhd", "j_sn ghs_sn ck_sn j_jhrq j_yfje j_sfje u_sn j_note a_name j_sn2 j_yhje j_hkje j_th j_qk j_fpno "
                "j_fpje j_yf j_bzf j_yffs j_dhdid j_status j_checker j_chkrq j_jsfs j_kmmc ht_sn j_dhbz"},
    {"jxc_jhsp", "j_sn jh_dj jh_sl jh_je jh_tax jh_taxdj jh_taxje jh_zje jh_rksl jh_qxsl jh_dzl id2 g_sn a_name"},
    {"jxc_thd", "gl_djh ghs_sn ck_sn th_thrq th_yfje th_sfje th_hkje u_sn th_note th_status th_checker th_chkrq "
                "th_jsfs th_kmmc th_fpno th_fpje a_name th_qk"},
    {"jxc_thsp", "gl_djh g_sn th_dj th_sl th_dzl id2 th_je th_tax th_taxdj th_taxje th_zje a_name"},
    {"jxc_rkd", "gl_djh rk_rq rk_zsl ck_sn ghs_sn u_sn rk_note a_name rk_status rk_checker rk_chkrq"},
    {"jxc_rksp", "gl_djh rk_sl g_sn a_name j_sn id2 t_ph t_scrq g_xlh"},
    {"jxc_lsxsd", "gl_djh kh_sn ck_sn ls_xsrq ls_yfje ls_sfje u_sn ls_note a_name gl_djh2 ls_yhje ls_hkje ls_th "
                  "ls_qk ls_fpno ls_fpje ls_yf ls_bzf ls_yffs ls_fdmc ls_hy ls_ckrq ls_status ls_checker ls_chkrq "
                  "ls_jsfs ls_kmmc ht_sn ls_dhbz ls_lr hy_sn pos_zffs pos_xj pos_czk pos_yhk pos_djq pos_rjid"},
    {"jxc_lsxssp", "gl_djh g_sn ls_dj ls_sl ls_je ls_cbj ls_zcb ls_tax ls_taxdj ls_taxje ls_lsj ls_zje ls_cksl "
                   "ls_qxsl a_name ls_dzl id2 ls_zhje ls_dhdj ls_dhbz t_zp ghs_sn gl_djh2"},
    {"jxc_xsthd", "gl_djh kh_sn ck_sn th_xsrq th_yfje th_sfje th_hkje u_sn th_note a_name th_qk th_status "
                  "th_checker th_chkrq th_jsfs th_kmmc th_fpno th_fpje th_fdmc th_lr hy_sn pos_zffs pos_xj pos_czk "
                  "pos_yhk pos_djq pos_yhje pos_rjid"},
    {"jxc_xsthsp", "gl_djh g_sn th_dj th_cbj th_zcb th_sl id2 th_je th_tax th_taxdj th_taxje th_zje th_lsj a_name "
                   "th_dzl th_zhje"},
    {"jxc_ckd", "gl_djh ck_rq ck_zsl ck_sn kh_sn u_sn ck_note a_name ck_status ck_checker ck_chkrq"},
    {"jxc_cksp", "gl_djh ck_sl g_sn a_name gl_djh2 id2 t_ph t_scrq g_xlh"},
    {"jxc_kcdbd", "gl_djh ck_out ck_in db_dbrq db_status db_checker db_chkrq u_sn db_note a_name"},
    {"jxc_dbsp", "gl_djh g_sn db_sl db_dj db_sj db_zje a_name"},
    {"jxc_bsd", "gl_djh ck_sn bs_bsrq bs_status bs_checker bs_chkrq u_sn bs_note a_name"},
    {"jxc_bssp", "gl_djh g_sn bs_sl bs_dj bs_zje bs_note a_name"},
    {"jxc_byd", "gl_djh ck_sn by_byrq by_status by_checker by_chkrq u_sn by_note a_name"},
    {"jxc_bysp", "gl_djh g_sn by_sl by_dj by_zje by_note a_name"},
    {"jxc_kcpd", "gl_djh pd_sl kc_sl pd_rq pd_note pd_status pd_checker pd_chkrq ck_sn u_sn a_name"},
    {"jxc_kcpdsp", "gl_djh g_sn pd_sl pd_dj pd_zje id2 kc_sl kc_zsl a_name t_scrq"},
    {"jxc_cfd", "gl_djh ck_sn cf_cfrq g_sn cf_cbj cf_sl cf_status cf_checker cf_chkrq u_sn a_name cf_note"},
    {"jxc_cfsp", "gl_djh g_sn cf_dj cf_sl cf_zje ck_sn a_name"},
    {"jxc_kbd", "gl_djh ck_sn kb_kbrq g_sn kb_cbj kb_sl kb_status kb_checker kb_chkrq u_sn a_name kb_note"},
    {"jxc_kbsp", "gl_djh g_sn kb_dj kb_sl kb_zje ck_sn a_name"},
    {"jxc_shdj", "gl_djh ghs_sn ck_sn sh_rq sh_yfje sh_sfje sh_yhje u_sn sh_note a_name gl_djh2 sh_th sh_flag "
                 "sh_djzt sh_kmmc"},
    {"jxc_shsp", "gl_djh g_sn sh_dj sh_sl sh_zje sh_dzl sh_zhje a_name"},
};

// Yes/no columns, which read "True"/"False" as text; everything else must not.
const TableColumns kBitColumns[] = {
    {"jxc_backup", "back_auto back_exit"},
    {"jxc_tmdy", "tm_titledisp tm_codedisp tm_footdisp"},
    {"jxc_goods", "g_tjsp g_jy g_sy g_tjqx g_dxdz g_iszp"},
    {"jxc_ckxx", "ck_default ck_pos"},
    {"jxc_ghsxx", "ghs_default ghs_forbid"},
    {"jxc_ghstype", "gt_default"},
    {"jxc_khxx", "kh_default kh_forbid"},
    {"jxc_khtype", "kt_default"},
    {"jxc_zone", "z_default"},
    {"jxc_user", "u_cg u_xs u_kc"},
    {"jxc_jhd", "j_qk"},
    {"jxc_thd", "th_qk"},
    {"jxc_lsxsd", "ls_qk"},
    {"jxc_xsthd", "th_qk"},
};

// Empty parts are dropped, so a doubled or closing blank adds no empty name. A part such as
// "cs_ts=" is not empty and stays, which lets the settings test write down an empty default.
QStringList words(const char* s) { return QString::fromUtf8(s).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Every row of a query, its fields as the program reads them, joined by "|".
QStringList rows(const QString& sql)
{
    // Reads through the program's shared connection, so it sees what execSql() and buildTable()
    // have just done in a test.
    db::DataSet q(&ADOConn());
    q.setSql(sql);
    q.open();
    QStringList out;
    // A query without rows skips the loop and gives an empty list, which joined() turns into an
    // empty text.
    for (q.first(); !q.eof(); q.next()) {
        QStringList f;
        // Each field is added even when its text is empty, so positions stay fixed: an empty fifth
        // field of six shows as two bars side by side, as in "1|100001|admin|100001||0".
        for (int c = 0; c < q.fieldCount(); ++c)
            f << q.fields(c).asString();
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

// Lists compared as text, so that a failure shows the rows readably.
std::string joined(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

// Gives the type exactly as written in the create statement, which SQLite keeps as text. A column
// the table does not have yields no row and so an empty text, which counts as "not bit".
QString declaredType(const QString& table, const QString& column)
{
    return getSqlValue(QStringLiteral("select type from pragma_table_info(?) where name=?"),
                       {{QString(), table}, {QString(), column}});
}

using SchemaSettingsMasterDocs = DbTest;

// Works in two passes: kTables for existence, builder and column order, then kBitColumns for the
// declared types.
TEST_F(SchemaSettingsMasterDocs, EveryTableHasItsColumnsInOrder)
{
    for (const auto& t : kTables) {
        const QString table = QString::fromLatin1(t.table);
        // Both checks are ASSERT, so the first table without a builder or absent from the data
        // file ends the test; comparing the columns of such a table would only add noise.
        ASSERT_TRUE(hasTableBuilder(table)) << t.table;
        ASSERT_TRUE(ADOConn().tableExists(table)) << t.table;
        // The id column is put in front here because kTables leaves it out. The lists are compared
        // as a whole, so an added, a dropped and a swapped column each fail.
        EXPECT_EQ(joined(ADOConn().columnNames(table)), joined(QStringList{QStringLiteral("id")} + words(t.columns)))
            << t.table;
    }
    for (const auto& t : kBitColumns) {
        const QString table = QString::fromLatin1(t.table);
        const QStringList bits = words(t.columns);
        // Walks the table's real columns, not the list, so the check works both ways. In jxc_user,
        // u_cg must be declared bit because it is listed, and u_sn must not be because it is not.
        // A new yes/no column in one of these tables therefore needs an entry in kBitColumns too.
        for (const QString& c : ADOConn().columnNames(table))
            EXPECT_EQ(declaredType(table, c).compare(QStringLiteral("bit"), Qt::CaseInsensitive) == 0,
                      bits.contains(c))
                << t.table << "." << c.toStdString();
    }
}

// Reads the single settings row the way the program does, field by field as text, so both the
// stored default and the column type count: a yes/no column gives "False" where a number column
// gives "0".
TEST_F(SchemaSettingsMasterDocs, SettingsRowReadsItsDefaults)
{
    // Pairs of column and expected text, parted by blanks, so an expected value cannot hold a
    // blank itself. Only the columns named here are compared; a new settings column needs its own
    // pair.
    const char* expected =
        "cs_cgdj=0 cs_xsdj=0 cs_xgdj=True cs_kc=True cs_ysdh=False cs_spbh=True cs_ct=True cs_xt=True cs_cgyh=0 "
        "cs_xsyh=0 cs_shdj=False cs_shtc=False cs_xjyh=False cs_cbjs=0 cs_xsws=2 cs_ts= cs_posdj=False "
        "cs_tjcyjf=False cs_posfkws=2 cs_posblur=True cs_poshooktoday=True cs_barcode=False cs_barunique=False "
        "cs_zerocost=False cs_possk=False cs_xsjgts=1 cs_djsh=0 cs_employ=True cs_employts=0 cs_employdate= "
        "cs_kp=False cs_hs=False cs_tax=0 cs_sms=False cs_hcj=False cs_sprk=False cs_spck=False cs_lsj=False "
        "cs_scjh=False cs_scrk=False cs_spcz=False cs_dbdj=0 cs_jhzk=False cs_zdzk=0 cs_ht=False cs_kddy=False "
        "cs_fzdw=False cs_cgje=0 cs_xsje=0 cs_activate=True cs_activatets=1 cs_djrq=0 cs_djzddy=False "
        "cs_djzddysl=0 cs_tmzdsc=False cs_tmtype=0 cs_tmscff=0 cs_posrq=False";
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select * from jxc_xtcs order by id"));
    q.open();
    // Must hold before the loop, which reads fields from the current row without moving. A second
    // settings row would also make it unclear which one the program reads.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("id")).asString(), QStringLiteral("1"));
    for (const QString& pair : words(expected)) {
        // Section 0 is the name and everything from section 1 on is the value. "cs_xsws=2" gives
        // cs_xsws and "2"; "cs_ts=" gives cs_ts and an empty text.
        const QString field = pair.section(QLatin1Char('='), 0, 0);
        EXPECT_EQ(q.fieldByName(field).asString(), pair.section(QLatin1Char('='), 1)) << field.toStdString();
    }
    // an empty schema date makes the next login run every upgrade step
    EXPECT_EQ(getSqlValue(QStringLiteral("select cs_employdate from jxc_xtcs")), QString());
}

// Ties two tables together: the operator's r_sn, 100001, has to be the r_sn of the one role row,
// or the first login would have no rights.
TEST_F(SchemaSettingsMasterDocs, OnlyOperatorIsAdminWithTheFullAdministratorRole)
{
    // The empty field between the role code and the last 0 is the password.
    EXPECT_EQ(joined(rows(QStringLiteral("select id,a_sn,a_name,r_sn,a_pwd,a_zreoje from jxc_admin"))),
              "1|100001|admin|100001||0");
    // the login compares the typed password with a_pwd: it must be an empty text, not NULL
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_admin where a_pwd=''")), QStringLiteral("1"));

    // ASSERT because the loop below picks its rights strings from this very role row.
    ASSERT_EQ(joined(rows(QStringLiteral("select id,r_sn,r_name from jxc_role"))), "1|100001|系统管理员");
    // the highest position each group's rights are read at
    const std::pair<const char*, int> groups[] = {{"cggl", 10}, {"xsgl", 11}, {"kcgl", 9}, {"wlzk", 15},
                                                  {"tjgl", 19}, {"rcgl", 15}, {"qtcz", 18}};
    // Each group is a text column with one character per right, the first character being position
    // 1. The number beside it is the least length that column may have, since a position past the
    // end of the text is read as refused.
    for (const auto& [group, highest] : groups) {
        // The group is a column name, which SQL cannot take as a bound value, so it is put into
        // the text. The names come from the fixed list above.
        const QString rights = getSqlValue(QStringLiteral("select %1 from jxc_role where r_sn='100001'").arg(QLatin1String(group)));
        // Longer texts pass, shorter ones fail. This check is also what catches an empty text,
        // which the comparison below would accept, as zero characters equal zero ones.
        EXPECT_GE(rights.size(), highest) << group;
        // Compares with a text of the same length made of ones, so a single refused right shows
        // up: "1101" against "1111" fails.
        EXPECT_EQ(rights, QString(rights.size(), QLatin1Char('1'))) << group;
    }
}

// The default rows refer to one another by code, so a change to one may need a change elsewhere.
// The goods row names supplier 100001 and class 2, which is the gc_cid of the second class row,
// and the customer row names type 1000 and 零售客户, the first row of jxc_khtype.
TEST_F(SchemaSettingsMasterDocs, DefaultRowsInOrderWithIdsFromOne)
{
    struct Case {
        const char* sql;
        // One text per row, in the form rows() produces, in the order of the query.
        QStringList expected;
    };
    // Where a default row carries product texts, the expected row is put together from the same
    // globals, so a changed brand or company name needs no edit here. In the label row both %1
    // marks are filled with prodBrand. The courier table is checked by three sample rows and then
    // by count, lowest and highest, which saves writing out all 17.
    const Case cases[] = {
        {"select id,c_sn,c_name,c_jc,c_tele,c_address from jxc_company order by id",
         {QStringLiteral("1|100001|") + prodCompanyName + QLatin1Char('|') + prodCompanyJc + QLatin1Char('|') +
          prodContact + QLatin1Char('|')}},
        {"select id,skin_name,a_name from jxc_skin order by id", {"1|iMaginary|admin"}},
        {"select id,t_mryt,t_sjtx from jxc_txdisp order by id", {"1|1|0"}},
        {"select id,fd_sn,fd_name,fd_dcrq from jxc_fd order by id",
         {QStringLiteral("1|100001|") + prodBrand + QStringLiteral("旗舰店|")}},
        {"select * from jxc_tmdy order by id",
         {QStringLiteral("1|100|30|1|150|True|%1软件标题|2|2|2|0|1234567890|2|50|50|14|True|True|%1软件脚注|2|100|2|0")
              .arg(prodBrand)}},
        {"select id,gc_sn,gc_name,gc_jm,gc_pid,gc_cid from jxc_goodsclass order by id",
         {"1||所有类别|SYLB|0|1", "2|1000|默认类别|MRLB|1|2"}},
        {"select id,g_sn,g_name,g_jm,g_bz,g_jy,g_dzll,ghs_sn,gc_cid,g_kc,g_jj,g_sj,g_tjsp,g_iszp,g_sptm from jxc_goods",
         {"1|00000000|优惠商品|YHSP|在销售或进货有优惠时,平衡商品总额!|True|1|100001|2|0|0|0|False|False|"}},
        {"select id,color_sn,color_date,color_click from jxc_color order by id",
         {"1|100001|2012-01-01|0", "2|100002|2012-01-01|0", "3|100003|2012-01-01|0", "4|100004|2012-01-01|0"}},
        {"select id,dw_sn,dw_name from jxc_dw order by id",
         {"1|100001|张", "2|100002|盒", "3|100003|袋", "4|100004|箱", "5|100005|册"}},
        {"select id,gg_sn,gg_name from jxc_ggxh order by id", {"1|100001|500ml", "2|100002|100ml", "3|100003|100g*24袋"}},
        {"select id,ck_sn,ck_name,ck_jm,ck_aname,ck_asn,ck_note,ck_default,ck_pos from jxc_ckxx order by id",
         {"1|100001|主仓库|ZCK|admin,|100001,|各种商品|True|True"}},
        {"select id,ghs_sn,ghs_name,ghs_jm,ghs_note,ghs_lwje,ghs_default,ghs_pl,ck_sn,ck_name,ghs_forbid from jxc_ghsxx",
         {"1|100001|普通供货商|PTGHS|普通供货商为一些零碎的,不固定的商品供货商|0|True|0|-1|所有仓库|False"}},
        {"select id,gt_sn,gt_name,gt_default from jxc_ghstype order by id",
         {"1|100001|A级供货商|False", "2|100002|B级供货商|False", "3|100003|C级供货商|False"}},
        {"select id,kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,ck_sn,ck_name,kh_forbid,kh_uname,kh_usn,kt_sn,kt_name "
         "from jxc_khxx",
         {"1|100001|普通客户|PTKH|0|True|0|-1|所有仓库|False|默认员工,|100001,|1000|零售客户"}},
        {"select id,kt_sn,kt_name,kt_default from jxc_khtype order by id",
         {"1|1000|零售客户|False", "2|1001|一级|False", "3|1002|二级|False", "4|1003|三级|False", "5|1004|四级|False",
          "6|1005|五级|False"}},
        {"select id,z_sn,z_name,z_jm,z_default from jxc_zone order by id",
         {"1|100001|省会地区|SHDQ|False", "2|100002|地市区域|DSDQ|False", "3|100003|其他区域|QTDQ|False"}},
        {"select id,u_sn,u_name,u_jm,u_duty,u_tele,u_address,u_tc,u_cgpl,u_xspl,u_cg,u_xs,u_kc from jxc_user",
         {"1|100001|默认员工|MRYG||||0|0|0|True|True|True"}},
        {"select id,de_sn,de_name from jxc_dept order by id", {"1|100001|默认部门"}},
        {"select id,kg_sn,kg_name from jxc_kdgs where id in (1,2,17) order by id",
         {"1|1001|EMS", "2|1002|顺丰快递", "17|1017|速腾快递"}},
        {"select count(*),min(id),max(id),min(kg_sn),max(kg_sn) from jxc_kdgs", {"17|1|17|1001|1017"}},
    };
    // EXPECT lets the remaining queries run after a mismatch, and the query text is printed to
    // show which table differs.
    for (const auto& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        EXPECT_EQ(joined(rows(sql)), joined(c.expected)) << c.sql;
    }
}

TEST_F(SchemaSettingsMasterDocs, TipsAndImportCatalogueKeepTheirTextsAndOrder)
{
    // The date is compared as text, so it must be stored without padding: a row holding
    // "2011-01-01" would not be counted.
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_mryt where mr_state='0' and mr_rq='2011-1-1'")),
              QStringLiteral("16"));
    // trailing blanks and the double quotes are part of the tips
    const std::pair<int, const char*> tips[] = {
        {1, "同一个操作员不可以同时在不同的机器上登录，因为系统要记录正在操作的操作员。保存单据时会保存呢操作员的信息，如果同时登录可能会造成单据信息的重复。"},
        {11, "系统对商品成本价，采用加权平均算法! "},
        {14, "在\"进销存统计\"功能中，可以查询不同商品的在不同的仓库的发生变化的明细信息，可以准确看出该商品在各个仓库的变化及库存情况! "},
        {16, "系统中的商品进价可以屏蔽，使有些用户不能看到进价，确保某些信息的保密与安全。 "},
    };
    // Compared character for character, so trimming the texts or changing full-width marks to
    // plain ones makes this fail.
    for (const auto& [id, text] : tips)
        EXPECT_EQ(getSqlValue(QStringLiteral("select mr_ts from jxc_mryt where id=%1").arg(id)), QString::fromUtf8(text))
            << id;

    // The catalogue is one unbroken block of ids per target table. In each line the count equals
    // the highest id minus the lowest plus one, for example 24 - 18 + 1 = 7 for jxc_ghsxx, so
    // entries of two tables cannot be mixed. An entry added to an early block shifts the ids of
    // the later ones.
    EXPECT_EQ(joined(rows(QStringLiteral("select i_tablename,count(*),min(id),max(id) from jxc_import "
                                         "group by i_tablename order by min(id)"))),
              joined({"jxc_goods|17|1|17", "jxc_ghsxx|7|18|24", "jxc_khxx|7|25|31", "jxc_hyxx|16|32|47",
                           "jxc_dbsp|6|48|53"}));
    // Samples from each block, among them the last entries of the first and the last block, 17 and
    // 53. They pin the pairing of field and caption that the counts above cannot see.
    EXPECT_EQ(joined(rows(QStringLiteral("select id,i_fieldid,i_fieldname from jxc_import where id in (1,5,17,20,28,40,53)"))),
              joined({"1|g_sn|商品编号", "5|gg_name|作者", "17|g_bz|备注", "20|ghs_tele|联系电话",
                           "28|kt_name|客户类型", "40|hy_jrrq|加入日期", "53|db_sl|数量"}));
}

// Guards against default rows slipping into tables that hold the user's own records, such as
// documents, logs and price lists.
TEST_F(SchemaSettingsMasterDocs, TablesWithoutDefaultRowsStartEmpty)
{
    for (const char* table : {"jxc_backup", "jxc_log", "jxc_tx", "jxc_bqjl", "jxc_nj", "jxc_lsfdxx", "jxc_goodsprice",
                              "jxc_sptjb", "jxc_dxdz", "jxc_ghslx", "jxc_khbj", "jxc_djbz", "jxc_jhd", "jxc_jhsp",
                              "jxc_lsxsd", "jxc_lsxssp", "jxc_kcpd", "jxc_shsp"})
        EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from ") + QLatin1String(table)), QStringLiteral("0"))
            << table;
    // readers of the backup settings get empty values
    EXPECT_EQ(getSqlValue(QStringLiteral("select back_path from jxc_backup")), QString());
}

// Calls buildTable() on tables that already exist and hold rows, which has to give the same result
// as a new data file.
TEST_F(SchemaSettingsMasterDocs, RebuildingLeavesOneSetOfDefaultRowsNumberedFromOne)
{
    QStringList mine;
    for (const auto& t : kTables)
        mine << QString::fromLatin1(t.table);
    // Snapshot of the untouched default state, keyed by table name. It holds whole rows with their
    // ids, so the comparison at the end covers numbering as well as content.
    QHash<QString, QStringList> before;
    for (const QString& table : mine)
        before.insert(table, rows(QStringLiteral("select * from [%1] order by id").arg(table)));

    // rows added since must go, and ids must not continue from them
    execSql(QStringLiteral("insert into jxc_dw (dw_sn,dw_name) values ('100006','本')"));
    // jxc_jhd starts without rows, so this one must be gone again afterwards. For jxc_dw, where
    // the added unit becomes the sixth row, the rebuilt ids must be 1 to 5 and not go on from 6.
    execSql(QStringLiteral("insert into jxc_jhd (j_sn) values ('CJ26010110001')"));
    // The opposite case: a default row that was removed has to come back, with id 1.
    execSql(QStringLiteral("delete from jxc_xtcs"));
    // The second round starts from tables that already hold just their defaults. A builder that
    // inserted without clearing first would leave two sets of rows.
    for (int round = 0; round < 2; ++round)
        for (const QString& table : mine)
            buildTable(table);

    for (const QString& table : mine)
        EXPECT_EQ(joined(rows(QStringLiteral("select * from [%1] order by id").arg(table))), joined(before.value(table)))
            << table.toStdString();
}

// Covers the other starting point of buildTable(), where the table is not there at all. The five
// tables include ones with fixed defaults, ones with product texts and one without default rows.
TEST_F(SchemaSettingsMasterDocs, BuilderCreatesAMissingTable)
{
    for (const char* table : {"jxc_xtcs", "jxc_company", "jxc_fd", "jxc_khtype", "jxc_lsxssp"}) {
        dropTable(QString::fromLatin1(table));
        // Makes sure the drop took effect; otherwise the checks below could pass on the old
        // tables.
        ASSERT_FALSE(ADOConn().tableExists(QString::fromLatin1(table)));
    }
    // builders may run before the product texts were filled
    prodCompanyName.clear();
    prodBrand.clear();
    // Runs with the company name and brand empty, so the company and shop rows cannot simply take
    // those two globals as they stand.
    for (const char* table : {"jxc_xtcs", "jxc_company", "jxc_fd", "jxc_khtype", "jxc_lsxssp"})
        buildTable(QString::fromLatin1(table));

    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_xtcs")), QStringLiteral("1"));
    EXPECT_EQ(getSqlValue(QStringLiteral("select cs_xsjgts from jxc_xtcs")), QStringLiteral("1"));
    // The six customer types, 1000 to 1005, must be there once each after the rebuild.
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_khtype")), QStringLiteral("6"));
    // Starts without rows, so its existence is all there is to check.
    EXPECT_TRUE(ADOConn().tableExists(QStringLiteral("jxc_lsxssp")));
    // Fills the globals again for the expected side. If they stayed empty, a company row with an
    // empty name would match and the check would prove nothing.
    setProductInfo();
    EXPECT_EQ(getSqlValue(QStringLiteral("select c_name from jxc_company")), prodCompanyName);
    EXPECT_EQ(getSqlValue(QStringLiteral("select fd_name from jxc_fd")), prodBrand + QStringLiteral("旗舰店"));
}

} // namespace
