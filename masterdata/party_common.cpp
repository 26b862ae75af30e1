/*
 * Gives the party windows a warehouse condition for SQL, text filters over a grid's rows, a list
 * print of the shown rows and the region drop-down panel. The filters run no query: they install a
 * row predicate in the grid, which reads cell text through rowText. The panel and the print work
 * on data sets fetched by name from DM(), so another window that opens or closes the same set
 * affects them too. The panel needs reset() before it can filter, because filterByText returns
 * while its grid has no data set.
 */
#include "masterdata/party_common.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "masterdata/opener.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool partyBindingOn()
{
    return isParaTrue(csShtc) && loginRSn != adminRoleSn();
}

QString boundWarehouseCondition(const QString& column)
{
    // The result is plain text meant to be spliced into a larger statement, so the operator code
    // goes through quotedStr. For column "ck_sn" and operator 12 the pattern inside the subquery
    // is %12%.
    return column + QStringLiteral(" in (select ck_sn from jxc_ckxx where ck_asn like ") +
           quotedStr(QStringLiteral("%") + loginASn + QStringLiteral("%")) + QStringLiteral(")");
}

QString rowText(db::DataSet& q, int row, const QString& field)
{
    // A field the query does not return yields empty text. In filterAnyLike it then adds no match,
    // while in filterAllLike a condition on it hides every row.
    const int col = q.fieldIndex(field);
    return col < 0 ? QString() : q.cellText(row, col);
}

void filterAnyLike(ui::DataGrid* grid, const QStringList& fields, const QString& key)
{
    if (key.isEmpty()) {
        grid->setRowFilter({});
        return;
    }
    // The predicate outlives this call, so fields and key are captured by value. The data set is
    // asked from the grid at each test, which keeps the filter valid after setDataSet switches to
    // another one.
    grid->setRowFilter([grid, fields, key](int row) {
        db::DataSet* q = grid->dataSet();
        for (const QString& f : fields)
            if (rowText(*q, row, f).contains(key, Qt::CaseInsensitive))
                return true;
        return false;
    });
}

void filterAllLike(ui::DataGrid* grid, const QList<QPair<QString, QString>>& conditions)
{
    // Conditions with an empty value are dropped first: (name, "ab") with (tele, "") leaves the
    // name test alone. If none remain, the filter is removed.
    QList<QPair<QString, QString>> used;
    for (const auto& c : conditions)
        if (!c.second.isEmpty())
            used << c;
    if (used.isEmpty()) {
        grid->setRowFilter({});
        return;
    }
    grid->setRowFilter([grid, used](int row) {
        db::DataSet* q = grid->dataSet();
        for (const auto& c : used)
            if (!rowText(*q, row, c.first).contains(c.second, Qt::CaseInsensitive))
                return false;
        return true;
    });
}

void printGridList(ui::DataGrid* grid, const QString& title, const QList<QPair<QString, QString>>& columns,
                   QWidget* parent)
{
    db::DataSet* q = grid->dataSet();
    if (!q || !q->active() || grid->visibleRowCount() == 0)
        return;
    // The print holds exactly the rows the grid shows, in its order.
    auto& prin = DM().Q(QStringLiteral("Q_PartyPrin"));
    prin.close();
    // Names and values are both built by walking columns in the same order, so value n of a row
    // belongs to field n.
    QStringList names;
    for (const auto& c : columns)
        names << c.second;
    prin.defineColumns(names);
    for (int v = 0; v < grid->visibleRowCount(); ++v) {
        const int r = grid->sourceRow(v);
        QList<QVariant> vals;
        for (const auto& c : columns)
            vals << rowText(*q, r, c.second);
        prin.addRow(vals);
    }
    QList<report::ListColumn> cols;
    // A field whose name ends in "note" gets width 30, others 20.
    for (const auto& c : columns)
        cols.append({c.first, c.second, c.second.endsWith(QLatin1String("note")) ? 30.0 : 20.0});
    report::Report rep;
    rep.setTemplate(report::makeListLayout(title, cols, QStringLiteral("Q_PartyPrin")));
    rep.setDataSet(QStringLiteral("Q_PartyPrin"), &prin);
    // The report holds a pointer to prin, so the set may be closed only after showPreview returns.
    rep.showPreview(parent);
    prin.close();
}

