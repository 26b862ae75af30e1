// A scan at every question and notice the program raises answers nothing, closes
// nothing, writes nothing and is not lost. Each window of the menu, and each window
// those open, is shown and every button and tick box of it pressed as a clerk does,
// on every tab page: with the mouse in the empty windows, then by the key its caption
// names and with the mouse, with a document of every kind in the lists and their last
// row picked; a few routes of several steps are driven step by step. Every question
// or notice that raises is shown for real, as the program shows it, and while it is
// up a scanner sends a code through the program's application object (8 ms a key,
// then Return). The box must stay up with its text, no row may be written, and the
// code must be held for the document under the box or told as reaching none; then
// the clerk answers with Escape (the answer that changes nothing). The boxes a key
// raises in a figure box, or Enter on leaving a box, are scanned at by the Enter and
// figure walks.
//
// What was reached is held against the program's own calls of its message helpers,
// read from the source: the table of texts found by their calls.
#include "cost_seed.h"
#include "every_dialog.h"
#include "message_calls.h"
#include "window_walk.h"
#include "../support/key_entry.h"
#include "foundation/dcomm.h"
#include "platform/db/database.h"
#include "platform/sys/shellopen.h"
#include "platform/ui/hooks.h"
#include "platform/ui/scan_route.h"
#include "sales/tf_spxs_sele.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QLineEdit>
#include <QAction>
#include <QDate>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sqlite3.h>

namespace {

qint64 changesMade() { return sqlite3_total_changes64(ADOConn().handle()); }

// A code no goods, member or document has, as a scanner sends it.
const QString kCode = QStringLiteral("9787999999980");

// A copy of a table's first row under another code, with the values given: a row of
// the clerk's own beside the one the program keeps, which it refuses to delete.
void copyFirstRow(const char* table, const QList<QPair<const char*, QString>>& values)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray probe = QByteArray("select * from ") + table + " limit 0";
    ASSERT_EQ(sqlite3_prepare_v2(ADOConn().handle(), probe.constData(), -1, &st, nullptr), SQLITE_OK) << table;
    QStringList columns, picks;
    QStringList args;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const QString c = QString::fromUtf8(sqlite3_column_name(st, i));
        if (c == QLatin1String("id"))
            continue;
        columns << c;
        const auto given = std::find_if(values.cbegin(), values.cend(),
                                        [&](const auto& v) { return c == QLatin1String(v.first); });
        if (given == values.cend())
            picks << c;
        else {
            args << given->second;
            picks << QStringLiteral("?%1").arg(args.size());
        }
    }
    sqlite3_finalize(st);
    shell_test::seedSql(QStringLiteral("insert into %1 (%2) select %3 from %1 order by id limit 1")
                            .arg(QLatin1String(table), columns.join(QLatin1Char(',')), picks.join(QLatin1Char(',')))
                            .toUtf8()
                            .constData(),
                        args);
}

