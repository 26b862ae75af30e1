#pragma once
#include "accounts/register_pages.h"

class QLineEdit;
namespace ui { class ComboBoxSn; }

// 现金银行: the cash and bank journal. The first page lists pending pay-outs, pay-ins
// and transfers entered here, with entry, modify, delete and audit; the second shows
// every audited movement with its running balance, as a detail list or one line per
// account, with un-audit of this window's own entries and recomputation.
class TF_Xjyh : public RegisterPagesForm {
    Q_OBJECT
public:
    explicit TF_Xjyh(QWidget* parent = nullptr);

    // First page.
    void btnSearch1Click() override;
    void btn_ChukClick();
    void btn_RukuanClick();
    void btn_YhzzClick();
    void btn_ModiClick() override;
    void btn_DeleClick();
    void btn_CheckClick() override;
    void btn_QcjzClick();
    void btn_Export0Click();
    void btn_PrinClick();
    // Audits every row of the entry number and reloads the pending list.
    void checkDj(const QString& djh);

    // Second page.
    void btnSearch2Click() override;
    void btn_CxjsClick();
    void btn_UnChkClick() override;
    void btn_ExportClick();
    void btn_Prin2Click();
    // The two pages' statements with their values: the account as the box shows it
    // ("全部账户" for all), the search text as typed, the period's dates.
    static QString pendingSql(const QString& account, const QString& key, const QString& from, const QString& to,
                              db::Params& ps);
    static QString auditedSql(bool summary, const QString& account, const QString& key, const QString& from,
                              const QString& to, db::Params& ps);

    // pending() Q_Xjyh2, detail() Q_Dhxssp, summary() Q_Xjyh1.
    ui::DataGrid* cxGrid2View() const { return m_pendingGrid; }
    ui::DataGrid* cxGrid3View() const { return m_detailGrid; }
    ui::DataGrid* cxGrid1View() const { return m_summaryGrid; }
    ui::ComboBoxSn* comYhzh() const { return m_acc[0]; }
    ui::ComboBoxSn* comYhzh2() const { return m_acc[1]; }
    QLineEdit* tKey1() const { return m_key[0]; }
    QLineEdit* tKey2() const { return m_key[1]; }

protected:
    void resetFilters() override;

private:
    // " and ..." conditions of the account and search text of a page, with their values.
    static QString filters(const QString& account, const QString& key, QList<QVariant>& values);
    // A new entry through its dialog, audited at once when documents are audited on saving.
    void newEntry(ui::BaseForm* dialog);
    QString focusedPrefix(db::DataSet& ds) const;

    ui::ComboBoxSn* m_acc[2];
    QLineEdit* m_key[2];
};

extern TF_Xjyh* F_Xjyh;
