/*
 * Builds a small form that repeats a query's period and party in labels and takes one line of
 * goods text. The caller fills the labels through setQuery, shows the form modally and reads
 * goodsText once the shared dlgResult says it was confirmed. The button and F5 both end in
 * btnOKClick. Cancelling writes nothing to dlgResult, so the caller has to clear it before showing
 * the form.
 */
#include "accounts/tf_wlzw_goodsdlg.h"
#include "foundation/globals.h"
#include "platform/ui/widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

WlzwGoodsDialog::WlzwGoodsDialog(const QString& name, const QString& caption, const QString& partyLabel,
                                 QWidget* parent)
    : ui::BaseForm(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setMinimumWidth(380);
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("以下是您所选择的查询条件："), this));
    auto* form = new QFormLayout;
    labDate = new QLabel(this);
    labDate->setObjectName(QStringLiteral("labDate"));
    form->addRow(QStringLiteral("日期："), labDate);
    labParty = new QLabel(this);
    labParty->setObjectName(QStringLiteral("labParty"));
    form->addRow(partyLabel, labParty);
    tGoods = new QLineEdit(this);
    tGoods->setObjectName(QStringLiteral("tGoods"));
    ui::installCharFilter(tGoods);
    form->addRow(QStringLiteral("商品信息："), tGoods);
    root->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {ok, cancel}) {
        // Qt makes a dialog's push buttons auto-default, so Enter in the goods box could otherwise
        // press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

void WlzwGoodsDialog::setQuery(const QString& period, const QString& party)
{
    labDate->setText(period);
    labParty->setText(party);
}

QString WlzwGoodsDialog::goodsText() const { return tGoods->text(); }

void WlzwGoodsDialog::formActivate()
{
    // The caller keeps the dialog between uses, so the text of the previous search is dropped
    // here.
    tGoods->clear();
    tGoods->setFocus();
}

void WlzwGoodsDialog::btnOKClick()
{
    // Set before accept() so that the caller finds it when the modal call returns.
    dlgResult = QStringLiteral("1");
    accept();
}
