#pragma once
#include <QString>

namespace testing_support {
// The text of a PDF file as poppler's pdftotext reads it (layout kept); "" when it fails.
QString pdfText(const QString& pdfFile);
// Makes a PNG of the first page next to the PDF (for a person to look at); returns its path.
QString pdfFirstPagePng(const QString& pdfFile, int dpi = 80);
}
