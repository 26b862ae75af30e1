/*
 * Previews a till slip, return or gift exchange by its number. The first two letters of the number
 * choose the header table, line table, date column and template, and one routine then prints all
 * three kinds. It works on data sets shared through the data module, so it copies the header
 * values it needs and closes each set when done.
 */
#include "retail/pos_print.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/printing.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"

namespace {

// What differs between the kinds of slip. With money false the amount columns are not read and the
// amount variables are not set, as for gift exchanges.
struct Source {
    QString head, lines, dateField, file;
    bool money = true;
};

bool preview(const QString& djh, const Source& src, QWidget* parent)
{
    QString kdrq, yf, sf;
    db::DataSet& sel = DM().QuerySelect;
    // A table name cannot be a bound parameter, so it is put into the text from the constants in
    // printPos; the slip number is bound.
    openSelectSql(QStringLiteral("select * from %1 where gl_djh=?1").arg(src.head), {{QString(), djh}});
    // Without a header row the date and amounts stay empty and the preview still goes ahead.
    if (!sel.eof()) {
        kdrq = sel.fieldByName(src.dateField).asString();
        if (src.money) {
            yf = getCapMoney(sel.fieldByName(QStringLiteral("pos_yfje")).asString());
            sf = getCapMoney(sel.fieldByName(QStringLiteral("pos_sfje")).asString());
        }
    }
    sel.close();

    db::DataSet& prin = DM().Q(QStringLiteral("Q_GoodsPrin"));
    // The left join keeps lines whose goods record is gone, with an empty name, and the id order
    // fixes the sequence of the printed lines.
    openQuerySql(prin,
                 QStringLiteral("select a.*,b.g_name from %1 a left join jxc_goods b on a.g_sn=b.g_sn "
                                "where a.gl_djh=?1 order by a.id")
                     .arg(src.lines),
                 {{QString(), djh}});
    report::Report rep;
    loadDjReport(rep, src.file);
    rep.setVariable(QStringLiteral("comName"), companyName);
    rep.setVariable(QStringLiteral("kdrq"), kdrq);
    if (src.money) {
        rep.setVariable(QStringLiteral("yf"), yf);
        rep.setVariable(QStringLiteral("sf"), sf);
    }
    const bool shown = rep.showPreview(parent);
    // The lines stay open until the preview has returned, and the result is held so that the set
    // can be closed first.
    prin.close();
    return shown;
}

} // namespace

bool printPos(const QString& djh, bool giftExchange, QWidget* parent)
{
    // For example, "XS0001" gives "XS" and prints a sale. "DH" counts only when the caller allows
    // gift exchanges; any other prefix returns false without a query.
    const QString prefix = djh.left(2);
    if (prefix == QLatin1String("XS"))
        return preview(djh, {QStringLiteral("jxc_posxsd"), QStringLiteral("jxc_posxssp"), QStringLiteral("pos_xsrq"),
                             QStringLiteral("posxsd.fr3")},
                       parent);
    if (prefix == QLatin1String("XT"))
        return preview(djh, {QStringLiteral("jxc_posthd"), QStringLiteral("jxc_posthsp"), QStringLiteral("pos_xsrq"),
                             QStringLiteral("posthd.fr3")},
                       parent);
    if (giftExchange && prefix == QLatin1String("DH"))
        return preview(djh, {QStringLiteral("jxc_dhd"), QStringLiteral("jxc_dhzp"), QStringLiteral("dh_dhrq"),
                             QStringLiteral("posdhd.fr3"), false},
                       parent);
    return false;
}
