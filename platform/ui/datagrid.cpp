#include "platform/ui/datagrid.h"
#include "platform/ui/cell_delegate.h"
#include "platform/ui/value_text.h"
#include <QSet>
#include <QTimer>
#include "platform/db/dataset.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>
#include <algorithm>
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

GridModel::~GridModel() { unwatch(); }

void GridModel::unwatch()
{
    if (db::DataSet* ds = dataSet())
        ds->removeChangeListener(m_listener);
    m_ds = nullptr;
    m_life.reset();
}

void GridModel::setDataSet(db::DataSet* ds)
{
    if (ds != dataSet()) {
        unwatch();
        m_ds = ds;
        if (ds) {
            m_life = ds->lifeToken();
            m_listener = ds->addChangeListener([this] { emit dataSetChanged(); });
        }
    }
    reload();
}

// Yes for non-zero numbers and the texts "True" and "1".
static bool isYes(const QVariant& v)
{
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double)
        return v.toDouble() != 0;
    const QString t = v.toString().trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") ||
           t.compare(QLatin1String("-1"), Qt::CaseInsensitive) == 0;
}

bool GridModel::isYesNo(int col) const
{
    if (col < 0 || col >= m_cols.size())
        return false;
    if (m_cols[col].boolTexts.size() == 2)
        return true;
    const int f = m_fieldCols.value(col, -1);
    db::DataSet* ds = dataSet();
    return f >= 0 && ds && f < ds->fieldCount() && ds->isBitField(f);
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
    db::DataSet* ds = dataSet();
    const bool live = ds && ds->active();
    for (const auto& c : m_cols)
        m_fieldCols << (live ? ds->fieldIndex(c.field) : -1);
    m_rows = live ? ds->rowCount() : 0;
    endResetModel();
}

void GridModel::rowsRead(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, m_rows - 1);
    if (first <= last && !m_cols.isEmpty())
        emit dataChanged(index(first, 0), index(last, int(m_cols.size()) - 1));
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_cols.size()); }

QVariant GridModel::rawValue(int row, int col) const
{
    // the data set may have changed since the last reload: read only what is there
    const int f = m_fieldCols.value(col, -1);
    db::DataSet* ds = dataSet();
    if (f < 0 || !ds || f >= ds->fieldCount() || row < 0 || row >= ds->rowCount())
        return {};
    return ds->cell(row, f);
}

QString GridModel::displayText(int row, int col) const
{
    const QVariant v = rawValue(row, col);
    if (v.isNull() || !v.isValid())
        return {};
    const ColumnSpec& spec = m_cols[col];
    if (isYesNo(col)) {
        const bool yes = isYes(v);
        if (spec.boolTexts.size() == 2)
            return spec.boolTexts[yes ? 0 : 1];
        return yes ? QStringLiteral("√") : QString();
    }
    if (!spec.format.isEmpty())
        return formatNumber(db::valueToDouble(v), spec.format);
    return dataSet()->cellText(row, m_fieldCols.value(col, -1));
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const bool checkBox = isYesNo(index.column()) && m_cols[index.column()].boolTexts.size() != 2;
    if (role == Qt::DisplayRole)
        return checkBox ? QString() : displayText(index.row(), index.column());
    if (role == Qt::CheckStateRole) {
        if (!checkBox)
            return {};
        const QVariant v = rawValue(index.row(), index.column());
        if (v.isNull() || !v.isValid())
            return {};
        return isYes(v) ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::TextAlignmentRole) {
        const auto& spec = m_cols[index.column()];
        if (isYesNo(index.column()))
            return int(Qt::AlignCenter);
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

QVariant GridFilterModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QSortFilterProxyModel::headerData(section, o, role);
}

void GridFilterModel::setRowFilter(std::function<bool(int)> f)
{
    m_filter = std::move(f);
    m_heldFrom = std::numeric_limits<int>::max();
    invalidateFilter();
}

void GridFilterModel::setFilterText(const QString& text)
{
    m_text = text.trimmed();
    m_heldFrom = std::numeric_limits<int>::max();
    invalidateFilter();
}

void GridFilterModel::releaseReadRows()
{
    auto* m = static_cast<GridModel*>(sourceModel());
    db::DataSet* ds = m->dataSet();
    if (!ds)
        return;
    const int read = std::min(ds->fetchedRows(), m->rowCount());
    if (m_heldFrom >= read)
        return;
    const int from = m_heldFrom;
    // the rows past those read stay held: they were held when the filter last ran
    m_heldFrom = read < m->rowCount() ? read : std::numeric_limits<int>::max();
    m->rowsRead(from, read - 1);
}

bool GridFilterModel::filterAcceptsRow(int row, const QModelIndex&) const
{
    // asked for every row of a list each time it is read
    if (!filtering())
        return true;
    auto* m = static_cast<GridModel*>(sourceModel());
    db::DataSet* ds = m->dataSet();
    if (ds && ds->fetchPending() && row >= ds->fetchedRows()) {
        m_heldFrom = std::min(m_heldFrom, row);
        return false;
    }
    if (m_filter && !m_filter(row))
        return false;
    if (m_text.isEmpty())
        return true;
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

// Pixels a footer sum keeps clear of the view's edges.
constexpr int kEdgeClear = 2;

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
        // the footer shows what lies under the list's viewport, as the rows do
        const int left = off + m_view->frameWidth();
        const int right = left + m_view->viewport()->width();
        for (int c = 0; c < texts.size(); ++c) {
            if (texts[c].isEmpty() || h->isSectionHidden(c))
                continue;
            QRect r(left + h->sectionViewportPosition(c), 0, h->sectionSize(c) - 4, height());
            const QString shown = fittedFooterText(texts[c], p.fontMetrics(), r.width());
            // a sum cut by the edge of the view reads as another sum: whole or not at all,
            // and clear of the edge's last pixels, where it would read as cut
            const int width = p.fontMetrics().horizontalAdvance(shown);
            if (r.right() + 1 > right - kEdgeClear || r.right() + 1 - width < left + kEdgeClear)
                continue;
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, shown);
        }
    }

