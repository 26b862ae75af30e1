#pragma once
// Drives an invoice window of either side (docwin::InvoiceWindow) the way the
// operator does: the party panel, the invoice dialog, the rows of its grids.
#include "scripted_hooks.h"

#include "foundation/docwin/invoice_dialog.h"
#include "foundation/docwin/invoice_window.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"

#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

namespace invoice_driver {

// Picks a party through the panel from the party box of the tab shown.
inline void pick(docwin::InvoiceWindow* w, const QString& typed)
{
    QLineEdit* box = w->cxPage->currentIndex() == 0 ? w->tkey21 : w->tkey;
    box->setText(typed);
    w->partyFilter();
    EXPECT_TRUE(w->partyPanelVisible());
    w->btnPartyOKClick();
    EXPECT_FALSE(w->partyPanelVisible());
}

// Scripts the invoice dialog: invoice number, amount as typed, a remark, then 确定.
inline void enter(testing_support::ScriptedHooks& h, const QString& dialog, const QString& fpNo, const QString& amount,
                  std::function<void(docwin::InvoiceDialog*)> check = {})
{
    h.expectDialog(dialog, [=](QDialog* d) {
        auto* s = static_cast<docwin::InvoiceDialog*>(d);
        if (check)
            check(s);
        s->tfpno->setText(fpNo);
        s->tkpje->setText(amount);
        s->tnote->setText(QStringLiteral("备注"));
        return s->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
}

inline QString cell(db::DataSet& ds, int row, const char* f) { return ds.cellText(row, ds.fieldIndex(QLatin1String(f))); }

// Focuses the row of the grid whose field holds the value.
inline void focus(ui::DataGrid* g, const char* f, const QString& v)
{
    db::DataSet& ds = *g->dataSet();
    for (int i = 0; i < g->visibleRowCount(); ++i) {
        if (cell(ds, g->sourceRow(i), f) == v) {
            g->setCurrentViewRow(i);
            return;
        }
    }
    ADD_FAILURE() << "no row with " << f << "=" << v.toStdString();
}

inline const QString kExcludeQuestion =
    QStringLiteral("该单据不开发票或发票不正确，从列表中排除，\r\n\r\n转到发票管理中等待处理，继续吗？");
inline const QString kRecomputeQuestion =
    QStringLiteral("重新计算可能会修改期末应开发票金额，\r\n\r\n并且不可恢复。现在是否重新计算？");

} // namespace invoice_driver
