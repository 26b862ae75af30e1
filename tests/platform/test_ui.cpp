#include "../support/key_entry.h"
#include "../support/layout_check.h"
#include "../support/scripted_hooks.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/sys/instance_lock.h"
#include "platform/ui/baseform.h"
#include "platform/ui/cell_delegate.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/qtchinese.h"
#include "platform/ui/scan_route.h"
#include "platform/ui/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QScrollBar>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QIcon>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QHBoxLayout>
#include <QFrame>
#include <QToolButton>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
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

// Enter moves on and never confirms, also in the last box of a dialog confirmed by F5
// (a spin box here, its own line edit holding the focus, then a note): neither a
// scanner's code ended by Return nor a person's Return there runs the F5 handler or
// presses a button.
TEST(BaseForm, EnterInTheLastBoxNeverConfirms)
{
    ScriptedHooks hooks;
    ui::BaseForm w;
    auto* lay = new QVBoxLayout(&w);
    auto* first = new QLineEdit(&w);
    auto* qty = new QDoubleSpinBox(&w);
    auto* note = new QLineEdit(&w);
    auto* hidden = new QLineEdit(&w);
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), &w);
    for (QWidget* x : {static_cast<QWidget*>(first), static_cast<QWidget*>(qty), static_cast<QWidget*>(note),
                       static_cast<QWidget*>(hidden), static_cast<QWidget*>(ok)})
        lay->addWidget(x);
    hidden->hide();
    int confirmed = 0, pressed = 0;
    w.bindKey(Qt::Key_F5, [&] { ++confirmed; });
    QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed; });
    testing_support::showActive(&w);
    first->setFocus();
    testing_support::typeAsPerson(QStringLiteral("\r"), 60);
    ASSERT_TRUE(qty->isAncestorOf(QApplication::focusWidget()));
    note->setFocus();
    testing_support::scanKeys(QStringLiteral("12345678"), 8);
    EXPECT_EQ(note->text(), QStringLiteral("12345678"));
    EXPECT_EQ(confirmed + pressed, 0) << "a scan into the last box";
    note->setFocus();
    note->clear();
    testing_support::typeAsPerson(QStringLiteral("ab\r"), 60);
    EXPECT_EQ(note->text(), QStringLiteral("ab"));
    EXPECT_EQ(confirmed + pressed, 0) << "a person's Return in the last box";
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(confirmed, 1) << "F5 confirms";
    w.hide();
}

// Enter in a floating panel's box goes on to the window's next box, passing the panel's
// own buttons (a close button, a tool button), in a panel laid over the page and in one
// laid out in it; Tab still reaches them.
TEST(BaseForm, EnterPassesByAFloatingPanelsButtons)
{
    for (const bool laidOut : {true, false}) {
        SCOPED_TRACE(laidOut ? "a panel in the layout" : "a panel over the page");
        ScriptedHooks hooks;
        ui::BaseForm w;
        auto* lay = new QVBoxLayout(&w);
        auto* before = new QLineEdit(&w);
        auto* panel = new QFrame(&w);
        auto* row = new QHBoxLayout(panel);
        auto* choice = new QComboBox(panel);
        choice->addItems({QStringLiteral("主仓库"), QStringLiteral("分仓库")});
        auto* pick = new QToolButton(panel);
        auto* close = new QPushButton(QStringLiteral("X"), panel);
        row->addWidget(choice);
        row->addWidget(pick);
        row->addWidget(close);
        auto* after = new QLineEdit(&w);
        lay->addWidget(before);
        if (laidOut)
            lay->addWidget(panel);
        lay->addWidget(after);
        ui::setFloatingPanel(panel);
        int closed = 0;
        QObject::connect(close, &QPushButton::clicked, [&] { ++closed; });
        testing_support::showActive(&w);
        if (!laidOut) {
            panel->setGeometry(0, 0, 240, 40);
            panel->raise();
        }
        before->setFocus();
        testing_support::typeAsPerson(QStringLiteral("\r"), 60);
        ASSERT_EQ(QApplication::focusWidget(), choice);
        testing_support::typeAsPerson(QStringLiteral("\r"), 60);
        EXPECT_EQ(QApplication::focusWidget(), after);
        testing_support::typeAsPerson(QStringLiteral("\r"), 60);
        EXPECT_EQ(closed, 0);
        EXPECT_TRUE(panel->isVisible());
        choice->setFocus();
        QTest::keyClick(choice, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), pick) << "Tab reaches the panel's buttons";
        w.hide();
    }
}

// A message box with a short text is still wide enough for its whole caption.
TEST(MessageBox, WideEnoughForItsCaption)
{
    for (const char* caption : {"系统提示", "信息提醒"}) {
        const QString c = QString::fromUtf8(caption);
        std::unique_ptr<QMessageBox> box(ui::newMessageBox({c, QStringLiteral("成功")}));
        box->show();
        QApplication::processEvents();
        // besides the caption the title bar holds an icon and up to three buttons
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(c) + 120) << caption;
        box->hide();
    }
}

// Enter never presses a button: its way from box to box passes over the buttons, and
// Return or the keypad's Enter on a button reached by Tab (auto-default or not, in a
// window that binds Return or not) moves on as in a box. Space presses it, F5 saves.
TEST(BaseForm, EnterNeverPressesAButton)
{
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "the window binds Return" : "Return unbound");
        ScriptedHooks hooks;
        ui::BaseForm w;
        auto* lay = new QVBoxLayout(&w);
        auto* amount = new QLineEdit(&w);
        auto* save = new QPushButton(QStringLiteral("保存(F5)"), &w);
        auto* pick = new QToolButton(&w);
        auto* note = new QLineEdit(&w);
        auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), &w);
        for (QWidget* x : std::initializer_list<QWidget*>{amount, save, pick, note, exit})
            lay->addWidget(x);
        save->setAutoDefault(false);   // `exit` stays auto-default, as a dialog's button is by default
        int saves = 0, exits = 0, picks = 0, f5 = 0, bound_ = 0;
        QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
        QObject::connect(exit, &QPushButton::clicked, [&] { ++exits; });
        QObject::connect(pick, &QToolButton::clicked, [&] { ++picks; });
        w.bindKey(Qt::Key_F5, [&] { ++f5; });
        if (bound)
            w.bindKey(Qt::Key_Return, [&] { ++bound_; });
        testing_support::showActive(&w);
        if (!bound) {
            amount->setFocus();
            QList<QWidget*> way;
            for (int i = 0; i < 4; ++i) {
                testing_support::typeAsPerson(QStringLiteral("\r"), 60);
                way << QApplication::focusWidget();
            }
            EXPECT_EQ(way, (QList<QWidget*>{note, amount, note, amount})) << "Enter's way passes over the buttons";
        }
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{save, pick, exit}) {
            b->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), b);
            QTest::keyClick(b, Qt::Key_Return);
            EXPECT_NE(QApplication::focusWidget(), b) << "Return on a button moves on";
            b->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
        }
        EXPECT_EQ(saves + exits + picks, 0);
        EXPECT_EQ(bound_, 0) << "Return on a button is no Return of the window";
        EXPECT_TRUE(w.isVisible());
        save->setFocus(Qt::TabFocusReason);
        QTest::keyClick(save, Qt::Key_Space);
        EXPECT_EQ(saves, 1) << "Space presses it";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_EQ(f5, 1);
        w.hide();
    }
}

