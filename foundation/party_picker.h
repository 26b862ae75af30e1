#pragma once
#include <QFrame>

class QHBoxLayout;
class QPushButton;
namespace db { class DataSet; }
namespace ui { class DataGrid; }

// The customer or supplier picker that lies over a list window: a grid over the
// shared list Q_Khxx or Q_Ghsxx (parties not disabled), filtered as the operator
// types in the window's party box, with "确定(F5)" and "退出(Esc)".
class PartyPicker : public QFrame {
    Q_OBJECT
public:
    PartyPicker(bool customer, QWidget* parent);

    // Opens the shared list of parties not disabled and binds the grid to it.
    void openParties();
    db::DataSet& parties() const;
    // Shows the panel and filters on name and short code (suppliers also on code),
    // case-insensitive; an empty text shows every row.
    void filter(const QString& text);
    // Customers are matched on their code too when on (suppliers always are).
    void setMatchCode(bool on) { m_matchCode = on; }
    // The focused row (the first shown when none is focused) becomes the current row
    // of the shared list; its code and name, empty when the list shows nothing.
    void pick(QString& sn, QString& name);
    void close();   // closes the shared list

    ui::DataGrid* grid() const { return m_grid; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* exitButton() const { return m_exit; }
    // The row of the two buttons, for a window that adds a control of its own there.
    QHBoxLayout* buttonRow() const { return m_buttons; }

signals:
    void rowDoubleClicked();

private:
    bool m_customer;
    bool m_matchCode;
    QString m_query, m_table, m_key, m_name, m_jm, m_forbid;
    ui::DataGrid* m_grid;
    QPushButton* m_ok;
    QPushButton* m_exit;
    QHBoxLayout* m_buttons;
};
