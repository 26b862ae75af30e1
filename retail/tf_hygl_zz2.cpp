/*
 * Moves stored value from the member on the current row of Q_Hyxx to another member. formActivate
 * copies the giving member and loads the candidates into Q_hyplxf; typing in the card box filters
 * them, and taking a row fills the receiving labels. Saving does not rely on that row: it looks up
 * the card number in the box again, then transfers, then sends the notices. The picker query
 * belongs to the data module and stays open from formActivate until done(), so the filter and the
 * row handling are meant to run between those two.
 */
#include "retail/tf_hygl_zz2.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/textutil.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "retail/hy_card.h"
#include "retail/hy_sms.h"
#include "platform/ui/figure_limits.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TF_Hygl_Zz2* F_Hygl_Zz2 = nullptr;

namespace {
// The query is held by the data module, not by this dialog, so the dialog has to close it itself
// when it ends.
db::DataSet& picker() { return DM().Q(QStringLiteral("Q_hyplxf")); }
QString money(double v) { return ui::formatNumber(v, QStringLiteral("0.00")); }

// Hands the four value labels back through the caller's array, which must have room for four.
// Their order is that of the captions: card number, name, balance, total spent. The constructor
// unpacks them by index, so reordering the captions alone would put figures under the wrong
// heading.
QGroupBox* cardGroup(QWidget* parent, const QString& title, QLabel** labels)
{
    auto* g = new QGroupBox(title, parent);
    auto* f = new QFormLayout(g);
    const char* captions[] = {"会员卡号：", "会员姓名：", "卡内余额：", "累计消费："};
    for (int i = 0; i < 4; ++i) {
        labels[i] = new QLabel(g);
        labels[i]->setMinimumWidth(120);
        f->addRow(QString::fromUtf8(captions[i]), labels[i]);
    }
    return g;
}
} // namespace

