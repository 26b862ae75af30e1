/*
 * Drives the workbook import of the purchase receipt window by calling its handlers directly. A
 * test writes a small workbook and reads it through the open dialog into jxc_tempspxf, where every
 * row that is not blank gets a verdict. The import then moves the acceptable rows into jxc_jhsp
 * under the receipt's number. File choices, messages and dialogs are queued on hooks before the
 * click that raises them, because the handler runs them before it returns. Reading, preview and
 * import share the staging table, so the tests check its rows as well as the wizard's state.
 */
#include "purch_fixture.h"
#include "foundation/datamodule.h"
#include "foundation/excel_install.h"
#include "foundation/sheet_import.h"
#include "platform/excel/workbook.h"
#include "platform/excel/writer.h"
#include "platform/sys/shellopen.h"
#include "platform/ui/datagrid.h"
#include "purchasing/cgjh_windows.h"
#include "purchasing/tf_cgjh.h"
#include "purchasing/tf_cgjh_import.h"

#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

using purch_test::PurchTest;

namespace {

using Rows = QList<QList<QVariant>>;

// Position matters: the refusal of a short sheet names columns 1, 2, 6 and 7 as code, name, price
// and quantity. Cutting the list to six headings therefore makes a sheet without quantities.
const QStringList kHeadings = {"商品编号", "商品名称", "单位", "作者", "出版商", "单价", "数量"};
// An invalid QVariant makes an empty cell, which differs from 0: an empty quantity and a zero
// quantity are refused with different messages.
const QVariant kNull;

class CgjhImport : public PurchTest {
protected:
    void SetUp() override
    {
        PurchTest::SetUp();
        excel::install();
        registerCgjhWindows();
        // Under this value a saved receipt stays pending; the first test sets "1" just before
        // saving to have it audited at once.
        csShdj = "0";
        csCgje = "0";
        csDjzddy = "0";
        csDjrq = "0";
        qxShowCbj = true;
        w = ui::keptForm(F_Cgjh);
        // The receipt needs its number before anything is imported, since the imported lines are
        // stored under it.
        w->formActivate();
        imp = ui::keptForm(F_Cgjh_Import, w);
        imp->formActivate();
    }

    // Writes the headings as sheet row 1 and the data from row 2 on, so the second entry of `rows`
    // is the one a message calls 第3行. The workbook is closed before its path is returned, so that
    // the import finds a finished file.
    QString book(const QString& name, const Rows& rows, const QStringList& headings = kHeadings)
    {
        const QString file = folder->path() + name;
        excel::WorkbookWriter wb(file);
        wb.addSheet(QStringLiteral("Sheet1"), headings, rows);
        wb.close();
        return file;
    }
    // A sheet row: code, name, price, quantity (the template's other columns empty).
    static QList<QVariant> row(const QVariant& sn, const QVariant& name, const QVariant& dj, const QVariant& sl)
    {
        return {sn, name, kNull, kNull, kNull, dj, sl};
    }
    // Reads a workbook through the open dialog; `refusal` is the message it must show.
    void read(const QString& file, const QString& refusal = {})
    {
        hooks->expectFile(file);
        if (!refusal.isEmpty())
            hooks->expectMessage(refusal, ui::Ok, true);
        imp->btnOpenClick();
    }
    // Rows of a query, fields joined by "|", rows by " ".
    static QString rows(const QString& sql, const QString& arg = {})
    {
        db::DataSet q(&ADOConn());
        q.setSql(sql);
        // A null `arg`, the default, binds nothing; an empty but non-null string is still bound as
        // a parameter.
        if (!arg.isNull())
            q.addParam(arg);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.fields(i).asString();
            out << cells.join('|');
        }
        q.close();
        return out.join(' ');
    }
    // Limited to the operator admin and ordered by id, so the text follows the sheet's row order
    // and leaves out other operators' rows. With nothing staged it is an empty string.
    static QString staged()
    {
        return rows("select g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ts_note from jxc_tempspxf where a_name='admin' order by id");
    }

