#pragma once
#include "platform/db/database.h"
#include "platform/ui/baseform.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QTreeWidget;
namespace ui { class ComboBoxSn; class DataGrid; }

// Simple stock lookup ("库存查询"): goods with their stock in one warehouse or over
// all, by class and search text; prints and exports the list. Writes nothing.
class TF_Kccx2 : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kccx2(QWidget* parent = nullptr);

    void formActivate() override;
    void btnSearchClick();          // 查询(F2): the list into Q_Kccx0
    void showClassPanel();
    void btnClassOkClick();         // the tree's class into the class box, then the search
    void btnClassExitClick();
    void btnPrintClick();
    void btnExportClick();

    static QString searchSql(const QString& ck, bool hideZero, bool showDisabled, db::Params& ps,
                             const QString& classCode, const QString& text);

    QString activeFlag = QStringLiteral("0");
    ui::ComboBoxSn* comCk = nullptr;
    QLineEdit* tsplb = nullptr;
    QLineEdit* tkey = nullptr;
    QCheckBox* chkZero = nullptr;
    QCheckBox* chkJy = nullptr;
    QFrame* classPanel = nullptr;
    QTreeWidget* classTree = nullptr;
    ui::DataGrid* cxGrid = nullptr;
    int searchCount = 0;            // searches run (one per activation)
};

extern TF_Kccx2* F_Kccx2;
