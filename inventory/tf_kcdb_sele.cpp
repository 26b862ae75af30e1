/*
 * Edits the quantity and price of one goods line for four places, told apart by the global
 * editMode: a draft line, a new basket row, an existing basket row and a line of a pending
 * transfer. Activation loads the goods selGSn and its stock in the source warehouse, then lays the
 * current row's figures over them. OK checks the quantity, writes the row and has its owner
 * reload. The caller sets editMode, selGSn and djKind before showing the dialog.
 */
#include "inventory/tf_kcdb_sele.h"
#include "inventory/kcdb_common.h"
#include "inventory/tf_kcdb.h"
#include "inventory/tf_kcdb_add.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"
#include "platform/ui/scan_route.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TF_Kcdb_Sele* F_Kcdb_Sele = nullptr;

namespace {
using dmq::p;
using dmq::q;
} // namespace

TF_Kcdb_Sele::TF_Kcdb_Sele(QWidget* parent)
    : stockdoc::GoodsLineDialog({QStringLiteral("F_Kcdb_Sele"), QStringLiteral("商品信息(库存调拨)"), false,
                                 QStringLiteral("tSl"), -ui::kMaxAmount, ui::kMaxAmount},
                                parent)
{
    // Both price boxes are built here and formActivate decides which one shows. The sale price is
    // read-only, so it is carried through unchanged.
    m_dj = new QLineEdit(this);
    m_dj->setObjectName(QStringLiteral("tDj"));
    ui::setFigureBox(m_dj);
    m_sj = new QLineEdit(this);
    m_sj->setObjectName(QStringLiteral("tSj"));
    m_sj->setReadOnly(true);
    m_form->addRow(QStringLiteral("数量："), m_sl);
    m_djCaption = new QLabel(QStringLiteral("单价："), this);
    m_sjCaption = new QLabel(QStringLiteral("售价："), this);
    m_form->addRow(m_djCaption, m_dj);
    m_form->addRow(m_sjCaption, m_sj);
    addButtons(QStringLiteral("取消(Esc)"), false, [this] { btnOKClick(); });
}

QString TF_Kcdb_Sele::sourceWarehouse() const
{
    // A pending transfer takes the warehouse from its own row, any other kind from the box on the
    // entry tab. Without a transfer window the code is empty.
    if (djKind == QLatin1String("kcdbsh"))
        return F_Kcdb ? F_Kcdb->pendingCkOut() : QString();
    return F_Kcdb ? F_Kcdb->ckOutSn() : QString();
}

void TF_Kcdb_Sele::formActivate()
{
    db::DataSet g(&ADOConn());
    g.setSql(QStringLiteral("select * from jxc_goods where g_sn=?1"));
    g.addParam(selGSn);
    g.open();
    auto text = [&g](const char* f) { return g.isEmpty() ? QString() : g.fieldByName(QString::fromLatin1(f)).asString(); };
    showGoods(g, selGSn);
    const QString ck = sourceWarehouse();
    m_kc->setText(getKcsl(ck, selGSn));
    // Defaults from the goods record come first; the branches below replace them where a row or a
    // warehouse cost exists.
    m_dj->setText(text("g_pjjj"));
    m_sj->setText(text("g_sj"));
    m_sl->setText(QStringLiteral("1"));

    // With a closed or empty dataset the defaults stay in the boxes.
    auto fromRow = [this](db::DataSet& ds, const char* sl, const char* dj, const char* sj) {
        if (!ds.active() || ds.isEmpty())
            return;
        m_sl->setText(ds.fieldByName(QString::fromLatin1(sl)).asString());
        m_dj->setText(ds.fieldByName(QString::fromLatin1(dj)).asString());
        m_sj->setText(ds.fieldByName(QString::fromLatin1(sj)).asString());
    };
    if (editMode == QLatin1String("kcdb")) {
        fromRow(TF_Kcdb::lines(), "db_sl", "db_dj", "db_sj");
    } else if (editMode == QLatin1String("kcdb_add")) {
        // A new row prefers the cost recorded for these goods in the source warehouse over the
        // general g_pjjj; the latter stays when the warehouse has no such record.
        const QString cbj =
            getSqlValue(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(selGSn), p(ck)});
        if (!cbj.isEmpty())
            m_dj->setText(cbj);
    } else if (editMode == QLatin1String("kcdb_modi")) {
        // For transfer baskets ts_dzl carries the sale price. The sheet import uses the same
        // column of jxc_tempspxf for its row status, so the meaning depends on who wrote the row.
        fromRow(q("Q_Spxf"), "ts_sl", "ts_dj", "ts_dzl");
    } else if (editMode == QLatin1String("modish")) {
        fromRow(q("Q_Kcdbsh2"), "db_sl", "db_dj", "db_sj");
    }
    // At most one price is visible: the sale price when transfers are valued at it, otherwise the
    // cost if the user may see costs. A hidden box still holds its loaded figure, and btnOKClick
    // reads it.
    const bool sale = kcdbui::valuedAtSalePrice();
    m_dj->setVisible(!sale && qxShowCbj);
    m_djCaption->setVisible(!sale && qxShowCbj);
    m_sj->setVisible(sale);
    m_sjCaption->setVisible(sale);
    m_sl->setFocus();
    m_sl->selectAll();
}

