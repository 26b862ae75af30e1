/*
 * Takes the goods, supplier and customer import wizards from a real workbook to the rows left in
 * the database. A test writes a workbook with book(), brings a wizard to its field page (goods
 * pass a start page and a class page first), reads the file, goes on to the data page and imports.
 * Wizard and tests meet in two tables: jxc_importchk pairs the headings with database fields,
 * jxc_importdata holds the preview rows with their outcome. File choices and message answers are
 * queued in the hooks before the click that asks for them.
 */
#include "fixture.h"
#include "../support/window_look.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "foundation/excel_install.h"
#include "foundation/sheet_import.h"
#include "masterdata/master_import_windows.h"
#include "masterdata/tf_ghsgl.h"
#include "masterdata/tf_ghsgl_import.h"
#include "masterdata/tf_khgl.h"
#include "masterdata/tf_khgl_import.h"
#include "masterdata/tf_spxxgl.h"
#include "masterdata/tf_spxxgl_import.h"
#include "platform/excel/workbook.h"
#include "platform/excel/writer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

using Rows = QList<QList<QVariant>>;
// An invalid QVariant, which stands for an empty cell in the workbooks below.
const QVariant kNull;

// Root (1), 默认类别 (2, "1000"), 教材 (3, "1001") with no sub-class, 文学 (5, "1002")
// with 小说 (6, "1002001") under it; the default warehouse 主仓库 ("100001").
class Import : public MasterTest {
protected:
    // The classes join those of the base fixture, so its set-up runs first. Here 教材 gets the cid 3
    // that most goods tests pick by number.
    void SetUp() override
    {
        MasterTest::SetUp();
        excel::install();
        registerImportWindows();
        // The arguments are cid, parent cid, code and name. A sub-class code starts with that of
        // its parent: 1002001 under 1002.
        addClass(3, 1, QStringLiteral("1001"), QStringLiteral("教材"));
        addClass(5, 1, QStringLiteral("1002"), QStringLiteral("文学"));
        addClass(6, 5, QStringLiteral("1002001"), QStringLiteral("小说"));
    }
    // The cells go in as they are, so 10 arrives as a number and "8.5" as text, and a test can mix
    // both in one column. A row is matched to the headings by position alone.
    QString book(const QString& name, const QStringList& headings, const Rows& rows)
    {
        const QString file = folder->path() + name;
        excel::WorkbookWriter wb(file);
        wb.addSheet(QStringLiteral("Sheet1"), headings, rows);
        // Closed before the name is handed out, so that the wizard opens a finished file.
        wb.close();
        return file;
    }
    // A result that is no number counts as 0, as QVariant::toInt gives it.
    static int count(const QString& sql) { return value(sql).toInt(); }
    // Rows of a query, fields joined by "|", rows by " ".
    static QString rows(const QString& sql)
    {
        // Blank fields keep their bar, so a preview row without a status reads "1|". Rows are
        // parted by a space, which also occurs inside values, so the expected strings need the
        // ordering of the query to be read clearly.
        db::DataSet q(&ADOConn());
        q.setSql(sql);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.fields(i).asString();
            out << cells.join('|');
        }
        return out.join(' ');
    }
    // Ordered by id, which is the order of the workbook. The image number is 1 for a row not
    // imported, 2 for one imported and 3 for one refused, whose status text then carries the
    // reason.
    static QString statuses() { return rows(QStringLiteral("select id_image,id_status from jxc_importdata order by id")); }
    // The goods wizard up to its field page with the class `cid` chosen.
    TF_Spxxgl_Import* goodsWizard(int cid)
    {
        // The form is activated before use, which puts it back on page 0 whatever page an earlier
        // use left it on. The checks here are EXPECT since ASSERT would need a function returning
        // void.
        auto* w = ui::keptForm(F_Spxxgl_Import);
        w->formActivate();
        EXPECT_EQ(w->page(), 0);
        w->btnStartClick();
        w->treeClick(cid);
        w->btnNextClassClick();
        return w;
    }
    // Needs the wizard on its field page. The click asks for the file at once, so the answer has
    // to be waiting.
    void read(MasterImportWizard* w, const QString& file)
    {
        hooks.expectFile(file);
        w->btnOpenClick();
    }
    // The import's closing message, answered.
    void importExpecting(MasterImportWizard* w, const QString& text)
    {
        // Queued first, as the message comes up inside the click and is answered there.
        hooks.expectMessage(text, ui::Ok, true);
        w->btnImportClick();
    }
    // Each row of the preview ends in one of the three groups, so ok + failed + cancelled has to
    // give the total, as 3 + 3 + 1 = 7 in the first test. Rows passed over while reading are in
    // none of them.
    static QString done(int total, int ok, int failed, int cancelled)
    {
        return QStringLiteral("导入完毕\r\n\r\n共%1条记录\r\n\r\n成功导入%2条\r\n\r\n失败%3条\r\n\r\n取消导入%4条")
            .arg(total).arg(ok).arg(failed).arg(cancelled);
    }
    // A member and not a local, so that the helpers and the test body share one queue of answers
    // for the length of the test.
    testing_support::ScriptedHooks hooks;
};