private:
    QTableView* m_view;
};

QString fittedFooterText(const QString& text, const QFontMetrics& fm, int width)
{
    if (fm.horizontalAdvance(text) <= width)
        return text;
    const int colon = text.lastIndexOf(QChar(0xFF1A));   // the full-width colon after the caption
    return colon >= 0 ? text.mid(colon + 1) : text;
}

// ---------------------------------------------------------------- bands

// The row of band captions over the column headings: each band spans the shown columns
// next to each other that carry its caption. Hidden while no column has a band.
class BandRow : public QWidget {
public:
    BandRow(QTableView* view, GridModel* model, QWidget* parent) : QWidget(parent), m_view(view), m_model(model)
    {
        setFixedHeight(fontMetrics().height() + 8);
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
        connect(view->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { update(); });
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    }
    struct Span {
        QString caption;
        int left, right;   // viewport x of the first and past the last column
    };
    // The bands over the shown columns in view order.
    QList<Span> spans() const
    {
        QList<Span> out;
        const auto& cols = m_model->columns();
        auto* h = m_view->horizontalHeader();
        for (int v = 0; v < h->count(); ++v) {
            const int c = h->logicalIndex(v);
            if (c >= cols.size() || h->isSectionHidden(c) || cols[c].band.isEmpty())
                continue;
            const int x = h->sectionViewportPosition(c);
            if (!out.isEmpty() && out.last().caption == cols[c].band && out.last().right == x)
                out.last().right = x + h->sectionSize(c);
            else
                out.append({cols[c].band, x, x + h->sectionSize(c)});
        }
        return out;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        p.setPen(palette().color(QPalette::Mid));
        // isHidden, not isVisible: a grid grabbed before its window shows is laid out the same
        const int off = (m_view->verticalHeader()->isHidden() ? 0 : m_view->verticalHeader()->width()) + m_view->frameWidth();
        // bands scrolled away to the left stay off the corner over the row numbers
        p.setClipRect(off, 0, m_view->viewport()->width(), height());
        for (const Span& s : spans()) {
            const QRect r(off + s.left, 0, s.right - s.left, height());
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(r, Qt::AlignCenter, s.caption);
        }
    }

private:
    QTableView* m_view;
    GridModel* m_model;
};

// ---------------------------------------------------------------- yes/no cells

// A number, date or code whose text would run past either side of the view's viewport.
static bool cutByTheView(const QStyleOptionViewItem& opt, const QStyle* style)
{
    auto* view = qobject_cast<const QAbstractItemView*>(opt.widget);
    if (!view || opt.text.isEmpty() || !isValueText(opt.text))
        return false;
    const int room = view->viewport()->width();
    if (opt.rect.left() >= 0 && opt.rect.right() < room)
        return false;
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    const QRect text = QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                           QSize(opt.fontMetrics.horizontalAdvance(opt.text), box.height()), box);
    return text.left() < 0 || text.right() >= room;
}

