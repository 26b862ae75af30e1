#include "sales/tf_spck_sele.h"
#include "sales/tf_spck.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cmath>

TF_Spck_Sele* F_Spck_Sele = nullptr;

namespace {
db::Param p(const QVariant& v) { return {QString(), v}; }
bool hasRows(db::DataSet& d) { return d.active() && !d.isEmpty() && !d.eof(); }
double r6(double v) { return db::roundHalfAway(v, 6); }
double num(const QLabel* l) { return l->text().toDouble(); }
} // namespace

TF_Spck_Sele::TF_Spck_Sele(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Spck_Sele"));
    setWindowTitle(QStringLiteral("商品信息(商品出库)"));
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
    gbz = label("gbz");
    tlssl = label("tlssl");
    tcksl = label("tcksl");
    tlsdjh = label("tlsdjh");
    tkcsl = label("tkcsl");
    const QList<QPair<QString, QLabel*>> rows = {
        {QStringLiteral("商品编号："), gsn},   {QStringLiteral("商品名称："), gname},   {QStringLiteral("作者："), ggname},
        {QStringLiteral("单位："), dwname},    {QStringLiteral("出版商："), colorname}, {QStringLiteral("备注："), gbz},
        {QStringLiteral("销售数量："), tlssl}, {QStringLiteral("已出库数："), tcksl},   {QStringLiteral("销售单号："), tlsdjh},
        {QStringLiteral("当前库存："), tkcsl}};
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(rows[i].first, this), i / 2, (i % 2) * 2);
        grid->addWidget(rows[i].second, i / 2, (i % 2) * 2 + 1);
    }
    tsl = new QLineEdit(this);
    tsl->setObjectName(QStringLiteral("tsl"));
    // Digits and one decimal point: no minus sign, no letters.
    tsl->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), tsl));
    const int last = int(rows.size() + 1) / 2;
    grid->addWidget(new QLabel(QStringLiteral("出库数量："), this), last, 0);
    grid->addWidget(tsl, last, 1);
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

void TF_Spck_Sele::formActivate()
{
    QString ck;
    if (djKind == QLatin1String("spcksh")) {
        db::DataSet& d = DM().Q(QStringLiteral("Q_Shdj"));
        ck = hasRows(d) ? d.fieldByName(QStringLiteral("ck_sn")).asString() : QString();
    } else if (F_Spck) {
        ck = F_Spck->warehouseSn();
    }
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_bz,b.* from jxc_lsxssp b join "
                            "jxc_goods a on a.g_sn=b.g_sn where coalesce(a.g_jy,0)=0 and b.g_sn<>'00000000' and b.id=?1"));
    q.addParam(selGSn.toLongLong());
    q.open();
    auto f = [&q](const char* name) { return q.isEmpty() ? QString() : q.fieldByName(QLatin1String(name)).asString(); };
    gsn->setText(f("g_sn"));
    gname->setText(f("g_name"));
    ggname->setText(f("gg_name"));
    dwname->setText(f("dw_name"));
    colorname->setText(f("color_name"));
    gbz->setText(f("g_bz"));
    tlssl->setText(db::numberToText(r6(f("ls_sl").toDouble())));
    tcksl->setText(db::numberToText(r6(f("ls_cksl").toDouble())));
    tlsdjh->setText(f("gl_djh"));
    m_cancelled = f("ls_qxsl").toDouble();
    const double rest = f("ls_sl").toDouble() - f("ls_cksl").toDouble();
    q.close();
    tkcsl->setText(db::numberToText(r6(getKcsl(ck, gsn->text()).toDouble())));

    auto from = [this](const char* query, const char* column) {
        db::DataSet& d = DM().Q(QLatin1String(query));
        tsl->setText(db::numberToText(r6(hasRows(d) ? d.fieldByName(QLatin1String(column)).asFloat() : 0)));
    };
    if (editMode == QLatin1String("spck"))
        from("Q_Cksp", "ck_sl");
    else if (editMode == QLatin1String("spck_add"))
        tsl->setText(db::numberToText(r6(rest)));
    else if (editMode == QLatin1String("spck_modi"))
        from("Q_Tempspxf", "ts_sl");
    else if (editMode == QLatin1String("spck_modish"))
        from("Q_Shsp", "ck_sl");
    tsl->setFocus();
    tsl->selectAll();
}

bool TF_Spck_Sele::btnOKClick()
{
    bool isNumber = false;
    const double typed = tsl->text().trimmed().toDouble(&isNumber);
    // A text that is no number is no quantity at all.
    if (!isNumber || !std::isfinite(typed)) {
        ui::showMsg(QStringLiteral("数量必须大于0！"));
        return false;
    }
    const double sl = r6(typed);
    // What was cancelled of the line will not be issued either.
    if (r6(num(tlssl)) < r6(sl + num(tcksl) + m_cancelled)) {
        ui::showMsg(QStringLiteral("出库数量不能大于销售数量！"));
        return false;
    }
    if (sl <= 0) {
        ui::showMsg(QStringLiteral("数量必须大于0！"));
        return false;
    }
    if (sl > r6(num(tkcsl))) {
        ui::showMsg(QStringLiteral("出库数量不能大于库存数量！"));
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
    if (editMode == QLatin1String("spck")) {
        setLine("Q_Cksp", "jxc_cksp", "ck_sl");
        if (F_Spck)
            F_Spck->cxGridView->refresh();
    } else if (editMode == QLatin1String("spck_add")) {
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_sl,a_name,ghs_sn,t_zp) values (?1,?2,?3,?4,?5)"),
                {p(gsn->text()), p(sl), p(loginAName), p(selGSn), p(tlsdjh->text())});
        db::DataSet& basket = DM().Q(QStringLiteral("Q_Tempspxf"));
        if (basket.active())
            basket.requery();
    } else if (editMode == QLatin1String("spck_modi")) {
        setLine("Q_Tempspxf", "jxc_tempspxf", "ts_sl");
    } else if (editMode == QLatin1String("spck_modish")) {
        setLine("Q_Shsp", "jxc_cksp", "ck_sl");
    }
    close();
    return true;
}