// The goods rows below follow this order, and field ticks count from 0 along the headings. A row
// ending in 10, 15, 5, 14, 16 thus has cost 10, preset price 15, opening stock 5, first-level
// price 14 and retail price 16.
const QStringList kGoodsHeadings = {"商品编号", "商品名称", "单位", "作者", "出版商", "商品进价", "预设售价", "期初库存", "一级价格", "零售价"};

TEST_F(Import, GoodsIntoAClassWithAutomaticCodesAndOpeningStock)
{
    // Nine rows of which seven reach the preview, as the empty one and the nameless one are left
    // out. The repeated code "x" does no harm while numbering is automatic. The texts "8.5" and "
    // 12 " are to come out as the numbers 8.5 and 12.
    const QString file = book("goods.xlsx", kGoodsHeadings,
                              {{"x", "新华字典", "本", "编写组", "新星出版社", 10, 15, 5, 14, 16},
                               {kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull},   // passed over
                               {"x", "成语词典", "套", "编写组", "新星出版社", "8.5", " 12 ", kNull, kNull, kNull},
                               {"x", "无单位", kNull, kNull, kNull, 1, 1, 1, kNull, kNull},
                               {"x", kNull, "本", kNull, kNull, 1, 1, 1, kNull, kNull},   // no name: no row
                               {"x", "价格是字", "本", kNull, kNull, "abc", 1, 1, kNull, kNull},
                               {"x", "负价格", "本", kNull, kNull, 1, -2, 1, kNull, kNull},
                               {"x", "没勾选", "本", kNull, kNull, 1, 1, 1, kNull, kNull},
                               {"x", "成语", "本", "O'Brien", kNull, 2, 3, 1, kNull, kNull}});
    auto* w = goodsWizard(3);
    EXPECT_EQ(w->lClass->text(), QStringLiteral("教材"));
    // The way on stays shut until a workbook has been read.
    EXPECT_FALSE(w->btnNextFields->isEnabled());
    read(w, file);
    EXPECT_TRUE(w->btnNextFields->isEnabled());
    EXPECT_EQ(w->grpFields->title(), QStringLiteral("请选择要导入的字段（共10个字段）"));
    EXPECT_EQ(w->fieldGrid->rowCount(), 10);
    EXPECT_EQ(w->fieldGrid->item(0, 0)->checkState(), Qt::Checked);   // every heading is in the catalogue

    w->btnNextFieldsClick();
    EXPECT_EQ(w->grpData->title(), QStringLiteral("选择要导入的 商品资料（共7条记录）"));
    // rows without a preview row take no code: the codes shown run on past them
    EXPECT_EQ(rows(QStringLiteral("select id_exceldata from jxc_importdata order by id limit 4")),
              QStringLiteral("[30000001]新华字典 [30000002]成语词典 [30000003]无单位 [30000004]价格是字"));
    // Preview rows count from 0 and skip the two rows left out, so 没勾选, eighth in the workbook, is
    // number 5. Together with the refused rows it makes the final codes differ from those shown:
    // 30000003 stands beside 无单位 here but is given to 成语 by the import.
    w->toggleRow(5);   // 没勾选
    EXPECT_FALSE(w->getRecSele(5));
    importExpecting(w, done(7, 3, 3, 1));
    // The button goes grey after the run, so a second click cannot import the same rows again.
    EXPECT_FALSE(w->btnImport->isEnabled());
    // Seven entries in workbook order. The unticked row keeps its 1 and an empty text, and a
    // refused row does not stop those after it: 成语 comes last and still goes in.
    EXPECT_EQ(statuses(), QStringLiteral("2|导入成功 2|导入成功 3|导入失败,单位不能为空! "
                                         "3|导入失败,商品进价不是有效的数值! 3|导入失败,预设售价不能为负数! 1| 2|导入成功"));

    // failed rows use no code; the remark column is missing: empty remarks
    EXPECT_EQ(rows(QStringLiteral("select g_sn,g_name,g_jm,dw_name,gg_name,color_name,color_jm,g_jj,g_sj,g_sj1,g_lsj,g_kc,"
                                  "g_scjj,g_pjjj,g_cbj,g_dzll,gc_cid,gc_sn,g_bz,ghs_sn from jxc_goods where gc_sn='1001' order by g_sn")),
              QStringLiteral("30000001|新华字典|XHZD|本|编写组|新星出版社|XXCBS|10|15|14|16|5|10|10|10|1|3|1001||100001 "
                             "30000002|成语词典|CYCD|套|编写组|新星出版社|XXCBS|8.5|12|0|0|0|8.5|8.5|8.5|1|3|1001||100001 "
                             "30000003|成语|CY|本|O'Brien|||2|3|0|0|1|2|2|2|1|3|1001||100001"));
    // the unit 套 and the publisher are new: both added once
    EXPECT_EQ(count(QStringLiteral("select count(*) from jxc_dw where dw_name='套'")), 1);
    // The publisher also becomes a supplier record, yet the goods above do not point to it: they
    // carry ghs_sn 100001, the same as 成语, which names no publisher.
    EXPECT_EQ(rows(QStringLiteral("select ghs_jm,ghs_default,ck_sn from jxc_ghsxx where ghs_name='新星出版社'")),
              QStringLiteral("XXCBS|False|-1"));
    // every imported goods item has its stock row and opening ledger row, also with 0
    EXPECT_EQ(rows(QStringLiteral("select g_sn,kc_sl,kc_cbj,ck_sn from jxc_kcsp where g_sn like '3000%' order by g_sn")),
              QStringLiteral("30000001|5|10|100001 30000002|0|8.5|100001 30000003|1|2|100001"));
    // The amount is quantity times cost: 5 × 10 = 50, 0 × 8.5 = 0 and 1 × 2 = 2. The balance gl_kc
    // equals the quantity, since this is the first ledger row of the goods.
    EXPECT_EQ(rows(QStringLiteral("select g_sn,gl_flag,gl_sl,gl_zje,gl_kc,ghs_name,ck_sn from jxc_goodslist order by g_sn")),
              QStringLiteral("30000001|qc|5|50|5|期初建账|100001 30000002|qc|0|0|0|期初建账|100001 "
                             "30000003|qc|1|2|1|期初建账|100001"));
    // The totals are kept per warehouse under the first seven characters of today's date. They add
    // up the three ledger rows: 5 + 0 + 1 = 6 pieces and 50 + 0 + 2 = 52 in value.
    EXPECT_EQ(rows(QStringLiteral("select js_sl,js_zje from jxc_kcjs where ck_sn='100001' and js_rq='") +
                   ui::todayText().left(7) + QStringLiteral("'")),
              QStringLiteral("6|52"));
}

