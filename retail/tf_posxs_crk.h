#pragma once
#include "platform/db/database.h"
#include "platform/ui/baseform.h"
#include "foundation/lists/listmech.h"

class QPushButton;
namespace ui { class ComboBoxSn; class DataGrid; }

// "POS 出入款管理": the cash put into and taken out of the tills over a period, and new
// entries through TF_Posxs_Crk_Add.
class TF_Posxs_Crk : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Posxs_Crk(QWidget* parent = nullptr);
    void formActivate() override;
    bool formCloseQuery() override;

    void btnSearchClick();
    void btn_RkClick();
    void btn_CkClick();
    void btn_PrinClick();
    void btn_ExportClick();
    void btnMenuClick();
    void presetClick(lists::Preset preset);

    lists::PeriodBar* period;
    ui::ComboBoxSn* comAdmin;
    QPushButton* btnSearch;
    QPushButton* btn_Rk;
    QPushButton* btn_Ck;
    QPushButton* btn_Prin;
    QPushButton* btn_Export;
    QPushButton* btn_Exit;
    ui::DataGrid* cxGrid1;

private:
    void openEntry(const QString& flag);
    // Reopens the list under its last search.
    void reopen();
    QString m_sql;
    db::Params m_params;
};

extern TF_Posxs_Crk* F_Posxs_Crk;
