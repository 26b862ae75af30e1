/*
 * Checks the skins twice over: how a choice is loaded, previewed and stored per operator, and
 * whether what a skin paints can be told apart on screen. The first part compares the application
 * style sheet and the jxc_skin table with the choice made. The second renders real widgets under
 * each skin, cuts them out of one screenshot and compares pixels by colour distance. The style
 * sheet belongs to the application and is shared by the tests, so each one empties it at its end.
 */
#include "../support/program_folder.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "shell/tf_skin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class Skin : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // ChangeSkin fails for a name without a file, so the test folder needs its own copy of the
        // skin files.
        folder->copyFromProgram(QStringLiteral("skinfiles"));
        loginAName = QStringLiteral("admin");
    }
    // Reads what the table holds for an operator, which may differ from the look currently applied
    // during a preview.
    static QString stored(const QString& who)
    {
        return getSqlValue(QStringLiteral("select skin_name from jxc_skin where a_name=?"), {{QString(), who}});
    }
};

TEST_F(Skin, EveryOfferedSkinHasItsOwnFileAndApplies)
{
    const QStringList& names = TF_Skin::skinNames();
    EXPECT_EQ(names.size(), 50);
    // A set drops duplicates, so a size of 50 means that no name occurs twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 50);
    EXPECT_TRUE(names.contains(QStringLiteral("iMaginary")));
    for (const QString& n : names) {
        ASSERT_TRUE(TF_Skin::ChangeSkin(n)) << n.toStdString();
        // The sheet has to carry the skin's own name, so two names that load the same file would
        // fail here.
        EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("Skin \"") + n + QStringLiteral("\"")));
    }
    // A name without a file, or none at all, leaves the current look.
    EXPECT_FALSE(TF_Skin::ChangeSkin(QStringLiteral("NoSuchSkin")));
    EXPECT_FALSE(TF_Skin::ChangeSkin(QString()));
    // Neither failed call may move the current skin, so it is still the last one the loop applied.
    EXPECT_EQ(TF_Skin::currentSkin(), names.last());
    qApp->setStyleSheet(QString());
}

TEST_F(Skin, ChoicePreviewsAtOnceAndIsStoredOnlyOnConfirm)
{
    TF_Skin* f = ui::keptForm(F_Skin);
    f->formActivate();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("更换皮肤"));
    EXPECT_EQ(f->comSkin->currentText(), QStringLiteral("iMaginary"));
    // Selecting an entry from code fires the same change signal as a choice by hand, which
    // triggers the preview.
    f->comSkin->setCurrentText(QStringLiteral("Blue"));
    EXPECT_EQ(TF_Skin::currentSkin(), QStringLiteral("Blue"));
    // The preview changed the look but not the row; the row follows after btnOKClick.
    EXPECT_EQ(stored(QStringLiteral("admin")), QStringLiteral("iMaginary"));
    f->btnOKClick();
    EXPECT_EQ(stored(QStringLiteral("admin")), QStringLiteral("Blue"));

    // An operator without a row (new, or renamed) gets one with the default skin.
    loginAName = QStringLiteral("新人");
    // Works from loginAName, which is why the name is switched just before.
    f->setAdminSkin();
    EXPECT_EQ(stored(QStringLiteral("新人")), QStringLiteral("iMaginary"));
    EXPECT_EQ(TF_Skin::currentSkin(), QStringLiteral("iMaginary"));
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_skin where a_name='新人'")), QStringLiteral("1"));
    // A stored name the list does not offer selects nothing.
    execSql(QStringLiteral("update jxc_skin set skin_name='Retired' where a_name='新人'"));
    f->formActivate();
    // Index -1 is the combo box's state for no selection, so an unknown stored name does not pass
    // as some other skin.
    EXPECT_EQ(f->comSkin->currentIndex(), -1);
    qApp->setStyleSheet(QString());
}

// Sum of the three channel differences, from 0 for equal colours to 765 for black against white. A
// grey 20 steps darker in each channel gives 60, the limit used by the pixel counts below.
int distance(QRgb a, QRgb b) { return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)); }

// Pixels of r that stand out from the background: the outline of an empty box or
// circle alone gives a few dozen.
int standingOut(const QImage& img, const QRect& r, QRgb background)
{
    // bottom() and right() of a QRect are its last pixels, so the loops include them. The
    // rectangle has to lie inside the image.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += distance(img.pixel(x, y), background) >= 60 ? 1 : 0;
    return n;
}

