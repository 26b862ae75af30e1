#pragma once
// Typing into a window as a person or a barcode scanner does: real key events to
// whatever has the focus in a shown, active window (focus works offscreen only then).
#include <QString>
#include <functional>

class QDialog;
class QTableView;

class QWidget;

namespace testing_support {

// Shows the window, makes it the active one and waits until it is.
void showActive(QWidget* window);
// A scanner's read: the code typed, then Return, into the widget that has the focus
// (where a scanner's keys land), a key every `gapMs` milliseconds by the keys' time
// stamps (at once by default), sent as one burst; false when nothing has it.
bool scanKeys(const QString& code, int gapMs = 0);
// A person's typing: a key every `gapMs` milliseconds into whatever has the focus,
// slower than a scanner's; Return is sent as "\r".
void typeAsPerson(const QString& text, int gapMs = 120);
// A scripted line dialog driven as the keyboard does it: shown active, `keys` run,
// then F5, which confirms it; the window that was active under it is made active
// again, as a closing modal dialog hands it back. For ScriptedHooks::expectDialog.
std::function<int(QDialog*)> lineByKeys(std::function<void()> keys);
// Types text into a widget one key per character, Chinese characters included (the
// text an input method hands over), which QTest::keyClicks cannot send.
void typeText(QWidget* target, const QString& text);

// A click of the mouse into a text box (or the text of a spin, date or time box) just
// right of the left edge of the character at `index`, where a person aims to put the
// cursor before it.
void clickAtCharacter(QWidget* box, int index);

// A double-click of the mouse on a row of a table, as the window system sends it.
void doubleClickRow(QTableView* view, int row);

// The last box of a window the cursor can reach: the last text, number or choice box
// of its focus chain that is shown and enabled; null when there is none.
QWidget* lastInputBox(QWidget* window);

} // namespace testing_support
