/*
 * Builds the entry dialog that suppliers and customers share and fills its combos, boxes and
 * salesperson tree, while saving is left to the derived class through saveValue. The constructor's
 * customer flag picks the captions and the type table and decides whether the tree exists; for
 * suppliers chkTree stays null and the tree methods allow for that. resetFields readies the boxes
 * and the region panel, and setTreeValue has to build the tree before tickSalespersons or
 * getTreeValue can work on it. done() closes the shared region data set, so it must be opened
 * again for the next use.
 */
#include "masterdata/party_dialog.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "masterdata/party_common.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// A word-wrapped note keeps the height its lines need at the width it is given. A
// window's layout gives such a label only its smallest height, so the region panel
// shown under it squeezed the note's first and last lines away.
class WrappedNote : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        // heightForWidth gives a negative value when the label has no width-dependent height.
        // Setting the minimum only when it differs lets the exchange with the layout settle: the
        // resize it causes at the same width finds nothing left to change.
        const int need = heightForWidth(width());
        if (need > 0 && minimumHeight() != need)
            setMinimumHeight(need);
    }
};
} // namespace

PartyDialog::PartyDialog(bool customer, QWidget* parent) : ui::BaseForm(parent), m_customer(customer)
{
    const QString who = customer ? QStringLiteral("客户") : QStringLiteral("供货商");
    // The limit holds for text set by code too: QLineEdit cuts a longer value, so a region name
    // taken from the panel keeps at most 16 characters in tzone.
    auto line = [this](int width) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(width);
        ui::installCharFilter(e);
        return e;
    };
    tname = line(64);
    tname->setObjectName(QStringLiteral("tname"));
    tlxr = line(16);
    ttele = line(32);
    taddress = line(64);
    tnote = line(255);
    tzone = line(16);
    btnZone = new QPushButton(QStringLiteral("..."), this);
    btnZone->setFixedWidth(28);
    comType = new ui::ComboBoxSn(this);
    comType->setObjectName(QStringLiteral("comType"));
    comType->setEditable(false);
    btnType = new QPushButton(QStringLiteral("..."), this);
    btnType->setFixedWidth(28);
    lCk = new QLabel(QStringLiteral("绑定仓库："), this);
    comCk = new ui::ComboBoxSn(this);
    comCk->setObjectName(QStringLiteral("comCk"));
    cbDefault = new QCheckBox(customer ? QStringLiteral("默认客户") : QStringLiteral("默认供货商"), this);
    cbForbid = new QCheckBox(QStringLiteral("禁用"), this);
    tqc = new QLineEdit(QStringLiteral("0"), this);
    tqc->setEnabled(false);
    auto* lNote = new WrappedNote(customer ? QStringLiteral("(新增此客户时,如果此客户目前欠我方的货款金额,请在往来帐款\r中的应收款功能输入期初金额.)")
                                      : QStringLiteral("(期初应付:新增此供应商时,我方目前欠此供应商的货款金额.\r在往来帐款的应付款功能中输入期初金额.)"),
                             this);
    lNote->setObjectName(QStringLiteral("lNote"));
    lNote->setStyleSheet(QStringLiteral("color: red;"));
    lNote->setWordWrap(true);

    auto* form = new QGridLayout;
    int r = 0;
    // r is captured by reference and moves on after each call. Rows placed without addRow have to
    // advance it themselves, or the next row would land on top of them.
    auto addRow = [&](const QString& caption, QWidget* w, QWidget* extra = nullptr) {
        form->addWidget(new QLabel(caption, this), r, 0);
        if (extra) {
            auto* h = new QHBoxLayout;
            h->addWidget(w, 1);
            h->addWidget(extra);
            form->addLayout(h, r, 1);
        } else {
            form->addWidget(w, r, 1);
        }
        ++r;
    };
    addRow(who + QStringLiteral("名称："), tname);
    addRow(QStringLiteral("联系人："), tlxr);
    addRow(QStringLiteral("联系电话："), ttele);
    addRow(QStringLiteral("联系地址："), taddress);
    addRow(who + QStringLiteral("类型："), comType, btnType);
    addRow(QStringLiteral("所属地区："), tzone, btnZone);
    // The warehouse row is placed by hand because its label must be a member: fillWarehouseCombo
    // shows or hides label and box together.
    form->addWidget(lCk, r, 0);
    form->addWidget(comCk, r++, 1);
    addRow(QStringLiteral("备注："), tnote);
    addRow(customer ? QStringLiteral("期初应收：") : QStringLiteral("期初应付："), tqc);
    auto* flags = new QHBoxLayout;
    flags->addWidget(cbDefault);
    flags->addWidget(cbForbid);
    flags->addStretch(1);
    form->addLayout(flags, r++, 1);
    form->addWidget(lNote, r++, 0, 1, 2);

    // The panel connects to the region box in its constructor, so tzone has to exist by now.
    zonePanel = new ZonePanel(tzone, this);

    btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnCancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(zonePanel);
    left->addStretch(1);
    body->addLayout(left, 3);
    if (customer) {
        chkTree = new QTreeWidget(this);
        chkTree->setObjectName(QStringLiteral("chkTree"));
        chkTree->setHeaderHidden(true);
        body->addWidget(chkTree, 2);
    }
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(body, 1);
    lay->addLayout(buttons);
    resize(customer ? 640 : 460, 440);
    // Tab and Enter go down the boxes as they stand, type and region included.
    ui::setFocusOrder({tname, tlxr, ttele, taddress, comType, tzone, comCk, tnote, tqc, cbDefault, cbForbid, chkTree,
                       btnOk, btnCancel});

    connect(btnZone, &QPushButton::clicked, this, [this] { zonePanel->showPanel(); });
    connect(btnType, &QPushButton::clicked, this, [this] { run([this] { btnTypeClick(); }); });
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { saveValue(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // with the region panel shown, F5, Esc and F8 work on the panel (its 确定(F5)), for a
    // supplier as for a customer
    bindKey(Qt::Key_F5, [this] {
        if (zonePanel->isVisible())
            zonePanel->takeCurrent();
        else
            run([this] { saveValue(); });
    });
    bindKey(Qt::Key_Escape, [this] {
        if (zonePanel->isVisible())
            zonePanel->hide();
        else
            reject();
    });
    // With the panel hidden F8 does nothing. The tag passed is the panel's own copy, set in
    // resetFields.
    bindKey(Qt::Key_F8, [this] {
        if (zonePanel->isVisible())
            run([this] { zonePanel->addRegion(zonePanel->tag); });
    });
}

// QDialog's accept() and reject() both end in done(), so saving and cancelling alike pass through
// here. The grid is detached after the close and gets its data set back from ZonePanel::reset.
void PartyDialog::done(int r)
{
    DM().Q(QStringLiteral("Q_Zone")).close();
    zonePanel->grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

void PartyDialog::fillTypeCombo()
{
    // Customer types are loaded with their kt_sn codes, supplier types through the call without a
    // code column, so code reading comType has to tell the two kinds apart.
    if (m_customer)
        fillCxComboBoxSn(*comType, QStringLiteral("jxc_khtype"), QStringLiteral("kt_name"), QString(),
                         QStringLiteral("id"), QStringLiteral("kt_sn"));
    else
        fillCxComboBox(*comType, QStringLiteral("jxc_ghstype"), QStringLiteral("gt_name"), QString(),
                       QStringLiteral("1"), QStringLiteral("id"));
    // Index -1 leaves an empty combo without a selection.
    comType->setCurrentIndex(comType->count() > 0 ? 0 : -1);
}

void PartyDialog::fillWarehouseCombo()
{
    const QString all = QStringLiteral("所有仓库");
    // Two settings play separate parts here: csCgyh narrows the warehouses offered to a
    // non-administrator, while csShtc below decides whether the box is seen.
    if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn())
        fillCxComboBoxSnWhere(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), all,
                              QStringLiteral("where ck_asn like ") + quotedStr(QStringLiteral("%") + loginASn + QStringLiteral("%")),
                              QStringLiteral("id"), QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSn(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), all, QStringLiteral("id"),
                         QStringLiteral("ck_sn"));
    // The entry for all warehouses is looked up by its code, since its place in the list differs
    // between the two fills. The first item is the fallback.
    if (!comCk->selectSn(QStringLiteral("-1")))
        comCk->setCurrentIndex(comCk->count() > 0 ? 0 : -1);
    // The combo is filled and given a selection even when hidden, so code that reads it need not
    // check the setting.
    const bool shown = isParaTrue(csShtc);
    lCk->setVisible(shown);
    comCk->setVisible(shown);
    comCk->setEnabled(true);
}

