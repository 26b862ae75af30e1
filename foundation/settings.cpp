/*
 * Keeps the program's settings in global variables and fills them from the first row of their
 * tables. loadSysPara drives the load: company data and system settings first, then the price
 * rights and print templates derived from them, then the backup, points and SMS settings. That
 * order matters, because the rights depend on csCgyh and the templates on both the settings and
 * the rights. The table reads share the data module's QuerySelect, so they run one after another,
 * each closing it before the next.
 */
#include "foundation/settings.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/local_settings.h"
#include "foundation/rights.h"

#include <initializer_list>
#include <utility>

QString companyName, companyTele, companyAddress, companyJc;

QString csCgdj, csXsdj, csXgdj, csKc, csYsdh, csSpbh, csHcj, csCt, csXt, csShdj, csXjyh, csDjrq, csDjzddy,
    csTmzdsc, csTmscff, csKp, csHs, csSpck, csSprk, csLsj, csSms, csTax, csDbdj, csJhzk, csZdzk, csHt, csKddy,
    csCgje, csXsje, csDjsh, csBarunique, csZerocost, csShtc, csCgyh, csXsyh, csXsjgts, csActivatets, csActivate,
    csEmploy;

int backSj = 0;
QString backAuto, backExit;

QString jfJfgz, jfMfje, jfDjjf, jfJsrjf, jfJsrjl, jfDbjf, jfDbrq1, jfDbrq2, jfSrjflx, jfSrjfbs, jfSrjfts, jfYelj,
    jfHysk, jfQchy, jfXgxf, jfIck, jfIcktype;

QString smsSign, smsUser, smsPwd, smsCzNote, smsXfNote;

QString curZtName;
bool qxShowCbj = false, qxModiDate = false, qxShowSj = false;
QString fr3Spxs, fr3Xsth, fr3Kcdb;
QString fr3Kcpd = QStringLiteral("kcpdd.fr3");   // the full sheet until the login chooses

namespace {

using Binding = std::pair<QString*, const char*>;

// Reads the first row of a settings table into its globals; all empty without a row.
// QuerySelect is closed afterwards, also when a column is missing.
void readFirstRow(const char* table, std::initializer_list<Binding> bindings)
{
    auto& q = DM().QuerySelect;
    openSelectSql(QStringLiteral("select * from ") + QLatin1String(table));
    try {
        // Taken once before the loop: without a row each global is emptied rather than left with
        // the value of an earlier load.
        const bool none = q.eof();
        // A throw partway leaves the globals earlier in the list already overwritten and the later
        // ones with their old values.
        for (const auto& [global, column] : bindings)
            *global = none ? QString() : q.fieldByName(QLatin1String(column)).asString();
    } catch (...) {
        q.close();
        throw;
    }
    q.close();
}

// Only the exact text "True" is changed; "False" and an empty string pass through as they are, so
// "off" is not turned into "0".
QString trueAsOne(const QString& v) { return v == QLatin1String("True") ? QStringLiteral("1") : v; }

} // namespace

bool isParaTrue(const QString& text)
{
    return !(text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("False"));
}

// The system settings and the columns of jxc_xtcs they are read from.
static std::initializer_list<Binding> xtcsBindings()
{
    // A static list keeps its array for the life of the program.
    static const std::initializer_list<Binding> bindings = {
        {&csCgdj, "cs_cgdj"},       {&csXsdj, "cs_xsdj"},       {&csXgdj, "cs_xgdj"},
        {&csKc, "cs_kc"},           {&csYsdh, "cs_ysdh"},       {&csSpbh, "cs_spbh"},
        {&csHcj, "cs_hcj"},         {&csCt, "cs_ct"},           {&csXt, "cs_xt"},
        {&csShdj, "cs_shdj"},       {&csXjyh, "cs_xjyh"},       {&csDjrq, "cs_djrq"},
        {&csDjzddy, "cs_djzddy"},   {&csTmzdsc, "cs_tmzdsc"},   {&csTmscff, "cs_tmscff"},
        {&csKp, "cs_kp"},           {&csHs, "cs_hs"},           {&csSpck, "cs_spck"},
        {&csSprk, "cs_sprk"},       {&csLsj, "cs_lsj"},         {&csSms, "cs_sms"},
        {&csTax, "cs_tax"},         {&csDbdj, "cs_dbdj"},       {&csJhzk, "cs_jhzk"},
        {&csZdzk, "cs_zdzk"},       {&csHt, "cs_ht"},           {&csKddy, "cs_kddy"},
        {&csCgje, "cs_cgje"},       {&csXsje, "cs_xsje"},       {&csDjsh, "cs_djsh"},
        {&csBarunique, "cs_barunique"}, {&csZerocost, "cs_zerocost"}, {&csShtc, "cs_shtc"},
        {&csCgyh, "cs_cgyh"},       {&csXsyh, "cs_xsyh"},       {&csXsjgts, "cs_xsjgts"},
        {&csActivatets, "cs_activatets"}, {&csActivate, "cs_activate"},
        {&csEmploy, "cs_employ"}};
    // Returning the list copies only a handle to the static array, not the pairs. Loading and
    // clearing both go through it, so a setting added above is covered by both.
    return bindings;
}

