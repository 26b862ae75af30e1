#include "platform/ui/widgets.h"
#include "platform/ui/hooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <cmath>

namespace ui {

void ComboBoxSn::addItemSn(const QString& text, const QString& code) { addItem(text, code); }

QString ComboBoxSn::itemSn(int index) const
{
    if (index < 0 || index >= count())
        return QString();
    return itemData(index).toString();
}

bool ComboBoxSn::selectSn(const QString& code)
{
    int i = findData(code);
    if (i < 0)
        return false;
    setCurrentIndex(i);
    return true;
}

bool ComboBoxSn::selectText(const QString& text)
{
    int i = findText(text);
    if (i < 0)
        return false;
    setCurrentIndex(i);
    return true;
}

void setFloatingPanel(QWidget* panel) { panel->setProperty("floatingPanel", true); }

bool isFloatingPanel(const QWidget* w) { return w && w->property("floatingPanel").toBool(); }

void moveFloatingPanel(QWidget* panel, const QPoint& pos)
{
    const QWidget* page = panel->parentWidget();
    if (!page) {
        panel->move(pos);
        return;
    }
    const int x = qBound(0, pos.x(), qMax(0, page->width() - panel->width()));
    const int y = qBound(0, pos.y(), qMax(0, page->height() - panel->height()));
    panel->move(x, y);
}

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    setDate(QDate::currentDate());
}

QString DateEdit::text() const { return date().toString(QStringLiteral("yyyy-MM-dd")); }

bool DateEdit::setText(const QString& ymd)
{
    QDate d = QDate::fromString(ymd.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return false;
    setDate(d);
    return true;
}

bool isFilteredChar(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 33 && u <= 39) || u == ',' || u == '?' || u == '@';
}

QString stripFilteredChars(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (!isFilteredChar(c))
            out.append(c);
    return out;
}

bool CharFilter::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(ev);
        const QString t = ke->text();
        if (t.size() == 1 && isFilteredChar(t.at(0)))
            return true;
    }
    return QObject::eventFilter(obj, ev);
}

void installCharFilter(QLineEdit* edit) { edit->installEventFilter(new CharFilter(edit)); }

namespace {

// While a scan runs, a message box it shows over the box's window would take the
// scanner's next code: its digits vanish and its Return closes the box, so the code is
// lost. These keys are kept instead (a code is characters ended by Return) and read
// after the box, in order. Keys that are no part of a code still answer the box: Return
// or Space alone, Esc, Tab, and a button's letter (是(&Y)) typed before any code.
class ScanKeyCatcher : public QObject {
public:
    explicit ScanKeyCatcher(QLineEdit* box) : QObject(box), m_box(box) {}

    QStringList codes;   // read whole while a box was up, not yet scanned
    QString partial;     // the characters of a code the box's closing cut off

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() != QEvent::KeyPress || !obj->isWidgetType())
            return false;
        auto* msg = qobject_cast<QMessageBox*>(static_cast<QWidget*>(obj)->window());
        if (!msg || !msg->isVisible() || (msg->parentWidget() && msg->parentWidget()->window() != m_box->window()))
            return false;
        auto* ke = static_cast<QKeyEvent*>(ev);
        if (ke->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
            return false;
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (partial.isEmpty())
                return false;
            codes << partial;
            partial.clear();
            return true;
        }
        const QString t = ke->text();
        if (t.isEmpty() || !t.at(0).isPrint() || t.at(0).isSpace())
            return false;
        if (partial.isEmpty() && isButtonKey(msg, ke->key()))
            return false;
        partial += t;
        return true;
    }

private:
    // The box answers a button's underlined letter without Alt.
    static bool isButtonKey(const QMessageBox* msg, int key)
    {
        for (const QAbstractButton* b : msg->buttons()) {
            const QKeySequence sc = b->shortcut();
            if (!sc.isEmpty() && sc[0].key() == key)
                return true;
        }
        return false;
    }

    QLineEdit* m_box;
};

class ScanFilter : public QObject {
public:
    ScanFilter(QLineEdit* box, std::function<void()> onScan)
        : QObject(box), m_box(box), m_onScan(std::move(onScan)), m_catcher(new ScanKeyCatcher(box))
    {
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (obj != m_box || ev->type() != QEvent::KeyPress)
            return QObject::eventFilter(obj, ev);
        auto* ke = static_cast<QKeyEvent*>(ev);
        const auto mods = ke->modifiers() & ~Qt::KeypadModifier;
        if ((ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) || mods != Qt::NoModifier)
            return QObject::eventFilter(obj, ev);
        ke->accept();
        scan();
        return true;
    }

private:
    void scan()
    {
        if (m_running) {
            // A code ended in the box while the handler still runs (it let events
            // through): read after the current one.
            const QString code = m_box->text().trimmed();
            if (!code.isEmpty())
                m_catcher->codes << code;
            m_box->clear();
            return;
        }
        QPointer<QLineEdit> box(m_box);
        QPointer<ScanKeyCatcher> catcher(m_catcher);
        m_running = true;
        qApp->installEventFilter(m_catcher);
        for (;;) {
            if (!scanOnce(box) || catcher->codes.isEmpty())
                break;
            box->setText(catcher->codes.takeFirst());
        }
        if (!catcher)
            return;   // the box went with its window
        qApp->removeEventFilter(catcher);
        m_running = false;
        const QString rest = catcher->partial;
        catcher->codes.clear();
        catcher->partial.clear();
        if (!rest.isEmpty() && box && box->window()->focusWidget() == box)
            box->setText(rest);   // the scanner's next keys finish it
    }

    // One code through the handler; false when the box is gone, hidden or disabled.
    bool scanOnce(const QPointer<QLineEdit>& box)
    {
        QWidget* window = m_box->window();
        m_onScan();
        if (!box || !box->isVisible() || !box->isEnabled())
            return false;
        // A field of the same window the handler chose keeps the focus; anything else
        // (nothing, a closed dialog, a message box) gives it back to the box.
        QWidget* now = window->focusWidget();
        const bool movedOnPurpose = now && now != box && now->isVisible() && window->isAncestorOf(now);
        if (movedOnPurpose)
            return true;
        box->setFocus(Qt::OtherFocusReason);
        if (!box->text().isEmpty())
            box->selectAll();
        return true;
    }

    QLineEdit* m_box;
    std::function<void()> m_onScan;
    ScanKeyCatcher* m_catcher;
    bool m_running = false;
};

} // namespace

void setScanBox(QLineEdit* box, std::function<void()> onScan)
{
    box->setProperty("scanBox", true);
    box->installEventFilter(new ScanFilter(box, std::move(onScan)));
}

bool isScanBox(const QLineEdit* box) { return box && box->property("scanBox").toBool(); }

QString amountTooLargeMessage(const QString& caption)
{
    return caption + QStringLiteral("不能大于999,999,999.99，请重新输入！");
}

bool checkAmountBox(QLineEdit* box, const QString& caption)
{
    QString t = box->text().trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || std::fabs(std::round(v * 100) / 100) <= kMaxAmount)
        return true;
    showMsg(amountTooLargeMessage(caption));
    if (box->isVisible() && box->isEnabled()) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
    return false;
}

QString todayText() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace ui