// Beside the documents of every kind: a row of the clerk's own in every list that
// deletes, audits or sends one, where the file holds only the program's own.
void seedOneOfEach()
{
    shell_test::seedCosts();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString g = getSqlValue(QStringLiteral("select min(g_sn) from jxc_goods where g_sn<>'00000000'"));
    const QString code = QStringLiteral("100009");
    copyFirstRow("jxc_dept", {{"de_sn", code}, {"de_name", QStringLiteral("门市部")}});
    copyFirstRow("jxc_ckxx", {{"ck_sn", code}, {"ck_name", QStringLiteral("二号仓库")}, {"ck_default", QStringLiteral("0")}});
    copyFirstRow("jxc_user", {{"u_sn", code}, {"u_name", QStringLiteral("王五")}});
    // a warehouse and an employee nothing was recorded under yet
    copyFirstRow("jxc_ckxx", {{"ck_sn", QStringLiteral("100010")}, {"ck_name", QStringLiteral("三号仓库")},
                              {"ck_default", QStringLiteral("0")}});
    copyFirstRow("jxc_user", {{"u_sn", QStringLiteral("100010")}, {"u_name", QStringLiteral("李四")}});
    copyFirstRow("jxc_admin", {{"a_sn", code}, {"a_name", QStringLiteral("收银员")}});
    copyFirstRow("jxc_role", {{"r_sn", code}, {"r_name", QStringLiteral("收银")}});
    copyFirstRow("jxc_khxx", {{"kh_sn", code}, {"kh_name", QStringLiteral("城南书店")}, {"kh_default", QStringLiteral("0")}});
    copyFirstRow("jxc_ghsxx", {{"ghs_sn", code}, {"ghs_name", QStringLiteral("文艺出版社")}, {"ghs_default", QStringLiteral("0")}});
    copyFirstRow("jxc_hyfl", {{"hl_sn", code}, {"hl_name", QStringLiteral("金卡会员")}});
    copyFirstRow("jxc_hyyh", {{"hh_sn", code}, {"hh_name", QStringLiteral("会员九折")}});
    copyFirstRow("jxc_hyxx", {{"hy_sn", code}, {"hy_bh", QStringLiteral("8001")}, {"hy_name", QStringLiteral("赵一")},
                              {"hy_jf", QStringLiteral("100")}, {"hy_status", QStringLiteral("1")}});
    copyFirstRow("jxc_yhzh", {{"yh_sn", code}, {"yh_name", QStringLiteral("农行帐号")}, {"yh_type", QStringLiteral("农行合计 ")}});
    copyFirstRow("jxc_fylx", {{"fy_lx", QStringLiteral("办公费")}, {"fy_note", QStringLiteral("办公费支出")}});
    copyFirstRow("jxc_goodsclass", {{"gc_sn", QStringLiteral("1001")}, {"gc_name", QStringLiteral("文学")},
                                    {"gc_jm", QStringLiteral("WX")}, {"gc_pid", QStringLiteral("1")},
                                    {"gc_cid", QStringLiteral("2")}});
    copyFirstRow("jxc_goods", {{"g_sn", QStringLiteral("9787300000024")}, {"g_sptm", QStringLiteral("9787300000024")},
                               {"g_name", QStringLiteral("书签")}, {"g_iszp", QStringLiteral("1")}, {"g_kc", QStringLiteral("0")}});
    using shell_test::seedSql;
    seedSql("insert into jxc_djbz (dj_sn,dj_name,dj_pl) values ('100001','请于月底前付清货款',0)");
    seedSql("insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_jm,ht_type,u_sn,ghs_sn) values "
            "('100001',?1,'纸张合同','ZZHT','ghs','100001',?2)", {today, code});
    seedSql("insert into jxc_tx (tx_dx,tx_fs,tx_sj,tx_note,tx_tjsj,a_name,tx_lb,g_sn) values "
            "('admin','0',?1,'盘点',?1,'admin','0','')", {today});
    seedSql("insert into jxc_ywyrz (rz_rq,rz_note,u_sn) values (?1,'拜访客户','100001')", {today});
    seedSql("insert into jxc_khlx (lx_rq,lx_note,u_sn,kh_sn) values (?1,'电话联系','100001','100009')", {today});
    seedSql("insert into jxc_ghslx (lx_rq,lx_note,u_sn,ghs_sn) values (?1,'电话联系','100001','100009')", {today});
    seedSql("insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name,kb_note) values (?1,35,'100009',?2,'100001','admin','')",
            {g, today});
    seedSql("insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn,a_name,gb_note) values (?1,20,'100009',?2,'100001','admin','')",
            {g, today});
    seedSql("insert into jxc_sms (gl_djh,sms_rq,sms_note,a_name) values ('DX26121510001',?1,'新书到店','admin')", {today});
    seedSql("insert into jxc_smshy (gl_djh,hy_sn,hy_mobile,sms_rq,sms_note,a_name) values "
            "('DX26121510001','100009','13800000000',?1,'新书到店','admin')", {today});
    seedSql("insert into jxc_tm (g_sn,tm_sl) values (?1,2)", {g});
    seedSql("insert into jxc_yyfy (fy_rq,gl_djh,fy_lx,fy_je,fy_flag,u_sn,de_sn,fy_kmmc,fy_chk,fy_note,a_name,fy_sc) values "
            "(?1,'FY26121510001','费用',12.5,0,'100001','100001','现金',0,'','admin',0)", {today});
    seedSql("insert into jxc_yyfy (fy_rq,gl_djh,fy_lx,fy_je,fy_flag,u_sn,de_sn,fy_kmmc,fy_chk,fy_note,a_name,fy_sc) values "
            "(?1,'FY26121510002','费用',8,1,'100001','100001','现金',1,'','admin',0)", {today});
    seedSql("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_ljje,xj_chk,u_name,xj_kmmc,xj_note,a_name) values "
            "(?1,'XJ26121510002','进款',50,50,'1','王五','现金','','admin')", {today});
    seedSql("insert into jxc_kdd (kd_dh,kg_sn,kd_rq,kd_je,kd_jjr,kd_sjr,kd_dwmc2,a_name,gl_djh) select "
            "'1234567890',min(kg_sn),?1,12,'王五','赵一','城南书店','admin','KD26121510001' from jxc_kdgs", {today});
    seedSql("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_ljje,xj_chk,u_name,xj_kmmc,xj_note,a_name) values "
            "(?1,'JK26121510001','进款',100,0,'0','王五','现金','','admin')", {today});
    seedSql("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_fkfs,k_yfje,k_djlx,k_note,u_sn,a_name,k_ghskh,k_check) values "
            "('SK26121510001',?1,'现金',123.45,'SK','','100001','admin','100009',0)", {today});
    seedSql("insert into jxc_fpdjb (gl_djh,fp_rq,fp_no,fp_yfje,fp_sfje,fp_kpje,fp_flag,fp_type,fp_djlx,fp_djtxt,fp_note,"
            "fp_ghskh,fp_check,u_sn,a_name) values ('KP26121510001',?1,'00123456',100,0,100,0,'kh','XS','销售单','','100009',0,"
            "'100001','admin')", {today});
    for (const QString& status : {QStringLiteral("0"), QStringLiteral("1")}) {
        const QString n = QStringLiteral("JH2612151000") + (status == QLatin1String("0") ? QLatin1Char('1') : QLatin1Char('2'));
        seedSql("insert into jxc_khjh (kh_sn,jh_rq,gl_djh,ck_sn,u_sn,jh_status,a_name,jh_note) values "
                "('100009',?1,?2,'100001','100001',?3,'admin','')", {today, n, status});
        seedSql("insert into jxc_khjhsp (gl_djh,g_sn,jh_dj,jh_sl,jh_hhsl,jh_xssl,jh_flag,a_name) values (?1,?2,39.8,2,0,0,0,'admin')",
                {n, g});
    }
    seedSql("insert into jxc_dhd (gl_djh,hy_sn,dh_dhrq,dh_sl,dh_jf,dh_note,a_name,ck_sn) values "
            "('DH26121510001','100009',?1,1,10,'','admin','100001')", {today});
    seedSql("insert into jxc_dhzp (gl_djh,g_sn,dh_zpjf,dh_sl,dh_jf,a_name) values ('DH26121510001','9787300000024',10,1,10,'admin')");
}

