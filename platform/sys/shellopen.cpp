/*
 * Hands a path or address to the replacement opener if one is set, otherwise to the desktop.
 */
#include "platform/sys/shellopen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace sys {

static std::function<bool(const QString&)>& opener()
{
    static std::function<bool(const QString&)> f;
    return f;
}

void setShellOpener(std::function<bool(const QString&)> f) { opener() = std::move(f); }

bool shellOpen(const QString& pathOrUrl)
{
    if (opener())
        return opener()(pathOrUrl);
    // An existing file wins over an address spelled the same; a relative path resolves against the
    // working directory.
    QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath())
                                            : QUrl::fromUserInput(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

} // namespace sys
