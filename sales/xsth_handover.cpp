#include "sales/xsth_handover.h"
#include "sales/sales_books.h"

#include "foundation/globals.h"
#include "platform/db/transaction.h"

using sales_books::Query;

XsthHandover& xsthHandover()
{
    static XsthHandover h;
    return h;
}

bool prepareXsthHandover(const QString& slipDjh, const QString& thDjh, bool refillLists)
{
    Query h(QStringLiteral("select a.*,b.kh_name,c.ck_name,d.u_name from jxc_lsxsd a "
                           "join jxc_khxx b on a.kh_sn=b.kh_sn join jxc_ckxx c on a.ck_sn=c.ck_sn "
                           "join jxc_user d on a.u_sn=d.u_sn where a.gl_djh=:djh order by a.id limit 1"),
            {{QStringLiteral(":djh"), slipDjh}});
    if (h.isEmpty())
        return false;

    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_dzl,th_zje,a_name,th_je,th_tax,th_taxdj,"
                           "th_taxje,th_lsj,th_cbj,th_zcb) select :th,g_sn,ls_dj,ls_sl,ls_dzl,ls_zje,:op,ls_je,ls_tax,"
                           "ls_taxdj,ls_taxje,ls_lsj,ls_cbj,ls_zcb from jxc_lsxssp where gl_djh=:djh order by id"),
            {{QStringLiteral(":th"), thDjh}, {QStringLiteral(":op"), loginAName}, {QStringLiteral(":djh"), slipDjh}});
    tr.commit();

    XsthHandover& out = xsthHandover();
    out = XsthHandover();
    out.thDjh = thDjh;
    out.refillLists = refillLists;
    out.slipDjh = slipDjh;
    out.khSn = h.s("kh_sn");
    out.khName = h.s("kh_name");
    out.ckName = h.s("ck_name");
    out.uName = h.s("u_name");
    out.yfje = h.d("ls_yfje");
    out.sfje = h.d("ls_sfje");
    out.note = h.s("ls_note");
    out.fpno = h.s("ls_fpno");
    out.fpje = h.d("ls_fpje");
    return true;
}
