/*
 * Checks an operator's name and password against jxc_admin and, on success, fills the login
 * globals that the rest of the program reads. formActivate() prepares the window for each showing,
 * and btnOKClick() or btnCancelClick() ends it. They share m_flag with done(), through which both
 * ways out pass: unless the flag is "1" by then, the program is terminated. editMode must
 * therefore be set before the window is shown for a shift change.
 */
#include "shell/tf_login.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/oplog.h"
#include "foundation/para.h"
#include "foundation/sysupdate.h"
#include "foundation/textutil.h"
#include "platform/ui/hooks.h"
#include "shell/appctl.h"
#include "shell/tf_skin.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

TF_Login* F_Login = nullptr;
QString curDbFile;

// Used by both the layout and paintEvent(): the top margin is 96 + 22 = 118 pixels, which keeps
// the fields clear of the painted banner.
static constexpr int kBannerHeight = 96;

TF_Login::TF_Login(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Login"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(430, 290);

    auto* l1 = new QLabel(QStringLiteral("用户名称："), this);
    auto* l2 = new QLabel(QStringLiteral("用户密码："), this);
    comAdmin = new QComboBox(this);
    comAdmin->setObjectName(QStringLiteral("comAdmin"));
    tpwd = new QLineEdit(this);
    tpwd->setObjectName(QStringLiteral("tpwd"));
    tpwd->setEchoMode(QLineEdit::Password);
    lMsg = new QLabel(QStringLiteral("初始密码为空"), this);
    lMsg->setObjectName(QStringLiteral("lMsg"));
    lMsg->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    btnOK = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // An auto-default button in a dialog answers Enter by itself. Switching this off leaves the
    // Return key to the binding below, whichever button has the focus.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(60, kBannerHeight + 22, 60, 18);
    grid->setVerticalSpacing(10);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(comAdmin, 0, 1, 1, 2);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(tpwd, 1, 1, 1, 2);
    grid->addWidget(lMsg, 2, 1, 1, 2);
    grid->addWidget(btnOK, 3, 1);
    grid->addWidget(btnCancel, 3, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    connect(comAdmin, &QComboBox::currentIndexChanged, this, [this] { run([this] { comAdminPropertiesChange(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_Return, [this] { btnOKClick(); });
    bindKey(Qt::Key_Escape, [this] { btnCancelClick(); });
}

// Runs for the first login and again at a shift change, so it undoes what the previous showing
// left: the disabled button, the typed password and the completion flag. The operator list is read
// anew as well, which picks up names added since.
void TF_Login::formActivate()
{
    setWindowTitle(prodBrand + QStringLiteral("雁栖账簿通管理系统 ---- 操作员登录"));
    btnOK->setEnabled(true);
    {
        // Clearing and refilling the list changes the current index, and each change would run the
        // password query. The block ends with this scope.
        const QSignalBlocker block(comAdmin);
        comAdmin->clear();
        db::DataSet q(&ADOConn());
        openQuerySql(q, QStringLiteral("select a_name from jxc_admin order by id"));
        for (q.first(); !q.eof(); q.next())
            comAdmin->addItem(q.fieldByName(QStringLiteral("a_name")).asString());
    }
    if (comAdmin->count() > 0)
        comAdmin->setCurrentIndex(0);
    // Called directly, because the first item added became current while signals were blocked and
    // setCurrentIndex(0) then changes nothing and emits nothing.
    comAdminPropertiesChange();
    tpwd->clear();
    tpwd->setFocus();
    m_flag.clear();
    if (auto* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TF_Login::comAdminPropertiesChange()
{
    // Cleared first, so the hint disappears when the user goes from an operator without a password
    // to one who has one.
    lMsg->clear();
    const QString pwd = getSqlValue(QStringLiteral("select a_pwd from jxc_admin where a_name=:n"),
                                    {{QStringLiteral(":n"), comAdmin->currentText()}});
    if (pwd.isEmpty())
        lMsg->setText(QStringLiteral("初始密码为空"));
}

void TF_Login::btnOKClick()
{
    // F5 and Return call this method without going through the button, so its disabled state has
    // to be tested here to stop a second login from starting.
    if (!btnOK->isEnabled())
        return;
    // Passwords are stored trimmed and converted; the typed one is compared in that form.
    const QString pwd = replaceSqlChars2(tpwd->text().trimmed());
    openSelectSql(QStringLiteral("select * from jxc_admin where a_name=:n and a_pwd=:p"),
                  {{QStringLiteral(":n"), comAdmin->currentText()}, {QStringLiteral(":p"), pwd}});
    db::DataSet& q = DM().QuerySelect;
    if (q.recordCount() == 0) {
        q.close();
        ui::showMsg(QStringLiteral("用户密码不正确，请重新输入！"));
        tpwd->clear();
        tpwd->setFocus();
        return;
    }
    // Stays disabled until the next formActivate().
    btnOK->setEnabled(false);
    loginAName = q.fieldByName(QStringLiteral("a_name")).asString();
    loginASn = q.fieldByName(QStringLiteral("a_sn")).asString();
    loginRSn = q.fieldByName(QStringLiteral("r_sn")).asString();
    // The three fields are copied out before the close, since q is the shared query of the data
    // module and not a local one.
    q.close();
    curDbFile = QStringLiteral("jxc.mdb");
    writeLog(QStringLiteral("登录系统"));
    updateDatabase();
    // Must be set before accept(), because done() reads it on the way out.
    m_flag = QStringLiteral("1");
    ui::keptForm(F_Skin)->setAdminSkin();
    accept();
}

void TF_Login::btnCancelClick()
{
    // btn_HbglClick() of the main window sets this mode. The login globals are not touched, so the
    // operator on duty stays logged in; at start-up the flag remains empty and done() ends the
    // program.
    if (editMode == QLatin1String("hb"))
        m_flag = QStringLiteral("1");
    reject();
}

// accept(), reject() and the close box of a dialog all arrive here, so one test covers them.
void TF_Login::done(int r)
{
    ui::BaseForm::done(r);
    // Any way out of the window but a login (or Cancel in a shift change) ends the program.
    if (m_flag != QLatin1String("1"))
        terminateApplication();
}

void TF_Login::paintEvent(QPaintEvent* e)
{
    // The base class paints first; the banner is then drawn over the top of the window.
    ui::BaseForm::paintEvent(e);
    QPainter p(this);
    QLinearGradient g(0, 0, width(), kBannerHeight);
    g.setColorAt(0, QColor(0x2b, 0x5f, 0x9e));
    g.setColorAt(1, QColor(0x5b, 0x8f, 0xd0));
    p.fillRect(QRect(0, 0, width(), kBannerHeight), g);
    QFont big(font());
    big.setPixelSize(26);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(QRect(24, 12, width() - 48, 46), Qt::AlignLeft | Qt::AlignVCenter,
               prodBrand + QStringLiteral("雁栖账簿通管理系统"));
    QFont small(font());
    small.setPixelSize(14);
    p.setFont(small);
    p.drawText(QRect(26, 56, width() - 52, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("操作员登录  ") + prodVersion);
}
