#pragma once
#include <QString>

// The logged-in operator, set by the login and the shift change.
extern QString loginAName;   // operator name, written into a_name of every row we write
extern QString loginASn;     // operator code, matched against a warehouse's bound operators
extern QString loginRSn;     // role code; "100001" is the administrator role

// The administrator role, which every binding test lets through.
inline const QString adminRoleSn() { return QStringLiteral("100001"); }

// Window parameters: a window hands values to a dialog and gets results back here.
extern QString openFrom;     // tag of the opening window
extern QString editMode;     // add, modi and similar modes
extern QString selGSn;       // chosen goods code, or a handed document number
extern QString seleFlag;
extern QString passValue;
extern QString passValue2;
extern QString dlgResult;
extern QString djKind;       // document kind using the shared goods-line dialogs
extern QString selDjh;       // document to return in full
extern QString modiDateOk;   // the change-date dialog saved
extern QString djDateFlag;

// Customer and supplier chosen in a picker panel or dialog; the searches filter on them.
extern QString selKhSn;
extern QString selGhsSn;

// Empties every value above that one window hands another (the window parameters and the
// chosen customer and supplier): a value handed over is meant for the window opened with it.
void clearHandOver();
// Opens a window from a menu or a panel of buttons: it starts empty, whatever an earlier
// window handed over or left behind. False when nothing is registered under the name.
bool openFromMenu(const QString& window, const QString& caption = QString());
