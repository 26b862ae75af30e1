// Walks every window of the program, and the dialogs they made on the way:
//  - Enter never presses a button and saves nothing: Enter walked from box to box
//    through each window (real key events) never stops on a button, Return on each
//    button reached by Tab moves on, no button is pressed and no row is written; a
//    question or notice Enter raises (a box checked as it is left) holds a scan;
//  - every figure box takes the largest figure it can meet: a money, price or quantity
//    box every amount the documents hold, a points box every member's points, and the
//    boxes bounded by what they mean (rates, months, counts) their own largest figure;
//  - every figure box the clerk can type into (as the program's key handling finds
//    them) takes that figure typed and pasted whole, and each key and paste of a sign,
//    of too many decimals or of a figure too large is taken whole or refused with a
//    word naming the box: none goes, or is cut, without one;
//  - a scan at a question or notice neither answers or closes it nor is lost: at each
//    notice a figure box gives for a digit it cannot take (shown while the person's
//    held key is handed on) the figure keeps what it held, no row is written, and the
//    code is held for a scan box or told.
#include "admin_default_look.h"
#include "every_dialog.h"
#include "window_walk.h"
#include "../support/key_entry.h"
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/dcomm.h"
#include "platform/db/database.h"
#include "platform/ui/baseform.h"
#include "platform/ui/figure_limits.h"
#include "platform/ui/figure_focus.h"
#include "platform/ui/scan_route.h"
#include "platform/ui/widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QHash>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <sqlite3.h>

namespace {

using shell_test::rowsWritten;

bool isButton(const QWidget* w) { return qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w); }

QString nameOf(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
        return b->text();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A code no goods, member or document has, as a scanner sends it.
const QString kStrayCode = QStringLiteral("9787999999997");

// The first question or notice a walk's key raises is shown for real while a scanner
// sends a code at 8 ms a key: it must still be up after the code's Return, no row may
// be written meanwhile, and the code must be held for a scan box or told as reaching
// none. Every other message gets the walk's answer that changes nothing.
class ScanningWalk : public shell_test::VisitingHooks {
public:
    QSet<QString> noticed;   // window/box whose notice was scanned at
    int notices = 0;

    int message(const ui::MessageRequest& req) override
    {
        if (req.text.contains(QStringLiteral("没有录入任何单据"))) {
            m_told = true;
            return ui::Ok;
        }
        if (!m_armed)
            return WalkingHooks::message(req);
        m_armed = false;
        ++notices;
        m_notice = req.text;
        QPointer<QWidget> under = QApplication::activeWindow();
        std::unique_ptr<QMessageBox> box(ui::newMessageBox(req));
        box->setWindowModality(Qt::ApplicationModal);
        testing_support::showActive(box.get());
        const qint64 rows = rowsWritten();
        testing_support::scanKeys(kStrayCode, 8);
        QTest::qWait(3 * ui::kScanKeyGapMs);
        m_stillUp = box->isVisible();
        m_held = ui::pendingScans() > 0;
        m_written = rowsWritten() - rows;
        box->hide();
        if (under && under->isVisible())
            testing_support::showActive(under);
        return WalkingHooks::message(req);
    }

protected:
    // A person's `keys` at the widget with the focus (`where`); true when they raised a
    // message, which was scanned at. `after` adds a fault of the caller's own.
    bool keysAtNotice(const QString& keys, const QString& where, const std::function<QString()>& after = {})
    {
        m_told = m_stillUp = m_held = false;
        m_written = 0;
        m_notice.clear();
        m_armed = true;
        testing_support::typeAsPerson(keys, 0);
        m_armed = false;
        if (m_notice.isEmpty())
            return false;
        noticed.insert(where);
        (void)QTest::qWaitFor([] { return ui::pendingScans() == 0; }, 1000);
        QTest::qWait(2 * ui::kScanKeyGapMs);
        QString fault = !m_stillUp            ? QStringLiteral("the scan closed it")
                        : !(m_held || m_told) ? QStringLiteral("the code was lost")
                        : m_written != 0      ? QStringLiteral("rows were written")
                                              : QString();
        if (fault.isEmpty() && after)
            fault = after();
        if (!fault.isEmpty())
            faults << QStringLiteral("%1 (%2) “%3”: %4").arg(opener, where, m_notice, fault);
        return true;
    }

private:
    bool m_armed = false, m_told = false, m_stillUp = false, m_held = false;
    qint64 m_written = 0;
    QString m_notice;
};

class EnterWalk : public ScanningWalk {
public:
    int dialogs = 0;
    int keys = 0;

protected:
    void visit(QDialog* d) override
    {
        d->setResult(QDialog::Rejected);
        testing_support::showActive(d);
        if (!d->isVisible())
            return;
        const QString where = QStringLiteral("%1 (%2)").arg(opener, d->objectName());
        QList<QMetaObject::Connection> spies;
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
            if (isButton(b))
                spies << QObject::connect(b, &QAbstractButton::clicked, [this, where, b] {
                    faults << QStringLiteral("%1: Return pressed %2").arg(where, nameOf(b));
                });
        const qint64 before = rowsWritten();
        // The boxes on Enter's way: every field the cursor can reach but the buttons.
        int boxes = 0;
        for (QWidget* w = d->nextInFocusChain(); w && w != d; w = w->nextInFocusChain())
            if (d->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                !isButton(w) && !w->focusProxy())
                ++boxes;
        QWidget* focus = QApplication::focusWidget();
        if (boxes > 0 && (!focus || !d->isAncestorOf(focus)))
            QTest::keyClick(d, Qt::Key_Tab);
        ++dialogs;
        bool tookRow = false;
        for (int i = 0; boxes > 0 && i < std::min(boxes, 12) + 1 && d->isVisible(); ++i) {
            QWidget* at = QApplication::focusWidget();
            if (!at)
                break;
            keysAtNotice(QStringLiteral("\r"), QStringLiteral("%1/%2").arg(d->objectName(), nameOf(at)));
            ++keys;
            // Enter on a picker's list takes its row, as a double-click does.
            if (!d->isVisible() && qobject_cast<QAbstractItemView*>(at)) {
                tookRow = true;
                break;
            }
            if (QWidget* now = QApplication::focusWidget(); now && isButton(now) && d->isAncestorOf(now))
                faults << QStringLiteral("%1: Enter's way stops on %2").arg(where, nameOf(now));
        }
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            if (!isButton(b) || !b->isVisible() || !b->isEnabled() || !(b->focusPolicy() & Qt::TabFocus) ||
                !d->isVisible())
                continue;
            b->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() != b)
                continue;
            keysAtNotice(QStringLiteral("\r"), QStringLiteral("%1/%2").arg(d->objectName(), nameOf(b)));
            ++keys;
            if (boxes > 0 && QApplication::focusWidget() == b)
                faults << QStringLiteral("%1: Return on %2 did not move on").arg(where, nameOf(b));
        }
        for (const auto& c : spies)
            QObject::disconnect(c);
        if (const qint64 written = rowsWritten() - before; written != 0)
            faults << QStringLiteral("%1: Enter wrote %2 rows").arg(where).arg(written);
        if (!tookRow && (!d->isVisible() || d->result() == QDialog::Accepted))
            faults << QStringLiteral("%1: Enter closed it").arg(where);
        d->hide();
    }
};

