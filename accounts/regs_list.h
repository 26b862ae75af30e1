#pragma once
#include "accounts/regs_kind.h"
#include "platform/db/database.h"
#include "accounts/party_list_form.h"

class QAction;
class QMenu;
class QPushButton;
namespace db { class DataSet; }
namespace ui { class DataGrid; }

// A list window of registrations of one kind (receivables, payables, collections or
// payments) in jxc_ysyfk_dj: period, party picker and keyword filters, add and modify
// through the kind's entry dialog, delete, audit and un-audit, print and export.
// Only pending registrations are modified or deleted.
class RegListForm : public PartyListForm {
    Q_OBJECT
public:
    RegListForm(const RegKind& kind, QWidget* parent);

    void formActivate() override;
    bool formCloseQuery() override;

    // Handlers (buttons, pop-up menu, keys).
    void btnSearch1Click() override;
    // The list's statement and values: the kind's registrations of the period (to without its
    // time of day), of the party when one is chosen, holding the keyword when there is one.
    static QString listSql(const RegKind& kind, const QString& from, const QString& to, bool partyChosen,
                           const QString& party, const QString& key, db::Params& params);
    void btn_AddClick();
    void btn_ModiClick();
    void btn_DeleClick();
    void btn_CheckClick();
    void btn_PrinClick();
    void btn_ExportClick();
    // Audits the registration of that number when the list holds it.
    void checkDJ(const QString& djh);
    // Un-audits the current row.
    void unCheck();
    // The pop-up menu's audit item: un-audits an audited row, audits a pending one.
    void popupCheckClick();
    // Enables and captions the pop-up items for the current row, as before showing the menu.
    void updatePopupMenu();
    const RegKind& kind() const { return m_kind; }
    db::DataSet& list() const;
    ui::DataGrid* grid() const { return m_grid; }
    QPushButton* checkButton() const { return m_btnCheck; }
    QMenu* popupMenu() const { return m_popup; }
    QAction* popupModi() const { return m_popModi; }
    QAction* popupDele() const { return m_popDele; }
    QAction* popupCheck() const { return m_popCheck; }

protected:
    // The kind's entry dialog (kept instance).
    virtual ui::BaseForm* entryDialog() = 0;

private:
    bool currentAudited() const;
    // The audit state of the registration as stored now, whatever the list shows.
    bool storedAudited(qint64 id) const;
    void reopenList();

    const RegKind& m_kind;
    QPushButton* m_btnCheck;
    ui::DataGrid* m_grid;
    QMenu* m_popup;
    QAction* m_popModi;
    QAction* m_popDele;
    QAction* m_popCheck;
};
