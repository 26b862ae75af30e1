#include "../support/scripted_hooks.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/sys/instance_lock.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::ScriptedHooks;

namespace {

// A window that asks a question, opens a modal child and fails on a database error.
class TF_Parent : public ui::BaseForm {
public:
    using ui::BaseForm::BaseForm;
    int activations = 0;
    QString result;
    void formActivate() override { ++activations; }
    void btnDeleteClick()
    {
        if (!ui::askYesNo(QStringLiteral("是否删除？")))
            return;
        ui::BaseForm child(this);
        child.setObjectName(QStringLiteral("F_Child"));
        if (child.showModal() == QDialog::Accepted)
            result = QStringLiteral("deleted");
    }
    void btnFailClick() { run([] { throw db::DbError(QStringLiteral("no such table: jxc_x")); }); }
};

TEST(BaseForm, ScriptAnswersQuestionAndDrivesChild)
{
    ScriptedHooks script;
    script.answerYes(QStringLiteral("是否删除？"))
        .expectDialog(QStringLiteral("F_Child"), [](QDialog*) { return int(QDialog::Accepted); })
        .expectDialog(QStringLiteral("F_Parent"), [](QDialog* d) {
            static_cast<TF_Parent*>(d)->btnDeleteClick(); // inside the shown window
            return int(QDialog::Rejected);
        })
        .answerNo(QStringLiteral("是否删除？"));
    TF_Parent w;
    w.setObjectName(QStringLiteral("F_Parent"));
    w.btnDeleteClick();
    EXPECT_EQ(w.result, QStringLiteral("deleted"));
    w.showModal();
    EXPECT_EQ(w.activations, 1);
    EXPECT_EQ(script.messages().first().caption, QStringLiteral("信息提醒"));
}

TEST(BaseForm, DatabaseErrorShowsGenericBoxAndKeepsWindow)
{
    ScriptedHooks script;
    script.expectMessage(QStringLiteral("no such table: jxc_x"));
    TF_Parent w;
    w.btnFailClick();
    EXPECT_EQ(script.messages().first().icon, ui::Icon::Error);
}

TEST(BaseForm, KeyMapRunsHandlers)
{
    TF_Parent w;
    int saved = 0;
    w.bindKey(Qt::Key_F5, [&] { ++saved; });
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(&w, &f5);
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(w.pressKey(Qt::Key_F9));
}

TEST(Widgets, CharFilterDropsUnsafeCharacters)
{
    QLineEdit e;
    ui::installCharFilter(&e);
    QTest::keyClicks(&e, QStringLiteral("A!b\"#$%&'c,?@d"));
    EXPECT_EQ(e.text(), QStringLiteral("Abcd"));
    EXPECT_EQ(ui::stripFilteredChars(QStringLiteral("O'Neil, @x")), QStringLiteral("ONeil x"));
}

TEST(Widgets, ComboCarriesCodesAndDateEditReadsYmd)
{
    ui::ComboBoxSn c;
    c.addItemSn(QStringLiteral("全部"), QStringLiteral("-1"));
    c.addItemSn(QStringLiteral("总仓"), QStringLiteral("100001"));
    EXPECT_TRUE(c.selectSn(QStringLiteral("100001")));
    EXPECT_EQ(c.currentText(), QStringLiteral("总仓"));
    EXPECT_FALSE(c.selectSn(QStringLiteral("999")));
    ui::DateEdit d;
    EXPECT_TRUE(d.setText(QStringLiteral("2024-02-29 10:00:00")));
    EXPECT_EQ(d.text(), QStringLiteral("2024-02-29"));
    EXPECT_FALSE(d.setText(QStringLiteral("2023-02-29")));
}

TEST(DataGrid, FooterFilterSortAndExportOfVisibleColumns)
{
    QTemporaryDir dir;
    db::Database d;
    d.open(dir.path() + QStringLiteral("/g.db"), true);
    d.exec(QStringLiteral("create table t (id integer primary key, g_name text, g_jj real, g_sj real)"));
    d.exec(QStringLiteral("insert into t (g_name,g_jj,g_sj) values ('乙',1.5,3),('甲',2.25,4),('丙',1,10.005)"));
    db::DataSet q(&d);
    q.setSql(QStringLiteral("select * from t order by id"));
    q.open();
    ui::DataGrid g;
    g.setColumns({{QStringLiteral("g_name"), QStringLiteral("名称"), {}, true, 0, ui::Summary::Count},
                  {QStringLiteral("g_jj"), QStringLiteral("进价"), QStringLiteral("0.00"), true, 0, ui::Summary::Sum},
                  {QStringLiteral("g_sj"), QStringLiteral("售价"), QStringLiteral("#,##0.00"), true, 0, ui::Summary::Sum}});
    g.setDataSet(&q);
    EXPECT_EQ(g.footerText(QStringLiteral("g_name")), QStringLiteral("记录数：3"));
    EXPECT_EQ(g.footerText(QStringLiteral("g_sj")), QStringLiteral("合计：17.01"));

    g.setColumnVisible(QStringLiteral("g_jj"), false);  // a right hides purchase prices
    g.setFilterText(QStringLiteral("丙"));
    EXPECT_EQ(g.footerText(QStringLiteral("g_name")), QStringLiteral("记录数：1"));
    auto ex = g.exportData();
    EXPECT_EQ(ex.headings, QStringList({QStringLiteral("名称"), QStringLiteral("售价")}));
    ASSERT_EQ(ex.rows.size(), 1);
    EXPECT_DOUBLE_EQ(ex.rows[0][1].toDouble(), 10.005);

    g.setFilterText(QString());
    g.sortByField(QStringLiteral("g_sj"), Qt::DescendingOrder);
    g.setCurrentViewRow(0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("g_name")).asString(), QStringLiteral("丙")); // grid moves the data set
    EXPECT_EQ(ui::formatNumber(-1234567.5, QStringLiteral("#,##0.00")), QStringLiteral("-1,234,567.50"));
    EXPECT_EQ(ui::formatNumber(2.5, QStringLiteral("0.####")), QStringLiteral("2.5"));
}

