/*
 * Tests the window TF_Bbsj, whose buttons each open a report template in the designer. The fixture
 * first copies the report folder into place, so every test starts from the full set of templates
 * and may overwrite or delete them. One test loads and lays out each listed template directly; the
 * other two click a button and drive the designer through a scripted dialog, then look at the
 * files on disk.
 */
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/para.h"
#include "platform/db/dataset.h"
#include "platform/report/designer.h"
#include "platform/report/report.h"
#include "shell/tf_bbsj.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

using testing_support::DbTest;

namespace {

class Bbsj : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        folder->copyFromProgram("report");
    }
    // Maps each .fr3 file name to the SHA-1 of its bytes, so two snapshots taken around an action
    // show which templates it altered.
    QHash<QString, QByteArray> digests()
    {
        QHash<QString, QByteArray> out;
        QDir dir(appDir() + "report");
        for (const QString& f : dir.entryList({"*.fr3"}, QDir::Files)) {
            QFile file(dir.filePath(f));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            out.insert(f, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
        }
        return out;
    }
};

TEST_F(Bbsj, EveryButtonHasATemplateThatReads)
{
    TF_Bbsj w;
    const auto buttons = w.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 41);
    ASSERT_EQ(TF_Bbsj::templates().size(), 41);
    db::DataSet rows;
    // One set of 40 rows is bound to every data set name a template uses, before prepare() builds
    // the pages checked below.
    rows.defineColumns({"id"});
    for (int i = 0; i < 40; ++i)
        rows.addRow({i});
    for (const auto& [caption, file] : TF_Bbsj::templates()) {
        report::Report r;
        ASSERT_TRUE(r.loadFromFile(appDir() + "report/" + file)) << r.lastError().toStdString();
        for (const QString& ds : r.layout().dataSetNames())
            r.setDataSet(ds, &rows);
        r.prepare();
        // Everything lies on the paper.
        for (const auto& pg : r.pages())
            for (const auto& it : pg.items)
                EXPECT_TRUE(it.rect.left() >= 0 && it.rect.top() >= 0 && it.rect.right() <= pg.size.width() + 0.01
                            && it.rect.bottom() <= pg.size.height() + 0.01) << file.toStdString();
    }
}

TEST_F(Bbsj, SavingTheNoPriceSlipChangesOnlyItsFile)
{
    const auto before = digests();
    ASSERT_TRUE(before.contains("spxs4.fr3"));
    TF_Bbsj w;
    testing_support::ScriptedHooks hooks;
    hooks.expectDialog("TF_ReportDesigner", [](QDialog* d) {
        auto* ds = static_cast<report::TF_ReportDesigner*>(d);
        // Band 0, object 1: the same object the reloaded file is asked for at the end as
        // bands[0].objects[1].
        ds->select(0, 1);
        ds->setObjectText("销售单（客户联）");
        EXPECT_TRUE(ds->btnSaveClick());
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(w.clickButton("销售单(不含售价)"));
    EXPECT_EQ(w.lastPath(), appDir() + "report/spxs4.fr3");
    const auto after = digests();
    // Both sides are booleans: a digest must differ for spxs4.fr3 and match for the rest. A
    // deleted file yields an empty digest and counts as changed; a newly added one is not looked
    // at.
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()) != it.value(), it.key() == "spxs4.fr3") << it.key().toStdString();
    report::Report r;
    ASSERT_TRUE(r.loadFromFile(appDir() + "report/spxs4.fr3"));
    EXPECT_EQ(r.layout().pages[0].bands[0].objects[1].text, "销售单（客户联）");
}

TEST_F(Bbsj, MissingTemplateOpensAnEmptyDesignerWithoutAMessage)
{
    QFile::remove(appDir() + "report/jbxp58.fr3");
    TF_Bbsj w;
    testing_support::ScriptedHooks hooks;
    hooks.expectDialog("TF_ReportDesigner", [](QDialog* d) {
        auto* ds = static_cast<report::TF_ReportDesigner*>(d);
        ds->select(0);
        EXPECT_EQ(ds->band(), nullptr);   // an empty page: nothing to select
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(w.clickButton("POS交班小票(58)"));
    EXPECT_TRUE(hooks.messages().isEmpty());
    // Rejecting the designer must not create the missing template.
    EXPECT_FALSE(QFile::exists(appDir() + "report/jbxp58.fr3"));
}

} // namespace
