/*
 * Holds the product texts, which stay empty until setProductInfo runs, and the program folder,
 * which is looked up on first use.
 */
#include "foundation/para.h"

#include <QCoreApplication>
#include <QDir>

QString prodWeb;
QString prodContact;
QString prodCompanyName;
QString prodCompanyJc;
QString prodBrand;
QString prodVersion;

void setProductInfo()
{
    prodWeb = QStringLiteral("https://www.hengzhou-soft.cn");
    prodContact = QStringLiteral("技术支持：400-800-2016");
    prodCompanyName = QStringLiteral("衡舟软件科技有限公司");
    prodCompanyJc = QStringLiteral("衡舟软件");
    prodBrand = QStringLiteral("衡舟");
    prodVersion = QStringLiteral("2016V2");
}

static QString s_appDir;

QString appDir()
{
    // Qt needs an application object to know the folder. One given to setAppDir is not empty and
    // is therefore kept.
    if (s_appDir.isEmpty() && QCoreApplication::instance())
        s_appDir = QCoreApplication::applicationDirPath();
    QString d = s_appDir;
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

void setAppDir(const QString& dir) { s_appDir = QDir(dir).absolutePath(); }
