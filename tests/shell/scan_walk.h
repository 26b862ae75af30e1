#pragma once
// The walk that scans at every question and notice the program raises, shared by the
// walk of every window's buttons (test_scan_every_message.cpp) and the routes of several
// steps that reach the boxes a clerk meets only after a choice, a typed figure or a row
// of the right kind (scan_routes_*.cpp).
//
// Every question or notice raised is shown for real, as the program shows it, and while
// it is up a scanner sends a code through the program's application object (8 ms a key,
// then Return). The box must stay up with its text, no row may be written, and the code
// must be held for the document under the box or told as reaching none; then the clerk
// answers with Escape (the answer that changes nothing).
#include "window_walk.h"
#include "../support/key_entry.h"
#include "foundation/dcomm.h"
#include "platform/db/database.h"
#include "platform/ui/hooks.h"
#include "platform/ui/scan_route.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <sqlite3.h>
#include <vector>

namespace shell_test {


// A code no goods, member or document has, as a scanner sends it.
inline const QString kCode = QStringLiteral("9787999999980");

// A copy of a table's first row under another code, with the values given: a row of
// the clerk's own beside the one the program keeps, which it refuses to delete.
void copyFirstRow(const char* table, const QList<QPair<const char*, QString>>& values);

// Beside the documents of every kind: a row of the clerk's own in every list that
// deletes, audits or sends one, where the file holds only the program's own.
void seedOneOfEach();

class ScanAtEveryMessage : public VisitingHooks {
public:
    QHash<QString, QString> scanned;   // each text scanned at, and the route that raised it first
    int presses = 0;
    bool lastRows = false;   // each list's last row picked before a press: the clerk's own
    bool byKeys = false;     // a button whose caption names its key pressed by that key first

    QStringList raised;                // every text raised, scanned at or not: a route's own check

    int message(const ui::MessageRequest& req) override
    {
        raised << req.text;
        // a route's "?是" step: the clerk's answer once the scan is done, to the program's
        // box (the notice telling of a code that reached no document may come first)
        int answer = 0;
        if (!m_script.isEmpty() && m_script.first().startsWith(QLatin1Char('?')) && !toldNoDocument(req.text)) {
            static const QHash<QString, int> answers = {
                {QStringLiteral("是"), ui::Yes}, {QStringLiteral("否"), ui::No}, {QStringLiteral("确定"), ui::Ok},
                {QStringLiteral("取消"), ui::Cancel}};
            answer = answers.value(m_script.first().mid(1));
            m_route += QStringLiteral(" › ") + m_script.takeFirst();
        }
        const int shown = shownMessage(req);
        return answer ? answer : shown;
    }

private:
    static bool toldNoDocument(const QString& text) { return text.contains(QStringLiteral("没有录入任何单据")); }

    int shownMessage(const ui::MessageRequest& req)
    {
        if (toldNoDocument(req.text)) {
            m_told += int(req.text.count(kCode));
            scanned.insert(req.text, QStringLiteral("(the scan route)"));
            return ui::Ok;
        }
        // A text met before, and what the document says of a code read after a box,
        // get the answer that changes nothing without a scan.
        if (m_busy || m_settling || scanned.contains(req.text))
            return WalkingHooks::message(req);
        scanned.insert(req.text, m_route.isEmpty() ? opener + QStringLiteral(" (opening)") : m_route);
        m_busy = true;
        const int answer = scanAtBox(req);
        m_busy = false;
        return answer;
    }

public:
    bool defaultPrinter(QPrinter*) override { return false; }