// The largest figure each box can meet, where it is not an amount the documents hold
// (money, price, quantity: ui::kMaxAmount; a whole number: the most points, ui::kMaxPoints).
// Keyed by the window and the box's name, else its caption.
const QHash<QString, double>& boundedBoxes()
{
    static const QHash<QString, double> bounded{
        // years and months of the statistics' month ranges, the year-end's year
        {QStringLiteral("*/nian1"), 2100}, {QStringLiteral("*/nian2"), 2100},
        {QStringLiteral("*/yue1"), 12}, {QStringLiteral("*/yue2"), 12},
        {QStringLiteral("TF_Cwbb/comYear1"), 2100}, {QStringLiteral("TF_Cwbb/comYear2"), 2100},
        {QStringLiteral("F_Nzjs/tyear"), QDate::currentDate().year()},
        // hours, days, a font size, label copies
        {QStringLiteral("F_Backup/每隔"), 24},
        {QStringLiteral("TF_WlzwKh/tDays"), 9999},
        {QStringLiteral("F_Hygl/tts"), 999},
        {QStringLiteral("F_Bqjl/tsize"), 72},
        {QStringLiteral("F_Tmdy/tsl"), 999},
        // discount and tax rates, a price factor
        {QStringLiteral("TF_Cgjh_Sele/tdzl"), 9.99},
        {QStringLiteral("F_Spxxgl_Add/g_dzll"), 9.99},
        {QStringLiteral("F_Spxxgl_Modi/g_dzll"), 9.99},
        {QStringLiteral("F_Spxxgl_Tj/g_dzll"), 9.99},
        {QStringLiteral("F_Spxxgl_Zk/tZk"), 9.99},
        {QStringLiteral("F_Spxxgl_Zlzk/tZk"), 9.99},
        {QStringLiteral("F_Spxxgl_Dxdz2/tZk"), 9.9999},
        {QStringLiteral("F_Spxxgl_Pfj/tFactor"), 999.9999},
        {QStringLiteral("F_Xtcs/tzdzk"), 1},
        {QStringLiteral("F_Xtcs/tTax"), 100},
        // the member card's points rules
        {QStringLiteral("F_Hyksz/tmfje"), 999999},
        {QStringLiteral("F_Hyksz/tdbjf"), 999},
        {QStringLiteral("F_Hyksz/tqhts"), 999},
        {QStringLiteral("F_Hyksz/tjfbs"), 999},
        // the stock windows' figures, refused at their save above 999,999,999 with a word
        {QStringLiteral("TF_Kccx_Jj/eJj"), 999999999},
        {QStringLiteral("TF_Qcjz_Add/eSl"), 999999999},
        {QStringLiteral("TF_Qcjz_Add/eCbj"), 999999999},
        {QStringLiteral("TF_Qcjz_Pl/eSl"), 999999999},
        {QStringLiteral("F_Kcpd_Sele/tsl"), 999999999},
        // the most an operator may round off at the till, set only here
        {QStringLiteral("F_Admin_Add/tzreoje"), 999999},
        {QStringLiteral("F_Admin_Modi/tzreoje"), 999999},
    };
    return bounded;
}

