#include "platform/db/file_replace.h"

#include "platform/db/file_errors.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// The mode the new file gets: that of the file it replaces, else what a newly created
// file gets under the umask (the new file is made owner-only).
mode_t replacedFileMode(const QByteArray& target)
{
    struct stat st {};
    if (::stat(target.constData(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes all of a buffer to a descriptor; the error number of the write that failed,
// else 0.
int writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        data += n;
        size -= n;
    }
    return 0;
}

} // namespace

// The new file as a device: writes gather in a buffer and go out in large pieces (a
// PDF writer sends many small ones); the first failure stays, with its reason.
class ReplacingFile::Device : public QIODevice {
public:
    explicit Device(ReplacingFile& file) : m_file(file) {}
    bool isSequential() const override { return true; }
    bool flushBuffer()
    {
        if (m_file.m_failed)
            return false;
        if (const int err = writeAll(m_file.m_fd, m_buffer.constData(), m_buffer.size())) {
            m_file.fail(err);
            return false;
        }
        m_buffer.clear();
        return true;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (m_file.m_failed)
            return -1;
        m_buffer.append(data, len);
        if (m_buffer.size() >= kChunk && !flushBuffer())
            return -1;
        return len;
    }

private:
    static constexpr qint64 kChunk = 256 * 1024;
    ReplacingFile& m_file;
    QByteArray m_buffer;
};

ReplacingFile::ReplacingFile(const QString& target) : m_target(QFileInfo(target).absoluteFilePath()) {}

ReplacingFile::~ReplacingFile()
{
    m_device.reset();
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temp.isEmpty())
        ::unlink(QFile::encodeName(m_temp).constData());
}

bool ReplacingFile::open()
{
    const QFileInfo fi(m_target);
    // The folder first: a missing one, or a file in its place, is said as such.
    struct stat st {};
    if (::stat(QFile::encodeName(fi.absolutePath()).constData(), &st) != 0) {
        fail(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        fail(ENOTDIR);
        return false;
    }
    QByteArray name = QFile::encodeName(fi.absolutePath() + QStringLiteral("/.") + fi.completeBaseName()
                                        + QStringLiteral("-XXXXXX.") + fi.suffix());
    m_fd = ::mkostemps(name.data(), int(fi.suffix().size()) + 1, O_CLOEXEC);
    if (m_fd < 0) {
        fail(errno);
        return false;
    }
    m_temp = QFile::decodeName(name);
    m_device = std::make_unique<Device>(*this);
    m_device->open(QIODevice::WriteOnly);
    return true;
}

QIODevice* ReplacingFile::device()
{
    return m_device.get();
}

bool ReplacingFile::write(const QByteArray& bytes)
{
    return m_device && m_device->write(bytes) == bytes.size() && !m_failed;
}

void ReplacingFile::fail(int systemErrno)
{
    if (m_failed)
        return;
    m_failed = true;
    m_errno = systemErrno;
}

bool ReplacingFile::finish()
{
    if (m_failed || m_fd < 0)
        return false;
    if (m_finished)
        return true;
    if (m_device && !m_device->flushBuffer())
        return false;
    // A library that wrote the file by its name may have made it anew: flush what the
    // name holds now.
    const int fd = ::open(QFile::encodeName(m_temp).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(errno);
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!synced) {
        fail(err);
        return false;
    }
    const QByteArray target = QFile::encodeName(m_target);
    if (::chmod(QFile::encodeName(m_temp).constData(), replacedFileMode(target)) != 0) {
        fail(errno);
        return false;
    }
    m_finished = true;
    return true;
}

bool ReplacingFile::commit()
{
    if (!finish())
        return false;
    // The old file goes by the rename itself, which replaces it in one step.
    if (::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData()) != 0) {
        fail(errno);
        return false;
    }
    m_temp.clear();
    // The rename itself on the disk too.
    const int dir = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

QString ReplacingFile::reason() const
{
    if (!m_failed)
        return QString();
    QString why = systemErrorText(m_errno);
    if (why.isEmpty())
        why = m_errno ? QStringLiteral("系统错误（代码 %1）").arg(m_errno) : QStringLiteral("写入出错");
    return why;
}

QString ReplacingFile::failureText(const QString& lead) const
{
    const QString why = reason();
    return lead + m_target + (why.isEmpty() ? QString() : QStringLiteral("（") + why + QStringLiteral("）"));
}

bool replaceFileWith(const QString& target, const QByteArray& bytes, QString* why)
{
    ReplacingFile out(target);
    if (out.open() && out.write(bytes) && out.commit())
        return true;
    if (why)
        *why = out.failureText();
    return false;
}

bool copyFileReplacing(const QString& source, const QString& target, QString* why)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (why)
            *why = QStringLiteral("无法读取该文件");
        return false;
    }
    ReplacingFile out(target);
    if (out.open()) {
        while (!in.atEnd()) {
            const QByteArray piece = in.read(256 * 1024);
            if (piece.isEmpty() && in.error() != QFileDevice::NoError) {
                if (why)
                    *why = QStringLiteral("无法读取该文件");
                return false;
            }
            if (!out.write(piece))
                break;
        }
    }
    if (out.commit())
        return true;
    if (why)
        *why = out.reason();
    return false;
}

} // namespace db
