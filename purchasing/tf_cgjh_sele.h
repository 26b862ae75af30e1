#pragma once
#include "platform/ui/baseform.h"
#include "purchasing/cgjh_lines.h"

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
namespace ui { class DataGrid; }

// 商品信息(采购进货): one purchase line of the goods selGSn, by editMode: "cgjh_new"
// inserts a draft line, "cgjh" / "cgjh_modish" edit the current line of Q_Jhsp /
// Q_Shsp, "cgjh_add" / "cgjh_modi" add or edit a row of the operator's basket.
class TF_Cgjh_Sele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Cgjh_Sele(QWidget* parent = nullptr);

    void formActivate() override;
    // False when refused ("数量不能为0！").
    bool btnOKClick();

    // Change handlers (also run as the boxes change) and the key-release ones.
    void tgpjjjChange();
    void tslChange();
    void tdzlChange();
    void ttaxChange();
    void ttaxdjKeyUp();
    void tzjeKeyUp();
    void gridBjDblClick();

    // The line as the boxes hold it.
    JhLine line() const;

    QLineEdit* tgpjjj;   // P
    QLineEdit* tsl;      // Q
    QLineEdit* tdzl;     // D
    QLineEdit* ttax;     // T
    QLineEdit* ttaxdj;   // TP
    QLineEdit* tzje;     // Z
    QLabel* lblKc;
    QLabel* lblScjj;
    QTabWidget* tabs;
    ui::DataGrid* gridJh;
    ui::DataGrid* gridBj;

private:
    double val(QLineEdit* e) const;
    void put(QLineEdit* e, double v);
    void recalcTax();   // TP from P and T, then Z
    void recalcTotal(); // Z from D, TP and Q
    QString m_ckSn, m_ghsSn;
    bool m_recalc = false;      // the dialog itself is setting the boxes
    bool m_derived = false;     // P was just derived from a typed total
    QLabel* m_name;
    QLabel* m_info;
    // A hidden box hides its whole row: its caption and its hint go with it.
    QFormLayout* m_form;
    QHBoxLayout* m_dzlRow;   // D and its hint
    QHBoxLayout* m_taxRow;   // T and "%"
};

extern TF_Cgjh_Sele* F_Cgjh_Sele;
