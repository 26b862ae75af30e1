/*
 * Keeps the SMS gateway address in an INI file and mirrors it, trimmed, in the global smsGateway.
 */
#include "foundation/local_settings.h"
#include "foundation/para.h"

#include <QSettings>
#include <stdexcept>

QString smsGateway;

namespace {
const char* const kGatewayKey = "sms/gateway";
} // namespace

QString localSettingsFile() { return appDir() + QStringLiteral("jxc.ini"); }

void loadSmsGateway()
{
    smsGateway = QSettings(localSettingsFile(), QSettings::IniFormat).value(QLatin1String(kGatewayKey)).toString().trimmed();
}

void saveSmsGateway(const QString& address)
{
    const QString a = address.trimmed();
    QSettings s(localSettingsFile(), QSettings::IniFormat);
    s.setValue(QLatin1String(kGatewayKey), a);
    // Writes now rather than later, so that status() can report a failure; smsGateway then keeps
    // its former value.
    s.sync();
    if (s.status() != QSettings::NoError)
        throw std::runtime_error((QStringLiteral("无法保存设置文件：") + localSettingsFile()).toStdString());
    smsGateway = a;
}
