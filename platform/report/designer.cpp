/*
 * Lets the operator edit a report's layout by mouse, by property editors and by buttons, then
 * preview it with made-up rows or save it. The layout is the one source of truth: edits are
 * written into it, and the scene and the tree are redrawn from it. The selection is a pair of
 * indices, m_band and m_object, shared by the drawing, the tree and the editors. Most edits follow
 * one path: change the layout, then touched(), which rebuilds the drawing and selects again. A
 * mouse drag goes through itemMoved() instead, which leaves the drawing standing.
 */
#include "platform/report/designer.h"

#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/ui/hooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace report {

namespace {
// Layout values are in millimetres and scene values in pixels; rebuild() multiplies by this and
// itemMoved() divides by it, so the two must stay in step.
constexpr double kScale = 4.0;       // pixels per millimetre on the design page
constexpr double kStrip = 14.0;      // band caption strip, pixels

// The full-width colon parts the fixed caption from the band's own data. The constructor cuts
// there to fill the list of new bands, so a caption with data must keep it.
QString bandCaption(const Band& b)
{
    switch (b.type) {
    case Band::ReportTitle: return QStringLiteral("报表标题");
    case Band::PageHeader: return QStringLiteral("页眉");
    case Band::GroupHeader: return QStringLiteral("分组头：") + b.condition;
    case Band::MasterData: return QStringLiteral("主数据：") + b.dataSet;
    case Band::GroupFooter: return QStringLiteral("分组尾");
    case Band::Summary: return QStringLiteral("报表合计");
    case Band::PageFooter: return QStringLiteral("页脚");
    }
    return {};
}

// The blank after the kind matters: rebuild() looks behind it to see whether the object has a text
// to show. Line and frame have no blank and so count as having none.
QString objectCaption(const ReportObject& o)
{
    switch (o.kind) {
    case ReportObject::Text: return QStringLiteral("文本 ") + o.text.left(30);
    case ReportObject::Line: return QStringLiteral("线条");
    case ReportObject::Frame: return QStringLiteral("方框");
    case ReportObject::Picture: return QStringLiteral("图片 ") + o.text;
    case ReportObject::Barcode: return QStringLiteral("条码 ") + o.text;
    }
    return {};
}
} // namespace

// The item holds indices into the layout, not pointers, so it is valid only until bands or objects
// are added or removed; rebuild() then replaces it. Its rectangle starts at (0, 0) and its place
// on the page is in pos().
DesignItem::DesignItem(TF_ReportDesigner* d, int band, int object, const QRectF& r)
    : QGraphicsRectItem(r), designer(d), bandIndex(band), objectIndex(object)
{
    setFlags(ItemIsMovable | ItemIsSelectable);
    setPen(QPen(QColor(80, 80, 200), 0, Qt::DashLine));
}

void DesignItem::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    designer->select(bandIndex, objectIndex);
    const QRectF r = rect();
    // Near the bottom right corner a press resizes, elsewhere it moves. On a 120 x 20 pixel item a
    // press at (116, 17) is 4 + 3 = 7 away and resizes; one at (115, 17) is 8 away and moves. The
    // base handler is skipped when resizing, so that no move begins.
    resizing = (r.bottomRight() - e->pos()).manhattanLength() < 8;
    if (!resizing)
        QGraphicsRectItem::mousePressEvent(e);
}

void DesignItem::mouseMoveEvent(QGraphicsSceneMouseEvent* e)
{
    if (resizing) {
        QRectF r = rect();
        // Only the corner follows the mouse; the top left stays, and the floor of 2 pixels keeps
        // the rectangle from turning inside out.
        r.setBottomRight(QPointF(std::max(e->pos().x(), r.left() + 2), std::max(e->pos().y(), r.top() + 2)));
        setRect(r);
    } else {
        QGraphicsRectItem::mouseMoveEvent(e);
    }
}

void DesignItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* e)
{
    QGraphicsRectItem::mouseReleaseEvent(e);
    resizing = false;
    // The layout is written here, once the drag is over; while the mouse moves only the drawing
    // changes.
    designer->itemMoved(this);
}

