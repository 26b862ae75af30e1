/*
 * Stores, renames and checks warehouses, and supplies the dialog base for entering them. A derived
 * dialog fills the operator tree with setTreeValue, may tick it with tickNames, and on saving
 * calls getTreeValue before input(), because input() copies the operator lists from the members
 * and not from the tree. The resulting WarehouseInput goes to addWarehouse or modifyWarehouse,
 * each of which does its writes in one transaction. Deletion is only judged here: the caller gets
 * a refusal text or an empty string.
 */
#include "masterdata/ckgl_common.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/master_use.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The values shared by the insert and the update; both callers append :sn themselves. The :jm
// value is computed from the name here, so a rename renews it too.
Params inputParams(const WarehouseInput& in)
{
    return {{QStringLiteral(":name"), in.name},     {QStringLiteral(":fzr"), in.fzr},
            {QStringLiteral(":aname"), in.aname},   {QStringLiteral(":asn"), in.asn},
            {QStringLiteral(":tele"), in.tele},     {QStringLiteral(":address"), in.address},
            {QStringLiteral(":note"), in.note},     {QStringLiteral(":jm"), getPyJm(in.name)},
            {QStringLiteral(":cdefault"), in.isDefault ? 1 : 0}, {QStringLiteral(":cpos"), in.isPos ? 1 : 0}};
}

// At most one documents' default and one point-of-sale default.
void clearOtherDefaults(const WarehouseInput& in)
{
    // This clears the flag on all rows, including the one being saved, so it has to run before
    // that row is written or the new flag would be lost. An unticked flag leaves the other
    // warehouses as they are.
    if (in.isDefault)
        execSql(QStringLiteral("update jxc_ckxx set ck_default=0"));
    if (in.isPos)
        execSql(QStringLiteral("update jxc_ckxx set ck_pos=0"));
}

} // namespace

QString addWarehouse(const WarehouseInput& in)
{
    db::Transaction tx(ADOConn());
    clearOtherDefaults(in);
    const QString code = getNewSn(QStringLiteral("jxc_ckxx"), QStringLiteral("ck_sn"));
    // Values are matched by placeholder name: :sn is appended last here yet stands first in the
    // insert.
    Params p = inputParams(in);
    p.append({QStringLiteral(":sn"), code});
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name,ck_fzr,ck_aname,ck_asn,ck_tele,ck_address,ck_note,ck_jm,ck_default,ck_pos) "
                           "values (:sn,:name,:fzr,:aname,:asn,:tele,:address,:note,:jm,:cdefault,:cpos)"),
            p);
    // The select reads the warehouse row just inserted, so this statement must come second;
    // without that row it would insert nothing. The first ? is the month in yyyy-MM form, the
    // second the new code.
    execSql(QStringLiteral("insert into jxc_kcjs (js_rq,js_sl,js_zje,ck_sn,js_xssl,js_xsje,js_cgsl,js_cgje,js_xslr,js_xscb) "
                           "select ?,0,0,ck_sn,0,0,0,0,0,0 from jxc_ckxx where ck_sn=?"),
            {{QString(), QDate::currentDate().toString(QStringLiteral("yyyy-MM"))}, {QString(), code}});
    tx.commit();
    return code;
}

void modifyWarehouse(const QString& code, const WarehouseInput& in)
{
    db::Transaction tx(ADOConn());
    // The old name has to be read before the update below. Read afterwards, it would equal the new
    // name and the ledgers would not be renamed.
    const QString oldName = getSqlValue(QStringLiteral("select ck_name from jxc_ckxx where ck_sn=?"), {{QString(), code}});
    clearOtherDefaults(in);
    Params p = inputParams(in);
    p.append({QStringLiteral(":sn"), code});
    execSql(QStringLiteral("update jxc_ckxx set ck_name=:name,ck_fzr=:fzr,ck_aname=:aname,ck_asn=:asn,ck_tele=:tele,"
                           "ck_address=:address,ck_note=:note,ck_default=:cdefault,ck_pos=:cpos,ck_jm=:jm where ck_sn=:sn"),
            p);
    // The ledgers carry the name the warehouse row holds, so the next rename still
    // finds them. Ledger rows of another warehouse that happens to share the old name
    // keep theirs; the cash journal names no warehouse code and goes by name alone.
    if (in.name != oldName) {
        execSql(QStringLiteral("update jxc_goodslist set ck_name=? where ck_name=? and ck_sn=?"),
                {{QString(), in.name}, {QString(), oldName}, {QString(), code}});
        execSql(QStringLiteral("update jxc_xjyh set ck_name=? where ck_name=?"), {{QString(), in.name}, {QString(), oldName}});
    }
    tx.commit();
}

