// Tables of goods lent to customers, contracts, express waybills, SMS batches
// and their settings, and the scratch tables that pickers, imports and
// statistics fill and empty. None of them has default rows.
//
// Most scratch rows carry their owner's operator name in a_name and a window
// reads and deletes only its own operator's rows, so a_name is indexed.
#include "foundation/dbo/tabledef.h"

// Describes the customer-document and scratch tables as plain data and appends them to the list it
// is given; the database is not touched here. The Registry constructor in drivers.cpp calls it
// after the other areas, so createAllTables builds these tables last, in the order of the array.
// The strings are parsed only when a table is built or its columns or indexes are asked for. A
// changed column list reaches a file when buildTable remakes the table, which empties it, while a
// new index on columns already there is also added by ensureIndexes, which keeps the rows.
void addCustomerDocTables(std::vector<TableDef>& out)
{
    // Each entry gives name, columns, indexes and defaults. Adjacent string literals join into
    // one, so the comma that opens the index line is what ends the column list; without it the
    // index text would run on into the last column's type and nullptr would land in indexes. For
    // the same reason each broken column line ends in a comma. In an index list ';' parts indexes
    // and ',' parts the columns of one: "gl_djh; kh_sn; jh_rq" makes three indexes on jxc_khjh,
    // while "a_name,g_sn" makes a single one on jxc_jxchz, which also serves a search by a_name
    // alone.
    const TableDef defs[] = {
    {"jxc_khjh",
     "kh_sn varchar (8), jh_rq varchar (16), gl_djh varchar (16), ck_sn varchar (8), "
     "u_sn varchar (8), jh_status int, jh_checker nvarchar (32), jh_chkrq varchar (16), "
     "a_name nvarchar (32), jh_note nvarchar (200)"
     ,"gl_djh; kh_sn; jh_rq", nullptr},
    {"jxc_khjhsp",
     "gl_djh varchar (16), g_sn varchar (32), jh_dj numeric(28,6), jh_sl numeric(28,6), "
     "jh_hhsl numeric(28,6), jh_xssl numeric(28,6), gl_djh2 varchar (16), jh_flag varchar (4), "
     "t_ph varchar (64), t_mjph varchar (64), t_scrq varchar (16), t_yxq varchar (16), g_xlh text, "
     "a_name nvarchar (32)"
     ,"gl_djh; g_sn", nullptr},
    {"jxc_jhgl",
     "kh_sn varchar (8), jh_rq varchar (32), gl_djh varchar (16), g_sn varchar (32), "
     "jh_dj numeric(28,6), jh_sl numeric(28,6), ck_sn varchar (8), u_sn varchar (8), "
     "a_name nvarchar (32), jh_note nvarchar (200), jh_flag varchar (2)"
     ,"gl_djh; kh_sn", nullptr},
    {"jxc_htgl",
     "gl_djh varchar (16), ht_sn varchar (8), ht_rq varchar (16), ht_name nvarchar (64), "
     "ht_jm varchar (32), ht_note text, ht_path nvarchar (128), ht_fujian varchar (32), "
     "ht_fjname nvarchar (64), ht_type varchar (4), u_sn varchar (8), ghs_sn varchar (8)"
     ,"gl_djh; ht_sn", nullptr},
    {"jxc_khhtgl",
     "ht_sn varchar (8), ht_rq varchar (32), ht_name nvarchar (64), ht_path nvarchar (128), "
     "ht_jm varchar (32), u_sn varchar (8), kh_sn varchar (8)"
     ,"ht_sn", nullptr},
    {"jxc_ftpcs",
     "ftp_ip varchar (32), ftp_user varchar (32), ftp_pwd varchar (32), ftp_port varchar (8), "
     "ftp_folder nvarchar (32)"
     ,nullptr, nullptr},
    {"jxc_kdd",
     "kd_dh varchar (32), kg_sn varchar (8), kd_rq varchar (32), kd_zl numeric(28,6), "
     "kd_je numeric(28,6), kd_jjr nvarchar (32), kd_src nvarchar (32), kd_dwmc nvarchar (64), "
     "kd_address nvarchar (200), kd_tele varchar (32), kd_mobile varchar (32), kd_zip varchar (8), "
     "kd_sjr nvarchar (32), kd_dest nvarchar (32), kd_dwmc2 nvarchar (64), "
     "kd_address2 nvarchar (200), kd_tele2 varchar (32), kd_mobile2 varchar (32), "
     "kd_zip2 varchar (8), kd_note nvarchar (200), gl_djh varchar (16), a_name nvarchar (32)"
     ,"gl_djh; kd_dh", nullptr},
    {"jxc_sms",
     "gl_djh varchar (16), sms_rq varchar (16), sms_note nvarchar (250), a_name nvarchar (32)"
     ,"gl_djh", nullptr},
    {"jxc_smshy",
     "gl_djh varchar (16), hy_sn varchar (8), hy_mobile varchar (16), sms_rq varchar (32), "
     "sms_note nvarchar (250), a_name nvarchar (32)"
     ,"gl_djh; hy_sn", nullptr},
    {"jxc_smscs",
     "sms_sign varchar (32), sms_user varchar (32), sms_pwd varchar (32), sms_cznote nvarchar (250), "
     "sms_xfnote nvarchar (250)"
     ,nullptr, nullptr},
    {"jxc_tempspxf",
     "g_sn varchar (32), ts_dj numeric(28,6), ts_cbj numeric(28,6), ts_zcb numeric(28,6), "
     "ts_sl numeric(28,6), ts_je numeric(28,6), ts_tax numeric(28,6), ts_taxdj numeric(28,6), "
     "ts_taxje numeric(28,6), ts_lsj numeric(28,6), ts_zje numeric(28,6), a_name nvarchar (32), "
     "ts_dzl numeric(28,6), ts_note nvarchar (200), t_zp nvarchar (16), ghs_sn varchar (8)"
     ,"a_name", nullptr},
    {"jxc_tempspbd",
     "t_rq varchar (32), g_sn varchar (32), g_name nvarchar (64), t_cg numeric(28,6), "
     "t_ct numeric(28,6), t_cj numeric(28,6), t_xs numeric(28,6), t_xt numeric(28,6), "
     "t_xj numeric(28,6), a_name nvarchar (32)"
     ,"a_name", nullptr},
    {"jxc_tempyyfx",
     "yy_rq varchar (32), yy_cgsl numeric(28,6), yy_cgje numeric(28,6), yy_xssl numeric(28,6), "
     "yy_xsje numeric(28,6), yy_xscb numeric(28,6), yy_xslr numeric(28,6), a_name nvarchar (32)"
     ,"a_name", nullptr},
    {"jxc_jxchz",
     "g_sn varchar (32), hz_kc numeric(28,6), hz_kczje numeric(28,6), hz_rksl numeric(28,6), "
     "hz_rkzje numeric(28,6), hz_cksl numeric(28,6), hz_ckzje numeric(28,6), hz_glkc numeric(28,6), "
     "hz_glkczje numeric(28,6), a_name nvarchar (32)"
     // an operator's rows by goods code: the summary reads them in its order
     ,"a_name,g_sn", nullptr},
    {"jxc_sptjtmp",
     "hl_sn varchar (8), hl_name nvarchar (32), g_name varchar (32), sp_sj numeric(28,6), "
     "sp_dzll numeric(28,6), sp_zk numeric(28,6), sp_dxdz varchar (8), sp_zzzk numeric(28,6), "
     "sp_tjsp varchar (8), sp_tj numeric(28,6), sp_zzdj numeric(28,6), a_name nvarchar (32)"
     ,"a_name", nullptr},
    {"jxc_cfsptmp",
     "g_sn varchar (32), g_name nvarchar (64), tmp_cksl numeric(28,6), tmp_ckje numeric(28,6), "
     "tmp_rksl numeric(28,6), tmp_rkje numeric(28,6), tmp_currkc numeric(28,6), tmp_kc numeric(28,6), "
     "a_name nvarchar (32)"
     ,"a_name", nullptr},
    {"jxc_kcpdtemp",
     "gl_djh varchar (16), pd_sl numeric(28,6), sp_sl numeric(28,6), ck_name varchar (32), "
     "pd_rq varchar (32), pd_status bit, a_name nvarchar (32)"
     ,"a_name", nullptr},
    {"jxc_goodstmp",
     "g_sn varchar (32), g_sptm varchar (64), a_name nvarchar (32)"
     ,"a_name", nullptr},
    {"jxc_importchk",
     "i_fieldid varchar (32), i_excelfield varchar (64), i_sele bit, i_image int, a_name nvarchar (32)"
     ,"a_name", nullptr},
    {"jxc_importdata",
     "id_exceldata varchar (128), id_status varchar (64), id_sele bit, id_image int, "
     "a_name nvarchar (32)"
     ,"a_name", nullptr},
    {"jxc_tm",
     "g_sn varchar (32), tm_sl numeric(28,6)"
     ,"g_sn", nullptr},
    {"jxc_txm",
     "tm_code varchar (64)"
     ,nullptr, nullptr},
    };
    // Copies the entries, but each holds only pointers. They stay valid after the local array is
    // gone because they point at string literals, which live as long as the program; a name or
    // column list put together at run time would dangle here. Inserting at the end keeps the
    // tables of the earlier areas, and the bounds follow the array, so a new entry needs no count
    // changed.
    out.insert(out.end(), std::begin(defs), std::end(defs));
}