// A line edit that is a figure box of its own (not the text of a spin or combo box).
QLineEdit* figureLineEdit(QWidget* w)
{
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (!edit || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) ||
        qobject_cast<QComboBox*>(edit->parentWidget()) || !ui::holdsFigure(edit))
        return nullptr;
    return edit;
}

// The figure as the clerk types it: no group separators, no trailing zeros.
QString typedFigure(double v)
{
    QString t = QLocale::c().toString(v, 'f', 6);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t;
}

// The figure a box's text shows, without its currency sign, separators or unit.
QString shownFigure(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-'))
            digits += c;
    return digits;
}

// A key as the application object hands it to the box once it knows a person typed it
// (the route's own wait is walked elsewhere), with Ctrl for a paste.
void keyAtFocus(QChar c, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* to = QApplication::focusWidget();
    if (!to)
        return;
    const int code = c.toUpper().unicode();
    const QString text = modifiers & Qt::ControlModifier ? QString(QChar(c.toUpper().unicode() - 0x40)) : QString(c);
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(to, &press);
    if (QWidget* now = QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
        QApplication::sendEvent(now, &release);
    }
}

class FigureWalk : public shell_test::VisitingHooks {
public:
    int boxes = 0;
    int typedBoxes = 0;

    int message(const ui::MessageRequest& req) override
    {
        told << req.text;
        return WalkingHooks::message(req);
    }
    int execDialog(QDialog* d) override
    {
        // a window a key in a figure box opens is looked at where its opener opens it
        return typing ? int(QDialog::Rejected) : VisitingHooks::execDialog(d);
    }

protected:
    void visit(QDialog* d) override
    {
        QList<QPair<QWidget*, double>> typeable;
        for (QWidget* w : d->findChildren<QWidget*>()) {
            if (w->window() != d || qobject_cast<QDateTimeEdit*>(w))
                continue;
            auto* spin = qobject_cast<QAbstractSpinBox*>(w);
            QLineEdit* edit = figureLineEdit(w);
            if (!spin && !edit)
                continue;
            ++boxes;
            const QString name = w->objectName().isEmpty() ? ui::captionOf(w) : w->objectName();
            const QString key = d->objectName() + QLatin1Char('/') + name;
            const bool whole = qobject_cast<QSpinBox*>(w) ||
                               (edit && qobject_cast<const QIntValidator*>(edit->validator()));
            const double largest = boundedBoxes().value(
                key, boundedBoxes().value(QStringLiteral("*/") + name, whole ? ui::kMaxPoints : ui::kMaxAmount));
            if (qEnvironmentVariableIsSet("JXC_WALK_LIST"))
                qInfo("figure box %s", qPrintable(key));
            if (ui::isTypedFigure(w))
                typeable.append({w, largest});
            double holds = 0;
            if (auto* s = qobject_cast<QDoubleSpinBox*>(w))
                holds = s->maximum();
            else if (auto* s = qobject_cast<QSpinBox*>(w))
                holds = s->maximum();
            else if (edit) {
                int decimals = whole ? 0 : 2;
                holds = 1e300;
                if (auto* v = qobject_cast<const QDoubleValidator*>(edit->validator()))
                    holds = v->top(), decimals = std::min(v->decimals(), 2);
                else if (auto* v = qobject_cast<const QIntValidator*>(edit->validator()))
                    holds = v->top();
                // the largest figure typed must fit its length and pass its pattern
                QString typed = QLocale::c().toString(largest, 'f', largest == std::floor(largest) ? 0 : decimals);
                int at = 0;
                if (typed.size() > edit->maxLength() ||
                    (edit->validator() && edit->validator()->validate(typed, at) == QValidator::Invalid))
                    holds = 0;
            }
            if (holds < largest - 1e-9)
                faults << QStringLiteral("%1 (%2): holds up to %3, must take %4")
                              .arg(opener, key, QString::number(holds, 'f', 2), QString::number(largest, 'f', 2));
        }
        if (typeable.isEmpty())
            return;
        testing_support::showActive(d);
        typing = true;
        for (const auto& [w, largest] : typeable)
            if (d->isVisible())
                typeAndPaste(d, w, largest);
        typing = false;
        d->hide();
    }

private:
    QStringList told;
    bool typing = false;

