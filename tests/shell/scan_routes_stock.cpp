// The routes to the stock documents' questions and notices: transfers, stock-takes, losses and
// gains, opening stock, the stock check's tools, goods in and out by their own steps, and the
// lines a document imports from a workbook.
#include "scan_walk.h"
#include "foundation/excel_install.h"
#include "inventory/tf_bsby_sele.h"
#include "inventory/tf_kcdb_sele.h"
#include "inventory/tf_kcpd_sele.h"
#include "inventory/tf_qcjz_add.h"
#include "platform/excel/writer.h"
#include "purchasing/tf_cgrk_sele.h"
#include "sales/tf_spck_sele.h"

#include <QDate>
#include <QTemporaryDir>

namespace shell_test {

namespace {
QString S(const char* text) { return QString::fromUtf8(text); }

// A line dialog made as its window makes it when a goods item is picked.
template <class T>
std::function<QDialog*()> kept(T*& form)
{
    return [&form] { return static_cast<QDialog*>(ui::keptForm(form)); };
}

// A stock-take dated `date` with the goods counted as they stand, saved.
QStringList stockTakeSaved(const QString& date)
{
    return {S("dateCg=") + date, S("产品添加(F2)"), S("@围城"), S("加入所选商品"), S("确定(F5)"), S("确定(F5)"), S("保存(F5)")};
}

// Workbooks a clerk may pick to import a purchase receipt's lines: `name` with the
// template's headings and `rows`, or a file that is no workbook at all.
QString workbook(const char* name, const QList<QList<QVariant>>& rows, int columns = 7)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QString::fromUtf8(name));
    const QStringList headings = {S("商品编号"), S("商品名称"), S("单位"), S("作者"), S("出版商"), S("单价"), S("数量")};
    if (rows.isEmpty()) {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write("not a workbook");
        return file;
    }
    excel::WorkbookWriter w(file);
    w.addSheet(S("Sheet1"), headings.first(columns), rows);
    w.close();
    return file;
}
} // namespace

