#pragma once
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"

#include <QSize>

class QLineEdit;
namespace db { class DataSet; }

// What one short name list (departments, units) shows.
struct NameListSpec {
    QString objectName;          // "F_Dept"
    QString caption;             // "部门管理"
    QString query;               // "Q_Dept"
    QString sql;                 // the list, in its order
    QList<ui::ColumnSpec> columns;
    QSize size;
    bool modifyButton = true;    // 修改; a double-click modifies, else it takes the row (确定)
};

// A short list of names with 增加, [修改,] 删除, 确定 and 退出 under it; 确定 hands
// the current name back to the opener. The list supplies the actions.
class NameListWindow : public ui::BaseForm {
    Q_OBJECT
public:
    NameListWindow(NameListSpec spec, QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;
    // Reads the list again.
    void reopen();

    virtual void btnAddClick() = 0;
    virtual void btnModiClick() {}
    virtual void btnDelClick() = 0;
    virtual void btnOkClick() = 0;

    ui::DataGrid* grid;

protected:
    db::DataSet& names() const;

private:
    NameListSpec m_spec;
};

// The entry dialog of one name: the name box, 保存(F5) and 退出(Esc).
class NameEntryDialog : public ui::BaseForm {
    Q_OBJECT
public:
    NameEntryDialog(const QString& objectName, const QString& caption, const QString& nameCaption,
                    QWidget* parent = nullptr);

    QLineEdit* tname;

protected:
    virtual void save() = 0;
};
