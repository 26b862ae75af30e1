#pragma once
#include <QString>

class QComboBox;
namespace ui { class ComboBoxSn; }

// Combo fillers. Each clears the box and reads
// "select * from <table> [<where>] order by <orderBy>" on QueryTmp. The Sn variants
// put the row's code (snField) beside each item; extra items carry "-1".
// table, field, whereText and orderBy are SQL pieces written by the program.

// Plain list: an empty item first when blankFirst is "1", then extraItem when given, then the rows.
void fillComboBox(QComboBox& box, const QString& table, const QString& field, const QString& extraItem,
                  const QString& blankFirst, const QString& orderBy);
// Plain list: extraItem first when given, then an empty item when blankFirst is "1", then the rows.
void fillCxComboBox(QComboBox& box, const QString& table, const QString& field, const QString& extraItem,
                    const QString& blankFirst, const QString& orderBy);
void fillComboBoxSn(ui::ComboBoxSn& box, const QString& table, const QString& field, const QString& orderBy,
                    const QString& snField);
// firstItem ("-1") first when given.
void fillCxComboBoxSn(ui::ComboBoxSn& box, const QString& table, const QString& field, const QString& firstItem,
                      const QString& orderBy, const QString& snField);
// lastItem ("-1") at the end, only when both whereText and lastItem are given
// (callers that want it with no condition pass "where 1=1").
void fillCxComboBoxSnWhere(ui::ComboBoxSn& box, const QString& table, const QString& field, const QString& lastItem,
                           const QString& whereText, const QString& orderBy, const QString& snField);
// firstItem ("-1") first when given.
void fillCxComboBoxSnAll(ui::ComboBoxSn& box, const QString& table, const QString& field, const QString& firstItem,
                         const QString& whereText, const QString& orderBy, const QString& snField);

// The code of the item at index; throws std::out_of_range when the index names no item
// (callers test the selection first).
QString getComboSn(const ui::ComboBoxSn& box, int index);
QString getCxComboSn(const ui::ComboBoxSn& box, int index);

// A saved document's own row in a box that lists only what a new document may choose:
// selects the item with the code; a row the box leaves out (a party set 禁用, a warehouse
// outside the operator's binding, a staff member without the role) is added at the end
// for this document, so the document keeps it. False, with nothing selected, when the
// file holds no row of that code: a save must then refuse rather than take another row.
bool selectOwnRow(ui::ComboBoxSn& box, const QString& table, const QString& nameField, const QString& snField,
                  const QString& code);

// The staff box of an entry window refilled with the staff members `whereText` lets it
// list ("where u_cg<>0"), by id, each carrying its code. The member it showed is found
// again by code, so one renamed meanwhile shows the new name; a box that showed no one
// takes the first member; one no longer listed leaves nothing selected, or the first
// member when `firstIfGone`.
void refillStaffBox(ui::ComboBoxSn& box, const QString& whereText, bool firstIfGone = false);

// Salespersons, those bound to the customer selKhSn first (by code), then the others
// (by code); lastItem ("-1") at the end when given; the first item selected.
void fillYwyComboBox(ui::ComboBoxSn& box, const QString& nameField, const QString& snField, const QString& lastItem);
// Settlement modes: "按实付款结算" ("1"), then for side "cg" "余款记入应付帐", for "xs" "余款记入应收帐" ("2").
void fillJsfsComboBox(ui::ComboBoxSn& box, const QString& side);
