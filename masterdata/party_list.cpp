/*
 * Shows suppliers or customers in a grid and runs the actions on them from a toolbar, a context
 * menu and keys. A PartyListSpec supplies the SQL, table, field prefix and captions, so the same
 * code serves both kinds. formActivate opens the data set and attaches it to the grid, and done()
 * undoes both. Searching only filters rows already read, whereas a change to the table is followed
 * by reopenKeepingRow, which reads them again and returns to the same party. The footer is a plain
 * label, so code that changes the shown rows has to call updateFooter.
 */
#include "masterdata/party_list.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/master_use.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "masterdata/opener.h"
#include "masterdata/party_common.h"
#include "masterdata/party_search.h"
#include "masterdata/tf_ghsgl_jm.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// spec is moved from in the initializer list, so the body must read m_spec.
PartyList::PartyList(PartyListSpec spec, QWidget* parent) : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.caption);

    auto* tools = new QHBoxLayout;
    // The slot is a member pointer called on this, so an override in a derived class is reached if
    // the method is virtual.
    auto button = [this, tools](const QString& text, void (PartyList::*slot)()) {
        auto* b = new QPushButton(text, this);
        tools->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
        return b;
    };
    button(QStringLiteral("增加"), &PartyList::btnAddClick);
    button(QStringLiteral("修改"), &PartyList::btnModiClick);
    button(QStringLiteral("删除"), &PartyList::btnDelClick);
    if (m_spec.copyButton)
        button(QStringLiteral("复制"), &PartyList::btnCopyClick);
    button(QStringLiteral("查找"), &PartyList::btnSearchClick);
    button(QStringLiteral("打印"), &PartyList::btnPrintClick);
    button(QStringLiteral("导出"), &PartyList::btnExportClick);
    button(QStringLiteral("导入"), &PartyList::btnImportClick);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    tools->addWidget(btnExit);
    tools->addStretch(1);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("输入") + m_spec.word + QStringLiteral("信息查询："), this));
    tkey = new QLineEdit(this);
    ui::installCharFilter(tkey);
    search->addWidget(tkey, 1);
    auto* btnFind = new QPushButton(QStringLiteral("查询(F2)"), this);
    auto* btnAll = new QPushButton(QStringLiteral("全部(&Y)"), this);
    search->addWidget(btnFind);
    search->addWidget(btnAll);
    search->addStretch(1);
    connect(btnFind, &QPushButton::clicked, this, [this] { searchKeys(); });
    ui::setSearchBox(tkey, [this] { run([this] { searchKeys(); }); });
    connect(btnAll, &QPushButton::clicked, this, [this] { btnAllClick(); });

    grid = new ui::DataGrid(this);
    grid->setColumns(m_spec.columns);
    grid->setKeyBox(tkey, {field("sn")});
    showInQueryOrder(grid);
    // Editing in the cells is off; a double-click is taken by the modify action instead.
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lFooter = new QLabel(this);

    popup = new QMenu(this);
    auto item = [this](const QString& text, void (PartyList::*slot)()) {
        popup->addAction(text, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
    };
    item(QStringLiteral("增加(&S)"), &PartyList::btnAddClick);
    item(QStringLiteral("修改(&T)"), &PartyList::btnModiClick);
    item(QStringLiteral("删除(&U)"), &PartyList::btnDelClick);
    actForbid = popup->addAction(QStringLiteral("禁用(&V)"));
    actForbid->setCheckable(true);
    // Made by hand because forbidClick needs the new tick state. triggered() is not emitted by
    // setChecked(), so popupPrepare can set the tick without writing to the table.
    connect(actForbid, &QAction::triggered, this, [this](bool on) { run([this, on] { forbidClick(on); }); });
    item(QStringLiteral("查找(&X)"), &PartyList::btnSearchClick);
    item(QStringLiteral("全部(&Y)"), &PartyList::btnAllClick);
    item(QStringLiteral("打印(&Z)"), &PartyList::btnPrintClick);
    item(QStringLiteral("修改简码(&W)"), &PartyList::jmClick);
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The tick has to match the current row before the menu is shown.
        popupPrepare();
        // For a scroll area the requested position is in viewport coordinates, so the viewport
        // does the mapping.
        popup->exec(grid->view()->viewport()->mapToGlobal(p));
    });
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnModiClick(); }); });

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addLayout(search);
    lay->addWidget(grid, 1);
    lay->addWidget(lFooter);
    resize(m_spec.width, 560);

    bindKey(Qt::Key_F2, [this] { searchKeys(); });
}

