/*
 * Builds the dialog that turns a basket of goods with prices into quotations for one customer or
 * one supplier; m_supplier selects the side in the shared code. Opening it clears the party and
 * loads the party list, which the picker then filters as the operator types. Adding or changing
 * goods passes the goods code through selGSn to a modal dialog, after which the basket is read
 * again. Confirming posts the quotations under the party code stored by the picker, so a pick has
 * to come before the save.
 */
#include "customerdocs/tf_bjgl_add.h"
#include "platform/ui/datagrid.h"
#include "customerdocs/bjgl_post.h"
#include "customerdocs/tf_bjgl_modi.h"
#include "customerdocs/tf_bjgl_sele.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/party_picker.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TF_Bjgl_Add* F_Bjgl_Add = nullptr;

namespace {

// A free function, because its result is an argument of the base class constructor and so is
// needed before any BjglAddForm member exists.
GoodsPickForm::Spec quotePickSpec()
{
    const QString money = QStringLiteral("#,##0.00");
    GoodsPickForm::Spec s;
    s.title = QStringLiteral("添加报价商品");
    s.list1 = QStringLiteral("Q_GListA");
    s.list2 = QStringLiteral("Q_GListB");
    s.goodsColumns = {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count, false, QStringLiteral("品种合计：")},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 220},
        {QStringLiteral("g_jj"), QStringLiteral("预设进价"), money, true, 0, ui::Summary::None, true},
        {QStringLiteral("g_sj"), QStringLiteral("预设售价"), money, true, 0, ui::Summary::None, true},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
    };
    // The basket shows the quoted price ts_dj where the goods list shows the two preset prices
    // g_jj and g_sj.
    s.basketColumns = {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 220},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("ts_dj"), QStringLiteral("报价"), money, true, 0, ui::Summary::None, true},
    };
    return s;
}

} // namespace

