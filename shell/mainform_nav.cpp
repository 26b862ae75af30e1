// The main window's navigation: the seven panels, their buttons and pictures, and
// which window each control opens under which right.
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/ui/baseform.h"
#include "platform/ui/hooks.h"
#include "shell/tf_mainform.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One control of the navigation. A control with an alias runs that control's handler.
struct NavItem {
    // Object name of the button or menu action, and the key findItem searches by. It must be
    // unique in kItems, because the first match wins.
    const char* control;
    const char* text;      // label on the button
    const char* rightName; // named by the refusal
    // Null means that no right is needed: navClick calls checkQx only when a column is given.
    const char* column;    // right: role-string column and 1-based position
    int pos;
    // Null for a control that opens no window. navClick either handles such a control by name
    // before it looks in the table, or does nothing.
    const char* window;    // registered window name
    const char* caption;   // window caption set before showing
    bool dateFlag;         // djDateFlag := "0" before showing
    // When set, the other fields are ignored, because resolve moves on to the target. Label, right
    // and window all come from there: img_Menu1_Cangku runs btn_Menu1_Btn5 and so needs position 5
    // of cggl.
    const char* alias;
};

// These macros fill NavItem by position, so a field added or moved in the struct must be added or
// moved in all five of them.
#define NAV(c, t, rn, col, p, w) {c, t, rn, col, p, w, nullptr, false, nullptr}
#define NAVC(c, t, rn, col, p, w, cap) {c, t, rn, col, p, w, cap, false, nullptr}
#define NAVD(c, t, rn, col, p, w) {c, t, rn, col, p, w, nullptr, true, nullptr}
#define ALIAS(c, target) {c, nullptr, nullptr, nullptr, 0, nullptr, nullptr, false, target}
#define FREE(c, t, w) {c, t, nullptr, nullptr, 0, w, nullptr, false, nullptr}

// The window TF_Kccx serves both stock queries and is opened under one of these two captions. The
// purchasing, sales and daily panels use the first, the inventory and statistics panels the
// second.
const char* const kStock = "当前库存查询";
const char* const kStockMoves = "库存商品变动查询";

