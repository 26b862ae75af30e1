#include "platform/ui/figure_limits.h"
#include "platform/ui/figure_focus.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSpinBox>

namespace ui {

namespace {

// The text box of a figure box: a spin box's own, or the box itself.
QLineEdit* textOf(QWidget* box)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
        return spin->findChild<QLineEdit*>();
    return qobject_cast<QLineEdit*>(box);
}

QString cleanCaption(QString t)
{
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    while (t.endsWith(QChar(0xff1a)) || t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

QString labelText(const QWidget* w)
{
    auto* label = qobject_cast<const QLabel*>(w);
    return label ? cleanCaption(label->text()) : QString();
}

// The label before the box in the layout row that holds it.
QString labelBefore(const QWidget* box)
{
    const QWidget* parent = box->parentWidget();
    if (!parent)
        return {};
    for (const QLayout* lay : parent->findChildren<QLayout*>()) {
        const int at = lay->indexOf(box);
        if (at < 0)
            continue;
        if (auto* form = qobject_cast<const QFormLayout*>(lay)) {
            if (QWidget* l = form->labelForField(const_cast<QWidget*>(box)))
                return labelText(l);
            continue;
        }
        if (auto* grid = qobject_cast<const QGridLayout*>(lay)) {
            int row = 0, col = 0, rs = 0, cs = 0;
            grid->getItemPosition(at, &row, &col, &rs, &cs);
            for (int c = col - 1; c >= 0; --c)
                if (QLayoutItem* it = grid->itemAtPosition(row, c); it && it->widget()) {
                    const QString t = labelText(it->widget());
                    if (!t.isEmpty())
                        return t;
                }
            continue;
        }
        for (int i = at - 1; i >= 0; --i)
            if (QWidget* w = lay->itemAt(i)->widget()) {
                const QString t = labelText(w);
                if (!t.isEmpty())
                    return t;
            }
    }
    return {};
}

QString figureText(double v, int decimals)
{
    return QLocale(QLocale::English).toString(v, 'f', decimals);
}

} // namespace

QString captionOf(const QWidget* box)
{
    if (!box->accessibleName().isEmpty())
        return cleanCaption(box->accessibleName());
    if (QWidget* window = box->window())
        for (const QLabel* l : window->findChildren<QLabel*>())
            if (l->buddy() == box)
                return labelText(l);
    return labelBefore(box);
}

QString figureRefusal(QWidget* box, const QString& text)
{
    QString caption = captionOf(box);
    if (caption.isEmpty())
        caption = QStringLiteral("输入的数字");
    QString t = text;
    int decimals = -1;
    double minimum = 0, maximum = 0;
    bool ranged = false;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) {
        QString prefix, suffix;
        if (auto* d = qobject_cast<QDoubleSpinBox*>(spin)) {
            prefix = d->prefix(), suffix = d->suffix();
            decimals = d->decimals(), minimum = d->minimum(), maximum = d->maximum();
            ranged = true;
        } else if (auto* i = qobject_cast<QSpinBox*>(spin)) {
            prefix = i->prefix(), suffix = i->suffix();
            decimals = 0, minimum = i->minimum(), maximum = i->maximum();
            ranged = true;
        } else {
            return {};
        }
        if (!prefix.isEmpty() && t.startsWith(prefix))
            t.remove(0, prefix.size());
        if (!suffix.isEmpty() && t.endsWith(suffix))
            t.chop(suffix.size());
        t.remove(spin->locale().groupSeparator());
    } else if (auto* e = qobject_cast<QLineEdit*>(box)) {
        if (e->maxLength() < 32767 && text.size() > e->maxLength())
            return QStringLiteral("%1最多只能输入%2个字符，请重新输入！").arg(caption).arg(e->maxLength());
        if (auto* v = qobject_cast<const QDoubleValidator*>(e->validator())) {
            decimals = v->decimals(), minimum = v->bottom(), maximum = v->top();
            ranged = true;
        } else if (auto* v = qobject_cast<const QIntValidator*>(e->validator())) {
            decimals = 0, minimum = v->bottom(), maximum = v->top();
            ranged = true;
        }
    } else {
        return {};
    }
    t.remove(QLatin1Char(','));
    t.remove(QChar(0xffe5));
    t.remove(QChar(0xa5));
    t = t.trimmed();
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d*)(?:\\.(\\d*))?$"));
    const auto m = number.match(t);
    if (!m.hasMatch() || (m.capturedLength(1) == 0 && m.capturedLength(2) == 0) || !ranged)
        return {};
    if (decimals >= 0 && m.capturedLength(2) > decimals)
        return decimals == 0 ? QStringLiteral("%1只能输入整数，请重新输入！").arg(caption)
                             : QStringLiteral("%1最多只能输入%2位小数，请重新输入！").arg(caption).arg(decimals);
    bool ok = false;
    const double value = QLocale::c().toDouble(t.startsWith(QLatin1Char('+')) ? t.mid(1) : t, &ok);
    if (!ok)
        return {};
    const int shown = decimals < 0 || decimals > 6 ? 2 : decimals;
    if (value > maximum)
        return QStringLiteral("%1不能大于%2，请重新输入！").arg(caption, figureText(maximum, shown));
    if (value < minimum && minimum < 0)
        return QStringLiteral("%1不能小于%2，请重新输入！").arg(caption, figureText(minimum, shown));
    return {};
}

std::optional<FigureKey> figureKeyBefore(QObject* receiver, const QKeyEvent* e)
{
    const QString ch = e->text();
    if (ch.size() != 1 || ch.at(0) < QLatin1Char('0') || ch.at(0) > QLatin1Char('9') ||
        (e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier || !receiver->isWidgetType())
        return std::nullopt;
    QWidget* box = static_cast<QWidget*>(receiver);
    if (QWidget* p = box->parentWidget(); p && qobject_cast<QAbstractSpinBox*>(p))
        box = p;
    if (!isTypedFigure(box))
        return std::nullopt;
    QLineEdit* edit = textOf(box);
    if (!edit || edit->isReadOnly())
        return std::nullopt;
    QString candidate = edit->text();
    if (edit->hasSelectedText()) {
        const int from = edit->selectionStart();
        candidate.replace(from, edit->selectedText().size(), ch);
    } else {
        candidate.insert(edit->cursorPosition(), ch);
    }
    return FigureKey{box, edit->text(), candidate};
}

void figureKeyAfter(const FigureKey& key)
{
    QWidget* box = key.box;
    if (!box)
        return;
    QLineEdit* edit = textOf(box);
    if (!edit || edit->text() != key.before)
        return;
    const QString refusal = figureRefusal(box, key.candidate);
    if (refusal.isEmpty())
        return;
    showMsg(refusal);
    if (key.box && key.box->isVisible() && key.box->isEnabled()) {
        key.box->setFocus(Qt::OtherFocusReason);
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(key.box.data()))
            spin->selectAll();
        else if (QLineEdit* e = textOf(key.box))
            e->selectAll();
    }
}

void takeAmounts(QDoubleSpinBox* box, double minimum, int decimals)
{
    box->setDecimals(decimals);
    box->setRange(minimum, kMaxAmount);
}

void takeAmounts(QLineEdit* box, double minimum, int decimals)
{
    auto* v = new QDoubleValidator(minimum, kMaxAmount, decimals, box);
    v->setLocale(QLocale::c());
    v->setNotation(QDoubleValidator::StandardNotation);
    box->setValidator(v);
    box->setMaxLength(16);
}

void takePoints(QSpinBox* box, int minimum) { box->setRange(minimum, kMaxPoints); }

} // namespace ui
