// The real open dialog of the imports, as a clerk sees it under the program's skin.
#include "../support/program_folder.h"
#include "foundation/sheet_import.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QLocale>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& head, qint64 size)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(head);
    f.write(QByteArray(size - head.size(), '\0'));
}

QFileDialog* shownFileDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Shows both kinds of workbook at once; its toolbar's icons are drawn under the skin
// (a skin's button padding left blank squares); the places pane and the size, type and
// date columns are wide enough for their texts; sizes are headed "大小" and given in MB.
TEST(ImportDialog, ShowsBothWorkbookKindsItsIconsAndWholeTexts)
{
    QFile skin(QStringLiteral(JXC_SOURCE_DIR "/resources/skinfiles/iMaginary.skinres"));
    ASSERT_TRUE(skin.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(skin.readAll()));
    const QFont font = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));   // the program's
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("sale.xlsx")), "PK\x03\x04", 1625000);
    writeFile(dir.filePath(QStringLiteral("old.xls")), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 4096);
    writeFile(dir.filePath(QStringLiteral("jxc.mdb")), QByteArray("SQLite format 3\0", 16), 8192);

    QStringList names, blankIcons, cut;
    QString sizeHeading, size;
    QTimer poll;
    poll.callOnTimeout([&] {
        QFileDialog* dlg = shownFileDialog();
        if (!dlg)
            return;
        poll.stop();
        auto* view = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
        QAbstractItemModel* m = view->model();
        // the folder is read, and the types found, on a thread of the file model's own
        for (int i = 0; i < 200; ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        const QModelIndex root = view->rootIndex();
        sizeHeading = m->headerData(1, Qt::Horizontal).toString();
        for (int r = 0; r < m->rowCount(root); ++r) {
            const QString name = m->index(r, 0, root).data().toString();
            names << name;
            if (name == QStringLiteral("sale.xlsx"))
                size = m->index(r, 1, root).data().toString();
        }
        const QAbstractItemView* cells = view;
        for (int c : {1, 2, 3})
            if (cells->sizeHintForColumn(c) > view->header()->sectionSize(c))
                cut << QStringLiteral("column %1").arg(c);
        if (view->header()->length() > view->viewport()->width())
            cut << QStringLiteral("columns past the view");
        auto* side = dlg->findChild<QListView*>(QStringLiteral("sidebar"));
        if (side->sizeHintForColumn(0) > side->viewport()->width())
            cut << QStringLiteral("places");
        // an icon is drawn when the button looks different without it
        for (QToolButton* b : dlg->findChildren<QToolButton*>()) {
            if (!b->isVisible() || b->icon().isNull())
                continue;
            const QImage with = b->grab().toImage();
            const QIcon icon = b->icon();
            b->setIcon(QIcon());
            const QImage without = b->grab().toImage();
            b->setIcon(icon);
            if (with == without)
                blankIcons << b->objectName();
        }
        testing_support::saveScreenshot(dlg, QStringLiteral("import_file_dialog"));
        dlg->reject();
    });
    poll.start(20);
    // the dialog opens on the working folder
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_EQ(askImportFile(nullptr), QString());
    QDir::setCurrent(before);
    qApp->setStyleSheet(QString());
    QApplication::setFont(font);

    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("old.xls"), QStringLiteral("sale.xlsx")}));
    EXPECT_EQ(sizeHeading, QStringLiteral("大小"));
    EXPECT_EQ(size, QStringLiteral("1.55 MB"));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(blankIcons.isEmpty()) << blankIcons.join(QLatin1Char(' ')).toStdString();
}

} // namespace