// The right belongs to the entry, not to the window. TF_Kccb needs position 6 of kcgl when opened
// from the inventory panel but position 8 of tjgl from statistics, and btn_Posrj is checked
// against xsgl while the other POS entries use tjgl. The positions index the operator's role
// string, so renumbering them here would change who may open what.
const NavItem kItems[] = {
    // top bar
    FREE("btn_Bqjl", "便签记录", "TF_Bqjl"),
    FREE("btn_Hbgl", "交接换班", nullptr),
    NAV("btn_Djcx", "单据查询", "单据查询", "tjgl", 11, "TF_Djcx"),
    NAV("btn_Xsfx", "营业分析", "营业分析", "tjgl", 9, "TF_Yyfx"),
    NAV("btn_Kcgl", "图书查询", "图书查询", "tjgl", 12, "TF_Kccx2"),
    FREE("btn_Rjbz", "软件帮助", "TF_Rjbz"),
    FREE("btn_Tcxt", "退出系统", nullptr),
    // purchasing
    NAVD("btn_Menu1_Btn1", "采购进货", "采购进货", "cggl", 1, "TF_Cgjh"),
    NAV("btn_Menu1_Btn2", "采购退货", "采购退货", "cggl", 2, "TF_Cgth"),
    NAVC("btn_Menu1_Btn3", "往来账务", "往来账务", "cggl", 3, "TF_WlzwGhs", "往来账务(供货商)"),
    NAV("btn_Menu1_Btn4", "进退货查询", "进退货查询", "cggl", 4, "TF_Jthcx"),
    NAVC("btn_Menu1_Btn5", "当前库存查询", "当前库存查询", "cggl", 5, "TF_Kccx", kStock),
    ALIAS("img_Menu1_Cangku", "btn_Menu1_Btn5"),
    NAV("btn_Menu1_Btn6", "商品入库", "商品入库", "cggl", 8, "TF_Cgrk"),
    ALIAS("btn_Menu1_Right1", "btn_Menu6_Btn1"),
    ALIAS("btn_Menu1_Right2", "btn_Menu6_Btn2"),
    ALIAS("btn_Menu1_Right3", "btn_Menu6_Btn5"),
    ALIAS("btn_Menu1_Right4", "btn_Menu6_Btn7"),
    FREE("btn_Menu1_Right5", "更换皮肤", "TF_Skin"),
    // sales
    NAVD("btn_Menu2_Btn1", "商品销售", "商品销售", "xsgl", 1, "TF_Spxs"),
    NAV("btn_Menu2_Btn2", "快递打印", "快递打印", "xsgl", 10, "TF_Kdddy"),
    NAV("btn_Menu2_Btn3", "商品出库", "商品出库", "xsgl", 6, "TF_Spck"),
    NAV("btn_Menu2_Btn4", "顾客退货", "顾客退货", "xsgl", 2, "TF_Xsth"),
    NAVC("btn_Menu2_Btn5", "往来账务", "往来账务", "xsgl", 3, "TF_WlzwKh", "往来账务(客户)"),
    NAV("btn_Menu2_Btn6", "销售退货查询", "销售退货查询", "xsgl", 4, "TF_Xsdjcx"),
    NAVC("btn_Menu2_Btn7", "当前库存查询", "当前库存查询", "xsgl", 5, "TF_Kccx", kStock),
    ALIAS("img_Menu2_Cangku", "btn_Menu2_Btn7"),
    ALIAS("btn_Menu2_Right1", "btn_Menu6_Btn1"),
    ALIAS("btn_Menu2_Right2", "btn_Menu6_Btn6"),
    ALIAS("btn_Menu2_Right3", "btn_Menu6_Btn5"),
    ALIAS("btn_Menu2_Right4", "btn_Menu6_Btn7"),
    FREE("btn_Menu2_Right5", "更换皮肤", "TF_Skin"),
    // inventory
    NAV("btn_Menu3_Btn1", "库存调拨", "库存调拨", "kcgl", 1, "TF_Kcdb"),
    NAV("btn_Menu3_Btn3", "库存报损报溢", "库存报损报溢", "kcgl", 3, "TF_Bsby"),
    NAV("btn_Menu3_Btn4", "库存盘点", "库存盘点", "kcgl", 2, "TF_Kcpd"),
    NAVC("btn_Menu3_Btn5", "库存变动情况", "库存变动情况", "kcgl", 5, "TF_Kccx", kStockMoves),
    ALIAS("img_Menu3_Cangku", "btn_Menu3_Btn5"),
    NAV("btn_Menu3_Btn6", "库存报警查询", "库存报警查询", "kcgl", 4, "TF_Kcbj"),
    ALIAS("btn_Menu3_Right1", "btn_Menu6_Btn1"),
    ALIAS("btn_Menu3_Right2", "btn_Menu6_Btn5"),
    NAV("btn_Menu3_Right3", "库存成本统计", "库存成本统计", "kcgl", 6, "TF_Kccb"),
    FREE("btn_Menu3_Right4", "更换皮肤", "TF_Skin"),
    // accounts
    NAV("btn_Menu8_Btn1", "应收登记", "应收登记", "wlzk", 1, "TF_Yskdj"),
    NAV("btn_Menu8_Btn2", "收款登记", "收款登记", "wlzk", 2, "TF_Ysksk"),
    NAV("btn_Menu8_Btn3", "应收帐表", "应收帐表", "wlzk", 3, "TF_Yskgl"),
    NAV("btn_Menu8_Btn4", "应付登记", "应付登记", "wlzk", 4, "TF_Yfkdj"),
    NAV("btn_Menu8_Btn5", "付款登记", "付款登记", "wlzk", 5, "TF_Yfkfk"),
    NAV("btn_Menu8_Btn6", "应付帐表", "应付帐表", "wlzk", 6, "TF_Yfkgl"),
    NAV("btn_Menu8_Btn7", "进货发票", "进货发票", "wlzk", 12, "TF_Fpcg"),
    NAV("btn_Menu8_Btn8", "销售发票", "销售发票", "wlzk", 13, "TF_Fpxs"),
    ALIAS("img_Menu8_Cangku", "btn_Menu3_Btn5"),
    ALIAS("btn_Menu8_Right1", "btn_Menu5_Right1"),
    ALIAS("btn_Menu8_Right2", "btn_Menu5_Right2"),
    ALIAS("btn_Menu8_Right3", "btn_Menu5_Right3"),
    ALIAS("btn_Menu8_Right4", "btn_Menu5_Right4"),
    // statistics
    NAV("btn_Menu4_Btn1", "进货月报", "进货月报", "tjgl", 1, "TF_Rkrbyb"),
    NAV("btn_Menu4_Btn2", "商品采购统计", "商品采购统计", "tjgl", 2, "TF_Spcgtj"),
    NAV("btn_Menu4_Btn3", "业务员采购统计", "业务员采购统计", "tjgl", 3, "TF_Ywycgtj"),
    NAV("btn_Menu4_Btn4", "库存成本统计", "库存成本统计", "tjgl", 8, "TF_Kccb"),
    NAVC("btn_Menu4_Btn5", "库存变动查询", "库存变动查询", "tjgl", 7, "TF_Kccx", kStockMoves),
    ALIAS("img_Menu4_Cangku", "btn_Menu4_Btn5"),
    NAV("btn_Menu4_Btn6", "出库月报", "出库月报", "tjgl", 4, "TF_Ckrbyb"),
    NAV("btn_Menu4_Btn7", "业务员销售统计", "业务员销售统计", "tjgl", 6, "TF_Ywyxstj"),
    NAV("btn_Menu4_Btn8", "商品销售统计", "商品销售统计", "tjgl", 5, "TF_Spxstj"),
    NAV("btn_Menu4_Btn9", "商品销售排行", "商品销售排行", "tjgl", 10, "TF_Spxsph"),
    NAV("btn_Menu4_BtnA", "营业分析", "营业分析", "tjgl", 9, "TF_Yyfx"),
    NAV("btn_Menu4_BtnJ", "进销存统计", "进销存统计", "tjgl", 13, "TF_Jxctj"),
    FREE("btn_Menu4_BtnB", "POS统计", nullptr),
    NAV("btn_Poslsz", "POS销售流水账(&T)", "POS销售流水账", "tjgl", 14, "TF_Posxs_Lsz"),
    NAV("btn_Posxstj", "POS商品销售统计(&U)", "POS商品销售统计", "tjgl", 15, "TF_Posxs_Tj"),
    NAV("btn_Posxsph", "POS销售排行(&V)", "POS销售排行", "tjgl", 16, "TF_Posxs_Ph"),
    NAV("btn_Hyxftj", "会员消费统计(&W)", "会员消费统计", "tjgl", 17, "TF_Posxs_Hy"),
    NAV("btn_Syytj", "收银员收银统计(&X)", "收银员收银统计", "tjgl", 18, "TF_Posxs_Sytj"),
    NAV("btn_Syycrk", "收银员出入款管理(&Y)", "收银员出入款管理", "tjgl", 19, "TF_Posxs_Crk"),
    NAV("btn_Posrj", "POS日结管理(&Z)", "POS日结管理", "xsgl", 8, "TF_Posxs_Rj"),
    ALIAS("btn_Menu4_Right1", "btn_Menu6_Btn1"),
    ALIAS("btn_Menu4_Right2", "btn_Menu6_Btn2"),
    ALIAS("btn_Menu4_Right3", "btn_Menu6_Btn6"),
    FREE("btn_Menu4_Right4", "更换皮肤", "TF_Skin"),
    // daily management
    NAV("btn_Menu5_Btn1", "供货商管理", "供货商管理", "rcgl", 1, "TF_GhsZhgl"),
    NAV("btn_Menu5_Btn5", "客户综合管理", "客户综合管理", "rcgl", 2, "TF_Khzhgl"),
    NAV("btn_Menu5_Btn2", "合同管理", "合同管理", "rcgl", 3, "TF_Htgl"),
    NAV("btn_Menu5_Btn6", "客户借货管理", "客户借货管理", "rcgl", 4, "TF_Khjhgl"),
    NAV("btn_Menu5_Btn3", "业务员管理", "业务员管理", "rcgl", 5, "TF_Ywygl"),
    NAV("btn_Menu5_Btn7", "商品调价", "商品调价", "rcgl", 6, "TF_Sptj"),
    NAV("btn_Menu5_Btn4", "报价管理", "报价管理", "rcgl", 7, "TF_Bjgl"),
    NAV("btn_Menu5_Btn8", "赠品管理", "赠品管理", "rcgl", 8, "TF_Zpgl"),
    NAV("btn_Menu5_Right1", "费用及收入", "费用及收入", "rcgl", 9, "TF_Fyjsr"),
    NAV("btn_Menu5_Right2", "现金银行", "现金银行", "rcgl", 10, "TF_Xjyh"),
    NAV("btn_Menu5_Right3", "固定资产", "固定资产", "rcgl", 11, "TF_Gdzc"),
    NAV("btn_Menu5_Right4", "财务报表", "财务报表", "rcgl", 12, "TF_Cwbb"),
    NAVC("img_Menu5_Cangku", "当前库存查询", "当前库存查询", "rcgl", 13, "TF_Kccx", kStock),
    FREE("btn_Menu5_Right5", "更换皮肤", "TF_Skin"),
    // system settings
    NAV("btn_Menu6_Btn1", "商品管理", "商品管理", "qtcz", 1, "TF_Spxxgl"),
    NAV("btn_Menu6_Btn2", "供货商设置", "供货商设置", "qtcz", 2, "TF_Ghsgl"),
    NAV("btn_Menu6_Btn6", "客户设置", "客户设置", "qtcz", 3, "TF_Khgl"),
    NAV("btn_Menu6_Btn7", "员工设置", "员工设置", "qtcz", 4, "TF_User"),
    NAV("btn_Menu6_Btn5", "仓库设置", "仓库设置", "qtcz", 5, "TF_Ckgl"),
    NAV("btn_Menu6_Btn3", "操作员设置", "操作员设置", "qtcz", 6, "TF_Admin"),
    NAV("btn_Menu6_Btn8", "会员管理", "会员管理", "qtcz", 10, "TF_Hygl"),
    NAV("btn_Menu6_Btn4", "系统设置", "系统设置", "qtcz", 11, "TF_Xtcs"),
    FREE("btn_Menu6_Btn9", "系统维护", "TF_Xtwh"),
    NAV("btn_Menu6_Right1", "帐套管理", "帐套管理", "qtcz", 18, "TF_Ztgl"),
    FREE("btn_Menu6_Right2", "", nullptr),
    FREE("btn_Menu6_Right3", "", nullptr),
    FREE("btn_Menu6_Right4", "", nullptr),
    FREE("btn_Menu6_Right5", "更换皮肤", "TF_Skin"),
};

