// What a clerk prints or exports holds only what the windows let him see: a walk over
// every window, each tab of it, pressing every 打印, 预览 and 导出 it offers (and those
// under its buttons' menus), for an operator whose role lacks 显示商品成本价. The printer
// writes PDF files and the save dialogs name files; each file's text is read as a person
// would (pdftotext, the workbook reader) and may hold no cost (a cost price, purchase
// price, cost or profit amount, or their column headings) that the window pressed did
// not show itself.
#include "admin_default_look.h"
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

// The goods' cost and purchase price, and what seven of them cost: no figure of these
// may be printed. The sale price, 39.80, may.
const QStringList kCostFigures = {QStringLiteral("23.17"), QStringLiteral("162.19"), QStringLiteral("116.41")};
// Headings of the columns and lines that hold costs.
const QStringList kCostWords = {QStringLiteral("成本"), QStringLiteral("进价"), QStringLiteral("毛利"),
                                QStringLiteral("利润"), QStringLiteral("盈亏金额"), QStringLiteral("核算单价"),
                                QStringLiteral("采购单价")};

class PrintWalkHooks : public shell_test::VisitingHooks {
public:
    QString outDir;
    struct Output {
        QString where;
        QString file;
        QString shown;   // what the window showed when pressed
    };
    QList<Output> outputs;

    QString saveFileName(QWidget*, const QString&, const QString&, const QString& filter) override
    {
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
        if (printer)
            toFile(printer);
        return true;
    }
    int execDialog(QDialog* d) override
    {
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
        QSet<QObject*> pressed;
        pressAll(d, QString(), pressed);
        for (QTabWidget* tabs : d->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible() || tabs->window() != d)
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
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
        const QString window = opener + QStringLiteral(" -> ") + d->objectName() + QStringLiteral(" \"") +
                               d->windowTitle() + QStringLiteral("\"") +
                               (page.isEmpty() ? QString() : QStringLiteral(" [") + page + QStringLiteral("]"));
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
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
    void press(QDialog* d, const QString& where, const std::function<void()>& act)
    {
        const QString was = m_where, wasShown = m_shown;
        m_where = where;
        m_shown = shownBy(d);
        act();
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
                if (v->isColumnHidden(c))
                    continue;
                out << m->headerData(c, Qt::Horizontal).toString();
                for (int r = 0; r < qMin(m->rowCount(), 50); ++r)
                    out << m->index(r, c).data().toString();
            }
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

// A book at cost 23.17 (purchase, average and last purchase price) selling at 39.80, in
// stock, with a document of every kind the windows list at their opening: receipts,
// returns, sales, transfers, losses and stock-takes, pending and audited, and their
// ledger rows.
void seedCosts()
{
    using shell_test::seedSql;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString day = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    const QString ghs = getSqlValue(QStringLiteral("select min(ghs_sn) from jxc_ghsxx"));
    const QString kh = getSqlValue(QStringLiteral("select min(kh_sn) from jxc_khxx"));
    const QString user = getSqlValue(QStringLiteral("select min(u_sn) from jxc_user"));
    const QString g = QStringLiteral("9787300000017");
    seedSql("insert into jxc_ckxx (ck_sn,ck_name) values ('100002','分店仓库')");
    seedSql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_pjjj,g_jj,g_scjj,g_cbj,g_sj,g_kc,g_iszp,"
        "g_sy,g_zpjf,g_jy,g_sptm,gc_sn,gc_cid) values (?1,'围城','WC','本','钱锺书','人民文学出版社',23.17,23.17,23.17,23.17,"
        "39.8,7,0,1,0,0,?1,'1000',2)",
        {g});
    seedSql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) values (?1,'100001',7,7,23.17,0)", {g});
    for (const QString& status : {QStringLiteral("0"), QStringLiteral("1")}) {
        const QString n = day + (status == QLatin1String("0") ? QStringLiteral("10001") : QStringLiteral("10002"));
        seedSql("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,j_yhje,j_hkje,j_fpno,j_fpje,"
            "j_yf,j_bzf,j_yffs,j_status,j_jsfs,j_kmmc) values (?1,?2,'100001',?3,162.19,0,?4,'','admin',0,0,'',0,0,0,'',"
            "?5,1,'')",
            {QStringLiteral("CJ") + n, ghs, today, user, status});
        seedSql("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_dzl,jh_tax,jh_taxdj,jh_je,jh_taxje,jh_zje,jh_rksl,jh_qxsl,"
            "a_name) values (?1,?2,23.17,7,1,0,23.17,162.19,0,162.19,7,0,'admin')",
            {QStringLiteral("CJ") + n, g});
        seedSql("insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,th_hkje,u_sn,th_note,a_name,th_status) "
            "values (?1,?2,'100001',?3,-162.19,0,0,?4,'','admin',?5)",
            {QStringLiteral("CT") + n, ghs, today, user, status});
        seedSql("insert into jxc_thsp (gl_djh,g_sn,th_dj,th_sl,th_dzl,th_tax,th_taxdj,th_je,th_taxje,th_zje,a_name) "
            "values (?1,?2,23.17,7,1,0,23.17,162.19,0,162.19,'admin')",
            {QStringLiteral("CT") + n, g});
        seedSql("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,ls_hkje,ls_fpje,ls_fpno,ls_yf,"
            "ls_bzf,ls_yffs,ls_note,ls_jsfs,ls_kmmc,ls_status,ls_checker,ls_chkrq,ls_dhbz,ls_th,ls_qk,a_name,gl_djh2) "
            "values (?1,?2,'100001',?3,?4,278.6,0,0,0,0,'',0,0,'','',1,'',?5,'','',0,0,0,'admin','')",
            {QStringLiteral("XS") + n, kh, user, today, status});
        seedSql("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dj,ls_sl,ls_je,ls_zje,ls_cbj,ls_zcb,ls_tax,ls_taxdj,ls_taxje,"
            "ls_lsj,ls_dzl,ls_zhje,ls_cksl,ls_qxsl,t_zp,id2) values (?1,?2,'admin',39.8,7,278.6,278.6,23.17,162.19,0,"
            "39.8,0,39.8,1,0,7,0,'',0)",
            {QStringLiteral("XS") + n, g});
        seedSql("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,db_note,a_name) "
            "values (?1,'100001','100002',?2,?3,?4,'','admin')",
            {QStringLiteral("DB") + n, today, status, user});
        seedSql("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_sj,db_zje,a_name) values (?1,?2,7,23.17,39.8,162.19,'admin')",
            {QStringLiteral("DB") + n, g});
        seedSql("insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,u_sn,bs_note,bs_status,a_name) values (?1,'100001',?2,?3,'',?4,"
            "'admin')",
            {QStringLiteral("BS") + n, today, user, status});
        seedSql("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,a_name) values (?1,?2,7,23.17,162.19,'admin')",
            {QStringLiteral("BS") + n, g});
        seedSql("insert into jxc_kcpd (gl_djh,pd_rq,pd_note,pd_status,ck_sn,u_sn,a_name,pd_sl,kc_sl) "
            "values (?1,?2,'',?3,'100001',?4,'admin',6,13)",
            {QStringLiteral("PD") + n, today, status, user});
        seedSql("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,pd_dj,pd_zje,kc_sl,kc_zsl,a_name) "
            "values (?1,?2,0,23.17,-162.19,7,7,'admin')",
            {QStringLiteral("PD") + n, g});
    }
    // the audited documents' ledger rows: the receipt in, the sale out at its cost and profit
    const QString audited = day + QStringLiteral("10002");
    for (const char* row : {"'cj',7,23.17,162.19,162.19,23.17,162.19,0,7,162.19",
                            "'xs',7,39.8,278.6,278.6,23.17,162.19,116.41,0,0"})
        seedSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_sl,gl_dj,gl_je,gl_zje,gl_cbj,gl_zcb,gl_lr,gl_kc,gl_kczje,"
                           "gl_djh,gl_kdrq,g_sn,g_name,ck_sn,ck_name,gl_pjjj,ghs_name,u_name,a_name) values (%1,?1,?2,?3,"
                           "'围城','100001','主仓库',23.17,'','','admin')")
                .arg(QString::fromLatin1(row))
                .toUtf8()
                .constData(),
            {(row[1] == 'c' ? QStringLiteral("CJ") : QStringLiteral("XS")) + audited, today, g});
}