TEST(DataGrid, ExportAsksForFileThroughHooks)
{
    ScriptedHooks script;
    QString written;
    ui::setGridExporter([&](const ui::GridExport&, const QString& f) { written = f; });
    script.expectFile(QStringLiteral("/tmp/list")).expectFile(QString());
    ui::DataGrid g;
    EXPECT_TRUE(g.exportToExcel());
    EXPECT_EQ(written, QStringLiteral("/tmp/list.xlsx"));
    EXPECT_FALSE(g.exportToExcel()); // cancelled
    ui::setGridExporter(nullptr);
}

TEST(InstanceLock, SecondStartIsRefused)
{
    QTemporaryDir dir;
    sys::InstanceLock first(QStringLiteral("clkupra"), dir.path());
    ASSERT_TRUE(first.acquired());
    sys::InstanceLock second(QStringLiteral("clkupra"), dir.path());
    EXPECT_FALSE(second.acquired());
    first.release();
    sys::InstanceLock third(QStringLiteral("clkupra"), dir.path());
    EXPECT_TRUE(third.acquired());
}

} // namespace

namespace {
TEST(DataGrid, ShowsRowsInTheQueryOrderUntilSorted)
{
    QTemporaryDir dir;
    db::Database d;
    d.open(dir.path() + QStringLiteral("/o.db"), true);
    d.exec(QStringLiteral("create table t (id integer primary key, n text)"));
    d.exec(QStringLiteral("insert into t (n) values ('b'),('c'),('a')"));
    db::DataSet q(&d);
    q.setSql(QStringLiteral("select * from t order by id"));
    q.open();
    ui::DataGrid g;
    g.setColumns({{QStringLiteral("n"), QStringLiteral("名")}});
    g.setDataSet(&q);
    EXPECT_EQ(g.sourceRow(0), 0);
    EXPECT_EQ(g.sourceRow(2), 2);
}
} // namespace

namespace {
TEST(DataGrid, RefreshAfterRequeryStaysOnTheRow)
{
    QTemporaryDir dir;
    db::Database d;
    d.open(dir.path() + QStringLiteral("/r.db"), true);
    d.exec(QStringLiteral("create table t (id integer primary key, n text)"));
    d.exec(QStringLiteral("insert into t (n) values ('a'),('b'),('c')"));
    db::DataSet q(&d);
    q.setSql(QStringLiteral("select * from t order by id"));
    q.open();
    ui::DataGrid g;
    g.setColumns({{QStringLiteral("n"), QStringLiteral("名")}});
    g.setDataSet(&q);
    g.setCurrentViewRow(2);
    q.requery();
    g.refresh();
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asString(), QStringLiteral("c"));
    q.open(); // a fresh open starts at the first row
    g.refresh();
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asString(), QStringLiteral("a"));
}
} // namespace
