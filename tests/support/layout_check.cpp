#include "layout_check.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/value_text.h"
#include "platform/ui/widgets.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTabBar>
#include <QToolButton>
#include <QPushButton>
#include <QWidget>

namespace testing_support {

void settle(QWidget* window)
{
    // a list's steps follow one another a pass of the event loop apart: its columns fitted,
    // its rows grown to wrap the names narrowed, its columns fitted again to the room a
    // scroll bar that came with the taller rows left
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    if (QGuiApplication::platformName() == QLatin1String("offscreen") || !window->isVisible())
        return;
    (void)QTest::qWaitForWindowExposed(window, 2000);
    // a window shown maximised is mapped at its own size first: wait for the window
    // manager to grow it to the screen's free area
    if (window->isMaximized())
        (void)QTest::qWaitFor([window] { return window->frameGeometry() == window->screen()->availableGeometry(); }, 2000);
    // the window manager's answers come as configure events, later on a busy machine:
    // wait until the window has kept its place and size for a tenth of a second
    QRect was = window->geometry();
    for (int i = 0, same = 0; i < 60 && same < 4; ++i) {
        QTest::qWait(25);
        same = window->geometry() == was ? same + 1 : 0;
        was = window->geometry();
    }
    // and the lists fit their columns to the size they were given, a step queued after it
    QTest::qWait(100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
}

QString widgetName(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(none)");
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    if (w->objectName().isEmpty()) {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (!p->objectName().isEmpty())
                return p->objectName() + QStringLiteral(" > ") + cls;
        return cls;
    }
    return w->objectName() + QStringLiteral(" (") + cls + QStringLiteral(")");
}

static QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Widgets made of parts of their own: their children are laid out by Qt itself.
static bool isComposite(const QWidget* w)
{
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w)) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

static QList<QWidget*> shownChildren(QWidget* parent)
{
    QList<QWidget*> out;
    for (QObject* o : parent->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (c && !c->isWindow() && c->isVisible() && c->width() > 0 && c->height() > 0)
            out << c;
    }
    return out;
}

static void indicatorFault(QWidget* w, QStringList& faults)
{
    auto* b = qobject_cast<QAbstractButton*>(w);
    const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
    if (!b || (!check && !qobject_cast<QRadioButton*>(w)))
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.state |= b->isChecked() ? QStyle::State_On : QStyle::State_Off;
    const QRect r =
        b->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, b);
    if (r.width() < 8 || r.height() < 8)
        faults << widgetName(w) + QStringLiteral(": indicator without size ") + rectText(r);
    else if (!b->rect().contains(r))
        faults << widgetName(w) + QStringLiteral(": indicator cut off ") + rectText(r) + QStringLiteral(" in ") +
                      rectText(b->rect());
}

// A button's text must fit between its borders and paddings.
static void buttonTextFault(QWidget* w, QStringList& faults)
{
    if (auto* t = qobject_cast<QToolButton*>(w)) {
        // a tool button asks for the room its text, icon and paddings take
        if (!t->text().isEmpty() && t->toolButtonStyle() != Qt::ToolButtonIconOnly &&
            t->width() < t->sizeHint().width())
            faults << widgetName(w) + QStringLiteral(" \"") + t->text() + QStringLiteral("\": ") +
                          QString::number(t->width()) + QStringLiteral(" wide, needs ") +
                          QString::number(t->sizeHint().width());
        return;
    }
    auto* b = qobject_cast<QPushButton*>(w);
    if (!b || b->text().isEmpty())
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QString shown = b->text();
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    shown.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    int need = b->fontMetrics().horizontalAdvance(shown);
    if (!b->icon().isNull())
        need += b->iconSize().width() + 4;
    const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    if (need > room.width())
        faults << widgetName(w) + QStringLiteral(" \"") + b->text() + QStringLiteral("\": text ") +
                      QString::number(need) + QStringLiteral(" wide in ") + QString::number(room.width());
}

