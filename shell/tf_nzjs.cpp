/*
 * Lists the summary rows of closed years from jxc_nj and runs the closing of the year chosen in
 * the spin box. The grid stays bound to the data module's Q_Nzjs dataset, which formActivate opens
 * and done closes, so the form can be shown again. btn_OKClick checks and asks first, hands the
 * work to closeYear and then reads the rows anew.
 */
#include "shell/tf_nzjs.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "shell/yearend.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TF_Nzjs* F_Nzjs = nullptr;

static db::DataSet& qNzjs() { return DM().Q(QStringLiteral("Q_Nzjs")); }

TF_Nzjs::TF_Nzjs(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Nzjs"));
    setWindowTitle(QStringLiteral("年终结算"));
    tyear = new QSpinBox(this);
    tyear->setObjectName(QStringLiteral("tyear"));
    // Raising the minimum to 2000 also lifts the spin box's default maximum of 99 to 2000;
    // formActivate then widens the range to the current year.
    tyear->setMinimum(2000);
    ldate = new QLabel(this);
    grid = new ui::DataGrid(this);
    grid->setDataSet(&qNzjs());
    grid->setColumns({{QStringLiteral("nj_jsrq"), QStringLiteral("结算日期"), {}, true, 100, ui::Summary::Count},
                      {QStringLiteral("nj_year"), QStringLiteral("年份"), {}, true, 60},
                      {QStringLiteral("nj_xm"), QStringLiteral("结算项目"), {}, true, 120},
                      {QStringLiteral("nj_ds"), QStringLiteral("单据数"), QStringLiteral("0"), true, 70, ui::Summary::None, true},
                      {QStringLiteral("nj_sl"), QStringLiteral("数量"), QStringLiteral("0.####"), true, 90, ui::Summary::None, true},
                      {QStringLiteral("nj_je"), QStringLiteral("金额"), QStringLiteral("0.00"), true, 110, ui::Summary::None, true}});
    // Column -1 means no sorting by the view, so the rows keep the order of the query.
    grid->view()->sortByColumn(-1, Qt::AscendingOrder);
    btn_OK = new QPushButton(QStringLiteral("确定结算"), this);
    btn_Export = new QPushButton(QStringLiteral("导出"), this);
    btn_Exit = new QPushButton(QStringLiteral("退出"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("结算年份："), this));
    top->addWidget(tyear);
    top->addSpacing(12);
    top->addWidget(ldate);
    top->addStretch(1);
    auto* notes = new QVBoxLayout;
    notes->addWidget(new QLabel(QStringLiteral("注：库存盘点项的数量为盘点数量，金额为库存数量。"), this));
    notes->addWidget(new QLabel(QStringLiteral("结算前请先备份数据库，结算年份及之前的所有数据将被删除。"), this));
    notes->addWidget(new QLabel(QStringLiteral("提示：结算时需要较长时间，请耐心等待。"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Export);
    buttons->addWidget(btn_Exit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(notes);
    lay->addWidget(grid, 1);
    lay->addLayout(buttons);
    resize(680, 480);

    connect(tyear, &QSpinBox::valueChanged, this, [this] { tyearChange(); });
    connect(btn_OK, &QPushButton::clicked, this, [this] { run([this] { btn_OKClick(); }); });
    connect(btn_Export, &QPushButton::clicked, this, [this] { run([this] { btn_ExportClick(); }); });
    connect(btn_Exit, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Nzjs::formActivate()
{
    const int year = QDate::currentDate().year();
    // The maximum must come before the value: while it is still 2000, setValue(2024) would be cut
    // to 2000.
    tyear->setMaximum(year);
    tyear->setValue(year);
    // Called directly because valueChanged does not fire when the spin box already holds this
    // year.
    tyearChange();
    // The latest closed year comes first, and the rows of one year follow in id order.
    openQuerySql(qNzjs(), QStringLiteral("select * from jxc_nj order by nj_year desc,id"));
    grid->refresh();
}

// For 2023 the label gives the range 2023-01-01 to 2023-12-31. It describes the chosen year, while
// the question in btn_OKClick also speaks of the data of earlier years.
void TF_Nzjs::tyearChange()
{
    const QString y = QString::number(tyear->value());
    ldate->setText(QStringLiteral("结算时间：") + y + QStringLiteral("-01-01至") + y + QStringLiteral("-12-31"));
}

void TF_Nzjs::btn_OKClick()
{
    const QString y = QString::number(tyear->value());
    // Checked before the question, so the operator is not asked to confirm a closing that would be
    // refused.
    if (isYearClosed(y)) {
        ui::showMsg(y + QStringLiteral("年已经结算过了，不能重复结算！"));
        return;
    }
    if (!ui::askDestroying(QStringLiteral("年终结算前一定要备份数据库。\r\n\r\n结算年份及之前的所有数据将被删除。\r\n\r\n"
                                     "您确定要进行年终结算吗！")))
        return;
    // The button stays disabled until this method is left. The guard object below enables it again
    // in its destructor, which also runs when closeYear throws.
    btn_OK->setEnabled(false);
    // The closing is one transaction: after a failure nothing is changed and it may run again.
    struct Enable {
        QPushButton* b;
        ~Enable() { b->setEnabled(true); }
    } enable{btn_OK};
    closeYear(y, ui::todayText());
    // The open dataset still holds the rows read before the closing, so the query has to run again
    // to show the new ones.
    openQuerySql(qNzjs(), QStringLiteral("select * from jxc_nj order by nj_year desc,id"));
    grid->refresh();
    ui::showMsg(QStringLiteral("结算完成！"));
}

void TF_Nzjs::btn_ExportClick() { grid->exportToExcel(); }

// Refreshing after the close brings the grid in line with the closed dataset; the next
// formActivate opens it again.
void TF_Nzjs::done(int r)
{
    qNzjs().close();
    grid->refresh();
    ui::BaseForm::done(r);
}
