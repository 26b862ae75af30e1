/*
 * Runs the lookups that fill combo boxes, choose default records, price goods for a customer and
 * list suppliers and customers, by writing rows with execSql and comparing what comes back. The
 * fixture sets the login globals and csShtc before each test. Some lookups depend on such globals,
 * selKhSn included, so a test has to set them before the call. Many expected lists also contain
 * built-in rows coded 100001, so changing that starting data changes the results here.
 */
#include "../support/program_folder.h"
#include "../support/shorthands.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/settings.h"
#include "platform/ui/widgets.h"

#include <gtest/gtest.h>
#include <stdexcept>

using testing_support::DbTest;

namespace {

using testing_support::u;

// Keeps blank entries and display order, so a comparison also checks where an extra item was
// placed.
QStringList itemsOf(const QComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

// Reads the code behind each row; the extra items the fillers add show up here as -1.
QStringList codesOf(const ui::ComboBoxSn& box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemSn(i);
    return out;
}

class Lookups : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        loginAName = u("小王");
        // This user is named in ck_asn of warehouse 100002 in PartyListsBoundToWarehouses, which
        // decides the parties listed there.
        loginASn = u("100005");
        // Must differ from adminRoleSn(), because that role lifts the warehouse restriction.
        loginRSn = u("100002");
        // Empty means the party lists are not restricted by warehouse; "True" turns the
        // restriction on.
        csShtc.clear();
    }
    static void addUser(const char* sn, const char* name)
    {
        execSql(u("insert into jxc_user (u_sn,u_name) values (?,?)"), {{QString(), u(sn)}, {QString(), u(name)}});
    }
};

TEST_F(Lookups, ComboFillersPlaceTheirExtraItems)
{
    execSql(u("insert into jxc_dept (de_sn,de_name) values ('100002','门市部')"));
    QComboBox plain;
    fillComboBox(plain, u("jxc_dept"), u("de_name"), u("全部"), u("1"), u("id"));
    // The blank entry comes first and the extra item second, followed by the rows in id order.
    EXPECT_EQ(itemsOf(plain), (QStringList{u(""), u("全部"), u("默认部门"), u("门市部")}));
    // This variant swaps the two leading entries. Refilling the same box also shows that old items
    // are dropped: four remain, not eight.
    fillCxComboBox(plain, u("jxc_dept"), u("de_name"), u("全部"), u("1"), u("de_sn desc"));
    EXPECT_EQ(itemsOf(plain), (QStringList{u("全部"), u(""), u("门市部"), u("默认部门")}));

    ui::ComboBoxSn box;
    fillComboBoxSn(box, u("jxc_dept"), u("de_name"), u("id"), u("de_sn"));
    // Without an extra text there is neither a blank nor a -1 entry, only the rows.
    EXPECT_EQ(codesOf(box), (QStringList{u("100001"), u("100002")}));
    fillCxComboBoxSn(box, u("jxc_dept"), u("de_name"), u("所有部门"), u("id"), u("de_sn"));
    EXPECT_EQ(codesOf(box), (QStringList{u("-1"), u("100001"), u("100002")}));
    EXPECT_EQ(box.itemText(0), u("所有部门"));

    // The trailing item needs a condition as well.
    fillCxComboBoxSnWhere(box, u("jxc_dept"), u("de_name"), u("添加新部门..."), QString(), u("id"), u("de_sn"));
    EXPECT_EQ(codesOf(box), (QStringList{u("100001"), u("100002")}));
    // The condition 1=1 filters nothing out, so both departments stay and the extra item is
    // appended with code -1.
    fillCxComboBoxSnWhere(box, u("jxc_dept"), u("de_name"), u("添加新部门..."), u("where 1=1"), u("id"), u("de_sn"));
    EXPECT_EQ(codesOf(box), (QStringList{u("100001"), u("100002"), u("-1")}));
    EXPECT_EQ(box.itemText(2), u("添加新部门..."));

    // Here the extra item leads, and the condition still filters the rows: 100001 is dropped,
    // leaving -1 and 100002.
    fillCxComboBoxSnAll(box, u("jxc_dept"), u("de_name"), u("全部"), u("where de_sn<>'100001'"), u("id"), u("de_sn"));
    EXPECT_EQ(codesOf(box), (QStringList{u("-1"), u("100002")}));
    EXPECT_EQ(getCxComboSn(box, 1), u("100002"));
    EXPECT_EQ(getComboSn(box, 0), u("-1"));
    // Qt reports -1 as the current index when nothing is selected, so a caller has to check for a
    // selection before asking for the code.
    EXPECT_THROW(getCxComboSn(box, -1), std::out_of_range);
    // The box holds two items, so index 2 is the first one past the end.
    EXPECT_THROW(getComboSn(box, 2), std::out_of_range);
    // The shared query must be closed again once the fillers are done with it.
    EXPECT_FALSE(DM().QueryTmp.active());
}