TF_ReportDesigner::TF_ReportDesigner(Report& report, QWidget* parent) : ui::BaseForm(parent), m_report(report)
{
    setObjectName(QStringLiteral("TF_ReportDesigner"));
    setWindowTitle(QStringLiteral("报表设计 - ") + report.fileName());
    resize(1100, 750);
    // page() takes the first page without a check, so the layout must hold at least one before
    // anything is drawn or selected.
    if (m_report.layout().pages.isEmpty())
        m_report.layout().pages.append(PageDef());

    auto* tools = new QHBoxLayout;
    // This helper refers to the constructor's locals and may be used only in here; the slot it
    // connects copies f, because it runs long after.
    auto button = [&](const QString& caption, std::function<void()> f) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, [this, f] { run(f); });
        tools->addWidget(b);
    };
    button(QStringLiteral("文本"), [this] { addObject(ReportObject::Text); });
    button(QStringLiteral("线条"), [this] { addObject(ReportObject::Line); });
    button(QStringLiteral("方框"), [this] { addObject(ReportObject::Frame); });
    button(QStringLiteral("图片"), [this] { addObject(ReportObject::Picture); });
    button(QStringLiteral("条码"), [this] { addObject(ReportObject::Barcode); });
    button(QStringLiteral("删除"), [this] { deleteSelected(); });
    m_newBand = new QComboBox(this);
    for (Band::Type t : {Band::ReportTitle, Band::PageHeader, Band::GroupHeader, Band::MasterData, Band::GroupFooter, Band::Summary, Band::PageFooter}) {
        Band b;
        b.type = t;
        // The type travels as the item's data, which the add button reads back, so the list's
        // order and wording are free to change.
        m_newBand->addItem(bandCaption(b).section(QChar(u'：'), 0, 0), int(t));
    }
    tools->addWidget(m_newBand);
    button(QStringLiteral("添加区域"), [this] { addBand(Band::Type(m_newBand->currentData().toInt())); });
    tools->addStretch();
    button(QStringLiteral("预览"), [this] { btnPreviewClick(); });
    button(QStringLiteral("保存"), [this] { btnSaveClick(); });
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    tools->addWidget(close);

    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    // rebuild() stores the band index and the object index in these two roles, with -1 as the
    // object for a band's own node.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) {
        select(it->data(0, Qt::UserRole).toInt(), it->data(0, Qt::UserRole + 1).toInt());
    });

    m_scene = new QGraphicsScene(this);
    m_view = new QGraphicsView(m_scene, this);
    m_view->setBackgroundBrush(QColor(200, 200, 200));

    auto* props = new QWidget(this);
    auto* form = new QFormLayout(props);
    auto spin = [&](double lo, double hi) {
        auto* s = new QDoubleSpinBox(props);
        s->setRange(lo, hi);
        s->setDecimals(1);
        s->setSingleStep(0.5);
        // editingFinished comes on Enter or when the focus leaves, not with each digit, and not
        // from setValue. Applying rebuilds the whole drawing, which would be too much for every
        // keystroke.
        connect(s, &QDoubleSpinBox::editingFinished, this, [this] { applyProperties(); });
        return s;
    };
    m_x = spin(-500, 2000); m_y = spin(-500, 2000); m_w = spin(0, 2000); m_h = spin(0, 2000);
    m_size = spin(1, 200);
    m_bold = new QCheckBox(props);
    connect(m_bold, &QCheckBox::toggled, this, [this] { applyProperties(); });
    m_align = new QComboBox(props);
    m_align->addItem(QStringLiteral("左"), QStringLiteral("left"));
    m_align->addItem(QStringLiteral("中"), QStringLiteral("center"));
    m_align->addItem(QStringLiteral("右"), QStringLiteral("right"));
    // activated reports a choice by the operator only, so loading the box in refreshProperties()
    // does not come back here.
    connect(m_align, &QComboBox::activated, this, [this] { applyProperties(); });
    m_format = new QLineEdit(props);
    connect(m_format, &QLineEdit::editingFinished, this, [this] { applyProperties(); });
    m_text = new QPlainTextEdit(props);
    // A plain text editor has no editingFinished signal, so the content gets a button of its own.
    // Applying any other editor writes the content too.
    auto* apply = new QPushButton(QStringLiteral("应用内容"), props);
    connect(apply, &QPushButton::clicked, this, [this] { applyProperties(); });
    m_bandHeight = spin(0, 2000);
    m_dataSet = new QLineEdit(props);
    m_condition = new QLineEdit(props);
    connect(m_dataSet, &QLineEdit::editingFinished, this, [this] { applyProperties(); });
    connect(m_condition, &QLineEdit::editingFinished, this, [this] { applyProperties(); });
    m_columns = new QSpinBox(props);
    m_columns->setRange(1, 50);
    connect(m_columns, &QSpinBox::editingFinished, this, [this] { applyProperties(); });
    m_columnWidth = spin(0, 2000);
    m_columnGap = spin(0, 2000);
    form->addRow(QStringLiteral("左(mm)"), m_x);
    form->addRow(QStringLiteral("上(mm)"), m_y);
    form->addRow(QStringLiteral("宽(mm)"), m_w);
    form->addRow(QStringLiteral("高(mm)"), m_h);
    form->addRow(QStringLiteral("字号"), m_size);
    form->addRow(QStringLiteral("粗体"), m_bold);
    form->addRow(QStringLiteral("对齐"), m_align);
    form->addRow(QStringLiteral("格式"), m_format);
    form->addRow(QStringLiteral("内容"), m_text);
    form->addRow(QString(), apply);
    form->addRow(QStringLiteral("区域高度"), m_bandHeight);
    form->addRow(QStringLiteral("数据集"), m_dataSet);
    form->addRow(QStringLiteral("分组条件"), m_condition);
    form->addRow(QStringLiteral("列数"), m_columns);
    form->addRow(QStringLiteral("列宽(mm)"), m_columnWidth);
    form->addRow(QStringLiteral("列间距(mm)"), m_columnGap);

    auto* split = new QSplitter(this);
    split->addWidget(m_tree);
    split->addWidget(m_view);
    split->addWidget(props);
    split->setStretchFactor(1, 1);
    m_status = new QLabel(this);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addWidget(split, 1);
    lay->addWidget(m_status);
    if (!m_report.lastError().isEmpty())
        m_status->setText(m_report.lastError());
    rebuild();
    refreshProperties();
}

