#pragma once
// Pieces the opening-stock, stock-alarm, stock-tool and stock-cost windows share:
// reading a typed number, drawing rows in a colour and showing the progress of long work.
#include "platform/db/dataset.h"
#include "platform/ui/cell_delegate.h"

#include <QColor>
#include <QPushButton>
#include <QString>
#include <functional>

class QProgressBar;
namespace ui { class DataGrid; }

namespace stockwin {

// Display formats of quantities and amounts in the stock windows' grids.
inline const QString kNum = QStringLiteral("0.##");
inline const QString kMoney = QStringLiteral("0.00");

// An open data set with at least one row.
inline bool hasRows(db::DataSet& ds) { return ds.active() && !ds.isEmpty(); }

// A button with its caption and object name.
inline QPushButton* namedButton(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The largest number the nine-character amount boxes can hold.
inline constexpr double kMaxAmount = 999999999;

enum class NumberCheck { Ok, NotANumber, NotWhole, Negative, TooLarge };

// A typed number: a decimal such as "12", "2.50", "-3" or "1e3" (blanks around it are
// dropped). Letters, "nan" and "inf" are no numbers.
NumberCheck readNumber(const QString& text, double max, double& out, bool whole = false);
// The message for a failed check of the field called `what` ("期初数量不能为负数！").
QString numberMessage(NumberCheck check, const QString& what, double max);
// Reads the number; on a failure shows its message ("系统提示") and returns false.
bool acceptNumber(const QString& text, const QString& what, double& out, double max = kMaxAmount,
                  bool whole = false);

// Draws the rows of a grid for which `coloured` (given the data-set row) is true
// in the colour.
class RowColour : public ui::CellDelegate {
public:
    RowColour(ui::DataGrid* grid, QColor colour, std::function<bool(int)> coloured);

protected:
    void initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const override;

private:
    ui::DataGrid* m_grid;
    QColor m_colour;
    std::function<bool(int)> m_coloured;
};

// Progress of long work: done of total.
using ProgressFn = std::function<void(int done, int total)>;
// Moves the bar and lets it paint now and then (no input is taken meanwhile).
ProgressFn progressOn(QProgressBar* bar);

} // namespace stockwin