    // Brings the box into view: the tab or page it stands on made the current one.
    static bool showBox(QDialog* d, QWidget* w)
    {
        for (QWidget* at = w; at && at != d; at = at->parentWidget())
            if (auto* pages = qobject_cast<QStackedWidget*>(at->parentWidget()))
                pages->setCurrentWidget(at);
        return w->isVisible() && w->isEnabled();
    }

    void typeAndPaste(QDialog* d, QWidget* w, double largest)
    {
        if (!showBox(d, w))
            return;
        ++typedBoxes;
        auto* spin = qobject_cast<QAbstractSpinBox*>(w);
        QLineEdit* text = spin ? w->findChild<QLineEdit*>() : static_cast<QLineEdit*>(w);
        const QString caption = ui::captionOf(w);
        const QString where = QStringLiteral("%1 (%2/%3)").arg(opener, d->objectName(),
                                                               w->objectName().isEmpty() ? caption : w->objectName());
        if (caption.isEmpty())
            faults << where + QStringLiteral(": no caption to name it by in a refusal");
        const QString saved = text->text();
        const auto select = [&] {
            w->setFocus(Qt::TabFocusReason);
            text->selectAll();
        };
        const auto value = [&] {
            if (auto* s = qobject_cast<QDoubleSpinBox*>(w))
                return s->value();
            if (auto* s = qobject_cast<QSpinBox*>(w))
                return double(s->value());
            return shownFigure(text->text()).toDouble();
        };
        const auto paste = [](const QString& figure) {
            QApplication::clipboard()->setText(figure);
            keyAtFocus(QLatin1Char('v'), Qt::ControlModifier);
        };
        // One key or paste: taken (a paste whole), or refused with one word naming the box.
        // `put` is what the key or paste puts in place of the selection or at the cursor.
        const auto check = [&](const QString& what, const std::function<void()>& act, const QString& put,
                                bool pasted) {
            const QString before = text->text();
            // typed over a selection holding the same figure, a key is taken and changes nothing
            const bool same = text->selectedText() == before && put == before;
            const qsizetype from = told.size();
            act();
            QApplication::processEvents();
            const QStringList words = told.mid(from);
            const bool changed = text->text() != before;
            if (words.isEmpty() && (changed || same) && (!pasted || shownFigure(text->text()) == put))
                return;
            if (words.size() == 1 && !changed && !caption.isEmpty() && words.first().startsWith(caption))
                return;
            faults << QStringLiteral("%1: %2 %3, %4")
                          .arg(where, what,
                               changed ? QStringLiteral("made it “%1”").arg(text->text()) : QStringLiteral("left it"),
                               words.isEmpty() ? QStringLiteral("without a word") : words.join(QLatin1Char('|')));
        };
        const auto typeKeys = [&](const QString& keys) {
            select();
            for (const QChar c : keys)
                check(QStringLiteral("“%1” of “%2” typed").arg(c).arg(keys),
                      [c] { keyAtFocus(c); }, QString(c), false);
        };
        const QString figure = typedFigure(largest);
        const auto takesWhole = [&](const QString& how, const std::function<void()>& act) {
            select();
            const qsizetype from = told.size();
            act();
            QApplication::processEvents();
            if (told.size() != from || std::abs(value() - largest) > 1e-9 * std::max(1.0, largest))
                faults << QStringLiteral("%1: %2 %3 made “%4” %5")
                              .arg(where, figure, how, text->text(), told.mid(from).join(QLatin1Char('|')));
        };
        takesWhole(QStringLiteral("typed"), [&] {
            for (const QChar c : figure)
                keyAtFocus(c);
        });
        takesWhole(QStringLiteral("pasted"), [&] { paste(figure); });
        typeKeys(QStringLiteral("-5"));
        typeKeys(QStringLiteral("1.1234567"));
        for (const QString& p : {QStringLiteral("9") + figure, QStringLiteral("-5"), QStringLiteral("1.1234567")}) {
            select();
            check(QStringLiteral("“%1” pasted").arg(p), [&] { paste(p); }, p, true);
        }
        text->setText(saved);
    }
};

