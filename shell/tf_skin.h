#pragma once
#include "platform/ui/baseform.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

// The skin window "更换皮肤": lets the operator choose a skin and applies skins for
// the whole program. A skin is a style sheet file skinfiles/<name>.skinres beside
// the program; applying one restyles every window at once.
class TF_Skin : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Skin(QWidget* parent = nullptr);

    // The names offered, in the order of the list.
    static const QStringList& skinNames();
    // Loads the named skin file and applies it; a missing or unreadable file leaves
    // the current look as it is. True when the skin was applied.
    static bool ChangeSkin(const QString& name);
    // The skin applied last ("" before any).
    static QString currentSkin();
    // The logged-in operator's skin, its row created with "iMaginary" when missing.
    static QString adminSkinName();
    // Applies the logged-in operator's skin (after every successful login).
    void setAdminSkin();

    void formActivate() override;
    void comSkinChange();
    void btnOKClick();

    QLabel* lSkin;
    QComboBox* comSkin;
    QPushButton* btnOK;

private:
    bool m_filling = false;
};

extern TF_Skin* F_Skin;
