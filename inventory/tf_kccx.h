#pragma once
#include "platform/db/database.h"
#include "platform/ui/baseform.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// Current stock query: stock per warehouse or over all warehouses with cost and sale
// value (tab 1), the stock of a past day from the goods ledger (tab 2) and the goods
// list (tab 3). Opens the detail ledger of a goods and the stock tools.
class TF_Kccx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kccx(QWidget* parent = nullptr);

    void formActivate() override;

    // --- tab 1 ---
    void btnCx1Click();          // the query into Q_Kccx1
    void btnAllClick();          // filters back to all, then the query
    void btnJjClick();           // change of the average cost of the row's goods
    void btnFindClick();         // the find dialog
    void btnExportClick();
    void btnPrintClick();
    void btnMxClick();           // detail ledger of the row's goods
    void btnHdClick();           // stock check
    void copyName();
    void copyCode();
    // Red rows: over all warehouses, goods whose total stock is below their minimum.
    bool isRowRed(int dataSetRow) const;

    // What the average-cost dialog works on, taken from the current row.
    struct JjRequest {
        QString gSn, gName, ckName, cbjj, ckSn;
    };
    JjRequest jjRequest() const;

    // --- class panel (tabs 1 and 2) ---
    void showClassPanel();
    void btnClassOkClick();
    void btnClassExitClick();

    // --- tab 2 ---
    void btnSearch1Click();      // stock at the cut-off day into Q_Kccx2
    void btnExport2Click();

    // --- tab 3 ---
    void setGoodsValue();        // the goods list into Q_Goods4
    void goodsClassClick();      // in-memory filter by the tree's class
    void goodsKeyChanged();      // in-memory filter by the typed text
    void classKeyChanged();      // jumps to the first class matching the typed text

    // The SQL of the queries, with their parameters (the texts as given).
    // The third tab's goods list, disabled goods too when asked.
    static QString tab3Sql(bool showDisabled);
    static QString tab1Sql(const QString& ck, bool hideZero, bool showDisabled, db::Params& ps,
                           const QString& classCode, const QString& key);
    static QString tab2Sql(db::Params& ps, const QString& cutOff, const QString& ck,
                           const QString& classCode, const QString& key);
    static QString findSql(const QString& ck, const QString& ghsSn, const QString& op, int n, db::Params& ps);

    QString refreshFlag = QStringLiteral("0");

    QTabWidget* pageControl = nullptr;
    // tab 1
    ui::ComboBoxSn* comCk = nullptr;
    QLineEdit* tsplb = nullptr;
    QLineEdit* tkey = nullptr;
    QCheckBox* chkZero = nullptr;
    QCheckBox* chkJy = nullptr;
    QPushButton* btnCx1 = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* btnJj = nullptr;
    QPushButton* btnFind = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnMx = nullptr;
    QPushButton* btnHd = nullptr;
    QPushButton* btnExit = nullptr;
    ui::DataGrid* cxGrid1 = nullptr;
    QMenu* gridMenu = nullptr;
    QAction* menuJj = nullptr;
    // class panel
    QFrame* classPanel = nullptr;
    QTreeWidget* classTree = nullptr;
    // tab 2
    ui::DateEdit* dateEnd = nullptr;
    ui::ComboBoxSn* comCk2 = nullptr;
    QLineEdit* tsplb2 = nullptr;
    QLineEdit* tName = nullptr;
    ui::DataGrid* cxGrid2 = nullptr;
    // tab 3
    QTreeWidget* tree3 = nullptr;
    QLineEdit* tClass = nullptr;
    QLineEdit* tGoods = nullptr;
    QCheckBox* chkJy3 = nullptr;
    ui::DataGrid* cxGrid3 = nullptr;

private:
    void buildTab1(QWidget* page);
    void buildTab2(QWidget* page);
    void buildTab3(QWidget* page);
    void tabChanged(int index);
    void applyRights();
    bool hasRow() const;
    QString rowText(const QString& field) const;
    int m_classTab = 0;   // the tab whose class box opened the panel
};

extern TF_Kccx* F_Kccx;
