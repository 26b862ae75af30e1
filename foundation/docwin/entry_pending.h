#pragma once
// What the pending tabs of the entry windows (purchase receipt, sales slip) share
// beyond docwin::PendingTab: their search over the pending headers and the date
// change through the window that asks for the new date.
#include "foundation/docwin/pending_tab.h"

namespace docwin {

// The pending tab, filling its page.
PendingTab* addPendingTab(ui::BaseForm* owner, PendingTabSpec spec, QWidget* page);

// The search of a pending list: the headers of `from` (aliases a header, b party,
// c warehouse, d staff) whose party's name, short code or code holds the party text
// and whose number, warehouse or note holds the key, newest first, into Q_Shdj. An
// operator bound to warehouses sees only theirs.
struct PendingSearch {
    QString select;       // "a.*,a.j_yfje-a.j_sfje-a.j_yhje as wfje,b.ghs_name,c.ck_name,d.u_name"
    QString from;         // "jxc_jhd a left join jxc_ghsxx b on a.ghs_sn=b.ghs_sn ... where ...": left joins,
                          // so a header stays listed whatever party, warehouse or staff row went
    QString party;        // "ghs": b.ghs_name, b.ghs_jm, b.ghs_sn
    QString numberField;  // "j_sn"
    QString noteField;    // "j_note"
};
void searchPending(const PendingSearch& s, const QString& party, const QString& key);

// Opens the window that changes a pending document's date; true when it changed it,
// `number` then the document's new number when it got one.
bool changeDateThrough(const QString& window, QString& number);

} // namespace docwin