    // A clerk's way to a box the button walk does not take (a choice made first, a
    // goods item added twice): the window `window` opened as its menu opens it, and
    // `steps` clicked in order, each found by the start of its caption; a window a
    // step opens takes the steps after it until it closes.
    void walkRoute(const QString& window, const QStringList& steps)
    {
        onRoute(window, steps, [&] { ui::openWindow(window); });
    }
    // The same for a line dialog its window makes when a goods item is picked.
    void walkRoute(QDialog* d, const QStringList& steps)
    {
        onRoute(d->objectName(), steps, [&] { execDialog(d); });
    }
    // The same for the main window, made for the route: its steps taken while it is up.
    void walkRoute(QWidget* window, const QStringList& steps)
    {
        onRoute(window->objectName(), steps, [&] { takeSteps(window); });
    }
    int execDialog(QDialog* d) override
    {
        if (m_script.isEmpty())
            return VisitingHooks::execDialog(d);
        d->setResult(QDialog::Rejected);
        takeSteps(d);
        const int result = d->isVisible() ? int(QDialog::Rejected) : d->result();
        d->hide();
        return result;
    }
    // The program's own questions before the printer dialog, where no print service
    // answers (the dialog itself is not opened: the clerk declines).
    bool printerDialog(QWidget* parent, QPrinter* printer) override
    {
        if (m_printService)
            return false;
        // the dialog comes only after a Yes, which the walk never gives: one that opens
        // was opened by a scan, and is closed so that the walk goes on
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d && !qobject_cast<QMessageBox*>(d)) {
                faults << m_route + QStringLiteral(": the printer dialog opened");
                d->reject();
            }
        });
        guard.start(50);
        return ui::RealHooks().printerDialog(parent, printer);
    }
    // The file a route's "<path" step names, for the next open dialog; none else.
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::exchange(m_fileToOpen, QString());
    }
    // Every save dialog names a file that exists already: it is replaced only after
    // the program asks, and the walk declines.
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return existing(); }
    QString saveFileNameAndType(QWidget*, const QString&, const QString&, const QString&, QString*) override
    {
        return existing();
    }

    // The files the save dialogs named that were written over.
    QStringList filesWrittenOver() const
    {
        QStringList out;
        for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
            QFile f(it.key());
            if (!f.open(QIODevice::ReadOnly) || f.readAll() != it.value())
                out << QFileInfo(it.key()).fileName();
        }
        return out;
    }

protected:
    void visit(QDialog* d) override
    {
        const QString outer = m_route;
        const QString window = d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className())
                                                         : d->objectName();
        testing_support::showActive(d);
        for (const QPointer<QAbstractButton>& b : buttonsOf(d)) {
            if (!b || !showOn(d, b))
                continue;
            m_route = (outer.isEmpty() ? opener : outer) + QStringLiteral(" › ") + window + QLatin1Char('/') +
                      b->text().remove(QLatin1Char('&'));
            // by the key its caption names, then with the mouse
            for (const bool byKey : {true, false}) {
                if (!b || (byKey && (!byKeys || keyOf(b->text()) == Qt::Key_unknown)))
                    continue;
                if (lastRows)
                    pickLastRows(d);
                press(d, b, byKey);
            }
        }
        // the entries of its right-click menus, each picked as the clerk picks it
        QList<QPointer<QAction>> entries;
        for (QMenu* menu : d->findChildren<QMenu*>())
            for (QAction* a : menu->actions())
                entries << a;
        for (const QPointer<QAction>& a : entries) {
            if (!a || a->isSeparator() || a->menu() || a->text().isEmpty())
                continue;
            m_route = (outer.isEmpty() ? opener : outer) + QStringLiteral(" › ") + window + QStringLiteral(" ▸ ") +
                      a->text().remove(QLatin1Char('&'));
            if (!d->isVisible())
                testing_support::showActive(d);
            if (lastRows)
                pickLastRows(d);
            if (a && a->isEnabled())
                pick(a);
        }
        d->hide();
        m_route = outer;
    }

