/*
 * Reads and draws PDF files by running poppler's command-line tools, waiting up to a minute for
 * each.
 */
#include "pdf_text.h"

#include <QProcess>

namespace testing_support {

QString pdfText(const QString& pdfFile)
{
    QProcess p;
    // The last "-" sends the text to standard output instead of a file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfFile, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfFirstPagePng(const QString& pdfFile, int dpi)
{
    // Cuts the four characters of ".pdf"; with -singlefile the tool adds only ".png", so
    // "bill.pdf" gives "bill.png".
    const QString base = pdfFile.left(pdfFile.size() - 4);
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                                         QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdfFile, base});
    p.waitForFinished(60000);
    return base + QStringLiteral(".png");
}

} // namespace testing_support