TEST_F(Lookups, SalespersonsOfTheCustomerComeFirst)
{
    // Added out of code order, so the expected lists show sorting by code and not by insertion.
    addUser("100003", "丙");
    addUser("100002", "乙");
    addUser("100004", "丁");
    selKhSn = u("100001");
    ui::ComboBoxSn box;

    // The customer's own salespersons move to the front but are sorted by code among themselves:
    // the stored 100003,100001 comes out as 100001, 100003. The others follow, then the "none"
    // item with code -1.
    execSql(u("update jxc_khxx set kh_usn='100003,100001,'"));
    fillYwyComboBox(box, u("u_name"), u("u_sn"), u("无"));
    EXPECT_EQ(codesOf(box), (QStringList{u("100001"), u("100003"), u("100002"), u("100004"), u("-1")}));
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.itemText(0), u("默认员工"));

    // With no salespersons on the customer the list is plainly by code, and a null "none" text
    // leaves out the -1 item.
    execSql(u("update jxc_khxx set kh_usn=''"));
    fillYwyComboBox(box, u("u_name"), u("u_sn"), QString());
    EXPECT_EQ(codesOf(box), (QStringList{u("100001"), u("100002"), u("100003"), u("100004")}));

    fillJsfsComboBox(box, u("xs"));
    EXPECT_EQ(itemsOf(box), (QStringList{u("按实付款结算"), u("余款记入应收帐")}));
    EXPECT_EQ(codesOf(box), (QStringList{u("1"), u("2")}));
    // The kind changes only the wording of the second item, from receivable for xs to payable for
    // cg.
    fillJsfsComboBox(box, u("cg"));
    EXPECT_EQ(box.itemText(1), u("余款记入应付帐"));
}

TEST_F(Lookups, Defaults)
{
    // A new data file: the built-in rows.
    EXPECT_EQ(getDefaultUserSn(), u("100001"));
    EXPECT_EQ(getDefaultUserName(), u("默认员工"));
    EXPECT_EQ(getDefaultGhsSn(), u("100001"));
    EXPECT_EQ(getDefaultKhName(), u("普通客户"));
    EXPECT_EQ(getDefaultCkName(), u("主仓库"));

    // A staff row without a name stands for "no salesperson".
    addUser("100002", "");
    // The nameless row wins over the built-in 100001 although its code is higher.
    EXPECT_EQ(getDefaultUserSn(), u("100002"));
    EXPECT_EQ(getDefaultUserName(), QString());

    // A disabled default supplier is skipped for the first enabled one by id.
    execSql(u("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_default,ghs_forbid) values ('100002','新华',0,0)"));
    // The new supplier has ghs_default 0, so it can only be chosen through the fallback.
    execSql(u("update jxc_ghsxx set ghs_forbid=1 where ghs_sn='100001'"));
    EXPECT_EQ(getDefaultGhsSn(), u("100002"));
    EXPECT_EQ(getDefaultGhsName(), u("新华"));

    execSql(u("insert into jxc_ckxx (ck_sn,ck_name,ck_default) values ('100002','二号库',1)"));
    // The old default is cleared so that 100002 is the only warehouse marked as default.
    execSql(u("update jxc_ckxx set ck_default=0 where ck_sn='100001'"));
    EXPECT_EQ(getDefaultCkSn(), u("100002"));
    execSql(u("delete from jxc_khxx"));
    // With no customers left the result is empty, so callers must cope with having no default.
    EXPECT_EQ(getDefaultKhSn(), QString());
}

TEST_F(Lookups, RecordExistsAndImportCatalogue)
{
    EXPECT_TRUE(isRecExists(u("jxc_zone"), u("z_name"), u("where z_sn='100001'")));
    EXPECT_FALSE(isRecExists(u("jxc_zone"), u("z_name"), u("where z_sn='999999'")));
    execSql(u("update jxc_zone set z_name='' where z_sn='100001'"));
    EXPECT_FALSE(isRecExists(u("jxc_zone"), u("z_name"), u("where z_sn='100001'")));   // empty counts as absent

    EXPECT_EQ(getImportFieldId(u("联系人"), u("jxc_ghsxx")), u("ghs_lxr"));
    // A quote in the heading is just text that matches nothing; it must not break the query.
    EXPECT_EQ(getImportFieldId(u("联系人'"), u("jxc_ghsxx")), QString());
    // The heading is looked up per table, so one known for suppliers gives nothing for goods.
    EXPECT_EQ(getImportFieldId(u("联系人"), u("jxc_goods")), QString());
}

TEST_F(Lookups, AddZone)
{
    addZone(u("省会地区"));
    addZone(QString());
    EXPECT_EQ(getSqlValue(u("select count(*) from jxc_zone")), u("3"));
    addZone(u("江北 O'Neil"));
    // The code continues after the three zones counted above. z_jm takes the initials JB from 江北,
    // then the Latin letters in capitals, without the space and the apostrophe.
    EXPECT_EQ(getSqlValue(u("select z_sn||'/'||z_jm from jxc_zone where z_name=?"), {{QString(), u("江北 O'Neil")}}),
              u("100004/JBONEIL"));
}

