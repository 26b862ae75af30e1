#include "platform/ui/scan_route.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QVariant>

namespace ui {

namespace {

// A text box as it was before a run typed into it.
struct BoxState {
    QPointer<QLineEdit> edit;
    QPointer<QAbstractSpinBox> spin;   // the spin or date box the edit belongs to
    QString text;
    int cursor = 0;
    int selStart = -1;
    int selLength = 0;
    QVariant value;                    // the spin or date box's value
};

struct HeldKey {
    QPointer<QWidget> to;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

struct Pending {
    QPointer<QLineEdit> box;
    QPointer<QWidget> blocker;   // the dialog the scan was read over, if any
    QString code;
};

// Where a scan goes now: the scan box, and what is up over its window.
struct Home {
    QLineEdit* box = nullptr;
    QWidget* blocker = nullptr;
};

QLineEdit* editOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e;
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable())
        return c->lineEdit();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->findChild<QLineEdit*>();
    return nullptr;
}

QAbstractSpinBox* spinOf(QWidget* w)
{
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s;
    return w ? qobject_cast<QAbstractSpinBox*>(w->parentWidget()) : nullptr;
}

class Route : public QObject {
public:
    Route()
    {
        m_clock.start();
        m_flush.setSingleShot(true);
        connect(&m_flush, &QTimer::timeout, this, [this] { endRun(); });
        m_poll.setInterval(50);
        connect(&m_poll, &QTimer::timeout, this, [this] { drain(); });
    }

    static Route& get()
    {
        static Route* r = new Route;   // lives as long as the process: boxes come and go
        return *r;
    }

    // True when the key press was taken by the route and goes no further now.
    bool keyPress(QWidget* to, QKeyEvent* ke)
    {
        if (isModifierKey(ke->key()))
            return false;   // a scanner shifts its capitals too: no part of the run's timing
        const qint64 gap = gapBefore(ke);
        m_lastTs = ke->timestamp();
        const bool fast = gap >= 0 && gap <= kScanKeyGapMs;
        const auto mods = ke->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        const bool isReturn = (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
        if (isReturn) {
            // A scanner ends its run with Return at once; a slower device's Return still
            // belongs to the run a moment later, as no person types such a run.
            const bool scanned = to == m_runTarget && m_chars.size() >= kScanMinChars && gap >= 0 &&
                                 gap <= kScanReturnGraceMs;
            if (scanned && takeScan())
                return true;
            if (m_chars.isEmpty() && m_clock.elapsed() < m_lateReturnUntil) {
                m_lateReturnUntil = 0;   // the late Return of a run already taken as a scan
                return true;
            }
            endRun();
            return false;
        }
        // A scanner types its whole code into one widget: another widget, or a pause,
        // ends the run.
        if (!m_chars.isEmpty() && (!fast || to != m_runTarget))
            endRun();
        m_runTarget = to;
        m_lateReturnUntil = 0;
        const QString t = ke->text();
        const bool codeChar = mods == Qt::NoModifier && !ke->isAutoRepeat() && t.size() == 1 &&
                              t.at(0).unicode() > 0x20 && t.at(0).unicode() < 0x7f;
        if (!codeChar) {
            endRun();
            return false;
        }
        if (isScanBox(to)) {
            endRunAsTyped();   // the box reads its own codes
            return false;
        }
        const bool question = qobject_cast<QMessageBox*>(to->window()) || QApplication::activePopupWidget();
        QLineEdit* edit = question ? nullptr : editOf(to);
        if (edit && !edit->isReadOnly()) {
            if (!findHome().box) {
                endRunAsTyped();   // nothing reads scans here: typing as it is
                return false;
            }
            keepState(to, edit);
            m_chars += t;
            return false;
        }
        // A question, a button, a list: a scanner's keys must not reach them.
        m_chars += t;
        m_held.append({to, ke->key(), ke->modifiers(), t});
        m_flush.start(kScanKeyGapMs + 10);
        return true;
    }

    void keyDone(const QKeyEvent* ke)
    {
        if (!isModifierKey(ke->key()))
            m_lastEnd = m_clock.elapsed();
    }

    // A window active again after a picker, a line dialog or a question over it: the
    // focus left on a button (the toolbar action that opened it) goes back to the scan
    // box, where the clerk's next scan and the next code typed by hand belong.
    void windowShown(QWidget* w)
    {
        m_order.removeIf([w](const QPointer<QWidget>& o) { return !o || o == w; });
        m_order.prepend(w);
        QWidget* f = w->focusWidget();
        if (f && !qobject_cast<QAbstractButton*>(f))
            return;
        if (QLineEdit* box = scanBoxIn(w))
            box->setFocus(Qt::ActiveWindowFocusReason);
    }

    void windowHidden()
    {
        if (!m_queue.isEmpty())
            QTimer::singleShot(0, this, [this] { drain(); });
    }

    void registerBox(QLineEdit* box, std::function<void()> read)
    {
        m_boxes.insert(box, std::move(read));
        connect(box, &QObject::destroyed, this, [this, box] { m_boxes.remove(box); });
    }

    void submit(QLineEdit* box)
    {
        if (m_queue.isEmpty() && m_busy == 0) {
            read(box);
            drain();
            return;
        }
        m_queue.append({box, nullptr, box->text()});
        box->clear();
        drain();
    }

    int pending() const { return int(m_queue.size()); }

private:
    bool isScanBox(QWidget* w) const
    {
        auto* e = qobject_cast<QLineEdit*>(w);
        return e && m_boxes.contains(e);
    }

    static bool isModifierKey(int key)
    {
        switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return true;
        default:
            return false;
        }
    }

