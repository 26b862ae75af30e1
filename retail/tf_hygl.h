#pragma once
#include "platform/ui/baseform.h"
#include "retail/hy_post.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }
class QComboBox;

// "会员管理": lists, searches and deletes members, switches cards between usable and
// not usable, clears points, prints and exports the list, and opens the member
// dialogs (add, modify, top-up, batch top-up and those of the other member windows).
// Three further pages show the members' point-of-sale consumption, the card journal
// and the coming birthdays. A button whose window is not registered is disabled.
class TF_Hygl : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Hygl(QWidget* parent = nullptr);

    void formActivate() override;

    // Runs the search of the boxes (without the advanced conditions).
    void btnSearch2Click();
    // Reopens the list with the search it was built with.
    void refreshList();
    // Conditions handed back by the advanced search ("and ..." with bound parameters);
    // the next btn_GjcxClick that finds editMode "1" lists with them.
    void setAdvancedConditions(const QString& where, const db::Params& params);

    void btn_AddClick();
    void btn_ModiClick();
    void btn_DeleClick();
    void btn_CzClick();
    void btnRPlClick();
    void btnRHyzzClick();
    void btnRHykClick();
    void btnRPwdClick();
    void btnRZtClick();
    void btnRCurrJfClick();
    void btnRAlljfClick();
    void btnRMobileClick();
    void btn_GjcxClick();
    void btn_InClick();
    void btn_HyszClick();
    void btnDhzpClick();
    void btnSmsClick();
    void btn_PrinClick();
    void btn_OutClick();
    // Sets the status item's caption after the current member and pops the menu up
    // (right button released over the grid).
    void prepareMenu();
    // The receipt printer settings, opened with openFrom "hygl" (no control offers it).
    void openPosPrinSet();

    // The consumption, card-journal and birthday pages.
    void setPosxsd();          // consumption search (查询(F3), F3 on any page)
    void btnSearch4Click();    // card-journal search
    void btnSearch5Click();    // birthday reminder
    void cxPageChange(int index);
    void periodChosen(int preset);
    void cxButton2Click();     // print of the consumption page
    void btnPrin3Click();
    void btnPrin5Click();
    void btn_ExportClick();
    void btnExport3Click();
    void btnExport5Click();
    // Reprints a till receipt, return or gift exchange by its number (no control calls it).
    bool printPos(const QString& djh);

    bool hasRow() const;
    QString currentHySn() const;

    QTabWidget* cxPage;
    ui::ComboBoxSn* comHyfl;
    QComboBox* comStatus;
    QLineEdit* tKey;
    QPushButton* btnSearch2;
    ui::DataGrid* cxGrid1;
    QPushButton *btn_Add, *btn_Modi, *btn_Dele, *btn_Cz, *btn_Gjcx, *btn_In, *btn_Hysz, *btnDhzp, *btnSms, *btn_Prin,
        *btn_Out, *btn_Exit;
    QMenu* barPopupMenu;

    ui::DateEdit *tdate21, *tdate22, *tdate31, *tdate32;
    QLineEdit *tKey2, *tKey3, *tts;
    QPushButton *btnSearch3, *btnSearch4, *btnSearch5;
    ui::DataGrid *cxGrid21, *cxGrid3, *cxGrid5;
    QPushButton *cxButton2, *btn_Export, *btnPrin3, *btnExport3, *btnPrin5, *btnExport5;
    QAction *btnRHyhk, *btnRHyzz, *btnRZt, *btnRPwd, *btnRCz, *btnRPl, *btnRCurrJf, *btnRAlljf, *btnRModi, *btnRDel,
        *btnRMobile;

protected:
    void done(int r) override;

private:
    void buildPages();
    void syncWindowButtons();
    void search(bool advanced);
    HySearch m_search;
    QString m_gjcxWhere;
    db::Params m_gjcxParams;
};

extern TF_Hygl* F_Hygl;
