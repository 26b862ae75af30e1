/*
 * Builds the button panel from one table and sends each click to a handler that opens a window by
 * its registered name. The handlers take three routes: openWithRight() for a numbered right,
 * openForAdmin() for the administrator role, and ui::openWindow() directly for the password and
 * skin windows. formActivate() greys out buttons whose window is not registered. Rights are tested
 * at the click, so an enabled button can still refuse.
 */
#include "shell/tf_xtwh.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "platform/ui/hooks.h"

#include <QGridLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_Xtwh* F_Xtwh = nullptr;

TF_Xtwh::TF_Xtwh(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Xtwh"));
    setWindowTitle(QStringLiteral("系统维护"));
    struct Spec {
        const char* name;
        const char* caption;
        void (TF_Xtwh::*handler)();
    };
    // The names become object names and the keys of m_buttons, which formActivate() looks up, so a
    // rename here needs the same rename there. Otherwise the lookup finds nothing and the button
    // keeps its state.
    const Spec specs[] = {
        {"btnBackup", "备份/恢复数据", &TF_Xtwh::btnBackupClick}, {"btnClear", "软件数据清理", &TF_Xtwh::btnClearClick},
        {"btnModi", "修改密码", &TF_Xtwh::btnModiClick},          {"btnReport", "报表设计", &TF_Xtwh::btnReportClick},
        {"btnLog", "查看日志", &TF_Xtwh::btnLogClick},            {"btnJs", "年终结算", &TF_Xtwh::btnJsClick},
        {"btnJz", "期初建账", &TF_Xtwh::btnJzClick},              {"btnTm", "条码打印", &TF_Xtwh::btnTmClick},
        {"btnGhpf", "更换皮肤", &TF_Xtwh::btnGhpfClick},          {"btnRole", "角色管理", &TF_Xtwh::btnRoleClick},
        {"btnZt", "帐套管理", &TF_Xtwh::btnZtClick},
    };
    auto* grid = new QGridLayout;
    int i = 0;
    for (const Spec& s : specs) {
        auto* b = new QPushButton(QString::fromUtf8(s.caption), this);
        b->setObjectName(QLatin1String(s.name));
        b->setMinimumSize(130, 64);
        // The member pointer is copied into the lambda because specs is a local array that is gone
        // when the constructor returns.
        const auto handler = s.handler;
        connect(b, &QPushButton::clicked, this, [this, handler] { run([this, handler] { (this->*handler)(); }); });
        // This comes before the skip below, so button() and formActivate() can find btnZt too.
        m_buttons.insert(QLatin1String(s.name), b);
        if (QLatin1String(s.name) == QLatin1String("btnZt")) {
            b->setVisible(false);
            continue;
        }
        // Five buttons to a row: btnJs arrives with i = 5 and goes to row 1, column 0. btnZt skips
        // both the placing and the count, so it leaves no gap.
        grid->addWidget(b, i / 5, i % 5);
        ++i;
    }
    btnSub = new QToolButton(this);
    btnSub->setObjectName(QStringLiteral("btnSub"));
    btnSub->setText(QStringLiteral("分店管理"));
    btnSub->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(btnSub);
    connect(menu->addAction(QStringLiteral("分店名设置(&Y)")), &QAction::triggered, this,
            [this] { run([this] { btnFdszClick(); }); });
    connect(menu->addAction(QStringLiteral("本店数据导出(&Z)")), &QAction::triggered, this,
            [this] { run([this] { btnFdExportClick(); }); });
    btnSub->setMenu(menu);
    btnSub->setVisible(false);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    setFixedSize(720, 180);
}

void TF_Xtwh::formActivate()
{
    // Each pair must name the same window as the button's click handler. If they differ, the
    // button is enabled or greyed according to the wrong window.
    static const QPair<const char*, const char*> windows[] = {
        {"btnBackup", "TF_Backup"}, {"btnClear", "TF_Sjql"}, {"btnModi", "TF_PwdModi"}, {"btnReport", "TF_Bbsj"},
        {"btnLog", "TF_ViewLog"},   {"btnJs", "TF_Nzjs"},    {"btnJz", "TF_Qcjz"},       {"btnTm", "TF_Tmdy"},
        {"btnGhpf", "TF_Skin"},     {"btnRole", "TF_Role"},  {"btnZt", "TF_Ztgl"}};
    for (const auto& [name, window] : windows)
        if (QPushButton* b = m_buttons.value(QLatin1String(name)))
            b->setEnabled(ui::isWindowRegistered(QLatin1String(window)));
}

void TF_Xtwh::openWithRight(int position, const QString& what, const QString& window)
{
    // The text passed in completes the sentence and brings its own exclamation mark: without the
    // right at position 12 the operator reads "您没有权限进行备份/恢复数据库！".
    if (!checkQx(qx::qtcz, position)) {
        ui::showMsg(QStringLiteral("您没有权限进行") + what);
        return;
    }
    openFromMenu(window);
}

void TF_Xtwh::openForAdmin(const QString& window)
{
    // The role is compared, not the operator's name, so every operator logged in with that role
    // passes.
    if (loginRSn != adminRoleSn()) {
        ui::showMsg(QStringLiteral("只有系统管理员才能使用此功能！"));
        return;
    }
    openFromMenu(window);
}

void TF_Xtwh::btnBackupClick() { openWithRight(12, QStringLiteral("备份/恢复数据库！"), QStringLiteral("TF_Backup")); }
void TF_Xtwh::btnClearClick() { openForAdmin(QStringLiteral("TF_Sjql")); }
void TF_Xtwh::btnModiClick() { ui::openWindow(QStringLiteral("TF_PwdModi")); }
void TF_Xtwh::btnReportClick() { openWithRight(17, QStringLiteral("报表设计！"), QStringLiteral("TF_Bbsj")); }
void TF_Xtwh::btnLogClick() { openWithRight(13, QStringLiteral("查看日志！"), QStringLiteral("TF_ViewLog")); }
void TF_Xtwh::btnJsClick() { openForAdmin(QStringLiteral("TF_Nzjs")); }
void TF_Xtwh::btnJzClick() { openWithRight(15, QStringLiteral("期初建账！"), QStringLiteral("TF_Qcjz")); }
void TF_Xtwh::btnTmClick() { openWithRight(16, QStringLiteral("条码打印！"), QStringLiteral("TF_Tmdy")); }
void TF_Xtwh::btnGhpfClick() { ui::openWindow(QStringLiteral("TF_Skin")); }
void TF_Xtwh::btnRoleClick() { openForAdmin(QStringLiteral("TF_Role")); }
void TF_Xtwh::btnZtClick() { openWithRight(18, QStringLiteral("帐套管理！"), QStringLiteral("TF_Ztgl")); }
void TF_Xtwh::btnFdszClick() { openForAdmin(QStringLiteral("TF_Fdsz")); }
void TF_Xtwh::btnFdExportClick() { openForAdmin(QStringLiteral("TF_FdExport")); }
