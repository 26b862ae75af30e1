#pragma once
#include <QComboBox>
#include <QDateEdit>
#include <QTimeEdit>
#include <QObject>
#include <functional>
#include <initializer_list>

class QLineEdit;

namespace ui {

// A combo box whose items carry the code of the record behind them
// ("-1" for an extra "all" or "none" item).
class ComboBoxSn : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void addItemSn(const QString& text, const QString& code);
    QString itemSn(int index) const;
    QString currentSn() const { return itemSn(currentIndex()); }
    // Selects the item with the code; false (selection unchanged) when none carries it.
    bool selectSn(const QString& code);
    // Selects the item with the text; false when none.
    bool selectText(const QString& text);
};

// The program's date and time boxes take typed digits section by section: a click
// puts the cursor in a section (year, month, day, hour ...) and the digits typed replace
// it; a click never changes the value, wherever on the box it lands (its frame too), and
// only the calendar's arrow and a time box's up and down buttons do more than place the
// cursor; the arrow keys and the wheel step the section the cursor is in, the wheel only
// in the box that has the cursor; over a selection of several sections (ctrl+a) a whole date is typed, "20261210"
// or "2026-12-10". The box shows what was typed, and takes only a whole date: an entry
// that names none is refused with a beep when it ends and the box keeps its value
// (platform/ui/date_typing.cpp). Every date and time box of the program is one of these.
void takeTypedDates(QDateTimeEdit* box);

// Date box that always reads and writes "yyyy-MM-dd".
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    QString text() const;
    // Accepts "yyyy-MM-dd" (a time part is ignored); false leaves the date unchanged.
    bool setText(const QString& ymd);
};

// Time box, "HH:mm:ss" unless the window sets another format.
class TimeEdit : public QTimeEdit {
    Q_OBJECT
public:
    explicit TimeEdit(QWidget* parent = nullptr);
};

// Drops the characters that would break names, codes and notes as they are typed:
// codes 33 to 39 (! " # $ % & ') and "," "?" "@".
bool isFilteredChar(QChar c);
QString stripFilteredChars(const QString& s);
void installCharFilter(QLineEdit* edit);

class CharFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
};

// Tab and Enter go through the widgets in the order given (as they stand on the window,
// whatever order they were made in).
void setFocusOrder(std::initializer_list<QWidget*> widgets);

// A panel the operator moves over its page on purpose (the barcode entry panel of a
// document window), or one the window shows over or within its page while a box needs
// it (a picker, the opening-stock warehouse): it may cover other widgets, but it is
// kept inside its page. Its own buttons (close, OK) are outside the window's Enter
// order: Enter in the panel's last box goes on to the window's next box.
void setFloatingPanel(QWidget* panel);
bool isFloatingPanel(const QWidget* w);
// Moves a floating panel to pos, or as near as it fits inside its parent.
void moveFloatingPanel(QWidget* panel, const QPoint& pos);

// A box a barcode scanner types into: the scanner sends the code and Return, and the
// next code follows at once. Return or Enter in the box runs onScan and goes no
// further (the window's Enter does not move the focus on); afterwards the focus is
// back in the box, also after a dialog or a refusal the handler showed, unless the
// handler put it into another field of the window on purpose. A code the handler
// left in the box is selected, so the next scan replaces it. A scan typed at a figure,
// a choice, a question or a button of the box's window (or of a dialog over it) goes
// to the box, read after what is up has gone, in order (platform/ui/scan_route.h).
void setScanBox(QLineEdit* box, std::function<void()> onScan);
bool isScanBox(const QLineEdit* box);
// A search box: a key box whose text filters a list. Return or Enter there (a
// person's, or the end of a scanned code) runs onSearch and goes no further: the
// cursor stays in the box, whatever the search did with the list, and the key is
// selected, so the next code scanned or typed replaces it. A scan typed elsewhere in
// the window does not come here (a search box is no scan box), but one scanned into the
// box while a handler or a dialog holds the window up is read after, in order.
void setSearchBox(QLineEdit* box, std::function<void()> onSearch);
bool isSearchBox(const QLineEdit* box);
// Puts the cursor into the window's scan box (shown with it); false when it has none.
bool focusScanBoxOf(QWidget* window);

// The largest amount a money box takes, either sign: the documents' amount columns
// and their printed figures hold no more.
inline constexpr double kMaxAmount = 999999999.99;
// The message for an amount beyond kMaxAmount typed into the box captioned
// `caption` ("实收金额" ...).
QString amountTooLargeMessage(const QString& caption);
// Before a save: an amount box holding more than kMaxAmount shows that message,
// selects its text and refuses (false). Text that is no number is left to the window.
bool checkAmountBox(QLineEdit* box, const QString& caption);

// Today as "yyyy-MM-dd".
QString todayText();

} // namespace ui
