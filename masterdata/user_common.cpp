/*
 * Holds the storage rules and shared interface parts for staff records. The dialogs collect a
 * StaffInput through UserDialog::input, check it with staffNameTaken, then call addStaff or
 * modifyStaff, which sanitise the texts and write inside a transaction. Other tables refer to
 * staff mostly by name, so a rename has to be carried into them and a deletion has to be checked
 * against them. The remaining functions set up the staff grid, its query and quick search, and
 * find document windows.
 */
#include "masterdata/user_common.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/master_use.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "masterdata/opener.h"
#include "masterdata/party_common.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Parameters common to the insert and the update; the caller appends :sn or :id. The texts are
// sanitised here, so callers pass them as typed. The short code is derived from the typed name
// first and sanitised afterwards.
Params staffParams(const StaffInput& in)
{
    return {{QStringLiteral(":name"), staffStoredName(in.name)},
            {QStringLiteral(":jm"), replaceSqlChars2(getPyJm(in.name))},
            {QStringLiteral(":duty"), replaceSqlChars2(in.duty)},
            {QStringLiteral(":tc"), in.tc},
            {QStringLiteral(":tele"), replaceSqlChars2(in.tele)},
            {QStringLiteral(":address"), replaceSqlChars2(in.address)},
            {QStringLiteral(":note"), replaceSqlChars2(in.note)},
            {QStringLiteral(":cg"), in.cg ? 1 : 0},
            {QStringLiteral(":xs"), in.xs ? 1 : 0},
            {QStringLiteral(":kc"), in.kc ? 1 : 0}};
}

// A customer's salesperson list with the entries of the old name (any case) renamed.
// Only whole entries are renamed: "张三" must not turn "老张三" into "老李四".
QString renameInList(const QString& list, const QString& oldName, const QString& newName)
{
    // split keeps empty parts, so a trailing comma survives the join. Renaming 张三 to 李四 in
    // "张三,老张三," gives "李四,老张三,"; the search in modifyStaff relies on that last comma.
    QStringList parts = list.split(QLatin1Char(','));
    for (QString& p : parts)
        if (p.compare(oldName, Qt::CaseInsensitive) == 0)
            p = newName;
    return parts.join(QLatin1Char(','));
}

} // namespace

// Saving, the duplicate check and the rename test all go through this one conversion, so they
// agree on what a stored name looks like.
QString staffStoredName(const QString& typedName) { return replaceSqlChars2(typedName); }

// A match is recognised by a non-empty u_name in the result, so an empty typed name is not
// reported as taken; the dialogs reject it beforehand.
bool staffNameTaken(const QString& typedName, qint64 exceptId)
{
    return !getSqlValue(QStringLiteral("select u_name from jxc_user where (u_name=? or u_name=?) and id<>?"),
                        {{QString(), typedName}, {QString(), staffStoredName(typedName)}, {QString(), exceptId}})
                .isEmpty();
}

QString addStaff(const StaffInput& in)
{
    // The code is drawn and the row inserted within one transaction, committed only after both
    // have succeeded.
    db::Transaction tx(ADOConn());
    const QString code = getNewSn(QStringLiteral("jxc_user"), QStringLiteral("u_sn"));
    Params p = staffParams(in);
    p.append({QStringLiteral(":sn"), code});
    // u_cgpl and u_xspl start at 0 here and are not part of the update in modifyStaff.
    execSql(QStringLiteral("insert into jxc_user (u_sn,u_name,u_jm,u_duty,u_tc,u_tele,u_address,u_note,u_cg,u_xs,u_kc,u_cgpl,u_xspl) "
                           "values (:sn,:name,:jm,:duty,:tc,:tele,:address,:note,:cg,:xs,:kc,0,0)"),
            p);
    tx.commit();
    return code;
}

void modifyStaff(qint64 id, const StaffInput& in)
{
    db::Transaction tx(ADOConn());
    // The old name must be read before the update overwrites it; afterwards no difference would be
    // seen and the other tables would keep the former name.
    const QString oldName = getSqlValue(QStringLiteral("select u_name from jxc_user where id=?"), {{QString(), id}});
    Params p = staffParams(in);
    p.append({QStringLiteral(":id"), id});
    execSql(QStringLiteral("update jxc_user set u_name=:name,u_jm=:jm,u_duty=:duty,u_tc=:tc,u_tele=:tele,u_address=:address,"
                           "u_note=:note,u_cg=:cg,u_xs=:xs,u_kc=:kc where id=:id"),
            p);
    const QString newName = staffStoredName(in.name);
    // Both sides are stored forms; comparing the typed text could report a change that sanitising
    // alone caused. The comparison is case-sensitive, so a change of case counts as a rename.
    if (newName != oldName) {
        for (const char* table : {"jxc_goodslist", "jxc_xjyh", "jxc_zcmx"})
            execSql(QStringLiteral("update %1 set u_name=? where u_name=?").arg(QLatin1String(table)),
                    {{QString(), newName}, {QString(), oldName}});
        auto& q = DM().QueryTmp2;
        // The pattern finds the old name followed by a comma anywhere in the list, so "老张三," also
        // matches a search for 张三. That is only a preselection: renameInList compares whole
        // entries and leaves such a list as it was.
        openQuerySql(q, QStringLiteral("select id,kh_uname from jxc_khxx where kh_uname like '%'||?||',%' escape '\\'"),
                     {{QString(), likeKey(oldName)}});
        // The matches are copied out and the query closed before the updates begin, so jxc_khxx is
        // not changed while it is still being read.
        QList<QPair<qint64, QString>> lists;
        for (q.first(); !q.eof(); q.next())
            lists.append({q.fieldByName(QStringLiteral("id")).asInteger(), q.fieldByName(QStringLiteral("kh_uname")).asString()});
        q.close();
        for (const auto& l : lists)
            execSql(QStringLiteral("update jxc_khxx set kh_uname=? where id=?"),
                    {{QString(), renameInList(l.second, oldName, newName)}, {QString(), l.first}});
    }
    tx.commit();
}

