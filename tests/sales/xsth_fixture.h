#pragma once
// The customer return window on the small shop of the sales fixture: goods 10010001
// (书甲, 20 in stock at cost 10) and 10010002 (书乙, 10 at cost 4) in warehouse
// 100001, the default customer 100001 and salesperson 100001.
#include "sales_fixture.h"
#include "../support/scripted_hooks.h"

#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "platform/ui/datagrid.h"
#include "sales/spxs_post.h"
#include "sales/tf_xsth.h"
#include "sales/tf_xsth_add.h"
#include "sales/tf_xsth_sele.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>

namespace sales_test {

class XsthTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        execSql("update jxc_goods set g_sj=30,g_sj2=25,g_lsj=40,g_jj=10 where g_sn='10010001'");
        execSql("update jxc_goods set g_sj=20,g_sj2=15,g_lsj=22,g_jj=4 where g_sn='10010002'");
    }

    static QString today() { return QDate::currentDate().toString("yyyy-MM-dd"); }

    // An audited and posted sale to the customer 100001 from warehouse 100001.
    static void sell(const QString& djh, std::vector<Line> lines, double yfje)
    {
        Slip s;
        s.djh = djh;
        s.yfje = s.sfje = yfje;
        s.lines = std::move(lines);
        writeSlip(s);
        checkLsxsd(djh);
    }

    static TF_Xsth* open()
    {
        TF_Xsth* w = ui::keptForm(F_Xsth);
        w->formActivate();
        return w;
    }

    // Opens the goods picker, adds the goods at quantity 1 each without the line
    // dialog and moves the basket onto the return.
    static void addGoods(TF_Xsth* w, const QStringList& goods)
    {
        testing_support::ScriptedHooks h;
        h.expectDialog("TF_Xsth_Add", [goods](QDialog* d) {
            auto* a = static_cast<TF_Xsth_Add*>(d);
            for (const QString& g : goods)
                a->AddGoods(g);
            EXPECT_TRUE(a->btnOKClick());
            return int(QDialog::Accepted);
        });
        w->btnAddOldClick();
    }

    // The line dialog on the current draft line: quantity and price as typed.
    static void editLine(TF_Xsth* w, const QString& qty, const QString& price)
    {
        testing_support::ScriptedHooks h;
        h.expectDialog("TF_Xsth_Sele", [qty, price](QDialog* d) {
            auto* s = static_cast<TF_Xsth_Sele*>(d);
            s->tsl->setText(qty);
            s->tgsj->setText(price);
            s->tgsjChange();
            EXPECT_TRUE(s->btnOKClick());
            return s->result();
        });
        w->btnModiClick();
    }

    static QString lines(const QString& djh)
    {
        return rows("select g_sn,a_name,th_dj,th_sl,th_je,th_taxdj,th_zje,th_cbj,th_zcb,th_lsj from jxc_xsthsp "
                    "where gl_djh=?1 order by id", {{QString(), djh}}).join(";");
    }
};

} // namespace sales_test
