/*
 * Builds one dialog for dated notes and lets a log kind plus a modify flag decide its captions,
 * fields and SQL. The constructor lays out the widgets, formActivate resets and fills them, and
 * btnOkClick checks the text, writes one row and accepts. When modifying, the row comes from the
 * current record of a log query shared with the dossier window; when adding, the owning party
 * comes from the globals selGhsSn, selKhSn or selGSn. The opener therefore has to set the global,
 * or stand on a log row, before it shows a dialog.
 */
#include "masterdata/contact_dialogs.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// These start as null; the dossier window hands them to ui::keptForm and shows the form it gets
// back.
TF_Ghslx_Add* F_Ghslx_Add = nullptr;
TF_Ghslx_Modi* F_Ghslx_Modi = nullptr;
TF_Khlx_Add* F_Khlx_Add = nullptr;
TF_Khlx_Modi* F_Khlx_Modi = nullptr;
TF_Ywyrz_Add* F_Ywyrz_Add = nullptr;
TF_Ywyrz_Modi* F_Ywyrz_Modi = nullptr;

namespace {
// The names are those of the log column in the dossier's kWords table, so a modifying dialog reads
// the very data set behind the dossier's log grid.
db::DataSet& logQuery(ContactDialog::Log log)
{
    return DM().Q(log == ContactDialog::SupplierContacts   ? QStringLiteral("Q_Ghslx")
                  : log == ContactDialog::CustomerContacts ? QStringLiteral("Q_Khlx")
                                                           : QStringLiteral("Q_Ywyrz"));
}
} // namespace

ContactDialog::ContactDialog(Log log, bool modify, QWidget* parent)
    : ui::BaseForm(parent), comUser(nullptr), m_log(log), m_modify(modify)
{
    // Indexed by the Log value and then by modify, so the rows must keep the enum's order:
    // CustomerContacts (1) with modify gives names[1][1], "F_Khlx_Modi".
    static const char* const names[3][2] = {{"F_Ghslx_Add", "F_Ghslx_Modi"},
                                            {"F_Khlx_Add", "F_Khlx_Modi"},
                                            {"F_Ywyrz_Add", "F_Ywyrz_Modi"}};
    setObjectName(QLatin1String(names[log][modify ? 1 : 0]));
    const bool staff = log == StaffLog;
    setWindowTitle(log == SupplierContacts   ? QStringLiteral("供货商联系记录")
                   : log == CustomerContacts ? QStringLiteral("客户联系记录")
                                             : QStringLiteral("业务员日志"));
    trq = new ui::DateEdit(this);
    trq->setObjectName(QStringLiteral("trq"));
    tnote = new QPlainTextEdit(this);
    tnote->setObjectName(QStringLiteral("tnote"));
    auto* form = new QFormLayout;
    form->addRow(staff ? QStringLiteral("日志日期：") : QStringLiteral("联系时间："), trq);
    // A work log has no contact person, so comUser keeps the nullptr from the initializer list;
    // formActivate tests for that before using it.
    if (!staff) {
        comUser = new ui::ComboBoxSn(this);
        comUser->setObjectName(QStringLiteral("comUser"));
        form->addRow(QStringLiteral("联系人："), comUser);
    }
    form->addRow(staff ? QStringLiteral("日志内容") : QStringLiteral("联系内容"), tnote);
    auto* btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    resize(420, 280);
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { btnOkClick(); }); });
}

void ContactDialog::formActivate()
{
    // The staff list is read again at each activation, so it follows changes in jxc_user.
    // QuerySelect belongs to the data module and is closed once the loop has filled the box.
    if (comUser) {
        comUser->clear();
        openSelectSql(QStringLiteral("select u_sn,u_name from jxc_user where u_name<>'' order by id"));
        auto& q = DM().QuerySelect;
        for (; !q.eof(); q.next())
            comUser->addItemSn(q.fieldByName(QStringLiteral("u_name")).asString(), q.fieldByName(QStringLiteral("u_sn")).asString());
        q.close();
        comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
    }
    trq->setText(ui::todayText());
    tnote->clear();
    // Both modes start from today's date, no text and id 0, which removes what an earlier
    // activation left. Modifying then overwrites these values if a log row is current.
    m_id = 0;
    if (m_modify) {
        db::DataSet& q = logQuery(m_log);
        if (q.active() && q.currentRow() >= 0) {
            const bool staff = m_log == StaffLog;
            m_id = q.fieldByName(QStringLiteral("id")).asInteger();
            trq->setText(q.fieldByName(staff ? QStringLiteral("rz_rq") : QStringLiteral("lx_rq")).asString());
            tnote->setPlainText(q.fieldByName(staff ? QStringLiteral("rz_note") : QStringLiteral("lx_note")).asString());
            // The entry is found by the staff name that the log query joins in, while saving uses
            // the code held behind the selected entry.
            if (comUser)
                comUser->selectText(q.fieldByName(QStringLiteral("u_name")).asString());
        }
    }
    tnote->setFocus();
}

void ContactDialog::btnOkClick()
{
    const bool staff = m_log == StaffLog;
    const QString text = tnote->toPlainText().trimmed();
    // The text is trimmed first, so blanks and line breaks alone count as empty. The dialog then
    // stays open and nothing is written.
    if (text.isEmpty()) {
        ui::showMsg(staff ? QStringLiteral("日志内容必须填写！") : QStringLiteral("联系内容必须填写！"));
        return;
    }
    const QString content = replaceSqlChars2(text);
    const QString date = trq->text();
    // In the work log u_sn is the owner of the row: a new row takes it from selGSn, and an update
    // leaves it alone.
    if (staff) {
        if (m_modify)
            execSql(QStringLiteral("update jxc_ywyrz set rz_rq=?,rz_note=? where id=?"),
                    {{QString(), date}, {QString(), content}, {QString(), m_id}});
        else
            execSql(QStringLiteral("insert into jxc_ywyrz (rz_rq,rz_note,u_sn) values (?,?,?)"),
                    {{QString(), date}, {QString(), content}, {QString(), selGSn}});
    } else {
        // The two contact tables differ only in the owner column, ghs_sn or kh_sn. Here u_sn is
        // the staff member picked in the box, so an update may change it but never moves the row
        // to another party.
        const bool supplier = m_log == SupplierContacts;
        const QString table = supplier ? QStringLiteral("jxc_ghslx") : QStringLiteral("jxc_khlx");
        const QString staffSn = comUser->currentSn();
        if (m_modify)
            execSql(QStringLiteral("update ") + table + QStringLiteral(" set lx_rq=?,lx_note=?,u_sn=? where id=?"),
                    {{QString(), date}, {QString(), content}, {QString(), staffSn}, {QString(), m_id}});
        else
            execSql(QStringLiteral("insert into ") + table +
                        (supplier ? QStringLiteral(" (lx_rq,lx_note,u_sn,ghs_sn) values (?,?,?,?)")
                                  : QStringLiteral(" (lx_rq,lx_note,u_sn,kh_sn) values (?,?,?,?)")),
                    {{QString(), date}, {QString(), content}, {QString(), staffSn},
                     {QString(), supplier ? selGhsSn : selKhSn}});
    }
    accept();
}
