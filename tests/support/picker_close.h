#pragma once
// Closing a document window's goods picker with goods in its basket: each answer to
// the question, and the answered step failing.
#include "scripted_hooks.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/db/dataset.h"
#include "platform/ui/baseform.h"

#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

// `open` readies the picker's document window and returns the picker; `lines` is the
// table of document lines its basket goes into, `basket` the query showing the basket and
// `question` what the picker asks. The basket holds one line of goods 10010001 for the
// operator admin. Yes moves it, No drops it, Cancel keeps the picker open; a save or
// discard that fails keeps it open too, with the basket as it was.
inline void checkPickerClose(ScriptedHooks& hooks, const char* lines, const std::function<ui::BaseForm*()>& open,
                             const char* basket = "Q_Tempspxf",
                             const QString& question = QStringLiteral("当前单据还未保存，是否保存？"))
{
    const struct {
        int answer;
        const char* fail;   // a trigger making the answered step fail, or nullptr
        bool closes;
        int basket, lines;
    } cases[] = {
        {ui::Cancel, nullptr, false, 1, 0},
        {ui::Yes, nullptr, true, 0, 1},
        {ui::No, nullptr, true, 0, 0},
        {ui::Yes, "before insert on %1", false, 1, 0},
        {ui::No, "before delete on jxc_tempspxf", false, 1, 0},
    };
    const QString table = QString::fromLatin1(lines);
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, answer %2 %3")
                         .arg(table)
                         .arg(c.answer)
                         .arg(QString::fromLatin1(c.fail ? c.fail : ""))
                         .toStdString());
        execSql(QStringLiteral("delete from %1").arg(table));
        ui::BaseForm* p = open();
        p->formActivate();
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name,ts_je,ts_tax,ts_taxdj,"
                               "ts_taxje) values ('10010001',2,3,6,1,'admin',6,0,2,0)"));
        DM().Q(QString::fromLatin1(basket)).requery();
        if (c.fail)
            execSql(QStringLiteral("create trigger fail_step %1 begin select raise(abort,'disk full'); end")
                        .arg(QString::fromLatin1(c.fail).replace(QStringLiteral("%1"), table)));
        hooks.expectMessage(question, c.answer, true);
        if (c.fail)
            hooks.expectMessage(QStringLiteral("disk full"));
        EXPECT_EQ(p->formCloseQuery(), c.closes);
        EXPECT_TRUE(hooks.allDone());
        execSql(QStringLiteral("drop trigger if exists fail_step"));
        EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_tempspxf")).toInt(), c.basket);
        EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from %1").arg(table)).toInt(), c.lines);
    }
}

} // namespace testing_support