// ---------------------------------------------------------------- region panel

namespace {
db::DataSet& zone() { return DM().Q(QStringLiteral("Q_Zone")); }
}

ZonePanel::ZonePanel(QLineEdit* regionText, QWidget* parent) : QFrame(parent), m_text(regionText)
{
    setObjectName(QStringLiteral("cxPanelZone"));
    setFrameShape(QFrame::StyledPanel);
    grid = new ui::DataGrid(this);
    grid->setColumns({{QStringLiteral("z_sn"), QStringLiteral("编号")},
                      {QStringLiteral("z_name"), QStringLiteral("所属地区")},
                      {QStringLiteral("z_jm"), QStringLiteral("简码")},
                      {QStringLiteral("z_default"), QStringLiteral("默认选择")}});
    showInQueryOrder(grid);
    btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    btnAdd = new QPushButton(QStringLiteral("添加(F8)"), this);
    auto* row = new QHBoxLayout;
    for (auto* b : {btnOk, btnExit, btnAdd})
        row->addWidget(b);
    row->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(grid, 1);
    lay->addLayout(row);
    setMinimumHeight(180);
    hide();

    m_text->setPlaceholderText(QStringLiteral("不存在的地区保存后会自动加入"));
    m_text->setToolTip(QStringLiteral("不存在的地区保存后会自动加入"));
    // This also fires when code sets the text, which is why takeCurrent blocks the box's signals.
    connect(m_text, &QLineEdit::textChanged, this, [this] { filterByText(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { takeCurrent(); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::hide);
    // The panel is a plain frame without run(), so it borrows that of the window it sits in; in a
    // window that is no BaseForm the button does nothing.
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        if (auto* form = qobject_cast<ui::BaseForm*>(window()))
            form->run([this] { addRegion(tag); });
    });
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { takeCurrent(); });
}

// The set is opened before the grid gets it, and the filter comes last so that text already in the
// region box narrows the fresh rows.
void ZonePanel::reset()
{
    hide();
    setSql(zone(), QStringLiteral("select * from jxc_zone order by id"));
    zone().open();
    grid->setDataSet(&zone());
    grid->refresh();
    filterByText();
}

void ZonePanel::showPanel()
{
    // reset() hides the panel, so show() has to follow it.
    if (!zone().active())
        reset();
    show();
}

void ZonePanel::filterByText()
{
    if (!grid->dataSet())
        return;
    // The typed text is matched against code, name and short code alike: "bj" becomes "BJ" and
    // keeps a row whose z_jm contains it.
    filterAnyLike(grid, {QStringLiteral("z_sn"), QStringLiteral("z_name"), QStringLiteral("z_jm")},
                  replaceSqlChars(m_text->text().trimmed()).toUpper());
}

void ZonePanel::takeCurrent()
{
    auto& q = zone();
    if (q.active() && grid->visibleRowCount() > 0 && q.currentRow() >= 0) {
        const QString name = q.fieldByName(QStringLiteral("z_name")).asString();
        // Without the block, setText would refilter the grid through textChanged. With no current
        // row the text stays as typed and the panel just closes.
        m_text->blockSignals(true);
        m_text->setText(name);
        m_text->blockSignals(false);
    }
    hide();
}

void ZonePanel::addRegion(const QString& openerTag)
{
    // openFrom is set before the window opens. For tags other than "ghsgl_add" it keeps its value
    // after the return.
    openFrom = openerTag;
    ui::openWindow(QStringLiteral("TF_Zone"));
    // the supplier add dialog holds its tag only while the region window is open
    if (openerTag == QLatin1String("ghsgl_add"))
        openFrom.clear();
    // the region window closes Q_Zone when it closes
    setSql(zone(), QStringLiteral("select * from jxc_zone order by id"));
    zone().open();
    grid->setDataSet(&zone());
    grid->refresh();
    // The filter applies to the reopened rows as well, so a region just added stays hidden if it
    // does not contain the typed text.
    filterByText();
}