int differingPixels(const QImage& a, const QImage& b, const QRect& r)
{
    // Both images are read at the same coordinates, so they should show widgets of the same kind
    // and size, each starting at its own top left corner.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += distance(a.pixel(x, y), b.pixel(x, y)) >= 60 ? 1 : 0;
    return n;
}

// Asks the active style where it puts the indicator, so the result follows the sizes set by the
// skin. The rectangle is in the button's own coordinates; a button that is not a check box is
// treated as a radio button.
QRect indicatorRect(QAbstractButton* b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const bool check = qobject_cast<QCheckBox*>(b) != nullptr;
    return b->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, b);
}

// An arrow shows when the middle of its button stands out from the button's edge.
bool arrowShows(const QImage& img, const QRect& r)
{
    // Samples just two pixels, the second slightly inside the top left corner to keep off the
    // border. Callers check the minimum size first, so both lie within the button.
    const QRgb mid = img.pixel(r.center());
    const QRgb edge = img.pixel(r.left() + 2, r.top() + 1);
    return distance(mid, edge) >= 90;
}

// Every skin draws the box of a check box and a radio button, checked and unchecked,
// enabled and disabled, and the arrows of spin boxes and combo boxes: each state
// stands out from the window and from the other states.
TEST_F(Skin, EverySkinDrawsIndicatorsAndArrowsInEveryState)
{
    // Faults are collected rather than asserted one by one, so a single run names each failing
    // skin, widget and state.
    QStringList faults;
    for (const QString& n : TF_Skin::skinNames()) {
        ASSERT_TRUE(TF_Skin::ChangeSkin(n));
        // A new host for each skin; it owns the widgets and layouts below and takes them with it
        // at the end of the pass.
        QWidget host;
        auto* col = new QVBoxLayout(&host);
        QList<QAbstractButton*> boxes;
        for (bool enabled : {true, false})
            for (bool checked : {false, true}) {
                auto* c = new QCheckBox(QStringLiteral("审核"), &host);
                auto* r = new QRadioButton(QStringLiteral("流水表"), &host);
                // Radio buttons with one parent exclude each other by default, so checking the
                // disabled one would uncheck the enabled one.
                r->setAutoExclusive(false);
                for (QAbstractButton* b : {static_cast<QAbstractButton*>(c), static_cast<QAbstractButton*>(r)}) {
                    b->setChecked(checked);
                    b->setEnabled(enabled);
                    col->addWidget(b);
                    boxes << b;
                }
            }
        QList<QSpinBox*> spins;
        QList<QComboBox*> combos;
        for (bool enabled : {true, false}) {
            auto* row = new QHBoxLayout;
            auto* s = new QSpinBox(&host);
            s->setRange(0, 24);
            s->setValue(5);
            s->setEnabled(enabled);
            auto* cb = new QComboBox(&host);
            cb->addItem(QStringLiteral("所有仓库"));
            cb->setEnabled(enabled);
            row->addWidget(s);
            row->addWidget(cb);
            col->addLayout(row);
            spins << s;
            combos << cb;
        }
        host.resize(320, 420);
        host.show();
        QApplication::processEvents();
        // One picture serves the comparisons of boxes, spin boxes and combo boxes; events were
        // processed first so that the layout has taken effect.
        const QImage all = host.grab().toImage();
        // A pixel near the top right corner, at (318, 2), in the margin outside the laid out
        // widgets.
        const QRgb background = all.pixel(host.width() - 2, 2);
        // Cuts one widget out of the picture. The copy starts at (0, 0), so rectangles the style
        // gives in widget coordinates fit it directly.
        auto shot = [&](QWidget* w) {
            return all.copy(QRect(w->mapTo(&host, QPoint(0, 0)), w->size()));
        };
        // boxes: [enabled unchecked c, r], [enabled checked c, r], [disabled unchecked c, r], [disabled checked c, r]
        for (int i = 0; i < boxes.size(); ++i) {
            QAbstractButton* b = boxes[i];
            const QRect ind = indicatorRect(b);
            const QString what = n + QStringLiteral(" ") + QString::fromLatin1(b->metaObject()->className()) +
                                 (b->isEnabled() ? QStringLiteral(" enabled") : QStringLiteral(" disabled")) +
                                 (b->isChecked() ? QStringLiteral(" checked") : QStringLiteral(" unchecked"));
            // Skipping the rest is needed because the checks below count pixels in this area; at
            // 10 by 10 the inset mark still has 36.
            if (ind.width() < 10 || ind.height() < 10) {
                faults << what + QStringLiteral(": indicator too small");
                continue;
            }
            if (!b->isChecked() && standingOut(shot(b), ind, background) < 20)
                faults << what + QStringLiteral(": box does not stand out");
            if (b->isChecked()) {
                // Leaves out a border of 2 pixels, so that a recoloured outline alone does not
                // pass for a check mark.
                const QRect mark = ind.adjusted(2, 2, -2, -2);
                // Two places back is the same kind of box, equally enabled but unchecked: 3, the
                // enabled checked radio button, is compared with 1.
                if (differingPixels(shot(b), shot(boxes[i - 2]), mark) < 8)
                    faults << what + QStringLiteral(": looks unchecked");
            }
            // Four places back is the enabled twin, so 6 is compared with 2. The whole widget
            // counts here, its text included.
            if (!b->isEnabled() && differingPixels(shot(b), shot(boxes[i - 4]), b->rect()) < 20)
                faults << what + QStringLiteral(": looks enabled");
        }
        for (QSpinBox* s : spins) {
            QStyleOptionSpinBox opt;
            opt.initFrom(s);
            opt.subControls = QStyle::SC_All;
            opt.buttonSymbols = s->buttonSymbols();
            // The option is filled by hand, with both steps allowed, so the style is asked about a
            // spin box that can move either way.
            opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
            const QImage img = shot(s);
            for (auto sc : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
                const QRect r = s->style()->subControlRect(QStyle::CC_SpinBox, &opt, sc, s);
                // The size test comes first, so arrowShows samples only a button large enough for
                // its two points.
                if (r.height() < 8 || r.width() < 10 || !arrowShows(img, r))
                    faults << n + QStringLiteral(" spin box ") + (sc == QStyle::SC_SpinBoxUp ? "up" : "down") +
                                  QStringLiteral(" arrow missing") + (s->isEnabled() ? "" : " (disabled)");
            }
        }
        for (QComboBox* cb : combos) {
            QStyleOptionComboBox opt;
            opt.initFrom(cb);
            opt.subControls = QStyle::SC_All;
            const QRect r = cb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, cb);
            if (r.width() < 10 || !arrowShows(shot(cb), r))
                faults << n + QStringLiteral(" combo box arrow missing") + (cb->isEnabled() ? "" : " (disabled)");
        }
        // Index 0 is the enabled one and 1 the disabled one, both holding the value 5, so a
        // difference comes from the state.
        if (differingPixels(shot(spins[0]), shot(spins[1]), spins[0]->rect()) < 20)
            faults << n + QStringLiteral(" disabled spin box looks enabled");
        if (differingPixels(shot(combos[0]), shot(combos[1]), combos[0]->rect()) < 20)
            faults << n + QStringLiteral(" disabled combo box looks enabled");
        // a menu entry whose window the program lacks is disabled, and looks it
        QMenu menu;
        menu.addAction(QStringLiteral("POS销售流水账(&T)"));
        menu.addAction(QStringLiteral("POS商品销售统计(&U)"))->setEnabled(false);
        menu.adjustSize();
        const QImage mi = menu.grab().toImage();
        const QRgb menuBg = mi.pixel(2, mi.height() / 2);
        // Averages the colour of the pixels far from the menu background, which are mostly text.
        // The limit of 120 is higher than elsewhere, to leave out the faint edges of letters.
        auto ink = [&](QAction* a) {
            const QRect r = menu.actionGeometry(a);
            int k = 0;
            long red = 0, green = 0, blue = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (distance(mi.pixel(x, y), menuBg) >= 120) {
                        ++k;
                        red += qRed(mi.pixel(x, y));
                        green += qGreen(mi.pixel(x, y));
                        blue += qBlue(mi.pixel(x, y));
                    }
            // With no such pixel the background colour is returned, which also avoids dividing by
            // zero.
            return k ? qRgb(int(red / k), int(green / k), int(blue / k)) : menuBg;
        };
        // Compares colours rather than pixel counts, because the two entries have different texts.
        if (distance(ink(menu.actions()[0]), ink(menu.actions()[1])) < 60)
            faults << n + QStringLiteral(" disabled menu entry looks enabled");
        if (n == QLatin1String("iMaginary"))
            testing_support::saveScreenshot(&host, QStringLiteral("skin_indicators_iMaginary"));
    }
    qApp->setStyleSheet(QString());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
