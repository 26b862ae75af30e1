#pragma once
#include "platform/ui/baseform.h"

class QFrame;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace ui { class DataGrid; }

// "条码打印": the shared print list of barcode labels (jxc_tm), goods added by code
// with a count, and the labels of the whole list printed through report/txm.fr3.
class TF_Tmdy : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Tmdy(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;

    void tgsnKeyUp();           // a key released in tgsn: the picker filtered by its text
    void btnPickClick();        // the button beside tgsn
    void pickerDblClick();      // takes the picker's focused goods into tgsn
    void hidePicker();
    void btnAddClick();         // 增加(F4)
    void btnModiClick();        // 修改
    void btnDelClick();         // 删除
    void btnPrinClick();        // 打印
    void btnSetClick();         // 条码设置

    // Rebuilds jxc_txm from the list (one row per label) and opens Q_GoodsPrin on the
    // labels in list order; the number of labels.
    static int prepareLabels();

    QLineEdit* tgsn;
    QSpinBox* tsl;
    ui::DataGrid* grid;          // the print list, Q_Tm
    QFrame* pickerPanel;
    ui::DataGrid* pickerGrid;    // Q_Goods8
    QPushButton *btnAdd, *btnModi, *btnDel, *btnPrin, *btnSet, *btnExit;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void reopenList();
    bool hasRows() const;
};

extern TF_Tmdy* F_Tmdy;
