/*
 * Decides what becomes of unsaved lines when a document window closes, and lets go of its data.
 * settleUnsaved() asks and runs the caller's save or discard, discardDrafts() deletes a number's
 * lines while it has no header, and releaseData() closes the queries behind the grids.
 */
#include "foundation/docwin/close_query.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/doc_number.h"
#include "foundation/globals.h"
#include "platform/db/dataset.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"

namespace docwin {

bool settleUnsaved(ui::BaseForm* form, db::DataSet& lines, const std::function<void()>& save,
                   const std::function<void()>& discard, OnFailure onFailure, const QString& question)
{
    if (!lines.active() || lines.isEmpty())
        return true;
    const int answer = ui::askYesNoCancel(question);
    if (answer == ui::Cancel)
        return false;
    // Discarding goes through run() too, so a failure in either choice keeps the window open
    // unless onFailure is Close.
    const bool done = form->run(answer == ui::Yes ? save : discard);
    return done || onFailure == OnFailure::Close;
}

bool discardDrafts(const DocNumberSpec& where, const QString& number)
{
    // A header row means the number is saved, so its lines stay. Selecting the constant 1 finds
    // the row even if its own fields are empty.
    const db::Params n{{QString(), number}};
    if (!getSqlValue(QStringLiteral("select 1 from %1 where %2=?1 limit 1").arg(where.headTable, where.headField), n)
             .isEmpty())
        return false;
    execSql(QStringLiteral("delete from %1 where %2=?1 and a_name=?2").arg(where.lineTable, where.lineField),
            {{QString(), number}, {QString(), loginAName}});
    return true;
}

void releaseData(const QList<ui::DataGrid*>& grids, const QStringList& queries, Grids keep)
{
    // Detaching comes before the queries close, while grids that stay bound are refreshed after,
    // to show the closed state.
    if (keep == Grids::Detach)
        for (ui::DataGrid* g : grids)
            g->setDataSet(nullptr);
    for (const QString& n : queries)
        DM().Q(n).close();
    if (keep == Grids::KeepBound)
        for (ui::DataGrid* g : grids)
            g->refresh();
}

} // namespace docwin
