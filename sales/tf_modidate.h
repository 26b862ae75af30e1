#pragma once
#include "platform/ui/baseform.h"

class QLabel;
namespace ui { class DateEdit; }

// 修改开单日期: changes the date of a pending document picked in its window's pending
// list. A new date gives the document a new number of that day (by the number's
// prefix); the dialog writes nothing: the opener renames its own header and lines
// when modiDateOk is "1".
//
// An opener in this folder sets gldjh and dateCg itself before showModal(); setting
// them from code does not renumber. Windows of other folders open it by name
// ("TF_ModiDate") with the number in selGSn and the date ("yyyy-MM-dd") in passValue,
// and read the new ones back there when modiDateOk is "1".
class TF_ModiDate : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_ModiDate(QWidget* parent = nullptr);
    void formActivate() override;

    // The operator chose another date: a number of that day for a known prefix.
    void dateCgChange();
    void btnSaveClick();
    void btnExitClick();

    QLabel* gldjh;
    ui::DateEdit* dateCg;
};

extern TF_ModiDate* F_ModiDate;

// The hand-over by globals: shows the number in selGSn and the date in passValue;
// when the operator saved, selGSn and passValue hold the new number and date.
void showModiDateByGlobals();
