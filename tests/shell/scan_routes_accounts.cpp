// The routes to the money windows' questions and notices (collections and payments, cash and
// bank, expenses, fixed assets) and the customer documents' (loans, quotations, contracts,
// parcels, SMS).
#include "scan_walk.h"

#include "../support/local_servers.h"
#include "customerdocs/htgl_post.h"
#include "customerdocs/tf_sms_send.h"
#include "foundation/globals.h"
#include "foundation/members.h"
#include "foundation/settings.h"
#include "platform/sys/shellopen.h"
#include "retail/dhzp_post.h"

#include <QDir>
#include <QFile>
#include <QPair>
#include <QTemporaryDir>
#include <memory>

namespace shell_test {

std::vector<ScanRoute> accountsScanRoutes()
{
    const auto S = [](const char* s) { return QString::fromUtf8(s); };
    // the SMS gateway, on this machine, as each route has it answer
    const auto gateway = std::make_shared<testing_support::HttpTestServer>();
    // a contract's attachment on this machine
    const auto files = std::make_shared<QTemporaryDir>();
    const QString attachment = files->filePath(S("合同.txt"));
    {
        QFile f(attachment);
        if (f.open(QIODevice::WriteOnly))
            f.write("contract");
    }
    // an FTP server on this machine for the contracts' attachments, where it can run
    const auto ftp = std::make_shared<testing_support::FtpTestServer>();
    const bool ftpUp = QDir(files->path()).mkpath(S("ftp/htfiles")) &&
                       ftp->start(files->filePath(S("ftp")), S("shop"), S("secret"));
    // the settings the routes change, as the file the next part starts from holds them
    // (the attachment's folder is kept as long as the routes are)
    const QStringList settings = {csZerocost, csBarunique, csKddy, csCgyh, smsSign, smsUser, smsPwd, loginRSn, loginASn};
    const int smsTimeout = TF_Sms_Send::timeoutSeconds();
    const auto login = [rSn = loginRSn, aSn = loginASn, cgyh = csCgyh] {
        loginRSn = rSn;
        loginASn = aSn;
        csCgyh = cgyh;
    };
    const auto restore = [settings, smsTimeout, files] {
        QString* const kept[] = {&csZerocost, &csBarunique, &csKddy, &csCgyh, &smsSign, &smsUser, &smsPwd, &loginRSn, &loginASn};
        for (int i = 0; i < settings.size(); ++i)
            *kept[i] = settings.at(i);
        TF_Sms_Send::setGatewayBase(QString());
        TF_Sms_Send::setTimeoutSeconds(smsTimeout);
    };
    // the steps that add the member 赵一 to an SMS batch, and those that start a contract
    // with the supplier 文艺出版社
    const QStringList addMember = {S("添加会员"), S("@赵一"), S("确定(F5)")};
    const QStringList newContract = {S("增加"), S("^btnSeleGhs"), S("@文艺出版社"), S("确定(F5)")};
    std::vector<ScanRoute> routes = {
        // a collection audited, then changed and deleted
        {.window = S("TF_Ysksk"),
         .steps = {S("@SK26121510001"), S("审核"), S("?是"), S("@SK26121510001"), S("修改"), S("删除")},
         .raises = S("该单据已审核，不能删除！")},
        // an expense type added under a name there is already
        {.window = S("TF_Fylx"), .steps = {S("增加"), S("tname=办公费"), S("确定")},
         .raises = S("类型已经存在，不能加入！")},
        // an account added without its type, and under a name there is already
        {.window = S("TF_Yhzh"),
         .steps = {S("增加"), S("tname=工行帐号"), S("保存"), S("tname=农行帐号"), S("ttype=工行"), S("保存")},
         .raises = S("账户名称或账户类型不能重复！")},
        // the opening balance of the cash account, which has business
        {.window = S("TF_Yhzh"), .steps = {S("@现金"), S("期初金额")}, .raises = S("建立期初帐将会改变该账户的余额，")},
        // a transfer of nothing, then of more than the account holds
        {.window = S("TF_Xjyh"),
         .steps = {S("银行转账"), S("comYhzh1=农行"), S("tfyje=-5"), S("确定"), S("tfyje=999999"), S("确定")},
         .raises = S("转出的金额不能大于出款账户中的金额！")},
        // a receipt another document made changed; the journal computed again
        {.window = S("TF_Xjyh"), .steps = {S("#现金银行"), S("@JK26121510001"), S("修改")},
         .raises = S("只能修改出款和入款信息！")},
        {.window = S("TF_Xjyh"), .steps = {S("重新计算"), S("?是")}, .raises = S("重新计算完成！")},
        // a fixed asset added, then the opening asked for
        {.window = S("TF_Gdzc"), .steps = {S("资产增加"), S("tfyje=100"), S("增加"), S("期初建账")},
         .raises = S("固定资产已经存在资产增加或减少或期初资产，不能再期初建账！")},
        // collecting on the summary; the balances computed again
        {.window = S("TF_Yskgl"), .steps = {S("汇总表"), S("销售收款")}, .raises = S("收款只能在“明细表”进行！")},
        {.window = S("TF_Yskgl"), .steps = {S("重新计算"), S("确定(F5)"), S("?是")}, .raises = S("重新计算完成！")},
        // with collections per document on: collecting in the fee summary; a collection
        // that clears a sale's debt for another sum, and one dated before the sale
        {.window = S("TF_WlzwKh"), .steps = {S("#客户所有单据"), S("费用汇总表"), S("销售收款")},
         .raises = S("收款只能在单据表进行！"),
         .before = [] {
             seedSql("update jxc_xtcs set cs_zerocost='1',cs_barunique='1',cs_kddy='1'");
             csZerocost = csBarunique = csKddy = QStringLiteral("1");
         }},
        {.window = S("TF_WlzwKh"),
         .steps = {S("tKhName=全部客户"), S("查询(F2)"), S("@XS"), S("销售收款"), S("tje=1"), S("该单据已收款"),
                   S("dateCg=2020-01-01"), S("保存")},
         .raises = S("是否继续保存？")},
        // an expense a gift exchange wrote, taken back in the expenses
        {.window = S("TF_Fyjsr"), .steps = {S("@DH"), S("取消审核")},
         .raises = S("该信息由其他单据生成，不能在此取消审核！"),
         .before = [] {
             // the book the file holds at a cost, from the warehouse that has most of it
             const QString g = getSqlValue(QStringLiteral("select min(g_sn) from jxc_goods where g_sn<>'00000000'"));
             offerGift(g, 10);
             const QString djh = newDhNumber();
             addDhzpGift(djh, g);
             saveDhd(djh, QStringLiteral("100009"),
                     getSqlValue(QStringLiteral("select ck_sn from jxc_kcsp where g_sn=?1 order by kc_sl desc limit 1"), {{QString(), g}}));
         }},
        // a collection on the agricultural bank's account left pending; the accounts with business
        // or in use deleted
        {.window = S("TF_Ysksk"),
         .steps = {S("tKhName1=城南"), S("确定(F5)"), S("增加"), S("确定(F5)"), S("comYhzh=农行"), S("tgsj=5"), S("确定(F5)")},
         .raises = S("收款不能为0！")},
        {.window = S("TF_Xjyh"), .steps = {S("进款"), S("确定(F5)"), S("comYhzh=工行"), S("tfyje=10"), S("确定(F5)")},
         .raises = S("金额必须填写！")},
        {.window = S("TF_Yhzh"), .steps = {S("@工行帐号"), S("删除"), S("@农行帐号"), S("删除")},
         .raises = S("中使用，不能删除！")},
        // the loans: a part given back, then more than is left; the rest sold; the
        // documents' view un-audited
        {.window = S("TF_Khjhgl"),
         .steps = {S("#借货查询"), S("明细表"), S("@JH26121510002"), S("客户还货"), S("tsl=1"), S("确定(F5)"), S("?是"),
                   S("@JH26121510002"), S("客户还货"), S("tsl=2"), S("确定(F5)"), S("退出"),
                   S("借转销售"), S("tsfje=-1"), S("确定(F5)"), S("tsfje=1"), S("确定(F5)"), S("?是"),
                   S("@JH26121510002"), S("客户还货"), S("取消审核")},
         .raises = S("还货数量不能大于剩余数量！")},
        {.window = S("TF_Khjhgl"),
         .steps = {S("#借货查询"), S("单据表"), S("@借货转销售"), S("取消审核"), S("@JH26121510002"), S("取消审核")},
         .raises = S("该借货单已有还货信息，不能取消审核。")},
        // a waybill without its fields, without a company, with a weight and a fee below 0
        {.window = S("TF_Kdddy"),
         .steps = {S("增加"), S("保存"), S("kd_jjr=ab"), S("kd_address=ab"), S("kd_tele=1"), S("kd_sjr=cd"),
                   S("kd_address2=cd"), S("kd_tele2=2"), S("comKdgs=增加新公司"), S("退出"), S("保存"),
                   S("comKdgs=EMS"), S("kd_zl=-1"), S("保存"), S("kd_zl=1"), S("kd_je=-1"), S("保存")},
         .raises = S("运费必须是不小于0的数字，重新输入！")},
        // contracts: one without its party; one whose attachment vanished before the save,
        // then saved with it; opened where nothing shows its kind of file, then with its
        // copy gone; the FTP settings without a password, then a contract saved while the
        // server is down
        {.window = S("TF_Htgl"), .steps = {S("增加"), S("确定(F5)")}, .raises = S("必须选择合同单位！")},
        {.window = S("TF_Htgl"),
         .steps = newContract + QStringList{S("tname=纸张合同二"), S("<") + files->filePath(S("不在了.pdf")), S("^btnPath"),
                                            S("确定(F5)"), S("<") + attachment, S("^btnPath"), S("确定(F5)")},
         .raises = S("合同附件复制失败：")},
        {.window = S("TF_Htgl"), .steps = {S("@纸张合同二"), S("查看"), S("^lfujian")},
         .raises = S("合同附件无法打开：系统中没有能打开这种文件的程序。"),
         .before = [] { sys::setShellOpener([](const QString&) { return false; }); }},
        {.window = S("TF_Htgl"), .steps = {S("@纸张合同二"), S("查看"), S("^lfujian")},
         .raises = S("合同附件不存在，无法打开："),
         .before = [] {
             sys::setShellOpener([](const QString&) { return true; });
             QFile::remove(contractFolder(false) +
                           getSqlValue(QStringLiteral("select ht_fujian from jxc_htgl where ht_name='纸张合同二'")));
         }},
        {.window = S("TF_Htgl_Ftp"),
         .steps = {S("tip=127.0.0.1"), S("tuser=ftp"), S("确定(F5)"), S("tpwd=pw"), S("tport=1"), S("确定(F5)")},
         .raises = S("密码、端口号必须填写！")},
    };
    // where this machine can serve FTP (its port takes more figures than the settings box
    // does: set as the box's 确定 sets it): a contract saved onto the server, then opened
    // while the server is down
    if (ftpUp)
        routes.insert(routes.end(), {
            {.window = S("TF_Htgl"),
             .steps = newContract + QStringList{S("确定(F5)"), S("tname=纸张合同五"), S("<") + attachment, S("^btnPath"),
                                                S("确定(F5)")},
             .raises = S("合同名称必须填写！"),
             .before = [ftp] {
                 saveFtpSettings({QStringLiteral("127.0.0.1"), QStringLiteral("shop"), QStringLiteral("secret"), ftp->port(),
                                  QStringLiteral("htfiles")});
             }},
            {.window = S("TF_Htgl"), .steps = {S("@纸张合同五"), S("查看"), S("^lfujian")}, .raises = S("FTP连接失败！"),
             .before = [ftp] { ftp->stop(); }},
        });
    routes.insert(routes.end(), {
        {.window = S("TF_Htgl"),
         .steps = newContract + QStringList{S("tname=纸张合同三"), S("<") + attachment, S("^btnPath"), S("确定(F5)")},
         .raises = S("合同附件已保存在本机：")},
        // an expense whose department was to be added and was not; its type then in use,
        // renamed, and the expense changed
        {.window = S("TF_Fyjsr"),
         .steps = {S("增加费用"), S("comFy=办公费"), S("tfyje=5"), S("comDept=添加新部门"), S("退出"), S("确定(F5)"),
                   S("comDept=默认部门"), S("确定(F5)")},
         .raises = S("请选择部门！")},
        {.window = S("TF_Fylx"), .steps = {S("@办公费"), S("删除"), S("修改"), S("tname=办公用品"), S("确定")},
         .raises = S("该项目类型已发生业务，不能删除！")},
        {.window = S("TF_Fyjsr"), .steps = {S("#费用及收入"), S("@办公费"), S("修改"), S("确定(F5)")},
         .raises = S("请选择费用类型！")},
        // SMS: none of the members picked, then one added; the text missing, no account, no
        // gateway; a gateway that refuses, then one that takes the message
        {.window = S("TF_Sms"),
         .steps = QStringList{S("退出"), S("添加会员"), S("tkey=赵一"), S("@-赵一"), S("确定(F5)")} + addMember +
                  QStringList{S("发送"), S("tnote=hi"), S("发送"), S("删除")},
         .raises = S("请在“已发短信”界面定义短信参数！"),
         .before = [] {
             seedSql("delete from jxc_smscs");
             seedSql("update jxc_hyxx set hy_mobile='13800000000' where hy_sn='100009'");
             loadSmsPara();
         }},
        {.window = S("TF_Sms_Cs"), .steps = {S("tuser=shop"), S("确定(F5)"), S("tpwd=pw"), S("确定(F5)")},
         .raises = S("密码必须填写！")},
        {.window = S("TF_Sms"), .steps = addMember + QStringList{S("tnote=hi"), S("发送")}, .raises = smsNoGatewayText()},
        {.window = S("TF_Sms"),
         .steps = addMember + QStringList{S("tnote=hi"), S("发送"), S("#已发短信"), S("@赵一"), S("重发短信"), S("?是")},
         .raises = S("短信发送失败：会员“"),
         .before = [gateway] {
             gateway->setDefault({200, "20240101120000,107\n"});
             TF_Sms_Send::setGatewayBase(gateway->url());
             TF_Sms_Send::setTimeoutSeconds(2);
         }},
        {.window = S("TF_Sms"),
         .steps = {S("#已发短信"), S("@赵一"), S("重发短信"), S("?是"), S("@赵一"), S("删除"), S("删除全部")},
         .raises = S("短信发送成功！"), .before = [gateway] { gateway->setDefault({200, "20240101120000,0\n1234567"}); }},
        // a clerk bound to warehouses who has none lends goods
        {.window = S("TF_Khjhgl"), .steps = {S("添加商品")}, .raises = S("请添加仓库信息！"),
         .before = [] {
             TF_Sms_Send::setGatewayBase(QString());
             seedSql("update jxc_xtcs set cs_cgyh='1'");
             csCgyh = QStringLiteral("1");
             loginRSn = loginASn = QStringLiteral("100009");
         }},
        // no employee on file: a collection registered, and one on a sale
        {.window = S("TF_Ysksk"),
         .steps = {S("tKhName1=城南"), S("确定(F5)"), S("增加"), S("tgsj=5"), S("确定(F5)")},
         .raises = S("经办人不能为空！"),
         .before = [login] {
             login();
             seedSql("update jxc_xtcs set cs_cgyh='0'");
             seedSql("delete from jxc_user");
         }},
        {.window = S("TF_WlzwKh"),
         .steps = {S("tKhName=全部客户"), S("查询(F2)"), S("@XS"), S("销售收款"), S("tje=1"), S("保存")},
         .raises = S("经办人不能为空！")},
    });
    // ... and a payment out of the cash, a transfer, an expense, a fixed asset, a contract,
    // a loan
    const QList<QPair<QString, QStringList>> withoutEmployee = {
        {S("TF_Xjyh"), {S("出款"), S("tfyje=5"), S("确定(F5)")}},
        {S("TF_Xjyh"), {S("银行转账"), S("comYhzh1=农行"), S("tfyje=5"), S("确定(F5)")}},
        {S("TF_Fyjsr"), {S("增加费用"), S("tfyje=5"), S("确定(F5)")}},
        {S("TF_Gdzc"), {S("资产增加"), S("tfyje=5"), S("增加(F5)")}},
        {S("TF_Htgl"), newContract + QStringList{S("tname=纸张合同四"), S("确定(F5)")}},
        {S("TF_Khjhgl"), {S("添加商品"), S("加入所选商品"), S("tsl=1"), S("确定(F5)"), S("确定(F5)"), S("保存(F5)")}},
    };
    for (const auto& [window, steps] : withoutEmployee)
        routes.push_back({.window = window, .steps = steps, .raises = S("请选择经办人！")});
    routes.back().before = restore;
    return routes;
}

} // namespace shell_test
