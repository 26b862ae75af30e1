/*
 * Builds a warehouse query from the filled boxes and opens it in Q_Ckxx, the query the warehouse
 * list displays. Nothing is handed back directly: accept() tells the list that its rows have been
 * replaced, while leaving by the exit button keeps them as they were.
 */
#include "masterdata/tf_ckgl_search.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/textutil.h"
#include "platform/ui/widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Ckgl_Search* F_Ckgl_Search = nullptr;

TF_Ckgl_Search::TF_Ckgl_Search(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Ckgl_Search"));
    setWindowTitle(QStringLiteral("仓库查找"));
    auto line = [this] {
        auto* e = new QLineEdit(this);
        ui::installCharFilter(e);
        return e;
    };
    tname = line();
    tfzr = line();
    ttele = line();
    taddress = line();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("仓库名称："), tname);
    form->addRow(QStringLiteral("负责人："), tfzr);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("仓库地址："), taddress);
    auto* btnFind = new QPushButton(QStringLiteral("查询(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnFind);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    connect(btnFind, &QPushButton::clicked, this, [this] { run([this] { searchValue(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { searchValue(); }); });
}

// The conditions are joined with "and", so each filled box narrows the result; with all boxes
// empty the whole table is listed.
void TF_Ckgl_Search::searchValue()
{
    QString sql = QStringLiteral("select * from jxc_ckxx where 1=1 ");
    Params p;
    // Adds a condition and its parameter together, or neither when the box is blank, so the SQL
    // never names a parameter that isn't bound. With "ab" as name and "138" as phone, :name
    // becomes "%ab%", :tele becomes "%138%", and the other two conditions are left out.
    auto part = [&](QLineEdit* e, const QString& param, const QString& condition) {
        const QString v = replaceSqlChars(e->text().trimmed());
        if (v.isEmpty())
            return;
        p.append({param, QStringLiteral("%") + likeKey(v) + QStringLiteral("%")});
        sql += condition;
    };
    // The name box also matches the short code ck_jm, with one parameter serving both conditions.
    part(tname, QStringLiteral(":name"), QStringLiteral(" and (ck_name like :name escape '\\' or ck_jm like :name escape '\\') "));
    part(tfzr, QStringLiteral(":fzr"), QStringLiteral(" and ck_fzr like :fzr escape '\\' "));
    part(ttele, QStringLiteral(":tele"), QStringLiteral(" and ck_tele like :tele escape '\\' "));
    part(taddress, QStringLiteral(":address"), QStringLiteral(" and ck_address like :address escape '\\' "));
    sql += QStringLiteral(" order by id desc");
    openQuerySql(DM().Q(QStringLiteral("Q_Ckxx")), sql, p);
    accept();
}
