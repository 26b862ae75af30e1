#pragma once
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"

#include <QSize>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
namespace db { class DataSet; }

// What one named-code list (supplier types, regions) shows and says.
struct CodeListSpec {
    QString objectName;          // "F_Zone"
    QString caption = QStringLiteral("基本资料设置");
    QString query;               // "Q_Zone"
    QString table;               // "jxc_zone"
    QString prefix;              // "z": its fields are z_sn, z_name, z_jm, z_default
    QList<ui::ColumnSpec> columns;
    QString tabCaption;          // the list sits on a tab of this caption, if given
    QString searchCaption;       // a quick search over code, name and short code, if given
    QString nameCaption;         // "所属地区："
    int maxLength = 32;
    bool withJm = false;         // the short code is the name's initials
    QSize size;
    QString nameRequired;        // the refusal of an empty name
    QString inUseSql;            // a row when the name (:n) is in use
    QString inUseMessage;
    QString deleteQuestion;
    QString deleteCaption = QStringLiteral("信息提醒");
};

// A list of named codes with an edit panel under it for adding and renaming; at most
// one code is the default.
class CodeListWindow : public ui::BaseForm {
    Q_OBJECT
public:
    CodeListWindow(CodeListSpec spec, QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;
    void tkeyChange();
    void btnAddClick();
    void btnModiClick();
    void btnDelClick();
    void btnOkClick();           // 确定 of the edit panel
    void btnCancelClick();       // 退出 of the edit panel
    virtual void btnExitClick(); // 退出 of the list
    void setBtnStatus(bool panelOpen);
    void setModiValue();

    ui::DataGrid* grid;
    QLineEdit* tkey = nullptr;
    QFrame* RzPanel_Operate;
    QLineEdit* tname;
    QCheckBox* cbDefault;
    QPushButton* btnAdd;
    QPushButton* btnModi;
    QString mode() const { return m_mode; }

protected:
    db::DataSet& codes() const;
    QString field(const char* name) const;

private:
    // Rows shown, and the data set on the one the grid shows as current.
    bool hasRow();
    CodeListSpec m_spec;
    QString m_mode;
};