static QList<QWidget*> widgetsOf(QLayoutItem* item)
{
    QList<QWidget*> out;
    if (!item)
        return out;
    if (item->widget())
        out << item->widget();
    else if (QLayout* l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            out << widgetsOf(l->itemAt(i));
    return out;
}

// A form row's caption and hints go with its boxes: none of them shows alone.
static void formRowFaults(QWidget* window, QStringList& faults)
{
    for (QFormLayout* form : window->findChildren<QFormLayout*>()) {
        if (!form->parentWidget() || !form->parentWidget()->isVisible())
            continue;
        for (int row = 0; row < form->rowCount(); ++row) {
            QList<QWidget*> texts, boxes;
            for (QWidget* w : widgetsOf(form->itemAt(row, QFormLayout::LabelRole)) +
                                  widgetsOf(form->itemAt(row, QFormLayout::FieldRole)))
                (qobject_cast<QLabel*>(w) ? texts : boxes) << w;
            if (boxes.isEmpty() || std::any_of(boxes.begin(), boxes.end(), [](QWidget* b) { return b->isVisible(); }))
                continue;
            for (QWidget* t : texts)
                if (t->isVisible())
                    faults << widgetName(t) + QStringLiteral(" \"") + static_cast<QLabel*>(t)->text() +
                                  QStringLiteral("\" shows while its boxes are hidden");
        }
    }
}

static void listFaults(QWidget* window, bool rows, QStringList& faults)
{
    for (QTableView* view : window->findChildren<QTableView*>()) {
        if (!view->isVisible() || !view->model())
            continue;
        QAbstractItemModel* m = view->model();
        const int rowHeight = view->verticalHeader()->defaultSectionSize();
        if (rows && view->viewport()->height() < 3 * rowHeight)
            faults << widgetName(view) + QStringLiteral(": room for ") +
                          QString::number(view->viewport()->height() / qMax(1, rowHeight)) +
                          QStringLiteral(" rows (") + QString::number(view->viewport()->height()) +
                          QStringLiteral(" px)");
        const QStyleOptionViewItem opt = ui::cellOption(view);
        auto* delegate = view->itemDelegate();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (view->isColumnHidden(c))
                continue;
            for (int r = 0; r < qMin(m->rowCount(), 200); ++r) {
                const QModelIndex idx = m->index(r, c);
                const QString text = idx.data(Qt::DisplayRole).toString();
                if (!ui::isValueText(text))
                    continue;
                const int need = delegate->sizeHint(opt, idx).width();
                if (need > view->columnWidth(c)) {
                    faults << widgetName(view) + QStringLiteral(" column \"") +
                                  m->headerData(c, Qt::Horizontal).toString() + QStringLiteral("\": \"") + text +
                                  QStringLiteral("\" needs ") + QString::number(need) + QStringLiteral(" in ") +
                                  QString::number(view->columnWidth(c));
                    break;
                }
            }
        }
    }
}

static void walk(QWidget* container, QStringList& faults)
{
    const QList<QWidget*> kids = shownChildren(container);
    for (int i = 0; i < kids.size(); ++i) {
        QWidget* a = kids[i];
        indicatorFault(a, faults);
        buttonTextFault(a, faults);
        if (!container->rect().contains(a->geometry()))
            faults << widgetName(a) + QStringLiteral(" sticks out of ") + widgetName(container) + QStringLiteral(": ") +
                          rectText(a->geometry()) + QStringLiteral(" in ") + rectText(container->rect());
        for (int j = i + 1; j < kids.size(); ++j) {
            QWidget* b = kids[j];
            // a panel the operator drags over the page covers it on purpose
            if (ui::isFloatingPanel(a) || ui::isFloatingPanel(b))
                continue;
            if (a->geometry().intersects(b->geometry()))
                faults << widgetName(a) + QStringLiteral(" overlaps ") + widgetName(b) + QStringLiteral(": ") +
                              rectText(a->geometry()) + QStringLiteral(" / ") + rectText(b->geometry());
        }
        if (auto* sa = qobject_cast<QScrollArea*>(a)) {
            if (sa->widget() && sa->widget()->isVisible())
                walk(sa->widget(), faults);
        } else if (!isComposite(a)) {
            walk(a, faults);
        }
    }
}

static QStringList faultsNow(QWidget* window, bool listRows)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList faults;
    walk(window, faults);
    formRowFaults(window, faults);
    listFaults(window, listRows, faults);
    return faults;
}

QStringList layoutFaults(QWidget* window) { return faultsNow(window, true); }

bool wrapsWhole(const QTableView* view, int row, int col, const QString& text)
{
    const QFontMetrics fm = view->fontMetrics();
    const int width = view->columnWidth(col) - ui::cellTextMargins(view);
    const QRect need = fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
    const int plain = view->verticalHeader()->defaultSectionSize();
    return view->wordWrap() && width > 0 && need.width() <= width &&
           need.height() + plain - fm.height() <= view->rowHeight(row);
}

