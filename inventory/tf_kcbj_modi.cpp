/*
 * Shows one goods' master data and replaces its lower stock limit. formActivate loads the goods
 * named by selGSn into the labels, and btnOkClick writes the new limit to the goods whose code is
 * shown there. Closing with accept or reject is all the caller gets back; it reloads its own list.
 */
#include "inventory/tf_kcbj_modi.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "inventory/stockwin_common.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Kcbj_Modi* F_Kcbj_Modi = nullptr;

namespace {
// What the goods' stock limit holds, as the goods dialog takes it.
constexpr double kMaxLimit = 999999999;
}

TF_Kcbj_Modi::TF_Kcbj_Modi(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Kcbj_Modi"));
    setWindowTitle(QStringLiteral("修改商品库存下限"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto label = [this] { return new QLabel(this); };
    lSn = label();
    lName = label();
    lAuthor = label();
    lDw = label();
    lPublisher = label();
    lKc = label();
    lBz = label();
    lZdkc = label();
    eZdkc = new QLineEdit(this);
    eZdkc->setObjectName(QStringLiteral("eZdkc"));
    eZdkc->setMaxLength(9);
    // The nine-character limit and kMaxLimit agree, and 999999999 still fits an int. The validator
    // only restrains typing: the button can be pressed on an empty box, so btnOkClick checks the
    // text again.
    eZdkc->setValidator(new QIntValidator(0, int(kMaxLimit), eZdkc));
    form->addRow(QStringLiteral("商品编号："), lSn);
    form->addRow(QStringLiteral("商品名称："), lName);
    form->addRow(QStringLiteral("作者："), lAuthor);
    form->addRow(QStringLiteral("单位："), lDw);
    form->addRow(QStringLiteral("出版商："), lPublisher);
    form->addRow(QStringLiteral("当前库存："), lKc);
    form->addRow(QStringLiteral("备注："), lBz);
    form->addRow(QStringLiteral("库存下限："), lZdkc);
    form->addRow(QStringLiteral("新库存下限："), eZdkc);
    root->addLayout(form);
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
}

void TF_Kcbj_Modi::formActivate()
{
    db::DataSet g(&ADOConn());
    openQuerySql(g, QStringLiteral("select g_sn,g_name,gg_name,dw_name,color_name,g_kc,g_bz,g_zdkc from jxc_goods "
                                   "where g_sn=?1"),
                 {{QString(), selGSn}});
    // The labels stand in the order of the selected columns: field 0, g_sn, goes to lSn and field
    // 7, g_zdkc, to lZdkc. A column added or moved in the query needs the same change here and in
    // the loop's count. If no goods is found the labels are blanked, so nothing remains of the
    // previous one.
    QLabel* labels[] = {lSn, lName, lAuthor, lDw, lPublisher, lKc, lBz, lZdkc};
    for (int i = 0; i < 8; ++i)
        labels[i]->setText(g.isEmpty() ? QString() : g.fields(i).asString());
    // The box starts at 1, not at the present limit, and is selected so that typing replaces it.
    eZdkc->setText(QStringLiteral("1"));
    eZdkc->setFocus();
    eZdkc->selectAll();
}

void TF_Kcbj_Modi::btnOkClick()
{
    double limit = 0;
    // A refused number leaves the dialog open with the focus back in the box, and nothing is
    // written.
    if (!stockwin::acceptNumber(eZdkc->text(), QStringLiteral("库存下限"), limit, kMaxLimit, true)) {
        eZdkc->setFocus();
        return;
    }
    execSql(QStringLiteral("update jxc_goods set g_zdkc=?1 where g_sn=?2"),
            {{QString(), qint64(limit)}, {QString(), lSn->text()}});
    accept();
}