void TF_Kcdb_Sele::btnOKClick()
{
    // Text that is no number converts to 0 and is therefore refused by the same test.
    const double sl = m_sl->text().trimmed().toDouble();
    if (sl <= 0) {
        ui::showMsg(QStringLiteral("数量必须大于0，重新输入！"));
        return;
    }
    // Compared with the stock figure loaded at activation. Depending on the setting, a larger
    // quantity is refused outright or needs a yes from the operator.
    if (sl > m_kc->text().trimmed().toDouble()) {
        if (kcdbui::negativeStockRefused()) {
            ui::showMsg(QStringLiteral("调拨数量不能大于库存数量，重新输入！"));
            return;
        }
        if (!ui::askYesNo(QStringLiteral("调拨数量不能大于库存数量，调拨后将产生负库存，继续调拨吗?")))
            return;
    }
    const double dj = m_dj->text().trimmed().toDouble();
    const double sj = m_sj->text().trimmed().toDouble();
    // Amount from whichever price transfers are valued at, to six decimals: cost 12.5 and quantity
    // 3 give 37.5. Both prices are stored with the line either way.
    const double zje = db::roundHalfAway((kcdbui::valuedAtSalePrice() ? sj : dj) * sl, 6);
    // With no current row the id is -1, which is meant to match nothing, so the update changes no
    // line.
    auto lineId = [](db::DataSet& ds) {
        return ds.active() && !ds.isEmpty() ? ds.fieldByName(QStringLiteral("id")).asInteger() : qint64(-1);
    };
    if (editMode == QLatin1String("kcdb")) {
        execSql(QStringLiteral("update jxc_dbsp set db_sl=?1,db_dj=?2,db_zje=?3,db_sj=?4 where id=?5"),
                {p(sl), p(dj), p(zje), p(sj), p(lineId(TF_Kcdb::lines()))});
        if (F_Kcdb)
            F_Kcdb->openGridViewData();
    } else if (editMode == QLatin1String("kcdb_add")) {
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,a_name,ts_dzl) values (?1,?2,?3,?4,?5,?6)"),
                {p(selGSn), p(dj), p(sl), p(zje), p(loginAName), p(sj)});
        if (F_Kcdb_Add)
            F_Kcdb_Add->openBasket();
    } else if (editMode == QLatin1String("kcdb_modi")) {
        // The basket update binds the price before the quantity, while the jxc_dbsp updates bind
        // the quantity first. Keep each list in step with its own statement.
        execSql(QStringLiteral("update jxc_tempspxf set ts_dj=?1,ts_sl=?2,ts_zje=?3,ts_dzl=?4 where id=?5"),
                {p(dj), p(sl), p(zje), p(sj), p(lineId(q("Q_Spxf")))});
        if (F_Kcdb_Add)
            F_Kcdb_Add->openBasket();
    } else if (editMode == QLatin1String("modish")) {
        execSql(QStringLiteral("update jxc_dbsp set db_sl=?1,db_dj=?2,db_zje=?3,db_sj=?4 where id=?5"),
                {p(sl), p(dj), p(zje), p(sj), p(lineId(q("Q_Kcdbsh2")))});
        if (F_Kcdb)
            F_Kcdb->setShspList();
    }
    accept();
}
