/*
 * Takes the quantity of one gift line and writes it with price and amounts at 0 but with its real
 * cost. formActivate loads the goods named by selGSn and the quantity that editMode points to, and
 * btnOKClick checks that quantity against the stock before it updates the slip line or the basket
 * row. editMode must not change while the dialog is open, since it picks both the source and the
 * target. The history tabs are loaded on activation and released in done().
 */
#include "sales/tf_spxs_sele2.h"
#include "sales/sales_parts.h"
#include "sales/spxs_slip.h"
#include "sales/tf_spxs.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/doc_total.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/scan_route.h"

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

using salesparts::kBasket;

// The text can be selected with the mouse, so a goods number or name can be copied from the
// dialog.
QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

// Defined here because unique_ptr needs the complete spxs::HistoryTabs type, which the header only
// forward-declares.
TF_Spxs_Sele2::~TF_Spxs_Sele2() = default;

ui::DataGrid* TF_Spxs_Sele2::history() const { return m_history->history(); }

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
        // Two caption and value pairs share a grid row: i = 3, the author, lands in row 1 with its
        // caption in column 2 and its value in column 3. The six fields fill rows 0 to 2, so the
        // remark below starts at row 3; a seventh field would collide with it.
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
    m_qty->setMaxLength(12);   // 999999999.99, the largest quantity a line holds
    m_qty->setAlignment(Qt::AlignRight);
    ui::setFigureBox(m_qty);
    // Typing is limited to digits and up to two decimals, with no minus sign. An empty box or a
    // lone point still passes the pattern, reads as 0 and is refused in btnOKClick.
    m_qty->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*(\\.\\d{0,2})?")), m_qty));
    g->addWidget(m_qty, 4, 1);
    root->addLayout(g);

    m_history = std::make_unique<spxs::HistoryTabs>(this);
    m_tabs = m_history->tabs();
    root->addWidget(m_tabs, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* quit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    for (auto* b : {ok, quit}) {
        // Keeps Enter in the quantity box from pressing a button, as a QDialog does with
        // auto-default ones.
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
    m_ckSn = spxs::slipWarehouse();
    m_khSn = spxs::slipCustomer();
    m_gSn = selGSn;
    openSelectSql(QStringLiteral("select g_name,dw_name,gg_name,color_name,g_bz from jxc_goods where g_sn=?1"),
                  {{QString(), m_gSn}});
    db::DataSet& gq = DM().QuerySelect;
    // Goods that are not found give empty labels instead of a read from an empty result.
    auto f = [&gq](const char* n) { return gq.isEmpty() ? QString() : gq.fieldByName(QString::fromLatin1(n)).asString(); };
    m_sn->setText(m_gSn);
    m_name->setText(f("g_name"));
    m_unit->setText(f("dw_name"));
    m_author->setText(f("gg_name"));
    m_publisher->setText(f("color_name"));
    m_remark->setText(f("g_bz"));
    gq.close();
    m_stock->setText(getKcsl(m_ckSn, m_gSn));

    // A new line starts at 1. An existing one shows its stored quantity, from ts_sl for a basket
    // row and ls_sl for a slip line.
    double qty = 1;
    if (editMode == QLatin1String("spxs_modi"))
        qty = spxs::lineSource(editMode).fieldByName(QStringLiteral("ts_sl")).asFloat();
    else if (editMode == QLatin1String("spxs") || editMode == QLatin1String("spxs_modish"))
        qty = spxs::lineSource(editMode).fieldByName(QStringLiteral("ls_sl")).asFloat();
    m_qty->setText(db::numberToText(qty));

    m_history->load(m_gSn, m_khSn);
    m_qty->setFocus();
    // With the figure selected, the first digit typed replaces it.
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
    // Compares with the stock shown at activation. With csKc off a shortage is refused; with it on
    // the user may agree to go below zero.
    if (qty > m_stock->text().toDouble()) {
        if (!isParaTrue(csKc)) {
            ui::showMsg(QStringLiteral("库存数量小于出库数量，不能出库！"));
            return false;
        }
        if (!ui::askYesNo(QStringLiteral("库存数量小于销售数量，销售后将产生负库存，继续销售吗?")))
            return false;
    }
    const double cost = getCbj(m_gSn, m_ckSn);
    // The line cost is rounded as money: 3 pieces at 2.346 make 7.038, stored as 7.04.
    const double zcb = lineMoney(cost * qty);
    if (editMode == QLatin1String("spxs") || editMode == QLatin1String("spxs_modish")) {
        // Every priced column is written back to 0, so the line stays a gift whatever it held.
        db::DataSet& src = spxs::lineSource(editMode);
        // ls_cksl gets 0 when csSpck is on and the full quantity otherwise, the same rule as for a
        // priced line.
        execSql(QStringLiteral("update jxc_lsxssp set ls_dj=0,ls_sl=?2,ls_zje=0,ls_dzl=1,ls_je=0,ls_tax=0,ls_taxdj=0,"
                               "ls_taxje=0,ls_lsj=0,ls_zhje=0,ls_cksl=?3,ls_cbj=?4,ls_zcb=?5 where id=?1"),
                {{QString(), src.fieldByName(QStringLiteral("id")).asInteger()}, {QString(), qty},
                 {QString(), isParaTrue(csSpck) ? 0.0 : qty}, {QString(), cost}, {QString(), zcb}});
        src.requery();
    } else if (editMode == QLatin1String("spxs_add")) {
        // The text in t_zp marks the row as a gift; the priced dialog stores an empty string
        // there. The discount rate is 1, not 0, although the amounts are 0.
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name,t_zp,ts_je,ts_tax,"
                               "ts_taxdj,ts_taxje,ts_lsj,ts_cbj,ts_zcb) values (?1,0,?2,0,1,?3,'(赠品)',0,0,0,0,0,?4,?5)"),
                {{QString(), m_gSn}, {QString(), qty}, {QString(), loginAName}, {QString(), cost}, {QString(), zcb}});
        // Adding does not depend on an open basket, so only an active one is read again.
        if (DM().Q(kBasket).active())
            DM().Q(kBasket).requery();
    } else if (editMode == QLatin1String("spxs_modi")) {
        db::DataSet& basket = DM().Q(kBasket);
        // The net, tax and retail columns are not named here; a row inserted by the branch above
        // already holds 0 in them.
        execSql(QStringLiteral("update jxc_tempspxf set ts_dj=0,ts_sl=?2,ts_zje=0,ts_dzl=1,ts_cbj=?3,ts_zcb=?4 where id=?1"),
                {{QString(), basket.fieldByName(QStringLiteral("id")).asInteger()}, {QString(), qty}, {QString(), cost},
                 {QString(), zcb}});
        basket.requery();
    }
    accept();
    return true;
}

// QDialog sends both accept and reject through done(), so one release covers the confirmed and the
// cancelled close. It runs before the base class finishes the dialog.
void TF_Spxs_Sele2::done(int r)
{
    m_history->release();
    ui::BaseForm::done(r);
}
