// The account panel that opens while a document's paid amount is typed (sales slip,
// purchase receipt, both returns) moves nothing the clerk is about to click: every box,
// button and list of the entry page stays where it was, and a click aimed at 发票号
// before the panel opened lands in 发票号.
#include "sales_fixture.h"
#include "../support/key_entry.h"
#include "../support/scripted_hooks.h"

#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"
#include "purchasing/tf_cgjh.h"
#include "purchasing/tf_cgth.h"
#include "sales/tf_spxs.h"
#include "sales/tf_xsth.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>

using namespace sales_test;

namespace {

struct Entry {
    const char* caption;
    std::function<ui::BaseForm*()> open;
    const char* paidBox;   // the amount whose cursor opens the panel
};

// Where each widget a clerk clicks stands in the window, by name and class.
QMap<QString, QRect> clickables(QWidget* w, QWidget* panel)
{
    QMap<QString, QRect> out;
    int n = 0;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisible() || panel->isAncestorOf(c) || c == panel)
            continue;
        if (!qobject_cast<QLineEdit*>(c) && !qobject_cast<QAbstractSpinBox*>(c) && !qobject_cast<QComboBox*>(c) &&
            !qobject_cast<QAbstractButton*>(c) && !qobject_cast<QAbstractItemView*>(c))
            continue;
        const QString key = QStringLiteral("%1 %2 #%3").arg(c->metaObject()->className(), c->objectName()).arg(n++);
        out.insert(key, QRect(c->mapTo(w, QPoint(0, 0)), c->size()));
    }
    return out;
}

class AccountPanelOpens : public SalesTest {};

TEST_F(AccountPanelOpens, NoBoxMovesAndAClickAimedAtTheInvoiceNumberLandsThere)
{
    testing_support::ScriptedHooks hooks;
    hooks.setAllowNotices(true);
    csXjyh = "1";   // an account is offered with the paid amount
    csKp = "1";     // invoices are written on documents
    qxShowSj = true;
    qxShowCbj = true;
    const Entry entries[] = {
        {"商品销售", [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Spxs)); }, "tssje"},
        {"采购进货", [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Cgjh)); }, "tsfje"},
        {"采购退货", [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Cgth)); }, "tsfje"},
        {"顾客退货", [] { return static_cast<ui::BaseForm*>(ui::keptForm(F_Xsth)); }, "tssje"},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.caption);
        ui::BaseForm* w = e.open();
        w->formActivate();
        w->resize(1280, 700);
        testing_support::showActive(w);
        auto* paid = w->findChild<QWidget*>(QLatin1String(e.paidBox));
        auto* invoice = w->findChild<QLineEdit*>(QStringLiteral("tfpno"));
        auto* note = w->findChild<QLineEdit*>(QStringLiteral("tnote"));
        QWidget* panel = nullptr;
        for (const char* name : {"RzPanelZh", "RzPanel_Yhzh"})
            if (!panel)
                panel = w->findChild<QFrame*>(QLatin1String(name));
        ASSERT_TRUE(paid && invoice && note && panel);
        ASSERT_TRUE(paid->isVisible() && invoice->isVisible());
        ASSERT_FALSE(panel->isVisible());

        const QMap<QString, QRect> before = clickables(w, panel);
        const QPoint aimed = invoice->mapTo(w, invoice->rect().center());
        QTest::mouseClick(paid, Qt::LeftButton, {}, paid->rect().center());
        QApplication::processEvents();
        ASSERT_TRUE(panel->isVisible()) << "the cursor in the paid amount offers the accounts";
        // the lines' footer (记录数 and the sums) stays in sight
        const QRect panelAt(panel->mapTo(w, QPoint(0, 0)), panel->size());
        for (ui::DataGrid* g : w->findChildren<ui::DataGrid*>()) {
            if (!g->isVisible())
                continue;
            const QPoint below = g->view()->mapTo(w, QPoint(0, g->view()->height()));
            const QRect footer(below, QPoint(g->mapTo(w, QPoint(g->width() - 1, g->height() - 1))));
            EXPECT_FALSE(footer.height() > 0 && footer.intersects(panelAt))
                << g->objectName().toStdString() << "'s footer is covered";
        }
        const QMap<QString, QRect> after = clickables(w, panel);
        EXPECT_EQ(after.keys(), before.keys());
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString() << " moved";

        // the click aimed at 发票号 before the panel opened, and the clerk types the number
        QWidget* hit = w->childAt(aimed);
        ASSERT_TRUE(hit);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(w, aimed));
        testing_support::typeAsPerson(QStringLiteral("FP20261214"), 60);
        EXPECT_EQ(invoice->text().toStdString(), "FP20261214");
        EXPECT_EQ(note->text().toStdString(), "");
        invoice->clear();
        w->hide();
    }
}

} // namespace
