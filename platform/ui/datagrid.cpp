#include "platform/ui/datagrid.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace ui {

QString formatNumber(double v, const QString& fmt)
{
    if (fmt.isEmpty())
        return db::numberToText(v);
    // A currency sign in front ("￥#,##0.00") follows the minus sign: -￥1,234.50.
    QString prefix;
    QString format = fmt;
    while (!format.isEmpty() && !QStringLiteral("#0,.").contains(format.front())) {
        prefix += format.front();
        format.remove(0, 1);
    }
    const bool thousands = format.contains(QLatin1Char(','));
    int point = int(format.indexOf(QLatin1Char('.')));
    int fixed = 0, optional = 0;
    if (point >= 0) {
        for (int i = point + 1; i < format.size(); ++i) {
            if (format[i] == QLatin1Char('0'))
                ++fixed;
            else if (format[i] == QLatin1Char('#'))
                ++optional;
        }
    }
    double r = db::roundHalfAway(v, fixed + optional);
    QString s = QString::number(std::fabs(r), 'f', fixed + optional);
    if (optional > 0) {
        int n = int(s.size());
        int minLen = int(s.indexOf(QLatin1Char('.'))) + 1 + fixed;
        while (n > minLen && s.at(n - 1) == QLatin1Char('0'))
            --n;
        if (n > 0 && s.at(n - 1) == QLatin1Char('.'))
            --n;
        s.truncate(n);
    }
    if (thousands) {
        int dot = int(s.indexOf(QLatin1Char('.')));
        int intEnd = dot < 0 ? int(s.size()) : dot;
        for (int i = intEnd - 3; i > 0; i -= 3)
            s.insert(i, QLatin1Char(','));
    }
    s.prepend(prefix);
    if (r < 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

// ---------------------------------------------------------------- GridModel

void GridModel::setDataSet(db::DataSet* ds)
{
    m_ds = ds;
    reload();
}

void GridModel::setColumns(const QList<ColumnSpec>& cols)
{
    m_cols = cols;
    reload();
}

void GridModel::reload()
{
    beginResetModel();
    m_fieldCols.clear();
    const bool live = m_ds && m_ds->active();
    for (const auto& c : m_cols)
        m_fieldCols << (live ? m_ds->fieldIndex(c.field) : -1);
    m_rows = live ? m_ds->rowCount() : 0;
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_cols.size()); }

QVariant GridModel::rawValue(int row, int col) const
{
    int f = m_fieldCols.value(col, -1);
    if (f < 0 || !m_ds || row < 0 || row >= m_ds->rowCount())
        return {};
    return m_ds->cell(row, f);
}

QString GridModel::displayText(int row, int col) const
{
    int f = m_fieldCols.value(col, -1);
    if (f < 0 || !m_ds || row >= m_ds->rowCount())
        return {};
    const QVariant& v = m_ds->cell(row, f);
    const ColumnSpec& spec = m_cols[col];
    if (v.isNull() || !v.isValid())
        return {};
    if (!spec.format.isEmpty())
        return formatNumber(db::valueToDouble(v), spec.format);
    return m_ds->cellText(row, f);
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return displayText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const auto& spec = m_cols[index.column()];
        if (spec.numeric || !spec.format.isEmpty())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role == Qt::UserRole)
        return rawValue(index.row(), index.column());
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < m_cols.size())
        return m_cols[section].caption;
    if (o == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

// ---------------------------------------------------------------- filter

void GridFilterModel::setRowFilter(std::function<bool(int)> f)
{
    m_filter = std::move(f);
    invalidateFilter();
}

void GridFilterModel::setFilterText(const QString& text)
{
    m_text = text.trimmed();
    invalidateFilter();
}

bool GridFilterModel::filterAcceptsRow(int row, const QModelIndex&) const
{
    if (m_filter && !m_filter(row))
        return false;
    if (m_text.isEmpty())
        return true;
    auto* m = static_cast<GridModel*>(sourceModel());
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->columns()[c].visible && m->displayText(row, c).contains(m_text, Qt::CaseInsensitive))
            return true;
    return false;
}

