// A document's header asks what its lines come to as stored, rounded once to the
// cent. Lines of 10 x 18 and 5 x 18.667 (stored as 93.335) ask 273.34 on every kind
// of document, whichever routine sums them: the entry window, the pending document's
// recompute, and the returns a cancelled rest makes.
#include "books_world.h"

#include "foundation/dcomm.h"
#include "purchasing/cgjh_pending.h"
#include "purchasing/cgrk_post.h"
#include "purchasing/cgth_doc.h"
#include "purchasing/tf_cgjh.h"
#include "sales/spck_post.h"
#include "sales/spxs_pending.h"
#include "sales/xsth_doc.h"
#include "platform/ui/widgets.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

namespace {

using namespace books_test;
using dmq::p;

// Runs one pair of lines through seven table cases, each pairing a document kind with the routine
// that totals it. For each case the loop writes a fresh document, sets its line amounts by SQL,
// audits it where the case asks, and only then calls the case's function. That function makes the
// program compute the total and hands it back as a positive number. The cases share one database,
// so each finds its own row by document number.
class HeaderTotals : public BooksWorld {};

TEST_F(HeaderTotals, TheHeaderIsTheSumOfTheLinesRoundedOnceOnEveryKind)
{
    const auto header = [](const char* sql, const QString& djh) { return num(QString::fromLatin1(sql), {p(djh)}); };
    const struct Case {
        const char* name;
        Kind kind;
        bool audited;   // audited with its goods still to arrive or leave
        std::function<double(const QString&)> total;
    } cases[] = {
        {"进货单：开单窗口", Kind::Receipt, false,
         [](const QString& djh) {
             // The window must be given the document number before it recomputes, since the total
             // is read back from its own field and not from the database.
             TF_Cgjh* w = ui::keptForm(F_Cgjh);
             w->setNumber(djh);
             w->updateBottomJe();
             return w->tyfje->value();
         }},
        {"进货单：待审核", Kind::Receipt, false,
         [&](const QString& djh) {
             // The recompute stores the total in the header row, so it has to run before the
             // select.
             updateCgjhShdjYfje(djh);
             return header("select j_yfje from jxc_jhd where j_sn=?1", djh);
         }},
        {"销售单：待审核", Kind::Slip, false,
         [&](const QString& djh) {
             updateSpxsShdjYfje(djh);
             return header("select ls_yfje from jxc_lsxsd where gl_djh=?1", djh);
         }},
        {"采购退货单", Kind::PurchaseReturn, false,
         [&](const QString& djh) {
             updateCheckShdjYfje(djh);
             // Return headers hold the amount as a negative; the sign is flipped so that one
             // expected value serves every case.
             return -header("select th_yfje from jxc_thd where gl_djh=?1", djh);
         }},
        {"顾客退货单", Kind::CustomerReturn, false,
         [&](const QString& djh) {
             updateXsthShdjYfje(djh);
             return -header("select th_yfje from jxc_xsthd where gl_djh=?1", djh);
         }},
        {"未到货取消的退货单", Kind::Receipt, true,
         [&](const QString& djh) { return -header("select th_yfje from jxc_thd where gl_djh=?1", cancelCgjhRest(djh)); }},
        {"未出库取消的退货单", Kind::Slip, true,
         [&](const QString& djh) { return -header("select th_yfje from jxc_xsthd where gl_djh=?1", cancelSlipRest(djh)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d{c.kind};
        d.date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        d.ck = warehouses()[0];
        d.party = c.kind == Kind::Receipt || c.kind == Kind::PurchaseReturn ? suppliers()[0] : customers()[0];
        d.account = accounts()[0];
        // The two cancelling cases need goods still outstanding after the audit, so their
        // documents are not direct.
        d.direct = !c.audited;
        d.lines = {{goods()[0], 10, 18}, {goods()[1], 5, 18.667}};
        write(d);
        // the line dialogs keep an amount to six decimals
        const auto [table, col, number] =
            c.kind == Kind::Receipt          ? std::tuple{"jxc_jhsp", "jh", "j_sn"}
            : c.kind == Kind::PurchaseReturn ? std::tuple{"jxc_thsp", "th", "gl_djh"}
            : c.kind == Kind::Slip           ? std::tuple{"jxc_lsxssp", "ls", "gl_djh"}
                                             : std::tuple{"jxc_xsthsp", "th", "gl_djh"};
        // Overwrites whatever amounts the write stored: 5 x 18.667 becomes 93.335, and with 180
        // the sum is 273.335, a half cent that shows how the total is rounded.
        execSql(QStringLiteral("update %1 set %2_je=round(%2_dj*%2_sl,6),%2_zje=round(%2_dj*%2_sl,6) where %3=?1")
                    .arg(QLatin1String(table), QLatin1String(col), QLatin1String(number)),
                {p(d.djh)});
        if (c.audited) {
            ASSERT_TRUE(audit(d));
        }
        // The call itself triggers the recompute or the cancellation, so it must come after the
        // amounts are set and the audit is done. An unrounded 273.335 fails here.
        EXPECT_DOUBLE_EQ(c.total(d.djh), 273.34);
    }
}

} // namespace