class ScanAtEveryMessage : public shell_test::VisitingHooks {
public:
    QHash<QString, QString> scanned;   // each text scanned at, and the route that raised it first
    int presses = 0;
    bool lastRows = false;   // each list's last row picked before a press: the clerk's own
    bool byKeys = false;     // a button whose caption names its key pressed by that key first

    int message(const ui::MessageRequest& req) override
    {
        if (req.text.contains(QStringLiteral("没有录入任何单据"))) {
            m_told += int(req.text.count(kCode));
            scanned.insert(req.text, QStringLiteral("(the scan route)"));
            return ui::Ok;
        }
        // A text met before, and what the document says of a code read after a box,
        // get the answer that changes nothing without a scan.
        if (m_busy || m_settling || scanned.contains(req.text))
            return WalkingHooks::message(req);
        scanned.insert(req.text, m_route.isEmpty() ? opener + QStringLiteral(" (opening)") : m_route);
        m_busy = true;
        const int answer = scanAtBox(req);
        m_busy = false;
        return answer;
    }
    bool defaultPrinter(QPrinter*) override { return false; }

    // A clerk's way to a box the button walk does not take (a choice made first, a
    // goods item added twice): the window `window` opened as its menu opens it, and
    // `steps` clicked in order, each found by the start of its caption; a window a
    // step opens takes the steps after it until it closes.
    void walkRoute(const QString& window, const QStringList& steps)
    {
        ui::setHooks(this);
        opener = window;
        m_script = steps;
        ui::openWindow(window);
        if (!m_script.isEmpty())
            faults << QStringLiteral("%1: the route stopped before %2").arg(window, m_script.join(QStringLiteral(" › ")));
        m_script.clear();
        m_route.clear();
    }
    // The same for a line dialog its window makes when a goods item is picked.
    void walkRoute(QDialog* d, const QStringList& steps)
    {
        ui::setHooks(this);
        opener = d->objectName();
        m_script = steps;
        execDialog(d);
        if (!m_script.isEmpty())
            faults << QStringLiteral("%1: the route stopped before %2").arg(opener, m_script.join(QStringLiteral(" › ")));
        m_script.clear();
        m_route.clear();
    }
    int execDialog(QDialog* d) override
    {
        if (m_script.isEmpty())
            return VisitingHooks::execDialog(d);
        d->setResult(QDialog::Rejected);
        testing_support::showActive(d);
        const QString outer = m_route.isEmpty() ? opener : m_route;
        while (!m_script.isEmpty() && d->isVisible()) {
            if (typeIn(d, m_script.first())) {
                m_route = outer + QStringLiteral(" › ") + m_script.takeFirst();
                continue;
            }
            if (m_script.first().startsWith(QLatin1Char('@')) && pickRow(d, m_script.first().mid(1))) {
                m_route = outer + QStringLiteral(" › ") + m_script.takeFirst();
                continue;
            }
            if (QAction* a = entryIn(d, m_script.first())) {
                m_route = outer + QStringLiteral(" ▸ ") + m_script.takeFirst();
                pick(a);
                continue;
            }
            QAbstractButton* b = stepIn(d, m_script.first());
            if (!b)
                break;
            m_route = outer + QStringLiteral(" › ") + m_script.takeFirst();
            if (!press(d, b)) {
                faults << m_route + QStringLiteral(": not shown or not enabled");
                break;
            }

        }
        const int result = d->isVisible() ? int(QDialog::Rejected) : d->result();
        d->hide();
        m_route = outer;
        return result;
    }
    // The program's own questions before the printer dialog, where no print service
    // answers (the dialog itself is not opened: the clerk declines).
    bool printerDialog(QWidget* parent, QPrinter* printer) override
    {
        if (m_printService)
            return false;
        // the dialog comes only after a Yes, which the walk never gives: one that opens
        // was opened by a scan, and is closed so that the walk goes on
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d && !qobject_cast<QMessageBox*>(d)) {
                faults << m_route + QStringLiteral(": the printer dialog opened");
                d->reject();
            }
        });
        guard.start(50);
        return ui::RealHooks().printerDialog(parent, printer);
    }
    // Every save dialog names a file that exists already: it is replaced only after
    // the program asks, and the walk declines.
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return existing(); }
    QString saveFileNameAndType(QWidget*, const QString&, const QString&, const QString&, QString*) override
    {
        return existing();
    }

    // The files the save dialogs named that were written over.
    QStringList filesWrittenOver() const
    {
        QStringList out;
        for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
            QFile f(it.key());
            if (!f.open(QIODevice::ReadOnly) || f.readAll() != it.value())
                out << QFileInfo(it.key()).fileName();
        }
        return out;
    }