// A list's columns sized to their contents. Each shown column needs its heading, its
// widest text (of the first 200 rows) and its footer; a column of names or notes can do
// with its heading. A list whose figures and headings fit ends inside its right edge,
// and cuts no text while it has room to spare at its right or in columns wider than
// they need; one wider than that scrolls and cuts no text narrower than kLongText.
static void listRoomFaults(QTableView* view, QStringList& faults)
{
    constexpr int kLongText = 360;
    constexpr int kSlop = 2;   // a pixel or two the grid counts for its lines
    QHeaderView* h = view->horizontalHeader();
    QAbstractItemModel* m = view->model();
    const QStyleOptionViewItem opt = ui::cellOption(view);
    auto* grid = qobject_cast<ui::DataGrid*>(view->parentWidget());
    struct Col {
        int col, width, need, least;
        bool text;
        QString cut;   // the widest text the column cuts
    };
    QList<Col> cols;
    int floors = 0, slack = 0;
    for (int c = 0; c < h->count(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        Col col{c, view->columnWidth(c), h->sectionSizeHint(c), 0, false, {}};
        int widest = 0;
        for (int r = 0; r < qMin(m->rowCount(), 200); ++r) {
            const QModelIndex idx = m->index(r, c);
            const QString text = idx.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            col.text = col.text || !ui::isValueText(text);
            const int need = view->itemDelegate()->sizeHint(opt, idx).width();
            if (need > widest) {
                widest = need;
                if (need > col.width && !wrapsWhole(view, r, c, text))
                    col.cut = text;
            }
        }
        if (grid && c < grid->model()->columns().size()) {
            const QString foot = grid->footerText(grid->model()->columns()[c].field);
            if (!foot.isEmpty())
                col.need = qMax(col.need, view->fontMetrics().horizontalAdvance(foot) + 8);
        }
        col.least = col.need;
        col.need = qMax(col.need, widest);
        if (!col.text)
            col.least = col.need;
        floors += col.least;
        slack += qMax(0, col.width - col.need - kSlop);
        cols << col;
    }
    const int room = view->viewport()->width();
    const int spare = room - h->length();
    const QString name = widgetName(grid ? static_cast<QWidget*>(grid) : view);
    const auto cutFault = [&](const Col& c, const QString& why) {
        faults << name + QStringLiteral(" column \"") + m->headerData(c.col, Qt::Horizontal).toString() +
                      QStringLiteral("\": \"") + c.cut + QStringLiteral("\" needs ") + QString::number(c.need) +
                      QStringLiteral(" in ") + QString::number(c.width) + QStringLiteral(", ") + why;
    };
    // A list whose figures and headings fit only without its vertical scroll bar may
    // scroll rather than narrow its names (their wrapped rows would bring the bar): it is
    // judged as it chose, and one that narrowed them as any list that fits.
    if (floors > room || (floors > ui::widthWithScrollBar(view) && spare < 0)) {
        for (const Col& c : cols)
            if (c.text && !c.cut.isEmpty() && c.width < qMin(c.need, kLongText))
                cutFault(c, QStringLiteral("in a list that scrolls anyway"));
        return;
    }
    if (spare < 0)
        faults << name + QStringLiteral(": columns run to ") + QString::number(h->length()) +
                      QStringLiteral(" past its right edge at ") + QString::number(room) +
                      QStringLiteral(", its figures and headings need ") + QString::number(floors);
    for (const Col& c : cols)
        if (c.text && !c.cut.isEmpty() && (spare > 0 || slack > 0))
            cutFault(c, QString::number(qMax(0, spare)) + QStringLiteral(" to spare, ") + QString::number(slack) +
                            QStringLiteral(" in wider columns"));
}

// The room a text box gives its text: QLineEdit keeps 2 px beside its text on either
// side, inside its frame and margins.
static int textRoom(const QLineEdit* e)
{
    const QMargins m = e->textMargins();
    return e->contentsRect().width() - m.left() - m.right() - 4 -
           (e->hasFrame() ? 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0);
}

// A choice box (not editable) narrower than the choice it shows.
static void choiceFaults(QWidget* window, QStringList& faults)
{
    for (QComboBox* b : window->findChildren<QComboBox*>()) {
        if (!b->isVisible() || b->window() != window || b->isEditable() || b->currentText().isEmpty())
            continue;
        QStyleOptionComboBox opt;
        opt.initFrom(b);
        opt.currentText = b->currentText();
        opt.editable = false;
        const int room = b->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, b).width();
        // what the box draws of the choice, to its last stroke: a closing "）" ends well
        // inside its advance, and the box is sized by the strokes
        const QRect ink = b->fontMetrics().boundingRect(b->currentText());
        const int need = qMin(b->fontMetrics().horizontalAdvance(b->currentText()), ink.x() + ink.width());
        if (room < need)
            faults << widgetName(b) + QStringLiteral(" \"") + b->currentText() + QStringLiteral("\": ") +
                          QString::number(room) + QStringLiteral(" room, needs ") + QString::number(need);
    }
}

