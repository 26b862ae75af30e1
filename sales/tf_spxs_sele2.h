#pragma once
#include "platform/ui/baseform.h"

#include <memory>

class QLabel;
class QLineEdit;
class QTabWidget;
namespace spxs { class HistoryTabs; }
namespace ui { class DataGrid; }

// One gift line of a sales slip: only a quantity; price and amounts stay 0 and the
// line keeps the warehouse cost. editMode tells where the line goes: "spxs_add" a
// new row of the gift picker's basket, "spxs_modi" a basket row, "spxs" a draft
// line of the slip being entered, "spxs_modish" a line of a pending slip.
class TF_Spxs_Sele2 : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxs_Sele2(QWidget* parent = nullptr);
    ~TF_Spxs_Sele2() override;

    void formActivate() override;
    // Closing, whether confirmed or not, lets go of the history and quotes.
    void done(int r) override;

    // Checks and writes the line; true when written (the dialog then closes).
    bool btnOKClick();

    QLineEdit* tsl() const { return m_qty; }
    QLabel* gkc() const { return m_stock; }
    QTabWidget* tabs() const { return m_tabs; }
    ui::DataGrid* history() const;

private:
    QString m_gSn, m_ckSn, m_khSn;
    QLabel* m_sn;
    QLabel* m_name;
    QLabel* m_unit;
    QLabel* m_author;
    QLabel* m_publisher;
    QLabel* m_stock;
    QLabel* m_remark;
    QLineEdit* m_qty;
    std::unique_ptr<spxs::HistoryTabs> m_history;
    QTabWidget* m_tabs;
};

extern TF_Spxs_Sele2* F_Spxs_Sele2;