    // Neither form is deleted here. `imp` is the same form the dialog callbacks receive as their
    // argument, which is why read() works from inside them.
    TF_Cgjh* w = nullptr;
    TF_Cgjh_Import* imp = nullptr;
};

// The whole way from the receipt window's menu: verdicts per row, the acceptable
// rows become the operator's draft lines, and the saved receipt posts like any other.
TEST_F(CgjhImport, ImportsTheAcceptableRowsIntoTheOpenReceipt)
{
    const QString file = book("cgjh.xlsx", {
        row("10010001", "三国演义", 12.5, 4),
        row("10010002", "红楼梦（精装）", 8, 2),   // name differs: imported with a warning
        row("9787000000011", "三国演义", 10, 1),   // a barcode is no goods code
        row("10010001", "三国演义", 10, kNull),
        {kNull, kNull, kNull, kNull, kNull, kNull, kNull},   // a blank row is no line
        row("10010001", "三国演义", 10, 0),
        row("10010002", "红楼梦", kNull, -3),
        row("10010002", "红楼梦", "9.9", " 3 "),   // numbers typed as text
    });
    // Another operator's staged row is neither shown nor imported nor removed.
    execSql("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ts_note,a_name) "
            "values ('10010001',1,1,1,0,'可顺利导入','other')");

    // The callback only runs later, inside w->btnImportClick(), while the wizard is open.
    hooks->expectDialog("TF_Cgjh_Import", [&](QDialog* d) {
        auto* f = static_cast<TF_Cgjh_Import*>(d);
        EXPECT_EQ(f->step(), 0);
        EXPECT_FALSE(f->btnNext()->isEnabled());
        read(file);
        EXPECT_TRUE(f->btnNext()->isEnabled());
        // ts_dzl holds the verdict: 0 imports, 1 imports with a warning, 2 is refused. An empty
        // price or quantity is staged as 0. The amount is price times quantity (9.9 × 3 = 29.7)
        // but 0 where the quantity is refused. Seven of the eight sheet rows appear, as the blank
        // one is dropped; four of them have verdict 2.
        EXPECT_EQ(staged(), "10010001|12.5|4|50|0|可顺利导入 "
                            "10010002|8|2|16|1|商品名称和编号不一致 "
                            "9787000000011|10|1|10|2|商品不存在 "
                            "10010001|10|0|0|2|数量不能为空 "
                            "10010001|10|0|0|2|数量不能为零或负数 "
                            "10010002|0|-3|0|2|数量不能为零或负数 "
                            "10010002|9.9|3|29.7|0|可顺利导入");
        EXPECT_EQ(f->total(), 7);
        EXPECT_EQ(f->failures(), 4);
        f->btnNext3Click();
        EXPECT_EQ(f->step(), 1);
        EXPECT_EQ(f->preview()->visibleRowCount(), 7);
        const ui::GridExport shown = f->preview()->exportData();
        // The first column is left out here because it holds the verdict mark, checked next: √ for
        // 0, ！ for 1 and × for 2.
        EXPECT_EQ(shown.headings.mid(1), QStringList({"商品编号", "商品名称", "单位", "主演主唱", "单价", "数量", "提示信息"}));
        EXPECT_EQ(shown.rows[0][0].toString() + shown.rows[1][0].toString() + shown.rows[2][0].toString(), "√！×");
        EXPECT_EQ(shown.rows[2][2].toString(), "");   // no catalogue name for an unknown code
        testing_support::saveScreenshot(f, "TF_Cgjh_Import");
        hooks->expectMessage("导入完毕\r\n\r\n共7条记录\r\n\r\n成功导入3条\r\n\r\n失败4条", ui::Ok, true);
        // Set to Rejected first, so that the Accepted checked below can only come from the import
        // itself.
        f->setResult(QDialog::Rejected);
        f->btnImportClick();
        EXPECT_EQ(f->total(), 0);
        EXPECT_EQ(f->result(), int(QDialog::Accepted)) << "the wizard closes after its message, refused rows or not";
        return f->result();
    });
    w->btnImportClick();

    // Read after the import, because importing may move the receipt to another number.
    const QString jSn = w->number();
    // The verdict in ts_dzl is not carried into jh_dzl, which is 1 on all three lines, the one
    // with the warning included. With no tax the taxed price equals the price, and the received
    // quantity jh_rksl equals the quantity.
    EXPECT_EQ(rows("select g_sn,jh_dj,jh_sl,jh_zje,jh_je,jh_tax,jh_taxdj,jh_taxje,jh_rksl,jh_dzl,a_name from jxc_jhsp "
                   "where j_sn=?1 order by id",
                   jSn),
              "10010001|12.5|4|50|50|0|12.5|0|4|1|admin 10010002|8|2|16|16|0|8|0|2|1|admin "
              "10010002|9.9|3|29.7|29.7|0|9.9|0|3|1|admin");
    EXPECT_EQ(w->lineCount(), 3);
    EXPECT_FALSE(w->btnModi->isHidden());
    // 50 + 16 + 29.7, the totals of the three imported lines.
    EXPECT_DOUBLE_EQ(w->tyfje->value(), 95.7);
    EXPECT_EQ(val("select group_concat(a_name) from jxc_tempspxf"), "other");

    csShdj = "1";
    hooks->answerYes("单据保存后将直接审核");
    EXPECT_TRUE(w->btnOKClick());
    EXPECT_EQ(val("select j_status from jxc_jhd where j_sn=?1", jSn), "1");
    EXPECT_DOUBLE_EQ(stock("10010001").sl, 4);
    EXPECT_DOUBLE_EQ(stock("10010002").zsl, 5);
    expectStockMatchesLedger();
}

