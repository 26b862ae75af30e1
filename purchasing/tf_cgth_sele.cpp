/*
 * Builds the dialog that edits one return line: price, quantity, tax rate and tax-inclusive price,
 * with two history grids to copy figures from. Opening it runs formActivate, which reads the goods
 * row, picks a default price, fills the history queries and then loads the figures that editMode
 * asks for. Price, rate and tax-inclusive price are linked by their change handlers, and
 * m_coupling keeps code that sets several of them from setting off those handlers. btnOKClick
 * checks the quantity against the stock read at activation, then writes to the return table or the
 * basket, again by editMode, and requeries the dataset behind it.
 */
#include "purchasing/tf_cgth_sele.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "purchasing/cgth_doc.h"
#include "platform/ui/figure_limits.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Cgth_Sele* F_Cgth_Sele = nullptr;

namespace {
constexpr int kPricePlaces = 6;

// A price box takes a price to the six places a receipt's price keeps (27.345 stays
// 27.345, so three of them come to the 82.04 the receipt charged), shown without the
// zeros past its cents.
class PriceBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    QString textFromValue(double v) const override { return ui::formatNumber(v, ui::kPriceFormat); }
};

QDoubleSpinBox* numberBox(QWidget* parent, const QString& name, int decimals)
{
    // The number of decimals picks the class: a box asked for six places gets the trimmed display
    // of PriceBox, any other count a plain spin box.
    auto* s = decimals == kPricePlaces ? new PriceBox(parent) : new QDoubleSpinBox(parent);
    s->setObjectName(name);
    ui::takeAmounts(s, -ui::kMaxAmount, decimals);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return s;
}
using dmq::p;
} // namespace