std::vector<ScanRoute> stockScanRoutes()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // the audited purchase receipt the file starts with
    const QString receipt = S("CJ") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + S("10002");
    const QDate next = QDate::currentDate().addDays(1);
    const QString tomorrow = next.toString(QStringLiteral("yyyy-MM-dd"));
    const QString transfer = S("DB") + next.toString(QStringLiteral("yyMMdd")) + S("10001");
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    const QString g = getSqlValue(S("select min(g_sn) from jxc_goods where g_sn<>'00000000'"));
    const QString good = workbook("进货.xlsx", {{g, S("围城"), {}, {}, {}, 23.17, 2}});
    // the good workbook picked and its lines imported
    const QStringList importGood = {S("<") + good, S("打开文件(F2)"), S("下一步"), S("导入(F5)")};
    return {
        // opening stock for goods the warehouse holds already; half a piece in another
        {.window = S("TF_Qcjz"),
         .steps = {S("@围城"), S("增加到仓库(F2)"), S("comCk=三号仓库"), S("tKey2=9787300000017⏎"), S("eSl=0.5"), S("eCbj=1"),
                   S("确定(F5)")},
         .raises = S("当前仓库中已存在该商品，不能重复建账！")},
        // the stock rows that differ from their ledger synchronised
        {.window = S("TF_kccx_Hd"), .steps = {S("查询(F2)"), S("库存同步"), S("确定"), S("?是")}, .raises = S("同步完成！")},
        // an opening count that is no number
        {.dialog = kept(F_Qcjz_Add), .steps = {S("eSl=."), S("确定(F5)")},
         .raises = S("期初数量必须是数字，请重新输入！")},
        // a count beyond the stock typed into a transfer's line
        {.dialog = kept(F_Kcdb_Sele), .steps = {S("tSl=999999"), S("确定(F5)")}, .raises = S("调拨数量不能大于库存数量")},
        // a transfer out of and into the same warehouse printed; a code no goods of the warehouse has
        {.window = S("TF_Kcdb"), .steps = {S("comCkOut=分店仓库"), S("comCkIn=分店仓库"), S("打印单据"), S("预览单据")},
         .raises = S("调出仓库与调入仓库不能相同！")},
        {.window = S("TF_Kcdb"), .steps = {S("tSptm=123⏎")}, .raises = S("当前仓库中没有找到与该条码匹配的商品")},
        // a stock-take's lines shown, then the audit taken back
        {.window = S("TF_Kcpd"), .steps = {S("#库存盘点查询"), S("明细表"), S("^btnUnCheck")},
         .raises = S("取消审核操作只能在“单据表”进行。")},
        // a stock-take dated before the last one; with every stock-take taken back and deleted, one
        // dated before the goods last moved
        {.window = S("TF_Kcpd"), .steps = stockTakeSaved(yesterday), .raises = S("】日期之后已有盘点单，不能再次盘点！")},
        {.window = S("TF_Kcpd"), .steps = {S("#库存盘点查询"), S("查询(F2)"), S("^btnUnCheck"), S("?是")},
         .raises = S("您的操作将取消当前所有已审核的单据")},
        {.window = S("TF_Kcpd"), .steps = {S("#待审核盘点单"), S("删除单据"), S("?是"), S("删除单据"), S("?是")},
         .raises = S("您确定要删除“待审核”单据吗！")},
        {.window = S("TF_Kcpd"), .steps = stockTakeSaved(yesterday), .raises = S("】日期之后盘点的商品已发生业务，不能盘点！")},
        // a stock-take of today: the audit of a receipt before it may no longer be taken back
        {.window = S("TF_Kcpd"), .steps = stockTakeSaved(today) + QStringList{S("?是")}, .raises = S("单据保存后处于“未审核”状态")},
        {.window = S("TF_Kcpd"), .steps = {S("#待审核盘点单"), S("审核全部"), S("?是")},
         .raises = S("您的操作将审核当前所有未审核的单据")},
        {.window = S("TF_Jthcx"), .steps = {S("查询(F2)"), S("@") + receipt, S("^btn_UnChk"), S("?是")},
         .raises = S("在库存盘点单之前的单据不能取消审核！")},
        // a transfer of the goods (none left) dated tomorrow audited: the stock-take's own audit may no
        // longer be taken back
        {.window = S("TF_Kcdb"),
         .steps = {S("dateCg=") + tomorrow, S("添加商品(F2)"), S("@围城"), S("加入所选商品"), S("tSl=1"), S("确定(F5)"), S("?是"),
                   S("确定(F5)"), S("comCkIn=分店仓库"), S("保存(F5)"), S("?是"), S("?是")},
         .raises = S("单据保存后处于“未审核”状态")},
        {.window = S("TF_Kcdb"), .steps = {S("#待审核调拨单"), S("@") + transfer, S("审核单据"), S("?是"), S("?是")},
         .raises = S("您确定要审核当前选中的单据吗！")},
        {.window = S("TF_Kcpd"), .steps = {S("#库存盘点查询"), S("查询(F2)"), S("^btnUnCheck"), S("?是"), S("取消审核(Z)"), S("?是")},
         .raises = S("不能撤销！")},
        // the stock recomputed from last month
        {.window = S("TF_kccx_Hd"), .steps = {S("重新计算"), S("确定(F5)"), S("?是")}, .raises = S("重新计算完成！")},
        // a sign alone typed for a loss's or a stock-take's count
        {.dialog = kept(F_Bsby_Sele), .steps = {S("tSl=-"), S("确定(F5)")},
         .raises = S("不是有效的数值，重新输入！")},
        {.dialog = kept(F_Kcpd_Sele), .steps = {S("tsl=."), S("确定(F5)")},
         .raises = S("不是有效的数值，重新输入！")},
        // goods go in and out of the warehouses by their own steps
        {.window = S("TF_Xtcs"), .steps = {S("启用商品入库功能"), S("启用商品出库功能"), S("确定(F5)"), S("?是"), S("?是")},
         .raises = S("确认启用商品入库功能吗？")},
        // more taken in or out than the line holds; the lines of a goods-in shown, then the audit taken back
        {.dialog = kept(F_Cgrk_Sele), .steps = {S("tsl=9"), S("确定(F5)")},
         .raises = S("入库数量不能大于进货数量！")},
        {.dialog = kept(F_Spck_Sele), .steps = {S("tsl=9"), S("确定(F5)")},
         .raises = S("出库数量不能大于销售数量！")},
        {.window = S("TF_Cgrk"), .steps = {S("#入库查询"), S("明细表"), S("^btnUnCheck")}, .raises = S("取消审核只能在单据表进行！")},
        // a purchase receipt saved and audited now waits for its goods-in: its rest cancelled
        {.window = S("TF_Cgjh"),
         .steps = {S("老商品添加"), S("@围城"), S("加入所选商品"), S("确定(F5)"), S("确定(F5)"), S("保存(F5)"), S("?是")},
         .raises = S("单据保存后处于“未审核”状态")},
        {.window = S("TF_Cgjh"), .steps = {S("#待审核采购单"), S("审核全部"), S("?是")},
         .raises = S("您的操作将审核当前列表中所有未审核的单据")},
        {.window = S("TF_Cgrk"), .steps = {S("#待入库单据查询"), S("查询(F2)"), S("取消入库")},
         .raises = S("冲平本单据未入库商品的数量，确认吗？")},
        // its goods taken in whole, audited, and the audit taken back
        {.window = S("TF_Cgrk"), .steps = {S("#待入库单据查询"), S("查询(F2)"), S("整单入库"), S("保存(F5)"), S("?是")},
         .raises = S("单据保存后处于“未审核”状态")},
        {.window = S("TF_Cgrk"), .steps = {S("#待审核入库单"), S("审核全部"), S("?是")},
         .raises = S("您的操作将审核当前列表中所有未审核的单据")},
        {.window = S("TF_Cgrk"), .steps = {S("#入库查询"), S("查询(F2)"), S("^btnUnCheck")},
         .raises = S("您的操作将取消当前已审核的单据，确认吗？")},
        // a purchase receipt's lines imported from a file that is no workbook, one short of
        // columns, one with a count that is no number; then from a good one, twice
        {.window = S("TF_Cgjh"),
         .steps = QStringList{S("从Excel导入采购进货单"), S("<") + workbook("文本.xls", {}), S("打开文件(F2)"),
                              S("<") + workbook("缺列.xlsx", {{g, S("围城")}}, 2), S("打开文件(F2)"),
                              S("<") + workbook("字母.xlsx", {{g, S("围城"), {}, {}, {}, 23.17, S("二")}}), S("打开文件(F2)")} +
                  importGood + QStringList{S("从Excel导入采购进货单")} + importGood,
         .raises = S("您没有安装Excel或导入文件不是Excel，不能进行导入操作！"),
         .before = [] { excel::install(); }},
        // a sale of more than the stock saved and audited; more taken out than the stock
        {.window = S("TF_Spxs"),
         .steps = {S("商品添加(F2)"), S("@围城"), S("加入所选商品"), S("tsl=99"), S("确定(F5)"), S("?是"), S("确定(F5)"),
                   S("保存(F5)"), S("?是"), S("?是")},
         .raises = S("该单据中至少一种商品库存不足")},
        {.window = S("TF_Spxs"), .steps = {S("#待审核销售单"), S("审核全部"), S("?是"), S("?是")},
         .raises = S("您的操作将审核当前列表中所有未审核的单据")},
        {.window = S("TF_Spck"), .steps = {S("商品添加(F2)"), S("@围城"), S("加入所选商品"), S("tsl=50"), S("确定(F5)")},
         .raises = S("出库数量不能大于库存数量！")},
        // a transfer of more than the stock saved to be audited later
        {.window = S("TF_Kcdb"),
         .steps = {S("添加商品(F2)"), S("@围城"), S("加入所选商品"), S("tSl=99"), S("确定(F5)"), S("?是"), S("确定(F5)"),
                   S("comCkIn=分店仓库"), S("保存(F5)"), S("?是"), S("?是")},
         .raises = S("该单据中至少一种商品库存不足")},
        // stock may no longer go below zero (the goods-out step, switched off while goods wait, is kept),
        // and a double click picks goods at once
        {.window = S("TF_Xtcs"),
         .steps = {S("库存为零时允许"), S("选择商品时，双击商品"), S("启用商品出库功能"), S("确定(F5)"), S("启用商品出库功能"),
                   S("确定(F5)")},
         .raises = S("不能取消商品出库功能！")},
        // the transfer audited now; the goods waiting to go out picked by a double click
        {.window = S("TF_Kcdb"), .steps = {S("#待审核调拨单"), S("审核全部"), S("?是")}, .raises = S("不能出库！")},
        {.window = S("TF_Spck"), .steps = {S("商品添加(F2)"), S("@@围城")}, .raises = S("“加入所选商品”按钮，调整出库数量！")},
        // the half piece scanned into a transfer; a count beyond the stock refused now
        {.window = S("TF_Kcdb"), .steps = {S("comCkOut=三号仓库"), S("tSptm=9787300000017⏎")},
         .raises = S("库存数量小于销售数量，不能出库！")},
        // a count beyond the stock refused now
        {.dialog = kept(F_Kcdb_Sele), .steps = {S("tSl=999999"), S("确定(F5)")}, .raises = S("调拨数量不能大于库存数量，重新输入！")},
    };
}

} // namespace shell_test
