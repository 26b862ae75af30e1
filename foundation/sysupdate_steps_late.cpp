// The upgrade steps from February 2014 on: backup and point-of-sale settings,
// expenses, departments, express companies, contracts, SMS, goods loans,
// rights and warehouse binding of parties.
#include "foundation/sysupdate_impl.h"
#include "foundation/sysupdate_steps.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"

using namespace sysupdate;

namespace {

// A step that adds one settings column when it is missing and sets it on the row.
void settingsColumn(const char* column, const char* type, const char* value)
{
    const QString col = QString::fromLatin1(column);
    // A settings table rebuilt by an earlier step may already have the column. Returning here
    // keeps the value it holds from being reset.
    if (probe(QStringLiteral("select %1 from jxc_xtcs").arg(col)))
        return;
    // Joins name and type into one definition, such as 'cs_ht bit'. The array is named because
    // addColumns gets only a pointer into it.
    const QByteArray spec = QByteArray(column) + ' ' + type;
    addColumns(QStringLiteral("jxc_xtcs"), {spec.constData()});
    // The value goes into the statement as SQL text, so a caller passes a literal: "0" for a
    // number, and a text value would need its own quotes.
    execSql(QStringLiteral("update jxc_xtcs set %1=%2").arg(col, QString::fromLatin1(value)));
}

} // namespace

