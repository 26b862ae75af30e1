// Exports over a file on a disk that fills up or is read-only: the old file stays as it
// was and the reason is said. The disk is a small file system of its own, mounted for
// the test (which needs the right to mount: root, as in the build containers).
#include "../support/scripted_hooks.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/report/template.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace report;

namespace {

const char* kSheet = R"(<?xml version="1.0"?>
<report title="导出单" font="WenQuanYi Micro Hei">
  <page width="210" height="120" left="10" top="5" right="10" bottom="5">
    <band type="pageHeader" height="8"><text x="0" y="0" w="190" h="8" size="14">导出单 [no]</text></band>
    <band type="masterData" height="6" dataset="ds">
      <text x="0" y="0" w="20" h="6">[Line#]</text>
      <text x="20" y="0" w="100" h="6">[ds."name"]</text>
      <text x="120" y="0" w="40" h="6" align="right" format="0.00">[ds."je"]</text>
    </band>
  </page>
</report>)";

// A tmpfs of its own, mounted for the test and gone with it.
class SmallDisk {
public:
    SmallDisk()
    {
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=4m") == 0;
        if (!m_mounted)
            m_why = QStringLiteral("cannot mount a small file system here (%1): run as root").arg(qt_error_string(errno));
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    const QString& why() const { return m_why; }
    QString file(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }
    // Fills the disk, leaving `leave` bytes free.
    void fill(int leave)
    {
        const int fd = ::open(QFile::encodeName(file(QStringLiteral(".filler"))).constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray chunk(64 * 1024, 'x');
        off_t size = 0;
        for (int piece = chunk.size(); piece > 0; piece /= 2)
            for (;;) {
                const ssize_t n = ::write(fd, chunk.constData(), size_t(piece));
                if (n <= 0)
                    break;
                size += n;
            }
        ASSERT_EQ(::ftruncate(fd, size - leave), 0);
        ::close(fd);
    }
    void makeReadOnly()
    {
        ASSERT_EQ(::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << qt_error_string(errno).toStdString();
    }
    // Every name in the folder, hidden ones too (a file left beside the target).
    QStringList names() const
    {
        QStringList all = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        all.removeAll(QStringLiteral(".filler"));
        return all;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ReportExport, AFullOrReadOnlyDiskLeavesTheOldFileAndSaysWhy)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    db::DataSet ds;
    ds.defineColumns({"name", "je"});
    for (int i = 0; i < 60; ++i)
        ds.addRow({QStringLiteral("图书%1").arg(i + 1), 12.5 * (i + 1)});
    Report rep;
    rep.setTemplate(parseTemplate(kSheet));
    rep.setDataSet("ds", &ds);
    rep.setVariable("no", "旧");

    const struct {
        const char* name;   // the file the export writes (the first picture of the pages)
        std::function<bool(Report&, const QString&)> write;
    } formats[] = {
        {"d.pdf", [](Report& r, const QString& f) { return r.exportPdf(f); }},
        {"pic_1.png", [](Report& r, const QString& f) { return r.exportImages(f.left(f.size() - 6), "png"); }},
        {"d.html", [](Report& r, const QString& f) { return r.exportHtml(f); }},
        {"d.rtf", [](Report& r, const QString& f) { return r.exportRtf(f); }},
    };
    testing_support::ScriptedHooks hooks;
    QMap<QString, QByteArray> old;
    for (const auto& f : formats) {
        ASSERT_TRUE(f.write(rep, disk.file(f.name))) << f.name;
        old[f.name] = bytesOf(disk.file(f.name));
        ASSERT_FALSE(old[f.name].isEmpty()) << f.name;
    }
    const QStringList before = disk.names();

    // The disk fills up: each export of the report as it is now fails part way.
    rep.setVariable("no", "新");
    for (int i = 0; i < 200; ++i)
        ds.addRow({QStringLiteral("新书%1").arg(i + 1), 3.0 * i});
    disk.fill(4096);
    for (const auto& f : formats) {
        SCOPED_TRACE(f.name);
        hooks.expectMessage("无法写入文件：" + disk.file(f.name) + "（磁盘空间不足）", ui::Ok, true);
        EXPECT_FALSE(f.write(rep, disk.file(f.name)));
        EXPECT_EQ(bytesOf(disk.file(f.name)), old[f.name]) << "the old file as it was";
        EXPECT_TRUE(hooks.allDone());
    }
    EXPECT_EQ(disk.names(), before) << "nothing left beside the old files";

    // A read-only disk: refused at once, with its reason.
    disk.makeReadOnly();
    for (const auto& f : formats) {
        SCOPED_TRACE(f.name);
        hooks.expectMessage("无法写入文件：" + disk.file(f.name) + "（该位置是只读的，不能写入）", ui::Ok, true);
        EXPECT_FALSE(f.write(rep, disk.file(f.name)));
        EXPECT_EQ(bytesOf(disk.file(f.name)), old[f.name]);
        EXPECT_TRUE(hooks.allDone());
    }
}
