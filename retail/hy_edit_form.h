#pragma once
#include "platform/ui/baseform.h"
#include "retail/hy_post.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QDoubleSpinBox;
namespace ui { class ComboBoxSn; class DateEdit; }

// The layout the member add and modify dialogs share: the member's record in two
// groups, "会员信息" and "会员附加信息(可选)", with save and exit.
class HyEditForm : public ui::BaseForm {
    Q_OBJECT
public:
    explicit HyEditForm(QWidget* parent = nullptr);

    virtual void btnSaveClick() = 0;
    void btnExitClick() { reject(); }
    // With auto-upgrade ticked, the grade box follows the points box; points that no
    // grade's band holds are said to be. Run when the clerk leaves the points box (or
    // ends it with Enter), ticks auto-upgrade or saves: never at each key, which would
    // break into a number being typed.
    void hy_jfPropertiesEditValueChanged();

    QLineEdit *hy_bh, *hy_name, *hy_mm, *hy_mm1;
    QSpinBox* hy_jf;
    QDoubleSpinBox* hy_zhje;
    ui::ComboBoxSn *comHyyh, *comHyfl;
    QCheckBox *chkStatus, *chkSj, *chkQx;
    ui::DateEdit *hy_dqrq, *hy_sr, *hy_jrrq;
    QComboBox* comSex;
    QLineEdit *hy_mobile, *hy_tele, *hy_email, *hy_zjlx, *hy_zjhm, *hy_dwzy, *hy_address, *hy_qtxx, *hy_note;
    QPushButton *btnSave, *btnExit;

protected:
    // The refusals both dialogs share, in their order; the duplicate card check is the
    // dialog's own. True when the input may be saved.
    bool checkCommon();
    // The record as the boxes give it, in its stored form (grade by points with chkSj).
    HyRecord record() const;
    void fillGrades();
    bool m_init = false;

private:
    bool m_gradeChecked = true;   // the points shown were checked against the grades
};
