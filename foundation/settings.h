#pragma once
#include <QString>

// Settings globals, loaded by loadSysPara from the first row of each settings table
// (every global of a table empty when it has no row). Values are the column's text:
// a bit reads "True"/"False", a number its plain form, NULL "".

// jxc_company
extern QString companyName, companyTele, companyAddress, companyJc;

// jxc_xtcs
extern QString csCgdj, csXsdj, csXgdj, csKc, csYsdh, csSpbh, csHcj, csCt, csXt, csShdj, csXjyh,
    csDjrq, csDjzddy, csTmzdsc, csTmscff, csKp, csHs, csSpck, csSprk, csLsj, csSms, csTax, csDbdj,
    csJhzk, csZdzk, csHt, csKddy, csCgje, csXsje, csDjsh, csBarunique, csZerocost, csShtc, csCgyh,
    csXsyh, csXsjgts, csActivatets, csActivate, csEmploy;

// jxc_backup: hours between automatic backups; the two flags with "True" turned into "1".
extern int backSj;
extern QString backAuto, backExit;

// jxc_jfsz (points rules)
extern QString jfJfgz, jfMfje, jfDjjf, jfJsrjf, jfJsrjl, jfDbjf, jfDbrq1, jfDbrq2, jfSrjflx, jfSrjfbs,
    jfSrjfts, jfYelj, jfHysk, jfQchy, jfXgxf, jfIck, jfIcktype;

// jxc_smscs (SMS gateway): signature, account, password, top-up and consumption templates.
extern QString smsSign, smsUser, smsPwd, smsCzNote, smsXfNote;

// Derived by loadSysPara.
extern QString curZtName;                    // name of the current account set
extern bool qxShowCbj, qxModiDate, qxShowSj; // may see cost prices, change dates, see sale prices
extern QString fr3Spxs, fr3Xsth, fr3Kcdb, fr3Kcpd;   // templates of sales slip, customer return, transfer, stock-take

// Reloads every settings global, the price rights and the template choices, then the SMS settings.
void loadSysPara();
// Empties the system settings (cs...) again, as before the first load.
void clearSysPara();
void loadSmsPara();

// A flag is off for "", "0" and "False" (exactly; "false" is on).
bool isParaTrue(const QString& text);
