/*
 * Sets up the shared party picker for customers: the spec names the query, the columns, the filter
 * fields and the box of the search dialog that the picker works for.
 */
#include "sales/tf_xsth_search_khsele.h"
#include "sales/tf_xsth_search.h"

#include "foundation/lookups.h"

TF_Xsth_Search_KhSele* F_Xsth_Search_KhSele = nullptr;

namespace {
docwin::PartySearchPickerSpec customerPickerSpec()
{
    docwin::PartySearchPickerSpec s;
    s.objectName = QStringLiteral("TF_Xsth_Search_KhSele");
    s.caption = QStringLiteral("选择客户");
    s.searchCaption = QStringLiteral("查找客户(F2)：");
    s.searchHint = QStringLiteral("输入编号,名称,拼音简码,联系电话,联系地址进行查询");
    s.gridName = QStringLiteral("cxGridKh");
    s.columns = {{QStringLiteral("kh_sn"), QStringLiteral("客户编号")},
                 {QStringLiteral("kh_name"), QStringLiteral("客户名称"), {}, true, 160},
                 {QStringLiteral("kh_lxr"), QStringLiteral("联系人")},
                 {QStringLiteral("kh_tele"), QStringLiteral("联系电话")},
                 {QStringLiteral("kh_address"), QStringLiteral("联系地址"), {}, true, 180}};
    s.query = QStringLiteral("Q_Khxx");
    // kh_jm is searched but is not a grid column, so a row can match a typed key that none of its
    // visible cells contains.
    s.filterFields = {QStringLiteral("kh_name"), QStringLiteral("kh_jm"),  QStringLiteral("kh_sn"),
                      QStringLiteral("kh_tele"), QStringLiteral("kh_lxr"), QStringLiteral("kh_address")};
    s.nameField = QStringLiteral("kh_name");
    s.editorWindow = QStringLiteral("TF_Khgl_Modi");
    s.openList = &openKhxxByCk;
    // Looked up at each call, because the search dialog may not exist when the spec is built; the
    // result is null until it does.
    s.target = [] { return F_Xsth_Search ? F_Xsth_Search->tkh : nullptr; };
    return s;
}
} // namespace

TF_Xsth_Search_KhSele::TF_Xsth_Search_KhSele(QWidget* parent)
    : docwin::PartySearchPicker(customerPickerSpec(), parent), cxGridKh(grid)
{
}