db::DataSet& PartyList::parties() const { return DM().Q(m_spec.query); }

// Builds a column name from the list's prefix: with prefix "kh", "sn" becomes "kh_sn".
QString PartyList::field(const char* name) const { return m_spec.prefix + QLatin1Char('_') + QLatin1String(name); }

// More than a test: it also moves the data set to the grid's row. Actions that read fields of the
// current party must call it first and stop when it returns false.
bool PartyList::hasRows()
{
    // The dialogs and statements read the data set's row: it is the one the grid shows.
    return parties().active() && grid->visibleRowCount() > 0 && grid->toCurrentRow();
}

void PartyList::formActivate()
{
    // The condition goes in with the last arg(). Its like pattern contains percent signs, and a
    // further arg() could take the %12 of '%12%' for a placeholder.
    const QString sql = partyBindingOn() ? m_spec.boundListSql.arg(boundWarehouseCondition(m_spec.boundColumn))
                                         : m_spec.listSql;
    setSql(parties(), sql);
    parties().open();
    tkey->clear();
    // The key box and the filter are emptied together, so a reopened window starts with the full
    // list.
    grid->setRowFilter({});
    grid->setDataSet(&parties());
    grid->refresh();
    grid->setColumnVisible(QStringLiteral("ck_name"), isParaTrue(csShtc));
    updateFooter();
}