// The designer draws and edits the first page only.
PageDef& TF_ReportDesigner::page()
{
    return m_report.layout().pages.first();
}

// Null when no band is selected or the index has run out of the list. The pointer leads into the
// list itself, so fetch it anew after bands are added or removed.
Band* TF_ReportDesigner::band()
{
    return m_band >= 0 && m_band < page().bands.size() ? &page().bands[m_band] : nullptr;
}

// Null also when a band alone is selected, with m_object at -1. Callers use that to tell an
// object's edit from a band's.
ReportObject* TF_ReportDesigner::object()
{
    Band* b = band();
    return b && m_object >= 0 && m_object < b->objects.size() ? &b->objects[m_object] : nullptr;
}

// The one place that settles the selection: an index that no longer fits becomes -1, and without a
// band there is no object either. Callers may therefore pass stale indices, as after a deletion.
// It then marks the matching item and reloads the editors.
void TF_ReportDesigner::select(int bandIndex, int objectIndex)
{
    m_band = bandIndex;
    m_object = objectIndex;
    if (!band())
        m_band = m_object = -1;
    else if (!object())
        m_object = -1;
    for (QGraphicsItem* it : m_scene->items())
        if (auto* d = dynamic_cast<DesignItem*>(it))
            d->setSelected(d->bandIndex == m_band && d->objectIndex == m_object);
    refreshProperties();
}

