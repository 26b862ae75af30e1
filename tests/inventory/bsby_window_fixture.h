/*
 * Books a known opening stock and scripts the dialogs, so that a test can enter a document and
 * count its stored lines. After SetUp, open fetches and activates the window and chooseKind sets
 * the kind. pick only queues its answers, so it has to be called before the action that opens the
 * goods picker.
 */
#pragma once
// The loss and overflow window over two warehouses and two goods, with helpers that
// drive its goods picker and line dialog the way an operator does.
#include "inventory_fixture.h"
#include "../support/scripted_hooks.h"
#include "inventory/bsby_windows.h"
#include "inventory/tf_bsby.h"
#include "inventory/tf_bsby_add.h"
#include "inventory/tf_bsby_sele.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "sales/modidate_windows.h"

#include <QComboBox>
#include <QLineEdit>

namespace inventory_test {

class BsbyWindowTest : public InventoryTest {
protected:
    void SetUp() override
    {
        // Comes first because it adds warehouse 100002, which the last opening below books into.
        InventoryTest::SetUp();
        loginASn = QStringLiteral("100001");
        loginRSn = adminRoleSn();
        csCgyh = QStringLiteral("0");
        csShdj = QStringLiteral("0");
        csTmzdsc = QStringLiteral("0");
        qxShowCbj = true;
        qxModiDate = true;
        goods("10010001", 3, 5);
        goods("10010002", 2, 4);
        // Each opening adds to the goods total, so 10010001 ends at 10 + 4 = 14 over both
        // warehouses.
        opening("10010001", kOut, 10, 3);
        opening("10010002", kOut, 5, 2);
        opening("10010001", kIn, 4, 3.5);
        registerBsbyWindows();
        registerModiDateWindows();
    }

    static QString thisMonth() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM")); }
    static QString todayNumber(const char* prefix)
    {
        // The serial is fixed at 10001, so this matches only a document of today with that serial.
        return QString::fromLatin1(prefix) + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("10001");
    }

    TF_Bsby* open()
    {
        auto* f = ui::keptForm(F_Bsby);
        f->formActivate();
        return f;
    }

    struct Pick {
        const char* gSn;
        const char* qty;
        const char* note = "";
    };
    // The goods picker: each goods through the line dialog into the basket, then 确定(F5).
    static void pick(testing_support::ScriptedHooks& hooks, const QList<Pick>& picks)
    {
        // picks is copied because the handler runs after this function has returned; hooks is held
        // by reference and must still be alive then.
        hooks.expectDialog(QStringLiteral("F_Bsby_Add"), [&hooks, picks](QDialog* d) {
            auto* add = static_cast<TF_Bsby_Add*>(d);
            for (const Pick& pk : picks) {
                add->goods1()->dataSet()->locate(QStringLiteral("g_sn"), QString::fromLatin1(pk.gSn));
                // Queued inside the loop, just before the click that opens the line dialog, so
                // each dialog meets the answer for its own goods.
                hooks.expectDialog(QStringLiteral("F_Bsby_Sele"), [pk](QDialog* s) {
                    auto* sele = static_cast<TF_Bsby_Sele*>(s);
                    sele->tSl()->setText(QString::fromUtf8(pk.qty));
                    sele->tNote()->setText(QString::fromUtf8(pk.note));
                    // A refused quantity is reported as a failure, but the script runs on with
                    // whatever result the dialog holds.
                    EXPECT_TRUE(sele->btnOKClick()) << pk.qty;
                    return sele->result();
                });
                add->btnAddSelectedClick();
            }
            add->btnOKClick();
            return add->result();
        });
    }
    // Chooses the kind in the entry tab's kind box (0 loss, 1 overflow).
    static void chooseKind(TF_Bsby* f, int kind)
    {
        // The index is set first so that the change handler finds the new kind in the box.
        f->comKind()->setCurrentIndex(kind);
        f->comKindChange();
    }
    static int lineCount(const char* table, const QString& djh)
    {
        // A table name cannot be a bound parameter, so arg puts it in for %1; ?1 stays in the text
        // for the document number.
        return getSqlValue(QStringLiteral("select count(*) from %1 where gl_djh=?1").arg(QLatin1String(table)), {p(djh)})
            .toInt();
    }
};

} // namespace inventory_test
