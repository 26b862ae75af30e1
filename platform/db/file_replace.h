#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

namespace db {

// A file written beside the one it replaces, and put in its place by one rename only
// once it is whole and on the disk: a failure part way (a full disk, a folder the user
// may not write, a read-only one) leaves the old file exactly as it was, and says why.
// Every export of the program writes its files this way.
//   ReplacingFile out(target);
//   if (!out.open() || !write(out.device()) || !out.commit()) show(out.failureText());
class ReplacingFile {
public:
    explicit ReplacingFile(const QString& target);
    ~ReplacingFile();   // not committed: the new file beside the target goes
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the new file in the target's folder (a hidden name, so the rename stays
    // on one file system); false when it cannot, with the reason.
    bool open();
    // The new file as a device for writers that take one (PDF, pictures, text). A write
    // that fails keeps the system's reason; the device reports the failure.
    QIODevice* device();
    // Its name, for a library that writes a file by name itself.
    const QString& newFileName() const { return m_temp; }
    // Writes all of `bytes`; false with the reason when any of it could not be.
    bool write(const QByteArray& bytes);
    // Flushes the new file to the disk; false with the reason when it cannot. commit()
    // does it too: a writer of several files finishes all before replacing any.
    bool finish();
    // Finishes, gives the new file the old one's permissions (or a new file's), and
    // replaces the target with it by one rename; false with the reason on a failure,
    // the old file then as it was.
    bool commit();
    // Records a failure a writer met itself (an error number, 0 for one unknown).
    void fail(int systemErrno);

    const QString& target() const { return m_target; }
    bool failed() const { return m_failed; }
    int error() const { return m_errno; }
    // Why it failed, in a clerk's words ("磁盘空间不足"); empty when nothing failed.
    QString reason() const;
    // "无法写入文件：<target>（reason）", or with another beginning.
    QString failureText(const QString& lead = QStringLiteral("无法写入文件：")) const;

private:
    class Device;
    QString m_target;
    QString m_temp;
    int m_fd = -1;
    bool m_failed = false;
    bool m_finished = false;
    int m_errno = 0;
    std::unique_ptr<Device> m_device;
};

// Writes `bytes` as `target` through a ReplacingFile; false with the failure's text
// (failureText) in `why`.
bool replaceFileWith(const QString& target, const QByteArray& bytes, QString* why);

// Copies `source` as `target` through a ReplacingFile; false with the reason alone in
// `why` (reason(), or that the source could not be read).
bool copyFileReplacing(const QString& source, const QString& target, QString* why);

} // namespace db