void PartyDialog::resetFields()
{
    for (QLineEdit* e : {tname, tlxr, ttele, taddress, tnote})
        e->clear();
    // Clearing would otherwise filter the region grid through textChanged; zonePanel->reset()
    // below filters it once, after the rows are read.
    tzone->blockSignals(true);
    tzone->clear();
    tzone->blockSignals(false);
    cbDefault->setChecked(false);
    cbForbid->setChecked(false);
    tqc->setText(QStringLiteral("0"));
    tqc->setEnabled(false);
    comType->setEnabled(true);
    // The panel gets a copy of the tag, so the tag must be set before resetFields is called; a
    // later change would reach btnTypeClick but not the panel.
    zonePanel->tag = tag;
    zonePanel->reset();
    tname->setFocus();
}

void PartyDialog::setTreeValue()
{
    if (!chkTree)
        return;
    // Rebuilding drops the old items together with their ticks, so tickSalespersons has to be
    // called after this method.
    chkTree->clear();
    auto* root = new QTreeWidgetItem(chkTree, {QStringLiteral("选择业务员")});
    // With auto-tristate the root follows its children: ticking it ticks the whole staff, and a
    // mixed choice shows it as partly checked.
    root->setFlags(root->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
    root->setCheckState(0, Qt::Unchecked);
    // QueryTmp is a shared scratch query. Anything added to the loop must not use it, or the
    // cursor would be lost.
    auto& q = DM().QueryTmp;
    openQuerySql(q, QStringLiteral("select u_sn,u_name from jxc_user order by id"));
    for (q.first(); !q.eof(); q.next()) {
        auto* child = new QTreeWidgetItem(root, {q.fieldByName(QStringLiteral("u_name")).asString()});
        // The code is kept out of sight in the item's user data, where tickSalespersons and
        // getTreeValue read it back.
        child->setData(0, Qt::UserRole, q.fieldByName(QStringLiteral("u_sn")).asString());
        child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
        child->setCheckState(0, Qt::Unchecked);
    }
    q.close();
    chkTree->expandAll();
}

void PartyDialog::tickSalespersons(const QString& unames, const QString& usns)
{
    if (!chkTree || chkTree->topLevelItemCount() == 0)
        return;
    // By code where the customer has codes: a salesperson who left the staff list, or
    // a list stored in another order, leaves the others ticked (they would otherwise be
    // dropped at the next save). Lists without codes are matched by name.
    const QStringList codes = usns.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The stored lists end in a comma, and skipping empty parts drops the blank piece after it:
    // "3,5," gives 3 and 5.
    const QStringList names = unames.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QTreeWidgetItem* root = chkTree->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* c = root->child(i);
        const bool on = codes.isEmpty() ? names.contains(c->text(0))
                                        : codes.contains(c->data(0, Qt::UserRole).toString());
        // Both states are written, so ticks left from an earlier party are removed; two empty
        // lists leave nobody ticked.
        c->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
}

void PartyDialog::getTreeValue()
{
    // Cleared before the tree is checked, so a supplier dialog or an unbuilt tree gives empty
    // lists and not the previous result.
    khUname.clear();
    khUsn.clear();
    if (!chkTree || chkTree->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* root = chkTree->topLevelItem(0);
    // The lists follow the tree's order, not the order of ticking. With A (code 3) and B (code 5)
    // ticked, khUname becomes "A,B," and khUsn "3,5,".
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* c = root->child(i);
        if (c->checkState(0) != Qt::Checked)
            continue;
        // each child carries its own staff code, so two staff of one name stay apart
        khUname += c->text(0) + QLatin1Char(',');
        khUsn += c->data(0, Qt::UserRole).toString() + QLatin1Char(',');
    }
}

// The tag is read from the dialog at the moment of the click. comType is not refilled here after
// the window returns.
void PartyDialog::btnTypeClick()
{
    openFrom = tag;
    ui::openWindow(m_customer ? QStringLiteral("TF_Khgl_Type") : QStringLiteral("TF_Ghsgl_Type"));
    // the supplier add dialog holds its tag only while the type window is open
    if (tag == QLatin1String("ghsgl_add"))
        openFrom.clear();
}
