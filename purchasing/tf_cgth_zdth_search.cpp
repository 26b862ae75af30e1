/*
 * Supplies the shared search dialog with supplier wording and with a callback that opens the
 * supplier picker.
 */
#include "purchasing/tf_cgth_zdth_search.h"
#include "purchasing/tf_cgth_zdth_search_ghssele.h"

TF_Cgth_Zdth_Search* F_Cgth_Zdth_Search = nullptr;

namespace {
docwin::DocSearchDialogSpec searchSpec()
{
    docwin::DocSearchDialogSpec s;
    s.objectName = QStringLiteral("TF_Cgth_Zdth_Search");
    s.periodCaption = QStringLiteral("查询日期：");
    s.toCaption = QStringLiteral("至");
    s.partyCaption = QStringLiteral("供  货  商：");
    s.partyBoxName = QStringLiteral("tghs");
    s.partyButtonName = QStringLiteral("btnGhs");
    s.operatorCaption = QStringLiteral("操  作  员：");
    s.pickParty = [](QWidget* owner) {
        TF_Cgth_Zdth_Search_GhsSele* picker = ui::keptForm(F_Cgth_Zdth_Search_GhsSele, owner);
        // Places the picker 80 pixels left of and 45 below the top left corner of the owner,
        // before it is shown.
        picker->move(owner->mapToGlobal(QPoint(-80, 45)));
        picker->showModal();
    };
    return s;
}
} // namespace

TF_Cgth_Zdth_Search::TF_Cgth_Zdth_Search(QWidget* parent)
    : docwin::DocSearchDialog(searchSpec(), parent), tghs(partyBox), btnGhs(btnParty)
{
}
