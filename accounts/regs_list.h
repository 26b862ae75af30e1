#pragma once
#include "accounts/regs_kind.h"
#include "platform/db/database.h"
#include "platform/ui/baseform.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
class PartyPicker;
namespace db { class DataSet; }
namespace ui { class DataGrid; class DateEdit; }

// A list window of registrations of one kind (receivables, payables, collections or
// payments) in jxc_ysyfk_dj: period, party picker and keyword filters, add and modify
// through the kind's entry dialog, delete, audit and un-audit, print and export.
// Only pending registrations are modified or deleted.
class RegListForm : public ui::BaseForm {
    Q_OBJECT
public:
    RegListForm(const RegKind& kind, QWidget* parent);

    void formActivate() override;
    bool formCloseQuery() override;

    // Handlers (buttons, pop-up menu, keys).
    void btnSearch1Click();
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
    // Period presets: 0 今天, 1 昨天, 2 前天, 3 最近七天, 4 最近一月, 5 本月, 6 上月, 7 所有时间.
    void setPeriodPreset(int preset);

    // Picker panel: show and filter on the text of the party box, pick the current row, cancel.
    void pickerFilter();
    void btnPickerOKClick();
    void btnPickerExitClick();
    bool pickerVisible() const;

    const RegKind& kind() const { return m_kind; }
    db::DataSet& list() const;
    db::DataSet& parties() const;
    ui::DataGrid* grid() const { return m_grid; }
    ui::DataGrid* pickerGrid() const;
    ui::DateEdit* date1() const { return m_date1; }
    ui::DateEdit* date2() const { return m_date2; }
    QLineEdit* partyBox() const { return m_partyBox; }
    QLineEdit* keyBox() const { return m_keyBox; }
    QPushButton* checkButton() const { return m_btnCheck; }
    QMenu* popupMenu() const { return m_popup; }
    QAction* popupModi() const { return m_popModi; }
    QAction* popupDele() const { return m_popDele; }
    QAction* popupCheck() const { return m_popCheck; }

protected:
    // The kind's entry dialog (kept instance).
    virtual ui::BaseForm* entryDialog() = 0;

private:
    QString partySel() const;
    bool currentAudited() const;
    // The audit state of the registration as stored now, whatever the list shows.
    bool storedAudited(qint64 id) const;
    void reopenList();

    const RegKind& m_kind;
    ui::DateEdit* m_date1;
    ui::DateEdit* m_date2;
    QLineEdit* m_partyBox;
    QLineEdit* m_keyBox;
    QPushButton* m_btnCheck;
    ui::DataGrid* m_grid;
    PartyPicker* m_picker;
    QMenu* m_popup;
    QAction* m_popModi;
    QAction* m_popDele;
    QAction* m_popCheck;
};