// A yes/no cell's check box is drawn in the middle of the cell; the grid is read-only,
// so the box shows the value and a click only selects the row.
void CellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    if (!(opt.features & QStyleOptionViewItem::HasCheckIndicator)) {
        if (cutByTheView(opt, style)) {
            // a figure cut by the list's edge ("100" of 1,000.00) reads as another
            // figure: the cell shows it whole or, until scrolled into view, not at all
            opt.text.clear();
            style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
            return;
        }
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, w);
    QStyleOptionViewItem cell(opt);
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, p, w);
    QStyleOptionViewItem ind(opt);
    ind.rect = QRect(QPoint(0, 0), box.size());
    ind.rect.moveCenter(opt.rect.center());
    ind.state &= ~QStyle::State_HasFocus;
    ind.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &ind, p, w);
}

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
    m_view->setItemDelegate(new CellDelegate(m_view));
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
    m_footer->setObjectName(QStringLiteral("gridFooter"));
    m_bands = new BandRow(m_view, m_model, this);
    m_bands->hide();
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_bands);
    lay->addWidget(m_view);
    lay->addWidget(m_footer);

    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) {
                // A grid following a change made elsewhere only shows it: the data set's
                // row belongs to whoever moved it (another window's list over the same
                // data set must not put it on the first row this grid's filter passes).
                if (m_following)
                    return;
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
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, [this] { updateFooter(); });
    connect(m_proxy, &QAbstractItemModel::modelReset, this, [this] { updateFooter(); });
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, [this] { updateFooter(); });
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        landOnLateRow(first, last);
        updateFooter();
    });
    m_readAhead = new QTimer(this);
    m_readAhead->setInterval(0);
    connect(m_readAhead, &QTimer::timeout, this, [this] {
        db::DataSet* ds = dataSet();
        if (ds && ds->active() && ds->fetchPending())
            ds->fetchMore(2000);   // a few milliseconds between two events
        else
            m_readAhead->stop();
        if (ds && ds->active())
            m_proxy->releaseReadRows();
        if (!m_readAhead->isActive())
            fitValueColumns();
    });
    m_rowFit = new QTimer(this);
    m_rowFit->setSingleShot(true);
    m_rowFit->setInterval(0);
    connect(m_rowFit, &QTimer::timeout, this, [this] { fitRowHeights(); });
    const auto fitRowsLater = [this] {
        const auto& cols = m_model->columns();
        if (!m_narrowed.isEmpty() || std::any_of(cols.begin(), cols.end(), [](const ColumnSpec& c) { return c.wrap; }))
            m_rowFit->start();
    };
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fitRowsInView(); });
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, fitRowsLater);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, fitRowsLater);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, fitRowsLater);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, fitRowsLater);
    // A window that reopens the data set behind the grid (a dialog adding a line to
    // a basket, say) need not tell the grid: it follows once the event loop runs.
    connect(m_model, &GridModel::dataSetChanged, this, [this] {
        if (m_stale)
            return;
        m_stale = true;
        QMetaObject::invokeMethod(this, [this] { followDataSet(); }, Qt::QueuedConnection);
    });
}

void DataGrid::followDataSet()
{
    // Only what the grid shows changes: the window's row handlers do not run again,
    // the data set keeps its current row.
    if (!m_stale)
        return;
    m_following = true;
    refresh();
    m_following = false;
}

void DataGrid::setDataSet(db::DataSet* ds)
{
    // the widths measured belong to the list shown so far
    m_textWidths.clear();
    m_model->setDataSet(ds);   // reads the data set's rows
    showRows();
}

void DataGrid::setColumns(const QList<ColumnSpec>& cols)
{
    m_model->setColumns(cols);
    for (int c = 0; c < cols.size(); ++c) {
        m_view->setColumnHidden(c, !cols[c].visible);
        if (cols[c].width > 0)
            m_view->setColumnWidth(c, cols[c].width);
    }
    m_bands->setVisible(std::any_of(cols.begin(), cols.end(), [](const ColumnSpec& c) { return !c.band.isEmpty(); }));
    updateFooter();
    fitHeadings();
    fitValueColumns();
}

QStringList DataGrid::bandTexts() const
{
    QStringList out;
    for (const auto& s : m_bands->spans())
        out << s.caption;
    return out;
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
    const bool shown = visible && m_view->isColumnHidden(c);
    m_model->setColumnVisible(c, visible);
    m_view->setColumnHidden(c, !visible);
    updateFooter();
    // a column already shown was fitted when its rows were read
    if (shown)
        fitColumns(c);
}

bool DataGrid::isColumnVisible(const QString& field) const
{
    int c = specIndex(field);
    return c >= 0 && m_model->columns()[c].visible;
}

void DataGrid::refresh()
{
    m_model->reload();
    showRows();
}

void DataGrid::showRows()
{
    m_stale = false;
    // a data set reopened with requery() keeps its row: the grid stays on it
    const int keep = dataSet() && dataSet()->active() ? dataSet()->currentRow() : -1;
    if (m_proxy->rowCount() > 0 && dataSet() && dataSet()->active()) {
        QModelIndex idx;
        if (keep >= 0 && keep < m_model->rowCount())
            idx = m_proxy->mapFromSource(m_model->index(keep, 0));
        // A grid following a change made elsewhere whose filter hides the data set's
        // row shows no current row rather than one the data set is not on: a click on
        // its first row then moves the data set there.
        if (idx.isValid() || !m_following)
            m_view->setCurrentIndex(idx.isValid() ? idx : m_proxy->index(0, 0));
        // A list read afresh (a search) lands on the row the key names; one re-read
        // after an edit (a requery that kept its row) stays on the row acted on.
        if (!m_following && !dataSet()->keptRowAtOpen())
            landOnKey();
    }
    if (dataSet() && dataSet()->active() && dataSet()->fetchPending())
        m_readAhead->start();
    updateFooter();
    fitValueColumns();
}

namespace {
// Rows measured for a column's widest value: a list's first rows show its kind of
// values, and a long list is not read through for its widths.
constexpr int kFitRows = 1000;
// A column of values is not widened past this, whatever one odd value holds.
constexpr int kFitMaxWidth = 360;

// The widest piece of a text that a line may not break inside ("金额:999899.00",
// "2026-12-14", a code): a name or a note narrowed to wrap over more lines of its row
// keeps at least that much room, or the piece is shown cut ("999899.…").
int widestUnbreakable(const QString& text, const QFontMetrics& fm)
{
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    int widest = 0;
    qsizetype from = 0;
    for (qsizetype at = lines.toNextBoundary(); at > 0; at = lines.toNextBoundary()) {
        widest = qMax(widest, fm.horizontalAdvance(text.mid(from, at - from).trimmed()));
        from = at;
    }
    return widest;
}

} // namespace

