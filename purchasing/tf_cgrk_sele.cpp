#include "purchasing/tf_cgrk_sele.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "purchasing/tf_cgrk.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Cgrk_Sele* F_Cgrk_Sele = nullptr;

namespace {
db::Param p(const QVariant& v) { return {QString(), v}; }
bool hasRows(db::DataSet& d) { return d.active() && !d.isEmpty() && !d.eof(); }
double rounded(double v) { return db::roundHalfAway(v, 6); }

// A quantity box that takes no minus sign: the quantity received is never negative.
class QuantityBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    QValidator::State validate(QString& input, int& pos) const override
    {
        if (input.contains(QLatin1Char('-')))
            return QValidator::Invalid;
        return QDoubleSpinBox::validate(input, pos);
    }
};
} // namespace

TF_Cgrk_Sele::TF_Cgrk_Sele(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Cgrk_Sele"));
    setWindowTitle(QStringLiteral("商品信息(商品入库)"));
    resize(560, 300);
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    gsn = label("gsn");
    gname = label("gname");
    ggname = label("ggname");
    dwname = label("dwname");
    colorname = label("colorname");
    gkc = label("gkc");
    gbz = label("gbz");
    tjhsl = label("tjhsl");
    trksl = label("trksl");
    tjsn = label("tjsn");
    const QList<QPair<QString, QLabel*>> rows = {
        {QStringLiteral("商品编号："), gsn},   {QStringLiteral("商品名称："), gname},   {QStringLiteral("作者："), ggname},
        {QStringLiteral("单位："), dwname},    {QStringLiteral("出版商："), colorname}, {QStringLiteral("当前库存："), gkc},
        {QStringLiteral("备注："), gbz},       {QStringLiteral("进货数量："), tjhsl},   {QStringLiteral("已入库数："), trksl},
        {QStringLiteral("进货单号："), tjsn}};
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(rows[i].first, this), i / 2, (i % 2) * 2);
        grid->addWidget(rows[i].second, i / 2, (i % 2) * 2 + 1);
    }
    tsl = new QuantityBox(this);
    tsl->setObjectName(QStringLiteral("tsl"));
    tsl->setDecimals(2);
    tsl->setRange(0, 999999999);
    tsl->setButtonSymbols(QAbstractSpinBox::NoButtons);
    grid->addWidget(new QLabel(QStringLiteral("入库数量："), this), int(rows.size() + 1) / 2, 0);
    grid->addWidget(tsl, int(rows.size() + 1) / 2, 1);
    root->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("退出(Esc)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

void TF_Cgrk_Sele::formActivate()
{
    QString ck;
    if (djKind == QLatin1String("cgjhsh")) {
        db::DataSet& d = DM().Q(QStringLiteral("Q_Shdj"));
        ck = hasRows(d) ? d.fieldByName(QStringLiteral("ck_sn")).asString() : QString();
    } else if (F_Cgrk) {
        ck = F_Cgrk->warehouseSn();
    }
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_bz,b.* from jxc_goods a,"
                            "jxc_jhsp b,jxc_jhd c where a.g_jy=0 and a.g_sn<>'00000000' and a.g_sn=b.g_sn and "
                            "b.j_sn=c.j_sn and b.id=?1"));
    q.addParam(selGSn.toLongLong());
    q.open();
    auto f = [&q](const char* name) { return q.isEmpty() ? QString() : q.fieldByName(QLatin1String(name)).asString(); };
    gsn->setText(f("g_sn"));
    gname->setText(f("g_name"));
    ggname->setText(f("gg_name"));
    dwname->setText(f("dw_name"));
    colorname->setText(f("color_name"));
    gbz->setText(f("g_bz"));
    tjhsl->setText(db::numberToText(f("jh_sl").toDouble()));
    trksl->setText(db::numberToText(f("jh_rksl").toDouble()));
    tjsn->setText(f("j_sn"));
    const double rest = f("jh_sl").toDouble() - f("jh_rksl").toDouble();
    q.close();
    gkc->setText(getKcsl(ck, gsn->text()));

    auto from = [this](const char* query, const char* column) {
        db::DataSet& d = DM().Q(QLatin1String(query));
        tsl->setValue(hasRows(d) ? d.fieldByName(QLatin1String(column)).asFloat() : 0);
    };
    if (editMode == QLatin1String("cgjh"))
        from("Q_Rksp", "rk_sl");
    else if (editMode == QLatin1String("cgjh_add"))
        tsl->setValue(rest);
    else if (editMode == QLatin1String("cgjh_modi"))
        from("Q_Tempspxf", "ts_sl");
    else if (editMode == QLatin1String("cgjh_modish"))
        from("Q_Shsp", "rk_sl");
    tsl->setFocus();
    tsl->selectAll();
}

bool TF_Cgrk_Sele::btnOKClick()
{
    const double sl = tsl->value();
    if (rounded(tjhsl->text().toDouble()) < rounded(sl + trksl->text().toDouble())) {
        ui::showMsg(QStringLiteral("入库数量不能大于进货数量！"));
        return false;
    }
    if (sl <= 0) {
        ui::showMsg(QStringLiteral("数量不能为0！"));
        return false;
    }
    auto setLine = [sl](const char* query, const char* table, const char* column) {
        db::DataSet& d = DM().Q(QLatin1String(query));
        if (!hasRows(d))
            return;
        execSql(QStringLiteral("update %1 set %2=?1 where id=?2").arg(QLatin1String(table), QLatin1String(column)),
                {p(sl), p(d.fieldByName(QStringLiteral("id")).asInteger())});
        d.requery();
    };
    if (editMode == QLatin1String("cgjh")) {
        setLine("Q_Rksp", "jxc_rksp", "rk_sl");
        if (F_Cgrk)
            F_Cgrk->cxGridView->refresh();
    } else if (editMode == QLatin1String("cgjh_add")) {
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_sl,a_name,ghs_sn,t_zp) values (?1,?2,?3,?4,?5)"),
                {p(gsn->text()), p(sl), p(loginAName), p(selGSn), p(tjsn->text())});
        db::DataSet& basket = DM().Q(QStringLiteral("Q_Tempspxf"));
        if (basket.active())
            basket.requery();
    } else if (editMode == QLatin1String("cgjh_modi")) {
        setLine("Q_Tempspxf", "jxc_tempspxf", "ts_sl");
    } else if (editMode == QLatin1String("cgjh_modish")) {
        setLine("Q_Shsp", "jxc_rksp", "rk_sl");
    }
    close();
    return true;
}
