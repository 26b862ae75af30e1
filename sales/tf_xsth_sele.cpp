/*
 * Edits one returned goods line. formActivate fills the boxes, with a proposed price for a new
 * line or the stored values for an existing one, and loads the purchase history and the quotes.
 * While the user types, the price and the tax-inclusive price are kept in step through the tax
 * rate, and btnOKClick checks the boxes and writes the basket row or return line. editMode,
 * djKind, selGSn and selKhSn must be set before activation, because formActivate takes the goods,
 * customer and warehouse from them, and btnOKClick relies on what it stored.
 */
#include "sales/tf_xsth_sele.h"
#include "sales/sales_parts.h"
#include "sales/spxs_price.h"
#include "sales/tf_spxs_sele.h"
#include "sales/tf_xsth.h"
#include "sales/xsth_doc.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Xsth_Sele* F_Xsth_Sele = nullptr;

namespace {

using salesparts::kBasket;

// A right-aligned number box taking at most sixteen characters.
QLineEdit* cappedNumberBox(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(16);
    return e;
}

// The row a mode edits, and the prefix of its value columns.
db::DataSet& sourceOf(const QString& mode)
{
    if (mode == QLatin1String("xsth_modi"))
        return DM().Q(kBasket);
    if (mode == QLatin1String("xsth_modish"))
        return DM().Q(QStringLiteral("Q_Shsp"));
    // Takes "xsth" and every mode not named above. A new line has no source row, so callers deal
    // with "xsth_add" before they come here.
    return DM().Q(QStringLiteral("Q_Xsth"));
}

using salesparts::off;

// A number typed into a box: false when the text is no number or is negative.
bool readAmount(const QLineEdit* e, double& out)
{
    bool ok = false;
    out = e->text().trimmed().toDouble(&ok);
    return ok && out >= 0;
}

} // namespace

TF_Xsth_Sele::TF_Xsth_Sele(QWidget* parent)
    : docwin::ReturnLineDialog(QStringLiteral("TF_Xsth_Sele"), QStringLiteral("商品信息(销售退货)"), parent)
{
    QGridLayout* grid = goodsGrid();
    tsl = cappedNumberBox(this, "tsl");
    grid->addWidget(new QLabel(QStringLiteral("数量："), this), 4, 0);
    grid->addWidget(tsl, 4, 1);
    tgsj = cappedNumberBox(this, "tgsj");
    btnSpsj = new QPushButton(QStringLiteral("..."), this);
    btnSpsj->setObjectName(QStringLiteral("btnSpsj"));
    // In a dialog a push button is auto-default, so Enter could press it; that is switched off
    // here.
    btnSpsj->setAutoDefault(false);
    btnSpsj->setFixedWidth(28);
    auto* priceBox = new QHBoxLayout;
    priceBox->addWidget(tgsj);
    priceBox->addWidget(btnSpsj);
    grid->addWidget(new QLabel(QStringLiteral("退货单价："), this), 4, 2);
    grid->addLayout(priceBox, 4, 3);
    auto* taxLabel = new QLabel(QStringLiteral("税率："), this);
    ttax = cappedNumberBox(this, "ttax");
    auto* pct = new QLabel(QStringLiteral("%"), this);
    auto* taxBox = new QHBoxLayout;
    taxBox->addWidget(ttax);
    taxBox->addWidget(pct);
    grid->addWidget(taxLabel, 5, 0);
    grid->addLayout(taxBox, 5, 1);
    auto* taxdjLabel = new QLabel(QStringLiteral("含税价："), this);
    ttaxdj = cappedNumberBox(this, "ttaxdj");
    grid->addWidget(taxdjLabel, 5, 2);
    grid->addWidget(ttaxdj, 5, 3);
    // The labels are kept along with the boxes so that formActivate can show or hide each group as
    // a whole.
    m_taxWidgets = {taxLabel, ttax, pct, taxdjLabel, ttaxdj};
    auto* lsjLabel = new QLabel(QStringLiteral("零售价："), this);
    tlsj = cappedNumberBox(this, "tlsj");
    grid->addWidget(lsjLabel, 6, 0);
    grid->addWidget(tlsj, 6, 1);
    m_retailWidgets = {lsjLabel, tlsj};

    using ui::Summary;
    const QString m = QStringLiteral("0.00");
    // The purchase history is page 0 and the quotes are page 1. formActivate relies on this order
    // when it selects the first page and hides the second.
    addHistory({QStringLiteral("gridXsLs"), QStringLiteral("Q_XsLs"), QStringLiteral("客户消费该商品记录"),
                {{QStringLiteral("ls_xsrq"), QStringLiteral("销售日期")},
                 {QStringLiteral("gl_djh"), QStringLiteral("单据号")},
                 {QStringLiteral("ls_dj"), QStringLiteral("销售单价"), m, true, 0, Summary::None, true},
                 {QStringLiteral("ls_sl"), QStringLiteral("数量"), QStringLiteral("0.####"), true, 0, Summary::None, true},
                 {QStringLiteral("ls_zje"), QStringLiteral("总金额"), m, true, 0, Summary::None, true}}},
               {QStringLiteral("gridKhbj"), QStringLiteral("Q_Khbj"), QStringLiteral("报价记录"),
                {{QStringLiteral("kb_bjrq"), QStringLiteral("报价日期")},
                 {QStringLiteral("kb_bj"), QStringLiteral("报价"), m, true, 0, Summary::None, true},
                 {QStringLiteral("g_jj"), QStringLiteral("预设进价"), m, true, 0, Summary::None, true},
                 {QStringLiteral("g_sj"), QStringLiteral("预设售价"), m, true, 0, Summary::None, true},
                 {QStringLiteral("u_name"), QStringLiteral("报价人")},
                 {QStringLiteral("kb_note"), QStringLiteral("备注")}}});
    pages = historyTabs;
    gridXsLs = historyGrid;
    gridKhbj = quoteGrid;

    connect(btnSpsj, &QPushButton::clicked, this, [this] { run([this] { btnSpsjClick(); }); });
    // textEdited fires for typing only, not for setText. The two price boxes can therefore write
    // to each other without a loop, but code that sets the price itself has to call tgsjChange
    // afterwards.
    connect(tgsj, &QLineEdit::textEdited, this, [this] { tgsjChange(); });
    connect(ttax, &QLineEdit::textEdited, this, [this] { tgsjChange(); });
    connect(ttaxdj, &QLineEdit::textEdited, this, [this] { ttaxdjKeyUp(); });
    connect(gridXsLs, &ui::DataGrid::rowDoubleClicked, this, [this](int row) { gridXsLsDblClick(row); });
}