bool GridFilterModel::lessThan(const QModelIndex& a, const QModelIndex& b) const
{
    QVariant va = a.data(Qt::UserRole), vb = b.data(Qt::UserRole);
    auto isNum = [](const QVariant& v) {
        return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
    };
    if (isNum(va) && isNum(vb))
        return va.toDouble() < vb.toDouble();
    return QString::localeAwareCompare(db::valueToText(va), db::valueToText(vb)) < 0;
}

// ---------------------------------------------------------------- footer

class Footer : public QWidget {
public:
    Footer(QTableView* view, QWidget* parent) : QWidget(parent), m_view(view)
    {
        setFixedHeight(fontMetrics().height() + 8);
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
        connect(view->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { update(); });
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    }
    QStringList texts;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setPen(Qt::red);
        auto* h = m_view->horizontalHeader();
        const int off = m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->width() : 0;
        for (int c = 0; c < texts.size(); ++c) {
            if (texts[c].isEmpty() || h->isSectionHidden(c))
                continue;
            QRect r(off + h->sectionViewportPosition(c) + m_view->frameWidth(), 0, h->sectionSize(c) - 4, height());
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, texts[c]);
        }
    }

private:
    QTableView* m_view;
};

// ---------------------------------------------------------------- DataGrid

static GridExporter& exporter()
{
    static GridExporter e;
    return e;
}
void setGridExporter(GridExporter e) { exporter() = std::move(e); }

DataGrid::DataGrid(QWidget* parent) : QWidget(parent)
{
    m_view = new QTableView(this);
    m_model = new GridModel(this);
    m_proxy = new GridFilterModel(this);
    m_proxy->setSourceModel(m_model);
    m_view->setModel(m_proxy);
    // No sort column until the operator clicks a heading: the rows keep the query's order
    // (the header's default indicator would sort by the first column, descending).
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->setSortingEnabled(true);
    m_proxy->sort(-1);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setSortIndicatorShown(true);
    m_footer = new Footer(m_view, this);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_view);
    lay->addWidget(m_footer);

    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) {
                int r = cur.isValid() ? m_proxy->mapToSource(cur).row() : -1;
                if (r >= 0 && dataSet() && dataSet()->active())
                    dataSet()->setRecNo(r + 1);
                emit currentRowChanged(r);
            });
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex& idx) {
        int r = m_proxy->mapToSource(idx).row();
        if (dataSet() && dataSet()->active())
            dataSet()->setRecNo(r + 1);
        emit rowDoubleClicked(r);
    });
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, [this] { updateFooter(); });
    connect(m_proxy, &QAbstractItemModel::modelReset, this, [this] { updateFooter(); });
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, [this] { updateFooter(); });
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, [this] { updateFooter(); });
}

void DataGrid::setDataSet(db::DataSet* ds)
{
    m_model->setDataSet(ds);
    refresh();
}

void DataGrid::setColumns(const QList<ColumnSpec>& cols)
{
    m_model->setColumns(cols);
    for (int c = 0; c < cols.size(); ++c) {
        m_view->setColumnHidden(c, !cols[c].visible);
        if (cols[c].width > 0)
            m_view->setColumnWidth(c, cols[c].width);
    }
    updateFooter();
}