TF_Cgth_Sele::TF_Cgth_Sele(QWidget* parent)
    : docwin::ReturnLineDialog(QStringLiteral("TF_Cgth_Sele"), QStringLiteral("商品信息(采购退货)"), parent)
{
    QGridLayout* grid = goodsGrid();
    tgpjjj = numberBox(this, QStringLiteral("tgpjjj"), kPricePlaces);
    tgpjjj->setPrefix(QStringLiteral("￥"));
    tsl = numberBox(this, QStringLiteral("tsl"), 2);
    ttax = numberBox(this, QStringLiteral("ttax"), 4);
    ttaxdj = numberBox(this, QStringLiteral("ttaxdj"), kPricePlaces);
    auto* priceCaption = new QLabel(QStringLiteral("退货单价："), this);
    auto* taxCaption = new QLabel(QStringLiteral("税率："), this);
    auto* pct = new QLabel(QStringLiteral("%"), this);
    auto* taxdjCaption = new QLabel(QStringLiteral("含税单价："), this);
    grid->addWidget(priceCaption, 4, 0);
    grid->addWidget(tgpjjj, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("数量："), this), 4, 2);
    grid->addWidget(tsl, 4, 3);
    auto* taxBox = new QHBoxLayout;
    taxBox->addWidget(ttax);
    taxBox->addWidget(pct);
    grid->addWidget(taxCaption, 5, 0);
    grid->addLayout(taxBox, 5, 1);
    grid->addWidget(taxdjCaption, 5, 2);
    grid->addWidget(ttaxdj, 5, 3);
    // Captions are kept in these lists beside their boxes, so that formActivate shows or hides a
    // label together with its field.
    m_taxWidgets = {taxCaption, ttax, pct, taxdjCaption, ttaxdj};
    m_priceWidgets = {priceCaption, tgpjjj};

    using ui::Summary;
    const QString m = QStringLiteral("0.00");
    // The two query names here must match the ones formActivate opens and the double-click
    // handlers read. The quotes come second, which makes them tab index 1 there.
    addHistory({QStringLiteral("cxGridView"), QStringLiteral("Q_JhLs"), QStringLiteral("该商品进货记录"),
                {{QStringLiteral("j_jhrq"), QStringLiteral("供货日期")},
                 {QStringLiteral("j_sn"), QStringLiteral("单据号")},
                 {QStringLiteral("jh_dj"), QStringLiteral("采购单价"), m, true, 0, Summary::None, true},
                 {QStringLiteral("jh_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, Summary::None, true},
                 {QStringLiteral("jh_zje"), QStringLiteral("总金额"), m, true, 0, Summary::None, true}}},
               {QStringLiteral("cxGrid1View"), QStringLiteral("Q_Zjbj"), QStringLiteral("报价记录"),
                {{QStringLiteral("gb_bjrq"), QStringLiteral("报价日期")},
                 {QStringLiteral("gb_bj"), QStringLiteral("报价"), m, true, 0, Summary::None, true},
                 {QStringLiteral("g_jj"), QStringLiteral("预设进价"), m, true, 0, Summary::None, true},
                 {QStringLiteral("g_sj"), QStringLiteral("预设售价"), m, true, 0, Summary::None, true},
                 {QStringLiteral("u_name"), QStringLiteral("报价人")},
                 {QStringLiteral("gb_note"), QStringLiteral("备注")}}});
    // Aliases of base class members, not widgets of their own. The connects below dereference
    // them, so they have to be set first.
    historyPages = historyTabs;
    cxGridView = historyGrid;
    cxGrid1View = quoteGrid;

    // valueChanged fires for setValue in code as well as for typing, which is why every handler
    // reached from here tests m_coupling.
    connect(tgpjjj, &QDoubleSpinBox::valueChanged, this, [this] { tgpjjjPropertiesChange(); });
    connect(ttax, &QDoubleSpinBox::valueChanged, this, [this] { ttaxPropertiesChange(); });
    connect(ttaxdj, &QDoubleSpinBox::valueChanged, this, [this] { ttaxdjPropertiesChange(); });
    connect(cxGridView, &ui::DataGrid::rowDoubleClicked, this, [this] { cxGridViewCellDblClick(); });
    connect(cxGrid1View, &ui::DataGrid::rowDoubleClicked, this, [this] { cxGrid1ViewCellDblClick(); });
}

void TF_Cgth_Sele::formActivate()
{
    // A pending return takes its supplier from the current row of Q_Shdj; the other kinds use the
    // supplier chosen beforehand in selGhsSn.
    const QString ghs = djKind == QLatin1String("cgthsh")
                            ? DM().Q(QStringLiteral("Q_Shdj")).fieldByName(QStringLiteral("ghs_sn")).asString()
                            : selGhsSn;
    db::DataSet& g = DM().QueryTmp;
    openQuerySql(g, QStringLiteral("select * from jxc_goods where g_sn=?1"), {p(selGSn)});
    // Gives an empty string when the goods number finds no row, so the labels go blank and stock
    // and price become 0. It reads the open dataset, so each call has to come before g.close().
    auto f = [&g](const char* name) { return g.isEmpty() ? QString() : g.fieldByName(QLatin1String(name)).asString(); };
    gsn->setText(f("g_sn"));
    gname->setText(f("g_name"));
    dwname->setText(f("dw_name"));
    ggname->setText(f("gg_name"));
    colorname->setText(f("color_name"));
    gkc->setText(f("g_kc"));
    gbz->setText(f("g_bz"));
    m_stock = f("g_kc").toDouble();
    // The default price is g_pjjj; csCgdj "1" replaces it with g_scjj and "2" with g_jj. An edited
    // line overwrites it further down with its own price.
    double price = f("g_pjjj").toDouble();
    if (csCgdj == QLatin1String("1"))
        price = f("g_scjj").toDouble();
    else if (csCgdj == QLatin1String("2"))
        price = f("g_jj").toDouble();
    g.close();

    // Without the flag this setValue would run the price handler and compute a tax-inclusive price
    // from a rate that is not loaded yet.
    m_coupling = true;
    tgpjjj->setValue(price);
    m_coupling = false;

    // Only "0" and "False" switch the supplier filter off; any other value of csEmploy, an empty
    // one included, limits the history to this supplier.
    const bool bySupplier = !(csEmploy == QLatin1String("0") || csEmploy == QLatin1String("False"));
    // The text and the parameter list change together: ?2 exists only when the supplier filter is
    // on. Descending id with the limit gives the ten receipt lines with the highest ids.
    openQuerySql(DM().Q(QStringLiteral("Q_JhLs")),
                 QStringLiteral("select b.j_jhrq,a.* from jxc_jhsp a,jxc_jhd b where a.j_sn=b.j_sn and a.g_sn=?1") +
                     (bySupplier ? QStringLiteral(" and b.ghs_sn=?2") : QString()) +
                     QStringLiteral(" order by a.id desc limit 10"),
                 bySupplier ? Params{p(selGSn), p(ghs)} : Params{p(selGSn)});
    cxGridView->refresh();
    db::DataSet& quotes = DM().Q(QStringLiteral("Q_Zjbj"));
    openQuerySql(quotes,
                 QStringLiteral("select a.g_jj,a.g_sj,b.gb_bjrq,b.gb_bj,b.gb_note,c.u_name from jxc_goods a,jxc_ghsbj b,"
                                "jxc_user c where a.g_sn=b.g_sn and b.u_sn=c.u_sn and b.g_sn=?1 and b.ghs_sn=?2 "
                                "order by b.id limit 10"),
                 {p(selGSn), p(ghs)});
    cxGrid1View->refresh();
    // Tab 1 holds the quotes and is hidden when this supplier has quoted nothing for the goods.
    historyPages->setTabVisible(1, !quotes.isEmpty());

    m_coupling = true;
    // Copies price, quantity and rate from the current row of a dataset. With no current row it
    // leaves the boxes alone, so the default price set above stays.
    auto fromLine = [this](db::DataSet& q, const char* dj, const char* sl, const char* tax) {
        if (!q.active() || q.isEmpty() || q.eof())
            return;
        tgpjjj->setValue(q.fieldByName(QLatin1String(dj)).asFloat());
        tsl->setValue(q.fieldByName(QLatin1String(sl)).asFloat());
        ttax->setValue(q.fieldByName(QLatin1String(tax)).asFloat());
    };
    // The same three figures carry the prefix th_ in return lines and ts_ in the basket. A new
    // basket row has no line to load and takes only the default rate csTax.
    if (editMode == QLatin1String("cgth"))
        fromLine(DM().Q(QStringLiteral("Q_Thsp")), "th_dj", "th_sl", "th_tax");
    else if (editMode == QLatin1String("cgth_add"))
        ttax->setValue(csTax.toDouble());
    else if (editMode == QLatin1String("cgth_modi"))
        fromLine(DM().Q(QStringLiteral("Q_Tempspxf")), "ts_dj", "ts_sl", "ts_tax");
    else if (editMode == QLatin1String("cgth_modish"))
        fromLine(DM().Q(QStringLiteral("Q_Shsp")), "th_dj", "th_sl", "th_tax");
    // Computed once after price and rate are both in place, as their handlers were held off. A
    // price of 20 at 13 percent gives (0.13 + 1) * 20 = 22.6.
    ttaxdj->setValue((ttax->value() / 100 + 1) * tgpjjj->value());
    m_coupling = false;

    for (QWidget* w : m_priceWidgets)
        w->setVisible(qxShowCbj);
    // Both history pages list prices, so the whole tab widget follows the cost price right, not
    // just single columns.
    historyPages->setVisible(qxShowCbj);
    const bool hs = checkParaQx(csHs, QStringLiteral("cj"));
    for (QWidget* w : m_taxWidgets)
        w->setVisible(hs);
    // With the quantity selected, the first digit typed replaces it.
    tsl->setFocus();
    tsl->selectAll();
}

// Derives the tax-inclusive price from price and rate. A change of the rate comes here too, so the
// price before tax stays fixed and the tax-inclusive one moves.
void TF_Cgth_Sele::tgpjjjPropertiesChange()
{
    if (m_coupling)
        return;
    m_coupling = true;
    ttaxdj->setValue((ttax->value() / 100 + 1) * tgpjjj->value());
    m_coupling = false;
}

void TF_Cgth_Sele::ttaxPropertiesChange() { tgpjjjPropertiesChange(); }

// Works the other way round: 11.3 at 13 percent gives 11.3 / 1.13 = 10. A rate of zero or less
// copies the figure unchanged, which also keeps the divisor from reaching zero.
void TF_Cgth_Sele::ttaxdjPropertiesChange()
{
    if (m_coupling)
        return;
    // setValue emits valueChanged before it returns. Without the flag the price handler would
    // write a recomputed figure back into the box the user is typing in.
    m_coupling = true;
    tgpjjj->setValue(ttax->value() <= 0 ? ttaxdj->value() : ttaxdj->value() / (ttax->value() / 100 + 1));
    m_coupling = false;
}

void TF_Cgth_Sele::cxGridViewCellDblClick()
{
    db::DataSet& q = DM().Q(QStringLiteral("Q_JhLs"));
    if (!q.active() || q.isEmpty() || q.eof())
        return;
    // The receipt's price is taken as it stands with a rate of 0, so both price boxes end up
    // equal. The flag lets the four values go in without recalculating between them.
    m_coupling = true;
    tgpjjj->setValue(q.fieldByName(QStringLiteral("jh_dj")).asFloat());
    tsl->setValue(q.fieldByName(QStringLiteral("jh_sl")).asFloat());
    ttax->setValue(0);
    ttaxdj->setValue(tgpjjj->value());
    m_coupling = false;
}

void TF_Cgth_Sele::cxGrid1ViewCellDblClick()
{
    db::DataSet& q = DM().Q(QStringLiteral("Q_Zjbj"));
    if (!q.active() || q.isEmpty() || q.eof())
        return;
    // A quote has no quantity, so tsl keeps what was entered.
    m_coupling = true;
    tgpjjj->setValue(q.fieldByName(QStringLiteral("gb_bj")).asFloat());
    ttax->setValue(0);
    ttaxdj->setValue(tgpjjj->value());
    m_coupling = false;
}

// Returning false leaves the dialog open for correction; the write and close() are reached only
// after both quantity checks.
bool TF_Cgth_Sele::btnOKClick()
{
    if (tsl->value() <= 0) {
        ui::showMsg(QStringLiteral("退货数量不能为0或负数！"));
        return false;
    }
    // m_stock is the figure read in formActivate and is not read again here. With 5 in stock and 8
    // to return, csKc "0" or "False" refuses outright; any other setting asks whether stock may go
    // negative.
    if (tsl->value() > m_stock) {
        if (csKc == QLatin1String("0") || csKc == QLatin1String("False")) {
            ui::showMsg(QStringLiteral("库存数量小于退货数量，不能退货！"));
            return false;
        }
        if (!ui::askYesNo(QStringLiteral("库存数量小于退货数量，退货后将产生负库存，继续退货吗?")))
            return false;
    }
    // Holds the three entered figures; the amounts written below come from its methods, so the
    // insert and both updates use the same calculation.
    CgthLineValues v{tgpjjj->value(), tsl->value(), ttax->value()};
    // Serves both Q_Thsp and Q_Shsp, whose lines are stored in jxc_thsp. The id of the dataset's
    // current row picks the line, and the requery makes the new figures visible.
    auto editLine = [&v](db::DataSet& q) {
        if (!q.active() || q.isEmpty() || q.eof())
            return;
        execSql(QStringLiteral("update jxc_thsp set th_dj=?1,th_sl=?2,th_zje=?3,th_je=?4,th_tax=?5,th_taxdj=?6,"
                               "th_taxje=?7 where id=?8"),
                {p(v.dj), p(v.sl), p(v.zje()), p(v.je()), p(v.tax), p(v.taxdj()), p(v.taxje()),
                 p(q.fieldByName(QStringLiteral("id")).asInteger())});
        q.requery();
    };
    if (editMode == QLatin1String("cgth")) {
        editLine(DM().Q(QStringLiteral("Q_Thsp")));
    } else if (editMode == QLatin1String("cgth_add")) {
        // The goods number comes from the gsn label that formActivate filled from the goods table.
        // ts_dzl is fixed at 1, and a_name records the logged-in operator on the row.
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name,ts_je,ts_tax,ts_taxdj,"
                               "ts_taxje) values (?1,?2,?3,?4,1,?5,?6,?7,?8,?9)"),
                {p(gsn->text()), p(v.dj), p(v.sl), p(v.zje()), p(loginAName), p(v.je()), p(v.tax), p(v.taxdj()),
                 p(v.taxje())});
        DM().Q(QStringLiteral("Q_Tempspxf")).requery();
    } else if (editMode == QLatin1String("cgth_modi")) {
        db::DataSet& q = DM().Q(QStringLiteral("Q_Tempspxf"));
        if (q.active() && !q.isEmpty() && !q.eof()) {
            // The basket is another table with ts_ columns, so editLine cannot be used for it.
            execSql(QStringLiteral("update jxc_tempspxf set ts_dj=?1,ts_sl=?2,ts_zje=?3,ts_je=?4,ts_tax=?5,ts_taxdj=?6,"
                                   "ts_taxje=?7 where id=?8"),
                    {p(v.dj), p(v.sl), p(v.zje()), p(v.je()), p(v.tax), p(v.taxdj()), p(v.taxje()),
                     p(q.fieldByName(QStringLiteral("id")).asInteger())});
            q.requery();
        }
    } else if (editMode == QLatin1String("cgth_modish")) {
        editLine(DM().Q(QStringLiteral("Q_Shsp")));
    }
    close();
    return true;
}
