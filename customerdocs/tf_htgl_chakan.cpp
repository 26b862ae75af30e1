/*
 * Shows one contract read-only and opens its attachment on a click. formActivate loads the
 * contract named in seleFlag and keeps its file fields in members; lfujianClick uses them later to
 * choose between a file on this machine and a download from the FTP server, with the locally kept
 * copy as the fallback. Whichever file is chosen goes to openAttachment, which reports a file that
 * is missing or cannot be opened.
 */
#include "customerdocs/tf_htgl_chakan.h"
#include "customerdocs/ftp_failure.h"
#include "customerdocs/htgl_post.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/sys/shellopen.h"
#include "platform/ui/hooks.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TF_Htgl_Chakan* F_Htgl_Chakan = nullptr;

TF_Htgl_Chakan::TF_Htgl_Chakan(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Htgl_Chakan"));
    setWindowTitle(QStringLiteral("合同查看"));
    resize(560, 440);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto label = [this, form](const char* name, const QString& caption) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption, l);
        return l;
    };
    lghs = label("lghs", QStringLiteral("合同单位："));
    luser = label("luser", QStringLiteral("经办人："));
    lrq = label("lrq", QStringLiteral("合同日期："));
    lname = label("lname", QStringLiteral("合同名称："));
    lfujian = label("lfujian", QStringLiteral("合同附件："));
    // The helper made the text selectable; this label acts as a link instead, so selection is
    // switched off again.
    lfujian->setTextInteractionFlags(Qt::NoTextInteraction);
    lfujian->setCursor(Qt::PointingHandCursor);
    lfujian->setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));
    // QLabel has no clicked signal, so the click is caught in eventFilter.
    lfujian->installEventFilter(this);
    tnote = new QPlainTextEdit(this);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setReadOnly(true);
    form->addRow(QStringLiteral("合同内容："), tnote);
    root->addLayout(form);
}

bool TF_Htgl_Chakan::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == lfujian && ev->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
        run([this] { lfujianClick(); });
        // Returning true ends the handling of this release; everything else goes on to the base
        // class.
        return true;
    }
    return ui::BaseForm::eventFilter(obj, ev);
}

void TF_Htgl_Chakan::formActivate()
{
    // Copied because seleFlag is a shared global that the caller clears after the dialog; the code
    // is needed later to build the download path.
    m_htSn = seleFlag;
    // The type comes first, since the table and column names of the next query depend on it.
    // Anything but "kh", an empty result included, is treated as a supplier contract.
    m_type = getSqlValue(QStringLiteral("select ht_type from jxc_htgl where ht_sn=?1"), {{QString(), seleFlag}});
    const bool kh = m_type == QLatin1String("kh");
    db::DataSet q(&ADOConn());
    // Left joins keep the contract on show when its handler or party has no row any more; just
    // that name stays blank.
    q.setSql(QStringLiteral("select a.*,b.u_name,c.%1 as party_name from jxc_htgl a left join jxc_user b on a.u_sn=b.u_sn "
                            "left join %2 c on a.ghs_sn=c.%3 where a.ht_sn=?1")
                 .arg(kh ? QStringLiteral("kh_name") : QStringLiteral("ghs_name"),
                      kh ? QStringLiteral("jxc_khxx") : QStringLiteral("jxc_ghsxx"),
                      kh ? QStringLiteral("kh_sn") : QStringLiteral("ghs_sn")));
    q.addParam(seleFlag);
    q.open();
    // When no contract was found each field reads as "", so the form shows blanks and m_fujian
    // stays empty, which makes a click do nothing.
    const auto f = [&q](const char* field) { return q.eof() ? QString() : q.fieldByName(QLatin1String(field)).asString(); };
    lghs->setText(f("party_name"));
    luser->setText(f("u_name"));
    lrq->setText(f("ht_rq"));
    lname->setText(f("ht_name"));
    m_fjname = f("ht_fjname");
    lfujian->setText(m_fjname);
    tnote->setPlainText(f("ht_note"));
    m_path = f("ht_path");
    m_fujian = f("ht_fujian");
    // openedFile() must not report a file opened during an earlier showing.
    m_opened.clear();
}

void TF_Htgl_Chakan::lfujianClick()
{
    if (m_fujian.isEmpty())
        return;   // a contract without attachment has nothing to fetch or open
    // A file kept on this machine (no FTP, or an upload that failed) opens where it is.
    if (m_path != remoteHtPath()) {
        // The two parts are joined without a separator, so the stored path has to end with one.
        m_opened = m_path + m_fujian;
        openAttachment(m_opened);
        return;
    }
    // The copy the editor keeps of every attachment, under its stored name.
    const QString folder = contractFolder(m_type == QLatin1String("kh"));
    // fileName() drops any folder part of the stored name, so the copy is looked for directly in
    // the contract folder.
    const QString kept = folder + QFileInfo(m_fujian).fileName();
    const FtpSettings ftp = readFtpSettings();
    // The contract is recorded as on the server but no host is set here, which leaves the kept
    // copy as the one place to look.
    if (!ftp.hasHost()) {
        m_opened = kept;
        openAttachment(m_opened);
        return;
    }
    // Downloaded under the operator's own file name, in a folder of this contract's
    // attachment: another contract's file of the same name is never taken for it.
    m_opened = contractDownloadFile(m_type == QLatin1String("kh"), m_htSn, m_fujian, m_fjname);
    const QString downloads = QFileInfo(m_opened).path();
    // Asked before mkpath, since afterwards the folder exists either way; the cleanup below is
    // skipped for a folder that was already there.
    const bool madeFolder = !QFileInfo::exists(downloads);
    QDir().mkpath(downloads);
    net::Options opt;
    opt.progressText = QStringLiteral("正在下载合同附件：") + m_fjname;
    const net::Result r = net::ftpDownload(ftp.site(), m_fujian, m_opened, opt);
    if (!r.ok) {
        ui::showMsg(ftpFailureMessage(r, false));
        // This attachment's earlier download, else the copy kept when it was saved, is
        // still worth showing; without either, the message above already says why
        // nothing opens.
        if (!QFileInfo::exists(m_opened)) {
            if (madeFolder) {   // no empty folders left behind
                // rmdir removes empty folders only, so the parent stays as long as it holds other
                // downloads.
                QDir().rmdir(downloads);
                QDir().rmdir(QFileInfo(downloads).path());
            }
            if (!QFileInfo::exists(kept))
                return;
            m_opened = kept;
        }
    }
    openAttachment(m_opened);
}

void TF_Htgl_Chakan::openAttachment(const QString& file)
{
    // isFile is false for a folder as well as for a missing path, so a folder is not handed to the
    // shell.
    if (!QFileInfo(file).isFile()) {
        ui::showMsg(QStringLiteral("合同附件不存在，无法打开：\r\n") + QDir::toNativeSeparators(file));
        return;
    }
    if (!sys::shellOpen(file))
        ui::showMsg(QStringLiteral("合同附件无法打开：系统中没有能打开这种文件的程序。\r\n附件保存在：") +
                    QDir::toNativeSeparators(file));
}
