/*
 * Gives a test its own throwaway copy of the program's folder, and writes windows out as pictures
 * or text. Building the folder copies the prepared database, re-dates some of its rows over a
 * private SQLite connection, closes that, then points the program at the folder and connects if
 * asked. Teardown runs through forms, data module and finally the directory itself. The two window
 * writers do nothing unless JXC_SCREENSHOT_DIR is set.
 */
#include "program_folder.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/para.h"
#include "platform/db/database.h"
#include "platform/ui/baseform.h"
#include "platform/ui/hooks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextStream>
#include <sqlite3.h>

namespace testing_support {

QString programDir() { return QStringLiteral(JXC_PROGRAM_DIR) + QStringLiteral("/"); }
QString preparedDataFile() { return programDir() + QStringLiteral("data/jxc.mdb"); }

static void copyTree(const QString& from, const QString& to)
{
    QFileInfo fi(from);
    if (fi.isFile()) {
        QDir().mkpath(QFileInfo(to).path());
        // QFile::copy refuses a target that exists, so an older copy has to go first.
        QFile::remove(to);
        QFile::copy(from, to);
        return;
    }
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString f = it.next();
        // Cutting off the source prefix keeps the path below the folder: from "p/report" to
        // "t/report", the file "p/report/a/b.txt" leaves "/a/b.txt" and lands at
        // "t/report/a/b.txt".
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
    // QFile::copy carries the source's permissions over; a read-only prepared file would leave a
    // copy that the update below could not write.
    QFile::setPermissions(dataFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The prepared file's opening rows of the accounts carry the day the build made it; a
    // test reads the file as made today, as a shop's new one is, whatever day the build ran.
    // (A plain connection: the file stays as the build left it in every other way. SQLite
    // is first set up as the program sets it up.)
    db::configureSqlite();
    sqlite3* file = nullptr;
    sqlite3_stmt* st = nullptr;
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    const QByteArray opening = QStringLiteral("期初金额").toUtf8();
    // The first failing call ends the chain and skips the rest. sqlite3_open_v2 normally hands
    // back a handle even when it fails, so the error text can still be read and the handle still
    // has to be closed.
    if (sqlite3_open_v2(dataFile().toUtf8().constData(), &file, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(file, "update jxc_xjyh set xj_rq=?1 where xj_dlx=?2", -1, &st, nullptr) != SQLITE_OK ||
        sqlite3_bind_text(st, 1, today.constData(), int(today.size()), SQLITE_TRANSIENT) != SQLITE_OK ||
        sqlite3_bind_text(st, 2, opening.constData(), int(opening.size()), SQLITE_TRANSIENT) != SQLITE_OK ||
        sqlite3_step(st) != SQLITE_DONE)
        ADD_FAILURE() << "cannot date the prepared file's opening rows: " << sqlite3_errmsg(file);
    // A statement still open would make sqlite3_close refuse with SQLITE_BUSY. Finalizing a null
    // statement, as after a failed open, does nothing.
    sqlite3_finalize(st);
    sqlite3_close(file);
    setAppDir(path());
    setProductInfo();
    if (connect) {
        DM();
        connectDatabase(QStringLiteral("jxc.mdb"));
    }
}

ProgramFolder::~ProgramFolder()
{
    // Forms go while the data module still exists. The member m_dir is destroyed after this body,
    // and that is when the folder leaves the disk.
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
    // The forms are destroyed here with the test's hooks, if still installed, in place; the hooks
    // are cleared only afterwards.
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

// Empty parts are dropped before joining: a ticked check box "Tax" gives "Tax|[x]", and a
// read-only edit holding 5 without a placeholder gives "5|ro".
static QString shownText(const QWidget* w)
{
    QStringList parts;
    if (auto* l = qobject_cast<const QLabel*>(w))
        parts << l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        parts << b->text() << (b->isCheckable() ? (b->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]")) : QString());
    else if (auto* e = qobject_cast<const QLineEdit*>(w))
        parts << e->text() << e->placeholderText() << (e->isReadOnly() ? QStringLiteral("ro") : QString());
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        parts << g->title();
    else if (auto* c = qobject_cast<const QComboBox*>(w))
        parts << c->currentText() << QString::number(c->count());
    else if (auto* t = qobject_cast<const QTabWidget*>(w)) {
        for (int i = 0; i < t->count(); ++i)
            parts << t->tabText(i) + (t->isTabVisible(i) ? QString() : QStringLiteral("(hidden)"));
    } else if (auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model()) {
        const auto* m = v->model();
        for (int c = 0; c < m->columnCount(); ++c)
            parts << m->headerData(c, Qt::Horizontal).toString();
        parts << QStringLiteral("rows=%1").arg(m->rowCount());
    }
    parts.removeAll(QString());
    return parts.join(QLatin1Char('|'));
}

static void writeTree(QTextStream& out, const QWidget* w, int depth)
{
    const QRect g = w->geometry();
    // Visibility is judged relative to the window, so a window not yet shown does not mark its
    // whole tree hidden. The root prints "<window>" for its class, which keeps trees comparable
    // when only that class name differs. A hidden label could read "  QLabel sum 8,4 60x16 hidden
    // Total".
    out << QString(depth * 2, QLatin1Char(' '))
        << (depth ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("<window>")) << ' '
        << w->objectName() << ' ' << g.x() << ',' << g.y() << ' ' << g.width() << 'x' << g.height()
        << (w->isVisibleTo(w->window()) || !depth ? "" : " hidden") << (w->isEnabled() ? "" : " disabled") << ' '
        << shownText(w) << '\n';
    for (QObject* o : w->children())
        // Qt's own scroll-area parts say nothing about the window.
        if (auto* c = qobject_cast<const QWidget*>(o);
            c && !c->isWindow() && !c->objectName().startsWith(QLatin1String("qt_scrollarea")))
            writeTree(out, c, depth + 1);
}

void saveWidgetTree(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("JXC_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/") + name + QStringLiteral(".tree.txt"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&f);
    out << w->windowTitle() << '\n';
    writeTree(out, w, 0);
}
} // namespace testing_support
