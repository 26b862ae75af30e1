#include "excel_fixtures.h"

#include <QFile>
#include <unzip.h>

namespace excel_test {

QString sample(const QString& name)
{
    return QStringLiteral(JXC_SOURCE_DIR "/tests/platform/excel/data/") + name;
}

QByteArray zipPart(const QString& file, const QString& part)
{
    QByteArray out;
    unzFile z = unzOpen64(QFile::encodeName(file).constData());
    if (!z)
        return out;
    if (unzLocateFile(z, part.toUtf8().constData(), 1) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
        char buf[8192];
        int n;
        while ((n = unzReadCurrentFile(z, buf, sizeof buf)) > 0)
            out.append(buf, n);
        unzCloseCurrentFile(z);
    }
    unzClose(z);
    return out;
}

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace excel_test
