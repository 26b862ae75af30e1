/*
 * Helpers that let the tests read and write whole files, look inside zip containers and build a
 * small workbook from raw XML. The reading helpers return empty bytes when a file or part cannot
 * be opened, so a missing part and an empty one look the same to a test. writeWorkbook joins the
 * caller's XML into fixed surroundings without escaping or checking it, which lets tests make
 * sheets an ordinary writer would not.
 */
#include "excel_fixtures.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <unzip.h>
#include <zip.h>

namespace excel_test {

QString sample(const QString& name)
{
    // The macro must expand to a string literal: it is joined with the path after it at compile
    // time.
    return QStringLiteral(JXC_SOURCE_DIR "/tests/platform/excel/data/") + name;
}

QByteArray zipPart(const QString& file, const QString& part)
{
    QByteArray out;
    unzFile z = unzOpen64(QFile::encodeName(file).constData());
    if (!z)
        return out;
    // Locating comes first because opening acts on the entry the handle currently points at. The 1
    // makes the name match case-sensitive.
    if (unzLocateFile(z, part.toUtf8().constData(), 1) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
        char buf[8192];
        int n;
        // Zero marks the end of the part and a negative count an error. Both end the loop, so a
        // damaged part yields the bytes read up to that point.
        while ((n = unzReadCurrentFile(z, buf, sizeof buf)) > 0)
            out.append(buf, n);
        unzCloseCurrentFile(z);
    }
    unzClose(z);
    return out;
}

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

void writeWorkbook(const QString& file, const QByteArray& sheetData, const QByteArray& sharedStrings,
                   const QByteArray& dimension)
{
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
        "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    const QByteArray workbook =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
        "2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
        "name=\"s\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    // The rId1 here is the one the workbook's sheet element refers to, and targets are relative to
    // xl/. Change an id or a path in one place and the sheet is no longer found.
    const QByteArray workbookRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
        "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"http://"
        "schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
        "</Relationships>";
    // The dimension element goes before sheetData, as the format orders them, and is left out
    // entirely when none is given. The value is not compared with the cells, so a sheet of two
    // cells can declare A1:XFD1048576.
    const QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas."
                             "openxmlformats.org/spreadsheetml/2006/main\">" +
                             (dimension.isEmpty() ? QByteArray() : "<dimension ref=\"" + dimension + "\"/>") +
                             "<sheetData>" + sheetData + "</sheetData></worksheet>";
    const QByteArray sst = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://schemas.openxmlformats.org/"
                           "spreadsheetml/2006/main\">" +
                           sharedStrings + "</sst>";
    zipFile z = zipOpen64(QFile::encodeName(file).constData(), APPEND_STATUS_CREATE);
    // The list holds pointers to the local arrays above, which must outlive the loop. The shared
    // strings part is written even when empty, since the workbook's relationships name it.
    const QList<QPair<const char*, const QByteArray*>> parts = {{"_rels/.rels", &rels},
                                                                {"xl/workbook.xml", &workbook},
                                                                {"xl/_rels/workbook.xml.rels", &workbookRels},
                                                                {"xl/worksheets/sheet1.xml", &sheet},
                                                                {"xl/sharedStrings.xml", &sst}};
    for (const auto& [name, data] : parts) {
        zipOpenNewFileInZip64(z, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1, 1);
        zipWriteInFileInZip(z, data->constData(), unsigned(data->size()));
        zipCloseFileInZip(z);
    }
    zipClose(z, nullptr);
}

} // namespace excel_test
