// Keys in every window of the program, found by walking them all:
//  - Enter in a dialog's last box moves on and never confirms or saves it (F5 does);
//  - every key box whose text filters a list is a search box: Return there (a
//    scanner's or a person's) runs the search and leaves the cursor in the box. Such a
//    box is found by what it is: a text box in the row of a button that searches.
#include "admin_default_look.h"
#include "window_walk.h"
#include "../support/key_entry.h"
#include "../support/program_folder.h"
#include "platform/ui/baseform.h"
#include "platform/ui/hooks.h"
#include "platform/ui/scan_route.h"
#include "platform/ui/widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A button that runs a search over the list beside it.
bool searches(const QPushButton* b)
{
    static const QRegularExpression caption(QStringLiteral("^(商品)?(查询|查找|搜索|统计)(\\(F\\d\\))?$"));
    return caption.match(b->text().remove(QLatin1Char('&'))).hasMatch();
}

// The text boxes a person or a scanner types a key into, in the row of that button.
QList<QLineEdit*> keyBoxesBeside(QWidget* window, QPushButton* b)
{
    QList<QLineEdit*> boxes;
    for (QLayout* row : window->findChildren<QLayout*>()) {
        if (row->indexOf(b) < 0)
            continue;
        for (int i = 0; i < row->count(); ++i) {
            auto* e = qobject_cast<QLineEdit*>(row->itemAt(i)->widget());
            if (e && !e->isReadOnly() && !ui::isFigureBox(e) && e->echoMode() == QLineEdit::Normal)
                boxes << e;
        }
    }
    return boxes;
}

using testing_support::lastInputBox;

enum class Walk { SearchRows, EnterInTheLastBox };

class KeyWalk : public shell_test::WalkingHooks {
public:
    explicit KeyWalk(Walk walk) : m_walk(walk) {}
    QSet<QWidget*> seen;
    QStringList faults;
    QString opener;
    int found = 0;

    int execDialog(QDialog* d) override
    {
        check(d);
        return QDialog::Rejected;
    }

    void check(QDialog* d)
    {
        if (seen.contains(d))
            return;
        seen.insert(d);
        if (m_walk == Walk::SearchRows)
            checkSearchRows(d);
        else
            checkEnter(d);
    }

private:
    void checkSearchRows(QDialog* d)
    {
        // No list to filter; the notepad's 查找 finds a word in the note's text and puts
        // the cursor on it.
        if (d->findChildren<QAbstractItemView*>().isEmpty() || d->objectName() == QLatin1String("F_Bqjl"))
            return;
        for (QPushButton* b : d->findChildren<QPushButton*>()) {
            if (!searches(b))
                continue;
            for (QLineEdit* e : keyBoxesBeside(d, b)) {
                ++found;
                if (!ui::isSearchBox(e) && !ui::isScanBox(e))
                    faults << QStringLiteral("%1 (%2): %3 beside “%4”").arg(opener, d->objectName(), e->objectName(), b->text());
            }
        }
    }

    // A person's Return in the last box: the dialog is still up and was not accepted.
    void checkEnter(QDialog* d)
    {
        d->setResult(QDialog::Rejected);
        testing_support::showActive(d);
        QWidget* last = lastInputBox(d);
        if (!last) {
            d->hide();
            return;
        }
        ++found;
        last->setFocus();
        QWidget* focus = QApplication::focusWidget();
        if (focus && d->isAncestorOf(focus))
            QTest::keyClick(focus, Qt::Key_Return);
        QApplication::processEvents();
        if (!d->isVisible() || d->result() == QDialog::Accepted)
            faults << QStringLiteral("%1 (%2): Return in %3 closed it").arg(opener, d->objectName(), last->objectName());
        d->hide();
    }

    Walk m_walk;
};

class WindowKeys : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(shell_test::openAsAdminInDefaultLook(*folder));
    }
    void TearDown() override
    {
        ui::setHooks(nullptr);
        DbTest::TearDown();
    }
    // Every registered window, and the windows they made on the way.
    static void walkAll(KeyWalk& walk)
    {
        ui::setHooks(&walk);
        for (const QString& name : ui::registeredWindows()) {
            walk.opener = name;
            ui::openWindow(name);
        }
        walk.opener = QStringLiteral("(kept)");
        for (QWidget* w : ui::keptForms())
            if (auto* d = qobject_cast<QDialog*>(w))
                walk.check(d);
    }
};

TEST_F(WindowKeys, EveryKeyBoxBesideASearchButtonSearchesOnReturn)
{
    KeyWalk walk(Walk::SearchRows);
    walkAll(walk);
    EXPECT_GT(walk.found, 20) << "the walk found the search rows";
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(QLatin1Char('\n')).toStdString();
}

// The login window is left out: Enter confirms it by design (it saves nothing, and its
// last box is the password).
TEST_F(WindowKeys, EnterInADialogsLastBoxNeverClosesIt)
{
    KeyWalk walk(Walk::EnterInTheLastBox);
    walkAll(walk);
    walk.faults.removeIf([](const QString& f) { return f.contains(QLatin1String("TF_Login")); });
    EXPECT_GT(walk.found, 100) << "the walk reached the dialogs";
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