private:
    const bool m_printService = ui::printServiceAnswers();
    QTemporaryDir m_dir;
    QHash<QString, QByteArray> m_files;   // the files there, and what they hold

    // "已有" under every extension a save dialog's name may be given.
    QString existing()
    {
        if (m_files.isEmpty())
            for (const char* ext : {"xlsx", "xls", "pdf", "txt", "csv", "htm", "html", "rtf", "jpg", "png", "bmp", "fr3",
                                    "mdb", "xml", "doc"}) {
                const QString name = m_dir.filePath(QStringLiteral("已有.") + QLatin1String(ext));
                QFile f(name);
                if (f.open(QIODevice::WriteOnly) && f.write("kept") == 4)
                    m_files.insert(name, "kept");
            }
        return m_dir.filePath(QStringLiteral("已有.xlsx"));
    }

    static constexpr QChar kReturn = QChar(0x23CE);   // "⏎" ending a typed step: Return pressed after
    QString m_route;
    QStringList m_script;   // the steps of a route still to take
    QString m_fileToOpen;
    bool m_busy = false, m_settling = false;
    int m_told = 0;
    QStringList m_toTell;   // the texts of the boxes whose code went to no document
    int m_pressing = 0;   // presses under way: a code held meanwhile waits for the outermost

    // The buttons a clerk presses: the window's own, with a caption, that open no menu,
    // then its tick boxes; the buttons that close it last.
    static QList<QPointer<QAbstractButton>> buttonsOf(QDialog* d)
    {
        QList<QPointer<QAbstractButton>> first, ticks, last;
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            const auto* tool = qobject_cast<QToolButton*>(b);
            const auto* push = qobject_cast<QPushButton*>(b);
            if (b->window() != d || b->text().isEmpty())
                continue;
            if (qobject_cast<QCheckBox*>(b)) {
                ticks << b;
                continue;
            }
            if ((!tool && !push) || (tool && tool->menu()) || (push && push->menu()) ||
                qobject_cast<QTabBar*>(b->parentWidget()))
                continue;
            static const QStringList closing = {QStringLiteral("关闭"), QStringLiteral("退出"), QStringLiteral("返回"),
                                                QStringLiteral("取消")};
            const bool closes = std::any_of(closing.cbegin(), closing.cend(),
                                            [b](const QString& c) { return b->text().contains(c); });
            (closes ? last : first) << b;
        }
        return first + ticks + last;
    }

    // A press of the mouse on `b`; once the outermost press is done, the codes scanned
    // meanwhile are looked after.
    bool press(QWidget* d, QAbstractButton* b, bool byKey = false)
    {
        if (!showOn(d, b))
            return false;
        asOnePress([&] {
            const Qt::Key key = byKey ? keyOf(b->text()) : Qt::Key_unknown;
            if (key != Qt::Key_unknown) {
                QWidget* at = QApplication::focusWidget();
                QTest::keyClick(at && at->window() == d ? at : d, key);
            } else if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));   // on its box, left of its words
            else
                QTest::mouseClick(b, Qt::LeftButton);
        });
        return true;
    }

    // A right-click menu's entry picked; the codes scanned meanwhile are looked after
    // as after a press.
    void pick(QAction* a)
    {
        asOnePress([a] { a->trigger(); });
    }

    // What a press does, then a menu it opened left with Escape as the clerk leaves it;
    // once the outermost press is done, the codes scanned meanwhile are looked after.
    template <class Act>
    void asOnePress(Act act)
    {
        ++m_pressing;
        act();
        while (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
        --m_pressing;
        ++presses;
        if (m_pressing == 0)
            settle();
    }

    // A route's steps, taken from where `open` starts it; those not taken are a fault.
    template <class Open>
    void onRoute(const QString& name, const QStringList& steps, Open open)
    {
        ui::setHooks(this);
        opener = name;
        m_script = steps;
        open();
        if (!m_script.isEmpty())
            faults << QStringLiteral("%1: the route stopped before %2").arg(name, m_script.join(QStringLiteral(" › ")));
        m_script.clear();
        m_route.clear();
    }

    // The route's steps taken in `d` while it is up: those after a step that closes it
    // are the window's under it.
    void takeSteps(QWidget* d)
    {
        testing_support::showActive(d);
        const QString outer = m_route.isEmpty() ? opener : m_route;
        while (!m_script.isEmpty() && d->isVisible()) {
            const QString step = m_script.first();
            if (step.startsWith(QLatin1Char('?'))) {
                faults << QStringLiteral("%1: no question came to answer %2").arg(m_route.isEmpty() ? outer : m_route, step);
                break;
            }
            const bool twice = step.startsWith(QStringLiteral("@@"));
            const bool off = step.startsWith(QStringLiteral("@-"));
            // the step is taken before its keys go in: a choice or a typed entry may open a
            // window that takes the steps after it
            const auto take = [&] { m_route = outer + QStringLiteral(" › ") + m_script.takeFirst(); };
            if (typeIn(d, step, take)) {
                // "box=text⏎": the text typed, then Return pressed in the box
                if (step.endsWith(kReturn))
                    asOnePress([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
                continue;
            }
            if ((step.startsWith(QLatin1Char('#')) && pickTab(d, step.mid(1))) ||
                (step.startsWith(QLatin1Char('@')) && !twice && !off && pickRow(d, step.mid(1)))) {
                m_route = outer + QStringLiteral(" › ") + m_script.takeFirst();
                continue;
            }
            if (step.startsWith(QLatin1Char('<'))) {
                m_route = outer + QStringLiteral(" › ") + m_script.takeFirst();
                m_fileToOpen = step.mid(1);
                continue;
            }
            if (step.startsWith(QLatin1Char('^'))) {
                QWidget* w = d->findChild<QWidget*>(step.mid(1));
                m_route = outer + QStringLiteral(" › ") + m_script.takeFirst();
                if (!w || !showOn(d, w)) {
                    faults << m_route + QStringLiteral(": not shown or not enabled");
                    break;
                }
                asOnePress([&] { QTest::mouseClick(w, Qt::LeftButton); });
                continue;
            }
            if (twice || off) {
                m_route = outer + QStringLiteral(" › ") + m_script.takeFirst();
                asOnePress([&] {
                    if (!pickRow(d, step.mid(2), twice ? RowClick::Double : RowClick::Ctrl))
                        faults << m_route + QStringLiteral(": no such row");
                });
                continue;
            }
            // a button in view before a right-click menu's entry of the same words
            QAbstractButton* b = stepIn(d, m_script.first());
            if (!(b && b->isVisible()))
                if (QAction* a = entryIn(d, m_script.first())) {
                    m_route = outer + QStringLiteral(" ▸ ") + m_script.takeFirst();
                    pick(a);
                    continue;
                }
            if (!b) {
                faults << QStringLiteral("%1: no “%2” in %3").arg(opener, step, d->objectName());
                break;
            }
            m_route = outer + QStringLiteral(" › ") + m_script.takeFirst();
            if (!press(d, b)) {
                faults << m_route + QStringLiteral(": not shown or not enabled");
                break;
            }

        }
        m_route = outer;
    }

    // The key a button's caption names for it: "保存(F5)", "取消(Esc)".
    static Qt::Key keyOf(const QString& caption)
    {
        static const QRegularExpression named(QStringLiteral(R"(\((F\d{1,2}|Esc|Del|Ins)\))"));
        const QString k = named.match(caption).captured(1);
        if (k.startsWith(QLatin1Char('F')))
            return Qt::Key(Qt::Key_F1 + k.mid(1).toInt() - 1);
        return k == QLatin1String("Esc")   ? Qt::Key_Escape
               : k == QLatin1String("Del") ? Qt::Key_Delete
               : k == QLatin1String("Ins") ? Qt::Key_Insert
                                           : Qt::Key_unknown;
    }

    // A step "box=text": the box of that name cleared and the text typed into it at a
    // person's pace, as the clerk enters a figure, a name or a code; "=text" into the box
    // that has the cursor.
    static bool typeIn(QWidget* d, const QString& step, const std::function<void()>& taken)
    {
        const qsizetype eq = step.indexOf(QLatin1Char('='));
        if (eq < 0)
            return false;
        auto* box = eq == 0 ? d->focusWidget() : d->findChild<QWidget*>(step.left(eq));
        if (!box)
            return false;
        // a choice box the clerk cannot type into: the item showing the text picked
        if (auto* choice = qobject_cast<QComboBox*>(box); choice && !choice->isEditable()) {
            const int i = choice->findText(step.mid(eq + 1), Qt::MatchContains);
            if (i < 0)
                return false;
            taken();
            choice->setCurrentIndex(i);
            emit choice->activated(i);
            return true;
        }
        if (auto* inner = box->findChild<QLineEdit*>())
            box = inner;
        taken();
        testing_support::showActive(d);
        box->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->selectAll();
        QString text = step.mid(eq + 1);
        if (text.endsWith(kReturn))
            text.chop(1);
        // Chinese words as an input method hands them over, a character at a time; a box
        // a key closes (an editor in a tree) takes no more
        const QPointer<QWidget> at = box;
        for (const QChar c : text) {
            QTest::qWait(120);
            if (!at)
                break;
            if (c.unicode() < 0x80)
                QTest::keyClick(box, c.toLatin1());
            else
                testing_support::typeText(box, QString(c));
        }
        // the last key reaches its box once it is known a person typed it
        QTest::qWait(ui::kScanKeyGapMs + 20);
        (void)QTest::qWaitFor([] { return ui::heldKeys() == 0; }, 2000);
        return true;
    }

    // The control of a route's step: its caption starts with the step's words; one on
    // the page in view first.
    // A step "@words": the row of a list in view that shows them (a branch of a tree
    // too) made the current one, as a click on it does.
    // A step "@@words": the same row opened by a double click on it.
    // A step "@-words": the same row left unselected by a click with Ctrl held.
    enum class RowClick { None, Double, Ctrl };
    static bool pickRow(QWidget* d, const QString& words, RowClick click = RowClick::None)
    {
        testing_support::showActive(d);
        for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>()) {
            if (!v->isVisible() || !v->model())
                continue;
            QModelIndexList hit;
            for (int c = 0; hit.isEmpty() && c < v->model()->columnCount(); ++c)
                hit = v->model()->match(v->model()->index(0, c), Qt::DisplayRole, words, 1,
                                        Qt::MatchContains | Qt::MatchRecursive);
            if (hit.isEmpty())
                continue;
            v->setCurrentIndex(hit.first());
            if (click != RowClick::None)
                v->scrollTo(hit.first());
            const QPoint at = v->visualRect(hit.first()).center();
            // the first click's press and release, then the second: a double click alone,
            // on a row no press went to, an item view takes as a press and opens nothing
            if (click == RowClick::Double) {
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
            } else if (click == RowClick::Ctrl)
                QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
            return true;
        }
        return false;
    }

    // A step "#words": the tab page whose title starts with them brought up, as a click
    // on its tab does.
    static bool pickTab(QWidget* d, const QString& words)
    {
        for (QTabBar* bar : d->findChildren<QTabBar*>())
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isVisible() && bar->tabText(i).remove(QLatin1Char('&')).startsWith(words)) {
                    bar->setCurrentIndex(i);
                    return true;
                }
        return false;
    }

    // The entry of a right-click menu of the window whose words start with the step's;
    // none where a button in view has the step's words for its whole caption (the view
    // "汇总表" beside the export entry "汇总表(&Y)").
    static QAction* entryIn(QWidget* d, const QString& step)
    {
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
            if (b->window() == d && b->isVisible() && b->text().remove(QLatin1Char('&')) == step)
                return nullptr;
        for (QMenu* menu : d->findChildren<QMenu*>())
            for (QAction* a : menu->actions())
                if (!a->menu() && a->isEnabled() && a->text().remove(QLatin1Char('&')).startsWith(step))
                    return a;
        return nullptr;
    }

    QAbstractButton* stepIn(QWidget* d, const QString& step)
    {
        QAbstractButton* found = nullptr;
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            const QString caption = b->text().remove(QLatin1Char('&'));
            if (b->window() != d || !(caption.startsWith(step) || b->objectName() == step))
                continue;
            if (caption == step && b->isVisible())
                return b;   // "删除" beside "删除全部"
            if (!found || b->isVisible())
                found = b;
        }
        return found;
    }

    // The last row of each list of the window made the current one, as a click on it does.
    static void pickLastRows(QDialog* d)
    {
        for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>()) {
            if (!v->isVisible() || !v->model() || v->model()->rowCount() == 0)
                continue;
            const QModelIndex last = v->model()->index(v->model()->rowCount() - 1, 0);
            if (v->currentIndex().row() != last.row())
                v->setCurrentIndex(last);
        }
    }

    // The button in view, its window up again if a press before closed it.
    static bool showOn(QWidget* d, QWidget* b)
    {
        if (!d->isVisible())
            testing_support::showActive(d);
        for (QWidget* at = b; at && at != d; at = at->parentWidget())
            if (auto* pages = qobject_cast<QStackedWidget*>(at->parentWidget()))
                pages->setCurrentWidget(at);
        if (QApplication::activeWindow() != d)
            testing_support::showActive(d);
        return b->isVisible() && b->isEnabled();
    }

    // The box shown as the program shows it, modal in its own loop; while it is up a
    // scanner sends the code, then the clerk presses Escape.
    int scanAtBox(const ui::MessageRequest& req)
    {
        QPointer<QWidget> under = QApplication::activeWindow();
        std::unique_ptr<QMessageBox> box(ui::newMessageBox(req));
        QString fault = QStringLiteral("it never showed");
        QTimer::singleShot(0, box.get(), [&] {
            testing_support::showActive(box.get());
            // the keyboard is the box's, as the window system gives it to the window shown last
            const auto hasKeyboard = [&] {
                QWidget* f = QApplication::focusWidget();
                return f && f->window() == box.get();
            };
            for (int i = 0; i < 5 && !hasKeyboard(); ++i) {
                QTest::qWait(10);
                testing_support::showActive(box.get());
            }
            const QString text = box->text();
            const int held = ui::pendingScans();
            const qint64 changes = rowsWritten();
            const bool typed = hasKeyboard() && testing_support::scanKeys(kCode, 8);
            QTest::qWait(3 * ui::kScanKeyGapMs);
            fault = !box->isVisible()           ? QStringLiteral("the scan answered or closed it")
                    : box->text() != text       ? QStringLiteral("the scan changed its text")
                    : rowsWritten() != changes  ? QStringLiteral("rows were written while it was up")
                                                : QString();
            if (!typed)
                fault = QStringLiteral("it never had the keyboard");
            else if (ui::pendingScans() <= held)
                m_toTell << req.text;   // not held for a document: it must be told
            if (box->isVisible())
                QTest::keyClick(box.get(), Qt::Key_Escape);
            if (box->isVisible()) {
                fault += QStringLiteral("Escape did not close it");
                box->reject();
            }
        });
        box->exec();
        if (!fault.isEmpty())
            faults << QStringLiteral("%1 “%2”: %3").arg(scanned.value(req.text), req.text, fault);
        if (under && under->isVisible())
            testing_support::showActive(under);
        return ui::messageAnswer(*box, req);
    }

    // The clerk's press is done, with the presses it made in the windows it opened: the
    // codes held go to their documents, and the ones that reach none are told.
    void settle()
    {
        m_settling = true;
        (void)QTest::qWaitFor([] { return ui::pendingScans() == 0; }, 2000);
        (void)QTest::qWaitFor([this] { return m_told >= m_toTell.size(); }, 1000);
        m_settling = false;
        if (ui::pendingScans() != 0)
            faults << m_route + QStringLiteral(": a code held at a box never reached its document");
        if (m_told < m_toTell.size())
            faults << m_route + QStringLiteral(": %1 of the codes scanned at “%2” reached no document and %3 told")
                                    .arg(m_toTell.size())
                                    .arg(m_toTell.join(QStringLiteral("”, “")))
                                    .arg(m_told);
        m_told = 0;
        m_toTell.clear();
    }
};

