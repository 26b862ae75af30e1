// The routes to the system windows' questions and notices (settings, maintenance, clean-up,
// back-up, operators, account sets, reminders, the main window) and the platform's own
// (printing, export).
#include "scan_walk.h"
#include "foundation/para.h"
#include "purchasing/cgjh_post.h"
#include "shell/backup.h"
#include "shell/restore.h"
#include "shell/tf_login.h"
#include "shell/tf_mainform.h"
#include "../support/print_service.h"
#include "../support/program_folder.h"
#include "../support/shorthands.h"

namespace shell_test {

namespace {

using testing_support::u;

// A folder no clerk's file lives in: a backup into it, or a restore from it, fails.
const QString kNoFolder = QStringLiteral("/nonexistent/bak");

// A backup of the file as the part starts from it, for the restores.
QString backupOfTheFile()
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.DAT"));
    if (!QFileInfo::exists(file))
        (void)snapshotDatabase(ADOConn(), file);
    return file;
}

// The operator on duty, as the login leaves him.
void logIn(const QString& name, const QString& sn, const QString& role)
{
    loginAName = name;
    loginASn = sn;
    loginRSn = role;
}
void logInAsAdmin() { logIn(u("admin"), u("100001"), u("100001")); }

// 收银员 in the role 收银, which holds no right of purchasing, and of the other
// operations every right but backing up (12).
void logInAsCashier()
{
    QString other(32, QLatin1Char('1'));
    other[11] = QLatin1Char('0');
    seedSql("update jxc_role set cggl=?1,qtcz=?2 where r_sn='100009'", {QString(32, QLatin1Char('0')), other});
    seedSql("update jxc_admin set r_sn='100009' where a_sn='100009'");
    logIn(u("收银员"), u("100009"), u("100009"));
}

// The account-set registry beside the program, as the installed program has it.
void withRegistry()
{
    const QString registry = appDir() + QStringLiteral("data/codeinfo.dll");
    if (!QFile::exists(registry))
        QFile::copy(testing_support::programDir() + QStringLiteral("data/codeinfo.dll"), registry);
}

// Debian's print service, with no printer added, while the print routes run.
std::unique_ptr<testing_support::LocalPrintService>& printService()
{
    static std::unique_ptr<testing_support::LocalPrintService> service;
    return service;
}

// The main window as the login leaves it, with its first panel.
QWidget* mainWindow()
{
    F_MainForm = new TF_MainForm;
    QObject::connect(F_MainForm, &QObject::destroyed, [] { F_MainForm = nullptr; });
    F_MainForm->formActivate();
    return F_MainForm;
}

} // namespace