// Draws everything afresh from the layout. clear() deletes the scene's items, so no DesignItem
// pointer survives this call, and it must not run inside an item's own mouse handler. Bands are
// stacked downwards in layout order, each as a caption strip followed by its body.
void TF_ReportDesigner::rebuild()
{
    m_scene->clear();
    m_tree->clear();
    PageDef& p = page();
    double top = 0;
    const double width = (p.width - p.left - p.right) * kScale;
    for (int bi = 0; bi < p.bands.size(); ++bi) {
        const Band& b = p.bands[bi];
        auto* strip = m_scene->addRect(0, top, width, kStrip, QPen(Qt::NoPen), QColor(230, 230, 190));
        strip->setData(0, bi);
        auto* cap = m_scene->addSimpleText(bandCaption(b));
        cap->setPos(2, top);
        top += kStrip;
        const double h = b.height * kScale;
        m_scene->addRect(0, top, width, h, QPen(QColor(150, 150, 150)), Qt::white);
        if (b.type == Band::MasterData && b.columns > 1) {
            // where each further column of rows begins
            const double body = p.width - p.left - p.right;
            // With a body of 190 mm, 3 columns, a gap of 5 and no column width, the pitch is (190
            // + 5) / 3 = 65, and lines fall at 65 and 130 mm. A given width of 60 leads to the
            // same 65. Lines beyond the body are left out.
            const double pitch = b.columnWidth > 0 ? b.columnWidth + b.columnGap : (body + b.columnGap) / b.columns;
            for (int c = 1; c < b.columns && c * pitch < body; ++c)
                m_scene->addLine(c * pitch * kScale, top, c * pitch * kScale, top + h, QPen(QColor(90, 140, 220), 0, Qt::DashLine));
        }
        auto* node = new QTreeWidgetItem(m_tree, {bandCaption(b)});
        node->setData(0, Qt::UserRole, bi);
        node->setData(0, Qt::UserRole + 1, -1);
        for (int oi = 0; oi < b.objects.size(); ++oi) {
            const ReportObject& o = b.objects[oi];
            // At least 2 pixels each way, so that a line with a height of 0 still offers something
            // to click.
            auto* item = new DesignItem(this, bi, oi, QRectF(0, 0, std::max(o.w * kScale, 2.0), std::max(o.h * kScale, 2.0)));
            item->setPos(o.x * kScale, top + o.y * kScale);
            m_scene->addItem(item);
            // An object without a text shows the name of its kind instead, so that it can be
            // recognised on the page.
            auto* label = new QGraphicsSimpleTextItem(objectCaption(o).section(QLatin1Char(' '), 1).isEmpty() ? objectCaption(o) : o.text, item);
            QFont f(m_report.layout().fontFamily);
            // Points become millimetres and then pixels: 9 pt is 9 * 25.4 / 72 = 3.175 mm, or 12.7
            // pixels, and after the factor 0.9 the font is 11 pixels. Below 6 it would be
            // unreadable.
            f.setPixelSize(std::max(6, int(o.fontSize * 25.4 / 72 * kScale * 0.9)));
            label->setFont(f);
            auto* leaf = new QTreeWidgetItem(node, {objectCaption(o)});
            leaf->setData(0, Qt::UserRole, bi);
            leaf->setData(0, Qt::UserRole + 1, oi);
        }
        top += h;
    }
    m_tree->expandAll();
    m_scene->setSceneRect(-10, -10, width + 20, top + 20);
}

