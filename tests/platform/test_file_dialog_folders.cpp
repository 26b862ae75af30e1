// The program's file dialogs and the folders they list: a listing never reads a file,
// and a folder that cannot be listed safely (the kernel's own file systems) is never
// where a dialog opens, whether remembered in Qt's settings or left there just before.
#include "platform/ui/hooks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

QFileDialog* shownFileDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Runs `onShown` on the next file dialog once it is up, then cancels it.
class DialogWatch {
public:
    explicit DialogWatch(std::function<void(QFileDialog*)> onShown) : m_onShown(std::move(onShown))
    {
        m_poll.callOnTimeout([this] {
            QFileDialog* d = shownFileDialog();
            if (!d)
                return;
            m_poll.stop();
            m_onShown(d);
            d->reject();
        });
        m_poll.start(20);
    }

private:
    QTimer m_poll;
    std::function<void(QFileDialog*)> m_onShown;
};

// What Qt's file dialogs remember in the user's settings, put back as it was.
class RememberedFolders {
public:
    RememberedFolders() : m_settings(QSettings::UserScope, QStringLiteral("QtProject"))
    {
        m_settings.beginGroup(QStringLiteral("FileDialog"));
        m_lastVisited = m_settings.value(QStringLiteral("lastVisited"));
        m_history = m_settings.value(QStringLiteral("history"));
    }
    ~RememberedFolders()
    {
        m_settings.setValue(QStringLiteral("lastVisited"), m_lastVisited);
        m_settings.setValue(QStringLiteral("history"), m_history);
    }
    void remember(const QString& folder)
    {
        m_settings.setValue(QStringLiteral("lastVisited"), QUrl::fromLocalFile(folder).toString());
        m_settings.setValue(QStringLiteral("history"), QStringList{QUrl::fromLocalFile(folder).toString()});
        m_settings.sync();
    }
    QString lastVisited()
    {
        m_settings.sync();
        return QUrl(m_settings.value(QStringLiteral("lastVisited")).toString()).toLocalFile();
    }

private:
    QSettings m_settings;
    QVariant m_lastVisited, m_history;
};

bool underProc(const QString& path) { return path == QLatin1String("/proc") || path.startsWith(QLatin1String("/proc/")); }

} // namespace

// A folder of files whose names say nothing of their kind: the dialog lists them, with
// icons and types, without opening one (a kernel file read to guess its kind can block
// for good).
TEST(FileDialogFolders, AListingNeverReadsAFile)
{
    QTemporaryDir dir;
    for (const char* name : {"kmsg", "报表", "data.unknownkind", "notes.txt"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_OPEN | IN_ACCESS), 0);

    int listed = 0;
    DialogWatch w([&](QFileDialog* d) {
        auto* files = d->findChild<QFileSystemModel*>();
        ASSERT_TRUE(files);
        const QModelIndex root = files->index(dir.path());
        // listed, with each file's icon and type asked for as the view asks
        for (int i = 0; i < 300 && files->rowCount(root) < 4; ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        listed = files->rowCount(root);
        for (int r = 0; r < listed; ++r) {
            files->index(r, 0, root).data(Qt::DecorationRole);
            files->index(r, 2, root).data(Qt::DisplayRole);
        }
        for (int i = 0; i < 30; ++i) {   // the icons and types are gathered beside the dialog
            QApplication::processEvents();
            QThread::msleep(10);
        }
    });
    ui::RealHooks().openFileName(nullptr, QStringLiteral("选择文件"), dir.path(), QString());
    EXPECT_EQ(listed, 4);

    QStringList opened;
    alignas(inotify_event) char buf[4096];
    for (ssize_t n; (n = read(watch, buf, sizeof buf)) > 0;)
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            if (!(e->mask & IN_ISDIR) && e->len > 0)
                opened << QString::fromUtf8(e->name);
            p += sizeof(inotify_event) + e->len;
        }
    close(watch);
    EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(' ')).toStdString();
}

// A kernel folder remembered from an earlier run, or left open by the dialog before,
// is not where the next dialog opens, nor what Qt's settings keep.
TEST(FileDialogFolders, AFolderThatCannotBeListedSafelyIsNotReopened)
{
    if (!QDir(QStringLiteral("/proc/self")).exists())
        GTEST_SKIP() << "no proc file system here";
    RememberedFolders remembered;
    remembered.remember(QStringLiteral("/proc/self"));
    QString opened;
    {
        DialogWatch w([&](QFileDialog* d) { opened = d->directory().absolutePath(); });
        ui::RealHooks().saveFileName(nullptr, QStringLiteral("导出到Excel"), QString(), QStringLiteral("Excel文件 (*.xlsx)"));
    }
    EXPECT_FALSE(opened.isEmpty());
    EXPECT_FALSE(underProc(opened)) << opened.toStdString();
    EXPECT_FALSE(underProc(remembered.lastVisited())) << remembered.lastVisited().toStdString();

    // the operator goes to the kernel's folder and cancels; the next dialog opens elsewhere
    {
        DialogWatch w([](QFileDialog* d) { d->setDirectory(QStringLiteral("/proc/self")); });
        ui::RealHooks().existingDirectory(nullptr, QStringLiteral("选择文件夹"), QString());
    }
    opened.clear();
    {
        DialogWatch w([&](QFileDialog* d) { opened = d->directory().absolutePath(); });
        ui::RealHooks().openFileName(nullptr, QStringLiteral("选择文件"), QString(), QString());
    }
    EXPECT_FALSE(opened.isEmpty());
    EXPECT_FALSE(underProc(opened)) << opened.toStdString();
    EXPECT_FALSE(underProc(remembered.lastVisited())) << remembered.lastVisited().toStdString();
    // asked to open there, it opens elsewhere too
    opened.clear();
    {
        DialogWatch w([&](QFileDialog* d) { opened = d->directory().absolutePath(); });
        ui::RealHooks().openFileName(nullptr, QStringLiteral("选择文件"), QStringLiteral("/proc/self"), QString());
    }
    EXPECT_FALSE(underProc(opened)) << opened.toStdString();
}
