// Makes the prepared data file: a new SQLite file on which every table builder runs.
#include "foundation/datamodule.h"
#include "foundation/dbo/dbo.h"
#include "foundation/para.h"
#include "platform/db/dberror.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: jxc_mkdata <file>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString tmp = out + QStringLiteral(".new");
    QFile::remove(tmp);
    QFile::remove(tmp + QStringLiteral("-wal"));
    QFile::remove(tmp + QStringLiteral("-shm"));
    try {
        setProductInfo();
        TF_DataModule dm;
        dm.ADOConn.open(tmp, true);
        createAllTables();
        // one self-contained file: fold the journal back in
        dm.ADOConn.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        dm.ADOConn.exec(QStringLiteral("VACUUM"));
        dm.ADOConn.close();
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "jxc_mkdata: %s\n", e.message().toUtf8().constData());
        return 1;
    }
    QFile::remove(out);
    if (!QFile::rename(tmp, out)) {
        std::fprintf(stderr, "jxc_mkdata: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