protected:
    void visit(QDialog* d) override
    {
        const QString outer = m_route;
        const QString window = d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className())
                                                         : d->objectName();
        testing_support::showActive(d);
        for (const QPointer<QAbstractButton>& b : buttonsOf(d)) {
            if (!b || !showOn(d, b))
                continue;
            m_route = (outer.isEmpty() ? opener : outer) + QStringLiteral(" › ") + window + QLatin1Char('/') +
                      b->text().remove(QLatin1Char('&'));
            // by the key its caption names, then with the mouse
            for (const bool byKey : {true, false}) {
                if (!b || (byKey && (!byKeys || keyOf(b->text()) == Qt::Key_unknown)))
                    continue;
                if (lastRows)
                    pickLastRows(d);
                press(d, b, byKey);
            }
        }
        // the entries of its right-click menus, each picked as the clerk picks it
        QList<QPointer<QAction>> entries;
        for (QMenu* menu : d->findChildren<QMenu*>())
            for (QAction* a : menu->actions())
                entries << a;
        for (const QPointer<QAction>& a : entries) {
            if (!a || a->isSeparator() || a->menu() || a->text().isEmpty())
                continue;
            m_route = (outer.isEmpty() ? opener : outer) + QStringLiteral(" › ") + window + QStringLiteral(" ▸ ") +
                      a->text().remove(QLatin1Char('&'));
            if (!d->isVisible())
                testing_support::showActive(d);
            if (lastRows)
                pickLastRows(d);
            if (a && a->isEnabled())
                pick(a);
        }
        d->hide();
        m_route = outer;
    }

