/*
 * Prices one goods line of a sale and writes it to the slip or the basket, and offers a small
 * picker for the six sale prices of the goods. formActivate fills the boxes from the globals
 * selGSn and editMode, typing in a price, rate, quantity, tax or total box recalculates the
 * figures that hang on it, and btnOKClick checks the result and stores it. The boxes themselves
 * hold the working figures, so rounding done by put() carries into whatever v() reads next. The
 * picker finds its calling dialog through seleFlag and the global form pointers, so seleFlag has
 * to be set before it opens.
 */
#include "sales/tf_spxs_sele.h"
#include "sales/sales_parts.h"
#include "sales/spxs_slip.h"
#include "sales/tf_spxs.h"
#include "sales/tf_xsth_sele.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/doc_total.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// TF_Price reads the goods through this pointer and writes the picked price back through it,
// testing it for null both times.
TF_Spxs_Sele* F_Spxs_Sele = nullptr;
TF_Price* F_Price = nullptr;

namespace {

using salesparts::kBasket;

// No validator is set here, so the box accepts any text. For the rate and the quantity, btnOKClick
// refuses the 0 that unreadable text turns into.
QLineEdit* numberBox(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TF_Spxs_Sele::TF_Spxs_Sele(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxs_Sele"));
    setWindowTitle(QStringLiteral("商品信息(商品销售)"));
    resize(620, 460);
    auto* root = new QVBoxLayout(this);
    m_goods = new QLabel(this);
    m_goods->setWordWrap(true);
    root->addWidget(m_goods);
    auto* g = new QGridLayout;
    m_stock = new QLabel(this);
    m_stock->setObjectName(QStringLiteral("kcsl"));
    g->addWidget(new QLabel(QStringLiteral("当前库存："), this), 0, 0);
    g->addWidget(m_stock, 0, 1);

    auto* priceLabel = new QLabel(QStringLiteral("参考售价："), this);
    g->addWidget(priceLabel, 1, 0);
    auto* priceRow = new QHBoxLayout;
    m_price = numberBox(this, "tgsj");
    priceRow->addWidget(m_price);
    m_priceBtn = new QPushButton(QStringLiteral("…"), this);
    // A QDialog presses an auto-default button on Enter. Switching that off here and on the other
    // buttons keeps Enter in a box from opening the picker or confirming the line.
    m_priceBtn->setAutoDefault(false);
    m_priceBtn->setMaximumWidth(28);
    priceRow->addWidget(m_priceBtn);
    g->addLayout(priceRow, 1, 1);
    auto* rateLabel = new QLabel(QStringLiteral("打折率："), this);
    g->addWidget(rateLabel, 1, 2);
    m_rate = numberBox(this, "tdzl");
    g->addWidget(m_rate, 1, 3);
    auto* afterLabel = new QLabel(QStringLiteral("折后价："), this);
    g->addWidget(afterLabel, 1, 4);
    m_after = new QLabel(this);
    m_after->setObjectName(QStringLiteral("lzhj"));
    g->addWidget(m_after, 1, 5);
    // formActivate shows or hides these widgets as one group, captions included, so a widget added
    // to the group must join the list as well.
    m_rateWidgets = {rateLabel, m_rate, afterLabel, m_after};

    g->addWidget(new QLabel(QStringLiteral("数量："), this), 2, 0);
    m_qty = numberBox(this, "tsl");
    g->addWidget(m_qty, 2, 1);
    auto* taxLabel = new QLabel(QStringLiteral("税率："), this);
    g->addWidget(taxLabel, 2, 2);
    auto* taxRow = new QHBoxLayout;
    m_tax = numberBox(this, "ttax");
    taxRow->addWidget(m_tax);
    auto* pct = new QLabel(QStringLiteral("%"), this);
    taxRow->addWidget(pct);
    g->addLayout(taxRow, 2, 3);
    auto* taxPriceLabel = new QLabel(QStringLiteral("含税单价："), this);
    g->addWidget(taxPriceLabel, 2, 4);
    m_taxPrice = numberBox(this, "ttaxdj");
    g->addWidget(m_taxPrice, 2, 5);
    m_taxWidgets = {taxLabel, m_tax, pct, taxPriceLabel, m_taxPrice};

    auto* totalLabel = new QLabel(QStringLiteral("总计："), this);
    // No member points to this label; formActivate finds it by this name, so the two strings must
    // stay the same.
    totalLabel->setObjectName(QStringLiteral("lzj"));
    g->addWidget(totalLabel, 3, 0);
    auto* totalRow = new QHBoxLayout;
    m_total = numberBox(this, "tzje");
    totalRow->addWidget(m_total);
    totalRow->addWidget(new QLabel(QStringLiteral("元"), this));
    g->addLayout(totalRow, 3, 1);
    auto* retailLabel = new QLabel(QStringLiteral("零售价："), this);
    g->addWidget(retailLabel, 3, 2);
    m_retail = numberBox(this, "tlsj");
    g->addWidget(m_retail, 3, 3);
    m_retailWidgets = {retailLabel, m_retail};
    root->addLayout(g);

    m_history = std::make_unique<spxs::HistoryTabs>(this);
    m_tabs = m_history->tabs();
    root->addWidget(m_tabs, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_priceBtn, &QPushButton::clicked, this, [this] { run([this] { btnPriceClick(); }); });
    // textEdited fires for typing but not for setText, so a handler can rewrite the other boxes
    // without setting off their handlers in turn.
    connect(m_rate, &QLineEdit::textEdited, this, [this] { tdzlChange(); });
    connect(m_price, &QLineEdit::textEdited, this, [this] { tgsjChange(); });
    connect(m_qty, &QLineEdit::textEdited, this, [this] { tslChange(); });
    connect(m_tax, &QLineEdit::textEdited, this, [this] { ttaxChange(); });
    connect(m_taxPrice, &QLineEdit::textEdited, this, [this] { ttaxdjKeyUp(); });
    connect(m_total, &QLineEdit::textEdited, this, [this] { tzjeKeyUp(); });
    // An earlier sale supplies price and quantity, while the discount and tax rates stay as
    // entered. put() raises no textEdited, so the dependent figures are refreshed by an explicit
    // call.
    connect(m_history->history(), &ui::DataGrid::rowDoubleClicked, this, [this](int row) {
        db::DataSet* q = m_history->history()->dataSet();
        put(m_price, q->cell(row, q->fieldIndex(QStringLiteral("ls_dj"))).toDouble());
        put(m_qty, q->cell(row, q->fieldIndex(QStringLiteral("ls_sl"))).toDouble());
        setLabelCaption();
    });
    // A quote supplies only a price, so the quantity already entered is kept.
    connect(m_history->quotes(), &ui::DataGrid::rowDoubleClicked, this, [this](int row) {
        db::DataSet* q = m_history->quotes()->dataSet();
        put(m_price, q->cell(row, q->fieldIndex(QStringLiteral("kb_bj"))).toDouble());
        setLabelCaption();
    });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

// Defined here because the header only forward-declares spxs::HistoryTabs, and unique_ptr needs
// the complete type to delete it.
TF_Spxs_Sele::~TF_Spxs_Sele() = default;

double TF_Spxs_Sele::v(const QLineEdit* e) const { return e->text().trimmed().toDouble(); }

// Prices and rates show four decimals; the line's total is money, to the cent.
void TF_Spxs_Sele::put(QLineEdit* e, double value)
{
    // The rounded text is what v() reads later: 100 / 3 put into the price box comes back as
    // 33.3333.
    e->setText(db::numberToText(e == m_total ? lineMoney(value) : db::roundHalfAway(value, 4)));
}

// Fills the boxes in layers: defaults from the goods record first, then the values of editMode on
// top, and last setLabelCaption, which derives the discounted price, the taxed price and the total
// from what is left in the boxes.
void TF_Spxs_Sele::formActivate()
{
    m_loading = QStringLiteral("1");
    m_totalTyped.clear();
    m_tabs->setCurrentIndex(0);
    m_ckSn = spxs::slipWarehouse();
    m_khSn = spxs::slipCustomer();
    const QString type = getKhType(m_khSn);
    m_gSn = selGSn;
    // The row arrives in DM().QuerySelect, which TF_Price::formActivate uses too, so every field
    // needed is copied out before the query is closed.
    openSelectSql(QStringLiteral("select * from jxc_goods where g_sn=?1"), {{QString(), m_gSn}});
    db::DataSet& gq = DM().QuerySelect;
    // Goods that are not found give empty strings, which turn into prices of 0 instead of a read
    // from an empty result.
    auto f = [&gq](const char* n) { return gq.isEmpty() ? QString() : gq.fieldByName(QString::fromLatin1(n)).asString(); };
    // The name is kept in a member because goodsName() hands it to the price picker after the
    // query is closed.
    m_gName = f("g_name");
    m_goods->setText(QStringLiteral("商品编号：%1　商品名称：%2　作者：%3　单位：%4　出版商：%5　备注：%6")
                         .arg(m_gSn, m_gName, f("gg_name"), f("dw_name"), f("color_name"), f("g_bz")));
    // The fourth character of the customer type picks the price level: "1003" takes g_sj3. Type
    // "1000", a shorter type or a fourth character outside 1 to 5 keeps the preset g_sj.
    double price = f("g_sj").toDouble();
    if (type != QLatin1String("1000") && type.size() >= 4 && type.at(3) >= QLatin1Char('1') && type.at(3) <= QLatin1Char('5'))
        price = f(QStringLiteral("g_sj%1").arg(type.at(3)).toLatin1().constData()).toDouble();
    const double lsj = f("g_lsj").toDouble();
    m_jj = f("g_jj").toDouble();
    gq.close();
    m_stock->setText(getKcsl(m_ckSn, m_gSn));
    put(m_price, price);
    put(m_rate, 1);
    put(m_retail, lsj);
    put(m_total, price);
    put(m_qty, 1);
    m_after->setText(db::numberToText(price));
    put(m_tax, 0);
    // Only a new line takes the default tax rate, and, with csXsdj at "1", the price getKhPrice
    // returns for this customer in place of the level price.
    if (editMode == QLatin1String("spxs_add")) {
        put(m_tax, csTax.toDouble());
        if (csXsdj == QLatin1String("1"))
            put(m_price, getKhPrice(m_khSn, m_gSn).toDouble());
    } else {
        db::DataSet& src = spxs::lineSource(editMode);
        // Basket rows and slip lines hold the same columns under different prefixes, so "dj" is
        // read as ts_dj for "spxs_modi" and as ls_dj otherwise.
        const QString p = editMode == QLatin1String("spxs_modi") ? QStringLiteral("ts_") : QStringLiteral("ls_");
        auto col = [&src, &p](const char* n) { return src.fieldByName(p + QString::fromLatin1(n)).asFloat(); };
        put(m_price, col("dj"));
        put(m_rate, col("dzl"));
        put(m_qty, col("sl"));
        put(m_tax, col("tax"));
        put(m_taxPrice, col("taxdj"));
        put(m_retail, col("lsj"));
    }
    // Lifts the lock that the csXgdj check below may have set at an earlier activation.
    m_price->setEnabled(true);
    m_priceBtn->setEnabled(true);
    // The stored total is not loaded; it is worked out again here from price, rate, tax and
    // quantity.
    setLabelCaption();
    m_loading = QStringLiteral("0");

    m_history->load(m_gSn, m_khSn);
    m_qty->setFocus();
    dlgResult.clear();

    for (QWidget* w : m_retailWidgets)
        w->setVisible(isParaTrue(csLsj));
    m_price->setVisible(qxShowSj);
    m_priceBtn->setVisible(qxShowSj);
    // The price may be seen but not changed. The picker button is locked along with the box, since
    // a pick writes into that box.
    if (qxShowSj && !isParaTrue(csXgdj)) {
        m_price->setEnabled(false);
        m_priceBtn->setEnabled(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(m_rate), static_cast<QWidget*>(m_after), static_cast<QWidget*>(m_total)})
        w->setVisible(qxShowSj);
    findChild<QLabel*>(QStringLiteral("lzj"))->setVisible(qxShowSj);
    m_tax->setVisible(qxShowSj);
    m_taxPrice->setVisible(qxShowSj);
    const bool tax = checkParaQx(csHs, QStringLiteral("xs"));
    for (QWidget* w : m_taxWidgets)
        w->setVisible(tax);
    for (QWidget* w : m_rateWidgets)
        w->setVisible(isParaTrue(csJhzk));
}

// Works forward from price, rate, tax and quantity. Price 100, rate 0.9, tax 13 and quantity 2
// give 90 after discount, a taxed price of 113 and a total of 0.9 * 113 * 2 = 203.4. The
// discounted price is shown before tax, the total includes it.
void TF_Spxs_Sele::setLabelCaption()
{
    // btnOKClick sets state 2 while it rewrites the boxes. State 1, set during loading, must not
    // stop this method, because formActivate calls it in that state.
    if (m_loading == QLatin1String("2"))
        return;
    const double price = v(m_price), rate = v(m_rate);
    m_after->setText(db::numberToText(db::roundHalfAway(rate * price, 4)));
    const double taxPrice = (v(m_tax) / 100 + 1) * price;
    put(m_taxPrice, taxPrice);
    put(m_total, rate * taxPrice * v(m_qty));
}

// A rate of 0 leaves the figures alone, so typing "0.85" does not blank the total at "0" and "0.";
// the first recalculation comes at "0.8".
void TF_Spxs_Sele::tdzlChange()
{
    if (v(m_rate) != 0)
        setLabelCaption();
}

void TF_Spxs_Sele::tgsjChange()
{
    if (m_totalTyped == QLatin1String("1")) {
        m_totalTyped.clear();
        return;
    }
    setLabelCaption();
}

// Quantity affects neither unit price, so only the total changes. It is built on the taxed price
// as shown in its box.
void TF_Spxs_Sele::tslChange() { put(m_total, v(m_rate) * v(m_taxPrice) * v(m_qty)); }

// Keeps the untaxed price and moves the taxed one: price 100 with the tax changed to 13 gives 113.
// The discounted price is free of tax and needs no update.
void TF_Spxs_Sele::ttaxChange()
{
    if (m_loading == QLatin1String("2"))
        return;
    put(m_taxPrice, (v(m_tax) / 100 + 1) * v(m_price));
    put(m_total, v(m_rate) * v(m_taxPrice) * v(m_qty));
}

// The reverse of ttaxChange: a typed taxed price of 113 at 13 percent gives a price of 100. With
// no tax the two prices are equal. The taxed price box is not rewritten, which would disturb the
// typing.
void TF_Spxs_Sele::ttaxdjKeyUp()
{
    const double tax = v(m_tax), taxPrice = v(m_taxPrice);
    put(m_price, tax <= 0 ? taxPrice : taxPrice / (tax / 100 + 1));
    put(m_total, v(m_rate) * taxPrice * v(m_qty));
}

// Works backward from a typed total, which is itself left as typed. Without discounts the unit
// price absorbs it and tax drops to 0: 100 for 3 pieces gives 33.3333. A quantity of 0 changes no
// other box, as there is nothing to divide by.
void TF_Spxs_Sele::tzjeKeyUp()
{
    if (m_loading == QLatin1String("1"))
        return;
    const double total = v(m_total), qty = v(m_qty);
    if (!isParaTrue(csJhzk)) {
        if (qty != 0) {
            put(m_price, total / qty);
            put(m_tax, 0);
            put(m_taxPrice, v(m_price));
        }
    } else if (qty != 0 && v(m_taxPrice) != 0) {
        // With discounts in use the rate absorbs the total and the prices stay: 180 for 2 pieces
        // at a taxed price of 100 gives a rate of 0.9.
        put(m_rate, total / (v(m_taxPrice) * qty));
        m_after->setText(db::numberToText(db::roundHalfAway(v(m_rate) * v(m_price), 4)));
    }
    m_totalTyped = QStringLiteral("1");
}

void TF_Spxs_Sele::btnPriceClick()
{
    m_price->setFocus();
    // TF_Price reads this flag both when it opens and when a price is picked, so it must stay set
    // until showModal returns.
    seleFlag = QStringLiteral("spxs");
    ui::keptForm(F_Price)->showModal();
    seleFlag.clear();
}

// Each failed check returns before the first write and leaves the dialog open with the entries
// intact.
bool TF_Spxs_Sele::btnOKClick()
{
    const double rate = v(m_rate), qty = v(m_qty);
    if (rate <= 0) {
        ui::showMsg(QStringLiteral("打折率错误，重新输入！"));
        return false;
    }
    // Empty or unreadable text counts as 0 and stops here too, so the division by qty further down
    // has a divisor.
    if (qty == 0) {
        ui::showMsg(QStringLiteral("数量不能为0，重新输入！"));
        return false;
    }
    if (!ui::checkAmountBox(m_total, QStringLiteral("总计")))
        return false;
    // An empty minimum reads as 0: no minimum.
    if (rate < csZdzk.toDouble()) {
        ui::showMsg(QStringLiteral("商品的最低折扣为：“") + csZdzk + QStringLiteral("”，") + QStringLiteral("\r\n\r\n") +
                    QStringLiteral("打折率不能低于最低折扣！"));
        return false;
    }
    // Compares with the stock shown when the dialog was filled. With csKc off a shortage is
    // refused; with it on the user may agree to go below zero.
    if (qty > m_stock->text().toDouble()) {
        if (!isParaTrue(csKc)) {
            ui::showMsg(QStringLiteral("库存数量小于销售数量，不能出库！"));
            return false;
        }
        if (!ui::askYesNo(QStringLiteral("库存数量小于销售数量，销售后将产生负库存，继续销售吗?")))
            return false;
    }
    // The discounted price before tax is compared, and an equal price asks as well: a price of 50
    // at rate 0.8 against a purchase price of 40 brings up the question.
    if (rate * v(m_price) <= m_jj && !ui::askYesNo(QStringLiteral("打折后售价小于进价，继续销售吗?")))
        return false;
    // The cost is taken for this goods in the slip's warehouse; it is also stored with the line
    // below.
    const double cost = getCbj(m_gSn, m_ckSn);
    if (rate * v(m_price) <= cost && !ui::askYesNo(QStringLiteral("该商品销售价格低于其成本价格，是否继续销售?")))
        return false;
    // With discounts in use, a total typed over a price of 0 cannot be turned into a rate. The
    // price is derived here instead, at rate 1 and without tax: a total of 50 for 4 pieces gives
    // 12.5.
    if (v(m_total) > 0 && v(m_price) == 0) {
        m_loading = QStringLiteral("2");
        put(m_rate, 1);
        put(m_tax, 0);
        put(m_price, v(m_total) / qty);
        put(m_taxPrice, v(m_price));
        m_loading = QStringLiteral("0");
    }
    // Read again from the boxes, because the block above may have replaced price, rate and tax
    // since the checks.
    const double price = v(m_price), r = v(m_rate), tax = v(m_tax), taxPrice = v(m_taxPrice);
    // The total from the box is stored, not the product of the other figures: 3 pieces at 33.3333
    // make 99.9999 while the line keeps its 100. The untaxed product goes to splitLineTotal only
    // as its second argument.
    const double total = lineMoney(v(m_total));
    const auto [je, taxje] = splitLineTotal(total, price * qty * r, tax);
    const bool modi = editMode == QLatin1String("spxs_modi");
    if (editMode == QLatin1String("spxs") || editMode == QLatin1String("spxs_modish")) {
        db::DataSet& src = spxs::lineSource(editMode);
        const bool spck = isParaTrue(csSpck);
        // The values follow the order of the numbered placeholders, so a new column needs its
        // value at the matching position. ls_cksl gets 0 when csSpck is on and the full quantity
        // otherwise.
        execSql(QStringLiteral("update jxc_lsxssp set ls_dj=?2,ls_sl=?3,ls_zje=?4,ls_dzl=?5,ls_je=?6,ls_tax=?7,"
                               "ls_taxdj=?8,ls_taxje=?9,ls_lsj=?10,ls_cksl=?11,ls_cbj=?12,ls_zcb=?13 where id=?1"),
                {{QString(), src.fieldByName(QStringLiteral("id")).asInteger()}, {QString(), price}, {QString(), qty},
                 {QString(), total}, {QString(), r}, {QString(), je}, {QString(), tax}, {QString(), taxPrice},
                 {QString(), taxje}, {QString(), v(m_retail)}, {QString(), spck ? 0.0 : qty}, {QString(), cost},
                 {QString(), lineMoney(cost * qty)}});
        // Reads the lines again so the data set holds the new figures.
        src.requery();
    } else if (editMode == QLatin1String("spxs_add") || modi) {
        // These eleven values fill ?1 to ?11 of both basket statements; each branch appends its
        // own from ?12 on. A value added here shifts the numbers in both.
        const Params vals{{QString(), price}, {QString(), qty},      {QString(), total},       {QString(), r},
                          {QString(), je},    {QString(), tax},      {QString(), taxPrice},    {QString(), taxje},
                          {QString(), v(m_retail)}, {QString(), cost}, {QString(), lineMoney(cost * qty)}};
        db::DataSet& basket = DM().Q(kBasket);
        if (modi) {
            Params p = vals;
            p.append({QString(), basket.fieldByName(QStringLiteral("id")).asInteger()});
            execSql(QStringLiteral("update jxc_tempspxf set ts_dj=?1,ts_sl=?2,ts_zje=?3,ts_dzl=?4,ts_je=?5,ts_tax=?6,"
                                   "ts_taxdj=?7,ts_taxje=?8,ts_lsj=?9,ts_cbj=?10,ts_zcb=?11 where id=?12"),
                    p);
        } else {
            Params p = vals;
            p.append({QString(), m_gSn});
            p.append({QString(), loginAName});
            // The row is stored under the login name, and the empty t_zp sets it apart from the
            // rows the gift dialog inserts with a mark.
            execSql(QStringLiteral("insert into jxc_tempspxf (ts_dj,ts_sl,ts_zje,ts_dzl,ts_je,ts_tax,ts_taxdj,ts_taxje,"
                                   "ts_lsj,ts_cbj,ts_zcb,g_sn,a_name,t_zp) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,"
                                   "?12,?13,'')"),
                    p);
        }
        // Adding works without an open basket, so the requery is tied to the data set being
        // active.
        if (basket.active())
            basket.requery();
    }
    accept();
    return true;
}

bool TF_Spxs_Sele::formCloseQuery()
{
    // Lets go of the history and quotes, which the next formActivate loads again, and then allows
    // the close.
    m_history->release();
    return true;
}

TF_Price::TF_Price(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Price"));
    setWindowTitle(QStringLiteral("商品售价选择"));
    auto* root = new QVBoxLayout(this);
    m_goods = new QLabel(this);
    root->addWidget(m_goods);
    auto* g = new QGridLayout;
    // The position in this list is the price level: it is also the index of the box, the argument
    // of pick() and the column order of the query in formActivate.
    const char* labels[6] = {"0.预设售价：", "1.一级批发价：", "2.二级批发价：", "3.三级批发价：", "4.四级批发价：",
                             "5.五级批发价："};
    for (int i = 0; i < 6; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i, 0);
        m_boxes[i] = new QLineEdit(this);
        m_boxes[i]->setReadOnly(true);
        // QLineEdit has no double-click signal, so the event is caught in eventFilter.
        m_boxes[i]->installEventFilter(this);
        g->addWidget(m_boxes[i], i, 1);
        auto* b = new QPushButton(QStringLiteral("选择"), this);
        b->setAutoDefault(false);
        g->addWidget(b, i, 2);
        connect(b, &QPushButton::clicked, this, [this, i] { pick(i); });
    }
    root->addLayout(g);
    root->addWidget(new QLabel(QStringLiteral("双击价格或点\r\r击对应的按钮\r\r选择价格"), this));
    auto* quit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    quit->setAutoDefault(false);
    root->addWidget(quit);
    connect(quit, &QPushButton::clicked, this, &QDialog::close);
}

void TF_Price::formActivate()
{
    // The sales line dialog calls with seleFlag "spxs", the return line dialog otherwise.
    QString gSn, gName;
    if (seleFlag == QLatin1String("spxs")) {
        gSn = F_Spxs_Sele ? F_Spxs_Sele->goodsSn() : QString();
        gName = F_Spxs_Sele ? F_Spxs_Sele->goodsName() : QString();
    } else if (F_Xsth_Sele) {
        gSn = F_Xsth_Sele->goodsSn();
        gName = F_Xsth_Sele->gname->text();
    }
    m_goods->setText(gSn + QStringLiteral("　") + gName);
    // The column order must match the boxes, as field i goes into box i: g_sj into box 0, g_sj3
    // into box 3. If no goods match, the boxes are cleared so no price of earlier goods remains.
    openSelectSql(QStringLiteral("select g_sj,g_sj1,g_sj2,g_sj3,g_sj4,g_sj5 from jxc_goods where g_sn=?1"),
                  {{QString(), gSn}});
    db::DataSet& q = DM().QuerySelect;
    for (int i = 0; i < 6; ++i)
        m_boxes[i]->setText(q.isEmpty() ? QString() : q.fields(i).asString());
    q.close();
}

bool TF_Price::eventFilter(QObject* obj, QEvent* ev)
{
    // Returning true consumes the double-click once the price is taken; other events go on to the
    // base class.
    if (ev->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 6; ++i)
            if (obj == m_boxes[i]) {
                pick(i);
                return true;
            }
    return ui::BaseForm::eventFilter(obj, ev);
}

void TF_Price::pick(int level)
{
    if (seleFlag == QLatin1String("spxs")) {
        if (F_Spxs_Sele) {
            // setText raises no textEdited, so tgsjChange is called explicitly to have the dialog
            // react as it does to typing.
            F_Spxs_Sele->tgsj()->setText(m_boxes[level]->text());
            F_Spxs_Sele->tgsjChange();
        }
    } else if (F_Xsth_Sele) {
        F_Xsth_Sele->tgsj->setText(m_boxes[level]->text());
        F_Xsth_Sele->tgsjChange();
    }
    accept();
}
