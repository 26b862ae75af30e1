/*
 * Supplies the supplier type table and its name column to the shared search form; on confirmation
 * it passes itself to the kept list window and closes.
 */
#include "masterdata/tf_ghsgl_search.h"
#include "masterdata/tf_ghsgl.h"

TF_Ghsgl_Search* F_Ghsgl_Search = nullptr;

TF_Ghsgl_Search::TF_Ghsgl_Search(QWidget* parent)
    : PartySearchForm(QStringLiteral("供货商"), QStringLiteral("jxc_ghstype"), QStringLiteral("gt_name"), parent)
{
    setObjectName(QStringLiteral("F_Ghsgl_Search"));
}

void TF_Ghsgl_Search::searchData()
{
    ui::keptForm(F_Ghsgl)->searchWith(*this);
    accept();
}