// A clerk's way to a box the button walk does not take: a window opened as its menu
// opens it (or a dialog made for the route, as its window makes it when a goods item is
// picked, or the main window, as the login leaves it), then its steps taken in order.
// A step is
//   a caption's start: that button pressed (one in view before a right-click menu's
//     entry of the same words), or that entry picked; a button's name picks one of two
//     captioned alike;
//   "box=text": typed into the box of that name at a person's pace (a choice box the
//     clerk cannot type into: the item showing the text picked); "box=text⏎": then
//     Return pressed in it, as a code typed by hand is entered; "=text" into the box
//     that has the cursor;
//   "@words": the row showing them picked; "@@words": that row opened by a double click;
//     "@-words": that row left unselected by a click with Ctrl held;
//   "#words": the tab page whose title starts with them brought up;
//   "^name": the control of that name clicked (a "…" button, a link drawn as a label);
//   "<path": the file the next open dialog is answered with;
//   "?是" ("?否", "?确定", "?取消"): the box the step before raised answered so once the
//     scan is done (without it the walk answers what changes nothing).
// `raises` holds the box's words: the route fails if no box with them came up while it
// was walked. `before` writes the rows the route needs first.
struct ScanRoute {
    QString window;
    std::function<QWidget*()> dialog = {};
    QStringList steps = {};
    QString raises = {};
    std::function<void()> before = {};
};

// Each part of the program's routes, its table made when the file holds what the part
// starts from (one of each kind, seedOneOfEach), so that it may name the seeded rows.
struct ScanRoutePart {
    const char* name;
    std::vector<ScanRoute> (*routes)();
};
std::vector<ScanRoute> stockScanRoutes();
std::vector<ScanRoute> purchaseSalesScanRoutes();
std::vector<ScanRoute> accountsScanRoutes();
std::vector<ScanRoute> masterRetailScanRoutes();
std::vector<ScanRoute> shellScanRoutes();
inline const ScanRoutePart kScanRouteParts[] = {
    {"Stock", stockScanRoutes},           {"PurchaseSales", purchaseSalesScanRoutes}, {"Accounts", accountsScanRoutes},
    {"MasterRetail", masterRetailScanRoutes}, {"Shell", shellScanRoutes},
};

// The routes walked one after another; a route that raised no box with its words is
// a fault of the walk's.
void walkScanRoutes(ScanAtEveryMessage& walk, const std::vector<ScanRoute>& routes);

} // namespace shell_test
