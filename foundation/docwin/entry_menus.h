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

// Prints the document being entered on the printer the operator picks: `prepare` fills
// the report first (its page sets the printer's), then the dialog. `skip` reads "1" only
// while the dialog is up: the focus coming back from it is no activation, so a flag left
// set after it would swallow the next real one (the fresh document a save starts, or the
// next opening). The lines read for the report (Q_GoodsPrin) are let go after. True when
// it printed.
bool printWithDialog(report::Report& report, QWidget* parent, const std::function<void()>& prepare, QString& skip);

// The saved document printed at once on the default printer (print-on-save).
void printOnSave(report::Report& report, QWidget* parent, const std::function<void()>& prepare);

} // namespace docwin
