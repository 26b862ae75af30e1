#pragma once
#include "accounts/tf_wlzw.h"

// 往来账务(供货商): the supplier statement (供货商所有单据), what suppliers delivered
// (供货商供货情况: per goods or as a flow of receipt and return lines) and how the goods
// of one supplier sold (供货商商品销售情况: per goods with profit and margin, or as a flow).
class TF_WlzwGhs : public WlzwForm {
    Q_OBJECT
public:
    enum Tab { TabDocs = 0, TabGh = 1, TabXs = 2 };

    explicit TF_WlzwGhs(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // --- 供货商供货情况 ---
    void enterGhTab();
    void btnSearchGhClick();
    // The purchases page's statement (per goods, or the flow of rows) and the supplier's
    // goods sold page's, with their values.
    QString ghSql(bool flow, db::Params& ps) const;
    QString xsSql(bool flow, db::Params& ps) const;
    // Whether the goods sold page (per goods) costs less read as the named suppliers' goods,
    // each goods' rows through the ledger's goods index, than as the period's sales summed
    // per goods first: by the estimated rows each form reads, weighted by what a row costs
    // each way. With namedSums, the goods of the named suppliers the period is expected
    // to have sold (the sums the other form joins).
    bool goodsIndexCheaper(const QString& s, double* namedSums = nullptr) const;
    void setGhFlow(bool flow);
    // --- 供货商商品销售情况 ---
    void enterXsTab();
    void btnSearchXsClick();
    void setXsFlow(bool flow);
    // 高级查询 of the supply (false) or goods-sales tab.
    void btn_GjcxClick(bool sales);
    void btn_PrinGhClick();
    void btn_PrinXsClick();
    void btn_ExportGhClick();
    void btn_ExportXsClick();
    const QString& goodsKey() const { return m_goods; }

    QWidget* tabGh;
    ui::DateEdit* tdate3;
    ui::DateEdit* tdate4;
    QLineEdit* tName2;
    QRadioButton* rGhHz;
    QRadioButton* rGhLs;
    QPushButton* btn_Prin2;
    ui::DataGrid* cxGridGh;       // per goods, Q_GHsGh
    ui::DataGrid* cxGridGhLs;     // receipt and return lines, Q_GhsGhList

    QWidget* tabXs;
    ui::DateEdit* tdate5;
    ui::DateEdit* tdate6;
    QLineEdit* tName3;
    QRadioButton* rXsHz;
    QRadioButton* rXsLs;
    QPushButton* btn_Prin3;
    QFrame* RzPanel_Xs;
    ui::DataGrid* cxGridXs;       // per goods, Q_GhsXs
    ui::DataGrid* cxGridXsLs;     // sales and return lines, Q_Glist7

protected:
    QLineEdit* activeNameBox() const override;
    void searchTab(int tab) override;
    bool setTabPeriod(int tab, const QDate& from, const QDate& to) override;
    void partyPicked(int tab) override;
    void applyDocColumns() override;
    QString docsSql(bool party, bool key) const override;
    QString linesSql() const override;
    QList<ui::ColumnSpec> lineColumns() const override;
    void viewDocument(const QString& djh) override;

private:
    QWidget* buildAnalysisTab(bool sales);
    QString goodsCondition(const QString& alias) const;
    QString supplierCondition(const QString& alias, bool withCode) const;
    // The values of an analysis statement: the period, the supplier text, the goods key.
    db::Params periodParams(const QString& sql, const ui::DateEdit* from, const ui::DateEdit* to,
                            const QString& supplier) const;
    // Opens a page's query with its statement and shows it unfiltered in its grid.
    void openAnalysis(ui::DataGrid* grid, const QString& query, const QString& sql, const db::Params& ps);

    QString m_goods;   // G
    bool m_entering = false;
};

extern TF_WlzwGhs* F_WlzwGhs;
