#pragma once
// A document's party (the supplier of a purchase, the customer of a sale) named by
// typing its name into the party box, as a clerk does who knows the name.
#include <QList>
#include <QString>
#include <utility>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace testing_support {

class ScriptedHooks;

// Types `typed` over the party box and Return (the panel of parties stays open), then
// saves with F5 when `byKey`, else with a click on `save`.
void namePartyAndSave(QLineEdit* partyBox, QWidget* panel, QAbstractButton* save, const QString& typed, bool byKey);

// One side's party box on a document window with a code already read onto it, and the
// parties its list holds.
struct PartyNaming {
    QLineEdit* partyBox = nullptr;
    QWidget* panel = nullptr;
    QAbstractButton* save = nullptr;
    QString* chosenSn = nullptr;                     // the chosen party's code
    QString chosenSnField;                           // its field in the panel's list ("kh_sn")
    QList<std::pair<QString, QString>> refused;      // a name typed, and what it is told
    QString fullName, fullNameSn;                    // a party's whole name, which another's holds
    QString saveQuestion;                            // the question the save button asks
};

// A name held by no party or by several is refused by the save button, and the party
// chosen before stays; F5 while the panel shows rows takes the row it highlights; a
// party's whole name is that party, by F5 and the button alike (the question answered
// No), the panel closed.
void checkPartyNamedInFull(const PartyNaming& side, ScriptedHooks& hooks);

} // namespace testing_support
