// The sales slip import: workbooks read into staging rows with a verdict each, the
// good rows added to the slip being entered, refused workbooks leaving nothing.
#include "sales_fixture.h"
#include "../support/key_entry.h"
#include "../support/scripted_hooks.h"

#include "foundation/datamodule.h"
#include "foundation/excel_install.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/excel/writer.h"
#include "platform/sys/shellopen.h"
#include "platform/ui/datagrid.h"
#include "sales/tf_spxs.h"
#include "sales/tf_spxs_import.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace sales_test;
using testing_support::ScriptedHooks;

namespace {

using Rows = QList<QList<QVariant>>;

const QStringList kHeadings = {"商品编号", "商品名称", "单位", "作者", "出版商", "单价", "折扣", "数量"};
const QVariant kNull;

class SpxsImport : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        excel::install();
        csShdj = "0";
        csSpck = "0";
        csXsje = "0";
        csDjzddy = "0";
        csDjrq = "0";
        csActivatets = "1";
        qxShowSj = true;
        djDateFlag = "0";
        execSql("update jxc_goods set g_lsj=35,g_jj=9 where g_sn='10010001'");
        w = ui::keptForm(F_Spxs);
        w->formActivate();
        imp = ui::keptForm(F_Spxs_Import, w);
        imp->formActivate();
    }

    QString book(const QString& name, const Rows& rows, const QStringList& headings = kHeadings)
    {
        const QString file = folder->path() + name;
        excel::WorkbookWriter wb(file);
        wb.addSheet(QStringLiteral("Sheet1"), headings, rows);
        wb.close();
        return file;
    }
    // A sheet row: code, name, price, quantity; the discount column holds 0.5,
    // which the import does not use.
    static QList<QVariant> line(const QVariant& sn, const QVariant& name, const QVariant& dj, const QVariant& sl)
    {
        return {sn, name, kNull, kNull, kNull, dj, 0.5, sl};
    }
    // Reads a workbook through the open dialog; `refusal` is the message it must show.
    void read(const QString& file, const QString& refusal = {})
    {
        ScriptedHooks h;
        h.expectFile(file);
        if (!refusal.isEmpty())
            h.expectMessage(refusal, ui::Ok, true);
        imp->btnOpenClick();
    }
    void importExpecting(const QString& message)
    {
        ScriptedHooks h;
        h.expectMessage(message, ui::Ok, true);
        imp->btnImportClick();
    }
    static QStringList staged()
    {
        return rows("select g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ghs_sn,ts_note from jxc_tempspxf where a_name='admin' "
                    "order by id");
    }

    TF_Spxs* w = nullptr;
    TF_Spxs_Import* imp = nullptr;
};

