#pragma once
// The barcode scanner as an input device of its own.
//
// A scanner is a keyboard: it types its code into whatever holds the keyboard, a key
// every few milliseconds, and ends it with Return. A person types the same keys tens
// of milliseconds apart or more. Every key press of the program passes this route
// first (ui::Application::notify). The rule a clerk can predict: a scan goes where the
// cursor is; it never becomes a figure, never answers a question, never presses a
// button.
//  - Typed into a text box (a scan box, a number of a document, a search, a note, a
//    name), the keys go in as they come and the scan stays there. In a scan box a
//    scan stands alone: whatever the box held before it is replaced.
//  - Typed at a figure box (a quantity, a price, an amount, a discount, a date: spin
//    and date boxes, boxes with a number validator, right-aligned boxes as figures
//    are drawn, boxes marked with setFigureBox),
//    at a drop-down of choices, a question, a button, a list or a menu, no key is
//    delivered until the route knows whether a person or a scanner types: a person's
//    keys reach their widget a few tens of milliseconds late, a scan's never do. The
//    scan goes to the scan box of the window chain (ui::setScanBox), or is dropped
//    with a beep where there is none.
// A scan is a run of at least kScanMinChars code characters into one widget, each
// within kScanKeyGapMs of the last, at a scanner's pace: on average within
// kScanMeanGapMs, or kScanLongRun characters or more (no person keeps that up).
// Scans that go to a scan box while a question, a menu or a dialog is up over its
// window, or while a handler of that window still runs (a save that asked first, the
// box's own reading), are kept and read after, in order: a scan held over a save goes
// to the document on screen once the save is done.
#include <QApplication>
#include <QString>
#include <functional>

class QLineEdit;

namespace ui {

// Keys of one code arrive at most this far apart (milliseconds).
inline constexpr int kScanKeyGapMs = 40;
// A scanner's keys come on average at most this far apart; a person's quick "125"
// comes some 30 ms a key and is typing.
inline constexpr int kScanMeanGapMs = 20;
// A run this long within kScanKeyGapMs a key is a device's whatever its average.
inline constexpr int kScanLongRun = 8;
// The shortest run of characters before Return taken for a scan.
inline constexpr int kScanMinChars = 3;
// A slow device's Return may lag its code by up to this much and still end it.
inline constexpr int kScanReturnGraceMs = 250;

// The program's application object: key presses pass the scanner route first.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shift, Ctrl, Alt and the like: a key pressed alone only modifies the next one.
bool isModifierKey(int key);

// Scans read but not yet handed to their scan box.
int pendingScans();
// Keys held back until the route knows whether a person or a scanner typed them.
int heldKeys();

// A line edit that holds a figure (quantity, price, amount, discount) although it has
// neither a number validator nor right-aligned text: no key of a scan reaches it.
void setFigureBox(QLineEdit* box);
bool isFigureBox(const QLineEdit* box);
// A line edit the route takes for a figure: marked with setFigureBox, with a number
// validator, or right-aligned as the program draws figures.
bool holdsFigure(const QLineEdit* box);

namespace scanroute {
// The scan box's own side (widgets.cpp): each box registers how a code is read in it.
// A box that is no `home` (a search box) reads only what is typed or scanned into it:
// scans typed at other widgets of its window never go there.
void registerBox(QLineEdit* box, std::function<void()> read, bool home = true);
// Return in the box: its text is read now, or after the scans before it and after
// whatever dialog or handler holds them up.
void submit(QLineEdit* box);
} // namespace scanroute

} // namespace ui
