/*
 * Collects the criteria of the advanced search over customer quotations: a customer name, a
 * quoting user and a goods text. Activation fills the user combo and the customer list, and the
 * picker panel then filters that list by the typed text. Confirming writes the customer name into
 * the search box of F_Bjgl and sets dlgResult, while the user and goods text stay in their
 * controls, the user being read through userSn().
 */
#include "customerdocs/tf_bjgl_cx.h"
#include "customerdocs/tf_bjgl.h"

#include "foundation/combos.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/party_picker.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Bjgl_Cx* F_Bjgl_Cx = nullptr;

TF_Bjgl_Cx::TF_Bjgl_Cx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Bjgl_Cx"));
    setWindowTitle(QStringLiteral("我方报价高级查询"));
    resize(560, 240);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* khRow = new QHBoxLayout;
    tKh = new QLineEdit(this);
    tKh->setObjectName(QStringLiteral("tKh"));
    ui::installCharFilter(tKh);
    auto* btnSele = new QPushButton(QStringLiteral("..."), this);
    btnSele->setAutoDefault(false);
    btnSele->setMaximumWidth(28);
    khRow->addWidget(tKh);
    khRow->addWidget(btnSele);
    form->addRow(QStringLiteral("客户名称："), khRow);
    comUser = new ui::ComboBoxSn(this);
    comUser->setObjectName(QStringLiteral("comUser"));
    form->addRow(QStringLiteral("操 作员："), comUser);
    tspxx = new QLineEdit(this);
    tspxx->setObjectName(QStringLiteral("tspxx"));
    ui::installCharFilter(tspxx);
    form->addRow(QStringLiteral("商品信息："), tspxx);
    root->addLayout(form);
    panelKh = new PartyPicker(true, this);
    panelKh->grid()->steerFrom(tKh);
    panelKh->setMatchCode(true);
    root->addWidget(panelKh);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    for (QPushButton* b : {ok, exit}) {
        // Keeps Enter in an edit field from clicking 确定 or 退出 and closing the dialog early.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSele, &QPushButton::clicked, this, [this] { run([this] { btnSeleKhClick(); }); });
    // textEdited fires for typing but not for setText(), so the name written by btnKhOKClick does
    // not filter the panel again.
    connect(tKh, &QLineEdit::textEdited, this, [this] { tKhChange(); });
    connect(panelKh->okButton(), &QPushButton::clicked, this, [this] { btnKhOKClick(); });
    connect(panelKh->exitButton(), &QPushButton::clicked, this, [this] { btnKhExitClick(); });
    connect(panelKh, &PartyPicker::rowDoubleClicked, this, [this] { btnKhOKClick(); });
    // While the customer panel is open, F5 and Esc confirm or hide the panel and leave the dialog
    // itself open.
    bindKey(Qt::Key_F5, [this] {
        if (!panelKh->isHidden())
            btnKhOKClick();
        else
            btnOKClick();
    });
    bindKey(Qt::Key_Escape, [this] {
        if (!panelKh->isHidden())
            btnKhExitClick();
        else
            reject();
    });
}

void TF_Bjgl_Cx::formActivate()
{
    fillCxComboBoxSnAll(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("所有报价人"),
                        QStringLiteral("where u_name<>'' and u_name is not null"), QStringLiteral("id"), QStringLiteral("u_sn"));
    // Starts from the first entry, so a user chosen at an earlier showing does not carry over.
    comUser->setCurrentIndex(0);
    openKhxxByCk();
    panelKh->grid()->setDataSet(&panelKh->parties());
    panelKh->hide();
    tKh->setFocus();
}

// No selection and the code -1 both give an empty string; another code, say 0003, comes back
// unchanged.
QString TF_Bjgl_Cx::userSn() const
{
    const QString sn = comUser->currentIndex() >= 0 ? comUser->currentSn() : QString();
    return sn == QLatin1String("-1") ? QString() : sn;
}

void TF_Bjgl_Cx::tKhChange() { panelKh->filter(tKh->text()); }

// Filters with an empty text, ignoring what tKh holds; the list itself was loaded in formActivate.
void TF_Bjgl_Cx::btnSeleKhClick() { panelKh->filter(QString()); }

// The code only tells whether a row was picked; the name is what goes into tKh. With no pick, the
// typed text stays.
void TF_Bjgl_Cx::btnKhOKClick()
{
    QString sn, name;
    panelKh->pick(sn, name);
    if (!sn.isEmpty())
        tKh->setText(name);
}

void TF_Bjgl_Cx::btnKhExitClick() { panelKh->hide(); }

// The customer text is passed on unchecked, so part of a name or an empty text is accepted, unlike
// in BjglAddForm, which insists on a pick. An empty text clears tname1.
void TF_Bjgl_Cx::btnOKClick()
{
    dlgResult = QStringLiteral("1");
    if (F_Bjgl)
        F_Bjgl->tname1->setText(tKh->text());
    // Comes last, so that dlgResult and tname1 are already set when the dialog closes.
    accept();
}
