#pragma once
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// The head of the return and loan-to-sale dialogs: 还货日期, 单据编号, 经办人 and 备注,
// made in `parent` and handed back through the pointers.
QGridLayout* buildLoanHead(QWidget* parent, ui::DateEdit*& tdate, QLabel*& gldjh, ui::ComboBoxSn*& comUser,
                           QLineEdit*& tnote);

// What the return and loan-to-sale dialogs show of the loan line chosen in the loan
// window's detail list (Q_Khjh3), and the customer's other open loan lines (Q_Jhlist).
struct LoanLinePanel {
    QLabel* lkh = nullptr;      // 客户名称：
    QLabel* lck = nullptr;      // 收货仓库：
    QLabel* lsn = nullptr;      // 商品编号：
    QLabel* lname = nullptr;    // 商品名称：
    QLabel* lrq = nullptr;      // 借货日期：
    QLabel* lsl = nullptr;      // 借货数量：
    QLabel* lhhsl = nullptr;    // 已还数量：
    QLabel* ldjh = nullptr;     // 借货单据：
    ui::DataGrid* grid = nullptr;

    // The labels, in a widget of their own.
    QWidget* buildLabels(QWidget* parent);
    // The list of open lines with its caption.
    QWidget* buildList(QWidget* parent, const QString& caption);
    // Fills both from the focused row of Q_Khjh3.
    void fill();
    void close();

    // The focused source row.
    static qint64 lineId();
    static double lentQty();
    static double returnedQty();
    static QString text(const char* field);
};
