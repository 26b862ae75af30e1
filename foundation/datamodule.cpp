/*
 * Holds the program's shared connections and queries behind one global instance. The constructor
 * ties each fixed query to its connection and registers the instance; named queries are added on
 * demand and live as long as the module. The workbook reader is kept apart in a static, so it can
 * be set before any module exists.
 */
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"

TF_DataModule* F_DataModule = nullptr;

TF_DataModule::TF_DataModule()
    : QueryTmp(&ADOConn, QStringLiteral("QueryTmp")),
      QueryTmp2(&ADOConn, QStringLiteral("QueryTmp2")),
      QuerySelect(&ADOConn, QStringLiteral("QuerySelect")),
      QueryTmpZT(&ADOConnZT, QStringLiteral("QueryTmpZT")),
      QueryXtzt(&ADOConnZT, QStringLiteral("QueryXtzt")),
      ADOQueryGoodsClass(&ADOConn, QStringLiteral("ADOQueryGoodsClass")),
      ADOQueryGoodsClass2(&ADOConn, QStringLiteral("ADOQueryGoodsClass2")),
      QueryGoodsFilter(&ADOConn, QStringLiteral("QueryGoodsFilter")),
      Q_Excel(nullptr, QStringLiteral("Q_Excel"))
{
    F_DataModule = this;
    // Only the texts are set here; nothing is opened, as the connections are not open yet.
    QueryXtzt.setSql(QStringLiteral("select * from jxc_xtzt order by id "));
    ADOQueryGoodsClass.setSql(QStringLiteral("select * from jxc_goodsclass order by id"));
    ADOQueryGoodsClass2.setSql(QStringLiteral("select * from jxc_goodsclass where gc_pid<>0 order by id"));
    QueryGoodsFilter.setSql(QStringLiteral("select g_name from jxc_goods"));
}

TF_DataModule::~TF_DataModule()
{
    // Members are destroyed after this body, so the named queries close while their connections
    // still exist.
    closeAllQueries();
    // A module constructed later has taken over the pointer, which must then stay.
    if (F_DataModule == this)
        F_DataModule = nullptr;
}

db::DataSet& TF_DataModule::Q(const QString& name)
{
    auto it = m_named.find(name);
    // The map holds shared pointers, so a returned reference stays valid when later names make the
    // map grow.
    if (it == m_named.end())
        it = m_named.insert(name, std::make_shared<db::DataSet>(&ADOConn, name));
    return **it;
}

void TF_DataModule::closeAllQueries()
{
    for (auto& q : m_named)
        q->close();
}

TF_DataModule& DM()
{
    if (!F_DataModule)
        new TF_DataModule(); // registers itself in F_DataModule
    return *F_DataModule;
}

static WorkbookReader s_reader;
void setWorkbookReader(WorkbookReader reader) { s_reader = std::move(reader); }
const WorkbookReader& workbookReader() { return s_reader; }
