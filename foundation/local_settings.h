#pragma once
#include <QString>

// The program's own settings, kept beside it in "<program folder>/jxc.ini" rather than
// in the data file, whose settings tables the point-of-sale program reads.
QString localSettingsFile();

// The SMS provider's gateway address, as typed in the SMS settings; "" until the shop
// fills it in. loadSmsPara reads it with the other SMS settings.
extern QString smsGateway;
void loadSmsGateway();
// Stores the address (trimmed) in the settings file and in smsGateway; throws when
// the file cannot be written.
void saveSmsGateway(const QString& address);
