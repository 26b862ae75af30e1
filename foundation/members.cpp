#include "foundation/members.h"

#include "foundation/dcomm.h"
#include "foundation/para.h"
#include "foundation/settings.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cmath>

void updateHyByPosDj(const QString& djh, const QString& hySn, const QString& kind)
{
    const bool unXs = kind == QLatin1String("unXS");
    if (!unXs && kind != QLatin1String("unXT"))
        return;
    // Receipts live in jxc_posxsd, returns in jxc_posthd.
    const QString table = unXs ? QStringLiteral("jxc_posxsd") : QStringLiteral("jxc_posthd");
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select pos_czk,pos_yfje,pos_jfye,pos_bcjf from ") + table + QStringLiteral(" where gl_djh=:djh"));
    q.setParam(QStringLiteral(":djh"), djh);
    q.open();
    if (q.eof())
        return;
    const double czk = q.fieldByName(QStringLiteral("pos_czk")).asFloat();
    const double yfje = q.fieldByName(QStringLiteral("pos_yfje")).asFloat();
    const double jfye = q.fieldByName(QStringLiteral("pos_jfye")).asFloat();
    const double bcjf = q.fieldByName(QStringLiteral("pos_bcjf")).asFloat();
    q.close();

    db::Transaction tx(ADOConn());
    Params p{{QStringLiteral(":jf"), bcjf}, {QStringLiteral(":je"), yfje}, {QStringLiteral(":jfye"), jfye}, {QStringLiteral(":hy"), hySn}};
    if (unXs)
        p.append({QStringLiteral(":czk"), czk});
    if (unXs)
        // The points and the amount go back, the visit is taken off, the stored value
        // paid returns to the card and the bonus it earned is taken off.
        execSql(QStringLiteral("update jxc_hyxx set hy_jf=ifnull(hy_jf,0)-(:jf),hy_zje=ifnull(hy_zje,0)-(:je),hy_cs=ifnull(hy_cs,0)-1,"
                               "hy_zhje=ifnull(hy_zhje,0)+:czk-(:jfye) where hy_sn=:hy"), p);
    else
        // A return stores negative points and amounts: subtracting them adds them back.
        execSql(QStringLiteral("update jxc_hyxx set hy_jf=ifnull(hy_jf,0)-(:jf),hy_zje=ifnull(hy_zje,0)-(:je),hy_cs=ifnull(hy_cs,0)+1,"
                               "hy_zhje=ifnull(hy_zhje,0)-(:jfye) where hy_sn=:hy"), p);
    const double jf = db::valueToDouble(getSqlValue(QStringLiteral("select hy_jf from jxc_hyxx where hy_sn=:hy"),
                                                    {{QStringLiteral(":hy"), hySn}}));
    const QString points = QString::number(qint64(std::trunc(jf)));
    if (points != QLatin1String("0")) {
        const QString grade = getHyflByJf(points);
        if (!grade.isEmpty())
            execSql(QStringLiteral("update jxc_hyxx set hl_sn=:hl where hy_sn=:hy"),
                    {{QStringLiteral(":hl"), grade}, {QStringLiteral(":hy"), hySn}});
    }
    updateHyYe(hySn);
    tx.commit();
}

QString getHyflByJf(const QString& points)
{
    bool ok = false;
    const double v = points.trimmed().toDouble(&ok);
    if (!ok)
        return QString();
    return getSqlValue(QStringLiteral("select hl_sn from jxc_hyfl where hl_jfxx<=:p and hl_jfsx>=:p"), {{QStringLiteral(":p"), v}});
}

