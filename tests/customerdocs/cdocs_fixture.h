/*
 * Prepares the state a test starts from and takes it down again, with static helpers that read the
 * database and files directly, past the windows. SetUp lets the base class go first, because the
 * inserts need its database; it then clears the shared global strings, adds rows and installs the
 * shell and dialog hooks. A derived fixture calls this SetUp before its own steps and this
 * TearDown after them.
 */
#pragma once
// A fresh data file with the default supplier, customer and staff, a second of each,
// the scripted dialogs, and the shell's "open" caught instead of run.
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/sys/shellopen.h"
#include "platform/ui/baseform.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Stands in the global namespace because googletest finds PrintTo through the argument's own
// namespace, and QString is a global type.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace cdocs_test {

class CdocsTest : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        loginAName = QStringLiteral("admin");
        loginASn = QStringLiteral("100001");
        loginRSn = QStringLiteral("100001");
        // Globals outlive a test within one process, so a selection left by the previous test
        // would otherwise carry over.
        for (QString* g : {&editMode, &seleFlag, &passValue, &passValue2, &selGhsSn, &selKhSn, &openFrom, &selGSn})
            g->clear();
        for (const char* sql :
             {"insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid,ghs_tele,ghs_address) values "
              "('100002','新华书店','XHSD',0,'010-1','北京')",
              "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid,kh_tele,kh_address) values "
              "('100002','阳光学校','YGXX',0,'020-2','广州')",
              "insert into jxc_user (u_sn,u_name) values ('100002','李四')"})
            execSql(QString::fromUtf8(sql));
        opened.clear();
        // The lambda holds this fixture's pointer, so TearDown must take it out before the fixture
        // is destroyed.
        sys::setShellOpener([this](const QString& p) {
            opened << p;
            return true;
        });
        hooks = std::make_unique<testing_support::ScriptedHooks>();
    }
    void TearDown() override
    {
        hooks.reset();
        // Forms go before DbTest::TearDown, while the database they were opened on is still in
        // place.
        ui::destroyAllForms();
        sys::setShellOpener(nullptr);
        for (QString* g : {&editMode, &seleFlag, &passValue, &selGhsSn, &selKhSn, &csHt})
            g->clear();
        DbTest::TearDown();
    }

    static QString val(const QString& sql, const Params& p = {}) { return getSqlValue(sql, p); }
    // The first row of a query, fields joined by "|".
    static QString row(const QString& sql, const Params& p = {})
    {
        db::DataSet q(&ADOConn());
        q.setSql(sql);
        // Only the values are bound, in list order; the parameter names are ignored.
        for (const auto& v : p)
            q.addParam(v.second);
        q.open();
        QStringList cells;
        // No row gives an empty string, the same as one empty field.
        for (int i = 0; !q.eof() && i < q.fieldCount(); ++i)
            cells << q.fields(i).asString();
        return cells.join(QLatin1Char('|'));
    }
    static QByteArray randomBytes(qsizetype n)
    {
        QByteArray b(n, Qt::Uninitialized);
        // The fixed seed yields the same bytes on every run.
        QRandomGenerator gen(20240101);
        for (qsizetype i = 0; i < n; ++i)
            b[i] = char(gen.generate() & 0xff);
        return b;
    }
    static bool writeFile(const QString& path, const QByteArray& data)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    }
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        // The marker tells a file that cannot be opened from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    std::unique_ptr<testing_support::ScriptedHooks> hooks;
    QStringList opened;   // what the shell was asked to open
};

} // namespace cdocs_test
