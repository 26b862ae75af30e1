/*
 * Keeps file dialogs out of folders on kernel file systems and keeps them from opening files to
 * learn their kind. One folder test decides both where a dialog starts and which of Qt's
 * remembered folders survive, with the home folder as fallback. The remembered ones are cleaned in
 * the user's QtProject settings, so this must run before a dialog is constructed.
 */
#include "platform/ui/file_folders.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QSettings>
#include <QUrl>

#include <sys/vfs.h>

namespace ui {

namespace {

// The kernel's own file systems (statfs f_type).
bool kernelFileSystem(const QString& path)
{
    struct statfs fs {};
    // statfs follows symbolic links, so a link into /proc counts as /proc. A failed call counts as
    // an ordinary file system.
    if (::statfs(QFile::encodeName(path).constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x9fa0:        // proc
    case 0x62656572:    // sysfs
    case 0x64626720:    // debugfs
    case 0x74726163:    // tracefs
    case 0x73636673:    // securityfs
    case 0x27e0eb:      // cgroup
    case 0x63677270:    // cgroup2
    case 0xcafe4a11:    // bpf
    case 0x62656570:    // configfs
    case 0x6165676c:    // pstore
    case 0xde5e81e4:    // efivarfs
    case 0x65735543:    // fusectl
    case 0x42494e4d:    // binfmt_misc
        return true;
    default:
        return false;
    }
}

class NameOnlyIcons : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QFileIconProvider::icon(info.isRoot() ? Drive : Folder);
        const QIcon byName = QIcon::fromTheme(kindOf(info).iconName());
        return byName.isNull() ? QFileIconProvider::icon(File) : byName;
    }
    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);   // folders and drives: no file read
        const QMimeType kind = kindOf(info);
        return kind.comment().isEmpty() ? kind.name() : kind.comment();
    }

private:
    QMimeType kindOf(const QFileInfo& info) const
    {
        // Only the bare name is passed, matched by extension, so the file itself is never opened.
        return m_kinds.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
    QMimeDatabase m_kinds;
};

QString localFolderOf(const QString& remembered)
{
    const QUrl url(remembered);
    return url.isLocalFile() ? url.toLocalFile() : remembered;
}

} // namespace

bool folderListsSafely(const QString& folder)
{
    const QFileInfo fi(folder);
    return !folder.isEmpty() && fi.isDir() && fi.isReadable() && !kernelFileSystem(fi.absoluteFilePath());
}

QString safeDialogFolder(const QString& wanted)
{
    if (wanted.isEmpty())
        return wanted;
    const QFileInfo fi(wanted);
    // A file, or a name not existing yet, is judged by its parent: "/proc/version" tests "/proc"
    // and gives the home folder.
    const QString folder = fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath();
    return folderListsSafely(folder) ? wanted : QDir::homePath();
}

void forgetUnsafeDialogFolders()
{
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    settings.beginGroup(QStringLiteral("FileDialog"));
    const QString last = settings.value(QStringLiteral("lastVisited")).toString();
    if (!last.isEmpty() && !folderListsSafely(localFolderOf(last)))
        settings.setValue(QStringLiteral("lastVisited"), QUrl::fromLocalFile(QDir::homePath()).toString());
    const QStringList history = settings.value(QStringLiteral("history")).toStringList();
    QStringList kept;
    for (const QString& h : history)
        if (folderListsSafely(localFolderOf(h)))
            kept << h;
    // Filtering only removes entries, so equal sizes mean nothing changed and no write is needed.
    if (kept.size() != history.size())
        settings.setValue(QStringLiteral("history"), kept);
}

QAbstractFileIconProvider* nameOnlyIconProvider()
{
    // One instance serves all dialogs until the program exits; callers must not delete it.
    static NameOnlyIcons icons;
    return &icons;
}

} // namespace ui
