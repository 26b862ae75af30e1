#pragma once
#include "platform/db/database.h"
#include "platform/ui/baseform.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace db { class DataSet; }
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// 现金银行: the cash and bank journal. The first page lists pending pay-outs, pay-ins
// and transfers entered here, with entry, modify, delete and audit; the second shows
// every audited movement with its running balance, as a detail list or one line per
// account, with un-audit of this window's own entries and recomputation.
class TF_Xjyh : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Xjyh(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // First page.
    void btnSearch1Click();
    void btn_ChukClick();
    void btn_RukuanClick();
    void btn_YhzzClick();
    void btn_ModiClick();
    void btn_DeleClick();
    void btn_CheckClick();
    void btn_QcjzClick();
    void btn_Export0Click();
    void btn_PrinClick();
    // Audits every row of the entry number and reloads the pending list.
    void checkDj(const QString& djh);

    // Second page.
    void btnSearch2Click();
    void btn_CxjsClick();
    void btn_UnChkClick();
    void btn_ExportClick();
    void btn_Prin2Click();
    // 汇总表 (true) or 明细表 (false): swaps the grid and searches again.
    void setSummaryView(bool summary);
    bool summaryView() const;
    // The two pages' statements with their values: the account as the box shows it
    // ("全部账户" for all), the search text as typed, the period's dates.
    static QString pendingSql(const QString& account, const QString& key, const QString& from, const QString& to,
                              db::Params& ps);
    static QString auditedSql(bool summary, const QString& account, const QString& key, const QString& from,
                              const QString& to, db::Params& ps);

    // Shows a page (0 pending, 1 audited) and runs its search.
    void showPage(int page);
    // Period presets of the shown page: 0 今天 .. 7 所有时间.
    void setPeriodPreset(int preset);

    db::DataSet& pending() const;    // Q_Xjyh2
    db::DataSet& detail() const;     // Q_Dhxssp
    db::DataSet& summary() const;    // Q_Xjyh1
    QTabWidget* cxPage() const { return m_page; }
    ui::DataGrid* cxGrid2View() const { return m_grid2; }
    ui::DataGrid* cxGrid3View() const { return m_grid3; }
    ui::DataGrid* cxGrid1View() const { return m_grid1; }
    ui::DateEdit* tdate11() const { return m_d11; }
    ui::DateEdit* tdate12() const { return m_d12; }
    ui::DateEdit* tdate21() const { return m_d21; }
    ui::DateEdit* tdate22() const { return m_d22; }
    ui::ComboBoxSn* comYhzh() const { return m_acc1; }
    ui::ComboBoxSn* comYhzh2() const { return m_acc2; }
    QLineEdit* tKey1() const { return m_key1; }
    QLineEdit* tKey2() const { return m_key2; }
    QPushButton* btnCheck() const { return m_btnCheck; }
    QPushButton* btnUnChk() const { return m_btnUnChk; }
    QAction* btnRChk() const { return m_rChk; }
    QAction* btnRUnChk() const { return m_rUnChk; }

private:
    // " and ..." conditions of the account and search text of a page, with their values.
    static QString filters(const QString& account, const QString& key, QList<QVariant>& values);
    bool pendingFocused() const;
    QString focusedPrefix(db::DataSet& ds) const;

    QTabWidget* m_page;
    ui::DateEdit *m_d11, *m_d12, *m_d21, *m_d22;
    ui::ComboBoxSn *m_acc1, *m_acc2;
    QLineEdit *m_key1, *m_key2;
    QRadioButton *m_rHzb, *m_rMxb;
    QPushButton *m_btnCheck, *m_btnUnChk;
    ui::DataGrid *m_grid1, *m_grid2, *m_grid3;
    QMenu *m_pop1, *m_pop2;
    QAction *m_rChk, *m_rUnChk;
    bool m_activating = false;
};

extern TF_Xjyh* F_Xjyh;