void TF_ReportDesigner::refreshProperties()
{
    // setChecked on m_bold emits toggled, which calls applyProperties(). Without this flag the
    // editors not loaded yet, such as alignment and text, would write the previous object's values
    // into the new one.
    m_loading = true;
    const ReportObject* o = object();
    const Band* b = band();
    for (QWidget* w : std::initializer_list<QWidget*>{m_x, m_y, m_w, m_h, m_size, m_bold, m_align, m_format, m_text})
        w->setEnabled(o != nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{m_bandHeight, m_dataSet, m_condition})
        w->setEnabled(b != nullptr);
    // Columns belong to master data bands; applyProperties() makes the same test before it stores
    // them.
    for (QWidget* w : std::initializer_list<QWidget*>{m_columns, m_columnWidth, m_columnGap})
        w->setEnabled(b && b->type == Band::MasterData);
    if (o) {
        m_x->setValue(o->x); m_y->setValue(o->y); m_w->setValue(o->w); m_h->setValue(o->h);
        m_size->setValue(o->fontSize);
        m_bold->setChecked(o->bold);
        // findData gives -1 for an alignment the list does not know; the box then shows the first
        // entry, left.
        m_align->setCurrentIndex(std::max(0, m_align->findData(o->align)));
        m_format->setText(o->format);
        m_text->setPlainText(o->text);
    }
    if (b) {
        m_bandHeight->setValue(b->height);
        m_dataSet->setText(b->dataSet);
        m_condition->setText(b->condition);
        m_columns->setValue(b->columns);
        m_columnWidth->setValue(b->columnWidth);
        m_columnGap->setValue(b->columnGap);
    }
    m_loading = false;
}

// Whichever editor called, all values of the selected object and of its band are written together.
// With nothing selected the editors still hold old values, but the null checks keep them out of
// the layout.
void TF_ReportDesigner::applyProperties()
{
    if (m_loading)
        return;
    if (ReportObject* o = object()) {
        o->x = m_x->value(); o->y = m_y->value(); o->w = m_w->value(); o->h = m_h->value();
        o->fontSize = m_size->value();
        o->bold = m_bold->isChecked();
        o->align = m_align->currentData().toString();
        o->format = m_format->text().trimmed();
        o->text = m_text->toPlainText();
    }
    if (Band* b = band()) {
        b->height = m_bandHeight->value();
        b->dataSet = m_dataSet->text().trimmed();
        b->condition = m_condition->text().trimmed();
        if (b->type == Band::MasterData) {
            b->columns = m_columns->value();
            b->columnWidth = m_columnWidth->value();
            b->columnGap = m_columnGap->value();
        }
    }
    touched();
}

// To be called after a change to the layout, with m_band and m_object already pointing at what
// should be selected. select() must follow rebuild(), because the new items start out unselected.
void TF_ReportDesigner::touched()
{
    m_modified = true;
    m_status->setText(QStringLiteral("已修改"));
    const int b = m_band, o = m_object;
    rebuild();
    select(b, o);
}

void TF_ReportDesigner::itemMoved(DesignItem* item)
{
    select(item->bandIndex, item->objectIndex);
    ReportObject* o = object();
    if (!o)
        return;
    // The band's top on the page drawing: caption strips and the bands above.
    double top = 0;
    // Must add up the same heights as rebuild(). For an item in the second band under a first band
    // of 10 mm: 14 + 40 + 14 = 68 pixels.
    for (int i = 0; i <= item->bandIndex; ++i)
        top += kStrip + (i < item->bandIndex ? page().bands[i].height * kScale : 0);
    const QRectF r = item->rect().translated(item->pos());
    // Rounded to a tenth of a millimetre, the step the editors can show: 41 pixels are 10.25 mm
    // and become 10.3. An object dragged over another band stays in its own, with a y below zero
    // or beyond the band's height.
    o->x = std::round(r.left() / kScale * 10) / 10;
    o->y = std::round((r.top() - top) / kScale * 10) / 10;
    o->w = std::round(r.width() / kScale * 10) / 10;
    o->h = std::round(r.height() / kScale * 10) / 10;
    // The item stays where the mouse left it; the drawing is not rebuilt under the
    // mouse handler that called us.
    m_modified = true;
    m_status->setText(QStringLiteral("已修改"));
    refreshProperties();
}

// Width and height are held at zero or more, while x and y may be negative. Without a selected
// object nothing happens and the report does not count as modified.
void TF_ReportDesigner::setObjectGeometry(double x, double y, double w, double h)
{
    if (ReportObject* o = object()) {
        o->x = x; o->y = y; o->w = std::max(0.0, w); o->h = std::max(0.0, h);
        touched();
    }
}

