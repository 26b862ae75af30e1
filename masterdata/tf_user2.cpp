/*
 * Lets the user pick a staff member for a document window and puts the name into that window's
 * comUser combo. openFrom holds a short tag naming the opener; btnOKClick looks it up in kTargets
 * to find the window and the staff its combo may offer. The list is the shared users() data set
 * filtered by the grid, and people can be added or edited from here by users with the right to do
 * so.
 */
#include "masterdata/tf_user2.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "masterdata/master_queries.h"
#include "masterdata/opener.h"
#include "masterdata/tf_user_add.h"
#include "masterdata/tf_user_modi.h"
#include "masterdata/user_common.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_User2* F_User2 = nullptr;

namespace {

using masterdata::users;

// Links a tag in openFrom to a document window and to the SQL condition for its combo. The tag
// "xs", for example, leads to the window "Spxs" and to staff with u_xs<>0.
struct Target {
    const char* tag;
    const char* form;   // the document kind
    const char* filter;
};
// The document windows that open the picker, and which staff their combo offers.
constexpr Target kTargets[] = {
    {"jh", "Cgjh", "where u_cg<>0"},   {"th", "Cgth", "where u_cg<>0"},   {"xs", "Spxs", "where u_xs<>0"},
    {"xsth", "Xsth", "where u_xs<>0"}, {"kcdb", "Kcdb", "where u_kc<>0"}, {"bsby", "Bsby", "where u_kc<>0"},
    {"kcpd", "Kcpd", "where u_kc<>0"},
};

} // namespace

TF_User2::TF_User2(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_User2"));
    setWindowTitle(QStringLiteral("选择经办人"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("查询："), this));
    tkey = new QLineEdit(this);
    ui::installCharFilter(tkey);
    top->addWidget(tkey, 1);
    // textChanged also fires when code clears the box, so clear() runs the search again. The
    // lambda uses grid, which is assigned only below, so the box must not be given text before
    // that.
    connect(tkey, &QLineEdit::textChanged, this, [this] { filterStaffQuick(grid, tkey->text()); });
    ui::setSearchBox(tkey, [this] { filterStaffQuick(grid, tkey->text()); });

    grid = new ui::DataGrid(this);
    setStaffColumns(grid);
    grid->setKeyBox(tkey, {QStringLiteral("u_sn")});
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnOKClick(); }); });

    auto* btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnAdd = new QPushButton(QStringLiteral("添加(F8)"), this);
    btnModi = new QPushButton(QStringLiteral("修改(F9)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnModi);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { run([this] { btnAddClick(); }); });
    connect(btnModi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(grid, 1);
    lay->addLayout(buttons);
    resize(720, 420);
    bindKey(Qt::Key_F5, [this] { run([this] { btnOKClick(); }); });
    bindKey(Qt::Key_F8, [this] { run([this] { btnAddClick(); }); });
    bindKey(Qt::Key_F9, [this] { run([this] { btnModiClick(); }); });
}

void TF_User2::formActivate()
{
    openStaffQuery();
    tkey->clear();
    grid->setRowFilter({});
    grid->setDataSet(&users());
    grid->refresh();
    // The right is checked at each activation, so the buttons follow the rights in force when the
    // picker opens.
    const bool mayKeep = checkQx(qx::qtcz, 4);
    btnAdd->setVisible(mayKeep);
    btnModi->setVisible(mayKeep);
    tkey->setFocus();
}

void TF_User2::btnAddClick()
{
    // F8 stays bound when the button is hidden, so the right has to be enforced here too.
    // isHidden() reports the button's own state, whether or not the window is on screen.
    if (btnAdd->isHidden())
        return;
    db::DataSet& q = users();
    // The row count before and after tells whether somebody was added: 12 rows becoming 13 means
    // yes, while an unchanged count means the dialog was left without a new person.
    const int before = q.active() ? q.rowCount() : 0;
    ui::keptForm(F_User_Add)->showModal();
    if (q.active() && q.rowCount() > before && q.currentRow() >= 0) {
        // The add window leaves the list on the person just added: they become the
        // grid's current row, the search cleared if it hid them.
        const int added = q.currentRow();
        tkey->clear();
        grid->refresh();
        // View rows and data rows can differ in number once the grid filters, so the new row is
        // found by comparing source rows.
        for (int v = 0; v < grid->visibleRowCount(); ++v)
            if (grid->sourceRow(v) == added)
                grid->setCurrentViewRow(v);
        return;
    }
    refreshKeepingRow(grid);
}

void TF_User2::btnModiClick()
{
    // toCurrentRow() moves the data set to the person shown in the grid, so that the edit window
    // opens on that person and not on one the search hides.
    if (btnModi->isHidden() || !users().active() || grid->visibleRowCount() == 0 || !grid->toCurrentRow())
        return;
    ui::keptForm(F_User_Modi)->showModal();
    refreshKeepingRow(grid);
}

void TF_User2::btnOKClick()
{
    // The person the grid shows as current, or nobody: the list's own row may be one
    // the search hides.
    auto& q = users();
    const bool picked = q.active() && grid->visibleRowCount() > 0 && grid->toCurrentRow();
    const QString chosen = picked ? q.fieldByName(QStringLiteral("u_name")).asString() : QString();
    // An unknown tag matches no entry, and a document window or combo that is not found is passed
    // over; either way the picker just closes.
    for (const Target& t : kTargets) {
        if (openFrom != QLatin1String(t.tag))
            continue;
        QWidget* doc = documentWindow(QString::fromLatin1(t.form));
        if (auto* box = doc ? doc->findChild<ui::ComboBoxSn*>(QStringLiteral("comUser")) : nullptr) {
            // nobody chosen: the document keeps the person it had
            const QString keep = picked ? chosen : box->currentIndex() >= 0 ? box->currentText() : QString();
            // Refilling replaces the combo's entries, which is why the name to keep is read first.
            // A chosen person whom the filter leaves out, such as one with u_xs = 0 for "xs",
            // cannot be selected again and the index becomes -1.
            fillCxComboBoxSnWhere(*box, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                                  QString::fromLatin1(t.filter), QStringLiteral("id"), QStringLiteral("u_sn"));
            // a person the document kind excludes leaves the combo without a choice
            if (keep.isEmpty() || !box->selectText(keep))
                box->setCurrentIndex(-1);
        }
        break;
    }
    // Reached even when nobody was picked, so OK closes the picker in every case.
    accept();
}
