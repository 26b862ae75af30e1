/*
 * Lets the operator choose a customer or a supplier from a shared query of the data module. A
 * window first opens the list with openParties or openPartiesByCk, then calls filter as text is
 * typed, takes the choice with pick and finally calls close. The constructor's customer flag
 * selects the query, table, column prefix and captions, so the remaining code is the same for both
 * kinds. Filtering only hides rows in the grid and does not run the statement again.
 */
#include "foundation/party_picker.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/lookups.h"
#include "platform/ui/datagrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

PartyPicker::PartyPicker(bool customer, QWidget* parent) : QFrame(parent), m_customer(customer), m_matchCode(!customer)
{
    // Both tables name their columns alike apart from this prefix, so every field name is built
    // from it.
    const QString p = customer ? QStringLiteral("kh_") : QStringLiteral("ghs_");
    m_query = customer ? QStringLiteral("Q_Khxx") : QStringLiteral("Q_Ghsxx");
    m_table = customer ? QStringLiteral("jxc_khxx") : QStringLiteral("jxc_ghsxx");
    m_key = p + QStringLiteral("sn");
    m_name = p + QStringLiteral("name");
    m_jm = p + QStringLiteral("jm");
    m_forbid = p + QStringLiteral("forbid");
    setObjectName(customer ? QStringLiteral("RzPanel_Kh") : QStringLiteral("RzPanel_Ghs1"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(customer ? QStringLiteral("cxGridKhView") : QStringLiteral("cxGridGhsView"));
    m_grid->setColumns({{m_key, QStringLiteral("编号")},
                        {m_name, customer ? QStringLiteral("客户名称") : QStringLiteral("供货商名称")},
                        {p + QStringLiteral("lxr"), QStringLiteral("联系人")},
                        {p + QStringLiteral("tele"), QStringLiteral("联系电话")},
                        {p + QStringLiteral("address"), QStringLiteral("联系地址")},
                        {m_jm, QStringLiteral("简码"), QString(), false}});
    layout->addWidget(m_grid);
    // Rows keep the order of the statement until the operator sorts by a heading.
    m_grid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    auto* buttons = m_buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    m_ok->setObjectName(customer ? QStringLiteral("btnKhOK") : QStringLiteral("btnGhs1OK"));
    m_exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    m_exit->setObjectName(customer ? QStringLiteral("btnKhExit") : QStringLiteral("btnGhs1Exit"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);
    setMinimumHeight(180);
    hide();
    // The double click is only passed on; the window decides whether it means a choice and calls
    // pick itself.
    connect(m_grid, &ui::DataGrid::rowDoubleClicked, this, &PartyPicker::rowDoubleClicked);
}

db::DataSet& PartyPicker::parties() const { return DM().Q(m_query); }

void PartyPicker::openParties()
{
    openQuerySql(parties(), QStringLiteral("select * from %1 where %2=0 order by id").arg(m_table, m_forbid));
    // Bound on every opening because close() detaches the grid. The row filter is cleared so that
    // one left from earlier typing does not hide rows of the new list.
    m_grid->setDataSet(&parties());
    m_grid->setRowFilter({});
}

void PartyPicker::openPartiesByCk()
{
    // Each of these functions fills the same shared query that parties() returns for its kind, so
    // the grid is bound the same way afterwards.
    if (m_customer)
        openKhxxByCk();
    else
        openGhsxxByCk();
    m_grid->setDataSet(&parties());
    m_grid->setRowFilter({});
}

QString PartyPicker::allText(bool customer)
{
    return customer ? QStringLiteral("全部客户") : QStringLiteral("全部供货商");
}

QCheckBox* PartyPicker::addAllCheck()
{
    // A second call returns the existing box, so no duplicate is added and allChosen is connected
    // once.
    if (m_all)
        return m_all;
    m_all = new QCheckBox(m_customer ? QStringLiteral("查询全部客户") : QStringLiteral("查询全部供货商"), this);
    m_all->setObjectName(m_customer ? QStringLiteral("chkKhAll") : QStringLiteral("chkGhsAll"));
    m_buttons->insertWidget(0, m_all);
    // clicked comes from the operator only, not from setChecked, so clearing the box in showPanel
    // does not run this handler.
    connect(m_all, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            return;
        hide();
        emit allChosen();
    });
    return m_all;
}

void PartyPicker::showPanel()
{
    if (m_all)
        m_all->setChecked(false);
    show();
}

void PartyPicker::filter(const QString& typed)
{
    showPanel();
    const QString text = m_trim ? typed.trimmed() : typed;
    db::DataSet* ds = &parties();
    // Column positions are looked up once here and not for each row; a field the query lacks gives
    // a negative index, which the filter skips.
    QList<int> cols{ds->fieldIndex(m_name), ds->fieldIndex(m_jm)};
    if (m_matchCode)
        cols.append(ds->fieldIndex(m_key));
    if (text.isEmpty()) {
        m_grid->setRowFilter({});
    } else {
        // The grid keeps this function and the dataset pointer in it, so columns and text are
        // captured by value to outlive this call.
        m_grid->setRowFilter([ds, cols, text](int row) {
            for (int c : cols)
                if (c >= 0 && ds->cellText(row, c).contains(text, Qt::CaseInsensitive))
                    return true;
            return false;
        });
    }
    // The party whose code or whole name was typed, else the first row shown.
    if (!m_grid->currentToKey(text, {m_key, m_name}) && m_grid->visibleRowCount() > 0)
        m_grid->setCurrentViewRow(0);
}

void PartyPicker::pick(QString& sn, QString& name)
{
    sn.clear();
    name.clear();
    // Only a row the grid shows as current: a list re-read elsewhere whose filter here
    // hides its row shows none, and then nothing is taken.
    db::DataSet& ds = parties();
    // toCurrentRow moves the shared list to the grid's row, so it must run before the fields are
    // read. If it fails, both results stay empty.
    if (m_grid->visibleRowCount() > 0 && m_grid->toCurrentRow()) {
        sn = ds.fieldByName(m_key).asString();
        name = ds.fieldByName(m_name).asString();
    }
    hide();
}

void PartyPicker::close()
{
    // The grid lets go of the list before it is closed, so it is not left bound to a closed query.
    m_grid->setDataSet(nullptr);
    parties().close();
}