bool isValueText(const QString& text)
{
    bool digit = false;
    for (QChar c : text) {
        if (c.unicode() > 0x7e && c != QChar(0xFFE5) && c != QChar(0xA5))
            return false;
        digit = digit || c.isDigit();
    }
    return digit;
}

int DataGrid::measuredRows() const
{
    // only rows already read: measuring never reads a list further
    int rows = qMin(m_model->rowCount(), kFitRows);
    if (db::DataSet* ds = dataSet(); ds && ds->active() && ds->fetchPending())
        rows = qMin(rows, ds->fetchedRows());
    return rows;
}

bool DataGrid::holdsValues(int col) const
{
    const auto& spec = m_model->columns()[col];
    if (m_model->isYesNo(col))
        return false;
    if (spec.numeric)
        return true;
    int seen = 0;
    const int rows = measuredRows();
    for (int r = 0; r < rows && seen < 50; ++r) {
        const QString text = m_model->displayText(r, col);
        if (text.isEmpty())
            continue;
        if (!isValueText(text))
            return false;
        ++seen;
    }
    return seen > 0;
}

int DataGrid::widestRow(int column, int rows, const QFontMetrics& fm)
{
    int widest = -1, widestPx = -1;
    for (int r = 0; r < rows; ++r) {
        const int px = textWidth(m_model->displayText(r, column), fm);
        if (px > widestPx) {
            widestPx = px;
            widest = r;
        }
    }
    return widest;
}

int DataGrid::textWidth(const QString& text, const QFontMetrics& fm)
{
    // Shaping a text is the dear part of fitting, and a list's values repeat (prices,
    // quantities, the same price at every level): each text is measured once.
    if (m_textWidths.size() > 50000)
        m_textWidths.clear();
    auto it = m_textWidths.constFind(text);
    if (it == m_textWidths.cend())
        it = m_textWidths.insert(text, fm.horizontalAdvance(text));
    return *it;
}

void DataGrid::fitHeadings()
{
    QHeaderView* h = m_view->horizontalHeader();
    if (h->isHidden() && isVisible())
        return;
    h->ensurePolished();
    for (int c = 0; c < h->count(); ++c) {
        if (m_view->isColumnHidden(c))
            continue;
        const int need = qMin(h->sectionSizeHint(c), kFitMaxWidth);
        if (need > m_view->columnWidth(c))
            m_view->setColumnWidth(c, need);
    }
}

void DataGrid::fitValueColumns() { fitColumns(-1); }

void DataGrid::fitColumns(int only)
{
    const auto& cols = m_model->columns();
    const int rows = measuredRows();
    if (rows <= 0 || cols.isEmpty()) {
        giveSpareWidth();
        return;
    }
    // measured in the skin's font and paddings
    m_view->ensurePolished();
    const QStyleOptionViewItem opt = cellOption(m_view);
    if (opt.font != m_widthsFont) {
        m_textWidths.clear();
        m_widthsFont = opt.font;
    }
    const QFontMetrics footFm = m_footer->fontMetrics();
    for (int c = 0; c < cols.size(); ++c) {
        if ((only >= 0 && c != only) || m_view->isColumnHidden(c) || !holdsValues(c))
            continue;
        const int widest = widestRow(c, rows, opt.fontMetrics);
        const QModelIndex at = m_proxy->mapFromSource(m_model->index(widest, c));
        int want = at.isValid() ? m_view->itemDelegate()->sizeHint(opt, at).width() + (m_view->showGrid() ? 1 : 0) : 0;
        // the footer's sum with its "合计：" is painted 4 px in from the column's right edge
        const QString foot = c < m_footer->texts.size() ? m_footer->texts[c] : QString();
        if (cols[c].summary == Summary::Sum && !foot.isEmpty())
            want = qMax(want, footFm.horizontalAdvance(foot) + 8);
        want = qMin(want, kFitMaxWidth);
        if (want > m_view->columnWidth(c))
            m_view->setColumnWidth(c, want);
    }
    giveSpareWidth();
}

int widthWithScrollBar(const QTableView* view)
{
    const QScrollBar* bar = view->verticalScrollBar();
    int width = view->viewport()->width();
    if (bar->isVisibleTo(view) || view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return width;
    // as the view lays out its bar: its width, and a gap where the frame is drawn only
    // around the contents
    width -= bar->sizeHint().width();
    if (view->style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, view))
        width -= view->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, view);
    return width;
}