private:
    const bool m_printService = ui::printServiceAnswers();
    QTemporaryDir m_dir;
    QHash<QString, QByteArray> m_files;   // the files there, and what they hold

    // "已有" under every extension a save dialog's name may be given.
    QString existing()
    {
        if (m_files.isEmpty())
            for (const char* ext : {"xlsx", "xls", "pdf", "txt", "csv", "htm", "html", "rtf", "jpg", "png", "bmp", "fr3",
                                    "mdb", "xml", "doc"}) {
                const QString name = m_dir.filePath(QStringLiteral("已有.") + QLatin1String(ext));
                QFile f(name);
                if (f.open(QIODevice::WriteOnly) && f.write("kept") == 4)
                    m_files.insert(name, "kept");
            }
        return m_dir.filePath(QStringLiteral("已有.xlsx"));
    }

    QString m_route;
    QStringList m_script;   // the steps of a route still to take
    bool m_busy = false, m_settling = false;
    int m_told = 0;
    QStringList m_toTell;   // the texts of the boxes whose code went to no document
    int m_pressing = 0;   // presses under way: a code held meanwhile waits for the outermost

    // The buttons a clerk presses: the window's own, with a caption, that open no menu,
    // then its tick boxes; the buttons that close it last.
    static QList<QPointer<QAbstractButton>> buttonsOf(QDialog* d)
    {
        QList<QPointer<QAbstractButton>> first, ticks, last;
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            const auto* tool = qobject_cast<QToolButton*>(b);
            const auto* push = qobject_cast<QPushButton*>(b);
            if (b->window() != d || b->text().isEmpty())
                continue;
            if (qobject_cast<QCheckBox*>(b)) {
                ticks << b;
                continue;
            }
            if ((!tool && !push) || (tool && tool->menu()) || (push && push->menu()) ||
                qobject_cast<QTabBar*>(b->parentWidget()))
                continue;
            static const QStringList closing = {QStringLiteral("关闭"), QStringLiteral("退出"), QStringLiteral("返回"),
                                                QStringLiteral("取消")};
            const bool closes = std::any_of(closing.cbegin(), closing.cend(),
                                            [b](const QString& c) { return b->text().contains(c); });
            (closes ? last : first) << b;
        }
        return first + ticks + last;
    }

    // A press of the mouse on `b`; once the outermost press is done, the codes scanned
    // meanwhile are looked after.
    bool press(QDialog* d, QAbstractButton* b, bool byKey = false)
    {
        if (!showOn(d, b))
            return false;
        asOnePress([&] {
            const Qt::Key key = byKey ? keyOf(b->text()) : Qt::Key_unknown;
            if (key != Qt::Key_unknown) {
                QWidget* at = QApplication::focusWidget();
                QTest::keyClick(at && at->window() == d ? at : d, key);
            } else if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));   // on its box, left of its words
            else
                QTest::mouseClick(b, Qt::LeftButton);
        });
        return true;
    }

    // A right-click menu's entry picked; the codes scanned meanwhile are looked after
    // as after a press.
    void pick(QAction* a)
    {
        asOnePress([a] { a->trigger(); });
    }

    // What a press does, then a menu it opened left with Escape as the clerk leaves it;
    // once the outermost press is done, the codes scanned meanwhile are looked after.
    template <class Act>
    void asOnePress(Act act)
    {
        ++m_pressing;
        act();
        while (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
        --m_pressing;
        ++presses;
        if (m_pressing == 0)
            settle();
    }

    // The key a button's caption names for it: "保存(F5)", "取消(Esc)".
    static Qt::Key keyOf(const QString& caption)
    {
        static const QRegularExpression named(QStringLiteral(R"(\((F\d{1,2}|Esc|Del|Ins)\))"));
        const QString k = named.match(caption).captured(1);
        if (k.startsWith(QLatin1Char('F')))
            return Qt::Key(Qt::Key_F1 + k.mid(1).toInt() - 1);
        return k == QLatin1String("Esc")   ? Qt::Key_Escape
               : k == QLatin1String("Del") ? Qt::Key_Delete
               : k == QLatin1String("Ins") ? Qt::Key_Insert
                                           : Qt::Key_unknown;
    }

    // A step "box=text": the box of that name cleared and the text typed into it at a
    // person's pace, as the clerk enters a figure or a code.
    static bool typeIn(QDialog* d, const QString& step)
    {
        const qsizetype eq = step.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return false;
        auto* box = d->findChild<QWidget*>(step.left(eq));
        if (!box)
            return false;
        if (auto* inner = box->findChild<QLineEdit*>())
            box = inner;
        testing_support::showActive(d);
        box->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->selectAll();
        QTest::keyClicks(box, step.mid(eq + 1), {}, 120);
        return true;
    }

    // The control of a route's step: its caption starts with the step's words; one on
    // the page in view first.
    // A step "@words": the row of a list in view that shows them made the current one,
    // as a click on it does.
    static bool pickRow(QDialog* d, const QString& words)
    {
        testing_support::showActive(d);
        for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>()) {
            if (!v->isVisible() || !v->model())
                continue;
            const QModelIndexList hit = v->model()->match(v->model()->index(0, 0), Qt::DisplayRole, words, 1,
                                                          Qt::MatchContains);
            for (int c = 0; hit.isEmpty() && c < v->model()->columnCount(); ++c) {
                const QModelIndexList in = v->model()->match(v->model()->index(0, c), Qt::DisplayRole, words, 1,
                                                             Qt::MatchContains);
                if (!in.isEmpty()) {
                    v->setCurrentIndex(in.first());
                    return true;
                }
            }
            if (!hit.isEmpty()) {
                v->setCurrentIndex(hit.first());
                return true;
            }
        }
        return false;
    }

    // The entry of a right-click menu of the window whose words start with the step's.
    static QAction* entryIn(QDialog* d, const QString& step)
    {
        for (QMenu* menu : d->findChildren<QMenu*>())
            for (QAction* a : menu->actions())
                if (!a->menu() && a->isEnabled() && a->text().remove(QLatin1Char('&')).startsWith(step))
                    return a;
        return nullptr;
    }

    QAbstractButton* stepIn(QDialog* d, const QString& step)
    {
        QAbstractButton* found = nullptr;
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
            if (b->window() == d && b->text().remove(QLatin1Char('&')).startsWith(step) && (!found || b->isVisible()))
                found = b;
        if (!found)
            faults << QStringLiteral("%1: no “%2” in %3").arg(opener, step, d->objectName());
        return found;
    }

    // The last row of each list of the window made the current one, as a click on it does.
    static void pickLastRows(QDialog* d)
    {
        for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>()) {
            if (!v->isVisible() || !v->model() || v->model()->rowCount() == 0)
                continue;
            const QModelIndex last = v->model()->index(v->model()->rowCount() - 1, 0);
            if (v->currentIndex().row() != last.row())
                v->setCurrentIndex(last);
        }
    }

    // The button in view, its window up again if a press before closed it.
    static bool showOn(QDialog* d, QWidget* b)
    {
        if (!d->isVisible())
            testing_support::showActive(d);
        for (QWidget* at = b; at && at != d; at = at->parentWidget())
            if (auto* pages = qobject_cast<QStackedWidget*>(at->parentWidget()))
                pages->setCurrentWidget(at);
        if (QApplication::activeWindow() != d)
            testing_support::showActive(d);
        return b->isVisible() && b->isEnabled();
    }

    // The box shown as the program shows it, modal in its own loop; while it is up a
    // scanner sends the code, then the clerk presses Escape.
    int scanAtBox(const ui::MessageRequest& req)
    {
        QPointer<QWidget> under = QApplication::activeWindow();
        std::unique_ptr<QMessageBox> box(ui::newMessageBox(req));
        QString fault = QStringLiteral("it never showed");
        QTimer::singleShot(0, box.get(), [&] {
            testing_support::showActive(box.get());
            // the keyboard is the box's, as the window system gives it to the window shown last
            const auto hasKeyboard = [&] {
                QWidget* f = QApplication::focusWidget();
                return f && f->window() == box.get();
            };
            for (int i = 0; i < 5 && !hasKeyboard(); ++i) {
                QTest::qWait(10);
                testing_support::showActive(box.get());
            }
            const QString text = box->text();
            const int held = ui::pendingScans();
            const qint64 changes = changesMade();
            const bool typed = hasKeyboard() && testing_support::scanKeys(kCode, 8);
            QTest::qWait(3 * ui::kScanKeyGapMs);
            fault = !box->isVisible()           ? QStringLiteral("the scan answered or closed it")
                    : box->text() != text       ? QStringLiteral("the scan changed its text")
                    : changesMade() != changes  ? QStringLiteral("rows were written while it was up")
                                                : QString();
            if (!typed)
                fault = QStringLiteral("it never had the keyboard");
            else if (ui::pendingScans() <= held)
                m_toTell << req.text;   // not held for a document: it must be told
            if (box->isVisible())
                QTest::keyClick(box.get(), Qt::Key_Escape);
            if (box->isVisible()) {
                fault += QStringLiteral("Escape did not close it");
                box->reject();
            }
        });
        box->exec();
        if (!fault.isEmpty())
            faults << QStringLiteral("%1 “%2”: %3").arg(scanned.value(req.text), req.text, fault);
        if (under && under->isVisible())
            testing_support::showActive(under);
        return ui::messageAnswer(*box, req);
    }

    // The clerk's press is done, with the presses it made in the windows it opened: the
    // codes held go to their documents, and the ones that reach none are told.
    void settle()
    {
        m_settling = true;
        (void)QTest::qWaitFor([] { return ui::pendingScans() == 0; }, 2000);
        (void)QTest::qWaitFor([this] { return m_told >= m_toTell.size(); }, 1000);
        m_settling = false;
        if (ui::pendingScans() != 0)
            faults << m_route + QStringLiteral(": a code held at a box never reached its document");
        if (m_told < m_toTell.size())
            faults << m_route + QStringLiteral(": %1 of the codes scanned at “%2” reached no document and %3 told")
                                    .arg(m_toTell.size())
                                    .arg(m_toTell.join(QStringLiteral("”, “")))
                                    .arg(m_told);
        m_told = 0;
        m_toTell.clear();
    }
};

