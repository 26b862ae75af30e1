// How the program's date and time boxes take typed digits (ui::DateEdit, ui::TimeEdit).
//
// Qt's own box refuses a digit typed at a clicked cursor (the section would hold three
// digits) and, typed over a selection, reads each digit against the sections it does
// not yet replace, so "20261210" came out as another date. Here the box takes the keys
// itself, section by section, as a clerk types them:
//  - a click puts the cursor in a section, wherever on the box it lands (its frame too;
//    only the calendar's arrow and a time box's own up and down buttons do more); the
//    digits typed replace that section, and
//    once it holds all its digits (or a digit no more can follow) the next section is
//    typed;
//  - over a selection of several sections (ctrl+a) the digits are a whole date, with
//    or without its separators ("20261210", "2026-12-10"): the sections not typed yet
//    show empty;
//  - the box shows what was typed and nothing else; its value changes only to a date
//    typed whole. An entry left unfinished or naming no date (a 31st of February) is
//    refused with a beep when the cursor leaves or Return is pressed, and the box shows
//    its value as it was.
#include "platform/ui/widgets.h"
#include "platform/ui/scan_route.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTableView>

namespace ui {

namespace {

struct Section {
    QChar kind;   // 'y' 'M' 'd' 'H' 'm' 's'
    int start = 0;
    int width = 0;
    QString before;   // the separator in front of it
};

int sectionMax(QChar kind)
{
    switch (kind.unicode()) {
    case 'y': return 9999;
    case 'M': return 12;
    case 'd': return 31;
    case 'H': return 23;
    default: return 59;
    }
}

// The options a date or time box draws itself with (Qt keeps the call protected).
struct DateBoxOptions : QDateTimeEdit {
    static constexpr auto init = &DateBoxOptions::initStyleOption;
};

class DateTimeTyping : public QObject {
public:
    DateTimeTyping(QDateTimeEdit* box, QLineEdit* edit) : QObject(box), m_box(box), m_edit(edit)
    {
        box->installEventFilter(this);
        edit->installEventFilter(this);
        // the wheel rolled over a box does not take the cursor there (and so step it)
        box->setFocusPolicy(Qt::StrongFocus);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_calendarView)
            return e->type() == QEvent::KeyPress && keyAtCalendar(static_cast<QKeyEvent*>(e));
        switch (e->type()) {
        case QEvent::KeyPress:
            return key(static_cast<QKeyEvent*>(e));
        case QEvent::FocusOut:
        case QEvent::Hide:
            finish();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // a click ends the entry; the next digit starts where it put the cursor
            finish();
            if (o == m_box && pressOnBox(static_cast<QMouseEvent*>(e)))
                return true;
            break;
        case QEvent::Wheel:
            // the wheel steps the section the cursor is in, and only in the box the clerk
            // is at: rolled over another box, it scrolls what is under it
            if (o == m_box && !m_box->hasFocus()) {
                e->ignore();
                return true;
            }
            if (o == m_box)
                cursorSectionIsCurrent();
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QList<Section> sections()
    {
        QList<Section> out;
        const QString f = m_box->displayFormat();
        QString sep;
        for (int i = 0; i < f.size();) {
            const QChar c = f.at(i);
            if (QStringLiteral("yMdHhms").contains(c)) {
                int j = i;
                while (j < f.size() && f.at(j) == c)
                    ++j;
                out.append({c == QLatin1Char('h') ? QLatin1Char('H') : c, i, j - i, sep});
                sep.clear();
                i = j;
            } else {
                sep += c;
                ++i;
            }
        }
        m_tail = sep;
        return out;
    }

    bool isSeparator(const QString& t) const
    {
        return t.size() == 1 && (QStringLiteral("-/.: ").contains(t.at(0)));
    }

    bool key(QKeyEvent* ke)
    {
        if (m_box->isReadOnly() || !m_box->isEnabled())
            return false;
        if (m_box->calendarPopup())
            watchCalendar();   // F4 or Alt+Down may drop the calendar down
        const auto mods = ke->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const QString t = ke->text();
        const bool digit = mods == Qt::NoModifier && t.size() == 1 && t.at(0).isDigit() && t.at(0).unicode() < 0x80;
        if (digit) {
            typeDigit(t.at(0).digitValue());
            return true;
        }
        if (mods == Qt::NoModifier && isSeparator(t)) {
            if (m_active)
                nextSection();
            return true;   // a separator is no part of any date by itself
        }
        if (m_active && mods == Qt::NoModifier && (ke->key() == Qt::Key_Backspace || ke->key() == Qt::Key_Delete)) {
            if (!m_buf.isEmpty())
                m_buf.chop(1);
            show();
            return true;
        }
        // Shift, Ctrl or Alt pressed alone is part of the next key (Shift for a colon):
        // the entry goes on
        if (isModifierKey(ke->key()))
            return m_active;
        // Return, Tab, the arrows, ctrl+a ...: the entry ends first, then the box or the
        // window does what the key does
        finish();
        switch (ke->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            cursorSectionIsCurrent();   // the arrows step the section the cursor is in
            break;
        default:
            break;
        }
        return false;
    }

    // A press on the box outside its text: Qt's box with a calendar takes its frame (the
    // strip between the text and the arrow, its top and bottom edges) for its up button
    // and steps the date. Only the arrow (the calendar, or a time box's up and down) does
    // what Qt does; anywhere else the press puts the cursor into the text where it
    // points, as a press on the text does. True when the press was taken here.
    bool pressOnBox(QMouseEvent* me)
    {
        const QPoint at = me->position().toPoint();
        if (m_box->calendarPopup()) {
            QStyleOptionComboBox opt;
            opt.initFrom(m_box);
            opt.editable = true;
            opt.subControls = QStyle::SC_All;
            if (m_box->style()->hitTestComplexControl(QStyle::CC_ComboBox, &opt, at, m_box) == QStyle::SC_ComboBoxArrow) {
                // the arrow is right of the digits: what is typed next is the last section
                watchCalendar();
                if (me->button() == Qt::LeftButton && m_box->isEnabled())
                    placeCursor(int(m_edit->text().size()));
                return false;
            }
        } else {
            QStyleOptionSpinBox opt;
            (m_box->*DateBoxOptions::init)(&opt);
            const QStyle::SubControl part = m_box->style()->hitTestComplexControl(QStyle::CC_SpinBox, &opt, at, m_box);
            if (part == QStyle::SC_SpinBoxUp || part == QStyle::SC_SpinBoxDown)
                return false;
        }
        me->accept();
        if (me->button() != Qt::LeftButton || !m_box->isEnabled())
            return true;
        m_box->setFocus(Qt::MouseFocusReason);
        const QRect r = m_edit->rect();
        QPoint in = m_edit->mapFrom(m_box, at);
        in = QPoint(qBound(r.left(), in.x(), r.right()), r.center().y());
        placeCursor(m_edit->cursorPositionAt(in));
        return true;
    }

    // The calendar dropped down reads digits typed at it as a date of its own, the year
    // first, and takes it after a pause ("05" meant for the day made 2005). Digits typed
    // there close it and are typed into the box, where its cursor is (after a click on
    // the arrow, the last section).
    void watchCalendar()
    {
        if (m_calendarView)
            return;
        QCalendarWidget* calendar = m_box->calendarWidget();
        if (!calendar)
            return;
        calendar->setDateEditEnabled(false);
        m_calendarView = calendar->findChild<QTableView*>();
        if (m_calendarView)
            m_calendarView->installEventFilter(this);
    }

    bool keyAtCalendar(QKeyEvent* ke)
    {
        const QString t = ke->text();
        const auto mods = ke->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (mods != Qt::NoModifier || t.size() != 1 || !t.at(0).isDigit() || t.at(0).unicode() >= 0x80)
            return false;
        const int pos = m_edit->cursorPosition();
        if (QWidget* popup = m_calendarView->window(); popup != m_box->window())
            popup->hide();
        if (!m_box->hasFocus())
            m_box->setFocus(Qt::PopupFocusReason);
        placeCursor(pos);
        return key(ke);
    }

    // Puts the cursor at pos and lets the box know which section it is in now.
    void placeCursor(int pos)
    {
        m_edit->deselect();
        // the box follows the cursor through its moves; one that does not move tells
        // it nothing, so it is moved off and back
        const int away = pos > 0 ? 0 : int(m_edit->text().size());
        m_edit->setCursorPosition(away);
        m_edit->setCursorPosition(pos);
    }

    // The box steps the section it last saw the cursor in; the entry moves the cursor
    // without telling it (the box must not read a half-typed text), so it is told here.
    void cursorSectionIsCurrent()
    {
        if (m_active || m_edit->hasSelectedText())
            return;
        placeCursor(m_edit->cursorPosition());
    }

    // Which section the cursor (or the selection's start) is in.
    int sectionAtCursor(const QList<Section>& secs) const
    {
        const int pos = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
        for (int i = 0; i < secs.size(); ++i)
            if (pos <= secs[i].start + secs[i].width)
                return i;
        return int(secs.size()) - 1;
    }

    void start()
    {
        m_secs = sections();
        if (m_secs.isEmpty())
            return;
        m_old = m_box->dateTime();
        const QString shown = m_old.toString(m_box->displayFormat());
        m_fields.clear();
        for (const Section& s : m_secs)
            m_fields << shown.mid(s.start, s.width);
        m_cur = sectionAtCursor(m_secs);
        m_first = m_cur;
        // a selection over more than one section is typed over as a whole date
        m_whole = false;
        if (m_edit->hasSelectedText()) {
            const int end = m_edit->selectionStart() + m_edit->selectedText().size();
            const Section& s = m_secs[m_cur];
            m_whole = end > s.start + s.width;
        }
        m_typed = QList<bool>(m_secs.size(), false);
        m_buf.clear();
        m_active = true;
    }

    void typeDigit(int d)
    {
        if (!m_active)
            start();
        if (!m_active)
            return;
        if (m_cur >= m_secs.size()) {
            QApplication::beep();   // the last section is full: a digit more is no date
            return;
        }
        const Section& s = m_secs[m_cur];
        m_buf += QString::number(d);
        const int value = m_buf.toInt();
        if (m_buf.size() >= s.width || value * 10 > sectionMax(s.kind))
            nextSection();
        else
            show();
    }

    // The section typed so far is done; the cursor goes on to the next.
    void nextSection()
    {
        if (m_cur >= m_secs.size())
            return;
        if (!m_buf.isEmpty()) {
            const Section& s = m_secs[m_cur];
            int v = m_buf.toInt();
            if (s.kind == QLatin1Char('y') && m_buf.size() <= 2)
                v += 2000;   // a year typed short is this century's
            m_fields[m_cur] = QString::number(v).rightJustified(s.width, QLatin1Char('0'));
            m_typed[m_cur] = true;
            m_buf.clear();
            ++m_cur;
            if (m_cur >= m_secs.size()) {
                finish();
                return;
            }
            if (!m_whole)
                take();   // a section typed into a shown date sets it when it names one
        }
        show();
    }

    QDateTime composed(bool* ok) const
    {
        QDate date = m_old.date();
        QTime time = m_old.time();
        int y = date.year(), mo = date.month(), d = date.day();
        int h = time.hour(), mi = time.minute(), se = time.second();
        for (int i = 0; i < m_secs.size(); ++i) {
            const int v = m_fields[i].toInt();
            switch (m_secs[i].kind.unicode()) {
            case 'y': y = v; break;
            case 'M': mo = v; break;
            case 'd': d = v; break;
            case 'H': h = v; break;
            case 'm': mi = v; break;
            default: se = v; break;
            }
        }
        const QDate nd(y, mo, d);
        const QTime nt(h, mi, se);
        const QDateTime out(nd, nt);
        *ok = nd.isValid() && nt.isValid() && out >= m_box->minimumDateTime() && out <= m_box->maximumDateTime();
        return out;
    }

    // Sets the box to the date typed when it names one; true when it did.
    bool take()
    {
        for (int i = m_first; m_whole && i < m_typed.size(); ++i)
            if (!m_typed[i])
                return false;
        bool ok = false;
        const QDateTime v = composed(&ok);
        if (!ok)
            return false;
        m_box->setDateTime(v);
        m_old = m_box->dateTime();
        return true;
    }

    // The entry ends: the box takes the date typed, or keeps the one it had.
    void finish()
    {
        if (!m_active)
            return;
        m_active = false;
        if (!m_buf.isEmpty()) {
            // the digits of an unfinished section count as typed ("2026-12-1" is the 1st)
            m_active = true;
            nextSection();   // may finish() again at the last section
            if (!m_active)
                return;
            m_active = false;
        }
        const bool anyTyped = m_typed.contains(true);
        if (anyTyped && !take())
            QApplication::beep();
        const QString shown = m_box->dateTime().toString(m_box->displayFormat());
        const QSignalBlocker quiet(m_edit);
        m_edit->setText(shown);
        int at = int(shown.size());
        const int last = qMin(m_cur, int(m_secs.size())) - 1;
        if (last >= 0 && last < m_secs.size())
            at = m_secs[last].start + m_secs[last].width;
        m_edit->setCursorPosition(at);
    }

    // The edit shows the entry as typed: the section being typed with its digits so
    // far, the sections a whole entry has not reached yet empty.
    void show()
    {
        QString text;
        int cursor = 0;
        for (int i = 0; i < m_secs.size(); ++i) {
            if (m_whole && i > m_cur)
                break;
            text += m_secs[i].before;
            if (i == m_cur) {
                text += (m_buf.isEmpty() && m_whole) ? QString() : (m_buf.isEmpty() ? m_fields[i] : m_buf);
                cursor = int(text.size());
                if (m_buf.isEmpty() && !m_whole)
                    cursor -= int(m_fields[i].size());
            } else {
                text += m_fields[i];
            }
        }
        if (!m_whole)
            text += m_tail;
        const QSignalBlocker quiet(m_edit);
        m_edit->setText(text);
        m_edit->setCursorPosition(cursor);
    }

    QDateTimeEdit* m_box;
    QLineEdit* m_edit;
    QPointer<QTableView> m_calendarView;
    bool m_active = false;
    bool m_whole = false;
    QList<Section> m_secs;
    QString m_tail;
    int m_first = 0;   // where a whole entry began
    QStringList m_fields;
    QList<bool> m_typed;
    int m_cur = 0;
    QString m_buf;
    QDateTime m_old;
};

} // namespace

void takeTypedDates(QDateTimeEdit* box)
{
    if (auto* edit = box->findChild<QLineEdit*>())
        new DateTimeTyping(box, edit);
}

TimeEdit::TimeEdit(QWidget* parent) : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("HH:mm:ss"));
    takeTypedDates(this);
}

} // namespace ui
