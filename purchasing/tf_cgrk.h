#pragma once
#include "foundation/docwin/stock_doc_window.h"

// 商品入库: the goods that arrive against audited purchase receipts when purchasing
// has the goods-in step; the shared goods receipt and issue window with the receipt's
// tables, words and postings. Tab four lists the purchase receipts still waiting for
// goods, to take one whole into tab one or to cancel what will not arrive.
class TF_Cgrk : public docwin::StockDocWindow {
    Q_OBJECT
public:
    explicit TF_Cgrk(QWidget* parent = nullptr);

    // The purchase receipts of the period (from, to with its time) with a line still to
    // receive, the key already cleaned by the window; with their values.
    static QString waitingSql(const QString& from, const QString& to, const QString& key, db::Params& ps);

    // The supplier panel and the lists under their own names.
    void tghsKeyUp() { partyKeyUp(); }
    void btnSeleGhsClick() { btnSelePartyClick(); }
    void tkeyGhsChange() { partyKeyChange(); }
    void btnGhsOKClick() { btnPartyOKClick(); }
    void btnGhsExitClick() { btnPartyExitClick(); }
    void setRksp() { setDocLines(); }
    void setRkspList() { setGoodsLines(); }
    void setJhsp() { setWaitingLines(); }
    void btn_Zdrk4Click() { btnWhole4Click(); }

    QLineEdit*& tghs = partyBox;
    QPushButton*& btnSeleGhs = btnSeleParty;
    QLabel*& trksl = totalLabel;
    QFrame*& panelGhs = panelParty;
    QLineEdit*& tkeyGhs = tkeyParty;
    ui::DataGrid*& cxGridGhsView = cxGridPartyView;
    QLineEdit*& tchkkey2 = tchkKey;
    ui::DataGrid*& cxGridRkd = cxGridDoc;
    ui::DataGrid*& cxGridRksp2 = cxGridDocLines;
    QLabel*& labRkd = labDoc;
    ui::DataGrid*& cxGridRkhz = cxGridSum;
    ui::DataGrid*& cxGridRkhz2 = cxGridSumLines;
    QLabel*& labRkhz = labSum;
    ui::DataGrid*& cxGridRklist = cxGridList;
    ui::DataGrid*& cxGridJhd = cxGridWaiting;
    ui::DataGrid*& cxGridJhsp2 = cxGridWaitingLines;
    QLabel*& labJhd = labWaiting;

protected:
    void openLineDialog() override;
    void openPicker() override;
    bool findScanned(const QString& code, const QString& ck, QString& gSn, QList<SourceLine>& lines) override;
    QString saveDocument(bool audit, QString& saved) override;
    void fillUsers() override;
    QString waitingQuery(const QString& from, const QString& to, const QString& key, db::Params& ps) override
    {
        return waitingSql(from, to, key, ps);
    }
    void pendingSearch(const QString& party, const QString& key) override;
};

extern TF_Cgrk* F_Cgrk;
