#include "program_folder.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/para.h"
#include "platform/ui/baseform.h"
#include "platform/ui/hooks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace testing_support {

QString programDir() { return QStringLiteral(JXC_PROGRAM_DIR) + QStringLiteral("/"); }
QString preparedDataFile() { return programDir() + QStringLiteral("data/jxc.mdb"); }

static void copyTree(const QString& from, const QString& to)
{
    QFileInfo fi(from);
    if (fi.isFile()) {
        QDir().mkpath(QFileInfo(to).path());
        QFile::remove(to);
        QFile::copy(from, to);
        return;
    }
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString f = it.next();
        QString dst = to + f.mid(from.size());
        QDir().mkpath(QFileInfo(dst).path());
        QFile::copy(f, dst);
    }
}

ProgramFolder::ProgramFolder(bool connect)
{
    QDir().mkpath(path() + QStringLiteral("data"));
    if (!QFile::copy(preparedDataFile(), dataFile()))
        ADD_FAILURE() << "cannot copy the prepared data file " << preparedDataFile().toStdString();
    QFile::setPermissions(dataFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    setAppDir(path());
    setProductInfo();
    if (connect) {
        DM();
        connectDatabase(QStringLiteral("jxc.mdb"));
    }
}

ProgramFolder::~ProgramFolder()
{
    ui::destroyAllForms();
    delete F_DataModule; // closes every connection before the folder goes
}

void ProgramFolder::copyFromProgram(const QString& relative)
{
    copyTree(programDir() + relative, path() + relative);
}

void DbTest::SetUp() { folder = std::make_unique<ProgramFolder>(); }
void DbTest::TearDown()
{
    folder.reset();
    ui::setHooks(nullptr);
}

} // namespace testing_support

namespace testing_support {
void saveScreenshot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("JXC_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w->grab().save(dir + QStringLiteral("/") + name + QStringLiteral(".png"));
}
}
