#pragma once
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class PartySearchForm;
namespace db { class DataSet; }

// What one party list shows and says.
struct PartyListSpec {
    QString objectName;      // "F_Ghsgl"
    QString caption;         // "供货商信息"; also the print's title
    QString word;            // "供货商", "客户"
    QString query;           // "Q_Ghsxx"
    QString table;           // "jxc_ghsxx"
    QString prefix;          // "ghs": its fields are ghs_sn, ghs_name, ...
    QString typeField;       // the type name the criteria search filters on
    // The list, and the list limited to parties of no warehouse or of the operator's
    // warehouses (%1 the condition on `boundColumn`).
    QString listSql, boundListSql, boundColumn;
    QList<ui::ColumnSpec> columns;
    int width = 960;
    QString footerCaption;   // "合计：  "
    // A row when the party (:sn) has had business or still has an open balance.
    QString businessSql;
    QString importWindow;    // "TF_Ghsgl_Import"
    bool copyButton = false; // 复制: copy a party of the other side
};

// A party list (suppliers, customers) with quick and criteria search, add, modify,
// delete, disable, short code, print and export. The side supplies its dialogs.
class PartyList : public ui::BaseForm {
    Q_OBJECT
public:
    PartyList(PartyListSpec spec, QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;

    void searchKeys();           // 查询(F2)
    void btnAllClick();          // 全部(&Y)
    void filterData();           // the criteria of the last criteria search
    // Takes the criteria dialog's criteria and filters by them.
    void searchWith(const PartySearchForm& form);
    void btnAddClick();
    void btnModiClick();
    void btnDelClick();
    void btnCopyClick();
    void btnSearchClick();
    void btnPrintClick();
    void btnExportClick();
    void btnImportClick();
    void forbidClick(bool down); // 禁用(&V)
    void jmClick();              // 修改简码(&W)
    // Prepares the pop-up menu for the current row (the disable entry's state).
    void popupPrepare();
    void updateFooter();

    // criteria of the last criteria search
    QString critName, critLxr, critTele, critAddress, critType, critZone;

    ui::DataGrid* grid;
    QLineEdit* tkey;
    QLabel* lFooter;
    QMenu* popup;
    QAction* actForbid;

    const PartyListSpec& spec() const { return m_spec; }

protected:
    // The side's kept dialogs, shown modally.
    virtual void showAddDialog() = 0;
    virtual void showModiDialog() = 0;
    virtual void showSearchDialog() = 0;
    virtual void showCopyDialog() {}

private:
    db::DataSet& parties() const;
    QString field(const char* name) const;
    // Rows shown, and the data set on the one the grid shows as current.
    bool hasRows();
    void reopenKeepingRow();

    PartyListSpec m_spec;
};