// Takes the move as an offset in millimetres and leaves the redraw to setObjectGeometry().
void TF_ReportDesigner::moveObject(double dx, double dy)
{
    if (ReportObject* o = object())
        setObjectGeometry(o->x + dx, o->y + dy, o->w, o->h);
}

// The content editor is not set here; touched() selects again, and that reloads it from the
// object.
void TF_ReportDesigner::setObjectText(const QString& text)
{
    if (ReportObject* o = object()) {
        o->text = text;
        touched();
    }
}

void TF_ReportDesigner::setObjectFormat(const QString& format)
{
    if (ReportObject* o = object()) {
        o->format = format;
        touched();
    }
}

// Works on the selected band, also when one of its objects is selected. The bands below move down
// or up with the redraw.
void TF_ReportDesigner::setBandHeight(double h)
{
    if (Band* b = band()) {
        b->height = std::max(0.0, h);
        touched();
    }
}

bool TF_ReportDesigner::addObject(ReportObject::Kind kind)
{
    Band* b = band();
    if (!b) {
        ui::showMsg(QStringLiteral("请先选择一个区域！"));
        return false;
    }
    ReportObject o;
    o.kind = kind;
    // The height follows the band but stays between 1 and 5 mm: a 3 mm band gives 3, a 20 mm band
    // 5 and an empty one 1. A line is flat.
    o.h = kind == ReportObject::Line ? 0 : std::min(5.0, std::max(1.0, b->height));
    o.w = kind == ReportObject::Barcode ? 40 : 30;
    if (kind == ReportObject::Text)
        o.text = QStringLiteral("文本");
    if (kind == ReportObject::Barcode)
        o.text = QStringLiteral("123456789");
    b->objects.append(o);
    // The new object becomes the selection, so the editors show it at once.
    m_object = int(b->objects.size()) - 1;
    touched();
    return true;
}

// Removes the selected object if there is one, otherwise the band with all its objects. After an
// object goes its band stays selected, so a second call removes the band.
void TF_ReportDesigner::deleteSelected()
{
    Band* b = band();
    if (!b)
        return;
    if (object()) {
        b->objects.removeAt(m_object);
        m_object = -1;
    } else {
        page().bands.removeAt(m_band);
        m_band = -1;
    }
    touched();
}

void TF_ReportDesigner::addBand(Band::Type type)
{
    Band b;
    b.type = type;
    if (type == Band::MasterData)
        b.dataSet = QStringLiteral("frxDBDataset1");
    // Keep the usual order: title, page header, groups and data, summary, page footer.
    auto rank = [](Band::Type t) {
        switch (t) {
        case Band::ReportTitle: return 0;
        case Band::PageHeader: return 1;
        case Band::GroupHeader: case Band::MasterData: case Band::GroupFooter: return 2;
        case Band::Summary: return 3;
        case Band::PageFooter: return 4;
        }
        return 2;
    };
    auto& bands = page().bands;
    int at = int(bands.size());
    // Goes before the first band of a higher rank, or at the end. With title, data and page footer
    // in place, a summary (3) lands at index 2, before the footer (4). Bands of equal rank keep
    // the order in which they were added.
    for (int i = 0; i < bands.size(); ++i)
        if (rank(bands[i].type) > rank(type)) {
            at = i;
            break;
        }
    bands.insert(at, b);
    m_band = at;
    m_object = -1;
    touched();
}

