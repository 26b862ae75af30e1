#pragma once
#include "accounts/ledger_kind.h"
#include "accounts/party_list_form.h"

struct LedgerFilter;
class LedgerJsForm;
#include <QColor>

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QRadioButton;
namespace db { class DataSet; }
namespace ui { class ComboBoxSn; class DataGrid; }

// An account list over the money ledger of one side: the detail table (every ledger
// row of the period, an opening line per party in front) or the summary table (one
// line per party: opening, period amounts, closing). Collects or pays against one
// goods document and recomputes running balances through its dialogs.
class LedgerListForm : public PartyListForm {
    Q_OBJECT
public:
    LedgerListForm(const LedgerKind& kind, QWidget* parent);

    void formActivate() override;
    bool formCloseQuery() override;

    void btnSearch1Click() override;
    // Shows the detail (true) or the summary table and searches.
    void setDetail(bool detail);
    void chkAllClick();
    void btn_FukuanClick();
    void btn_CxjsClick();
    void btn_PrinClick();
    void btn_ExportClick();
    void updatePopupMenu();

    const LedgerKind& kind() const { return m_kind; }
    db::DataSet& detail() const;
    db::DataSet& summary() const;
    bool detailShown() const;
    ui::DataGrid* detailGrid() const { return m_grid1; }
    ui::DataGrid* summaryGrid() const { return m_grid2; }
    // The colour of a list cell: red for a closing balance that is not zero, else none.
    QColor cellColour(const ui::DataGrid* grid, int row, const QString& field) const;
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
    QRadioButton* m_rMxb;
    QRadioButton* m_rHzb;
    ui::ComboBoxSn* m_user;
    QCheckBox* m_chkAll;
    QWidget* m_panelMx;
    QWidget* m_panelHz;
    ui::DataGrid* m_grid1;
    ui::DataGrid* m_grid2;
    QPushButton* m_btnDoc;
    QMenu* m_popup;
    QAction* m_popDoc;
};
