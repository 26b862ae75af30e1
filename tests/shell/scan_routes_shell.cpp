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

namespace shell_test {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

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
void logInAsAdmin() { logIn(s("admin"), s("100001"), s("100001")); }

// 收银员 in the role 收银, which holds no right of purchasing, and of the other
// operations every right but backing up (12).
void logInAsCashier()
{
    QString other(32, QLatin1Char('1'));
    other[11] = QLatin1Char('0');
    seedSql("update jxc_role set cggl=?1,qtcz=?2 where r_sn='100009'", {QString(32, QLatin1Char('0')), other});
    seedSql("update jxc_admin set r_sn='100009' where a_sn='100009'");
    logIn(s("收银员"), s("100009"), s("100009"));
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
        {.window = s("TF_Sjql"), .steps = {s("我对软件很熟悉"), s("确定(F5)"), s("保留基本信息"), s("确定(F6)")},
         .raises = s("是否要删除所有营业数据？")},
        {.window = s("TF_Guide"), .steps = {s("我要清除所有数据"), s("下一步")}, .raises = s("您确定要进行数据清理操做吗？")},
        {.window = s("TF_Guide"), .steps = {s("跳出该步骤"), s("下一步")}, .raises = s("您确定不清除任何数据")},
        {.window = s("TF_Xtcs"), .steps = {s("启用商品入库功能"), s("确定(F5)")}, .raises = s("确认启用商品入库功能吗？")},
        {.window = s("TF_Xtcs"), .steps = {s("启用商品出库功能"), s("确定(F5)")}, .raises = s("确认启用商品出库功能吗？")},
        // with goods receipts switched on, a book scanned into a purchase saved on leaving
        // it and audited, then receipts switched off again
        {.window = s("TF_Xtcs"), .steps = {s("启用商品入库功能"), s("确定(F5)"), s("?是")},
         .raises = s("确认启用商品入库功能吗？")},
        {.window = s("TF_Cgjh"), .steps = {s("tSptm=9787300000017\r"), s("退出"), s("?是"), s("?是")},
         .raises = s("当前单据还未保存，是否保存？")},
        {.window = s("TF_Xtcs"), .steps = {s("启用商品入库功能"), s("确定(F5)")},
         .raises = s("至少有一种商品没有完成入库，"),
         .before = [] { checkCgjhDj(getSqlValue(QStringLiteral("select j_sn from jxc_jhd order by id desc limit 1"))); }},
        // the settings saved with a box left empty or a figure out of its range
        {.window = s("TF_Xtcs"), .steps = {s("tName= "), s("确定(F5)")}, .raises = s("公司信息必须填写！")},
        {.window = s("TF_Xtcs"), .steps = {s("#POS参数"), s("tjews=4"), s("确定(F5)")},
         .raises = s("POS金额小数位数、POS单价小数位数、")},
        {.window = s("TF_Xtcs"), .steps = {s("#POS参数"), s("tjzqz=25"), s("确定(F5)")},
         .raises = s("计重前缀和计数前缀不能相同！")},
        // an operator added with the password typed twice unlike, or under a name taken
        {.window = s("TF_Admin"), .steps = {s("增加"), s("tname=li"), s("tpwd=1"), s("确定(F5)")},
         .raises = s("两次密码输入不一致！")},
        {.window = s("TF_Admin"), .steps = {s("增加"), s("tname=ADMIN"), s("确定(F5)")}, .raises = s("用户名称不能重复！")},
        // the administrator, who wrote documents, deleted
        {.window = s("TF_Admin"), .steps = {s("@admin"), s("删除")}, .raises = s("该操作员已发生过业务，不能删除！")},
        // a password typed wrong: changed, at the screen lock, at the login
        {.window = s("TF_PwdModi"), .steps = {s("tnewpwd=1"), s("修改(F5)")},
         .raises = s("新密码和验证密码不一致，不能修改密码！")},
        {.window = s("TF_PwdModi"), .steps = {s("toldpwd=1"), s("修改(F5)")}, .raises = s("当前密码错误，不能修改密码！")},
        {.window = s("TF_Xtsd"), .steps = {s("tpwd=1"), s("解")}, .raises = s("用户密码错误，请重新输入！")},
        {.dialog =
             [] {
                 TF_Login* login = ui::keptForm(F_Login);
                 login->formActivate();
                 return static_cast<QDialog*>(login);
             },
         .steps = {s("tpwd=1"), s("确定(F5)")},
         .raises = s("用户密码不正确，请重新输入！")},
        // the branch's code or name, or the export's folder, left empty
        {.window = s("TF_Fdsz"), .steps = {s("tsn= "), s("确定(F5)")}, .raises = s("分店编号不能为空，请重新输入！")},
        {.window = s("TF_Fdsz"), .steps = {s("tname= "), s("确定(F5)")}, .raises = s("分店名称不能为空，请重新输入！")},
        {.window = s("TF_FdExport"), .steps = {s("tPath= "), s("确定(F5)")}, .raises = s("导出路径不能为空，请重新输入！")},
        // a reminder added for a book, then deleted
        {.window = s("TF_Sjtx"),
         .steps = {s("增加"), s("tgoods=WC"), s("@围城"), s("确定(F5)"), s("tnote=pd"), s("确定(F5)"),
                   s("@pd"), s("删除")},
         .raises = s("您确定要删除该提醒信息吗！")},
        // the reminders printed from their preview: the print service has no printer,
        // then it hangs
        {.window = s("TF_Sjtx"), .steps = {s("打印"), s("打印")}, .raises = s("不能在打印机上打印！"),
         .before = [] { printService() = std::make_unique<testing_support::LocalPrintService>(); }},
        {.window = s("TF_Sjtx"), .steps = {s("打印"), s("打印")}, .raises = s("打印服务没有"),
         .before = [] { printService()->freeze(true); }},
        // a backup into a folder that is not there; a restore from no file, a file that
        // is not there, and a backup made before
        {.window = s("TF_Backup"), .steps = {s("tPath=") + kNoFolder, s("确定(F5)")}, .raises = s("数据库备份失败！"),
         .before = [] { printService().reset(); }},
        {.window = s("TF_Backup2"), .steps = {s("tPath=") + kNoFolder, s("确定(F5)")}, .raises = s("数据库备份失败！")},
        {.window = s("TF_Backup"), .steps = {s("#恢复数据"), s("确定(F5)")}, .raises = s("恢复路径必须填写！")},
        {.window = s("TF_Backup"), .steps = {s("#恢复数据"), s("tPath1=") + kNoFolder, s("确定(F5)")},
         .raises = s("数据库恢复失败，当前数据未作改动！")},
        {.window = s("TF_Backup"), .steps = {s("#恢复数据"), s("tPath1=") + backup, s("确定(F5)")}, .raises = s("恢复完成！")},
        // the account sets: the default and the built-in one deleted, the one in use
        // restored, a backup into a folder that is not there; a set of the clerk's own
        // deleted, and restored from no file, a file that is not there and a backup
        {.window = s("TF_Ztgl"), .steps = {s("@雁栖账簿通"), s("删除")}, .raises = s("默认帐套不能删除！"),
         .before = withRegistry},
        {.window = s("TF_Ztgl"), .steps = {s("@雁栖账簿通"), s("从帐套备份文件恢复数据")},
         .raises = s("该帐套为当前正在使用帐套，请在软件“系统维护”窗口，")},
        {.window = s("TF_Ztgl"),
         .steps = {s("@雁栖账簿通"), s("备份帐套数据到文件"), s("tPath=") + kNoFolder, s("确定(F5)")},
         .raises = s("数据库备份失败！")},
        {.window = s("TF_Ztgl"), .steps = {s("增加"), s("tname=er"), s("默认帐套"), s("确定(F5)"), s("@雁栖账簿通"), s("删除")},
         .raises = s("系统内置帐套不能删除！")},
        {.window = s("TF_Ztgl"), .steps = {s("增加"), s("tname=san"), s("确定(F5)"), s("@san"), s("删除")},
         .raises = s("删除帐套后，该帐套所包含的数据也将一起被删除，")},
        {.window = s("TF_Ztgl"),
         .steps = {s("@san"), s("从帐套备份文件恢复数据"), s("确定(F5)"), s("tPath=") + kNoFolder, s("确定(F5)"),
                   s("tPath=") + backup, s("确定(F5)")},
         .raises = s("恢复完成！")},
        // 收银员, of the administrators' role, deletes himself
        {.window = s("TF_Admin"), .steps = {s("@收银员"), s("删除")}, .raises = s("当前登录的操作员不能删除！"),
         .before = [] { logIn(s("收银员"), s("100009"), s("100001")); }},
        // 收银员 in a role short of rights: a back-up, a clean-up, a purchase; then the
        // program left
        {.window = s("TF_Xtwh"), .steps = {s("备份/恢复数据")}, .raises = s("您没有权限进行备份/恢复数据库！"),
         .before = logInAsCashier},
        {.window = s("TF_Xtwh"), .steps = {s("软件数据清理")}, .raises = s("只有系统管理员才能使用此功能！")},
        {.dialog = mainWindow, .steps = {s("采购进货"), s("退出系统")}, .raises = s("是否要退出系统？")},
        // a past year closed, then closed again
        {.window = s("TF_Nzjs"), .steps = {s("tyear=2025"), s("确定结算"), s("?是"), s("确定结算")},
         .raises = s("年已经结算过了，不能重复结算！"), .before = logInAsAdmin},
        // last, the business data deleted after a backup into the program's folder
        {.window = s("TF_Sjql"),
         .steps = {s("我对软件很熟悉"), s("确定(F5)"), s("保留基本信息"), s("确定(F6)"), s("?是"), s("?确定"), s("?是")},
         .raises = s("删除完成！")},
    };
}

} // namespace shell_test
