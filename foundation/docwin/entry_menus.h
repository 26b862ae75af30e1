#pragma once
// The print and import/export menus of an entry tab's tool bar, and printing the
// document being entered.
#include <QString>
#include <functional>

class QMenu;
class QPushButton;
class QToolButton;
class QWidget;
namespace report { class Report; }

namespace docwin {

// "打印单据(&W)" and "预览单据(&X)" under the print button.
QMenu* setPrintMenu(QPushButton* button, std::function<void()> print, std::function<void()> preview);
QMenu* setPrintMenu(QToolButton* button, std::function<void()> print, std::function<void()> preview);

// "从Excel导入<doc>(&E)" and "导出<doc>到Excel(&X)" under the button; `doc` is the
// document's word ("采购进货单").
QMenu* setImportExportMenu(QPushButton* button, const QString& doc, std::function<void()> importLines,
                           std::function<void()> exportLines);

// What the flag that keeps the document through the activation after the printer
// dialog does once the dialog is done: dropped (a window whose dialog hands no
// activation back) or left for that one activation.
enum class AfterDialog { Drop, KeepOnce };

// Prints the document being entered on the printer the operator picks: `prepare` fills
// the report first (its page sets the printer's), then the dialog. `skip` reads "1"
// while the dialog is up so the activation it hands back does not start a new
// document. The lines read for the report (Q_GoodsPrin) are let go after. True when
// it printed.
bool printWithDialog(report::Report& report, QWidget* parent, const std::function<void()>& prepare, QString& skip,
                     AfterDialog after);

// The saved document printed at once on the default printer (print-on-save).
void printOnSave(report::Report& report, QWidget* parent, const std::function<void()>& prepare);

} // namespace docwin
