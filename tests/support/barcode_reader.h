#pragma once
#include <QStringList>

namespace testing_support {
// True when Debian's zbarimg (zbar-tools) is installed.
bool haveBarcodeReader();
// The data of every barcode zbarimg finds in the image, in the order it reports them.
QStringList readBarcodes(const QString& imageFile);
}