// Checks run in order: the built-in code, then recorded business, then the general check in
// masteruse, and the first refusal wins. The name is compared as passed, so it must be in its
// stored form.
QString staffDeleteRefusal(const QString& code, const QString& name)
{
    if (code == QLatin1String("100001"))
        return QStringLiteral("系统内置员工，不能删除！");
    // jxc_yyfy refers to staff by code, the other three tables by name. Only whether a row comes
    // back matters, so one limit over the whole union is enough.
    const QString used = getSqlValue(
        QStringLiteral("select u_name as u_sn from jxc_goodslist where u_name=:name "
                       "union select u_name as u_sn from jxc_zcmx where u_name=:name "
                       "union select u_sn from jxc_yyfy where u_sn=:sn "
                       "union select u_name as u_sn from jxc_xjyh where u_name=:name limit 1"),
        {{QStringLiteral(":name"), name}, {QStringLiteral(":sn"), code}});
    if (!used.isEmpty())
        return QStringLiteral("该员工已发生过业务，不能删除！");
    return masteruse::deleteRefusal(masteruse::Kind::Staff, code);
}

UserDialog::UserDialog(QWidget* parent) : ui::BaseForm(parent)
{
    auto line = [this](int maxLength) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(maxLength);
        ui::installCharFilter(e);
        return e;
    };
    tname = line(16);
    tduty = line(32);
    ttc = new QDoubleSpinBox(this);
    // The box holds the percentage itself: 5.50% is returned as 5.5, not 0.055.
    ttc->setDecimals(2);
    ttc->setRange(0, 100);
    ttc->setSuffix(QStringLiteral("%"));
    ttele = line(32);
    taddress = line(128);
    tnote = line(200);
    cbCg = new QCheckBox(QStringLiteral("进货管理"), this);
    cbXs = new QCheckBox(QStringLiteral("销售管理"), this);
    cbKc = new QCheckBox(QStringLiteral("库存管理"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("员工姓名："), tname);
    form->addRow(QStringLiteral("所任职务："), tduty);
    form->addRow(QStringLiteral("提成比例："), ttc);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("联系地址："), taddress);
    form->addRow(QStringLiteral("备注："), tnote);
    auto* rights = new QHBoxLayout;
    for (QCheckBox* c : {cbCg, cbXs, cbKc})
        rights->addWidget(c);
    rights->addStretch(1);
    form->addRow(QStringLiteral("业务权限："), rights);

    auto* btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    resize(420, 300);
    // btnOkClick is pure virtual here. The lambda calls it only on a click, when the derived
    // dialog is fully built; a direct call from this constructor would not reach the override.
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { btnOkClick(); }); });
}

// Trimming turns a name of blanks into an empty one, which the dialogs' required-name check then
// catches.
StaffInput UserDialog::input() const
{
    StaffInput in;
    in.name = tname->text().trimmed();
    in.duty = tduty->text().trimmed();
    in.tc = ttc->value();
    in.tele = ttele->text().trimmed();
    in.address = taddress->text().trimmed();
    in.note = tnote->text().trimmed();
    in.cg = cbCg->isChecked();
    in.xs = cbXs->isChecked();
    in.kc = cbKc->isChecked();
    return in;
}

void setStaffColumns(ui::DataGrid* grid)
{
    grid->setColumns({{QStringLiteral("u_name"), QStringLiteral("员工姓名"), {}, true, 100, ui::Summary::Count, false,
                       QStringLiteral("合计人数：")},
                      {QStringLiteral("u_duty"), QStringLiteral("所任职务")},
                      {QStringLiteral("u_tc"), QStringLiteral("提成比例"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
                      {QStringLiteral("u_tele"), QStringLiteral("联系电话")},
                      {QStringLiteral("u_address"), QStringLiteral("联系地址"), {}, true, 160},
                      {QStringLiteral("u_note"), QStringLiteral("备注"), {}, true, 160}});
    showInQueryOrder(grid);
    // Cells cannot be opened for editing in the grid, so a staff row is not altered past the
    // checks in the dialogs.
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void filterStaffQuick(ui::DataGrid* grid, const QString& text)
{
    filterAnyLike(grid,
                  {QStringLiteral("u_name"), QStringLiteral("u_jm"), QStringLiteral("u_duty"), QStringLiteral("u_tele"),
                   QStringLiteral("u_address")},
                  text.trimmed());
}

// All columns are selected because the modify dialog reads its values from this query by field
// name. A null name is left out as well, since comparing null with '' is not true.
void openStaffQuery()
{
    openQuerySql(DM().Q(QStringLiteral("Q_User")), QStringLiteral("select * from jxc_user where u_name<>'' order by id"));
}

// Searches all widgets of the application and skips those that are not windows. Visibility is not
// tested, so a hidden kept window is found too. If several match, the first in Qt's list is
// returned, and that order should not be relied on.
QWidget* documentWindow(const QString& kind)
{
    const QString kept = QStringLiteral("F_") + kind;
    const QString cls = QStringLiteral("TF_") + kind;
    for (QWidget* w : QApplication::allWidgets())
        if (w->isWindow() && (w->objectName() == kept || w->objectName() == cls ||
                              QLatin1String(w->metaObject()->className()) == cls))
            return w;
    return nullptr;
}
