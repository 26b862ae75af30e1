#include "foundation/dcomm.h"
#include "foundation/datamodule.h"
#include "foundation/ledger.h"
#include "foundation/para.h"
#include "platform/db/dberror.h"
#include "platform/db/value.h"

#include <QFile>
#include <QFileInfo>

void dataModuleCreate()
{
    if (!F_DataModule)
        new TF_DataModule();
    connectDatabase(QStringLiteral("jxc.mdb"));
}

db::Database& ADOConn() { return DM().ADOConn; }

void setSql(db::DataSet& query, const QString& sql)
{
    query.close();
    query.setSql(sql);
}

QString getQueryValue(db::DataSet& q, const QString& sql, const Params& params)
{
    setSql(q, sql);
    for (const auto& p : params) {
        if (p.first.isEmpty())
            q.addParam(p.second);
        else
            q.setParam(p.first, p.second);
    }
    // One statement runs on the connection's kept statement: postings ask the same
    // questions per line, and a data set would prepare and describe it each time.
    if (db::Database* conn = q.connection(); conn && conn->isOpen()) {
        QVariant v;
        bool isBit = false;
        if (conn->firstValue(sql, params, v, isBit))
            return db::valueToText(v, isBit);
    }
    QString out;
    try {
        q.open();
        if (!q.eof() && q.fieldCount() > 0)
            out = q.fields(0).asString();
    } catch (...) {
        q.close();
        throw;
    }
    q.close();
    return out;
}

QString getSqlValue(const QString& sql, const Params& params) { return getQueryValue(DM().QueryTmp, sql, params); }
QString getZtSqlValue(const QString& sql, const Params& params) { return getQueryValue(DM().QueryTmpZT, sql, params); }

void execSql(const QString& sql, const Params& params)
{
    DM().QueryTmp.close();
    DM().ADOConn.exec(sql, params);
}

void openQuerySql(db::DataSet& query, const QString& sql, const Params& params)
{
    setSql(query, sql);
    for (const auto& p : params) {
        if (p.first.isEmpty())
            query.addParam(p.second);
        else
            query.setParam(p.first, p.second);
    }
    query.open();
}

void openSelectSql(const QString& sql, const Params& params) { openQuerySql(DM().QuerySelect, sql, params); }

void dropTable(const QString& table)
{
    try {
        auto& q = DM().QueryTmp;
        setSql(q, QStringLiteral("select * from ") + table + QStringLiteral(" where 1>2"));
        q.open();
        q.close();
        DM().ADOConn.exec(QStringLiteral("drop table ") + table);
    } catch (const db::DbError&) {
        DM().QueryTmp.close();
    }
}

QString statementBookFile() { return appDir() + QStringLiteral("jxc.stmts"); }

void connectDatabase(const QString& fileName)
{
    auto& conn = DM().ADOConn;
    conn.close(); // every query on it is closed by this
    const QString path = appDir() + QStringLiteral("data/") + fileName;
    // A restore cut off half way (the program killed while it prepared or wrote) leaves
    // its checked copy beside the data file, with the copy's own rollback journal or log
    // files; nothing reads them again, and the copy may be as large. The copy goes first:
    // a journal is only removed once the file it belongs to is gone (never the data
    // file's own journal, which holds what its last write needs to roll back).
    const QString copy = path + QStringLiteral(".restore");
    if (!QFile::exists(copy) || QFile::remove(copy))
        for (const char* log : {"-journal", "-wal", "-shm"})
            QFile::remove(copy + QLatin1String(log));
    conn.open(path);
    conn.setStatementBook(statementBookFile());
    settleMonthRowsLeftDue();
    prepareMonthRows();
}

void connectZtDatabase()
{
    auto& conn = DM().ADOConnZT;
    conn.close();
    conn.open(appDir() + QStringLiteral("data/codeinfo.dll"));
}

void closeZtDatabase() { DM().ADOConnZT.close(); }

void setExcelConnection(const QString& fileName)
{
    auto& x = DM().XLSConn;
    closeExcelConnection();
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("xls")) {
        x.connectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + fileName +
                             QStringLiteral(";Extended Properties=excel 8.0;Persist Security Info=False");
    } else {
        x.connectionString = QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=") + fileName +
                             QStringLiteral(";Extended Properties='Excel 12.0;IMEX=1;HDR=YES';Persist Security Info=False;");
    }
    x.fileName = fileName;
}

void closeExcelConnection()
{
    auto& x = DM().XLSConn;
    x.connected = false;
    DM().Q_Excel.close();
}

void openExcelQuery()
{
    auto& x = DM().XLSConn;
    if (x.fileName.isEmpty())
        throw db::DbError(QStringLiteral("没有选择Excel文件"));
    if (!workbookReader())
        throw db::DbError(QStringLiteral("无法读取Excel文件：没有可用的读取程序"));
    workbookReader()(x.fileName, x.isXls(), DM().Q_Excel);
    x.connected = true;
}

QString quotedStr(const QString& s)
{
    QString t = s;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString sqlNum(double v) { return db::numberToText(v); }
