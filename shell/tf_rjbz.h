#pragma once
#include "platform/ui/baseform.h"

class QPushButton;
class QTabWidget;
class QTextBrowser;

// The help window "软件帮助": the help page beside the program, the product's web
// address, the tip of the day, today's reminders and the about window.
class TF_Rjbz : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Rjbz(QWidget* parent = nullptr);

    void formActivate() override;
    void btn_JszcClick();
    void btn_MrytClick();
    void btn_SjtxClick();
    void btn_AboutClick();
    void btn_Exit1Click();
    // Not offered: its button stays hidden.
    void btn_HelpClick();

    QTabWidget* cxPage;
    QWidget* cxTab1;
    QWidget* cxTab2;
    QTextBrowser* Web1;
    QTextBrowser* Web2;
    QPushButton* btn_Jszc;
    QPushButton* btn_Mryt;
    QPushButton* btn_About;
    QPushButton* btn_Sjtx;
    QPushButton* btn_Exit1;
    QPushButton* btn_Help;
    QPushButton* btn_Guide;
    QPushButton* btn_Feed;
};

extern TF_Rjbz* F_Rjbz;
