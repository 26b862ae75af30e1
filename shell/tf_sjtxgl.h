#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// The goods reminder dialogs: a goods item, the text, the schedule (once, daily,
// weekly, monthly) and the target (all staff or one operator). Adding writes a new
// reminder; modifying edits the reminder focused in the reminders window.
class ReminderDialog : public ui::BaseForm {
    Q_OBJECT
public:
    ReminderDialog(bool modify, QWidget* parent);

    void formActivate() override;
    void done(int r) override;
    void btnOkClick();            // 确定(F5)
    void comTxfsChange();         // shows the schedule controls of the kind
    void tgoodsKeyUp();           // typing filters the goods list
    void btnPickClick();          // the button beside the goods field
    void goodsOkClick();          // 确定(F5) of the goods list, or a double-click
    void escPressed();

    QLineEdit* tgoods;            // 提醒商品
    QString goodsSn;              // the chosen goods; "" when none
    QPlainTextEdit* tnote;        // 提醒内容
    QComboBox* comTxfs;           // 提醒方式
    ui::ComboBoxSn* comAdmin;     // 提醒对象
    ui::DateEdit* tdate;          // 提醒时间 (once)
    QList<QCheckBox*> weekdays;   // 周一 .. 周日 (weekly)
    QComboBox* comDay;            // 01 .. 31 (monthly)
    QFrame* goodsPanel;
    ui::DataGrid* goodsGrid;      // Q_Goods7

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void openGoods();
    void showGoodsPanel();   // the goods list over the settings, under the goods box
    QWidget* m_btnOk;
    bool m_modify;
    qint64 m_id = 0;
    QWidget* m_dateRow;
    QWidget* m_weekRow;
    QWidget* m_dayRow;
    QFormLayout* m_form;
};

class TF_Sjtxgl_Add : public ReminderDialog {
    Q_OBJECT
public:
    explicit TF_Sjtxgl_Add(QWidget* parent = nullptr) : ReminderDialog(false, parent) {}
};
class TF_Sjtxgl_Modi : public ReminderDialog {
    Q_OBJECT
public:
    explicit TF_Sjtxgl_Modi(QWidget* parent = nullptr) : ReminderDialog(true, parent) {}
};

extern TF_Sjtxgl_Add* F_Sjtxgl_Add;
extern TF_Sjtxgl_Modi* F_Sjtxgl_Modi;