TEST(Widgets, CharFilterDropsUnsafeCharacters)
{
    QLineEdit e;
    ui::installCharFilter(&e);
    QTest::keyClicks(&e, QStringLiteral("A!b\"#$%&'c,?@d"));
    EXPECT_EQ(e.text(), QStringLiteral("Abcd"));
    EXPECT_EQ(ui::stripFilteredChars(QStringLiteral("O'Neil, @x")), QStringLiteral("ONeil x"));
}

// A window with a scan box between two ordinary fields, driven by key events sent to
// whatever has the focus, as a scanner's are.
TEST(Widgets, ScanBoxRunsItsHandlerAndKeepsTheFocus)
{
    ScriptedHooks hooks;
    ui::BaseForm w;
    auto* lay = new QVBoxLayout(&w);
    auto* before = new QLineEdit(&w);
    auto* box = new QLineEdit(&w);
    auto* after = new QLineEdit(&w);
    for (QLineEdit* e : {before, box, after})
        lay->addWidget(e);
    QStringList read;
    ui::setScanBox(box, [&] {
        const QString code = box->text();
        if (code == QLatin1String("BAD")) {
            ui::showMsg(QStringLiteral("unknown"));
            return;
        }
        read << code;
        if (code == QLatin1String("MOVE"))
            after->setFocus();   // the handler sends the cursor on, on purpose
        else
            box->clear();
    });
    EXPECT_TRUE(ui::isScanBox(box));
    EXPECT_FALSE(ui::isScanBox(before));
    testing_support::showActive(&w);
    box->setFocus();
    const QStringList codes{"1001", "1002", "1003", "1004", "1005"};
    for (const QString& c : codes)
        ASSERT_TRUE(testing_support::scanKeys(c));
    EXPECT_EQ(read, codes);
    EXPECT_EQ(QApplication::focusWidget(), box);
    // the keypad's Enter reads as well
    QTest::keyClicks(box, QStringLiteral("1006"));
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(read.last(), QStringLiteral("1006"));

    // A refused code stays selected for the next read to replace.
    hooks.expectMessage(QStringLiteral("unknown"), ui::Ok, true);
    ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("BAD")));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->selectedText(), QStringLiteral("BAD"));
    ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("1007")));
    EXPECT_EQ(read.last(), QStringLiteral("1007"));

    // A field the handler chose keeps the cursor.
    ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("MOVE")));
    EXPECT_EQ(QApplication::focusWidget(), after);
    // An ordinary field still passes Enter on to the next one.
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(read.size(), 8);
    w.hide();
}

// A search box over a list: a scan and a person's Return both run the search, the
// cursor stays in the box even where the search put it on the list, and the next
// scan replaces the key. A scan typed at the list goes to no search box.
TEST(Widgets, SearchBoxSearchesOnReturnAndKeepsTheCursor)
{
    ScriptedHooks hooks;
    ui::BaseForm w;
    auto* lay = new QVBoxLayout(&w);
    auto* key = new QLineEdit(&w);
    auto* list = new QTreeView(&w);
    auto* other = new QLineEdit(&w);
    lay->addWidget(key);
    lay->addWidget(list);
    lay->addWidget(other);
    QStringList searched;
    ui::setSearchBox(key, [&] {
        searched << key->text();
        list->setFocus();   // a search that puts the cursor on the first row found
    });
    EXPECT_TRUE(ui::isSearchBox(key));
    EXPECT_FALSE(ui::isScanBox(key));
    testing_support::showActive(&w);
    key->setFocus();
    ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("9999999988000001"), 8));
    ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("9999999988000002"), 8));
    EXPECT_EQ(searched, QStringList({"9999999988000001", "9999999988000002"}));
    EXPECT_EQ(key->text(), QStringLiteral("9999999988000002")) << "the second scan replaced the key";
    EXPECT_EQ(QApplication::focusWidget(), key);
    key->clear();
    testing_support::typeAsPerson(QStringLiteral("ab\r"), 60);
    EXPECT_EQ(searched.last(), QStringLiteral("ab"));
    EXPECT_EQ(QApplication::focusWidget(), key);
    EXPECT_EQ(key->selectedText(), QStringLiteral("ab")) << "the next key typed replaces it";
    // Scanned at the list, a code is no search.
    list->setFocus();
    testing_support::scanKeys(QStringLiteral("12345678"), 8);
    QTest::qWait(ui::kScanReturnGraceMs);
    EXPECT_EQ(searched.size(), 3);
    EXPECT_EQ(ui::pendingScans(), 0);
    w.hide();
}

