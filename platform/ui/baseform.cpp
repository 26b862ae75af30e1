#include "platform/ui/baseform.h"
#include "platform/ui/enter_way.h"
#include "platform/db/dberror.h"
#include "platform/ui/hooks.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/widgets.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <exception>

namespace ui {

BaseForm::BaseForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

static QString& pendingCaption()
{
    static QString c;
    return c;
}

int BaseForm::showModal()
{
    if (m_showing)
        return QDialog::Rejected;
    if (!pendingCaption().isEmpty()) {
        setWindowTitle(pendingCaption());
        pendingCaption().clear();
    }
    // Each showing starts at the window's first box (its scan box where it has one),
    // not where the last showing left the cursor: a card scanned at once must not
    // land in an amount. A window that puts the focus elsewhere does so in
    // formActivate.
    if (QWidget* f = focusWidget())
        f->clearFocus();
    bool ok = run([this] { formActivate(); });
    Q_UNUSED(ok);
    if (!focusWidget())
        focusFirstBox();
    m_showing = true;
    int r = hooks().execDialog(this);
    m_showing = false;
    return r;
}

// A picker button shows only its dots.
static bool isPickerButton(const QAbstractButton* b)
{
    const QString t = b->text();
    return t == QLatin1String("...") || t == QStringLiteral("…");
}

void BaseForm::showEvent(QShowEvent* e)
{
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (isPickerButton(b))
            b->setFocusPolicy(Qt::NoFocus);
    // A window opens whole on the screen, with its caption in reach: no taller or wider
    // than the screen's free area (the application then places it, as every dialog).
    if (!e->spontaneous() && isWindow())
        fitToScreen(this);
    QDialog::showEvent(e);
}

void BaseForm::bindKey(int key, std::function<void()> handler) { m_keys.insert(key, std::move(handler)); }

bool BaseForm::pressKey(int key)
{
    auto it = m_keys.find(key);
    if (it == m_keys.end())
        return false;
    auto f = *it;
    run(f);
    return true;
}

bool BaseForm::run(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (const db::Refusal& e) {
        showMsg(e.message());
    } catch (const db::DbError& e) {
        showError(e.message());
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    }
    return false;
}

void BaseForm::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    const bool plainReturn = key == Qt::Key_Return && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Enter never presses a button, not even one the clerk reached by Tab: on a button
    // it moves on as in a box, before any handler the window binds to Return. Space or
    // a click presses it, F5 saves (platform/ui/enter_way.h).
    if (QWidget* f = focusWidget(); plainReturn && f && !isOnEntersWay(f) && isAncestorOf(f)) {
        focusNextByEnter();
        e->accept();
        return;
    }
    if (pressKey(key)) {
        e->accept();
        return;
    }
    if (plainReturn) {
        focusNextByEnter();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e); // Esc closes
}

bool isOnEntersWay(const QWidget* w)
{
    return !(qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w));
}

void BaseForm::focusNextByEnter()
{
    // Buttons are pressed by the clerk (Space, a click, their key), never reached on
    // Enter's way through the form's boxes: Enter at the box before one goes on to the
    // box after it. They leave the way only for this move; Tab and a click still reach them.
    QList<QPair<QPointer<QAbstractButton>, Qt::FocusPolicy>> passed;
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        if (!(b->focusPolicy() & Qt::TabFocus) || isOnEntersWay(b))
            continue;
        passed.append({b, b->focusPolicy()});
        b->setFocusPolicy(Qt::ClickFocus);
    }
    focusNextChild();
    for (const auto& [b, policy] : passed)
        if (b)
            b->setFocusPolicy(policy);
}

QWidget* formTakingReturnAt(QObject* receiver, const QKeyEvent* e)
{
    if (e->type() != QEvent::KeyPress || (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) ||
        (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return nullptr;
    auto* button = qobject_cast<QPushButton*>(receiver);
    if (!button)
        return nullptr;
    auto* form = qobject_cast<BaseForm*>(button->window());
    return form && form->focusWidget() == button ? form : nullptr;
}

static bool isInputBox(const QWidget* w)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return !edit->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    return qobject_cast<const QComboBox*>(w) != nullptr;
}

void BaseForm::focusFirstBox()
{
    const auto usable = [this](QWidget* w) {
        return w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    if (focusScanBoxOf(this))
        return;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || !usable(w))
            continue;
        QWidget* box = w;
        if (QWidget* p = w->parentWidget(); p && (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)))
            box = p;
        if (isInputBox(box) && !qobject_cast<QComboBox*>(box)) {
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void BaseForm::reject()
{
    if (!formCloseQuery())
        return;
    QDialog::reject();
}

void BaseForm::closeEvent(QCloseEvent* e)
{
    if (!formCloseQuery()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// ---------------------------------------------------------------- kept instances

struct Kept {
    QPointer<QWidget> form;
    void** slot;
};
static QList<Kept>& kept()
{
    static QList<Kept> k;
    return k;
}

void trackForm(QWidget* form, void** slot) { kept().append({form, slot}); }

QList<QWidget*> keptForms()
{
    QList<QWidget*> out;
    for (const Kept& k : kept())
        if (k.form)
            out << k.form.data();
    return out;
}

void destroyAllForms()
{
    auto all = kept();
    kept().clear();
    // newest first: children created later may refer to earlier ones
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->slot)
            *it->slot = nullptr;
        delete it->form.data();
    }
}

// ---------------------------------------------------------------- window registry

static QHash<QString, WindowOpener>& registry()
{
    static QHash<QString, WindowOpener> r;
    return r;
}

void registerWindow(const QString& name, WindowOpener opener) { registry().insert(name, std::move(opener)); }
bool isWindowRegistered(const QString& name) { return registry().contains(name); }
void unregisterWindow(const QString& name) { registry().remove(name); }

QStringList registeredWindows()
{
    QStringList names = registry().keys();
    names.sort();
    return names;
}

static WindowWatcher& windowWatcher()
{
    static WindowWatcher w;
    return w;
}

void setWindowWatcher(WindowWatcher watcher) { windowWatcher() = std::move(watcher); }

bool openWindow(const QString& name)
{
    auto it = registry().constFind(name);
    if (it == registry().constEnd())
        return false;
    if (windowWatcher() && windowWatcher()(name))
        return true;
    (*it)();
    return true;
}

bool openWindow(const QString& name, const QString& caption)
{
    if (!isWindowRegistered(name))
        return false;
    pendingCaption() = caption;
    bool ok = openWindow(name);
    pendingCaption().clear();
    return ok;
}

} // namespace ui
