/*
 * Reads, totals, edits and deletes the draft rows behind one document grid, building its SQL from
 * the spec. The rows sit in a data-module query looked up by name on each call, so editCurrent and
 * deleteCurrent act on the row its cursor is on. The total is summed in the database and does not
 * need the query open.
 */
#include "foundation/docwin/line_grid.h"
#include "foundation/doc_total.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"

namespace docwin {

db::DataSet& LineGrid::lines() const { return DM().Q(m_spec.query); }

bool LineGrid::open(const QString& number) const
{
    db::DataSet& q = lines();
    openQuerySql(q, m_spec.sql, {{QString(), number}, {QString(), loginAName}});
    m_grid->setDataSet(&q);
    m_grid->refresh();
    return !q.isEmpty();
}

void LineGrid::openAtLast(const QString& number) const
{
    if (!open(number))
        return;
    lines().last();
    // View rows count from 0: with 5 visible, the last is 4.
    m_grid->setCurrentViewRow(m_grid->visibleRowCount() - 1);
}

int LineGrid::count() const
{
    db::DataSet& q = lines();
    return q.active() ? q.recordCount() : 0;
}

double LineGrid::total(const QString& number) const
{
    // For jh_zje, jxc_jhsp and j_sn without totalKeepsFees: select sum(jh_zje) as zje from
    // jxc_jhsp where g_sn<>'00000000' and j_sn=?1.
    QString sql = QStringLiteral("select sum(") + m_spec.amountField + QStringLiteral(") as zje from ") + m_spec.table +
                  (m_spec.totalKeepsFees ? QStringLiteral(" where ") : QStringLiteral(" where g_sn<>'00000000' and ")) +
                  m_spec.numberField + QStringLiteral("=?1");
    db::Params params{{QString(), number}};
    if (!m_spec.totalAllOperators) {
        sql += QStringLiteral(" and a_name=?2");
        params.append(db::Param(QString(), loginAName));
    }
    return headerTotal(getSqlValue(sql, params).toDouble());
}

bool LineGrid::editCurrent(const QString& mode, const QString& keyField, const std::function<void()>& open) const
{
    db::DataSet& q = lines();
    if (!q.active() || q.isEmpty())
        return false;
    editMode = mode;
    selGSn = q.fieldByName(keyField).asString();
    // Must block until the dialog closes, because both globals are cleared right after.
    open();
    editMode.clear();
    selGSn.clear();
    return true;
}

bool LineGrid::deleteCurrent(const QString& number) const
{
    db::DataSet& q = lines();
    if (!q.active() || q.isEmpty())
        return false;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return false;
    execSql(QStringLiteral("delete from ") + m_spec.table + QStringLiteral(" where id=?1"),
            {{QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    // The result is ignored: deleting the only line still returns true.
    open(number);
    return true;
}

} // namespace docwin
