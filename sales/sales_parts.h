#pragma once
// Names and small pieces several sales files share.
#include <QString>

namespace salesparts {

// The basket of goods the sale entry windows fill.
inline const QString kBasket = QStringLiteral("Q_Tempspxf");
// The list of documents waiting for audit.
inline const QString kShdj = QStringLiteral("Q_Shdj");
// A slip line still to be issued; quantities compared as the books store them.
inline const QString kOpen =
    QStringLiteral("round(coalesce(ls_sl,0),6)>round(coalesce(ls_cksl,0)+coalesce(ls_qxsl,0),6)");
// The windows the document query opens from its rows.
inline const QString kReturnWindow = QStringLiteral("TF_Xsth");
inline const QString kWaybillWindow = QStringLiteral("TF_Kdddy_Sele");

// A switch setting that is off ("0", or "False" as older files stored it).
inline bool off(const QString& flag) { return flag == QLatin1String("0") || flag == QLatin1String("False"); }

} // namespace salesparts
