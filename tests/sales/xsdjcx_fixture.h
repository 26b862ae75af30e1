/*
 * Prepares a small shop for each test of the sales document query and offers helpers to fill,
 * search and read its window. SetUp extends the base fixture's data after putting the shared
 * globals into a known state. A test that wants the three documents in its first search calls
 * auditAll before open, since open runs the search at once. open also stores the window in w,
 * which select relies on. shown and list build strings of the same form, so a grid column can be
 * compared directly with expected values.
 */
#pragma once
// The sales document query over three audited documents of January 2016:
//  A  XS16010510001  普通客户, 主仓库, 2 × 书甲 at 30 and a gift line of 书乙, paid in full, note "备注_A";
//  R  XT16010610001  普通客户, 主仓库, 2 × 书甲 back at 25, note "客户说‘破损‘";
//  B  XS16010810001  新华书店(北京), 分仓库, entered by clerk, 1 × 书甲 at 40, 10 received.
// 书乙 sits in 小说, a sub-class of 文学.
#include "sales_fixture.h"
#include "../support/scripted_hooks.h"

#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "sales/spxs_post.h"
#include "sales/tf_xsdjcx.h"
#include "sales/xsth_post.h"

#include <memory>

namespace xsdjcx_test {

using namespace sales_test;

inline const QString A = QStringLiteral("XS16010510001");
inline const QString R = QStringLiteral("XT16010610001");
inline const QString B = QStringLiteral("XS16010810001");

class XsdjcxTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        // These globals outlive a single test, so a selection or mode left by an earlier one must
        // not reach the next.
        for (QString* g : {&selDjh, &editMode, &seleFlag, &selGSn, &openFrom, &passValue, &passValue2, &selKhSn})
            g->clear();
        qxShowCbj = true;
        qxShowSj = true;
        for (QString* flag : {&csHs, &csZerocost, &csKddy, &csLsj, &csYsdh, &csHt, &csJhzk})
            *flag = QStringLiteral("0");
        // The loop has just set this flag to 0 with the others; it ends as the only one of the
        // seven at 1.
        csHs = QStringLiteral("1");
        // The statements run in order: every book first goes to class 1000, then 10010002 moves to
        // 1001001. Swapped, both would end in 1000.
        for (const char* sql : {
                 "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kt_sn,ck_sn,kh_forbid,kh_lwje) values "
                 "('100002','新华书店(北京)','XHSD','1000','-1',0,0)",
                 "insert into jxc_ckxx (ck_sn,ck_name,ck_asn) values ('100002','分仓库','')",
                 "insert into jxc_admin (a_sn,a_name,r_sn) values ('100002','clerk','100001')",
                 "insert into jxc_goodsclass (gc_sn,gc_name,gc_jm,gc_pid,gc_cid) values "
                 "('1001','文学','WX',1,3),('1001001','小说','XS',3,4)",
                 "update jxc_goods set gc_sn='1000',gg_name='作者',color_name='出版社'",
                 "update jxc_goods set gc_sn='1001001' where g_sn='10010002'",
                 "insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) values ('10010001','100002',0,0,10,0)",
             })
            execSql(QString::fromUtf8(sql));
        updateKcjs(QStringLiteral("2016-01"));
        hooks = std::make_unique<testing_support::ScriptedHooks>();
    }
    void TearDown() override
    {
        hooks.reset();
        ui::destroyAllForms();
        SalesTest::TearDown();
    }

    static void auditAll()
    {
        // The number is not set here, so the Slip default must equal A for checkLsxsd(A) to find
        // it. The amount due is 2 × 30 + 1 × 0 = 60.
        Slip a;
        a.yfje = a.sfje = 60;
        a.note = QStringLiteral("备注_A");
        a.lines = {{"10010001", 2, 30, 10}, {"10010002", 1, 0, 4, "(赠品)"}};
        writeSlip(a);
        checkLsxsd(A);

        Slip b;
        b.djh = B;
        b.rq = QStringLiteral("2016-01-08");
        b.yfje = 40;
        b.sfje = 10;
        b.lines = {{"10010001", 1, 40, 10}};
        writeSlip(b);
        // Must run before checkLsxsd, so that the audit sees the final customer, warehouse and
        // clerk.
        execSql(QStringLiteral("update jxc_lsxsd set kh_sn='100002',ck_sn='100002',a_name='clerk' where gl_djh=?1"),
                {{QString(), B}});
        execSql(QStringLiteral("update jxc_lsxssp set a_name='clerk' where gl_djh=?1"), {{QString(), B}});
        checkLsxsd(B);

        // Written after B though dated two days earlier, so writing order and date order differ.
        Slip r;
        r.djh = R;
        r.rq = QStringLiteral("2016-01-06");
        r.yfje = r.sfje = 50;
        r.note = QStringLiteral("客户说‘破损‘");   // typed with plain quotes
        r.lines = {{"10010001", 2, 25, 10}};
        writeReturn(r);
        checkXsthd(R);
    }

    // The window shown and searched over the whole of 2016.
    TF_Xsdjcx* open()
    {
        w = ui::keptForm(F_Xsdjcx);
        w->formActivate();
        w->tdate1->setText(QStringLiteral("2016-01-01"));
        w->tdate2->setText(QStringLiteral("2016-12-31"));
        w->btnSearch2Click();
        return w;
    }

    // A column of the rows a grid shows, in view order, joined by ",".
    static QString shown(ui::DataGrid* g, const char* field)
    {
        QStringList out;
        db::DataSet* ds = g->dataSet();
        if (!ds || !ds->active())
            return {};
        const int c = ds->fieldIndex(QString::fromLatin1(field));
        // sourceRow turns a view row into a data set row, so the result follows the grid's order,
        // not the data set's.
        for (int r = 0; r < g->visibleRowCount(); ++r)
            out << ds->cellText(g->sourceRow(r), c);
        return out.join(QLatin1Char(','));
    }
    void select(const QString& djh)
    {
        // The position in the joined text is the view row: R in "B,R,A" gives 1, an absent number
        // -1.
        const int row = int(shown(w->cxGrid2View, "gl_djh").split(QLatin1Char(',')).indexOf(djh));
        ASSERT_GE(row, 0) << djh.toStdString();
        w->cxGrid2View->setCurrentViewRow(row);
    }
    static QString ask(const QString& n)
    {
        return QStringLiteral("您的操作将取消当前选中的已审核单据：") + n + QStringLiteral("，确认吗？");
    }
    static QString list(std::initializer_list<QString> items) { return QStringList(items).join(QLatin1Char(',')); }

    std::unique_ptr<testing_support::ScriptedHooks> hooks;
    // Not owned; null until open runs, and invalid once TearDown destroys the forms.
    TF_Xsdjcx* w = nullptr;
};

} // namespace xsdjcx_test
