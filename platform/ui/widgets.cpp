#include "platform/ui/widgets.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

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

QString todayText() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace ui
