#include "platform/ui/figure_limits.h"
#include "platform/ui/figure_focus.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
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

#include <limits>
#include <utility>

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

// The label before an item (a box, or a row of its own holding the box) of a layout:
// its form row's label, the label left of it in its grid row, or the label before it
// in its row.
QString labelBeforeItem(const QLayout* lay, int at)
{
    if (auto* form = qobject_cast<const QFormLayout*>(lay)) {
        int row = 0;
        QFormLayout::ItemRole role = QFormLayout::FieldRole;
        form->getItemPosition(at, &row, &role);
        if (QLayoutItem* it = form->itemAt(row, QFormLayout::LabelRole); it && it->widget() && role != QFormLayout::LabelRole)
            return labelText(it->widget());
        return {};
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
        return {};
    }
    for (int i = at - 1; i >= 0; --i)
        if (QWidget* w = lay->itemAt(i)->widget()) {
            const QString t = labelText(w);
            if (!t.isEmpty())
                return t;
        }
    return {};
}

// The label before the box in the layout row that holds it. A box laid in a small row
// of its own with its unit ("元") or an operator before it takes the caption of the
// form or grid row that row stands in.
QString labelBefore(const QWidget* box)
{
    const QWidget* parent = box->parentWidget();
    if (!parent)
        return {};
    for (const QLayout* lay : parent->findChildren<QLayout*>()) {
        int at = lay->indexOf(box);
        if (at < 0)
            continue;
        for (const QLayout* holder = lay; holder;) {
            const QString t = labelBeforeItem(holder, at);
            if (!t.isEmpty())
                return t;
            auto* up = qobject_cast<const QLayout*>(holder->parent());
            if (!up || (!qobject_cast<const QFormLayout*>(up) && !qobject_cast<const QGridLayout*>(up)) ||
                qobject_cast<const QFormLayout*>(holder) || qobject_cast<const QGridLayout*>(holder))
                break;
            at = up->indexOf(const_cast<QLayout*>(holder));
            holder = at < 0 ? nullptr : up;
        }
    }
    return {};
}

QString tooLong(const QString& caption, int length)
{
    return QStringLiteral("%1最多只能输入%2个字符，请重新输入！").arg(caption).arg(length);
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

namespace {
// The box as a refusal names it: its caption, else what it holds.
QString boxName(const QWidget* box)
{
    const QString caption = captionOf(box);
    return caption.isEmpty() ? QStringLiteral("输入的数字") : caption;
}

// The figure in a box's text: without a spin box's prefix and suffix, the group
// separators, the currency sign and the spaces around it.
QString bareFigure(const QWidget* box, QString t)
{
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(box)) {
        QString prefix, suffix;
        if (auto* d = qobject_cast<const QDoubleSpinBox*>(spin))
            prefix = d->prefix(), suffix = d->suffix();
        else if (auto* i = qobject_cast<const QSpinBox*>(spin))
            prefix = i->prefix(), suffix = i->suffix();
        if (!prefix.isEmpty() && t.startsWith(prefix))
            t.remove(0, prefix.size());
        if (!suffix.isEmpty() && t.endsWith(suffix))
            t.chop(suffix.size());
        t.remove(spin->locale().groupSeparator());
    }
    t.remove(QLatin1Char(','));
    t.remove(QChar(0xffe5));
    t.remove(QChar(0xa5));
    return t.trimmed();
}
} // namespace

