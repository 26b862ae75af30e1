// Keys in every window of the program, found by walking them all:
//  - Enter in a dialog's last box moves on and never confirms or saves it (F5 does);
//  - every key box whose text filters a list is a search box: Return there (a
//    scanner's or a person's) runs the search and leaves the cursor in the box. Such a
//    box is found by what it does: a text box in the row of a button that searches, and
//    a text box whose typing filters a list shown beside it.
#include "admin_default_look.h"
#include "window_walk.h"
#include "../support/key_entry.h"
#include "../support/program_folder.h"
#include "foundation/dcomm.h"
#include "platform/ui/baseform.h"
#include "platform/ui/hooks.h"
#include "platform/ui/scan_route.h"
#include "platform/ui/widgets.h"
#include "platform/ui/datagrid.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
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

enum class Walk { SearchRows, FilterBoxes, EnterInTheLastBox };

class KeyWalk : public shell_test::VisitingHooks {
public:
    explicit KeyWalk(Walk walk) : m_walk(walk) {}
    int found = 0;
    int probed = 0;   // text boxes of windows showing a list with rows

protected:
    void visit(QDialog* d) override
    {
        if (m_walk == Walk::SearchRows)
            checkSearchRows(d);
        else if (m_walk == Walk::FilterBoxes)
            checkFilterBoxes(d);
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

    // Typing a key no row holds into each text box of the window: a box after which a
    // list shown with rows shows fewer filters that list, so it is a search box.
    void checkFilterBoxes(QDialog* d)
    {
        QList<ui::DataGrid*> lists;
        for (ui::DataGrid* g : d->findChildren<ui::DataGrid*>())
            if (g->isVisibleTo(d) && g->visibleRowCount() > 0)
                lists << g;
        if (lists.isEmpty())
            return;
        for (QLineEdit* e : d->findChildren<QLineEdit*>()) {
            if (!e->isVisibleTo(d) || !e->isEnabled() || e->isReadOnly() || ui::isFigureBox(e) ||
                e->echoMode() != QLineEdit::Normal || qobject_cast<QAbstractSpinBox*>(e->parentWidget()) ||
                qobject_cast<QComboBox*>(e->parentWidget()))
                continue;
            ++probed;
            if (ui::isSearchBox(e) || ui::isScanBox(e))
                continue;
            QList<int> rows;
            for (ui::DataGrid* g : lists)
                rows << g->visibleRowCount();
            const QString before = e->text();
            e->selectAll();
            QTest::keyClicks(e, QStringLiteral("qzxq"));
            QApplication::processEvents();
            bool filters = false;
            for (int i = 0; i < lists.size(); ++i)
                filters = filters || lists[i]->visibleRowCount() < rows[i];
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            e->setText(before);
            QApplication::processEvents();
            if (!filters)
                continue;
            ++found;
            faults << QStringLiteral("%1 (%2): %3 filters a list").arg(opener, d->objectName(), e->objectName());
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

class WindowKeys : public shell_test::AdminWalkTest {
protected:
    // Every registered window, and the windows they made on the way.
    static void walkAll(KeyWalk& walk) { shell_test::walkAllWindows(walk); }
};

TEST_F(WindowKeys, EveryKeyBoxBesideASearchButtonSearchesOnReturn)
{
    KeyWalk walk(Walk::SearchRows);
    walkAll(walk);
    EXPECT_GT(walk.found, 20) << "the walk found the search rows";
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowKeys, EveryBoxThatFiltersAListAsTypedSearchesOnReturn)
{
    // Rows for the lists to show: goods, a member, a customer and a supplier.
    const QString gc = getSqlValue(QStringLiteral("select gc_sn from jxc_goodsclass where gc_pid<>0 order by id limit 1"));
    for (const char* code : {"12345", "Y12345"})
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,g_sptm,gc_sn,gc_cid,g_kc,g_jy,g_tjsp,g_iszp,g_dzll) "
                               "values (?1,'书'||?1,'S',?1,?2,1,0,0,0,0,1)"),
                {{QString(), QString::fromLatin1(code)}, {QString(), gc}});
    execSql(QStringLiteral("insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hl_sn,hh_sn,hy_zhje,hy_jf,hy_status,hy_sj,hy_qx,hy_chk,"
                           "hy_mm) values ('100002','N0001','李四','100001','100001',0,0,1,0,0,0,'')"));
    execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid,kt_sn) values ('100002','新华书店','XHSD',0,'1000')"));
    execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values ('100002','新华书店','XHSD',0)"));
    KeyWalk walk(Walk::FilterBoxes);
    walkAll(walk);
    EXPECT_GT(walk.probed, 15) << "the walk reached the text boxes beside the lists";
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
