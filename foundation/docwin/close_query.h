#pragma once
// What a document window does as it closes: settle an unsaved document and let go of
// its data.
#include <QList>
#include <QString>
#include <functional>

namespace db { class DataSet; }
namespace ui { class BaseForm; class DataGrid; }

namespace docwin {

// With lines in `lines` the document is not saved yet: asks the question; Yes runs `save`,
// No runs `discard`, each through the form's error box. False when the operator cancels
// (the window stays open); true otherwise.
bool settleUnsaved(ui::BaseForm* form, db::DataSet& lines, const std::function<void()>& save,
                   const std::function<void()>& discard,
                   const QString& question = QStringLiteral("当前单据还未保存，是否保存？"));

// Detaches the grids from their data sets, then closes the named data-module queries.
void releaseData(const QList<ui::DataGrid*>& grids, const QList<const char*>& queries);

} // namespace docwin