// Returns a pointer into the constant table, which stays valid as long as the program runs, or
// null for a name the table does not hold.
const NavItem* findItem(const QString& control)
{
    for (const NavItem& it : kItems)
        if (control == QLatin1String(it.control))
            return &it;
    return nullptr;
}

// The item whose handler a control runs (its alias target, or itself).
const NavItem* resolve(const QString& control)
{
    const NavItem* it = findItem(control);
    // Each alias in the table points straight at a real item, so one step is enough today, though
    // a chain would work too. Aliases must not form a circle, or this loop would never end. An
    // alias to a missing name ends in null, which the callers check for.
    while (it && it->alias)
        it = findItem(QLatin1String(it->alias));
    return it;
}

// A shortcut shows the text of the item it leads to: btn_Menu1_Right1 has no text of its own and
// is labelled 商品管理 from btn_Menu6_Btn1. An unknown control gets an empty label.
QString label(const QString& control)
{
    const NavItem* it = resolve(control);
    return it && it->text ? QString::fromUtf8(it->text) : QString();
}

// Panels in the order of the left bar.
struct PanelDef {
    // Part of the control names as well as the key in m_panels: menu 8 owns RzPanel_Menu8,
    // btn_Menu8_ and img_Menu8_. It is not the position on the left bar, where 8 comes fourth.
    int menu;
    const char* title;
    QColor color;
    QStringList steps;     // the panel picture
    QStringList steps2;    // its alternative picture (a setting hides a step)
    QStringList center;    // centre buttons, in reading order
    QStringList right;     // the shortcut column
};