// From the slip window's menu: a verdict per row, the good rows become draft lines
// the audit can post, and the saved slip moves stock like any other.
TEST_F(SpxsImport, ImportsTheGoodRowsIntoTheSlipBeingEntered)
{
    const QString file = book("xs.xlsx", {
        line("10010001", "书甲", 30, 2),
        line("10010002", "书乙（新版）", 20, 1),   // name differs: a doubt, not imported
        line("99999999", "无此书", 10, 1),         // unknown code, though it carries a name
        line("10010001", "书甲", 30, kNull),
        {kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull},   // a blank row is no line
        line("10010001", "书甲", 30, 0),
        line("10010002", "书乙", kNull, 1),
        line("10010002", "书乙", -5, 1),
        line("10010002", "书乙", " 12.5 ", "3"),   // numbers typed as text
    });
    // Another operator's staged row is neither shown nor imported nor removed.
    execSql("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ghs_sn,a_name) "
            "values ('10010001',1,1,1,1,'0','other')");

    ScriptedHooks h;
    h.expectDialog("TF_Spxs_Import", [&](QDialog* d) {
        auto* f = static_cast<TF_Spxs_Import*>(d);
        EXPECT_EQ(f->step(), 0);
        EXPECT_FALSE(f->btnNext()->isEnabled());
        h.expectFile(file);
        f->btnOpenClick();
        EXPECT_TRUE(f->btnNext()->isEnabled());
        EXPECT_EQ(staged(), QStringList({"10010001|30|2|60|1|0|可顺利导入", "10010002|20|1|20|1|1|商品名称和编号不一致",
                                         "99999999|10|1|10|1|2|商品不存在", "10010001|30|0|0|1|2|数量不能为空",
                                         "10010001|30|0|0|1|2|数量不能为零或负数", "10010002|0|1|0|1|2|单价不能为空",
                                         "10010002|-5|1|-5|1|2|单价不能为零或负数",
                                         "10010002|12.5|3|37.5|1|0|可顺利导入"}));
        EXPECT_EQ(f->total(), 8);
        EXPECT_EQ(f->failures(), 6);
        f->btnNextClick();
        EXPECT_EQ(f->step(), 1);
        const ui::GridExport shown = f->preview()->exportData();
        EXPECT_EQ(shown.rows.size(), 8);
        if (shown.rows.size() == 8) {
            EXPECT_EQ(shown.rows[0][0].toString() + shown.rows[1][0].toString() + shown.rows[2][0].toString(), "√！×");
            EXPECT_EQ(shown.rows[1][2].toString(), "书乙");   // the catalogue's name
        }
        testing_support::saveScreenshot(f, "TF_Spxs_Import");
        h.expectMessage("导入完毕\r\n\r\n共8条记录\r\n\r\n成功导入2条\r\n\r\n失败6条", ui::Ok, true);
        f->setResult(QDialog::Rejected);
        f->btnImportClick();
        EXPECT_EQ(f->result(), int(QDialog::Accepted)) << "the wizard closes after its message";
        EXPECT_EQ(f->total(), 0);
        return f->result();
    });
    w->btnImportClick();
    h.expectMessage("是否确认保存", ui::Yes);   // for the save below

    const QString n = w->djh();
    // The amount before tax, the issued quantity and the warehouse cost (书甲 10; 书乙 4)
    // are filled as the line dialog would fill them; the retail price comes from the goods.
    EXPECT_EQ(rows("select g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,ls_je,ls_tax,ls_taxdj,ls_taxje,ls_lsj,ls_cksl,ls_cbj,"
                   "ls_zcb,t_zp,a_name from jxc_lsxssp where gl_djh=?1 order by id",
                   {{QString(), n}}),
              QStringList({"10010001|30|2|60|1|60|60|0|30|0|35|2|10|20||admin",
                           "10010002|12.5|3|37.5|1|37.5|37.5|0|12.5|0|0|3|4|12||admin"}));
    EXPECT_EQ(w->grid()->visibleRowCount(), 2);
    EXPECT_EQ(w->tyfje()->text(), "97.5");
    EXPECT_EQ(rows("select a_name from jxc_tempspxf"), QStringList({"other"}));

    csShdj = "1";
    ASSERT_TRUE(w->btnSaveClick());
    EXPECT_EQ(row("select ls_status,ls_yfje from jxc_lsxsd where gl_djh=?1", {{QString(), n}}), "1|97.5");
    EXPECT_EQ(row("select kc_sl,kc_zsl from jxc_kcsp where g_sn='10010001'"), "18|18");
    EXPECT_EQ(row("select kc_sl,kc_zsl from jxc_kcsp where g_sn='10010002'"), "7|7");
    EXPECT_EQ(rows("select gl_lr from jxc_goodslist where gl_djh=?1 order by id", {{QString(), n}}),
              QStringList({"40", "25.5"}));
}

