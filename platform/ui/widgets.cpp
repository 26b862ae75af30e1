#include "platform/ui/widgets.h"
#include "platform/ui/hooks.h"
#include "platform/ui/scan_route.h"

#include <QApplication>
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

class ScanFilter : public QObject {
public:
    ScanFilter(QLineEdit* box, std::function<void()> onScan) : QObject(box), m_box(box), m_onScan(std::move(onScan))
    {
        scanroute::registerBox(box, [this] { readCode(); });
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
        if (movedOnPurpose)
            return;
        box->setFocus(Qt::OtherFocusReason);
        if (!box->text().isEmpty())
            box->selectAll();
    }

    QLineEdit* m_box;
    std::function<void()> m_onScan;
};

} // namespace

void setScanBox(QLineEdit* box, std::function<void()> onScan)
{
    box->setProperty("scanBox", true);
    box->installEventFilter(new ScanFilter(box, std::move(onScan)));
}

bool isScanBox(const QLineEdit* box) { return box && box->property("scanBox").toBool(); }

bool focusScanBoxOf(QWidget* window)
{
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        if (isScanBox(e) && e->isVisible() && e->isEnabled() && e->window() == window) {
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
