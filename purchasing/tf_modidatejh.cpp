#include "purchasing/tf_modidatejh.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgjh_redate.h"

#include <QCheckBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TF_ModiDateJh* F_ModiDateJh = nullptr;

namespace {

const QString kShdj = QStringLiteral("Q_Shdj");

QDoubleSpinBox* moneyBox(QWidget* parent, const char* name)
{
    auto* b = new QDoubleSpinBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setDecimals(2);
    b->setRange(-999999999.99, 999999999.99);
    b->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return b;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TF_ModiDateJh::TF_ModiDateJh(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_ModiDateJh"));
    setWindowTitle(QStringLiteral("修改开单日期"));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int r = 0;
    auto caption = [this, grid, &r](const QString& text, QWidget* field) {
        auto* l = new QLabel(text, this);
        grid->addWidget(l, r, 0, Qt::AlignRight);
        grid->addWidget(field, r, 1);
        ++r;
        return l;
    };

    gldjh = new QLabel(this);
    gldjh->setObjectName(QStringLiteral("gldjh"));
    gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    caption(QStringLiteral("单号："), gldjh);
    dateCg = new ui::DateEdit(this);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    caption(QStringLiteral("开单日期："), dateCg);
    comCk2 = new ui::ComboBoxSn(this);
    comCk2->setObjectName(QStringLiteral("comCk2"));
    caption(QStringLiteral("进货仓库："), comCk2);
    comGhs = new ui::ComboBoxSn(this);
    comGhs->setObjectName(QStringLiteral("comGhs"));
    comGhs->setMinimumWidth(220);
    caption(QStringLiteral("供货商名称："), comGhs);

    tyf = moneyBox(this, "tyf");
    auto* lYf = caption(QStringLiteral("运费："), tyf);
    auto* feeRow = new QHBoxLayout;
    tbzf = moneyBox(this, "tbzf");
    chkYf = new QCheckBox(QStringLiteral("我方付费"), this);
    chkYf->setObjectName(QStringLiteral("chkYf"));
    feeRow->addWidget(tbzf, 1);
    feeRow->addWidget(chkYf);
    auto* lBzf = new QLabel(QStringLiteral("包装费："), this);
    grid->addWidget(lBzf, r, 0, Qt::AlignRight);
    grid->addLayout(feeRow, r, 1);
    ++r;
    m_feeWidgets = {lYf, tyf, lBzf, tbzf, chkYf};

    tfpno = new QLineEdit(this);
    tfpno->setObjectName(QStringLiteral("tfpno"));
    tfpno->setMaxLength(32);
    ui::installCharFilter(tfpno);
    auto* lFp = caption(QStringLiteral("发票号码："), tfpno);
    tfpje = moneyBox(this, "tfpje");
    auto* lFpje = caption(QStringLiteral("发票金额："), tfpje);
    m_invoiceWidgets = {lFp, tfpno, lFpje, tfpje};
    root->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = button(this, QStringLiteral("btnSave"), QStringLiteral("保存(F5)"));
    auto* exit = button(this, QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
    buttons->addWidget(save);
    buttons->addWidget(exit);
    root->addLayout(buttons);

    connect(dateCg, &QDateEdit::dateChanged, this, [this] { run([this] { dateCgChange(); }); });
    connect(save, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(exit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    bindKey(Qt::Key_F5, [this] { btnSaveClick(); });
    bindKey(Qt::Key_Escape, [this] { btnExitClick(); });
}

void TF_ModiDateJh::formActivate()
{
    modiDateOk.clear();
    m_savedNumber.clear();
    m_oldNumber.clear();

    if (csCgyh != QLatin1String("1") || loginRSn == adminRoleSn())
        fillCxComboBoxSn(*comCk2, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(), QStringLiteral("id"),
                         QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSnWhere(*comCk2, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                              QStringLiteral("where ck_asn like ") + quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')),
                              QStringLiteral("id"), QStringLiteral("ck_sn"));
    fillCxComboBoxSnWhere(*comGhs, QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs_name"), QString(),
                          QStringLiteral("where ghs_forbid=0"), QStringLiteral("id"), QStringLiteral("ghs_sn"));

    // Loading the document's date is no change of date.
    const QSignalBlocker block(dateCg);
    db::DataSet& q = DM().Q(kShdj);
    QString ckName, ghsName;
    if (q.active() && !q.isEmpty() && !q.eof()) {
        auto f = [&q](const char* name) { return q.fieldByName(QLatin1String(name)); };
        m_oldNumber = f("j_sn").asString();
        if (!dateCg->setText(f("j_jhrq").asString()))
            dateCg->setDate(QDate::currentDate());
        tfpno->setText(f("j_fpno").asString());
        tfpje->setValue(f("j_fpje").asFloat());
        tyf->setValue(f("j_yf").asFloat());
        tbzf->setValue(f("j_bzf").asFloat());
        chkYf->setChecked(f("j_yffs").asString() == QStringLiteral("我方付运费"));
        ckName = f("ck_name").asString();
        ghsName = f("ghs_name").asString();
    } else {
        tfpno->clear();
        for (QDoubleSpinBox* b : {tfpje, tyf, tbzf})
            b->setValue(0);
        chkYf->setChecked(false);
    }
    gldjh->setText(m_oldNumber);
    for (ui::ComboBoxSn* box : {comCk2, comGhs}) {
        const QString& name = box == comCk2 ? ckName : ghsName;
        if (!box->selectText(name))
            box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    }

    const bool fees = isParaTrue(csKddy), invoice = isParaTrue(csKp);
    for (QWidget* w : m_feeWidgets)
        w->setVisible(fees);
    for (QWidget* w : m_invoiceWidgets)
        w->setVisible(invoice);
    dateCg->setFocus();
}

void TF_ModiDateJh::dateCgChange()
{
    // Every change computes a fresh number, a change back to the first day too.
    if (gldjh->text().startsWith(QLatin1String("CJ")))
        gldjh->setText(getNewDjhByDate(QStringLiteral("jxc_jhsp"), QStringLiteral("j_sn"), QStringLiteral("CJ"), dateCg->text()));
}

bool TF_ModiDateJh::btnSaveClick()
{
    if (m_oldNumber.isEmpty())
        return false;
    // An empty list leaves no code to write: the document would lose its supplier or warehouse.
    if (comGhs->currentIndex() < 0) {
        ui::showMsg(QStringLiteral("请选择供货商！"));
        return false;
    }
    if (comCk2->currentIndex() < 0) {
        ui::showMsg(QStringLiteral("请选择仓库！"));
        return false;
    }
    CgjhHeaderEdit e;
    e.oldNumber = m_oldNumber;
    e.number = gldjh->text();
    e.ghsSn = getCxComboSn(*comGhs, comGhs->currentIndex());
    e.ckSn = getCxComboSn(*comCk2, comCk2->currentIndex());
    e.date = dateCg->text();
    e.fpno = tfpno->text();
    e.fpje = tfpje->value();
    e.yf = tyf->value();
    e.bzf = tbzf->value();
    e.wePay = chkYf->isChecked();
    saveCgjhHeaderEdit(e);
    m_savedNumber = e.number;
    modiDateOk = QStringLiteral("1");
    accept();
    return true;
}

void TF_ModiDateJh::btnExitClick() { reject(); }
