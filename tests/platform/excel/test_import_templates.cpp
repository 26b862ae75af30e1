/*
 * Checks the Excel import templates from two sides: the .xls files on disk against the
 * descriptions in templates::all(), and those descriptions against fixed column positions. The
 * first test reads each file twice, once as a sheet for its headings and rows, once as raw bytes
 * for its column formats. The second opens no file, so it relies on the first to tie the described
 * headings to the real ones.
 */
#include "../../support/program_folder.h"
#include "excel_fixtures.h"
#include "foundation/dcomm.h"
#include "platform/excel/workbook.h"
#include "platform/excel/xls_biff.h"
#include "tools/import_templates.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
class ImportTemplateFiles : public testing_support::DbTest {};
} // namespace

// The templates beside the built program are the ones the tool describes (a stale
// checked-in file fails here), they read as empty sheets of headings, and the
// master-data headings are exactly the catalogue's, in its order.
TEST_F(ImportTemplateFiles, MatchWhatTheImportsRead)
{
    // Without this table only the catalogue comparison is skipped; the file checks still run.
    const bool haveCatalogue = ADOConn().tableExists(QStringLiteral("jxc_import"));
    for (const auto& t : templates::all()) {
        SCOPED_TRACE(t.file.toStdString());
        const excel::Sheet s = excel::readFirstSheet(testing_support::programDir() + QStringLiteral("模板文件/") + t.file);
        EXPECT_EQ(s.headings, t.headings);
        EXPECT_TRUE(s.rows.isEmpty());
        // Code columns are text columns, so codes typed with leading zeros stay as typed.
        QFile f(testing_support::programDir() + QStringLiteral("模板文件/") + t.file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray stream;
        QMap<int, QString> formats;
        ASSERT_TRUE(excel::detail::xlsWorkbookStream(f.readAll(), stream));
        ASSERT_TRUE(excel::detail::xlsColumnFormats(stream, formats));
        QMap<int, QString> codes;
        for (int c = 0; c < t.headings.size(); ++c)
            if (templates::isCodeColumn(t.headings[c]))
                codes.insert(c, QStringLiteral("@"));
        // Whole maps are compared, so a code column lacking "@" fails, and so does a format
        // reported for any other column.
        EXPECT_EQ(formats, codes);
        // Holds both ways: these two templates must have no code column, and every other one at
        // least one.
        EXPECT_EQ(codes.isEmpty(), t.file == QStringLiteral("供货商模板.xls") || t.file == QStringLiteral("客户模板.xls"));
        if (!t.catalogue.isEmpty() && haveCatalogue) {
            db::DataSet q(&ADOConn());
            q.setSql(QStringLiteral("select i_fieldname from jxc_import where i_tablename=:t order by id"));
            q.setParam(QStringLiteral("t"), t.catalogue);
            q.open();
            QStringList names;
            for (q.first(); !q.eof(); q.next())
                names << q.fieldByName(QStringLiteral("i_fieldname")).asString();
            EXPECT_EQ(names, t.headings);
        }
    }
}

TEST(ImportTemplates, DocumentColumnsStandWhereTheImportsReadThem)
{
    // An unknown file name gives an empty list, which the size assertions below stop on before any
    // index is used.
    auto headings = [](const char* file) {
        for (const auto& t : templates::all())
            if (t.file == QString::fromUtf8(file))
                return t.headings;
        return QStringList();
    };
    const QStringList cg = headings("采购进货单模板.xls");
    ASSERT_GE(cg.size(), 7);
    EXPECT_EQ(QStringList({cg[0], cg[1], cg[5], cg[6]}), QStringList({"商品编号", "商品名称", "单价", "数量"}));
    const QStringList xs = headings("商品销售单模板.xls");
    // Index 7 is the highest read, hence eight columns; quantity is one place further right than
    // in the purchase template, and column 6 goes unchecked.
    ASSERT_GE(xs.size(), 8);
    EXPECT_EQ(QStringList({xs[0], xs[1], xs[5], xs[7]}), QStringList({"商品编号", "商品名称", "单价", "数量"}));
    const QStringList db = headings("库存调拨单模板.xls");
    ASSERT_GE(db.size(), 6);
    EXPECT_EQ(QStringList({db[0], db[1], db[2], db[3], db[5]}), QStringList({"商品编号", "名称", "单位", "规格型号", "数量"}));
    const QStringList pd = headings("库存盘点模板.xls");
    ASSERT_GE(pd.size(), 2);
    EXPECT_EQ(QStringList({pd[0], pd[1]}), QStringList({"数量", "商品编号"}));
}