int DataGrid::specIndex(const QString& field) const
{
    const auto& cols = m_model->columns();
    for (int c = 0; c < cols.size(); ++c)
        if (cols[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DataGrid::setColumnVisible(const QString& field, bool visible)
{
    int c = specIndex(field);
    if (c < 0)
        return;
    m_model->setColumnVisible(c, visible);
    m_view->setColumnHidden(c, !visible);
    updateFooter();
}

bool DataGrid::isColumnVisible(const QString& field) const
{
    int c = specIndex(field);
    return c >= 0 && m_model->columns()[c].visible;
}

void DataGrid::refresh()
{
    // a data set reopened with requery() keeps its row: the grid stays on it
    const int keep = dataSet() && dataSet()->active() ? dataSet()->currentRow() : -1;
    m_model->reload();
    if (m_proxy->rowCount() > 0 && dataSet() && dataSet()->active()) {
        QModelIndex idx;
        if (keep >= 0 && keep < m_model->rowCount())
            idx = m_proxy->mapFromSource(m_model->index(keep, 0));
        m_view->setCurrentIndex(idx.isValid() ? idx : m_proxy->index(0, 0));
    }
    updateFooter();
}

void DataGrid::setMultiSelect(bool on)
{
    m_view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> DataGrid::selectedRows() const
{
    QList<int> rows;
    auto sel = m_view->selectionModel()->selectedRows();
    std::sort(sel.begin(), sel.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const auto& i : sel)
        rows << m_proxy->mapToSource(i).row();
    return rows;
}

int DataGrid::sourceRow(int viewRow) const { return m_proxy->mapToSource(m_proxy->index(viewRow, 0)).row(); }
int DataGrid::visibleRowCount() const { return m_proxy->rowCount(); }

void DataGrid::setCurrentViewRow(int viewRow)
{
    if (viewRow >= 0 && viewRow < m_proxy->rowCount())
        m_view->setCurrentIndex(m_proxy->index(viewRow, 0));
}

void DataGrid::setRowFilter(std::function<bool(int)> f)
{
    m_proxy->setRowFilter(std::move(f));
    updateFooter();
}

void DataGrid::setFilterText(const QString& text)
{
    m_proxy->setFilterText(text);
    updateFooter();
}

void DataGrid::sortByField(const QString& field, Qt::SortOrder order)
{
    int c = specIndex(field);
    if (c >= 0)
        m_view->sortByColumn(c, order);
}

double DataGrid::sum(const QString& field) const
{
    int c = specIndex(field);
    if (c < 0)
        return 0;
    double s = 0;
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        s += db::valueToDouble(m_model->rawValue(sourceRow(r), c));
    return db::roundHalfAway(s, 6);
}

QString DataGrid::footerText(const QString& field) const
{
    int c = specIndex(field);
    if (c < 0)
        return {};
    const auto& spec = m_model->columns()[c];
    switch (spec.summary) {
    case Summary::Count:
        return (spec.label.isEmpty() ? QStringLiteral("记录数：") : spec.label) + QString::number(m_proxy->rowCount());
    case Summary::Label:
        return spec.label;
    case Summary::Number:
        return QString::number(m_proxy->rowCount());
    case Summary::Sum:
        return QStringLiteral("合计：") +
               (spec.format.isEmpty() ? db::numberToText(sum(field)) : formatNumber(sum(field), spec.format));
    default:
        return {};
    }
}

void DataGrid::updateFooter()
{
    QStringList texts;
    bool any = false;
    for (const auto& c : m_model->columns()) {
        texts << footerText(c.field);
        any = any || c.summary != Summary::None;
    }
    m_footer->texts = texts;
    m_footer->setVisible(any);
    m_footer->update();
}

GridExport DataGrid::exportData() const
{
    GridExport out;
    const auto& cols = m_model->columns();
    auto* h = m_view->horizontalHeader();
    QList<int> order;
    for (int v = 0; v < h->count(); ++v) {
        int c = h->logicalIndex(v);
        if (c < cols.size() && cols[c].visible && !h->isSectionHidden(c))
            order << c;
    }
    for (int c : order) {
        out.headings << cols[c].caption;
        out.numeric << (cols[c].numeric || !cols[c].format.isEmpty());
    }
    for (int r = 0; r < m_proxy->rowCount(); ++r) {
        int src = sourceRow(r);
        QList<QVariant> row;
        for (int i = 0; i < order.size(); ++i) {
            int c = order[i];
            if (out.numeric[i]) {
                QVariant raw = m_model->rawValue(src, c);
                row << (raw.isNull() || !raw.isValid() ? QVariant() : QVariant(db::valueToDouble(raw)));
            } else {
                row << m_model->displayText(src, c);
            }
        }
        out.rows << row;
    }
    return out;
}

bool DataGrid::exportToExcel(const QString& caption)
{
    QString file = hooks().saveFileName(this, caption, QString(), QStringLiteral("Excel 工作簿 (*.xlsx)"));
    if (file.isEmpty())
        return false;
    if (QFileInfo(file).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        file += QStringLiteral(".xlsx");
    return writeExcel(file);
}

bool DataGrid::writeExcel(const QString& file)
{
    if (!exporter()) {
        showMsg(QStringLiteral("导出功能不可用。"));
        return false;
    }
    try {
        exporter()(exportData(), file);
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

} // namespace ui
