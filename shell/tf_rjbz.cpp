/*
 * Offers a column of buttons beside a tab control with two text browsers. Activation loads the
 * local readme.htm into the first browser and hides the second tab, which btn_HelpClick can bring
 * back with a link to prodWeb. The other buttons lead out of the window: to the product's web
 * address, to windows opened by class name, or to the about form.
 */
#include "shell/tf_rjbz.h"
#include "foundation/para.h"
#include "platform/sys/shellopen.h"
#include "platform/ui/baseform.h"
#include "shell/tf_about.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

TF_Rjbz* F_Rjbz = nullptr;

TF_Rjbz::TF_Rjbz(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Rjbz"));
    setWindowTitle(QStringLiteral("软件帮助"));
    resize(860, 600);

    auto* column = new QVBoxLayout;
    // Creates a button, stores it in the given member and appends it to the column, so the order
    // of the calls below is the order on screen. The captions need fromUtf8 because they hold
    // Chinese text.
    auto button = [&](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(110, 34);
        b->setAutoDefault(false);
        column->addWidget(b);
    };
    button(btn_Help, "btn_Help", "软件帮助");
    button(btn_Guide, "btn_Guide", "使用向导");
    button(btn_Jszc, "btn_Jszc", "技术支持");
    button(btn_Mryt, "btn_Mryt", "每日一贴");
    button(btn_Feed, "btn_Feed", "客户反馈");
    button(btn_About, "btn_About", "关于软件");
    button(btn_Sjtx, "btn_Sjtx", "事件提醒");
    button(btn_Exit1, "btn_Exit1", "退出");
    column->addStretch(1);
    // Hidden widgets take no room in the layout, so the visible buttons close up without gaps.
    btn_Help->setVisible(false);
    btn_Guide->setVisible(false);
    btn_Feed->setVisible(false);

    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    cxTab1 = new QWidget;
    cxTab2 = new QWidget;
    Web1 = new QTextBrowser(cxTab1);
    Web1->setObjectName(QStringLiteral("Web1"));
    Web2 = new QTextBrowser(cxTab2);
    Web2->setObjectName(QStringLiteral("Web2"));
    for (QTextBrowser* w : {Web1, Web2}) {
        // Web links open in the desktop's browser; without this the text browser would try to load
        // them itself.
        w->setOpenExternalLinks(true);
        // The parent of each browser is its tab page, so the loop gives each page its own layout.
        auto* l = new QVBoxLayout(w->parentWidget());
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(w);
    }
    // The pages were created without a parent; addTab makes the tab control their owner.
    cxPage->addTab(cxTab1, QStringLiteral("在线帮助"));
    cxPage->addTab(cxTab2, QStringLiteral("软件帮助"));

    auto* lay = new QHBoxLayout(this);
    lay->addLayout(column);
    lay->addWidget(cxPage, 1);

    connect(btn_Jszc, &QPushButton::clicked, this, [this] { run([this] { btn_JszcClick(); }); });
    connect(btn_Mryt, &QPushButton::clicked, this, [this] { run([this] { btn_MrytClick(); }); });
    connect(btn_About, &QPushButton::clicked, this, [this] { run([this] { btn_AboutClick(); }); });
    connect(btn_Sjtx, &QPushButton::clicked, this, [this] { run([this] { btn_SjtxClick(); }); });
    connect(btn_Exit1, &QPushButton::clicked, this, [this] { btn_Exit1Click(); });
    connect(btn_Help, &QPushButton::clicked, this, [this] { run([this] { btn_HelpClick(); }); });
    connect(btn_Guide, &QPushButton::clicked, this, [] { ui::openWindow(QStringLiteral("TF_Guide")); });
}

void TF_Rjbz::formActivate()
{
    // Done at each activation, since btn_HelpClick may have revealed the second tab during an
    // earlier showing.
    cxPage->setTabVisible(1, false);
    cxPage->setCurrentIndex(0);
    // The file name is appended directly, so appDir() has to end with a separator.
    const QString page = appDir() + QStringLiteral("readme.htm");
    if (QFileInfo::exists(page)) {
        Web1->setSource(QUrl::fromLocalFile(page));
        // setSource does not load again when the address is unchanged; reload picks up a page
        // edited since the last showing.
        Web1->reload();
    } else {
        // What a browser shows for a page that is not there.
        Web1->setHtml(QStringLiteral("<h3>无法显示此页</h3><p>找不到文件：%1</p>").arg(page.toHtmlEscaped()));
    }
}

void TF_Rjbz::btn_JszcClick() { sys::shellOpen(prodWeb); }

// The window is found by this text, so it must stay equal to the name the window is registered
// under.
void TF_Rjbz::btn_MrytClick() { ui::openWindow(QStringLiteral("TF_Mryt")); }

void TF_Rjbz::btn_SjtxClick() { ui::openWindow(QStringLiteral("TF_Sjtx")); }

void TF_Rjbz::btn_AboutClick() { ui::keptForm(F_About)->showModal(); }

void TF_Rjbz::btn_Exit1Click() { close(); }

void TF_Rjbz::btn_HelpClick()
{
    cxPage->setTabVisible(1, true);
    cxPage->setCurrentIndex(1);
    // Both places marked %1 receive the address, once as the link target and once as the visible
    // text.
    Web2->setHtml(QStringLiteral("<p><a href=\"%1\">%1</a></p>").arg(prodWeb.toHtmlEscaped()));
}