namespace {
// Rows made up for each data set the template reads: numbers where a field is
// summed or formatted as a number, the field's name elsewhere.
std::vector<std::unique_ptr<db::DataSet>> sampleData(const Template& t, Report& into)
{
    std::vector<std::unique_ptr<db::DataSet>> keep;
    for (const QString& name : t.dataSetNames()) {
        QStringList fields;
        QSet<QString> numeric;
        // Finds fields written as the data set's name, a dot and the quoted field. The name is
        // escaped, so characters special to a pattern count as themselves.
        const QRegularExpression re(QRegularExpression::escape(name) + QStringLiteral("\\.\"([^\"]+)\""));
        for (const auto& p : t.pages)
            for (const auto& b : p.bands) {
                QList<QString> texts{b.condition};
                for (const auto& o : b.objects)
                    texts.append(o.text);
                for (int i = 0; i < texts.size(); ++i) {
                    // texts[0] is the band's condition and texts[i] belongs to object i - 1, hence
                    // the shift. A format starting with "date:" does not make a field numeric. One
                    // numeric use is enough to make the field a number wherever it appears.
                    const bool isNumber = i > 0 && ((!b.objects[i - 1].format.isEmpty() && !b.objects[i - 1].format.startsWith(QLatin1String("date:")))
                                                    || texts[i].contains(QLatin1String("SUM(")));
                    for (auto m = re.globalMatch(texts[i]); m.hasNext();) {
                        const QString f = m.next().captured(1);
                        if (!fields.contains(f))
                            fields.append(f);
                        if (isNumber)
                            numeric.insert(f);
                    }
                }
            }
        auto ds = std::make_unique<db::DataSet>();
        // A data set with no field in the template still needs rows to repeat its band, so it gets
        // one column, id, counting 1 to 5.
        ds->defineColumns(fields.isEmpty() ? QStringList{QStringLiteral("id")} : fields);
        for (int row = 1; row <= 5; ++row) {
            QList<QVariant> values;
            // A numeric field runs 10.5, 21, 31.5, 42, 52.5; a field called name runs name1 to
            // name5.
            for (const QString& f : fields)
                values.append(numeric.contains(f) ? QVariant(row * 10.5) : QVariant(f + QString::number(row)));
            if (fields.isEmpty())
                values.append(row);
            ds->addRow(values);
        }
        // The report is handed a bare pointer, and keep remains the owner. Moving the unique_ptr
        // into keep does not move the data set, so the pointer holds.
        into.setDataSet(name, ds.get());
        keep.push_back(std::move(ds));
    }
    return keep;
}
} // namespace

void TF_ReportDesigner::btnPreviewClick()
{
    // A report of its own, so that the sample rows and variables do not get into the one being
    // designed. It takes the current layout, unsaved changes included.
    Report sample;
    sample.setTemplate(m_report.layout());
    // Variables show their template value, or their own name when they have none.
    const QRegularExpression var(QStringLiteral("\\[([A-Za-z_][A-Za-z0-9_]*)\\]"));
    for (const auto& p : m_report.layout().pages)
        for (const auto& b : p.bands)
            for (const auto& o : b.objects)
                for (auto m = var.globalMatch(o.text); m.hasNext();) {
                    const QString n = m.next().captured(1);
                    if (!sample.hasVariable(n) || sample.variable(n).isEmpty())
                        sample.setVariable(n, n);
                }
    // keep looks unused but owns the sample rows, so it has to stay in scope while showPreview
    // runs.
    auto keep = sampleData(m_report.layout(), sample);
    sample.showPreview(this);
}

// The modified mark is cleared only after the file is written. When saving fails the operator sees
// the message, and false tells formCloseQuery() to keep the window open.
bool TF_ReportDesigner::btnSaveClick()
{
    try {
        saveTemplate(m_report.layout(), m_report.fileName());
    } catch (const TemplateError& e) {
        ui::showMsg(e.message());
        return false;
    }
    m_modified = false;
    m_status->setText(QStringLiteral("已保存：") + m_report.fileName());
    return true;
}

// True lets the window close. Cancel keeps it open, and so does Yes when the save fails. No closes
// without writing the file, but the edits are not rolled back from the layout.
bool TF_ReportDesigner::formCloseQuery()
{
    if (!m_modified)
        return true;
    const int a = ui::askYesNoCancel(QStringLiteral("报表已修改，是否保存？"));
    if (a == ui::Cancel)
        return false;
    if (a == ui::Yes)
        return btnSaveClick();
    return true;
}

} // namespace report

namespace report {

// The window is given this report itself, not a copy, and lives on the stack of this call.
void Report::design(QWidget* parent)
{
    TF_ReportDesigner dlg(*this, parent);
    dlg.showModal();
}

} // namespace report
