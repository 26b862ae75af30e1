/*
 * Edits the counted quantity of one goods in a stock count and stores it with the value of its
 * difference from the book stock. formActivate has to run first: it picks the warehouse, loads the
 * goods with its stock there and fills the quantity box. btnOKClick then checks the text through
 * parsePdsl and writes by editMode, either to a line in jxc_kcpdsp or to a basket row in
 * jxc_tempspxf. m_ck and m_zsl carry the warehouse and the kc_zsl figure from the first step to
 * the second.
 */
#include "inventory/tf_kcpd_sele.h"
#include "inventory/stockwin_common.h"
#include "inventory/tf_kcpd.h"
#include "inventory/tf_kcpd_add.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

TF_Kcpd_Sele* F_Kcpd_Sele = nullptr;

namespace {
using dmq::p;
using dmq::q;

using stockwin::hasRows;
} // namespace

QString parsePdsl(const QString& typed, double* value)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return QStringLiteral("数量不能为空，重新输入！");
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return QStringLiteral("数量“") + t + QStringLiteral("”不是有效的数值，重新输入！");
    if (v < 0)
        return QStringLiteral("数量不能为负数！");
    if (v > kMaxPdsl)
        return QStringLiteral("数量不能大于999999999，重新输入！");
    *value = db::roundHalfAway(v, 6);
    return QString();
}

TF_Kcpd_Sele::TF_Kcpd_Sele(QWidget* parent)
    : stockdoc::GoodsLineDialog({QStringLiteral("F_Kcpd_Sele"), QStringLiteral("盘点商品设置"), true, QStringLiteral("tsl"), 0,
                                 kMaxPdsl},
                                parent)
{
    m_form->addRow(QStringLiteral("盘点数量："), m_sl);
    addButtons(QStringLiteral("退出(Esc)"), true, [this] { btnOKClick(); });
}

void TF_Kcpd_Sele::formActivate()
{
    if (F_Kcpd && djKind == QLatin1String("kcpd"))
        m_ck = F_Kcpd->ckSn();
    else if (F_Kcpd && djKind == QLatin1String("kcpd_wsh"))
        m_ck = F_Kcpd->pendingCk();
    db::DataSet g(&ADOConn());
    // The warehouse test sits in the join, not in the where clause, so a goods without a stock row
    // there still comes back, with stock 0.
    g.setSql(QStringLiteral("select a.*,coalesce(b.kc_sl,0) as kcsl,coalesce(b.kc_zsl,0) as kczsl from jxc_goods a "
                            "left join jxc_kcsp b on a.g_sn=b.g_sn and b.ck_sn=?1 where a.g_sn=?2"));
    g.addParam(m_ck);
    g.addParam(selGSn);
    g.open();
    auto text = [&g](const char* f) { return g.isEmpty() ? QString() : g.fieldByName(QString::fromLatin1(f)).asString(); };
    showGoods(g, selGSn);
    const QString kc = g.isEmpty() ? QStringLiteral("0") : text("kcsl");
    m_kc->setText(kc);
    m_zsl = text("kczsl").toDouble();
    m_sl->setText(kc);
    auto fromRow = [this](db::DataSet& ds, const char* field) {
        if (hasRows(ds))
            m_sl->setText(ds.fieldByName(QString::fromLatin1(field)).asString());
    };
    // An existing line replaces the book stock with its own count; "kcpd_add" has no line yet and
    // keeps the stock as its default.
    if (editMode == QLatin1String("kcpd"))
        fromRow(TF_Kcpd::lines(), "pd_sl");
    else if (editMode == QLatin1String("kcpd_modi2"))
        fromRow(q("Q_Kcpdsp2"), "pd_sl");
    else if (editMode == QLatin1String("kcpd_modi"))
        fromRow(q("Q_PdSpxf"), "ts_sl");
    m_sl->setFocus();
    m_sl->selectAll();
}

bool TF_Kcpd_Sele::btnOKClick()
{
    // The box takes only numbers as they are typed; a pasted text is checked here.
    double sl = 0;
    const QString refusal = parsePdsl(m_sl->text(), &sl);
    if (!refusal.isEmpty()) {
        ui::showMsg(refusal);
        return false;
    }
    // A line keeps the stock and price recorded when it was made; only the count changes.
    auto updateLine = [sl](db::DataSet& ds) {
        if (!hasRows(ds))
            return;
        // With kc_sl 10, pd_dj 2.5 and a count of 8, pd_zje becomes (8-10)*2.5 = -5.00.
        execSql(QStringLiteral("update jxc_kcpdsp set pd_sl=?1,pd_zje=round((?1-coalesce(kc_sl,0))*coalesce(pd_dj,0),2) "
                               "where id=?2"),
                {p(sl), p(ds.fieldByName(QStringLiteral("id")).asInteger())});
    };
    if (editMode == QLatin1String("kcpd")) {
        updateLine(TF_Kcpd::lines());
        if (F_Kcpd)
            F_Kcpd->openGridViewData();
    } else if (editMode == QLatin1String("kcpd_modi2")) {
        updateLine(q("Q_Kcpdsp2"));
    } else if (editMode == QLatin1String("kcpd_add")) {
        const double kc = m_kc->text().toDouble();
        const double cost = getSqlValue(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=?1 and ck_sn=?2"),
                                        {p(selGSn), p(m_ck)})
                                .toDouble();
        // ts_dj holds the book stock and ts_dzl the cost price here, which the "kcpd_modi" update
        // relies on. Adding 0.0 turns a negative zero, as from (8-10)*0, into plain 0.
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_dzl,ts_zje,a_name,ts_je) "
                               "values (?1,?2,?3,?4,?5,?6,?7)"),
                {p(selGSn), p(kc), p(sl), p(cost), p(db::roundHalfAway((sl - kc) * cost, 2) + 0.0), p(loginAName), p(m_zsl)});
        if (F_Kcpd_Add)
            F_Kcpd_Add->openBasket();
    } else if (editMode == QLatin1String("kcpd_modi")) {
        auto& b = q("Q_PdSpxf");
        if (hasRows(b))
            execSql(QStringLiteral("update jxc_tempspxf set ts_sl=?1,ts_zje=round((?1-coalesce(ts_dj,0))*coalesce(ts_dzl,0),2) "
                                   "where id=?2"),
                    {p(sl), p(b.fieldByName(QStringLiteral("id")).asInteger())});
        if (F_Kcpd_Add)
            F_Kcpd_Add->openBasket();
    }
    // Reached also when there was no row to update, so true means the quantity was accepted, not
    // that a line was written.
    accept();
    return true;
}
