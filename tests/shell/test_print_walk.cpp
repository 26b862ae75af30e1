// What a clerk prints or exports holds only what the windows let him see: a walk over
// every window, each tab of it, pressing every 打印, 预览 and 导出 it offers (and those
// under its buttons' menus), for an operator whose role lacks 显示商品成本价. The printer
// writes PDF files and the save dialogs name files; each file's text is read as a person
// would (pdftotext, the workbook reader) and may hold no cost (a cost price, purchase
// price, cost or profit amount, or their column headings) that the window pressed did
// not show itself.
#include "admin_default_look.h"
#include "cost_seed.h"
#include "window_walk.h"
#include "../support/pdf_text.h"
#include "../support/program_folder.h"
#include "foundation/dcomm.h"
#include "foundation/excel_install.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/excel/workbook.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Headings of the columns and lines that hold costs.
const QStringList kCostWords = {QStringLiteral("成本"), QStringLiteral("进价"), QStringLiteral("毛利"),
                                QStringLiteral("利润"), QStringLiteral("盈亏金额"), QStringLiteral("核算单价"),
                                QStringLiteral("采购单价")};

// Turns each print or export into a recorded file. visit shows a window and hands it to pressAll,
// which calls press for each matching button or menu entry; press notes where it is and what the
// window shows, then acts. The program's print code comes back through the overridden dialog
// methods, and these call record, which ties the file to the notes of the press in progress.
class PrintWalkHooks : public shell_test::VisitingHooks {
public:
    // Has to end with a slash, because record puts the file name directly behind it.
    QString outDir;
    struct Output {
        QString where;
        QString file;
        QString shown;   // what the window showed when pressed
    };
    // An entry is added when a name is handed out, before anything is written, so the file may not
    // exist in the end.
    QList<Output> outputs;

    QString saveFileName(QWidget*, const QString&, const QString&, const QString& filter) override
    {
        // The ending follows the filter, since textOf later picks its reader by it. A filter
        // naming neither *.txt nor *.pdf gets xlsx.
        const QString ext = filter.contains(QStringLiteral("*.txt")) ? QStringLiteral("txt")
                            : filter.contains(QStringLiteral("*.pdf")) ? QStringLiteral("pdf")
                                                                      : QStringLiteral("xlsx");
        return record(ext);
    }
    bool printerDialog(QWidget*, QPrinter* printer) override
    {
        toFile(printer);
        return true;
    }
    bool defaultPrinter(QPrinter* printer) override
    {
        // Without a printer object there is nothing to redirect, so just the answer is given and
        // no output is recorded.
        if (printer)
            toFile(printer);
        return true;
    }
    int execDialog(QDialog* d) override
    {
        // A preview is not shown: its report is written to PDF at once, and Rejected is returned
        // as if it had been closed.
        if (auto* preview = qobject_cast<report::TF_Preview*>(d)) {
            preview->exportTo(record(QStringLiteral("pdf")));
            return QDialog::Rejected;
        }
        // A window a print button opens (a choice of what to print) is walked in its turn.
        return VisitingHooks::execDialog(d);
    }

protected:
    void visit(QDialog* d) override
    {
        d->show();
        QApplication::processEvents();
        // One set for the whole visit: a button outside the tabs stays visible on each page but is
        // pressed once, in the first pass that finds it.
        QSet<QObject*> pressed;
        // The first pass runs before a tab is chosen and covers the page that is already open, so
        // its outputs carry no tab name.
        pressAll(d, QString(), pressed);
        for (QTabWidget* tabs : d->findChildren<QTabWidget*>()) {
            // findChildren also reaches into child windows; their tabs are left out because they
            // do not belong to this dialog.
            if (!tabs->isVisible() || tabs->window() != d)
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
                // Pages the operator cannot reach are left out, as the test is about what he can
                // print himself.
                if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                    continue;
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                pressAll(d, tabs->tabText(i), pressed);
            }
        }
        d->hide();
    }