// The base is built before m_supplier is set, and virtual calls made during that time do not reach
// the overrides here. Whatever depends on the side therefore belongs in this body or later.
BjglAddForm::BjglAddForm(bool supplier, QWidget* parent) : GoodsPickForm(quotePickSpec(), parent), m_supplier(supplier)
{
    setObjectName(supplier ? QStringLiteral("F_Bjgl_Add2") : QStringLiteral("F_Bjgl_Add"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(supplier ? QStringLiteral("供货商名称：") : QStringLiteral("客户名称："), this));
    tParty = new QLineEdit(this);
    tParty->setObjectName(supplier ? QStringLiteral("tGhs") : QStringLiteral("tKh"));
    ui::installCharFilter(tParty);
    row->addWidget(tParty, 2);
    auto* btnSele = new QPushButton(QStringLiteral("..."), this);
    btnSele->setObjectName(QStringLiteral("btnSele"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in an edit field
    // could then click it.
    btnSele->setAutoDefault(false);
    btnSele->setMaximumWidth(28);
    row->addWidget(btnSele);
    comUser = new ui::ComboBoxSn(this);
    comUser->setObjectName(QStringLiteral("comUser"));
    if (!supplier) {
        row->addWidget(new QLabel(QStringLiteral("报  价  人："), this));
        row->addWidget(comUser, 1);
    } else {
        // The combo exists on the supplier side too, so the pointer is valid there. It is in no
        // layout, and without hide() it would appear over the top left corner of the dialog.
        comUser->hide();
    }
    row->addWidget(new QLabel(QStringLiteral("备注："), this));
    tnote = new QLineEdit(this);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(100);
    ui::installCharFilter(tnote);
    row->addWidget(tnote, 3);
    topArea()->addLayout(row);
    partyPanel = new PartyPicker(!supplier, this);
    partyPanel->grid()->steerFrom(tParty);
    partyPanel->setMatchCode(true);
    topArea()->addWidget(partyPanel);

    connect(btnSele, &QPushButton::clicked, this, [this] { run([this] { btnSeleClick(); }); });
    connect(tParty, &QLineEdit::textEdited, this, [this] { run([this] { tPartyChange(); }); });
    connect(partyPanel->okButton(), &QPushButton::clicked, this, [this] { run([this] { btnPartyOKClick(); }); });
    connect(partyPanel->exitButton(), &QPushButton::clicked, this, [this] { btnPartyExitClick(); });
    connect(partyPanel, &PartyPicker::rowDoubleClicked, this, [this] { run([this] { btnPartyOKClick(); }); });
    bindKey(Qt::Key_F3, [this] { btnModiClick(); });
    // F5 and Esc serve the party panel while it is open. Only with the panel hidden do they save
    // or close the dialog.
    bindKey(Qt::Key_F5, [this] {
        if (partyPanelShown())
            btnPartyOKClick();
        else
            btnOKClick();
    });
    bindKey(Qt::Key_Escape, [this] {
        if (partyPanelShown())
            btnPartyExitClick();
        else
            close();
    });
}

QString BjglAddForm::priceCaption() const
{
    return m_supplier ? QStringLiteral("供货商报价：") : QStringLiteral("我方报价：");
}

// isHidden() reports the panel's own hidden state. isVisible() would also be false whenever the
// dialog itself is not on screen.
bool BjglAddForm::partyPanelShown() const { return !partyPanel->isHidden(); }

// Clears the stored party code along with the text, so a pick from an earlier showing cannot pass
// the check in btnOKClick.
void BjglAddForm::activate()
{
    tParty->clear();
    tnote->clear();
    m_partySn.clear();
    m_partyName.clear();
    partyPanel->hide();
    if (m_supplier)
        openGhsxxByCk();
    else
        openKhxxByCk();
    partyPanel->grid()->setDataSet(&partyPanel->parties());
    if (!m_supplier) {
        fillCxComboBoxSnWhere(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                              QStringLiteral("where u_name<>'' and u_name is not null"), QStringLiteral("id"),
                              QStringLiteral("u_sn"));
        // With no users to list the index is -1, and btnOKClick then passes an empty user code.
        comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
    }
}

// Goods whose g_jy is null or 0 are listed, except code 00000000. With byClass set, gc_sn must
// equal gcSn exactly, so goods filed under a longer class code are left out; otherwise gcSn is
// ignored.
void BjglAddForm::openGoods(db::DataSet& ds, bool byClass, const QString& gcSn)
{
    if (byClass)
        openQuerySql(ds, QStringLiteral("select * from jxc_goods where coalesce(g_jy,0)=0 and g_sn<>'00000000' and gc_sn=?1 "
                                        "order by g_sn"),
                     {{QString(), gcSn}});
    else
        openQuerySql(ds, QStringLiteral("select * from jxc_goods where coalesce(g_jy,0)=0 and g_sn<>'00000000' order by g_sn"));
}

// selGSn is set before the modal dialog opens and cleared once it returns. The basket is reread
// however the dialog ended, because its result is not looked at.
void BjglAddForm::addGoods(const QString& gSn)
{
    selGSn = gSn;
    auto* dlg = ui::keptForm(F_Bjgl_Sele, this);
    // F_Bjgl_Sele is one pointer used by both sides, so the caption is set on each call.
    dlg->lprice->setText(priceCaption());
    dlg->showModal();
    selGSn.clear();
    openBasket();
}

// Works like addGoods, but editMode also holds bjgl_add while the dialog is open. Both values must
// be in place before showModal() and are cleared after it.
void BjglAddForm::modifyBasketRow(const QString& gSn)
{
    editMode = QStringLiteral("bjgl_add");
    selGSn = gSn;
    auto* dlg = ui::keptForm(F_Bjgl_Modi, this);
    dlg->lprice->setText(priceCaption());
    dlg->showModal();
    editMode.clear();
    selGSn.clear();
    openBasket();
}

// Reloads the party list and filters it with an empty text, whatever tParty holds, while
// tPartyChange filters with the typed text and does not reload.
void BjglAddForm::btnSeleClick()
{
    if (m_supplier)
        openGhsxxByCk();
    else
        openKhxxByCk();
    partyPanel->grid()->setDataSet(&partyPanel->parties());
    partyPanel->filter(QString());
}

void BjglAddForm::tPartyChange() { partyPanel->filter(tParty->text()); }

void BjglAddForm::btnPartyOKClick()
{
    QString sn, name;
    partyPanel->pick(sn, name);
    // With nothing picked, the party chosen earlier and its text stay as they are.
    if (sn.isEmpty())
        return;
    m_partySn = sn;
    m_partyName = name;
    // setText() does not emit textEdited, so writing the name does not set off tPartyChange and
    // filter the panel again.
    tParty->setText(name);
    (m_supplier ? selGhsSn : selKhSn) = sn;
}

void BjglAddForm::btnPartyExitClick() { partyPanel->hide(); }

// Returns true only after posting; a refusal leaves the dialog open. If ABC was picked, "ABC "
// passes because both sides are trimmed, while ABC1 is refused. Typing ABC without a pick is
// refused as well, since m_partySn is still empty.
bool BjglAddForm::btnOKClick()
{
    if (tParty->text().trimmed().isEmpty()) {
        ui::showMsg(m_supplier ? QStringLiteral("供货商名称必须填写！") : QStringLiteral("客户名称必须填写！"));
        return false;
    }
    // The quotations go to the party picked here; a name typed over the pick, or never
    // picked, is refused rather than saved under someone else.
    if (m_partySn.isEmpty() || tParty->text().trimmed() != m_partyName.trimmed()) {
        ui::showMsg(m_supplier ? QStringLiteral("供货商名称不正确，重新填写！") : QStringLiteral("客户名称不正确，重新填写！"));
        return false;
    }
    if (m_supplier)
        bjgl::addSupplierQuotes(m_partySn, tnote->text());
    else
        bjgl::addCustomerQuotes(m_partySn, comUser->currentIndex() >= 0 ? comUser->currentSn() : QString(), tnote->text());
    openBasket();
    accept();
    return true;
}
