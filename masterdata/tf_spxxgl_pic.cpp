/*
 * Shows the photo of one goods item and lets the user replace or remove it. The goods code comes
 * in through the shared passValue, and the path of the photo goes back through passValue2.
 * Choosing a picture only loads it and sets m_state to "2"; the file under picture/ is written
 * when the user saves. Clearing works differently, as it deletes the stored file at once.
 */
#include "masterdata/tf_spxxgl_pic.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "platform/db/dberror.h"
#include "platform/db/file_replace.h"
#include "platform/ui/hooks.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Spxxgl_Pic* F_Spxxgl_Pic = nullptr;

TF_Spxxgl_Pic::TF_Spxxgl_Pic(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Spxxgl_Pic"));
    setWindowTitle(QStringLiteral("采集照片"));
    image = new QLabel(this);
    image->setObjectName(QStringLiteral("image"));
    image->setMinimumSize(320, 320);
    image->setFrameShape(QFrame::Box);
    image->setAlignment(Qt::AlignCenter);
    cbStretch = new QCheckBox(QStringLiteral("平铺"), this);
    auto* btnSelect = new QPushButton(QStringLiteral("选择"), this);
    auto* btnSave = new QPushButton(QStringLiteral("保存"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    auto* lClear = new QLabel(QStringLiteral("<a href=\"#\">清除照片</a>"), this);

    auto* row = new QHBoxLayout;
    row->addWidget(cbStretch);
    row->addWidget(lClear);
    row->addStretch(1);
    row->addWidget(btnSelect);
    row->addWidget(btnSave);
    row->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(image, 1);
    lay->addLayout(row);

    connect(btnSelect, &QPushButton::clicked, this, [this] { run([this] { btnSelectClick(); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(lClear, &QLabel::linkActivated, this, [this] { run([this] { lClearClick(); }); });
    connect(cbStretch, &QCheckBox::clicked, this, [this] { cbStretchClick(); });
}

QString TF_Spxxgl_Pic::photoFile(const QString& goodsSn)
{
    // The parts are joined without a separator, so appDir() has to end in one. Code A100 gives
    // picture/A100.jpg below it.
    return appDir() + QStringLiteral("picture/") + goodsSn + QStringLiteral(".jpg");
}

void TF_Spxxgl_Pic::formActivate()
{
    cbStretch->setChecked(true);
    image->clear();
    m_picture = QPixmap();
    m_chosen.clear();
    // Back to "0" on each opening, so saving without a new choice writes nothing and only closes
    // the dialog.
    m_state = QStringLiteral("0");
    const QString file = photoFile(passValue);
    if (QFile::exists(file)) {
        passValue2 = file;
        m_picture.load(file);
        showPicture();
    }
}

void TF_Spxxgl_Pic::showPicture()
{
    // When ticked, the picture fills the label and its proportions may change; otherwise it is
    // drawn at its own size, centred.
    image->setScaledContents(cbStretch->isChecked());
    image->setPixmap(m_picture);
}

void TF_Spxxgl_Pic::cbStretchClick() { showPicture(); }

void TF_Spxxgl_Pic::btnSelectClick()
{
    const QString file = ui::hooks().openFileName(this, QStringLiteral("打开"), QString(),
                                                  QStringLiteral("(*.bmp;*.jpg;*.gif) (*.bmp *.jpg *.gif)"));
    if (file.isEmpty())
        return;
    // Loaded into a local first, so a file that cannot be read leaves the shown picture, m_chosen
    // and m_state as they were.
    QPixmap pic;
    if (!pic.load(file))
        throw db::DbError(QStringLiteral("无法读取图片文件：") + file);
    m_picture = pic;
    m_chosen = file;
    m_state = QStringLiteral("2");
    showPicture();
}

void TF_Spxxgl_Pic::btnSaveClick()
{
    if (m_state != QLatin1String("2")) {
        accept();
        return;
    }
    // mkpath also succeeds when the folder is already there, so this serves the first photo and
    // later ones alike.
    QDir().mkpath(appDir() + QStringLiteral("picture"));
    const QString target = photoFile(passValue);
    // A JPEG is kept byte for byte; anything else (judged by content, not by the
    // name's extension) is decoded and written as a JPEG, so the .jpg file always
    // holds JPEG data.
    // Written beside the old photo and put in its place only when whole: a full disk
    // leaves the old one as it was.
    QImageReader reader(m_chosen);
    const bool isJpeg = reader.format() == "jpeg" || reader.format() == "jpg";
    QByteArray bytes;
    QImage img;
    bool read = false;
    if (isJpeg) {
        QFile src(m_chosen);
        read = src.open(QIODevice::ReadOnly);
        bytes = src.readAll();
    } else {
        img = QImage(m_chosen);
        read = !img.isNull();
    }
    // By now the source is fully in memory, before the target is opened. Choosing the item's own
    // stored photo therefore works too.
    if (!read)
        throw db::DbError(QStringLiteral("无法保存图片文件：") + target);
    db::ReplacingFile out(target);
    if (out.open()) {
        if (isJpeg)
            out.write(bytes);
        else if (!img.convertToFormat(QImage::Format_RGB32).save(out.device(), "JPG"))
            out.fail(0);
    }
    // A failed open is not reported where it happens. The outcome is judged here, and the message
    // comes from failureText.
    if (!out.commit())
        throw db::DbError(out.failureText(QStringLiteral("无法保存图片文件：")));
    // Set only after the commit; an exception above leaves passValue2 unchanged and the dialog
    // open.
    passValue2 = target;
    accept();
}

void TF_Spxxgl_Pic::lClearClick()
{
    image->clear();
    m_picture = QPixmap();
    // The file goes right away, without waiting for the save button, so leaving the dialog
    // afterwards does not bring it back.
    QFile::remove(photoFile(passValue));
    passValue2.clear();
}
