/*
 * Appends one basket row for the goods in selGSn under the current login name, with ts_zje and
 * ts_dzl starting at 0.
 */
#include "customerdocs/tf_bjgl_sele.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"

TF_Bjgl_Sele* F_Bjgl_Sele = nullptr;

TF_Bjgl_Sele::TF_Bjgl_Sele(QWidget* parent) : BjPriceDialog(parent) { setObjectName(QStringLiteral("F_Bjgl_Sele")); }

void TF_Bjgl_Sele::save(double price)
{
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_zje,ts_dzl,a_name) values (?1,?2,0,0,?3)"),
            {{QString(), selGSn}, {QString(), price}, {QString(), loginAName}});
}