// Touches only the globals bound to jxc_xtcs. The price rights and template names derived from
// them keep their values until loadSysPara runs again.
void clearSysPara()
{
    for (const Binding& b : xtcsBindings())
        b.first->clear();
}

// The operator must be logged in first: checkQx looks the rights up with loginRSn and loginASn.
// The results stay in the globals, so a change of operator needs another load.
void loadSysPara()
{
    curZtName = QStringLiteral("雁栖账簿通");

    readFirstRow("jxc_company", {{&companyName, "c_name"},
                                 {&companyTele, "c_tele"},
                                 {&companyAddress, "c_address"},
                                 {&companyJc, "c_jc"}});

    readFirstRow("jxc_xtcs", xtcsBindings());
    // These two never stay empty after a load: an empty column or a missing row gives "0".
    if (csZdzk.isEmpty())
        csZdzk = QStringLiteral("0");
    if (csDjrq.isEmpty())
        csDjrq = QStringLiteral("0");

    // After the system settings: checkQx reads csCgyh.
    qxShowCbj = checkQx(qx::qtcz, qx::qtczShowCbj);
    qxModiDate = checkQx(qx::qtcz, qx::qtczModiDate);
    qxShowSj = checkQx(qx::qtcz, qx::qtczShowSj);

    // Later rules override earlier ones.
    fr3Spxs = QStringLiteral("spxs.fr3");
    fr3Xsth = QStringLiteral("xsth.fr3");
    fr3Kcdb = QStringLiteral("kcdbd.fr3");
    if (isParaTrue(csLsj)) {
        fr3Spxs = QStringLiteral("spxs2.fr3");
        fr3Xsth = QStringLiteral("xsth2.fr3");
    }
    // The cost right counts for the transfer only when csDbdj is not "1"; with "1" the template is
    // kcdbd2.fr3 whatever qxShowCbj holds.
    if (csDbdj == QLatin1String("1"))
        fr3Kcdb = QStringLiteral("kcdbd2.fr3");
    // Prints hold only what the operator may see: a transfer valued at cost, and the
    // stock-take's prices and differences in money, are costs.
    else if (!qxShowCbj)
        fr3Kcdb = QStringLiteral("kcdbd3.fr3");
    fr3Kcpd = qxShowCbj ? QStringLiteral("kcpdd.fr3") : QStringLiteral("kcpdd2.fr3");
    // Must follow the csLsj choice to win over it: with csLsj "1" and no right to sale prices,
    // fr3Spxs goes from spxs.fr3 to spxs2.fr3 and ends as spxs4.fr3.
    if (!qxShowSj) {
        fr3Spxs = QStringLiteral("spxs4.fr3");
        fr3Xsth = QStringLiteral("xsth4.fr3");
    }

    QString sj;
    readFirstRow("jxc_backup", {{&sj, "back_sj"}, {&backAuto, "back_auto"}, {&backExit, "back_exit"}});
    // toInt gives 0 for an empty text and for one that is not a whole number, so "4" becomes 4
    // while "2.5" becomes 0.
    backSj = sj.toInt();
    backAuto = trueAsOne(backAuto);
    backExit = trueAsOne(backExit);

    readFirstRow("jxc_jfsz", {{&jfJfgz, "jf_jfgz"},   {&jfMfje, "jf_mfje"},     {&jfDjjf, "jf_djjf"},
                              {&jfJsrjf, "jf_jsrjf"}, {&jfJsrjl, "jf_jsrjl"},   {&jfDbjf, "jf_dbjf"},
                              {&jfDbrq1, "jf_dbrq1"}, {&jfDbrq2, "jf_dbrq2"},   {&jfSrjflx, "jf_srjflx"},
                              {&jfSrjfbs, "jf_srjfbs"}, {&jfSrjfts, "jf_srjfts"}, {&jfYelj, "jf_yelj"},
                              {&jfHysk, "jf_hysk"},   {&jfQchy, "jf_qchy"},     {&jfXgxf, "jf_xgxf"},
                              {&jfIck, "jf_ick"},     {&jfIcktype, "jf_icktype"}});

    loadSmsPara();
}

// Can also be called alone to refresh the SMS settings; the rights and templates are not touched.
void loadSmsPara()
{
    readFirstRow("jxc_smscs", {{&smsSign, "sms_sign"},
                               {&smsUser, "sms_user"},
                               {&smsPwd, "sms_pwd"},
                               {&smsCzNote, "sms_cznote"},
                               {&smsXfNote, "sms_xfnote"}});
    loadSmsGateway();
}
