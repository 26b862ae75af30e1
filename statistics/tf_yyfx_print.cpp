// The prints of the business analysis: the overview's figures laid out as on the page,
// and the day and month lists.
#include "statistics/tf_yyfx.h"

#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/report/template.h"
#include "foundation/lists/listmech.h"

#include <QLabel>
#include <QSpinBox>

namespace {

using dmq::q;

// The overview's layout: a title, the period and the time, then each block's figures as
// "caption[variable]" texts two to a line, and the operator.
report::Template overviewLayout()
{
    // Builds the page from top to bottom with one running y: each text is placed at the current y
    // and the code then moves y down by hand, so the order of the calls is the order on paper.
    report::Template t;
    t.title = QStringLiteral("营业(综合)分析");
    report::PageDef p;
    // Usable width between the side margins of a default page; the positions below are fractions
    // of it, so they follow a change of the page defaults.
    const double body = p.width - p.left - p.right;
    report::Band b;
    b.type = report::Band::ReportTitle;
    double y = 0;
    // Captures y and b by reference, so a text lands at the y of the moment and goes into the one
    // band. It does not move y, which lets two calls share a line. Sizes above 10 get a box 10
    // high, others 6.
    const auto text = [&](double x, double w, const QString& s, double size = 10, bool bold = false,
                          const QString& align = QStringLiteral("left")) {
        report::ReportObject o;
        o.x = x;
        o.y = y;
        o.w = w;
        o.h = size > 10 ? 10 : 6;
        o.text = s;
        o.fontSize = size;
        o.bold = bold;
        o.align = align;
        b.objects.append(o);
    };
    text(0, body, t.title, 16, true, QStringLiteral("center"));
    y += 12;
    text(0, body / 2, QStringLiteral("统计时间：[date1] 至 [date2]"));
    text(body / 2, body / 2, QStringLiteral("当前时间：[date3] [week]"));
    y += 9;
    // The captions are plain UTF-8 char pointers, not QStrings, hence the fromUtf8 calls in the
    // loop below.
    struct Section {
        const char* caption;
        QList<std::pair<const char*, const char*>> lines;   // left and right text of each line
    };
    // Each name in brackets must also be in the list btn_PrinClick passes to setVariable; a new
    // figure has to be added in both places.
    const QList<Section> sections = {
        {"采购情况",
         {{"采购单数：[cgds]", "退货单数：[cgthds]"},
          {"采购数量：[cgsl]", "退货数量：[cgthsl]"},
          {"采购金额：[cgje]", "退货金额：[cgthje]"},
          {"合计 总数量：[cgzsl]", "总金额：[cgzje]"}}},
        {"销售情况",
         {{"销售单数：[xsds]", "退货单数：[xsthds]"},
          {"销售数量：[xssl]", "退货数量：[xsthsl]"},
          {"销售金额：[xsje]", "退货金额：[xsthje]"},
          {"合计 总数量：[xszsl]", "总金额：[xszje]"}}},
        {"库存调拨情况", {{"调拨单数：[djzs]", "调拨数量：[dczl]"}}},
        {"报损报溢情况",
         {{"报损单数：[bsds]", "报溢单数：[byds]"},
          {"报损数量：[bssl]", "报溢数量：[bysl]"},
          {"报损金额：[bsje]", "报溢金额：[byje]"}}},
        {"库存状况", {{"库存总量：[kczl]", "库存总价：[kczj]"}}},
        {"付款收款情况",
         {{"向供货商付款单数：[ghsds]", "向客户收款单数：[khds]"},
          {"应付供货商：[yfghs]", "应收客户：[yskh]"},
          {"实付供货商：[sfghs]", "实收客户：[sskh]"}}},
        {"财务分析", {{"销售成本：[xscb]", "销售利润：[xslr]"}, {"销售毛利率：[xsmll]", ""}}},
    };
    // A block takes 7 for its heading, 6 for each line and 3 as a gap: the purchase block with
    // four lines takes 7 + 24 + 3 = 34.
    for (const Section& s : sections) {
        text(0, body, QString::fromUtf8(s.caption), 11, true);
        y += 7;
        for (const auto& [left, right] : s.lines) {
            // Indented by 10 and narrowed by the same 10, so the left text ends at body / 2, where
            // the right one starts.
            text(10, body / 2 - 10, QString::fromUtf8(left));
            text(body / 2, body / 2, QString::fromUtf8(right));
            y += 6;
        }
        y += 3;
    }
    text(0, body, QStringLiteral("操作员：[aName]"));
    y += 8;
    // Known only after the last text: 21 for title and period, 178 for the seven blocks with their
    // 18 lines and 8 for the operator give 207.
    b.height = y;
    p.bands.append(b);
    t.pages.append(p);
    return t;
}

} // namespace