void DataGrid::giveSpareWidth()
{
    const auto& cols = m_model->columns();
    // an empty list too: its headings and figures stay inside its edge
    const int rows = qMax(0, measuredRows());
    if (cols.isEmpty() || !m_view->isVisible())
        return;
    const QStyleOptionViewItem opt = cellOption(m_view);
    QHeaderView* h = m_view->horizontalHeader();
    const QFontMetrics footFm = m_footer->fontMetrics();
    // What each shown column needs: its heading, its widest text and its footer. A text
    // column (a name, a note) may be narrowed to its heading; the others keep their need.
    struct Room {
        int col, width, need, least;
        bool text;
    };
    QList<Room> room;
    int floors = 0, pool = 0, lack = 0;
    for (int c = 0; c < cols.size(); ++c) {
        if (m_view->isColumnHidden(c))
            continue;
        Room r{c, m_view->columnWidth(c), 0, 0, !m_model->isYesNo(c) && !holdsValues(c)};
        const QModelIndex at = m_proxy->mapFromSource(m_model->index(widestRow(c, rows, opt.fontMetrics), c));
        const int cell = at.isValid() ? m_view->itemDelegate()->sizeHint(opt, at).width() + (m_view->showGrid() ? 1 : 0) : 0;
        const QString foot = c < m_footer->texts.size() ? m_footer->texts[c] : QString();
        const int footer = foot.isEmpty() ? 0 : footFm.horizontalAdvance(foot) + 8;
        r.least = qMax(h->sectionSizeHint(c), footer);
        r.need = qMax(r.least, cell);
        if (r.text && r.need > r.least) {
            // narrowed, a name or note wraps at its breaks: its widest unbroken piece stays whole
            int piece = 0;
            for (int row = 0; row < rows; ++row)
                piece = qMax(piece, widestUnbreakable(m_model->displayText(row, c), opt.fontMetrics));
            r.least = qMin(r.need, qMax(r.least, piece + cellTextMargins(m_view) + (m_view->showGrid() ? 1 : 0)));
        }
        if (!r.text)
            r.least = r.need;
        floors += r.least;
        pool += qMax(0, r.width - r.need);
        if (r.text)
            lack += qMax(0, r.need - r.width);
        room << r;
    }
    const int free = m_view->viewport()->width() - h->length();
    // Names and notes left narrower than their text go on over more lines of their row.
    const auto wrapNarrowed = [this, &room] {
        QSet<int> narrowed;
        for (const Room& r : room)
            if (r.text && m_view->columnWidth(r.col) < r.need)
                narrowed.insert(r.col);
        if (narrowed != m_narrowed || !narrowed.isEmpty()) {
            m_narrowed = narrowed;
            m_rowFit->start();
        }
    };
    // Judged without the vertical scroll bar's room only where the bar stays away: where
    // the names narrowed would grow the rows past the view's height, the bar would come,
    // the list would no longer hold them, widen its names, lose the bar and narrow them
    // again, for as long as it shows.
    bool scrolls = floors > m_view->viewport()->width();
    if (!scrolls && floors > widthWithScrollBar(m_view)) {
        QList<std::pair<int, int>> wrapping;
        for (const Room& r : room)
            if ((r.text && r.need > r.least) || cols[r.col].wrap)
                wrapping.append({r.col, r.text ? r.least : r.width});
        scrolls = rowsPassHeight(wrapping, opt);
    }
    if (scrolls) {
        // A list wider than any screen scrolls anyway: its names and notes read whole, up
        // to a width a long note does not pass.
        for (const Room& r : room)
            if (r.text && r.width < qMin(r.need, kFitMaxWidth))
                m_view->setColumnWidth(r.col, qMin(r.need, kFitMaxWidth));
        wrapNarrowed();
        return;
    }
    if (lack <= 0 && free >= 0) {
        wrapNarrowed();
        return;
    }
    // Room a column has beyond its need goes first, from the right (where default-width
    // figures stand), to the texts the list cuts and to what runs past its right edge.
    int take = qMin(pool, lack - free);
    for (int i = int(room.size()) - 1; i >= 0 && take > 0; --i) {
        Room& r = room[i];
        const int give = qMin(take, qMax(0, r.width - r.need));
        r.width -= give;
        take -= give;
        m_view->setColumnWidth(r.col, r.width);
    }
    int spare = m_view->viewport()->width() - h->length();
    // Left to right, each cut text column takes what its widest text lacks.
    for (Room& r : room) {
        if (!r.text || spare <= 0 || r.width >= r.need)
            continue;
        const int add = qMin(r.need - r.width, spare);
        r.width += add;
        spare -= add;
        m_view->setColumnWidth(r.col, r.width);
    }
    // Still past the right edge: the widest names and notes give way down to their
    // headings, so no figure and no sum is pushed off the list.
    while (spare < 0) {
        Room* widest = nullptr;
        for (Room& r : room)
            if (r.text && r.width > r.least && (!widest || r.width > widest->width))
                widest = &r;
        if (!widest)
            break;
        const int give = qMin(-spare, widest->width - widest->least);
        widest->width -= give;
        spare += give;
        m_view->setColumnWidth(widest->col, widest->width);
    }
    wrapNarrowed();
}

void DataGrid::fitRowHeights()
{
    // Rows of a column that always wraps (a message) are fitted all; rows of a name or a
    // note narrowed to make room are fitted among the rows measured for the widths, and
    // further down as they are scrolled into view (a long list is never read to fit it).
    fitRowHeights(0, m_proxy->rowCount() - 1, false);
    fitRowHeights(0, qMin(m_proxy->rowCount(), measuredRows()) - 1, true);
    fitRowsInView();
}

