/*
 * Runs the member import wizard against workbooks written by the tests themselves and checks the
 * members, the per-row results and the column mapping it stores. The path is fixed: choose grade
 * and discount settings, open a workbook, go on to the list, then import. Listing fills
 * jxc_importdata with the rows that have a name, and importing writes the members and records an
 * outcome for each listed row. Columns are matched to member fields by their headings, and the
 * mapping in jxc_importchk can be changed by hand before listing again.
 */
#include "retail_fixture.h"
#include "foundation/datamodule.h"
#include "foundation/excel_install.h"
#include "platform/excel/writer.h"
#include "retail/tf_hygl.h"
#include "retail/tf_hygl_import.h"
#include "retail/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>

using namespace retail_test;
using testing_support::ScriptedHooks;

namespace {

using Rows = QList<QList<QVariant>>;
// An invalid QVariant, used as an empty cell.
const QVariant kNull;
// The order matters: sheetRow() fills its cells by position, so moving a heading would put test
// values under the wrong field.
const QStringList kHeadings = {"会员卡号", "会员姓名", "会员密码", "性别", "出生日期", "会员积分", "卡内金额",
                               "累计消费", "加入日期", "单位职业", "移动电话", "固定电话", "电子邮件", "证件类型",
                               "证件号码", "联系地址"};

class HyImport : public RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        excel::install();
        registerRetailWindows();
        // With the walk-in member from the fixture this makes two members, the starting point for
        // the counts below.
        addMember({"100002", "8001", "李四"});
        w = ui::keptForm(F_Hygl_Import);
        w->formActivate();
    }
    QString book(const QString& name, const Rows& rows, const QStringList& headings = kHeadings)
    {
        const QString file = folder->path() + name;
        excel::WorkbookWriter wb(file);
        wb.addSheet(QStringLiteral("Sheet1"), headings, rows);
        // Closed before the path is returned, so the workbook is complete on disk when the dialog
        // opens it.
        wb.close();
        return file;
    }
    // A sheet row of the catalogue's sixteen columns: card, name, then the given cells.
    static QList<QVariant> sheetRow(const QVariant& bh, const QVariant& name, const QList<QVariant>& rest = {})
    {
        // The given cells start at the third column, 会员密码, and the row is padded with empty cells
        // to the full sixteen.
        QList<QVariant> r{bh, name};
        r << rest;
        while (r.size() < kHeadings.size())
            r << kNull;
        return r;
    }
    // Opens the workbook on page 2 and goes on to the list of page 3.
    void openAndList(const QString& file)
    {
        // These choices apply to the whole import and end up in hl_sn and hh_sn of each new
        // member.
        w->comHyfl->selectSn("100002");
        w->comHyyh->selectSn("100002");
        w->btnNext3Click();
        {
            // The hooks last only for the opening, so a message raised while reading the workbook
            // fails here.
            ScriptedHooks hooks;
            hooks.expectFile(file);
            w->btnOpenClick();
        }
        w->btnNext4Click();
    }
    // The expected summary carries the totals, so matching it also checks the listed, imported,
    // failed and cancelled counts.
    QString import(const QString& doneText)
    {
        ScriptedHooks hooks;
        hooks.expectMessage(doneText, ui::Ok, true);
        w->btnImportClick();
        EXPECT_TRUE(hooks.allDone());
        return hooks.lastMessage();
    }
    // Gives one line per listed row as "[card]name|image|status". Image 2 is a plain success and 3
    // a failure; 1 is a row not imported, but also one imported with a default filled in, so the
    // status text is needed to tell those apart.
    static QStringList statuses()
    {
        db::DataSet q(&ADOConn());
        q.setSql("select id_exceldata||'|'||id_image||'|'||id_status from jxc_importdata order by id");
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.fields(0).asString();
        return out;
    }
    TF_Hygl_Import* w = nullptr;
};