// A scanner does not wait for a refusal: codes read while the box is up are kept and
// read after it, in order; the operator's own keys still answer the box.
TEST(Widgets, ScansReadWhileARefusalIsUpAreReadAfterIt)
{
    ScriptedHooks hooks;
    ui::BaseForm w;
    auto* lay = new QVBoxLayout(&w);
    auto* box = new QLineEdit(&w);
    lay->addWidget(box);
    QStringList read;
    ui::setScanBox(box, [&] {
        const QString code = box->text();
        if (code == QLatin1String("BAD")) {
            ui::showMsg(QStringLiteral("unknown"));
            return;
        }
        if (code == QLatin1String("ASK") && !ui::askYesNo(QStringLiteral("continue?")))
            return;
        read << code;
        box->clear();
    });
    testing_support::showActive(&w);
    box->setFocus();
    const auto scan = [](const char* code) { ASSERT_TRUE(testing_support::scanKeys(QString::fromLatin1(code))); };
    const auto boxEmptyAndFocused = [&] {
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), box);
    };

    // Two reads behind one refusal, and a refused one among them: each lands in turn.
    hooks.expectMessage(QStringLiteral("unknown")).whileShown([&] {
        scan("1001");
        scan("BAD");
        scan("1002");
    });
    hooks.expectMessage(QStringLiteral("unknown"));
    scan("BAD");
    EXPECT_EQ(read, QStringList({"1001", "1002"}));
    boxEmptyAndFocused();

    // Return alone is the operator's answer; the refused code stays for the next read.
    hooks.expectMessage(QStringLiteral("unknown")).whileShown([] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    });
    scan("BAD");
    EXPECT_EQ(box->selectedText(), QStringLiteral("BAD"));

    // A read does not answer a question, whatever letters follow its first; the
    // answer's own key (Y for 是(&Y)) still does, and the read lands after it.
    hooks.answerNo(QStringLiteral("continue?")).whileShown([&] {
        scan("1003NY");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y);
        for (int i = 0; i < 50 && QApplication::activeModalWidget(); ++i)
            QTest::qWait(10);
    });
    scan("ASK");
    EXPECT_EQ(read, QStringList({"1001", "1002", "ASK", "1003NY"}));
    boxEmptyAndFocused();

    // Keys of a read typed while the box is up never answer it, also when the box is
    // closed by the operator before the read ends.
    hooks.expectMessage(QStringLiteral("unknown")).whileShown([] {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    scan("BAD");
    EXPECT_EQ(QApplication::focusWidget(), box);
    ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("1004")));
    EXPECT_EQ(read.last(), QStringLiteral("1004"));
    boxEmptyAndFocused();
    w.hide();
}

