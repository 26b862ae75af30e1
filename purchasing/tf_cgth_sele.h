#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QLabel;
class QTabWidget;
namespace ui { class DataGrid; }

// 商品信息(采购退货): one return line's price, quantity and tax rate, for a new
// basket row, a basket row, a line of the return being entered or of a pending return.
class TF_Cgth_Sele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Cgth_Sele(QWidget* parent = nullptr);
    void formActivate() override;
    bool formCloseQuery() override;
    // True when the line was written.
    bool btnOKClick();
    void tgpjjjPropertiesChange();
    void ttaxPropertiesChange();
    void ttaxdjPropertiesChange();
    void cxGridViewCellDblClick();
    void cxGrid1ViewCellDblClick();

    QLabel* gsn;
    QLabel* gname;
    QLabel* dwname;
    QLabel* ggname;
    QLabel* colorname;
    QLabel* gkc;
    QLabel* gbz;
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
