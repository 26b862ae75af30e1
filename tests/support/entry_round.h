#pragma once
// The operator's round on a document window's entry tab: the document printed through
// the printer dialog, saved, the window closed. Whatever the window, the saved document
// keeps its header and lines, and the save leaves a fresh entry behind.
#include "scripted_hooks.h"

#include "foundation/dcomm.h"
#include "platform/report/preview.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

struct EntryRound {
    QString name;                                   // for the failure messages
    QString headTable, lineTable;                   // where the saved document lies
    QString numberField = QStringLiteral("gl_djh");
    std::function<QString()> number;                // the number shown
    std::function<int()> lines;                     // the lines shown
    std::function<void()> print;                    // 打印单据: through the printer dialog
    std::function<void()> save;                     // 保存; the round answers its question Yes
    std::function<bool()> close;                    // the window's close query
    bool preview = false;                           // the print shows the preview, not the dialog
};

inline int rowsUnder(const QString& table, const QString& field, const QString& number)
{
    return getSqlValue(QStringLiteral("select count(*) from %1 where %2=?1").arg(table, field), {{QString(), number}})
        .toInt();
}

// Print, save, close. Should the window still show the saved document at the close,
// its question is answered 否, as the operator did: the document must stay whole.
inline void printSaveClose(ScriptedHooks& h, const EntryRound& r, const QString& pdf)
{
    SCOPED_TRACE(r.name.toStdString());
    const QString n = r.number();
    const int saved = rowsUnder(r.lineTable, r.numberField, n);
    ASSERT_GT(r.lines(), 0);
    if (r.preview)
        h.expectDialog(QStringLiteral("TF_Preview"), [pdf](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
    else
        h.expectPrinter(true, pdf);
    r.print();
    ASSERT_TRUE(h.allDone());
    EXPECT_EQ(r.number(), n);   // the print keeps the document on screen

    h.answerYes(QStringLiteral("是否确认保存"));
    r.save();
    ASSERT_TRUE(h.allDone());
    EXPECT_EQ(rowsUnder(r.headTable, r.numberField, n), 1);
    EXPECT_NE(r.number(), n) << "the save did not start a fresh entry";
    EXPECT_EQ(r.lines(), 0);

    if (r.lines() > 0)
        h.answerNo(QStringLiteral("当前单据还未保存，是否保存？"));
    EXPECT_TRUE(r.close());
    EXPECT_TRUE(h.allDone());
    EXPECT_EQ(rowsUnder(r.headTable, r.numberField, n), 1);
    EXPECT_EQ(rowsUnder(r.lineTable, r.numberField, n), saved);
}

// The window shows lines under a number whose header is saved (written by another
// way than this window's save): 否 at the close gives up nothing of that document.
inline void closeKeepsLinesOfASavedHeader(ScriptedHooks& h, const EntryRound& r)
{
    SCOPED_TRACE(r.name.toStdString());
    const QString n = r.number();
    const int lines = rowsUnder(r.lineTable, r.numberField, n);
    ASSERT_GT(r.lines(), 0);
    execSql(QStringLiteral("insert into %1 (%2,a_name) values (?1,'admin')").arg(r.headTable, r.numberField),
            {{QString(), n}});
    h.answerNo(QStringLiteral("当前单据还未保存，是否保存？"));
    EXPECT_TRUE(r.close());
    EXPECT_TRUE(h.allDone());
    EXPECT_EQ(rowsUnder(r.lineTable, r.numberField, n), lines);
}

} // namespace testing_support
