/*
 * Asks for the quantity of one loaned goods item and writes it straight to the database. The
 * caller must set selGSn and editMode before the form is shown: formActivate looks the goods up by
 * the first and takes the starting quantity from the dataset the second points to. btnOKClick then
 * branches on the same editMode, updates or inserts the matching row and has the form that shows
 * it read its list again. The row to update is found through the current record of a shared
 * dataset, so that record must not move while the dialog is open.
 */
#include "customerdocs/tf_khjhgl_sele.h"
#include "customerdocs/tf_khjhgl.h"
#include "customerdocs/tf_khjhgl_add.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"
#include "platform/ui/figure_limits.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Khjhgl_Sele* F_Khjhgl_Sele = nullptr;

namespace {

using dmq::p;
using dmq::q;

// Gives -1 when the dataset is closed or empty, so the updates below never read a field from a set
// without a current row.
qint64 currentId(db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty() ? ds.fieldByName(QStringLiteral("id")).asInteger() : qint64(-1);
}

} // namespace

TF_Khjhgl_Sele::TF_Khjhgl_Sele(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Khjhgl_Sele"));
    setWindowTitle(QStringLiteral("商品信息(商品借货)"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(240);
        return l;
    };
    lsn = label("lsn");
    lname = label("lname");
    lgg = label("lgg");
    ldw = label("ldw");
    lsccs = label("lsccs");
    lcolor = label("lcolor");
    lkc = label("lkc");
    lbz = label("lbz");
    form->addRow(QStringLiteral("商品编号："), lsn);
    form->addRow(QStringLiteral("商品名称："), lname);
    form->addRow(QStringLiteral("作者："), lgg);
    form->addRow(QStringLiteral("单位："), ldw);
    form->addRow(QStringLiteral("生产厂商："), lsccs);
    form->addRow(QStringLiteral("出版商："), lcolor);
    form->addRow(QStringLiteral("当前库存："), lkc);
    form->addRow(QStringLiteral("备        注："), lbz);
    tsl = new QLineEdit(this);
    tsl->setObjectName(QStringLiteral("tsl"));
    ui::takeAmounts(tsl, -ui::kMaxAmount);
    form->addRow(QStringLiteral("数量："), tsl);
    root->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    for (QPushButton* b : {ok, exit}) {
        // Qt makes buttons in a dialog auto-default, and Enter in the quantity box would then
        // press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

void TF_Khjhgl_Sele::formActivate()
{
    db::DataSet g(&ADOConn());
    g.setSql(QStringLiteral("select * from jxc_goods where g_sn=?1"));
    g.addParam(selGSn);
    g.open();
    // With no matching goods row the labels go blank instead of reading a field from an empty set;
    // lsn still shows selGSn.
    auto text = [&g](const char* f) { return g.isEmpty() ? QString() : g.fieldByName(QString::fromLatin1(f)).asString(); };
    lsn->setText(selGSn);
    lname->setText(text("g_name"));
    lgg->setText(text("gg_name"));
    ldw->setText(text("dw_name"));
    lsccs->setText(text("g_sccs"));
    lcolor->setText(text("color_name"));
    lbz->setText(text("g_bz"));
    lkc->setText(getKcsl(TF_Khjhgl_Add::loanWarehouse(), selGSn));
    // The 1 stays for khjh_add, which has no row yet, and for an edit whose dataset is closed or
    // empty.
    tsl->setText(QStringLiteral("1"));
    auto from = [this](db::DataSet& ds, const char* field) {
        if (ds.active() && !ds.isEmpty())
            tsl->setText(ds.fieldByName(QString::fromLatin1(field)).asString());
    };
    if (editMode == QLatin1String("khjh"))
        from(q("Q_Jhadd"), "jh_sl");
    else if (editMode == QLatin1String("khjh_modi"))
        from(q("Q_Spxf3"), "ts_sl");
    else if (editMode == QLatin1String("khjh_modish"))
        from(q("Q_Shsp"), "jh_sl");
    tsl->setFocus();
    // With the old figure selected, the first key typed replaces it.
    tsl->selectAll();
}

bool TF_Khjhgl_Sele::btnOKClick()
{
    bool ok = false;
    // Rounding comes before the test for zero: 0.0000004 becomes 0 and is refused, while 0.0000006
    // becomes 0.000001 and passes. Empty text leaves ok false and is refused as well.
    const double sl = db::roundHalfAway(tsl->text().trimmed().toDouble(&ok), 6);
    if (!ok || sl <= 0) {
        ui::showMsg(QStringLiteral("数量不能为0或负数，重新输入！"));
        return false;
    }
    if (editMode == QLatin1String("khjh")) {
        execSql(QStringLiteral("update jxc_khjhsp set jh_sl=?1 where id=?2"), {p(sl), p(currentId(q("Q_Jhadd")))});
        if (F_Khjhgl)
            F_Khjhgl->openGridViewData();
    } else if (editMode == QLatin1String("khjh_add")) {
        // The basket row gets only a quantity; ts_dj and ts_zje are written as 0. It is stamped
        // with loginAName.
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name) values (?1,0,?2,0,1,?3)"),
                {p(selGSn), p(sl), p(loginAName)});
        if (F_Khjhgl_Add)
            F_Khjhgl_Add->openBasket();
    } else if (editMode == QLatin1String("khjh_modi")) {
        execSql(QStringLiteral("update jxc_tempspxf set ts_sl=?1 where id=?2"), {p(sl), p(currentId(q("Q_Spxf3")))});
        if (F_Khjhgl_Add)
            F_Khjhgl_Add->openBasket();
    } else if (editMode == QLatin1String("khjh_modish")) {
        // Only while the loan is still pending: an audited loan's lines have moved stock.
        execSql(QStringLiteral("update jxc_khjhsp set jh_sl=?1 where id=?2 and not exists (select 1 from jxc_khjh h "
                               "where h.gl_djh=jxc_khjhsp.gl_djh and h.jh_status=1)"),
                {p(sl), p(currentId(q("Q_Shsp")))});
        if (F_Khjhgl)
            F_Khjhgl->setShspList();
    }
    accept();
    return true;
}
