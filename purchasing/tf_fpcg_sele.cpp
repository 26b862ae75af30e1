#include "purchasing/tf_fpcg_sele.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "purchasing/fpcg_post.h"

#include <QDate>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TF_Fpcg_Sele* F_Fpcg_Sele = nullptr;

namespace {
const QString kList = QStringLiteral("Q_Shdj");

QString openAmount(const QString& ghsSn)
{
    return getSqlValue(QStringLiteral("select fp_ljje from jxc_fpdjb where coalesce(fp_check,0)<>0 and fp_type='ghs' and "
                                      "fp_ghskh=?1 order by fp_rq desc,id desc limit 1"),
                       {{QString(), ghsSn}});
}
} // namespace

TF_Fpcg_Sele::TF_Fpcg_Sele(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Fpcg_Sele"));
    setWindowTitle(QStringLiteral("增加进货发票"));
    setMinimumWidth(360);
    auto* root = new QVBoxLayout(this);

    auto* group = new QGroupBox(this);
    auto* info = new QFormLayout(group);
    ghsname = new QLabel(group);
    ghsname->setObjectName(QStringLiteral("ghsname"));
    info->addRow(QStringLiteral("供货商名称："), ghsname);
    yfje = new QLabel(group);
    yfje->setObjectName(QStringLiteral("yfje"));
    info->addRow(QStringLiteral("应开金额："), yfje);
    gldjh = new QLabel(group);
    gldjh->setObjectName(QStringLiteral("gldjh"));
    gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    info->addRow(QStringLiteral("单据编号："), gldjh);
    root->addWidget(group);

    auto* inputs = new QFormLayout;
    dateCg = new ui::DateEdit(this);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    inputs->addRow(QStringLiteral("开票日期："), dateCg);
    tfpno = new QLineEdit(this);
    tfpno->setObjectName(QStringLiteral("tfpno"));
    tfpno->setMaxLength(32);
    inputs->addRow(QStringLiteral("发票号码："), tfpno);
    auto* amountRow = new QHBoxLayout;
    tkpje = new QLineEdit(this);
    tkpje->setObjectName(QStringLiteral("tkpje"));
    auto* v = new QDoubleValidator(-99999999.99, 999999999.99, 2, tkpje);
    v->setNotation(QDoubleValidator::StandardNotation);
    v->setLocale(QLocale::c());
    tkpje->setValidator(v);
    amountRow->addWidget(tkpje, 1);
    amountRow->addWidget(new QLabel(QStringLiteral("元"), this));
    inputs->addRow(QStringLiteral("开票金额："), amountRow);
    comUser = new ui::ComboBoxSn(this);
    comUser->setObjectName(QStringLiteral("comUser"));
    inputs->addRow(QStringLiteral("经办人："), comUser);
    tnote = new QLineEdit(this);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(200);
    inputs->addRow(QStringLiteral("备注："), tnote);
    root->addLayout(inputs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    ok->setAutoDefault(false);
    exit->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    root->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    connect(dateCg, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            run([this] { dateCgChange(); });
    });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

void TF_Fpcg_Sele::formActivate()
{
    m_loading = true;
    fillComboBoxSn(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("id"),
                   QStringLiteral("u_sn"));
    if (editMode == QLatin1String("modi")) {
        setWindowTitle(QStringLiteral("修改进货发票"));
        db::DataSet& q = DM().Q(kList);
        yfje->setText(openAmount(q.fieldByName(QStringLiteral("fp_ghskh")).asString()));
        ghsname->setText(q.fieldByName(QStringLiteral("ghs_name")).asString());
        gldjh->setText(q.fieldByName(QStringLiteral("gl_djh")).asString());
        dateCg->setText(q.fieldByName(QStringLiteral("fp_rq")).asString());
        comUser->setCurrentIndex(comUser->findText(q.fieldByName(QStringLiteral("u_name")).asString()));
        tnote->setText(q.fieldByName(QStringLiteral("fp_note")).asString());
        tfpno->setText(q.fieldByName(QStringLiteral("fp_no")).asString());
        tkpje->setText(q.fieldByName(QStringLiteral("fp_kpje")).asString());
    } else {
        setWindowTitle(QStringLiteral("增加进货发票"));
        yfje->setText(openAmount(selGhsSn));
        db::DataSet& parties = DM().Q(QStringLiteral("Q_Ghsxx"));
        ghsname->setText(parties.active() && !parties.isEmpty() && !parties.eof()
                             ? parties.fieldByName(QStringLiteral("ghs_name")).asString()
                             : QString());
        comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
        tnote->clear();
        tfpno->clear();
        tkpje->setText(QStringLiteral("0"));
        gldjh->setText(getNewDjh(QStringLiteral("jxc_fpdjb"), QStringLiteral("gl_djh"), QStringLiteral("CP")));
        dateCg->setDate(QDate::currentDate());
    }
    m_loading = false;
    tfpno->setFocus();
}

void TF_Fpcg_Sele::dateCgChange()
{
    // Only shown: an added invoice is numbered by its date when saved, a modified one keeps its number.
    gldjh->setText(getNewDjhByDate(QStringLiteral("jxc_fpdjb"), QStringLiteral("gl_djh"), QStringLiteral("CP"),
                                   dateCg->text()));
}

bool TF_Fpcg_Sele::btnOKClick()
{
    // An empty box, or anything that is not a number, is no amount.
    bool ok = false;
    double amount = QLocale::c().toDouble(tkpje->text().trimmed(), &ok);
    amount = ok ? db::roundHalfAway(amount, 2) : 0;
    if (amount == 0) {
        ui::showMsg(QStringLiteral("开票金额不能为0！"));
        return false;
    }
    const QString uSn = comUser->currentIndex() >= 0 ? comUser->currentSn() : QString();
    if (uSn.isEmpty()) {
        ui::showMsg(QStringLiteral("经办人不能为空！"));
        return false;
    }
    FpcgInvoice inv;
    inv.ghsName = ghsname->text();
    inv.date = dateCg->text();
    inv.fpNo = tfpno->text();
    inv.note = tnote->text();
    inv.uSn = uSn;
    inv.amount = amount;
    db::DataSet& list = DM().Q(kList);
    if (editMode == QLatin1String("add")) {
        inv.ghsSn = selGhsSn;
        if (addFpcg(inv, isParaTrue(csShdj)).isEmpty()) {
            ui::showMsg(QStringLiteral("请选择供货商！"));
            return false;
        }
    } else if (editMode == QLatin1String("modi")) {
        if (!list.active() || list.isEmpty() ||
            !modiFpcg(list.fieldByName(QStringLiteral("id")).asInteger(), inv)) {
            ui::showMsg(QStringLiteral("该单据已审核，不能修改！"));
            reject();
            return false;
        }
    } else {
        return false;
    }
    if (list.active())
        list.requery();
    accept();
    return true;
}
