#pragma once
// Pieces the opening-stock, stock-alarm, stock-tool and stock-cost windows share:
// reading a typed number, drawing rows in a colour and showing the progress of long work.
#include <QColor>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>

class QProgressBar;
namespace ui { class DataGrid; }

namespace stockwin {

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
class RowColour : public QStyledItemDelegate {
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