TEST(Widgets, AmountBoxTakesUpToTheLimit)
{
    QLineEdit box;
    const struct {
        const char* text;
        bool ok;
    } cases[] = {{"999999999.99", true}, {"-999999999.99", true}, {"999,999,999.99", true}, {"999999999.994", true},
                 {"999999999.995", false}, {"1000000000", false}, {"-1000000000", false}, {"9787020002207.01", false},
                 {"1e12", false}, {"abc", true}, {"", true}};
    for (const auto& c : cases) {
        ScriptedHooks hooks;
        if (!c.ok)
            hooks.expectMessage(QStringLiteral("实收金额不能大于999,999,999.99，请重新输入！"), ui::Ok, true);
        box.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(ui::checkAmountBox(&box, QStringLiteral("实收金额")), c.ok) << c.text;
        EXPECT_TRUE(hooks.allDone()) << c.text;
    }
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

namespace {
// A table `t` in a fresh file, made by `statements`, and a data set open over it in id
// order (reading its rows on demand when `onDemand`).
struct TableRows {
    QTemporaryDir dir;
    db::Database d;
    db::DataSet q{&d};
    explicit TableRows(const QStringList& statements, bool onDemand = false)
    {
        d.open(dir.path() + QStringLiteral("/t.db"), true);
        for (const QString& statement : statements)
            d.exec(statement);
        q.setFetchOnDemand(onDemand);
        q.setSql(QStringLiteral("select * from t order by id"));
        q.open();
    }
};
} // namespace

TEST(DataGrid, FooterFilterSortAndExportOfVisibleColumns)
{
    TableRows rows({QStringLiteral("create table t (id integer primary key, g_name text, g_jj real, g_sj real)"),
                    QStringLiteral("insert into t (g_name,g_jj,g_sj) values "
                                   "('乙',1.5,3),('甲',2.25,4),('丙',1,10.005)")});
    db::DataSet& q = rows.q;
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

// A money column shown to the cent totals what its rows show, so a clerk adding the
// shown figures gets the footer; the rows a filter leaves are the ones summed. A column
// shown with more places sums its figures as stored.
TEST(DataGrid, FooterOfAColumnShownToTheCentSumsTheShownFigures)
{
    TableRows rows({QStringLiteral("create table t (id integer primary key, g_name text, zcb real, sl real)"),
                    QStringLiteral("insert into t (g_name,zcb,sl) values ('甲',27.345,0.12345),('甲',27.345,0.12345),"
                                   "('甲',27.345,0.12345),('乙',-10.005,1),('乙',-10.005,1)")});
    ui::DataGrid g;
    g.setColumns({{QStringLiteral("g_name"), QStringLiteral("名称"), {}, true, 0, ui::Summary::Count},
                  {QStringLiteral("zcb"), QStringLiteral("总成本"), QStringLiteral("0.00"), true, 0, ui::Summary::Sum},
                  {QStringLiteral("sl"), QStringLiteral("数量"), QStringLiteral("0.####"), true, 0, ui::Summary::Sum}});
    g.setDataSet(&rows.q);
    g.setFilterText(QStringLiteral("甲"));
    EXPECT_EQ(g.footerText(QStringLiteral("zcb")), QStringLiteral("合计：82.05"));   // 3 x 27.35 as shown
    EXPECT_EQ(g.footerText(QStringLiteral("sl")), QStringLiteral("合计：0.3704"));   // 0.37035, not 3 x 0.1235
    g.setFilterText(QStringLiteral("乙"));
    EXPECT_EQ(g.footerText(QStringLiteral("zcb")), QStringLiteral("合计：-20.02"));
}

// Neighbouring columns of one band share its caption; a band whose columns are all
// hidden goes, and an exported heading that other columns share carries its band.
// A footer too wide for its column keeps its value and drops its caption, so the value is
// not painted over the next column's; texts that fit, or have no caption, stay whole.
TEST(DataGrid, FooterTooWideForItsColumnShowsItsValue)
{
    const QFontMetrics fm(QApplication::font());
    const QString sum = QStringLiteral("合计：¥2,872.20");
    const int whole = fm.horizontalAdvance(sum);
    struct Case {
        QString text;
        int width;
        QString shown;
    } cases[] = {
        {sum, whole, sum},
        {sum, whole - 1, QStringLiteral("¥2,872.20")},
        {QStringLiteral("记录数：16"), 1, QStringLiteral("16")},
        {QStringLiteral("12345"), 1, QStringLiteral("12345")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::fittedFooterText(c.text, fm, c.width), c.shown) << c.text.toStdString() << " " << c.width;
}

TEST(DataGrid, BandsSpanTheirShownColumns)
{
    ui::DataGrid g;
    const auto col = [](const char* f, const char* caption, const char* band) {
        ui::ColumnSpec c;
        c.field = QLatin1String(f);
        c.caption = QString::fromUtf8(caption);
        c.band = QString::fromUtf8(band);
        return c;
    };
    g.setColumns({col("a", "单号", ""), col("b", "数量", "入库"), col("c", "金额", "入库"), col("d", "数量", "出库"),
                  col("e", "金额", "出库"), col("f", "备注", "")});
    g.resize(600, 200);
    EXPECT_EQ(g.bandTexts(), (QStringList{QStringLiteral("入库"), QStringLiteral("出库")}));
    g.setColumnVisible(QStringLiteral("c"), false);
    EXPECT_EQ(g.bandTexts(), (QStringList{QStringLiteral("入库"), QStringLiteral("出库")}));
    EXPECT_EQ(g.exportData().headings, (QStringList{QStringLiteral("单号"), QStringLiteral("入库数量"), QStringLiteral("出库数量"),
                                                    QStringLiteral("出库金额"), QStringLiteral("备注")}));
    g.setColumnVisible(QStringLiteral("d"), false);
    g.setColumnVisible(QStringLiteral("e"), false);
    EXPECT_EQ(g.bandTexts(), QStringList{QStringLiteral("入库")});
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

// A file is written under the name typed with the extension of what is written, never
// "sale.xls.xlsx"; a dot in a folder is no extension.
TEST(SaveFileName, TypedExtensionIsReplaced)
{
    const QPair<const char*, const char*> cases[] = {
        {"list", "list.xlsx"},
        {"/tmp/out/sale.xls", "/tmp/out/sale.xlsx"},
        {"/tmp/out/ysk.txt", "/tmp/out/ysk.xlsx"},
        {"/tmp/out/list.xlsx", "/tmp/out/list.xlsx"},
        {"/tmp/a.b/list", "/tmp/a.b/list.xlsx"},
        {"/tmp/.hidden", "/tmp/.hidden.xlsx"},
        // a dot that is no known file type's is part of the name
        {"/tmp/销售12.13", "/tmp/销售12.13.xlsx"},
        {"/tmp/销售12.14", "/tmp/销售12.14.xlsx"},
        {"/tmp/v1.2.PDF", "/tmp/v1.2.xlsx"},
        {"/tmp/张三.李四", "/tmp/张三.李四.xlsx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::fileNameWithSuffix(QString::fromUtf8(c.first), QStringLiteral(".xlsx")), QString::fromUtf8(c.second))
            << c.first;
}

// The file dialog's size column writes kilobytes as the clerk's other programs do.
TEST(SaveFileName, FileSizesReadKB)
{
    EXPECT_EQ(ui::fileSizeText(16384).toStdString(), "16.00 KB");
    EXPECT_EQ(ui::fileSizeText(1625292).toStdString(), "1.55 MB");
}

// An export over an existing workbook asks first, whatever name was typed for it; No
// writes nothing and leaves the file as it was.
TEST(SaveFileName, ExportOverAnExistingFileAsksFirst)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("sale.xlsx"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the clerk's own workbook");
    }
    QStringList written;
    ui::setGridExporter([&](const ui::GridExport&, const QString& f) { written << f; });
    ui::DataGrid g;
    const QString question = QStringLiteral("文件 sale.xlsx 已存在，是否替换？");
    for (const char* typed : {"sale", "sale.xls", "sale.xlsx"}) {
        ScriptedHooks script;
        script.expectFile(dir.filePath(QString::fromLatin1(typed)));
        script.expectMessage(question, ui::No, true);
        EXPECT_FALSE(g.exportToExcel()) << typed;
        EXPECT_TRUE(script.allDone()) << typed;
    }
    EXPECT_TRUE(written.isEmpty());
    ScriptedHooks script;
    script.expectFile(dir.filePath(QStringLiteral("sale"))).expectMessage(question, ui::Yes, true);
    EXPECT_TRUE(g.exportToExcel());
    EXPECT_EQ(written, QStringList{existing});
    // a new name asks nothing
    script.expectFile(dir.filePath(QStringLiteral("new.txt")));
    EXPECT_TRUE(g.exportToExcel());
    EXPECT_EQ(written.last(), dir.filePath(QStringLiteral("new.xlsx")));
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
// Return on a row of a list whose window takes it does what a double click does; a
// search that leaves one row activates that row. A list whose window does not take
// the key passes it on (the form's Enter moves on).
TEST(DataGrid, ReturnOnARowActivatesItWhereTheWindowTakesIt)
{
    TableRows rows({QStringLiteral("create table t (id integer primary key, n text)"),
                    QStringLiteral("insert into t (n) values ('b'),('c'),('a')")});
    db::DataSet& q = rows.q;
    ui::BaseForm w;
    auto* lay = new QVBoxLayout(&w);
    auto* g = new ui::DataGrid(&w);
    auto* after = new QLineEdit(&w);
    lay->addWidget(g);
    lay->addWidget(after);
    g->setColumns({{QStringLiteral("n"), QStringLiteral("名")}});
    g->setDataSet(&q);
    testing_support::showActive(&w);
    g->view()->setFocus();
    QTest::keyClick(g->view(), Qt::Key_Down);
    QTest::keyClick(g->view(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), after) << "nobody takes the key: Enter moves on";

    QList<int> activated;
    QObject::connect(g, &ui::DataGrid::rowActivated, &w, [&](int row) { activated << row; });
    g->view()->setFocus();
    QTest::keyClick(g->view(), Qt::Key_Return);
    EXPECT_EQ(activated, QList<int>({1}));
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asString(), QStringLiteral("c"));
    EXPECT_EQ(QApplication::focusWidget(), g->view());

    g->setFilterText(QStringLiteral("a"));
    EXPECT_TRUE(g->activateOnlyRow());
    EXPECT_EQ(activated, QList<int>({1, 2}));
    g->setFilterText(QString());
    EXPECT_FALSE(g->activateOnlyRow()) << "three rows: none is taken";
    EXPECT_EQ(activated.size(), 2);
    w.hide();
}

TEST(DataGrid, ShowsRowsInTheQueryOrderUntilSorted)
{
    TableRows rows({QStringLiteral("create table t (id integer primary key, n text)"),
                    QStringLiteral("insert into t (n) values ('b'),('c'),('a')")});
    db::DataSet& q = rows.q;
    ui::DataGrid g;
    g.setColumns({{QStringLiteral("n"), QStringLiteral("名")}});
    g.setDataSet(&q);
    EXPECT_EQ(g.sourceRow(0), 0);
    EXPECT_EQ(g.sourceRow(2), 2);
}
} // namespace

namespace {
// A file with the rows a, b, c and a data set open over them in id order.
struct AbcRows : TableRows {
    AbcRows()
        : TableRows({QStringLiteral("create table t (id integer primary key, n text)"),
                     QStringLiteral("insert into t (n) values ('a'),('b'),('c')")})
    {
    }
};
} // namespace

namespace {
TEST(DataGrid, RefreshAfterRequeryStaysOnTheRow)
{
    AbcRows rows;
    db::DataSet& q = rows.q;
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

namespace {
// Whether every value of a shown column fits its width, in the view's font and paddings.
bool valuesFit(ui::DataGrid& g, int col)
{
    QTableView* view = g.view();
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    opt.widget = view;
    opt.font = view->font();
    opt.fontMetrics = view->fontMetrics();
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->itemDelegate()->sizeHint(opt, view->model()->index(r, col)).width() > view->columnWidth(col))
            return false;
    return true;
}

// Value columns are widened to their widest value when the rows are read, when a
// hidden column is shown, and again when the font changes: the widest code in a fixed
// pitch font ("1iiiiiiiiii") is not the widest in a proportional one ("1WWWWW").
TEST(DataGrid, ValueColumnsFitWhenShownAndWhenTheFontChanges)
{
    TableRows rows({QStringLiteral("create table t (id integer primary key, code text, price real)"),
                    QStringLiteral("insert into t (code,price) values ('1iiiiiiiiiiiiiii',2),"
                                   "('1234567890123',1234567890123.45),('1WWWWWWWWWWW',3)")});
    db::DataSet& q = rows.q;
    ui::DataGrid g;
    g.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    g.setColumns({{QStringLiteral("code"), QStringLiteral("编号")},
                  {QStringLiteral("price"), QStringLiteral("价格"), QStringLiteral("#,##0.00"), false}});
    g.setDataSet(&q);
    EXPECT_TRUE(valuesFit(g, 0));
    g.setColumnVisible(QStringLiteral("price"), true);
    EXPECT_TRUE(valuesFit(g, 1));
    g.setColumnVisible(QStringLiteral("price"), true);   // shown already: stays as fitted
    EXPECT_TRUE(valuesFit(g, 1));

    g.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    EXPECT_TRUE(valuesFit(g, 0));
    EXPECT_TRUE(valuesFit(g, 1));
}
} // namespace

namespace {
// A list with room to spare at its right gives it to the names and notes it cuts, each
// up to its widest text; no column is squeezed for them, and a list laid out wider
// later gives the room it gains.
TEST(DataGrid, SpareWidthGoesToCutTextColumns)
{
    TableRows rows({QStringLiteral("create table t (id integer primary key, name text, price real, note text)"),
                    QStringLiteral("insert into t (name,price,note) values ('从(主仓库)调往(二号仓库)的图书',1234567.5,"
                                   "'会员日全场八折，积分加倍，赠品以门店为准'),('甲',2,'')")});
    db::DataSet& q = rows.q;
    ui::DataGrid g;
    ui::ColumnSpec name{QStringLiteral("name"), QStringLiteral("名称")};
    name.width = 50;
    ui::ColumnSpec price{QStringLiteral("price"), QStringLiteral("价格"), QStringLiteral("#,##0.00")};
    price.numeric = true;
    ui::ColumnSpec note{QStringLiteral("note"), QStringLiteral("说明")};
    note.width = 50;
    g.setColumns({name, price, note});
    g.setDataSet(&q);

    // too narrow even for its headings and the price: the list scrolls anyway, and its
    // texts read whole beside the price's fit
    g.resize(200, 200);
    g.show();
    QApplication::processEvents();
    EXPECT_TRUE(valuesFit(g, 0));
    EXPECT_TRUE(valuesFit(g, 1));
    EXPECT_TRUE(valuesFit(g, 2));
    EXPECT_GT(g.view()->horizontalHeader()->length(), g.view()->viewport()->width());

    g.resize(900, 200);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(valuesFit(g, 0));
    EXPECT_TRUE(valuesFit(g, 1));
    EXPECT_TRUE(valuesFit(g, 2));
    EXPECT_LE(g.view()->horizontalHeader()->length(), g.view()->viewport()->width());
}

// A list that can hold its headings and figures keeps them inside its right edge: a
// wide name gives way, and the room a figure column does not need goes to the note.
TEST(DataGrid, NamesGiveWayToFiguresAtTheRightEdge)
{
    TableRows rows({QStringLiteral("create table t (id integer primary key, name text, price real, note text)"),
                    QStringLiteral("insert into t (name,price,note) values ('从(主仓库)调往(二号仓库)的图书',12.5,'八折')")});
    ui::DataGrid g;
    ui::ColumnSpec name{QStringLiteral("name"), QStringLiteral("名称")};
    name.width = 320;
    ui::ColumnSpec price{QStringLiteral("price"), QStringLiteral("价格"), QStringLiteral("0.00")};
    price.numeric = true;
    price.width = 200;
    ui::ColumnSpec note{QStringLiteral("note"), QStringLiteral("说明")};
    note.width = 30;
    g.setColumns({name, price, note});
    g.setDataSet(&rows.q);
    g.resize(400, 200);
    g.show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_LE(g.view()->horizontalHeader()->length(), g.view()->viewport()->width());
    EXPECT_TRUE(valuesFit(g, 1));
    EXPECT_TRUE(valuesFit(g, 2)) << "the note took room the price did not need";
    EXPECT_LT(g.view()->columnWidth(1), 200);
}

// A list whose headings and figures fit only while it shows no vertical scroll bar
// settles on one layout. Its narrowed names would wrap and grow the rows past its
// height, the bar would come and take its room, and the list must not then widen its
// names, lose the bar, narrow them again... for as long as it is shown: it scrolls with
// its names whole. A list whose rows wrapped stay within its height narrows its names
// and keeps its figures in sight.
TEST(DataGrid, ALayoutNearTheScrollBarsWidthSettles)
{
    struct Grid {
        TableRows rows;
        ui::DataGrid g;
        int moves = 0, height;
        Grid(int count, int tall) : rows(statements(count)), height(tall)
        {
            ui::ColumnSpec price{QStringLiteral("price"), QStringLiteral("参考进价"), QStringLiteral("0.00")};
            price.numeric = true;
            ui::ColumnSpec qty{QStringLiteral("qty"), QStringLiteral("库存"), QStringLiteral("0.0")};
            qty.numeric = true;
            g.setColumns({{QStringLiteral("name"), QStringLiteral("商品名称")},
                          {QStringLiteral("author"), QStringLiteral("作者")}, price, qty});
            g.setDataSet(&rows.q);
            g.resize(200, height);
            g.show();
            QTest::qWait(20);
            QObject::connect(g.view()->horizontalHeader(), &QHeaderView::sectionResized, &g, [this] { ++moves; });
        }
        static QStringList statements(int count)
        {
            QStringList fill{QStringLiteral("create table t (id integer primary key, name text, author text, price real, qty real)")};
            for (int i = 0; i < count; ++i)
                fill << QStringLiteral("insert into t (name,author,price,qty) values ('五年高考三年模拟 高考语文 "
                                       "二〇二六年新课标版（第%1册）','曲一线 主编 教育科学出版社编写组',12.5,1234.5)")
                            .arg(i + 1);
            return fill;
        }
        // laid out at the width, the columns still for a while within a second (a list
        // that keeps changing its layout never is), no text cut; true where it scrolls
        bool layOut(int width)
        {
            g.resize(width, height);
            bool still = false;
            for (int i = 0; i < 25 && !still; ++i) {
                moves = 0;
                QTest::qWait(20);
                still = moves == 0;
            }
            EXPECT_TRUE(still) << "at " << width << " the columns kept moving";
            const QStringList cut = testing_support::cutTextFaults(&g);
            EXPECT_TRUE(cut.isEmpty()) << "at " << width << ":\n" << cut.join(QLatin1Char('\n')).toStdString();
            return g.view()->horizontalHeader()->length() > g.view()->viewport()->width();
        }
    };
    Grid six(6, 170);   // six one-line rows fit its height, six wrapped ones do not
    int widestScrolling = 0, narrowed = 0;
    for (int width = 200; width <= 360; width += 3)
        (six.layOut(width) ? widestScrolling : narrowed) = width;
    ASSERT_GT(narrowed, widestScrolling) << "the sweep crossed from scrolling to narrowed names";
    ASSERT_GT(widestScrolling, 0);
    // where six rows wrapped would need the bar, two in a taller list do not
    Grid two(2, 400);
    EXPECT_FALSE(two.layOut(widestScrolling)) << "two rows at " << widestScrolling << " hold the figures in sight";
}

// A window's delegate that draws its rows red, as the stock query and the ledgers do.
class RedCells : public ui::CellDelegate {
public:
    using ui::CellDelegate::CellDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const override
    {
        ui::CellDelegate::initStyleOption(opt, index);
        opt->palette.setColor(QPalette::Text, Qt::red);
    }
};

// A list wider than its view cuts its last column in view: a figure there, in a row or
// in the footer, shows whole or not at all ("100" and "合计：100" read as other sums than
// 1,000.00), wherever the view's edge falls across the column and whichever way it scrolled,
// in a list whose window colours its cells too.
TEST(DataGrid, AFigureCutByTheEdgeOfTheViewIsNotShown)
{
    QStringList fill{QStringLiteral("create table t (id integer primary key, a real, b real, c real, d real, e real)")};
    for (int i = 0; i < 3; ++i)
        fill << QStringLiteral("insert into t (a,b,c,d,e) values (1000,1234567.89,22222,1000,1000)");
    TableRows rows(fill);
    QList<ui::ColumnSpec> cols;
    for (const char* f : {"a", "b", "c", "d", "e"}) {
        ui::ColumnSpec c{QString::fromLatin1(f), QStringLiteral("金额") + QString::fromLatin1(f), QStringLiteral("#,##0.00")};
        c.numeric = true;
        c.summary = ui::Summary::Sum;
        cols << c;
    }
    ui::DataGrid g;
    g.setColumns(cols);
    g.setDataSet(&rows.q);
    g.resize(300, 200);
    g.show();
    QApplication::processEvents();
    QTableView* v = g.view();
    ASSERT_GT(v->horizontalHeader()->length(), v->viewport()->width()) << "the list scrolls";
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    const int far = v->horizontalScrollBar()->maximum();
    for (const bool coloured : {false, true}) {
        SCOPED_TRACE(coloured ? "cells coloured by the window" : "the grid's own cells");
        if (coloured)
            v->setItemDelegate(new RedCells(v));
        for (const int cut : {0, 5, 12, 25, 40}) {
            for (const int scrolled : {0, far / 3, far}) {
                v->horizontalScrollBar()->setValue(scrolled);
                // the view's right edge `cut` px inside the column that crosses it
                const int edge = v->viewport()->width() - 1;
                const int col = v->columnAt(edge);
                if (col < 0)
                    continue;
                g.resize(g.width() + (v->columnViewportPosition(col) + v->columnWidth(col) - cut) - (edge + 1), g.height());
                QApplication::processEvents();
                const QStringList faults = testing_support::cutTextFaults(&g);
                EXPECT_TRUE(faults.filter(QStringLiteral("edge")).isEmpty())
                    << "cut " << cut << " scrolled " << scrolled << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
            }
        }
    }
}
} // namespace

namespace {
// A data set reading its rows on demand: the grid shows the count at once and reads
// the rest while the program is idle, letting the snapshot go.
TEST(DataGrid, ReadsTheRestOfAListWhileIdle)
{
    TableRows rows({QStringLiteral("create table t (id integer primary key, n text)"),
                    QStringLiteral("with recursive k(i) as (select 1 union all select i+1 from k where i<10000) "
                                   "insert into t (n) select 'n'||i from k")}, true);
    db::DataSet& q = rows.q;
    ui::DataGrid g;
    g.setColumns({{QStringLiteral("n"), QStringLiteral("名")}});
    g.setDataSet(&q);
    EXPECT_EQ(g.visibleRowCount(), 10000);
    EXPECT_TRUE(q.fetchPending());
    for (int i = 0; i < 100 && q.fetchPending(); ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(q.fetchPending());
    EXPECT_EQ(q.cellText(9999, 1), QStringLiteral("n10000"));
}

// A list read afresh for a key lands on the row whose code is the key (else its first
// row); re-read after an edit of another row (a requery) it stays on the row edited,
// even when that is the first row.
TEST(DataGrid, ASearchLandsOnTheCodeAndARereadAfterAnEditStaysOnTheRowEdited)
{
    TableRows rows({QStringLiteral("create table t (id integer primary key, hy_bh text)"),
                    QStringLiteral("insert into t (hy_bh) values ('N00012'),('N0001'),('N00013')")});
    db::DataSet& q = rows.q;
    ui::DataGrid g;
    QLineEdit key;
    g.setColumns({{QStringLiteral("hy_bh"), QStringLiteral("会员编号")}});
    g.setKeyBox(&key, {QStringLiteral("hy_bh")});
    const auto current = [&] { return g.toCurrentRow() ? q.fieldByName(QStringLiteral("hy_bh")).asString() : QString(); };
    key.setText(QStringLiteral("n0001"));
    q.open();
    g.setDataSet(&q);
    EXPECT_EQ(current(), QStringLiteral("N0001"));
    key.setText(QStringLiteral("N000"));
    q.open();
    g.refresh();
    EXPECT_EQ(current(), QStringLiteral("N00012")) << "no code is the key: the first row";
    key.setText(QStringLiteral("N0001"));
    g.setCurrentViewRow(0);   // the clerk picks N00012 and edits it
    q.requery();
    g.refresh();
    EXPECT_EQ(current(), QStringLiteral("N00012"));
    q.open();                 // the same search again
    g.refresh();
    EXPECT_EQ(current(), QStringLiteral("N0001"));
}

// A search over a list still reading its rows lands on the row whose code is the key
// once that row is read, when the only rows read then merely held the key.
TEST(DataGrid, ASearchLandsOnTheRowHoldingTheKeyWhenItIsRead)
{
    TableRows rows({QStringLiteral("create table t (id integer primary key, g_sn text)"),
                    QStringLiteral("with recursive k(i) as (select 1 union all select i+1 from k where i<10000) "
                                   "insert into t (g_sn) select iif(i=3,'Y12345',iif(i=9000,'12345','n'||i)) from k")},
                   true);
    db::DataSet& q = rows.q;
    ui::DataGrid g;
    QLineEdit key;
    g.setColumns({{QStringLiteral("g_sn"), QStringLiteral("编号")}});
    g.setDataSet(&q);
    g.setKeyBox(&key, {QStringLiteral("g_sn")});
    key.setText(QStringLiteral("12345"));
    g.setRowFilter([&q](int r) { return q.cellText(r, 1).contains(QStringLiteral("12345")); });
    ASSERT_TRUE(q.fetchPending());
    ASSERT_TRUE(g.toCurrentRow());
    EXPECT_EQ(q.fieldByName(QStringLiteral("g_sn")).asString(), QStringLiteral("Y12345"));
    for (int i = 0; i < 100 && q.fetchPending(); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(g.visibleRowCount(), 2);
    ASSERT_TRUE(g.toCurrentRow());
    EXPECT_EQ(q.fieldByName(QStringLiteral("g_sn")).asString(), QStringLiteral("12345"));
}
} // namespace

namespace {
// A yes/no (bit) column shows a check box, or the column's own words, in the grid and
// in its export, while the data set still reads "True"/"False" for everyone else.
TEST(DataGrid, YesNoColumnsShowCheckBoxesOrWordsNeverTrueFalse)
{
    TableRows rows({QStringLiteral("create table t (id integer primary key, ghs_name text, ghs_default bit, "
                                   "ghs_forbid bit, hy_sj bit)"),
                    QStringLiteral("insert into t (ghs_name,ghs_default,ghs_forbid,hy_sj) values "
                                   "('甲',1,0,1),('乙',0,1,0),('丙',null,-1,'True')")});
    db::DataSet& q = rows.q;
    ui::DataGrid g;
    ui::ColumnSpec sj{QStringLiteral("hy_sj"), QStringLiteral("按积分升级")};
    sj.boolTexts = {QStringLiteral("是"), QStringLiteral("否")};
    g.setColumns({{QStringLiteral("ghs_name"), QStringLiteral("供货商名称")},
                  {QStringLiteral("ghs_default"), QStringLiteral("默认供货商")},
                  {QStringLiteral("ghs_forbid"), QStringLiteral("禁用")},
                  sj});
    g.setDataSet(&q);
    auto* m = g.view()->model();
    ASSERT_EQ(m->rowCount(), 3);
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString shown = m->index(r, c).data(Qt::DisplayRole).toString();
            EXPECT_NE(shown, QStringLiteral("True")) << r << "," << c;
            EXPECT_NE(shown, QStringLiteral("False")) << r << "," << c;
        }
    auto state = [m](int r, int c) { return m->index(r, c).data(Qt::CheckStateRole); };
    EXPECT_EQ(state(0, 1), QVariant(Qt::Checked));
    EXPECT_EQ(state(1, 1), QVariant(Qt::Unchecked));
    EXPECT_FALSE(state(2, 1).isValid()); // NULL: no box at all
    EXPECT_EQ(state(2, 2), QVariant(Qt::Checked)); // -1, as Jet stored yes
    EXPECT_FALSE(state(0, 0).isValid());             // a text column has no box
    EXPECT_EQ(m->index(0, 3).data().toString(), QStringLiteral("是"));
    EXPECT_EQ(m->index(1, 3).data().toString(), QStringLiteral("否"));
    EXPECT_EQ(m->index(2, 3).data().toString(), QStringLiteral("是"));
    EXPECT_FALSE(state(0, 3).isValid());

    const auto ex = g.exportData();
    EXPECT_EQ(ex.rows[0][1].toString(), QStringLiteral("√"));
    EXPECT_EQ(ex.rows[1][1].toString(), QString());
    EXPECT_EQ(ex.rows[1][3].toString(), QStringLiteral("否"));

    // what the data set reads is unchanged
    EXPECT_EQ(q.fieldByName(QStringLiteral("ghs_default")).asString(), QStringLiteral("True"));
    q.next();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ghs_default")).asString(), QStringLiteral("False"));

    // the box is drawn, checked and unchecked alike (the cell is not blank)
    g.resize(420, 160);
    g.show();
    QApplication::processEvents();
    const QImage img = g.view()->viewport()->grab().toImage();
    auto inkIn = [&](const QRect& r) {
        int n = 0;
        const QRgb bg = img.pixel(r.left() + 1, r.top() + 1);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += img.pixel(x, y) != bg ? 1 : 0;
        return n;
    };
    EXPECT_GT(inkIn(g.view()->visualRect(m->index(0, 1))), 10);
    EXPECT_GT(inkIn(g.view()->visualRect(m->index(1, 1))), 10);
}

// A dialog that reopens the data set behind a grid (a line added to the basket) need
// not refresh the grid: the rows and the footer follow once events run, and the
// window's row handler is not run again by it.
TEST(DataGrid, FollowsItsDataSetWhenReopenedElsewhere)
{
    TableRows rows({QStringLiteral("create table t (id integer primary key, n text)")});
    db::Database& d = rows.d;
    db::DataSet& q = rows.q;
    ui::DataGrid g;
    g.setColumns({{QStringLiteral("n"), QStringLiteral("名"), {}, true, 0, ui::Summary::Count}});
    g.setDataSet(&q);
    int rowHandlerRuns = 0;
    QObject::connect(&g, &ui::DataGrid::currentRowChanged, [&] { ++rowHandlerRuns; });
    EXPECT_EQ(g.footerText(QStringLiteral("n")), QStringLiteral("记录数：0"));

    d.exec(QStringLiteral("insert into t (n) values ('a'),('b')"));
    q.requery();
    QApplication::processEvents();
    EXPECT_EQ(g.visibleRowCount(), 2);
    EXPECT_EQ(g.footerText(QStringLiteral("n")), QStringLiteral("记录数：2"));
    EXPECT_EQ(rowHandlerRuns, 0);

    q.setRecNo(2);
    q.deleteRecord();
    QApplication::processEvents();
    EXPECT_EQ(g.footerText(QStringLiteral("n")), QStringLiteral("记录数：1"));

    // a data set that goes before its grid is let go of, not read
    {
        auto* other = new db::DataSet(&d);
        other->setSql(QStringLiteral("select * from t"));
        other->open();
        g.setDataSet(other);
        delete other;
    }
    QApplication::processEvents();
    g.refresh();
    EXPECT_EQ(g.dataSet(), nullptr);
    EXPECT_EQ(g.visibleRowCount(), 0);
}
} // namespace

namespace {
// Two lists over one data set (a window's list and another window's picker over the
// same parties): when the data set is reopened, the list that follows it only shows
// it; the data set's row stays the one the operator's list shows.
TEST(DataGrid, AGridFollowingAReopenLeavesTheRowToTheOperatorsList)
{
    AbcRows rows;
    db::DataSet& q = rows.q;
    const QList<ui::ColumnSpec> cols{{QStringLiteral("n"), QStringLiteral("名")}};
    ui::DataGrid picker, list;
    picker.setColumns(cols);
    picker.setDataSet(&q);
    picker.setFilterText(QStringLiteral("c"));
    list.setColumns(cols);

    q.close();
    q.open();
    list.setDataSet(&q);
    QApplication::processEvents();   // the picker follows
    EXPECT_EQ(picker.visibleRowCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asString(), QStringLiteral("a"));
    // the picker shows no current row it is not on; choosing its row moves the data set
    EXPECT_FALSE(picker.view()->currentIndex().isValid());
    picker.setCurrentViewRow(0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asString(), QStringLiteral("c"));
    q.setRecNo(1);

    // whatever moved the data set, the list puts it back on the row it shows
    list.setCurrentViewRow(1);
    q.setRecNo(3);
    EXPECT_TRUE(list.toCurrentRow());
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asString(), QStringLiteral("b"));

    // a filter that hid every row and shows them again leaves a current row shown
    list.setFilterText(QStringLiteral("zz"));
    EXPECT_FALSE(list.toCurrentRow());
    list.setFilterText(QString());
    EXPECT_TRUE(list.toCurrentRow());
    EXPECT_EQ(list.view()->currentIndex().row(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asString(), QStringLiteral("b"));
}
} // namespace

namespace {
// Qt's own windows speak Chinese: standard buttons, the file dialog and the print dialog.
TEST(QtChinese, StandardDialogsAndButtonsAreInChinese)
{
    ASSERT_TRUE(ui::useChineseForQt()) << "Qt's Chinese translations are not installed";
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No | QDialogButtonBox::Save | QDialogButtonBox::Close);
    for (QAbstractButton* b : box.buttons()) {
        const QString t = b->text().remove(QLatin1Char('&'));
        EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")))) << t.toStdString();
    }
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));

    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    QStringList english;
    for (QLabel* l : files.findChildren<QLabel*>())
        if (l->text().contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))))
            english << l->text();
    EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('|')).toStdString();

    QPrinter printer;
    QPrintDialog print(&printer);
    EXPECT_NE(print.windowTitle(), QStringLiteral("Print"));
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    QLocale::setDefault(QLocale::c());
}

