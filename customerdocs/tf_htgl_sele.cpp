/*
 * Edits one contract, new or existing, and takes its attachment to a local folder and, with FTP
 * set, to the server. The globals set by the opener steer it: editMode chooses what formActivate
 * loads, seleFlag the customer or supplier tables, and passValue names the contract to change or
 * receives the code of a new one. The party is held as a code in m_partySn, set by formActivate or
 * by the picker panel, and btnSaveClick stores that code, not the name on show. File work comes
 * before the database write, because the contract records where the file ended up.
 */
#include "customerdocs/tf_htgl_sele.h"
#include "customerdocs/ftp_failure.h"
#include "customerdocs/htgl_post.h"

#include "foundation/lists/listmech.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/db/file_replace.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_Htgl_Sele* F_Htgl_Sele = nullptr;

namespace {
const QString kParties = QStringLiteral("Q_ThxsAdd");

// A control of the document window that opened the editor (TF_Cgjh, TF_Spxs).
template <class T>
T* openerControl(const QString& form, const QString& name)
{
    // Windows are matched by object name. The result is null when no such window exists or it has
    // no child of that name and type, so callers must test it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == form)
            return w->findChild<T*>(name);
    return nullptr;
}
} // namespace

TF_Htgl_Sele::TF_Htgl_Sele(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Htgl_Sele"));
    setWindowTitle(QStringLiteral("合同设置"));
    resize(640, 520);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;

    auto* partyRow = new QHBoxLayout;
    tghs = new QLineEdit(this);
    tghs->setObjectName(QStringLiteral("tghs"));
    // Typing is barred so that the name cannot drift away from the code in m_partySn; the picker
    // sets both together.
    tghs->setReadOnly(true);
    btnSeleGhs = new QToolButton(this);
    btnSeleGhs->setObjectName(QStringLiteral("btnSeleGhs"));
    btnSeleGhs->setText(QStringLiteral("…"));
    partyRow->addWidget(tghs, 1);
    partyRow->addWidget(btnSeleGhs);
    form->addRow(QStringLiteral("合同单位："), partyRow);

    comUser = new ui::ComboBoxSn(this);
    comUser->setObjectName(QStringLiteral("comUser"));
    form->addRow(QStringLiteral("经办人："), comUser);
    dateCg = new ui::DateEdit(this);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    form->addRow(QStringLiteral("签订日期："), dateCg);
    tname = new QLineEdit(this);
    tname->setObjectName(QStringLiteral("tname"));
    tname->setMaxLength(64);
    form->addRow(QStringLiteral("合同名称："), tname);

    auto* pathRow = new QHBoxLayout;
    tpath = new QLineEdit(this);
    tpath->setObjectName(QStringLiteral("tpath"));
    // Filled through btnPathClick. Empty means that no new file was chosen.
    tpath->setReadOnly(true);
    auto* btnPath = new QToolButton(this);
    btnPath->setObjectName(QStringLiteral("btnPath"));
    btnPath->setText(QStringLiteral("…"));
    pathRow->addWidget(tpath, 1);
    pathRow->addWidget(btnPath);
    form->addRow(QStringLiteral("选择附件："), pathRow);
    lfujian = new QLabel(QStringLiteral("合同附件："), this);
    lfujian->setObjectName(QStringLiteral("lfujian"));
    form->addRow(QString(), lfujian);
    tnote = new QPlainTextEdit(this);
    tnote->setObjectName(QStringLiteral("tnote"));
    form->addRow(QStringLiteral("合同内容："), tnote);
    root->addLayout(form, 1);

    // The party picker lies over the form while it is shown.
    RzPanelGhs = new QFrame(this);
    RzPanelGhs->setObjectName(QStringLiteral("RzPanelGhs"));
    RzPanelGhs->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QVBoxLayout(RzPanelGhs);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(new QLabel(QStringLiteral("查找单位(F2)："), RzPanelGhs));
    tkey = new QLineEdit(RzPanelGhs);
    tkey->setObjectName(QStringLiteral("tkey"));
    keyRow->addWidget(tkey, 1);
    auto* ghsOk = new QPushButton(QStringLiteral("确定(F5)"), RzPanelGhs);
    ghsOk->setObjectName(QStringLiteral("btnGhsOk"));
    auto* ghsExit = new QPushButton(QStringLiteral("退出(Esc)"), RzPanelGhs);
    ghsExit->setObjectName(QStringLiteral("btnGhsExit"));
    keyRow->addWidget(ghsOk);
    keyRow->addWidget(ghsExit);
    panel->addLayout(keyRow);
    gridGhs = new ui::DataGrid(RzPanelGhs);
    gridGhs->setObjectName(QStringLiteral("gridGhs"));
    // The customer query in formActivate renames its fields to these ghs_ names, so the grid needs
    // no second set of columns.
    gridGhs->setColumns({{QStringLiteral("ghs_name"), QStringLiteral("单位名称")},
                         {QStringLiteral("ghs_lxr"), QStringLiteral("联系人")},
                         {QStringLiteral("ghs_tele"), QStringLiteral("联系电话")},
                         {QStringLiteral("ghs_address"), QStringLiteral("联系地址")}});
    panel->addWidget(gridGhs, 1);
    root->addWidget(RzPanelGhs, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSave = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    // Enter in tkey belongs to the search box, so no button may claim it as the dialog's default.
    for (auto* b : {btnSave, exit, ghsOk, ghsExit})
        b->setAutoDefault(false);
    buttons->addWidget(btnSave);
    buttons->addWidget(exit);
    root->addLayout(buttons);

    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    connect(btnPath, &QToolButton::clicked, this, [this] { btnPathClick(); });
    connect(btnSeleGhs, &QToolButton::clicked, this, [this] { btnSeleGhsClick(); });
    connect(tkey, &QLineEdit::textChanged, this, [this] { tkeyChange(); });
    ui::setSearchBox(tkey, [this] { tkeyChange(); });
    lists::searchLandsOnCode(tkey, {gridGhs});
    connect(ghsOk, &QPushButton::clicked, this, [this] { btnGhsOkClick(); });
    connect(ghsExit, &QPushButton::clicked, this, [this] { btnGhsExitClick(); });
    connect(gridGhs, &ui::DataGrid::rowDoubleClicked, this, [this] { btnGhsOkClick(); });
    // One key serves both layers: while the picker is open F5 takes the party, and only with the
    // picker closed does it save the contract.
    bindKey(Qt::Key_F5, [this] {
        if (panelVisible())
            btnGhsOkClick();
        else
            run([this] { btnSaveClick(); });
    });
    // The first Escape closes just the picker, a second one the form, so leaving the picker does
    // not lose the input.
    bindKey(Qt::Key_Escape, [this] {
        if (panelVisible())
            btnGhsExitClick();
        else
            close();
    });
    bindKey(Qt::Key_F2, [this] {
        if (panelVisible())
            tkey->setFocus();
    });
}

db::DataSet& TF_Htgl_Sele::parties() const { return DM().Q(kParties); }
// isHidden reflects the panel's own hide and show calls, whereas isVisible would also be false
// while the form itself is not on screen.
bool TF_Htgl_Sele::panelVisible() const { return !RzPanelGhs->isHidden(); }
// Read from the global on each call, so seleFlag has to keep its value from formActivate until
// btnSaveClick has finished.
bool TF_Htgl_Sele::customer() const { return seleFlag == QLatin1String("1"); }

void TF_Htgl_Sele::formActivate()
{
    // State from an earlier showing is cleared first: a leftover party code would pass the check
    // in btnSaveClick, and the order modes below disable the party controls.
    m_partySn.clear();
    RzPanelGhs->hide();
    tghs->setEnabled(true);
    btnSeleGhs->setEnabled(true);
    btnSave->setEnabled(true);
    // The list has to be filled before the branches below, which select a row in it.
    fillComboBoxSn(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("id"),
                   QStringLiteral("u_sn"));
    gridGhs->setDataSet(nullptr);
    // Both queries return the same ghs_ field names, so grid, search and btnGhsOkClick work for
    // either kind of party. Parties marked as forbidden are not offered.
    if (customer())
        openQuerySql(parties(), QStringLiteral("select kh_sn as ghs_sn,kh_jm as ghs_jm,kh_name as ghs_name,kh_lxr as ghs_lxr,"
                                               "kh_address as ghs_address,kh_tele as ghs_tele from jxc_khxx "
                                               "where kh_forbid=0 order by id"));
    else
        openQuerySql(parties(), QStringLiteral("select ghs_sn,ghs_jm,ghs_name,ghs_lxr,ghs_address,ghs_tele from jxc_ghsxx "
                                               "where ghs_forbid=0 order by id"));
    gridGhs->setDataSet(&parties());
    // A filter left from the last search would hide rows of the new list.
    gridGhs->setRowFilter({});
    tkey->clear();

    const QDate today = QDate::currentDate();
    if (editMode == QLatin1String("add")) {
        // With no users in the list nothing is selected, and btnSaveClick then asks for a handler.
        comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
        dateCg->setDate(today);
        for (QLineEdit* e : {tghs, tname, tpath})
            e->clear();
        tnote->clear();
        lfujian->setText(QStringLiteral("合同附件："));
    } else if (editMode == QLatin1String("modi")) {
        // Table and column names cannot be bound as parameters, so they are put into the text from
        // these fixed choices, while the contract code and type are bound.
        const QString table = customer() ? QStringLiteral("jxc_khxx") : QStringLiteral("jxc_ghsxx");
        const QString key = customer() ? QStringLiteral("kh_sn") : QStringLiteral("ghs_sn");
        const QString name = customer() ? QStringLiteral("kh_name") : QStringLiteral("ghs_name");
        db::DataSet q(&ADOConn());
        // The left joins load the contract even when its handler or party has no row any more. The
        // type must match too: a code of the other type finds nothing.
        q.setSql(QStringLiteral("select a.*,b.u_name,c.%1 as party_name from jxc_htgl a left join jxc_user b on a.u_sn=b.u_sn "
                                "left join %2 c on a.ghs_sn=c.%3 where a.ht_sn=?1 and a.ht_type=?2")
                     .arg(name, table, key));
        q.addParam(passValue);
        q.addParam(customer() ? QStringLiteral("kh") : QStringLiteral("ghs"));
        q.open();
        // With no row found each field is "", so m_partySn stays empty and btnSaveClick refuses to
        // save until a party is picked.
        const auto f = [&q](const char* field) { return q.eof() ? QString() : q.fieldByName(QLatin1String(field)).asString(); };
        m_partySn = f("ghs_sn");
        // The contract's own handler, by code (two may share a name).
        selectOwnRow(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("u_sn"), f("u_sn"));
        dateCg->setText(f("ht_rq"));
        tname->setText(f("ht_name"));
        // The path box is for a new file; the recorded attachment appears in the label below
        // instead, so saving without a choice leaves withFile false.
        tpath->clear();
        lfujian->setText(QStringLiteral("合同附件：") + f("ht_path") + f("ht_fjname"));
        tnote->setPlainText(f("ht_note"));
        tghs->setText(f("party_name"));
    } else if (editMode == QLatin1String("cgddadd") || editMode == QLatin1String("spddadd")) {
        // Opened from an order window, the contract takes its party from there, so the party
        // controls are locked below. The opener must also set seleFlag to match, since customer()
        // does not look at editMode.
        const bool sales = editMode == QLatin1String("spddadd");
        dateCg->setDate(today);
        for (QLineEdit* e : {tname, tpath})
            e->clear();
        tnote->clear();
        lfujian->setText(QStringLiteral("合同附件："));
        tghs->setEnabled(false);
        btnSeleGhs->setEnabled(false);
        const QString form = sales ? QStringLiteral("TF_Spxs") : QStringLiteral("TF_Cgjh");
        auto* box = openerControl<QLineEdit>(form, sales ? QStringLiteral("tkh") : QStringLiteral("tghs"));
        // Just the name on show comes from the opener's box. The code that gets saved comes from
        // the global on the next line, so a missing window leaves the name blank but not the
        // party.
        tghs->setText(box ? box->text() : QString());
        m_partySn = sales ? selKhSn : selGhsSn;
        auto* user = openerControl<QComboBox>(form, QStringLiteral("comUser"));
        // The opener's handler is matched by name. Without the window or a matching name nothing
        // is selected, and saving asks for a handler.
        if (!user || !comUser->selectText(user->currentText()))
            comUser->setCurrentIndex(-1);
        // From here on this is an ordinary new contract: btnSaveClick tells just "add" and "modi"
        // apart and would write nothing for the order modes.
        editMode = QStringLiteral("add");
    }
}

bool TF_Htgl_Sele::formCloseQuery()
{
    // The grid is released before the dataset closes; the dataset belongs to the data module and
    // would otherwise stay open after the form.
    gridGhs->setDataSet(nullptr);
    parties().close();
    return true;
}

void TF_Htgl_Sele::btnPathClick()
{
    const QString file = ui::hooks().openFileName(this, QStringLiteral("选择合同附件"), QString(), QString());
    // A cancelled dialog returns an empty name, which keeps the earlier choice.
    if (!file.isEmpty())
        tpath->setText(file);
}

void TF_Htgl_Sele::btnSeleGhsClick()
{
    RzPanelGhs->show();
    tkey->setFocus();
}

void TF_Htgl_Sele::tkeyChange()
{
    const QString text = tkey->text().trimmed();
    db::DataSet* ds = &parties();
    // An empty filter shows all rows again. A closed dataset has no fields to look up, so it takes
    // the same way out.
    if (text.isEmpty() || !ds->active()) {
        gridGhs->setRowFilter({});
        return;
    }
    QList<int> cols;
    // The field positions are looked up once per search rather than for each row.
    for (const char* f : {"ghs_name", "ghs_jm", "ghs_sn", "ghs_tele", "ghs_address"})
        cols.append(ds->fieldIndex(QLatin1String(f)));
    // The grid keeps this function after the method returns, so the text and columns are captured
    // by value. A row stays when any of the five fields contains the text: "138" finds a telephone
    // number with 138 anywhere in it.
    gridGhs->setRowFilter([ds, cols, text](int row) {
        for (int c : cols)
            if (c >= 0 && ds->cellText(row, c).contains(text, Qt::CaseInsensitive))
                return true;
        return false;
    });
}

void TF_Htgl_Sele::btnGhsOkClick()
{
    db::DataSet& q = parties();
    // When the search leaves no visible row the earlier party is kept, and the panel closes all
    // the same; the current row could be one the filter hides.
    if (q.active() && q.currentRow() >= 0 && gridGhs->visibleRowCount() > 0) {
        // Name and code are taken from the same row, which keeps the box and m_partySn in step.
        tghs->setText(q.fieldByName(QStringLiteral("ghs_name")).asString());
        m_partySn = q.fieldByName(QStringLiteral("ghs_sn")).asString();
    }
    RzPanelGhs->hide();
}

void TF_Htgl_Sele::btnGhsExitClick() { RzPanelGhs->hide(); }

void TF_Htgl_Sele::btnSaveClick()
{
    // The code is tested, not the text in tghs, because the code is what gets stored.
    if (m_partySn.isEmpty()) {
        ui::showMsg(QStringLiteral("必须选择合同单位！"));
        return;
    }
    if (tname->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("合同名称必须填写！"));
        return;
    }
    if (comUser->currentText().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择经办人！"));
        return;
    }
    // Copying and uploading can take a while, and a second click in that time must not start
    // another save.
    btnSave->setEnabled(false);
    struct Enable {
        QPushButton* b;
        // The destructor runs on each way out, the early return after a failed copy included, so
        // the button does not stay disabled.
        ~Enable() { b->setEnabled(true); }
    } enableAgain{btnSave};
    const FtpSettings ftp = readFtpSettings();

    ContractInput in;
    in.customer = customer();
    in.date = dateCg->text();
    in.name = tname->text();
    in.note = tnote->toPlainText();
    in.partySn = m_partySn;
    in.userSn = comUser->currentSn();
    const QString chosen = tpath->text().trimmed();
    // Tells the contract functions whether fjname, fujian and path describe a newly chosen file.
    in.withFile = !chosen.isEmpty();
    if (in.withFile) {
        const QFileInfo fi(chosen);
        // Two names are kept: the operator's own for display and downloads, and a generated one
        // for storage.
        in.fjname = fi.fileName();
        const QString folder = contractFolder(in.customer);
        // The folder must exist before the copy; mkpath creates missing parents and accepts a
        // folder that is already there.
        QDir().mkpath(folder);
        // The time stamp down to the millisecond keeps two files of the same name apart. Only the
        // last suffix is carried over: "offer.v2.pdf" picked at 09:08:07.123 gets the day's date
        // followed by 090807123.pdf, and a file without a suffix gets no trailing dot.
        in.fujian = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) +
                    (fi.suffix().isEmpty() ? QString() : QStringLiteral(".") + fi.suffix());
        // Without its copy the contract would point at nothing: say so and why, and save
        // nothing (no part of the copy is left).
        QString why;
        if (!db::copyFileReplacing(chosen, folder + in.fujian, &why)) {
            ui::showMsg(QStringLiteral("合同附件复制失败：") + chosen
                        + (why.isEmpty() ? QString() : QStringLiteral("（") + why + QStringLiteral("）")));
            return;
        }
        // The local folder is the starting value; a successful upload below replaces it.
        in.path = folder;
    }
    // With FTP on, the file is recorded as on the server only once it got there; a
    // failed upload leaves the contract pointing at the copy kept on this machine.
    if (ftp.hasHost() && in.withFile) {
        net::Options opt;
        opt.progressText = QStringLiteral("正在上传合同附件：") + in.fjname;
        // The server gets the file under the same stored name as the local copy, so the viewing
        // form can look for either with the one name in ht_fujian.
        const net::Result r = net::ftpUpload(ftp.site(), chosen, in.fujian, opt);
        if (r.ok)
            in.path = remoteHtPath();
        else
            ui::showMsg(ftpFailureMessage(r, true) + QStringLiteral("\r\n合同附件已保存在本机：") +
                        QDir::toNativeSeparators(in.path + in.fujian));
    } else if (ftp.hasHost()) {
        in.path = remoteHtPath();
    }

    // Written last, once in.path is final. A new contract's code is left in passValue, where the
    // opener can read it after the form closes; for a change, passValue is the key of the contract
    // to update.
    if (editMode == QLatin1String("add"))
        passValue = addContract(in);
    else if (editMode == QLatin1String("modi"))
        modifyContract(passValue, in);
    close();
}
