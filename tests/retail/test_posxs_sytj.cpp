// The cashier statistics on generated till rows: totals per cashier against sums made
// here from the receipts, the bounds to the second, and the receipts of one cashier.
#include "../support/key_entry.h"
#include "../support/pdf_text.h"
#include "../support/pos_rows.h"
#include "retail_fixture.h"
#include "foundation/datamodule.h"
#include "platform/db/dataset.h"
#include "platform/report/preview.h"
#include "platform/ui/widgets.h"
#include "retail/tf_posxs_sytj.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QTest>
#include <QTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest/qtestspontaneevent.h>
#include <cmath>

using namespace retail_test;
using testing_support::ScriptedHooks;

namespace {

// Each test starts with generated receipts and returns and a form already searched once by its
// activation. docs is the source for the expected figures; tests that need exact times delete the
// receipts and write their own.
class PosSytj : public RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        pos_rows::Options o;
        o.seed = 11;
        o.receipts = 25;
        o.returns = 5;
        docs = pos_rows::generate(o);
        w = ui::keptForm(F_Posxs_Sytj);
        w->formActivate();
    }
    static QStringList column(db::DataSet& q, const char* field)
    {
        QStringList out;
        for (int r = 0; r < q.rowCount(); ++r)
            out << q.cellText(r, q.fieldIndex(QLatin1String(field)));
        return out;
    }
    // A receipt of one line at the time, by the cashier.
    static QString receipt(const QString& djh, const QString& time, const QString& cashier, double amount)
    {
        pos_rows::Doc d;
        d.djh = djh;
        d.xsrq = time;
        d.cashier = cashier;
        // One piece at full price, paid wholly in cash, so the amount due, the amount paid and the
        // line all equal the given amount. A cashier's total then tells which receipts were
        // counted.
        d.yfje = d.sfje = d.xj = amount;
        d.lines.push_back({"10000001", amount, 1, 1, amount, 20, 0});
        pos_rows::write(d);
        return djh;
    }
    QString previewText(const std::function<void()>& action, const QString& name)
    {
        folder->copyFromProgram("report");
        const QString pdf = folder->path() + name + ".pdf";
        {
            ScriptedHooks hooks;
            // The handler must be in place before the action runs, as the preview opens inside it.
            // The PDF is written while the preview is open and its text is read after the hooks
            // have gone out of scope.
            hooks.expectDialog("TF_Preview", [&](QDialog* d) {
                EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
                return int(QDialog::Accepted);
            });
            action();
            EXPECT_TRUE(hooks.allDone());
        }
        if (qEnvironmentVariableIsSet("JXC_SCREENSHOT_DIR") && QDir().mkpath(qEnvironmentVariable("JXC_SCREENSHOT_DIR")))
            QFile::copy(testing_support::pdfFirstPagePng(pdf), qEnvironmentVariable("JXC_SCREENSHOT_DIR") + "/" + name + ".png");
        return testing_support::pdfText(pdf);
    }
    std::vector<pos_rows::Doc> docs;
    TF_Posxs_Sytj* w = nullptr;
};