void DataGrid::fitRowsInView()
{
    if (m_narrowed.isEmpty() || m_proxy->rowCount() == 0)
        return;
    QHeaderView* v = m_view->verticalHeader();
    const int first = qMax(0, v->logicalIndexAt(0));
    int last = v->logicalIndexAt(m_view->viewport()->height() - 1);
    if (last < 0)
        last = m_proxy->rowCount() - 1;
    fitRowHeights(first, last, true);
}

void DataGrid::fitRowHeights(int first, int last, bool narrowed)
{
    const auto& cols = m_model->columns();
    QList<int> wrapping;
    for (int c = 0; c < cols.size(); ++c)
        if ((cols[c].wrap || (narrowed && m_narrowed.contains(c))) && !m_view->isColumnHidden(c))
            wrapping << c;
    const int rows = m_proxy->rowCount();
    // a name widened again takes its rows back to one line
    if ((wrapping.isEmpty() && !narrowed) || rows == 0 || first > last)
        return;
    m_view->ensurePolished();
    const QStyleOptionViewItem opt = cellOption(m_view);
    QList<std::pair<int, int>> widths;
    for (int c : wrapping)
        widths.append({c, m_view->columnWidth(c)});
    for (int r = first; r <= last && r < rows; ++r) {
        const int height = wrappedRowHeight(r, widths, opt);
        if (m_view->rowHeight(r) != height)
            m_view->setRowHeight(r, height);
    }
}

bool DataGrid::rowsPassHeight(const QList<std::pair<int, int>>& wrapping, const QStyleOptionViewItem& opt) const
{
    // the room of a horizontal scroll bar shown now too: a list that fits loses it
    const QScrollBar* across = m_view->horizontalScrollBar();
    const int height = m_view->viewport()->height() + (across->isVisibleTo(m_view) ? across->height() : 0);
    int rowsHeight = 0;
    for (int row = 0; row < m_proxy->rowCount() && rowsHeight <= height; ++row)
        rowsHeight += wrappedRowHeight(row, wrapping, opt);
    return rowsHeight > height;
}

int DataGrid::wrappedRowHeight(int row, const QList<std::pair<int, int>>& wrapping, const QStyleOptionViewItem& opt) const
{
    const int plain = m_view->verticalHeader()->defaultSectionSize();
    const int margins = cellTextMargins(m_view);
    int height = plain;
    for (const auto& [c, columnWidth] : wrapping) {
        const QString text = m_proxy->index(row, c).data().toString();
        const int width = columnWidth - margins;
        if (text.isEmpty() || width <= 0 || opt.fontMetrics.horizontalAdvance(text) <= width)
            continue;
        const QRect need = opt.fontMetrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
        height = qMax(height, need.height() + plain - opt.fontMetrics.height());
    }
    return height;
}

void DataGrid::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    fitHeadings();
    fitValueColumns();
}

void DataGrid::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange) {
        m_textWidths.clear();
        fitHeadings();
        fitValueColumns();
    }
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

bool DataGrid::toCurrentRow()
{
    db::DataSet* ds = dataSet();
    const QModelIndex cur = m_view->currentIndex();
    if (!ds || !ds->active() || !cur.isValid())
        return false;
    const int r = m_proxy->mapToSource(cur).row();
    if (r < 0 || r >= ds->rowCount())
        return false;
    ds->setRecNo(r + 1);
    return true;
}

void DataGrid::keepACurrentRow()
{
    // A filter that hid every row and then shows some again leaves the view without a
    // current row: the data set's row, when shown, or else the first row shown is
    // current again, as after a refresh.
    if (m_view->currentIndex().isValid() || m_proxy->rowCount() == 0 || !dataSet() || !dataSet()->active())
        return;
    const int keep = dataSet()->currentRow();
    QModelIndex idx;
    if (keep >= 0 && keep < m_model->rowCount())
        idx = m_proxy->mapFromSource(m_model->index(keep, 0));
    m_view->setCurrentIndex(idx.isValid() ? idx : m_proxy->index(0, 0));
}

bool DataGrid::activateOnlyRow()
{
    // A list still reading its rows may hold more that pass.
    finishReading();
    if (m_proxy->rowCount() != 1)
        return false;
    setCurrentViewRow(0);
    activateViewRow(0);
    return true;
}

