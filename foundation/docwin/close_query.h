#pragma once
// What a document window does as it closes: settle an unsaved document and let go of
// its data.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db { class DataSet; }
namespace ui { class BaseForm; class DataGrid; }

namespace docwin {

struct DocNumberSpec;

// After a save or discard that failed (its error shown): the window closes all the same,
// the drafts left for the next time, or it stays open so the operator can try again.
enum class OnFailure { Close, StayOpen };

// With lines in `lines` the document is not saved yet: asks the question; Yes runs `save`,
// No runs `discard`, each through the form's error box. False when the operator cancels,
// or with OnFailure::StayOpen when the step answered failed (the window stays open);
// true otherwise.
bool settleUnsaved(ui::BaseForm* form, db::DataSet& lines, const std::function<void()>& save,
                   const std::function<void()>& discard, OnFailure onFailure = OnFailure::Close,
                   const QString& question = QStringLiteral("当前单据还未保存，是否保存？"));

// Deletes this operator's draft lines under the number: the unsaved document given up.
// Lines under a number whose header is saved are that document's, whoever wrote them,
// and stay. True when the drafts went.
bool discardDrafts(const DocNumberSpec& where, const QString& number);

// What becomes of the grids as their data goes: detached, or left bound to their data
// sets (a window that binds its grids once, as it is made, and reopens the same queries).
enum class Grids { Detach, KeepBound };

// Closes the named data-module queries. The grids are detached first, or, kept bound,
// emptied at once after.
void releaseData(const QList<ui::DataGrid*>& grids, const QStringList& queries,
                 Grids keep = Grids::Detach);

} // namespace docwin
