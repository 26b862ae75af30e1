#pragma once
#include "platform/db/database.h"
#include "platform/ui/baseform.h"

class QCheckBox;
class QLabel;

// "每日一贴": the tip of the day, shown at start-up when wanted and from the help
// window; the tip on screen is stamped with today's date and marked as shown last.
class TF_Mryt : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Mryt(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;   // keeps the start-up choice
    void btnNextClick();         // 下一贴
    void btnPriorClick();        // 上一贴

    QString currentTip() const { return m_current; }
    QLabel* lTip;
    QCheckBox* chkDisp;

private:
    // Marks the tip as shown last today, keeps the start-up choice and shows its text.
    void showTip(const QString& id, const QString& text);
    void saveDisp();
    // Shows the first tip the statement gives; false when it gives none.
    bool showFrom(const QString& sql, const db::Params& params);
    QString m_current = QStringLiteral("0");
};

extern TF_Mryt* F_Mryt;
