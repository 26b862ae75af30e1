/*
 * Runs the external zbarimg program on an image and returns its output split into lines; a program
 * that cannot start or exceeds two minutes yields an empty list.
 */
#include "barcode_reader.h"

#include <QProcess>
#include <QStandardPaths>

namespace testing_support {

bool haveBarcodeReader() { return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(); }

QStringList readBarcodes(const QString& imageFile)
{
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), imageFile});
    if (!p.waitForFinished(120000))
        return {};
    // Exit code 4: the image holds no barcode.
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace testing_support
