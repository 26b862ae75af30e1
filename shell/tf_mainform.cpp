/*
 * Runs the main window from login to exit. startUp() calls formShow(), which holds the modal
 * login, and only after a successful one shows the window and calls formActivate() to load
 * settings and start the backup timer. Timers then drive the clock, reminders, backups and
 * checkpoints. Leaving goes through closeEvent() and formCloseQuery(), which ask, log, back up and
 * checkpoint in that order. Database work started from timers and handlers is wrapped in
 * guarded(), so a failing step shows its error and the next one still runs.
 */
#include "shell/tf_mainform.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/oplog.h"
#include "foundation/para.h"
#include "foundation/settings.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/sys/shellopen.h"
#include "platform/ui/baseform.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/hooks.h"
#include "shell/appctl.h"
#include "shell/backup.h"
#include "shell/shellwindows.h"
#include "shell/tf_login.h"
#include "shell/tf_skin.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>

TF_MainForm* F_MainForm = nullptr;

QList<QPair<int, QString>> leftBarPanels();
QStringList topBarControls();
QString topBarLabel(const QString& control);

TF_MainForm::TF_MainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("F_MainForm"));
    registerShellWindows();
    // Has to come before updateClock() below, which writes to a status pane created there.
    buildLayout();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Fires once; formShow() starts it after the login, not this constructor.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });
    TimerBackUp = new QTimer(this);
    TimerBackUp->setObjectName(QStringLiteral("TimerBackUp"));
    // Only connected here: interval and start come from startBackupTimer(), once the settings have
    // been read.
    connect(TimerBackUp, &QTimer::timeout, this, [this] { guarded([this] { TimerBackUpTimer(); }); });
    // The data file keeps the day's work in its write-ahead log until a checkpoint
    // copies it in; a shop that copies the file alone must find it there.
    TimerCheckpoint = new QTimer(this);
    TimerCheckpoint->setObjectName(QStringLiteral("TimerCheckpoint"));
    TimerCheckpoint->setInterval(3 * 60 * 1000);
    connect(TimerCheckpoint, &QTimer::timeout, this, [this] { guarded([this] { TimerCheckpointTimer(); }); });
    TimerCheckpoint->start();
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &TF_MainForm::updateClock);
    m_clock->start();
    updateClock();
    resize(1280, 800);
    // un-maximised on a 1366x768 screen the designed height would put the status bar below it
    ui::fitToScreen(this);
}