// Rounds to four decimals, so 10 / 3 shows as 3.3333. btnOKClick reads the text back, which makes
// the rounded number the one that is saved.
void TF_Xsth_Sele::put(QLineEdit* e, double value) { e->setText(db::numberToText(db::roundHalfAway(value, 4))); }

void TF_Xsth_Sele::formActivate()
{
    pages->setCurrentIndex(0);
    // When a pending return is being audited, warehouse and customer come from its own header row;
    // otherwise they come from the return window and the current customer selection.
    if (djKind == QLatin1String("xsthsh")) {
        db::DataSet& sh = DM().Q(QStringLiteral("Q_Shdj"));
        m_ckSn = sh.fieldByName(QStringLiteral("ck_sn")).asString();
        m_khSn = sh.fieldByName(QStringLiteral("kh_sn")).asString();
    } else {
        m_ckSn = F_Xsth ? F_Xsth->ckSn() : QString();
        m_khSn = selKhSn;
    }
    m_gSn = selGSn;
    db::DataSet g(&ADOConn());
    g.setSql(QStringLiteral("select * from jxc_goods where g_sn=?1"));
    g.addParam(m_gSn);
    g.open();
    // Gives empty text when the goods number finds no row, which also makes the retail price 0. It
    // reads the open dataset, so every use must come before g.close().
    auto f = [&g](const char* n) { return g.isEmpty() ? QString() : g.fieldByName(QLatin1String(n)).asString(); };
    gsn->setText(m_gSn);
    gname->setText(f("g_name"));
    dwname->setText(f("dw_name"));
    ggname->setText(f("gg_name"));
    colorname->setText(f("color_name"));
    gbz->setText(f("g_bz"));
    const double lsj = f("g_lsj").toDouble();
    g.close();
    gkc->setText(getKcsl(m_ckSn, m_gSn));
    // Starting values for every mode. They remain in place when the branches below find neither an
    // earlier sale nor a source row.
    put(tgsj, levelSalePrice(m_khSn, m_gSn));
    put(tlsj, lsj);
    put(tsl, 1);
    put(ttax, 0);

    // A new line is given back at the price the customer paid on the latest audited
    // slip of the goods, whatever the customer's price level says; that slip is the one
    // chosen in the purchase history below.
    qint64 soldOn = 0;
    if (editMode == QLatin1String("xsth_add")) {
        put(ttax, csTax.toDouble());
        db::DataSet sold(&ADOConn());
        sold.setSql(QStringLiteral("select a.id,a.ls_dj from jxc_lsxssp a,jxc_lsxsd b where b.ls_status=1 and "
                                   "a.gl_djh=b.gl_djh and b.kh_sn=?1 and a.g_sn=?2 order by a.id desc limit 1"));
        sold.addParam(m_khSn);
        sold.addParam(m_gSn);
        sold.open();
        if (!sold.isEmpty()) {
            soldOn = sold.fieldByName(QStringLiteral("id")).asInteger();
            put(tgsj, sold.fieldByName(QStringLiteral("ls_dj")).asFloat());
        } else if (csXsdj == QLatin1String("1")) {
            put(tgsj, getKhPrice(m_khSn, m_gSn).toDouble());
        }
    } else {
        db::DataSet& src = sourceOf(editMode);
        if (src.active() && !src.isEmpty() && !src.eof()) {
            // Basket columns start with ts_ and return line columns with th_; the rest of the name
            // is the same, so one reader serves both.
            const QString p = editMode == QLatin1String("xsth_modi") ? QStringLiteral("ts_") : QStringLiteral("th_");
            auto col = [&src, &p](const char* n) { return src.fieldByName(p + QLatin1String(n)).asFloat(); };
            put(tgsj, col("dj"));
            put(tsl, col("sl"));
            put(ttax, col("tax"));
            put(ttaxdj, col("taxdj"));
            put(tlsj, col("lsj"));
        }
    }
    // An earlier activation may have disabled both, so they are enabled before the rights are
    // applied again below.
    tgsj->setEnabled(true);
    btnSpsj->setEnabled(true);

    // The customer's purchases of the goods (every customer's when asked for).
    const bool allCustomers = off(csActivate);
    // The condition on ?2 and the customer parameter are left out together when all customers are
    // wanted; text and parameter list must stay in step.
    openQuerySql(DM().Q(QStringLiteral("Q_XsLs")),
                 QStringLiteral("select b.ls_xsrq,a.* from jxc_lsxssp a,jxc_lsxsd b where a.gl_djh=b.gl_djh and a.g_sn=?1") +
                     (allCustomers ? QString() : QStringLiteral(" and b.kh_sn=?2")) +
                     QStringLiteral(" order by a.id desc limit 10"),
                 allCustomers ? Params{{QString(), m_gSn}} : Params{{QString(), m_gSn}, {QString(), m_khSn}});
    gridXsLs->refresh();
    if (soldOn != 0) {
        db::DataSet& history = DM().Q(QStringLiteral("Q_XsLs"));
        const int idCol = history.fieldIndex(QStringLiteral("id"));
        // The grid's view order can differ from the dataset's, hence sourceRow for the lookup and
        // the view row for the selection. If the slip line is not among the ten loaded, no row is
        // marked and the proposed price still stands.
        for (int r = 0; r < gridXsLs->visibleRowCount(); ++r)
            if (history.cellText(gridXsLs->sourceRow(r), idCol) == QString::number(soldOn)) {
                gridXsLs->setCurrentViewRow(r);
                break;
            }
    }
    db::DataSet& quotes = DM().Q(QStringLiteral("Q_Khbj"));
    // These are inner joins, so a quote whose goods or user row is gone is not listed.
    openQuerySql(quotes,
                 QStringLiteral("select a.g_jj,a.g_sj,b.kb_bjrq,b.kb_bj,b.kb_note,c.u_name from jxc_goods a,jxc_khbj b,"
                                "jxc_user c where a.g_sn=b.g_sn and b.u_sn=c.u_sn and b.g_sn=?1 and b.kh_sn=?2 "
                                "order by b.id limit 10"),
                 {{QString(), m_gSn}, {QString(), m_khSn}});
    gridKhbj->refresh();
    pages->setTabVisible(1, !quotes.isEmpty());
    // Works out the tax-inclusive price from the price and rate now in the boxes. For a new line
    // this is the only place that fills it during activation.
    tgsjChange();
    tsl->setFocus();
    tsl->selectAll();
    dlgResult.clear();

    gridXsLs->setColumnVisible(QStringLiteral("ls_dj"), qxShowSj);
    gridXsLs->setColumnVisible(QStringLiteral("ls_zje"), qxShowSj);
    gridKhbj->setColumnVisible(QStringLiteral("g_sj"), qxShowSj);
    tgsj->setVisible(qxShowSj);
    btnSpsj->setVisible(qxShowSj);
    // Without the right to change the sale price the tax-inclusive price, which sets
    // the price back, is locked with it.
    const bool locked = qxShowSj && !isParaTrue(csXgdj);
    if (locked) {
        tgsj->setEnabled(false);
        btnSpsj->setEnabled(false);
    }
    ttaxdj->setReadOnly(locked);
    ttax->setVisible(qxShowSj);
    ttaxdj->setVisible(qxShowSj);
    const bool tax = checkParaQx(csHs, QStringLiteral("xs"));
    for (QWidget* w : m_taxWidgets)
        w->setVisible(tax);
    // A hidden retail price box keeps its value, and btnOKClick still checks and saves it.
    for (QWidget* w : m_retailWidgets)
        w->setVisible(isParaTrue(csLsj));
}

