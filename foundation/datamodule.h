#pragma once
#include "platform/db/database.h"
#include "platform/db/dataset.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

// The connection to a workbook being imported. The reader is chosen by the
// extension, as the connection string tells (Jet for ".xls", ACE for the rest).
struct ExcelConnection {
    QString connectionString;
    QString fileName;
    bool connected = false;
    bool isXls() const { return connectionString.contains(QLatin1String("Jet.OLEDB.4.0")); }
};

// The one shared data module: connections, scratch queries and the named queries
// every window's grid is bound to.
class TF_DataModule {
public:
    TF_DataModule();     // creates the module unconnected; see dataModuleCreate
    ~TF_DataModule();

    db::Database ADOConn;      // data/jxc.mdb
    db::Database ADOConnZT;    // data/codeinfo.dll, the account-set registry
    ExcelConnection XLSConn;   // the workbook being imported

    db::DataSet QueryTmp;
    db::DataSet QueryTmp2;
    db::DataSet QuerySelect;
    db::DataSet QueryTmpZT;
    db::DataSet QueryXtzt;
    db::DataSet ADOQueryGoodsClass;
    db::DataSet ADOQueryGoodsClass2;
    db::DataSet QueryGoodsFilter;
    db::DataSet Q_Excel;       // first sheet of the workbook being imported

    // A named query "Q_<Name>", made on first use on ADOConn.
    db::DataSet& Q(const QString& name);
    // Closes every named query (a window closes its own when it closes).
    void closeAllQueries();

private:
    QHash<QString, std::shared_ptr<db::DataSet>> m_named;
};

extern TF_DataModule* F_DataModule;

// The shared data module, created on first use when none exists (tests, tools).
TF_DataModule& DM();

// The two shorthands most window files use: a named query of the data module and a
// value bound by position. Files take them with `using dmq::q;` rather than defining
// their own, so that the files of a module can be compiled together in one unit.
namespace dmq {
inline db::DataSet& q(const QString& name) { return DM().Q(name); }
inline db::DataSet& q(const char* name) { return DM().Q(QLatin1String(name)); }
inline db::Param p(const QVariant& v) { return {QString(), v}; }
} // namespace dmq

// Reads the first sheet of a workbook into a data set (headings from the first row).
// The workbook reader registers itself; xls tells which reader the connection chose.
using WorkbookReader = std::function<void(const QString& file, bool xls, db::DataSet& out)>;
void setWorkbookReader(WorkbookReader reader);
const WorkbookReader& workbookReader();
