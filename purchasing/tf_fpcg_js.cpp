#include "purchasing/tf_fpcg_js.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/ui/hooks.h"
#include "purchasing/fpcg_post.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Fpcg_Js* F_Fpcg_Js = nullptr;

TF_Fpcg_Js::TF_Fpcg_Js(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Fpcg_Js"));
    setWindowTitle(QStringLiteral("重新计算发票数据"));
    setMinimumWidth(380);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ksrq = new QLabel(this);
    ksrq->setObjectName(QStringLiteral("ksrq"));
    ghsname = new QLabel(this);
    ghsname->setObjectName(QStringLiteral("ghsname"));
    form->addRow(QStringLiteral("开始计算日期："), ksrq);
    form->addRow(QStringLiteral("供货商名称："), ghsname);
    root->addLayout(form);
    auto* group = new QGroupBox(QStringLiteral("说明"), this);
    auto* g = new QVBoxLayout(group);
    auto* text = new QLabel(QStringLiteral("一般情况下不需要重新计算。只有当期末应开发票金额不等于期初应开加本期应开减本期已开时，"
                                           "才需要重新计算。"),
                            group);
    text->setWordWrap(true);
    g->addWidget(text);
    root->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = new QPushButton(QStringLiteral("确定(F5)"), this);
    save->setObjectName(QStringLiteral("btnSave"));
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    save->setAutoDefault(false);
    exit->setAutoDefault(false);
    buttons->addWidget(save);
    buttons->addWidget(exit);
    root->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { btnSaveClick(); });
}

void TF_Fpcg_Js::setScope(const QString& ghsText, const QString& ghsSn, const QString& startDate)
{
    m_ghsText = ghsText;
    m_ghsSn = ghsSn;
    m_start = startDate;
}

void TF_Fpcg_Js::formActivate()
{
    ksrq->setText(m_start);
    ghsname->setText(m_ghsText.isEmpty() ? QStringLiteral("所有供货商") : m_ghsText);
}

void TF_Fpcg_Js::btnSaveClick()
{
    if (!ui::askYesNo(QStringLiteral("重新计算可能会修改期末应开发票金额，\r\n\r\n并且不可恢复。现在是否重新计算？"))) {
        close();
        return;
    }
    QStringList suppliers;
    if (!m_ghsText.isEmpty()) {
        suppliers << m_ghsSn;
    } else {
        db::DataSet& q = DM().QueryTmp2;
        openQuerySql(q, QStringLiteral("select ghs_sn from jxc_ghsxx order by id"));
        for (q.first(); !q.eof(); q.next())
            suppliers << q.fields(0).asString();
        q.close();
    }
    recomputeFpcg(suppliers, m_start);
    editMode = QStringLiteral("1");
    ui::showMsg(QStringLiteral("重新计算完成！"));
    accept();
}