TEST_F(PosSytj, TotalsPerCashierAndTheirReceipts)
{
    // Per cashier, first is the sum of yfje and second the sum of sfje. Being a map, it also gives
    // the names in sorted order.
    QMap<QString, std::pair<double, double>> want;
    QMap<QString, QStringList> numbers;
    for (const pos_rows::Doc& d : docs) {
        if (d.isReturn())
            continue;   // returns are not takings here
        want[d.cashier].first += d.yfje;
        want[d.cashier].second += d.sfje;
        numbers[d.cashier] << d.djh;
    }
    db::DataSet& q = DM().Q("Q_Possytj");
    // Compares the names and their order at once: the list must follow the sorted map keys and
    // hold no cashier without a receipt. It is fatal because the loop below looks names up in
    // want.
    ASSERT_EQ(column(q, "a_name"), want.keys());
    for (int r = 0; r < q.rowCount(); ++r) {
        const QString name = q.cellText(r, q.fieldIndex("a_name"));
        EXPECT_NEAR(q.cellText(r, q.fieldIndex("yfje")).toDouble(), want[name].first, 1e-6) << name.toStdString();
        EXPECT_NEAR(q.cellText(r, q.fieldIndex("sfje")).toDouble(), want[name].second, 1e-6) << name.toStdString();
    }
    // The receipts below are those of the cashier on the current line, newest first.
    w->cxGrid11->setCurrentViewRow(column(q, "a_name").indexOf("王丽"));
    EXPECT_EQ(w->lMsg->text(), "王丽");
    db::DataSet& r = DM().Q("Q_Possytj1");
    QStringList listed = column(r, "gl_djh");
    const QStringList times = column(r, "pos_xsrq");
    // The times are stored as year-month-day hour:minute:second with leading zeros, so comparing
    // them as text is comparing them in time. Sorted when read backwards means newest first.
    EXPECT_TRUE(std::is_sorted(times.rbegin(), times.rend()));
    // Both number lists are sorted because only their content is compared here; the order was
    // checked through the times above.
    std::sort(listed.begin(), listed.end());
    QStringList mine = numbers["王丽"];
    std::sort(mine.begin(), mine.end());
    EXPECT_EQ(listed, mine);   // not the receipts of 王丽华
    EXPECT_NEAR(w->cxGrid12->sum("pos_sfje"), want["王丽"].second, 1e-6);
    testing_support::saveScreenshot(w, "posxs_sytj");

    // Choosing one cashier: that cashier alone, not the one whose name holds it.
    w->comAdmin->selectText("王丽");
    w->btnSearchClick();
    EXPECT_EQ(column(q, "a_name"), QStringList{"王丽"});
}

TEST_F(PosSytj, BoundsCountToTheSecond)
{
    // Clears the generated receipts so that the five below are the only ones. Their amounts are
    // powers of ten, so any total shows which were counted: 110 can only be 10 + 100.
    execSql("delete from jxc_posxsd");
    receipt("XS20030110001", "2020-03-01 11:59:59", "赵强", 1);
    const QString first = receipt("XS20030110002", "2020-03-01 12:00:00", "赵强", 10);
    const QString last = receipt("XS20030210001", "2020-03-02 09:30:00", "赵强", 100);
    receipt("XS20030210002", "2020-03-02 09:30:01", "赵强", 1000);
    receipt("XS20030210003", "2020-03-02 10:00:00", "赵强", 10000);
    // Dates and times join into one span, from 2020-03-01 12:00:00 to 2020-03-02 09:30:00. Both
    // ends are included: the receipts exactly on them count, those a second outside do not.
    w->period->setPeriod(QDate(2020, 3, 1), QDate(2020, 3, 2));
    w->ttime1->setTime(QTime(12, 0, 0));
    w->ttime2->setTime(QTime(9, 30, 0));   // before ten: written "09:30:00" as the stored times are
    // The leading zero matters when times are compared as text: "9:30:00" sorts after "10:00:00",
    // so without it the receipt of 10000 would be let in.
    EXPECT_EQ(w->endText(), "2020-03-02 09:30:00");
    w->btnSearchClick();
    db::DataSet& q = DM().Q("Q_Possytj");
    EXPECT_EQ(column(q, "a_name"), QStringList{"赵强"});
    EXPECT_EQ(column(q, "yfje"), QStringList{"110"});
    QStringList listed = column(DM().Q("Q_Possytj1"), "gl_djh");
    // Newest first, so the receipt on the end bound comes before the one on the begin bound.
    EXPECT_EQ(listed, QStringList({last, first}));
}

