/*
 * Attaches the print and import/export menus to tool bar buttons and runs a report for the
 * document being entered. Both print functions follow the same order: prepare fills the report,
 * the report prints, then the lines in Q_GoodsPrin are closed.
 */
#include "foundation/docwin/entry_menus.h"

#include "foundation/datamodule.h"
#include "platform/report/report.h"

#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace docwin {

namespace {
// A template because QPushButton and QToolButton each declare their own setMenu, with no common
// base offering it.
template <class Button>
QMenu* printMenu(Button* button, std::function<void()> print, std::function<void()> preview)
{
    // setMenu does not take ownership, so the button is made the menu's parent and deletes it. It
    // is also the actions' context object, so no callback runs once the button is gone.
    auto* menu = new QMenu(button);
    menu->addAction(QStringLiteral("打印单据(&W)"), button, std::move(print));
    menu->addAction(QStringLiteral("预览单据(&X)"), button, std::move(preview));
    button->setMenu(menu);
    return menu;
}
} // namespace

QMenu* setPrintMenu(QPushButton* button, std::function<void()> print, std::function<void()> preview)
{
    return printMenu(button, std::move(print), std::move(preview));
}

QMenu* setPrintMenu(QToolButton* button, std::function<void()> print, std::function<void()> preview)
{
    return printMenu(button, std::move(print), std::move(preview));
}

QMenu* setImportExportMenu(QPushButton* button, const QString& doc, std::function<void()> importLines,
                           std::function<void()> exportLines)
{
    auto* menu = new QMenu(button);
    menu->addAction(QStringLiteral("从Excel导入") + doc + QStringLiteral("(&E)"), button, std::move(importLines));
    menu->addAction(QStringLiteral("导出") + doc + QStringLiteral("到Excel(&X)"), button, std::move(exportLines));
    button->setMenu(menu);
    return menu;
}

bool printWithDialog(report::Report& report, QWidget* parent, const std::function<void()>& prepare, QString& skip)
{
    prepare();
    // Raised after prepare() and lowered right after print() returns, printed or cancelled, so it
    // covers the dialog and nothing more.
    skip = QStringLiteral("1");
    const bool printed = report.print(true, parent);
    skip = QStringLiteral("0");
    DM().Q(QStringLiteral("Q_GoodsPrin")).close();
    return printed;
}

void printOnSave(report::Report& report, QWidget* parent, const std::function<void()>& prepare)
{
    // No skip flag here: without a dialog, no focus comes back to be mistaken for an activation.
    prepare();
    report.printSaved(false, parent);
    DM().Q(QStringLiteral("Q_GoodsPrin")).close();
}

} // namespace docwin
