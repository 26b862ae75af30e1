/*
 * Shows a grid of buttons, one per report template, and opens the report designer on the template
 * whose button is clicked. The table in templates() drives everything: the constructor turns each
 * entry into a button, and the click hands the entry's file name to openTemplate. All buttons
 * share one report object, which is loaded anew at each opening. clickButton takes the same path
 * from code, by caption instead of by mouse.
 */
#include "shell/tf_bbsj.h"

#include "foundation/para.h"
#include "platform/report/report.h"

#include <QGridLayout>
#include <QPushButton>

// Starts null; the constructor leaves it alone.
TF_Bbsj* F_Bbsj = nullptr;

// Built once, on the first call, and kept until the program ends, so the returned reference stays
// valid. To add a report, add an entry here: its place in the list decides its place in the grid.
// Captions must stay unique, because clickButton stops at the first match, and so must the file
// names, because the buttons' object names come from them.
const QList<QPair<QString, QString>>& TF_Bbsj::templates()
{
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("采购进货单"), QStringLiteral("cgjh.fr3")},
        {QStringLiteral("采购进货单(无进价)"), QStringLiteral("cgjh2.fr3")},
        {QStringLiteral("采购退货单"), QStringLiteral("cgth.fr3")},
        {QStringLiteral("采购退货单(无进价)"), QStringLiteral("cgth2.fr3")},
        {QStringLiteral("供货商付款单"), QStringLiteral("ghsfukuan.fr3")},
        {QStringLiteral("销售单"), QStringLiteral("spxs.fr3")},
        {QStringLiteral("销售单(含零售价)"), QStringLiteral("spxs2.fr3")},
        {QStringLiteral("销售单(不含售价)"), QStringLiteral("spxs4.fr3")},
        {QStringLiteral("销售退货单"), QStringLiteral("xsth.fr3")},
        {QStringLiteral("销售退货单(含零售价)"), QStringLiteral("xsth2.fr3")},
        {QStringLiteral("销售退货单(不含售价)"), QStringLiteral("xsth4.fr3")},
        {QStringLiteral("客户付款单"), QStringLiteral("khsk.fr3")},
        {QStringLiteral("库存调拨单"), QStringLiteral("kcdbd.fr3")},
        {QStringLiteral("库存调拨单(预设售价)"), QStringLiteral("kcdbd2.fr3")},
        {QStringLiteral("库存调拨单(无进价)"), QStringLiteral("kcdbd3.fr3")},
        {QStringLiteral("客户借货单"), QStringLiteral("khjh.fr3")},
        {QStringLiteral("商品捆绑单"), QStringLiteral("kbd.fr3")},
        {QStringLiteral("商品捆绑单(无进价)"), QStringLiteral("kbd2.fr3")},
        {QStringLiteral("商品拆分单"), QStringLiteral("cfd.fr3")},
        {QStringLiteral("商品拆分单(无进价)"), QStringLiteral("cfd2.fr3")},
        {QStringLiteral("商品报损报溢单"), QStringLiteral("bsby.fr3")},
        {QStringLiteral("商品报损报溢单(无进价)"), QStringLiteral("bsby2.fr3")},
        {QStringLiteral("库存盘点单"), QStringLiteral("kcpdd.fr3")},
        {QStringLiteral("库存盘点单(无进价)"), QStringLiteral("kcpdd2.fr3")},
        {QStringLiteral("商品入库单"), QStringLiteral("cgrk.fr3")},
        {QStringLiteral("商品出库单"), QStringLiteral("spck.fr3")},
        {QStringLiteral("商品标价签"), QStringLiteral("goodsprice.fr3")},
        {QStringLiteral("应收款明细表"), QStringLiteral("yskmxb.fr3")},
        {QStringLiteral("应付款明细表"), QStringLiteral("yfkmxb.fr3")},
        {QStringLiteral("库存查询表"), QStringLiteral("kccx.fr3")},
        {QStringLiteral("进退货明细表"), QStringLiteral("jthmxb.fr3")},
        {QStringLiteral("销售退货明细表"), QStringLiteral("xsthmxb.fr3")},
        {QStringLiteral("进货发票明细表"), QStringLiteral("fpcgmxb.fr3")},
        {QStringLiteral("销售发票明细表"), QStringLiteral("fpxsmxb.fr3")},
        {QStringLiteral("供货商对帐单"), QStringLiteral("ghsdzd.fr3")},
        {QStringLiteral("客户对帐单"), QStringLiteral("khdzd.fr3")},
        {QStringLiteral("客户对帐明细表"), QStringLiteral("khdzmxb.fr3")},
        {QStringLiteral("POS小票"), QStringLiteral("posxp.fr3")},
        {QStringLiteral("POS小票(58)"), QStringLiteral("posxp58.fr3")},
        {QStringLiteral("POS交班小票"), QStringLiteral("jbxp.fr3")},
        {QStringLiteral("POS交班小票(58)"), QStringLiteral("jbxp58.fr3")},
    };
    return list;
}

TF_Bbsj::TF_Bbsj(QWidget* parent) : ui::BaseForm(parent), m_report(std::make_unique<report::Report>())
{
    setObjectName(QStringLiteral("TF_Bbsj"));
    setWindowTitle(QStringLiteral("报表设计"));
    auto* grid = new QGridLayout(this);
    const auto& list = templates();
    for (int i = 0; i < list.size(); ++i) {
        auto* b = new QPushButton(list[i].first, this);
        // The object name is the file name up to its first dot: cgjh.fr3 gives btn_cgjh.
        b->setObjectName(QStringLiteral("btn_") + list[i].second.section(QLatin1Char('.'), 0, 0));
        b->setMinimumWidth(170);
        // A copy for the lambda, which runs long after the loop has ended.
        const QString file = list[i].second;
        connect(b, &QPushButton::clicked, this, [this, file] { run([this, file] { openTemplate(file); }); });
        // Fills rows of four from the left: index 5, spxs.fr3, lands in row 1, column 1, both
        // counted from 0.
        grid->addWidget(b, i / 4, i % 4);
    }
}

// Defined here and not in the header, because the unique_ptr needs the complete Report type to
// delete it and the header only declares that class.
TF_Bbsj::~TF_Bbsj() = default;

// Keeps the full path in m_path, where lastPath() can read it after the designer has been opened.
// No separator is put before "report/", so appDir() has to end with one.
void TF_Bbsj::openTemplate(const QString& file)
{
    m_path = appDir() + QStringLiteral("report/") + file;
    // A missing or unreadable file opens the designer on an empty page for that file.
    m_report->loadOrNew(m_path);
    // Has to come after the load, since the designer works on whatever the shared report object
    // holds at that moment.
    m_report->design(this);
}

// Compares the whole caption exactly, so a part of one finds nothing. True says that a button was
// found and clicked, not that its template could be loaded.
bool TF_Bbsj::clickButton(const QString& caption)
{
    for (auto* b : findChildren<QPushButton*>())
        if (b->text() == caption) {
            b->click();
            return true;
        }
    return false;
}
