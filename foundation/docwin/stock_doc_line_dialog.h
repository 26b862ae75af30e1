#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace docwin {

class StockDocWindow;

// What one side's line dialog shows of the source line and how it takes the quantity.
struct StockDocLineSpec {
    QString objectName;                 // "TF_Cgrk_Sele"
    QString word, doc, kind;            // as the window's: "入库", "rk", "cgjh"
    // The rows shown, two to a line: caption and the name of the label beside it. The
    // goods' labels are gsn, gname, ggname, dwname, colorname and gbz; the line's are
    // named below.
    QList<QPair<QString, QString>> rows;
    QString soldLabel, doneLabel, sourceLabel, stockLabel;   // "tjhsl", "trksl", "tjsn", "gkc"
    // The source line by its id (?1) with the goods' name, unit, author, publisher, note.
    QString lineSql;
    QString soldField, doneField, cancelledField, sourceField;   // "jh_sl", "jh_rksl", "jh_qxsl", "j_sn"
    QString overRefusal;                // more than the source line leaves open
    QString zeroRefusal;                // nothing, or no number
    bool stockChecked = false;          // the quantity may not exceed the warehouse's stock
    bool spinBox = true;                // a number box; otherwise a text box of digits
    StockDocWindow* (*window)() = nullptr;
};

// 商品信息: one source line (selGSn is its id) with what it holds and what has moved, and
// the quantity to move now, for the line by editMode: the window's kind a line of the
// document being entered, "…_add" a new basket row, "…_modi" a basket row, "…_modish" a
// line of the focused pending document.
class StockDocLineDialog : public ui::BaseForm {
    Q_OBJECT
public:
    StockDocLineDialog(StockDocLineSpec spec, QWidget* parent = nullptr);
    void formActivate() override;
    // True when the quantity was written (the dialog then closes).
    bool btnOKClick();

    QLabel* gsn;
    QLabel* gname;
    QLabel* ggname;
    QLabel* dwname;
    QLabel* colorname;
    QLabel* gbz;
    QLabel* soldBox;
    QLabel* doneBox;
    QLabel* sourceBox;
    QLabel* stockBox;
    QDoubleSpinBox* spinQuantity = nullptr;   // with spec.spinBox
    QLineEdit* textQuantity = nullptr;        // otherwise

private:
    void setQuantity(double v);
    StockDocLineSpec m_spec;
    double m_cancelled = 0;   // the source line's cancelled quantity
};

} // namespace docwin