TF_Hygl_Zz2::TF_Hygl_Zz2(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Hygl_Zz2"));
    setWindowTitle(QStringLiteral("会员转账"));
    resize(620, 420);

    QLabel* from[4];
    auto* gFrom = cardGroup(this, QStringLiteral("转出卡信息"), from);
    hy_bh = from[0], hy_name = from[1], hy_zhje = from[2], hy_zje = from[3];
    QLabel* to[4];
    auto* gTo = cardGroup(this, QStringLiteral("转入卡信息"), to);
    bh = to[0], name = to[1], zhje = to[2], zje = to[3];

    tbh = new QLineEdit(this);
    tbh->setObjectName(QStringLiteral("tbh"));
    tbh->setMaxLength(32);
    ui::installCharFilter(tbh);
    btnCx = new QPushButton(QStringLiteral("查询"), this);
    tje = new QDoubleSpinBox(this);
    tje->setObjectName(QStringLiteral("tje"));
    ui::takeAmounts(tje, -ui::kMaxAmount);
    // Both radio buttons have the dialog as parent, which makes them exclusive in Qt: checking one
    // unchecks the other without a button group.
    rAll = new QRadioButton(QStringLiteral("全部金额"), this);
    rBfje = new QRadioButton(QStringLiteral("部分金额"), this);
    auto* input = new QGridLayout;
    input->addWidget(new QLabel(QStringLiteral("转入会员卡号："), this), 0, 0);
    input->addWidget(tbh, 0, 1);
    input->addWidget(btnCx, 0, 2);
    input->addWidget(new QLabel(QStringLiteral("转入金额："), this), 1, 0);
    input->addWidget(tje, 1, 1);
    auto* radios = new QHBoxLayout;
    radios->addWidget(rAll);
    radios->addWidget(rBfje);
    input->addLayout(radios, 1, 2);

    RzPanel_Hy = new QFrame(this);
    RzPanel_Hy->setObjectName(QStringLiteral("RzPanel_Hy"));
    RzPanel_Hy->setFrameShape(QFrame::StyledPanel);
    cxGrid1 = new ui::DataGrid(RzPanel_Hy);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumns({
        {QStringLiteral("hy_bh"), QStringLiteral("会员卡号"), {}, true, 0, ui::Summary::Count},
        {QStringLiteral("hy_name"), QStringLiteral("会员姓名")},
        {QStringLiteral("hh_name"), QStringLiteral("优惠方式")},
        {QStringLiteral("hl_name"), QStringLiteral("会员等级")},
        {QStringLiteral("hy_zhje"), QStringLiteral("卡内余额"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
    });
    btnOK = new QPushButton(QStringLiteral("确定"), RzPanel_Hy);
    btnExit2 = new QPushButton(QStringLiteral("退出"), RzPanel_Hy);
    auto* pl = new QVBoxLayout(RzPanel_Hy);
    pl->addWidget(cxGrid1, 1);
    auto* pb = new QHBoxLayout;
    pb->addStretch();
    pb->addWidget(btnOK);
    pb->addWidget(btnExit2);
    pl->addLayout(pb);

    btnSave = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    // Qt makes push buttons in a dialog auto-default, so Enter in the card box could press one of
    // them as well. With this off, Enter is left to the scan box handler.
    for (auto* b : {btnCx, btnOK, btnExit2, btnSave, btnExit})
        b->setAutoDefault(false);
    auto* cards = new QHBoxLayout;
    cards->addWidget(gFrom);
    cards->addWidget(gTo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(cards);
    lay->addLayout(input);
    lay->addWidget(RzPanel_Hy, 1);
    lay->addLayout(buttons);

    connect(btnCx, &QPushButton::clicked, this, [this] { run([this] { btnCxClick(); }); });
    // textEdited fires for the user's edits but not for setText or clear, so filling the box from
    // code does not start the filter. It filters whether or not the picker panel is shown.
    connect(tbh, &QLineEdit::textEdited, this, [this] { run([this] { tbhChange(); }); });
    // Enter in the card box (a card read by the scanner) takes the picker's row, and only that.
    ui::setScanBox(tbh, [this] { run([this] { tbhEnter(); }); });
    connect(cxGrid1, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit2, &QPushButton::clicked, this, [this] { btnExit2Click(); });
    connect(rAll, &QRadioButton::clicked, this, [this] { rAllClick(); });
    connect(rBfje, &QRadioButton::clicked, this, [this] { rBfjeClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

// Resets the whole dialog for the current giving member. The balance read here is also the amount
// that 全部金额 moves later; it is not read again on saving.
void TF_Hygl_Zz2::formActivate()
{
    db::DataSet& q = DM().Q(QStringLiteral("Q_Hyxx"));
    m_fromSn = q.fieldByName(QStringLiteral("hy_sn")).asString();
    m_fromBh = q.fieldByName(QStringLiteral("hy_bh")).asString();
    m_fromName = q.fieldByName(QStringLiteral("hy_name")).asString();
    m_fromMobile = q.fieldByName(QStringLiteral("hy_mobile")).asString();
    m_fromBalance = q.fieldByName(QStringLiteral("hy_zhje")).asFloat();
    hy_bh->setText(m_fromBh);
    hy_name->setText(m_fromName);
    hy_zhje->setText(money(m_fromBalance));
    hy_zje->setText(money(q.fieldByName(QStringLiteral("hy_zje")).asFloat()));

    tje->setValue(m_fromBalance);
    // setChecked does not emit clicked, so rAllClick does not run from here; the amount and the
    // disabled box are set by hand to match the choice.
    rAll->setChecked(true);
    tje->setEnabled(false);
    tbh->clear();
    m_toSn.clear();
    for (auto* l : {bh, name, zhje, zje})
        l->clear();
    RzPanel_Hy->hide();
    // Lists the newest members first and leaves out the giving card and the member numbered
    // 100001. The inner joins also drop a member whose grade or discount scheme has no row in
    // jxc_hyfl or jxc_hyyh.
    openQuerySql(picker(),
                 QStringLiteral("select a.id,a.hy_sn,a.hy_bh,a.hy_name,a.hy_jf,a.hy_zje,a.hy_zhje,a.hy_chk,b.hl_name,"
                                "c.hh_name,a.hy_mobile from jxc_hyxx a inner join jxc_hyfl b on a.hl_sn=b.hl_sn "
                                "inner join jxc_hyyh c on a.hh_sn=c.hh_sn where a.hy_sn<>'100001' and a.hy_bh<>?1 "
                                "order by a.id desc"),
                 {{QString(), m_fromBh}});
    cxGrid1->setDataSet(&picker());
    // Drops the filter of an earlier showing, whose search text and column positions belonged to
    // the previous result.
    cxGrid1->setRowFilter({});
    cxGrid1->refresh();
}

void TF_Hygl_Zz2::showReceiving(const QString& sn, const QString& cardNo, const QString& memberName, double balance,
                                double total)
{
    m_toSn = sn;
    bh->setText(cardNo);
    name->setText(memberName);
    zhje->setText(money(balance));
    zje->setText(money(total));
}

// The box may have been filled by btnOKClick, which does not trigger the filter, so the filter is
// applied again to the text as it stands now.
void TF_Hygl_Zz2::btnCxClick()
{
    RzPanel_Hy->show();
    tbhChange();
}

void TF_Hygl_Zz2::tbhChange()
{
    const QString key = tbh->text().trimmed();
    if (key.isEmpty()) {
        cxGrid1->setRowFilter({});
        return;
    }
    db::DataSet* ds = &picker();
    // The positions are looked up once and captured by value, because the grid keeps the filter
    // after this method has returned.
    const int cBh = ds->fieldIndex(QStringLiteral("hy_bh"));
    const int cName = ds->fieldIndex(QStringLiteral("hy_name"));
    const int cSn = ds->fieldIndex(QStringLiteral("hy_sn"));
    cxGrid1->setRowFilter([ds, key, cBh, cName, cSn](int row) {
        return ds->cellText(row, cBh).contains(key, Qt::CaseInsensitive) ||
               ds->cellText(row, cName).contains(key, Qt::CaseInsensitive) ||
               ds->cellText(row, cSn).contains(key, Qt::CaseInsensitive);
    });
    // The row holding exactly the typed card number comes first, else the first shown.
    int current = 0;
    // Typing 80 may leave 1080, 80 and 8001 shown in that order: the loop stops at v = 1 and the
    // row of card 80 becomes current. Without an exact match, view row 0 is used. The comparison
    // is case-sensitive, unlike the filter, and sourceRow turns a view position into the dataset
    // row that cellText expects.
    for (int v = 0; v < cxGrid1->visibleRowCount(); ++v)
        if (ds->cellText(cxGrid1->sourceRow(v), cBh) == key) {
            current = v;
            break;
        }
    if (cxGrid1->visibleRowCount() > 0)
        cxGrid1->setCurrentViewRow(current);
}

void TF_Hygl_Zz2::btnOKClick()
{
    db::DataSet& q = picker();
    // When the filter hides all rows nothing is taken, whatever row the dataset itself may still
    // count as current.
    if (!q.active() || cxGrid1->visibleRowCount() == 0 || q.currentRow() < 0)
        return;
    const QString card = q.fieldByName(QStringLiteral("hy_bh")).asString();
    // Puts the full card number in place of a partial entry, since btnSaveClick searches for
    // exactly what the box holds.
    tbh->setText(card);
    showReceiving(q.fieldByName(QStringLiteral("hy_sn")).asString(), card,
                  q.fieldByName(QStringLiteral("hy_name")).asString(), q.fieldByName(QStringLiteral("hy_zhje")).asFloat(),
                  q.fieldByName(QStringLiteral("hy_zje")).asFloat());
    RzPanel_Hy->hide();
}

void TF_Hygl_Zz2::tbhEnter()
{
    // A card that is no other member's says so rather than leaving the box as it was.
    const QString typed = replaceSqlChars(tbh->text().trimmed());
    // The giving card is not in the picker, but a longer number containing it can be. If card 80
    // is giving and 1080 exists, typing 80 leaves 1080 in the list, and without this test Enter
    // would take it.
    if (!typed.isEmpty() && typed == m_fromBh) {
        ui::showMsg(QStringLiteral("转入会员不能与转出会员相同，请重新输入！"));
        return;
    }
    if (cxGrid1->visibleRowCount() == 0) {
        ui::showMsg(QStringLiteral("转入会员不存在，请重新输入！"));
        return;
    }
    btnOKClick();
}

void TF_Hygl_Zz2::btnExit2Click() { RzPanel_Hy->hide(); }

// Also checks the button itself, so a direct call leaves the same state as a click. The disabled
// box shows the balance and discards a partial amount typed before.
void TF_Hygl_Zz2::rAllClick()
{
    rAll->setChecked(true);
    tje->setValue(m_fromBalance);
    tje->setEnabled(false);
}

void TF_Hygl_Zz2::rBfjeClick()
{
    rBfje->setChecked(true);
    tje->setEnabled(true);
}

void TF_Hygl_Zz2::btnSaveClick()
{
    // The label is filled only by showReceiving, so some member must have been taken first, even
    // when the box already holds a full card number.
    if (bh->text().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择转入会员！"));
        return;
    }
    const QString typed = replaceSqlChars(tbh->text().trimmed());
    if (typed == m_fromBh) {
        ui::showMsg(QStringLiteral("转入会员不能与转出会员相同，请重新输入！"));
        return;
    }
    // The money goes to the member who holds exactly the card number in the box,
    // read afresh, never to whichever row a partial match left current.
    db::DataSet to(&ADOConn());
    // The text in the box can have changed since a row was taken, so the card is looked up here
    // without the picker. Excluding the giving member by hy_sn backs up the comparison of card
    // numbers above.
    to.setSql(QStringLiteral("select hy_sn,hy_bh,hy_name,hy_zhje,hy_zje,hy_mobile from jxc_hyxx "
                             "where hy_bh=?1 and hy_sn<>?2 and hy_sn<>'100001' order by id limit 1"));
    to.addParam(typed);
    to.addParam(m_fromSn);
    to.open();
    if (to.eof()) {
        ui::showMsg(QStringLiteral("转入会员不存在，请重新输入！"));
        return;
    }
    const QString toSn = to.fieldByName(QStringLiteral("hy_sn")).asString();
    const QString toBh = to.fieldByName(QStringLiteral("hy_bh")).asString();
    const QString toName = to.fieldByName(QStringLiteral("hy_name")).asString();
    const QString toMobile = to.fieldByName(QStringLiteral("hy_mobile")).asString();
    // The labels now name the member the query found, who may differ from the one taken earlier.
    // They stay so even if the amount is refused below.
    showReceiving(toSn, toBh, toName, to.fieldByName(QStringLiteral("hy_zhje")).asFloat(),
                  to.fieldByName(QStringLiteral("hy_zje")).asFloat());
    to.close();
    // 全部金额 moves the whole balance as stored, not the figure the box shows.
    const double amount = rAll->isChecked() ? m_fromBalance : tje->value();
    // This also stops 全部金额 for a card with nothing on it: a balance of 0 or -5 is refused like a
    // typed 0.
    if (amount <= 0) {
        ui::showMsg(QStringLiteral("转账金额必须大于0！"));
        return;
    }
    // The notices follow the transfer, so if it throws, no message goes out and the dialog does
    // not close as a success.
    hyTransfer(m_fromSn, m_fromBh, toSn, toBh, amount);
    const QString text = hyAmountText(amount);
    sendHyNotices({{m_fromSn, m_fromMobile, hyTransferOutText(m_fromName, m_fromBh, text)},
                   {toSn, toMobile, hyTransferInText(toName, toBh, text)}});
    ui::showMsg(QStringLiteral("转账成功"));
    accept();
}

// Accepting and rejecting both end here. The grid lets go of the dataset before it is closed, so
// it is not left showing a closed query.
void TF_Hygl_Zz2::done(int r)
{
    cxGrid1->setDataSet(nullptr);
    picker().close();
    ui::BaseForm::done(r);
}
