// The sales road of a working day through the windows' handlers, on the prepared data
// file with its shipped settings: a slip saved and audited from its pending tab, part of
// it returned and audited from the return window's pending tab, both found in the sales
// query and un-audited there, after which the books are as before the slip.
#include "sales_fixture.h"
#include "../support/scripted_hooks.h"

#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "sales/tf_spxs.h"
#include "sales/tf_xsdjcx.h"
#include "sales/tf_xsth.h"
#include "sales/tf_xsth_add.h"
#include "sales/tf_xsth_sele.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace sales_test;
using testing_support::ScriptedHooks;

namespace {

class SalesRoad : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        loadSysPara();
        qxShowSj = true;
        execSql("update jxc_goods set g_sptm='TM1',g_sj=30 where g_sn='10010001'");
    }
    void TearDown() override
    {
        clearSysPara();
        SalesTest::TearDown();
    }
    // The books without what an audit leaves behind harmlessly: a stock row that holds
    // nothing and the month's opening-stock record.
    static QString figures()
    {
        QStringList out;
        QString table;
        for (const QString& line : books().split('\n')) {
            if (!line.contains('|'))
                table = line;
            if (table == "jxc_kcjs" && line.contains('|'))
                continue;
            if (table == "jxc_kcsp" && line.section('|', 1, 4) == "0|0|0|0")
                continue;
            out << line;
        }
        return out.join('\n');
    }
    static QStringList shown(ui::DataGrid* g, const char* field)
    {
        QStringList out;
        db::DataSet* ds = g->dataSet();
        const int c = ds->fieldIndex(QString::fromLatin1(field));
        for (int r = 0; r < g->visibleRowCount(); ++r)
            out << ds->cellText(g->sourceRow(r), c);
        return out;
    }
};

TEST_F(SalesRoad, SlipReturnQueryAndUnAuditLeaveTheBooksAsTheyWere)
{
    ASSERT_NE(csShdj, QStringLiteral("1")) << "the shipped settings audit on save";
    const QString before = figures();

    // A slip of two copies, saved pending and audited from its tab.
    TF_Spxs* slip = ui::keptForm(F_Spxs);
    slip->formActivate();
    for (int i = 0; i < 2; ++i) {
        slip->tTm()->setText("TM1");
        slip->tTmEnter();
    }
    const QString xs = slip->djh();
    {
        ScriptedHooks h;
        h.answerYes("单据保存后处于“未审核”状态");
        ASSERT_TRUE(slip->btnSaveClick());
        h.answerYes("您的操作将审核当前列表中所有未审核的单据");
        slip->btnSearch2Click();
        slip->pending()->auditAll();
    }
    EXPECT_EQ(row("select ls_status,ls_yfje from jxc_lsxsd where gl_djh=?1", {{QString(), xs}}), "1|60");
    EXPECT_EQ(row("select kc_sl,kc_zsl from jxc_kcsp where g_sn='10010001'"), "18|18");

    // One copy comes back, saved pending and audited from the return window's tab.
    TF_Xsth* ret = ui::keptForm(F_Xsth);
    ret->formActivate();
    {
        ScriptedHooks h;
        h.expectDialog("TF_Xsth_Add", [](QDialog* d) {
            auto* a = static_cast<TF_Xsth_Add*>(d);
            EXPECT_EQ(a->cxGridView->visibleRowCount(), 1);   // only what the customer bought
            a->cxGridView->view()->selectRow(0);
            a->btnSeleClick();
            EXPECT_TRUE(a->btnOKClick());
            return int(QDialog::Accepted);
        });
        h.expectDialog("TF_Xsth_Sele", [](QDialog* d) {
            auto* s = static_cast<TF_Xsth_Sele*>(d);
            s->tsl->setText("1");
            s->tgsj->setText("30");
            s->tgsjChange();
            EXPECT_TRUE(s->btnOKClick());
            return s->result();
        });
        ret->btnAddOldClick();
    }
    const QString xt = ret->djh();
    {
        ScriptedHooks h;
        h.answerYes("单据保存后处于“未审核”状态");
        ASSERT_TRUE(ret->btnOKClick());
        h.answerYes("您的操作将审核当前列表中所有未审核的单据");
        ret->btnSearch2Click();
        ret->pending->auditAll();
    }
    EXPECT_EQ(row("select th_status,th_yfje from jxc_xsthd where gl_djh=?1", {{QString(), xt}}), "1|-30");
    EXPECT_EQ(row("select kc_sl,kc_zsl from jxc_kcsp where g_sn='10010001'"), "19|19");

    // Both in the sales query; the return goes back first, then the slip.
    TF_Xsdjcx* q = ui::keptForm(F_Xsdjcx);
    q->formActivate();
    q->setView(TF_Xsdjcx::Djb);
    q->btnSearch2Click();
    QStringList numbers = shown(q->cxGrid2View, "gl_djh");
    ASSERT_TRUE(numbers.contains(xs) && numbers.contains(xt)) << numbers.join(',').toStdString();
    for (const QString& n : {xt, xs}) {
        q->cxGrid2View->setCurrentViewRow(int(shown(q->cxGrid2View, "gl_djh").indexOf(n)));
        ScriptedHooks h;
        h.answerYes(QStringLiteral("您的操作将取消当前选中的已审核单据：") + n);
        q->btn_UnChkClick();
    }
    EXPECT_TRUE(shown(q->cxGrid2View, "gl_djh").isEmpty());
    EXPECT_EQ(figures(), before);
}

} // namespace
