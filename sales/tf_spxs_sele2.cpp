#include "sales/tf_spxs_sele2.h"
#include "sales/tf_spxs.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Spxs_Sele2* F_Spxs_Sele2 = nullptr;

namespace {

const QString kBasket = QStringLiteral("Q_Tempspxf");

bool spxssh() { return djKind == QLatin1String("spxssh"); }

// The data set holding the row a mode edits.
db::DataSet& sourceOf(const QString& mode)
{
    if (mode == QLatin1String("spxs_modi"))
        return DM().Q(kBasket);
    if (mode == QLatin1String("spxs_modish"))
        return DM().Q(QStringLiteral("Q_Shsp"));
    return DM().Q(QStringLiteral("Q_Lsxssp"));
}

QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

TF_Spxs_Sele2::TF_Spxs_Sele2(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxs_Sele2"));
    setWindowTitle(QStringLiteral("商品信息(商品赠送)"));
    resize(600, 420);
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    m_sn = valueLabel(this, "gsn");
    m_name = valueLabel(this, "gname");
    m_unit = valueLabel(this, "dwname");
    m_author = valueLabel(this, "ggname");
    m_publisher = valueLabel(this, "colorname");
    m_stock = valueLabel(this, "gkc");
    m_remark = valueLabel(this, "gbz");
    const std::pair<const char*, QLabel*> fields[] = {{"商品编号：", m_sn},    {"商品名称：", m_name},
                                                      {"单位：", m_unit},      {"作者：", m_author},
                                                      {"出版商：", m_publisher}, {"当前库存：", m_stock}};
    int i = 0;
    for (const auto& [caption, label] : fields) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), i / 2, (i % 2) * 2);
        g->addWidget(label, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    g->addWidget(new QLabel(QStringLiteral("备注："), this), 3, 0);
    m_remark->setWordWrap(true);
    g->addWidget(m_remark, 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("数量："), this), 4, 0);
    m_qty = new QLineEdit(this);
    m_qty->setObjectName(QStringLiteral("tsl"));
    m_qty->setMaxLength(9);
    m_qty->setAlignment(Qt::AlignRight);
    m_qty->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*(\\.\\d{0,2})?")), m_qty));
    g->addWidget(m_qty, 4, 1);
    root->addLayout(g);

    m_tabs = new QTabWidget(this);
    m_history = new ui::DataGrid(m_tabs);
    m_history->setColumns({{QStringLiteral("ls_xsrq"), QStringLiteral("销售日期")},
                           {QStringLiteral("gl_djh"), QStringLiteral("单据号")},
                           {QStringLiteral("ls_dj"), QStringLiteral("销售单价"), QStringLiteral("0.00")},
                           {QStringLiteral("ls_sl"), QStringLiteral("数量"), QStringLiteral("0.####")},
                           {QStringLiteral("ls_zje"), QStringLiteral("总金额"), QStringLiteral("0.00")}});
    m_tabs->addTab(m_history, QStringLiteral("客户消费该商品记录"));
    // a tab only while the customer has quotes for the goods: hidden until then
    m_quotes = new ui::DataGrid(m_tabs);
    m_quotes->hide();
    m_quotes->setColumns({{QStringLiteral("kb_bjrq"), QStringLiteral("报价日期")},
                          {QStringLiteral("kb_bj"), QStringLiteral("报价"), QStringLiteral("0.00")},
                          {QStringLiteral("g_jj"), QStringLiteral("预设进价"), QStringLiteral("0.00")},
                          {QStringLiteral("g_sj"), QStringLiteral("预设售价"), QStringLiteral("0.00")},
                          {QStringLiteral("u_name"), QStringLiteral("报价人")},
                          {QStringLiteral("kb_note"), QStringLiteral("备注")}});
    root->addWidget(m_tabs, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* quit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    for (auto* b : {ok, quit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(quit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

void TF_Spxs_Sele2::formActivate()
{
    if (spxssh()) {
        db::DataSet& sh = DM().Q(QStringLiteral("Q_Shdj"));
        m_ckSn = sh.fieldByName(QStringLiteral("ck_sn")).asString();
        m_khSn = sh.fieldByName(QStringLiteral("kh_sn")).asString();
    } else {
        m_ckSn = F_Spxs ? F_Spxs->ckSn() : QString();
        m_khSn = selKhSn;
    }
    m_gSn = selGSn;
    openSelectSql(QStringLiteral("select g_name,dw_name,gg_name,color_name,g_bz from jxc_goods where g_sn=?1"),
                  {{QString(), m_gSn}});
    db::DataSet& gq = DM().QuerySelect;
    auto f = [&gq](const char* n) { return gq.isEmpty() ? QString() : gq.fieldByName(QString::fromLatin1(n)).asString(); };
    m_sn->setText(m_gSn);
    m_name->setText(f("g_name"));
    m_unit->setText(f("dw_name"));
    m_author->setText(f("gg_name"));
    m_publisher->setText(f("color_name"));
    m_remark->setText(f("g_bz"));
    gq.close();
    m_stock->setText(getKcsl(m_ckSn, m_gSn));

    double qty = 1;
    if (editMode == QLatin1String("spxs_modi"))
        qty = sourceOf(editMode).fieldByName(QStringLiteral("ts_sl")).asFloat();
    else if (editMode == QLatin1String("spxs") || editMode == QLatin1String("spxs_modish"))
        qty = sourceOf(editMode).fieldByName(QStringLiteral("ls_sl")).asFloat();
    m_qty->setText(db::numberToText(qty));

    // Earlier sales of this goods: this customer's unless the history of every
    // customer is asked for.
    const bool allCustomers = csActivate == QLatin1String("0") || csActivate == QLatin1String("False");
    db::DataSet& hist = DM().Q(QStringLiteral("Q_XsLs"));
    openQuerySql(hist,
                 QStringLiteral("select b.ls_xsrq,a.gl_djh,a.ls_dj,a.ls_sl,a.ls_zje from jxc_lsxssp a join jxc_lsxsd b "
                                "on a.gl_djh=b.gl_djh where a.g_sn=?1") +
                     (allCustomers ? QString() : QStringLiteral(" and b.kh_sn=?2")) +
                     QStringLiteral(" order by a.id desc limit 10"),
                 allCustomers ? Params{{QString(), m_gSn}} : Params{{QString(), m_gSn}, {QString(), m_khSn}});
    m_history->setDataSet(&hist);
    db::DataSet& quotes = DM().Q(QStringLiteral("Q_Khbj"));
    openQuerySql(quotes,
                 QStringLiteral("select a.*,b.g_jj,b.g_sj,c.u_name from jxc_khbj a left join jxc_goods b on a.g_sn=b.g_sn "
                                "left join jxc_user c on a.u_sn=c.u_sn where a.g_sn=?1 and a.kh_sn=?2 order by a.id limit 10"),
                 {{QString(), m_gSn}, {QString(), m_khSn}});
    m_quotes->setDataSet(&quotes);
    if (m_tabs->count() > 1) {
        m_tabs->removeTab(1);
        m_quotes->hide();
    }
    if (!quotes.isEmpty())
        m_tabs->addTab(m_quotes, QStringLiteral("报价记录"));
    m_tabs->setCurrentIndex(0);
    m_history->setColumnVisible(QStringLiteral("ls_dj"), qxShowSj);
    m_history->setColumnVisible(QStringLiteral("ls_zje"), qxShowSj);
    m_quotes->setColumnVisible(QStringLiteral("g_sj"), qxShowSj);
    m_qty->setFocus();
    m_qty->selectAll();
    dlgResult.clear();
}

bool TF_Spxs_Sele2::btnOKClick()
{
    const double qty = m_qty->text().trimmed().toDouble();
    if (qty <= 0) {
        ui::showMsg(QStringLiteral("数量必须大于0，重新输入！"));
        return false;
    }
    if (qty > m_stock->text().toDouble()) {
        if (!isParaTrue(csKc)) {
            ui::showMsg(QStringLiteral("库存数量小于出库数量，不能出库！"));
            return false;
        }
        if (!ui::askYesNo(QStringLiteral("库存数量小于销售数量，销售后将产生负库存，继续销售吗?")))
            return false;
    }
    const double cost = getCbj(m_gSn, m_ckSn);
    const double zcb = db::roundHalfAway(cost * qty, 6);
    if (editMode == QLatin1String("spxs") || editMode == QLatin1String("spxs_modish")) {
        // Every priced column is written back to 0, so the line stays a gift whatever it held.
        db::DataSet& src = sourceOf(editMode);
        execSql(QStringLiteral("update jxc_lsxssp set ls_dj=0,ls_sl=?2,ls_zje=0,ls_dzl=1,ls_je=0,ls_tax=0,ls_taxdj=0,"
                               "ls_taxje=0,ls_lsj=0,ls_zhje=0,ls_cksl=?3,ls_cbj=?4,ls_zcb=?5 where id=?1"),
                {{QString(), src.fieldByName(QStringLiteral("id")).asInteger()}, {QString(), qty},
                 {QString(), isParaTrue(csSpck) ? 0.0 : qty}, {QString(), cost}, {QString(), zcb}});
        src.requery();
    } else if (editMode == QLatin1String("spxs_add")) {
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name,t_zp,ts_je,ts_tax,"
                               "ts_taxdj,ts_taxje,ts_lsj,ts_cbj,ts_zcb) values (?1,0,?2,0,1,?3,'(赠品)',0,0,0,0,0,?4,?5)"),
                {{QString(), m_gSn}, {QString(), qty}, {QString(), loginAName}, {QString(), cost}, {QString(), zcb}});
        if (DM().Q(kBasket).active())
            DM().Q(kBasket).requery();
    } else if (editMode == QLatin1String("spxs_modi")) {
        db::DataSet& basket = DM().Q(kBasket);
        execSql(QStringLiteral("update jxc_tempspxf set ts_dj=0,ts_sl=?2,ts_zje=0,ts_dzl=1,ts_cbj=?3,ts_zcb=?4 where id=?1"),
                {{QString(), basket.fieldByName(QStringLiteral("id")).asInteger()}, {QString(), qty}, {QString(), cost},
                 {QString(), zcb}});
        basket.requery();
    }
    accept();
    return true;
}

void TF_Spxs_Sele2::done(int r)
{
    m_history->setDataSet(nullptr);
    m_quotes->setDataSet(nullptr);
    DM().Q(QStringLiteral("Q_XsLs")).close();
    DM().Q(QStringLiteral("Q_Khbj")).close();
    ui::BaseForm::done(r);
}
