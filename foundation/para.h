#pragma once
#include <QString>

// Product information: fixed texts of this program, filled by setProductInfo.
extern QString prodWeb;
extern QString prodContact;
extern QString prodCompanyName;
extern QString prodCompanyJc;
extern QString prodBrand;
extern QString prodVersion;
void setProductInfo();

// The program's own folder, with a trailing "/"; data/, report/, skinfiles/ ... are beside it.
QString appDir();
// Tests point the program at a temporary folder.
void setAppDir(const QString& dir);