// Creates the bars, the panel host and the status panes. The order matters at the end: the event
// filter goes to the push buttons that exist at that moment, so it must follow the bars and
// buildPanels(). A button created later would need the filter installed separately, or F1, F2 and
// Esc pressed on it would not pass through eventFilter().
void TF_MainForm::buildLayout()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // top bar: the brand and seven buttons
    auto* top = new QFrame(central);
    top->setObjectName(QStringLiteral("topBar"));
    top->setProperty("skinRole", QStringLiteral("bar"));
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(14, 6, 14, 6);
    auto* brand = new QLabel(prodBrand + QStringLiteral("雁栖账簿通管理系统"), top);
    brand->setObjectName(QStringLiteral("lBrand"));
    QFont bf = brand->font();
    bf.setPixelSize(24);
    bf.setBold(true);
    brand->setFont(bf);
    topRow->addWidget(brand);
    topRow->addStretch(1);
    for (const QString& name : topBarControls()) {
        auto* b = addNavButton(top, name, topBarLabel(name), false);
        b->setMinimumWidth(100);
        topRow->addWidget(b);
    }
    outer->addWidget(top);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // left bar: the seven panel buttons
    auto* left = new QFrame(central);
    left->setObjectName(QStringLiteral("leftBar"));
    left->setProperty("skinRole", QStringLiteral("bar"));
    auto* leftCol = new QVBoxLayout(left);
    leftCol->setContentsMargins(8, 12, 8, 12);
    leftCol->setSpacing(8);
    // An exclusive group keeps one checkable button down at a time, so the left bar shows which
    // panel was clicked last.
    auto* group = new QButtonGroup(this);
    for (const auto& [menu, text] : leftBarPanels()) {
        auto* b = new QPushButton(text, left);
        // The menu number serves three times: for menu 3 the button is named menu3_btn, is stored
        // under key 3 and calls showPanel(3).
        b->setObjectName(QStringLiteral("menu%1_btn").arg(menu));
        b->setProperty("skinRole", QStringLiteral("nav"));
        b->setCheckable(true);
        b->setMinimumSize(130, 52);
        b->setAutoDefault(false);
        QFont f = b->font();
        f.setPixelSize(16);
        f.setBold(true);
        b->setFont(f);
        group->addButton(b);
        // A plain copy for the lambda, since a structured binding cannot be captured directly
        // before C++20.
        const int m = menu;
        connect(b, &QPushButton::clicked, this, [this, m] { guarded([this, m] { showPanel(m); }); });
        m_panelButtons.insert(menu, b);
        leftCol->addWidget(b);
    }
    leftCol->addStretch(1);
    body->addWidget(left);

    auto* host = new QWidget(central);
    host->setObjectName(QStringLiteral("panelHost"));
    buildPanels(host);
    body->addWidget(host, 1);
    outer->addLayout(body, 1);
    setCentralWidget(central);

    // status bar, left to right
    auto pane = [this](const char* name, int width) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        // A width of 0 means no fixed width. The help pane uses this together with its stretch of
        // 1 to take the space the others leave.
        if (width > 0)
            l->setFixedWidth(width);
        return l;
    };
    RzStatusPane_Rj = pane("RzStatusPane_Rj", 140);
    RzStatusPane_Admin = pane("RzStatusPane_Admin", 152);
    RzClockStatus1 = pane("RzClockStatus1", 170);
    RzStatusPane_Help = pane("RzStatusPane_Help", 0);
    RzStatusPane_Help->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter() watches for the mouse release instead.
    RzStatusPane_Help->installEventFilter(this);
    RzStatusPane_Btns = pane("RzStatusPane_Btns", 0);
    RzStatusPane_Btns->setText(QStringLiteral("按F2键锁定屏幕"));
    statusBar()->addWidget(RzStatusPane_Rj);
    statusBar()->addWidget(RzStatusPane_Admin);
    statusBar()->addWidget(RzClockStatus1);
    statusBar()->addWidget(RzStatusPane_Help, 1);
    statusBar()->addPermanentWidget(RzStatusPane_Btns);
    statusBar()->setSizeGripEnabled(false);

    // Keys reach the window while a panel button has the focus.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->installEventFilter(this);
}

// Runs f and turns an exception into an error box, so that it does not travel out through Qt's
// event loop. DbError is caught first in order to show its own message(). Callers wrap steps one
// by one: what follows the failing statement inside f is skipped, but the code after guarded()
// goes on.
void TF_MainForm::guarded(const std::function<void()>& f)
{
    try {
        f();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    } catch (const std::exception& e) {
        ui::showError(QString::fromUtf8(e.what()));
    }
}

void TF_MainForm::updateClock()
{
    // Before activation only the time is written; afterwards the buttons are refreshed once a
    // second too.
    RzClockStatus1->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // A window that registers while the program runs gets a live button.
    if (m_activated)
        refreshButtons();
}

// Returns false when the login ended the program. The main window has not been shown at that point
// and the settings have not been loaded.
bool TF_MainForm::startUp()
{
    if (!formShow())
        return false;
    showMaximized();
    formActivate();
    return true;
}

