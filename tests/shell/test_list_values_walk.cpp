// Every list of the program shows its values whole on the shop's screen: a walk over
// every window, each tab of it, with the shop's long names, titles, publishers and notes
// in the file. A cell of a list's first 50 rows whose value the list cuts ("五年高考三年模拟
// 高考…") is a fault, and so is a footer that shows its sum without its "合计：", and a
// box whose text or choice the window shows cut ("全部账" of "全部账户").
// test_shell_screen runs it on 1600x1000 and test_shell_screen_1366 on 1366x768, and
// test_shell_x_* on both under X with a window manager.
#include "admin_default_look.h"
#include "window_walk.h"
#include "../support/layout_check.h"
#include "../support/program_folder.h"
#include "foundation/dcomm.h"
#include "platform/ui/datagrid.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// The first rows of each shown list, read as the clerk reads them.
QStringList cutValues(ui::DataGrid* g)
{
    // Returns one line per fault found. A column can add two: its first cut cell and its footer.
    QStringList out;
    QTableView* v = g->view();
    QAbstractItemModel* m = v->model();
    const QStyleOptionViewItem opt = ui::cellOption(v);
    const auto& specs = g->model()->columns();
    for (int c = 0; c < m->columnCount(); ++c) {
        // A wrapping column spreads its text over several lines, so the width of one line says
        // nothing about it. The size test on specs guards against view columns beyond the declared
        // ones.
        if (v->isColumnHidden(c) || (c < specs.size() && specs[c].wrap))
            continue;
        const QString caption = m->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < qMin(m->rowCount(), 50); ++r) {
            const QModelIndex idx = m->index(r, c);
            const QString text = idx.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const int need = v->itemDelegate()->sizeHint(opt, idx).width();
            // One pixel over is tolerated: in a column 80 wide, a need of 81 passes, while 82 is a
            // fault unless the text wraps whole inside the cell.
            if (need > v->columnWidth(c) + 1 && !testing_support::wrapsWhole(v, r, c, text)) {
                out << QStringLiteral("column \"%1\" row %2: \"%3\" needs %4 in %5")
                           .arg(caption).arg(r + 1).arg(text).arg(need).arg(v->columnWidth(c));
                // The first cut value is enough to name the column. This leaves only the row loop,
                // so the footer of the same column is still checked.
                break;
            }
        }
        if (c < specs.size()) {
            const QString foot = g->footerText(specs[c].field);
            // Four pixels of the column are not counted as room for text, so a column of 80 leaves
            // 76.
            const int room = v->columnWidth(c) - 4;
            // U+FF1A is the full-width colon that ends a caption such as "合计：", so footers without
            // it are skipped. If the fitted text differs from the full one, the column is too
            // narrow for both caption and sum.
            if (foot.contains(QChar(0xFF1A)) && ui::fittedFooterText(foot, g->fontMetrics(), room) != foot)
                out << QStringLiteral("column \"%1\": footer \"%2\" shown without its caption in %3")
                           .arg(caption, foot).arg(room);
        }
    }
    return out;
}

