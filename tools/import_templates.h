#pragma once
// The import templates shipped in 模板文件/ beside the program: file names and
// their heading rows. Master-data imports (goods, suppliers, customers, members)
// map headings through the catalogue jxc_import, so their headings are the
// catalogue's texts in its order; document imports read columns by position,
// so what matters there is where each heading stands.
#include <QList>
#include <QString>
#include <QStringList>

namespace templates {

struct Template {
    QString file;         // under 模板文件/
    QString catalogue;    // i_tablename of jxc_import whose headings these are, or ""
    QStringList headings;
};

inline QList<Template> all()
{
    return {
        {QStringLiteral("商品信息模板.xls"), QStringLiteral("jxc_goods"),
         {"商品编号", "商品名称", "商品条码", "单位", "作者", "出版商", "最低库存", "期初库存", "商品进价",
          "预设售价", "一级价格", "二级价格", "三级价格", "四级价格", "五级价格", "零售价", "备注"}},
        {QStringLiteral("供货商模板.xls"), QStringLiteral("jxc_ghsxx"),
         {"供货商名称", "联系人", "联系电话", "供货商类型", "所属地区", "联系地址", "备注"}},
        {QStringLiteral("客户模板.xls"), QStringLiteral("jxc_khxx"),
         {"客户名称", "联系人", "联系电话", "客户类型", "所属地区", "联系地址", "备注"}},
        {QStringLiteral("会员信息模板.xls"), QStringLiteral("jxc_hyxx"),
         {"会员卡号", "会员姓名", "会员密码", "性别", "出生日期", "会员积分", "卡内金额", "累计消费", "加入日期",
          "单位职业", "移动电话", "固定电话", "电子邮件", "证件类型", "证件号码", "联系地址"}},
        // Purchase receipt lines: code 0, name 1, price 5, quantity 6.
        {QStringLiteral("采购进货单模板.xls"), QString(),
         {"商品编号", "商品名称", "单位", "作者", "出版商", "单价", "数量"}},
        // Sales slip lines: code 0, name 1, price 5, discount 6 (not used), quantity 7.
        {QStringLiteral("商品销售单模板.xls"), QString(),
         {"商品编号", "商品名称", "单位", "作者", "出版商", "单价", "折扣", "数量"}},
        // Transfer lines: code 0, name 1, unit 2, size (规格) 3, quantity 5; the
        // catalogue's transfer headings stand exactly there.
        {QStringLiteral("库存调拨单模板.xls"), QStringLiteral("jxc_dbsp"),
         {"商品编号", "名称", "单位", "规格型号", "颜色", "数量"}},
        // Stock-take: counted quantity 0, code 1; the name only helps the counter.
        {QStringLiteral("库存盘点模板.xls"), QString(), {"数量", "商品编号", "商品名称"}},
    };
}

// Columns of codes (goods codes, barcodes, member card numbers) are formatted as
// text, so a code typed with leading zeros reaches the import as typed.
inline bool isCodeColumn(const QString& heading)
{
    return heading == QStringLiteral("商品编号") || heading == QStringLiteral("商品条码") ||
           heading == QStringLiteral("会员卡号");
}

} // namespace templates
