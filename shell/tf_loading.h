#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QTimer;

// The splash window: shows for about three seconds while the program starts,
// stepping its status line once a second and closing itself on the third tick.
class TF_Loading : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Loading(QWidget* parent = nullptr);
    void formActivate() override;
    void Timer1Timer();

    QLabel* lMsg;
    QTimer* Timer1;
    int step() const { return m_step; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_step = 0;
};
