/*
 * Sets up the shared document search dialog for sales slips: a spec carries the captions, widget
 * names and options, and its party button opens the kept customer picker.
 */
#include "sales/tf_xsth_search.h"
#include "sales/tf_xsth_search_khsele.h"

TF_Xsth_Search* F_Xsth_Search = nullptr;

namespace {
docwin::DocSearchDialogSpec searchSpec()
{
    docwin::DocSearchDialogSpec s;
    s.objectName = QStringLiteral("TF_Xsth_Search");
    s.periodCaption = QStringLiteral("开单日期");
    s.toCaption = QStringLiteral("至：");
    s.partyCaption = QStringLiteral("客户名称：");
    s.partyBoxName = QStringLiteral("tkh");
    s.partyButtonName = QStringLiteral("btnKh");
    s.partyFirst = true;
    s.operatorCaption = QStringLiteral("操作员：");
    s.operatorCodes = true;
    s.markClassTree = true;
    // The picker appears 80 pixels left of the owner's origin and 45 below it.
    s.pickParty = [](QWidget* owner) {
        TF_Xsth_Search_KhSele* picker = ui::keptForm(F_Xsth_Search_KhSele, owner);
        picker->move(owner->mapToGlobal(QPoint(-80, 45)));
        picker->showModal();
    };
    return s;
}
} // namespace

// tkh and btnKh are second names for widgets of the base, which is constructed before them.
TF_Xsth_Search::TF_Xsth_Search(QWidget* parent)
    : docwin::DocSearchDialog(searchSpec(), parent), tkh(partyBox), btnKh(btnParty)
{
}
