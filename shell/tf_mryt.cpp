/*
 * Shows one tip at a time from jxc_mryt and remembers which tip came last. Activation picks a tip,
 * and the two step buttons find a neighbour by id through showFrom; both ways end in showTip,
 * which stamps the row and changes the label. m_current holds the id on screen and is the starting
 * point for the next step. The check box travels with every tip change and is saved once more on
 * closing.
 */
#include "shell/tf_mryt.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/db/transaction.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Mryt* F_Mryt = nullptr;

TF_Mryt::TF_Mryt(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Mryt"));
    setWindowTitle(QStringLiteral("每日一贴"));
    auto* box = new QGroupBox(QStringLiteral("操作提示"), this);
    auto* bl = new QVBoxLayout(box);
    lTip = new QLabel(box);
    lTip->setObjectName(QStringLiteral("lTip"));
    lTip->setWordWrap(true);
    lTip->setFixedWidth(290);
    lTip->setMinimumHeight(120);
    lTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bl->addWidget(lTip);
    chkDisp = new QCheckBox(QStringLiteral("启动时显示"), this);
    chkDisp->setObjectName(QStringLiteral("chkDisp"));
    auto* btnPrior = new QPushButton(QStringLiteral("上一贴"), this);
    auto* btnNext = new QPushButton(QStringLiteral("下一贴"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkDisp);
    buttons->addStretch(1);
    buttons->addWidget(btnPrior);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(box, 1);
    lay->addLayout(buttons);
    connect(btnPrior, &QPushButton::clicked, this, [this] { run([this] { btnPriorClick(); }); });
    connect(btnNext, &QPushButton::clicked, this, [this] { run([this] { btnNextClick(); }); });
    // reject() ends in the virtual done(), so leaving by this button also stores the check box.
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Mryt::formActivate()
{
    m_current = QStringLiteral("0");
    lTip->clear();
    // The box has to be loaded before a tip is shown, because showTip writes its state back
    // through saveDisp and would otherwise overwrite the stored choice.
    chkDisp->setChecked(getSqlValue(QStringLiteral("select t_mryt from jxc_txdisp")) == QLatin1String("1"));
    // The first two tips of the (shown-last flag, id) order: the first when it is new
    // or was shown today, else the second, else the first tip of all.
    QString idA, rqA, textA, idB, textB;
    // The tip marked '1' sorts behind those marked '0': with tips 1, 2 and 3 and the mark on 1,
    // the query gives 2 and 3.
    openSelectSql(QStringLiteral("select * from jxc_mryt order by mr_state,id limit 2"));
    auto& q = DM().QuerySelect;
    if (!q.eof()) {
        idA = q.fieldByName(QStringLiteral("id")).asString();
        rqA = q.fieldByName(QStringLiteral("mr_rq")).asString();
        textA = q.fieldByName(QStringLiteral("mr_ts")).asString();
        q.next();
        if (!q.eof()) {
            idB = q.fieldByName(QStringLiteral("id")).asString();
            textB = q.fieldByName(QStringLiteral("mr_ts")).asString();
        }
    }
    // The needed texts are copied out first, since QuerySelect is shared and is closed before
    // showTip runs its own statements.
    q.close();
    if (idA.isEmpty())
        return;   // no tips at all
    if (rqA.isEmpty() || rqA == ui::todayText())
        showTip(idA, textA);
    else if (!idB.isEmpty())
        showTip(idB, textB);
    else
        showTip(idA, textA);
}

// Clearing all marks before setting one keeps a single row at '1'. The marks, the date and the
// check box are committed together, and the label changes after the commit.
void TF_Mryt::showTip(const QString& id, const QString& text)
{
    m_current = id;
    {
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("update jxc_mryt set mr_state='0'"));
        execSql(QStringLiteral("update jxc_mryt set mr_state='1',mr_rq=? where id=?"),
                {{QString(), ui::todayText()}, {QString(), id.toLongLong()}});
        saveDisp();
        tr.commit();
    }
    lTip->setText(text);
}

// There is no where clause, so every row of jxc_txdisp gets the value; formActivate compares it
// with the same text "1".
void TF_Mryt::saveDisp()
{
    execSql(QStringLiteral("update jxc_txdisp set t_mryt=?"),
            {{QString(), chkDisp->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}});
}

bool TF_Mryt::showFrom(const QString& sql, const db::Params& params)
{
    openSelectSql(sql, params);
    auto& q = DM().QuerySelect;
    QString id, text;
    if (!q.eof()) {
        id = q.fieldByName(QStringLiteral("id")).asString();
        text = q.fieldByName(QStringLiteral("mr_ts")).asString();
    }
    q.close();
    if (id.isEmpty())
        return false;
    showTip(id, text);
    return true;
}

// Comparing ids instead of adding one copes with gaps: with ids 3, 7 and 9, the step from 7 gives
// 9, and from 9 the second query gives 3.
void TF_Mryt::btnNextClick()
{
    // After the last tip comes the first again.
    if (!showFrom(QStringLiteral("select * from jxc_mryt where id>? order by id limit 1"), {{QString(), m_current.toLongLong()}}))
        showFrom(QStringLiteral("select * from jxc_mryt order by id limit 1"), {});
}

// Descending order makes the nearest smaller id the first row; from the lowest id the second query
// wraps to the highest.
void TF_Mryt::btnPriorClick()
{
    if (!showFrom(QStringLiteral("select * from jxc_mryt where id<? order by id desc limit 1"),
                  {{QString(), m_current.toLongLong()}}))
        showFrom(QStringLiteral("select * from jxc_mryt order by id desc limit 1"), {});
}

// Catches a tick changed after the last showTip, whatever result the dialog closes with.
void TF_Mryt::done(int r)
{
    run([this] { saveDisp(); });
    ui::BaseForm::done(r);
}
