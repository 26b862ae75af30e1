#include "platform/ui/widgets.h"
#include "platform/ui/hooks.h"
#include "platform/ui/scan_route.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QKeyEvent>
#include <QLineEdit>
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

void setFocusOrder(std::initializer_list<QWidget*> widgets)
{
    QWidget* before = nullptr;
    for (QWidget* w : widgets) {
        if (before && w)
            QWidget::setTabOrder(before, w);
        if (w)
            before = w;
    }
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

namespace {
// Keeps a date box wide enough for its whole date: the box measures its text without
// the paddings a skin gives it and its calendar button, and cut the last digit. Watches
// the box's own text field, which the box lays out after its own resize.
class DateBoxFit : public QObject {
public:
    explicit DateBoxFit(QDateEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::StyleChange ||
            e->type() == QEvent::FontChange)
            fit(static_cast<QLineEdit*>(o));
        return QObject::eventFilter(o, e);
    }

private:
    void fit(QLineEdit* edit) const
    {
        if (edit->width() <= 0 || m_box->width() <= 0)
            return;
        const QMargins m = edit->textMargins();
        // the widest date, the field's 2 px beside its text, its margins and a pixel spare
        const int text = edit->fontMetrics().horizontalAdvance(QStringLiteral("8888-88-88")) + 4 + m.left() + m.right() + 2;
        const int need = m_box->width() - edit->width() + text;
        if (m_box->minimumWidth() < need)
            m_box->setMinimumWidth(need);
    }
    QDateEdit* m_box;
};

// The calendar of a date box shows all six week rows: its pop-up was sized for rows
// lower than a skin draws them, and cut the last week. Made when the box is first
// pressed (the pop-up is made then), the calendar grows by what its rows lack.
class CalendarRowsFit : public QObject {
public:
    explicit CalendarRowsFit(QDateEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_box) {
            if (!m_view && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress))
                watchCalendar();
        } else if (e->type() == QEvent::Resize || e->type() == QEvent::Show) {
            fit();
        }
        return QObject::eventFilter(o, e);
    }

private:
    void watchCalendar()
    {
        QCalendarWidget* cal = m_box->calendarWidget();
        m_view = cal ? cal->findChild<QTableView*>() : nullptr;
        if (m_view)
            m_view->viewport()->installEventFilter(this);
    }
    void fit() const
    {
        if (!m_view || !m_view->model() || m_view->model()->rowCount() == 0)
            return;
        const int last = m_view->model()->rowCount() - 1;
        const int lack = m_view->rowViewportPosition(last) + m_view->rowHeight(last) - m_view->viewport()->height();
        if (lack <= 0)
            return;
        QCalendarWidget* cal = m_box->calendarWidget();
        cal->setMinimumHeight(cal->height() + lack);
        if (QWidget* popup = cal->window(); popup != m_box->window() && popup->height() < popup->minimumSizeHint().height())
            popup->resize(popup->width(), popup->minimumSizeHint().height());
    }
    QDateEdit* m_box;
    QTableView* m_view = nullptr;
};
} // namespace

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    setDate(QDate::currentDate());
    if (QLineEdit* edit = lineEdit())
        edit->installEventFilter(new DateBoxFit(this));
    installEventFilter(new CalendarRowsFit(this));
    takeTypedDates(this);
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

class ScanFilter : public QObject {
public:
    // A search box keeps the cursor whatever its handler did; a scan box gives it to a
    // field its handler chose.
    ScanFilter(QLineEdit* box, std::function<void()> onScan, bool search = false)
        : QObject(box), m_box(box), m_onScan(std::move(onScan)), m_search(search)
    {
        scanroute::registerBox(box, [this] { readCode(); }, !search);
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
        scanroute::submit(m_box);
        return true;
    }

private:
    // One code, in the box, through the handler.
    void readCode()
    {
        QPointer<QLineEdit> box(m_box);
        QWidget* window = m_box->window();
        m_onScan();
        if (!box || !box->isVisible() || !box->isEnabled())
            return;
        // A field of the same window the handler chose keeps the focus; anything else
        // (nothing, a closed dialog, a message box) gives it back to the box.
        QWidget* now = window->focusWidget();
        const bool movedOnPurpose = now && now != box && now->isVisible() && window->isAncestorOf(now);
        if (movedOnPurpose && !m_search)
            return;
        box->setFocus(Qt::OtherFocusReason);
        if (!box->text().isEmpty())
            box->selectAll();
    }

    QLineEdit* m_box;
    std::function<void()> m_onScan;
    bool m_search;
};

} // namespace

void setScanBox(QLineEdit* box, std::function<void()> onScan)
{
    box->setProperty("scanBox", true);
    box->installEventFilter(new ScanFilter(box, std::move(onScan)));
}

bool isScanBox(const QLineEdit* box) { return box && box->property("scanBox").toBool(); }

void setSearchBox(QLineEdit* box, std::function<void()> onSearch)
{
    box->setProperty("searchBox", true);
    box->installEventFilter(new ScanFilter(box, std::move(onSearch), true));
}

bool isSearchBox(const QLineEdit* box) { return box && box->property("searchBox").toBool(); }

bool focusScanBoxOf(QWidget* window)
{
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        if (isScanBox(e) && e->isVisibleTo(window) && e->isEnabled() && e->window() == window) {
            e->setFocus(Qt::OtherFocusReason);
            return true;
        }
    return false;
}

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