std::vector<ScanRoute> shellScanRoutes()
{
    const QString backup = backupOfTheFile();
    return {
        // both data clean-ups, and the stock-in and stock-out steps switched on
        {.window = u("TF_Sjql"), .steps = {u("我对软件很熟悉"), u("确定(F5)"), u("保留基本信息"), u("确定(F6)")},
         .raises = u("是否要删除所有营业数据？")},
        {.window = u("TF_Guide"), .steps = {u("我要清除所有数据"), u("下一步")}, .raises = u("您确定要进行数据清理操做吗？")},
        {.window = u("TF_Guide"), .steps = {u("跳出该步骤"), u("下一步")}, .raises = u("您确定不清除任何数据")},
        {.window = u("TF_Xtcs"), .steps = {u("启用商品入库功能"), u("确定(F5)")}, .raises = u("确认启用商品入库功能吗？")},
        {.window = u("TF_Xtcs"), .steps = {u("启用商品出库功能"), u("确定(F5)")}, .raises = u("确认启用商品出库功能吗？")},
        // with goods receipts switched on, a book scanned into a purchase saved on leaving
        // it and audited, then receipts switched off again
        {.window = u("TF_Xtcs"), .steps = {u("启用商品入库功能"), u("确定(F5)"), u("?是")},
         .raises = u("确认启用商品入库功能吗？")},
        {.window = u("TF_Cgjh"), .steps = {u("tSptm=9787300000017⏎"), u("退出"), u("?是"), u("?是")},
         .raises = u("当前单据还未保存，是否保存？")},
        {.window = u("TF_Xtcs"), .steps = {u("启用商品入库功能"), u("确定(F5)")},
         .raises = u("至少有一种商品没有完成入库，"),
         .before = [] { checkCgjhDj(getSqlValue(QStringLiteral("select j_sn from jxc_jhd order by id desc limit 1"))); }},
        // the settings saved with a box left empty or a figure out of its range
        {.window = u("TF_Xtcs"), .steps = {u("tName= "), u("确定(F5)")}, .raises = u("公司信息必须填写！")},
        {.window = u("TF_Xtcs"), .steps = {u("#POS参数"), u("tjews=4"), u("确定(F5)")},
         .raises = u("POS金额小数位数、POS单价小数位数、")},
        {.window = u("TF_Xtcs"), .steps = {u("#POS参数"), u("tjzqz=25"), u("确定(F5)")},
         .raises = u("计重前缀和计数前缀不能相同！")},
        // an operator added with the password typed twice unlike, or under a name taken
        {.window = u("TF_Admin"), .steps = {u("增加"), u("tname=li"), u("tpwd=1"), u("确定(F5)")},
         .raises = u("两次密码输入不一致！")},
        {.window = u("TF_Admin"), .steps = {u("增加"), u("tname=ADMIN"), u("确定(F5)")}, .raises = u("用户名称不能重复！")},
        // the administrator, who wrote documents, deleted
        {.window = u("TF_Admin"), .steps = {u("@admin"), u("删除")}, .raises = u("该操作员已发生过业务，不能删除！")},
        // a password typed wrong: changed, at the screen lock, at the login
        {.window = u("TF_PwdModi"), .steps = {u("tnewpwd=1"), u("修改(F5)")},
         .raises = u("新密码和验证密码不一致，不能修改密码！")},
        {.window = u("TF_PwdModi"), .steps = {u("toldpwd=1"), u("修改(F5)")}, .raises = u("当前密码错误，不能修改密码！")},
        {.window = u("TF_Xtsd"), .steps = {u("tpwd=1"), u("解")}, .raises = u("用户密码错误，请重新输入！")},
        {.dialog =
             [] {
                 TF_Login* login = ui::keptForm(F_Login);
                 login->formActivate();
                 return static_cast<QDialog*>(login);
             },
         .steps = {u("tpwd=1"), u("确定(F5)")},
         .raises = u("用户密码不正确，请重新输入！")},
        // the branch's code or name, or the export's folder, left empty
        {.window = u("TF_Fdsz"), .steps = {u("tsn= "), u("确定(F5)")}, .raises = u("分店编号不能为空，请重新输入！")},
        {.window = u("TF_Fdsz"), .steps = {u("tname= "), u("确定(F5)")}, .raises = u("分店名称不能为空，请重新输入！")},
        {.window = u("TF_FdExport"), .steps = {u("tPath= "), u("确定(F5)")}, .raises = u("导出路径不能为空，请重新输入！")},
        // a reminder added for a book, then deleted
        {.window = u("TF_Sjtx"),
         .steps = {u("增加"), u("tgoods=WC"), u("@围城"), u("^btnGoodsOk"), u("tnote=pd"), u("确定(F5)"),
                   u("@pd"), u("删除")},
         .raises = u("您确定要删除该提醒信息吗！")},
        // the reminders printed from their preview: the print service has no printer,
        // then it hangs
        {.window = u("TF_Sjtx"), .steps = {u("打印"), u("打印")}, .raises = u("不能在打印机上打印！"),
         .before = [] { printService() = std::make_unique<testing_support::LocalPrintService>(); }},
        {.window = u("TF_Sjtx"), .steps = {u("打印"), u("打印")}, .raises = u("打印服务没有"),
         .before = [] { printService()->freeze(true); }},
        // a backup into a folder that is not there; a restore from no file, a file that
        // is not there, and a backup made before
        {.window = u("TF_Backup"), .steps = {u("tPath=") + kNoFolder, u("确定(F5)")}, .raises = u("数据库备份失败！"),
         .before = [] { printService().reset(); }},
        {.window = u("TF_Backup2"), .steps = {u("tPath=") + kNoFolder, u("确定(F5)")}, .raises = u("数据库备份失败！")},
        {.window = u("TF_Backup"), .steps = {u("#恢复数据"), u("确定(F5)")}, .raises = u("恢复路径必须填写！")},
        {.window = u("TF_Backup"), .steps = {u("#恢复数据"), u("tPath1=") + kNoFolder, u("确定(F5)")},
         .raises = u("数据库恢复失败，当前数据未作改动！")},
        {.window = u("TF_Backup"), .steps = {u("#恢复数据"), u("tPath1=") + backup, u("确定(F5)")}, .raises = u("恢复完成！")},
        // the account sets: the default and the built-in one deleted, the one in use
        // restored, a backup into a folder that is not there; a set of the clerk's own
        // deleted, and restored from no file, a file that is not there and a backup
        {.window = u("TF_Ztgl"), .steps = {u("@雁栖账簿通"), u("删除")}, .raises = u("默认帐套不能删除！"),
         .before = withRegistry},
        {.window = u("TF_Ztgl"), .steps = {u("@雁栖账簿通"), u("从帐套备份文件恢复数据")},
         .raises = u("该帐套为当前正在使用帐套，请在软件“系统维护”窗口，")},
        {.window = u("TF_Ztgl"),
         .steps = {u("@雁栖账簿通"), u("备份帐套数据到文件"), u("tPath=") + kNoFolder, u("确定(F5)")},
         .raises = u("数据库备份失败！")},
        {.window = u("TF_Ztgl"), .steps = {u("增加"), u("tname=er"), u("默认帐套"), u("确定(F5)"), u("@雁栖账簿通"), u("删除")},
         .raises = u("系统内置帐套不能删除！")},
        {.window = u("TF_Ztgl"), .steps = {u("增加"), u("tname=san"), u("确定(F5)"), u("@san"), u("删除")},
         .raises = u("删除帐套后，该帐套所包含的数据也将一起被删除，")},
        {.window = u("TF_Ztgl"),
         .steps = {u("@san"), u("从帐套备份文件恢复数据"), u("确定(F5)"), u("tPath=") + kNoFolder, u("确定(F5)"),
                   u("tPath=") + backup, u("确定(F5)")},
         .raises = u("恢复完成！")},
        // 收银员, of the administrators' role, deletes himself
        {.window = u("TF_Admin"), .steps = {u("@收银员"), u("删除")}, .raises = u("当前登录的操作员不能删除！"),
         .before = [] { logIn(u("收银员"), u("100009"), u("100001")); }},
        // 收银员 in a role short of rights: a back-up, a clean-up, a purchase; then the
        // program left
        {.window = u("TF_Xtwh"), .steps = {u("备份/恢复数据")}, .raises = u("您没有权限进行备份/恢复数据库！"),
         .before = logInAsCashier},
        {.window = u("TF_Xtwh"), .steps = {u("软件数据清理")}, .raises = u("只有系统管理员才能使用此功能！")},
        {.dialog = mainWindow, .steps = {u("采购进货"), u("退出系统")}, .raises = u("是否要退出系统？")},
        // a past year closed, then closed again
        {.window = u("TF_Nzjs"), .steps = {u("tyear=2025"), u("确定结算"), u("?是"), u("确定结算")},
         .raises = u("年已经结算过了，不能重复结算！"), .before = logInAsAdmin},
        // last, the business data deleted after a backup into the program's folder
        {.window = u("TF_Sjql"),
         .steps = {u("我对软件很熟悉"), u("确定(F5)"), u("保留基本信息"), u("确定(F6)"), u("?是"), u("?确定"), u("?是")},
         .raises = u("删除完成！")},
    };
}

} // namespace shell_test
