/*
 * Settles and audits one pending sales slip. formActivate copies the slip selected in the kShdj
 * dataset into the boxes and keeps its number; btnOKClick then reads the slip head afresh from
 * jxc_lsxsd by that number, passes it through the checks and writes settlement, audit mark and
 * posting in one transaction. The dialog is accepted only after the commit, so its result tells a
 * caller whether the slip was posted.
 */
#include "sales/tf_spxs_check.h"
#include "foundation/doc_limits.h"
#include "sales/sales_books.h"
#include "sales/sales_parts.h"
#include "sales/spxs_post.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/docwin/audit_dialog.h"
#include "foundation/dcomm.h"
#include "foundation/discount.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"
#include "platform/ui/scan_route.h"
#include "platform/ui/text_from_start.h"
#include "platform/ui/widgets.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using salesparts::kShdj;
}

TF_Spxs_Check::TF_Spxs_Check(QWidget* parent) : ui::BaseForm(parent)
{
    docwin::setAuditCaption(this, QStringLiteral("TF_Spxs_Check"));
    setMinimumWidth(420);
    auto* root = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("待审核单据信息"), this);
    auto* gl = new QVBoxLayout(group);
    m_info = new QLabel(group);
    // Plain text keeps a character such as < in a customer name from being read as markup, and
    // lets the \n in the text break lines.
    m_info->setTextFormat(Qt::PlainText);
    gl->addWidget(m_info);
    root->addWidget(group);
    auto* form = new QFormLayout;
    m_yfje = new QLabel(this);
    form->addRow(QStringLiteral("应收金额："), m_yfje);
    m_ssje = new QLineEdit(this);
    m_ssje->setObjectName(QStringLiteral("tssje"));
    ui::setFigureBox(m_ssje);
    form->addRow(QStringLiteral("实收金额："), m_ssje);
    m_jsfs = new ui::ComboBoxSn(this);
    m_jsfs->setObjectName(QStringLiteral("comJsfs"));
    form->addRow(QStringLiteral("结算方式："), m_jsfs);
    m_yhzhLabel = new QLabel(QStringLiteral("付款账户："), this);
    m_yhzh = new ui::ComboBoxSn(this);
    m_yhzh->setObjectName(QStringLiteral("comYhzh"));
    form->addRow(m_yhzhLabel, m_yhzh);
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("tnote"));
    ui::installCharFilter(m_note);
    form->addRow(QStringLiteral("单据备注："), m_note);
    root->addLayout(form);
    docwin::addAuditButtons(this, root, [this] { btnOKClick(); }, false);
}

void TF_Spxs_Check::formActivate()
{
    db::DataSet& q = DM().Q(kShdj);
    // Yields an empty text for a field the dataset does not have, so the form can still be filled.
    auto f = [&q](const char* n) {
        return q.hasField(QString::fromLatin1(n)) ? q.fieldByName(QString::fromLatin1(n)).asString() : QString();
    };
    // Kept so that btnOKClick audits the slip shown here, without consulting the dataset's current
    // record again.
    m_djh = f("gl_djh");
    m_info->setText(QStringLiteral("单据编号：%1　　客户名称：%2\n开单日期：%3　　仓库名称：%4\n经办人：%5　　操作员：%6\n"
                                   "原始单号：%7")
                        .arg(m_djh, f("kh_name"), f("ls_xsrq"), f("ck_name"), f("u_name"), f("a_name"), f("gl_djh2")));
    m_yfje->setText(f("ls_yfje"));
    m_ssje->setText(f("ls_sfje"));
    fillJsfsComboBox(*m_jsfs, QStringLiteral("xs"));
    // Holds the stored mode within the list: with three modes, a stored 5 selects index 2, and an
    // empty value selects 0.
    m_jsfs->setCurrentIndex(qBound(0, f("ls_jsfs").toInt(), m_jsfs->count() - 1));
    fillCxComboBoxSn(*m_yhzh, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), QString(), QStringLiteral("id"),
                     QStringLiteral("yh_sn"));
    // An account renamed or removed since shows no item.
    m_yhzh->setCurrentIndex(m_yhzh->findText(f("ls_kmmc")));
    ui::setTextFromStart(m_note, f("ls_note"));
    const bool xjyh = isParaTrue(csXjyh);
    m_yhzhLabel->setVisible(xjyh);
    m_yhzh->setVisible(xjyh);
    // The amounts are only hidden. btnOKClick still checks and books the text of m_ssje, which for
    // such an operator is the stored ls_sfje.
    m_yfje->setVisible(qxShowSj);
    m_ssje->setVisible(qxShowSj);
}

