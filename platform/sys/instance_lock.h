#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace sys {

// One running instance per user session: an exclusive lock file named after the
// lock name in the user's runtime folder. A second start finds it held and ends.
// A lock left behind by a crashed instance is taken over (its process is gone).
class InstanceLock {
public:
    explicit InstanceLock(const QString& name, const QString& folder = {});
    ~InstanceLock();
    bool acquired() const { return m_acquired; }
    void release();
    QString fileName() const { return m_fileName; }

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_fileName;
    bool m_acquired = false;
};

} // namespace sys
