#pragma once
#include "platform/ui/baseform.h"

class PartyPicker;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;
namespace db { class DataSet; }
namespace ui { class DataGrid; class DateEdit; }

// A list window over the documents of customers or suppliers, filtered by a period
// (with its menu), a party chosen in the picker that lies over the list as the
// operator types its name, and a number or note key. The window adds the filter row
// and the picker where its layout wants them and owns its search.
class PartyListForm : public ui::BaseForm {
    Q_OBJECT
public:
    virtual void btnSearch1Click() = 0;
    // Period presets: 0 今天, 1 昨天, 2 前天, 3 最近七天, 4 最近一月, 5 本月, 6 上月, 7 所有时间.
    void setPeriodPreset(int preset);

    // Picker panel: show and filter on the text of the party box, pick the current row, cancel.
    void pickerFilter();
    void btnPickerOKClick();
    void btnPickerExitClick();
    bool pickerVisible() const;

    db::DataSet& parties() const;
    ui::DataGrid* pickerGrid() const;
    ui::DateEdit* date1() const { return m_date1; }
    ui::DateEdit* date2() const { return m_date2; }
    QLineEdit* partyBox() const { return m_partyBox; }
    QLineEdit* keyBox() const { return m_keyBox; }

protected:
    PartyListForm(bool customer, QWidget* parent);

    // "开单日期：" from "至" to, the period menu, the party box with its picker button and
    // the key box "单据号/备注：", the groups apart by spacing.
    void addFilterRow(QHBoxLayout* row, const QString& partyLabel, const QString& partyBoxName,
                      const QString& keyBoxName, int spacing);
    // The picker, under what the root holds so far; it answers F5 and Esc while shown,
    // and F2 searches while it is hidden.
    void addPicker(QVBoxLayout* root);
    // A new showing: no party, the picker hidden and its list reopened, this month.
    void resetPartyFilters(bool clearKey);
    // The code of the party last picked (selKhSn or selGhsSn).
    QString& partySn() const;

    bool m_customer;
    ui::DateEdit* m_date1 = nullptr;
    ui::DateEdit* m_date2 = nullptr;
    QLineEdit* m_partyBox = nullptr;
    QLineEdit* m_keyBox = nullptr;
    PartyPicker* m_picker = nullptr;
};
