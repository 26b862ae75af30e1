#include "fixture.h"
#include "../support/scripted_hooks.h"
#include "foundation/para.h"
#include "masterdata/tf_spxxgl_pic.h"

#include <QFile>
#include <QImage>
#include <QLabel>

namespace {

class Photos : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        passValue = QStringLiteral("20000001");
        passValue2.clear();
        f = ui::keptForm(F_Spxxgl_Pic);
    }
    QString picture(const char* name, const char* format)
    {
        if (QByteArray(format) == "GIF") {   // Qt reads GIF but does not write it
            static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                                      ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
            const QString file = folder->path() + QString::fromLatin1(name);
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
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
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString target() const { return folder->path() + QStringLiteral("picture/20000001.jpg"); }
    void choose(const QString& file)
    {
        testing_support::ScriptedHooks script;
        script.expectFile(file);
        f->btnSelectClick();
    }
    TF_Spxxgl_Pic* f = nullptr;
};

TEST_F(Photos, NonJpegFilesAreStoredAsJpegAndJpegFilesByteForByte)
{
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
    out.close();
    f->formActivate();
    testing_support::ScriptedHooks script;
    script.expectFile(bad);
    script.expectMessage(QStringLiteral("无法读取图片文件"));
    EXPECT_FALSE(f->run([this] { f->btnSelectClick(); }));
    EXPECT_EQ(f->state(), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(target()));
}

} // namespace