private:
    static bool printsOrExports(const QString& text)
    {
        return text.contains(QStringLiteral("打印")) || text.contains(QStringLiteral("预览")) ||
               text.contains(QStringLiteral("导出"));
    }
    // The number comes from the count of outputs so far, so names do not repeat whatever the
    // ending: out1.pdf, then out2.xlsx.
    QString record(const QString& ext)
    {
        const QString file = outDir + QStringLiteral("out%1.%2").arg(outputs.size() + 1).arg(ext);
        outputs << Output{m_where, file, m_shown};
        return file;
    }
    void toFile(QPrinter* printer)
    {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(record(QStringLiteral("pdf")));
    }
    void pressAll(QDialog* d, const QString& page, QSet<QObject*>& pressed)
    {
        // Builds the place named in a fault: opener, object name, title and, if there is one, the
        // tab in brackets. The button's text is added at the press.
        const QString window = opener + QStringLiteral(" -> ") + d->objectName() + QStringLiteral(" \"") +
                               d->windowTitle() + QStringLiteral("\"") +
                               (page.isEmpty() ? QString() : QStringLiteral(" [") + page + QStringLiteral("]"));
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            // Check boxes and radio buttons are buttons too and may carry a word such as 打印, but
            // they set a choice and produce no file.
            if (b->window() != d || !b->isVisible() || !b->isEnabled() || qobject_cast<QCheckBox*>(b) ||
                qobject_cast<QRadioButton*>(b) || pressed.contains(b))
                continue;
            QMenu* menu = nullptr;
            if (auto* p = qobject_cast<QPushButton*>(b))
                menu = p->menu();
            else if (auto* t = qobject_cast<QToolButton*>(b))
                menu = t->menu();
            if (menu) {
                // a menu is not opened: its entries are triggered
                pressed.insert(b);
                for (QAction* a : menu->actions())
                    if (!pressed.contains(a) && a->isEnabled() && a->isVisible() && printsOrExports(a->text())) {
                        pressed.insert(a);
                        press(d, window + QStringLiteral(": ") + b->text() + QStringLiteral(" > ") + a->text(),
                              [a] { a->trigger(); });
                    }
            } else if (printsOrExports(b->text())) {
                pressed.insert(b);
                press(d, window + QStringLiteral(": ") + b->text(), [b] { b->click(); });
            }
        }
    }
    // Presses can nest: act may open a window that execDialog walks, which presses its buttons
    // through here again. The outer notes are therefore saved and put back, so a file written
    // after the inner window closes is still credited to the outer press.
    void press(QDialog* d, const QString& where, const std::function<void()>& act)
    {
        const QString was = m_where, wasShown = m_shown;
        m_where = where;
        // Taken before acting, since the press itself may change what the window shows.
        m_shown = shownBy(d);
        act();
        // Queued work runs while the notes still belong to this press, so a file it asks for is
        // recorded under the right button.
        QApplication::processEvents();
        m_where = was;
        m_shown = wasShown;
    }
    // The texts a window shows: its lists' shown headings, first rows and totals, its
    // labels and boxes.
    static QString shownBy(QWidget* w)
    {
        QStringList out;
        for (ui::DataGrid* g : w->findChildren<ui::DataGrid*>()) {
            if (!g->isVisible())
                continue;
            QTableView* v = g->view();
            QAbstractItemModel* m = v->model();
            for (int c = 0; c < m->columnCount(); ++c) {
                // A hidden column does not count as shown: a cost that appears in the print but
                // sits in a hidden column is still a fault.
                if (v->isColumnHidden(c))
                    continue;
                out << m->headerData(c, Qt::Horizontal).toString();
                // At most 50 rows of a list are read, which bounds the work on long lists.
                for (int r = 0; r < qMin(m->rowCount(), 50); ++r)
                    out << m->index(r, c).data().toString();
            }
            // Footer totals are not part of the view's model, so they are fetched by field name,
            // again for visible columns.
            for (const ui::ColumnSpec& s : g->model()->columns())
                if (s.visible)
                    out << g->footerText(s.field);
        }
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisible())
                out << l->text();
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (e->isVisible())
                out << e->text();
        return out.join(QLatin1Char('\n'));
    }
    QString m_where;
    QString m_shown;
};

using PrintWalk = shell_test::WindowWalkTest<PrintWalkHooks>;

// What each kind of file says, as a person reads it.
QString textOf(const QString& file)
{
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        return testing_support::pdfText(file);
    if (ext == QLatin1String("xlsx") || ext == QLatin1String("xls")) {
        // A workbook that cannot be read gives empty text, which the test skips and does not count
        // as read.
        try {
            const excel::Sheet sheet = excel::readFirstSheet(file);
            QString text = sheet.headings.join(QLatin1Char('\t'));
            for (const QStringList& row : sheet.rows)
                text += QLatin1Char('\n') + row.join(QLatin1Char('\t'));
            return text;
        } catch (const std::exception&) {
            return QString();
        }
    }
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Seeds costs, takes the right away, walks the windows and then compares each file with what its
// window showed. A heading such as 进价 in a file is a fault if the pressed window did not show it,
// and no fault if it did.
TEST_F(PrintWalk, NothingPrintedOrExportedShowsACostToAClerkWithoutTheRight)
{
    // The costs are seeded and the right is dropped before the walk, so the windows open on data
    // that has costs to leak, for an operator who may not see them.
    shell_test::seedCosts();
    folder->copyFromProgram(QStringLiteral("report"));
    excel::install();
    shell_test::dropCostRight();
    // Without these two checks a walk under the wrong rights could pass or fail for reasons
    // unrelated to printing.
    ASSERT_FALSE(qxShowCbj);
    ASSERT_TRUE(qxShowSj);
    hooks.outDir = folder->path() + QStringLiteral("out/");
    ASSERT_TRUE(QDir().mkpath(hooks.outDir));

    shell_test::walkAllWindows(hooks);

    QStringList faults;
    int read = 0;
    for (const auto& out : hooks.outputs) {
        // A name may have been handed out without a file being written; such entries are passed
        // over, as are files without text.
        if (!QFileInfo::exists(out.file))
            continue;
        const QString text = textOf(out.file);
        if (text.trimmed().isEmpty())
            continue;
        ++read;
        QStringList shown;
        // Both kinds of marks are searched as plain text: the seeded cost figures and the headings
        // that go with costs.
        for (const QStringList* marks : {&shell_test::kCostFigures, &kCostWords})
            for (const QString& mark : *marks)
                if (text.contains(mark) && !out.shown.contains(mark))
                    shown << mark;
        if (!shown.isEmpty())
            faults << out.where + QStringLiteral(": ") + shown.join(QStringLiteral(", "));
    }
    // With the variable set, each output is listed with its file name and the first 100 characters
    // of its text, to help find the press behind a fault.
    if (qEnvironmentVariableIsSet("JXC_PRINT_WALK_LIST"))
        for (const auto& out : hooks.outputs)
            std::cout << out.where.toStdString() << " => " << QFileInfo(out.file).fileName().toStdString() << " "
                      << textOf(out.file).simplified().left(100).toStdString() << "\n";
    // An empty fault list proves nothing if little was read, so more than 40 files must have given
    // text.
    EXPECT_GT(read, 40) << "prints and exports read";
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " show a cost:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
