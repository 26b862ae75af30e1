// A window opened from the main window's panels starts empty: a value one window handed
// another, or left behind, is never read by a window opened from a menu.
#include "window_walk.h"
#include "../support/key_entry.h"
#include "foundation/globals.h"
#include "platform/ui/datagrid.h"
#include "shell/tf_mainform.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Every hand-over value set to what a window might have left there.
void leaveBehind(const QString& v)
{
    for (QString* g : {&openFrom, &editMode, &selGSn, &seleFlag, &passValue, &passValue2, &dlgResult, &djKind, &selDjh,
                       &modiDateOk, &djDateFlag, &selKhSn, &selGhsSn})
        *g = v;
}

// What a window shows when it comes up: the texts of its boxes and labels, the rows of
// its lists.
struct Look {
    QString window;
    QStringList texts;
    QList<int> rows;
};

class LookingHooks : public shell_test::WalkingHooks {
public:
    QList<Look> looks;
    int execDialog(QDialog* d) override
    {
        Look l;
        l.window = d->objectName();
        for (QLineEdit* e : d->findChildren<QLineEdit*>())
            if (e->isVisibleTo(d))
                l.texts << e->objectName() + QLatin1Char('=') + e->text();
        for (QComboBox* c : d->findChildren<QComboBox*>())
            if (c->isVisibleTo(d))
                l.texts << c->objectName() + QLatin1Char('=') + c->currentText();
        for (QLabel* c : d->findChildren<QLabel*>())
            if (c->isVisibleTo(d))
                l.texts << c->objectName() + QLatin1Char('=') + c->text();
        for (ui::DataGrid* g : d->findChildren<ui::DataGrid*>())
            l.rows << (g->isVisibleTo(d) ? g->visibleRowCount() : -1);
        looks << l;
        return QDialog::Rejected;
    }
};

class MenuHandOver : public shell_test::WindowWalkTest<LookingHooks> {
protected:
    void TearDown() override
    {
        delete F_MainForm;
        F_MainForm = nullptr;
        ui::destroyAllForms();
        leaveBehind(QString());
        WindowWalkTest::TearDown();
    }
};

// The windows whose activation reads a hand-over value, and a few more of each panel: each
// opened with the mouse from its panel looks the same whether an earlier window left
// values behind or not.
TEST_F(MenuHandOver, WindowOpenedFromAPanelIgnoresWhatAnotherWindowLeftBehind)
{
    const struct Opener {
        int panel;
        const char* control;
        const char* window;
    } openers[] = {
        {2, "btn_Menu2_Btn5", "TF_WlzwKh"},  {1, "btn_Menu1_Btn3", "TF_WlzwGhs"}, {4, "btn_Menu4_Btn7", "TF_Ywyxstj"},
        {4, "btn_Menu4_Btn3", "TF_Ywycgtj"}, {3, "btn_Menu3_Btn1", "TF_Kcdb"},    {3, "btn_Menu3_Btn3", "TF_Bsby"},
        {2, "btn_Menu2_Btn1", "TF_Spxs"},    {1, "btn_Menu1_Btn1", "TF_Cgjh"},    {2, "btn_Menu2_Btn4", "TF_Xsth"},
        {4, "btn_Menu4_Btn8", "TF_Spxstj"},  {4, "btn_Menu4_Btn2", "TF_Spcgtj"},  {5, "btn_Menu5_Btn6", "TF_Khjhgl"},
        {5, "btn_Menu5_Btn4", "TF_Bjgl"},    {8, "btn_Menu8_Btn1", "TF_Yskdj"},    {8, "btn_Menu8_Btn3", "TF_Yskgl"},
    };
    const QString leftover = QStringLiteral("99");
    F_MainForm = new TF_MainForm();
    testing_support::showActive(F_MainForm);
    const auto open = [&](const Opener& o) {
        F_MainForm->showPanel(o.panel);
        QPushButton* b = F_MainForm->button(QString::fromLatin1(o.control));
        EXPECT_TRUE(b && b->isVisible() && b->isEnabled());
        if (b)
            QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_FALSE(hooks.looks.isEmpty());
        return hooks.looks.isEmpty() ? Look{} : hooks.looks.takeFirst();
    };
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.control);
        leaveBehind(QString());
        const Look clean = open(o);
        hooks.looks.clear();
        leaveBehind(leftover);
        const Look after = open(o);
        hooks.looks.clear();
        EXPECT_TRUE(QString::fromLatin1(o.window).endsWith(after.window.mid(1))) << after.window.toStdString();
        for (const QString& t : after.texts)
            EXPECT_FALSE(t.endsWith(QLatin1Char('=') + leftover)) << t.toStdString();
        EXPECT_EQ(after.texts.join(QLatin1Char('|')).toStdString(), clean.texts.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(after.rows, clean.rows);
    }
}

} // namespace