// Returns false and leaves the dialog open when a check fails or the operator declines. The checks
// and the question come before the transaction starts, so it is not held open while waiting for an
// answer.
bool TF_Spxs_Check::btnOKClick()
{
    if (!ui::checkAmountBox(m_ssje, QStringLiteral("实收金额")))
        return false;
    const QString n = m_djh;
    const QString note = replaceSqlChars2(m_note->text().trimmed()).left(100);
    fixDupDjh(n, QStringLiteral("XS"));
    // Reads the head from the table, since the dataset may be older than the last change. Of
    // several heads with this number, the one with the lowest id counts.
    sales_books::Query head(QStringLiteral("select id,ls_status,ck_sn,ls_yfje from jxc_lsxsd where gl_djh=?1 "
                                           "order by id limit 1"),
                            {{QString(), n}});
    if (head.isEmpty())
        return false;
    // The slip is already audited: pending heads left under the same number are removed and
    // nothing is posted again.
    if (head.s("ls_status") == QLatin1String("1")) {
        execSql(QStringLiteral("delete from jxc_lsxsd where ls_status=0 and gl_djh=?1"), {{QString(), n}});
        return false;
    }
    doclimits::check(doclimits::Doc::Spxs, n, doclimits::Step::Audit);
    if (!confirmFkc(checkFkc(n, head.s("ck_sn"), QStringLiteral("XS"))))
        return false;
    const qint64 id = head.i("id");
    const double r = head.d("ls_yfje");
    const double received = m_ssje->text().trimmed().toDouble();
    const int jsfs = m_jsfs->currentIndex() < 0 ? 0 : m_jsfs->currentIndex();
    // With 100 due and 95 received, mode 0 books the missing 5 as discount and keeps 100 due; if
    // csXsjgts is "0" it lowers the due amount to 95 with no discount. In the other modes due
    // stays 100 and discount 0, so the 5 remains owed.
    double yfje = r, yhje = 0;
    if (jsfs == 0) {
        yhje = r - received;
        if (csXsjgts == QLatin1String("0")) {
            yfje = received;
            yhje = 0;
        }
    }
    // The settlement, the mark and the posting are written together: a failure leaves
    // the slip pending as it was.
    ui::Working working;
    db::Transaction tr(ADOConn());
    // Marks only the head read above, by id; other heads with this number keep status 0.
    execSql(QStringLiteral("update jxc_lsxsd set ls_yhje=?2,ls_status=1,ls_checker=?3,ls_chkrq=?4,ls_jsfs=?5,"
                           "ls_sfje=?6,ls_note=?7,ls_kmmc=?8,ls_yfje=?9 where id=?1"),
            {{QString(), id}, {QString(), sales_books::r6(yhje)}, {QString(), loginAName},
             {QString(), sales_books::today()}, {QString(), jsfs}, {QString(), sales_books::r6(received)},
             {QString(), note}, {QString(), m_yhzh->currentIndex() >= 0 ? m_yhzh->currentText() : QString()},
             {QString(), sales_books::r6(yfje)}});
    // Both sides are rounded before comparing, so binary noise in the doubles does not count as a
    // difference.
    if (jsfs == 0 && sales_books::r6(received) != sales_books::r6(r))
        balanceXsYhje(n, r, received);
    // Has to follow the update: the audited head now has status 1 and survives, while duplicates
    // still at 0 go. Run earlier, it would delete the slip itself.
    execSql(QStringLiteral("delete from jxc_lsxsd where ls_status=0 and gl_djh=?1"), {{QString(), n}});
    checkLsxsd(n);
    tr.commit();
    accept();
    return true;
}

bool showSpxsCheck()
{
    // Closing the dialog without a completed audit gives false, because btnOKClick calls accept()
    // only after its commit.
    TF_Spxs_Check dlg;
    return dlg.showModal() == QDialog::Accepted;
}