// Prints the texts the overview labels hold at this moment and queries nothing itself, so paper
// and page agree in values and formatting.
void TF_Yyfx::btn_PrinClick()
{
    report::Report rep;
    rep.setTemplate(overviewLayout());
    rep.setVariable(QStringLiteral("date1"), date1->text());
    rep.setVariable(QStringLiteral("date2"), date2->text());
    rep.setVariable(QStringLiteral("date3"), date3->text());
    rep.setVariable(QStringLiteral("week"), week->text());
    // The same string serves as key for figure() and as variable name in the layout.
    for (const char* f : {"cgds", "cgthds", "cgsl", "cgje", "cgthsl", "cgthje", "cgzsl", "cgzje", "xsds", "xsthds", "xssl",
                          "xsje", "xsthsl", "xsthje", "xszsl", "xszje", "djzs", "dczl", "bsds", "byds", "bssl", "bsje",
                          "bysl", "byje", "kczl", "kczj", "ghsds", "khds", "yfghs", "sfghs", "yskh", "sskh", "xscb",
                          "xslr", "xsmll"})
        rep.setVariable(QLatin1String(f), figure(QLatin1String(f)));
    rep.setVariable(QStringLiteral("aName"), loginAName);
    rep.showPreview(this);
}

// Hands the day page's dataset Q_Yyfx1 to the shared list print; the heading dates are read from
// that page's own period bar, not the overview's.
void TF_Yyfx::btn_Prin2Click()
{
    lists::ListPrint p;
    p.title = QStringLiteral("营业(每日)分析");
    p.landscape = true;
    p.date1 = periodBar(DayPage)->beginText();
    p.date2 = periodBar(DayPage)->endText();
    p.dateCaption = QStringLiteral("查询日期：");
    // Each column pairs a caption with a field of Q_Yyfx1. The amounts are cgzje and xszje here,
    // while the month list reads cgje and xsje, so the two column lists are not interchangeable.
    p.columns = {lists::printText(QStringLiteral("日期"), QStringLiteral("gl_kdrq"), 22),
                 lists::printNumber(QStringLiteral("采购数量"), QStringLiteral("cgsl"), 12, true),
                 lists::printNumber(QStringLiteral("采购金额"), QStringLiteral("cgzje"), 14, true),
                 lists::printNumber(QStringLiteral("销售数量"), QStringLiteral("xssl"), 12, true),
                 lists::printNumber(QStringLiteral("销售金额"), QStringLiteral("xszje"), 14, true),
                 lists::printNumber(QStringLiteral("销售成本"), QStringLiteral("xscb"), 14, true),
                 lists::printNumber(QStringLiteral("销售利润"), QStringLiteral("xslr"), 14, true),
                 lists::printNumber(QStringLiteral("毛利率(%)"), QStringLiteral("lrl"), 10)};
    lists::printList(p, q("Q_Yyfx1"), this);
}

void TF_Yyfx::btn_Prin3Click()
{
    lists::ListPrint p;
    p.title = QStringLiteral("营业(每月)分析");
    p.landscape = true;
    // The month page has no period bar; its range comes from two pairs of year and month spin
    // boxes.
    p.date1 = lists::monthCaption(nian1->value(), yue1->value());
    p.date2 = lists::monthCaption(nian2->value(), yue2->value());
    p.dateCaption = QStringLiteral("统计月份：");
    // The stock columns, like the margin, go without the final true that the purchase, sales, cost
    // and profit columns pass.
    p.columns = {lists::printText(QStringLiteral("统计月份"), QStringLiteral("js_rq"), 14),
                 lists::printNumber(QStringLiteral("库存数量"), QStringLiteral("sl"), 12),
                 lists::printNumber(QStringLiteral("库存总额"), QStringLiteral("zje"), 14),
                 lists::printNumber(QStringLiteral("采购数量"), QStringLiteral("cgsl"), 12, true),
                 lists::printNumber(QStringLiteral("采购金额"), QStringLiteral("cgje"), 14, true),
                 lists::printNumber(QStringLiteral("销售数量"), QStringLiteral("xssl"), 12, true),
                 lists::printNumber(QStringLiteral("销售金额"), QStringLiteral("xsje"), 14, true),
                 lists::printNumber(QStringLiteral("销售成本"), QStringLiteral("xscb"), 14, true),
                 lists::printNumber(QStringLiteral("销售利润"), QStringLiteral("xslr"), 14, true),
                 lists::printNumber(QStringLiteral("毛利率(%)"), QStringLiteral("lrl"), 10)};
    lists::printList(p, q("Q_Yyfx2"), this);
}