// Builds the whole list anew on each call, so references into it must not outlive the caller's
// loop. A name listed under center or right also needs an entry in kItems; without one its button
// has no label and does nothing.
QList<PanelDef> panelDefs()
{
    // Decodes the literals as UTF-8, since the step names are Chinese, and lets control names and
    // step names share one short form.
    auto L = [](std::initializer_list<const char*> l) {
        QStringList r;
        for (auto* s : l)
            r << QString::fromUtf8(s);
        return r;
    };
    return {
        {1, "采购管理", QColor(0x2f, 0x7d, 0xc4), L({"采购进货", "商品入库", "付款结算", "库存查询"}),
         L({"采购进货", "付款结算", "库存查询"}),
         L({"btn_Menu1_Btn1", "btn_Menu1_Btn6", "btn_Menu1_Btn2", "btn_Menu1_Btn3", "btn_Menu1_Btn4",
            "btn_Menu1_Btn5"}),
         L({"btn_Menu1_Right1", "btn_Menu1_Right2", "btn_Menu1_Right3", "btn_Menu1_Right4", "btn_Menu1_Right5"})},
        {2, "销售管理", QColor(0xd0, 0x6a, 0x1f), L({"商品销售", "商品出库", "收款结算", "库存查询"}),
         L({"商品销售", "收款结算", "库存查询"}),
         L({"btn_Menu2_Btn1", "btn_Menu2_Btn3", "btn_Menu2_Btn4", "btn_Menu2_Btn5", "btn_Menu2_Btn6",
            "btn_Menu2_Btn2", "btn_Menu2_Btn7"}),
         L({"btn_Menu2_Right1", "btn_Menu2_Right2", "btn_Menu2_Right3", "btn_Menu2_Right4", "btn_Menu2_Right5"})},
        {3, "库存管理", QColor(0x3a, 0x9a, 0x5b), L({"库存调拨", "报损报溢", "库存盘点", "库存报警"}), {},
         L({"btn_Menu3_Btn1", "btn_Menu3_Btn3", "btn_Menu3_Btn4", "btn_Menu3_Btn5", "btn_Menu3_Btn6"}),
         L({"btn_Menu3_Right1", "btn_Menu3_Right2", "btn_Menu3_Right3", "btn_Menu3_Right4"})},
        {8, "往来帐务", QColor(0x8a, 0x55, 0xb8), L({"应收应付", "发票登记", "收款付款", "帐表"}),
         L({"应收应付", "收款付款", "帐表"}),
         L({"btn_Menu8_Btn1", "btn_Menu8_Btn2", "btn_Menu8_Btn3", "btn_Menu8_Btn4", "btn_Menu8_Btn5",
            "btn_Menu8_Btn6", "btn_Menu8_Btn7", "btn_Menu8_Btn8"}),
         L({"btn_Menu8_Right1", "btn_Menu8_Right2", "btn_Menu8_Right3", "btn_Menu8_Right4"})},
        {4, "统计报表", QColor(0x1f, 0x8a, 0x9a), L({"进货统计", "销售统计", "库存统计", "营业分析"}), {},
         L({"btn_Menu4_Btn1", "btn_Menu4_Btn2", "btn_Menu4_Btn3", "btn_Menu4_Btn4", "btn_Menu4_Btn5",
            "btn_Menu4_Btn6", "btn_Menu4_Btn7", "btn_Menu4_Btn8", "btn_Menu4_Btn9", "btn_Menu4_BtnA",
            "btn_Menu4_BtnJ", "btn_Menu4_BtnB"}),
         L({"btn_Menu4_Right1", "btn_Menu4_Right2", "btn_Menu4_Right3", "btn_Menu4_Right4"})},
        {5, "日常管理", QColor(0xb8, 0x47, 0x5f), L({"供货商", "客户", "合同报价", "费用资金"}), {},
         L({"btn_Menu5_Btn1", "btn_Menu5_Btn5", "btn_Menu5_Btn2", "btn_Menu5_Btn6", "btn_Menu5_Btn3",
            "btn_Menu5_Btn7", "btn_Menu5_Btn4", "btn_Menu5_Btn8"}),
         L({"btn_Menu5_Right1", "btn_Menu5_Right2", "btn_Menu5_Right3", "btn_Menu5_Right4", "btn_Menu5_Right5"})},
        {6, "系统设置", QColor(0x5a, 0x67, 0x7a), L({"基础资料", "操作员", "系统参数", "系统维护"}), {},
         L({"btn_Menu6_Btn1", "btn_Menu6_Btn2", "btn_Menu6_Btn6", "btn_Menu6_Btn7", "btn_Menu6_Btn5",
            "btn_Menu6_Btn3", "btn_Menu6_Btn8", "btn_Menu6_Btn4", "btn_Menu6_Btn9"}),
         L({"btn_Menu6_Right1", "btn_Menu6_Right2", "btn_Menu6_Right3", "btn_Menu6_Right4", "btn_Menu6_Right5"})},
    };
}