    // The milliseconds since the key before (-1 for the first): by the window
    // system's clock where it stamps its events (keys queued while the program was
    // busy keep their real spacing), else since the key before was handled.
    qint64 gapBefore(const QKeyEvent* ke) const
    {
        if (m_lastEnd < 0)
            return -1;
        const ulong ts = ke->timestamp();
        if (ts != 0 && m_lastTs != 0)
            return ts >= m_lastTs ? qint64(ts - m_lastTs) : -1;
        return m_clock.elapsed() - m_lastEnd;
    }

    // The run ends without its Return. A run held from a question, a button or a list
    // that only a scanner types so fast is a scan all the same (its Return, if it comes
    // late, is then no answer either); anything else was typed.
    void endRun()
    {
        if (m_chars.size() >= kScanMinChars && !m_held.isEmpty() && m_states.isEmpty()) {
            takeScan();
            m_lateReturnUntil = m_clock.elapsed() + kScanReturnGraceMs;
            return;
        }
        endRunAsTyped();
    }

    void keepState(QWidget* to, QLineEdit* edit)
    {
        for (const BoxState& s : m_states)
            if (s.edit == edit)
                return;
        BoxState s;
        s.edit = edit;
        s.text = edit->text();
        s.cursor = edit->cursorPosition();
        if (edit->hasSelectedText()) {
            s.selStart = edit->selectionStart();
            s.selLength = int(edit->selectedText().size());
        }
        s.spin = spinOf(to == edit ? edit : to);
        if (auto* sb = qobject_cast<QSpinBox*>(s.spin.data()))
            s.value = sb->value();
        else if (auto* db = qobject_cast<QDoubleSpinBox*>(s.spin.data()))
            s.value = db->value();
        else if (auto* de = qobject_cast<QDateTimeEdit*>(s.spin.data()))
            s.value = de->dateTime();
        m_states.append(s);
    }

    void putStatesBack()
    {
        for (const BoxState& s : m_states) {
            if (!s.edit)
                continue;
            if (auto* sb = qobject_cast<QSpinBox*>(s.spin.data()))
                sb->setValue(s.value.toInt());
            else if (auto* db = qobject_cast<QDoubleSpinBox*>(s.spin.data()))
                db->setValue(s.value.toDouble());
            else if (auto* de = qobject_cast<QDateTimeEdit*>(s.spin.data()))
                de->setDateTime(s.value.toDateTime());
            if (s.edit->text() != s.text)
                s.edit->setText(s.text);
            if (s.selStart >= 0)
                s.edit->setSelection(s.selStart, s.selLength);
            else
                s.edit->setCursorPosition(s.cursor);
        }
    }

    void clearRun()
    {
        m_chars.clear();
        m_held.clear();
        m_states.clear();
        m_flush.stop();
    }

    // The run was a person's typing: its held keys reach their widgets now, in order.
    void endRunAsTyped()
    {
        const QList<HeldKey> held = m_held;
        clearRun();
        for (const HeldKey& k : held) {
            QWidget* to = k.to && k.to->isVisible() && k.to->isEnabled() ? k.to.data() : QApplication::focusWidget();
            if (!to)
                continue;
            QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
            m_replaying = true;
            QCoreApplication::sendEvent(to, &press);
            m_replaying = false;
        }
    }

    // The run and its Return are a scan: nothing of it stays where it was typed.
    bool takeScan()
    {
        const QString code = m_chars;
        putStatesBack();
        clearRun();
        const Home h = findHome();
        if (!h.box) {
            QApplication::beep();
            return true;
        }
        m_queue.append({h.box, h.blocker, code});
        drain();
        return true;
    }