// A price of 100 at a rate of 13 gives (13 / 100 + 1) * 100 = 113. Text that is not a number
// counts as 0 while typing; it is refused only on OK.
void TF_Xsth_Sele::tgsjChange()
{
    put(ttaxdj, (ttax->text().toDouble() / 100 + 1) * tgsj->text().toDouble());
}

// The reverse of tgsjChange: 113 at a rate of 13 gives 113 / 1.13 = 100. With no positive rate the
// price equals the tax-inclusive one. The typed box itself is left alone, so the cursor and digits
// do not jump.
void TF_Xsth_Sele::ttaxdjKeyUp()
{
    const double r = ttax->text().toDouble(), t = ttaxdj->text().toDouble();
    put(tgsj, r > 0 ? t / (r / 100 + 1) : t);
}

void TF_Xsth_Sele::gridXsLsDblClick(int row)
{
    db::DataSet& q = DM().Q(QStringLiteral("Q_XsLs"));
    // A disabled or hidden price box means the operator may not change the price, so the
    // double-click must not do it either.
    if (!q.active() || row < 0 || row >= q.recordCount() || !tgsj->isEnabled() || !tgsj->isVisible())
        return;
    tgsj->setText(q.cellText(row, q.fieldIndex(QStringLiteral("ls_dj"))));
    tgsjChange();
}

