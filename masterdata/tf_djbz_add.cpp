/*
 * Takes one remark text and either inserts it into jxc_djbz or updates the row current in the
 * picker. formActivate and btnSaveClick both derive the mode from btnFlag and the shared djbz()
 * dataset, so the picker's current row must not move while the dialog is open. A save checks for
 * an empty text, then for a duplicate, and then writes and repositions the dataset for the picker.
 */
#include "masterdata/tf_djbz_add.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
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

TF_Djbz_Add* F_Djbz_Add = nullptr;

namespace {
using masterdata::djbz;
// Any flag other than "2", an empty one included, counts as adding.
bool modifying(const QString& flag) { return flag == QLatin1String("2"); }
}

TF_Djbz_Add::TF_Djbz_Add(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Djbz_Add"));
    setWindowTitle(QStringLiteral("增加常用备注信息"));
    tname = new QLineEdit(this);
    tname->setMaxLength(32);
    ui::installCharFilter(tname);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("内容："), this));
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
    resize(400, 110);
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void TF_Djbz_Add::formActivate()
{
    // Editing needs a current row; without one the dialog falls back to adding. btnSaveClick
    // repeats this test, so caption and action agree.
    const bool modi = modifying(btnFlag) && djbz().active() && djbz().currentRow() >= 0;
    setWindowTitle(modi ? QStringLiteral("修改常用备注信息") : QStringLiteral("增加常用备注信息"));
    tname->setText(modi ? djbz().fieldByName(QStringLiteral("dj_name")).asString() : QString());
    tname->setFocus();
}

void TF_Djbz_Add::btnSaveClick()
{
    const QString text = tname->text().trimmed();
    if (text.isEmpty()) {
        ui::showMsg(QStringLiteral("备注信息必须填写！"));
        return;
    }
    auto& q = djbz();
    const bool modi = modifying(btnFlag) && q.active() && q.currentRow() >= 0;
    const QString stored = replaceSqlChars(text);
    // the remark is stored sanitised: compare both forms, or a remark with a full
    // stop could be entered twice
    QString sql = QStringLiteral("select dj_name from jxc_djbz where (dj_name=? or dj_name=?)");
    // Bound by position: typed text, stored text and, when editing, the remark's own dj_sn.
    Params p{{QString(), text}, {QString(), stored}};
    // Leaves the edited row out of the search, or saving a remark unchanged would be refused as
    // its own duplicate. The brackets in the base statement make this condition apply to both name
    // comparisons.
    if (modi) {
        sql += QStringLiteral(" and dj_sn<>?");
        p.append({QString(), q.fieldByName(QStringLiteral("dj_sn")).asString()});
    }
    if (!getSqlValue(sql, p).isEmpty()) {
        ui::showMsg(QStringLiteral("备注信息不能重复！"));
        return;
    }
    if (modi) {
        // Read before the requery, which may leave another row current; locate then returns to the
        // edited one.
        const qint64 id = q.fieldByName(QStringLiteral("id")).asInteger();
        execSql(QStringLiteral("update jxc_djbz set dj_name=? where id=?"), {{QString(), stored}, {QString(), id}});
        q.requery();
        q.locate(QStringLiteral("id"), id);
    } else {
        execSql(QStringLiteral("insert into jxc_djbz (dj_sn,dj_name) values (?,?)"),
                {{QString(), getNewSn(QStringLiteral("jxc_djbz"), QStringLiteral("dj_sn"))}, {QString(), stored}});
        // The insert does not depend on the list being open. If it is, last() moves to the end,
        // where the picker's order by id puts the highest id.
        if (q.active()) {
            q.requery();
            q.last();
        }
    }
    accept();
}
