/*
 * Changes the price of one existing quotation row; editMode picks both the dataset the row is read
 * from and the table that takes the new price. presetPrice and save each look up the current row
 * afresh, so editMode and the row position must stay the same between them.
 */
#include "customerdocs/tf_bjgl_modi.h"
#include "customerdocs/bjgl_post.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/db/value.h"

TF_Bjgl_Modi* F_Bjgl_Modi = nullptr;

namespace {

struct Target {
    const char* query;
    const char* price;
};

Target target()
{
    if (editMode == QLatin1String("bjgl"))
        return {"Q_Khbj2", "kb_bj"};
    if (editMode == QLatin1String("bjgl2"))
        return {"Q_Ghsbj2", "gb_bj"};
    // Every other editMode lands on the basket, not just "bjgl_add".
    return {"Q_Spxf3", "ts_dj"};
}

db::DataSet& rows() { return DM().Q(QString::fromLatin1(target().query)); }
bool hasRow() { return rows().active() && !rows().isEmpty(); }

} // namespace

TF_Bjgl_Modi::TF_Bjgl_Modi(QWidget* parent) : BjPriceDialog(parent) { setObjectName(QStringLiteral("F_Bjgl_Modi")); }

double TF_Bjgl_Modi::presetPrice(double)
{
    return hasRow() ? rows().fieldByName(QString::fromLatin1(target().price)).asFloat() : 0;
}

void TF_Bjgl_Modi::save(double price)
{
    if (!hasRow())
        return;
    const qint64 id = rows().fieldByName(QStringLiteral("id")).asInteger();
    // The basket price is rounded to 6 places here, so 1.23456789 is stored as 1.234568.
    if (editMode == QLatin1String("bjgl"))
        bjgl::setCustomerPrice(id, price);
    else if (editMode == QLatin1String("bjgl2"))
        bjgl::setSupplierPrice(id, price);
    else
        execSql(QStringLiteral("update jxc_tempspxf set ts_dj=?1 where id=?2"),
                {{QString(), db::roundHalfAway(price, 6)}, {QString(), id}});
}
