#include "../support/program_folder.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "shell/tf_skin.h"

#include <QApplication>
#include <QComboBox>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class Skin : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        folder->copyFromProgram(QStringLiteral("skinfiles"));
        loginAName = QStringLiteral("admin");
    }
    static QString stored(const QString& who)
    {
        return getSqlValue(QStringLiteral("select skin_name from jxc_skin where a_name=?"), {{QString(), who}});
    }
};

TEST_F(Skin, EveryOfferedSkinHasItsOwnFileAndApplies)
{
    const QStringList& names = TF_Skin::skinNames();
    EXPECT_EQ(names.size(), 50);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 50);
    EXPECT_TRUE(names.contains(QStringLiteral("iMaginary")));
    for (const QString& n : names) {
        ASSERT_TRUE(TF_Skin::ChangeSkin(n)) << n.toStdString();
        EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("Skin \"") + n + QStringLiteral("\"")));
    }
    // A name without a file, or none at all, leaves the current look.
    EXPECT_FALSE(TF_Skin::ChangeSkin(QStringLiteral("NoSuchSkin")));
    EXPECT_FALSE(TF_Skin::ChangeSkin(QString()));
    EXPECT_EQ(TF_Skin::currentSkin(), names.last());
    qApp->setStyleSheet(QString());
}

TEST_F(Skin, ChoicePreviewsAtOnceAndIsStoredOnlyOnConfirm)
{
    TF_Skin* f = ui::keptForm(F_Skin);
    f->formActivate();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("更换皮肤"));
    EXPECT_EQ(f->comSkin->currentText(), QStringLiteral("iMaginary"));
    f->comSkin->setCurrentText(QStringLiteral("Blue"));
    EXPECT_EQ(TF_Skin::currentSkin(), QStringLiteral("Blue"));
    EXPECT_EQ(stored(QStringLiteral("admin")), QStringLiteral("iMaginary"));
    f->btnOKClick();
    EXPECT_EQ(stored(QStringLiteral("admin")), QStringLiteral("Blue"));

    // An operator without a row (new, or renamed) gets one with the default skin.
    loginAName = QStringLiteral("新人");
    f->setAdminSkin();
    EXPECT_EQ(stored(QStringLiteral("新人")), QStringLiteral("iMaginary"));
    EXPECT_EQ(TF_Skin::currentSkin(), QStringLiteral("iMaginary"));
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_skin where a_name='新人'")), QStringLiteral("1"));
    // A stored name the list does not offer selects nothing.
    execSql(QStringLiteral("update jxc_skin set skin_name='Retired' where a_name='新人'"));
    f->formActivate();
    EXPECT_EQ(f->comSkin->currentIndex(), -1);
    qApp->setStyleSheet(QString());
}

} // namespace
