/*
 * Takes back goods against one open loan line. On showing, the form resets its date, operator,
 * note and number, loads the line through the shared panel and proposes a quantity. Confirming
 * checks that quantity first against what was lent and then against what the database says is
 * still open, asks the operator, and hands the booking to khjh::returnGoods. The number in the
 * label is a preview until that call returns the one really used.
 */
#include "customerdocs/tf_khjhgl_hh.h"
#include "customerdocs/khjh_post.h"

#include "foundation/combos.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "platform/ui/figure_limits.h"

#include <QDate>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Khjhgl_Hh* F_Khjhgl_Hh = nullptr;

TF_Khjhgl_Hh::TF_Khjhgl_Hh(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Khjhgl_Hh"));
    setWindowTitle(QStringLiteral("新增还货"));
    resize(780, 520);
    auto* root = new QVBoxLayout(this);
    root->addLayout(buildLoanHead(this, tdate, gldjh, comUser, tnote));
    root->addWidget(line.buildLabels(this));
    auto* qty = new QHBoxLayout;
    qty->addWidget(new QLabel(QStringLiteral("还货数量："), this));
    tsl = new QLineEdit(this);
    tsl->setObjectName(QStringLiteral("tsl"));
    ui::takeAmounts(tsl, -ui::kMaxAmount);
    qty->addWidget(tsl);
    qty->addStretch();
    root->addLayout(qty);
    root->addWidget(line.buildList(this, QStringLiteral("该客户的未归还商品l列表：")), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    for (QPushButton* b : {ok, exit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    // Changes made while the form is not showing are ignored, as formActivate sets the number
    // itself.
    connect(tdate, &QDateEdit::dateChanged, this, [this] {
        if (isShowing())
            tdateChange();
    });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

void TF_Khjhgl_Hh::formActivate()
{
    {
        // Signals are held back so that resetting the date does not fetch a number that getNewDjh
        // below replaces anyway.
        const QSignalBlocker b(tdate);
        tdate->setDate(QDate::currentDate());
    }
    fillCxComboBoxSnWhere(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                          QStringLiteral("where u_kc<>0 and u_name<>''"), QStringLiteral("id"), QStringLiteral("u_sn"));
    comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
    tnote->clear();
    gldjh->setText(getNewDjh(QStringLiteral("jxc_khjhsp"), QStringLiteral("gl_djh"), QStringLiteral("HH")));
    line.fill();
    tsl->setText(QString::number(LoanLinePanel::lentQty() - LoanLinePanel::returnedQty(), 'f', 2));
    tsl->setFocus();
    tsl->selectAll();
}

bool TF_Khjhgl_Hh::formCloseQuery()
{
    line.close();
    return true;
}

void TF_Khjhgl_Hh::tdateChange()
{
    // The number shown follows the date; the save takes the date's number afresh.
    try {
        // When no number can be had for the date, the label keeps the old one; the booking does
        // not read the label.
        gldjh->setText(getNewDjhByDate(QStringLiteral("jxc_khjhsp"), QStringLiteral("gl_djh"), QStringLiteral("HH"), tdate->text()));
    } catch (const std::exception&) {
    }
}

bool TF_Khjhgl_Hh::btnOKClick()
{
    bool ok = false;
    const double sl = tsl->text().trimmed().toDouble(&ok);
    // Empty or non-numeric text leaves ok false and is refused with the same message as zero.
    if (!ok || sl <= 0 || sl > LoanLinePanel::lentQty()) {
        ui::showMsg(QStringLiteral("数量不能为0并且不能大于借货数量，重新输入！"));
        return false;
    }
    const qint64 id = LoanLinePanel::lineId();
    // The open rest is read from the database, since the line may have changed after the panel was
    // filled. With 10 lent, 3 returned and 2 sold, 5 are open: entering 6 passes the check above
    // and stops here.
    const double open = getSqlValue(QStringLiteral("select jh_sl-coalesce(jh_hhsl,0)-coalesce(jh_xssl,0) from jxc_khjhsp "
                                                   "where id=?1"),
                                    {{QString(), id}})
                            .toDouble();
    // The tolerance absorbs binary rounding: 0.3 less 0.1 gives slightly under 0.2, and a return
    // of exactly 0.2 must still pass.
    if (sl > open + 1e-9) {
        ui::showMsg(QStringLiteral("还货数量不能大于剩余数量！"));
        return false;
    }
    if (!ui::askYesNo(QStringLiteral("数据保存后不能再修改，是否确认保存！")))
        return false;
    // The line is passed by id, and the label then shows the number the return was booked under.
    gldjh->setText(khjh::returnGoods({id, tdate->text(), comUser->currentSn(), tnote->text(), sl}));
    accept();
    return true;
}