TEST_F(PrintWalk, NothingPrintedOrExportedShowsACostToAClerkWithoutTheRight)
{
    seedCosts();
    folder->copyFromProgram(QStringLiteral("report"));
    excel::install();
    // the administrator's role, without 显示商品成本价
    QString rights = getSqlValue(QStringLiteral("select %1 from jxc_role where r_sn=?1").arg(qx::qtcz),
                                 {{QString(), loginRSn}});
    ASSERT_GE(rights.size(), qx::qtczShowCbj);
    rights[qx::qtczShowCbj - 1] = QLatin1Char('0');
    execSql(QStringLiteral("update jxc_role set %1=?1 where r_sn=?2").arg(qx::qtcz),
            {{QString(), rights}, {QString(), loginRSn}});
    loadSysPara();
    ASSERT_FALSE(qxShowCbj);
    ASSERT_TRUE(qxShowSj);
    hooks.outDir = folder->path() + QStringLiteral("out/");
    ASSERT_TRUE(QDir().mkpath(hooks.outDir));

    shell_test::walkAllWindows(hooks);

    QStringList faults;
    int read = 0;
    for (const auto& out : hooks.outputs) {
        if (!QFileInfo::exists(out.file))
            continue;
        const QString text = textOf(out.file);
        if (text.trimmed().isEmpty())
            continue;
        ++read;
        QStringList shown;
        for (const QStringList* marks : {&kCostFigures, &kCostWords})
            for (const QString& mark : *marks)
                if (text.contains(mark) && !out.shown.contains(mark))
                    shown << mark;
        if (!shown.isEmpty())
            faults << out.where + QStringLiteral(": ") + shown.join(QStringLiteral(", "));
    }
    if (qEnvironmentVariableIsSet("JXC_PRINT_WALK_LIST"))
        for (const auto& out : hooks.outputs)
            std::cout << out.where.toStdString() << " => " << QFileInfo(out.file).fileName().toStdString() << " "
                      << textOf(out.file).simplified().left(100).toStdString() << "\n";
    EXPECT_GT(read, 40) << "prints and exports read";
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " show a cost:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
