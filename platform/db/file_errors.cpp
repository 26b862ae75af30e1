/*
 * Turns an errno value or an SQLite result code into a short Chinese message, taking the first
 * answer found: errno, then the busy test, then the primary result code.
 */
#include "platform/db/file_errors.h"
#include "platform/db/busy.h"

#include <cerrno>
#include <sqlite3.h>

namespace db {

QString systemErrorText(int systemErrno)
{
    switch (systemErrno) {
    case EACCES:
    case EPERM: return QStringLiteral("没有写入该位置的权限");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("磁盘空间不足");
    case EROFS: return QStringLiteral("该位置是只读的，不能写入");
    case ENOENT: return QStringLiteral("文件夹不存在");
    case ENOTDIR: return QStringLiteral("路径中有一段不是文件夹");
    case ENAMETOOLONG: return QStringLiteral("路径太长");
    case EIO: return QStringLiteral("读写磁盘出错");
    case EISDIR: return QStringLiteral("同名的文件夹已存在");
    case EMFILE:
    case ENFILE: return QStringLiteral("打开的文件太多");
    default: return QString();
    }
}

QString fileErrorText(int code, int systemErrno)
{
    // An errno of 0, the default argument, matches no case and gives an empty string, so the
    // SQLite code decides.
    if (const QString why = systemErrorText(systemErrno); !why.isEmpty())
        return why;
    // The switch below has no busy or locked case; such a code would end as a bare number there.
    if (isBusyCode(code))
        return busyText();
    // The low byte is the primary code: SQLITE_IOERR_WRITE, 778, gives 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_FULL: return QStringLiteral("磁盘空间不足");
    case SQLITE_READONLY: return QStringLiteral("该位置是只读的，不能写入");
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("没有写入该位置的权限");
    case SQLITE_CANTOPEN: return QStringLiteral("无法打开或创建文件");
    case SQLITE_IOERR: return QStringLiteral("读写磁盘出错");
    case SQLITE_NOMEM: return QStringLiteral("内存不足");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return QStringLiteral("数据文件已损坏");
    // Shows the unmasked code, keeping the extended detail.
    default: return QStringLiteral("数据库错误（代码 %1）").arg(code);
    }
}

} // namespace db