// The same workbook imported a second time into the same receipt asks first: No adds
// nothing and leaves the wizard open, Yes adds the lines again.
TEST_F(CgjhImport, ImportingGoodsTheReceiptHoldsAsksFirst)
{
    const QString file = book("twice.xlsx", {row("10010001", "三国演义", 12.5, 4), row("10010002", "红楼梦", 8, 2)});
    // Runs one whole import. `question` says whether the receipt already holds the goods, so that
    // the wizard asks; `answer` counts only in that case.
    const auto importOnce = [&](bool question, int answer) {
        hooks->expectDialog("TF_Cgjh_Import", [&](QDialog* d) {
            auto* f = static_cast<TF_Cgjh_Import*>(d);
            read(file);
            f->btnNext3Click();
            f->setResult(QDialog::Rejected);
            if (question)
                hooks->expectMessage("当前单据中已有要导入的商品，是否仍然导入？", answer, true);
            // After a No there is no closing message. The text is only the start of the real
            // message, so the exact-match argument is left out.
            if (!question || answer == ui::Yes)
                hooks->expectMessage("导入完毕", ui::Ok);
            f->btnImportClick();
            return f->result();
        });
        w->btnImportClick();
        // Fails if a queued question or message never came up, for example when the duplicates
        // went unnoticed.
        EXPECT_TRUE(hooks->allDone());
    };
    const QString lines = "select count(*) from jxc_jhsp where j_sn=?1";
    importOnce(false, ui::Ok);
    EXPECT_EQ(val(lines, w->number()), "2");
    importOnce(true, ui::No);
    EXPECT_EQ(val(lines, w->number()), "2") << "No adds nothing";
    EXPECT_FALSE(staged().isEmpty()) << "the rows read stay for another try";
    importOnce(true, ui::Yes);
    EXPECT_EQ(val(lines, w->number()), "4");
}

