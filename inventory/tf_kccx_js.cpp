/*
 * Asks for a start date and a warehouse and hands them to stocktools::recompute, which does the
 * calculation while the progress bar follows it. formActivate resets the date, the warehouse list
 * and the bar on each activation. btnOkClick confirms first, recomputes, then repeats the query of
 * the stock check window, so its list reflects the new balances.
 */
#include "inventory/tf_kccx_js.h"

#include "inventory/stockquery_common.h"
#include "inventory/stocktools_post.h"
#include "inventory/tf_kccx_hd.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TF_Kccx_Js* F_Kccx_Js = nullptr;

TF_Kccx_Js::TF_Kccx_Js(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Kccx_Js"));
    setWindowTitle(QStringLiteral("重新计算结存数据"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    dateStart = new ui::DateEdit(this);
    dateStart->setObjectName(QStringLiteral("dateStart"));
    comCk = new ui::ComboBoxSn(this);
    comCk->setObjectName(QStringLiteral("comCk"));
    form->addRow(QStringLiteral("开始计算日期"), dateStart);
    form->addRow(QStringLiteral("当前仓库"), comCk);
    root->addLayout(form);
    auto* group = new QGroupBox(QStringLiteral("重新计算进销存统计说明"), this);
    auto* gl = new QVBoxLayout(group);
    auto* text = new QLabel(QStringLiteral("从开始计算日期起，按单据顺序重新计算每种商品在仓库中的结存数量、结存金额和成本均价，"
                                           "并重新统计商品的库存总数和销售数量。\n"
                                           "重新计算会修改期末结存数据，并且不可恢复，请先备份数据库！"),
                            group);
    text->setWordWrap(true);
    gl->addWidget(text);
    root->addWidget(group);
    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    root->addWidget(progress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { btnOkClick(); });
    setMinimumWidth(460);
}

void TF_Kccx_Js::formActivate()
{
    const QDate t = QDate::currentDate();
    // The first day of the previous month: on 15 March this gives 1 February, and in January
    // addMonths steps back to 1 December of the year before.
    dateStart->setDate(QDate(t.year(), t.month(), 1).addMonths(-1));
    stockquery::fillWarehouses(*comCk, QStringLiteral("所有仓库"));
    progress->setValue(0);
}

void TF_Kccx_Js::btnOkClick()
{
    // Saying no closes the whole dialog as cancelled, with nothing recomputed.
    if (!ui::askDestroying(QStringLiteral("重新计算会修改期末结存及其他数据，\r\n\r\n并且不可恢复。现在是否重新计算？"))) {
        reject();
        return;
    }
    // An empty code stands for all warehouses. Both the "-1" entry and a box with no selection are
    // turned into it.
    const QString ck = comCk->currentIndex() < 0 || comCk->currentSn() == QLatin1String("-1") ? QString() : comCk->currentSn();
    stocktools::recompute(dateStart->text(), ck, stockwin::progressOn(progress));
    // The stock check window may not have been created in this session, so its pointer is tested
    // before its list is queried again.
    if (F_kccx_Hd)
        F_kccx_Hd->btnCxClick();
    ui::showMsg(QStringLiteral("重新计算完成！"));
    accept();
}
