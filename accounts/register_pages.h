#pragma once
#include "platform/db/database.h"
#include "platform/ui/baseform.h"

#include <QList>
#include <functional>

class QAction;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
namespace db { class DataSet; }
namespace ui { class DataGrid; class DateEdit; }

// What a two-page register window names for itself.
struct RegisterPagesSpec {
    QString windowName, caption;
    QString pendingQuery, detailQuery, summaryQuery;   // data module queries
    // The filter rows end with a stretch, and the view switch keeps this distance from
    // the search button.
    bool barStretch = false;
    int switchSpacing = 0;
};

// A register of entries that are typed in pending and then audited: the first page
// lists the pending ones (entry, modify, delete, audit), the second the audited ones as
// a detail list (with un-audit) or a summary. The window builds its pages through the
// add* steps, in the order they appear, and owns its filters, searches and entries.
class RegisterPagesForm : public ui::BaseForm {
    Q_OBJECT
public:
    void formActivate() override;
    bool formCloseQuery() override;

    virtual void btnSearch1Click() = 0;
    virtual void btnSearch2Click() = 0;
    virtual void btn_ModiClick() = 0;
    virtual void btn_CheckClick() = 0;
    virtual void btn_UnChkClick() = 0;

    // Shows a page (0 pending, 1 audited) and runs its search.
    void showPage(int page);
    // Period presets of the shown page: 0 今天 .. 7 所有时间.
    void setPeriodPreset(int preset);
    // 汇总表 (true) or 明细表 (false): shows the matching grid and searches.
    void setSummaryView(bool summary);
    bool summaryView() const;

    db::DataSet& pending() const;
    db::DataSet& detail() const;
    db::DataSet& summary() const;
    QTabWidget* cxPage() const { return m_page; }
    ui::DateEdit* tdate11() const { return m_from[0]; }
    ui::DateEdit* tdate12() const { return m_to[0]; }
    ui::DateEdit* tdate21() const { return m_from[1]; }
    ui::DateEdit* tdate22() const { return m_to[1]; }
    QPushButton* btnCheck() const { return m_btnCheck; }
    QPushButton* btnUnChk() const { return m_btnUnChk; }
    QAction* btnRChk() const { return m_rChk; }
    QAction* btnRUnChk() const { return m_rUnChk; }

protected:
    // A toolbar button: object name, caption, handler (none: the button closes the window).
    struct ToolButton {
        QString name, text;
        std::function<void()> click;
    };

    RegisterPagesForm(const RegisterPagesSpec& spec, QWidget* parent);

    // The next page: its tab with the toolbar; then its filter row, which starts with the
    // period ("查询日期：" from "至" to, period menu) and takes the window's own filters
    // before endFilterBar adds the search button (and on the second page the view switch).
    QWidget* addPage(const QString& caption, const QList<ToolButton>& tools);
    QHBoxLayout* addFilterBar();
    void endFilterBar(QHBoxLayout* bar);
    // The grids under the filter rows, the summary hidden; each completes its page. The
    // audited grids come last: then the pop-up menus.
    void setPendingGrid(ui::DataGrid* pending);
    void setAuditedGrids(ui::DataGrid* detail, ui::DataGrid* summary);
    // Refills the window's own filters when it is shown.
    virtual void resetFilters() = 0;

    static bool hasRows(db::DataSet& ds);
    // Statement values bound by position ("?").
    static db::Params positional(const QList<QVariant>& values);
    QWidget* page(int i) const;

    const RegisterPagesSpec& m_spec;
    QTabWidget* m_page;
    ui::DateEdit* m_from[2] = {nullptr, nullptr};
    ui::DateEdit* m_to[2] = {nullptr, nullptr};
    QRadioButton* m_rHzb = nullptr;
    QRadioButton* m_rMxb = nullptr;
    QPushButton* m_btnCheck = nullptr;
    QPushButton* m_btnUnChk = nullptr;
    ui::DataGrid* m_pendingGrid = nullptr;
    ui::DataGrid* m_detailGrid = nullptr;
    ui::DataGrid* m_summaryGrid = nullptr;
    QMenu* m_pop1 = nullptr;
    QMenu* m_pop2 = nullptr;
    QAction* m_rChk = nullptr;
    QAction* m_rUnChk = nullptr;
    bool m_activating = false;

private:
    QList<QVBoxLayout*> m_layouts;
    QList<QWidget*> m_tabs;
    QStringList m_captions;
};