// The underscore after the number belongs to the match, so that a prefix for menu 1 could not also
// take in a menu 10.
QColor panelColor(const QString& control)
{
    for (const PanelDef& d : panelDefs())
        if (control.startsWith(QStringLiteral("btn_Menu%1_").arg(d.menu)) ||
            control.startsWith(QStringLiteral("img_Menu%1_").arg(d.menu)))
            return d.color;
    // Controls outside the panels, such as btn_Djcx in the top bar, match no prefix and get this
    // blue.
    return QColor(0x3b, 0x5f, 0x9e);
}

// The button's picture: a rounded tile in the panel's colour with the label's first character.
QIcon navIcon(const QString& text, const QColor& color, int size)
{
    QPixmap pm(size, size);
    // A new pixmap holds undefined pixels. Without this the corners outside the rounded tile would
    // show them.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, color.lighter(135));
    g.setColorAt(1, color.darker(110));
    QPainterPath path;
    // The tile is inset by one pixel on each side to leave room for the smoothed edge. The corner
    // radius grows with the size: 8.8 for a 44 pixel icon, 4.8 for a 24 pixel one.
    path.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    p.fillPath(path, g);
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    // Integer arithmetic, a little over half the tile: 44 gives 24 pixels and 24 gives 13.
    f.setPixelSize(size * 11 / 20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // With an empty label, as the spare buttons of the settings panel have, this draws nothing and
    // the plain tile remains.
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text.left(1));
    return QIcon(pm);
}

// A panel picture: the steps of the panel's business as a row of boxes with arrows.
class FlowPicture : public QFrame {
public:
    FlowPicture(const QStringList& steps, const QColor& color, QWidget* parent)
        : QFrame(parent), m_steps(steps), m_color(color)
    {
        setProperty("skinRole", QStringLiteral("picture"));
        // The boxes are 44 high and centred, so at this least height 21 pixels stay free above and
        // below them.
        setMinimumHeight(86);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The frame is painted first, so the steps lie on top of whatever background and border it
        // draws.
        QFrame::paintEvent(e);
        // Besides having nothing to draw, an empty list would make n zero and the width
        // calculation below divide by it.
        if (m_steps.isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int n = int(m_steps.size());
        const int gap = 46, margin = 24;
        // The boxes share what the margins and gaps leave over. Four steps in a width of 800 give
        // (800 - 48 - 138) / 4 = 153 pixels each. Below a width of 426 four boxes stay at 60 and
        // the row runs past the right edge.
        const int w = qMax(60, (width() - 2 * margin - (n - 1) * gap) / n);
        const int h = 44, y = (height() - h) / 2;
        QFont f(font());
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        for (int i = 0; i < n; ++i) {
            const int x = margin + i * (w + gap);
            QPainterPath box;
            box.addRoundedRect(QRectF(x, y, w, h), 10, 10);
            p.fillPath(box, m_color);
            // Set again for each box, because the arrow drawn after the previous one changed the
            // pen.
            p.setPen(Qt::white);
            p.drawText(QRect(x, y, w, h), Qt::AlignCenter, m_steps[i]);
            if (i + 1 < n) {
                // The arrow is measured from the right edge of the box. With a gap of 46 its shaft
                // runs from 8 to 36 pixels past that edge and the head begins at 38. Both follow
                // gap, while the fixed offsets assume it stays clearly wider than 18.
                const int ax = x + w + 8, ay = y + h / 2;
                p.setPen(QPen(m_color.darker(120), 3));
                p.drawLine(ax, ay, ax + gap - 18, ay);
                QPolygon head;
                head << QPoint(ax + gap - 16, ay - 7) << QPoint(ax + gap - 6, ay) << QPoint(ax + gap - 16, ay + 7);
                p.setBrush(m_color.darker(120));
                p.drawPolygon(head);
                p.setBrush(Qt::NoBrush);
            }
        }
    }

private:
    QStringList m_steps;
    QColor m_color;
};

} // namespace

