#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QLabel;

// The photo dialog "采集照片": shows, replaces and removes the one photo of a goods
// item, kept as picture/<goods code>.jpg beside the program. The opener hands the
// code in passValue and gets the photo's path (or nothing) back in passValue2.
class TF_Spxxgl_Pic : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Pic(QWidget* parent = nullptr);

    static QString photoFile(const QString& goodsSn);

    void formActivate() override;
    void btnSelectClick();     // "选择"
    void btnSaveClick();       // "保存"
    void lClearClick();        // "清除照片"
    void cbStretchClick();     // "平铺"

    QLabel* image;
    QCheckBox* cbStretch;
    QString state() const { return m_state; }

private:
    void showPicture();
    QString m_state;           // "0" nothing chosen, "2" a file was chosen
    QString m_chosen;
    QPixmap m_picture;
};

extern TF_Spxxgl_Pic* F_Spxxgl_Pic;
