#pragma once
#include <QString>
#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;
namespace ui { class BaseForm; }

// The button row at the foot of the small accounts dialogs, right-aligned: btnOK with
// okText (F5), btnPrint "打印(F4)" when there is a print handler, btnExit "退出(Esc)".
// The keys run their handlers as the buttons do, through the window's error box.
void addDialogButtons(ui::BaseForm* form, QBoxLayout* root, const std::function<void()>& ok,
                      const std::function<void()>& print = {}, const QString& okText = QStringLiteral("确定(F5)"));

// A button added to a toolbar or filter row; autoDefault as the window wants Enter handled.
QPushButton* addRowButton(QWidget* parent, QBoxLayout* row, const QString& name, const QString& text,
                          bool autoDefault = false);
