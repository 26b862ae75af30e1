#pragma once
#include "platform/ui/baseform.h"

class QLabel;

// The about window: a picture panel with the product's web address as a link.
// A click on the picture, or Esc, closes it.
class TF_About : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_About(QWidget* parent = nullptr);

    void formActivate() override;
    void homeUrlClick();
    void imageClick();

    QWidget* image;
    QLabel* homeUrl;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
};

extern TF_About* F_About;
