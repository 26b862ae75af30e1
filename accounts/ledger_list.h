#pragma once
#include "accounts/ledger_kind.h"
#include "platform/ui/baseform.h"

struct LedgerFilter;
class LedgerJsForm;
class PartyPicker;
class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
namespace db { class DataSet; }
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// An account list over the money ledger of one side: the detail table (every ledger
// row of the period, an opening line per party in front) or the summary table (one
// line per party: opening, period amounts, closing). Collects or pays against one
// goods document and recomputes running balances through its dialogs.
class LedgerListForm : public ui::BaseForm {
    Q_OBJECT
public:
    LedgerListForm(const LedgerKind& kind, QWidget* parent);

    void formActivate() override;
    bool formCloseQuery() override;

    void btnSearch1Click();
    // Shows the detail (true) or the summary table and searches.
    void setDetail(bool detail);
    void chkAllClick();
    void btn_FukuanClick();
    void btn_CxjsClick();
    void btn_PrinClick();
    void btn_ExportClick();
    void setPeriodPreset(int preset);
    void updatePopupMenu();

    void pickerFilter();
    void btnPickerOKClick();
    bool pickerVisible() const;

    const LedgerKind& kind() const { return m_kind; }
    db::DataSet& detail() const;
    db::DataSet& summary() const;
    bool detailShown() const;
    ui::DataGrid* detailGrid() const { return m_grid1; }
    ui::DataGrid* summaryGrid() const { return m_grid2; }
    ui::DateEdit* date1() const { return m_date1; }
    ui::DateEdit* date2() const { return m_date2; }
    QLineEdit* partyBox() const { return m_partyBox; }
    QLineEdit* keyBox() const { return m_keyBox; }
    ui::ComboBoxSn* comUser() const { return m_user; }
    QCheckBox* chkAll() const { return m_chkAll; }
    QAction* popupDoc() const { return m_popDoc; }
    QPushButton* docButton() const { return m_btnDoc; }

protected:
    virtual LedgerJsForm* recomputeDialog() = 0;

private:
    void openDetail(const QString& from, const QString& to);
    void openSummary(const QString& from, const QString& to);
    LedgerFilter filter(const QString& from, const QString& to) const;

    const LedgerKind& m_kind;
    ui::DateEdit* m_date1;
    ui::DateEdit* m_date2;
    QLineEdit* m_partyBox;
    QLineEdit* m_keyBox;
    QRadioButton* m_rMxb;
    QRadioButton* m_rHzb;
    ui::ComboBoxSn* m_user;
    QCheckBox* m_chkAll;
    PartyPicker* m_picker;
    QWidget* m_panelMx;
    QWidget* m_panelHz;
    ui::DataGrid* m_grid1;
    ui::DataGrid* m_grid2;
    QPushButton* m_btnDoc;
    QMenu* m_popup;
    QAction* m_popDoc;
};
