#pragma once
#include "foundation/docwin/return_line_dialog.h"

class QDoubleSpinBox;

// 商品信息(采购退货): one return line's price, quantity and tax rate, for a new
// basket row, a basket row, a line of the return being entered or of a pending return.
class TF_Cgth_Sele : public docwin::ReturnLineDialog {
    Q_OBJECT
public:
    explicit TF_Cgth_Sele(QWidget* parent = nullptr);
    void formActivate() override;
    // True when the line was written.
    bool btnOKClick() override;
    void tgpjjjPropertiesChange();
    void ttaxPropertiesChange();
    void ttaxdjPropertiesChange();
    void cxGridViewCellDblClick();
    void cxGrid1ViewCellDblClick();

    QDoubleSpinBox* tgpjjj;
    QDoubleSpinBox* tsl;
    QDoubleSpinBox* ttax;
    QDoubleSpinBox* ttaxdj;
    QTabWidget* historyPages;
    ui::DataGrid* cxGridView;
    ui::DataGrid* cxGrid1View;

private:
    QList<QWidget*> m_taxWidgets;
    QList<QWidget*> m_priceWidgets;
    bool m_coupling = false;
    double m_stock = 0;
};

extern TF_Cgth_Sele* F_Cgth_Sele;
