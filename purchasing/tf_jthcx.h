#pragma once
#include "foundation/docwin/doc_query_window.h"

struct ReturnRest;
namespace db { class DataSet; }

// 进退货查询: the audited purchase receipts and returns of a period, as a document
// table with the lines of the current document, a goods summary with the ledger rows
// of the current goods, or a table of ledger rows. From the document table a
// document is viewed, un-audited, paid, its contract shown, or a receipt returned
// in full through the purchase return window.
class TF_Jthcx : public docwin::DocQueryWindow {
public:
    explicit TF_Jthcx(QWidget* parent = nullptr);

    // Lines of the current document under the document table.
    void setJhspList() { setLinesList(); }

    QString documentsSql(db::Params& ps) const override;
    QString summarySql(db::Params& ps) const override;
    QString detailSql(db::Params& ps) const override;
    QString goodsRowsSql(const QString& gSn, db::Params& ps) const override;

    void btn_ChaKanClick() override;
    void btn_PrinClick() override;
    void btn_ZdthClick() override;
    void btn_FukuanClick() { payDocument(); }
    void updatePopupMenus() override;

    QPushButton* btn_Fukuan;
    QMenu* PopupMenu2;   // on the document's line grid
    QAction* btnRTh;

protected:
    docwin::DocSearchDialog* searchDialog() override;
    void enableActions() override;
    void applyColumns() override;

private:
    // The bound values of a statement: the key as a contained text.
    db::Params bound(const QString& sql) const;
    void showReturnWindow(db::DataSet& receipt, const ReturnRest& rest);
};

extern TF_Jthcx* F_Jthcx;
