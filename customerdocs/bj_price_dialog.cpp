/*
 * Looks up one goods item and takes a price for it, leaving the starting price and the storing of
 * the result to subclasses. The constructor builds the widgets; formActivate then loads the row
 * keyed by selGSn, so that global has to be set before the dialog opens. Confirming, by button or
 * F5, parses the editor text and passes it to save before the dialog is accepted.
 */
#include "customerdocs/bj_price_dialog.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/db/value.h"
#include "platform/db/dataset.h"
#include "platform/ui/hooks.h"
#include "platform/ui/figure_limits.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

BjPriceDialog::BjPriceDialog(QWidget* parent) : ui::BaseForm(parent)
{
    setWindowTitle(QStringLiteral("报价商品信息"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(220);
        return l;
    };
    lsn = label("lsn");
    lname = label("lname");
    ljj = label("ljj");
    lsj = label("lsj");
    form->addRow(QStringLiteral("商品编号："), lsn);
    form->addRow(QStringLiteral("商品名称："), lname);
    form->addRow(QStringLiteral("预设进价："), ljj);
    form->addRow(QStringLiteral("预设售价："), lsj);
    lprice = new QLabel(QStringLiteral("我方报价："), this);
    lprice->setObjectName(QStringLiteral("lprice"));
    auto* priceRow = new QHBoxLayout;
    tprice = new QLineEdit(this);
    tprice->setObjectName(QStringLiteral("tprice"));
    ui::takeAmounts(tprice, -ui::kMaxAmount);
    priceRow->addWidget(tprice);
    priceRow->addWidget(new QLabel(QStringLiteral("元"), this));
    form->addRow(lprice, priceRow);
    root->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    for (QPushButton* b : {ok, exit}) {
        // In a QDialog, push buttons are auto-default, so Return in the price editor would press
        // one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

void BjPriceDialog::formActivate()
{
    db::DataSet g(&ADOConn());
    g.setSql(QStringLiteral("select g_sn,g_name,g_jj,g_sj from jxc_goods where g_sn=?1"));
    g.addParam(selGSn);
    g.open();
    // A code without a goods row gives blank names and 0.00 prices, and presetPrice is then still
    // asked, with 0 as the sale price.
    const bool found = !g.isEmpty();
    lsn->setText(found ? g.fieldByName(QStringLiteral("g_sn")).asString() : QString());
    lname->setText(found ? g.fieldByName(QStringLiteral("g_name")).asString() : QString());
    const double jj = found ? g.fieldByName(QStringLiteral("g_jj")).asFloat() : 0;
    const double sj = found ? g.fieldByName(QStringLiteral("g_sj")).asFloat() : 0;
    ljj->setText(QString::number(jj, 'f', 2));
    lsj->setText(QString::number(sj, 'f', 2));
    // Two decimals as money shows, more only when the stored price has them, so that a
    // confirmation without an edit keeps the price as it was.
    const double preset = presetPrice(sj);
    // A preset of 12.5 equals itself rounded to two places and shows as "12.50"; 1.2345 rounds to
    // 1.23, which differs, so numberToText supplies the text instead.
    tprice->setText(db::roundHalfAway(preset, 2) == preset ? QString::number(preset, 'f', 2) : db::numberToText(preset));
    tprice->setFocus();
    tprice->selectAll();
}

bool BjPriceDialog::btnOKClick()
{
    bool ok = false;
    const double price = tprice->text().trimmed().toDouble(&ok);
    // A quoted price is an amount of money: no text, nothing below zero.
    if (!ok || price < 0) {
        ui::showMsg(QStringLiteral("报价必须是不小于0的数字，重新输入！"));
        return false;
    }
    save(price);
    accept();
    return true;
}