// Called back by the window walk with each dialog it opens. It shows the dialog, looks at the
// current page, then at the other pages of its tabs, and gathers what it finds in the inherited
// faults list.
class ValuesHooks : public shell_test::VisitingHooks {
public:
    // Counts lists with rows, once per look, so a list outside the tabs is counted again for each
    // page. The test uses it to prove that the walk really saw data.
    int lists = 0;

protected:
    void visit(QDialog* d) override
    {
        d->show();
        // Column widths and visibility are read from the live window, so its layout has to come to
        // rest before anything is measured.
        testing_support::settle(d);
        look(d, QString());
        // the lists of each page of the window's tabs
        for (QTabWidget* tabs : d->findChildren<QTabWidget*>()) {
            // A tab widget on a page that is not showing has no visible lists to measure.
            if (!tabs->isVisible())
                continue;
            const int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                // The page that was open has been looked at above, and disabled or hidden tabs
                // cannot be reached by the clerk.
                if (i == was || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                    continue;
                tabs->setCurrentIndex(i);
                testing_support::settle(d);
                look(d, tabs->tabText(i));
            }
            // Goes back to the page found at the start, so that the next tab widget is walked with
            // this one as it opened.
            tabs->setCurrentIndex(was);
        }
        d->hide();
    }

private:
    void look(QDialog* d, const QString& page)
    {
        const QString at = QStringLiteral("%1 -> %2 \"%3\"%4: ")
                               .arg(opener, testing_support::widgetName(d), d->windowTitle(),
                                    page.isEmpty() ? QString() : QStringLiteral(" [") + page + QStringLiteral("]"));
        // Box texts are checked even on a page that has no list with rows.
        for (const QString& f : testing_support::boxTextFaults(d))
            faults << at + f;
        bool pictured = false;
        for (ui::DataGrid* g : d->findChildren<ui::DataGrid*>()) {
            // findChildren also returns grids that belong to another top-level window owned by
            // this dialog, so the window comparison leaves those out. Lists without rows have no
            // values to cut.
            if (!g->isVisible() || g->window() != d || g->visibleRowCount() == 0)
                continue;
            ++lists;
            // One picture per look is enough, taken at the first list that has rows.
            if (!pictured) {
                pictured = true;
                QString key = opener + QStringLiteral("_") + page;
                // Each run of characters other than letters, digits, underscores and common
                // Chinese characters becomes a single underscore, so the key can be part of a file
                // name: "A / B" becomes "A_B".
                key.replace(QRegularExpression(QStringLiteral("[^\\w\\x{4e00}-\\x{9fff}]+")), QStringLiteral("_"));
                testing_support::saveScreenshot(
                    d, QStringLiteral("values_%1_%2").arg(d->screen()->availableGeometry().width()).arg(key));
            }
            const QString where = QStringLiteral("%1 -> %2 \"%3\"%4 %5: ")
                                      .arg(opener, testing_support::widgetName(d), d->windowTitle(),
                                           page.isEmpty() ? QString() : QStringLiteral(" [") + page + QStringLiteral("]"),
                                           testing_support::widgetName(g));
            for (const QString& f : cutValues(g))
                faults << where + f;
        }
    }
};

using ListValues = shell_test::WindowWalkTest<ValuesHooks>;

