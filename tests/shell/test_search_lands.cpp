// A search in a list with a key box acts on the row found: the row whose code, card
// number or barcode is the key becomes the current row (else the first row shown), and
// the window's buttons open that row. The keys are read by a scanner, at 8 ms a key, and
// each list holds a code that another one contains (N0001 in N00012, 12345 in Y12345).
#include "../support/key_entry.h"
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "masterdata/tf_sptj.h"
#include "masterdata/tf_spxxgl.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "inventory/tf_kccx.h"
#include "retail/tf_hygl.h"
#include "sales/tf_spxs.h"
#include "shell/tf_bqjl.h"
#include "shell/allwindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using testing_support::ScriptedHooks;

namespace {

// The goods 12345 and Y12345, by code and barcode alike.
void addNearGoods()
{
    const QString gc = getSqlValue(QStringLiteral("select gc_sn from jxc_goodsclass where gc_pid<>0 order by id limit 1"));
    for (const char* code : {"12345", "Y12345"})
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,g_sptm,gc_sn,gc_cid,g_kc,g_jy,g_tjsp,g_iszp,g_dzll) "
                               "values (?1,'书'||?1,'',?1,?2,1,0,0,0,0,1)"),
                {{QString(), QString::fromLatin1(code)}, {QString(), gc}});
}

// The members N0001 李四 and N00012 赵六; the list shows the newest first.
void addNearMembers()
{
    const auto add = [](const char* sn, const char* bh, const char* name) {
        execSql(QStringLiteral("insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hl_sn,hh_sn,hy_zhje,hy_jf,hy_status,hy_sj,"
                               "hy_qx,hy_chk,hy_mm) values (?,?,?,'100001','100001',0,0,1,0,0,0,'')"),
                {{QString(), QString::fromLatin1(sn)}, {QString(), QString::fromLatin1(bh)}, {QString(), QString::fromUtf8(name)}});
    };
    add("100002", "N0001", "李四");
    add("100003", "N00012", "赵六");
}

struct ListCase {
    const char* name;
    std::function<ui::BaseForm*()> open;         // the window, activated
    std::function<QLineEdit*(ui::BaseForm*)> keyBox;
    std::function<ui::DataGrid*(ui::BaseForm*)> grid;
    const char* field;                            // the field the key names
    QStringList scans;                            // read in turn; the last one is the key
    QString current;                              // that field of the row then current
    QString button;                               // the action's button
    QString opens;                                // the window it opens
    std::function<QString()> opened;              // what that window was given
};

template <class W> W* activated(W*& kept)
{
    W* w = ui::keptForm(kept);
    w->formActivate();
    return w;
}

class SearchLands : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        loginAName = QStringLiteral("admin");
        loginASn = QStringLiteral("100001");
        loginRSn = QStringLiteral("100001");
        loadSysPara();
        registerAllWindows();
        addNearGoods();
        addNearMembers();
    }
};

TEST_F(SearchLands, TheRowWhoseCodeIsTheKeyIsCurrentAndTheButtonOpensIt)
{
    const QList<ListCase> cases{
        {"会员管理", [] { return activated(F_Hygl); }, [](ui::BaseForm* w) { return static_cast<TF_Hygl*>(w)->tKey; },
         [](ui::BaseForm* w) { return static_cast<TF_Hygl*>(w)->cxGrid1; }, "hy_bh", {"N0001"}, "N0001", "储值续费",
         "TF_Hyxf", [] { return editMode; }},
        {"会员管理, the longer card", [] { return activated(F_Hygl); },
         [](ui::BaseForm* w) { return static_cast<TF_Hygl*>(w)->tKey; },
         [](ui::BaseForm* w) { return static_cast<TF_Hygl*>(w)->cxGrid1; }, "hy_bh", {"N0001", "N00012"}, "N00012",
         "储值续费", "TF_Hyxf", [] { return editMode; }},
        {"商品信息管理", [] { return activated(F_Spxxgl); }, [](ui::BaseForm* w) { return static_cast<TF_Spxxgl*>(w)->tkey; },
         [](ui::BaseForm* w) { return static_cast<TF_Spxxgl*>(w)->grid; }, "g_sptm", {"Y12345", "12345"}, "12345", "修改",
         "TF_Spxxgl_Modi", [] { return editMode; }},
        {"商品调价", [] { return activated(F_Sptj); }, [](ui::BaseForm* w) { return static_cast<TF_Sptj*>(w)->tkey; },
         [](ui::BaseForm* w) { return static_cast<TF_Sptj*>(w)->grid; }, "g_sn", {"Y12345", "12345"}, "12345",
         "商品调价(F2)", "TF_Spxxgl_Tj", [] { return selGSn; }},
    };
    const QMap<QString, QString> snOf{{"N0001", "100002"}, {"N00012", "100003"}, {"12345", "12345"}};
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHooks h;
        ui::BaseForm* w = c.open();
        testing_support::showActive(w);
        QLineEdit* box = c.keyBox(w);
        box->setFocus();
        for (const QString& code : c.scans) {
            ASSERT_TRUE(testing_support::scanKeys(code, 8));
            ASSERT_EQ(QApplication::focusWidget(), box) << "the cursor stays in the key box";
        }
        ui::DataGrid* grid = c.grid(w);
        ASSERT_GT(grid->visibleRowCount(), 0);
        ASSERT_TRUE(grid->toCurrentRow());
        EXPECT_EQ(grid->dataSet()->fieldByName(QLatin1String(c.field)).asString(), c.current);
        QString given;
        h.expectDialog(c.opens, [&](QDialog*) {
            given = c.opened();
            return int(QDialog::Rejected);
        });
        QPushButton* b = nullptr;
        for (QPushButton* p : w->findChildren<QPushButton*>())
            if (p->text() == c.button && p->isVisible())
                b = p;
        ASSERT_TRUE(b) << c.button.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(h.allDone());
        EXPECT_EQ(given, snOf.value(c.current));
        w->hide();
    }
}