// seleFlag is "xsth" only while the modal price window is open, and is cleared as soon as it
// returns.
void TF_Xsth_Sele::btnSpsjClick()
{
    tgsj->setFocus();
    seleFlag = QStringLiteral("xsth");
    ui::keptForm(F_Price)->showModal();
    seleFlag.clear();
}

// Each check that fails returns false before anything is written and leaves the dialog open with
// its input.
bool TF_Xsth_Sele::btnOKClick()
{
    bool ok = false;
    const double qty = tsl->text().trimmed().toDouble(&ok);
    if (!ok) {
        ui::showMsg(QStringLiteral("请输入正确的数量！"));
        return false;
    }
    if (qty == 0) {
        ui::showMsg(QStringLiteral("数量不能为0！"));
        return false;
    }
    // A negative return would take goods out of the warehouse unchecked: that is a sale.
    if (qty < 0) {
        ui::showMsg(QStringLiteral("退货数量不能为负数！"));
        return false;
    }
    XsthLineValues v;
    v.sl = qty;
    const struct {
        QLineEdit* box;
        double* value;
        const char* msg;
    } amounts[] = {{tgsj, &v.dj, "请输入正确的退货单价！"},
                   {ttax, &v.tax, "请输入正确的税率！"},
                   {ttaxdj, &v.taxdj, "请输入正确的含税价！"},
                   {tlsj, &v.lsj, "请输入正确的零售价！"}};
    // The boxes are checked in the order of the table and the first bad one gets the focus. Hidden
    // boxes are checked as well, so the values that formActivate put there go into the line.
    for (const auto& a : amounts)
        if (!readAmount(a.box, *a.value)) {
            a.box->setFocus();
            ui::showMsg(QString::fromUtf8(a.msg));
            return false;
        }
    // Nothing sold the goods at a price to go by (no slip, no level price): a line
    // worth nothing is taken only when the operator says so.
    if (v.dj == 0 && !ui::askYesNo(QStringLiteral("退货单价为0，继续退货吗?"))) {
        tgsj->setFocus();
        return false;
    }
    // The cost has no box of its own; it is looked up at the moment of saving for these goods in
    // this warehouse.
    v.cbj = getCbj(m_gSn, m_ckSn);

    if (editMode == QLatin1String("xsth_add")) {
        addXsthBasketRow(m_gSn, v);
        if (DM().Q(kBasket).active())
            DM().Q(kBasket).requery();
    } else {
        // The row written is the one that is current in the source dataset now, so that dataset
        // must not be moved while the dialog is open. If the row has gone, nothing is saved and
        // the dialog stays.
        db::DataSet& src = sourceOf(editMode);
        if (!src.active() || src.isEmpty() || src.eof())
            return false;
        const qint64 id = src.fieldByName(QStringLiteral("id")).asInteger();
        if (editMode == QLatin1String("xsth_modi"))
            updateXsthBasketRow(id, v);
        else
            updateXsthLine(id, v);
        // Reloads the source so that its grid shows the values just written.
        src.requery();
    }
    accept();
    return true;
}
