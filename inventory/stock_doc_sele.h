#pragma once
#include "platform/ui/baseform.h"

#include <functional>

class QFormLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
namespace db { class DataSet; }

namespace stockdoc {

// How a stock document's line dialog lays out the goods it edits.
struct LineDialogSpec {
    QString objectName;
    QString title;
    // The goods boxes carry object names (gsn, gname ...), stand at least 220 wide, and
    // the unit comes before the author.
    bool namedLabels = false;
    QString qtyName;
    double qtyMin = 0;
    double qtyMax = 0;
};

// The dialog of one line of a stock document (a draft line, a basket row of the goods
// picker or a line of a pending document): the goods' code, name, author, unit,
// publisher, stock and remark above the quantity box, the document's own boxes below
// it, then 确定(F5) and the exit button.
class GoodsLineDialog : public ui::BaseForm {
public:
    GoodsLineDialog(const LineDialogSpec& spec, QWidget* parent);

    QLineEdit* tSl() const { return m_sl; }
    QLabel* lbKc() const { return m_kc; }

protected:
    // Ends the dialog: the buttons row with the exit caption; `ok` runs on 确定 and F5.
    // `plainButtons`: the buttons are no default of the dialog (Enter moves on).
    void addButtons(const QString& exitCaption, bool plainButtons, std::function<void()> ok);
    // Shows the goods' fields of the row (empty boxes when there is none).
    void showGoods(db::DataSet& g, const QString& gSn);

    QFormLayout* m_form;
    QLabel* m_sn;
    QLabel* m_name;
    QLabel* m_author;
    QLabel* m_unit;
    QLabel* m_publisher;
    QLabel* m_kc;
    QLabel* m_bz;
    QLineEdit* m_sl;

private:
    QVBoxLayout* m_root;
};

} // namespace stockdoc
