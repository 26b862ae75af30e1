/*
 * Checks the dialog that keeps one photo per goods item as picture/<code>.jpg. The goods code goes
 * in through passValue, and the path of the stored photo comes back in passValue2, which is empty
 * when there is none. A pass is formActivate, choose and btnSaveClick; the choice alone writes
 * nothing. The last test puts the picture folder on a small file system to see what a failed save
 * leaves behind.
 */
#include "fixture.h"
#include "../support/scripted_hooks.h"
#include "foundation/para.h"
#include "masterdata/tf_spxxgl_pic.h"
#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Holds the form for goods 20000001 and makes the pictures it is fed.
class Photos : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        passValue = QStringLiteral("20000001");
        // Emptied for each test, so that a path found there later was set by the form.
        passValue2.clear();
        f = ui::keptForm(F_Spxxgl_Pic);
    }
    QString picture(const char* name, const char* format)
    {
        // The format decides the content and the name is free, so a PNG can be called .jpg.
        if (QByteArray(format) == "GIF") {   // Qt reads GIF but does not write it
            static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                                      ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
            const QString file = folder->path() + QString::fromLatin1(name);
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            // The array holds zero bytes, so its size is taken with sizeof, less the closing zero
            // of the literal.
            out.write(gif, sizeof gif - 1);
            return file;
        }
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(QColor(200, 30, 30));
        const QString file = folder->path() + QString::fromLatin1(name);
        EXPECT_TRUE(img.save(file, format));
        return file;
    }
    static QByteArray bytes(const QString& file)
    {
        // A file that cannot be opened reads as empty, which fails the check for a JPEG start.
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString target() const { return folder->path() + QStringLiteral("picture/20000001.jpg"); }
    void choose(const QString& file)
    {
        // Lives for this one click. Tests that expect a message as well script their own.
        testing_support::ScriptedHooks script;
        script.expectFile(file);
        f->btnSelectClick();
    }
    TF_Spxxgl_Pic* f = nullptr;
};

TEST_F(Photos, NonJpegFilesAreStoredAsJpegAndJpegFilesByteForByte)
{
    // The PNG named .jpg shows that the content decides: copied by its name, it would not start
    // with the JPEG bytes checked below.
    struct Case { const char* name; const char* format; } cases[] = {
        {"in.bmp", "BMP"}, {"in.gif", "GIF"}, {"png_named.jpg", "PNG"}};
    for (const auto& c : cases) {
        const QString src = picture(c.name, c.format);
        f->formActivate();
        choose(src);
        EXPECT_EQ(f->state(), QStringLiteral("2"));
        f->btnSaveClick();
        EXPECT_EQ(passValue2, target());
        EXPECT_TRUE(bytes(target()).startsWith("\xFF\xD8\xFF")) << c.name;
    }
    const QString jpg = picture("in.jpg", "JPG");
    f->formActivate();
    choose(jpg);
    f->btnSaveClick();
    // Encoding a JPEG again would lose quality and change its bytes, so equality shows a plain
    // copy.
    EXPECT_EQ(bytes(target()), bytes(jpg));
}

TEST_F(Photos, SaveWithoutChoiceWritesNothingAndClearRemovesTheFile)
{
    f->formActivate();
    EXPECT_TRUE(f->image->pixmap().isNull());
    f->btnSaveClick();
    EXPECT_TRUE(passValue2.isEmpty());
    EXPECT_FALSE(QFile::exists(target()));

    choose(picture("in.jpg", "JPG"));
    f->btnSaveClick();
    f->formActivate();   // an existing photo is shown and handed back
    EXPECT_EQ(passValue2, target());
    EXPECT_FALSE(f->image->pixmap().isNull());
    // Takes effect at once, without a save: file, returned path and picture are gone together.
    f->lClearClick();
    EXPECT_FALSE(QFile::exists(target()));
    EXPECT_TRUE(passValue2.isEmpty());
    EXPECT_TRUE(f->image->pixmap().isNull());
}

TEST_F(Photos, AFileThatIsNoPictureIsRefusedAndNothingIsWritten)
{
    const QString bad = folder->path() + QStringLiteral("broken.bmp");
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("not a picture");
    // Closed so that the text is on disk before the form reads it.
    out.close();
    f->formActivate();
    testing_support::ScriptedHooks script;
    script.expectFile(bad);
    script.expectMessage(QStringLiteral("无法读取图片文件"));
    // run() gives false when the click ends in an error, after showing it as the message.
    EXPECT_FALSE(f->run([this] { f->btnSelectClick(); }));
    EXPECT_EQ(f->state(), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(target()));
}

} // namespace

// A photo saved over the goods' old one on a full disk (the picture folder on a small
// file system of the test's own): the old photo stays whole and the reason is said.
TEST_F(Photos, APhotoOntoAFullDiskLeavesTheOldOneAndSaysWhy)
{
    const QString pictures = folder->path() + QStringLiteral("picture");
    // A mount needs an existing folder to lie on.
    ASSERT_TRUE(QDir().mkpath(pictures));
    const QByteArray dir = QFile::encodeName(pictures);
    if (::mount("tmpfs", dir.constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: run as root";
    // Declared after the mount succeeded, so it undoes the mount however the test ends, a failed
    // ASSERT included. MNT_DETACH works even while something still uses the folder.
    struct Unmount {
        QByteArray dir;
        ~Unmount() { ::umount2(dir.constData(), MNT_DETACH); }
    } unmount{dir};
    const QString jpg = picture("old.jpg", "JPG");
    f->formActivate();
    choose(jpg);
    f->btnSaveClick();
    const QByteArray old = bytes(target());
    ASSERT_EQ(old, bytes(jpg));

    // the disk filled up to a few bytes less than the new photo needs
    QImage big(600, 400, QImage::Format_RGB32);
    // Each pixel differs from its neighbours, which compresses badly. A plain colour could fit
    // into the space left free.
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 13) % 256, (x * y) % 256));
    // Written outside the mounted folder, so it takes none of the small disk.
    const QString bigFile = folder->path() + QStringLiteral("big.bmp");
    ASSERT_TRUE(big.save(bigFile, "BMP"));
    const int fd = ::open(QFile::encodeName(pictures + QStringLiteral("/.filler")).constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray chunk(4096, 'x');
    // Writes until the disk takes no more. The cut afterwards frees 8192 bytes, enough to begin a
    // file.
    while (::write(fd, chunk.constData(), size_t(chunk.size())) > 0) {
    }
    ASSERT_EQ(::ftruncate(fd, ::lseek(fd, 0, SEEK_END) - 8192), 0);
    ::close(fd);

    f->formActivate();
    choose(bigFile);
    // Called directly and not through run(), so that the exception itself can be examined.
    try {
        f->btnSaveClick();
        ADD_FAILURE() << "saved on a full disk";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), "无法保存图片文件：" + target() + "（磁盘空间不足）");
    }
    EXPECT_EQ(bytes(target()), old) << "the old photo as it was";
    // Hidden files are listed too, so a half-written file beside the photo would show.
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral(".filler"), QStringLiteral("20000001.jpg")}));
}
