#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class DataGrid; }

// Document query ("单据查询"): every audited goods document of every kind in one list,
// searched in memory, with the lines of the focused document and its reprint.
class TF_Djcx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Djcx(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // Builds and opens the list of documents, then shows the focused one's lines.
    void setInitValue();
    // Lines of the focused document; with an empty list the lines close.
    void setDjDetail();
    // Filters the loaded list by number, original number or note (F2).
    void btnSearchClick();
    // Reprints the focused document with its own template (also a double click).
    void btnChaKanClick();

    // The SQL of the list, with the warehouse-binding condition when it applies.
    static QString listSql(bool bound);
    // The SQL of a document's lines by its number's prefix; "" for an unknown prefix.
    static QString linesSql(const QString& prefix);

    // Number of the focused row; "" when the list shows none.
    QString currentDjh() const;

    QLineEdit* tname = nullptr;
    QLabel* lblDetail = nullptr;
    ui::DataGrid* cxGrid1 = nullptr;
    ui::DataGrid* cxGrid2 = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnChaKan = nullptr;
    QPushButton* btnExit = nullptr;
};

extern TF_Djcx* F_Djcx;