// A workbook that cannot be taken as it is stages nothing, and what an earlier
// reading staged can no longer be imported either.
TEST_F(CgjhImport, RefusedWorkbooksStageAndImportNothing)
{
    const QString good = book("good.xlsx", {row("10010001", "三国演义", 5, 1)});
    // Plain text under an .xlsx name: the content has to be refused, whatever the extension says.
    QFile text(folder->path() + "notes.xlsx");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("商品编号,数量\n10010001,2\n");
    text.close();
    const struct {
        const char* what;
        QString file;
        QString message;
    } cases[] = {
        {"not a workbook", text.fileName(), "您没有安装Excel或导入文件不是Excel，不能进行导入操作！"},
        {"missing columns",
         book("short.xlsx", {{"10010001", "三国演义", kNull, kNull, 5, 1}}, kHeadings.mid(0, 6)),
         "导入文件缺少列，不能进行导入操作！\r\n\r\n请按软件提供的Excel模板整理数据：第1列商品编号，第2列商品名称，"
         "第6列单价，第7列数量。"},
        {"letters in quantity",
         book("qty.xlsx", {row("10010001", "三国演义", 5, 1), row("10010002", "红楼梦", 5, "3箱")}),
         "第3行的数量“3箱”不是有效的数值，不能进行导入操作！"},
        {"letters in price", book("price.xlsx", {row("10010001", "三国演义", "五元", 1)}),
         "第2行的单价“五元”不是有效的数值，不能进行导入操作！"},
        {"no number at all", book("inf.xlsx", {row("10010001", "三国演义", 5, "inf")}),
         "第2行的数量“inf”不是有效的数值，不能进行导入操作！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stages one good row in every round, so that the empty staging table checked below proves
        // the refused file cleared it.
        read(good);
        ASSERT_EQ(imp->total(), 1);
        read(c.file, c.message);
        EXPECT_TRUE(hooks->allDone());
        EXPECT_EQ(staged(), "");
        EXPECT_EQ(imp->total(), 0);
        EXPECT_FALSE(imp->btnNext()->isEnabled());
        hooks->expectMessage("模板中没有数据，不能进行导入操作！", ui::Ok, true);
        // Calls the handler although the wizard's next button is disabled, to show that the import
        // itself refuses too.
        imp->btnImportClick();
        EXPECT_EQ(val("select count(*) from jxc_jhsp"), "0");
    }
}

// The link opens the shipped template, which reads as a sheet without rows: the
// import then refuses.
TEST_F(CgjhImport, TheTemplateOpensAndHoldsNoRows)
{
    folder->copyFromProgram("模板文件");
    testing_support::saveScreenshot(imp, "TF_Cgjh_Import_step1");
    QString opened;
    // Records the path instead of starting a program. The lambda refers to the local `opened`, so
    // the opener is reset right after the click.
    sys::setShellOpener([&opened](const QString& path) {
        opened = path;
        return true;
    });
    imp->urlExcelClick();
    sys::setShellOpener({});
    EXPECT_EQ(QFileInfo(opened).fileName(), "采购进货单模板.xls");
    ASSERT_TRUE(QFileInfo::exists(opened));

    read(opened);
    // An empty sheet still counts as read, so the wizard may go on; only the import refuses it.
    // Going back to step one disables the button again.
    EXPECT_TRUE(imp->btnNext()->isEnabled());
    EXPECT_EQ(imp->total(), 0);
    imp->btnNext3Click();
    EXPECT_EQ(imp->preview()->visibleRowCount(), 0);
    hooks->expectMessage("模板中没有数据，不能进行导入操作！", ui::Ok, true);
    imp->btnImportClick();
    imp->btnPrev4Click();
    EXPECT_EQ(imp->step(), 0);
    EXPECT_FALSE(imp->btnNext()->isEnabled());
}

// A second reading replaces the first; the lines go under a number of the
// operator's own and, with the goods-in step on, arrive unreceived.
TEST_F(CgjhImport, ASecondReadingReplacesTheFirst)
{
    // Another operator's line is put under the number on screen, which forces the import to take a
    // new one.
    const QString held = w->number();
    execSql("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values (?1,'10010002',5,1,5,'other')",
            {{QString(), held}});
    csSprk = "1";
    read(book("first.xlsx", {row("10010001", "三国演义", 5, 1), row("10010002", "红楼梦", 6, 2)}));
    read(book("second.xlsx", {row("10010002", "红楼梦", 7, 3), row("99999999", "无", 1, 1)}));
    EXPECT_EQ(imp->total(), 2);
    EXPECT_EQ(imp->failures(), 1);
    // Nothing of first.xlsx is left: 10010002 has 7 × 3 = 21 from the second file, not 6 × 2.
    EXPECT_EQ(staged(), "10010002|7|3|21|0|可顺利导入 99999999|1|1|1|2|商品不存在");
    hooks->expectMessage("导入完毕\r\n\r\n共2条记录\r\n\r\n成功导入1条\r\n\r\n失败1条", ui::Ok, true);
    imp->btnImportClick();
    EXPECT_NE(w->number(), held);
    EXPECT_EQ(rows("select g_sn,jh_sl,jh_rksl,a_name from jxc_jhsp where j_sn=?1", w->number()), "10010002|3|0|admin");
    EXPECT_EQ(rows("select a_name from jxc_jhsp where j_sn=?1", held), "other");
}

// Formula cells the workbook was saved without a result for read as empty; the
// closing message names them (a long list cut after the first twenty).
TEST_F(CgjhImport, FormulasWithoutASavedResultAreNamedInTheClosingMessage)
{
    // G2 to G23 make 22 cells, two more than the message lists.
    QStringList cells;
    for (int r = 2; r <= 23; ++r)
        cells << QStringLiteral("G%1").arg(r);
    // Reads the workbook as usual, then reports the made-up cells as unresolved. The list is
    // captured by copy, so the reader does not depend on this function's local.
    setWorkbookReader([cells](const QString& file, bool, db::DataSet& out) {
        excel::readFirstSheet(file, out);
        setImportUnresolvedCells(cells);
    });
    read(book("cgjh.xlsx", {row("10010001", "三国演义", 12.5, 4)}));
    // Names G2 to G21, then gives the full count of 22 rather than the two left over.
    hooks->expectMessage("导入完毕\r\n\r\n共1条记录\r\n\r\n成功导入1条\r\n\r\n失败0条\r\n\r\n"
                         "以下单元格的公式没有保存计算结果，已按空白读取：" +
                             cells.mid(0, 20).join("、") + "等22个单元格",
                         ui::Ok, true);
    imp->btnImportClick();
    EXPECT_TRUE(hooks->allDone());
}

// Guards the time and the completeness of a large import: ten thousand rows, all acceptable, must
// each become a line.
TEST_F(CgjhImport, TenThousandLines)
{
    Rows many;
    // Odd rows carry quantities from 1 to 7 in a changing pattern, so a lost or doubled row would
    // most likely shift the sum checked at the end.
    for (int i = 0; i < 10000; ++i)
        many << (i % 2 ? row("10010002", "红楼梦", 2.5, i % 7 + 1) : row("10010001", "三国演义", 1, 1));
    const QString file = book("many.xlsx", many);
    QElapsedTimer t;
    // Started after the workbook is written, so only reading, preview and import are timed.
    t.start();
    read(file);
    imp->btnNext3Click();
    hooks->expectMessage("导入完毕\r\n\r\n共10000条记录\r\n\r\n成功导入10000条\r\n\r\n失败0条", ui::Ok, true);
    imp->btnImportClick();
    const qint64 ms = t.elapsed();
    EXPECT_LT(ms, 15000) << "reading and importing took " << ms << " ms";
    EXPECT_EQ(val("select count(*) from jxc_jhsp where j_sn=?1", w->number()), "10000");
    // Repeats the quantity formula for the odd rows: 5000 rows, 19998 in all.
    double qty = 0;
    for (int i = 1; i < 10000; i += 2)
        qty += i % 7 + 1;
    EXPECT_DOUBLE_EQ(num("select sum(jh_sl) from jxc_jhsp where g_sn='10010002'"), qty);
    EXPECT_EQ(val("select count(*) from jxc_tempspxf"), "0");
}

} // namespace
