/*
 * Drives a document window by keyboard and mouse to check how a typed party name is taken on
 * saving. Three rounds share one window: refused names with the save button, the same names with
 * F5, then a whole name both ways. The box and the chosen code are put back between tries, so that
 * one result cannot pass for the next.
 */
#include "party_naming.h"
#include "key_entry.h"
#include "scripted_hooks.h"

#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace testing_support {

void namePartyAndSave(QLineEdit* partyBox, QWidget* panel, QAbstractButton* save, const QString& typed, bool byKey)
{
    partyBox->setFocus();
    partyBox->selectAll();
    typeText(partyBox, typed);
    QTest::keyClick(partyBox, Qt::Key_Return);
    EXPECT_TRUE(panel->isVisible()) << "the panel is still open";
    // F5 goes to whichever widget has the focus after Return, as a real key press would.
    if (byKey)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    else
        QTest::mouseClick(save, Qt::LeftButton);
}

void checkPartyNamedInFull(const PartyNaming& side, ScriptedHooks& hooks)
{
    const QString chosenBefore = *side.chosenSn;
    const QString nameBefore = side.partyBox->text();
    for (const auto& [typed, refusal] : side.refused) {
        SCOPED_TRACE((typed + " 保存").toStdString());
        hooks.expectMessage(refusal, ui::Ok, true);
        namePartyAndSave(side.partyBox, side.panel, side.save, typed, false);
        EXPECT_TRUE(hooks.allDone());
        // A refused name must leave the earlier choice untouched.
        EXPECT_EQ(*side.chosenSn, chosenBefore);
    }
    // F5 while the panel shows rows takes the row it highlights, as its 确定(F5) does.
    auto* list = side.panel->findChild<ui::DataGrid*>();
    for (const auto& [typed, refusal] : side.refused) {
        SCOPED_TRACE((typed + " F5").toStdString());
        side.partyBox->setText(nameBefore);
        *side.chosenSn = chosenBefore;
        side.partyBox->setFocus();
        side.partyBox->selectAll();
        typeText(side.partyBox, typed);
        // F5 is tried only where the panel has a row to take; names that match none are passed
        // over.
        if (!side.panel->isVisible() || !list || list->visibleRowCount() == 0 || !list->toCurrentRow())
            continue;
        // Read before the key press, which is expected to change the choice and close the panel.
        const QString highlighted = list->dataSet()->fieldByName(side.chosenSnField).asString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_TRUE(hooks.allDone());
        EXPECT_EQ(*side.chosenSn, highlighted);
        EXPECT_FALSE(side.panel->isVisible());
    }
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "F5" : "保存");
        side.partyBox->setText(nameBefore);
        *side.chosenSn = chosenBefore;
        // Only the button is expected to ask its question in this round, so no answer is queued
        // for F5.
        if (!byKey)
            hooks.answerNo(side.saveQuestion);
        namePartyAndSave(side.partyBox, side.panel, side.save, side.fullName, byKey);
        EXPECT_TRUE(hooks.allDone());
        EXPECT_EQ(*side.chosenSn, side.fullNameSn);
        EXPECT_EQ(side.partyBox->text(), side.fullName);
        EXPECT_FALSE(side.panel->isVisible());
    }
}

} // namespace testing_support
