#include "masterdata/tf_ghsgl_search.h"
#include "masterdata/tf_ghsgl.h"

#include <QComboBox>
#include <QLineEdit>

TF_Ghsgl_Search* F_Ghsgl_Search = nullptr;

TF_Ghsgl_Search::TF_Ghsgl_Search(QWidget* parent)
    : PartySearchForm(QStringLiteral("供货商"), QStringLiteral("jxc_ghstype"), QStringLiteral("gt_name"), parent)
{
    setObjectName(QStringLiteral("F_Ghsgl_Search"));
}

void TF_Ghsgl_Search::searchData()
{
    TF_Ghsgl* list = ui::keptForm(F_Ghsgl);
    list->ghsname = tname->text().trimmed();
    list->ghslxr = tlxr->text().trimmed();
    list->ghstele = ttele->text().trimmed();
    list->ghsaddress = taddress->text().trimmed();
    list->ghstype = comType->currentText().trimmed();
    list->ghszone = comZone->currentText().trimmed();
    list->filterData();
    accept();
}
