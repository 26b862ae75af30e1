#pragma once
#include "platform/ui/baseform.h"

#include <QHash>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace db { class DataSet; }
namespace ui { class DataGrid; }

// "#.##": at most two decimals, no trailing zeros, no leading zero, "" for zero
// (1234.50 -> "1234.5", 0.5 -> ".5").
QString formatHashes(double v);

// The dossier of one supplier, customer or salesperson at a time: particulars, money
// totals, the audited documents naming the party with their goods lines, a remark
// and a log of contacts. The three windows differ in their party, documents, totals
// and rights; everything else is here.
class DossierForm : public ui::BaseForm {
    Q_OBJECT
public:
    enum Party { Supplier, Customer, Staff };
    DossierForm(Party party, QWidget* parent);

    void formActivate() override;
    void done(int r) override;

    Party party() const { return m_party; }
    // The chosen party's code (selGhsSn, selKhSn or selGSn).
    QString partySn() const;

    void chooseParty();         // 确定(F5) of the picker, a double-click, and the activation
    void searchDocs();          // the documents and totals of the chosen party
    void setDetail();           // the goods lines of the current document
    void viewDocument();        // 查看单据(&Z) or a double-click (first tab only)
    void tkeyKeyUp();           // a key released in the search box
    void btnSearchClick();      // 查询
    void hidePicker();          // 退出(Esc) of the picker
    void showLogTab();          // switching to the second tab
    void btnSaveNoteClick();    // 保存 (remark)
    void btnLogAddClick();
    void btnLogModiClick();
    void btnLogDelClick();
    void btnListClick();        // 供货商管理 / 客户管理 / 业务员管理
    void btnStatementClick();   // 供货商账务 / 客户账务
    void escPressed();

    QString total(const QString& name) const;   // text of a total label (wfyf, ysje, cgje ...)
    QString particular(const QString& name) const;

    QLineEdit* tkey;
    QFrame* picker;
    ui::DataGrid* pickerGrid;
    QTabWidget* tabs;
    ui::DataGrid* docGrid;
    ui::DataGrid* lineGrid;
    QPlainTextEdit* tnote;
    ui::DataGrid* logGrid;
    QPushButton* btnList;
    QPushButton* btnStatement;   // staff: 业务员业绩, dropping down its menu
    QMenu* docMenu;

protected:
    db::DataSet& partyQuery() const;
    db::DataSet& docQuery() const;
    db::DataSet& lineQuery() const;
    db::DataSet& logQuery() const;
    // The salesperson dossier's totals over every document of the person.
    void getSumLabel();
    QMenu* yjMenu = nullptr;

private:
    void openParties();
    void reopenPartiesAfter();   // after the list or statement window: the party list again
    QString documentSql() const;
    QString lineSql(const QString& djh) const;
    void setTotalsFromDocuments();
    void setPriceColumns();
    void reopenLog();
    bool partyChosen() const;
    QString warehouseLimit() const;

    Party m_party;
    QHash<QString, QLabel*> m_particulars;
    QHash<QString, QLabel*> m_totals;
    QStringList m_totalNames;
};