// Creates the button and files it in m_buttons under its name, through which applyPanelSettings
// and refreshButtons reach it later. The name must be unique: a second button of the same name
// would replace the first in the map, and the first would no longer be shown, hidden or disabled
// with the rest.
QPushButton* TF_MainForm::addNavButton(QWidget* parent, const QString& name, const QString& text, bool big)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setProperty("skinRole", QStringLiteral("nav"));
    // The button can be reached with Tab, but a mouse click leaves the focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    // In a dialog, an auto-default button that has the focus is pressed by Enter. Navigation
    // buttons should not react that way.
    b->setAutoDefault(false);
    const int icon = big ? 44 : 24;
    b->setIcon(navIcon(text, panelColor(name), icon));
    b->setIconSize(QSize(icon, icon));
    b->setMinimumHeight(big ? 64 : 36);
    if (big) {
        b->setMinimumWidth(170);
        QFont f = b->font();
        f.setPixelSize(15);
        b->setFont(f);
    }
    // The name is captured by value, because in buildPanels it refers to a list that is gone once
    // the panels are built. What the click does is looked up in navClick at that moment, not fixed
    // here.
    connect(b, &QPushButton::clicked, this, [this, name] { navClick(name); });
    m_buttons.insert(name, b);
    return b;
}

// Pictures are kept in a map of their own. The img_ prefix does not decide this: the
// img_Menu…_Cangku controls are made by addNavButton and sit in m_buttons.
QWidget* TF_MainForm::addPicture(QWidget* parent, const QString& name, const QStringList& steps)
{
    const QColor color = panelColor(name);
    auto* pic = new FlowPicture(steps, color, parent);
    pic->setObjectName(name);
    m_pictures.insert(name, pic);
    return pic;
}

// Builds all seven panels up front and leaves them hidden; showPanel then brings up one. It fills
// the maps that showPanel, applyPanelSettings and refreshButtons work from, so it has to run
// before them, and once only, because host gets its layout here.
void TF_MainForm::buildPanels(QWidget* host)
{
    auto* stack = new QVBoxLayout(host);
    stack->setContentsMargins(8, 8, 8, 8);
    for (const PanelDef& d : panelDefs()) {
        auto* panel = new QFrame(host);
        panel->setObjectName(QStringLiteral("RzPanel_Menu%1").arg(d.menu));
        panel->setProperty("skinRole", QStringLiteral("panel"));
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(14, 14, 14, 14);
        row->setSpacing(16);

        auto* center = new QVBoxLayout;
        auto* title = new QLabel(QString::fromUtf8(d.title), panel);
        QFont tf = title->font();
        tf.setPixelSize(22);
        tf.setBold(true);
        title->setFont(tf);
        center->addWidget(title);
        const QString base = QStringLiteral("img_Menu%1_Center").arg(d.menu);
        center->addWidget(addPicture(panel, base, d.steps));
        // Panels 1, 2 and 8 have a second picture, named like the first with a 2 at the end. It
        // starts hidden, and applyPanelSettings picks one of the two when the panel is shown.
        if (!d.steps2.isEmpty()) {
            center->addWidget(addPicture(panel, base + QStringLiteral("2"), d.steps2));
            m_pictures.value(base + QStringLiteral("2"))->hide();
        }
        auto* grid = new QGridLayout;
        grid->setSpacing(12);
        int i = 0;
        for (const QString& name : d.center) {
            // Three buttons to a row, so number 4 (i = 3) starts the second row. A button that a
            // setting hides later keeps its cell, and the others do not move up.
            grid->addWidget(addNavButton(panel, name, label(name), true), i / 3, i % 3);
            ++i;
        }
        // The warehouse picture opens the stock query of its panel.
        const QString cangku = QStringLiteral("img_Menu%1_Cangku").arg(d.menu);
        // The settings panel has no such control in the table and gets no tile. In the others the
        // tile takes the next free cell: after the eight accounts buttons i is 8, which is row 2,
        // column 2.
        if (findItem(cangku)) {
            auto* b = addNavButton(panel, cangku, QStringLiteral("仓库"), true);
            // The tile itself says 仓库 on each panel, so the tooltip names the query it really
            // opens, for instance 库存变动情况 on the inventory panel.
            b->setToolTip(label(cangku));
            grid->addWidget(b, i / 3, i % 3);
        }
        center->addLayout(grid);
        center->addStretch(1);
        row->addLayout(center, 1);

        auto* right = new QVBoxLayout;
        right->setSpacing(8);
        for (const QString& name : d.right) {
            auto* b = addNavButton(panel, name, label(name), false);
            b->setMinimumWidth(150);
            right->addWidget(b);
        }
        right->addStretch(1);
        row->addLayout(right);

        stack->addWidget(panel);
        // The panels share one vertical layout, in which a hidden widget takes no space, so the
        // panel that is shown fills the area.
        panel->hide();
        m_panels.insert(d.menu, panel);
    }
    // Present but never offered.
    for (const char* name : {"btn_Menu6_Right1", "btn_Menu6_Right2", "btn_Menu6_Right3", "btn_Menu6_Right4"})
        m_buttons.value(QString::fromLatin1(name))->hide();

    // The POS entries are menu actions instead of buttons, but they use the same table and the
    // same navClick, so their rights are checked in the same way. They are kept in m_popupActions,
    // and button() does not find them.
    PopupMenu_Pos = new QMenu(this);
    PopupMenu_Pos->setObjectName(QStringLiteral("PopupMenu_Pos"));
    for (const char* name : {"btn_Poslsz", "btn_Posxstj", "btn_Posxsph", "btn_Hyxftj", "btn_Syytj", "btn_Syycrk",
                             "btn_Posrj"}) {
        const QString n = QString::fromLatin1(name);
        QAction* a = PopupMenu_Pos->addAction(label(n));
        a->setObjectName(n);
        connect(a, &QAction::triggered, this, [this, n] { navClick(n); });
        m_popupActions.insert(n, a);
    }
    // The daily close stamps every open till receipt for good, with nothing to undo
    // it: its entry is kept but never offered, as the account sets' button is.
    m_popupActions.value(QStringLiteral("btn_Posrj"))->setVisible(false);
}