namespace {
// The data set's columns of the fields it has.
QList<int> fieldColumns(const db::DataSet& ds, const QStringList& fields)
{
    QList<int> cols;
    for (const QString& f : fields)
        if (const int c = ds.fieldIndex(f); c >= 0)
            cols << c;
    return cols;
}

// A code searched for, with its stored form for comparing text cells in their bytes: a
// search looks at every row shown on each key typed. Letters are matched in any case
// (codes and barcodes are ASCII; the program's names have no case).
struct CodeKey {
    explicit CodeKey(const QString& k) : text(k), utf8(k.toUtf8()) {}
    QString text;
    QByteArray utf8;
};

// The row holds the code in one of the columns, whole.
bool holdsCode(const db::DataSet& ds, int row, const QList<int>& cols, const CodeKey& key)
{
    for (int c : cols) {
        QByteArrayView bytes;
        if (ds.cellUtf8(row, c, bytes)) {
            bytes = bytes.trimmed();
            if (bytes.size() == key.utf8.size() && qstrnicmp(bytes.data(), key.utf8.constData(), key.utf8.size()) == 0)
                return true;
        } else if (ds.cellText(row, c).trimmed().compare(key.text, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}
} // namespace

bool DataGrid::activateScannedRow(const QString& code, const QStringList& fields)
{
    finishReading();
    db::DataSet* ds = dataSet();
    const QString key = code.trimmed();
    if (!ds || !ds->active() || key.isEmpty())
        return false;
    const QList<int> cols = fieldColumns(*ds, fields);
    const CodeKey scanned(key);
    QSet<int> exact;
    for (int v = 0; v < m_proxy->rowCount(); ++v) {
        const int r = sourceRow(v);
        if (holdsCode(*ds, r, cols, scanned))
            exact.insert(r);
    }
    // The goods that carry the code are the list; the ones that only contain it go.
    if (!exact.isEmpty() && exact.size() < m_proxy->rowCount())
        setRowFilter([exact](int r) { return exact.contains(r); });
    return activateOnlyRow();
}

int DataGrid::viewRowHolding(const QString& key, const QStringList& fields) const
{
    db::DataSet* ds = dataSet();
    if (!ds || !ds->active() || key.isEmpty())
        return -1;
    const QList<int> cols = fieldColumns(*ds, fields);
    if (cols.isEmpty())
        return -1;
    const CodeKey code(key);
    for (int v = 0; v < m_proxy->rowCount(); ++v)
        if (holdsCode(*ds, sourceRow(v), cols, code))
            return v;
    return -1;
}

namespace {
class ListSteer : public QObject {
public:
    ListSteer(QLineEdit* box, DataGrid* grid) : QObject(box), m_grid(grid) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !m_grid || !m_grid->isVisibleTo(m_grid->window()))
            return QObject::eventFilter(watched, e);
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
            (k->key() != Qt::Key_Down && k->key() != Qt::Key_Up))
            return QObject::eventFilter(watched, e);
        const int rows = m_grid->visibleRowCount();
        if (rows > 0) {
            const QModelIndex cur = m_grid->view()->currentIndex();
            // No row highlighted yet: either key highlights the first.
            const int row = !cur.isValid() ? 0 : std::clamp(cur.row() + (k->key() == Qt::Key_Down ? 1 : -1), 0, rows - 1);
            m_grid->setCurrentViewRow(row);
            m_grid->view()->scrollTo(m_grid->view()->currentIndex());
        }
        return true;
    }

private:
    QPointer<DataGrid> m_grid;
};
} // namespace

