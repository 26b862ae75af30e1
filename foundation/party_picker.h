#pragma once
#include <QFrame>

class QCheckBox;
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
    // The same list restricted to the operator's warehouses when parties are bound to
    // warehouses (openKhxxByCk / openGhsxxByCk).
    void openPartiesByCk();
    db::DataSet& parties() const;
    // Shows the panel and filters on name and short code (and code, see setMatchCode),
    // case-insensitive; an empty text shows every row. Typing clears "查询全部…".
    void filter(const QString& text);
    // Parties are matched on their code too when on (by default suppliers are, customers not).
    void setMatchCode(bool on) { m_matchCode = on; }
    // The typed text is trimmed of blanks before it filters, unless turned off.
    void setTrimFilter(bool on) { m_trim = on; }
    // Shows the panel as its selection button does: "查询全部…" cleared.
    void showPanel();

    // The check box "查询全部客户" / "查询全部供货商" (chkKhAll / chkGhsAll) beside the
    // buttons, for the windows whose search can run over every party. Ticking it hides
    // the panel and emits allChosen(); the window writes allText() into its party box
    // and searches, reading that text as no party filter.
    QCheckBox* addAllCheck();
    QCheckBox* allCheck() const { return m_all; }
    QString allText() const { return allText(m_customer); }
    static QString allText(bool customer);
    // The row the grid shows as current becomes the current row of the shared list; its
    // code and name, empty when the grid shows no current row.
    void pick(QString& sn, QString& name);
    void close();   // closes the shared list

    ui::DataGrid* grid() const { return m_grid; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* exitButton() const { return m_exit; }
    // The row of the two buttons, for a window that adds a control of its own there.
    QHBoxLayout* buttonRow() const { return m_buttons; }

signals:
    void rowDoubleClicked();
    void allChosen();

private:
    bool m_customer;
    bool m_matchCode;
    bool m_trim = true;
    QCheckBox* m_all = nullptr;
    QString m_query, m_table, m_key, m_name, m_jm, m_forbid;
    ui::DataGrid* m_grid;
    QPushButton* m_ok;
    QPushButton* m_exit;
    QHBoxLayout* m_buttons;
};