QString figureRefusal(QWidget* box, const QString& text)
{
    const QString caption = boxName(box);
    QString t = text;
    int decimals = -1;
    double minimum = 0, maximum = 0;
    bool ranged = false;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) {
        if (auto* d = qobject_cast<QDoubleSpinBox*>(spin)) {
            decimals = d->decimals(), minimum = d->minimum(), maximum = d->maximum();
            ranged = true;
        } else if (auto* i = qobject_cast<QSpinBox*>(spin)) {
            decimals = 0, minimum = i->minimum(), maximum = i->maximum();
            ranged = true;
        } else {
            return {};
        }
    } else if (auto* e = qobject_cast<QLineEdit*>(box)) {
        if (e->maxLength() < 32767 && text.size() > e->maxLength())
            return tooLong(caption, e->maxLength());
        if (auto* v = qobject_cast<const QDoubleValidator*>(e->validator())) {
            decimals = v->decimals(), minimum = v->bottom(), maximum = v->top();
            ranged = true;
        } else if (auto* v = qobject_cast<const QIntValidator*>(e->validator())) {
            decimals = 0, minimum = v->bottom(), maximum = v->top();
            ranged = true;
        } else if (const QValidator* v = e->validator()) {
            // A pattern of digits: it takes a negative figure or not, and so many decimals.
            int at = 0;
            QString negative = QStringLiteral("-1");
            maximum = std::numeric_limits<double>::infinity();
            minimum = v->validate(negative, at) == QValidator::Invalid ? 0 : -maximum;
            for (int places = 0; places <= 6 && decimals < 0; ++places) {
                QString more = QStringLiteral("1.") + QString(places + 1, QLatin1Char('5'));
                if (v->validate(more, at) == QValidator::Invalid)
                    decimals = places;
            }
            ranged = true;
        }
    } else {
        return {};
    }
    t = bareFigure(box, t);
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d*)(?:\\.(\\d*))?$"));
    const auto m = number.match(t);
    if (!m.hasMatch() || !ranged)
        return {};
    // A box of figures that are never negative keeps no minus sign, not even for a moment.
    if (t.startsWith(QLatin1Char('-')) && minimum >= 0)
        return QStringLiteral("%1不能为负数，请重新输入！").arg(caption);
    if (decimals == 0 && t.contains(QLatin1Char('.')))
        return QStringLiteral("%1只能输入整数，请重新输入！").arg(caption);
    if (m.capturedLength(1) == 0 && m.capturedLength(2) == 0)
        return {};
    if (decimals >= 0 && m.capturedLength(2) > decimals)
        return QStringLiteral("%1最多只能输入%2位小数，请重新输入！").arg(caption).arg(decimals);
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

namespace {

// The event loop levels of the keys handed to a widget and not yet checked. A key a
// box passes on inside its own handling (a spin box to its text) is the same key; a key
// typed in a dialog that a key opened runs in a loop of its own and is a key again.
QList<int>& keysInHand()
{
    static QList<int> levels;
    return levels;
}

int loopLevel() { return QThread::currentThread()->loopLevel(); }

// A key being handled in the current loop: the box's own refusals meanwhile are the
// key's, told by figureKeyAfter.
bool keyInHand() { return keysInHand().contains(loopLevel()); }

QWidget* figureBoxOf(QObject* receiver)
{
    if (!receiver->isWidgetType())
        return nullptr;
    QWidget* box = static_cast<QWidget*>(receiver);
    if (QWidget* p = box->parentWidget(); p && qobject_cast<QAbstractSpinBox*>(p))
        box = p;
    return isTypedFigure(box) ? box : nullptr;
}

QString withInserted(const QLineEdit* edit, const QString& part)
{
    QString text = edit->text();
    if (edit->hasSelectedText())
        return text.replace(edit->selectionStart(), edit->selectedText().size(), part);
    return text.insert(edit->cursorPosition(), part);
}

// A text pasted in that is no figure at all.
QString noFigure(QWidget* box, const QString& pasted)
{
    QString shown = pasted.simplified();
    if (shown.size() > 20)
        shown = shown.left(20) + QChar(0x2026);
    return QStringLiteral("%1“%2”不是有效的数值，请重新输入！").arg(boxName(box), shown);
}

bool isFigureText(QWidget* box, const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?\\d*(?:\\.\\d*)?$"));
    return number.match(bareFigure(box, text)).hasMatch();
}

// Tells the refusal and puts the cursor back into the box, its figure selected.
void tell(QWidget* box, const QString& refusal)
{
    const QPointer<QWidget> kept = box;
    showMsg(refusal);
    if (kept && kept->isVisible() && kept->isEnabled()) {
        kept->setFocus(Qt::OtherFocusReason);
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(kept.data()))
            spin->selectAll();
        else if (QLineEdit* e = textOf(kept))
            e->selectAll();
    }
}