class ScanAtEveryMessageTest : public shell_test::AdminWalkTest {};

TEST_F(ScanAtEveryMessageTest, AScanAtAnyQuestionOrNoticeAnswersClosesWritesAndLosesNothing)
{
    sys::setShellOpener([](const QString&) { return true; });   // the help pages and web addresses
    // The windows empty, then with a document of every kind in its lists (pending and
    // audited) and goods in stock; a text scanned at in the first is not again.
    QHash<QString, QString> scanned;
    int presses = 0;
    QStringList faults;
    for (const bool seeded : {false, true}) {
        if (seeded)
            seedOneOfEach();
        ScanAtEveryMessage walk;
        walk.scanned = scanned;
        walk.lastRows = walk.byKeys = seeded;
        shell_test::walkEveryDialog(walk);
        ui::setHooks(nullptr);
        scanned = walk.scanned;
        presses += walk.presses;
        faults += walk.faults;
        for (const QString& f : walk.filesWrittenOver())
            faults << QStringLiteral("%1 was written over without asking").arg(f);
    }
    // The boxes a clerk reaches only by a choice made first or a step taken twice.
    struct Way {
        const char* window;
        QStringList steps;
        const char* raises;
    };
    const QString goods = getSqlValue(QStringLiteral("select min(g_sn) from jxc_tm"));
    const Way ways[] = {
        {"TF_Sjql", {QStringLiteral("我对软件很熟悉"), QStringLiteral("确定(F5)"), QStringLiteral("保留基本信息"),
                     QStringLiteral("确定(F6)")},
         "是否要删除所有营业数据？"},
        {"TF_Guide", {QStringLiteral("我要清除所有数据"), QStringLiteral("下一步")}, "您确定要进行数据清理操做吗？"},
        {"TF_Guide", {QStringLiteral("跳出该步骤"), QStringLiteral("下一步")}, "您确定不清除任何数据"},
        {"TF_Cgjh", {QStringLiteral("老商品添加"), QStringLiteral("加入所选商品"), QStringLiteral("确定(F5)"),
                     QStringLiteral("加入所选商品")},
         "该商品已添加，需要重复添加吗？"},
        {"TF_Xtcs", {QStringLiteral("启用商品入库功能"), QStringLiteral("确定(F5)")}, "确认启用商品入库功能吗？"},
        {"TF_Xtcs", {QStringLiteral("启用商品出库功能"), QStringLiteral("确定(F5)")}, "确认启用商品出库功能吗？"},
        {"TF_Hygl", {QStringLiteral("清除当前会员积分")}, "您确定要清除该会员的积分吗？"},
        {"TF_Hygl", {QStringLiteral("清除所有会员积分")}, "会员的积分吗？"},
        {"TF_Ckgl", {QStringLiteral("@三号仓库"), QStringLiteral("删除")}, "您确定要删除该仓库信息吗！"},
        {"TF_User", {QStringLiteral("@李四"), QStringLiteral("删除")}, "您确定要删除当前员工吗！"},
        {"TF_Tmdy", {QStringLiteral("tgsn=") + goods, QStringLiteral("增加(F4)")}, "是否累加条码数量"},
    };
    // The line dialogs of a transfer and a purchase return, a count beyond the stock
    // typed; a sale's, a price below cost.
    const auto sale = std::make_unique<TF_Spxs_Sele>();
    struct LineWay {
        QDialog* dialog;
        QStringList steps;
        const char* raises;
    };
    const LineWay lineWays[] = {
        {ui::keptForm(F_Kcdb_Sele), {QStringLiteral("tSl=999999"), QStringLiteral("确定(F5)")}, "调拨数量不能大于库存数量"},
        {ui::keptForm(F_Cgth_Sele), {QStringLiteral("tsl=999999"), QStringLiteral("确定(F5)")}, "库存数量小于退货数量"},
        {sale.get(),
         {QStringLiteral("tsl=-1"), QStringLiteral("tdzl=1"), QStringLiteral("tgsj=0"), QStringLiteral("确定(F5)")},
         "打折后售价小于进价"},
    };
    {
        ScanAtEveryMessage walk;
        walk.scanned = scanned;
        for (const LineWay& w : lineWays) {
            walk.walkRoute(w.dialog, w.steps);
            const QString raises = QString::fromUtf8(w.raises);
            EXPECT_TRUE(std::any_of(walk.scanned.keyBegin(), walk.scanned.keyEnd(),
                                    [&](const QString& t) { return t.contains(raises); }))
                << w.dialog->objectName().toStdString() << " never asked " << w.raises;
        }
        for (const Way& w : ways) {
            walk.walkRoute(QString::fromLatin1(w.window), w.steps);
            const QString raises = QString::fromUtf8(w.raises);
            EXPECT_TRUE(std::any_of(walk.scanned.keyBegin(), walk.scanned.keyEnd(),
                                    [&](const QString& t) { return t.contains(raises); }))
                << w.window << " › " << w.steps.join(QStringLiteral(" › ")).toStdString() << " never asked " << w.raises;
        }
        ui::setHooks(nullptr);
        scanned = walk.scanned;
        presses += walk.presses;
        faults += walk.faults;
    }
    sys::setShellOpener({});
    EXPECT_GT(presses, 1000) << "the walk pressed the windows' buttons";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

    const QList<shell_test::MessageCall> calls = shell_test::messageCalls(QStringLiteral(JXC_SOURCE_DIR));
    int questions = 0, reachedQuestions = 0, reachedNotices = 0, named = 0;
    QStringList unreached;
    for (const shell_test::MessageCall& c : calls) {
        questions += c.question;
        named += !c.keys.isEmpty();
        bool reached = false;
        for (auto it = scanned.cbegin(); it != scanned.cend() && !reached; ++it)
            for (const QString& k : c.keys)
                reached = reached || it.key().contains(k);
        (c.question ? reachedQuestions : reachedNotices) += reached;
        if (!reached)
            unreached << QStringLiteral("%1 %2 %3").arg(c.where, c.question ? QStringLiteral("question")
                                                                            : QStringLiteral("notice"),
                                                        c.keys.join(QStringLiteral(" | ")));
    }
    std::cout << "calls " << calls.size() << " (text found for " << named << "), questions reached "
              << reachedQuestions << "/" << questions << ", notices reached " << reachedNotices << "/"
              << calls.size() - questions << ", texts scanned at " << scanned.size() << ", presses " << presses
              << std::endl;
    if (qEnvironmentVariableIsSet("JXC_WALK_LIST")) {
        for (auto it = scanned.cbegin(); it != scanned.cend(); ++it)
            std::cout << "scanned: " << it.value().toStdString() << " “" << it.key().toStdString() << "”\n";
        for (const QString& u : unreached)
            std::cout << "unreached: " << u.toStdString() << "\n";
    }
    EXPECT_GT(calls.size(), 500) << "the calls were read from the source";
    // what the walks reach now, less a little: a walk that stops reaching boxes fails
    EXPECT_GE(reachedQuestions, 102);
    EXPECT_GE(reachedNotices, 132);
}

} // namespace