TEST_F(HyImport, AThousandMembersWithDuplicateCardsRefused)
{
    Rows rows;
    // The cards run from C0000 to C0999, so a row's index can be read from its number. The "abc"
    // falls under 累计消费, is no number, and is stored as 0.
    for (int i = 0; i < 1000; ++i)
        rows << sheetRow(QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("会员%1").arg(i),
                    {kNull, "女", "1990-05-06", "12.5", "100", "abc", "2020-01-02"});
    rows[10][0] = "8001";            // a card already in use
    rows[21][0] = rows[20][0];       // the same card twice in the sheet
    rows[500][0] = " C0499 ";        // trimmed, it is row 499's card
    rows[30][1] = kNull;             // no name: not listed
    const QString file = book("hy.xlsx", rows);
    // With automatic numbering off, the sheet's own card numbers are used, which the duplicate
    // checks here depend on.
    w->chkAutoBH->setChecked(false);
    openAndList(file);
    EXPECT_EQ(w->page(), 2);
    EXPECT_EQ(w->gridRows->rowCount(), 999);
    EXPECT_EQ(w->RzPanel5->title(), "选择要导入的 会员资料（共999条记录）");
    w->setRowTick(5, false);   // counted as cancelled

    import("导入完毕\r\n\r\n共999条记录\r\n\r\n成功导入995条\r\n\r\n失败3条\r\n\r\n取消导入1条");
    // Of 1000 rows, one has no name, one is unticked and three repeat a card (rows 10, 21 and
    // 500), which leaves 995 beside the two members already there.
    EXPECT_EQ(count("jxc_hyxx"), 2 + 995);
    const QStringList st = statuses();
    EXPECT_EQ(st[5], "[C0005]会员5|1|");
    EXPECT_EQ(st[10], "[8001]会员10|3|导入失败,会员卡号不能重复!");
    EXPECT_EQ(st[21], "[C0020]会员21|3|导入失败,会员卡号不能重复!");
    // Sheet row 500 is entry 499 because the nameless row 30 was never listed. The card is shown
    // with its spaces although it was compared without them.
    EXPECT_EQ(st[499], "[ C0499 ]会员500|3|导入失败,会员卡号不能重复!");
    EXPECT_EQ(st[0], "[C0000]会员0|2|导入成功");
    EXPECT_EQ(val("select count(*) from jxc_hyxx where hy_bh='8001'"), "1");
    // Every member kept its own sheet row, also after the row without a name.
    EXPECT_EQ(row("select hy_bh,hy_name,hl_sn,hh_sn,hy_sex,hy_sr,hy_jf,hy_zhje,hy_zje,hy_jrrq,hy_dqrq,hy_status,hy_sj,"
                  "hy_qx from jxc_hyxx where hy_bh='C0031'"),
              "C0031|会员31|100002|100002|女|1990-05-06|12.5|100|0|2020-01-02|2100-12-31|True|True|False");
    // The imported balances of 100 are opening values, so they bring no journal, cash or log rows.
    EXPECT_EQ(count("jxc_hyxf") + memberCash() + count("jxc_log"), 0);
}

TEST_F(HyImport, AutomaticNumbersDefaultsAndWarnings)
{
    const QString file = book("hy.xlsx", {
        sheetRow("x1", "甲", {"pw", kNull, "1980-01-02", kNull, kNull, kNull, "2019-03-04"}),   // no sex
        sheetRow(kNull, kNull),                                                                // skipped, still numbered
        sheetRow("x2", "乙", {kNull, "男", kNull}),                                            // no birthday or joining date
        sheetRow("x3", "丙", {QString(17, 'p'), "女", "1980-01-02", kNull, kNull, kNull, "2019-03-04"}),
    });
    openAndList(file);
    // The numbers shown in the list count the skipped second row, so 乙 gets HY100003 here. The x1
    // to x3 in the sheet are not used.
    EXPECT_EQ(statuses(), QStringList({"[HY100001]甲|1|", "[HY100003]乙|1|", "[HY100004]丙|1|"}));
    import("导入完毕\r\n\r\n共3条记录\r\n\r\n成功导入2条\r\n\r\n失败1条\r\n\r\n取消导入0条");
    // A filled-in default still counts as a success, hence two imported. 乙 lacks both birthday and
    // joining date, but only the joining date is reported.
    EXPECT_EQ(statuses(), QStringList({"[HY100001]甲|1|性别为空，将使用默认性别!",
                                       "[HY100003]乙|1|加入日期为空，将使用默认日期!",
                                       "[HY100004]丙|3|导入失败,会员密码不能超过16个字符!"}));
    // Imported members take fresh numbers in turn.
    EXPECT_EQ(row("select hy_bh,hy_sex,hy_mm,hy_jm from jxc_hyxx where hy_name='甲'"), "HY100001|男|pw|J");
    // 乙 is stored as HY100002, not the HY100003 from the list, because numbers are drawn again as
    // members are written. The default birthday is 360 months, or 30 years, before today.
    EXPECT_EQ(row("select hy_bh,hy_sr,hy_jrrq from jxc_hyxx where hy_name='乙'"),
              "HY100002|" + QDate::currentDate().addMonths(-360).toString("yyyy-MM-dd") + "|" +
                  QDate::currentDate().toString("yyyy-MM-dd"));
}

