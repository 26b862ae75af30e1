#include "masterdata/tf_khgl_search.h"
#include "masterdata/tf_khgl.h"

#include <QComboBox>
#include <QLineEdit>

TF_Khgl_Search* F_Khgl_Search = nullptr;

TF_Khgl_Search::TF_Khgl_Search(QWidget* parent)
    : PartySearchForm(QStringLiteral("客户"), QStringLiteral("jxc_khtype"), QStringLiteral("kt_name"), parent)
{
    setObjectName(QStringLiteral("F_Khgl_Search"));
}

void TF_Khgl_Search::searchData()
{
    TF_Khgl* list = ui::keptForm(F_Khgl);
    list->strname = tname->text().trimmed();
    list->strlxr = tlxr->text().trimmed();
    list->strtele = ttele->text().trimmed();
    list->straddress = taddress->text().trimmed();
    list->khtype = comType->currentText().trimmed();
    list->khzone = comZone->currentText().trimmed();
    list->filterData();
    accept();
}
