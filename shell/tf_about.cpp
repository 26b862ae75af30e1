/*
 * Shows the product's name, version, company and contact on a painted panel, with a link label
 * lying on top of it. The texts come from the product globals when they are needed, in paintEvent
 * and formActivate, so those must be set before the window is shown. A mouse release on the panel
 * reaches imageClick through the event filter, while the link goes to homeUrlClick.
 */
#include "shell/tf_about.h"
#include "foundation/para.h"
#include "platform/sys/shellopen.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

TF_About* F_About = nullptr;

namespace {

// The picture of the about window, drawn rather than loaded.
class AboutPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // From the top left corner to the bottom right, dark blue to light blue.
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, QColor(0x1d, 0x4e, 0x89));
        g.setColorAt(1, QColor(0x7d, 0xb4, 0xe6));
        p.fillRect(rect(), g);
        p.setPen(Qt::white);
        QFont f = font();
        f.setPixelSize(28);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(0, 50, width(), 50), Qt::AlignCenter, prodBrand + QStringLiteral("雁栖账簿通管理系统"));
        f.setPixelSize(15);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRect(0, 110, width(), 30), Qt::AlignCenter, QStringLiteral("版本 ") + prodVersion);
        p.drawText(QRect(0, 150, width(), 30), Qt::AlignCenter, prodCompanyName);
        p.drawText(QRect(0, 180, width(), 30), Qt::AlignCenter, prodContact);
    }
};

} // namespace

TF_About::TF_About(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_About"));
    setWindowTitle(QStringLiteral("关于软件"));
    image = new AboutPicture(this);
    image->setObjectName(QStringLiteral("image"));
    image->setFixedSize(454, 303);
    // AboutPicture has no click signal of its own, so the window watches its events.
    image->installEventFilter(this);
    homeUrl = new QLabel(image);
    homeUrl->setObjectName(QStringLiteral("homeUrl"));
    homeUrl->setStyleSheet(QStringLiteral("background: transparent;"));
    homeUrl->setTextFormat(Qt::RichText);
    // Starts at 240, below the last painted line, which ends at 180 + 30 = 210.
    homeUrl->setGeometry(0, 240, 454, 30);
    homeUrl->setAlignment(Qt::AlignCenter);
    connect(homeUrl, &QLabel::linkActivated, this, [this](const QString&) { homeUrlClick(); });

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(image);
    setFixedSize(454, 303);
}

void TF_About::formActivate()
{
    // Both %1 take the same address, escaped because the label renders rich text.
    homeUrl->setText(QStringLiteral("<a href=\"%1\" style=\"color:white\">%1</a>").arg(prodWeb.toHtmlEscaped()));
}

// Opens the plain address, not the escaped one in the link.
void TF_About::homeUrlClick() { sys::shellOpen(prodWeb); }

void TF_About::imageClick() { close(); }

bool TF_About::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == image && ev->type() == QEvent::MouseButtonRelease) {
        imageClick();
        return true;
    }
    return ui::BaseForm::eventFilter(obj, ev);
}