// A paste by no key the box refused: the first refusal of it, told once it is done.
struct RefusedPaste {
    QPointer<QWidget> box;
    QPointer<QLineEdit> edit;
    QString candidate;   // the box's text as the paste made it
    bool cut = false;    // the box cut the paste to its length
};

RefusedPaste& refusedPaste()
{
    static RefusedPaste pending;
    return pending;
}

void tellRefusedPaste()
{
    const RefusedPaste paste = std::exchange(refusedPaste(), RefusedPaste{});
    if (!paste.box || !paste.edit)
        return;
    QString refusal = figureRefusal(paste.box, paste.candidate);
    if (refusal.isEmpty() && paste.cut)
        refusal = tooLong(boxName(paste.box), paste.edit->maxLength());
    if (refusal.isEmpty() && !isFigureText(paste.box, paste.candidate))
        refusal = noFigure(paste.box, paste.candidate);
    if (refusal.isEmpty())
        return;
    // A paste the box cut to its length stands: it goes, as it came, in one step.
    if (paste.edit->text() == paste.candidate)
        paste.edit->undo();
    tell(paste.box, refusal);
}

void pasteRefused(QWidget* box, QLineEdit* edit)
{
    // A key's refusal is the key's to tell; a text the program set has no step to undo.
    if (keyInHand() || !edit->isUndoAvailable() || refusedPaste().box)
        return;
    const bool cut = edit->maxLength() < 32767 && edit->text().size() >= edit->maxLength();
    refusedPaste() = RefusedPaste{box, edit, edit->text(), cut};
    QTimer::singleShot(0, box, tellRefusedPaste);
}

} // namespace

std::optional<FigureKey> figureKeyBefore(QObject* receiver, const QKeyEvent* e)
{
    if (keyInHand())
        return std::nullopt;
    QWidget* box = figureBoxOf(receiver);
    if (!box)
        return std::nullopt;
    QLineEdit* edit = textOf(box);
    if (!edit || edit->isReadOnly())
        return std::nullopt;
    FigureKey key{box, edit->text(), edit->text()};
    const QString ch = e->text();
    if (e->matches(QKeySequence::Paste)) {
        key.kind = FigureKey::Paste;
        key.pasted = QGuiApplication::clipboard()->text();
    } else if (ch.size() == 1 &&
               (e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier) {
        const QChar c = ch.at(0);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            key.kind = FigureKey::Digit;
        else if (c == QLatin1Char('-') || c == QLatin1Char('+'))
            key.kind = FigureKey::Sign;
        else if (c == QLatin1Char('.'))
            key.kind = FigureKey::Point;
        key.pasted = ch;
    }
    if (key.kind != FigureKey::Other)
        key.candidate = withInserted(edit, key.pasted);
    key.level = loopLevel();
    keysInHand().append(key.level);
    return key;
}

void figureKeyAfter(const FigureKey& key)
{
    keysInHand().removeOne(key.level);
    QWidget* box = key.box;
    if (!box || key.kind == FigureKey::Other)
        return;
    QLineEdit* edit = textOf(box);
    if (!edit)
        return;
    const bool taken = edit->text() != key.before;
    QString refusal = figureRefusal(box, key.candidate);
    if (refusal.isEmpty() && key.kind == FigureKey::Paste && !taken && !key.pasted.isEmpty() &&
        !isFigureText(box, key.candidate))
        refusal = noFigure(box, key.pasted);
    if (refusal.isEmpty())
        return;
    if (taken) {
        // A digit the box took is a figure it holds. A sign it cannot keep, or a paste
        // it cut to its length, is taken out again: the clerk typed another figure.
        if (key.kind == FigureKey::Digit)
            return;
        edit->setText(key.before);
    }
    tell(box, refusal);
}

void watchFigurePastes(QWidget* widget)
{
    QWidget* box = figureBoxOf(widget);
    QLineEdit* edit = box ? textOf(box) : nullptr;
    if (!edit || edit->property("figurePastesWatched").toBool())
        return;
    edit->setProperty("figurePastesWatched", true);
    QObject::connect(edit, &QLineEdit::inputRejected, box,
                     [box = QPointer<QWidget>(box), edit] { if (box) pasteRefused(box, edit); });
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