// Return in a key box that filters a list or finds a text runs the search, a scan's as
// a person's, and leaves the cursor in the box with the key selected, so the next code
// read replaces it.
TEST_F(SearchLands, EveryKeyBoxSearchesOnReturn)
{
    struct KeyBox {
        const char* name;
        std::function<ui::BaseForm*()> open;
        std::function<QLineEdit*(ui::BaseForm*)> box;
        std::function<bool(ui::BaseForm*)> searched;   // after the last scan
    };
    QList<KeyBox> boxes{
        {"商品调价 输入商品相关信息进行查询(F6)", [] { return activated(F_Sptj); },
         [](ui::BaseForm* w) { return static_cast<TF_Sptj*>(w)->tkey; },
         [](ui::BaseForm* w) {
             ui::DataGrid* g = static_cast<TF_Sptj*>(w)->grid;
             return g->visibleRowCount() == 2 && g->toCurrentRow() && g->dataSet()->fieldByName("g_sn").asString() == "12345";
         }},
        {"便签记录 查找(F5)", [] {
             execSql(QStringLiteral("insert into jxc_bqjl (bq_txt) values ('call Y12345 and 12345')"));
             return activated(F_Bqjl);
         },
         [](ui::BaseForm* w) { return w->findChild<QLineEdit*>(QStringLiteral("tword")); },
         [](ui::BaseForm* w) {
             const QTextCursor c = w->findChild<QTextEdit*>(QStringLiteral("bqNote"))->textCursor();
             return c.hasSelection() && c.selectionStart() == 6;
         }},
    };
    // A box is a key box by what it does, whatever is beside it: 库存查询's goods box
    // has no button, the sales slip's 查找客户(F2) filters the customer panel.
    boxes.append({"库存查询 商品信息查询(F6)", [] {
                      TF_Kccx* w = activated(F_Kccx);
                      w->pageControl->setCurrentIndex(w->pageControl->count() - 1);
                      return static_cast<ui::BaseForm*>(w);
                  },
                  [](ui::BaseForm* w) { return static_cast<TF_Kccx*>(w)->tGoods; },
                  [](ui::BaseForm* w) {
                      ui::DataGrid* g = static_cast<TF_Kccx*>(w)->cxGrid3;
                      return g->visibleRowCount() == 2 && g->toCurrentRow() &&
                             g->dataSet()->fieldByName("g_sn").asString() == "12345";
                  }});
    boxes.append({"商品销售 查找客户(F2)", [] {
                      execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid,kt_sn) values "
                                             "('12345','书店甲','SDJ',0,'1000'),('Y12345','书店乙','SDY',0,'1000')"));
                      TF_Spxs* w = activated(F_Spxs);
                      testing_support::showActive(w);
                      w->tkh()->setFocus();
                      w->tkh()->selectAll();
                      testing_support::typeAsPerson(QStringLiteral("s"), 60);   // the panel shows
                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);   // its search box
                      return static_cast<ui::BaseForm*>(w);
                  },
                  [](ui::BaseForm* w) { return static_cast<TF_Spxs*>(w)->khPanel()->findChild<QLineEdit*>(); },
                  [](ui::BaseForm* w) {
                      ui::DataGrid* g = static_cast<TF_Spxs*>(w)->khPanel()->findChild<ui::DataGrid*>();
                      return static_cast<TF_Spxs*>(w)->khPanel()->isVisible() && g->visibleRowCount() == 2 &&
                             g->toCurrentRow() && g->dataSet()->fieldByName("kh_sn").asString() == "12345";
                  }});
    for (const KeyBox& k : boxes) {
        SCOPED_TRACE(k.name);
        ScriptedHooks h;
        ui::BaseForm* w = k.open();
        testing_support::showActive(w);
        QLineEdit* box = k.box(w);
        ASSERT_TRUE(box);
        ASSERT_TRUE(box->isVisible());
        box->setFocus();
        for (const char* code : {"Y12345", "12345"}) {
            ASSERT_TRUE(testing_support::scanKeys(QString::fromLatin1(code), 8));
            EXPECT_EQ(QApplication::focusWidget(), box) << "the cursor stays in the key box";
            EXPECT_EQ(box->text(), QString::fromLatin1(code)) << "the scan replaced the key before it";
            EXPECT_EQ(box->selectedText(), box->text());
        }
        EXPECT_TRUE(k.searched(w));
        w->hide();
    }
}

} // namespace
