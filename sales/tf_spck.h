#pragma once
#include "foundation/docwin/stock_doc_window.h"

// 商品出库: the goods that leave the warehouse against audited sales slips when sales
// has the goods-out step; the shared goods receipt and issue window with the issue's
// tables, words and postings. Tab four lists the slips still waiting to be issued, to
// take one whole into tab one or to cancel what will not be issued.
class TF_Spck : public docwin::StockDocWindow {
    Q_OBJECT
public:
    explicit TF_Spck(QWidget* parent = nullptr);

    // The slips of the period (from, to with its time) with a line still to issue, the key
    // already cleaned by the window; with their values.
    static QString waitingSql(const QString& from, const QString& to, const QString& key, db::Params& ps);

    bool scanRefused(const QString& ck, const QString& gSn) override;
    bool wholeRefused(const QString& slip, const QString& ck) override;

    // The customer panel and the lists under their own names.
    void tkhKeyUp() { partyKeyUp(); }
    void btnSeleKhClick() { btnSelePartyClick(); }
    void tkeyKhChange() { partyKeyChange(); }
    void btnKhOKClick() { btnPartyOKClick(); }
    void btnKhExitClick() { btnPartyExitClick(); }
    void setCksp() { setDocLines(); }
    void setCkspList() { setGoodsLines(); }
    void setLsxssp() { setWaitingLines(); }
    void btn_Zdck4Click() { btnWhole4Click(); }

    QLineEdit*& tkh = partyBox;
    QPushButton*& btnSeleKh = btnSeleParty;
    QLabel*& tcksl = totalLabel;
    QFrame*& panelKh = panelParty;
    QLineEdit*& tkeyKh = tkeyParty;
    ui::DataGrid*& cxGridKhView = cxGridPartyView;
    QLineEdit*& tKey = tkey3;
    QLineEdit*& tKey4 = tkey4;
    ui::DataGrid*& cxGridCkd = cxGridDoc;
    ui::DataGrid*& cxGridCksp2 = cxGridDocLines;
    QLabel*& labCkd = labDoc;
    ui::DataGrid*& cxGridCkhz = cxGridSum;
    ui::DataGrid*& cxGridCkhz2 = cxGridSumLines;
    QLabel*& labCkhz = labSum;
    ui::DataGrid*& cxGridCklist = cxGridList;
    ui::DataGrid*& cxGridLsxsd = cxGridWaiting;
    ui::DataGrid*& cxGridLsxssp2 = cxGridWaitingLines;
    QLabel*& labLsxsd = labWaiting;

protected:
    void openLineDialog() override;
    void openPicker() override;
    bool findScanned(const QString& code, const QString& ck, QString& gSn, QList<SourceLine>& lines) override;
    QString saveDocument(bool audit, QString& saved) override;
    bool auditsAfterSave() const override { return true; }
    void fillUsers() override;
    void partyChosen() override;
    QString waitingQuery(const QString& from, const QString& to, const QString& key, db::Params& ps) override
    {
        return waitingSql(from, to, key, ps);
    }
    void pendingSearch(const QString& party, const QString& key) override;
};

extern TF_Spck* F_Spck;
