#pragma once
#include "platform/ui/baseform.h"

class QComboBox;
class QFontComboBox;
class QLineEdit;
class QSpinBox;
class QTextEdit;
class QToolButton;

// "便签记录": one free rich-text note kept in the first row of jxc_bqjl, with font,
// size, colour, bold, italic and underline for the selection, a time stamp and a search.
class TF_Bqjl : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Bqjl(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;     // writes the note when it was edited

    void fontChange();             // font name, size or colour box changed
    void btnBoldClick();
    void btnItalicClick();
    void btnUnderlineClick();
    void btnTimeClick();           // the current time at the caret
    void btnFindClick();           // 查找(F5)

    QTextEdit* bqNote;
    QFontComboBox* comFont;
    QSpinBox* tsize;
    QComboBox* comColor;
    QToolButton *btnB, *btnI, *btnU;
    QLineEdit* tword;

private:
    bool m_loading = false;
    bool m_edited = false;
    qint64 m_id = 0;   // the note's row; 0 when there is none yet
};

extern TF_Bqjl* F_Bqjl;
