/*
 * Reads typed numbers, paints chosen grid rows in a colour and reports the progress of long work.
 * acceptNumber has readNumber classify the text and turns a failure into a message through
 * numberMessage, so a caller that wants no message box can use readNumber directly. RowColour asks
 * its predicate whenever a cell's style is set up, so the colour follows the data without being
 * stored.
 */
#include "inventory/stockwin_common.h"

#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressBar>
#include <QRegularExpression>
#include <cmath>
#include <memory>

namespace stockwin {

// The first failing test decides the result, and out is written only on Ok. With whole set, "-1.5"
// gives NotWhole rather than Negative.
NumberCheck readNumber(const QString& text, double max, double& out, bool whole)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!plain.match(t).hasMatch())
        return NumberCheck::NotANumber;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // "1e999" fits the pattern but does not fit a double, so the pattern alone is not enough.
    if (!ok || !std::isfinite(v))
        return NumberCheck::NotANumber;
    if (whole && v != std::floor(v))
        return NumberCheck::NotWhole;
    if (v < 0)
        return NumberCheck::Negative;
    if (v > max)
        return NumberCheck::TooLarge;
    out = v == 0 ? 0.0 : v;   // no "-0"
    return NumberCheck::Ok;
}

QString numberMessage(NumberCheck check, const QString& what, double max)
{
    switch (check) {
    case NumberCheck::Ok: return QString();
    case NumberCheck::NotANumber: return what + QStringLiteral("必须是数字，请重新输入！");
    case NumberCheck::NotWhole: return what + QStringLiteral("必须是整数，请重新输入！");
    case NumberCheck::Negative: return what + QStringLiteral("不能为负数！");
    case NumberCheck::TooLarge: return what + QStringLiteral("不能大于") + db::numberToText(max) + QStringLiteral("！");
    }
    return QString();
}

bool acceptNumber(const QString& text, const QString& what, double& out, double max, bool whole)
{
    const NumberCheck c = readNumber(text, max, out, whole);
    if (c == NumberCheck::Ok)
        return true;
    ui::showMsg(numberMessage(c, what, max));
    return false;
}

RowColour::RowColour(ui::DataGrid* grid, QColor colour, std::function<bool(int)> coloured)
    : ui::CellDelegate(grid), m_grid(grid), m_colour(colour), m_coloured(std::move(coloured))
{
}

void RowColour::initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const
{
    ui::CellDelegate::initStyleOption(opt, index);
    if (m_coloured(m_grid->sourceRow(index.row()))) {
        // Both text roles are set so that the row keeps its colour while it is selected.
        opt->palette.setColor(QPalette::Text, m_colour);
        opt->palette.setColor(QPalette::HighlightedText, m_colour);
    }
}

ProgressFn progressOn(QProgressBar* bar)
{
    // Held by shared pointer because a std::function can be copied; the copies then share one
    // clock.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [bar, clock](int done, int total) {
        if (!bar)
            return;
        // A total of 0 becomes 1, since Qt shows a range of 0 to 0 as a busy indicator.
        bar->setRange(0, total > 0 ? total : 1);
        bar->setValue(done);
        // Paint at most every tenth of a second and at the end.
        if (done >= total || clock->elapsed() > 100) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            clock->restart();
        }
    };
}

} // namespace stockwin
