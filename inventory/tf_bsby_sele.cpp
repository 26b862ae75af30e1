/*
 * Takes the quantity and note of one goods line and stores them where editMode says the line
 * lives. formActivate fills the boxes from the matching data set; btnOKClick checks the quantity,
 * writes the matching table and has the owning form reload its list. An edited line is found by
 * the id of its data set's current row, so that row must not move while the dialog is open.
 */
#include "inventory/tf_bsby_sele.h"
#include "inventory/bsby_post.h"
#include "inventory/tf_bsby.h"
#include "inventory/tf_bsby_add.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/textutil.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

TF_Bsby_Sele* F_Bsby_Sele = nullptr;

namespace {
using dmq::p;
using dmq::q;

qint64 rowId(db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty() ? ds.fieldByName(QStringLiteral("id")).asInteger() : qint64(-1);
}
} // namespace

TF_Bsby_Sele::TF_Bsby_Sele(QWidget* parent)
    : stockdoc::GoodsLineDialog({QStringLiteral("F_Bsby_Sele"), QStringLiteral("商品信息(商品报损)"), false,
                                 QStringLiteral("tSl"), -ui::kMaxAmount, ui::kMaxAmount},
                                parent)
{
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("tNote"));
    m_note->setMaxLength(64);
    ui::installCharFilter(m_note);
    m_form->addRow(QStringLiteral("数量："), m_sl);
    m_form->addRow(QStringLiteral("备注："), m_note);
    addButtons(QStringLiteral("取消(Esc)"), true, [this] { btnOKClick(); });
}

void TF_Bsby_Sele::formActivate()
{
    db::DataSet g(&ADOConn());
    g.setSql(QStringLiteral("select * from jxc_goods where g_sn=?1"));
    g.addParam(selGSn);
    g.open();
    showGoods(g, selGSn);
    // The stock of the warehouse the lines go to: a pending report's own one.
    const QString ck = !F_Bsby ? QString() : djKind == QLatin1String("bsby_sh") ? F_Bsby->pendingCk() : F_Bsby->ckSn();
    m_kc->setText(getKcsl(ck, selGSn));
    // Every opening starts from quantity 1 and an empty note, which the editing modes then
    // overwrite from their row. Mode bsby_add has no branch below, so a new basket row keeps these
    // defaults.
    m_note->clear();
    m_sl->setText(QStringLiteral("1"));

    auto fromRow = [this](db::DataSet& ds, const char* sl, const char* note) {
        if (!ds.active() || ds.isEmpty())
            return;
        m_sl->setText(ds.fieldByName(QString::fromLatin1(sl)).asString());
        m_note->setText(ds.fieldByName(QString::fromLatin1(note)).asString());
    };
    if (editMode == QLatin1String("bsby"))
        fromRow(TF_Bsby::lines(), "sl", "dnote");
    else if (editMode == QLatin1String("bsby_modi"))
        fromRow(q("Q_Spxf2"), "ts_sl", "ts_note");
    else if (editMode == QLatin1String("bsby_sh"))
        fromRow(q("Q_Bsbysh2"), "sl", "dnote");
    m_sl->setFocus();
    m_sl->selectAll();
}

bool TF_Bsby_Sele::btnOKClick()
{
    // The box takes only numbers as they are typed; a pasted text is checked here.
    const QString typed = m_sl->text().trimmed();
    bool ok = typed.isEmpty();
    const double sl = typed.isEmpty() ? 0 : typed.toDouble(&ok);
    if (!ok || !std::isfinite(sl)) {
        ui::showMsg(QStringLiteral("数量“") + typed + QStringLiteral("”不是有效的数值，重新输入！"));
        return false;
    }
    // Only 0 is refused here: a negative quantity passes, in keeping with the range given to the
    // base dialog.
    if (sl == 0) {
        ui::showMsg(QStringLiteral("数量不能为0，重新输入！"));
        return false;
    }
    const QString note = m_note->text().trimmed();
    // A line keeps the price it was added at; only its quantity, its amount (to the
    // cent) and note change.
    auto updateLine = [&](const bsby::Kind& k, db::DataSet& ds) {
        // Table and column names come from the report's kind and cannot be bound; the values are.
        // ?1 serves twice: price 2.5 with quantity -3 stores quantity -3 and amount -7.5. A null
        // price counts as 0.
        execSql(QStringLiteral("update %1 set %2=?1,%3=round(coalesce(%4,0)*?1,2),%5=?2 where id=?3")
                    .arg(k.lines, k.col("sl"), k.col("zje"), k.col("dj"), k.col("note")),
                {p(sl), p(replaceSqlChars2(note)), p(rowId(ds))});
    };
    if (editMode == QLatin1String("bsby")) {
        if (F_Bsby) {
            updateLine(F_Bsby->kind(), TF_Bsby::lines());
            F_Bsby->openLines();
        }
    } else if (editMode == QLatin1String("bsby_add")) {
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ts_note,a_name) "
                               "values (?1,0,?2,0,0,?3,?4)"),
                {p(selGSn), p(sl), p(note), p(loginAName)});
        if (F_Bsby_Add)
            F_Bsby_Add->openBasket();
    } else if (editMode == QLatin1String("bsby_modi")) {
        execSql(QStringLiteral("update jxc_tempspxf set ts_sl=?1,ts_note=?2 where id=?3"),
                {p(sl), p(note), p(rowId(q("Q_Spxf2")))});
        if (F_Bsby_Add)
            F_Bsby_Add->openBasket();
    } else if (editMode == QLatin1String("bsby_sh")) {
        if (F_Bsby) {
            // The kind is derived from the pending report's own number, not from kind(), which
            // serves the entry tab's lines.
            updateLine(bsby::kindOf(F_Bsby->pendingDjh()), q("Q_Bsbysh2"));
            F_Bsby->setBsbyshList();
        }
    }
    accept();
    return true;
}
