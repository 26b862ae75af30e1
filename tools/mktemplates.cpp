// Writes the import templates as .xlsx workbooks into a folder:
//   jxc_mktemplates OUTDIR
// scripts/make-templates.sh turns them into the .xls files kept in resources/模板文件/.
#include "platform/excel/writer.h"
#include "platform/db/dberror.h"
#include "tools/import_templates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

// Writes one workbook per entry of templates::all(), in list order. The first DbError ends the run
// with 1, and workbooks already closed stay in the folder.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: jxc_mktemplates OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    try {
        for (const auto& t : templates::all()) {
            // Drops only the last suffix: 客户模板.xls gives 客户模板, written as 客户模板.xlsx.
            const QString name = QFileInfo(t.file).completeBaseName();
            excel::WorkbookWriter w(out + QLatin1Char('/') + name + QStringLiteral(".xlsx"));
            // One format per heading, in the same order; "@" is Excel's text format. The
            // stock-take template gets "", "@", "".
            QStringList formats;
            for (const QString& h : t.headings)
                formats << (templates::isCodeColumn(h) ? QStringLiteral("@") : QString());
            w.addSheet(QStringLiteral("Sheet1"), t.headings, {}, formats);
            w.close();
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
