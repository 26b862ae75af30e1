/*
 * Exports the mobile numbers of a chosen group of members to a text file. The radio button that is
 * on becomes a choice number, hyMobileExportText queries the members and builds the text, and
 * toAnsiCodePage turns it into the bytes that are written. The points box takes part in one choice
 * only, and choiceChanged keeps it in step with the buttons. Activation puts the form back to all
 * members.
 */
#include "retail/tf_hygl_mobile.h"
#include "foundation/dcomm.h"
#include "platform/db/file_replace.h"
#include "platform/ui/hooks.h"
#include "platform/ui/figure_limits.h"

#include <QDate>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cerrno>
#include <iconv.h>

TF_Hygl_Mobile* F_Hygl_Mobile = nullptr;

// Converts in one pass of iconv, restarted after each character that GBK cannot hold. iconv moves
// the pointers and remaining counts itself, so the loop goes on from where the last call stopped.
QByteArray toAnsiCodePage(const QString& text)
{
    const QByteArray in = text.toUtf8();
    iconv_t cd = iconv_open("GBK//TRANSLIT", "UTF-8");
    // Without a converter the text goes out as UTF-8.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return in;
    // Roomy enough by far: 300 Chinese characters are 900 bytes in UTF-8 and 600 in GBK, while the
    // buffer gets 1816.
    QByteArray out(in.size() * 2 + 16, '\0');
    char* inp = const_cast<char*>(in.constData());
    size_t inLeft = size_t(in.size());
    char* outp = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1))
            break;
        // Only an unconvertible character can be stepped over. A sequence cut off at the end, or a
        // full buffer, ends the loop and keeps what was written so far.
        if (errno != EILSEQ || outLeft == 0)
            break;
        // A character the code page lacks becomes "?", as Windows writes it.
        *outp++ = '?';
        --outLeft;
        // The lead byte gives the length of the character to skip: 0xF0 and above means four
        // bytes, so an emoji yields one "?" and not four. qMin keeps the skip inside the input.
        const auto lead = static_cast<unsigned char>(*inp);
        const size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        inp += qMin(len, inLeft);
        inLeft -= qMin(len, inLeft);
    }
    iconv_close(cd);
    out.truncate(int(outp - out.data()));
    return out;
}

QString hyMobileExportText(int choice, int minPoints)
{
    QString sql = QStringLiteral("select hy_bh,hy_name,hy_mobile from jxc_hyxx where hy_mobile is not null "
                                 "and hy_mobile<>''");
    db::Params params;
    switch (choice) {
    case 1:
        sql += QStringLiteral(" and hy_jf>=?1");
        params.append({QString(), minPoints});
        break;
    case 2: sql += QStringLiteral(" and hy_jf<=0"); break;
    case 3:
        sql += QStringLiteral(" and hy_sr like ?1");
        // Compares only the end of the stored date: on 5 March the pattern is %03-05, which fits
        // any year of birth.
        params.append({QString(), QStringLiteral("%") + QDate::currentDate().toString(QStringLiteral("MM-dd"))});
        break;
    default: break;
    }
    db::DataSet q(&ADOConn());
    // The order goes on last, because the choices above add to the where clause.
    q.setSql(sql + QStringLiteral(" order by id"));
    for (const auto& p : params)
        q.addParam(p.second);
    q.open();
    QString text;
    for (q.first(); !q.eof(); q.next())
        text += q.fields(0).asString() + QLatin1Char(' ') + q.fields(1).asString() + QLatin1Char(' ') +
                q.fields(2).asString() + QStringLiteral("\r\n");
    return text.isEmpty() ? text : text + QStringLiteral("\r\n");
}

TF_Hygl_Mobile::TF_Hygl_Mobile(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Hygl_Mobile"));
    setWindowTitle(QStringLiteral("导出手机号"));
    rAll = new QRadioButton(QStringLiteral("导出所有会员的手机号"), this);
    rJf = new QRadioButton(QStringLiteral("导出指定积分会员的手机号"), this);
    rWjf = new QRadioButton(QStringLiteral("导出无积分会员的手机号"), this);
    rSr = new QRadioButton(QStringLiteral("导出今天生日会员的手机号"), this);
    tjf = new QSpinBox(this);
    tjf->setObjectName(QStringLiteral("tjf"));
    ui::takePoints(tjf, 0);
    btnSave = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* jf = new QHBoxLayout;
    jf->addSpacing(24);
    jf->addWidget(new QLabel(QStringLiteral("积分大于"), this));
    jf->addWidget(tjf);
    jf->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(rAll);
    lay->addWidget(rJf);
    lay->addLayout(jf);
    lay->addWidget(rWjf);
    lay->addWidget(rSr);
    lay->addLayout(buttons);
    for (auto* r : {rAll, rJf, rWjf, rSr})
        connect(r, &QRadioButton::toggled, this, [this] { choiceChanged(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void TF_Hygl_Mobile::formActivate()
{
    rAll->setChecked(true);
    // Called directly because checking a button that is already checked sends no toggled signal.
    choiceChanged();
}

// Leaving the points choice also drops the figure typed, so coming back to it starts from 0.
void TF_Hygl_Mobile::choiceChanged()
{
    if (rJf->isChecked()) {
        tjf->setEnabled(true);
        return;
    }
    tjf->setValue(0);
    tjf->setEnabled(false);
}

void TF_Hygl_Mobile::btnSaveClick()
{
    QString file = ui::hooks().saveFileName(this, QStringLiteral("导出手机号"), QString(), QStringLiteral("(*.txt)"));
    if (file.isEmpty())
        return;
    // A text file: a name typed without ".txt" gets it, one typed with it is written as typed.
    if (!file.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        file += QStringLiteral(".txt");
    const int choice = rJf->isChecked() ? 1 : rWjf->isChecked() ? 2 : rSr->isChecked() ? 3 : 0;
    const QString text = hyMobileExportText(choice, tjf->value());
    if (!text.isEmpty()) {
        // Asked after the suffix is added, so the question concerns the file that is really
        // written.
        if (!ui::mayReplaceFile(file))
            return;
        QString why;
        if (!db::replaceFileWith(file, toAnsiCodePage(text), &why)) {
            ui::showError(why);
            return;
        }
    }
    ui::showMsg(QStringLiteral("导出成功！"));
    accept();
}