// Each figure box at its largest figure, the cursor after it, and a person's "9": the
// box cannot take it and says so while the clerk's held key is handed on.
class ScanAtFigureNoticeWalk : public ScanningWalk {
protected:
    void visit(QDialog* d) override
    {
        d->setResult(QDialog::Rejected);
        testing_support::showActive(d);
        for (QWidget* w : d->findChildren<QWidget*>()) {
            if (!d->isVisible())
                return;
            if (w->window() != d || qobject_cast<QDateTimeEdit*>(w) || !w->isVisible() || !w->isEnabled())
                continue;
            auto* spin = qobject_cast<QAbstractSpinBox*>(w);
            QLineEdit* edit = figureLineEdit(w);
            if ((!spin && !edit) || (spin && spin->isReadOnly()) || (edit && edit->isReadOnly()))
                continue;
            QLineEdit* text = edit ? edit : spin->findChild<QLineEdit*>();
            if (!text)
                continue;
            const QString old = text->text();
            if (!atLargest(w, edit))
                continue;
            w->setFocus(Qt::OtherFocusReason);
            text->deselect();
            text->end(false);
            const QString before = text->text();
            keysAtNotice(QStringLiteral("9"),
                         QStringLiteral("%1/%2").arg(d->objectName(),
                                                     w->objectName().isEmpty() ? ui::captionOf(w) : w->objectName()),
                         [&] {
                             return text->text() == before ? QString() : QStringLiteral("the figure became ") + text->text();
                         });
            text->setText(old);
        }
    }

private:
    // The box filled to its largest figure; false when it has no bound a digit passes.
    static bool atLargest(QWidget* w, QLineEdit* edit)
    {
        if (auto* s = qobject_cast<QDoubleSpinBox*>(w))
            s->setValue(s->maximum());
        else if (auto* i = qobject_cast<QSpinBox*>(w))
            i->setValue(i->maximum());
        else if (!edit)
            return false;
        else if (auto* v = qobject_cast<const QDoubleValidator*>(edit->validator()))
            edit->setText(QString::number(qint64(std::floor(v->top()))));
        else if (auto* v = qobject_cast<const QIntValidator*>(edit->validator()))
            edit->setText(QString::number(v->top()));
        else if (edit->maxLength() < 1000)
            edit->setText(QString(edit->maxLength(), QLatin1Char('9')));
        else
            return false;
        return true;
    }
};

class EnterFigureWalk : public shell_test::AdminWalkTest {};

TEST_F(EnterFigureWalk, EnterWalkedThroughEveryWindowPressesNoButtonAndSavesNothing)
{
    EnterWalk walk;
    shell_test::walkEveryDialog(walk);
    EXPECT_GT(walk.dialogs, 100) << "the walk reached the windows";
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EnterFigureWalk, EveryFigureBoxTakesTheLargestFigureItCanMeetAndTellsWhatItRefuses)
{
    FigureWalk walk;
    shell_test::walkEveryDialog(walk);
    EXPECT_GT(walk.boxes, 100) << "the walk reached the figure boxes";
    EXPECT_GT(walk.typedBoxes, 100) << "the walk typed into the figure boxes";
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EnterFigureWalk, AScanAtAFigureNoticeClosesItNotAndIsNotLost)
{
    ScanAtFigureNoticeWalk walk;
    shell_test::walkEveryDialog(walk);
    EXPECT_GT(walk.notices, 50) << "the walk reached the figure notices";
    // the boxes whose notices a scan used to close
    for (const char* box : {"TF_Yskgl_Sk/tje", "F_Posxs_Crk_Add/tje", "TF_Xjyh_Jk/tfyje", "F_Admin_Add/tzreoje", "F_Tmdy/tsl"})
        EXPECT_TRUE(walk.noticed.contains(QString::fromUtf8(box))) << box << " not reached";
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
