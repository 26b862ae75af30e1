#pragma once
// The lines of the document being entered: the operator's drafts under the document's
// number, in the tab's grid, and their total for the footer.
#include <QString>
#include <functional>

namespace db { class DataSet; }
namespace ui { class DataGrid; }

namespace docwin {

struct LineGridSpec {
    QString query;          // the data-module query the grid shows: "Q_Jhsp"
    QString sql;            // the lines with their goods; ?1 the number, ?2 the operator
    QString table;          // the draft table: "jxc_jhsp"
    QString numberField;    // "j_sn"
    QString amountField;    // what the footer adds up: "jh_zje"
    // The footer adds up every operator's drafts under the number, not only the lines
    // shown (the sales slip's receivable).
    bool totalAllOperators = false;
    // The footer counts the fee rows too (the supplier's return payable).
    bool totalKeepsFees = false;
};

class LineGrid {
public:
    LineGrid(ui::DataGrid* grid, LineGridSpec spec) : m_grid(grid), m_spec(std::move(spec)) {}

    ui::DataGrid* grid() const { return m_grid; }
    db::DataSet& lines() const;
    // Opens the operator's drafts under the number into the grid; true with any.
    bool open(const QString& number) const;
    // Opens them again, the last line (the one just added) current.
    void openAtLast(const QString& number) const;
    int count() const;
    bool hasLines() const { return count() > 0; }
    // The amount of the operator's drafts under the number (the lines shown and saved
    // here, not another operator's under the same number; every operator's with
    // totalAllOperators), fee rows left out unless totalKeepsFees.
    double total(const QString& number) const;
    // The line dialog on the current line: editMode holds `mode` and selGSn the line's
    // `keyField` while `open` shows the dialog. False when there is no line.
    bool editCurrent(const QString& mode, const QString& keyField, const std::function<void()>& open) const;
    // Asks, then deletes the current line and reopens the lines. False when there was
    // none or the operator said No.
    bool deleteCurrent(const QString& number) const;

private:
    ui::DataGrid* m_grid;
    LineGridSpec m_spec;
};

} // namespace docwin
