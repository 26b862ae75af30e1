#pragma once
// The number of the document being entered, shown in a label of the entry tab.
#include <QString>

class QLabel;

namespace docwin {

// Where a kind of document keeps its numbers: the saved headers and the draft lines.
struct DocNumberSpec {
    QString headTable;    // "jxc_jhd"
    QString headField;    // "j_sn"
    QString lineTable;    // "jxc_jhsp": the drafts, one operator's under a number
    QString lineField;    // "j_sn"
    QString prefix;       // "CJ"
};

// A new document takes the next free number of its date among the saved headers. The
// lines are drafts under that number, so two operators entering at once can meet on
// it: the second one moves to the next number free among the drafts too.
class DocNumber {
public:
    // The label's number counts as taken while its window is shown (showsDocNumber).
    DocNumber(DocNumberSpec spec, QLabel* label);

    const DocNumberSpec& spec() const { return m_spec; }
    QString text() const;
    void set(const QString& number);

    // The next number of the date among the saved headers, shown; forgets the last
    // date, so the next date change renumbers.
    QString startNew(const QString& date);
    // When another operator's drafts hold the number shown (and this operator has none
    // under it), moves to the next number free among the drafts. True when it moved.
    bool ensureOwn(const QString& date);
    // A changed date: a fresh number of the new date, free among the headers and the
    // drafts, carries the operator's drafts. True when it renumbered; false when the date
    // is the one already numbered for, or the renumbering failed (the number the drafts
    // carry stays).
    bool dateChanged(const QString& date);

private:
    DocNumberSpec m_spec;
    QLabel* m_label;
    QString m_lastDate;
};

} // namespace docwin
