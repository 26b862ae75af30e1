/*
 * Edits the name of one courier firm, either a new one or the current row of the shared kdgs()
 * query. formActivate turns editMode into m_id, and btnSaveClick goes by m_id alone: zero inserts,
 * any other value updates that row. After writing, it requeries the list and moves to the firm
 * concerned, so the list window finds it current when the dialog closes.
 */
#include "masterdata/tf_kdgs_add.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "masterdata/master_queries.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Kdgs_Add* F_Kdgs_Add = nullptr;

namespace {
using masterdata::kdgs;
}

TF_Kdgs_Add::TF_Kdgs_Add(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Kdgs_Add"));
    setWindowTitle(QStringLiteral("增加快递公司"));
    tname = new QLineEdit(this);
    tname->setMaxLength(32);
    ui::installCharFilter(tname);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("公司名称："), this));
    row->addWidget(tname, 1);
    auto* btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(row);
    lay->addLayout(buttons);
    resize(360, 110);
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void TF_Kdgs_Add::formActivate()
{
    // The dialog object is kept between uses, so the last name and id must go first; a leftover
    // m_id would turn an add into a rename of the earlier firm.
    tname->clear();
    m_id = 0;
    // "修改" renames the current firm instead of adding a second one
    auto& q = kdgs();
    // Without a current row m_id stays 0, and even "modi" then ends as an add.
    if (editMode == QLatin1String("modi") && q.active() && q.currentRow() >= 0) {
        m_id = q.fieldByName(QStringLiteral("id")).asInteger();
        tname->setText(q.fieldByName(QStringLiteral("kg_name")).asString());
    }
    setWindowTitle(m_id ? QStringLiteral("修改快递公司") : QStringLiteral("增加快递公司"));
    tname->setFocus();
}

void TF_Kdgs_Add::btnSaveClick()
{
    const QString name = tname->text().trimmed();
    // A name of blanks only is trimmed to nothing and refused; the dialog stays open for another
    // try.
    if (name.isEmpty()) {
        ui::showMsg(QStringLiteral("公司名称必须填写！"));
        return;
    }
    // A rename touches kg_name only; kg_sn is given once, at the insert, and goes on naming the
    // firm's template file.
    if (m_id)
        execSql(QStringLiteral("update jxc_kdgs set kg_name=? where id=?"), {{QString(), replaceSqlChars(name)}, {QString(), m_id}});
    else
        execSql(QStringLiteral("insert into jxc_kdgs (kg_sn,kg_name) values (?,?)"),
                {{QString(), getNewSn(QStringLiteral("jxc_kdgs"), QStringLiteral("kg_sn"))}, {QString(), replaceSqlChars(name)}});
    auto& q = kdgs();
    if (q.active()) {
        q.requery();
        // A renamed firm is found again by its id. A new one has no id at hand, so the last row is
        // taken, which relies on the list being opened in order of id.
        if (m_id)
            q.locate(QStringLiteral("id"), m_id);
        else
            q.last();
    }
    accept();
}