// Ink in a strip of a picture: a pixel far from the strip's first pixel, the ground.
static bool inkIn(const QImage& img, const QRect& strip)
{
    const QRect r = strip.intersected(img.rect());
    if (r.isEmpty())
        return false;
    const QColor ground = img.pixelColor(r.left(), r.top());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (qAbs(c.red() - ground.red()) + qAbs(c.green() - ground.green()) + qAbs(c.blue() - ground.blue()) > 150)
                return true;
        }
    return false;
}

// A figure of a row or of the footer painted up to an edge of the list's view, so the
// clerk reads part of it ("100" of 1,000.00): read from the pixels painted, on the
// first and last two pixel columns inside each edge a column crosses.
static void edgeFigureFaults(QTableView* view, QStringList& faults)
{
    QAbstractItemModel* m = view->model();
    QWidget* vp = view->viewport();
    const int room = vp->width();
    const QImage rows = vp->grab().toImage();
    auto* footer = view->parentWidget() ? view->parentWidget()->findChild<QWidget*>(QStringLiteral("gridFooter")) : nullptr;
    const QImage foot = footer && footer->isVisible() ? footer->grab().toImage() : QImage();
    // the footer's x of the viewport's left edge
    const int footLeft = footer ? vp->mapTo(view->window(), QPoint(0, 0)).x() - footer->mapTo(view->window(), QPoint(0, 0)).x() : 0;
    const int lastRow = view->rowAt(vp->height() - 1) < 0 ? m->rowCount() - 1 : view->rowAt(vp->height() - 1);
    for (int c = 0; c < m->columnCount(); ++c) {
        const int x = view->columnViewportPosition(c);
        const int w = view->columnWidth(c);
        // a sliver of a column holds no readable part of a figure, only grid lines
        if (view->isColumnHidden(c) || (x >= 0 && x + w <= room) || qMin(room, x + w) - qMax(0, x) < 4)
            continue;
        // the strip of the cut side, inside the view
        const int stripX = x < 0 ? 0 : room - 2;
        const QString heading = m->headerData(c, Qt::Horizontal).toString();
        for (int r = qMax(0, view->rowAt(0)); r <= lastRow && r < m->rowCount(); ++r) {
            const QString text = m->index(r, c).data(Qt::DisplayRole).toString();
            if (!ui::isValueText(text))
                continue;
            const QRect strip(stripX, view->rowViewportPosition(r), 2, view->rowHeight(r) - 1);
            if (inkIn(rows, strip)) {
                faults << widgetName(view) + QStringLiteral(" column \"") + heading + QStringLiteral("\" row ") +
                              QString::number(r + 1) + QStringLiteral(": \"") + text +
                              QStringLiteral("\" shown cut by the edge of the list");
                break;
            }
        }
        if (!foot.isNull() && inkIn(foot, QRect(footLeft + stripX, 0, 2, foot.height())))
            faults << widgetName(view) + QStringLiteral(" column \"") + heading +
                          QStringLiteral("\": its footer shown cut by the edge of the list");
    }
}

