#pragma once
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace docwin {

// What one side's party picker of an advanced search lists and where it writes.
struct PartySearchPickerSpec {
    QString objectName;                  // "TF_Cgth_Zdth_Search_GhsSele"
    QString caption;                     // "选择供货商"
    QString searchCaption;               // "查找供货商(F2)："
    QString searchHint;                  // tool tip and placeholder of the search box
    QString gridName;                    // "cxGridGhs"
    QList<ui::ColumnSpec> columns;
    QString query;                       // the shared list: "Q_Ghsxx", "Q_Khxx"
    QStringList filterFields;            // fields the search box is looked for in
    QString nameField;                   // "ghs_name": handed to the search box
    QString editorWindow;                // "TF_Ghsgl_Modi"
    void (*openList)() = nullptr;        // openGhsxxByCk, openKhxxByCk
    // The box the chosen name goes into (the advanced search's party box); null when
    // that dialog does not exist.
    std::function<QLineEdit*()> target;
};

// The party picker of an advanced search: the shared supplier or customer list,
// filtered as the search box is typed in; the chosen name goes into the search's
// party box.
class PartySearchPicker : public ui::BaseForm {
    Q_OBJECT
public:
    explicit PartySearchPicker(PartySearchPickerSpec spec, QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // Rows with the trimmed text in any of the picker's filter fields.
    void tkeyChange();
    void btnOKClick();
    // The editor works on the current row of the list: a row the filter hides is not
    // the one meant, the first row shown is.
    void btnModiClick();

    QLineEdit* tkey;
    ui::DataGrid* grid;
    QPushButton* btnOK;
    QPushButton* btnModi;
    QPushButton* btnExit;

    const PartySearchPickerSpec& spec() const { return m_spec; }

private:
    // Makes a shown row current; false when the list shows none.
    bool currentShownRow();
    PartySearchPickerSpec m_spec;
};

} // namespace docwin