void PartyList::done(int r)
{
    parties().close();
    grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

void PartyList::updateFooter() { lFooter->setText(m_spec.footerCaption + QString::number(grid->visibleRowCount())); }

void PartyList::reopenKeepingRow()
{
    auto& q = parties();
    if (!q.sql().isEmpty()) {
        // The party is remembered by code, not by row index, because rows can shift when the list
        // is read again. After a delete the code is gone and the old row cannot be restored.
        const QString sn = q.active() && q.currentRow() >= 0 ? q.fieldByName(field("sn")).asString() : QString();
        q.close();
        q.open();
        if (!sn.isEmpty())
            q.locate(field("sn"), sn);
    }
    // Must follow locate(): it carries the data set's current row over to the grid. The row filter
    // is not reset here.
    refreshKeepingRow(grid);
    updateFooter();
}

void PartyList::searchKeys()
{
    // One key is tried on six fields, and a hit in one of them is enough. An empty key removes the
    // filter, including one set by filterData.
    filterAnyLike(grid, {field("sn"), field("name"), field("jm"), field("lxr"), field("tele"), field("address")},
                  replaceSqlChars(tkey->text().trimmed()));
    updateFooter();
}

void PartyList::btnAllClick()
{
    tkey->clear();
    searchKeys();
}

void PartyList::filterData()
{
    // With no criterion given the search acts like 全部, which empties the key box too.
    if (critName.isEmpty() && critLxr.isEmpty() && critTele.isEmpty() && critAddress.isEmpty() && critType.isEmpty() &&
        critZone.isEmpty()) {
        btnAllClick();
        return;
    }
    // These conditions are joined by AND and replace the filter of the key box. Criteria left
    // empty are dropped by filterAllLike, so name "ab" alone filters by name only.
    filterAllLike(grid, {{field("name"), critName},
                         {field("lxr"), critLxr},
                         {field("tele"), critTele},
                         {field("address"), critAddress},
                         {m_spec.typeField, critType},
                         {QStringLiteral("z_name"), critZone}});
    updateFooter();
}

// The criteria are copied into members, so filterData works without the search form.
void PartyList::searchWith(const PartySearchForm& form)
{
    critName = form.tname->text().trimmed();
    critLxr = form.tlxr->text().trimmed();
    critTele = form.ttele->text().trimmed();
    critAddress = form.taddress->text().trimmed();
    critType = form.comType->currentText().trimmed();
    critZone = form.comZone->currentText().trimmed();
    filterData();
}

void PartyList::btnAddClick()
{
    showAddDialog();
    // The set is not reopened here: the row current in it when the dialog returns is the one the
    // grid moves to.
    refreshKeepingRow(grid);
    updateFooter();
}

void PartyList::btnModiClick()
{
    if (!hasRows())
        return;
    showModiDialog();
    reopenKeepingRow();
}

void PartyList::btnDelClick()
{
    if (!hasRows())
        return;
    // The code is read once, and the checks and the delete use this same value. The question to
    // the user comes last, after the refusals, so nobody confirms a delete that is then turned
    // down.
    const QString sn = parties().fieldByName(field("sn")).asString();
    // A party with an open balance is business too: deleting it would drop the debt
    // from every statement.
    if (!getSqlValue(m_spec.businessSql, {{QStringLiteral(":sn"), sn}}).isEmpty()) {
        ui::showMsg(QStringLiteral("该") + m_spec.word + QStringLiteral("已发生过业务，不能删除！"));
        return;
    }
    if (sn == QLatin1String("100001")) {
        ui::showMsg(QStringLiteral("该") + m_spec.word + QStringLiteral("为系统内置") + m_spec.word +
                    QStringLiteral("，不能删除！"));
        return;
    }
    // A document not yet audited (a loan, a return, a goods issue) would be left without its party.
    const QString inUse = masteruse::deleteRefusal(
        m_spec.table == QLatin1String("jxc_khxx") ? masteruse::Kind::Customer : masteruse::Kind::Supplier, sn);
    // deleteRefusal returns the message to show; empty text lets the delete go on.
    if (!inUse.isEmpty()) {
        ui::showMsg(inUse);
        return;
    }
    if (!ui::askDestroying(QStringLiteral("您确定要删除当前") + m_spec.word + QStringLiteral("吗！")))
        return;
    // Table and column names cannot be bound as parameters, so arg() puts them into the text,
    // while the code is bound to the question mark.
    execSql(QStringLiteral("delete from %1 where %2=?").arg(m_spec.table, field("sn")), {{QString(), sn}});
    reopenKeepingRow();
}

void PartyList::btnCopyClick()
{
    showCopyDialog();
    refreshKeepingRow(grid);
    updateFooter();
}

void PartyList::btnSearchClick() { showSearchDialog(); }

void PartyList::btnPrintClick()
{
    if (!hasRows())
        return;
    // Each pair is a caption and its field, in the order of the printed columns. The rows are
    // those left by the current filter.
    printGridList(grid, m_spec.caption,
                  {{m_spec.word + QStringLiteral("名称"), field("name")},
                   {QStringLiteral("联系人"), field("lxr")},
                   {QStringLiteral("联系电话"), field("tele")},
                   {QStringLiteral("联系地址"), field("address")},
                   {QStringLiteral("备注"), field("note")}},
                  this);
}

void PartyList::btnExportClick()
{
    if (!hasRows())
        return;
    grid->exportToExcel();
}

void PartyList::btnImportClick()
{
    ui::openWindow(m_spec.importWindow);
    // The list is read again whatever happened in the import window, as no result comes back from
    // it.
    reopenKeepingRow();
}

void PartyList::popupPrepare()
{
    // Without a current row the tick is cleared, and forbidClick then returns without writing.
    actForbid->setChecked(hasRows() && parties().fieldByName(field("forbid")).asBoolean());
}

void PartyList::forbidClick(bool down)
{
    if (!hasRows())
        return;
    // down is the state after the click, stored as 1 or 0. The row is addressed by id, read from
    // the data set that hasRows() has just aligned.
    execSql(QStringLiteral("update %1 set %2=? where id=?").arg(m_spec.table, field("forbid")),
            {{QString(), down ? 1 : 0}, {QString(), parties().fieldByName(QStringLiteral("id")).asInteger()}});
    reopenKeepingRow();
}

void PartyList::jmClick()
{
    if (!hasRows())
        return;
    auto& q = parties();
    // selGSn is the global through which the answer comes back. It is cleared first so that a
    // value left from another window is not taken for a confirmation.
    selGSn.clear();
    // The window is kept between uses, so name and short code are loaded afresh each time.
    TF_Ghsgl_Jm* jm = ui::keptForm(F_Ghsgl_Jm);
    jm->lName->setText(q.fieldByName(field("name")).asString());
    jm->tjm->setText(q.fieldByName(field("jm")).asString());
    jm->showModal();
    if (selGSn == QLatin1String("1")) {
        // The short code is trimmed and put in capitals before storing: " ab " becomes "AB". q
        // still stands on the party chosen before the dialog, so its id is read here.
        execSql(QStringLiteral("update %1 set %2=? where id=?").arg(m_spec.table, field("jm")),
                {{QString(), replaceSqlChars2(jm->tjm->text().trimmed().toUpper())},
                 {QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
        reopenKeepingRow();
    }
    // Cleared again so the "1" does not reach the next window that uses selGSn.
    selGSn.clear();
}
