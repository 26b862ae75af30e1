/*
 * Edits the figures of a single purchase line and writes them where editMode says: a new or
 * existing line of the receipt being entered, a line of a pending receipt, or a row of the basket.
 * The caller sets editMode, djKind and selGSn before opening, and formActivate loads the goods,
 * its price history and the starting figures from them. While the operator types, price, tax rate,
 * taxed price, quantity, discount and total are kept in step, with the boxes' texts as the only
 * store. m_recalc marks changes made by the code itself, so that they do not set off further
 * calculation.
 */
#include "purchasing/tf_cgjh_sele.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/doc_total.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "purchasing/tf_cgjh.h"
#include "purchasing/tf_cgjh_add.h"
#include "platform/ui/figure_limits.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Cgjh_Sele* F_Cgjh_Sele = nullptr;

namespace {
const QString kHistory = QStringLiteral("Q_Zjjh");
// Stays open after formActivate, because a double click on a quote reads its current row.
const QString kQuotes = QStringLiteral("Q_Ghsbj");

// The length limit also cuts text set by code. The discount box, limited to 4 characters, thus
// holds two decimals at most, such as 0.85.
QLineEdit* numBox(QWidget* parent, const char* name, int maxLen = 16)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLen);
    e->setAlignment(Qt::AlignRight);
    return e;
}
} // namespace

