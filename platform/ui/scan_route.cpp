#include "platform/ui/scan_route.h"
#include "platform/ui/enter_way.h"
#include "platform/ui/figure_focus.h"
#include "platform/ui/figure_limits.h"
#include "platform/ui/hooks.h"
#include "platform/ui/screen_fit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleValidator>
#include <QElapsedTimer>
#include <QHash>
#include <QIntValidator>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextEdit>
#include <QTimer>

namespace ui {

namespace {

// What a run of keys is typed at.
enum class Target {
    ScanBox,   // a box the scanner reads codes into: keys go in, the box reads them
    Text,      // any other text box: keys go in, a scan stays there
    Held,      // a figure, a choice, a question, a button, a list: held until known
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

bool numberValidator(const QLineEdit* e)
{
    const QValidator* v = e->validator();
    if (qobject_cast<const QIntValidator*>(v) || qobject_cast<const QDoubleValidator*>(v))
        return true;
    // A pattern that takes a figure with a decimal point and no letter ("-?\\d*\\.?\\d*", a
    // rate, a discount) is a number box too; digits alone are a code's (a phone, a card).
    if (!v)
        return false;
    QString figure = QStringLiteral("1.5"), letter = QStringLiteral("a");
    int at = 0;
    return v->validate(figure, at) == QValidator::Acceptable && v->validate(letter, at) == QValidator::Invalid;
}

// The window an input event's handler acts for: the widget's own, or for a shortcut
// the window of the widget that owns it.
QWidget* windowOf(QObject* receiver)
{
    for (QObject* o = receiver; o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<QWidget*>(o)->window();
    return QApplication::activeWindow();
}

// A key held with Alt (not AltGr, which comes with Ctrl or without Alt) that carries a
// character, pressed in a box that takes text. Alt with a letter is a command key, a
// button's mnemonic; Qt's text boxes take the letter of any key not held with Ctrl, so one
// no shortcut took (Alt+N where no "(&N)" is shown) would be typed into the box.
bool altTextKey(QObject* receiver, const QKeyEvent* ke)
{
    const Qt::KeyboardModifiers m = ke->modifiers();
    if (!(m & Qt::AltModifier) || (m & Qt::ControlModifier) || ke->text().isEmpty() || !ke->text().at(0).isPrint())
        return false;
    return qobject_cast<QLineEdit*>(receiver) || qobject_cast<QAbstractSpinBox*>(receiver) ||
           qobject_cast<QComboBox*>(receiver) || qobject_cast<QTextEdit*>(receiver) ||
           qobject_cast<QPlainTextEdit*>(receiver);
}

bool isInputEvent(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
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
    bool keyPress(QWidget* receiver, QKeyEvent* ke)
    {
        if (isModifierKey(ke->key()))
            return false;   // a scanner shifts its capitals too: no part of the run's timing
        QWidget* to = typingWidget(receiver);
        const qint64 gap = gapBefore(ke);
        m_lastTs = ke->timestamp();
        const bool fast = gap >= 0 && gap <= kScanKeyGapMs;
        const auto mods = ke->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        const bool isReturn = (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
        if (isReturn) {
            // A scanner ends its run with Return at once; a slower device's Return still
            // belongs to the run a moment later, as no person types such a run.
            const bool scanned = to == m_runTarget && scanPace() && gap >= 0 && gap <= kScanReturnGraceMs;
            if (scanned) {
                if (m_target == Target::Held) {
                    takeScan();
                    return true;
                }
                if (m_target == Target::ScanBox)
                    standAlone();
                clearRun();
                return false;   // the box's own Return: a scan box reads it, a text box moves on
            }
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
        m_lateReturnUntil = 0;
        const QString t = ke->text();
        const bool codeChar = mods == Qt::NoModifier && !ke->isAutoRepeat() && t.size() == 1 &&
                              t.at(0).unicode() > 0x20 && t.at(0).unicode() < 0x7f;
        if (!codeChar) {
            endRun();
            return false;
        }
        if (m_chars.isEmpty())
            startRun(to);
        else
            m_gapSum += gap;
        m_chars += t;
        if (m_target != Target::Held)
            return false;   // a text box takes the keys as they come
        // A figure, a choice, a question, a button: a scanner's keys must not reach it,
        // so none goes on until a pause or a Return tells a person from a scanner.
        m_held.append({to, ke->key(), ke->modifiers(), t});
        m_flush.start(kScanKeyGapMs + 10);
        return true;
    }

    void keyDone(const QKeyEvent* ke)
    {
        if (!isModifierKey(ke->key()))
            m_lastEnd = m_clock.elapsed();
    }

    // An input event's handler begins or ends in a window: scans for that window's box
    // wait until none runs there (a save that asked first, a picker that takes a line).
    void enterInput(QWidget* window) { m_inputWindows.append(window); }
    void leaveInput()
    {
        if (!m_inputWindows.isEmpty())
            m_inputWindows.removeLast();
        if (!m_queue.isEmpty())
            drainSoon();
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
            drainSoon();
    }

    void registerBox(QLineEdit* box, std::function<void()> read, bool home)
    {
        m_boxes.insert(box, std::move(read));
        if (!home)
            m_notHome.insert(box);
        connect(box, &QObject::destroyed, this, [this, box] {
            m_boxes.remove(box);
            m_notHome.remove(box);
        });
    }

    // Return in a scan box (inside that key's own handler).
    void submit(QLineEdit* box)
    {
        if (!queuedFor(box) && !waits(box, 1)) {
            read(box);
            drain();
            return;
        }
        m_queue.append({box, nullptr, box->text()});
        box->clear();
        drain();
    }

    int pending() const { return int(m_queue.size()); }
    int held() const { return int(m_held.size()); }

    const QEvent* m_replay = nullptr;   // the held key being handed on now

private:
    // A completer's list stands for the box it completes: it hands the keys on there.
    static QWidget* typingWidget(QWidget* to)
    {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup && (popup == to || popup->isAncestorOf(to)) && qobject_cast<QLineEdit*>(popup->focusProxy()))
            return popup->focusProxy();
        return to;
    }

    Target targetOf(QWidget* w) const
    {
        if (qobject_cast<QMessageBox*>(w->window()))
            return Target::Held;
        if (QWidget* popup = QApplication::activePopupWidget(); popup && popup != w && !popup->isAncestorOf(w) &&
                                                               popup->focusProxy() != w)
            return Target::Held;   // a menu is up
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (m_boxes.contains(e))
                return Target::ScanBox;
            if (e->isReadOnly())
                return Target::Held;
            QWidget* parent = e->parentWidget();
            if (parent && qobject_cast<QAbstractSpinBox*>(parent))
                return Target::Held;   // the text of a spin or date box
            if (parent && qobject_cast<QComboBox*>(parent))
                return Target::Text;
            return holdsFigure(e) ? Target::Held : Target::Text;
        }
        if (qobject_cast<QAbstractSpinBox*>(w))
            return Target::Held;
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->isEditable() && c->lineEdit() && !c->lineEdit()->isReadOnly() ? Target::Text : Target::Held;
        if (auto* t = qobject_cast<QTextEdit*>(w))
            return t->isReadOnly() ? Target::Held : Target::Text;
        if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            return t->isReadOnly() ? Target::Held : Target::Text;
        return Target::Held;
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

    void startRun(QWidget* to)
    {
        m_runTarget = to;
        m_target = targetOf(to);
        m_gapSum = 0;
        m_start = {};
        if (m_target == Target::ScanBox) {
            auto* e = static_cast<QLineEdit*>(to);
            m_start.text = e->text();
            m_start.at = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
            m_start.replaced = e->hasSelectedText() ? int(e->selectedText().size()) : 0;
        }
    }

    // The run so far is a scanner's: long enough, each key within the gap (the run
    // ends otherwise), and at a device's pace.
    bool scanPace() const
    {
        const qsizetype n = m_chars.size();
        if (n < kScanMinChars)
            return false;
        return n >= kScanLongRun || m_gapSum <= qint64(kScanMeanGapMs) * (n - 1);
    }

    // A scan into a scan box is the box's whole text: a code left from a refusal
    // before it does not run on into it.
    void standAlone()
    {
        auto* e = qobject_cast<QLineEdit*>(m_runTarget.data());
        if (!e)
            return;
        const QString now = e->text();
        const qsizetype typed = now.size() - m_start.text.size() + m_start.replaced;
        if (typed <= 0 || typed >= now.size() || m_start.at + typed > now.size())
            return;
        e->setText(now.mid(m_start.at, typed));
    }

    // The run ends without its Return. A held run only a scanner types so fast is a
    // scan all the same (its Return, if it comes late, is then no answer either);
    // anything else was typed.
    void endRun()
    {
        if (m_target == Target::Held && !m_held.isEmpty() && scanPace()) {
            takeScan();
            m_lateReturnUntil = m_clock.elapsed() + kScanReturnGraceMs;
            return;
        }
        endRunAsTyped();
    }

    void clearRun()
    {
        m_chars.clear();
        m_held.clear();
        m_gapSum = 0;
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
            // Only this key passes unrouted: a notice or a question it opens (a figure
            // the box cannot take) is up while the clerk's next keys, and a scanner's,
            // come in, and those pass the route as at any notice.
            const QEvent* outer = m_replay;
            m_replay = &press;
            QCoreApplication::sendEvent(to, &press);
            m_replay = outer;
        }
    }

    // The run and its Return are a scan: none of its keys was delivered; the code goes
    // to the scan box, or nowhere.
    void takeScan()
    {
        const QString code = m_chars;
        const bool atQuestion = m_runTarget && qobject_cast<QMessageBox*>(m_runTarget->window());
        clearRun();
        const Home h = findHome();
        if (!h.box) {
            // At a question the clerk may not hear the beep for the answer awaited, and
            // the code would be lost unseen: say which one it was once the question is
            // gone. Anywhere else the beep is answer enough.
            if (atQuestion)
                lose(code);
            else
                QApplication::beep();
            return;
        }
        m_queue.append({h.box, h.blocker, code});
        drainSoon();
    }

    QLineEdit* scanBoxIn(const QWidget* window) const
    {
        QLineEdit* first = nullptr;
        for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
            QLineEdit* b = it.key();
            if (b->window() != window || !b->isVisible() || !b->isEnabled() || m_notHome.contains(b))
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

    bool queuedFor(const QLineEdit* box) const
    {
        for (const Pending& p : m_queue)
            if (p.box == box)
                return true;
        return false;
    }

    // A handler of the box's window still runs (beyond `own` input events of its own,
    // the Return being handled): what it does comes first.
    bool waits(const QLineEdit* box, int own) const
    {
        const QWidget* w = box->window();
        for (const QPointer<QWidget>& r : m_reading)
            if (r == w)
                return true;
        int n = 0;
        for (const QPointer<QWidget>& i : m_inputWindows)
            if (i == w)
                ++n;
        return n > own;
    }

    bool blocked(const Pending& p) const
    {
        if (p.blocker && p.blocker->isVisible())
            return true;
        if (QApplication::activePopupWidget())
            return true;
        const QWidget* modal = QApplication::activeModalWidget();
        return (modal && modal != p.box->window()) || waits(p.box, 0);
    }

    void read(QLineEdit* box)
    {
        QPointer<QWidget> window = box->window();
        m_reading.append(window);
        m_lastRead = box;
        const std::function<void()> fn = m_boxes.value(box);
        if (fn)
            fn();
        m_reading.removeOne(window);
        m_reading.removeAll(nullptr);
    }

    // A scan held for a scan box that went, or read at a question with none to go
    // to, reaches no document: the clerk hears a beep and is told which code it was
    // once no question or menu is up, so the code can be scanned again.
    void lose(const QString& code)
    {
        QApplication::beep();
        m_lost.append(code);
        QTimer::singleShot(0, this, [this] { tellLost(); });
    }

    void tellLost()
    {
        if (m_lost.isEmpty() || m_telling)
            return;
        const QWidget* modal = QApplication::activeModalWidget();
        if (qobject_cast<const QMessageBox*>(modal) || QApplication::activePopupWidget()) {
            QTimer::singleShot(50, this, [this] { tellLost(); });
            return;
        }
        QStringList quoted;
        for (const QString& c : std::as_const(m_lost))
            quoted << QStringLiteral("“%1”").arg(c);
        m_lost.clear();
        m_telling = true;
        showMsg(QStringLiteral("条码%1没有录入任何单据，请重新扫描！").arg(quoted.join(QStringLiteral("、"))));
        m_telling = false;
        tellLost();   // codes lost while the notice was up
    }

    void drainSoon()
    {
        if (m_drainQueued)
            return;
        m_drainQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_drainQueued = false;
            drain();
        });
    }

    // Hands the kept scans to their boxes while nothing holds them up: each box's in
    // order; a box that must wait holds only its own.
    void drain()
    {
        for (bool again = true; again;) {
            again = false;
            QList<const QLineEdit*> waiting;
            for (int i = 0; i < m_queue.size(); ++i) {
                Pending p = m_queue.at(i);
                if (!p.box || !p.box->isVisible() || !p.box->isEnabled()) {
                    const Home h = findHome();   // its window went: the one under it reads it
                    if (!h.box) {
                        m_queue.removeAt(i--);
                        lose(p.code);
                        continue;
                    }
                    m_queue[i].box = p.box = h.box;
                    m_queue[i].blocker = p.blocker = h.blocker;
                }
                if (waiting.contains(p.box) || blocked(p)) {
                    waiting.append(p.box);
                    continue;
                }
                m_queue.removeAt(i);
                p.box->setFocus(Qt::OtherFocusReason);
                p.box->setText(p.code);
                read(p.box);
                again = true;   // the read may have changed what is up: look again
                break;
            }
        }
        if (m_queue.isEmpty())
            m_poll.stop();
        else if (!m_poll.isActive())
            m_poll.start();
    }

    struct StartState {
        QString text;
        int at = 0;
        int replaced = 0;
    };

    QElapsedTimer m_clock;
    qint64 m_lastEnd = -1;
    ulong m_lastTs = 0;
    QPointer<QWidget> m_runTarget;   // the widget the run's keys went to
    Target m_target = Target::Text;
    StartState m_start;         // a scan box's text when the run began
    QString m_chars;            // the code characters of the run so far
    qint64 m_gapSum = 0;        // the gaps between them
    QList<HeldKey> m_held;      // its keys held back
    QTimer m_flush;
    qint64 m_lateReturnUntil = 0;   // a Return before this belongs to the scan taken last
    QList<Pending> m_queue;
    QStringList m_lost;         // codes that reached no document, not yet told
    bool m_telling = false;
    QTimer m_poll;
    bool m_drainQueued = false;
    QList<QPointer<QWidget>> m_inputWindows;   // windows whose input handlers run, innermost last
    QList<QPointer<QWidget>> m_reading;        // windows whose scan box reads a code now
    QHash<QLineEdit*, std::function<void()>> m_boxes;
    QSet<QLineEdit*> m_notHome;   // search boxes: read what is typed into them only
    QPointer<QLineEdit> m_lastRead;
    QList<QPointer<QWidget>> m_order;   // shown windows, most recently active first
};

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    switch (type) {
    case QEvent::WindowActivate:
        if (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())
            Route::get().windowShown(static_cast<QWidget*>(receiver));
        return QApplication::notify(receiver, event);
    case QEvent::Show: {
        // Every dialog, the program's and Qt's own, is placed as it shows (where Qt
        // centres it) and before the window system maps it: whole on the screen.
        const QPointer<QDialog> dialog = qobject_cast<QDialog*>(receiver);
        const bool done = QApplication::notify(receiver, event);
        if (dialog && dialog->isWindow() && !event->spontaneous())
            keepOnScreen(dialog);
        return done;
    }
    case QEvent::Hide:
        if (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())
            Route::get().windowHidden();
        return QApplication::notify(receiver, event);
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const bool done = QApplication::notify(receiver, event);
        if (receiver->isWidgetType())
            figureFocusChanged(static_cast<QWidget*>(receiver), static_cast<QFocusEvent*>(event));
        return done;
    }
    default:
        break;
    }
    if (!isInputEvent(type) || (type != QEvent::Shortcut && !receiver->isWidgetType()))
        return QApplication::notify(receiver, event);
    if (type == QEvent::KeyPress && altTextKey(receiver, static_cast<QKeyEvent*>(event))) {
        // the key goes on without its character: the box ignores it, the window may bind it
        const auto* alt = static_cast<QKeyEvent*>(event);
        QKeyEvent bare(QEvent::KeyPress, alt->key(), alt->modifiers(), alt->nativeScanCode(), alt->nativeVirtualKey(),
                       alt->nativeModifiers(), QString(), alt->isAutoRepeat(), alt->count());
        const bool done = QApplication::notify(receiver, &bare);
        event->setAccepted(bare.isAccepted());
        return done;
    }
    Route& r = Route::get();
    const bool routed = type == QEvent::KeyPress && event != r.m_replay && event->spontaneous();
    auto* ke = static_cast<QKeyEvent*>(event);
    if (routed && r.keyPress(static_cast<QWidget*>(receiver), ke)) {
        r.keyDone(ke);
        return true;
    }
    r.enterInput(windowOf(receiver));
    std::optional<FigureKey> figure;
    if (type == QEvent::KeyPress) {
        // Enter on a button moves on in the window, whatever the button would do with it.
        if (QWidget* form = formTakingReturnAt(receiver, ke))
            receiver = form;
        figure = figureKeyBefore(receiver, ke);
    }
    const QPointer<QObject> alive = receiver;
    const bool done = QApplication::notify(receiver, event);
    r.leaveInput();
    if (figure)
        figureKeyAfter(*figure);
    if ((type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) && alive)
        figureClicked(static_cast<QWidget*>(receiver), static_cast<QMouseEvent*>(event));
    if (routed)
        r.keyDone(ke);
    return done;
}

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

int pendingScans() { return Route::get().pending(); }
int heldKeys() { return Route::get().held(); }

void setFigureBox(QLineEdit* box) { box->setProperty("figureBox", true); }
bool isFigureBox(const QLineEdit* box) { return box && box->property("figureBox").toBool(); }

bool holdsFigure(const QLineEdit* box)
{
    return box && (isFigureBox(box) || numberValidator(box) || (box->alignment() & Qt::AlignRight));
}

namespace scanroute {
void registerBox(QLineEdit* box, std::function<void()> read, bool home)
{
    Route::get().registerBox(box, std::move(read), home);
}
void submit(QLineEdit* box) { Route::get().submit(box); }
} // namespace scanroute

} // namespace ui
