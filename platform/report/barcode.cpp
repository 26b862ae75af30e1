// Barcodes through libzint: the symbol's modules as rectangles scaled into the object's box.
#include "platform/report/report.h"

#include <zint.h>

namespace report {

// An empty list means there is nothing to draw. Empty data or a box without area leaves error
// untouched; a symbol that zint rejects sets it. An unknown type is encoded as Code 128.
QList<QRectF> barcodeBars(const QString& type, const QString& data, QSizeF boxMm, QString* error)
{
    QList<QRectF> out;
    if (data.isEmpty() || boxMm.width() <= 0 || boxMm.height() <= 0)
        return out;
    const QString t = type.toLower();
    int symbology = BARCODE_CODE128;
    if (t == QLatin1String("code39"))
        symbology = BARCODE_CODE39;
    else if (t == QLatin1String("ean13"))
        symbology = BARCODE_EANX;
    else if (t == QLatin1String("qr"))
        symbology = BARCODE_QRCODE;

    zint_symbol* sym = ZBarcode_Create();
    if (!sym)
        return out;
    sym->symbology = symbology;
    sym->input_mode = UNICODE_MODE;
    // No text and no added margins, so that the scaling below stretches the symbol itself over the
    // box.
    sym->show_hrt = 0;
    sym->whitespace_width = 0;
    sym->border_width = 0;
    const QByteArray bytes = data.toUtf8();
    int rc = ZBarcode_Encode(sym, reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // Codes below ZINT_ERROR are warnings; the symbol can still be drawn.
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(sym, 0);
    if (rc >= ZINT_ERROR || !sym->vector || sym->vector->width <= 0 || sym->vector->height <= 0) {
        // The text lives in sym, so it is copied before the delete.
        if (error)
            *error = QString::fromLatin1(sym->errtxt);
        ZBarcode_Delete(sym);
        return out;
    }
    const double sx = boxMm.width() / sym->vector->width;
    // Linear codes fill the box's height; matrix codes keep square modules.
    const bool matrix = symbology == BARCODE_QRCODE;
    // A QR symbol 50 units square in a 30 x 20 mm box: sx is 0.6, sy is min(0.6, 0.4) = 0.4, and
    // both axes use 0.4, giving 20 x 20 mm.
    const double sy = matrix ? std::min(sx, boxMm.height() / sym->vector->height) : boxMm.height() / sym->vector->height;
    const double s = matrix ? sy : sx;
    for (zint_vector_rect* r = sym->vector->rectangles; r; r = r->next)
        if (r->colour == -1 || r->colour == 7)
            out.append(QRectF(r->x * s, r->y * sy, r->width * s, r->height * sy));
    ZBarcode_Delete(sym);
    return out;
}

} // namespace report