// The program's file dialog, as the operator sees it: column titles, a folder's type,
// a file's size and date all in Chinese, the toolbar's icons from an icon theme that
// has them; and the file picked is still the one returned.
TEST(QtChinese, FileDialogColumnsSpeakChinese)
{
    ASSERT_TRUE(ui::useChineseForQt()) << "Qt's Chinese translations are not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("合同")));
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("hello");
        f.flush();   // a write at close would stamp the file again
        const QDateTime when(QDate(2024, 3, 5), QTime(14, 7));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    QStringList titles;
    QString folderType, fileSize, fileDate;
    bool sawRows = false;
    QTimer poll;
    poll.callOnTimeout([&] {
        QFileDialog* dlg = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                dlg = d;
        if (!dlg)
            return;
        poll.stop();
        auto* view = dlg->findChild<QTreeView*>();
        QAbstractItemModel* m = view->model();
        for (int i = 0; i < 300 && m->rowCount(view->rootIndex()) < 2; ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        const QModelIndex root = view->rootIndex();
        sawRows = m->rowCount(root) == 2;
        for (int c = 0; c < m->columnCount(root); ++c)
            titles << m->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < m->rowCount(root); ++r) {
            const QString name = m->index(r, 0, root).data().toString();
            if (name == QStringLiteral("合同"))
                folderType = m->index(r, 2, root).data().toString();
            if (name == QStringLiteral("a.txt")) {
                fileSize = m->index(r, 1, root).data().toString();
                fileDate = m->index(r, 3, root).data().toString();
            }
        }
        // typed into the name box, as the operator does (selectFile leaves a focused box alone)
        if (auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QStringLiteral("a.txt"));
        static_cast<QDialog*>(dlg)->accept();   // the dialog's own accept, as its Open button
        if (dlg->isVisible())
            dlg->reject();   // never leave the test waiting on the dialog
    });
    poll.start(20);
    EXPECT_EQ(ui::RealHooks().openFileName(nullptr, QStringLiteral("选择文件"), dir.path(), QString()), file);
    ASSERT_TRUE(sawRows);
    ASSERT_EQ(titles.size(), 4);
    for (const QString& t : titles)
        EXPECT_FALSE(t.contains(latinWord)) << t.toStdString();
    EXPECT_EQ(folderType, QStringLiteral("文件夹"));
    EXPECT_FALSE(fileSize.contains(latinWord)) << fileSize.toStdString();
    EXPECT_EQ(fileDate, QStringLiteral("2024/3/5 14:07"));
    EXPECT_TRUE(QIcon::hasThemeIcon(QStringLiteral("go-previous"))) << QIcon::themeName().toStdString();
    QLocale::setDefault(QLocale::c());
}
} // namespace