TF_Cgjh_Sele::TF_Cgjh_Sele(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Cgjh_Sele"));
    setWindowTitle(QStringLiteral("商品信息(采购进货)"));
    resize(640, 480);
    auto* root = new QVBoxLayout(this);
    m_name = new QLabel(this);
    m_name->setStyleSheet(QStringLiteral("font-weight: bold;"));
    root->addWidget(m_name);
    m_info = new QLabel(this);
    root->addWidget(m_info);
    auto* kcRow = new QHBoxLayout;
    lblKc = new QLabel(this);
    lblScjj = new QLabel(this);
    kcRow->addWidget(lblKc);
    kcRow->addWidget(lblScjj);
    kcRow->addStretch();
    root->addLayout(kcRow);

    auto* form = m_form = new QFormLayout;
    tgpjjj = numBox(this, "tgpjjj");
    tsl = numBox(this, "tsl");
    // A negative quantity cannot be typed.
    ui::takeAmounts(tsl, 0);
    tdzl = numBox(this, "tdzl", 4);
    tdzl->setToolTip(QStringLiteral("1为不打折,0.8为打8折"));
    ttax = numBox(this, "ttax");
    ttaxdj = numBox(this, "ttaxdj");
    tzje = numBox(this, "tzje");
    form->addRow(QStringLiteral("参考进价："), tgpjjj);
    form->addRow(QStringLiteral("数量："), tsl);
    // The row layout is kept in a member because formActivate hides the row, caption included,
    // through it.
    auto* dzlRow = m_dzlRow = new QHBoxLayout;
    dzlRow->addWidget(tdzl);
    dzlRow->addWidget(new QLabel(QStringLiteral("1为不打折,0.8为打8折"), this));
    form->addRow(QStringLiteral("打折率："), dzlRow);
    auto* taxRow = m_taxRow = new QHBoxLayout;
    taxRow->addWidget(ttax);
    taxRow->addWidget(new QLabel(QStringLiteral("%"), this));
    form->addRow(QStringLiteral("税率："), taxRow);
    form->addRow(QStringLiteral("含税单价："), ttaxdj);
    form->addRow(QStringLiteral("总计："), tzje);
    root->addLayout(form);

    tabs = new QTabWidget(this);
    gridJh = new ui::DataGrid(tabs);
    gridJh->setColumns({{QStringLiteral("j_jhrq"), QStringLiteral("供货日期")},
                        {QStringLiteral("j_sn"), QStringLiteral("单据号")},
                        {QStringLiteral("jh_dj"), QStringLiteral("采购单价"), QStringLiteral("0.00"), true, 0, {}, true},
                        {QStringLiteral("jh_sl"), QStringLiteral("数量"), QStringLiteral("0.00"), true, 0,
                         ui::Summary::Sum, true},
                        {QStringLiteral("jh_zje"), QStringLiteral("总金额"), QStringLiteral("0.00"), true, 0, {}, true}});
    gridBj = new ui::DataGrid(tabs);
    gridBj->setColumns({{QStringLiteral("gb_bjrq"), QStringLiteral("报价日期")},
                        {QStringLiteral("gb_bj"), QStringLiteral("报价"), QStringLiteral("0.00"), true, 0, {}, true},
                        {QStringLiteral("g_jj"), QStringLiteral("预设进价"), QStringLiteral("0.00"), true, 0, {}, true},
                        {QStringLiteral("g_sj"), QStringLiteral("预设售价"), QStringLiteral("0.00"), true, 0, {}, true},
                        {QStringLiteral("u_name"), QStringLiteral("报价人")},
                        {QStringLiteral("gb_note"), QStringLiteral("备注")}});
    tabs->addTab(gridJh, QStringLiteral("该商品进货记录"));
    tabs->addTab(gridBj, QStringLiteral("报价记录"));
    root->addWidget(tabs, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Buttons in a dialog are auto-default otherwise, and Enter in one of the boxes would press
    // one of them.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // textChanged also fires when code sets the text, so these four handlers have to look at
    // m_recalc.
    connect(tgpjjj, &QLineEdit::textChanged, this, [this] { tgpjjjChange(); });
    connect(tsl, &QLineEdit::textChanged, this, [this] { tslChange(); });
    connect(tdzl, &QLineEdit::textChanged, this, [this] { tdzlChange(); });
    connect(ttax, &QLineEdit::textChanged, this, [this] { ttaxChange(); });
    // textEdited fires for typing only. A taxed price or total set by put therefore never starts
    // the backward calculation.
    connect(ttaxdj, &QLineEdit::textEdited, this, [this] { ttaxdjKeyUp(); });
    connect(tzje, &QLineEdit::textEdited, this, [this] { tzjeKeyUp(); });
    connect(gridBj, &ui::DataGrid::rowDoubleClicked, this, [this] { gridBjDblClick(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

// An empty or unreadable box counts as 0. The decimal sign is a point whatever the system's
// locale, so "1,5" is read as 0 as well.
double TF_Cgjh_Sele::val(QLineEdit* e) const { return e->text().trimmed().toDouble(); }

// Sets a box without waking its handler. The former flag is restored, not simply cleared, because
// formActivate holds it for its whole loading phase and calls this many times meanwhile.
// Quantities get two fixed decimals, so 3 appears as 3.00.
void TF_Cgjh_Sele::put(QLineEdit* e, double v)
{
    const bool was = m_recalc;
    m_recalc = true;
    // The line's total is money, to the cent; prices and rates keep six decimals.
    e->setText(e == tsl    ? QString::number(v, 'f', 2)
               : e == tzje ? db::numberToText(lineMoney(v))
                           : db::numberToText(db::roundHalfAway(v, 6)));
    m_recalc = was;
}

// Works forward from the untaxed price: 20 at 13 percent gives 22.6. The taxed price must be
// written first, as recalcTotal reads it back from its box.
void TF_Cgjh_Sele::recalcTax()
{
    put(ttaxdj, (val(ttax) / 100 + 1) * val(tgpjjj));
    recalcTotal();
}

// With a discount of 0.8, a taxed price of 22.6 and 3 pieces, the total is 54.24.
void TF_Cgjh_Sele::recalcTotal() { put(tzje, val(tdzl) * val(ttaxdj) * val(tsl)); }

void TF_Cgjh_Sele::formActivate()
{
    // A mark left from an earlier opening would make the first price change of this one go without
    // recalculation.
    m_derived = false;
    // Held until every box is filled; otherwise each value loaded would trigger a calculation with
    // boxes still showing old figures.
    m_recalc = true;
    // Supplier and warehouse come from the document the line belongs to: the pending list's
    // current row, or else the receipt being entered. They decide the stock figure and the quotes
    // shown below.
    if (djKind == QLatin1String("cgjhsh")) {
        db::DataSet& d = DM().Q(QStringLiteral("Q_Shdj"));
        m_ckSn = d.active() && !d.isEmpty() ? d.fieldByName(QStringLiteral("ck_sn")).asString() : QString();
        m_ghsSn = d.active() && !d.isEmpty() ? d.fieldByName(QStringLiteral("ghs_sn")).asString() : QString();
    } else {
        m_ghsSn = selGhsSn;
        m_ckSn = F_Cgjh ? F_Cgjh->warehouseSn() : QString();
    }

    db::DataSet g(&ADOConn());
    g.setSql(QStringLiteral("select g_sn,g_name,gg_name,dw_name,color_name,g_bz,g_scjj from jxc_goods where g_sn=?1"));
    g.addParam(selGSn);
    g.open();
    auto gf = [&g](const char* f) { return g.isEmpty() ? QString() : g.fieldByName(QLatin1String(f)).asString(); };
    m_name->setText(gf("g_sn") + QStringLiteral("  ") + gf("g_name"));
    m_info->setText(QStringLiteral("作　　者：") + gf("gg_name") + QStringLiteral("    单        位：") + gf("dw_name") +
                    QStringLiteral("\n出  版  商：") + gf("color_name") + QStringLiteral("    备        注：") +
                    gf("g_bz"));
    lblKc->setText(QStringLiteral("当前库存：") + getKcsl(m_ckSn, selGSn));
    lblScjj->setText(QStringLiteral("上次进价：") + QStringLiteral("￥") + gf("g_scjj") + QStringLiteral("元"));
    g.close();
    put(tgpjjj, defaultPurchasePrice(selGSn));
    put(tdzl, 1);

    // The last ten audited receipts of the goods, of this supplier only when so set. The
    // statement is set before its values: setting it clears them.
    db::DataSet& h = DM().Q(kHistory);
    // Only the texts "0" and "False" switch the supplier filter off. The second placeholder and
    // its value must appear together, which is why ofSupplier is tested twice.
    const bool ofSupplier = csEmploy != QLatin1String("0") && csEmploy != QLatin1String("False");
    h.setSql(QStringLiteral("select b.j_jhrq,a.* from jxc_jhsp a,jxc_jhd b where a.j_sn=b.j_sn and b.j_status=1 "
                            "and a.g_sn=?1") +
             (ofSupplier ? QStringLiteral(" and b.ghs_sn=?2") : QString()) +
             QStringLiteral(" order by a.id desc limit 10"));
    h.addParam(selGSn);
    if (ofSupplier)
        h.addParam(m_ghsSn);
    h.open();
    gridJh->setDataSet(&h);
    gridJh->refresh();

    // The first ten quotes of this supplier, oldest first.
    db::DataSet& b = DM().Q(kQuotes);
    b.close();
    b.clearParams();
    b.setSql(QStringLiteral("select a.g_jj,a.g_sj,b.gb_bjrq,b.gb_bj,b.gb_note,c.u_name from jxc_goods a,jxc_ghsbj b,"
                            "jxc_user c where a.g_sn=b.g_sn and b.u_sn=c.u_sn and b.g_sn=?1 and b.ghs_sn=?2 "
                            "order by b.id limit 10"));
    b.addParam(selGSn);
    b.addParam(m_ghsSn);
    b.open();
    gridBj->setDataSet(&b);
    gridBj->refresh();
    // The quotes tab appears only if there are quotes. The first tab is selected again because the
    // window is reused and may have been left on the second.
    tabs->setTabVisible(1, !b.isEmpty());
    tabs->setCurrentIndex(0);

    // Receipt lines and basket rows share column endings, so the prefix is enough: "jh_" reads
    // jh_dj, "ts_" reads ts_dj. The stored total is not loaded; recalcTax below works it out again
    // from the other figures, and the taxed price with it.
    auto fromLine = [this](db::DataSet& q, const char* p) {
        auto f = [&q, p](const char* c) { return q.fieldByName(QString::fromLatin1(p) + QLatin1String(c)).asFloat(); };
        put(tgpjjj, f("dj"));
        put(tdzl, f("dzl"));
        put(tsl, f("sl"));
        put(ttax, f("tax"));
        put(ttaxdj, f("taxdj"));
    };
    if (editMode == QLatin1String("cgjh"))
        fromLine(DM().Q(QStringLiteral("Q_Jhsp")), "jh_");
    else if (editMode == QLatin1String("cgjh_modish"))
        fromLine(DM().Q(QStringLiteral("Q_Shsp")), "jh_");
    else if (editMode == QLatin1String("cgjh_modi"))
        fromLine(DM().Q(kBasketQuery), "ts_");
    else {
        // New lines and new basket rows start undiscounted, at the default tax rate and one piece,
        // with the default price already put in above.
        put(tdzl, 1);
        put(ttax, csTax.toDouble());
        put(tsl, 1);
    }
    m_recalc = false;
    // Makes up, in one go, for the calculations held back during loading.
    recalcTax();
    tsl->setFocus();
    tsl->selectAll();

    // Hidden boxes keep their figures and line() still reads them, so an operator without the cost
    // right saves the default or stored price unseen.
    const bool cost = qxShowCbj;
    lblScjj->setVisible(cost);
    m_form->setRowVisible(tgpjjj, cost);
    m_form->setRowVisible(tzje, cost);
    tabs->setVisible(cost);
    const bool hs = checkParaQx(csHs, QStringLiteral("cj"));
    m_form->setRowVisible(m_taxRow, hs);
    m_form->setRowVisible(ttaxdj, hs);
    m_form->setRowVisible(m_dzlRow, isParaTrue(csJhzk));
}

void TF_Cgjh_Sele::ttaxChange()
{
    if (!m_recalc)
        recalcTax();
}

void TF_Cgjh_Sele::tgpjjjChange()
{
    // Tested before m_derived, so that a price set by code does not use up that mark.
    if (m_recalc)
        return;
    // Once a total has been typed, the first change of the price leaves the other boxes alone; the
    // next one recalculates as usual.
    if (m_derived) {
        m_derived = false;
        return;
    }
    recalcTax();
}

void TF_Cgjh_Sele::tslChange()
{
    if (!m_recalc)
        recalcTotal();
}

void TF_Cgjh_Sele::tdzlChange()
{
    if (!m_recalc)
        recalcTotal();
}

void TF_Cgjh_Sele::ttaxdjKeyUp()
{
    const double t = val(ttax);
    // Takes the tax out again: 22.6 at 13 percent gives 20. Without a positive rate both prices
    // are the same.
    put(tgpjjj, t > 0 ? val(ttaxdj) / (t / 100 + 1) : val(ttaxdj));
    recalcTotal();
}

// Works backward from a typed total, which itself is left as typed. With purchase discounts on,
// the discount absorbs it: 48 for 3 pieces at 20 gives 0.8. Otherwise the price does, 48 / 3 = 16,
// and the tax is dropped. A zero quantity or price is never divided by.
void TF_Cgjh_Sele::tzjeKeyUp()
{
    const double z = val(tzje), q = val(tsl);
    if (isParaTrue(csJhzk)) {
        const double tp = val(ttaxdj);
        if (q != 0 && tp != 0)
            put(tdzl, z / (tp * q));
    } else {
        if (q != 0)
            put(tgpjjj, z / q);
        put(ttax, 0);
        put(ttaxdj, val(tgpjjj));
    }
    m_derived = true;
}

void TF_Cgjh_Sele::gridBjDblClick()
{
    db::DataSet& b = DM().Q(kQuotes);
    if (!b.active() || b.isEmpty())
        return;
    // A quote is taken as an untaxed price, so the rate goes to 0 and both prices become equal
    // before the total is worked out with the present quantity and discount.
    put(tgpjjj, b.fieldByName(QStringLiteral("gb_bj")).asFloat());
    put(ttax, 0);
    put(ttaxdj, val(tgpjjj));
    recalcTotal();
}

JhLine TF_Cgjh_Sele::line() const
{
    JhLine l;
    l.dj = val(tgpjjj);
    l.sl = val(tsl);
    l.dzl = val(tdzl);
    l.tax = val(ttax);
    l.taxdj = val(ttaxdj);
    l.zje = val(tzje);
    return l;
}

// A false result means nothing was written and the window stays open for correction.
bool TF_Cgjh_Sele::btnOKClick()
{
    if (val(tsl) == 0) {
        ui::showMsg(QStringLiteral("数量不能为0！"));
        return false;
    }
    if (!ui::checkAmountBox(tzje, QStringLiteral("总计")))
        return false;
    // A total typed without a price: the price follows from it, undiscounted and untaxed.
    if (val(tzje) > 0 && val(tgpjjj) == 0) {
        put(tdzl, 1);
        put(ttax, 0);
        // A total of 30 for 4 pieces gives 7.5. The quantity cannot be 0 here, as that was refused
        // above, and the boxes must be final before line() reads them.
        put(tgpjjj, val(tzje) / val(tsl));
        put(ttaxdj, val(tgpjjj));
    }
    const JhLine l = line();
    if (editMode == QLatin1String("cgjh_new")) {
        if (F_Cgjh) {
            // Comes before number() is read, since it can give the receipt another number and the
            // line must go under that one.
            F_Cgjh->ensureOwnNumber();
            insertJhspLine(F_Cgjh->number(), selGSn, l);
            F_Cgjh->reopenLines(true);
        }
    } else if (editMode == QLatin1String("cgjh") || editMode == QLatin1String("cgjh_modish")) {
        db::DataSet& q = DM().Q(editMode == QLatin1String("cgjh") ? QStringLiteral("Q_Jhsp") : QStringLiteral("Q_Shsp"));
        // The row is found through the data set's cursor, which must still be on the line the
        // dialog was opened for. The requery then shows the new figures.
        updateJhspLine(q.fieldByName(QStringLiteral("id")).asInteger(), l);
        q.requery();
        if (editMode == QLatin1String("cgjh") && F_Cgjh)
            F_Cgjh->grid->refresh();
    } else if (editMode == QLatin1String("cgjh_add")) {
        insertBasketRow(selGSn, l);
        DM().Q(kBasketQuery).requery();
    } else if (editMode == QLatin1String("cgjh_modi")) {
        db::DataSet& q = DM().Q(kBasketQuery);
        updateBasketRow(q.fieldByName(QStringLiteral("id")).asInteger(), l);
        q.requery();
    }
    // Comes last, so a write that throws leaves the window open with the figures still in it.
    accept();
    return true;
}