TEST_F(HyImport, WrongColumnsImportNothing)
{
    const QString file = book("wrong.xlsx", {{"1", "张三", "x"}, {"2", "李四", "y"}}, {"编号", "名字", "备注"});
    openAndList(file);
    EXPECT_EQ(w->RzPanel4->title(), "请选择要导入的字段（共3个字段）");
    // No heading maps to a member field, so no row has a name.
    EXPECT_EQ(val("select count(*) from jxc_importchk where i_sele<>0"), "0");
    EXPECT_EQ(w->gridRows->rowCount(), 0);
    ScriptedHooks hooks;
    hooks.expectMessage("模板中没有数据，不能进行导入操作！", ui::Ok, true);
    w->btnImportClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(count("jxc_hyxx"), 2);

    // Mapping a column by hand makes its rows importable.
    w->button1Click();
    // The tick has to come before the field, since a field set on an unticked row is dropped.
    w->setMappingTick(1, true);
    w->setMappingField(1, "hy_name");
    w->setMappingField(0, "hy_bh");   // an unticked row keeps no field
    EXPECT_EQ(row("select group_concat(i_excelfield||':'||i_fieldid,',') from jxc_importchk"), "编号:,名字:hy_name,备注:");
    // Going on again rebuilds the list from the changed mapping; with only the name mapped, the
    // card numbers are automatic.
    w->btnNext4Click();
    EXPECT_EQ(statuses(), QStringList({"[HY100001]张三|1|", "[HY100002]李四|1|"}));
}

TEST_F(HyImport, ANonWorkbookIsRefused)
{
    const QString file = folder->path() + "notes.xls";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    // Closed so that the bytes are on disk before the dialog reads the file.
    f.close();
    w->btnNext3Click();
    ScriptedHooks hooks;
    hooks.expectFile(file);
    hooks.expectMessage("您没有安装Excel或导入文件不是Excel，不能进行导入操作！", ui::Ok, true);
    w->btnOpenClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_FALSE(w->btnNext4->isEnabled());
}

// After an import, a workbook refused on the way back leaves nothing of the last one
// to list and import a second time.
TEST_F(HyImport, ARefusedWorkbookLeavesNothingOfTheLastOne)
{
    const QString good = book("hy.xlsx", {sheetRow("x1", "甲"), sheetRow("x2", "乙")});
    const QString cut = folder->path() + "hy-cut.xlsx";
    {
        // The inner block ends the life of both files, which closes them and flushes the shortened
        // copy before it is used.
        QFile in(good), out(cut);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        const QByteArray all = in.readAll();
        // An xlsx is a zip archive with its directory at the end, so the first half alone cannot
        // be opened.
        out.write(all.left(all.size() / 2));
    }
    openAndList(good);
    import("导入完毕\r\n\r\n共2条记录\r\n\r\n成功导入2条\r\n\r\n失败0条\r\n\r\n取消导入0条");
    w->Button1->click();   // 上一步
    ASSERT_EQ(w->page(), 1);
    {
        ScriptedHooks hooks;
        hooks.expectFile(cut);
        hooks.expectMessage(QString());   // refused, with its reason
        w->btnOpenClick();
        EXPECT_TRUE(hooks.allDone());
    }
    EXPECT_FALSE(w->btnNext4->isEnabled());
    EXPECT_EQ(w->gridMap->rowCount(), 0);
    // click() does nothing on a disabled button, as for a user; calling btnNext4Click() directly
    // would get past that.
    w->btnNext4->click();
    EXPECT_EQ(w->page(), 1) << "nothing to go on to";
}

TEST_F(HyImport, DuplicateNamesRefusedWhenAsked)
{
    // 李四 is already a member from SetUp, and 新人 appears twice, so only the first 新人 can be
    // imported.
    const QString file = book("hy.xlsx", {sheetRow("a1", "李四"), sheetRow("a2", "新人"), sheetRow("a3", "新人")});
    w->chkName->setChecked(true);
    openAndList(file);
    // "全选" off disables the import; on again ticks every row.
    w->chkAll->setChecked(false);
    // setChecked() does not emit clicked(), so the handler is called directly.
    w->chkAllClick();
    EXPECT_FALSE(w->btnImport->isEnabled());
    w->chkAll->setChecked(true);
    w->chkAllClick();
    import("导入完毕\r\n\r\n共3条记录\r\n\r\n成功导入1条\r\n\r\n失败2条\r\n\r\n取消导入0条");
    // The imported 新人 has neither sex nor dates, yet only the notice about the sex is recorded.
    EXPECT_EQ(statuses().join(' '), "[HY100001]李四|3|导入失败,会员名称已经存在! [HY100002]新人|1|性别为空，将使用默认性别! "
                                    "[HY100003]新人|3|导入失败,会员名称已经存在!");
}

} // namespace