bool TF_MainForm::formShow()
{
    // Until the settings are read the purchasing panel shows without goods receipts.
    m_buttons.value(QStringLiteral("btn_Menu1_Btn6"))->hide();
    // value() gives a null pointer for an unknown name, so these pictures and the button above
    // must have been registered by buildLayout() before this runs.
    m_pictures.value(QStringLiteral("img_Menu1_Center"))->hide();
    m_pictures.value(QStringLiteral("img_Menu1_Center2"))->show();
    setWindowTitle(prodBrand + QStringLiteral("雁栖账簿通管理系统 ") + prodVersion);
    RzStatusPane_Rj->setText(prodBrand + QStringLiteral("软件"));

    // The login shows in the first stored skin.
    guarded([] {
        ui::keptForm(F_Skin);
        TF_Skin::ChangeSkin(getSqlValue(QStringLiteral("select skin_name from jxc_skin order by id limit 1")));
    });

    // Blocks until the login window closes. Its done() has already requested termination if nobody
    // logged in, which is what the next test looks for.
    ui::keptForm(F_Login)->showModal();
    if (applicationTerminated())
        return false;

    RzStatusPane_Admin->setText(QStringLiteral("操作员：") + loginAName);
    // The short delay lets startUp() go on and show the window; the reminders are then opened from
    // the event loop and not from within this call.
    Timer1->setInterval(200);
    Timer1->start();
    return true;
}

// The work is done once: m_activated turns later calls into no-ops and also allows updateClock()
// to refresh the buttons. loadSysPara() comes before the account name and the backup switch are
// used.
void TF_MainForm::formActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    // Dates are formatted by the program itself as yyyy-MM-dd, whatever the desktop's
    // locale says, so there is no system setting to adjust here.
    guarded([] { loadSysPara(); });
    RzStatusPane_Rj->setText(QStringLiteral("当前帐套:") + curZtName);
    RzStatusPane_Help->setText(QStringLiteral("按F1键查看帮助文档  ") + prodWeb + QStringLiteral("        ") +
                               QStringLiteral("专业图书进销存 · 让书店经营更轻松"));
    djDateFlag.clear();
    selDjh.clear();
    guarded([] { updateKcjs(QDate::currentDate().toString(QStringLiteral("yyyy-MM"))); });
    guarded([this] {
        const QString jc = getSqlValue(QStringLiteral("select c_jc from jxc_company order by id limit 1"));
        setWindowTitle(prodBrand + QStringLiteral("雁栖账簿通管理系统 [") + jc + QStringLiteral("] ") + prodVersion);
    });
    if (backAuto == QLatin1String("1"))
        startBackupTimer();
    showPanel(1);
    setVisible(true);
}

// Stopping first makes the method repeatable: calling it again applies the current settings, and
// with backAuto other than "1" the timer stays off.
void TF_MainForm::startBackupTimer()
{
    TimerBackUp->stop();
    if (backAuto != QLatin1String("1"))
        return;
    // 0 hours: never. Long intervals are capped at the longest a timer can wait
    // (about 24 days) instead of overflowing into a short one.
    const qint64 ms = qint64(backSj) * 3600000;
    // The product is computed in 64 bits. 24 hours give 86,400,000 ms, but 600 hours give
    // 2,160,000,000, which is above INT_MAX (2,147,483,647) and is cut to that value below.
    if (ms <= 0)
        return;
    TimerBackUp->setInterval(int(qMin<qint64>(ms, INT_MAX)));
    TimerBackUp->start();
}

// Each query returns a value only if a matching row exists. The two switches have opposite senses:
// '1' opens TF_Mryt, while '0' opens TF_Sjtx.
void TF_MainForm::Timer1Timer()
{
    Timer1->stop();
    if (!getSqlValue(QStringLiteral("select t_mryt from jxc_txdisp where t_mryt='1'")).isEmpty())
        ui::openWindow(QStringLiteral("TF_Mryt"));
    if (!getSqlValue(QStringLiteral("select t_sjtx from jxc_txdisp where t_sjtx='0'")).isEmpty())
        ui::openWindow(QStringLiteral("TF_Sjtx"));
}