// The shop's long texts in the rows the lists read at their opening: masters renamed,
// goods with long titles, authors and publishers, pending documents and notes.
void seedLongValues()
{
    using shell_test::seedSql;
    // Order matters here: the masters are renamed first, then their keys are read, then goods and
    // documents are inserted that refer to them.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString note = QStringLiteral("销售：借货转销售，从(主仓库)调拨到(城东门市部仓库)的图书货款，月底一并结清");
    seedSql("update jxc_ghsxx set ghs_name='人民文学出版社北京发行中心图书批发部' where ghs_sn=(select min(ghs_sn) from jxc_ghsxx)");
    seedSql("update jxc_khxx set kh_name='北京市海淀区第一实验小学图书馆采购部',kh_lwje=123456.78 "
        "where kh_sn=(select min(kh_sn) from jxc_khxx)");
    seedSql("update jxc_user set u_name='欧阳晓东（城东门市部）' where u_sn=(select min(u_sn) from jxc_user)");
    seedSql("insert into jxc_ckxx (ck_sn,ck_name) values ('100002','城东门市部第二图书仓库')");
    seedSql("insert into jxc_yhzh (yh_name) values ('中国工商银行北京城东支行基本账户')");
    // These select the same lowest keys whose rows were renamed above, so the documents below lead
    // to the long names.
    const QString ghs = getSqlValue(QStringLiteral("select min(ghs_sn) from jxc_ghsxx"));
    const QString kh = getSqlValue(QStringLiteral("select min(kh_sn) from jxc_khxx"));
    const QString user = getSqlValue(QStringLiteral("select min(u_sn) from jxc_user"));
    for (int i = 1; i <= 6; ++i) {
        // Pads the counter to seven digits, giving a 13-digit number: 1 becomes 9787300000001, the
        // number the opening stock row below uses.
        const QString g = QStringLiteral("978730%1").arg(i, 7, 10, QLatin1Char('0'));
        // Numbered placeholders let one value fill several columns: ?1 is both g_sn and g_sptm.
        seedSql("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_sccs,g_pjjj,g_sj,g_kc,g_iszp,g_sy,"
            "g_zpjf,g_jy,g_sptm,gc_sn,gc_cid) values (?1,?2,'WNGK','本','曲一线 主编 教育科学出版社编写组',"
            "'人民文学出版社北京发行中心','北京人民印刷厂第三车间',12.5,25,1234.5,0,1,0,0,?1,'1000',2)",
            {g, QStringLiteral("五年高考三年模拟 高考语文 二〇二六年新课标版（第%1册）").arg(i)});
        seedSql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) values (?1,'100001',1234.5,1234.5,12345.678,0)", {g});
    }
    // a pending purchase receipt and sales slip of those goods
    seedSql("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,j_yhje,j_hkje,j_fpno,j_fpje,j_yf,"
        "j_bzf,j_yffs,j_status,j_jsfs,j_kmmc) values ('CJ26121410001',?1,'100001',?2,1165,0,?3,?4,'admin',0,0,'',0,0,0,'',0,1,'')",
        {ghs, today, user, note});
    // Adds a line for every goods number starting with 978730, so the goods must be in place
    // first. The sums agree: 33 times 35.3 is 1164.9, and the header above carries 1165.
    seedSql("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_dzl,jh_tax,jh_taxdj,jh_je,jh_taxje,jh_zje,jh_rksl,jh_qxsl,a_name) "
        "select 'CJ26121410001',g_sn,35.3,33,1,0,35.3,1164.9,0,1164.9,33,0,'admin' from jxc_goods where g_sn like '978730%'");
    // The slip number has to match the one on the lines inserted next, and the seven-digit amounts
    // are there to fill the money columns.
    seedSql("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,ls_hkje,ls_fpje,ls_fpno,ls_yf,ls_bzf,"
        "ls_yffs,ls_note,ls_jsfs,ls_kmmc,ls_status,ls_checker,ls_chkrq,ls_dhbz,ls_th,ls_qk,a_name,gl_djh2) values "
        "('XS26121410001',?1,'100001',?2,?3,1234567.89,0,0,0,0,'',0,0,'',?4,1,'',0,'','',0,0,0,'admin','')",
        {kh, user, today, note});
    seedSql("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dj,ls_sl,ls_je,ls_zje,ls_cbj,ls_zcb,ls_tax,ls_taxdj,ls_taxje,ls_lsj,"
        "ls_dzl,ls_zhje,ls_cksl,ls_qxsl,t_zp,id2) select 'XS26121410001',g_sn,'admin',2345.67,526.31,1234567.89,1234567.89,"
        "12.5,6578.88,0,2345.67,0,0,1,0,526.31,0,'',0 from jxc_goods where g_sn like '978730%'");
    // Uses the second warehouse added above, so its long name has a row that refers to it.
    seedSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,gl_dj,ghs_name,gl_note) "
        "values ('qc','',?1,'9787300000001','100002',5,62.5,62.5,12.5,'期初建账',?2)", {today, note});
    // The payment account repeats the bank account name inserted above, and k_ghskh holds the
    // customer here but the supplier in the row after it.
    seedSql("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_fkfs,k_yfje,k_djlx,k_note,u_sn,a_name,k_ghskh,k_check) "
        "values ('SK26121410001',?1,'中国工商银行北京城东支行基本账户',1234.5,'SK',?2,?3,'admin',?4,0)", {today, note, user, kh});
    seedSql("insert into jxc_ysyfk (gl_djh,k_rq,k_yfje,k_sfje,k_type,k_djtxt,k_note,u_sn,a_name,k_ghskh) "
        "values ('FK26121410001',?1,0,300,'ghs','付款单',?2,?3,'admin',?4)",
        {today, QStringLiteral("付款:FK26121410001金额:300.00"), user, ghs});
}

TEST_F(ListValues, EveryListShowsTheValuesOfItsFirstRowsWhole)
{
    // The lists read their rows when a window opens, so the seeding has to come before the walk.
    seedLongValues();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    // Puts the available screen size into any failure message, since what is cut depends on it.
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(free.width()).arg(free.height()).toStdString());
    shell_test::walkAllWindows(hooks);
    // Without this floor, a walk that met only empty lists would find no faults and pass.
    EXPECT_GT(hooks.lists, 30) << "lists with rows were looked at";
    EXPECT_TRUE(hooks.faults.isEmpty()) << hooks.faults.size() << " cut:\n"
                                        << hooks.faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
