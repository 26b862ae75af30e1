// The routes to the system windows' questions and notices (settings, maintenance, clean-up,
// back-up, operators, account sets, reminders, the main window) and the platform's own
// (printing, export).
#include "scan_walk.h"
#include "shell/backup.h"
#include "shell/restore.h"
#include "shell/tf_login.h"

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
        // a backup into a folder that is not there; a restore from no file, a file that
        // is not there, and a backup made before
        {.window = s("TF_Backup"), .steps = {s("tPath=") + kNoFolder, s("确定(F5)")}, .raises = s("数据库备份失败！")},
        {.window = s("TF_Backup2"), .steps = {s("tPath=") + kNoFolder, s("确定(F5)")}, .raises = s("数据库备份失败！")},
        {.window = s("TF_Backup"), .steps = {s("#恢复数据"), s("确定(F5)")}, .raises = s("恢复路径必须填写！")},
        {.window = s("TF_Backup"), .steps = {s("#恢复数据"), s("tPath1=") + kNoFolder, s("确定(F5)")},
         .raises = s("数据库恢复失败，当前数据未作改动！")},
        {.window = s("TF_Backup"), .steps = {s("#恢复数据"), s("tPath1=") + backup, s("确定(F5)")}, .raises = s("恢复完成！")},
        // a past year closed, then closed again
        {.window = s("TF_Nzjs"), .steps = {s("tyear=2025"), s("确定结算"), s("?是"), s("确定结算")},
         .raises = s("年已经结算过了，不能重复结算！")},
    };
}

} // namespace shell_test