TEST_F(Lookups, CustomerPrices)
{
    // The prices all differ, so each result tells which column it came from.
    execSql(u("insert into jxc_goods (g_sn,g_sj,g_sj2,g_sj5) values ('70000001',12,10.5,9)"));
    execSql(u("insert into jxc_khxx (kh_sn,kt_sn,kh_forbid) values ('100002','1002',0),('100003','1006',0),('100004','',0)"));
    struct Case { const char* kh; const char* price; };
    const Case cases[] = {
        {"100001", "12"},     // type 1000: preset price
        {"100002", "10.5"},   // type 1002: g_sj2
        {"100003", "12"},     // a type beyond the five price levels sells at the preset price
        {"100004", "12"},     // no type
        {"100099", "12"},     // no such customer
    };
    for (const auto& c : cases)
        EXPECT_EQ(getKhPrice(u(c.kh), u("70000001")), u(c.price)) << c.kh;
    // Unknown goods are priced "0", not empty.
    EXPECT_EQ(getKhPrice(u("100002"), u("nosuch")), u("0"));

    // Its latest audited sale wins; pending sales do not count.
    execSql(u("insert into jxc_lsxsd (gl_djh,kh_sn,ls_status) values ('XS16030510001','100002',1),('XS16030510002','100002',0)"));
    // The pending sale has the higher number and the price 7, so getting 8.5 shows that the status
    // is checked before the latest sale is taken. It also beats the 10.5 of the customer's type.
    execSql(u("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj) values ('XS16030510001','70000001',8.5),('XS16030510002','70000001',7)"));
    EXPECT_EQ(getKhPrice(u("100002"), u("70000001")), u("8.5"));

    EXPECT_EQ(getKhType(u("100002")), u("1002"));
    // An unknown customer counts as type 1000, which agrees with the preset price 100099 got
    // above.
    EXPECT_EQ(getKhType(u("100099")), u("1000"));
}

TEST_F(Lookups, PartyListsBoundToWarehouses)
{
    // ck_asn holds user codes, each followed by a comma. The logged-in 100005 belongs to warehouse
    // 100002, and 100003 is another user's.
    execSql(u("insert into jxc_ckxx (ck_sn,ck_name,ck_asn) values ('100002','二号库','100005,'),('100003','三号库','100007,')"));
    // Supplier 100004 is disabled and must stay out of every list below, whatever the restriction.
    execSql(u("insert into jxc_ghsxx (ghs_sn,ghs_forbid,ck_sn) values ('100002',0,'100002'),('100003',0,'100003'),('100004',1,'-1')"));
    execSql(u("insert into jxc_khxx (kh_sn,kt_sn,kh_forbid,ck_sn) values ('100002','1001',0,'100002'),('100003','1001',0,'100003'),"
              "('100004','9999',0,'-1')"));
    // Walks the shared dataset itself, so its cursor is at the end afterwards.
    auto codes = [](const char* q, const char* field) {
        auto& ds = DM().Q(u(q));
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(u(field)).asString();
        return out;
    };

    openGhsxxByCk();
    EXPECT_EQ(codes("Q_Ghsxx", "ghs_sn"), (QStringList{u("100001"), u("100002"), u("100003")}));
    openKhxxByCk();   // a customer whose type row is missing is not listed
    EXPECT_EQ(codes("Q_Khxx", "kh_sn"), (QStringList{u("100001"), u("100002"), u("100003")}));
    EXPECT_EQ(DM().Q(u("Q_Khxx")).fieldByName(u("ktname")).asString(), u("一级"));

    // Now supplier and customer 100003 drop out, since their warehouse does not name the logged-in
    // user.
    csShtc = u("True");
    openGhsxxByCk();
    EXPECT_EQ(codes("Q_Ghsxx", "ghs_sn"), (QStringList{u("100001"), u("100002")}));
    openKhxxByCk();
    EXPECT_EQ(codes("Q_Khxx", "kh_sn"), (QStringList{u("100001"), u("100002")}));
    openKhxx();   // reopens with the SQL it holds
    EXPECT_EQ(codes("Q_Khxx", "kh_sn"), (QStringList{u("100001"), u("100002")}));

    // csShtc is still "True" here; the administrator role alone brings supplier 100003 back.
    loginRSn = adminRoleSn();
    openGhsxxByCk();
    EXPECT_EQ(codes("Q_Ghsxx", "ghs_sn"), (QStringList{u("100001"), u("100002"), u("100003")}));

    // Takes away the SQL the last by-warehouse call left, so that the next open cannot reuse it.
    DM().Q(u("Q_Ghsxx")).setSql(QString());
    openGhsxx();   // the design-time list
    EXPECT_EQ(codes("Q_Ghsxx", "ghs_sn"), (QStringList{u("100001"), u("100002"), u("100003")}));
}

} // namespace
