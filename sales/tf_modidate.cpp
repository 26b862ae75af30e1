/*
 * Lets the operator move a pending document to another date and shows the number that goes with
 * it. Choosing a date looks the prefix up in kRenumbering and replaces the number label; saving
 * sets the global modiDateOk to "1" and accepts, leaving rejects. The caller takes the result from
 * the form's fields or, through showModiDateByGlobals(), from selGSn and passValue.
 */
#include "sales/tf_modidate.h"

#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "platform/ui/widgets.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_ModiDate* F_ModiDate = nullptr;

namespace {

// Where the highest number of a day is looked for, by number prefix: always the
// document's line table. Numbers of other prefixes keep their number.
struct Renumbering {
    const char* prefix;
    const char* table;
    const char* column;
};
// A prefix must be exactly two characters, since dateCgChange() compares it with the first two of
// the number. CJ is the one row whose numbers are looked up in j_sn.
constexpr Renumbering kRenumbering[] = {
    {"CJ", "jxc_jhsp", "j_sn"},      {"CT", "jxc_thsp", "gl_djh"},   {"XS", "jxc_lsxssp", "gl_djh"},
    {"XT", "jxc_xsthsp", "gl_djh"},  {"CF", "jxc_cfsp", "gl_djh"},   {"KB", "jxc_kbsp", "gl_djh"},
    {"BS", "jxc_bssp", "gl_djh"},    {"BY", "jxc_bysp", "gl_djh"},   {"DB", "jxc_dbsp", "gl_djh"},
    {"PD", "jxc_kcpdsp", "gl_djh"},  {"JH", "jxc_khjhsp", "gl_djh"},
};

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Keeps Enter in the date field from clicking a button, as auto-default buttons of a dialog
    // would.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TF_ModiDate::TF_ModiDate(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_ModiDate"));
    setWindowTitle(QStringLiteral("修改开单日期"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    gldjh = new QLabel(this);
    gldjh->setObjectName(QStringLiteral("gldjh"));
    gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    gldjh->setMinimumWidth(160);
    form->addRow(QStringLiteral("单号："), gldjh);
    dateCg = new ui::DateEdit(this);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    form->addRow(QStringLiteral("开单日期："), dateCg);
    root->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = button(this, QStringLiteral("btnSave"), QStringLiteral("保存(F5)"));
    auto* exit = button(this, QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
    buttons->addWidget(save);
    buttons->addWidget(exit);
    root->addLayout(buttons);

    // Only the operator's choice renumbers: the opener sets the date before showing.
    connect(dateCg, &QDateEdit::dateChanged, this, [this] {
        if (isShowing())
            run([this] { dateCgChange(); });
    });
    connect(save, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(exit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    bindKey(Qt::Key_F5, [this] { btnSaveClick(); });
    bindKey(Qt::Key_Escape, [this] { btnExitClick(); });
}

// modiDateOk is global, so a "1" left by an earlier save would make the caller take a cancelled
// dialog for a saved one.
void TF_ModiDate::formActivate()
{
    // Only a save of this showing counts.
    modiDateOk.clear();
    dateCg->setFocus();
}

void TF_ModiDate::dateCgChange()
{
    // A number starting with XS finds the row with jxc_lsxssp and gl_djh, and the label gets the
    // number returned for the chosen date. With an unlisted prefix the loop ends and the label
    // stays.
    const QString prefix = gldjh->text().left(2);
    for (const Renumbering& r : kRenumbering) {
        if (prefix == QLatin1String(r.prefix)) {
            gldjh->setText(getNewDjhByDate(QLatin1String(r.table), QLatin1String(r.column), prefix, dateCg->text()));
            return;
        }
    }
}

void TF_ModiDate::btnSaveClick()
{
    modiDateOk = QStringLiteral("1");
    accept();
}

void TF_ModiDate::btnExitClick() { reject(); }

void showModiDateByGlobals()
{
    TF_ModiDate* f = ui::keptForm(F_ModiDate);
    f->gldjh->setText(selGSn);
    // Text the date box does not accept, as setText() reports, is replaced by today.
    if (!f->dateCg->setText(passValue))
        f->dateCg->setDate(QDate::currentDate());
    f->showModal();
    // After a cancel both globals keep the values they came in with.
    if (modiDateOk == QLatin1String("1")) {
        selGSn = f->gldjh->text();
        passValue = f->dateCg->text();
    }
}