void updateHyYe(const QString& hySn)
{
    if (!isParaTrue(jfYelj) || jfMfje.isEmpty() || jfMfje == QLatin1String("0"))
        return;
    bool ok = false;
    const qint64 per = jfMfje.trimmed().toLongLong(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("'%1' is not a valid integer value").arg(jfMfje));
    const double total = db::valueToDouble(getSqlValue(QStringLiteral("select hy_zje from jxc_hyxx where hy_sn=:hy"),
                                                       {{QStringLiteral(":hy"), hySn}}));
    // The remainder keeps the sign of the total.
    const qint64 ye = qint64(std::trunc(total)) % per;
    execSql(QStringLiteral("update jxc_hyxx set hy_ye=:ye where hy_sn=:hy"), {{QStringLiteral(":ye"), ye}, {QStringLiteral(":hy"), hySn}});
}

namespace {

// A name from the data file used as one part of a path: never a separator, never a
// step up.
QString contractPathPart(QString s)
{
    s.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (s.count(QLatin1Char('.')) == s.size())
        s.prepend(QLatin1Char('_'));
    return s;
}

QString contractDownloadFolder(bool customer, const QString& htSn)
{
    return contractFolder(customer) + contractPathPart(htSn) + QLatin1Char('/');
}

} // namespace

QString contractFolder(bool customer)
{
    return appDir() + (customer ? QStringLiteral("khht/") : QStringLiteral("ghsht/"));
}

QString contractDownloadFile(bool customer, const QString& htSn, const QString& fujian, const QString& fjname)
{
    const QString stored = QFileInfo(fujian).fileName();
    QString name = QFileInfo(fjname).fileName();
    if (name.isEmpty())
        name = stored;
    return contractDownloadFolder(customer, htSn) + contractPathPart(QFileInfo(stored).completeBaseName()) +
           QLatin1Char('/') + contractPathPart(name);
}

void deleteHt(const QString& htSn)
{
    // The local copy is stored under its time-stamped name ht_fujian; ht_fjname is only
    // the name the operator chose, which the viewer's downloads carry.
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select ht_path,ht_fujian,ht_type from jxc_htgl where ht_sn=:ht"));
    q.setParam(QStringLiteral(":ht"), htSn);
    q.open();
    QStringList files;
    bool customer = false;
    const bool found = !q.eof();
    if (found) {
        const QString dir = q.fieldByName(QStringLiteral("ht_path")).asString();
        const QString name = QFileInfo(q.fieldByName(QStringLiteral("ht_fujian")).asString()).fileName();
        customer = q.fieldByName(QStringLiteral("ht_type")).asString() == QLatin1String("kh");
        // the copy kept beside the program, also of a file that went on to the server
        const bool shared = !name.isEmpty() &&
                            getSqlValue(QStringLiteral("select count(*) from jxc_htgl where ht_fujian=:f and ht_sn<>:ht"),
                                        {{QStringLiteral(":f"), q.fieldByName(QStringLiteral("ht_fujian")).asString()},
                                         {QStringLiteral(":ht"), htSn}}) != QLatin1String("0");
        if (!name.isEmpty() && !shared) {
            files << contractFolder(customer) + name;
            if (!dir.isEmpty() && dir != QLatin1String("远程FTP服务器"))
                files << dir + name;
        }
    }
    q.close();
    execSql(QStringLiteral("delete from jxc_htgl where ht_sn=:ht"), {{QStringLiteral(":ht"), htSn}});
    for (const QString& f : std::as_const(files))
        QFile::remove(f);   // a file already gone is no error
    // what the viewer downloaded for it, unless the code still names a contract
    if (found && getSqlValue(QStringLiteral("select count(*) from jxc_htgl where ht_sn=:ht"),
                             {{QStringLiteral(":ht"), htSn}}) == QLatin1String("0"))
        QDir(contractDownloadFolder(customer, htSn)).removeRecursively();
}

void updateHtDj(const QString& htSn, const QString& partySn, const QString& djh)
{
    execSql(QStringLiteral("update jxc_htgl set ghs_sn=:party,gl_djh=:djh where ht_sn=:ht"),
            {{QStringLiteral(":party"), partySn}, {QStringLiteral(":djh"), djh}, {QStringLiteral(":ht"), htSn}});
}