// A workbook that cannot be taken as it is stages nothing, and what an earlier
// reading staged can no longer be imported either.
TEST_F(SpxsImport, RefusedWorkbooksStageAndImportNothing)
{
    const QString good = book("good.xlsx", {line("10010001", "书甲", 5, 1)});
    QFile text(folder->path() + "notes.xls");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("商品编号,数量\n10010001,2\n");
    text.close();
    const struct {
        const char* what;
        QString file;
        QString message;
    } cases[] = {
        {"not a workbook", text.fileName(), "您没有安装Excel或导入文件不是Excel，不能进行导入操作！"},
        {"the purchase layout, no quantity column",
         book("short.xlsx", {{"10010001", "书甲", kNull, kNull, kNull, 5, 1}}, kHeadings.mid(0, 7)),
         "导入文件缺少列，不能进行导入操作！\r\n\r\n请按软件提供的Excel模板整理数据：第1列商品编号，第2列商品名称，"
         "第6列单价，第8列数量。"},
        {"letters in quantity", book("qty.xlsx", {line("10010001", "书甲", 5, 1), line("10010002", "书乙", 5, "3本")}),
         "第3行的数量“3本”不是有效的数值，不能进行导入操作！"},
        {"letters in price", book("price.xlsx", {line("10010001", "书甲", "五元", 1)}),
         "第2行的单价“五元”不是有效的数值，不能进行导入操作！"},
        {"no finite number", book("inf.xlsx", {line("10010001", "书甲", 5, "inf")}),
         "第2行的数量“inf”不是有效的数值，不能进行导入操作！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        read(good);
        ASSERT_EQ(imp->total(), 1);
        read(c.file, c.message);
        EXPECT_TRUE(staged().isEmpty());
        EXPECT_EQ(imp->total(), 0);
        EXPECT_FALSE(imp->btnNext()->isEnabled());
        importExpecting("模板中没有数据，不能进行导入操作！");
        EXPECT_EQ(val("select count(*) from jxc_lsxssp"), "0");
    }
}

// The link opens the shipped template; it reads as a sheet of the right columns
// without rows, so the import refuses, as it does before any workbook was read.
TEST_F(SpxsImport, TheTemplateOpensAndHoldsNoRows)
{
    importExpecting("模板中没有数据，不能进行导入操作！");
    folder->copyFromProgram("模板文件");
    testing_support::saveScreenshot(imp, "TF_Spxs_Import_step1");
    QString opened;
    sys::setShellOpener([&opened](const QString& path) {
        opened = path;
        return true;
    });
    imp->urlExcelClick();
    sys::setShellOpener({});
    EXPECT_EQ(QFileInfo(opened).fileName(), "商品销售单模板.xls");
    ASSERT_TRUE(QFileInfo::exists(opened));

    read(opened);
    EXPECT_TRUE(imp->btnNext()->isEnabled());
    EXPECT_EQ(imp->total(), 0);
    importExpecting("模板中没有数据，不能进行导入操作！");
    imp->btnPrevClick();
    EXPECT_EQ(imp->step(), 0);
    EXPECT_FALSE(imp->btnNext()->isEnabled());
}

// The lines go under a number of the operator's own; a second reading replaces the
// first; with the goods-issue step on nothing is issued yet.
TEST_F(SpxsImport, ASecondReadingReplacesTheFirstAndTheNumberIsTheOperatorsOwn)
{
    const QString held = w->djh();
    execSql("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_sl,ls_zje) values (?1,'10010002','other',1,20)",
            {{QString(), held}});
    csSpck = "1";
    read(book("first.xlsx", {line("10010001", "书甲", 5, 1), line("10010002", "书乙", 6, 2)}));
    read(book("second.xlsx", {line("10010002", "书乙", 7, 3), line("99999999", "", 1, 1)}));
    EXPECT_EQ(imp->total(), 2);
    EXPECT_EQ(imp->failures(), 1);
    EXPECT_EQ(staged(), QStringList({"10010002|7|3|21|1|0|可顺利导入", "99999999|1|1|1|1|2|商品不存在"}));
    importExpecting("导入完毕\r\n\r\n共2条记录\r\n\r\n成功导入1条\r\n\r\n失败1条");
    EXPECT_NE(w->djh(), held);
    EXPECT_EQ(rows("select g_sn,ls_sl,ls_cksl,a_name from jxc_lsxssp where gl_djh=?1", {{QString(), w->djh()}}),
              QStringList({"10010002|3|0|admin"}));
    EXPECT_EQ(rows("select a_name from jxc_lsxssp where gl_djh=?1", {{QString(), held}}), QStringList({"other"}));
    EXPECT_EQ(w->grid()->visibleRowCount(), 1);
}

TEST_F(SpxsImport, TenThousandLines)
{
    Rows many;
    for (int i = 0; i < 10000; ++i)
        many << (i % 2 ? line("10010002", "书乙", 2.5, i % 7 + 1) : line("10010001", "书甲", 1, 1));
    const QString file = book("many.xlsx", many);
    QElapsedTimer t;
    t.start();
    read(file);
    imp->btnNextClick();
    importExpecting("导入完毕\r\n\r\n共10000条记录\r\n\r\n成功导入10000条\r\n\r\n失败0条");
    const qint64 ms = t.elapsed();
    EXPECT_LT(ms, 15000) << "reading and importing took " << ms << " ms";
    EXPECT_EQ(val("select count(*) from jxc_lsxssp where gl_djh=?1", {{QString(), w->djh()}}), "10000");
    double qty = 0;
    for (int i = 1; i < 10000; i += 2)
        qty += i % 7 + 1;
    EXPECT_DOUBLE_EQ(num("select sum(ls_sl) from jxc_lsxssp where g_sn='10010002'"), qty);
    EXPECT_DOUBLE_EQ(num("select sum(ls_zcb) from jxc_lsxssp where g_sn='10010002'"), qty * 4);
    EXPECT_EQ(val("select count(*) from jxc_tempspxf"), "0");
}

// N and P, the letters of 下一步(&N) and 上一步(&P), move between the wizard's steps as
// Alt+N and Alt+P do, P from the preview list too; N waits for a file read, as 下一步 does
// (going back leaves it for the next file).
TEST_F(SpxsImport, NAndPMoveBetweenTheSteps)
{
    testing_support::showActive(imp);
    // typed as a person types them, where the wizard's cursor is: a button, the preview list
    const auto type = [](Qt::Key key) { testing_support::typeAsPerson(key == Qt::Key_N ? "n" : "p", 60); };
    type(Qt::Key_N);
    EXPECT_EQ(imp->step(), 0) << "no file read yet";
    read(book("np.xlsx", {line("10010001", "书甲", 30, 2)}));
    for (const auto& [key, step] : {std::pair{Qt::Key_N, 1}, std::pair{Qt::Key_N, 1}, std::pair{Qt::Key_P, 0},
                                    std::pair{Qt::Key_P, 0}, std::pair{Qt::Key_N, 0}}) {
        type(key);
        EXPECT_EQ(imp->step(), step) << (key == Qt::Key_N ? "N at " : "P at ")
                                     << (imp->focusWidget() ? imp->focusWidget()->objectName().toStdString() : "");
    }
    imp->hide();
}

} // namespace
