#pragma once
// Parts the audit dialogs (单据审核确认) of the pending lists share.
#include <QString>
#include <functional>

class QBoxLayout;
class QDoubleSpinBox;
class QWidget;
namespace ui { class BaseForm; }

namespace docwin {

// The dialog's caption and the row of 审核通过(F5) and 取消(Esc) under its contents:
// the button and F5 run `ok`, the button through the dialog's error box; 取消 closes.
// With `named` the buttons are btnOK and btnCancel.
void setAuditCaption(ui::BaseForm* dialog, const QString& objectName);
void addAuditButtons(ui::BaseForm* dialog, QBoxLayout* root, const std::function<void()>& ok, bool named = true);

// The paid amount's box: two decimals, no arrows, from `minimum` to `maximum`.
QDoubleSpinBox* auditAmountBox(QWidget* parent, const QString& name, double minimum, double maximum,
                               const QString& suffix = QString());

} // namespace docwin
