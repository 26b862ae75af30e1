/*
 * Exports goods, stock, sales, sales returns and the branch record to a new workbook, one sheet
 * per query. formActivate has to find a row in jxc_fd first; without one, OK and browse stay
 * disabled. btnOkClick then checks the folder, stores today as the last export date and runs a
 * table of queries through the data module's shared query, one after the other. The chosen period
 * limits only the sales and return sheets; the others hold their whole tables.
 */
#include "shell/tf_fdexport.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/para.h"
#include "platform/excel/writer.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QDateTime>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Starts null; the constructor does not assign it.
TF_FdExport* F_FdExport = nullptr;

TF_FdExport::TF_FdExport(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_FdExport"));
    setWindowTitle(QStringLiteral("数据导出"));
    date1 = new ui::DateEdit(this);
    date2 = new ui::DateEdit(this);
    auto* dates = new QHBoxLayout;
    dates->addWidget(date1);
    dates->addWidget(new QLabel(QStringLiteral("至"), this));
    dates->addWidget(date2);
    dates->addStretch(1);
    tPath = new QLineEdit(this);
    tPath->setObjectName(QStringLiteral("tPath"));
    btnBrowse = new QPushButton(QStringLiteral("浏览"), this);
    auto* path = new QHBoxLayout;
    path->addWidget(tPath, 1);
    path->addWidget(btnBrowse);
    progressBar = new QProgressBar(this);
    lLast = new QLabel(this);
    lLast->setObjectName(QStringLiteral("lLast"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("导出时间："), dates);
    form->addRow(QStringLiteral("导出路径："), path);
    form->addRow(QStringLiteral("导出进度："), progressBar);
    btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lLast);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    resize(560, 180);
    connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    // The key does not pass through the button, so the disabled state set by formActivate has to
    // be checked here; otherwise F5 would export without a branch record.
    bindKey(Qt::Key_F5, [this] {
        if (btnOk->isEnabled())
            run([this] { btnOkClick(); });
    });
}

// Reads the first branch row and sets up the window from it. The values are copied out and the
// shared query is closed before a message box can open.
void TF_FdExport::formActivate()
{
    QString sn, name, last;
    bool found = false;
    openSelectSql(QStringLiteral("select * from jxc_fd order by id limit 1"));
    auto& q = DM().QuerySelect;
    if (!q.eof()) {
        found = true;
        sn = q.fieldByName(QStringLiteral("fd_sn")).asString();
        name = q.fieldByName(QStringLiteral("fd_name")).asString();
        last = q.fieldByName(QStringLiteral("fd_dcrq")).asString();
    }
    q.close();
    btnOk->setEnabled(found);
    btnBrowse->setEnabled(found);
    // Cleared at each showing, so a non-empty lastFile means that an export was finished since
    // then.
    lastFile.clear();
    if (!found) {
        ui::showMsg(QStringLiteral("分店信息不存在，不能导出！"));
        return;
    }
    // Shows the date as it was read; the one stored by a new export appears the next time the
    // window is activated.
    lLast->setText(QStringLiteral("最后一次导出时间为：") + last);
    setWindowTitle(QStringLiteral("数据导出(分店编号:") + sn + QStringLiteral("分店名称:") + name + QStringLiteral(")"));
    date1->setText(ui::todayText());
    date2->setText(ui::todayText());
    tPath->setText(QDir::toNativeSeparators(appDir()));
    progressBar->setValue(0);
}

void TF_FdExport::btnBrowseClick()
{
    const QString dir = ui::hooks().existingDirectory(this, QStringLiteral("选择导出路径"), tPath->text());
    if (!dir.isEmpty())
        tPath->setText(dir);
}

void TF_FdExport::btnOkClick()
{
    QString dir = tPath->text().trimmed();
    if (dir.isEmpty()) {
        ui::showMsg(QStringLiteral("导出路径不能为空，请重新输入！"));
        return;
    }
    // The statement has no where clause, so every row of jxc_fd gets today's date, not just the
    // first one shown in the title.
    execSql(QStringLiteral("update jxc_fd set fd_dcrq=?"), {{QString(), ui::todayText()}});
    // Both kinds of slash are accepted, because formActivate fills in the path with native
    // separators while a typed one may have either. Without this step the file name would run into
    // the last folder's name.
    if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\')))
        dir += QLatin1Char('/');
    // The workbook writer makes .xlsx workbooks; the name says so.
    const QString file = dir + QStringLiteral("系统数据库") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yy_MM_dd_HH_mm_ss")) + QStringLiteral(".xlsx");
    // The order matters: the first value goes to the >= mark and the second to the <= mark. Both
    // end days count; with the same day in both boxes the period is that day.
    const Params period{{QString(), date1->text()}, {QString(), date2->text()}};
    // The dated flag must agree with the SQL text: true where it has the two question marks, false
    // where it has none. The step is the sheet's share of the progress bar.
    struct Sheet {
        const char* name;
        QString sql;
        bool dated;
        int step;
    };
    // The list order is the sheet order. The steps add up to 100 (20 + 15 + 35 + 25 + 5), so a
    // sheet added here needs its share taken from the others. Sheets 3 and 4 join each line to its
    // bill through gl_djh, because the date to filter on is kept with the bill.
    const Sheet sheets[] = {
        {"1", QStringLiteral("select * from jxc_goods"), false, 20},
        {"2", QStringLiteral("select g_sn,kc_sl,kc_cbj from jxc_kcsp"), false, 15},
        {"3", QStringLiteral("select a.gl_djh,a.ls_dj,a.ls_sl,a.a_name,a.ls_zhje,b.ls_xsrq from jxc_lsxssp a,jxc_lsxsd b "
                             "where a.gl_djh=b.gl_djh and b.ls_xsrq>=? and b.ls_xsrq<=?"), true, 35},
        {"4", QStringLiteral("select a.gl_djh,a.th_dj,a.th_sl,a.a_name,a.th_zhje,b.th_xsrq from jxc_xsthsp a,jxc_xsthd b "
                             "where a.gl_djh=b.gl_djh and b.th_xsrq>=? and b.th_xsrq<=?"), true, 25},
        {"5", QStringLiteral("select fd_sn,fd_name from jxc_fd"), false, 5},
    };
    excel::WorkbookWriter book(file);
    progressBar->setValue(0);
    auto& q = DM().QuerySelect;
    // Each result has to be written before the next query opens, since all of them pass through
    // the same query object.
    for (const Sheet& s : sheets) {
        openSelectSql(s.sql, s.dated ? period : Params{});
        book.addSheet(QLatin1String(s.name), q);
        q.close();
        progressBar->setValue(progressBar->value() + s.step);
    }
    // The workbook is closed before its name is published in lastFile and success is reported.
    book.close();
    lastFile = file;
    ui::showMsg(QStringLiteral("备份完成！"));
    // Closes the window after a finished export; the return for an empty path leaves it open.
    accept();
}
