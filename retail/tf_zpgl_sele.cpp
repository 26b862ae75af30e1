/*
 * Shows one goods item and takes the points that one unit of it costs as a gift. The constructor
 * builds the controls and leads both the button and F5 to btnOkClick. formActivate fills them from
 * the current row of a data module query, so editMode and that row have to be set before
 * activation; btnOkClick writes the points and closes the dialog.
 */
#include "retail/tf_zpgl_sele.h"
#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "platform/ui/hooks.h"
#include "retail/dhzp_post.h"
#include "platform/ui/figure_limits.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TF_Zpgl_Sele* F_Zpgl_Sele = nullptr;

TF_Zpgl_Sele::TF_Zpgl_Sele(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Zpgl_Sele"));
    setWindowTitle(QStringLiteral("赠品设置"));
    auto* group = new QGroupBox(QStringLiteral("商品信息"), this);
    auto* f = new QFormLayout(group);
    // The table holds the addresses of the label members: the loop creates each label and sets its
    // member, which formActivate relies on.
    const std::pair<QLabel**, const char*> fields[] = {
        {&g_sn, "商品编号："}, {&g_name, "商品名称："},   {&gg_name, "规格型号："}, {&dw_name, "单位："},
        {&g_sccs, "生产厂商："}, {&color_name, "颜色："}, {&g_kc, "当前库存："},   {&g_bz, "备注："},
    };
    for (const auto& [label, caption] : fields) {
        *label = new QLabel(group);
        f->addRow(QString::fromUtf8(caption), *label);
    }
    tjf = new QSpinBox(this);
    tjf->setObjectName(QStringLiteral("tjf"));
    ui::takePoints(tjf, -9999);
    auto* jf = new QHBoxLayout;
    jf->addWidget(new QLabel(QStringLiteral("该商品赠送一件需"), this));
    jf->addWidget(tjf);
    jf->addWidget(new QLabel(QStringLiteral("分"), this));
    jf->addStretch();
    btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(jf);
    lay->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnOkClick(); }); });
}

void TF_Zpgl_Sele::formActivate()
{
    // Anything but "modi", an empty editMode included, counts as adding.
    m_add = editMode != QLatin1String("modi");
    db::DataSet& q = DM().Q(m_add ? QStringLiteral("Q_GoodsC") : QStringLiteral("Q_Zp"));
    auto f = [&q](const char* name) { return q.fieldByName(QLatin1String(name)).asString(); };
    // Kept apart from the query, so that OK writes to the goods shown even if the query's current
    // row has moved.
    m_gSn = f("g_sn");
    g_sn->setText(m_gSn);
    g_name->setText(f("g_name"));
    gg_name->setText(f("gg_name"));
    dw_name->setText(f("dw_name"));
    g_sccs->setText(f("g_sccs"));
    color_name->setText(f("color_name"));
    g_kc->setText(f("g_kc"));
    g_bz->setText(f("g_bz"));
    // The cast drops a fraction: 12.7 points come up as 12.
    tjf->setValue(int(q.fieldByName(QStringLiteral("g_zpjf")).asFloat()));
    tjf->setFocus();
    tjf->selectAll();
}

void TF_Zpgl_Sele::btnOkClick()
{
    // Zero is accepted; -1 is refused and the dialog stays open for a correction.
    if (tjf->value() < 0) {
        ui::showMsg(QStringLiteral("积分不能为负数！"));
        return;
    }
    if (m_add)
        offerGift(m_gSn, tjf->value());
    else
        setGiftPoints(m_gSn, tjf->value());
    accept();
}
