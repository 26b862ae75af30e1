#include "sales/xsth_handover.h"
#include "foundation/doc_total.h"
#include "sales/sales_books.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/return_rest.h"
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

    const ReturnRest rest = returnableLines(ReturnSide::Sale, slipDjh);
    if (rest.empty())
        return false;

    db::Transaction tr(ADOConn());
    for (const ReturnableLine& l : rest.lines) {
        // A line given back in part takes its amounts in proportion to the quantity,
        // to the cent, its tax the rest of its total.
        const double f = l.whole() ? 1.0 : l.qty / l.bought;
        execSql(QStringLiteral("insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_dzl,th_zje,a_name,th_je,th_tax,"
                               "th_taxdj,th_taxje,th_lsj,th_cbj,th_zcb) select :th,g_sn,ls_dj,:q,ls_dzl,round(ls_zje*:f,2),"
                               ":op,round(ls_je*:f,2),ls_tax,ls_taxdj,round(round(ls_zje*:f,2)-round(ls_je*:f,2),2),"
                               "ls_lsj,ls_cbj,round(ls_zcb*:f,2) from jxc_lsxssp where gl_djh=:djh and id=:id"),
                {{QStringLiteral(":th"), thDjh},
                 {QStringLiteral(":op"), loginAName},
                 {QStringLiteral(":djh"), slipDjh},
                 {QStringLiteral(":q"), l.whole() ? l.bought : l.qty},
                 {QStringLiteral(":f"), f},
                 {QStringLiteral(":id"), l.id}});
    }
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
    if (rest.partial) {
        // Only part is left to give back: what is owed back is what the copied lines come
        // to (as the return window sums them), and the paid-back amount keeps the slip's
        // share of its receivable.
        const double yf = headerTotal(getSqlValue(QStringLiteral("select sum(th_zje) from jxc_xsthsp where g_sn<>'00000000' and "
                                                     "gl_djh=?1"),
                                      {{QString(), thDjh}})
                              .toDouble());
        out.sfje = out.yfje != 0 ? out.sfje * yf / out.yfje : 0;
        out.yfje = yf;
    }
    out.note = h.s("ls_note");
    out.fpno = h.s("ls_fpno");
    out.fpje = h.d("ls_fpje");
    return true;
}
