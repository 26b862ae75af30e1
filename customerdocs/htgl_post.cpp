/*
 * Reads and writes contract rows and the FTP settings row. Each writing function puts its
 * statements in one transaction and commits last, so a contract and its related changes are stored
 * together. Names and notes are sanitised here, while dates, codes and attachment fields are
 * stored as the caller passes them.
 */
#include "customerdocs/htgl_post.h"

#include "foundation/dcomm.h"
#include "foundation/members.h"
#include "foundation/numbering.h"
#include "foundation/para.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"

FtpSettings readFtpSettings()
{
    FtpSettings s;
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select ftp_ip,ftp_user,ftp_pwd,ftp_port,ftp_folder from jxc_ftpcs order by rowid limit 1"));
    q.open();
    if (!q.eof()) {
        s.ip = q.fieldByName(QStringLiteral("ftp_ip")).asString();
        s.user = q.fieldByName(QStringLiteral("ftp_user")).asString();
        s.pwd = q.fieldByName(QStringLiteral("ftp_pwd")).asString();
        s.port = q.fieldByName(QStringLiteral("ftp_port")).asString();
        s.folder = q.fieldByName(QStringLiteral("ftp_folder")).asString();
    }
    return s;
}

// Delete and insert form one transaction, so a failed insert does not cost the old settings, and
// afterwards the table holds exactly one row.
void saveFtpSettings(const FtpSettings& s)
{
    db::Transaction tx(ADOConn());
    execSql(QStringLiteral("delete from jxc_ftpcs"));
    execSql(QStringLiteral("insert into jxc_ftpcs (ftp_ip,ftp_user,ftp_pwd,ftp_port,ftp_folder) values (?1,?2,?3,?4,?5)"),
            {{QString(), s.ip}, {QString(), s.user}, {QString(), s.pwd}, {QString(), s.port}, {QString(), s.folder}});
    tx.commit();
}

namespace {
// Built from the trimmed name as typed, not the sanitised one, and cut to 32 characters.
QString shortCode(const QString& name) { return getPyJm(name.trimmed()).left(32); }
} // namespace

// withFile is not consulted here: the attachment fields go in as they are, empty by default.
// gl_djh starts empty, meaning the contract is attached to no document yet.
QString addContract(const ContractInput& in)
{
    db::Transaction tx(ADOConn());
    // The code is drawn inside the transaction that inserts the row using it.
    const QString code = getNewSn(QStringLiteral("jxc_htgl"), QStringLiteral("ht_sn"));
    execSql(QStringLiteral("insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_fjname,ht_fujian,ht_path,u_sn,ht_jm,ghs_sn,"
                           "ht_note,ht_type,gl_djh) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,'')"),
            {{QString(), code},
             {QString(), in.date},
             {QString(), replaceSqlChars2(in.name.trimmed())},
             {QString(), in.fjname},
             {QString(), in.fujian},
             {QString(), in.path},
             {QString(), in.userSn},
             {QString(), shortCode(in.name)},
             {QString(), in.partySn},
             {QString(), replaceSqlChars2(in.note)},
             {QString(), in.customer ? QStringLiteral("kh") : QStringLiteral("ghs")}});
    tx.commit();
    return code;
}

void modifyContract(const QString& htSn, const ContractInput& in)
{
    db::Transaction tx(ADOConn());
    // ht_type and gl_djh are not in the list, so an edit changes neither the kind of contract nor
    // the document it belongs to.
    execSql(QStringLiteral("update jxc_htgl set ht_rq=?1,ht_name=?2,u_sn=?3,ht_jm=?4,ghs_sn=?5,ht_note=?6 where ht_sn=?7"),
            {{QString(), in.date},
             {QString(), replaceSqlChars2(in.name.trimmed())},
             {QString(), in.userSn},
             {QString(), shortCode(in.name)},
             {QString(), in.partySn},
             {QString(), replaceSqlChars2(in.note)},
             {QString(), htSn}});
    if (in.withFile)
        execSql(QStringLiteral("update jxc_htgl set ht_fjname=?1,ht_path=?2,ht_fujian=?3 where ht_sn=?4"),
                {{QString(), in.fjname}, {QString(), in.path}, {QString(), in.fujian}, {QString(), htSn}});
    tx.commit();
}

// The prefix of gl_djh selects the table to unlink: "CJ" clears ht_sn in jxc_jhd, matched by j_sn,
// and "XS" clears it in jxc_lsxsd, matched by gl_djh. An empty or different number unlinks
// nothing, and the contract is still deleted.
void deleteContract(const QString& htSn)
{
    // Has to be read before deleteHt removes the row that holds it.
    const QString djh = getSqlValue(QStringLiteral("select gl_djh from jxc_htgl where ht_sn=?1"), {{QString(), htSn}});
    db::Transaction tx(ADOConn());
    if (djh.startsWith(QLatin1String("CJ")))
        execSql(QStringLiteral("update jxc_jhd set ht_sn='' where j_sn=?1"), {{QString(), djh}});
    else if (djh.startsWith(QLatin1String("XS")))
        execSql(QStringLiteral("update jxc_lsxsd set ht_sn='' where gl_djh=?1"), {{QString(), djh}});
    deleteHt(htSn);
    tx.commit();
}
