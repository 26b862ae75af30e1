#pragma once
#include "platform/ui/baseform.h"
#include "foundation/lists/listmech.h"

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTabWidget;
namespace ui { class ComboBoxSn; class DataGrid; }

// "会员消费统计": what members bought at the till in a period, as receipts with their
// tenders and points and the lines of the chosen one (销售单据表), or as the ledger
// rows of those receipts with profit and margin (销售商品汇总). Only reads.
class TF_Posxs_Hy : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Posxs_Hy(QWidget* parent = nullptr);

    enum Page { ReceiptsPage = 0, GoodsPage = 1 };

    void formActivate() override;
    bool formCloseQuery() override;

    void btnSearch1Click();
    // The lines of the receipt the receipts grid points at.
    void setHyxfsp();
    void cxGridViewCellClick() { setHyxfsp(); }
    void cxPageChange() { btnSearch1Click(); }
    void btnAllDJClick();
    void btnJbdClick();
    void btnFldClick();
    void btn_ChaKanClick();
    bool printPos(const QString& djh);
    void btn_ExportClick();
    void presetClick(lists::Preset preset) { m_period->applyPreset(preset); }
    void applyRights();

    lists::PeriodBar* periodBar() const { return m_period; }
    // The kind filter: "", "XS" or "XT"; it stays between openings.
    QString kindFilter() const { return m_kind; }

    QTabWidget* cxPage;
    QLineEdit* tchkKey;
    ui::ComboBoxSn* comLb;
    QPushButton *btnSearch1, *btn_ChaKan, *btn_Export, *btn_GuoLv;
    QMenu* guoLvMenu;
    QAction *btnAllDJ, *btnJbd, *btnFld;
    QLabel* lMsg;
    ui::DataGrid* cxGrid1;
    ui::DataGrid* cxGrid12;
    ui::DataGrid* cxGrid2;

private:
    void setKind(const QString& kind);
    lists::PeriodBar* m_period;
    QString m_kind;
    bool m_init = false;
};

extern TF_Posxs_Hy* F_Posxs_Hy;