    QLineEdit* scanBoxIn(const QWidget* window) const
    {
        QLineEdit* first = nullptr;
        for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
            QLineEdit* b = it.key();
            if (b->window() != window || !b->isVisible() || !b->isEnabled())
                continue;
            if (window->focusWidget() == b || b == m_lastRead)
                return b;
            if (!first)
                first = b;
        }
        return first;
    }

    // The scan box of the topmost shown window that has one, and what is over it.
    Home findHome() const
    {
        QWidget* top = QApplication::activePopupWidget();
        if (!top)
            top = QApplication::activeModalWidget();
        if (!top)
            top = QApplication::activeWindow();
        if (!top && QApplication::focusWidget())
            top = QApplication::focusWidget()->window();
        QList<QWidget*> windows;
        if (top)
            windows << top;
        for (const QPointer<QWidget>& w : m_order)
            if (w && w != top && w->isVisible())
                windows << w;
        for (QWidget* w : windows)
            if (QLineEdit* box = scanBoxIn(w))
                return {box, w == top ? nullptr : top};
        return {};
    }

    bool blocked(const Pending& p) const
    {
        if (p.blocker && p.blocker->isVisible())
            return true;
        if (QApplication::activePopupWidget())
            return true;
        const QWidget* modal = QApplication::activeModalWidget();
        return modal && p.box && modal != p.box->window();
    }

    void read(QLineEdit* box)
    {
        ++m_busy;
        m_lastRead = box;
        const std::function<void()> fn = m_boxes.value(box);
        if (fn)
            fn();
        --m_busy;
    }

    // Hands the kept scans to their boxes, in order, while nothing holds them up.
    void drain()
    {
        if (m_draining || m_busy > 0)
            return;
        m_draining = true;
        while (!m_queue.isEmpty()) {
            Pending p = m_queue.first();
            if (!p.box || !p.box->isVisible() || !p.box->isEnabled()) {
                const Home h = findHome();   // its window went: the one under it reads it
                if (!h.box) {
                    m_queue.removeFirst();
                    QApplication::beep();
                    continue;
                }
                m_queue.first().box = p.box = h.box;
                m_queue.first().blocker = p.blocker = h.blocker;
            }
            if (blocked(p))
                break;
            m_queue.removeFirst();
            p.box->setFocus(Qt::OtherFocusReason);
            p.box->setText(p.code);
            read(p.box);
        }
        m_draining = false;
        if (m_queue.isEmpty())
            m_poll.stop();
        else if (!m_poll.isActive())
            m_poll.start();
    }

public:
    bool m_replaying = false;

private:
    QElapsedTimer m_clock;
    qint64 m_lastEnd = -1;
    ulong m_lastTs = 0;
    QPointer<QWidget> m_runTarget;   // the widget the run's keys went to
    QString m_chars;            // the code characters of the run so far
    QList<HeldKey> m_held;      // its keys held back from a question or a button
    QList<BoxState> m_states;   // the text boxes it typed into, as they were
    QTimer m_flush;
    qint64 m_lateReturnUntil = 0;   // a Return before this belongs to the scan taken last
    QList<Pending> m_queue;
    QTimer m_poll;
    int m_busy = 0;
    bool m_draining = false;
    QHash<QLineEdit*, std::function<void()>> m_boxes;
    QPointer<QLineEdit> m_lastRead;
    QList<QPointer<QWidget>> m_order;   // shown windows, most recently active first
};

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        Route& r = Route::get();
        if (r.m_replaying || !event->spontaneous() || !receiver->isWidgetType())
            break;
        if (r.keyPress(static_cast<QWidget*>(receiver), static_cast<QKeyEvent*>(event))) {
            r.keyDone(static_cast<QKeyEvent*>(event));
            return true;
        }
        const bool done = QApplication::notify(receiver, event);
        r.keyDone(static_cast<QKeyEvent*>(event));
        return done;
    }
    case QEvent::WindowActivate:
        if (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())
            Route::get().windowShown(static_cast<QWidget*>(receiver));
        break;
    case QEvent::Hide:
        if (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())
            Route::get().windowHidden();
        break;
    default:
        break;
    }
    return QApplication::notify(receiver, event);
}

int pendingScans() { return Route::get().pending(); }

namespace scanroute {
void registerBox(QLineEdit* box, std::function<void()> read) { Route::get().registerBox(box, std::move(read)); }
void submit(QLineEdit* box) { Route::get().submit(box); }
} // namespace scanroute

} // namespace ui
