// Makes the prepared data file: a new SQLite file on which every table builder runs.
#include "foundation/datamodule.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dbo/registry.h"
#include "foundation/para.h"
#include "platform/db/dberror.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

// Builds each database under a temporary name and swaps it in only once complete, so a failed
// build leaves the previous file in place. Returns 2 for a missing argument, 1 for a database or
// rename failure, 0 on success.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: jxc_mkdata <file> [registry file]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString tmp = out + QStringLiteral(".new");
    QFile::remove(tmp);
    // SQLite looks for a journal by the database's name, so leftovers from an interrupted run must
    // not meet the new file.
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
        // Closed before the rename below, which moves only the main file.
        dm.ADOConn.close();
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "jxc_mkdata: %s\n", e.message().toUtf8().constData());
        return 1;
    }
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    QFile::remove(out);
    if (!QFile::rename(tmp, out)) {
        std::fprintf(stderr, "jxc_mkdata: cannot write %s\n", argv[1]);
        return 1;
    }
    // The account-set registry beside it.
    if (argc > 2) {
        // By now the data file is already replaced; a failure from here on returns 1 but leaves
        // that new file standing.
        const QString reg = QString::fromLocal8Bit(argv[2]);
        const QString regTmp = reg + QStringLiteral(".new");
        QFile::remove(regTmp);
        try {
            db::Database r;
            r.open(regTmp, true);
            createAccountSetRegistry(r);
            r.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
            r.close();
        } catch (const db::DbError& e) {
            std::fprintf(stderr, "jxc_mkdata: %s\n", e.message().toUtf8().constData());
            return 1;
        }
        QFile::remove(reg);
        if (!QFile::rename(regTmp, reg)) {
            std::fprintf(stderr, "jxc_mkdata: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
