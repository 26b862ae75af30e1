/*
 * Takes a lock file in the constructor and holds it until release() or destruction; callers learn
 * the outcome from acquired().
 */
#include "platform/sys/instance_lock.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace sys {

InstanceLock::InstanceLock(const QString& name, const QString& folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    m_fileName = QDir(dir).filePath(name + QStringLiteral(".lock"));
    m_lock = std::make_unique<QLockFile>(m_fileName);
    m_lock->setStaleLockTime(0); // only a dead owner makes it stale
    // Does not wait: a held lock fails at once.
    m_acquired = m_lock->tryLock(0);
}

InstanceLock::~InstanceLock() { release(); }

void InstanceLock::release()
{
    // Keeps a second call harmless, as the destructor also calls this.
    if (m_acquired) {
        m_lock->unlock();
        m_acquired = false;
    }
}

} // namespace sys
