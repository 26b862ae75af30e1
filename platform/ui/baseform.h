#pragma once
#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>

namespace ui {

// Base of every window of the program: a modal dialog kept in one instance,
// activated once each time its opener shows it.
//  - showModal() runs formActivate() and then shows the window through the hooks;
//    focus coming back from a child dialog is not a new activation.
//  - Form-level keys (F2, F5, Esc, Enter ...) go through a per-window map; Enter
//    without a handler moves to the next field, Esc without one closes the window.
//    Enter in a box never confirms or saves, not even in the last box: a scanner ends
//    every code with Return, and a note scanned or typed there must not take a line
//    or an expense before its quantity or amount was looked at. F5 confirms.
//  - run() wraps a handler: a database error is shown in the generic error box and
//    the window stays open.
//  - The picker buttons beside a box ("..." or "…") are the mouse's way to a picker:
//    Tab and Enter pass over them from box to box, and a click leaves the cursor where
//    it was (or where the picker puts it), so what is typed next is never lost on one.
class BaseForm : public QDialog {
    Q_OBJECT
public:
    explicit BaseForm(QWidget* parent = nullptr);

    int showModal();
    // Re-initialises the window each time its opener shows it.
    virtual void formActivate() {}
    // Asked before the window closes; false keeps it open.
    virtual bool formCloseQuery() { return true; }

    void bindKey(int key, std::function<void()> handler);
    // Runs the window's handler for the key; true when one ran.
    bool pressKey(int key);
    // Runs f; database and other errors go to the generic error box. True when f finished.
    bool run(const std::function<void()>& f);

    bool isShowing() const { return m_showing; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    // The focus goes to the window's scan box, else its first text, number or date box.
    void focusFirstBox();
    // Enter's move to the next box: as Tab, passing by the buttons of floating panels.
    void focusNextByEnter();
    QHash<int, std::function<void()>> m_keys;
    bool m_showing = false;
};

// Kept instances: a window is created on first use into its global slot and kept.
// Tests destroy them all between cases.
void trackForm(QWidget* form, void** slot);
void destroyAllForms();
// The kept windows that exist now, oldest first.
QList<QWidget*> keptForms();

template <class T>
T* keptForm(T*& slot, QWidget* parent = nullptr)
{
    if (!slot) {
        slot = new T(parent);
        trackForm(slot, reinterpret_cast<void**>(&slot));
    }
    return slot;
}

// Windows open each other by name, so a window of one subsystem does not include
// another subsystem's headers. A subsystem registers an opener per window name.
using WindowOpener = std::function<void()>;
void registerWindow(const QString& name, WindowOpener opener);
bool isWindowRegistered(const QString& name);
// Takes a name out of the registry again (tests put the program's registry back).
void unregisterWindow(const QString& name);
// Lets a test watch windows being opened without registering any of its own: while a
// watcher is set, a registered window whose name it takes (it returns true) is handed to
// it instead of being opened. An empty watcher takes it off.
using WindowWatcher = std::function<bool(const QString& name)>;
void setWindowWatcher(WindowWatcher watcher);
// Every registered window name, sorted.
QStringList registeredWindows();
// Opens the named window; false when nothing is registered under the name.
bool openWindow(const QString& name);
// The same, with the window caption set by the opener before the window shows
// (one window reached from several places, captioned after the place).
bool openWindow(const QString& name, const QString& caption);

} // namespace ui