// Formula cells the workbook was saved without a result for read as empty; the
// closing message names them, as the reading found them.
TEST_F(Import, FormulasWithoutASavedResultAreNamedInTheClosingMessage)
{
    setWorkbookReader([](const QString& file, bool, db::DataSet& out) {
        excel::readFirstSheet(file, out);
        setImportUnresolvedCells({QStringLiteral("B3"), QStringLiteral("F7")});
    });
    auto* w = goodsWizard(3);
    read(w, book("goods.xlsx", kGoodsHeadings, {{"x", "新华字典", "本", kNull, kNull, 10, 15, 5, kNull, kNull}}));
    w->btnNextFieldsClick();
    // The cells are added after the usual counts, in the order reported. The row itself still
    // counts as imported.
    importExpecting(w, done(1, 1, 0, 0) + QStringLiteral("\r\n\r\n以下单元格的公式没有保存计算结果，已按空白读取：B3、F7"));
    EXPECT_TRUE(hooks.allDone());
}

TEST_F(Import, GoodsWithTheirOwnCodesRefuseDuplicates)
{
    // Takes both the code A001 and the name 已有的书, so that the first row runs into the one and the
    // fifth into the other.
    addGoods(QStringLiteral("A001"), QStringLiteral("已有的书"), QStringLiteral("1000"), 2);
    const QString file = book("codes.xlsx", {"商品编号", "商品名称", "单位", "备注"},
                              {{"A001", "新书一", "本", kNull},            // code exists
                               {" B001 ", "新书'二", "本", " 备注 "},      // trimmed, quote made full-width
                               {"B001", "新书三", "本", kNull},            // the row before took the code
                               {"   ", "新书四", "本", kNull},             // blank code
                               {"B002", "已有的书", "本", kNull},          // the name exists
                               {"B003", "新书'二", "本", kNull}});         // a name of this workbook
    auto* w = goodsWizard(3);
    // Now the code column counts. In the first test every row could carry the same "x"; here a
    // repeated or blank code refuses the row.
    w->cbAutoNumber->setChecked(false);
    read(w, file);
    w->btnNextFieldsClick();
    // Set on the data page, after the preview was built, and still in force for the import: the
    // names are compared when the rows are written.
    w->cbUniqueNames->setChecked(true);
    importExpecting(w, done(6, 1, 5, 0));
    // Row three fails on a code that was free when the import began, so codes are checked against
    // the rows just written as well. Row six is a duplicate although the stored name holds the
    // full-width quote and the cell the plain one.
    EXPECT_EQ(statuses(), QStringLiteral("3|导入失败,商品编号已经存在! 2|导入成功 3|导入失败,商品编号已经存在! "
                                         "3|导入失败,商品编号不能为空! 3|导入失败,商品名称已经存在! "
                                         "3|导入失败,商品名称已经存在!"));
    EXPECT_EQ(rows(QStringLiteral("select g_sn,g_name,g_bz from jxc_goods where g_sn='B001'")), QStringLiteral("B001|新书‘二|备注"));

    // a column unticked fills nothing: without the unit every row is refused
    w->btnPrevClick();
    // Ticks count from 0, so 2 is 单位. Unticking takes the field out of jxc_importchk, and the
    // preview built by the next click goes without it.
    w->setFieldTicked(2, false);
    EXPECT_EQ(value(QStringLiteral("select i_fieldid from jxc_importchk where i_excelfield='单位'")), QString());
    w->btnNextFieldsClick();
    w->cbUniqueNames->setChecked(false);
    // All six rows are refused, five of them for the unit and one on another ground. A row carries
    // one reason even where several hold: B001 is in the goods by now, too.
    importExpecting(w, done(6, 0, 6, 0));
    EXPECT_EQ(count(QStringLiteral("select count(*) from jxc_importdata where id_status='导入失败,单位不能为空!'")), 5);
}

