#pragma once
// The barcode scanner as an input device of its own.
//
// A scanner is a keyboard: it types its code into whatever holds the keyboard, a key
// every few milliseconds, and ends it with Return. A person types the same keys tens
// of milliseconds apart or more. Every key press of the program passes this route
// first (ui::Application::notify): a run of code characters closer together than
// kScanKeyGapMs and ended by Return within the same gap is a scan, and a scan goes to
// the active window's scan box (ui::setScanBox), whatever has the focus:
//  - typed into a scan box, the box takes it as it always did;
//  - typed into another text box (a quantity, a price, a date, a search), the box is
//    put back as it was before the run and the code goes to the scan box;
//  - typed at anything else (a question, a button, a list, a combo box), the keys are
//    held back until the run ends: a person's keys then reach their widget a moment
//    late, a scan's never do, so a scan never answers a question nor presses a button.
// While a question, a message box, a menu or a line dialog is up over the scan box's
// window, a scan is kept and read after it has gone, in order, as are scans read while
// the scan box's own handler still runs. A scan with no scan box to go to (the main
// window, a list) is dropped with a beep when it was typed at a question or a button;
// in a text box it stays as typed.
#include <QApplication>
#include <QString>
#include <functional>

class QLineEdit;

namespace ui {

// Keys of one code arrive at most this far apart (milliseconds). A scanner types a
// key every few milliseconds, a person hardly ever two within 40.
inline constexpr int kScanKeyGapMs = 40;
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

// Scans read but not yet handed to their scan box.
int pendingScans();

namespace scanroute {
// The scan box's own side (widgets.cpp): each box registers how a code is read in it.
void registerBox(QLineEdit* box, std::function<void()> read);
// Return in the box: its text is read now, or after the scans before it and after
// whatever dialog holds them up.
void submit(QLineEdit* box);
} // namespace scanroute

} // namespace ui
