#pragma once
#include "platform/ui/baseform.h"
#include "foundation/lists/listmech.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
namespace ui { class ComboBoxSn; class DataGrid; }

// "POS销售流水账": the till receipts of a period with their tenders (单据流水表) and
// their goods lines (商品明细表); a receipt is reprinted from the journal. Only reads.
class TF_Posxs_Lsz : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Posxs_Lsz(QWidget* parent = nullptr);

    enum Page { JournalPage = 0, LinesPage = 1 };

    void formActivate() override;
    bool formCloseQuery() override;

    void btnSearchClick();
    void btnSearch2Click();
    void cxPageChange();
    void btn_ChaKanClick();
    void cxGridViewCellDblClick() { btn_ChaKanClick(); }
    bool printPos(const QString& djh);
    void btn_PrinClick();
    void btn_Prin2Click();
    void btn_ExportClick();
    void btn_Export2Click();
    // A preset of the period menu on the active page.
    void presetClick(lists::Preset preset);
    void applyRights();
    // The two pages' statements with their values: the period (end with its time), the
    // handler's code ("" for all), the cashier's name ("" for all), the lines' LIKE pattern.
    static QString journalSql(const QString& begin, const QString& end, const QString& user, const QString& cashier,
                              db::Params& ps);
    static QString linesSql(const QString& begin, const QString& end, const QString& keyPattern, db::Params& ps);

    lists::PeriodBar* periodBar(Page page) const { return page == JournalPage ? m_period1 : m_period2; }

    QTabWidget* cxPage;
    ui::ComboBoxSn* comAdmin;
    ui::ComboBoxSn* comUser;
    QLineEdit* tkey;
    QPushButton *btnSearch, *btnSearch2;
    QPushButton *btn_ChaKan, *btn_Prin, *btn_Export, *btn_Prin2, *btn_Export2;
    ui::DataGrid* cxGrid11;
    ui::DataGrid* cxGrid12;

private:
    lists::PeriodBar* m_period1;
    lists::PeriodBar* m_period2;
    bool m_init = false;
};

extern TF_Posxs_Lsz* F_Posxs_Lsz;