TEST_F(Import, TheClassPageTakesOnlyClassesWithoutSubClasses)
{
    auto* w = ui::keptForm(F_Spxxgl_Import);
    w->formActivate();
    w->btnStartClick();
    EXPECT_EQ(w->lClass->text(), QStringLiteral("默认类别"));   // the first leaf in tree order
    EXPECT_EQ(w->classCid(), QStringLiteral("2"));
    // A class with sub-classes shuts the way on but leaves the earlier choice standing, so
    // classCid() still says 2. The button is what tells that the click was not accepted.
    w->treeClick(5);   // 文学 has 小说 under it
    EXPECT_FALSE(w->btnNextClass->isEnabled());
    EXPECT_EQ(w->classCid(), QStringLiteral("2"));
    // A class at the end of its branch opens the way again, however deep it lies.
    w->treeClick(6);
    EXPECT_TRUE(w->btnNextClass->isEnabled());
    EXPECT_EQ(w->lClass->text(), QStringLiteral("小说"));
}

TEST_F(Import, SuppliersWithTheirTypesAndRegions)
{
    const QString file = book("ghs.xlsx", {"供货商名称", "联系人", "联系电话", "供货商类型", "所属地区", "联系地址", "备注"},
                              {{"文心书局", "张三", "010-1234", "D级供货商", "华北", "北京路1号", "老客户"},
                               {"普通供货商", kNull, kNull, kNull, kNull, kNull, kNull},   // exists
                               {"  ", kNull, kNull, kNull, kNull, kNull, kNull},           // blank name
                               {"书香阁", kNull, kNull, "A级供货商", "华北", kNull, kNull}});
    // Counted beforehand because the fixture brings types of its own. The two types in the
    // workbook add one row, so the other was there already.
    const int types = count(QStringLiteral("select count(*) from jxc_ghstype"));
    auto* w = ui::keptForm(F_Ghsgl_Import);
    w->formActivate();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("导入供货商信息"));
    // Suppliers have no start or class page: page 0 is the field page, and the workbook can be
    // read right away.
    EXPECT_EQ(w->page(), 0);
    read(w, file);
    w->btnNextFieldsClick();
    // The row whose name is two spaces counts among the four and is refused later. An empty name
    // cell among the goods made no preview row at all.
    EXPECT_EQ(w->grpData->title(), QStringLiteral("选择要导入的 供货商资料（共4条记录）"));
    importExpecting(w, done(4, 2, 2, 0));
    EXPECT_EQ(statuses(), QStringLiteral("2|导入成功 3|导入失败,供货商已经存在! 3|导入失败,供货商名称不能为空! 2|导入成功"));
    // The filter leaves out the supplier the fixture brings. The new numbers 100002 and 100003
    // have no gap, though two refused rows lie between the suppliers. Cells left empty come out as
    // empty fields.
    EXPECT_EQ(rows(QStringLiteral("select ghs_sn,ghs_name,ghs_jm,ghs_lxr,ghs_tele,gt_name,z_name,ghs_address,ghs_note,"
                                  "ghs_default,ghs_forbid,ghs_lwje,ck_sn,ck_name from jxc_ghsxx where ghs_sn>'100001' order by ghs_sn")),
              QStringLiteral("100002|文心书局|WXSJ|张三|010-1234|D级供货商|华北|北京路1号|老客户|False|False|0|-1|所有仓库 "
                             "100003|书香阁|SXG|||A级供货商|华北|||False|False|0|-1|所有仓库"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from jxc_ghstype")), types + 1);
    // Two rows name 华北, and the second finds the region the first one added.
    EXPECT_EQ(count(QStringLiteral("select count(*) from jxc_zone where z_name='华北'")), 1);
}

TEST_F(Import, CustomersOfAnUnknownTypeGoToTheDefaultType)
{
    // One known type, one unknown and one customer that exists already. Unlike the types of
    // suppliers, an unknown type here is not added.
    const QString file = book("kh.xlsx", {"客户名称", "客户类型", "所属地区", "联系人"},
                              {{"红星小学", "一级", "西南", "李四"},
                               {"蓝天书店", "不存在的类型", kNull, kNull},
                               {"普通客户", kNull, kNull, kNull}});
    auto* w = ui::keptForm(F_Khgl_Import);
    w->formActivate();
    EXPECT_EQ(w->grpFields->title(), QStringLiteral("请选择要导入的字段"));
    read(w, file);
    // The title gains its count with the reading, one for each heading of the workbook.
    EXPECT_EQ(w->grpFields->title(), QStringLiteral("请选择要导入的字段（共4个字段）"));
    w->btnNextFieldsClick();
    importExpecting(w, done(3, 2, 1, 0));
    // opened again, no workbook is read yet: no count of fields
    w->formActivate();
    EXPECT_EQ(w->grpFields->title(), QStringLiteral("请选择要导入的字段"));
    // Activating the form reset the title but not the preview table, so the outcome of the import
    // can still be read.
    EXPECT_EQ(statuses(), QStringLiteral("2|导入成功 2|导入成功 3|导入失败,客户已经存在!"));
    // 一级 is resolved to its number 1001, and the unknown type becomes 1000 with the name 零售客户, so
    // number and name stay a pair. The region 西南 is added, as with the suppliers.
    EXPECT_EQ(rows(QStringLiteral("select kh_name,kh_jm,kt_sn,kt_name,z_name,kh_lxr,ck_sn from jxc_khxx where kh_sn>'100001' order by kh_sn")),
              QStringLiteral("红星小学|HXXX|1001|一级|西南|李四|-1 蓝天书店|LTSD|1000|零售客户|||-1"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from jxc_khtype where kt_name='不存在的类型'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jxc_zone where z_name='西南'")), 1);
}

// Whatever is wrong with the workbook, nothing reaches the goods.
TEST_F(Import, BadWorkbooksAreRefusedWithNothingWritten)
{
    // Taken before anything is tried, since the later check compares with it and must not depend
    // on how many goods the fixture holds.
    const int goods = count(QStringLiteral("select count(*) from jxc_goods"));
    // The name ends like that of a workbook and the content is plain text, so the refusal has to
    // come from the content.
    const QString text = folder->path() + QStringLiteral("notes.xlsx");
    {
        // The inner block closes the file, and so writes it out, before the wizard opens it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("商品编号,商品名称\n1,书\n");
    }
    auto* w = goodsWizard(3);
    // One click uses both answers: the file is asked for first, then the refusal is shown.
    hooks.expectFile(text);
    hooks.expectMessage(QStringLiteral("您没有安装Excel或导入文件不是Excel，不能进行导入操作！"), ui::Ok, true);
    w->btnOpenClick();
    EXPECT_FALSE(w->btnNextFields->isEnabled());

    // only headings: nothing to import
    read(w, book("empty.xlsx", kGoodsHeadings, {}));
    // Headings alone are enough to pass the field page. The lack of rows is noticed at the import,
    // which answers with a message instead of the closing counts.
    w->btnNextFieldsClick();
    EXPECT_EQ(w->grpData->title(), QStringLiteral("选择要导入的 商品资料（共0条记录）"));
    hooks.expectMessage(QStringLiteral("模板中没有数据，不能进行导入操作！"), ui::Ok, true);
    w->btnImportClick();

    // a database error half way (a trigger stands in for any) leaves no row and no status
    execSql(QStringLiteral("create trigger stop_import before insert on jxc_goods when new.g_name='第二本' "
                           "begin select raise(abort,'磁盘已满'); end"));
    w->btnPrevClick();
    // The order matters: 第一本 is inserted before the trigger stops 第二本, so there is something to
    // take back.
    read(w, book("two.xlsx", {"商品名称", "单位"}, {{"第一本", "本"}, {"第二本", "本"}}));
    w->btnNextFieldsClick();
    hooks.expectMessage(QStringLiteral("磁盘已满"));
    // Called through run(), which turns the error thrown by the import into the message queued
    // above.
    w->run([w] { w->btnImportClick(); });
    // The first book had already gone in when the error came. Unchanged goods, an empty ledger and
    // two rows back at 1 show that the import is one transaction, statuses included.
    EXPECT_EQ(count(QStringLiteral("select count(*) from jxc_goods")), goods);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jxc_goodslist")), 0);
    EXPECT_EQ(statuses(), QStringLiteral("1| 1|"));
}

// A workbook refused after another was read leaves nothing of the other to import
// again: not its fields, not its rows under new codes. Goods, suppliers and customers.
TEST_F(Import, ARefusedWorkbookLeavesNothingOfTheLastOne)
{
    // Each workbook is good in all its rows, so the first import succeeds in full and whatever
    // shows up afterwards would be left over from it.
    const struct {
        const char* name;
        QStringList headings;
        Rows rows;
    } cases[] = {
        {"goods", {"商品名称", "单位"}, {{"甲", "本"}, {"乙", "本"}}},
        {"suppliers", {"供货商名称", "联系人"}, {{"文心书局", "张三"}}},
        {"customers", {"客户名称", "联系人"}, {{"新华中学", "李四"}}},
    };
    for (const auto& c : cases) {
        // Names the wizard in a failure, as all three run through the same lines.
        SCOPED_TRACE(c.name);
        const QString good = book(QStringLiteral("%1.xlsx").arg(c.name), c.headings, c.rows);
        // the same workbook cut short, as a copy broken off half way
        const QString cut = folder->path() + QStringLiteral("%1-cut.xlsx").arg(c.name);
        {
            // An .xlsx is a zip archive with its directory at the end, so the first half of the
            // bytes cannot be opened as one. The block closes both files before the wizard reads
            // them.
            QFile in(good), out(cut);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
            const QByteArray all = in.readAll();
            out.write(all.left(all.size() / 2));
        }
        MasterImportWizard* w = nullptr;
        if (QByteArray(c.name) == "goods")
            w = goodsWizard(3);
        else {
            // Both forms are cast to the common base because the two arms of ?: need one type.
            w = QByteArray(c.name) == "suppliers" ? static_cast<MasterImportWizard*>(ui::keptForm(F_Ghsgl_Import))
                                                  : static_cast<MasterImportWizard*>(ui::keptForm(F_Khgl_Import));
            w->formActivate();
        }
        read(w, good);
        // A real click on the button, not a call of its handler: Qt ignores it on a disabled
        // button, and the end of the loop depends on that.
        w->btnNextFields->click();
        importExpecting(w, done(int(c.rows.size()), int(c.rows.size()), 0, 0));
        // The data page has another number for goods than for the other two, so the page is
        // remembered and later compared as page - 1.
        const int page = w->page();
        w->run([w] { w->btnPrevClick(); });
        hooks.expectFile(cut);
        hooks.expectMessage(QString());   // refused, with its reason
        w->btnOpenClick();
        // Checked within the loop, so that an answer left unused is not taken by the next wizard.
        EXPECT_TRUE(hooks.allDone());
        EXPECT_FALSE(w->btnNextFields->isEnabled());
        // The grid is empty too, so the fields of the good workbook are gone and not just locked.
        EXPECT_EQ(w->fieldGrid->rowCount(), 0);
        w->btnNextFields->click();
        EXPECT_EQ(w->page(), page - 1) << "nothing to go on to";
        w->close();
    }
}

TEST_F(Import, UntickingAllDisablesTheImport)
{
    auto* w = goodsWizard(3);
    read(w, book("g.xlsx", {"商品名称", "单位"}, {{"甲", "本"}, {"乙", "本"}}));
    w->btnNextFieldsClick();
    EXPECT_TRUE(w->btnImport->isEnabled());
    w->cbAllClick(false);
    EXPECT_FALSE(w->btnImport->isEnabled());
    EXPECT_FALSE(w->getRecSele(0));
    // One row ticked and one not, before all are ticked: the box has to set the rows. Flipping
    // them would leave row 1 unticked.
    w->toggleRow(1);
    w->cbAllClick(true);
    EXPECT_TRUE(w->getRecSele(0) && w->getRecSele(1));
}

TEST_F(Import, FiftyThousandGoodsInOneGo)
{
    Rows rows;
    rows.reserve(50000);
    // The stock runs 0 to 6 over and over and the unit alternates, so zero stock and both units
    // occur throughout.
    for (int i = 0; i < 50000; ++i)
        rows.append({QStringLiteral("书%1").arg(i), i % 2 ? QStringLiteral("本") : QStringLiteral("册"), 12.5, i % 7});
    const QString file = book("big.xlsx", {"商品名称", "单位", "预设售价", "期初库存"}, rows);
    // Started after the workbook is written, so the time covers reading, preview and import.
    QElapsedTimer timer;
    timer.start();
    auto* w = goodsWizard(3);
    read(w, file);
    w->btnNextFieldsClick();
    importExpecting(w, done(50000, 50000, 0, 0));
    const qint64 ms = timer.elapsed();
    // Kept in the test report, so a slowdown can be seen long before the two minutes are reached.
    RecordProperty("import_ms", int(ms));
    EXPECT_LT(ms, 120000);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jxc_goods where gc_sn='1001'")), 50000);
    // Codes start at 30000001, so the last of 50000 is 30050000. max() compares text here, which
    // agrees with the numbers because the codes have the same length.
    EXPECT_EQ(value(QStringLiteral("select max(g_sn) from jxc_goods where gc_sn='1001'")), QStringLiteral("30050000"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from jxc_goodslist where gl_flag='qc'")), 50000);
    // 0+1+..+6 for each full week of rows, and the rest
    int stock = 0;
    // 50000 is 7142 full weeks of 21 and six rows more: 149982 + 15 = 149997.
    for (int i = 0; i < 50000; ++i)
        stock += i % 7;
    // The pattern is 300% and not 3000%, which would lose the codes from 30010000 on.
    EXPECT_EQ(value(QStringLiteral("select sum(kc_sl) from jxc_kcsp where g_sn like '300%'")), QString::number(stock));
}

TEST_F(Import, ShippedTemplatesMapEveryHeading)
{
    struct Case {
        const char* file;
        ImportTarget target;
    } cases[] = {{"商品信息模板.xls", ImportTarget::Goods},
                 {"供货商模板.xls", ImportTarget::Suppliers},
                 {"客户模板.xls", ImportTarget::Customers}};
    for (const Case& c : cases) {
        ImportSheet sheet;
        // An ASSERT, since without a sheet there would be no headings to judge.
        ASSERT_TRUE(readImportSheet(testing_support::programDir() + QStringLiteral("模板文件/") + QString::fromUtf8(c.file), sheet))
            << c.file;
        // Writes the pairs to jxc_importchk. A heading the catalogue does not know would stand
        // there with an empty i_fieldid.
        fillImportFields(sheet, c.target);
        EXPECT_EQ(count(QStringLiteral("select count(*) from jxc_importchk where i_fieldid=''")), 0) << c.file;
        // Guards the count above, which would also be 0 for a sheet without headings.
        EXPECT_GT(sheet.headings.size(), 1) << c.file;
    }
}

TEST_F(Import, ListButtonsOpenTheWizards)
{
    // The dialog opens inside the button click, so its check is queued beforehand. The check looks
    // at the page and rejects the dialog, which lets the click return.
    auto expectWizard = [this](const char* name) {
        hooks.expectDialog(QString::fromLatin1(name), [](QDialog* d) {
            EXPECT_EQ(static_cast<MasterImportWizard*>(d)->page(), 0);
            return int(QDialog::Rejected);
        });
    };
    expectWizard("F_Spxxgl_Import");
    TF_Spxxgl* goods = ui::keptForm(F_Spxxgl);
    goods->formActivate();
    goods->btnImportClick();
    expectWizard("F_Ghsgl_Import");
    TF_Ghsgl* ghs = ui::keptForm(F_Ghsgl);
    ghs->formActivate();
    ghs->btnImportClick();
    expectWizard("F_Khgl_Import");
    TF_Khgl* kh = ui::keptForm(F_Khgl);
    kh->formActivate();
    kh->btnImportClick();
    EXPECT_TRUE(hooks.allDone());
}

TEST_F(Import, Screenshots)
{
    // Compares each page with a stored picture and the texts expected on it. The pages are taken
    // in the order a user meets them.
    auto* w = ui::keptForm(F_Spxxgl_Import);
    w->formActivate();
    EXPECT_LOOK(w, QStringLiteral("tf_spxxgl_import_1"), {"导入商品信息", "商品信息导入功能使用或明", "准备开始", "取消"});
    w->btnStartClick();
    w->treeClick(3);
    EXPECT_LOOK(w, QStringLiteral("tf_spxxgl_import_2"), {"导入商品信息", "第一步：选择导入类别", "所选类别：", "教材", "上一步", "下一步"});
    w->btnNextClassClick();
    // The second row has no unit, so the last goods picture shows an imported row beside a refused
    // one.
    read(w, book("s.xlsx", kGoodsHeadings, {{"x", "新华字典", "本", "编写组", "新星出版社", 10, 15, 5, 14, 16},
                                            {"x", "无单位", kNull, kNull, kNull, 1, 1, 1, kNull, kNull}}));
    EXPECT_LOOK(w, QStringLiteral("tf_spxxgl_import_3"),
        {"导入商品信息", "请选择要导入的字段（共10个字段）", "Excel文件的字段", "数据库的字段", "打开文件"});
    w->btnNextFieldsClick();
    importExpecting(w, done(2, 1, 1, 0));
    EXPECT_LOOK(w, QStringLiteral("tf_spxxgl_import_4"), {"导入商品信息", "选择要导入的 商品资料（共2条记录）", "导入状态", "全选", "导入"});

    // Suppliers begin at the field page, so their picture 1 matches number 3 of the goods.
    auto* g = ui::keptForm(F_Ghsgl_Import);
    g->formActivate();
    read(g, book("g.xlsx", {"供货商名称", "联系人"}, {{"文心书局", "张三"}}));
    EXPECT_LOOK(g, QStringLiteral("tf_ghsgl_import_1"),
        {"导入供货商信息", "请选择要导入的字段（共2个字段）", "Excel文件的字段", "数据库的字段", "打开文件"});
    g->btnNextFieldsClick();
    EXPECT_LOOK(g, QStringLiteral("tf_ghsgl_import_2"),
        {"导入供货商信息", "选择要导入的 供货商资料（共1条记录）", "供货商名称", "导入状态", "说明：不能导入重复的供货商名称"});
    // Customers are pictured on the data page, before any import, so the status column is still
    // without a result.
    auto* k = ui::keptForm(F_Khgl_Import);
    k->formActivate();
    read(k, book("k.xlsx", {"客户名称", "客户类型"}, {{"红星小学", "一级"}}));
    k->btnNextFieldsClick();
    EXPECT_LOOK(k, QStringLiteral("tf_khgl_import_2"),
        {"导入客户数据", "选择要导入的 客户资料（共1条记录）", "客户名称", "导入状态", "说明：不能导入重复的客户名称"});
}

} // namespace
