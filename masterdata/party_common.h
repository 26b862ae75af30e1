#pragma once
#include <QFrame>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;
namespace db { class DataSet; }
namespace ui { class DataGrid; class BaseForm; }

// Warehouse binding of parties: on for a non-administrator when the setting is on.
bool partyBindingOn();
// "ck_sn in (...)" condition on the warehouses that list the logged-in operator.
QString boundWarehouseCondition(const QString& column);

// Text of a field of a data-set row ("" for a missing field).
QString rowText(db::DataSet& q, int row, const QString& field);

// Filters a grid by one OR-group: a row passes when any of the fields contains key
// (case-insensitive). An empty key shows every row.
void filterAnyLike(ui::DataGrid* grid, const QStringList& fields, const QString& key);
// One AND-group: every (field, value) pair with a non-empty value must match.
void filterAllLike(ui::DataGrid* grid, const QList<QPair<QString, QString>>& conditions);

// Lists the grid's rows, as it shows them, in a list print with the given columns.
void printGridList(ui::DataGrid* grid, const QString& title, const QList<QPair<QString, QString>>& columns,
                   QWidget* parent);

// The region drop-down panel of the supplier and customer dialogs: a grid of Q_Zone
// filtered by the region text; 确定 copies the chosen region into the text.
class ZonePanel : public QFrame {
    Q_OBJECT
public:
    ZonePanel(QLineEdit* regionText, QWidget* parent);
    // Opens Q_Zone and hides the panel (the dialogs' activation).
    void reset();
    void showPanel();
    void filterByText();
    void takeCurrent();          // 确定(F5) or a double-click
    // 添加(F8): the region window under openFrom = tag, then Q_Zone reopened.
    void addRegion(const QString& tag);
    ui::DataGrid* grid;
    QPushButton* btnOk;
    QPushButton* btnExit;
    QPushButton* btnAdd;
    QString tag;

private:
    QLineEdit* m_text;
};
