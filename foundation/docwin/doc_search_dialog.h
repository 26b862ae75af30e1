#pragma once
#include "platform/ui/baseform.h"

#include <functional>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace ui {
class ComboBoxSn;
class DateEdit;
} // namespace ui

namespace docwin {

// What one side's advanced search of a document query says and how it lays out.
struct DocSearchDialogSpec {
    QString objectName;        // "TF_Cgth_Zdth_Search"
    QString periodCaption;     // "查询日期：", "开单日期"
    QString toCaption;         // "至", "至："
    QString partyCaption;      // "供  货  商：", "客户名称："
    QString partyBoxName;      // "tghs", "tkh"
    QString partyButtonName;   // "btnGhs", "btnKh"
    bool partyFirst = false;   // the party row right under the period, else last
    QString operatorCaption;   // "操  作  员：", "操作员："
    // The operator items carry their a_sn (a ui::ComboBoxSn), else a plain box of names.
    bool operatorCodes = false;
    // The class tree draws leaves and folders with their own images and the current
    // node bold in red.
    bool markClassTree = false;
    // Opens the side's party picker (kept, shown modally beside the party box).
    std::function<void(QWidget* owner)> pickParty;
};

// 高级查询 of a document query: period, warehouse, operator, goods class and party.
// "查询(F5)" sets seleFlag to "1" and closes; the class chosen is left in selGSn; the
// opener reads the rest from the controls.
class DocSearchDialog : public ui::BaseForm {
    Q_OBJECT
public:
    explicit DocSearchDialog(DocSearchDialogSpec spec, QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // The class panel: shown by a click in the class box; 确定 (or a double-click on
    // a node) takes the current node's name into the box and its code into selGSn.
    void tsplbClick();
    void btnClassOKClick();
    void btnClassExitClick();
    // The party picker, placed beside the party box.
    void btnPartyClick();
    void btnOKClick();

    ui::DateEdit* tdate1;
    ui::DateEdit* tdate2;
    ui::ComboBoxSn* comCk;
    QComboBox* comAdmin;
    QLineEdit* tsplb;
    QLineEdit* partyBox;
    QPushButton* btnParty;
    QFrame* RzPanel_Class;
    QTreeWidget* tvClass;
    QPushButton* btnOK;
    QPushButton* btnExit;

    const DocSearchDialogSpec& spec() const { return m_spec; }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    DocSearchDialogSpec m_spec;
};

} // namespace docwin