// Repeats the numbers, titles and order of panelDefs for the code that builds the left bar. A
// panel added, renamed or moved there must be changed here too.
QList<QPair<int, QString>> leftBarPanels()
{
    return {{1, QStringLiteral("采购管理")}, {2, QStringLiteral("销售管理")}, {3, QStringLiteral("库存管理")},
            {8, QStringLiteral("往来帐务")}, {4, QStringLiteral("统计报表")}, {5, QStringLiteral("日常管理")},
            {6, QStringLiteral("系统设置")}};
}

// These names must have entries in kItems, where topBarLabel finds their text. btn_Hbgl and
// btn_Tcxt have no window there, as navClick handles both by name.
QStringList topBarControls()
{
    return {QStringLiteral("btn_Bqjl"), QStringLiteral("btn_Hbgl"), QStringLiteral("btn_Djcx"),
            QStringLiteral("btn_Xsfx"), QStringLiteral("btn_Kcgl"), QStringLiteral("btn_Rjbz"),
            QStringLiteral("btn_Tcxt")};
}

// Gives code outside this file access to label, which is private to it.
QString topBarLabel(const QString& control) { return label(control); }

// Null when no button has this name, so callers must check, as navClick does before it places the
// menu.
QPushButton* TF_MainForm::button(const QString& name) const { return m_buttons.value(name); }
QWidget* TF_MainForm::picture(const QString& name) const { return m_pictures.value(name); }

void TF_MainForm::dispMsg(const QString& name)
{
    ui::showMsg(QStringLiteral("您没有权限进行") + name + QStringLiteral("！") + QStringLiteral("\r\n\r\n") +
                QStringLiteral("或者没有可用的仓库。"));
}

// A number without a panel hides the current one and shows nothing in its place.
void TF_MainForm::showPanel(int menu)
{
    // The old panel goes before the new one shows: for a moment both would count
    // towards the window's least height, and the window would grow past the screen
    // and lose its maximised place (showing a widget lays its window out at once).
    for (auto it = m_panels.constBegin(); it != m_panels.constEnd(); ++it)
        if (it.key() != menu)
            it.value()->hide();
    if (QFrame* p = m_panels.value(menu))
        p->show();
    for (auto it = m_panelButtons.constBegin(); it != m_panelButtons.constEnd(); ++it)
        it.value()->setChecked(it.key() == menu);
    m_panel = menu;
    // Runs on each switch, even to the panel already shown, so choosing a panel again also picks
    // up changed settings and newly registered windows.
    applyPanelSettings(menu);
    refreshButtons();
}

