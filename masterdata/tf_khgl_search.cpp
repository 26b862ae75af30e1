/*
 * Supplies the customer type table and its name column to the shared search form, then hands
 * itself to the kept list and closes.
 */
#include "masterdata/tf_khgl_search.h"
#include "masterdata/tf_khgl.h"

TF_Khgl_Search* F_Khgl_Search = nullptr;

TF_Khgl_Search::TF_Khgl_Search(QWidget* parent)
    : PartySearchForm(QStringLiteral("客户"), QStringLiteral("jxc_khtype"), QStringLiteral("kt_name"), parent)
{
    setObjectName(QStringLiteral("F_Khgl_Search"));
}

void TF_Khgl_Search::searchData()
{
    ui::keptForm(F_Khgl)->searchWith(*this);
    accept();
}
