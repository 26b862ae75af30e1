// Tables of goods documents: a header table and a line table per document kind,
// joined by the document number (j_sn for purchase receipts, gl_djh elsewhere).
// None of them has default rows. Lines are looked up by number, goods, the
// operator of draft lines and, for received or issued lines, the id2 they point at.
#include "foundation/dbo/tabledef.h"

// Appends the definitions of the goods documents to the list it is given; drivers.cpp parses the
// strings and does the building. Each header stands before its lines, but that is only the order
// of building, as no create statement refers to another table. The document number that joins
// header and line, and the id2 of a line, are plain values: no foreign key or unique index guards
// them, so the code that writes documents must keep them in step. clearBusinessData keeps none of
// these tables, so headers and lines are emptied together.
void addDocumentTables(std::vector<TableDef>& out)
{
    // purchase receipts "CJ"
    out.push_back({"jxc_jhd",
                   "j_sn varchar (16), ghs_sn varchar (8), ck_sn varchar (8), j_jhrq varchar (32), j_yfje numeric(28,6), "
                   "j_sfje numeric(28,6), u_sn varchar (8), j_note nvarchar (200), a_name nvarchar (32), "
                   "j_sn2 varchar (16), j_yhje numeric(28,6), j_hkje numeric(28,6), j_th int, j_qk bit, "
                   "j_fpno varchar (32), j_fpje numeric(28,6), j_yf numeric(28,6), j_bzf numeric(28,6), "
                   "j_yffs varchar (16), j_dhdid varchar (16), j_status int, j_checker nvarchar (32), "
                   "j_chkrq varchar (16), j_jsfs int, j_kmmc nvarchar (32), ht_sn varchar (8), j_dhbz int",
                   "j_sn; j_jhrq; ghs_sn; ck_sn", nullptr});
    // The index entries become ix_jxc_jhsp_1 to ix_jxc_jhsp_4 by position, so a new one belongs at
    // the end. Put first, it would shift the others, and ensureIndexes would drop and create each
    // of them again under its next number.
    out.push_back({"jxc_jhsp",
                   "j_sn varchar (16), jh_dj numeric(28,6), jh_sl numeric(28,6), jh_je numeric(28,6), "
                   "jh_tax numeric(28,6), jh_taxdj numeric(28,6), jh_taxje numeric(28,6), jh_zje numeric(28,6), "
                   "jh_rksl numeric(28,6), jh_qxsl numeric(28,6), jh_dzl numeric(28,6), id2 int, g_sn varchar (32), "
                   "a_name nvarchar (32)",
                   "j_sn; g_sn; a_name; id2", nullptr});

    // purchase returns "CT"
    out.push_back({"jxc_thd",
                   "gl_djh varchar (16), ghs_sn varchar (8), ck_sn varchar (8), th_thrq varchar (32), "
                   "th_yfje numeric(28,6), th_sfje numeric(28,6), th_hkje numeric(28,6), u_sn varchar (8), "
                   "th_note nvarchar (200), th_status int, th_checker nvarchar (32), th_chkrq varchar (16), "
                   "th_jsfs int, th_kmmc nvarchar (32), th_fpno varchar (32), th_fpje numeric(28,6), "
                   "a_name nvarchar (32), th_qk bit",
                   "gl_djh; th_thrq; ghs_sn; ck_sn", nullptr});
    // Has the same four lookups as jxc_jhsp, but the first is gl_djh instead of j_sn. A query
    // written for both kinds of lines has to change the key name along with the table and the
    // column prefix.
    out.push_back({"jxc_thsp",
                   "gl_djh varchar (16), g_sn varchar (32), th_dj numeric(28,6), th_sl numeric(28,6), "
                   "th_dzl numeric(28,6), id2 int, th_je numeric(28,6), th_tax numeric(28,6), th_taxdj numeric(28,6), "
                   "th_taxje numeric(28,6), th_zje numeric(28,6), a_name nvarchar (32)",
                   "gl_djh; g_sn; a_name; id2", nullptr});

    // goods receipts "RK"
    out.push_back({"jxc_rkd",
                   "gl_djh varchar (16), rk_rq varchar (32), rk_zsl numeric(28,6), ck_sn varchar (8), "
                   "ghs_sn varchar (8), u_sn varchar (8), rk_note nvarchar (200), a_name nvarchar (32), rk_status int, "
                   "rk_checker nvarchar (32), rk_chkrq varchar (16)",
                   "gl_djh; rk_rq; ghs_sn; ck_sn", nullptr});
    // Carries two document numbers: gl_djh joins the line to jxc_rkd, and j_sn has the name that
    // purchase receipts use for theirs. Both are indexed, so lines can be found by either, and id2
    // moves to fifth place as ix_jxc_rksp_5.
    out.push_back({"jxc_rksp",
                   "gl_djh varchar (16), rk_sl numeric(28,6), g_sn varchar (32), a_name nvarchar (32), "
                   "j_sn varchar (16), id2 int, t_ph varchar (64), t_scrq varchar (16), g_xlh text",
                   "gl_djh; g_sn; a_name; j_sn; id2", nullptr});

    // sales slips "XS" (the point-of-sale program writes here too)
    out.push_back({"jxc_lsxsd",
                   "gl_djh varchar (16), kh_sn varchar (8), ck_sn varchar (8), ls_xsrq varchar (32), "
                   "ls_yfje numeric(28,6), ls_sfje numeric(28,6), u_sn varchar (8), ls_note nvarchar (200), "
                   "a_name nvarchar (32), gl_djh2 varchar (16), ls_yhje numeric(28,6), ls_hkje numeric(28,6), "
                   "ls_th int, ls_qk bit, ls_fpno varchar (32), ls_fpje numeric(28,6), ls_yf numeric(28,6), "
                   "ls_bzf numeric(28,6), ls_yffs varchar (16), ls_fdmc varchar (32), ls_hy varchar (32), "
                   "ls_ckrq varchar (16), ls_status int, ls_checker nvarchar (32), ls_chkrq varchar (16), "
                   "ls_jsfs int, ls_kmmc nvarchar (32), ht_sn varchar (8), ls_dhbz int, ls_lr numeric(28,6), "
                   "hy_sn varchar (8), pos_zffs int, pos_xj numeric(28,6), pos_czk numeric(28,6), "
                   "pos_yhk numeric(28,6), pos_djq numeric(28,6), pos_rjid varchar (32)",
                   "gl_djh; ls_xsrq; kh_sn; ck_sn; ls_fdmc", nullptr});
    // Shares id, gl_djh, gl_djh2, a_name and ls_dhbz with its header jxc_lsxsd, so a join of slip
    // and lines must qualify these names or SQLite rejects them as ambiguous. The join runs on
    // gl_djh, the indexed one of the two numbers.
    out.push_back({"jxc_lsxssp",
                   "gl_djh varchar (16), g_sn varchar (32), ls_dj numeric(28,6), ls_sl numeric(28,6), "
                   "ls_je numeric(28,6), ls_cbj numeric(28,6), ls_zcb numeric(28,6), ls_tax numeric(28,6), "
                   "ls_taxdj numeric(28,6), ls_taxje numeric(28,6), ls_lsj numeric(28,6), ls_zje numeric(28,6), "
                   "ls_cksl numeric(28,6), ls_qxsl numeric(28,6), a_name nvarchar (32), ls_dzl numeric(28,6), "
                   "id2 int, ls_zhje numeric(28,6), ls_dhdj numeric(28,6), ls_dhbz int, t_zp nvarchar (16), "
                   "ghs_sn varchar (8), gl_djh2 varchar (16)",
                   "gl_djh; g_sn; a_name; id2", nullptr});

    // customer returns "XT"
    out.push_back({"jxc_xsthd",
                   "gl_djh varchar (16), kh_sn varchar (8), ck_sn varchar (8), th_xsrq varchar (32), "
                   "th_yfje numeric(28,6), th_sfje numeric(28,6), th_hkje numeric(28,6), u_sn varchar (8), "
                   "th_note nvarchar (200), a_name nvarchar (32), th_qk bit, th_status int, "
                   "th_checker nvarchar (32), th_chkrq varchar (16), th_jsfs int, th_kmmc nvarchar (32), "
                   "th_fpno varchar (32), th_fpje numeric(28,6), th_fdmc varchar (32), th_lr numeric(28,6), "
                   "hy_sn varchar (8), pos_zffs int, pos_xj numeric(28,6), pos_czk numeric(28,6), "
                   "pos_yhk numeric(28,6), pos_djq numeric(28,6), pos_yhje numeric(28,6), pos_rjid varchar (32)",
                   "gl_djh; th_xsrq; kh_sn; ck_sn", nullptr});
    // Uses the th_ prefix of the purchase returns as well: th_dj, th_sl and th_zje, among others,
    // exist here and in jxc_thsp, so the prefix does not tell which kind of return a column
    // belongs to. Beyond that table it has th_cbj, th_zcb, th_lsj and th_zhje.
    out.push_back({"jxc_xsthsp",
                   "gl_djh varchar (16), g_sn varchar (32), th_dj numeric(28,6), th_cbj numeric(28,6), "
                   "th_zcb numeric(28,6), th_sl numeric(28,6), id2 int, th_je numeric(28,6), th_tax numeric(28,6), "
                   "th_taxdj numeric(28,6), th_taxje numeric(28,6), th_zje numeric(28,6), th_lsj numeric(28,6), "
                   "a_name nvarchar (32), th_dzl numeric(28,6), th_zhje numeric(28,6)",
                   "gl_djh; g_sn; a_name; id2", nullptr});

    // goods issues "CK"
    out.push_back({"jxc_ckd",
                   "gl_djh varchar (16), ck_rq varchar (32), ck_zsl numeric(28,6), ck_sn varchar (8), "
                   "kh_sn varchar (8), u_sn varchar (8), ck_note nvarchar (200), a_name nvarchar (32), ck_status int, "
                   "ck_checker nvarchar (32), ck_chkrq varchar (16)",
                   "gl_djh; ck_rq; kh_sn; ck_sn", nullptr});
    // Mirrors jxc_rksp column for column, with ck_sl for rk_sl and gl_djh2 for j_sn. Here gl_djh
    // is the number of the issue itself and joins to jxc_ckd; gl_djh2 is a second number with an
    // index of its own. Mixing up the two would find the wrong lines without any error.
    out.push_back({"jxc_cksp",
                   "gl_djh varchar (16), ck_sl numeric(28,6), g_sn varchar (32), a_name nvarchar (32), "
                   "gl_djh2 varchar (16), id2 int, t_ph varchar (64), t_scrq varchar (16), g_xlh text",
                   "gl_djh; g_sn; a_name; gl_djh2; id2", nullptr});

    // transfers "DB"
    out.push_back({"jxc_kcdbd",
                   "gl_djh varchar (16), ck_out varchar (8), ck_in varchar (8), db_dbrq varchar (32), db_status int, "
                   "db_checker nvarchar (32), db_chkrq varchar (16), u_sn varchar (8), db_note nvarchar (200), "
                   "a_name nvarchar (32)",
                   "gl_djh; db_dbrq; ck_out; ck_in", nullptr});
    // A line names no warehouse. ck_out and ck_in stand once in jxc_kcdbd, so stock moved per
    // warehouse can only be worked out by joining on gl_djh, and both warehouses apply to all
    // lines of the transfer.
    out.push_back({"jxc_dbsp",
                   "gl_djh varchar (16), g_sn varchar (32), db_sl numeric(28,6), db_dj numeric(28,6), "
                   "db_sj numeric(28,6), db_zje numeric(28,6), a_name nvarchar (32)",
                   "gl_djh; g_sn; a_name", nullptr});

    // losses "BS" and overflows "BY"
    out.push_back({"jxc_bsd",
                   "gl_djh varchar (16), ck_sn varchar (8), bs_bsrq varchar (32), bs_status int, "
                   "bs_checker nvarchar (32), bs_chkrq varchar (16), u_sn varchar (8), bs_note nvarchar (200), "
                   "a_name nvarchar (32)",
                   "gl_djh; bs_bsrq; ck_sn", nullptr});
    // bs_note exists on the header and on each line, so a join has to say which one it means. The
    // warehouse is on the header only, as ck_sn of jxc_bsd.
    out.push_back({"jxc_bssp",
                   "gl_djh varchar (16), g_sn varchar (32), bs_sl numeric(28,6), bs_dj numeric(28,6), "
                   "bs_zje numeric(28,6), bs_note nvarchar (200), a_name nvarchar (32)",
                   "gl_djh; g_sn; a_name", nullptr});
    // Same layout as jxc_bsd with by_ for bs_, down to the order of columns and indexes. The two
    // are separate definitions, so a column meant for both kinds has to be added to each.
    out.push_back({"jxc_byd",
                   "gl_djh varchar (16), ck_sn varchar (8), by_byrq varchar (32), by_status int, "
                   "by_checker nvarchar (32), by_chkrq varchar (16), u_sn varchar (8), by_note nvarchar (200), "
                   "a_name nvarchar (32)",
                   "gl_djh; by_byrq; ck_sn", nullptr});
    // Follows jxc_bssp in the same way. Like that table and jxc_dbsp it has no id2, so its indexes
    // end at ix_jxc_bysp_3.
    out.push_back({"jxc_bysp",
                   "gl_djh varchar (16), g_sn varchar (32), by_sl numeric(28,6), by_dj numeric(28,6), "
                   "by_zje numeric(28,6), by_note nvarchar (200), a_name nvarchar (32)",
                   "gl_djh; g_sn; a_name", nullptr});

    // stock-takes "PD"
    out.push_back({"jxc_kcpd",
                   "gl_djh varchar (16), pd_sl numeric(28,6), kc_sl numeric(28,6), pd_rq varchar (16), "
                   "pd_note nvarchar (200), pd_status int, pd_checker nvarchar (32), pd_chkrq varchar (16), "
                   "ck_sn varchar (8), u_sn varchar (8), a_name nvarchar (32)",
                   "gl_djh; pd_rq; ck_sn", nullptr});
    // pd_sl and kc_sl are columns of the header jxc_kcpd too, so a sum over a join must take them
    // from the lines: a header value would be counted once per line, three times for a stock-take
    // of three lines. id2 is stored but gets no index.
    out.push_back({"jxc_kcpdsp",
                   "gl_djh varchar (16), g_sn varchar (32), pd_sl numeric(28,6), pd_dj numeric(28,6), "
                   "pd_zje numeric(28,6), id2 int, kc_sl numeric(28,6), kc_zsl numeric(28,6), a_name nvarchar (32), "
                   "t_scrq varchar (16)",
                   "gl_djh; g_sn; a_name", nullptr});

    // goods splits "CF" and bundles "KB"
    out.push_back({"jxc_cfd",
                   "gl_djh varchar (16), ck_sn varchar (8), cf_cfrq varchar (32), g_sn varchar (32), "
                   "cf_cbj numeric(28,6), cf_sl numeric(28,6), cf_status int, cf_checker nvarchar (32), "
                   "cf_chkrq varchar (16), u_sn varchar (8), a_name nvarchar (32), cf_note nvarchar (200)",
                   "gl_djh; cf_cfrq; g_sn", nullptr});
    // g_sn is on both sides: jxc_cfd names one goods item for the whole document and each line
    // names its own, so a join must qualify it. Unlike the line tables above, this one also has a
    // ck_sn of its own, and a_name is not indexed.
    out.push_back({"jxc_cfsp",
                   "gl_djh varchar (16), g_sn varchar (32), cf_dj numeric(28,6), cf_sl numeric(28,6), "
                   "cf_zje numeric(28,6), ck_sn varchar (8), a_name nvarchar (32)",
                   "gl_djh; g_sn", nullptr});
    // Same columns as jxc_cfd with kb_ for cf_. As there, the third index is on g_sn, so documents
    // can be found by the goods named on the header, while a search by ck_sn has no index to use.
    out.push_back({"jxc_kbd",
                   "gl_djh varchar (16), ck_sn varchar (8), kb_kbrq varchar (32), g_sn varchar (32), "
                   "kb_cbj numeric(28,6), kb_sl numeric(28,6), kb_status int, kb_checker nvarchar (32), "
                   "kb_chkrq varchar (16), u_sn varchar (8), a_name nvarchar (32), kb_note nvarchar (200)",
                   "gl_djh; kb_kbrq; g_sn", nullptr});
    // Matches jxc_cfsp, including the ck_sn on each line. The header has a ck_sn as well, and
    // nothing in the schema makes the two agree.
    out.push_back({"jxc_kbsp",
                   "gl_djh varchar (16), g_sn varchar (32), kb_dj numeric(28,6), kb_sl numeric(28,6), "
                   "kb_zje numeric(28,6), ck_sn varchar (8), a_name nvarchar (32)",
                   "gl_djh; g_sn", nullptr});

    // the pending-document layout
    out.push_back({"jxc_shdj",
                   "gl_djh varchar (16), ghs_sn varchar (8), ck_sn varchar (8), sh_rq varchar (32), "
                   "sh_yfje numeric(28,6), sh_sfje numeric(28,6), sh_yhje numeric(28,6), u_sn varchar (8), "
                   "sh_note nvarchar (200), a_name nvarchar (32), gl_djh2 varchar (16), sh_th int, "
                   "sh_flag varchar (8), sh_djzt int, sh_kmmc nvarchar (32)",
                   "gl_djh", nullptr});
    // Has a single index, on the number that joins it to jxc_shdj; a search by g_sn or a_name
    // reads the whole table. Its five numeric(28,6) columns are created as REAL, as in the other
    // tables, so six decimals are not enforced and sums should be rounded before they are
    // compared.
    out.push_back({"jxc_shsp",
                   "gl_djh varchar (16), g_sn varchar (32), sh_dj numeric(28,6), sh_sl numeric(28,6), "
                   "sh_zje numeric(28,6), sh_dzl numeric(28,6), sh_zhje numeric(28,6), a_name nvarchar (32)",
                   "gl_djh", nullptr});
}