// The same bounds typed by hand: whole dates over the selected begin and end dates, the
// hours and minutes clicked into and typed, a person's keys at 60 ms.
TEST_F(PosSytj, BoundsTypedByHand)
{
    execSql("delete from jxc_posxsd");
    receipt("XS20030110001", "2020-03-01 11:59:59", "赵强", 1);
    receipt("XS20030110002", "2020-03-01 12:00:00", "赵强", 10);
    receipt("XS20030210001", "2020-03-02 09:30:00", "赵强", 100);
    receipt("XS20030210002", "2020-03-02 09:30:01", "赵强", 1000);
    // The window has to be active before any typing, since the keys go to the widget that holds
    // the focus.
    testing_support::showActive(w);
    auto wholeDate = [](ui::DateEdit* box, const QString& keys) {
        box->setFocus();
        // Selects the whole date so that the typed keys replace it instead of being added to it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        testing_support::typeAsPerson(keys, 60);
    };
    // The begin date is typed as bare digits and the end date below with dashes; both ways of
    // typing must be understood.
    wholeDate(w->period->tdateBegin(), "20200301");
    // Positions count characters of hh:mm:ss: 0 and 1 lie in the hour, 3 and 4 in the minutes, 6
    // and 7 in the seconds. A click picks the section that the next two digits fill.
    testing_support::clickAtCharacter(w->ttime1, 0);   // the hour of 00:00:00
    testing_support::typeAsPerson("12", 60);
    wholeDate(w->period->tdateEnd(), "2020-03-02");
    testing_support::clickAtCharacter(w->ttime2, 1);   // the hour of 23:59:59
    testing_support::typeAsPerson("09", 60);
    testing_support::clickAtCharacter(w->ttime2, 3);   // its minutes
    testing_support::typeAsPerson("30", 60);
    testing_support::clickAtCharacter(w->ttime2, 7);   // its seconds
    testing_support::typeAsPerson("00", 60);
    // A real click in place of a call to btnSearchClick, so the typed entries must have become the
    // boxes' values by the time the search runs.
    QTest::mouseClick(w->btnSearch, Qt::LeftButton);
    EXPECT_EQ(w->beginText(), "2020-03-01 12:00:00");
    EXPECT_EQ(w->endText(), "2020-03-02 09:30:00");
    db::DataSet& q = DM().Q("Q_Possytj");
    EXPECT_EQ(column(q, "a_name"), QStringList{"赵强"});
    EXPECT_EQ(column(q, "yfje"), QStringList{"110"});
}

TEST_F(PosSytj, TwoOperatorRowsOfOneNameGiveOneLineCountedOnce)
{
    // Gives 赵强 a second operator row. Matching receipts to operators by name could then list him
    // twice or double his takings; the checks below want one line, the added row's code and the
    // plain sum of his receipts.
    insertRow("jxc_admin", {{"a_sn", "100099"}, {"a_name", "赵强"}, {"r_sn", "100001"}});
    w->btnSearchClick();
    db::DataSet& q = DM().Q("Q_Possytj");
    const int row = column(q, "a_name").indexOf("赵强");
    ASSERT_GE(row, 0);
    EXPECT_EQ(column(q, "a_name").count("赵强"), 1);
    EXPECT_EQ(q.cellText(row, q.fieldIndex("sn")), "100099");
    double sfje = 0;
    for (const pos_rows::Doc& d : docs)
        if (!d.isReturn() && d.cashier == "赵强")
            sfje += d.sfje;
    EXPECT_NEAR(q.cellText(row, q.fieldIndex("sfje")).toDouble(), sfje, 1e-6);
}

TEST_F(PosSytj, ReprintAndPrints)
{
    db::DataSet& r = DM().Q("Q_Possytj1");
    // The test works on the second receipt, so at least two are needed.
    ASSERT_GT(r.rowCount(), 1);
    // Moves off the first line, so that the reprint has to follow the current line to show the
    // right number.
    w->cxGrid12->setCurrentViewRow(1);
    const QString djh = r.cellText(1, r.fieldIndex("gl_djh"));
    QString text = previewText([&] { w->btn_ChakanClick(); }, "sytj_reprint");
    EXPECT_TRUE(text.contains("POS 销售单")) << text.toStdString();
    EXPECT_TRUE(text.contains(djh)) << text.toStdString();

    text = previewText([&] { w->btnHz1->trigger(); }, "possytj1_print");
    for (const QString& part : {QString("POS收银员收银汇总"), QString("王丽华"),
                                QString::number(w->cxGrid11->sum("sfje"), 'f', 2)})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    text = previewText([&] { w->btnMx1->trigger(); }, "possytj2_print");
    for (const QString& part : {QString("POS收银员收银明细"), djh, QString::number(w->cxGrid12->sum("pos_sfje"), 'f', 2)})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();

    // An empty summary closes the receipts: nothing to view, print or export.
    w->period->setPeriod(QDate(2001, 1, 1), QDate(2001, 1, 1));
    w->btnSearchClick();
    // With no cashier listed, the receipts query is closed, not merely empty, so the handlers
    // called below must cope with a closed data set.
    EXPECT_FALSE(r.active());
    // No dialog is scripted here, as none of the five calls is meant to open one.
    ScriptedHooks quiet;
    w->btn_ChakanClick();
    w->btnHz1Click();
    w->btnMx1Click();
    w->btnHz2Click();
    w->btnMx2Click();
}

} // namespace

