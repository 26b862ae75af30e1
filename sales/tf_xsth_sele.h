#pragma once
#include "foundation/docwin/return_line_dialog.h"

class QLineEdit;
class QPushButton;
class QTabWidget;

// 商品信息(销售退货): one returned goods line: quantity, price, tax rate and retail
// price, with the goods' stock, the customer's last purchases of it and its quotes.
// editMode tells where the line comes from and goes to: "xsth_add" a new basket row
// of the goods picker, "xsth_modi" a basket row, "xsth" a draft line of the return
// being entered, "xsth_modish" a line of a pending return (djKind "xsthsh").
class TF_Xsth_Sele : public docwin::ReturnLineDialog {
    Q_OBJECT
public:
    explicit TF_Xsth_Sele(QWidget* parent = nullptr);

    void formActivate() override;

    // Price or tax rate changed: the tax-inclusive price follows.
    void tgsjChange();
    // A key released in the tax-inclusive price box: the price follows.
    void ttaxdjKeyUp();
    void btnSpsjClick();
    // A double-click on a slip of the history takes the price the goods were sold at there.
    void gridXsLsDblClick(int row);
    // Checks and writes the line; true when written (the dialog then closes).
    bool btnOKClick() override;

    QString goodsSn() const { return m_gSn; }

    QLineEdit* tsl;
    QLineEdit* tgsj;
    QPushButton* btnSpsj;
    QLineEdit* ttax;
    QLineEdit* ttaxdj;
    QLineEdit* tlsj;
    QTabWidget* pages;
    ui::DataGrid* gridXsLs;   // 客户消费该商品记录
    ui::DataGrid* gridKhbj;   // 报价记录

private:
    void put(QLineEdit* e, double value);
    QString m_gSn, m_ckSn, m_khSn;
    QList<QWidget*> m_taxWidgets, m_retailWidgets;
};

extern TF_Xsth_Sele* F_Xsth_Sele;