void DataGrid::steerFrom(QLineEdit* box)
{
    if (!box)
        return;
    // once for each box: a window may hand the same box over each time it opens the list
    const QString name = QStringLiteral("steer_%1").arg(quintptr(this), 0, 16);
    if (box->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    (new ListSteer(box, this))->setObjectName(name);
}

void DataGrid::setKeyBox(QLineEdit* box, const QStringList& fields)
{
    m_keyBox = box;
    m_keyFields = fields;
}

bool DataGrid::landOnKey()
{
    m_awaitedKey.clear();
    if (!m_keyBox || !currentToKey(m_keyBox->text(), m_keyFields))
        return false;
    // A list still reading its rows may hold the code in a row not read yet.
    const QString key = m_keyBox->text().trimmed();
    if (dataSet()->fetchPending() && viewRowHolding(key, m_keyFields) < 0) {
        m_awaitedKey = key;
        m_landedRow = sourceRow(0);
    }
    return true;
}

bool DataGrid::currentToKey(const QString& key, const QStringList& fields)
{
    const QString k = key.trimmed();
    if (k.isEmpty() || m_proxy->rowCount() == 0 || !dataSet() || !dataSet()->active())
        return false;
    const int exact = viewRowHolding(k, fields);
    setCurrentViewRow(exact >= 0 ? exact : 0);
    return true;
}

void DataGrid::landOnLateRow(int firstViewRow, int lastViewRow)
{
    if (m_awaitedKey.isEmpty())
        return;
    const QModelIndex cur = m_view->currentIndex();
    db::DataSet* ds = dataSet();
    if (!ds || !ds->active() || !m_keyBox || m_keyBox->text().trimmed() != m_awaitedKey || !cur.isValid() ||
        m_proxy->mapToSource(cur).row() != m_landedRow) {
        m_awaitedKey.clear();
        return;
    }
    const QList<int> cols = fieldColumns(*ds, m_keyFields);
    const CodeKey code(m_awaitedKey);
    for (int v = firstViewRow; v <= lastViewRow && v < m_proxy->rowCount(); ++v)
        if (holdsCode(*ds, sourceRow(v), cols, code)) {
            m_awaitedKey.clear();
            setCurrentViewRow(v);
            return;
        }
    if (!ds->fetchPending())
        m_awaitedKey.clear();
}

void DataGrid::activateViewRow(int viewRow)
{
    const QModelIndex idx = m_proxy->index(viewRow, 0);
    const int r = m_proxy->mapToSource(idx).row();
    if (r < 0)
        return;
    // As a double click selects the row it is on: windows act on the selected rows. A
    // selection of several rows holding this one stays (Return adds them all).
    if (!m_view->selectionModel()->isRowSelected(viewRow, QModelIndex()))
        m_view->selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (dataSet() && dataSet()->active())
        dataSet()->setRecNo(r + 1);
    emit rowActivated(r);
}

bool DataGrid::eventFilter(QObject* watched, QEvent* e)
{
    // a list laid out wider may have room for a text it cuts
    if (watched == m_view->viewport() && e->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, [this] { giveSpareWidth(); }, Qt::QueuedConnection);
    if (watched == m_view && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const auto mods = ke->modifiers() & ~Qt::KeypadModifier;
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && mods == Qt::NoModifier &&
            isSignalConnected(QMetaMethod::fromSignal(&DataGrid::rowActivated))) {
            const QModelIndex cur = m_view->currentIndex();
            if (cur.isValid())
                activateViewRow(cur.row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void DataGrid::setRowFilter(std::function<bool(int)> f)
{
    m_proxy->setRowFilter(std::move(f));
    if (!landOnKey())
        keepACurrentRow();
    updateFooter();
}

void DataGrid::setFilterText(const QString& text)
{
    m_proxy->setFilterText(text);
    if (!landOnKey())
        keepACurrentRow();
    updateFooter();
}

void DataGrid::finishReading()
{
    db::DataSet* ds = dataSet();
    if (!ds || !ds->active())
        return;
    ds->fetchAll();
    m_proxy->releaseReadRows();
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

// The sum of a column as its rows show it. A column shown to the cent sums its figures
// each rounded to the cent, so the footer is what a clerk adding the shown figures gets
// (three lines of 27.345 show 27.35 and total 82.05, not 82.04); other formats sum
// the figures as stored.
double DataGrid::shownSum(int c) const
{
    const QString& format = m_model->columns()[c].format;
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    const bool cents = point >= 0 && format.size() - point - 1 == 2 &&
                       format.mid(point + 1) == QLatin1String("00");
    if (!cents)
        return sum(m_model->columns()[c].field);
    double s = 0;
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        s += db::roundHalfAway(db::valueToDouble(m_model->rawValue(sourceRow(r), c)), 2);
    return db::roundHalfAway(s, 2);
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
               (spec.format.isEmpty() ? db::numberToText(sum(field)) : formatNumber(shownSum(c), spec.format));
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
    // A workbook has one heading row: a caption that several columns of the grid share
    // ("数量" under 入库 and under 出库) is led by its band.
    QHash<QString, int> uses;
    for (const auto& col : cols)
        ++uses[col.caption];
    for (int c : order) {
        out.headings << (uses.value(cols[c].caption) > 1 ? cols[c].band : QString()) + cols[c].caption;
        out.numeric << (cols[c].numeric || !cols[c].format.isEmpty());
        out.formats << cols[c].format;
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
    // Date columns go out as dates, so a spreadsheet can sort and compute with them.
    for (int i = 0; i < order.size(); ++i) {
        if (out.numeric[i] || m_model->isYesNo(order[i]))
            continue;
        // A stored date text: its date, and its time when it carries one.
        auto parse = [](const QString& t, QDate& d, QTime& tm) {
            if (t.size() != 10 && t.size() != 19)
                return false;
            d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
            tm = t.size() == 19 && t.at(10) == QLatin1Char(' ') ? QTime::fromString(t.mid(11), QStringLiteral("hh:mm:ss"))
                                                                  : QTime();
            return d.isValid() && (t.size() == 10 || tm.isValid());
        };
        bool any = false, withTime = false, allDates = true;
        for (const auto& row : out.rows) {
            const QString t = row[i].toString();
            if (t.isEmpty())
                continue;
            any = true;
            QDate d;
            QTime tm;
            if (!parse(t, d, tm)) {
                allDates = false;
                break;
            }
            withTime = withTime || tm.isValid();
        }
        if (!any || !allDates)
            continue;
        for (auto& row : out.rows) {
            QDate d;
            QTime tm;
            if (!parse(row[i].toString(), d, tm))
                row[i] = QVariant();
            else if (withTime)
                row[i] = QDateTime(d, tm.isValid() ? tm : QTime(0, 0), Qt::UTC);
            else
                row[i] = d;
        }
    }
    return out;
}

bool DataGrid::exportToExcel(const QString& caption)
{
    // The workbook writer makes .xlsx files: a name typed as abc, abc.txt or abc.xls is
    // written as abc.xlsx, so that the file opens as what it is.
    const QString file = askSaveFileName(this, caption, QStringLiteral("Excel 工作簿 (*.xlsx)"), QStringLiteral(".xlsx"));
    if (file.isEmpty())
        return false;
    return writeExcel(file);
}

bool DataGrid::writeExcel(const QString& file)
{
    if (!exporter()) {
        showMsg(QStringLiteral("导出功能不可用。"));
        return false;
    }
    try {
        finishReading();
        exporter()(exportData(), file);
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

QStyleOptionViewItem cellOption(const QTableView* view)
{
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    opt.widget = view;
    opt.font = view->font();
    opt.fontMetrics = view->fontMetrics();
    return opt;
}

int cellTextMargins(const QTableView* view)
{
    // the delegate keeps the focus frame's margin and a pixel either side of a cell's text
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
}

} // namespace ui
