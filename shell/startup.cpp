#include "shell/startup.h"
#include "shell/allwindows.h"
#include "foundation/dcomm.h"
#include "foundation/excel_install.h"
#include "foundation/ledger.h"
#include "foundation/para.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/sys/heap_reuse.h"
#include "platform/sys/instance_lock.h"
#include "platform/ui/hooks.h"
#include "platform/ui/qtchinese.h"
#include "platform/ui/scan_route.h"
#include "platform/db/optimize.h"
#include "shell/tf_loading.h"
#include "shell/tf_mainform.h"

#include <QApplication>
#include <QFont>

bool startDataModule()
{
    try {
        dataModuleCreate();
        return true;
    } catch (const db::DbError& e) {
        ui::showError(e.message()); // start-up goes on without a connection
        return false;
    }
}

QFont programFont() { return QFont(QStringLiteral("Noto Sans CJK SC"), 10); }

int runProgram(int argc, char** argv)
{
    // Without a display the program still starts, on the off-screen platform.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    sys::InstanceLock lock(QStringLiteral("clkupra"));
    if (!lock.acquired())
        return 0; // another instance runs in this session: end silently
    sys::keepFreedMemoryForReuse();

    ui::Application app(argc, argv);
    ui::useChineseForQt();
    QApplication::setFont(programFont());
    setAppDir(QCoreApplication::applicationDirPath());
    setProductInfo();
    excel::install();
    ui::setApplicationTitle(prodBrand + QStringLiteral("雁栖账簿通管理系统"));

    {
        TF_Loading splash;
        splash.showModal();
    }

    registerAllWindows();
    F_MainForm = new TF_MainForm();
    startDataModule();
    // A login dismissed at start-up ends the program before the message loop.
    int rc = F_MainForm->startUp() ? app.exec() : 0;
    delete F_MainForm;
    F_MainForm = nullptr;
    // Month rows still waiting for their warehouse's full sum get it before the file closes.
    refreshStockTotals(StockRefresh::BeforeClosing);
    // Closing the last connection also folds the log into the data file.
    db::optimize(ADOConn());
    ADOConn().close();
    lock.release();
    return rc;
}
