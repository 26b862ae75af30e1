/*
 * Runs the report designer without a user: each test writes or omits a template file, scripts the
 * dialogs on ScriptedHooks and calls Report::design(). The scripted callback receives the
 * designer, edits through its public methods and returns the dialog result. What counts is the
 * file afterwards, read back by a second Report or compared byte for byte. Scripts have to be in
 * place before design() is called, as the dialogs are answered from them.
 */
#include "../support/scripted_hooks.h"
#include "platform/report/designer.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"

#include <QComboBox>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

// The tests address bands and objects by position: band 0 is the title, band 1 the data row with
// name and amount, band 2 the summary. Reordering them here changes what each select() call picks.
const char* kTpl = R"(<report>
  <page width="100" height="100" left="5" top="5" right="5" bottom="5">
    <band type="reportTitle" height="10"><text x="0" y="0" w="60" h="8" size="12">[comName]</text></band>
    <band type="masterData" height="6" dataset="frxDBDataset1">
      <text x="0" y="0" w="40" h="6">[frxDBDataset1."g_name"]</text>
      <text x="40" y="0" w="20" h="6" format="0.00">[frxDBDataset1."ls_zje"]</text>
    </band>
    <band type="summary" height="6"><text x="0" y="0" w="60" h="6" format="0.00">[SUM(&lt;frxDBDataset1."ls_zje"&gt;)]</text></band>
  </page>
</report>)";

// Returns void because ASSERT_TRUE needs it; a failure leaves only this helper, not the calling
// test. The bytes reach the disk when f is closed on return.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so comparing with a non-empty template also fails
// when the file is missing.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes one edit of each kind, saves, and checks the result in a freshly loaded Report, so that
// only what reached the file counts.
TEST(ReportDesigner, EditsSaveAndReloadTheSame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("spxs4.fr3");
    write(path, kTpl);
    Report rep;
    rep.loadOrNew(path);
    testing_support::ScriptedHooks hooks;
    hooks.expectDialog("TF_ReportDesigner", [&](QDialog* d) {
        auto* ds = static_cast<TF_ReportDesigner*>(d);
        // the new-band list names each kind without its data set or condition
        QStringList kinds;
        // Entries of all combo boxes are pooled, because the test has no handle on the band list
        // alone.
        for (QComboBox* box : ds->findChildren<QComboBox*>())
            for (int i = 0; i < box->count(); ++i)
                kinds << box->itemText(i);
        EXPECT_TRUE(kinds.contains("分组头")) << kinds.join(',').toStdString();
        EXPECT_TRUE(kinds.contains("主数据")) << kinds.join(',').toStdString();
        ds->select(0, 0);
        ds->moveObject(5, 1);
        ds->setObjectText("[comName] 销售单");
        // Dragging the amount on the page moves it the same way.
        ds->select(1, 1);
        // Moving the item changes only the scene; itemMoved carries the new position into the
        // template. At 4 scene units per millimetre, 8 units take x from 40 to 42.
        for (QGraphicsItem* it : ds->scene()->selectedItems()) {
            it->moveBy(8, 0);   // 2 mm at the design scale
            ds->itemMoved(static_cast<DesignItem*>(it));
        }
        // Selects the band itself, so the barcode is added to the summary; the new object is then
        // the one setObjectGeometry changes.
        ds->select(2);
        EXPECT_TRUE(ds->addObject(ReportObject::Barcode));
        ds->setObjectGeometry(10, 0, 30, 6);
        // Deleted last: with the name gone, the amount moves up from position 1 to 0, where the
        // checks below look for it.
        ds->select(1, 0);
        ds->deleteSelected();
        EXPECT_TRUE(ds->isModified());
        EXPECT_TRUE(ds->btnSaveClick());
        EXPECT_FALSE(ds->isModified());
        return int(QDialog::Accepted);
    });
    rep.design();

    Report again;
    ASSERT_TRUE(again.loadFromFile(path)) << again.lastError().toStdString();
    const PageDef& p = again.layout().pages.first();
    const ReportObject& title = p.bands[0].objects[0];
    EXPECT_EQ(title.text, "[comName] 销售单");
    EXPECT_DOUBLE_EQ(title.x, 5);
    EXPECT_DOUBLE_EQ(title.y, 1);
    ASSERT_EQ(p.bands[1].objects.size(), 1);
    EXPECT_DOUBLE_EQ(p.bands[1].objects[0].x, 42);
    EXPECT_EQ(p.bands[1].objects[0].format, "0.00");
    ASSERT_EQ(p.bands[2].objects.size(), 2);
    EXPECT_EQ(p.bands[2].objects[1].kind, ReportObject::Barcode);
    EXPECT_DOUBLE_EQ(p.bands[2].objects[1].x, 10);
}

// No data set is attached to the report, yet the preview has to produce a page. Closing with
// unsaved changes then asks, and No must leave the file as it was.
TEST(ReportDesigner, PreviewShowsSampleRowsAndClosingAsksToSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.fr3");
    write(path, kTpl);
    Report rep;
    rep.loadOrNew(path);
    testing_support::ScriptedHooks hooks;
    hooks.expectDialog("TF_ReportDesigner", [&](QDialog* d) {
        auto* ds = static_cast<TF_ReportDesigner*>(d);
        ds->select(0, 0);
        ds->setObjectText("改过");
        ds->btnPreviewClick();
        d->reject();   // asks, and No leaves the file alone
        return int(QDialog::Rejected);
    });
    // Scripted in the order of appearance: the preview opens while the designer's callback is
    // still running, and the question follows from reject().
    hooks.expectDialog("TF_Preview", [&](QDialog* d) {
        auto* p = static_cast<TF_Preview*>(d);
        EXPECT_EQ(p->pageCount(), 1);
        return int(QDialog::Accepted);
    });
    hooks.answerNo("报表已修改，是否保存？");
    rep.design();
    EXPECT_EQ(read(path), QByteArray(kTpl));
}

// A missing file and one that does not parse are treated alike: the designer starts empty but
// keeps the path, so saving creates or replaces that file.
TEST(ReportDesigner, MissingOrBrokenFileOpensAnEmptyPageAndSaveWritesIt)
{
    QTemporaryDir dir;
    for (const QByteArray& body : {QByteArray(), QByteArray("<report><page><band")}) {
        const QString path = dir.filePath("x.fr3");
        // Both turns use the same name, so the file saved by the first must not be there for the
        // second.
        QFile::remove(path);
        if (!body.isEmpty())
            write(path, body);
        Report rep;
        rep.loadOrNew(path);
        EXPECT_EQ(rep.fileName(), path);
        testing_support::ScriptedHooks hooks;
        hooks.expectDialog("TF_ReportDesigner", [&](QDialog* d) {
            auto* ds = static_cast<TF_ReportDesigner*>(d);
            // The empty page has no band yet, and the text needs one to go into.
            ds->addBand(Band::ReportTitle);
            EXPECT_TRUE(ds->addObject(ReportObject::Text));
            ds->setObjectText("标题");
            EXPECT_TRUE(ds->btnSaveClick());
            return int(QDialog::Accepted);
        });
        rep.design();
        Report again;
        ASSERT_TRUE(again.loadFromFile(path)) << again.lastError().toStdString();
        EXPECT_EQ(again.layout().pages.first().bands.first().objects.first().text, "标题");
    }
}

} // namespace
