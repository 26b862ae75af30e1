/*
 * Restyles the whole program by reading a style sheet file and setting it on the application, and
 * keeps each operator's choice in the table jxc_skin. setAdminSkin looks up the name stored for
 * loginAName and applies it, while formActivate only selects that name in the box. From then on a
 * change in the box applies a skin through ChangeSkin, and the button writes the name to the
 * table. loginAName must be set before adminSkinName runs, because a missing row is inserted under
 * that name.
 */
#include "shell/tf_skin.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/para.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Skin* F_Skin = nullptr;

// Static because the style sheet belongs to the application and not to one window. ChangeSkin is
// the only writer, and it writes only after the skin file could be opened.
static QString s_currentSkin;
static const QString kDefaultSkin = QStringLiteral("iMaginary");

TF_Skin::TF_Skin(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Skin"));
    setWindowTitle(QStringLiteral("更换皮肤"));
    lSkin = new QLabel(QStringLiteral("请选择皮肤："), this);
    comSkin = new QComboBox(this);
    comSkin->setObjectName(QStringLiteral("comSkin"));
    comSkin->addItems(skinNames());
    comSkin->setMaxVisibleItems(20);
    comSkin->setMinimumWidth(220);
    btnOK = new QPushButton(QStringLiteral("确定更换"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));

    auto* row = new QHBoxLayout;
    row->addWidget(lSkin);
    row->addWidget(comSkin, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(row);
    lay->addWidget(btnOK, 0, Qt::AlignRight);
    setFixedSize(360, 120);

    // Connected after addItems on purpose: filling an empty box moves its index from -1 to 0 and
    // emits the signal, which would apply the first skin of the list as soon as the window is
    // built.
    connect(comSkin, &QComboBox::currentIndexChanged, this, [this] { run([this] { comSkinChange(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
}

// Each name serves three ways: as the text in the box, as the file name and as the value stored in
// jxc_skin. Renaming an entry therefore needs its file and the stored rows renamed too.
// formActivate uses the position in this list as the box index, so both must keep the same order.
const QStringList& TF_Skin::skinNames()
{
    static const QStringList names = {
        QStringLiteral("Black"), QStringLiteral("Blue"), QStringLiteral("Blueprint"), QStringLiteral("Caramel"),
        QStringLiteral("Coffee"), QStringLiteral("DarkRoom"), QStringLiteral("DarkSide"),
        QStringLiteral("DevExpressDarkStyle"), QStringLiteral("DevExpressStyle"), QStringLiteral("Foggy"),
        QStringLiteral("GlassOceans"), QStringLiteral("HighContrast"), QStringLiteral("iMaginary"),
        QStringLiteral("Lilian"), QStringLiteral("LiquidSky"), QStringLiteral("LondonLiquidSky"),
        QStringLiteral("McSkin"), QStringLiteral("Metropolis"), QStringLiteral("MetropolisDark"),
        QStringLiteral("MoneyTwins"), QStringLiteral("Office2007Black"), QStringLiteral("Office2007Blue"),
        QStringLiteral("Office2007Green"), QStringLiteral("Office2007Pink"), QStringLiteral("Office2007Silver"),
        QStringLiteral("Office2010Black"), QStringLiteral("Office2010Blue"), QStringLiteral("Office2010Silver"),
        QStringLiteral("Office2013DarkGray"), QStringLiteral("Office2013LightGray"),
        QStringLiteral("Office2013White"), QStringLiteral("Office2016Colorful"), QStringLiteral("Office2016Dark"),
        QStringLiteral("Pumpkin"), QStringLiteral("Seven"), QStringLiteral("SevenClassic"), QStringLiteral("Sharp"),
        QStringLiteral("SharpPlus"), QStringLiteral("Silver"), QStringLiteral("SpringTime"),
        QStringLiteral("Stardust"), QStringLiteral("Summer2008"), QStringLiteral("TheAsphaltWorld"),
        QStringLiteral("Valentine"), QStringLiteral("VisualStudio2013Blue"),
        QStringLiteral("VisualStudio2013Dark"), QStringLiteral("VisualStudio2013Light"), QStringLiteral("VS2010"),
        QStringLiteral("Whiteprint"), QStringLiteral("Xmas2008Blue")};
    return names;
}

bool TF_Skin::ChangeSkin(const QString& name)
{
    if (name.isEmpty())
        return false;
    // "Blue" leads to skinfiles/Blue.skinres. No separator is put after appDir(), so its result
    // has to end with one.
    QFile f(appDir() + QStringLiteral("skinfiles/") + name + QStringLiteral(".skinres"));
    if (!f.open(QIODevice::ReadOnly))
        return false; // no skin of that name: the current look stays
    // The picker buttons beside a box ("..." or "…") and the close buttons of the
    // panels ("X", "×") are kept narrow by their windows: whatever side paddings a skin
    // gives its buttons, their dots and crosses keep their room.
    const QString sheet = QString::fromUtf8(f.readAll()) +
                          QStringLiteral("\nQPushButton[text=\"...\"], QPushButton[text=\"…\"], "
                                         "QPushButton[text=\"X\"], QPushButton[text=\"×\"] "
                                         "{ padding-left: 1px; padding-right: 1px; }\n");
    // setStyleSheet replaces the previous sheet as a whole, so skins do not add up. The padding
    // rule stands at the end of the text because, among rules of equal weight, the last one wins.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setStyleSheet(sheet);
    s_currentSkin = name;
    return true;
}

QString TF_Skin::currentSkin() { return s_currentSkin; }

QString TF_Skin::adminSkinName()
{
    QString name = getSqlValue(QStringLiteral("select skin_name from jxc_skin where a_name=:a"),
                               {{QStringLiteral(":a"), loginAName}});
    // An empty result is taken as "no row yet". The row is created here so that the plain update
    // in btnOKClick has something to change.
    if (name.isEmpty()) {
        name = kDefaultSkin;
        execSql(QStringLiteral("insert into jxc_skin (skin_name,a_name) values (:s,:a)"),
                {{QStringLiteral(":s"), kDefaultSkin}, {QStringLiteral(":a"), loginAName}});
    }
    return name;
}

void TF_Skin::setAdminSkin() { ChangeSkin(adminSkinName()); }

void TF_Skin::formActivate()
{
    const QString name = adminSkinName();
    // setCurrentIndex emits its signal before it returns, so raising the flag around this one call
    // is enough. Without it, opening the window would apply the stored skin again through
    // comSkinChange.
    m_filling = true;
    comSkin->setCurrentIndex(skinNames().indexOf(name)); // -1: nothing chosen
    m_filling = false;
}

void TF_Skin::comSkinChange()
{
    // Choosing a skin shows it at once; only "确定更换" stores it.
    if (!m_filling && comSkin->currentIndex() >= 0)
        ChangeSkin(comSkin->currentText());
}

void TF_Skin::btnOKClick()
{
    // With nothing chosen there is no name to store; an empty name would only make
    // the next login add a second row for the operator.
    if (comSkin->currentIndex() < 0) {
        // Closes as a normal confirmation and leaves the table untouched.
        accept();
        return;
    }
    // Needs an existing row for the operator, which adminSkinName made sure of when formActivate
    // ran.
    execSql(QStringLiteral("update jxc_skin set skin_name=:s where a_name=:a"),
            {{QStringLiteral(":s"), comSkin->currentText()}, {QStringLiteral(":a"), loginAName}});
    accept();
}