void fillZoneShortCodes()
{
    // Called by step20140101 once z_jm exists. It writes every region, so a code already entered
    // is replaced.
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select * from jxc_zone order by id"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        // getPyJm takes the pinyin initial of each character, so 北京 becomes BJ.
        const QString code = getPyJm(q.fieldByName(QStringLiteral("z_name")).asString().trimmed());
        // Updates by id, because two regions may have the same name.
        execSql(QStringLiteral("update jxc_zone set z_jm=? where id=?"),
                {{QString(), code}, {QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    }
}

void step20140208()
{
    // As in the steps below, the probe keeps a second run from putting the shop's own setting back
    // to its starting value.
    if (probe(QStringLiteral("select back_days from jxc_backup")))
        return;
    addColumns(QStringLiteral("jxc_backup"), {"back_days int"});
    exec("update jxc_backup set back_days=0");
}

void step20140209()
{
    if (probe(QStringLiteral("select pos_kxjk from jxc_poscs")))
        return;
    addColumns(QStringLiteral("jxc_poscs"), {"pos_kxjk int"});
    exec("update jxc_poscs set pos_kxjk=0");
}

void step20140212()
{
    if (probe(QStringLiteral("select fy_flag from jxc_yyfy")))
        return;
    // Both columns stay NULL for now; step20140218 derives fy_flag from fy_sc.
    addColumns(QStringLiteral("jxc_yyfy"), {"gl_djh varchar (16)", "fy_flag varchar (1)"});
}

void step20140213()
{
    if (probe(QStringLiteral("select ls_yffs from jxc_lsxsd")))
        return;
    addColumns(QStringLiteral("jxc_lsxsd"), {"ls_yffs varchar (16)"});
    exec("update jxc_lsxsd set ls_yffs=''");
    addColumns(QStringLiteral("jxc_jhd"), {"j_yf", "j_bzf", "j_yffs varchar (16)"});
    exec("update jxc_jhd set j_yffs='',j_yf=0,j_bzf=0");
}

void step20140214()
{
    // xj_ljje stands for the whole step. Without the return, every expense would go back to
    // department 100001 and to 现金.
    if (probe(QStringLiteral("select xj_ljje from jxc_xjyh")))
        return;
    recreateKeeping(QStringLiteral("jxc_dept"));
    addColumns(QStringLiteral("jxc_xjyh"), {"xj_ljje", "xj_chk varchar (1)"});
    exec("update jxc_xjyh set xj_ljje=xj_je,xj_chk='1'");
    addColumns(QStringLiteral("jxc_yyfy"), {"de_sn varchar (8)", "fy_kmmc varchar (64)", "fy_chk varchar (1)"});
    // Expenses already entered are marked '1' in fy_chk and booked to cash, much as the first step
    // treated old documents.
    exec("update jxc_yyfy set de_sn='100001',fy_chk='1',fy_kmmc='现金'");
}

// The shop's express companies stay; the default ones it lacks are added.
void step20140215() { recreateAddingDefaults(QStringLiteral("jxc_kdgs"), QStringLiteral("kg_sn"), QStringLiteral("kg_name")); }

void step20140218()
{
    // contracts of a layout without the document number get an empty one, as the next step gives them
    recreateKeeping(QStringLiteral("jxc_htgl"), {{"gl_djh", "''"}});
    recreateSettings(QStringLiteral("jxc_ftpcs"));
    // The flag follows the category text: 费用 gives '1', 收入 gives '2', and a row with another
    // category keeps the flag it has. Repeating the two updates changes nothing, so they need no
    // probe.
    exec("update jxc_yyfy set fy_flag='1' where fy_sc='费用'");
    exec("update jxc_yyfy set fy_flag='2' where fy_sc='收入'");
}

void step20140219()
{
    // The three parts of this step are checked one by one, since a file can have ht_sn and still
    // lack cs_ht or the contract's document number.
    if (!probe(QStringLiteral("select ht_sn from jxc_jhd"))) {
        recreateKeeping(QStringLiteral("jxc_sms"));
        recreateKeeping(QStringLiteral("jxc_smshy"));
        recreateSettings(QStringLiteral("jxc_smscs"));
        addColumns(QStringLiteral("jxc_jhd"), {"ht_sn varchar (8)"});
        exec("update jxc_jhd set ht_sn=''");
        addColumns(QStringLiteral("jxc_lsxsd"), {"ht_sn varchar (8)"});
        exec("update jxc_lsxsd set ht_sn=''");
    }
    settingsColumn("cs_ht", "bit", "0");
    // Where step20140218 has rebuilt the contracts the column is already there, and skipping the
    // update keeps the numbers it holds.
    if (!probe(QStringLiteral("select gl_djh from jxc_htgl"))) {
        addColumns(QStringLiteral("jxc_htgl"), {"gl_djh varchar (16)"});
        exec("update jxc_htgl set gl_djh=''");
    }
}

void step20150219()
{
    if (probe(QStringLiteral("select ls_qxsl from jxc_lsxssp")))
        return;
    recreateKeeping(QStringLiteral("jxc_khjh"));
    recreateKeeping(QStringLiteral("jxc_khjhsp"));
    // If either column exists, Fail throws before the update and the savepoint drops the group, so
    // SMS and tax settings already made are kept.
    ignoringErrors([] {
        addColumns(QStringLiteral("jxc_xtcs"), {"cs_sms bit", "cs_tax numeric(28,6)"}, Existing::Fail);
        exec("update jxc_xtcs set cs_sms=0,cs_tax=0");
    });
    // A group of its own, so that a failure above does not undo these columns. No update follows,
    // so columns already there can simply be skipped.
    ignoringErrors([] {
        addColumns(QStringLiteral("jxc_smscs"), {"sms_cznote nvarchar (250)", "sms_xfnote nvarchar (250)"});
        addColumns(QStringLiteral("jxc_smshy"), {"sms_rq varchar (32)", "sms_note nvarchar (250)"});
    });
    addColumns(QStringLiteral("jxc_lsxssp"), {"ls_qxsl"});
    exec("update jxc_lsxssp set ls_qxsl=0");
    addColumns(QStringLiteral("jxc_jhsp"), {"jh_qxsl"});
    exec("update jxc_jhsp set jh_qxsl=0");
    addColumns(QStringLiteral("jxc_goodslist"), {"gl_qxsl"});
    exec("update jxc_goodslist set gl_qxsl=0");
}

void step20150220() { settingsColumn("cs_zdzk", "numeric(28,6)", "0"); }

void step20150221()
{
    // cs_djrq also answers for jxc_poshb, which is rebuilt only together with it.
    if (probe(QStringLiteral("select cs_djrq from jxc_xtcs")))
        return;
    recreateKeeping(QStringLiteral("jxc_poshb"));
    addColumns(QStringLiteral("jxc_xtcs"), {"cs_djrq int"});
    exec("update jxc_xtcs set cs_djrq=0");
}

void step20150224()
{
    // one new right at the end of the purchasing and sales strings, granted to every
    // role but the administrator's, whose strings are all '1' already
    exec("update jxc_role set cggl=cggl||'1',xsgl=xsgl||'1' where r_sn<>'100001'");
}

void step20150225()
{
    if (probe(QStringLiteral("select pp_kd from jxc_posprint")))
        return;
    addColumns(QStringLiteral("jxc_posprint"), {"pp_kd int"});
    exec("update jxc_posprint set pp_kd=1");
}

void step20150226() { recreateAddingDefaults(QStringLiteral("jxc_kdgs"), QStringLiteral("kg_sn"), QStringLiteral("kg_name")); }

void step20150227() { settingsColumn("cs_hcj", "bit", "0"); }

void step20150228()
{
    // Unlike step20140102, this step gives the lines already there no id2: on old returns it stays
    // NULL.
    if (probe(QStringLiteral("select id2 from jxc_thsp")))
        return;
    addColumns(QStringLiteral("jxc_thsp"), {"id2 int"});
    addColumns(QStringLiteral("jxc_xsthsp"), {"id2 int"});
}

void step20150305()
{
    // The supplier table answers for the customer table too, as both get their columns in this one
    // step.
    if (probe(QStringLiteral("select ck_sn from jxc_ghsxx")))
        return;
    addColumns(QStringLiteral("jxc_ghsxx"), {"ck_sn varchar (8)", "ck_name nvarchar (64)"});
    // Parties already entered are tied to no single warehouse: they get '-1' with the name 所有仓库,
    // all warehouses.
    exec("update jxc_ghsxx set ck_sn='-1',ck_name='所有仓库'");
    addColumns(QStringLiteral("jxc_khxx"), {"ck_sn varchar (8)", "ck_name nvarchar (64)"});
    exec("update jxc_khxx set ck_sn='-1',ck_name='所有仓库'");
}

const std::vector<sysupdate::Step>& sysupdate::steps()
{
    // The list is built once and lives until the program ends, so the reference returned stays
    // valid. A new step goes at the end with a later date. The date of an existing entry must not
    // change, because data files record it to show which steps they have had.
    static const std::vector<Step> all = {
        {"2013-10-31", step20131031}, {"2013-12-08", step20131208}, {"2013-12-15", step20131215},
        {"2013-12-18", step20131218}, {"2014-01-01", step20140101}, {"2014-01-02", step20140102},
        {"2014-01-04", step20140104}, {"2014-02-08", step20140208}, {"2014-02-09", step20140209},
        {"2014-02-12", step20140212}, {"2014-02-13", step20140213}, {"2014-02-14", step20140214},
        {"2014-02-15", step20140215}, {"2014-02-18", step20140218}, {"2014-02-19", step20140219},
        {"2015-02-19", step20150219}, {"2015-02-20", step20150220}, {"2015-02-21", step20150221},
        {"2015-02-24", step20150224}, {"2015-02-25", step20150225}, {"2015-02-26", step20150226},
        {"2015-02-27", step20150227}, {"2015-02-28", step20150228}, {"2015-03-05", step20150305},
    };
    return all;
}

// Reads the login name at the moment of the call, so the operator must be logged in before the
// first step runs.
QString sysupdate::currentOperator() { return loginAName; }