// The first check that hits decides the text: ledger rows, then the built-in code 100001, then the
// uses known to masteruse, whose answer is passed on unchanged, empty or not.
QString warehouseDeleteRefusal(const QString& code)
{
    if (!getSqlValue(QStringLiteral("select ck_sn from jxc_goodslist where ck_sn=? limit 1"), {{QString(), code}}).isEmpty())
        return QStringLiteral("该仓库中有商品，或已发生过业务，不能删除！");
    if (code == QLatin1String("100001"))
        return QStringLiteral("该该仓库为系统内置仓库，不能删除！");
    return masteruse::deleteRefusal(masteruse::Kind::Warehouse, code);
}

// The tree starts without a root; setTreeValue has to be called to fill it. Until then tickNames
// does nothing and getTreeValue yields empty lists. The save actions call the virtual saveValue
// from lambdas that run later, when the derived dialog is fully built.
CkDialog::CkDialog(const QString& rootText, QWidget* parent) : ui::BaseForm(parent), m_rootText(rootText)
{
    auto line = [this](int maxLength) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(maxLength);
        ui::installCharFilter(e);
        return e;
    };
    tname = line(32);
    tfzr = line(16);
    ttele = line(32);
    taddress = line(32);
    tnote = line(64);
    cbDefault = new QCheckBox(QStringLiteral("默认仓库"), this);
    cbPos = new QCheckBox(QStringLiteral("默认POS仓库"), this);
    chkTree = new QTreeWidget(this);
    chkTree->setObjectName(QStringLiteral("chkTree"));
    chkTree->setHeaderHidden(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("仓库名称："), tname);
    form->addRow(QStringLiteral("负责人："), tfzr);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("仓库地址："), taddress);
    form->addRow(QStringLiteral("备注："), tnote);
    auto* flags = new QHBoxLayout;
    flags->addWidget(cbDefault);
    flags->addWidget(cbPos);
    flags->addStretch(1);
    form->addRow(QString(), flags);
    auto* body = new QHBoxLayout;
    body->addLayout(form, 3);
    body->addWidget(chkTree, 2);

    auto* btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(body, 1);
    lay->addLayout(buttons);
    resize(560, 300);
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { saveValue(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { saveValue(); }); });
}

// Rebuilds the tree from nothing, so earlier ticks are lost; tickNames has to come after it.
void CkDialog::setTreeValue()
{
    chkTree->clear();
    auto* root = new QTreeWidgetItem(chkTree, {m_rootText});
    // With auto-tristate, ticking the root ticks all operators, and the root shows a partial tick
    // when some of them are ticked.
    root->setFlags(root->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
    root->setCheckState(0, Qt::Unchecked);
    // QueryTmp belongs to the data module and is borrowed here, so it is closed once the names are
    // read.
    auto& q = DM().QueryTmp;
    openQuerySql(q, QStringLiteral("select a_name from jxc_admin order by r_sn"));
    for (q.first(); !q.eof(); q.next()) {
        auto* child = new QTreeWidgetItem(root, {q.fieldByName(QStringLiteral("a_name")).asString()});
        child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
        // A tree item shows a check box only once it has a check state, so the unticked state is
        // set explicitly.
        child->setCheckState(0, Qt::Unchecked);
    }
    q.close();
    chkTree->expandAll();
}

// Replaces the ticks instead of adding to them: an operator missing from the list is unticked. The
// list "A,B," splits into A and B, as the empty piece after the last comma is skipped.
void CkDialog::tickNames(const QString& names)
{
    if (chkTree->topLevelItemCount() == 0)
        return;
    const QStringList list = names.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QTreeWidgetItem* root = chkTree->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
        root->child(i)->setCheckState(0, list.contains(root->child(i)->text(0)) ? Qt::Checked : Qt::Unchecked);
}

// Builds both lists in step, so the nth name and the nth code belong together: ticked operators A
// and B with codes 1 and 2 give "A,B," and "1,2,". Both are emptied first, so repeated calls do
// not pile up.
void CkDialog::getTreeValue()
{
    aname.clear();
    asn.clear();
    if (chkTree->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* root = chkTree->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* c = root->child(i);
        if (c->checkState(0) != Qt::Checked)
            continue;
        aname += c->text(0) + QLatin1Char(',');
        // an operator name held twice binds the first operator of that name
        asn += getSqlValue(QStringLiteral("select a_sn from jxc_admin where a_name=? order by id limit 1"),
                           {{QString(), c->text(0)}}) +
               QLatin1Char(',');
    }
}

// The texts and check boxes are read live, but aname and asn hold what the last getTreeValue left;
// ticks changed since then are missing.
WarehouseInput CkDialog::input() const
{
    WarehouseInput in;
    in.name = tname->text().trimmed();
    in.fzr = tfzr->text().trimmed();
    in.tele = ttele->text().trimmed();
    in.address = taddress->text().trimmed();
    in.note = tnote->text().trimmed();
    in.aname = aname;
    in.asn = asn;
    in.isDefault = cbDefault->isChecked();
    in.isPos = cbPos->isChecked();
    return in;
}
