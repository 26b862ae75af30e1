#pragma once
#include "platform/ui/baseform.h"

#include <QList>
#include <QStringList>

class PartyPicker;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui { class ComboBoxSn; }

namespace stats {

// The query dialogs of the statistics windows: a customer or supplier typed or picked
// from the panel under the form (its code in selKhSn / selGhsSn), a warehouse, the
// document kind and, where the window filters on one, a salesperson. "确定(F5)" sets
// dlgResult to "1"; "退出(Esc)" just closes. The windows' dialogs differ only in their
// words, the order of their rows and what each opening resets.
class PartyQueryDialog : public ui::BaseForm {
    Q_OBJECT
public:
    enum class Row { Party, Warehouse, User, Kind };
    struct Spec {
        QString objectName;
        QString title;
        bool customer = false;
        QList<QPair<Row, QString>> rows;   // the form's rows in order, with their captions
        QString partyBoxName;              // tKh / tGhs
        QString pickerName;                // the panel's object name; none when empty
        bool pickButton = false;           // "..." (btnSearch) beside the party box
        QString allUsers;                  // the salesperson list's first item
        QStringList kinds;
        bool resetKind = true;             // the kind back to the first at each opening
    };

    PartyQueryDialog(const Spec& spec, QWidget* parent);

    void formActivate() override;
    bool formCloseQuery() override;

    void btnOkClick();
    void showPicker();    // the "..." button
    void partyKeyUp();    // the picker filters on what is typed
    void partyPicked();   // the picker's 确定 or a double click: the party is taken

    QLineEdit* partyBox = nullptr;
    PartyPicker* picker = nullptr;
    ui::ComboBoxSn* comCk = nullptr;
    ui::ComboBoxSn* comUser = nullptr;   // none where the window has no salesperson filter
    QComboBox* comDj = nullptr;
    QPushButton* btnSearch = nullptr;    // none without the "..." button
    QPushButton* btnOk = nullptr;
    QPushButton* btnExit = nullptr;

private:
    QString& selected() const;

    Spec m_spec;
};

} // namespace stats