void TF_MainForm::applyPanelSettings(int menu)
{
    // Looks among the buttons first, then among the pictures. A name found in neither is passed
    // over silently, so a misspelt one has no effect.
    auto show = [this](const char* name, bool on) {
        const QString n = QString::fromLatin1(name);
        if (QWidget* w = m_buttons.value(n))
            w->setVisible(on);
        else if (QWidget* p = m_pictures.value(n))
            p->setVisible(on);
    };
    // Settings are read at each switch, so a changed setting shows at the next one.
    if (menu == 1) {
        // The button for 商品入库 and the picture containing that step go together. With the setting
        // off, the three-step picture takes over, so the panel does not show a step the operator
        // cannot open.
        const bool on = isParaTrue(csSprk);
        show("btn_Menu1_Btn6", on);
        show("img_Menu1_Center", on);
        show("img_Menu1_Center2", !on);
    } else if (menu == 2) {
        const bool issue = isParaTrue(csSpck);
        show("btn_Menu2_Btn3", issue);
        show("img_Menu2_Center", issue);
        show("img_Menu2_Center2", !issue);
        // 快递打印 and 当前库存查询 take turns: exactly one of the two buttons is shown. The stock query
        // stays within reach either way, because the warehouse tile runs btn_Menu2_Btn7 through
        // the table whether or not that button is visible.
        const bool waybill = isParaTrue(csKddy);
        show("btn_Menu2_Btn2", waybill);
        show("btn_Menu2_Btn7", !waybill);
    } else if (menu == 8) {
        // One setting governs both invoice buttons, purchase and sales, along with the picture
        // that has the 发票登记 step.
        const bool on = isParaTrue(csKp);
        show("btn_Menu8_Btn7", on);
        show("btn_Menu8_Btn8", on);
        show("img_Menu8_Center", on);
        show("img_Menu8_Center2", !on);
    }
}

void TF_MainForm::refreshButtons()
{
    // A window that is not built into the program keeps its button, disabled.
    auto live = [](const QString& control) {
        // An alias is judged by the window of its target, so a shortcut is disabled together with
        // the button it stands for.
        const NavItem* it = resolve(control);
        // Controls without a window count as live, which keeps 交接换班 and 退出系统 usable although they
        // open nothing from the table.
        return !it || !it->window || ui::isWindowRegistered(QString::fromLatin1(it->window));
    };
    for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it)
        it.value()->setEnabled(live(it.key()));
    bool anyPos = false;
    for (auto it = m_popupActions.constBegin(); it != m_popupActions.constEnd(); ++it) {
        it.value()->setEnabled(live(it.key()));
        // For an action, isVisible tells whether it is offered at all, not whether the menu is
        // open now. The hidden btn_Posrj therefore never counts, even when its window is
        // registered.
        anyPos = anyPos || (it.value()->isVisible() && it.value()->isEnabled());
    }
    // "POS统计" only opens its menu: with no entry that opens a window it is disabled too.
    if (QPushButton* pos = m_buttons.value(QStringLiteral("btn_Menu4_BtnB")))
        pos->setEnabled(anyPos);
}

// The single way in for panel buttons and POS menu entries. Three controls are dealt with by name
// first, since the table gives them no window and the lookup below would drop them without a word.
// The rest go through the right, the registration and the shared flags before their window opens.
void TF_MainForm::navClick(const QString& control)
{
    if (control == QLatin1String("btn_Hbgl")) {
        btn_HbglClick();
        return;
    }
    if (control == QLatin1String("btn_Tcxt")) {
        close();
        return;
    }
    if (control == QLatin1String("btn_Menu4_BtnB")) {
        if (QPushButton* b = button(control))
            PopupMenu_Pos->popup(b->mapToGlobal(QPoint(-35, 78)));
        return;
    }
    const NavItem* it = resolve(control);
    if (!it || !it->window)
        return; // the invisible spare buttons do nothing
    guarded([&] {
        // The right is that of the resolved item. The 商品管理 shortcut on the purchasing panel is
        // checked against position 1 of qtcz, not against a purchasing right.
        if (it->column && !checkQx(QString::fromLatin1(it->column), it->pos)) {
            // The refusal uses rightName instead of the label, because a label may carry a menu
            // key, as in POS日结管理(&Z).
            dispMsg(QString::fromUtf8(it->rightName));
            return;
        }
        const QString window = QString::fromLatin1(it->window);
        // Checked again here because the buttons show the state of the last refresh, and a click
        // need not come from a button that was refreshed.
        if (!ui::isWindowRegistered(window))
            return;
        // Placed after both checks, so a refused click leaves the shared values as they were, and
        // before the flag and the window, so that what this click sets is not cleared by it.
        clearHandOver();
        // Set for 采购进货 and 商品销售 alone. It must be in place before openWindow, so that the window
        // finds it when it is shown.
        if (it->dateFlag)
            djDateFlag = QStringLiteral("0");
        // The caption is passed on only when the table has one, since converting a null pointer
        // would hand the window an empty caption. 往来账务 needs it: the same button text leads to
        // 往来账务(供货商) on one panel and 往来账务(客户) on another.
        if (it->caption)
            ui::openWindow(window, QString::fromUtf8(it->caption));
        else
            ui::openWindow(window);
    });
}
