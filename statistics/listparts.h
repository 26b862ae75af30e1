#pragma once
// Small builders for the layouts the statistics and till list windows repeat: a grid
// over its data set, the period bar of a search row, a captioned key box or code combo,
// a button that runs the window's handler and the exit button.
#include <QList>
#include <QString>
#include <functional>

class QBoxLayout;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace db { class DataSet; }
namespace ui { class BaseForm; class ComboBoxSn; class DataGrid; struct ColumnSpec; }

namespace stats {

class PeriodBar;

// A grid named `name` with its columns over the data set; with `contextMenu` it asks
// for its context menu (customContextMenuRequested of its view).
ui::DataGrid* makeGrid(QWidget* parent, const QString& name, db::DataSet& ds, const QList<ui::ColumnSpec>& cols,
                       bool contextMenu = false);

// The period bar with its caption, added to the row. The pickers and the menu button
// are tdate1, tdate2 and btnMenu unless named.
PeriodBar* addPeriodBar(QWidget* parent, QBoxLayout* row, const QString& caption,
                        const QString& beginName = QStringLiteral("tdate1"),
                        const QString& endName = QStringLiteral("tdate2"),
                        const QString& buttonName = QStringLiteral("btnMenu"));

// A caption and the text box after it, which takes the row's spare width and filters
// what is typed as every entry box does. The caption is handed back through `label`.
QLineEdit* addKeyBox(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& name,
                     QLabel** label = nullptr);

// A caption and a code combo after it, at least 110 pixels wide.
ui::ComboBoxSn* addComboSn(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& name);

// A button (as addButton) whose click runs the handler through the window, so that a
// database error is shown and the window stays open.
QPushButton* addButton(ui::BaseForm* form, QWidget* parent, QBoxLayout* row, const QString& name, const QString& text,
                       std::function<void()> handler);

// "退出": closes the window.
QPushButton* addExitButton(QDialog* form, QWidget* parent, QBoxLayout* row,
                           const QString& name = QStringLiteral("btn_Exit"));

} // namespace stats
