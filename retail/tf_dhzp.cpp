/*
 * Runs the gift exchange window: a member or an ordinary customer is chosen, gifts are added as
 * lines, and save() turns the lines into a finished exchange. The lines live in jxc_dhzp, not in
 * the window, and after a change loadLines rereads them by document number and operator. A gift
 * reaches addGoods as the code in m_picked, set by an exact hit in the search box or from the
 * picker panel. Both datasets belong to the shared data module, so done() releases them on
 * closing.
 */
#include "retail/tf_dhzp.h"
#include "foundation/docwin/window_parts.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "retail/dhzp_post.h"
#include "retail/retail_parts.h"
#include "platform/ui/figure_limits.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TF_Dhzp* F_Dhzp = nullptr;

namespace {
// Fetched by name at each call; done() releases the same two names, so a rename must be made in
// both places.
db::DataSet& exchangeLines() { return DM().Q(QStringLiteral("Q_Dhzp")); }
db::DataSet& gifts() { return DM().Q(QStringLiteral("Q_GoodsCX")); }

using retailparts::button;
// The frame and minimum width keep a field visible as a box while no member is shown in it.
QLabel* value(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setMinimumWidth(90);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}
} // namespace

// Builds the widgets and wires the handlers but queries nothing; formActivate supplies the number,
// the warehouses and the lines, and has to run before the window is used.
TF_Dhzp::TF_Dhzp(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Dhzp"));
    setWindowTitle(QStringLiteral("兑换赠品"));
    resize(900, 560);

    gldjh = new QLabel(this);
    gldjh->setObjectName(QStringLiteral("gldjh"));
    thybh = new QLineEdit(this);
    thybh->setObjectName(QStringLiteral("thybh"));
    thybh->setMaxLength(32);
    ui::installCharFilter(thybh);
    chkGk = new QCheckBox(QStringLiteral("普通顾客(F7)"), this);
    hy_bh = value(this);
    hy_name = value(this);
    hl_name = value(this);
    hy_jf = value(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("兑换单号："), this), 0, 0);
    top->addWidget(gldjh, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("会员编号(F6)："), this), 0, 2);
    top->addWidget(thybh, 0, 3);
    top->addWidget(chkGk, 0, 4);
    top->addWidget(new QLabel(QStringLiteral("会员编号："), this), 1, 0);
    top->addWidget(hy_bh, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("会员名称："), this), 1, 2);
    top->addWidget(hy_name, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("会员级别："), this), 1, 4);
    top->addWidget(hl_name, 1, 5);
    top->addWidget(new QLabel(QStringLiteral("会员积分："), this), 1, 6);
    top->addWidget(hy_jf, 1, 7);

    tzpmc = new QLineEdit(this);
    tzpmc->setObjectName(QStringLiteral("tzpmc"));
    btnGoods = button(this, "btnGoods", "…");
    comCk = new ui::ComboBoxSn(this);
    comCk->setObjectName(QStringLiteral("comCk"));
    btnDel = button(this, "btnDel", "删除(F3)");
    btnSl = button(this, "btnSl", "数量(F4)");
    btnOk = button(this, "btnOk", "确定(F5)");
    btnExit = button(this, "btnExit", "退出(Esc)");
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("赠品名称(F2)："), this));
    bar->addWidget(tzpmc, 1);
    bar->addWidget(btnGoods);
    bar->addWidget(new QLabel(QStringLiteral("选择仓库："), this));
    bar->addWidget(comCk);
    for (auto* b : {btnDel, btnSl, btnOk, btnExit})
        bar->addWidget(b);

    cxGridView = new ui::DataGrid(this);
    cxGridView->setObjectName(QStringLiteral("cxGridView"));
    cxGridView->setColumns({
        {QStringLiteral("g_sn"), QStringLiteral("赠品编号"), {}, true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("赠品名称")},
        {QStringLiteral("dh_zpjf"), QStringLiteral("兑换积分"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
        {QStringLiteral("dh_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
        {QStringLiteral("dh_jf"), QStringLiteral("总积分"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
    });

    RzPanel_Goods = new QFrame(this);
    RzPanel_Goods->setObjectName(QStringLiteral("RzPanel_Goods"));
    RzPanel_Goods->setFrameShape(QFrame::StyledPanel);
    cxGrid6View = new ui::DataGrid(RzPanel_Goods);
    cxGrid6View->setObjectName(QStringLiteral("cxGrid6View"));
    cxGrid6View->setColumns({
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称")},
        {QStringLiteral("g_zpjf"), QStringLiteral("兑换积分"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("款型说明")},
        {QStringLiteral("color_name"), QStringLiteral("颜色")},
        {QStringLiteral("g_sccs"), QStringLiteral("生产厂商")},
        {QStringLiteral("kc_sl"), QStringLiteral("当前库存"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
    });
    btnKhOK = button(RzPanel_Goods, "btnKhOK", "确定(F5)");
    btnKhExit = button(RzPanel_Goods, "btnKhExit", "退出(Esc)");
    auto* gp = new QVBoxLayout(RzPanel_Goods);
    gp->addWidget(cxGrid6View, 1);
    auto* gpb = new QHBoxLayout;
    gpb->addStretch();
    gpb->addWidget(btnKhOK);
    gpb->addWidget(btnKhExit);
    gp->addLayout(gpb);
    // Room for the heading and three gifts above the buttons.
    RzPanel_Goods->setMinimumHeight(160);

    RzPanel_Sl = new QFrame(this);
    RzPanel_Sl->setObjectName(QStringLiteral("RzPanel_Sl"));
    RzPanel_Sl->setFrameShape(QFrame::StyledPanel);
    slName = new QLabel(RzPanel_Sl);
    slOld = new QLabel(RzPanel_Sl);
    txsl = new QSpinBox(RzPanel_Sl);
    txsl->setObjectName(QStringLiteral("txsl"));
    // Negative values can be entered here; btnOk2Click is what turns zero and below away, with a
    // message.
    txsl->setRange(-int(ui::kMaxAmount), int(ui::kMaxAmount));
    btnOk2 = button(RzPanel_Sl, "btnOk2", "确定");
    btnExit2 = button(RzPanel_Sl, "btnExit2", "退出");
    auto* sp = new QFormLayout(RzPanel_Sl);
    sp->addRow(QStringLiteral("商品名称："), slName);
    sp->addRow(QStringLiteral("原数量："), slOld);
    sp->addRow(QStringLiteral("新数量："), txsl);
    auto* spb = new QHBoxLayout;
    spb->addStretch();
    spb->addWidget(btnOk2);
    spb->addWidget(btnExit2);
    sp->addRow(spb);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(bar);
    // While the picker is open it takes most of the height: the clerk chooses among
    // the gifts and the lines below still show a few rows.
    lay->addWidget(RzPanel_Goods, 3);
    lay->addWidget(RzPanel_Sl);
    ui::setFloatingPanel(RzPanel_Sl);   // Enter from the new quantity passes its buttons
    lay->addWidget(cxGridView, 2);

    // Sends a click through run, as the function keys below do, so a button and its key take the
    // same path.
    auto on = [this](QPushButton* b, void (TF_Dhzp::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { run([this, handler] { (this->*handler)(); }); });
    };
    on(btnGoods, &TF_Dhzp::btnGoodsClick);
    on(btnKhOK, &TF_Dhzp::btnKhOKClick);
    on(btnKhExit, &TF_Dhzp::btnKhExitClick);
    on(btnDel, &TF_Dhzp::btnDelClick);
    on(btnSl, &TF_Dhzp::btnSlClick);
    on(btnOk, &TF_Dhzp::btnOkClick);
    on(btnOk2, &TF_Dhzp::btnOk2Click);
    on(btnExit2, &TF_Dhzp::btnExit2Click);
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    connect(chkGk, &QCheckBox::clicked, this, [this] { run([this] { chkGkClick(); }); });
    // Enter in the member entry looks the member up and goes no further: a card read
    // by a scanner must not also move the focus on.
    ui::setScanBox(thybh, [this] { run([this] { thybhEnter(); }); });
    // textEdited fires for typing but not for setText or clear, so writing the chosen gift's name
    // into the box does not filter the picker again.
    connect(tzpmc, &QLineEdit::textEdited, this, [this] { run([this] { tzpmcChange(); }); });
    ui::setSearchBox(tzpmc, [this] { run([this] { tzpmcEnter(); }); });
    cxGrid6View->setKeyBox(tzpmc, docwin::kGoodsCodeFields);
    cxGrid6View->steerFrom(tzpmc);
    connect(cxGrid6View, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnKhOKClick(); }); });
    bindKey(Qt::Key_F2, [this] { tzpmc->setFocus(); });
    bindKey(Qt::Key_F3, [this] { run([this] { btnDelClick(); }); });
    bindKey(Qt::Key_F4, [this] { run([this] { btnSlClick(); }); });
    // While a panel is shown F5 is its 确定 and Esc its 退出: the quantity typed there
    // or the gift highlighted is taken, never an exchange saved without it.
    bindKey(Qt::Key_F5, [this] {
        // btnSlClick leaves an open picker open, so both panels can be visible; the quantity panel
        // is tested first and wins.
        if (RzPanel_Sl->isVisible())
            run([this] { btnOk2Click(); });
        else if (RzPanel_Goods->isVisible())
            run([this] { btnKhOKClick(); });
        else
            run([this] { btnOkClick(); });
    });
    // Closes one layer per press: with both panels open, the first Esc hides the quantity panel,
    // the second the picker, and the third leaves the window.
    bindKey(Qt::Key_Escape, [this] {
        if (RzPanel_Sl->isVisible())
            btnExit2Click();
        else if (RzPanel_Goods->isVisible())
            btnKhExitClick();
        else
            reject();
    });
    bindKey(Qt::Key_F6, [this] {
        // The box is disabled while an ordinary customer is ticked, and the key then does nothing.
        if (thybh->isEnabled())
            thybh->setFocus();
    });
    bindKey(Qt::Key_F7, [this] {
        // setChecked does not emit clicked, so the handler has to be called by hand after the box
        // is flipped.
        chkGk->setChecked(!chkGk->isChecked());
        run([this] { chkGkClick(); });
    });
}

// The label is where the current document number is kept; loading, saving and dropping the draft
// all go by its text.
QString TF_Dhzp::number() const { return gldjh->text(); }

// Puts the window into the state of a new exchange. save() calls it too, so after a finished
// exchange the clerk goes on with a new number in the same window.
void TF_Dhzp::formActivate()
{
    m_picked.clear();
    gldjh->setText(newDhNumber());
    // Unticking from code does not run chkGkClick, so the member entry is cleared and enabled by
    // hand below.
    chkGk->setChecked(false);
    thybh->clear();
    thybh->setEnabled(true);
    tzpmc->clear();
    clearMember();
    // A preset djKind is looked up as if it had been typed. It is not cleared here, so unless it
    // is changed elsewhere the same member is filled in again after a save.
    if (!djKind.isEmpty()) {
        thybh->setText(djKind);
        thybhEnter();
    }
    RzPanel_Sl->hide();
    RzPanel_Goods->hide();
    // With csCgyh on, operators whose loginRSn is not 100001 are offered only the warehouses whose
    // ck_asn contains their loginASn; the others get the full list.
    if (isParaTrue(csCgyh) && loginRSn != QLatin1String("100001"))
        fillCxComboBoxSnWhere(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                              QStringLiteral("where ck_asn like ") + quotedStr(QStringLiteral("%") + loginASn +
                                                                                QStringLiteral("%")),
                              QStringLiteral("id"), QStringLiteral("ck_sn"));
    else
        fillComboBoxSn(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("id"),
                       QStringLiteral("ck_sn"));
    // Falls back to the first warehouse when the default is not in the operator's list, and to no
    // selection when the list is empty. Code that reads currentSn therefore tests the index first.
    if (!comCk->selectText(getDefaultCkName()))
        comCk->setCurrentIndex(comCk->count() > 0 ? 0 : -1);
    // Provisional: loadLines locks the box again if the number already has lines.
    comCk->setEnabled(true);
    loadLines();
}

void TF_Dhzp::clearMember()
{
    m_hySn.clear();
    for (auto* l : {hy_bh, hy_name, hl_name, hy_jf})
        l->clear();
}

// Called after adding, deleting or changing a line, and on activation. Lines are selected by
// number and operator, so lines another operator entered under the same number stay out. Ordering
// by id keeps them in the order of entry, and the inner join hides a line whose goods row is gone.
void TF_Dhzp::loadLines()
{
    openQuerySql(exchangeLines(),
                 QStringLiteral("select a.*,b.g_name from jxc_dhzp a inner join jxc_goods b on a.g_sn=b.g_sn "
                                "where a.gl_djh=?1 and a.a_name=?2 order by a.id"),
                 {{QString(), number()}, {QString(), loginAName}});
    cxGridView->setDataSet(&exchangeLines());
    cxGridView->refresh();
    // The warehouse stays while the document has lines.
    comCk->setEnabled(exchangeLines().recordCount() == 0);
}

// Guards the handlers that read fields of the current line. The active test comes first, so a
// closed dataset is not asked for its rows.
bool TF_Dhzp::hasLine() const { return exchangeLines().active() && exchangeLines().recordCount() > 0 && exchangeLines().currentRow() >= 0; }

// Fills the member labels from the typed number. The old member is cleared first, so a failed
// lookup does not leave another person's name and points on screen. The inner join needs a level
// row in jxc_hyfl, while save() checks jxc_hyxx alone. The row with hy_sn 100001 is excluded in
// both.
void TF_Dhzp::thybhEnter()
{
    clearMember();
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select a.hy_sn,a.hy_bh,a.hy_name,a.hy_jf,b.hl_name from jxc_hyxx a inner join jxc_hyfl b "
                            "on a.hl_sn=b.hl_sn where a.hy_bh=?1 and a.hy_sn<>'100001'"));
    // save() prepares the number in the same way, so both lookups compare the same text.
    q.addParam(replaceSqlChars(thybh->text().trimmed()));
    q.open();
    if (q.eof()) {
        ui::showMsg(QStringLiteral("该会员编号不存在！"));
        thybh->clear();
        thybh->setFocus();
        return;
    }
    m_hySn = q.fieldByName(QStringLiteral("hy_sn")).asString();
    hy_bh->setText(q.fieldByName(QStringLiteral("hy_bh")).asString());
    hy_name->setText(q.fieldByName(QStringLiteral("hy_name")).asString());
    hl_name->setText(q.fieldByName(QStringLiteral("hl_name")).asString());
    hy_jf->setText(q.fieldByName(QStringLiteral("hy_jf")).asString());
    // A hit moves on to the gift entry; a miss returns to the emptied number box for another try.
    tzpmc->setFocus();
}

// Switching to an ordinary customer empties and locks the member entry but keeps the lines already
// added. Those may cost points, which is why save() tests the total again.
void TF_Dhzp::chkGkClick()
{
    if (chkGk->isChecked()) {
        thybh->clear();
        thybh->setEnabled(false);
        clearMember();
    } else {
        thybh->setEnabled(true);
    }
}

// Loads the gifts that have a stock row in the selected warehouse. A gift with a row but no stock
// is still listed, and addGoods refuses it. The query runs anew at each opening, so the stock
// figures are those of that moment.
void TF_Dhzp::openGifts()
{
    openQuerySql(gifts(),
                 QStringLiteral("select a.g_sn,a.g_jm,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_zpjf,b.kc_sl,"
                                "a.g_sptm from jxc_goods a inner join jxc_kcsp b on a.g_sn=b.g_sn where a.g_iszp<>0 "
                                "and a.g_sy<>0 and b.ck_sn=?1 order by a.g_sn"),
                 {{QString(), comCk->currentIndex() >= 0 ? comCk->currentSn() : QString()}});
    cxGrid6View->setDataSet(&gifts());
    cxGrid6View->refresh();
}

void TF_Dhzp::btnGoodsClick()
{
    openGifts();
    // Applies the text already in the box to the fresh rows. It has to follow openGifts, because
    // the filter takes its column positions from the open dataset.
    tzpmcChange();
    RzPanel_Goods->show();
}

// Resolves the search text in three steps: an exact hit in a code field adds the gift at once, a
// partial match opens the picker, and otherwise a message tells why nothing was added.
void TF_Dhzp::tzpmcEnter()
{
    const QString key = tzpmc->text().trimmed();
    if (key.isEmpty())
        return;
    openGifts();
    db::DataSet& g = gifts();
    // Fields are tried in list order, so an exact hit in an earlier field wins over one in a later
    // field.
    for (const QString& field : docwin::kGoodsCodeFields) {
        if (g.locate(field, key, true)) {
            RzPanel_Goods->hide();
            // addGoods works from this code; the name put in the box is for display.
            m_picked = g.fieldByName(QStringLiteral("g_sn")).asString();
            tzpmc->setText(g.fieldByName(QStringLiteral("g_name")).asString());
            addGoods();
            return;
        }
    }
    // The filter must be in place before the visible rows are counted, since the count decides
    // between the picker and the messages.
    tzpmcChange();
    if (cxGrid6View->visibleRowCount() > 0) {
        RzPanel_Goods->show();
        return;
    }
    // Nothing of the warehouse's gifts holds the key: say why the code adds nothing.
    const QString goods = getSqlValue(QStringLiteral("select g_name from jxc_goods where g_sn=?1 or g_sptm=?1 limit 1"),
                                      {{QString(), key}});
    // The gift conditions of openGifts without the warehouse: a hit means the gift exists but is
    // not among those of the selected warehouse. This result is tested before the plain goods
    // name, because a gift is found by both lookups.
    const QString gift = getSqlValue(QStringLiteral("select g_name from jxc_goods where (g_sn=?1 or g_sptm=?1) "
                                                    "and g_iszp<>0 and g_sy<>0 limit 1"),
                                     {{QString(), key}});
    if (!gift.isEmpty())
        ui::showMsg(QStringLiteral("仓库“%1”中没有赠品“%2”！").arg(comCk->currentText(), gift));
    else if (!goods.isEmpty())
        ui::showMsg(QStringLiteral("“%1”不是可兑换的赠品！").arg(goods));
    else
        ui::showMsg(QStringLiteral("没有编号或条码为“%1”的赠品！").arg(key));
    RzPanel_Goods->hide();
}

// Narrows the picker to rows whose short code, name or code contains the text, ignoring case. An
// empty text shows all rows again.
void TF_Dhzp::tzpmcChange()
{
    // Before the gifts are first loaded there is nothing to filter; btnGoodsClick and tzpmcEnter
    // apply the text after loading.
    if (!gifts().active())
        return;
    const QString key = tzpmc->text().trimmed().toUpper();
    if (key.isEmpty()) {
        cxGrid6View->setRowFilter({});
        return;
    }
    db::DataSet* ds = &gifts();
    const int cJm = ds->fieldIndex(QStringLiteral("g_jm"));
    const int cName = ds->fieldIndex(QStringLiteral("g_name"));
    const int cSn = ds->fieldIndex(QStringLiteral("g_sn"));
    // The grid keeps this filter after the call returns, so the key and column positions are
    // captured by value. The positions belong to the column order of the query in openGifts.
    cxGrid6View->setRowFilter([ds, key, cJm, cName, cSn](int row) {
        for (int c : {cJm, cName, cSn})
            if (ds->cellText(row, c).contains(key, Qt::CaseInsensitive))
                return true;
        return false;
    });
    // the grid lands on the gift whose code is the key, else on the first row shown
}

// Takes the highlighted gift. toCurrentRow must succeed before the fields are read, as they come
// from the dataset's current row. With no row shown m_picked stays as it was, and addGoods stops
// if it is empty.
void TF_Dhzp::btnKhOKClick()
{
    db::DataSet& g = gifts();
    if (g.active() && cxGrid6View->visibleRowCount() > 0 && cxGrid6View->toCurrentRow()) {
        m_picked = g.fieldByName(QStringLiteral("g_sn")).asString();
        tzpmc->setText(g.fieldByName(QStringLiteral("g_name")).asString());
    }
    RzPanel_Goods->hide();
    addGoods();
}

void TF_Dhzp::btnKhExitClick() { RzPanel_Goods->hide(); }

// Checks the picked gift and adds it to the document: first that a customer is settled, then the
// gift itself, its stock and its points. It relies on the gifts dataset opened by the caller's
// path and on m_picked.
void TF_Dhzp::addGoods()
{
    auto forget = [this] {
        tzpmc->clear();
        m_picked.clear();
    };
    if (!chkGk->isChecked() && thybh->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("请先选择会员！"));
        forget();
        return;
    }
    db::DataSet& g = gifts();
    // The dataset may stand on another row after filtering or searching; locating the code again
    // makes the stock and points read below those of the picked gift.
    if (m_picked.isEmpty() || !g.active() || g.isEmpty() || !g.locate(QStringLiteral("g_sn"), m_picked))
        return;
    // At least one whole piece must be in stock: 0.5 is refused, 1 passes.
    if (g.fieldByName(QStringLiteral("kc_sl")).asFloat() < 1) {
        ui::showMsg(QStringLiteral("该赠品数量不足，不能兑换！"));
        forget();
        return;
    }
    // An ordinary customer has no points to pay with, so only gifts priced at 0 pass. This refusal
    // leaves the text and the pick in place, unlike the two above.
    if (chkGk->isChecked() && g.fieldByName(QStringLiteral("g_zpjf")).asFloat() != 0) {
        ui::showMsg(QStringLiteral("普通顾客只能兑换积分为0的商品！"));
        return;
    }
    // The label takes the returned number before loadLines runs, because loadLines selects by the
    // label. In the other order a changed number would show the lines of the old one.
    gldjh->setText(addDhzpGift(number(), m_picked));
    loadLines();
    forget();
}

void TF_Dhzp::btnDelClick()
{
    if (!hasLine())
        return;
    if (!ui::askDestroying(QStringLiteral("您确定要删除赠品信息吗！")))
        return;
    // Deletes by the line's id, so another line with the same gift is untouched. When the last
    // line goes, loadLines unlocks the warehouse.
    deleteDhzpLine(exchangeLines().fieldByName(QStringLiteral("id")).asInteger());
    loadLines();
}

void TF_Dhzp::btnSlClick()
{
    if (!hasLine())
        return;
    slName->setText(exchangeLines().fieldByName(QStringLiteral("g_name")).asString());
    // The quantity box holds whole numbers, so a fraction is cut off: 2.7 would open as 2.
    const int old = int(exchangeLines().fieldByName(QStringLiteral("dh_sl")).asFloat());
    slOld->setText(QString::number(old));
    txsl->setValue(old);
    RzPanel_Sl->show();
    txsl->setFocus();
    txsl->selectAll();
}

void TF_Dhzp::btnOk2Click()
{
    if (!hasLine())
        return;
    // The panel stays open after the message, so the quantity can be corrected on the spot.
    if (txsl->value() <= 0) {
        ui::showMsg(QStringLiteral("数量必须大于0！"));
        return;
    }
    // Noted before loadLines rereads the lines, so the highlight can be put back where it was.
    const int row = exchangeLines().currentRow();
    setDhzpQty(exchangeLines().fieldByName(QStringLiteral("id")).asInteger(), txsl->value());
    loadLines();
    cxGridView->setCurrentViewRow(row);
    RzPanel_Sl->hide();
}

void TF_Dhzp::btnExit2Click() { RzPanel_Sl->hide(); }

void TF_Dhzp::btnOkClick() { save(); }

// Checks the whole document again before writing, since the member or the ordinary-customer tick
// may have changed after the lines were added. Returns false without calling saveDhd when there
// are no lines or a check fails.
bool TF_Dhzp::save()
{
    if (!exchangeLines().active() || exchangeLines().isEmpty())
        return false;
    const DhTotals t = dhTotals(number());
    const QString card = replaceSqlChars(thybh->text().trimmed());
    if (chkGk->isChecked() && t.jf != 0) {
        ui::showMsg(QStringLiteral("您只能兑换积分为0的商品！"));
        return false;
    }
    QString hySn;
    if (!chkGk->isChecked()) {
        if (card.isEmpty()) {
            ui::showMsg(QStringLiteral("请选择会员！"));
            return false;
        }
        db::DataSet m(&ADOConn());
        // Reads the points anew instead of trusting the label, which shows them as they were at
        // lookup. If several rows share the number, the one with the lowest id counts. A balance
        // equal to the total is enough: 100 covers 100, 99.5 does not.
        m.setSql(QStringLiteral("select hy_sn,hy_jf from jxc_hyxx where hy_bh=?1 and hy_sn<>'100001' order by id limit 1"));
        m.addParam(card);
        m.open();
        if (m.eof()) {
            ui::showMsg(QStringLiteral("该会员编号不存在！"));
            return false;
        }
        // Points with a fraction compare as numbers.
        if (m.fields(1).asFloat() < t.jf) {
            ui::showMsg(QStringLiteral("积分不足，不能兑换！"));
            return false;
        }
        hySn = m.fields(0).asString();
    }
    // hySn is still empty for an ordinary customer, which is how saveDhd is told there is no
    // member.
    saveDhd(number(), hySn, comCk->currentIndex() >= 0 ? comCk->currentSn() : QString());
    ui::showMsg(QStringLiteral("赠品兑换成功！"));
    formActivate();
    return true;
}

// Draft lines are already in the table while the window is open, so closing must either save or
// delete them; both actions are handed to settleUnsaved. The result of save() is not passed on.
// After a successful save the dataset already holds the lines of the next number.
bool TF_Dhzp::formCloseQuery()
{
    return docwin::settleUnsaved(this, exchangeLines(), [this] { save(); }, [this] { deleteDhzpDraft(number()); });
}

// Releases the shared datasets from the two grids before the base class finishes closing.
void TF_Dhzp::done(int r)
{
    docwin::releaseData({cxGridView, cxGrid6View}, {"Q_Dhzp", "Q_GoodsCX"});
    ui::BaseForm::done(r);
}
