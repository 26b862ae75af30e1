#pragma once
#include <QString>

// The membership scheme: member grades (jxc_hyfl), stored-value schemes (jxc_hyyh)
// and the one row of points settings (jxc_jfsz). The rows coded "100001" are built in.

struct HyflRow {
    QString name;     // stored form
    double zk = 1;    // discount rate
    double jfxx = 0;  // points band
    double jfsx = 0;
};
// Appends a grade under a new code; returns the code.
QString addHyfl(const HyflRow& r);
void modifyHyfl(const QString& hlSn, const HyflRow& r);
void deleteHyfl(const QString& hlSn);

struct HyyhRow {
    QString name;     // stored form
    int zl = 0;       // 0 deposit bonus, 1 consumption turned into cash
    double yh1 = 1;   // kind 0: factor
    double yh2 = 0;   // kind 1: accumulated consumption
    double yh3 = 0;   // kind 1: cash granted
};
// The kind's text and the generated description of a scheme.
QString hyyhKindName(int zl);
QString hyyhNote(const HyyhRow& r);
QString addHyyh(const HyyhRow& r);
void modifyHyyh(const QString& hhSn, const HyyhRow& r);
void deleteHyyh(const QString& hhSn);

// True when a member has the grade / the scheme.
bool hyflInUse(const QString& hlSn);
bool hyyhInUse(const QString& hhSn);

struct JfszRow {
    int jfgz = 1;         // 0 points on top-up, 1 points on consumption
    int mfje = 0;         // amount per point, 0 no points
    int dbjf = 0;         // multiple of points in the period (0 none)
    QString dbrq1, dbrq2; // the period, "yyyy-MM-dd"; stored empty when dbjf is 0
    int srjflx = 0;       // birthday rule: 0 on the day, 1 around it
    int srjfbs = 0;       // multiple for birthdays
    int srjfts = 0;       // days around the birthday
    bool yelj = false;    // carry the remainder to the next time
};
// Writes the single points row (made when the table is empty); the other columns
// stay. The caller reloads the settings globals.
void saveJfsz(const JfszRow& r);