namespace {

// A key event as the window system sends it, to whatever has the focus.
void windowSystemKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text = {})
{
    QWidget* to = QApplication::focusWidget();
    // Without a focused widget there is nowhere to send the key. The check ends only this helper,
    // and the test itself goes on.
    ASSERT_TRUE(to);
    QKeyEvent e(type, key, mods, text);
    // Qt marks events from the window system as spontaneous. The event goes straight to notify
    // because sendEvent would clear that mark.
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(to, &e);
}

// A person's keys, 60 ms apart: a colon typed with Shift held (pressed before it,
// released after); "⇧", "⌃" and "⌥" are Shift, Ctrl and Alt pressed and released alone.
void typeWithModifiers(const QString& keys)
{
    // Maps each sign to the key it stands for and the modifier its press carries. The release is
    // sent with no modifier, the state once the key is up.
    const struct {
        QChar sign;
        Qt::Key key;
        Qt::KeyboardModifier mod;
    } alone[] = {{QChar(0x21e7), Qt::Key_Shift, Qt::ShiftModifier},
                 {QChar(0x2303), Qt::Key_Control, Qt::ControlModifier},
                 {QChar(0x2325), Qt::Key_Alt, Qt::AltModifier}};
    for (const QChar c : keys) {
        bool modifier = false;
        for (const auto& m : alone) {
            if (c != m.sign)
                continue;
            modifier = true;
            QTest::qWait(60);
            windowSystemKey(QEvent::KeyPress, m.key, m.mod);
            QTest::qWait(60);
            windowSystemKey(QEvent::KeyRelease, m.key, Qt::NoModifier);
        }
        if (modifier)
            continue;
        if (c == QLatin1Char(':')) {
            QTest::qWait(60);
            // Shift goes down before the colon and comes up after it, so the box sees two extra
            // key events around each colon, and the colon itself carries the Shift modifier.
            windowSystemKey(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
            QTest::qWait(60);
            windowSystemKey(QEvent::KeyPress, Qt::Key_Colon, Qt::ShiftModifier, QStringLiteral(":"));
            windowSystemKey(QEvent::KeyRelease, Qt::Key_Colon, Qt::ShiftModifier, QStringLiteral(":"));
            QTest::qWait(60);
            windowSystemKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
            continue;
        }
        testing_support::typeAsPerson(QString(c), 60);
    }
    testing_support::typeAsPerson(QString(), 60);   // what the route holds reaches the box
}

} // namespace

// A time typed whole with its colons (Shift held for each) and a date typed with a stray
// Shift, Ctrl or Alt: a modifier key alone never ends the entry.
TEST_F(PosSytj, ATimeTypedWithItsColonsAndShift)
{
    testing_support::showActive(w);
    // The box is held as QDateTimeEdit, the common base, so that time and date boxes share one
    // loop. what names the case in a failure, keys is the typed sequence and after the text
    // expected in the box.
    struct Case {
        const char* what;
        QDateTimeEdit* box;
        const char* keys;
        const char* after;
    } cases[] = {
        {"结束时间 with its colons", w->ttime2, "18:45:00", "18:45:00"},
        {"结束时间 without", w->ttime2, "184500", "18:45:00"},
        {"结束时间 with a stray Ctrl and Alt", w->ttime2, "18⌃:45⌥:00", "18:45:00"},
        {"the end date with a stray Shift, Ctrl and Alt", w->period->tdateEnd(), "2026⇧-12⌃-1⌥0", "2026-12-10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The starting value differs from every expected result, 18:30:00 against 18:45:00 and the
        // 14th against the 10th, so an entry that was cut short or never taken shows up.
        c.box->setDateTime(QDateTime(QDate(2026, 12, 14), QTime(18, 30, 0)));
        c.box->setFocus();
        QTest::keyClick(c.box, Qt::Key_A, Qt::ControlModifier);
        typeWithModifiers(QString::fromUtf8(c.keys));
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        EXPECT_EQ(c.box->dateTime().toString(c.box->displayFormat()).toStdString(), c.after);
        // The inner line edit is checked as well as the value, since the text on show and the
        // stored time could differ.
        EXPECT_EQ(c.box->findChild<QLineEdit*>()->text().toStdString(), c.after);
    }
}
