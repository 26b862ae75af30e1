#include "masterdata/tf_spxxgl_pic.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "platform/db/dberror.h"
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
    return appDir() + QStringLiteral("picture/") + goodsSn + QStringLiteral(".jpg");
}

void TF_Spxxgl_Pic::formActivate()
{
    cbStretch->setChecked(true);
    image->clear();
    m_picture = QPixmap();
    m_chosen.clear();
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
    QDir().mkpath(appDir() + QStringLiteral("picture"));
    const QString target = photoFile(passValue);
    // A JPEG is kept byte for byte; anything else (judged by content, not by the
    // name's extension) is decoded and written as a JPEG, so the .jpg file always
    // holds JPEG data.
    QImageReader reader(m_chosen);
    const bool isJpeg = reader.format() == "jpeg" || reader.format() == "jpg";
    bool ok = false;
    if (isJpeg) {
        QFile src(m_chosen);
        if (src.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = src.readAll();
            QFile dst(target);
            ok = dst.open(QIODevice::WriteOnly | QIODevice::Truncate) && dst.write(bytes) == bytes.size();
        }
    } else {
        QImage img(m_chosen);
        ok = !img.isNull() && img.convertToFormat(QImage::Format_RGB32).save(target, "JPG");
    }
    if (!ok)
        throw db::DbError(QStringLiteral("无法保存图片文件：") + target);
    passValue2 = target;
    accept();
}

void TF_Spxxgl_Pic::lClearClick()
{
    image->clear();
    m_picture = QPixmap();
    QFile::remove(photoFile(passValue));
    passValue2.clear();
}