void TF_MainForm::TimerBackUpTimer() { backupDatabase(); }

// Calls checkpoint() without the argument that formCloseQuery() passes as true for the final pass.
void TF_MainForm::TimerCheckpointTimer()
{
    // a passive pass: the point-of-sale program writing beside us is never held up
    ADOConn().checkpoint();
}

// Answering no changes nothing and returns false. After yes there is no way back: a failing log
// entry, backup or checkpoint shows its error, yet the program still exits. The log entry is
// written first, and the checkpoint follows the backup.
bool TF_MainForm::formCloseQuery()
{
    if (!ui::askYesNo(QStringLiteral("是否要退出系统？")))
        return false;
    guarded([] { writeLog(QStringLiteral("退出系统")); });
    if (backExit == QLatin1String("1"))
        guarded([] { backupDatabase(); });
    // The day's work into the data file itself, so the file alone is complete.
    guarded([] { ADOConn().checkpoint(true); });
    // Set before the exit, so a close event that arrives while the program is ending is accepted
    // without asking a second time.
    m_exitConfirmed = true;
    QCoreApplication::exit(0);
    return true;
}

void TF_MainForm::closeEvent(QCloseEvent* e)
{
    // Evaluated from left to right: the question is asked only if the exit is neither confirmed
    // already nor forced by terminateApplication().
    if (m_exitConfirmed || applicationTerminated() || formCloseQuery())
        e->accept();
    else
        e->ignore();
}

// Returns true when the key was used. keyPressEvent() and eventFilter() both rely on this to
// decide whether the key goes any further.
bool TF_MainForm::formKeyDown(int key)
{
    switch (key) {
    case Qt::Key_F2:
        // The screen lock, once it is part of the program.
        ui::openWindow(QStringLiteral("TF_Xtsd"));
        return true;
    case Qt::Key_F1:
        sys::shellOpen(appDir() + QStringLiteral("readme.htm"));
        return true;
    case Qt::Key_Escape:
        // Goes through closeEvent(), so Esc asks the same question as the close box.
        close();
        return true;
    default:
        return false;
    }
}

void TF_MainForm::keyPressEvent(QKeyEvent* e)
{
    // Combinations such as Ctrl+F2 are not taken here and keep their normal handling.
    if (e->modifiers() == Qt::NoModifier && formKeyDown(e->key()))
        e->accept();
    else
        QMainWindow::keyPressEvent(e);
}

bool TF_MainForm::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == RzStatusPane_Help && ev->type() == QEvent::MouseButtonRelease) {
        helpPaneClick();
        return true;
    }
    if (ev->type() == QEvent::KeyPress && qobject_cast<QPushButton*>(obj)) {
        // A key that formKeyDown() uses stops here, so it is not handled again by the button or
        // the window. Others, such as Space, reach the button as usual.
        auto* ke = static_cast<QKeyEvent*>(ev);
        if (ke->modifiers() == Qt::NoModifier && formKeyDown(ke->key()))
            return true;
    }
    return QMainWindow::eventFilter(obj, ev);
}

void TF_MainForm::helpPaneClick() { sys::shellOpen(prodWeb); }

// Shift change: shows the login again over the running program. Cancelling leaves loginAName as it
// was, so the status pane then shows the same operator.
void TF_MainForm::btn_HbglClick()
{
    // Must be set before the login opens, because its cancel handler reads it, and is cleared
    // right after so that the mode lasts only for this one showing.
    editMode = QStringLiteral("hb");
    ui::keptForm(F_Login)->showModal();
    editMode.clear();
    if (applicationTerminated())
        return;
    RzStatusPane_Admin->setText(QStringLiteral("操作员：") + loginAName);
    RzStatusPane_Rj->setText(QStringLiteral("当前帐套:") + curZtName);
    // The new operator's settings-derived rights (cost, date, sale price, templates).
    guarded([] { loadSysPara(); });
}