QStringList cutTextFaults(QWidget* window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList faults;
    const auto shown = [window](QWidget* w) { return w->isVisible() && w->window() == window; };
    for (QTableView* view : window->findChildren<QTableView*>()) {
        QHeaderView* h = view->horizontalHeader();
        if (!shown(view) || h->isHidden() || !view->model())
            continue;
        for (int c = 0; c < h->count(); ++c)
            if (!view->isColumnHidden(c) && view->columnWidth(c) < h->sectionSizeHint(c))
                faults << widgetName(view) + QStringLiteral(" heading \"") +
                              view->model()->headerData(c, Qt::Horizontal).toString() + QStringLiteral("\": ") +
                              QString::number(view->columnWidth(c)) + QStringLiteral(" wide, needs ") +
                              QString::number(h->sectionSizeHint(c));
        listRoomFaults(view, faults);
        edgeFigureFaults(view, faults);
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!shown(l) || l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText ||
            l->text().contains(QLatin1Char('<')) || l->text().contains(QLatin1Char('\n')) || l->text().contains(QLatin1Char('\r')))
            continue;
        const int need = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->frameWidth() + 2 * l->margin();
        if (l->contentsRect().width() + 2 * l->frameWidth() < need)
            faults << widgetName(l) + QStringLiteral(" \"") + l->text() + QStringLiteral("\": ") +
                          QString::number(l->width()) + QStringLiteral(" wide, needs ") + QString::number(need);
    }
    choiceFaults(window, faults);
    // a chart's titles and axis labels, cut by the chart with "..."
    for (QGraphicsView* g : window->findChildren<QGraphicsView*>()) {
        if (!shown(g) || !g->scene())
            continue;
        for (QGraphicsItem* item : g->scene()->items()) {
            if (!item->isVisible())
                continue;
            QString text;
            if (auto* t = dynamic_cast<QGraphicsTextItem*>(item))
                text = t->toPlainText();
            else if (auto* t2 = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                text = t2->text();
            if (text.endsWith(QStringLiteral("...")) || text.endsWith(QChar(0x2026)))
                faults << widgetName(g) + QStringLiteral(" \"") + text + QStringLiteral("\": cut by the chart");
        }
    }
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!shown(e))
            continue;
        auto* date = qobject_cast<QAbstractSpinBox*>(e->parentWidget());
        QString text;
        if (date && qobject_cast<QDateTimeEdit*>(date))
            text = e->text();
        else if (!date && !qobject_cast<QComboBox*>(e->parentWidget()) && e->text().isEmpty())
            text = e->placeholderText();
        if (text.isEmpty())
            continue;
        const int room = textRoom(e);
        const int need = e->fontMetrics().horizontalAdvance(text);
        if (room < need)
            faults << widgetName(date ? static_cast<QWidget*>(date) : e) + QStringLiteral(" \"") + text +
                          QStringLiteral("\": ") + QString::number(room) + QStringLiteral(" room, needs ") +
                          QString::number(need);
    }
    return faults;
}

// How far a text box has scrolled its text to the left: where its cursor is drawn
// against where it stands in the text.
static int shownFrom(const QLineEdit* e)
{
    const int at = e->fontMetrics().horizontalAdvance(e->text().left(e->cursorPosition()));
    const int drawn = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() - e->contentsRect().left() - e->textMargins().left() - 2 -
                      (e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0);
    return qMax(0, at - drawn - 2);
}

QStringList boxTextFaults(QWidget* window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList faults;
    // a note or a message longer than the longest name scrolls in its box as it is typed;
    // a text up to kLongName that does not fit shows at least its start
    constexpr int kLongestName = 32;
    constexpr int kLongName = 40;
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!e->isVisible() || e->window() != window || e->text().isEmpty() || e->echoMode() != QLineEdit::Normal ||
            qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            continue;
        if (e->text().size() > kLongestName) {
            // a name or a short note longer than its box reads from its start where the
            // clerk is not typing
            if (!e->hasFocus() && e->text().size() <= kLongName && shownFrom(e) > 0)
                faults << widgetName(e) + QStringLiteral(" \"") + e->text() + QStringLiteral("\": its start hidden");
            continue;
        }
        const int room = textRoom(e);
        const int need = e->fontMetrics().horizontalAdvance(e->text());
        if (room < need) {
            auto* combo = qobject_cast<QComboBox*>(e->parentWidget());
            faults << widgetName(combo ? static_cast<QWidget*>(combo) : e) + QStringLiteral(" \"") + e->text() +
                          QStringLiteral("\": ") + QString::number(room) + QStringLiteral(" room, needs ") +
                          QString::number(need);
        }
    }
    choiceFaults(window, faults);
    return faults;
}

QStringList layoutFaultsWhenResized(QWidget* window)
{
    const QSize designed = window->size();
    QStringList faults;
    // squeezed to its smallest, a window may leave its lists a row or two
    auto at = [&](const QSize& s, const QString& what, bool listRows = true) {
        window->resize(s);
        for (const QString& f : faultsNow(window, listRows))
            faults << what + QStringLiteral(" ") + QString::number(window->width()) + QStringLiteral("x") +
                          QString::number(window->height()) + QStringLiteral(": ") + f;
    };
    at(designed, QStringLiteral("designed"));
    at(window->minimumSize().expandedTo(QSize(1, 1)), QStringLiteral("smallest"), false);
    at(designed * 13 / 10, QStringLiteral("larger"));
    window->resize(designed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    faults.removeDuplicates();
    return faults;
}

QString frameOffScreen(const QWidget* w)
{
    const QRect free = w->screen()->availableGeometry();
    // the frame comes around the contents wherever the window system puts it
    const QRect frame = w->geometry().marginsAdded(ui::windowFrame(w));
    if (free.contains(frame))
        return {};
    return QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(free.width())
        .arg(free.height());
}

} // namespace testing_support
